// The board's chance events on the exploration view: the outcome told beside a member of the team, the choice of
// options, the question which of two buffs of one effect to keep, and the board resumed once each is dismissed.

#include "data/GData.h"
#include "engine/l2d/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testkit/UiDriver.h"
#include "live2d/L2DModel.h"
#include "rules/GFunction.h"
#include "stage/GStageAdvMgr.h"
#include "stage/GStageMgr.h"
#include "support/ui/CaptureChecks.h"
#include "support/ui/SampleFigures.h"
#include "support/ui/ScreenCaptureTest.h"
#include "ui/explore/UI_Explore.h"
#include "ui/kit/WidgetFind.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace explore_events_test {

// Plays chance events on the exploration view against a real board manager that has no step left
// to take. Chance offers a buff to the board if the event grants one and opens the outcome panel,
// while Choice builds the options for the selector; the tests then tap through the panels and look
// at the board's static lists. A resumed board is recognised only by a line it writes to the log,
// so the log is cleared wherever a test counts from a fresh start. The panels slide, so steps are
// run after each opening and closing before anything is checked.
constexpr const char* kInfo = "UI_Explore/G_ChanceEvt/G_ChanceEvtInfo";
constexpr const char* kSelector = "UI_Explore/G_EventSelector";
constexpr const char* kBuffSelector = "UI_Explore/G_ChanceEvt/G_BuffSelector";
// Skills of the board's buffs: 10 and 11 lower the food cost (one effect), 12 lowers the water cost.
constexpr std::uint16_t kFoodBuff = 10;
constexpr std::uint16_t kOtherFoodBuff = 11;
constexpr std::uint16_t kWaterBuff = 12;
// Registered as a card in SetUp and expected later as the member who tells the event.
constexpr std::uint16_t kTeller = 10003;

// What the parameters mean depends on the kind: for kind 7 the first is the skill id of a buff,
// while the kind 1 items here carry their amount in the second.
TCommItemData Item(std::uint8_t kind, std::int32_t pra1, std::int32_t pra2) {
    TCommItemData item;
    item.itemKind = kind;
    item.itemRarity = 2;
    item.itemPraAy = {pra1, pra2};
    return item;
}

class ExploreEventsTest : public ui_test::ScreenCaptureTest {
protected:
    void SetUp() override {
        StartScreens(7);
        // The figure runtime is started before the sample figures are installed for it.
        engine::l2d::initialize();
        std::string error;
        ASSERT_TRUE(ui_test::InstallSampleFigures(t, error, ui_test::FigureContent{})) << error;
        // Without a team the board's member who tells the events is the default card, drawn as sample figure 1.
        GData::mBattleCharDic[kTeller] = {.charID = kTeller, .npcID = 1, .picID = 1};
        // The first pair fixes the element type as a 16-bit id with an int, which is why the
        // effect id is cast back when stored. Two skills share effect 1001, which makes them
        // compete for one place.
        for (const auto& [id, eff] : {std::pair{kFoodBuff, 1001}, {kOtherFoodBuff, 1001}, {kWaterBuff, 1002}}) {
            TSkill s;
            s.skillID = id;
            s.skillEffID = static_cast<std::uint16_t>(eff);
            s.skillPar[2] = 5;
            GData::mSkillDic[id] = s;
        }
        GStageMgr::mStageStepData.mapMoveQuotaAy = {100, 100};
        GStageAdvMgr::mResNow = {100, 100};
        // These lists are static and shared by the tests, so they are emptied both here and in
        // TearDown.
        GStageAdvMgr::mItemGotList.clear();
        GStageAdvMgr::mBuffList.clear();
        GStageAdvMgr::mDebuffList.clear();
        // A board past the player's turn with no step left: resuming it only says so in the log.
        board = engine::scene::createObject("StageMap");
        mgr = board->addComponent<GStageAdvMgr>();
        mgr->mNowTurn = 1;
        mgr->mNowNpcIdx = -2;
        // The instance is published once its turn fields are set and before the view is shown, so
        // the view finds a board that is ready.
        GStageAdvMgr::mInst = mgr;
        UI_Explore::Inst()->EnableUpdate(true);
        UI_Explore::Inst()->Show(true);
        Loaded<UI_Explore>();
    }
    // The view goes first, while the board still exists. The static instance is cleared before the
    // object that owns the manager is destroyed, so it never points to a dead manager.
    void TearDown() override {
        UI_Explore::Inst()->UnLoad();
        UI_Explore::CloseAndDestroy();
        GStageAdvMgr::mInst = nullptr;
        engine::scene::destroy(board);
        GStageAdvMgr::mItemGotList.clear();
        GStageAdvMgr::mBuffList.clear();
        GStageAdvMgr::mDebuffList.clear();
        GStageAdvMgr::mTempBuff = {};
        GStageAdvMgr::mResNow = {};
        GStageMgr::mStageStepData = {};
        EndScreens();
    }
    UI_Explore& View() { return *UI_Explore::Inst(); }
    // Searches from the view's own object, which is why the paths above begin with UI_Explore and
    // not with the scene root.
    engine::testkit::UiDriver Ui() { return engine::testkit::UiDriver(t, &View().object()); }
    // How often the board was resumed since the log was last cleared.
    int Resumes() {
        // Counts the log line the idle board writes on being resumed. Counting, rather than just
        // looking for it, lets a test tell one resume from two.
        int n = 0;
        for (const engine::LogLine& line : t.log().lines()) n += line.text.starts_with("list end") ? 1 : 0;
        return n;
    }
    bool Resumed() { return Resumes() > 0; }
    // A chance event as the board's step opens it: a buff it grants is offered to the board first.
    void Chance(std::int32_t id, std::int32_t isAdd, const TCommItemData& item) {
        // Kind 7 is a buff. It must be the board's temporary buff before the panel opens, because
        // OK takes it from there into a list.
        if (item.itemKind == 7) mgr->SetTempBuff(item.itemPraAy[0], -1);
        View().OpenChanceEvt(id, isAdd, item);
        t.step(30);
    }
    // Lets the manager build the buff from its skill and then puts a copy in the list, as if it
    // had been taken earlier. The temporary buff stays set until the next offer replaces it.
    void Held(std::vector<TStageBuff>& list, std::uint16_t id) {
        mgr->SetTempBuff(id, -1);
        list.push_back(GStageAdvMgr::mTempBuff);
    }
    // Option i gets event id i + 2, so the first button shows the title of event 2 and the second
    // that of event 3. Only the second option grants a buff; the others give an item. The value 1
    // in praVal1 picks the text above the options.
    static TClientBlockEvt Choice(std::size_t options) {
        TClientBlockEvt evt;
        evt.evtType = 8;
        evt.praVal1 = 1;
        for (std::size_t i = 0; i < options; ++i) {
            TEvtItemData option;
            option.praID = static_cast<std::uint16_t>(i + 2);
            option.isAdd = 0;
            option.rewardItem = i == 1 ? Item(7, kWaterBuff, 0) : Item(1, 0, 100);
            evt.itemDataAy.push_back(option);
        }
        return evt;
    }

    engine::SceneObject* board = nullptr;
    // A component of board, so it lives only as long as that object and is not deleted on its own.
    GStageAdvMgr* mgr = nullptr;
};

TEST_F(ExploreEventsTest, TheChancePanelTellsTheOutcomeAndTheOkResumesTheBoard) {
    // Event 0 stands for nothing happening and shows neither part of the panel. A loss and both
    // buff cases show the text, a gain shows the item. For a buff, isAdd decides the list it ends
    // in: 0 for buffs, 1 for debuffs.
    const struct {
        const char* what;
        std::int32_t id, isAdd;
        TCommItemData item;
        bool stat, itemShown;
        std::u16string statText;
        std::vector<std::uint16_t> buffs, debuffs;
    } cases[] = {
        {"no chance", 0, 0, Item(1, 0, 100), false, false, u"", {}, {}},
        {"a loss", 1, 1, Item(1, 0, 50), true, false, GFunction::GetMinusRewardStr(1, 0, 50), {}, {}},
        {"a gain", 2, 0, Item(1, 0, 100), false, true, u"", {}, {}},
        {"a buff",
         3,
         0,
         Item(7, kFoodBuff, 0),
         true,
         false,
         GFunction::GetStageBuffIntroStr(kFoodBuff, -1),
         {kFoodBuff},
         {}},
        {"a debuff",
         4,
         1,
         Item(7, kWaterBuff, 0),
         true,
         false,
         GFunction::GetStageBuffIntroStr(kWaterBuff, -1),
         {},
         {kWaterBuff}},
    };
    engine::testkit::UiDriver ui = Ui();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied for each case, since the lists are compared whole at the end and a buff already
        // held could bring up the question which to keep.
        GStageAdvMgr::mBuffList.clear();
        GStageAdvMgr::mDebuffList.clear();
        t.log().clear();
        Chance(c.id, c.isAdd, c.item);
        ASSERT_TRUE(ui.active(kInfo));
        EXPECT_EQ(ui.active(std::string(kInfo) + "/G_Stat"), c.stat);
        EXPECT_EQ(ui.active(std::string(kInfo) + "/G_Item"), c.itemShown);
        if (c.stat) {
            EXPECT_EQ(ui.text(std::string(kInfo) + "/G_Stat/L_Stat"), c.statText);
        }
        // Event 0 is left out, as no title is expected for it.
        if (c.id > 0) {
            EXPECT_EQ(ui.text(std::string(kInfo) + "/L_Title"), GFunction::GetChanceEvtTitle(c.id));
        }
        EXPECT_FALSE(Resumed()) << "the board waits for the player";
        ASSERT_TRUE(ui.tap(std::string(kInfo) + "/B_Ok"));
        // Calls the handler directly, because the panel is already on its way out. The count of
        // exactly one resume below shows that the second call was ignored; two would move the
        // board on twice.
        View().BtnChanceEvtOkClick();  // a second tap while it slides out
        t.step(30);
        EXPECT_FALSE(ui.activeSelf(kInfo));
        EXPECT_EQ(Resumes(), 1);
        std::vector<std::uint16_t> buffs, debuffs;
        for (const TStageBuff& b : GStageAdvMgr::mBuffList) buffs.push_back(static_cast<std::uint16_t>(b.mBuffSkillID));
        for (const TStageBuff& b : GStageAdvMgr::mDebuffList)
            debuffs.push_back(static_cast<std::uint16_t>(b.mBuffSkillID));
        EXPECT_EQ(buffs, c.buffs);
        EXPECT_EQ(debuffs, c.debuffs);
    }
}

TEST_F(ExploreEventsTest, ABuffOfAnEffectAlreadyHeldAsksWhichToKeep) {
    const struct {
        bool takeNew;
        std::uint16_t kept;
    } cases[] = {{false, kFoodBuff}, {true, kOtherFoodBuff}};
    engine::testkit::UiDriver ui = Ui();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.takeNew ? "the new one" : "the one held");
        GStageAdvMgr::mDebuffList.clear();
        // The held buff goes into the debuff list because the event below comes with isAdd 1, and
        // the two meet only within the same list.
        Held(GStageAdvMgr::mDebuffList, kFoodBuff);
        // Gives the held buff a turn count of its own, so its text differs from that of a fresh
        // one, which is described with -1.
        GStageAdvMgr::mDebuffList.back().mNowTurn = 2;
        t.log().clear();
        Chance(1, 1, Item(7, kOtherFoodBuff, 0));
        // With the effect already held, OK leads to the question instead of resuming the board.
        ASSERT_TRUE(ui.tap(std::string(kInfo) + "/B_Ok"));
        t.step(30);
        ASSERT_TRUE(ui.active(kBuffSelector));
        EXPECT_FALSE(Resumed()) << "the board waits for the choice";
        EXPECT_EQ(ui.text(std::string(kBuffSelector) + "/B_01/L_Info"), GFunction::GetStageBuffIntroStr(kFoodBuff, 2));
        EXPECT_EQ(ui.text(std::string(kBuffSelector) + "/B_02/L_Info"),
                  GFunction::GetStageBuffIntroStr(kOtherFoodBuff, -1));
        // The buff already held is selected from the start, so confirming without a tap keeps it;
        // the first case relies on this.
        EXPECT_TRUE(ui.activeSelf(std::string(kBuffSelector) + "/B_01/S_Sel"));
        EXPECT_FALSE(ui.activeSelf(std::string(kBuffSelector) + "/B_02/S_Sel"));
        if (c.takeNew) {
            ASSERT_TRUE(ui.tap(std::string(kBuffSelector) + "/B_02"));
        }
        ASSERT_TRUE(ui.tap(std::string(kBuffSelector) + "/B_Ok"));
        t.step(30);
        EXPECT_FALSE(ui.activeSelf(kBuffSelector));
        EXPECT_TRUE(Resumed());
        // The size stays 1 either way: the new buff replaces the old one of the same effect and is
        // not added beside it.
        ASSERT_EQ(GStageAdvMgr::mDebuffList.size(), 1u);
        EXPECT_EQ(GStageAdvMgr::mDebuffList[0].mBuffSkillID, c.kept);
    }
}

TEST_F(ExploreEventsTest, TheChoiceShowsTwoOptionsAtMostAndTakesTheOneTapped) {
    // The third case offers three options and still expects only two buttons. The field tapped is
    // the index of the button, counted from 0.
    const struct {
        std::size_t options;
        std::vector<bool> shown;
        int tapped;
    } cases[] = {{1, {true, false, false}, 0}, {2, {true, true, false}, 1}, {3, {true, true, false}, 0}};
    engine::testkit::UiDriver ui = Ui();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options);
        GStageAdvMgr::mItemGotList.clear();
        // Cleared because the case without a buff expects the skill id to be 0, which a buff from
        // the case before would spoil.
        GStageAdvMgr::mTempBuff = {};
        t.log().clear();
        View().OpenSelChanceEvt(Choice(c.options));
        t.step(30);
        ASSERT_TRUE(ui.active(kSelector));
        EXPECT_EQ(ui.text(std::string(kSelector) + "/L_Text"), GFunction::GetChanceEvtContent(1));
        for (std::size_t i = 0; i < 3; ++i) {
            const std::string btn = std::string(kSelector) + "/B_" + std::to_string(i);
            EXPECT_EQ(ui.activeSelf(btn), c.shown[i]) << btn;
            if (c.shown[i]) {
                // Event ids start at 2 in Choice, hence i + 2.
                EXPECT_EQ(ui.text(btn + "/L_Info"), GFunction::GetChanceEvtTitle(i + 2));
            }
        }
        const std::string tapped = std::string(kSelector) + "/B_" + std::to_string(c.tapped);
        ASSERT_TRUE(ui.tap(tapped));
        // Clicks the other button while the selector is leaving. The first choice has to stand, as
        // the title and the picked item below confirm.
        View().BtnSelEvtClick(FindUnder(&View().object(), "B_" + std::to_string(1 - c.tapped)));
        // The selector slides out, then the outcome's panel slides in.
        t.step(60);
        EXPECT_FALSE(ui.activeSelf(kSelector));
        // The option's own outcome follows as a chance event: an item is picked up, a buff offered to the board.
        ASSERT_TRUE(ui.active(kInfo));
        EXPECT_EQ(ui.text(std::string(kInfo) + "/L_Title"), GFunction::GetChanceEvtTitle(c.tapped + 2));
        // The item is recorded as soon as the option is taken, before OK, whereas a buff is only
        // offered at this point and enters the list after OK.
        EXPECT_EQ(GStageAdvMgr::mItemGotList.size(), c.tapped == 0 ? 1u : 0u);
        EXPECT_EQ(GStageAdvMgr::mTempBuff.mBuffSkillID, c.tapped == 1 ? kWaterBuff : 0);
        if (c.tapped == 1) {
            EXPECT_EQ(GStageAdvMgr::mTempBuff.mSelIdx, 1);
        }
        EXPECT_FALSE(Resumed());
        ASSERT_TRUE(ui.tap(std::string(kInfo) + "/B_Ok"));
        t.step(30);
        EXPECT_TRUE(Resumed());
        EXPECT_EQ(GStageAdvMgr::mBuffList.size(), c.tapped == 1 ? 1u : 0u);
        GStageAdvMgr::mBuffList.clear();
    }
}

TEST_F(ExploreEventsTest, AChoiceWithNothingToTakeResumesTheBoard) {
    engine::testkit::UiDriver ui = Ui();
    // No options: nothing to show, the board goes on by itself.
    View().OpenSelChanceEvt(Choice(0));
    // Two steps are enough, as no panel has to slide.
    t.step(2);
    EXPECT_FALSE(ui.activeSelf(kSelector));
    EXPECT_TRUE(Resumed());
    // A button past the options records nothing and starts no chance event, but still lets the board go on.
    t.log().clear();
    // The log was cleared just before, so the resume seen at the end belongs to this choice and
    // not to the empty one.
    View().OpenSelChanceEvt(Choice(1));
    t.step(30);
    // Only B_0 is offered here, so the handler is called directly with a button that has no option
    // behind it.
    View().BtnSelEvtClick(FindUnder(&View().object(), "B_2"));
    t.step(30);
    EXPECT_FALSE(ui.activeSelf(kSelector));
    EXPECT_FALSE(ui.activeSelf(kInfo));
    EXPECT_TRUE(GStageAdvMgr::mItemGotList.empty());
    EXPECT_TRUE(Resumed());
}

TEST_F(ExploreEventsTest, TwoChanceEventsByOneMemberLoadItsFigureOnce) {
    const engine::SceneObject* root = FindUnder(&View().object(), "G_CharL2D");
    ASSERT_NE(root, nullptr);
    Chance(2, 0, Item(1, 0, 100));
    ASSERT_EQ(View().mL2DModelDic.size(), 1u);
    // A plain pointer kept for comparing. The view owns the model, so it may be used only until
    // UnLoad below.
    L2DModel* first = View().mNowL2DModel.get();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->Visible());
    EXPECT_EQ(View().mNowChanceCharID, kTeller);
    View().BtnChanceEvtOkClick();
    t.step(30);
    // Closing the panel hides the figure but keeps it loaded, which is what lets the second event
    // use it again.
    EXPECT_FALSE(first->Visible()) << "put away with the panel";
    Chance(1, 1, Item(1, 0, 50));
    EXPECT_EQ(View().mNowL2DModel.get(), first);
    EXPECT_TRUE(first->Visible());
    // One child under the figure root shows that no second figure was made beside the first.
    EXPECT_EQ(root->childCount(), 1);
    View().BtnChanceEvtOkClick();
    t.step(30);
    // Drops the kept figures and the teller's id. TearDown calls UnLoad once more, so it has to
    // work on a view that is already unloaded.
    View().UnLoad();
    EXPECT_TRUE(View().mL2DModelDic.empty());
    EXPECT_EQ(View().mNowChanceCharID, 0);
}

TEST_F(ExploreEventsTest, CaptureTheChanceTheChoiceAndTheBuffQuestion) {
    Chance(2, 0, Item(1, 0, 100));
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "explore_chance"));
    View().BtnChanceEvtOkClick();
    t.step(30);
    View().OpenSelChanceEvt(Choice(2));
    t.step(30);
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "explore_choice"));
    // Taking an option opens its outcome as a panel of its own, which needs an OK before the next
    // event can be played.
    View().BtnSelEvtClick(FindUnder(&View().object(), "B_0"));
    t.step(30);
    View().BtnChanceEvtOkClick();
    t.step(30);
    // A buff of the same effect has to be held first, or the event below would be taken without a
    // question and there would be no selector to capture.
    Held(GStageAdvMgr::mDebuffList, kFoodBuff);
    Chance(1, 1, Item(7, kOtherFoodBuff, 0));
    View().BtnChanceEvtOkClick();
    t.step(30);
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "explore_buff_selector"));
}

}  // namespace explore_events_test
