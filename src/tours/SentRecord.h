#pragma once

#include <cstdint>

namespace tours {

// The requests the client sent since the record started, by their kinds, for a flow's `expect sent`.
struct SentRecord {
    static void Start();
    static void Stop();
    static bool Sent(int mainKind, int subKind);
};

}  // namespace tours
