/*
 * Checks calls made by method name: argument matching, lookup through base classes, messages to a
 * whole object, and delayed or repeating calls. The receiver's methods append a line to one shared
 * list, and the tests compare that list with what should have run, in order. Delayed calls add the
 * frame number to their line, so those tests also pin down when a call fires. The list is emptied
 * before each test and again wherever a test starts a new stage.
 */
#include "engine/scene/World.h"
#include "engine/testkit/TestEngine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

// Shared by all receivers in these tests, so entries from two components on one object appear in
// the order in which they were called.
std::vector<std::string> g_got;

// Gives strings such as "Tick@4", with the frame count read at the moment of the call.
std::string frameTag(const char* what) { return std::string(what) + "@" + std::to_string(clock().frameCount()); }

// Has one method for each kind of parameter. They are private and yet reachable by name, which the
// registration below makes possible.
class Receiver : public Component {
    ENGINE_COMPONENT(Receiver, Component);

private:
    void Plain() { g_got.push_back(object().name() + ".Plain"); }
    // A null object is a valid argument here and is recorded as "null"; it is not the same as
    // passing no argument.
    void WithObject(SceneObject* o) { g_got.push_back("WithObject:" + (o ? o->name() : std::string("null"))); }
    void WithBool(bool b) { g_got.push_back(b ? "WithBool:true" : "WithBool:false"); }
    void WithInt(int i) { g_got.push_back("WithInt:" + std::to_string(i)); }
    // std::to_string prints six decimals, so 1.5 is recorded as "1.500000".
    void WithFloat(float f) { g_got.push_back("WithFloat:" + std::to_string(f)); }
    void WithText(const std::string& s) { g_got.push_back("WithText:" + s); }
    void WithU16(const std::u16string& s) { g_got.push_back("WithU16:" + std::to_string(s.size())); }
    void Throws() { throw std::runtime_error("bad"); }
    void Tick() { g_got.push_back(frameTag("Tick")); }
    void Tock() { g_got.push_back(frameTag("Tock")); }
};
ENGINE_METHODS(Receiver, Plain, WithObject, WithBool, WithInt, WithFloat, WithText, WithU16, Throws, Tick, Tock);

// Own exists on this class alone, while the other methods have to be found on its base.
class DerivedReceiver : public Receiver {
    ENGINE_COMPONENT(DerivedReceiver, Receiver);

private:
    void Own() { g_got.push_back("Own"); }
};
ENGINE_METHODS(DerivedReceiver, Own);

// Registers no methods, so a message sent to its object has to pass it by without counting it.
struct Silent : Component {
    ENGINE_COMPONENT(Silent, Component);
};

// A registered base with a private override, and a class derived from it that overrides nothing.
class PrivateBase : public Component {
    ENGINE_COMPONENT(PrivateBase, Component);
    void lateUpdate() override {}
};
class PrivateDerived : public PrivateBase {
    ENGINE_COMPONENT(PrivateDerived, PrivateBase);
};

// Only ever reached by name, so only its static registration can have made it known.
struct ByNameOnly : Component {
    ENGINE_COMPONENT(ByNameOnly, Component);
};

class Methods : public ::testing::Test {
protected:
    void SetUp() override { g_got.clear(); }
    testkit::TestEngine t;
};

TEST_F(Methods, ArgumentMatchingRules) {
    SceneObject* o = scene::createObject("o");
    SceneObject* other = scene::createObject("other");
    Receiver* r = o->addComponent<Receiver>();
    struct Case {
        const char* method;
        MethodArg arg;
        bool called;
        const char* recorded;  // null: nothing
        LogLevel level;        // of the line logged when not called
    };
    // Arguments are not converted: 1 does not serve as a bool, 5.0f does not serve as an int, and
    // narrow and UTF-16 text do not stand in for each other. The one leniency is a method without
    // parameters, which accepts an object and drops it but still refuses the int 3. A mismatch
    // logs a warning, an unknown name just a debug line.
    const Case cases[] = {
        {"Plain", {}, true, "o.Plain", LogLevel::Debug},
        {"Plain", other, true, "o.Plain", LogLevel::Debug},  // the object is dropped
        {"Plain", 3, false, nullptr, LogLevel::Warning},
        {"WithObject", other, true, "WithObject:other", LogLevel::Debug},
        {"WithObject", static_cast<SceneObject*>(nullptr), true, "WithObject:null", LogLevel::Debug},
        {"WithObject", {}, false, nullptr, LogLevel::Warning},
        {"WithBool", true, true, "WithBool:true", LogLevel::Debug},
        {"WithBool", 1, false, nullptr, LogLevel::Warning},
        {"WithInt", 5, true, "WithInt:5", LogLevel::Debug},
        {"WithInt", 5.0f, false, nullptr, LogLevel::Warning},
        {"WithFloat", 1.5f, true, "WithFloat:1.500000", LogLevel::Debug},
        {"WithText", "abc", true, "WithText:abc", LogLevel::Debug},
        {"WithText", u"abc", false, nullptr, LogLevel::Warning},
        {"WithU16", u"h\u00e9llo", true, "WithU16:5", LogLevel::Debug},
        {"WithU16", "hello", false, nullptr, LogLevel::Warning},
        {"Unknown", {}, false, nullptr, LogLevel::Debug},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " with argument kind " + std::string(paramKindName(argKind(c.arg))));
        // The list and the log are both emptied for each case, so the expected single log line can
        // come from this case alone.
        g_got.clear();
        t.log().clear();
        EXPECT_EQ(invokeMethod(*r, c.method, c.arg), c.called);
        if (c.recorded) {
            EXPECT_EQ(g_got, std::vector<std::string>{c.recorded});
        } else {
            EXPECT_TRUE(g_got.empty());
            EXPECT_EQ(t.log().count(c.level), 1) << t.log().dump();
        }
    }
    // Still in the log because Unknown is the last case of the table; a case added after it would
    // clear the line before this check.
    EXPECT_TRUE(t.log().contains(LogLevel::Debug, "(Receiver) no method named Unknown"));
    t.log().clear();
    // A method that throws counts as called: the exception is caught and logged as an error, and
    // the result is true.
    EXPECT_TRUE(invokeMethod(*r, "Throws"));
    EXPECT_TRUE(t.log().contains(LogLevel::Error, "(Receiver) Throws failed: bad"));
}

TEST_F(Methods, LookupWalksTheBaseChainAndSendMessageReachesEveryReceiver) {
    SceneObject* o = scene::createObject("o");
    o->addComponent<Silent>();
    DerivedReceiver* d = o->addComponent<DerivedReceiver>();
    o->addComponent<Receiver>();
    EXPECT_TRUE(invokeMethod(*d, "Own"));
    EXPECT_TRUE(invokeMethod(*d, "Plain")) << "found on the base";
    // Lookup goes from a class to its bases, so a base does not see what a derived class adds.
    EXPECT_EQ(Receiver::staticType().findMethod("Own"), nullptr);
    g_got.clear();
    // Reaches the DerivedReceiver and the Receiver but not Silent, hence 2; the result counts the
    // components that took the message.
    EXPECT_EQ(o->sendMessage("Plain"), 2);
    EXPECT_EQ(g_got, (std::vector<std::string>{"o.Plain", "o.Plain"}));
    EXPECT_EQ(o->sendMessage("WithInt", 7), 2);
    EXPECT_EQ(o->sendMessage("Nobody"), 0);
    EXPECT_EQ(d->sendMessage("Own"), 1);

    // The override is private and sits on the base, but it counts for the derived class too, which
    // declares none of its own.
    EXPECT_TRUE(PrivateDerived::staticType().overrides(Callback::LateUpdate));
    EXPECT_FALSE(PrivateDerived::staticType().overrides(Callback::Update));
    EXPECT_TRUE(PrivateDerived::staticType().isA(PrivateBase::staticType()));
    EXPECT_FALSE(PrivateBase::staticType().isA(PrivateDerived::staticType()));

    Component* byName = o->addComponent("ByNameOnly");
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->typeName(), "ByNameOnly");
    EXPECT_EQ(o->addComponent("NoSuchType"), nullptr);
    EXPECT_TRUE(t.log().contains(LogLevel::Warning, "unknown component type NoSuchType"));
}

TEST_F(Methods, DelayedCallsByNameAndById) {
    SceneObject* o = scene::createObject("o");
    Receiver* r = o->addComponent<Receiver>();
    t.step();  // frame 1, time 0.02

    r->invoke("Tick", 0.05f);  // due at 0.07: frame 4 (0.08)
    // A zero delay does not run inside this call; it fires in the next frame and is recorded as
    // "Tock@2".
    r->invoke("Tock", 0.0f);   // next frame
    EXPECT_TRUE(r->isInvoking("Tick"));
    EXPECT_TRUE(r->isInvoking());
    r->invoke("Nope", 0.0f);
    EXPECT_FALSE(r->isInvoking("Nope"));
    EXPECT_TRUE(t.log().contains(LogLevel::Debug, "(Receiver) invoke: no method named Nope"));
    int lambdaCalls = 0;
    const auto id = r->invokeAfter(0.02f, [&] { ++lambdaCalls; });
    // Adds 100 so that a cancelled call that fired anyway would show up as 101 instead of 1.
    const auto cancelled = r->invokeAfter(0.02f, [&] { lambdaCalls += 100; });
    r->cancelInvoke(cancelled);
    t.step(3);
    EXPECT_EQ(g_got, (std::vector<std::string>{"Tock@2", "Tick@4"}));
    EXPECT_EQ(lambdaCalls, 1);
    EXPECT_FALSE(r->isInvoking("Tick"));
    (void)id;

    // Repeating: first after 0.02, then every 0.04; it fires while the object is inactive.
    g_got.clear();
    // The clock stands at frame 4, time 0.08. The calls are due at 0.10, 0.14 and 0.18, which are
    // frames 5, 7 and 9.
    r->invokeRepeating("Tick", 0.02f, 0.04f);
    o->setActive(false);
    t.step(5);
    EXPECT_EQ(g_got, (std::vector<std::string>{"Tick@5", "Tick@7", "Tick@9"}));
    r->cancelInvoke("Tick");
    EXPECT_FALSE(r->isInvoking("Tick"));
    // Without the cancel, frames 11 and 13 would have added two more entries.
    t.step(4);
    EXPECT_EQ(g_got.size(), 3u);

    // Cancelled with the component.
    g_got.clear();
    o->setActive(true);
    r->invoke("Tick", 0.04f);
    r->invokeRepeating("Tock", 0.04f, 0.02f);
    // The destroy is deferred. Both calls are due two frames from now, so the flush in the next
    // frame comes before either could fire.
    scene::destroy(r);
    t.step(3);
    EXPECT_TRUE(g_got.empty()) << "the next frame's flush cancels them";
}

TEST_F(Methods, CancelAllStopsEveryDelayedCallOfThatComponentOnly) {
    SceneObject* o = scene::createObject("o");
    Receiver* a = o->addComponent<Receiver>();
    Receiver* b = o->addComponent<Receiver>();
    a->invoke("Tick", 0.0f);
    // A call without a method name, so the blanket cancel below has to cover both kinds.
    a->invokeAfter(0.0f, [] { g_got.push_back("lambda"); });
    b->invoke("Tock", 0.0f);
    // Both receivers sit on the same object, so this shows that delayed calls belong to the
    // component and not to its object.
    a->cancelInvoke();
    EXPECT_FALSE(a->isInvoking());
    EXPECT_TRUE(b->isInvoking("Tock"));
    t.step();
    EXPECT_EQ(g_got, (std::vector<std::string>{"Tock@1"}));
}

}  // namespace
}  // namespace engine
