#include "engine/device/NativeBridge.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine::device {
namespace {

using test::LogCapture;

TEST(DeviceNativeBridge, DispatchesToTheRegisteredClassAndMethod) {
    NativeBridge bridge;
    std::vector<VariantList> clipboardCalls;
    std::string clipboard;
    bridge.registerClass("com.example.Entrance")
        .method("SetClipboardStr",
                [&](const VariantList& args) {
                    clipboardCalls.push_back(args);
                    clipboard = args.empty() ? "" : args[0].toString();
                    return Variant{};
                })
        .method("GetClipboardStr", [&](const VariantList&) { return Variant(clipboard); })
        .method("IsInstalled", [](const VariantList& args) {
            return Variant(!args.empty() && args[0].toString() == "com.example.app");
        });
    bridge.registerClass("com.example.Other").method("Count", [](const VariantList&) {
        return Variant(std::int64_t{5'000'000'000});
    });

    EXPECT_TRUE(bridge.callStatic("com.example.Entrance", "SetClipboardStr", {"code 42"}).isNull());
    EXPECT_EQ(bridge.callStatic("com.example.Entrance", "GetClipboardStr").toString(), "code 42");
    EXPECT_TRUE(bridge.callStatic("com.example.Entrance", "IsInstalled", {"com.example.app"}).toBool());
    EXPECT_FALSE(bridge.callStatic("com.example.Entrance", "IsInstalled", {"com.other"}).toBool());
    EXPECT_EQ(bridge.callStatic("com.example.Other", "Count").toInt64(), 5'000'000'000);
    ASSERT_EQ(clipboardCalls.size(), 1u);
    EXPECT_EQ(clipboardCalls[0], (VariantList{"code 42"}));

    // Registering again adds to the same class.
    bridge.registerClass("com.example.Other").method("Name", [](const VariantList&) { return Variant("o"); });
    EXPECT_EQ(bridge.callStatic("com.example.Other", "Count").toInt64(), 5'000'000'000);
    EXPECT_EQ(bridge.callStatic("com.example.Other", "Name").toString(), "o");
}

TEST(DeviceNativeBridge, UnknownOrFailingCallsAnswerNull) {
    LogCapture log;
    NativeBridge bridge;
    bridge.registerClass("com.example.Entrance").method("Throws", [](const VariantList&) -> Variant {
        throw std::runtime_error("java.lang.NullPointerException");
    });

    EXPECT_TRUE(bridge.callStatic("com.example.Missing", "InitPlugin", {true}).isNull());
    EXPECT_TRUE(log.contains(LogLevel::Warning, "no native class com.example.Missing (calling InitPlugin)"));
    EXPECT_TRUE(bridge.callStatic("com.example.Entrance", "GetKeyHash").isNull());
    EXPECT_TRUE(log.contains(LogLevel::Warning, "com.example.Entrance has no method GetKeyHash"));
    EXPECT_TRUE(bridge.callStatic("com.example.Entrance", "Throws").isNull());
    EXPECT_TRUE(log.contains(LogLevel::Error, "Throws failed: java.lang.NullPointerException"));

    bridge.unregisterClass("com.example.Entrance");
    EXPECT_FALSE(bridge.hasClass("com.example.Entrance"));
    EXPECT_TRUE(bridge.callStatic("com.example.Entrance", "Throws").isNull());
}

TEST(DeviceNativeBridge, VariantReadsAreLenient) {
    struct Case {
        Variant v;
        bool asBool;
        int asInt;
        std::int64_t asInt64;
        std::string text;
    };
    const std::int64_t big = std::int64_t{1} << 40;
    const Case cases[] = {
        {Variant{}, false, 0, 0, ""},
        {Variant(true), true, 0, 0, "true"},
        {Variant(false), false, 0, 0, "false"},
        {Variant(-7), false, -7, -7, "-7"},
        {Variant(big), false, std::numeric_limits<int>::max(), big, "1099511627776"},
        {Variant(-big), false, std::numeric_limits<int>::min(), -big, "-1099511627776"},
        {Variant("12"), false, 0, 0, "12"},  // text is never read as a number
        {Variant(static_cast<const char*>(nullptr)), false, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.v.toBool(), c.asBool);
        EXPECT_EQ(c.v.toInt(), c.asInt);
        EXPECT_EQ(c.v.toInt64(), c.asInt64);
        EXPECT_EQ(c.v.toString(), c.text);
    }
    EXPECT_TRUE(Variant(nullptr).isNull());
    EXPECT_NE(Variant(1), Variant(std::int64_t{1}));  // the kinds stay distinct
}

}  // namespace
}  // namespace engine::device
