#pragma once

#include "engine/testkit/CaptureLog.h"
#include "ui/system/UI_Downloading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Captures the log and starts the download bar at 0, so that a test can count a loader's lines and steps.
class DataTest : public ::testing::Test {
protected:
    DataTest() {
        engine::setLogSink(&log_);
        UI_Downloading::mLoadProgress = 0.0f;
    }
    ~DataTest() override { engine::setLogSink(nullptr); }

    // The bar after n steps, computed the way GoNext steps it.
    static float Steps(int n) {
        float p = 0.0f;
        for (int i = 0; i < n; ++i) p = p + UI_Downloading::kLoadStep > 1.0f ? 1.0f : p + UI_Downloading::kLoadStep;
        return p;
    }
    std::vector<std::string> ErrorTexts() const {
        std::vector<std::string> out;
        for (const auto& l : log_.lines())
            if (l.level == engine::LogLevel::Error) out.push_back(l.text);
        return out;
    }

    engine::testkit::CaptureLog log_;
};
