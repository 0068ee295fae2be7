#pragma once

namespace engine {

struct LogLine;

// Besides the log's sink, one tap sees each line the sink is given (a debug build's overlay console, which must not
// stand in the sink's place); null removes it. Main thread only, as the log.
void setLogTap(void (*tap)(const LogLine& line));

}  // namespace engine
