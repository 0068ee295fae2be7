#pragma once

#include "engine/core/Log.h"
#include "engine/testkit/CaptureLog.h"

namespace engine::test {

// The test engine's capturing log, installed as the engine's log sink for the lifetime of the object, for tests
// that run without a test engine.
class LogCapture : public testkit::CaptureLog {
public:
    LogCapture() { setLogSink(this); }
    ~LogCapture() override { setLogSink(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
};

}  // namespace engine::test
