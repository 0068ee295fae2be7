// The frame step of Main: the clocks every frame, the back key through its priority list, and the quit.

#include "data/GData.h"
#include "data/GPageStates.h"
#include "engine/input/InputQueue.h"
#include "engine/l2d/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testkit/TestEngine.h"
#include "present/CameraEff.h"
#include "rules/texts/ClassTexts.h"
#include "stage/GStageMgr.h"
#include "start/Main.h"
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
#include "ui/home/UI_Home.h"
#include "ui/shop/UI_ApAdd.h"
#include "ui/shop/UI_GashaponAnime.h"
#include "ui/shop/UI_GashaponProb.h"
#include "ui/shop/UI_LuckyBagContent.h"
#include "ui/shop/UI_PayBag.h"
#include "ui/social/UI_Chat.h"
#include "ui/system/UI_Help.h"
#include "ui/system/UI_Login.h"
#include "ui/system/UI_PlayerInfomation.h"
#include "ui/system/UI_SystemAnnouncement.h"
#include "ui/tutorial/UI_NoviceTeaching.h"
#include "ui/versus/UI_DropItem.h"
#include "ui/versus/UI_TeamInfo.h"
#include "ui/versus/UI_TeamInfoFull.h"
#include "ui/versus/pvp/UI_PvpClass.h"
#include "ui/versus/teamfight/UI_TeamFightInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Main with its frame step and handlers, without the start-up (which has tests of its own).
class BackKeyMain : public Main {
    ENGINE_COMPONENT(BackKeyMain, Main)

protected:
    // Main's own start task does not run here, so the screens on show are the ones a test opens or
    // the back key itself puts up.
    void start() override {}
};

namespace {

// ---- the screens a case can open, by name ----

template <class T>
void Open() {
    // Later cases open the same types again after DestroyInst(), so Inst() has to hand out a new
    // screen once the old one is gone.
    T::Inst()->Show(true);
}
// The box goes up with a text and one button instead of a bare Show(true); the single button also
// tells it apart from the questions the back key asks, which have two. The specialisation has to
// stand before Of<UI_MsgBox> takes its address, because C++ does not allow a specialisation after
// the general template has been used for that type.
template <>
void Open<UI_MsgBox>() {
    UI_MsgBox::Inst()->ShowOneBtnMsg(std::u16string(u"a message"), nullptr, {});
}

// One entry of the screen table. Plain function pointers bring the static functions of many screen
// types to one shape, and the lambdas in Of() convert to them because they capture nothing.
struct Screen {
    std::string_view name;
    void (*open)();
    bool (*exists)();
    void (*destroy)();
};

// Fits a screen whose existence alone says that it is open. A screen that stays loaded after
// closing needs an entry written out by hand, as UI_Reward has below, or its case would find it
// still there after the key.
template <class T>
Screen Of(std::string_view name) {
    return {name, &Open<T>, [] { return T::IsExist(); }, [] { T::DestroyInst(); }};
}

// Built at the first call and kept for the whole run. Cases look screens up by name and the
// clean-up walks the entire table, so a screen that a case opens must be listed here, under a name
// used once.
const std::vector<Screen>& Screens() {
    static const std::vector<Screen> all = {
        Of<UI_MsgBox>("UI_MsgBox"),
        Of<UI_MsgBoxTitle>("UI_MsgBoxTitle"),
        Of<UI_CommonUI>("UI_CommonUI"),
        Of<UI_Help>("UI_Help"),
        Of<UI_FilterSortCommon>("UI_FilterSortCommon"),
        Of<UI_Result>("UI_Result"),
        Of<UI_PayBag>("UI_PayBag"),
        // The reward pop-up stays loaded after closing; only its visibility says it has gone.
        {"UI_Reward", &Open<UI_Reward>, [] { return UI_Reward::ExistAndVisible(); }, [] { UI_Reward::DestroyInst(); }},
        Of<UI_CharacterInfomationMini>("UI_CharacterInfomationMini"),
        Of<UI_LuckyBagContent>("UI_LuckyBagContent"),
        Of<UI_GashaponProb>("UI_GashaponProb"),
        Of<UI_PvpClass>("UI_PvpClass"),
        Of<UI_PrestigeNew>("UI_PrestigeNew"),
        Of<UI_PrestigeLoginNew>("UI_PrestigeLoginNew"),
        Of<UI_PrestigeLvUpNew>("UI_PrestigeLvUpNew"),
        Of<UI_PrestigePoint>("UI_PrestigePoint"),
        Of<UI_FirstWeekBonus>("UI_FirstWeekBonus"),
        Of<UI_GashaponAnime>("UI_GashaponAnime"),
        Of<UI_Meet>("UI_Meet"),
        Of<UI_Chat>("UI_Chat"),
        Of<UI_PlayerInfomation>("UI_PlayerInfomation"),
        Of<UI_ApAdd>("UI_ApAdd"),
        Of<UI_LoginRewardNew>("UI_LoginRewardNew"),
        Of<UI_LoginRewardEvent>("UI_LoginRewardEvent"),
        Of<UI_BattleAuto>("UI_BattleAuto"),
        Of<UI_SystemAnnouncement>("UI_SystemAnnouncement"),
        Of<UI_TeamInfo>("UI_TeamInfo"),
        Of<UI_TeamInfoFull>("UI_TeamInfoFull"),
        Of<UI_DropItem>("UI_DropItem"),
        Of<UI_TeamFightInfo>("UI_TeamFightInfo"),
        Of<UI_MainBottom>("UI_MainBottom"),
        Of<UI_Home>("UI_Home"),
        Of<UI_Login>("UI_Login"),
        Of<UI_NoviceTeaching>("UI_NoviceTeaching"),
        Of<UI_ExploreSetting>("UI_ExploreSetting"),
    };
    return all;
}

// The reference points into the static table and stays valid for the whole run. A misspelt name
// throws, which ends the test with the name in the message instead of quietly skipping a screen.
const Screen& ScreenNamed(std::string_view name) {
    const auto& all = Screens();
    const auto it = std::find_if(all.begin(), all.end(), [&](const Screen& s) { return s.name == name; });
    if (it == all.end()) throw std::invalid_argument("no screen " + std::string(name));
    return *it;
}

// Resets the store fields the frame step reads, before and after each test.
struct FrameStateGuard {
    FrameStateGuard() { Reset(); }
    ~FrameStateGuard() { Reset(); }
    static void Reset() {
        // The clocks are static and would otherwise run on from one test into the next.
        GData::mGameSec = 0.0;
        GData::mGameMSec = 0;
        // The clock test ends with this flag set; left that way, it would make Main ignore the
        // back key in the test that follows.
        GData::mIsNovice = false;
        GData::NeedShowBulletin = false;
        GData::mCommonStrDic.clear();
    }
};

class MainFrameTest : public ::testing::Test {
protected:
    // Main is added in the body because the engine member has to exist first. The extra frame lets
    // the component get through its first step before a test opens anything; it may already move
    // the clocks, so tests compare against a value they read themselves.
    MainFrameTest() {
        main = engine::scene::createObject("Main")->addComponent<BackKeyMain>();
        t.step();
    }

    // The key goes down in one frame and comes up in the next, so that the next press is a new one.
    void PressBack() {
        // One press costs two frames, a number the clock test counts on.
        t.input().key(engine::Key::Escape);
        t.step();
        t.step();
    }

    // Declared before the engine, so the store is reset before the engine is built and once more
    // after it has been destroyed, members being destroyed in reverse order.
    FrameStateGuard guard;
    engine::testkit::TestEngine t;
    BackKeyMain* main = nullptr;
};

// What a case opens and sets before one back key, and what that key must do.
struct BackKeyCase {
    std::string name;
    // Opened in this order, before arrange runs, so that arrange can reach the opened screens
    // through Inst().
    std::vector<std::string_view> open;
    std::function<void()> arrange;  // flags of the opened screens and the store
    // The value mIsQuit has when the key arrives; true stands for a question that is still
    // pending.
    bool quitBefore = false;
    std::vector<std::string_view> gone;  // closed by the key; every other opened screen stays
    std::string logged;                  // a line an action writes
    // Compared in every case, so a row that says nothing about it requires the flag to be false
    // after the key.
    bool quitAfter = false;
    std::int32_t asked = 0;       // the question the key puts up (common text id), 0 for none
    // Called once after the key, while the case's surviving screens are still up; an empty
    // function skips the check.
    std::function<bool()> extra;  // any other effect the row has

    // The comma operator stores the value first and then returns the case itself, so a row reads
    // as a chain. The chain ends in a reference to the temporary made by Case(), which is copied
    // into the list before the temporary dies.
    BackKeyCase& Arrange(std::function<void()> f) { return arrange = std::move(f), *this; }
    BackKeyCase& QuitPending() { return quitBefore = true, *this; }
    BackKeyCase& Closes(std::vector<std::string_view> screens) { return gone = std::move(screens), *this; }
    BackKeyCase& Logs(std::string line) { return logged = std::move(line), *this; }
    BackKeyCase& QuitAfter() { return quitAfter = true, *this; }
    // A question put up by Main also raises the quit flag, so both expectations are set together:
    // Asks(10118) requires a two-button box with text 10118 and mIsQuit true.
    BackKeyCase& Asks(std::int32_t strID) { return asked = strID, quitAfter = true, *this; }
    // A screen's own question, which leaves the quit flag alone.
    BackKeyCase& AsksItsOwn(std::int32_t strID) { return asked = strID, *this; }
    BackKeyCase& Also(std::function<bool()> f) { return extra = std::move(f), *this; }
};

BackKeyCase Case(std::string name, std::vector<std::string_view> open) {
    BackKeyCase c;
    c.name = std::move(name);
    c.open = std::move(open);
    return c;
}

// What ran inside the screens' own close actions.
bool gResultCloseEvtRan = false;
// Both flags are cleared before each case, so a true value can only come from the close action of
// the case that checks it.
bool gLvUpEndActionRan = false;

// Many rows open a second screen that ranks lower in the list and do not name it in Closes. Its
// survival proves the order: with UI_FilterSortCommon and UI_Result both up, the key must close
// the first and leave the second. The rows named FallsThrough turn this round, with a first screen
// that declines the key and a lower row that gets it.
std::vector<BackKeyCase> BackKeyCases() {
    // Makes an arrange step that sets the kind of help. It holds the type by value, since it runs
    // long after this call has returned. BATTLE and AVG close on the key, while NONE leaves it to
    // the next row.
    auto help = [](UI_Help::EHelpType type) { return [type] { UI_Help::Inst()->HelpOpenType = type; }; };
    return {
        // Rows 1-29: the first shown dialog closes, and only that one.
        Case("MsgBox", {"UI_MsgBox"}).Closes({"UI_MsgBox"}),
        Case("MsgBoxAboveRewardClosesOnlyTheBox", {"UI_Reward", "UI_MsgBox"}).Closes({"UI_MsgBox"}),
        Case("QuestionUpTheBoxClosesAndTheQuestionStays", {"UI_Home", "UI_MsgBox"})
            .QuitPending()
            .Closes({"UI_MsgBox"})
            .QuitAfter(),
        Case("MsgBoxTitle", {"UI_MsgBoxTitle", "UI_CommonUI"}).Closes({"UI_MsgBoxTitle"}),
        Case("CommonUI", {"UI_CommonUI", "UI_Reward"}).Closes({"UI_CommonUI"}),
        Case("BattleHelp", {"UI_Help", "UI_Reward"}).Arrange(help(UI_Help::EHelpType::BATTLE)).Closes({"UI_Help"}),
        Case("StoryHelp", {"UI_Help"}).Arrange(help(UI_Help::EHelpType::AVG)).Closes({"UI_Help"}),
        Case("GeneralHelpFallsThrough", {"UI_Help", "UI_Reward"})
            .Arrange(help(UI_Help::EHelpType::NONE))
            .Closes({"UI_Reward"}),
        Case("FilterSort", {"UI_FilterSortCommon", "UI_Result"}).Closes({"UI_FilterSortCommon"}),
        Case("ResultRunsItsCloseEvent", {"UI_Result", "UI_PayBag"})
            .Arrange([] { UI_Result::Inst()->mCloseCallBack = [] { gResultCloseEvtRan = true; }; })
            .Closes({"UI_Result"})
            .Also([] { return gResultCloseEvtRan; }),
        Case("PayBag", {"UI_PayBag", "UI_Reward"}).Closes({"UI_PayBag"}),
        Case("Reward", {"UI_Reward", "UI_CharacterInfomationMini"}).Closes({"UI_Reward"}),
        Case("CharacterMini", {"UI_CharacterInfomationMini"}).Closes({"UI_CharacterInfomationMini"}),
        Case("LuckyBag", {"UI_LuckyBagContent"}).Closes({"UI_LuckyBagContent"}),
        // A pick not confirmed is dropped: the back key cancels, as the cancel button does.
        Case("LuckyBagPick", {"UI_LuckyBagContent"})
            .Arrange([] {
                UI_LuckyBagContent::mIsSelectMode = true;
                // Index 0 is a real pick, so the -1 expected after the key can only come from the
                // cancel.
                UI_LuckyBagContent::mCurrentSelectIdx = 0;
            })
            .Closes({"UI_LuckyBagContent"})
            .Also([] {
                // The mode is static and outlives the destroyed screen, so the check puts it back
                // before the next case. The index needs no such step, as the key itself must have
                // set it to -1.
                UI_LuckyBagContent::mIsSelectMode = false;
                return UI_LuckyBagContent::mCurrentSelectIdx == -1;
            }),
        Case("GashaponProb", {"UI_GashaponProb"}).Closes({"UI_GashaponProb"}),
        Case("PvpChallengeAsksToGiveUp", {"UI_PvpClass", "UI_PrestigePoint"})
            .Arrange([] { UI_PvpClass::Inst()->ClassPage = UI_PvpClass::EClassPage::Challenge; })
            .AsksItsOwn(ClassTexts::GiveUp),
        Case("PvpOtherPageFallsThrough", {"UI_PvpClass", "UI_PrestigePoint"})
            .Arrange([] { UI_PvpClass::Inst()->ClassPage = UI_PvpClass::EClassPage::RankBoard; })
            .Closes({"UI_PrestigePoint"})
            .Logs("(UI_PrestigePoint) clickedOk"),
        Case("VipPowerPanel", {"UI_PrestigeNew"})
            .Arrange([] { UI_PrestigeNew::Inst()->IsVipPowerOpen = true; })
            .Logs("(UI_PrestigeNew) CloseVipPower")
            .Also([] { return !UI_PrestigeNew::Inst()->IsVipPowerOpen; }),
        Case("PrestigeWithoutPanelFallsThrough", {"UI_PrestigeNew", "UI_PrestigeLoginNew"})
            .Closes({"UI_PrestigeLoginNew"}),
        Case("PrestigeLogin", {"UI_PrestigeLoginNew"})
            .Closes({"UI_PrestigeLoginNew"})
            .Logs("(UI_PrestigeLoginNew) ClickedOk"),
        Case("PrestigeLvUpRunsItsEndAction", {"UI_PrestigeLvUpNew"})
            .Arrange([] { UI_PrestigeLvUpNew::Inst()->mEndFunc = [] { gLvUpEndActionRan = true; }; })
            .Closes({"UI_PrestigeLvUpNew"})
            .Also([] { return gLvUpEndActionRan; }),
        Case("PrestigePoint", {"UI_PrestigePoint"}).Closes({"UI_PrestigePoint"}).Logs("(UI_PrestigePoint) clickedOk"),
        Case("FirstWeekBonus", {"UI_FirstWeekBonus", "UI_Chat"}).Closes({"UI_FirstWeekBonus"}),
        Case("GachaAnimationSpendsTheKey", {"UI_GashaponAnime", "UI_PlayerInfomation"}),
        Case("FirstMeetingSpendsTheKey", {"UI_Meet", "UI_Home"}).QuitPending().QuitAfter(),
        Case("ChatLeavesTheBarsPage", {"UI_Chat", "UI_MainBottom"}).Logs("(UI_MainBottom) closeLvBPage"),
        Case("PlayerInfo", {"UI_PlayerInfomation", "UI_ApAdd"}).Closes({"UI_PlayerInfomation"}),
        Case("ApAdd", {"UI_ApAdd"}).Closes({"UI_ApAdd"}),
        Case("LoginReward", {"UI_LoginRewardNew"}).Closes({"UI_LoginRewardNew"}).Logs("(UI_LoginRewardNew) EscBack"),
        Case("LoginRewardEvent", {"UI_LoginRewardEvent"}).Closes({"UI_LoginRewardEvent"}),
        Case("BattleAuto", {"UI_BattleAuto"}).Closes({"UI_BattleAuto"}),
        Case("AnnouncementClearsTheBulletin", {"UI_SystemAnnouncement", "UI_TeamInfo"})
            .Arrange([] { GData::NeedShowBulletin = true; })
            .Closes({"UI_SystemAnnouncement"})
            .Also([] { return !GData::NeedShowBulletin; }),
        // After login the key lets the login flow go on, as the close button does.
        Case("AnnouncementAfterLoginGoesOnToThePayBags", {"UI_SystemAnnouncement"})
            .Arrange([] { GLoginRewardRun::SetRunLoginReward(true); })
            .Closes({"UI_SystemAnnouncement"})
            .Also([] { return !GLoginRewardRun::IsRunLoginReward(); }),
        Case("TeamInfo", {"UI_TeamInfo", "UI_TeamInfoFull"}).Closes({"UI_TeamInfo"}),
        Case("TeamInfoFull", {"UI_TeamInfoFull", "UI_DropItem"}).Closes({"UI_TeamInfoFull"}),
        Case("DropItem", {"UI_DropItem", "UI_TeamFightInfo"}).Closes({"UI_DropItem"}),
        Case("TeamFightInfo", {"UI_TeamFightInfo", "UI_Home"}).Closes({"UI_TeamFightInfo"}),

        // Rows 30-31: the pages go back themselves; a false answer falls through.
        Case("BottomBarGoesHome", {"UI_MainBottom"}).Also([] {
            // The bar stays open and no question appears, which shows that a page change uses up
            // the key. When the bar is at home already, the row further down expects the key to
            // reach the question 10118.
            return UI_MainBottom::NowLvAPage().Page == EPage::HOME;
        }),
        Case("HomeSubSceneGoesBack", {"UI_MainBottom", "UI_Home"})
            .Arrange([] { UI_Home::Inst()->SetUpDoneForTest(UI_Home::EHomeScene::Lounge); })
            .Logs("(UI_Home) EscBack"),
        Case("NoPageToLeaveAsksToReturnToTheTitle", {"UI_MainBottom", "UI_Home"}).Logs("(UI_Home) EscBack").Asks(10118),

        // Rows 32-35: the questions.
        Case("QuestionPendingIsOnlyCancelled", {"UI_Home"}).QuitPending(),
        Case("TitleAfterItsAnimationAsksToQuit", {"UI_Login"})
            .Arrange([] { UI_Login::Inst()->IsShowLogoOK = true; })
            .Asks(15067),
        Case("TitleBeforeItsAnimationAsksNothing", {"UI_Login"}),
        Case("NothingUpClearsTheQuestionFlag", {}).QuitPending(),

        // Before the list: the tutorial and the start of a stage own the key.
        Case("TutorialFlagBlocksEvenTheBox", {"UI_MsgBox"}).Arrange([] { GData::mIsNovice = true; }),
        Case("TutorialScreenThatTookTheKey", {"UI_NoviceTeaching", "UI_MsgBox"}).Arrange([] {
            // Scripts the answer of the tutorial screen: it took the key, so the message box below
            // it must stay open. The next row leaves the answer at its default and expects the box
            // to close.
            UI_NoviceTeaching::Inst()->mEscBackResult = true;
        }),
        Case("TutorialScreenThatLeftTheKey", {"UI_NoviceTeaching", "UI_MsgBox"}).Closes({"UI_MsgBox"}),
        Case("EnteringAStage", {"UI_ExploreSetting", "UI_Home"})
            .Arrange([] { UI_ExploreSetting::Inst()->mIsEnterStage = true; })
            .QuitPending()
            .QuitAfter(),
        Case("TeamSetUpBeforeEnteringFallsThrough", {"UI_ExploreSetting", "UI_Home"}).Asks(10118),
    };
}

// Runs the rows one after another on a single Main. Each round opens and arranges, presses the key
// once, compares screens, log, quit flag and question, and then clears up, because anything left
// over would change the priority seen by the next row.
TEST_F(MainFrameTest, TheBackKeyActsOnTheFirstRowThatHolds) {
    for (const BackKeyCase& c : BackKeyCases()) {
        SCOPED_TRACE(c.name);
        gResultCloseEvtRan = false;
        gLvUpEndActionRan = false;
        for (const std::string_view name : c.open) ScreenNamed(name).open();
        if (c.arrange) c.arrange();
        // Written even when false, since a row that ends with a question leaves the flag true for
        // the next one.
        main->mIsQuit = c.quitBefore;
        // Opening and arranging may write lines of their own; after this, a match has to come from
        // the key.
        t.log().clear();

        PressBack();

        for (const std::string_view name : c.open) {
            // A screen not named in gone must still exist, so one key closing two dialogs fails
            // here as well.
            const bool expectGone = std::find(c.gone.begin(), c.gone.end(), name) != c.gone.end();
            EXPECT_EQ(ScreenNamed(name).exists(), !expectGone) << name;
        }
        if (!c.logged.empty()) {
            EXPECT_TRUE(t.log().contains(engine::LogLevel::Info, c.logged)) << c.logged;
        }
        EXPECT_EQ(main->mIsQuit, c.quitAfter);
        if (c.asked != 0) {
            // Stops the test if no box is up, as the lines below read the contents of that box.
            ASSERT_TRUE(UI_MsgBox::ExistAndVisible());
            EXPECT_EQ(UI_MsgBox::Inst()->Shown().strID, c.asked);
            EXPECT_EQ(UI_MsgBox::Inst()->Shown().buttonCount, 2);
        } else if (std::find(c.open.begin(), c.open.end(), "UI_MsgBox") == c.open.end()) {
            // Checked where the case did not open the box itself. Where it did, the loop above has
            // already judged whether the box had to go, as in the tutorial rows that keep it.
            EXPECT_FALSE(UI_MsgBox::ExistAndVisible()) << "no question was asked";
        }
        if (c.extra) {
            EXPECT_TRUE(c.extra());
        }

        // Every case starts from an empty screen.
        for (const Screen& s : Screens()) s.destroy();
        // Left set, the tutorial flag would block the key in the rows that follow.
        GData::mIsNovice = false;
        GData::NeedShowBulletin = false;
        t.step();
    }
}

// Follows mIsQuit through four presses: the first asks and sets it, the second closes the box but
// leaves it set, the third merely clears it, and the fourth asks again.
TEST_F(MainFrameTest, AQuestionClosedWithoutAnAnswerIsOnlyCancelledByTheNextKey) {
    ScreenNamed("UI_Home").open();

    PressBack();
    ASSERT_TRUE(UI_MsgBox::ExistAndVisible());
    EXPECT_EQ(UI_MsgBox::Inst()->Shown().strID, 10118);
    EXPECT_TRUE(main->mIsQuit);

    PressBack();
    EXPECT_FALSE(UI_MsgBox::IsExist()) << "row 1 closed the question unanswered";
    EXPECT_TRUE(main->mIsQuit);

    PressBack();
    EXPECT_FALSE(UI_MsgBox::ExistAndVisible()) << "the pending flag is cleared, nothing asked";
    EXPECT_FALSE(main->mIsQuit);

    PressBack();
    ASSERT_TRUE(UI_MsgBox::ExistAndVisible()) << "only now it asks again";
    EXPECT_TRUE(main->mIsQuit);

    // The no button cancels the question.
    ASSERT_TRUE(UI_MsgBox::Inst()->PressButton(UI_MsgBox::EButton::Left));
    // No frame runs after the button, so the answer itself has to clear the flag.
    EXPECT_FALSE(main->mIsQuit);
    EXPECT_FALSE(UI_MsgBox::ExistAndVisible());
}

TEST_F(MainFrameTest, TheClocksAdvanceEveryFrameWhateverTheKeyDoes) {
    ScreenNamed("UI_MsgBox").open();
    // The fixture has already run a frame, so the test measures the difference and not the
    // absolute time.
    const double before = GData::mGameSec;
    t.step(3);
    PressBack();  // closes the box
    GData::mIsNovice = true;
    PressBack();  // ignored
    t.step();
    // The frames are 3, then 2 for each of the two presses, then 1: 8 frames of 0.02 s, or 0.16 s.
    // The tolerance covers the rounding of the repeated additions.
    EXPECT_NEAR(GData::mGameSec - before, 8 * 0.02, 1e-6);
    EXPECT_EQ(GData::mGameMSec, static_cast<std::int64_t>(GData::mGameSec * 1000.0));
    EXPECT_EQ(engine::l2d::userTimeMSec(), GData::mGameMSec) << "figures follow the game clock";
}

TEST_F(MainFrameTest, TheQuitAnswerSavesFadesOutAndQuitsWhenTheFadeEnds) {
    ScreenNamed("UI_Login").open();
    // Without the finished logo animation the login screen asks nothing, and there would be no box
    // to answer.
    UI_Login::Inst()->IsShowLogoOK = true;
    PressBack();
    ASSERT_TRUE(UI_MsgBox::ExistAndVisible());
    ASSERT_EQ(UI_MsgBox::Inst()->Shown().strID, 15067);
    // The save lines looked for below must come from the answer and not from the steps before it.
    t.log().clear();

    ASSERT_TRUE(UI_MsgBox::Inst()->PressButton(UI_MsgBox::EButton::Right));
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Info, "(GStageMgr) ChkSaveStage"));
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Info, "(UI_FilterSortCommon) SaveSortData"));
    ASSERT_TRUE(CameraEff::IsExist());
    EXPECT_EQ(CameraEff::Inst()->Effect(), ENewCamEffect::FadeOut);
    EXPECT_FALSE(t.engine().quitRequested()) << "the application ends only with the fade";

    // The default length of one second: not over before it, over right after it.
    t.step(49);
    EXPECT_FALSE(t.engine().quitRequested());
    EXPECT_LT(CameraEff::Inst()->Cover(), 1.0f);
    // The 49 frames above make 0.98 s and these two bring it to 1.02 s, so the end of the fade is
    // pinned from both sides.
    t.step(2);
    EXPECT_TRUE(t.engine().quitRequested());
}

}  // namespace
