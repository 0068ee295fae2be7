/*
 * Ends the process with a logged reason and a chosen exit code once Xlib reports that its
 * connection is dead.
 */
#include "engine/render/sdl/DisplayLoss.h"

#include "engine/core/Log.h"

#include <X11/Xlib.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace engine::render {

namespace displayloss {

std::atomic<int> g_exitCode{1};

int onDisplayLost(Display*) {
    log(LogLevel::Error, "Window", "the display went away (X connection lost): the client ends");
    // _Exit need not flush stdio, so buffered output has to go out here.
    std::fflush(nullptr);
    std::_Exit(g_exitCode.load());
}

}  // namespace displayloss

void catchDisplayLoss(int exitCode) {
    displayloss::g_exitCode = exitCode;
    XSetIOErrorHandler(&displayloss::onDisplayLost);
}

}  // namespace engine::render
