/*
 * Drives the UI screens through the calls other code makes into them, and checks what they leave
 * behind in screen state, callbacks and log lines. The screens are singletons reached through
 * Inst(), and closing one hides it at once but destroys it only in a later engine step, so a test
 * that expects a closed screen to be gone steps the engine first. Nearly all tests share a fixture
 * that owns the TestEngine and empties the common texts. The last one builds its own engine in an
 * inner scope, because it looks at statics after the engine has ended.
 */
#include "data/GData.h"
#include "data/GPageStates.h"
#include "engine/testkit/TestEngine.h"
#include "ui/battle/UI_BattleAuto.h"
#include "ui/battle/UI_ExploreSetting.h"
#include "ui/battle/UI_Result.h"
#include "ui/character/UI_CharacterInfomationMini.h"
#include "ui/character/UI_Meet.h"
#include "ui/event/UI_FirstWeekBonus.h"
#include "ui/event/UI_LoginRewardEvent.h"
#include "ui/event/UI_LoginRewardNew.h"
#include "ui/event/UI_PrestigeLoginNew.h"
#include "ui/event/UI_PrestigeLvUpNew.h"
#include "ui/event/UI_PrestigeNew.h"
#include "ui/event/UI_PrestigePoint.h"
#include "ui/frame/UI_CommonUI.h"
#include "ui/frame/UI_FilterSortCommon.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/frame/UI_MsgBoxTitle.h"
#include "ui/frame/UI_Reward.h"
#include "ui/home/UI_AvgMode.h"
#include "ui/home/UI_AvgModeBg.h"
#include "ui/home/UI_Home.h"
#include "ui/kit/WidgetUtil.h"
#include "ui/shop/UI_ApAdd.h"
#include "ui/shop/UI_GashaponAnime.h"
#include "ui/shop/UI_GashaponProb.h"
#include "ui/shop/UI_LuckyBagContent.h"
#include "ui/shop/UI_PayBag.h"
#include "ui/social/UI_Chat.h"
#include "ui/social/UI_Guild.h"
#include "ui/social/UI_Invite.h"
#include "ui/system/UI_Downloading.h"
#include "ui/system/UI_Help.h"
#include "ui/system/UI_LoadingShort.h"
#include "ui/system/UI_Login.h"
#include "ui/system/UI_Logo.h"
#include "ui/system/UI_PlayerInfomation.h"
#include "ui/system/UI_SystemAnnouncement.h"
#include "ui/tutorial/UI_NoviceTeaching.h"
#include "ui/tutorial/UI_NoviceTeachingFinish.h"
#include "ui/versus/UI_DropItem.h"
#include "ui/versus/UI_Frontier.h"
#include "ui/versus/UI_TeamInfo.h"
#include "ui/versus/UI_TeamInfoFull.h"
#include "ui/versus/pvp/UI_PvpClass.h"
#include "ui/versus/teamfight/UI_TeamFightInfo.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::LogLevel;
using IntArray = std::vector<std::int32_t>;

// Runs a task that never waits on anything but frames, all in one go.
void RunToEnd(FrameTask task) {
    // No engine step happens between two moves, so a task that waits for something a step brings,
    // such as a finished load, would loop here forever.
    while (task.MoveNext()) {
    }
}

// Counts exact matches only: level Info, the same sender and the whole text. A line that merely
// contains the text is not counted, so 0 can also mean that the wording or the level has changed.
int CountLines(const engine::testkit::CaptureLog& log, std::string_view sender, std::string_view text) {
    int n = 0;
    for (const engine::LogLine& line : log.lines()) {
        if (line.level == LogLevel::Info && line.sender == sender && line.text == text) ++n;
    }
    return n;
}

// The text dictionary is static and outlives a test, so it is emptied on both sides: nothing
// arrives from an earlier test and nothing is left for the next. The engine is a member, so each
// test gets a new one, built before SetUp() and ended after TearDown().
class UiSeamsTest : public ::testing::Test {
protected:
    void SetUp() override { GData::mCommonStrDic.clear(); }
    void TearDown() override { GData::mCommonStrDic.clear(); }

    engine::testkit::TestEngine t;
};

// ---- the screen base ----

TEST_F(UiSeamsTest, ExistAndVisibleFollowsShowHideAndCloseAndDestroy) {
    // Asked before the first Inst(), so this also shows that the static queries answer false
    // without creating the screen.
    EXPECT_FALSE(UI_Reward::ExistAndVisible());
    UI_Reward::CloseAndDestroy();  // nothing to close: must not make one
    EXPECT_FALSE(UI_Reward::IsExist());

    UI_Reward* screen = UI_Reward::Inst();
    EXPECT_TRUE(UI_Reward::IsExist());
    EXPECT_FALSE(UI_Reward::ExistAndVisible());

    // The second call finds the screen already up and must not log again: two calls, one "shown"
    // line. After a hide the next Show(true) counts as a new showing, which brings the total to
    // two.
    screen->Show(true);
    screen->Show(true);
    EXPECT_TRUE(UI_Reward::ExistAndVisible());
    EXPECT_EQ(CountLines(t.log(), "UI_Reward", "shown"), 1) << t.log().dump();
    screen->Show(false);
    EXPECT_FALSE(UI_Reward::ExistAndVisible());
    screen->Show(true);
    EXPECT_EQ(CountLines(t.log(), "UI_Reward", "shown"), 2);

    // Between this call and the next step IsExist() still says true, so code that wants to know
    // whether the screen is up has to ask ExistAndVisible().
    UI_Reward::CloseAndDestroy();
    EXPECT_FALSE(UI_Reward::ExistAndVisible());
    EXPECT_TRUE(UI_Reward::IsExist()) << "the object goes at the next destroy flush";
    t.step();
    EXPECT_FALSE(UI_Reward::IsExist());
    EXPECT_FALSE(UI_Reward::ExistAndVisible());

    // A new instance starts hidden.
    EXPECT_FALSE(UI_Reward::Inst()->Visible());
}

// Mixes screens that stay with screens that go, and does not show all of either group. UI_Login is
// never shown and still has to go, while the two story screens are never shown and stay, so
// visibility is not what decides.
TEST_F(UiSeamsTest, ClearAllUIKeepsDownloadAndStoryScreensOnly) {
    UI_Downloading::Inst()->Show(true);
    UI_AvgMode::Inst();
    UI_AvgModeBg::Inst();
    UI_Home::Inst()->Show(true);
    UI_MsgBox::Inst()->ShowOneBtnMsg(u"x", nullptr, {});
    UI_Login::Inst();
    UI_Reward::Inst();
    UI_Reward::CloseAndDestroy();  // already on its way out in the same phase
    // Starts from a count other than zero, so the 0 expected before the step can only come from
    // ClearAllUI() itself.
    WidgetUtil::mMaskCount = 3;

    WidgetUtil::ClearAllUI();
    EXPECT_EQ(WidgetUtil::mMaskCount, 0);
    t.step();

    EXPECT_TRUE(UI_Downloading::IsExist());
    EXPECT_TRUE(UI_Downloading::Visible());
    EXPECT_TRUE(UI_AvgMode::IsExist());
    EXPECT_TRUE(UI_AvgModeBg::IsExist());
    EXPECT_FALSE(UI_Home::IsExist());
    EXPECT_FALSE(UI_MsgBox::IsExist());
    EXPECT_FALSE(UI_Login::IsExist());
    EXPECT_FALSE(UI_Reward::IsExist());

    // The screens made after a clear are cleared by the next one.
    UI_Home::Inst();
    WidgetUtil::ClearAllUI();
    t.step();
    EXPECT_FALSE(UI_Home::IsExist());
    EXPECT_TRUE(UI_AvgMode::IsExist());
}

// ---- the message box ----

TEST_F(UiSeamsTest, MsgBoxByIdShowsTheCommonTextAndKeepsTheId) {
    // This is the only row in the dictionary, since SetUp() emptied it. Id 501 therefore finds a
    // text, and 999 further down finds none.
    GData::mCommonStrDic.insert_or_assign(501, TTextData{501, u"Retry?"});
    UI_MsgBox* box = UI_MsgBox::Inst();

    box->ShowOneBtnMsg(501, nullptr, {});
    EXPECT_TRUE(UI_MsgBox::ExistAndVisible());
    EXPECT_EQ(box->Shown().buttonCount, 1);
    EXPECT_EQ(box->Shown().msgStr, u"Retry?");
    EXPECT_EQ(box->Shown().strID, 501);

    // This overload takes no captions, so isSetBtnStr has to read false, and its bool argument has
    // to arrive as isClose.
    box->ShowTwoBtnMsg(501, nullptr, nullptr, false, {});
    EXPECT_EQ(box->Shown().buttonCount, 2);
    EXPECT_EQ(box->Shown().msgStr, u"Retry?");
    EXPECT_EQ(box->Shown().strID, 501);
    EXPECT_FALSE(box->Shown().isSetBtnStr);
    EXPECT_FALSE(box->Shown().isClose);

    // A literal text has no id. The expected 0 also shows that the 501 of the message before is
    // not carried over.
    box->ShowOneBtnMsg(u"plain", nullptr, {});
    EXPECT_EQ(box->Shown().strID, 0);

    box->ShowOneBtnMsg(999, nullptr, {});  // unknown id: empty text, id kept
    EXPECT_EQ(box->Shown().msgStr, u"");
    EXPECT_EQ(box->Shown().strID, 999);
}

// The order matters because there is one box for all messages. If it closed after the callback,
// the click on "first" would also hide "second", which the callback has just opened.
TEST_F(UiSeamsTest, MsgBoxClosesBeforeTheCallbackSoItMayReopen) {
    UI_MsgBox* box = UI_MsgBox::Inst();
    std::vector<std::string> calls;
    box->ShowOneBtnMsg(
        u"first",
        [&](const IntArray& pra) {
            // The bool prints as 0 or 1, so "ok shown=0 pra=7" means that the box was already
            // hidden when the callback ran and that the {7} given with the message reached it.
            // at(0) throws on an empty array, so a lost argument fails the test instead of reading
            // out of range.
            calls.push_back("ok shown=" + std::to_string(box->IsShow()) + " pra=" + std::to_string(pra.at(0)));
            box->ShowOneBtnMsg(u"second", nullptr, {});
        },
        {7});

    EXPECT_TRUE(box->PressButton(UI_MsgBox::EButton::Ok));
    EXPECT_EQ(calls, std::vector<std::string>{"ok shown=0 pra=7"});
    EXPECT_TRUE(UI_MsgBox::ExistAndVisible());
    EXPECT_EQ(box->Shown().msgStr, u"second");
    EXPECT_EQ(CountLines(t.log(), "UI_MsgBox", "shown"), 2);

    // Pressing the second box runs nothing of the first.
    EXPECT_TRUE(box->PressButton(UI_MsgBox::EButton::Ok));
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_FALSE(box->IsShow());
    EXPECT_FALSE(box->PressButton(UI_MsgBox::EButton::Ok)) << "a hidden box has no buttons";

    // A box that stays open on click.
    int yes = 0;
    // The first action slot belongs to the right button, which is why Right raises the counter.
    // The bool after the actions is isClose: with false, a click runs the action and leaves the
    // box shown.
    box->ShowTwoBtnMsg(u"q", false, {}, {}, [&](const IntArray&) { ++yes; }, nullptr, false, {});
    EXPECT_TRUE(box->PressButton(UI_MsgBox::EButton::Right));
    EXPECT_EQ(yes, 1);
    EXPECT_TRUE(box->IsShow());
    EXPECT_FALSE(box->PressButton(UI_MsgBox::EButton::Left)) << "up but shrunk: it waits for its next message";

    // Closing from outside runs no action.
    UI_MsgBox::CloseAndDestroy();
    EXPECT_FALSE(UI_MsgBox::ExistAndVisible());
    EXPECT_EQ(yes, 1);
}

TEST_F(UiSeamsTest, MsgBoxThreeButtonsEachRunTheirOwnAction) {
    struct Case {
        UI_MsgBox::EButton button;
        const char* ran;  // nullptr: not a button of the three-button box
    };
    const Case cases[] = {
        {UI_MsgBox::EButton::Left, "left"},
        {UI_MsgBox::EButton::Right, "right"},
        {UI_MsgBox::EButton::Third, "third"},
        {UI_MsgBox::EButton::Ok, nullptr},
    };
    UI_MsgBox* box = UI_MsgBox::Inst();
    // A press that is taken closes the box, so it is shown afresh for each button. The actions
    // refer to this round's vector, so the box must be given new ones before it is pressed again;
    // the next round does that, and after the loop the null actions do.
    for (const Case& c : cases) {
        std::vector<std::string> ran;
        // The inner lambda is called after record() has returned, so it copies name and refers
        // only to the vector outside. It appends the argument count: "left2" shows that both
        // values of {1, 2} arrived.
        auto record = [&ran](const char* name) {
            return [&ran, name](const IntArray& pra) { ran.push_back(std::string(name) + std::to_string(pra.size())); };
        };
        // The actions go in as right, left, third, while the captions go in as L, R, T. Swapping
        // the first two actions would still compile, and only the recorded name would show it.
        box->ShowThreeBtnMsg(u"three", true, u"L", u"R", u"T", record("right"), record("left"), record("third"), true,
                             {1, 2});
        ASSERT_EQ(box->Shown().buttonCount, 3);
        EXPECT_EQ(box->Shown().btnTStr, u"T");

        const bool pressed = box->PressButton(c.button);
        if (c.ran) {
            EXPECT_TRUE(pressed) << c.ran;
            EXPECT_EQ(ran, std::vector<std::string>{std::string(c.ran) + "2"});
            EXPECT_FALSE(box->IsShow()) << c.ran;
        } else {
            EXPECT_FALSE(pressed);
            EXPECT_TRUE(ran.empty());
            EXPECT_TRUE(box->IsShow());
        }
    }

    // Without isSetBtnStr the captions stay the defaults; the third button is not one of a two-button box.
    box->ShowThreeBtnMsg(u"three", false, u"L", u"R", u"T", nullptr, nullptr, nullptr, true, {});
    EXPECT_EQ(box->Shown().btnTStr, u"");
    box->ShowTwoBtnMsg(u"two", true, u"L", u"R", nullptr, nullptr, true, {});
    EXPECT_FALSE(box->PressButton(UI_MsgBox::EButton::Third));
}

// ---- the start-up screens ----

TEST_F(UiSeamsTest, LogoEndsOnItsNextFrameAndRunsTheEndActionOnce) {
    int ended = 0;
    UI_Logo::Inst()->OpenUI([&] { ++ended; });
    EXPECT_TRUE(UI_Logo::ExistAndVisible());
    EXPECT_EQ(ended, 0);

    // The end comes from the engine step and not from OpenUI(), so a caller can finish its own
    // work before the action runs.
    t.step();
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(UI_Logo::ExistAndVisible());
    // Further frames give a second end the chance to show up in the count, and let the deferred
    // destroy finish.
    t.step(3);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(UI_Logo::IsExist());
}

TEST_F(UiSeamsTest, LogoFinishVideoEndsAtOnce) {
    int ended = 0;
    UI_Logo* logo = UI_Logo::Inst();
    logo->OpenUI([&] { ++ended; });
    logo->FinishVideo();
    // The object still exists here, since no step has run since the first call. This one must find
    // the end already done, or the action would run twice.
    logo->FinishVideo();
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(UI_Logo::ExistAndVisible());
    t.step(2);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(UI_Logo::IsExist());
}

// ---- the actions the back key and the pause call ----

struct CloseCase {
    std::string name;
    std::function<void()> open;
    std::function<void()> act;
    std::function<bool()> visible;
    std::function<bool()> alive;
};

// Builds the case for screen class S. The functions it adds hold no pointer and go through S's
// statics on each call, so they can still be asked after the screen has been destroyed. The name
// comes from the type data, so a failure tells which class it was.
template <class S>
CloseCase Closer(std::function<void()> act) {
    return {std::string(S::staticType().name()), [] { S::Inst()->Show(true); }, std::move(act),
            [] { return S::ExistAndVisible(); }, [] { return S::IsExist(); }};
}

TEST_F(UiSeamsTest, CloseActionsCloseTheirScreen) {
    // The handlers called with nullptr must close their screen without needing that argument.
    const std::vector<CloseCase> cases = {
        Closer<UI_BattleAuto>([] { UI_BattleAuto::Inst()->CloseUI(true); }),
        Closer<UI_TeamInfo>([] { UI_TeamInfo::Inst()->CloseTeamInfo(); }),
        Closer<UI_TeamInfoFull>([] { UI_TeamInfoFull::Inst()->BtnCloseClick(); }),
        Closer<UI_DropItem>([] { UI_DropItem::Inst()->ClickedClose(nullptr); }),
        Closer<UI_TeamFightInfo>([] { UI_TeamFightInfo::Inst()->ClickedCancel(nullptr); }),
        Closer<UI_GashaponProb>([] { UI_GashaponProb::Inst()->CloseUI(nullptr); }),
        Closer<UI_ApAdd>([] { UI_ApAdd::Inst()->EscBack(); }),
        Closer<UI_PrestigeLoginNew>([] { UI_PrestigeLoginNew::Inst()->ClickedOk(nullptr); }),
        Closer<UI_PrestigePoint>([] { UI_PrestigePoint::Inst()->clickedOk(nullptr); }),
        Closer<UI_FirstWeekBonus>([] { UI_FirstWeekBonus::Inst()->OnClickCloseBtn(nullptr); }),
        Closer<UI_LoginRewardNew>([] { UI_LoginRewardNew::Inst()->EscBack(); }),
        Closer<UI_LoginRewardEvent>([] { UI_LoginRewardEvent::Inst()->ClickedOk(nullptr); }),
        Closer<UI_Login>([] { UI_Login::CloseLogin(0); }),
    };
    for (const CloseCase& k : cases) {
        k.open();
        // Checked first, because a screen that never came up would pass the check after the action
        // without showing anything.
        ASSERT_TRUE(k.visible()) << k.name;
        k.act();
        EXPECT_FALSE(k.visible()) << k.name;
    }
    // One step serves all the cases, since the destroys have been waiting since their close
    // actions.
    t.step();
    for (const CloseCase& k : cases) EXPECT_FALSE(k.alive()) << k.name << " is destroyed, not only hidden";
}

// Each callback records whether its screen is still visible. The expected "visible=1" means these
// screens run the callback first and hide afterwards, the reverse of the message box, so a
// callback here must not count on its screen being gone.
TEST_F(UiSeamsTest, ClosingCallbacksRunOnceBeforeTheScreenGoes) {
    std::vector<std::string> ran;

    UI_Result* result = UI_Result::Inst();
    result->Show(true);
    result->mCloseCallBack = [&] { ran.push_back("result visible=" + std::to_string(UI_Result::ExistAndVisible())); };
    result->CloseUI();
    // Called on the same object, which lives until the next step. It must not add a second
    // "result" entry.
    result->CloseUI();
    EXPECT_FALSE(UI_Result::ExistAndVisible());

    UI_PrestigeLvUpNew* lvUp = UI_PrestigeLvUpNew::Inst();
    lvUp->Show(true);
    lvUp->mEndFunc = [&] { ran.push_back("lvup visible=" + std::to_string(UI_PrestigeLvUpNew::ExistAndVisible())); };
    lvUp->ClickedOk(nullptr);
    EXPECT_FALSE(UI_PrestigeLvUpNew::ExistAndVisible());

    // Runs its action also when the screen is missing, and makes none.
    UI_NoviceTeachingFinish::CloseNoviceTeachingFinish([&] { ran.push_back("finish"); });
    EXPECT_FALSE(UI_NoviceTeachingFinish::IsExist());

    EXPECT_EQ(ran, (std::vector<std::string>{"result visible=1", "lvup visible=1", "finish"}));
}

TEST_F(UiSeamsTest, LoginRewardEventGoesOnWithTheLoginRewardChain) {
    // The flag is what makes the chain stop at the announcement here. It is static, so it is set
    // back to false right after the click and does not reach later tests.
    GData::NeedShowBulletin = true;
    UI_LoginRewardEvent::Inst()->Show(true);
    UI_LoginRewardEvent::Inst()->ClickedOk(nullptr);
    GData::NeedShowBulletin = false;
    EXPECT_FALSE(UI_LoginRewardEvent::ExistAndVisible());
    EXPECT_TRUE(UI_SystemAnnouncement::ExistAndVisible()) << "the announcement ends the chain";
}

// Lives outside the test so that a lambda without captures can raise it. It keeps its value when
// the test is repeated in one process, so the test sets it to 0 first.
int gWaitEnded = 0;

TEST_F(UiSeamsTest, WaitForUiLoadingRunsItsFunctionOnceTheScreenIsBoundNeverInItsFirstFrame) {
    gWaitEnded = 0;
    FrameTask task = UI_NoviceTeaching::WaitForUiLoading([](const UI_NoviceTeaching::ValueList&) { ++gWaitEnded; }, -1);
    // The task is moved by hand, without the engine. The first move must yield without calling the
    // function; once mIsInitialized is set, the second move calls it and ends the task.
    EXPECT_TRUE(task.MoveNext());
    EXPECT_EQ(gWaitEnded, 0);
    UI_NoviceTeaching::Inst()->mIsInitialized = true;
    EXPECT_FALSE(task.MoveNext());
    EXPECT_EQ(gWaitEnded, 1);
}

TEST_F(UiSeamsTest, LoggedActionsNameThemselves) {
    struct Case {
        std::function<void()> act;
        const char* sender;
        const char* text;
    };
    const Case cases[] = {
        {[] {
             // A road test before this one may leave its guest's sort settings loaded.
             UI_FilterSortCommon::ResetStore();
             UI_FilterSortCommon::SaveSortData();
         },
         "UI_FilterSortCommon", "SaveSortData: no player loaded, nothing written"},
        {[] { UI_MainBottom::Inst()->closeLvBPage(); }, "UI_MainBottom", "closeLvBPage"},
        {[] {
             // A fixed player id makes the expected text predictable. The reset afterwards keeps
             // the loaded settings from staying on for later tests.
             GData::mPlayerLoginInfo.playerID = 0;
             UI_FilterSortCommon::LoadSortData();
             UI_FilterSortCommon::ResetStore();
         },
         "UI_FilterSortCommon", "LoadSortData: 0 entries for player 0"},
        {[] { UI_Invite::Inst()->PauseUniWeb(true); }, "UI_Invite", "PauseUniWeb true"},
        {[] { UI_Invite::Inst()->PauseUniWeb(false); }, "UI_Invite", "PauseUniWeb false"},
        {[] { UI_PrestigeNew::Inst()->CloseVipPower(nullptr); }, "UI_PrestigeNew", "CloseVipPower"},
        {[] { UI_NoviceTeaching::Step200_000(); }, "UI_NoviceTeaching", "Step200_000"},
    };
    for (const Case& c : cases) {
        // Clearing keeps the lines of earlier cases out of the count. Other lines logged by the
        // same action do no harm, since only exact matches count.
        t.log().clear();
        c.act();
        EXPECT_EQ(CountLines(t.log(), c.sender, c.text), 1) << c.sender << " " << c.text << "\n" << t.log().dump();
    }

    // The loop only shows that the action logs its name. Setting the flag by hand gives
    // CloseVipPower() something to change.
    UI_PrestigeNew::Inst()->IsVipPowerOpen = true;
    UI_PrestigeNew::Inst()->CloseVipPower(nullptr);
    EXPECT_FALSE(UI_PrestigeNew::Inst()->IsVipPowerOpen);

    // The home answers the back key only once it is set up (its own tests go through the rooms).
    EXPECT_FALSE(UI_Home::Inst()->EscBack());
    EXPECT_FALSE(UI_NoviceTeaching::Inst()->EscBack());
}

// ---- statics that outlive the screens ----

TEST(UiSeamsStatics, AreResetWhenTheTestEngineEnds) {
    {
        // The inner scope ends the engine before the checks; the fixture's engine would live until
        // after the test body. The flags and counts are first set to values other than the ones
        // expected later, so one that was never reset cannot pass.
        engine::testkit::TestEngine t;
        UI_Guild::mIsNeedGetSelfGuildData = false;
        UI_Guild::mIsNeedGetGuildMemberData = false;
        UI_Guild::mIsNeedGetApplyListData = false;
        UI_Guild::mIsGoGuildPage = true;
        GFrontierAsked::SetRankListType(2);
        GTutorialWebBack::SetAppWebBack(true);
        WidgetUtil::mMaskCount = 4;
        RunToEnd(UI_Downloading::ShowDownloading(10040, 99));
        // Makes sure the screen was really up, or the false expected after the scope would prove
        // nothing.
        ASSERT_TRUE(UI_Downloading::Visible());
    }
    EXPECT_TRUE(UI_Guild::mIsNeedGetSelfGuildData);
    EXPECT_TRUE(UI_Guild::mIsNeedGetGuildMemberData);
    EXPECT_TRUE(UI_Guild::mIsNeedGetApplyListData);
    EXPECT_FALSE(UI_Guild::mIsGoGuildPage);
    EXPECT_EQ(GFrontierAsked::RankListType(), 0);
    EXPECT_FALSE(GTutorialWebBack::IsAppWebBack());
    EXPECT_EQ(WidgetUtil::mMaskCount, 0);
    EXPECT_FALSE(UI_Downloading::Visible());
    EXPECT_EQ(UI_Downloading::mBgmID, 0);
}

}  // namespace
