#pragma once

#include "data/GData.h"
#include "engine/testkit/CaptureLog.h"
#include "packet/PacketData.h"
#include "support/TableWriter.h"
#include "ui/system/UI_Downloading.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

// What a load of a table file must give: the bytes taken as a whole table, refused as cut short or bad, or either
// (a cut that may fall at a row's end).
enum class Loads { Whole, Refused, Either };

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
    // Loads one file through the store's loaders, checks the result and that the read index stayed inside the
    // bytes; a failure names the line of the call.
    static PacketData Load(std::string_view file, const support::TableWriter& w, Loads expect = Loads::Whole,
                           int line = __builtin_LINE()) {
        PacketData pd = w.packet();
        const bool whole = GData::LoadDataFile(file, pd);
        if (expect != Loads::Either) {
            EXPECT_EQ(whole, expect == Loads::Whole) << file << ", loaded at line " << line;
        }
        EXPECT_LE(pd.Index(), pd.Size()) << file << ", loaded at line " << line;
        return pd;
    }
    std::vector<std::string> ErrorTexts() const {
        std::vector<std::string> out;
        for (const auto& l : log_.lines())
            if (l.level == engine::LogLevel::Error) out.push_back(l.text);
        return out;
    }

    engine::testkit::CaptureLog log_;
};

// The same over a store reset before and after each test.
class FreshStoreDataTest : public DataTest {
protected:
    void SetUp() override { GData::ResetStore(); }
    void TearDown() override { GData::ResetStore(); }
};
