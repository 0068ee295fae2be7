#include "engine/scene/World.h"
#include "engine/testkit/TestEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace NestedActivationTest_cpp {

std::vector<std::string> g_calls;

class Note : public Component {
    ENGINE_COMPONENT(Note, Component);

private:
    void onEnable() override { g_calls.push_back(object().name() + " on"); }
    void onDisable() override { g_calls.push_back(object().name() + " off"); }
};

// Switches another subtree while its own one is being switched, so that switches nest.
class Switcher : public Component {
    ENGINE_COMPONENT(Switcher, Component);

public:
    SceneObject* other = nullptr;

private:
    void onEnable() override {
        g_calls.push_back(object().name() + " on");
        if (other) other->setActive(true);
    }
    void onDisable() override {
        g_calls.push_back(object().name() + " off");
        if (other) other->setActive(false);
    }
};

// A switch inside another one's callbacks finishes its own subtree, and the outer switch goes on with the rest of
// its subtree in order, again and again (the lists of both levels are kept between switches).
TEST(NestedActivation, ASwitchInsideACallbackLeavesTheOuterSwitchsOrderWhole) {
    testkit::TestEngine t;
    SceneObject* a = scene::createObject("a");
    SceneObject* a1 = scene::createObject("a1");
    SceneObject* a2 = scene::createObject("a2");
    a1->transform().setParent(&a->transform(), false);
    a2->transform().setParent(&a->transform(), false);
    SceneObject* b = scene::createObject("b");
    SceneObject* b1 = scene::createObject("b1");
    b1->transform().setParent(&b->transform(), false);
    b->setActive(false);
    a->setActive(false);
    a->addComponent<Note>();
    a1->addComponent<Switcher>()->other = b;
    a2->addComponent<Note>();
    b->addComponent<Note>();
    b1->addComponent<Note>();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        g_calls.clear();
        a->setActive(true);
        EXPECT_EQ(g_calls, (std::vector<std::string>{"a on", "a1 on", "b on", "b1 on", "a2 on"}));
        EXPECT_TRUE(b1->activeInHierarchy());
        g_calls.clear();
        a->setActive(false);
        EXPECT_EQ(g_calls, (std::vector<std::string>{"a off", "a1 off", "b off", "b1 off", "a2 off"}));
        EXPECT_FALSE(a2->activeInHierarchy());
        EXPECT_FALSE(b1->activeInHierarchy());
    }
}

}  // namespace NestedActivationTest_cpp
}  // namespace engine
