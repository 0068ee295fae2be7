#pragma once

// How a peer program ends on SIGINT or SIGTERM: the handler only writes a byte into a pipe, whose read end the
// program polls beside its other input, so it quits between two pieces of work rather than inside one. SIGPIPE is
// ignored: a client that went away is a closed socket, not the end of the program. Included by one source of each
// program.

#include <unistd.h>

#include <csignal>

namespace quit_signals {

inline int g_pipe[2] = {-1, -1};

extern "C" inline void onSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const auto n = ::write(g_pipe[1], &byte, 1);
}

// False when the pipe cannot be made.
inline bool Install() {
    if (::pipe(g_pipe) != 0) return false;
    struct sigaction action {};
    action.sa_handler = onSignal;
    ::sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    return true;
}

// Readable once a quit signal came.
inline int Fd() { return g_pipe[0]; }

}  // namespace quit_signals
