#include "engine/core/Log.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Counts how often it is formatted, to tell a line that was formatted from one that was skipped.
struct Counted {
    int* formats;
};

}  // namespace

template <>
struct fmt::formatter<Counted> : fmt::formatter<std::string_view> {
    auto format(const Counted& c, fmt::format_context& ctx) const {
        ++*c.formats;
        return fmt::formatter<std::string_view>::format("counted", ctx);
    }
};

namespace engine {
namespace {

// Keeps what it is given, drops levels below its own, and can log from inside write once.
class KeepingSink : public LogSink {
public:
    explicit KeepingSink(LogLevel shown) : shown_(shown) {}
    void write(const LogLine& line) override {
        lines.push_back(line.formatted());
        if (nestOnce) {
            nestOnce = false;
            log(LogLevel::Error, "Nested", "inside");
            // The outer line is still whole after the nested one was written.
            lines.push_back("after: " + line.formatted());
        }
    }
    bool shows(LogLevel level) const override { return level >= shown_; }

    std::vector<std::string> lines;
    bool nestOnce = false;

private:
    LogLevel shown_;
};

class SinkScope {
public:
    explicit SinkScope(LogSink& sink) { setLogSink(&sink); }
    ~SinkScope() { setLogSink(nullptr); }
};

TEST(CoreLog, LinesBelowTheShownLevelAreNeitherFormattedNorWrittenAndOthersArriveWhole) {
    KeepingSink sink(LogLevel::Info);
    SinkScope scope(sink);
    int formats = 0;
    logf(LogLevel::Debug, "AI", "skipped {}", Counted{&formats});
    log(LogLevel::Debug, "AI", "skipped too");
    EXPECT_EQ(formats, 0);
    EXPECT_TRUE(sink.lines.empty());

    // A long line after a short one, and a short one after it: the reused line never keeps a tail.
    const std::string longText(700, 'x');
    logf(LogLevel::Info, "AI", "{} {}", Counted{&formats}, longText);
    log(LogLevel::Warning, "", "short");
    sink.nestOnce = true;
    logf(LogLevel::Error, "BattleSys", "outer {}", 7);
    EXPECT_EQ(formats, 1);
    const std::vector<std::string> expected = {"[I] (AI) counted " + longText, "[W] short", "[E] (BattleSys) outer 7",
                                               "[E] (Nested) inside", "after: [E] (BattleSys) outer 7"};
    EXPECT_EQ(sink.lines, expected);
}

}  // namespace
}  // namespace engine
