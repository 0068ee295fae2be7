#pragma once

#include "app/DLog.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <cstddef>
#include <deque>
#include <string>
#include <utility>

// The developer overlay. For now only its log panel, which DLog writes to; the debug menu fills it in.
// Header-only until src/tools/ has a library of its own.
class DebugGUI : public engine::Component {
    ENGINE_COMPONENT(DebugGUI, engine::Component)

public:
    // The panel keeps this many of the newest lines.
    static constexpr std::size_t MAX_LOG_LINES = 100;

    // The overlay, present only once created (start-up adds it in debug builds); null otherwise.
    static DebugGUI* Inst() { return mInst.get(); }

    // Appends the text as a new line of the log panel, dropping the oldest beyond MAX_LOG_LINES.
    void Log(std::string log) {
        mLogs.push_back(std::move(log));
        while (mLogs.size() > MAX_LOG_LINES) mLogs.pop_front();
    }
    const std::deque<std::string>& Logs() const { return mLogs; }

protected:
    void awake() override {
        mInst = this;
        DLog::mOverlayLog = [](std::string line) {
            if (DebugGUI* overlay = Inst()) overlay->Log(std::move(line));
        };
    }
    void onDestroy() override {
        if (mInst.get() != this) return;
        mInst = nullptr;
        DLog::mOverlayLog = nullptr;
    }

private:
    inline static engine::Ref<DebugGUI> mInst;
    std::deque<std::string> mLogs;
};
