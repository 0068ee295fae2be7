/*
 * Checks the text DLog puts in the DebugGUI console and the conditions under which it writes
 * nothing. The fixture turns the debug switch on for each test and puts the old value back, while
 * its TestEngine hosts the scene objects. A test adds the overlay component first, writes through
 * DLog, then reads the overlay's mLog and mLogCount directly.
 */
#include "app/DLog.h"
#include "engine/scene/World.h"
#include "engine/testkit/TestEngine.h"
#include "engine/text/Utf.h"
#include "tools/DebugGUI.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

// Senders outside any component registry, named through their C++ types.
struct DlPlainSender {};
namespace dlns {
struct Base {
    // A virtual member makes Base polymorphic, so a Base pointer to a Derived can be named by its
    // run-time type; without it only the static type, dlns::Base, could be found.
    virtual ~Base() = default;
};
struct Derived : Base {};
}  // namespace dlns

namespace {

struct DlAudio : engine::Component {
    ENGINE_COMPONENT(DlAudio, engine::Component)
};

class DLogTest : public ::testing::Test {
protected:
    // The switch is static and outlives the fixture, so its old value is saved before it is set.
    DLogTest() : saved_(DLog::mIsDebug) { DLog::mIsDebug = true; }
    ~DLogTest() override { DLog::mIsDebug = saved_; }

    // The console's newest line.
    static std::string LastLine(const DebugGUI& overlay) {
        // Lines are stored with a leading newline: "\nseen" gives "seen", and a log ending in a
        // newline gives an empty last line.
        const std::size_t at = overlay.mLog.rfind(u'\n');
        return engine::text::toUtf8(at == std::u16string::npos ? overlay.mLog : overlay.mLog.substr(at + 1));
    }
    DebugGUI* Overlay() { return engine::scene::createObject("Main")->addComponent<DebugGUI>(); }

    engine::testkit::TestEngine t;

private:
    bool saved_;
};

TEST_F(DLogTest, LinesAreTheSenderTypeThenTheMessage) {
    DebugGUI* overlay = Overlay();
    auto* audio = engine::scene::createObject("audio")->addComponent<DlAudio>();
    const DlPlainSender plain;
    const dlns::Derived derived;
    const dlns::Base* base = &derived;
    struct Case {
        const char* name;
        std::function<void()> write;
        std::string line;
    };
    const Case cases[] = {
        {"warning, formatted", [&] { DLog::LogWarn(audio, "vol {0}", 3); }, "[WARN](DlAudio)vol 3"},
        {"no sender", [] { DLog::Log(nullptr, "ready {0}/{1}", 1, 2.5f); }, "ready 1/2.5"},
        {"no arguments: braces kept", [] { DLog::Log(nullptr, "{0} and {"); }, "{0} and {"},
        {"error, plain class", [&] { DLog::LogError(&plain, std::string("x")); }, "[ERR](DlPlainSender)x"},
        {"dynamic type with namespace", [&] { DLog::Log(base, "hi"); }, "(dlns::Derived)hi"},
        {"scene object", [&] { DLog::Log(&audio->object(), u"hp {0}", 7); }, "(SceneObject)hp 7"},
        {"not a text: its text form, arguments ignored", [] { DLog::Log(nullptr, 42, "unused"); }, "42"},
        {"null text", [] { DLog::Log(nullptr, static_cast<const char*>(nullptr), 1); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.write();
        ASSERT_GT(overlay->mLogCount, 0);
        EXPECT_EQ(LastLine(*overlay), c.line);
    }
    // One line per case, the null text included: its empty LastLine alone would not prove that a
    // line was written.
    EXPECT_EQ(overlay->mLogCount, static_cast<std::int32_t>(std::size(cases)));
}

TEST_F(DLogTest, NothingIsWrittenWithTheSwitchOffOrWithoutAnOverlay) {
    DLog::Log(nullptr, "before the overlay");  // dropped, nothing fails
    DebugGUI* overlay = Overlay();
    // The overlay exists here, so only the switch can keep the log empty, even for an error.
    DLog::mIsDebug = false;
    DLog::LogError(nullptr, "release build {0}", 1);
    EXPECT_TRUE(overlay->mLog.empty());
    DLog::mIsDebug = true;
    DLog::Log(nullptr, "seen");
    EXPECT_EQ(overlay->mLog, u"\nseen");

    engine::scene::destroy(&overlay->object());
    t.step();
    EXPECT_EQ(DebugGUI::Inst(), nullptr);
    DLog::Log(nullptr, "after the overlay");
    EXPECT_EQ(t.log().lines().size(), 0u) << "nothing goes to any other log:\n" << t.log().dump();
}

}  // namespace
