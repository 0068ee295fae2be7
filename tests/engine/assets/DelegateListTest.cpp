/*
 * Runs a list of callbacks through adding, removing, copying and executing, and checks both the
 * count that execute returns and the calls that were really made. Handlers are either lambdas that
 * write to a local log or delegates that name a method of a Handler component, which records its
 * calls in itself. The harder cases change the list from inside a running handler, up to
 * destroying the object that owns it. The last test reads such a list from a layout and runs it in
 * an instance.
 */
#include "engine/assets/DelegateList.h"
#include "engine/assets/Prefab.h"
#include "engine/scene/World.h"
#include "engine/testkit/LayoutBuilder.h"
#include "engine/testkit/TestEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using assets::Delegate;
using assets::DelegateList;

class Handler : public Component {
    ENGINE_COMPONENT(Handler, Component);

public:
    std::vector<std::string> calls;
    void Ping() { calls.push_back("ping"); }
    void Got(SceneObject* o) { calls.push_back(o ? o->name() : "null"); }
};

// Delegates name their method by string, so Ping and Got are registered here for Delegate(*h,
// "Ping") to find them.
ENGINE_METHODS(Handler, Ping, Got)

class ListHolder : public Component {
    ENGINE_COMPONENT(ListHolder, Component);

public:
    DelegateList onClick;
};

// Registering the field is what lets a layout fill the list under the key "onClick".
ENGINE_FIELDS(ListHolder, onClick)

class DelegateLists : public ::testing::Test {
protected:
    // Has to stay the first member: members are initialised in declaration order, and the two
    // below create objects in the engine that this one sets up.
    testkit::TestEngine t;
    SceneObject* o = scene::createObject("target");
    Handler* h = o->addComponent<Handler>();
};

TEST_F(DelegateLists, AddOnceSetRemoveAndContainsByTargetOrId) {
    DelegateList list;
    std::vector<std::string> log;
    const auto a = list.add([&] { log.push_back("a"); });
    // Both calls return the id of one entry, so it does not matter which macro argument is
    // evaluated first.
    EXPECT_EQ(list.addOnce(Delegate(*h, "Ping")), list.addOnce(Delegate(*h, "Ping"))) << "no duplicate delegate";
    EXPECT_EQ(list.addOnce(a, [&] { log.push_back("again"); }), a) << "no duplicate id";
    list.add(Delegate(*h, "Ping"));  // add itself does not look for duplicates
    EXPECT_EQ(list.size(), 3u);
    EXPECT_TRUE(list.contains(a));
    EXPECT_TRUE(list.contains(Delegate(*h, "Ping")));
    EXPECT_FALSE(list.contains(Delegate(*h, "Got")));

    // The lambda runs once and Ping twice, hence one line in log and two calls in h.
    EXPECT_EQ(list.execute(), 3);
    EXPECT_EQ(log, std::vector<std::string>{"a"});
    EXPECT_EQ(h->calls.size(), 2u);

    EXPECT_TRUE(list.remove(Delegate(*h, "Ping")));
    EXPECT_FALSE(list.contains(Delegate(*h, "Ping"))) << "every equal delegate goes";
    EXPECT_TRUE(list.remove(a));
    EXPECT_FALSE(list.remove(a));
    EXPECT_TRUE(list.empty());

    list.add([&] { log.push_back("b"); });
    // set replaces whatever the list held: "b" goes and the size stays 1.
    const auto c = list.set([&] { log.push_back("c"); });
    EXPECT_EQ(list.size(), 1u);
    EXPECT_TRUE(list.contains(c));
    list.clear();
    EXPECT_EQ(list.execute(), 0);
}

TEST_F(DelegateLists, ExecuteRunsOverACopyDropsDeadTargetsAndOneShots) {
    DelegateList list;
    std::vector<std::string> log;
    list.add([&] {
        log.push_back("first");
        // Changes during the run touch the list, not this run.
        list.add([&] { log.push_back("added"); });
    });
    list.add([&] { log.push_back("once"); }, true);
    list.add(Delegate(*h, "Got"));  // no argument of its own: gets the list owner's object
    SceneObject* other = scene::createObject("other");
    Handler* gone = other->addComponent<Handler>();
    list.add(Delegate(*gone, "Ping"));
    scene::destroyImmediate(other);

    // Four entries went in, and the one aimed at the destroyed Handler is dropped uncounted: 4 - 1
    // = 3. The one-shot is counted, then leaves the list.
    EXPECT_EQ(list.execute(o), 3);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "once"}));
    EXPECT_EQ(h->calls, std::vector<std::string>{"target"});
    ASSERT_EQ(list.size(), 3u) << "first, Got and the one added during the run";

    log.clear();
    list.add([] { throw std::runtime_error("boom"); });
    list.add([&] { log.push_back("after"); });
    // "first" adds a further "added" during this run as well, which again has to wait, so the log
    // shows only the one from the run before.
    list.execute();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "added", "after"})) << "a failing handler stops nothing";
    EXPECT_TRUE(t.log().contains(LogLevel::Error, "boom"));

    // A copy is an independent value.
    DelegateList taken = list;
    list.clear();
    log.clear();
    // The copied "first" handler still captures list by reference, so its add goes to the emptied
    // original and not to taken.
    taken.execute();
    EXPECT_FALSE(log.empty());
}

// A slider's handler that moves the slider runs the list again inside its own run; each run keeps its own view.
TEST_F(DelegateLists, ARunInsideARunKeepsEachRunsOwnEntries) {
    DelegateList list;
    std::vector<std::string> log;
    int depth = 0;
    DelegateList::Id second = 0;
    list.add([&] {
        log.push_back("outer" + std::to_string(depth));
        // depth is raised whether or not the test holds, so the decrement below balances it. Only
        // the outermost call nests, which stops the recursion after one level.
        if (depth++ == 0) {
            list.execute();
            list.remove(second);
            list.add([&] { log.push_back("late"); });
        }
        --depth;
    });
    second = list.add([&] { log.push_back("second"); });
    list.add([&] { log.push_back("once"); }, true);

    EXPECT_EQ(list.execute(), 3);
    // "outer0" starts the inner run, which logs "outer1", "second" and "once"; the outer run then
    // goes on with its own "second" and "once". A one-shot thus fires once in each run that
    // started with it.
    EXPECT_EQ(log, (std::vector<std::string>{"outer0", "outer1", "second", "once", "second", "once"}))
        << "the inner run saw the whole list; the outer one still ran what it started with";
    log.clear();
    // The list holds the first handler and one "late", which both the inner and the outer run log.
    // The "late" added during this run is not run yet.
    EXPECT_EQ(list.execute(), 2);
    EXPECT_EQ(log, (std::vector<std::string>{"outer0", "outer1", "late", "late"}))
        << "the removed entry and the one-shot are gone; the entry added during the run is there";
}

// A finished tween whose handler restarts the game destroys the tween, and the list with it, mid-run.
TEST_F(DelegateLists, AHandlerThatDestroysTheListEndsTheRun) {
    SceneObject* owner = scene::createObject("owner");
    ListHolder* holder = owner->addComponent<ListHolder>();
    std::vector<std::string> log;
    holder->onClick.add([&] {
        log.push_back("destroys");
        scene::destroyImmediate(owner);
    });
    holder->onClick.add([&] { log.push_back("after"); }, true);
    // The handler that destroyed owner is counted; the entry after it is neither run nor counted.
    // holder dangles from here on and must not be used below.
    EXPECT_EQ(holder->onClick.execute(), 1);
    EXPECT_EQ(log, std::vector<std::string>{"destroys"});

    // A copy runs on its own: destroying the source does not stop it.
    DelegateList source;
    source.add([&] { log.push_back("copy"); });
    DelegateList copy = source;
    source = DelegateList();
    EXPECT_EQ(copy.execute(), 1);
}

TEST_F(DelegateLists, LayoutsWriteTheListAsAnArrayOfDelegates) {
    std::string error;
    const testkit::Layout layout = testkit::Layout("Box")
                                       .add(testkit::component("Handler"))
                                       .child("B", testkit::component("ListHolder")
                                                       .delegate("onClick", "~Handler", "Ping")
                                                       .delegate("onClick", "", "Nothing"));
    auto prefab = assets::Prefab::parse("Box", layout.text(), error);
    ASSERT_TRUE(prefab) << error;
    SceneObject* box = scene::instantiate(*prefab);
    ListHolder* holder = box->child(0)->getComponent<ListHolder>();
    ASSERT_EQ(holder->onClick.size(), 2u);
    // "~Handler" is looked up from B to the Handler on Box. "Nothing" names no method, so one of
    // the two entries counts.
    EXPECT_EQ(holder->onClick.execute(), 1);
    EXPECT_EQ(box->getComponent<Handler>()->calls, std::vector<std::string>{"ping"});

    // A copy of the tree reaches the copy's handler.
    SceneObject* copy = scene::instantiate(*box);
    copy->child(0)->getComponent<ListHolder>()->onClick.execute();
    // The first "ping" was copied along with the component; the second comes from the copy's own
    // run.
    EXPECT_EQ(copy->getComponent<Handler>()->calls, (std::vector<std::string>{"ping", "ping"}));
    EXPECT_EQ(box->getComponent<Handler>()->calls.size(), 1u);
}

}  // namespace
}  // namespace engine
