#pragma once

namespace engine::render {

// From now on, losing the connection to the X display (the server went away, the client was killed off it) logs
// why and ends the process with `exitCode`, instead of Xlib's own message and exit from inside whatever call
// found it. Teardown is skipped: nothing can be said to a dead display.
void catchDisplayLoss(int exitCode);

}  // namespace engine::render
