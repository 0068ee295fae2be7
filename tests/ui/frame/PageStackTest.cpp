/*
 * Checks how the bottom bar moves between pages: one current level-A page, a stack of pages
 * beneath it and at most one level-B overlay above. The table test arranges a start state through
 * the bar's own operations, runs one operation, settles, and compares the current page, the stack
 * and the recorded order of open and close actions. Other tests step single frames, several with
 * hand-built widgets, to watch the input lock, the black screen, the titles and the waits. The
 * page state is static and outlives the bar object, so a test sets the state it needs before it
 * checks.
 */
#include "ui/frame/UI_MainBottom.h"

#include "app/EnumUtil.h"
#include "app/FrameTaskManager.h"
#include "data/GData.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testkit/TestEngine.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TweenComponents.h"
#include "net/QEVSocket.h"
#include "rules/GFunction.h"
#include "support/ui/FrameSettle.h"
#include "ui/explore/UI_QuestEntrance.h"
#include "ui/explore/UI_WorldMap.h"
#include "ui/frame/UI_MainTop.h"
#include "ui/home/UI_Home.h"
#include "ui/kit/GPageStack.h"
#include "ui/versus/teamfight/UI_TeamFightMain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using P = EPage;
using Pages = std::vector<EPage>;
using Calls = std::vector<std::string>;

// A page without a name in the enum table is written as "?", so the call lists stay readable
// instead of failing on an empty optional.
std::string NameOf(EPage p) { return std::string(EnumUtil::GetName(p).value_or("?")); }

// The page screens of a test: each page's open and close actions write "open:PAGE" / "close:PAGE".
struct PageScreens {
    // Filled by all actions made from this object, in the order in which the bar runs them, so one
    // comparison checks both which actions ran and their sequence.
    Calls calls;
    // The action keeps a pointer to this object. The bar stores such actions with its pages and
    // runs them frames later, so the object must stay where it is until then.
    std::function<void()> Open(EPage p) {
        return [this, p] { calls.push_back("open:" + NameOf(p)); };
    }
    std::function<void()> Close(EPage p) {
        return [this, p] { calls.push_back("close:" + NameOf(p)); };
    }
    // Opens a page as the screens do: saved, one back step, both bars.
    void OpenA(UI_MainBottom& bar, EPage p, bool isSaveNow = true, int closePageNum = 1) {
        // closePageNum is stored with the page and used by a later back: 1 returns to the page
        // just below, 2 skips one.
        bar.openLvAPage(p, Open(p), Close(p), u"", isSaveNow, closePageNum, true, true);
    }
    void OpenB(UI_MainBottom& bar, EPage p) { bar.openLvBPage(p, Open(p), Close(p), u"", true, true); }
};

// The current page is not part of the stack. HOME, then BAG_CHARACTER, then CHARACTER_INFO gives
// {HOME, BAG_CHARACTER} while CHARACTER_INFO is current.
Pages StackPages() {
    Pages out;
    for (const TPageUnit& u : UI_MainBottom::PageStack()) out.push_back(u.Page);
    return out;
}

// One engine with a bar over the page screens of a test.
struct PageWorld {
    // Must stay the first member: members are initialised in order, and Inst() on the next line
    // needs a running engine.
    engine::testkit::TestEngine t;
    UI_MainBottom* bar = UI_MainBottom::Inst();
    PageScreens screens;

    void Settle() { ui_test::SettleFrameTasks(t, 300); }
    // The current page `now` over the stack `stack` (bottom first), built by the page operations themselves.
    void Arrange(const Pages& stack, EPage now, EPage lvB) {
        bar->Show(true);
        // Stack and current page are treated as one chain. For {HOME, BAG_CHARACTER} with
        // CHARACTER_INFO, HOME is set directly, opening BAG_CHARACTER stacks HOME, and opening
        // CHARACTER_INFO stacks BAG_CHARACTER. Only the first page may be a root page, since
        // opening a root page empties the stack.
        std::vector<EPage> chain = stack;
        chain.push_back(now);
        // No page at all gets no actions either, so going back from it has nothing to record.
        if (chain[0] == P::NONE) {
            bar->setLvAPage(P::NONE, nullptr, nullptr, u"", true, true);
        } else {
            bar->setLvAPage(chain[0], screens.Open(chain[0]), screens.Close(chain[0]), u"", true, true);
        }
        for (std::size_t i = 1; i < chain.size(); ++i) screens.OpenA(*bar, chain[i]);
        // Settled first: a level-A change still running would close the overlay.
        Settle();
        if (lvB != P::NONE) screens.OpenB(*bar, lvB);
        Settle();
        // Checks the arrangement itself, so that a wrong start state is reported here and not as a
        // failure of the operation under test.
        ASSERT_EQ(StackPages(), stack);
        ASSERT_EQ(UI_MainBottom::NowLvAPage().Page, now);
        // Drops what the arranging recorded; expectCalls lists only what the operation causes.
        screens.calls.clear();
    }
};

// One row of the table: the start state, the operation, and the state and calls expected after it.
// The operation receives the world as an argument because a new one is built for each row, long
// after the table itself.
struct Case {
    const char* name;
    Pages stack;  // bottom first
    EPage now;
    EPage lvB;
    std::function<void(PageWorld&)> op;
    EPage expectNow;
    Pages expectStack;
    Calls expectCalls;        // the page screens' open and close actions, in order
    const char* expectShown;  // the fixed screen the back jump shows, or ""
};

namespace PageStackTest_cpp {
// A name that is not listed gives true, so rows that expect no fixed screen pass this check
// without a special case.
bool Shown(const std::string& screen) {
    if (screen == "UI_Home") return UI_Home::ExistAndVisible();
    if (screen == "UI_QuestEntrance") return UI_QuestEntrance::ExistAndVisible();
    if (screen == "UI_WorldMap") return UI_WorldMap::ExistAndVisible();
    if (screen == "UI_TeamFightMain") return UI_TeamFightMain::ExistAndVisible();
    return true;
}
}  // namespace PageStackTest_cpp

// These three build the operations of the table. Each returns a function that does nothing until
// the row's world is handed to it.
auto OpenA(EPage p, bool isSaveNow = true) {
    return [p, isSaveNow](PageWorld& w) { w.screens.OpenA(*w.bar, p, isSaveNow); };
}
auto CloseA(int n) {
    return [n](PageWorld& w) { w.bar->closeLvAPage(n); };
}
auto Back() {
    return [](PageWorld& w) { w.bar->backBtnFunc(); };
}

// Two rules behind the rows are easy to miss. ClearPageStackLast makes the top stacked page
// current without running any action, and leaves a stack of one alone. GPageStack::ClearLast does
// the same below the bar, so the following back closes BAG_CHARACTER and opens HOME, although
// CHARACTER_INFO was the page opened last.
TEST(PageStackTest, PageOperationsTable) {
    // Closing three from CHARACTER_INFO over these passes POTENTIAL and EQUIP_ENHANCE, lands on
    // MAIL and leaves BAG_CHARACTER stacked. The passed pages run no actions. With only two pages
    // stacked, three is more than there are, and the result is HOME with an empty stack.
    const Pages four = {P::BAG_CHARACTER, P::MAIL, P::EQUIP_ENHANCE, P::POTENTIAL};
    // clang-format off
    const std::vector<Case> cases = {
        {"OpenBottomRootEmptiesStack", {P::HOME, P::BAG_CHARACTER}, P::CHARACTER_INFO, P::NONE, OpenA(P::SHOP),
         P::SHOP, {}, {"close:CHARACTER_INFO", "open:SHOP"}, ""},
        {"OpenMenuRootEmptiesStack", {P::HOME, P::BAG_CHARACTER}, P::CHARACTER_INFO, P::NONE, OpenA(P::GUILD),
         P::GUILD, {}, {"close:CHARACTER_INFO", "open:GUILD"}, ""},
        {"OpenQuestRootEmptiesStack", {P::QUEST, P::DEFENCE_MAP}, P::DEFENCE_RANK_GUILD, P::NONE, OpenA(P::CRUSADE),
         P::CRUSADE, {}, {"close:DEFENCE_RANK_GUILD", "open:CRUSADE"}, ""},
        {"OpenStacksTheCurrentPage", {P::HOME}, P::BAG_CHARACTER, P::NONE, OpenA(P::CHARACTER_INFO),
         P::CHARACTER_INFO, {P::HOME, P::BAG_CHARACTER}, {"close:BAG_CHARACTER", "open:CHARACTER_INFO"}, ""},
        {"ReopenCurrentStacksNothing", {P::HOME}, P::CHARACTER_INFO, P::NONE, OpenA(P::CHARACTER_INFO),
         P::CHARACTER_INFO, {P::HOME}, {"close:CHARACTER_INFO", "open:CHARACTER_INFO"}, ""},
        {"NotSavedReplaces", {P::HOME}, P::BAG_CHARACTER, P::NONE, OpenA(P::CHARACTER_INFO, false), P::CHARACTER_INFO,
         {P::HOME}, {"close:BAG_CHARACTER", "open:CHARACTER_INFO"}, ""},
        {"OpenClosesTheOverlayFirst", {P::HOME}, P::BAG_CHARACTER, P::CHAT, OpenA(P::CHARACTER_INFO),
         P::CHARACTER_INFO, {P::HOME, P::BAG_CHARACTER}, {"close:CHAT", "close:BAG_CHARACTER", "open:CHARACTER_INFO"},
         ""},
        {"DefenceStageDropsTheEarlierStage", {P::DEFENCE_MAP, P::DEFENCE_STAGE}, P::EXPLORE_INFO, P::NONE,
         OpenA(P::DEFENCE_STAGE), P::DEFENCE_STAGE, {P::DEFENCE_MAP}, {"close:EXPLORE_INFO", "open:DEFENCE_STAGE"}, ""},
        {"DefenceStageFromExploreInfoAlone", {}, P::EXPLORE_INFO, P::NONE, OpenA(P::DEFENCE_STAGE), P::DEFENCE_STAGE,
         {}, {"close:EXPLORE_INFO", "open:DEFENCE_STAGE"}, ""},
        {"BackFromBottomRootGoesHome", {}, P::SHOP, P::NONE, CloseA(1), P::HOME, {}, {"close:SHOP"}, "UI_Home"},
        {"BackFromMenuRootGoesHome", {}, P::GUILD, P::NONE, CloseA(1), P::HOME, {}, {"close:GUILD"}, "UI_Home"},
        {"BackFromQuestRootGoesToQuest", {}, P::CRUSADE, P::NONE, CloseA(1), P::QUEST, {}, {"close:CRUSADE"},
         "UI_QuestEntrance"},
        {"BackFromLocalGoesToGlobal", {P::QUEST}, P::LOCAL, P::NONE, CloseA(1), P::GLOBAL, {}, {"close:LOCAL"},
         "UI_WorldMap"},
        {"BackFromWaitMemberGoesToSearch", {P::CONNECT_BATTLE_SEARCH, P::CONNECT_BATTLE_JOIN}, P::CONNECT_WAIT_MEMBER,
         P::NONE, CloseA(1), P::CONNECT_BATTLE_SEARCH, {}, {"close:CONNECT_WAIT_MEMBER"}, "UI_TeamFightMain"},
        {"BackFromNoPageGoesHome", {}, P::NONE, P::NONE, CloseA(1), P::HOME, {}, {}, "UI_Home"},
        {"CloseZeroPopsOne", {P::HOME, P::BAG_CHARACTER}, P::CHARACTER_INFO, P::NONE, CloseA(0), P::BAG_CHARACTER,
         {P::HOME}, {"close:CHARACTER_INFO", "open:BAG_CHARACTER"}, ""},
        {"CloseOnePopsOne", {P::HOME, P::BAG_CHARACTER}, P::CHARACTER_INFO, P::NONE, CloseA(1), P::BAG_CHARACTER,
         {P::HOME}, {"close:CHARACTER_INFO", "open:BAG_CHARACTER"}, ""},
        {"CloseThreeOfFour", four, P::CHARACTER_INFO, P::NONE, CloseA(3), P::MAIL, {P::BAG_CHARACTER},
         {"close:CHARACTER_INFO", "open:MAIL"}, ""},
        {"CloseThreeOfTwoGoesHome", {P::BAG_CHARACTER, P::MAIL}, P::CHARACTER_INFO, P::NONE, CloseA(3), P::HOME, {},
         {"close:CHARACTER_INFO"}, "UI_Home"},
        {"BackWithOverlayClosesOnlyTheOverlay", {P::HOME}, P::CHARACTER_INFO, P::CHAT, Back(), P::CHARACTER_INFO,
         {P::HOME}, {"close:CHAT"}, ""},
        {"BackPopsTheStoredCount", {P::HOME, P::BAG_CHARACTER}, P::CHARACTER_INFO, P::NONE,
         [](PageWorld& w) {
             // Stored count 2: the stack is now HOME, BAG_CHARACTER, CHARACTER_INFO, and back
             // drops CHARACTER_INFO and opens BAG_CHARACTER. The page is settled before back is
             // pressed, so its own open action comes first in the list.
             w.screens.OpenA(*w.bar, P::EQUIP_ENHANCE, true, 2);
             w.Settle();
             w.bar->backBtnFunc();
         },
         P::BAG_CHARACTER, {P::HOME}, {"close:CHARACTER_INFO", "open:EQUIP_ENHANCE", "close:EQUIP_ENHANCE",
                                        "open:BAG_CHARACTER"}, ""},
        {"BackTakenOverByAScreen", {P::HOME}, P::CHARACTER_INFO, P::NONE,
         [](PageWorld& w) {
             // With this flag set, back runs only the screen's own function; the page, the stack
             // and the recorded page actions stay as they were.
             w.bar->mIgnoreCloseLvA = true;
             w.bar->mOverrideBackFunc = [&w] { w.screens.calls.push_back("inner back"); };
             w.bar->backBtnFunc();
         },
         P::CHARACTER_INFO, {P::HOME}, {"inner back"}, ""},
        {"ClearPageStackLastWithOneDoesNothing", {P::HOME}, P::CHARACTER_INFO, P::NONE,
         [](PageWorld&) { UI_MainBottom::ClearPageStackLast(); }, P::CHARACTER_INFO, {P::HOME}, {},
         ""},
        {"ClearPageStackLastTakesTheTop", {P::HOME, P::BAG_CHARACTER}, P::CHARACTER_INFO, P::NONE,
         [](PageWorld&) { UI_MainBottom::ClearPageStackLast(); }, P::BAG_CHARACTER, {P::HOME}, {},
         ""},
        // The handlers change the stack below the bar; the bar's next back acts on what they left.
        {"ClearedBelowTheBarBackGoesHome", {P::HOME, P::BAG_CHARACTER}, P::CHARACTER_INFO, P::NONE,
         [](PageWorld& w) { GPageStack::Clear(); w.bar->closeLvAPage(1); }, P::HOME, {}, {"close:CHARACTER_INFO"},
         "UI_Home"},
        {"LastTakenBelowTheBarBackLeavesIt", {P::HOME, P::BAG_CHARACTER}, P::CHARACTER_INFO, P::NONE,
         [](PageWorld& w) { GPageStack::ClearLast(); w.bar->closeLvAPage(1); }, P::HOME, {},
         {"close:BAG_CHARACTER", "open:HOME"}, ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine and bar for each row, so no frame task or screen of an earlier row can run
        // into this one.
        PageWorld w;
        w.Arrange(c.stack, c.now, c.lvB);
        c.op(w);
        w.Settle();
        EXPECT_EQ(UI_MainBottom::NowLvAPage().Page, c.expectNow);
        EXPECT_EQ(StackPages(), c.expectStack);
        EXPECT_EQ(w.screens.calls, c.expectCalls);
        EXPECT_TRUE(PageStackTest_cpp::Shown(c.expectShown)) << c.expectShown << " shown";
        // Beyond the right end state, the change itself must be over, or the bar would still count
        // as busy.
        EXPECT_FALSE(w.bar->IsChangePage());
    }
}

// The widgets of the bar that the page changes drive, under the layout names the bar finds them by.
struct BarWidgets {
    engine::SceneObject* lock;
    engine::Sprite* black;
    engine::SceneObject* backArrow;
    engine::Label* title;
    engine::SceneObject* row;
    // Parents and names have to match the paths by which the bar looks its widgets up, so build
    // this before the bar is wired. The pointers are plain views; the objects belong to the scene.
    explicit BarWidgets(UI_MainBottom& bar) {
        engine::SceneObject* root = &bar.object();
        auto make = [](const char* name, engine::SceneObject* parent) {
            return engine::scene::createObject(name, parent);
        };
        engine::SceneObject* menu = make("P_Menu", root);
        lock = make("screenLock", menu);
        black = make("blackScreen", lock)->addComponent<engine::Sprite>();
        make("BlockL2D", menu);
        engine::SceneObject* nameBack = make("P_NameBack", root);
        engine::SceneObject* back = make("B_back", nameBack);
        back->addComponent<engine::BoxCollider>();
        backArrow = make("S_back", back);
        title = make("Label", make("S_bar", nameBack))->addComponent<engine::Label>();
        row = make("DownBtnGrp", root);
    }
};

// Follows one page change frame by frame. The state switches inside the call, while the screens
// are exchanged later: lock, close the old page, full black, open the new page, fade out, unlock.
TEST(PageStackTest, APageChangeLocksInputAndSwapsScreensBehindTheBlackScreen) {
    PageWorld w;
    BarWidgets ui(*w.bar);
    w.bar->Show(true);
    // This bar has no layout: it is wired with what it finds once its load has failed.
    ASSERT_TRUE(w.t.stepUntil([&] { return w.bar->mLoadCompleteDone; }, 30));
    EXPECT_FALSE(ui.lock->activeSelf()) << "the bar unlocks once it is wired";
    w.bar->setLvAPage(P::HOME, nullptr, nullptr, u"", true, true);

    // What the screens see when their actions run.
    struct Seen {
        // Taken inside the actions, because after settling the lock is off and the black screen is
        // back at rest, so nothing could be learned from them any more.
        bool locked;
        float black;
    };
    std::vector<Seen> atClose, atOpen;
    // Makes BAG_CHARACTER current without a change of its own, so that the next open has a page
    // whose close action must run.
    w.bar->setLvAPage(
        P::BAG_CHARACTER, nullptr,
        [&] {
            atClose.push_back({ui.lock->activeSelf(), ui.black->alpha()});
        },
        u"", true, true);
    w.bar->openLvAPage(
        P::CHARACTER_INFO,
        [&] {
            atOpen.push_back({ui.lock->activeSelf(), ui.black->alpha()});
        },
        nullptr, u"Info", true, 1, false, false);
    EXPECT_FALSE(ui.lock->activeSelf()) << "nothing happens inside the call";
    EXPECT_EQ(UI_MainBottom::NowLvAPage().Page, P::CHARACTER_INFO) << "the state changes at once";
    // The first frame does not start the change yet; the second one raises the lock and the
    // changing flag. Code that asks IsChangePage right after opening a page therefore still gets
    // false.
    w.t.step();
    EXPECT_FALSE(w.bar->IsChangePage());
    w.t.step();
    EXPECT_TRUE(ui.lock->activeSelf());
    EXPECT_TRUE(w.bar->IsChangePage());
    EXPECT_FALSE(w.bar->isEventAnimeDone());
    w.Settle();
    ASSERT_EQ(atClose.size(), 1u);
    ASSERT_EQ(atOpen.size(), 1u);
    EXPECT_TRUE(atClose[0].locked);
    EXPECT_TRUE(atOpen[0].locked);
    EXPECT_FLOAT_EQ(atOpen[0].black, 1.0f) << "the new screen opens behind the full black screen";
    EXPECT_FALSE(ui.lock->activeSelf());
    // At rest the black screen has an alpha of 0.01, not 0; fully black is 1.
    EXPECT_FLOAT_EQ(ui.black->alpha(), 0.01f);
    EXPECT_EQ(ui.title->text(), u"Info");
    EXPECT_FALSE(ui.row->activeSelf()) << "the page asked for no bottom row";
    EXPECT_TRUE(ui.backArrow->activeSelf());
    EXPECT_TRUE(w.bar->isEventAnimeDone());

    // A bottom root page hides the back button.
    w.bar->openLvAPage(P::HOME, nullptr, nullptr, u"Town", true, 1, true, true);
    w.Settle();
    EXPECT_FALSE(ui.backArrow->activeSelf());
    // Hiding the arrow is not enough: the collider on its parent B_back has to go off too, or the
    // invisible button would still take clicks.
    EXPECT_FALSE(ui.backArrow->parent()->getComponent<engine::BoxCollider>()->enabled());
    EXPECT_TRUE(ui.row->activeSelf());
}

TEST(PageStackTest, PageChangesAndTheBusyGateWaitForServerRepliesAndSlides) {
    PageWorld w;
    BarWidgets ui(*w.bar);
    w.bar->Show(true);
    QEVSocket* game = engine::scene::createObject("QEVSocket")->addComponent<QEVSocket>();
    GData::mQEVSocket = game;
    w.t.step();
    // Begins a wait that no reply will end, so the test alone decides when it is over.
    game->StartWaitServer(2, 1, QEVSocket::Action{});
    ASSERT_TRUE(game->IsWaitServer());
    EXPECT_FALSE(w.bar->isEventAnimeDone());

    bool closed = false;
    w.bar->setLvAPage(
        P::BAG_CHARACTER, nullptr, [&] { closed = true; }, u"", true, true);
    w.screens.OpenA(*w.bar, P::MAIL);
    // Many frames pass, yet only the lock has been taken. Closing the old page before the reply
    // would leave the player without a screen for as long as the server takes.
    w.t.step(20);
    EXPECT_TRUE(ui.lock->activeSelf()) << "locked while it waits";
    EXPECT_FALSE(closed) << "the old page stays until the reply is in";
    game->ForceStopWaitServer();
    w.Settle();
    EXPECT_TRUE(closed);
    EXPECT_EQ(w.screens.calls, (Calls{"open:MAIL"}));
    EXPECT_TRUE(w.bar->isEventAnimeDone());

    // A running slide holds the gate and the next change.
    engine::TweenPosition* slide = ui.title->object().parent()->addComponent<engine::TweenPosition>();
    slide->duration = 1.0f;
    // The bar looks at this field to learn whether the title is moving. Handing it a tween of one
    // second makes the wait long enough to observe.
    w.bar->mIsTitleBarEvent = slide;
    slide->playForward();
    EXPECT_FALSE(w.bar->isEventAnimeDone());
    w.screens.OpenA(*w.bar, P::EQUIP_ENHANCE);
    w.t.step(10);
    // Still just "open:MAIL" after ten frames, well before the slide has ended.
    EXPECT_TRUE(w.screens.calls.size() == 1) << "nothing closed while the title slides";
    w.Settle();
    EXPECT_EQ(w.screens.calls, (Calls{"open:MAIL", "close:MAIL", "open:EQUIP_ENHANCE"}));
    // The socket component belongs to this test's scene, so the global pointer to it must not
    // remain.
    GData::mQEVSocket = nullptr;
}

// Actions come from many screens, so one that throws must not stop the change half way; otherwise
// the lock would stay up and the bar would take no more input. What was thrown is logged as a
// warning.
TEST(PageStackTest, ActionsThatThrowAreIgnoredAndTheChangeGoesOn) {
    PageWorld w;
    BarWidgets ui(*w.bar);
    w.bar->Show(true);
    w.bar->setLvAPage(
        P::BAG_CHARACTER, nullptr, [] { throw std::runtime_error("close broke"); }, u"", true, true);
    bool opened = false;
    w.bar->openLvAPage(
        P::MAIL,
        [&] {
            opened = true;
            throw std::runtime_error("open broke");
        },
        nullptr, u"", true, 1, true, true);
    // Throws an int, which a handler for std::exception does not catch. It has no message to log,
    // so a general text is expected instead.
    w.bar->setClickMainButtonAction(true, [] { throw 5; });
    w.bar->doClickMainButtonAction();
    w.Settle();
    EXPECT_TRUE(opened);
    EXPECT_FALSE(ui.lock->activeSelf()) << "the lock is given back";
    EXPECT_TRUE(w.t.log().contains(engine::LogLevel::Warning, "close broke"));
    EXPECT_TRUE(w.t.log().contains(engine::LogLevel::Warning, "open broke"));
    EXPECT_TRUE(w.t.log().contains(engine::LogLevel::Warning, "click action failed"));
}

// A title given with a map page is stored for that page, and an empty title later brings it back.
// Other pages, such as MAIL, get theirs from GFunction. An overlay's title only covers the one
// below, so closing the overlay shows "Area 3" again.
TEST(PageStackTest, TitlesAreRememberedPerMapPageAndLookedUpOtherwise) {
    PageWorld w;
    BarWidgets ui(*w.bar);
    w.bar->Show(true);
    w.bar->openLvAPage(P::HOME, nullptr, nullptr, u"Old Town", true, 1, true, true);
    w.Settle();
    w.screens.OpenA(*w.bar, P::SHOP);
    w.Settle();
    w.bar->openLvAPage(P::HOME, nullptr, nullptr, u"", true, 1, true, true);
    w.Settle();
    EXPECT_EQ(ui.title->text(), u"Old Town") << "an empty title reuses the remembered one";
    EXPECT_EQ(w.bar->pageIdToString(P::HOME), u"Old Town");
    w.bar->openLvAPage(P::LOCAL, nullptr, nullptr, u"Area 3", true, 1, true, true);
    w.Settle();
    EXPECT_EQ(w.bar->pageIdToString(P::LOCAL), u"Area 3");
    w.bar->openLvBPage(P::CITY, nullptr, nullptr, u"Harbour", true, true);
    w.Settle();
    EXPECT_EQ(ui.title->text(), u"Harbour");
    w.bar->closeLvBPage();
    w.Settle();
    EXPECT_EQ(ui.title->text(), u"Area 3") << "closing the overlay brings back the level-A title";
    EXPECT_EQ(w.bar->pageIdToString(P::MAIL), GFunction::getPageTitle(P::MAIL));
}

// The sources are tried in order: the room shown on a visible home screen, then the remembered
// title, then the name by stage clear.
TEST(PageStackTest, TheHomeTitleIsTheShownRoomsNameBeforeTheRememberedOne) {
    PageWorld w;
    BarWidgets ui(*w.bar);
    w.bar->Show(true);
    EXPECT_EQ(w.bar->pageIdToString(P::HOME), GFunction::GetHometownNameByStageClear()) << "nothing remembered";
    w.bar->openLvAPage(P::HOME, nullptr, nullptr, u"Old Town", true, 1, true, true);
    w.Settle();
    GData::mCommonStrDic.insert_or_assign(31100, TTextData{31100, u"Lounge"});
    UI_Home* home = UI_Home::Inst();
    home->Show(true);
    home->NowScene(UI_Home::EHomeScene::Lounge);
    EXPECT_EQ(w.bar->pageIdToString(P::HOME), u"Lounge");
    // A room without a name gives an empty title; it does not fall through to "Old Town". Only
    // hiding the home screen brings the remembered title back.
    home->NowScene(UI_Home::EHomeScene::ExploreTeam);
    EXPECT_EQ(w.bar->pageIdToString(P::HOME), u"") << "a room without a name of its own";
    home->Show(false);
    EXPECT_EQ(w.bar->pageIdToString(P::HOME), u"Old Town");
}

TEST(PageStackTest, BattleReturnSlotsBringTheMapPageBackAfterABattle) {
    PageWorld w;
    w.bar->Show(true);
    UI_MainTop::Inst()->Show(true);
    w.bar->setLvAPage(P::QUEST, w.screens.Open(P::QUEST), w.screens.Close(P::QUEST), u"", true, true);
    // Opening a map page fills a return slot by itself: LOCAL goes into slot 0, which also becomes
    // the current kind.
    w.screens.OpenA(*w.bar, P::LOCAL);
    w.Settle();
    EXPECT_EQ(UI_MainBottom::BattleReturnKind(), 0);
    EXPECT_EQ(UI_MainBottom::BattleReturnPage()[0].Page, P::LOCAL);

    // A valid call stores the page in slot 1 and makes 1 the current kind. The two calls after it,
    // one with a page that is not a map and one with slot 7, must change neither the slots nor the
    // kind.
    UI_MainBottom::setBattleReturnPage(1, P::FRONTIER_MAP, w.screens.Open(P::FRONTIER_MAP),
                                       w.screens.Close(P::FRONTIER_MAP), u"Frontier", true, false);
    UI_MainBottom::setBattleReturnPage(0, P::HOME, nullptr, nullptr, u"", true, true);   // not a map: ignored
    UI_MainBottom::setBattleReturnPage(7, P::LOCAL, nullptr, nullptr, u"", true, true);  // no such slot
    EXPECT_EQ(UI_MainBottom::BattleReturnKind(), 1);
    EXPECT_EQ(UI_MainBottom::BattleReturnPage()[1].TitleStr, u"Frontier");
    EXPECT_EQ(UI_MainBottom::BattleReturnPage()[0].Page, P::LOCAL);

    // A battle starts: both bars go, the page state stays.
    w.screens.calls.clear();
    // Runs the current page's close action and destroys both bars. The page state is static and
    // still says LOCAL, which is what the return works from.
    w.bar->closeMain();
    w.t.step();
    EXPECT_FALSE(UI_MainBottom::IsExist());
    EXPECT_FALSE(UI_MainTop::IsExist());
    EXPECT_EQ(w.screens.calls, (Calls{"close:LOCAL"}));
    EXPECT_EQ(UI_MainBottom::NowLvAPage().Page, P::LOCAL);

    // Back from it, the city overlay restores the frontier map under it.
    w.screens.calls.clear();
    // The old bar is gone, so w.bar must not be used from here on; this is a new object that takes
    // over the static state.
    UI_MainBottom* bar = UI_MainBottom::Inst();
    bar->openLvBPage(P::CITY, w.screens.Open(P::CITY), w.screens.Close(P::CITY), u"Gate", true, true);
    EXPECT_TRUE(UI_MainTop::ExistAndVisible());
    EXPECT_EQ(UI_MainBottom::NowLvAPage().Page, P::FRONTIER_MAP);
    EXPECT_TRUE(UI_MainBottom::PageStack().empty());
    w.Settle();
    // The map opens first and the overlay above it second. LOCAL is not closed again, since that
    // already happened when the bars went.
    EXPECT_EQ(w.screens.calls, (Calls{"open:FRONTIER_MAP", "open:CITY"}));

    UI_MainBottom::ClearQuestPage();
    EXPECT_EQ(UI_MainBottom::BattleReturnPage()[1].Page, P::NONE);
    EXPECT_TRUE(UI_MainBottom::BattleReturnPage()[1].isTop);
}

// Show is not called on this bar, so the change starts from hidden bars. There is no old screen in
// view to close or cover, hence MAIL's close action must not run and the black screen must not go
// up to 1. Opening the page also makes the bar visible.
TEST(PageStackTest, TheFirstPageAfterHiddenBarsNeitherClosesTheOldPageNorFadesIn) {
    PageWorld w;
    BarWidgets ui(*w.bar);
    ui.black->setAlpha(0.01f);
    w.bar->setLvAPage(P::MAIL, w.screens.Open(P::MAIL), w.screens.Close(P::MAIL), u"", true, true);
    w.screens.OpenA(*w.bar, P::CHARACTER_INFO);
    std::vector<float> black;
    // The alpha is recorded on each frame, since a short moment of full black would be gone by the
    // time everything has settled.
    for (int i = 0; i < 30; ++i) {
        w.t.step();
        black.push_back(ui.black->alpha());
    }
    w.Settle();
    EXPECT_EQ(w.screens.calls, (Calls{"open:CHARACTER_INFO"}));
    EXPECT_TRUE(std::find(black.begin(), black.end(), 1.0f) == black.end()) << "no fade-in to full black";
    EXPECT_FLOAT_EQ(black.back(), 0.01f) << "the fade-out still runs";
    EXPECT_TRUE(w.bar->Visible());
    // Counts the current page along with the stack: MAIL below, CHARACTER_INFO on top.
    EXPECT_EQ(UI_MainBottom::nowLvAPageCount(), 2);
}

}  // namespace
