/*
 * Drives the life of a singleton screen: requested, loaded through a frame task, shown or hidden,
 * destroyed and made again. A probe screen appends a word to a shared list from each of its
 * callbacks, and the tests compare that list with the expected sequence. Destruction takes effect
 * at a later step, so tests step the engine after closing a screen before they expect it gone. The
 * rest covers button binding, tinting, the placement of pop-ups beside a touch and the translation
 * of text ids, using small layouts built in code.
 */
#include "app/FrameTaskManager.h"
#include "app/GConst.h"
#include "data/GData.h"
#include "data/TTextData.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/testkit/LayoutBuilder.h"
#include "engine/testkit/TestEngine.h"
#include "engine/testkit/UiDriver.h"
#include "engine/text/Utf.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/EventTrigger.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/kit/HintSingleton.h"
#include "ui/kit/UISingleton.h"
#include "ui/kit/WidgetTranslateUtil.h"
#include "ui/kit/WidgetUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

// A screen that records its cycle. Outside the anonymous namespace: the method registration befriends functions
// of the class's own namespace.
namespace uisingleton_test {

// Null outside the fixture's tests, in which case the probe records nothing.
std::vector<std::string>* gCalls = nullptr;

// Turns callbacks and button handlers into words, and makes two inherited members public so that
// tests can reach them.
class UI_Probe : public UISingleton<UI_Probe> {
    ENGINE_COMPONENT(UI_Probe, engine::Component)

public:
    void ClickWithObject(engine::SceneObject* clicked) { Record("with " + (clicked ? clicked->name() : "null")); }
    void ClickPlain() { Record("plain"); }
    void HoldLong() { Record("long"); }

    using UISingleton::AddBtnEvent;
    using UISingleton::LayoutRoot;

protected:
    void OnLoadComplete() override { Record("load"); }
    void OnShow(bool isShow) override { Record(isShow ? "show" : "hide"); }
    void OnLoadError() override { Record("error"); }

private:
    static void Record(std::string what) {
        if (gCalls) gCalls->push_back(std::move(what));
    }
};

// The button tests bind these handlers by their names as strings.
ENGINE_METHODS(UI_Probe, ClickWithObject, ClickPlain, HoldLong)

class UI_HintProbe : public HintSingleton<UI_HintProbe> {
    ENGINE_COMPONENT(UI_HintProbe, engine::Component)

public:
    using UISingleton<UI_HintProbe>::LayoutRoot;
};

}  // namespace uisingleton_test

namespace {

using engine::testkit::child;
using engine::testkit::label;
using engine::testkit::Layout;
using engine::testkit::sprite;
using uisingleton_test::UI_HintProbe;
using uisingleton_test::UI_Probe;
using Calls = std::vector<std::string>;

// Title and Deep hold text ids to translate. B_One has a collider and a label below it for the
// tint test, and B_Two is a second button target.
std::string ProbeLayout() {
    return Layout("UI_Probe")
        .panel(10)
        .child("Title", label(u"@12@", 20))
        .child("Hidden", child("Deep", label(u"@13@", 20)))
        .child("B_One", sprite("btn_01").size(100, 40).also(engine::testkit::component("BoxCollider")),
               child("L_One", label(u"one", 20)))
        .child("B_Two", sprite("btn_02").size(100, 40))
        .text();
}

class UISingletonTest : public ::testing::Test {
protected:
    // The dictionary is static and outlives a test, so it is emptied before the two texts are put
    // in.
    void SetUp() override {
        uisingleton_test::gCalls = &calls;
        GData::mUIStrDic.clear();
        GData::mUIStrDic.insert_or_assign(12, TTextData{12, u"Twelve"});
        GData::mUIStrDic.insert_or_assign(13, TTextData{13, u"Thirteen"});
        ui_test::InstallLayouts(t, {{"UI_Probe", ProbeLayout()}});
    }
    void TearDown() override {
        // The list is declared after the engine and so destroyed before it. With the pointer null,
        // a probe that goes down with the engine does not write to a dead list.
        uisingleton_test::gCalls = nullptr;
        GData::mUIStrDic.clear();
    }
    // Steps until nothing loads any more.
    void Settle() {
        // Existence is checked first because Inst would create the screen. A timeout fails the
        // test but returns from this helper alone, so the caller still runs on.
        ASSERT_TRUE(t.stepUntil([] { return !UI_Probe::IsExist() || !UI_Probe::Inst()->IsLoading(); }, 50));
    }
    // Counts the direct children that bear the screen's own name, which is how a layout copy is
    // named. More than one would mean that a load ran twice.
    int LayoutCopies() const {
        if (!UI_Probe::IsExist()) return 0;
        int n = 0;
        for (engine::SceneObject* c : UI_Probe::Inst()->object().children()) n += c->name() == "UI_Probe";
        return n;
    }

    engine::testkit::TestEngine t;
    Calls calls;
};

// Requests made before the load ends collapse into one: shown then hidden gives "load", "hide"
// with no "show" between. Once loaded, three calls give three callbacks.
TEST_F(UISingletonTest, ShowRequestsBeforeAndAfterTheLoadEndAsTheLastOneAsked) {
    struct Case {
        const char* name;
        std::vector<bool> before;  // Show calls in the frame the screen is made
        Calls expected;
        bool active;
    };
    const Case cases[] = {
        {"two shows start one load, shown once", {true, true}, {"load", "show"}, true},
        {"shown then hidden before the load ends", {true, false}, {"load", "hide"}, false},
        {"hidden, shown, hidden, shown", {false, true, false, true}, {"load", "show"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        UI_Probe* probe = UI_Probe::Inst();
        for (const bool show : c.before) probe->Show(show);
        EXPECT_TRUE(probe->IsLoading());
        EXPECT_FALSE(probe->IsLoaded());
        // No step has run yet, so this answer comes from the last request and not from anything on
        // screen.
        EXPECT_EQ(UI_Probe::ExistAndVisible(), c.before.back()) << "the request counts while the layout loads";
        Settle();
        EXPECT_EQ(calls, c.expected);
        EXPECT_TRUE(probe->IsLoaded());
        EXPECT_EQ(LayoutCopies(), 1);
        EXPECT_EQ(probe->object().activeSelf(), c.active);

        // Loaded: every call acts at once, a repeated show refreshes.
        calls.clear();
        probe->Show(true);
        probe->Show(true);
        probe->Show(false);
        EXPECT_EQ(calls, (Calls{"show", "show", "hide"}));
        EXPECT_FALSE(probe->object().activeSelf());

        // The next case needs a screen that has never loaded. Without the step, Inst could still
        // find this one.
        UI_Probe::CloseAndDestroy();
        t.step();
        ASSERT_FALSE(UI_Probe::IsExist());
    }
}

TEST_F(UISingletonTest, AHiddenScreenNeverShownLoadsNothingAndCloseAndDestroyMakesNone) {
    // Closing a screen that does not exist must not create it on the way.
    UI_Probe::CloseAndDestroy();
    EXPECT_FALSE(UI_Probe::IsExist());

    UI_Probe* probe = UI_Probe::Inst();
    probe->Show(false);
    // Ten frames would be enough for a wrongly started load to show itself.
    t.step(10);
    EXPECT_FALSE(probe->IsLoading());
    EXPECT_FALSE(probe->IsLoaded());
    EXPECT_EQ(LayoutCopies(), 0);
    EXPECT_TRUE(calls.empty());
}

TEST_F(UISingletonTest, ScreensHangBelowTheUICameraWithTheirLayoutCopyNamedAfterThem) {
    UI_Probe* probe = UI_Probe::Inst();
    engine::Camera* camera = WidgetUtil::CameraFor2DUI();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(engine::scene::find(WidgetUtil::UICAMERA_NAME), &camera->object());
    // The screen object hangs directly below the UI camera, and its layout copy hangs one level
    // deeper.
    EXPECT_EQ(probe->object().parent(), &camera->object());
    EXPECT_EQ(probe->object().name(), "UI_Probe");
    EXPECT_EQ(probe->transform().localScale(), (engine::Vec3{1, 1, 1}));

    probe->Show(true);
    Settle();
    engine::SceneObject* root = probe->LayoutRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->parent(), &probe->object());
    EXPECT_EQ(root->transform().localPosition(), (engine::Vec3{0, 0, 0}));

    // Text ids between at signs are translated, also on inactive objects.
    engine::testkit::UiDriver ui(t);
    // The name appears twice in the path: first the screen object, then the layout copy inside it.
    EXPECT_EQ(ui.text("UI Root (2D)/Camera/UI_Probe/UI_Probe/Title"), u"Twelve");
    EXPECT_EQ(ui.text("UI Root (2D)/Camera/UI_Probe/UI_Probe/Hidden/Deep"), u"Thirteen");
}

TEST_F(UISingletonTest, AScreenDestroyedWhileItsLayoutLoadsDropsTheResult) {
    UI_Probe* first = UI_Probe::Inst();
    first->Show(true);
    // Without a load in flight, the destruction below would not test a dropped result.
    ASSERT_TRUE(first->IsLoading());
    UI_Probe::CloseAndDestroy();
    t.step();
    ASSERT_FALSE(UI_Probe::IsExist());

    // A successor asks while the first load still runs; only the successor gets a layout.
    UI_Probe* second = UI_Probe::Inst();
    second->Show(true);
    Settle();
    // Gives the first screen's load time to deliver late, which would add a second copy or more
    // callbacks.
    t.step(5);
    EXPECT_EQ(calls, (Calls{"load", "show"}));
    EXPECT_EQ(LayoutCopies(), 1);
    EXPECT_EQ(t.log().count(engine::LogLevel::Error), 0) << t.log().dump();

    // Destroyed while loading with no successor: nothing is left behind.
    UI_Probe::CloseAndDestroy();
    t.step();
    calls.clear();
    // Asked for and closed within one frame, so the load outlives the screen that wanted it.
    UI_Probe::Inst()->Show(true);
    UI_Probe::CloseAndDestroy();
    t.step(20);
    EXPECT_FALSE(UI_Probe::IsExist());
    EXPECT_TRUE(calls.empty());
    // A layout created for the dead screen would be left here as a child of the camera.
    EXPECT_EQ(WidgetUtil::CameraFor2DUI()->object().childCount(), 0);
}

// Occupies a task slot, yielding once a frame until the flag turns true. It keeps the pointer, so
// the flag must outlive the task.
FrameTask HoldUntil(const bool* release) {
    while (!*release) co_yield nullptr;
}

TEST_F(UISingletonTest, ALoadWaitingInAFullTaskQueueRunsOnceAndOnlyForALiveScreen) {
    struct Case {
        const char* name;
        bool destroyWhileQueued;
        bool stopWhileQueued;  // the screen's own stop, which reaches its queued load
        Calls expected;        // after the queue drains
    };
    const Case cases[] = {
        {"asked twice while queued", false, false, {"load", "show"}},
        {"destroyed before its turn", true, false, {}},
        {"stopped before its turn, asked again", false, true, {"load", "show"}},
    };
    // Each case fills the task slots, queues one load behind them, disturbs it or not, then frees
    // the slots and compares what the probe recorded.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        bool release = false;
        // Takes up the free slots, so that the probe's load has to wait in the queue.
        while (FrameTaskManager::FrameTaskCount() < static_cast<int>(FrameTaskManager::MAX_FRAME_TASK_NUM))
            FrameTaskManager::StartFrameTaskEx(HoldUntil(&release));
        UI_Probe* probe = UI_Probe::Inst();
        probe->Show(true);
        probe->Show(false);
        probe->Show(true);
        // Three requests, but the second and third find a load already waiting and change just the
        // wish.
        EXPECT_EQ(FrameTaskManager::Singleton()->queue().size(), 1u) << "one load for the screen";
        if (c.destroyWhileQueued) UI_Probe::CloseAndDestroy();
        if (c.stopWhileQueued) FrameTaskManager::StopAllCustomFrameTaskEx(probe);
        // The slots are still held during this step, so the destruction or the stop meets a load
        // that has not begun.
        t.step();
        release = true;
        // Besides letting the queue drain, these steps let the holders see the flag and end before
        // it goes out of scope.
        t.step(3);
        EXPECT_TRUE(FrameTaskManager::Singleton()->queue().empty());
        if (c.stopWhileQueued) {
            EXPECT_FALSE(probe->IsLoading()) << "a stopped load does not keep the screen from loading";
            // The stop discarded the load, so a new request has to start another.
            probe->Show(true);
        }
        // In the destroyed case there is nothing to wait for, and the expected list stays empty.
        if (UI_Probe::IsExist()) Settle();
        t.step(2);
        EXPECT_EQ(calls, c.expected);
        EXPECT_EQ(LayoutCopies(), c.destroyWhileQueued ? 0 : 1);
        EXPECT_EQ(t.log().count(engine::LogLevel::Error), 0) << t.log().dump();
        UI_Probe::CloseAndDestroy();
        t.step();
    }
}

TEST_F(UISingletonTest, AfterCloseAndDestroyTheNextShowLoadsAgain) {
    UI_Probe::Inst()->Show(true);
    Settle();
    UI_Probe::CloseAndDestroy();
    EXPECT_FALSE(UI_Probe::ExistAndVisible());
    t.step();
    UI_Probe::Inst()->Show(true);
    Settle();
    // The "hide" comes from closing a screen that was visible.
    EXPECT_EQ(calls, (Calls{"load", "show", "hide", "load", "show"}));
}

TEST_F(UISingletonTest, AFailedLoadKeepsTheRequestAndALaterShowTriesAgain) {
    ui_test::InstallLayouts(t, {}, {"UI_Probe"});  // indexed to a bundle that is not there yet
    UI_Probe* probe = UI_Probe::Inst();
    probe->Show(true);
    // A failed load also ends the loading state, so this returns instead of timing out.
    Settle();
    EXPECT_EQ(calls, (Calls{"error"}));
    EXPECT_FALSE(probe->IsLoaded());
    EXPECT_TRUE(UI_Probe::ExistAndVisible()) << "the request stays, though nothing shows";

    ui_test::WriteLateBundle(t, {{"UI_Probe", ProbeLayout()}});
    probe->Show(true);
    Settle();
    // The list was not cleared in between: one failure, then a complete second attempt started by
    // the later show.
    EXPECT_EQ(calls, (Calls{"error", "load", "show"}));
}

// The last argument picks the event: 0 binds a click and 1 a long press. Binding again for the
// same event replaces the earlier handler, while AddClickEvent appends.
TEST_F(UISingletonTest, ButtonsBindByMethodNameAndPassTheClickedObject) {
    UI_Probe* probe = UI_Probe::Inst();
    probe->Show(true);
    Settle();
    calls.clear();
    engine::testkit::UiDriver ui(t);
    const std::string one = "UI Root (2D)/Camera/UI_Probe/UI_Probe/B_One";
    const std::string two = "UI Root (2D)/Camera/UI_Probe/UI_Probe/B_Two";

    probe->AddBtnEvent("UI_Probe/UI_Probe/B_One", "ClickPlain", 0);
    probe->AddBtnEvent("UI_Probe/UI_Probe/B_One", "ClickWithObject", 0);  // replaces
    probe->AddBtnEvent(ui.find(two), "ClickWithObject", 0);
    // The refused binding must also leave the click handler from the line above in place.
    probe->AddBtnEvent(ui.find(two), "ClickPlain", 2);  // no such kind: binds nothing
    probe->AddBtnEvent("UI_Probe/UI_Probe/B_One", "HoldLong", 1);
    ui.click(one);
    ui.click(two);
    // No "plain" appears: on B_One it was replaced, on B_Two it was never bound.
    EXPECT_EQ(calls, (Calls{"with B_One", "with B_Two"}));
    EXPECT_EQ(ui.find(one)->getComponent<engine::EventTrigger>()->onClick.size(), 1u);
    EXPECT_EQ(ui.find(one)->getComponent<engine::EventTrigger>()->onLongPress.size(), 1u);

    probe->AddBtnEvent("UI_Probe/UI_Probe/B_None", "ClickPlain", 0);
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Warning, "Can not find UI_Probe/UI_Probe/B_None"));
    // Null targets have to be passed over; reaching the next statement is the check.
    probe->AddBtnEvent(static_cast<engine::SceneObject*>(nullptr), "ClickPlain", 0);
    probe->AddBtnEvent(static_cast<engine::EventTrigger*>(nullptr), "ClickPlain", 0);

    // A click handler of any component appended to a button, earlier ones kept.
    UIWidgetOps::AddClickEvent(probe->LayoutRoot(), probe, "ClickPlain", "B_Two");
    // Bound twice on purpose: appending does not merge duplicates, so one click records "plain"
    // twice.
    UIWidgetOps::AddClickEvent(probe->LayoutRoot(), probe, "ClickPlain", "B_Two");
    UIWidgetOps::AddClickEvent(probe->LayoutRoot(), probe, "ClickPlain", "B_Nowhere");
    calls.clear();
    ui.click(two);
    EXPECT_EQ(calls, (Calls{"with B_Two", "plain", "plain"}));
}

TEST_F(UISingletonTest, EnableAndTabTintSpriteAndLabelEffectAndSwitchTheCollider) {
    UI_Probe* probe = UI_Probe::Inst();
    probe->Show(true);
    Settle();
    engine::testkit::UiDriver ui(t);
    engine::SceneObject* btn = ui.find("UI Root (2D)/Camera/UI_Probe/UI_Probe/B_One");
    auto* spriteW = btn->getComponent<engine::Sprite>();
    auto* labelW = btn->transform().find("L_One")->object().getComponent<engine::Label>();
    auto* collider = btn->getComponent<engine::BoxCollider>();

    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*act)(engine::SceneObject*);
        engine::Color tint;
        bool colliderOn;
    };
    const Case cases[] = {
        {"disabled", [](engine::SceneObject* b) { UIWidgetOps::EnableBtn(b, false); }, GConst::CLR_GRAY, false},
        {"enabled", [](engine::SceneObject* b) { UIWidgetOps::EnableBtn(b, true); }, engine::Color::white, true},
        {"tab selected",
         [](engine::SceneObject* b) {
             // Switched off first, so that the collider being on afterwards is the work of SelTab.
             UIWidgetOps::EnableCollider(b, false);
             UIWidgetOps::SelTab(b, true);
         },
         GConst::CLR_SELTAB, true},
        {"tab not selected", [](engine::SceneObject* b) { UIWidgetOps::SelTab(b, false); }, engine::Color::white, true},
    };
    // The cases run on one button in this order, and each starts from what the last one left:
    // "enabled" has to undo the grey tint and the disabled collider.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.act(btn);
        EXPECT_EQ(spriteW->color(), c.tint);
        EXPECT_EQ(labelW->effectColor(), c.tint);
        // The tint goes to the label's effect colour.
        EXPECT_NE(labelW->color(), GConst::CLR_GRAY) << "the text colour is left alone";
        EXPECT_EQ(collider->enabled(), c.colliderOn);
    }
    // Both overloads must accept a missing button.
    UIWidgetOps::EnableBtn(static_cast<engine::SceneObject*>(nullptr), false);
    UIWidgetOps::EnableBtn(static_cast<engine::Sprite*>(nullptr), nullptr, false);
}

TEST(HintSingletonTest, APopUpGoesBesideTheTouchAndFlipsAtTheRightAndTopEdges) {
    engine::testkit::TestEngine t;
    // With a 1000 by 1000 screen, pixels turn into viewport fractions by moving the point: the 300
    // by 100 box is 0.3 by 0.1.
    t.device().real().setScreenSize(1000, 1000);
    ui_test::InstallLayouts(
        t, {{"UI_HintProbe",
             Layout("UI_HintProbe")
                 .panel(5)
                 .child("BOX", engine::testkit::component("BoxCollider").vec("size", engine::Vec3{300, 100, 0}))
                 .text()}});
    UI_HintProbe* hint = uisingleton_test::UI_HintProbe::Inst();
    hint->Show(true);
    ASSERT_TRUE(t.stepUntil([hint] { return hint->IsLoaded(); }, 60));
    engine::Camera* camera = WidgetUtil::CameraFor2DUI();
    // Expected values are the box's centre, half its size away from the touch. For 900, 500 that
    // is 0.9 - 0.15 = 0.75 and 0.5 + 0.05 = 0.55; for 100, 950 it is 0.1 + 0.15 = 0.25 and 0.95 -
    // 0.05 = 0.90.
    const struct {
        float x, y;
        float vx, vy;
    } cases[] = {
        {900, 500, 0.75f, 0.55f},  // 0.9 + 0.3 > 1: to the left; room above
        {100, 950, 0.25f, 0.90f},  // to the right; 0.95 + 0.1 > 1: below
        {0, 0, 0.15f, 0.05f},
    };
    for (const auto& c : cases) {
        t.input().tap(c.x, c.y);
        t.step(2);
        // The pop-up is already loaded, so this show acts at once and places it beside the latest
        // touch.
        hint->Show(true);
        const engine::Vec3 at = camera->worldToViewportPoint(hint->transform().position());
        // The tolerance is two pixels of this screen, which leaves room for rounding to whole
        // pixels.
        EXPECT_NEAR(at.x, c.vx, 0.002f) << c.x;
        EXPECT_NEAR(at.y, c.vy, 0.002f) << c.y;
        const engine::Vec3 local = hint->transform().localPosition();
        EXPECT_EQ(local.x, std::round(local.x)) << "whole pixels";
    }

    // A BOX of size zero: the pop-up is not moved.
    hint->LayoutRoot()->transform().find("BOX")->object().getComponent<engine::BoxCollider>()->size = {0, 0, 0};
    // A position no placement would give, so it can only survive if the show leaves the pop-up
    // alone.
    hint->transform().setLocalPosition({12, 34, 0});
    t.input().tap(500, 500);
    t.step(2);
    hint->Show(true);
    EXPECT_EQ(hint->transform().localPosition(), (engine::Vec3{12, 34, 0}));
}

TEST(WidgetTranslateUtilTest, OnlyAFramedUnsigned32BitIdIsTranslated) {
    engine::testkit::TestEngine t;
    GData::mUIStrDic.clear();
    GData::mUIStrDic.insert_or_assign(12, TTextData{12, u"Twelve"});
    // Both signs and nothing but digits between them are needed. Leading zeros are fine, a minus
    // is not. 4294967295 still fits 32 bits and counts as an id without text, giving an empty
    // string; 4294967296 does not fit, so the text stays as written.
    const struct {
        std::u16string in;
        std::u16string out;
    } cases[] = {
        {u"", u""},
        {u"@", u"@"},
        {u"@@", u"@@"},
        {u"@ab@", u"@ab@"},
        {u"plain", u"plain"},
        {u"@12@", u"Twelve"},
        {u"@012@", u"Twelve"},
        {u"@-12@", u"@-12@"},
        {u"@99@", u""},  // an id without text
        {u"@4294967295@", u""},
        {u"@4294967296@", u"@4294967296@"},
        {u"12@", u"12@"},
    };
    for (const auto& c : cases) EXPECT_EQ(WidgetTranslateUtil::Translate(c.in), c.out) << engine::text::toUtf8(c.in);
    // The dictionary is static, so entries left in it would reach later tests.
    GData::mUIStrDic.clear();
}

}  // namespace
