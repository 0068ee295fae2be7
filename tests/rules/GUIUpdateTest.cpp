// The setters of the player's values: what they store, and which shown screens they refresh.

#include "data/GData.h"
#include "engine/testkit/TestEngine.h"
#include "rules/GFunction.h"
#include "ui/battle/UI_BattleFinish.h"
#include "ui/battle/UI_ExploreSetting.h"
#include "ui/event/UI_PrestigeNew.h"
#include "ui/event/UI_PrestigePoint.h"
#include "ui/explore/UI_Explore.h"
#include "ui/explore/UI_ItemGear.h"
#include "ui/explore/UI_QuestEntrance.h"
#include "ui/frame/GUIUpdate.h"
#include "ui/frame/UI_MainTop.h"
#include "ui/shop/UI_GashaponNew.h"
#include "ui/shop/UI_RotaryTable.h"
#include "ui/tutorial/UI_NoviceTeaching.h"
#include "ui/versus/defence/UI_Defence.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Besides the store, two statics of the screens outlast a test: the quick-stage flag and the
// remembered last level. Both are put back before and after each test, because the action point
// and level tests change them.
class GUIUpdateTest : public ::testing::Test {
protected:
    GUIUpdateTest() { Reset(); }
    ~GUIUpdateTest() override { Reset(); }
    static void Reset() {
        GData::ResetStore();
        UI_ExploreSetting::mIsQuickStage = false;
        UI_BattleFinish::PLAYER_LAST_LEVEL = 0;
    }

    // How often the screen's action has run so far (since the log was last cleared).
    int Calls(std::string_view screen, std::string_view action) {
        int n = 0;
        // Each matching line adds 1. Sender and text must both match exactly, so the name of an
        // action with anything appended would not count.
        for (const engine::LogLine& line : t.log().lines()) n += line.sender == screen && line.text == action;
        return n;
    }
    template <class Screen>
    static Screen* Shown() {
        // Inst makes the screen if there is none yet, so use IsExist to ask about a screen without
        // creating it.
        Screen* s = Screen::Inst();
        s->Show(true);
        return s;
    }

    engine::testkit::TestEngine t;
};

TEST_F(GUIUpdateTest, ActionPointsGoThroughTheTopBarWhileItShows) {
    TRoleData& role = GData::mRoleData;
    // The maximum matters further down, where an update to exactly 50 behaves differently from
    // other repeated values.
    role.maxAct = 50;
    role.nowAct = 20;
    GUIUpdate::UpdateNowAct(30);
    EXPECT_EQ(role.nowAct, 30) << "the top bar is hidden: stored directly";

    UI_MainTop* top = Shown<UI_MainTop>();
    Shown<UI_Explore>();
    t.log().clear();
    // The top bar animates what it is given: a running animation tells that it was called.
    auto animated = [&] {
        // The state is read first. Then 1.1 seconds pass so that the animation can end and the
        // next call sees only what a later update started.
        const bool running = top->isAPAction();
        t.stepFor(1.1);
        return running;
    };
    GUIUpdate::UpdateNowAct(30);
    EXPECT_FALSE(animated()) << "the same value animates nothing";
    // (The exploration view's refresh is checked on its layout: ExploreViewTest.)

    GUIUpdate::UpdateNowAct(25);
    EXPECT_EQ(role.nowAct, 25) << "the store holds the server's value at once";
    EXPECT_TRUE(animated()) << "a fall is spent on the bar";
    EXPECT_EQ(top->ShownAct(), 25);
    GUIUpdate::UpdateNowAct(40);
    EXPECT_TRUE(animated()) << "a rise is added on the bar";
    EXPECT_EQ(role.nowAct, 40);
    GUIUpdate::UpdateNowAct(50);
    EXPECT_TRUE(animated());
    // Repeating 30 animated nothing, but repeating 50 does, because it equals maxAct.
    GUIUpdate::UpdateNowAct(50);
    EXPECT_TRUE(animated()) << "the maximum fills again even when it is stored";
    EXPECT_EQ(role.nowAct, 50);

    // The quick stage treats the directions differently: the fall from 50 to 10 animates, the rise
    // from 10 to 12 only reaches the store.
    UI_ExploreSetting::mIsQuickStage = true;
    GUIUpdate::UpdateNowAct(10);
    EXPECT_TRUE(animated()) << "a fall during a quick stage still shows";
    GUIUpdate::UpdateNowAct(12);
    EXPECT_FALSE(animated()) << "a rise during a quick stage is stored without the animation";
    EXPECT_EQ(role.nowAct, 12);

    UI_ExploreSetting::mIsQuickStage = false;
    top->updatePlayerInfo();
    UI_RotaryTable* wheel = Shown<UI_RotaryTable>();
    // While this flag is set the store and the bar part ways: the store takes 40 and then 45, the
    // bar stays at 12, and each update is noted once by SaveApCache.
    wheel->IsInRotaryProcess = true;
    GUIUpdate::UpdateNowAct(40);
    GUIUpdate::UpdateNowAct(45);
    EXPECT_EQ(role.nowAct, 45) << "stored during a spin too";
    EXPECT_FALSE(animated()) << "a spin holds what the bar showed";
    EXPECT_EQ(GUIUpdate::ShownNowAct(), 12);
    EXPECT_EQ(Calls("UI_RotaryTable", "SaveApCache"), 2);
    wheel->IsInRotaryProcess = false;
    // Called after the flag is down, this hands the held change to the bar. The bar ends on the
    // latest value, 45, and the 40 in between is not shown on its own.
    wheel->UpdateCachedValue();
    EXPECT_TRUE(animated()) << "the spin's end lets the bar take the points";
    EXPECT_EQ(top->ShownAct(), 45);
    EXPECT_EQ(GUIUpdate::ShownNowAct(), 45);
}

TEST_F(GUIUpdateTest, CurrenciesDuringASpinAndTheSettersWithoutEffect) {
    UI_RotaryTable* wheel = Shown<UI_RotaryTable>();
    wheel->IsInRotaryProcess = true;
    // The second argument forces the display. Without it the spin keeps the shown coins at 0
    // although the store has 100, and the same amount sent again with true shows at once.
    GUIUpdate::UpdateCoin(100, false);
    EXPECT_EQ(GData::mRoleData.gameCoin, 100u) << "the store holds it";
    EXPECT_EQ(GUIUpdate::ShownCoin(), 0u) << "the bars show it when the spin ends";
    EXPECT_EQ(Calls("UI_RotaryTable", "SaveCoinCache"), 1);
    GUIUpdate::UpdateCoin(100, true);
    EXPECT_EQ(GUIUpdate::ShownCoin(), 100u) << "forced: shown during the spin";
    GUIUpdate::UpdateGem(5, 6, false);
    EXPECT_EQ(GData::mRoleData.freeMoney, 5u);
    EXPECT_EQ(GUIUpdate::ShownFreeMoney() + GUIUpdate::ShownPayMoney(), 0u);
    wheel->IsInRotaryProcess = false;
    Shown<UI_GashaponNew>();
    // The amounts equal those already stored, yet the gacha screen is refreshed once. Real money
    // is the sum of both kinds, 5 + 6 = 11.
    GUIUpdate::UpdateGem(5, 6, false);
    EXPECT_EQ(GData::mRoleData.realMoney(), 11u);
    EXPECT_EQ(Calls("UI_GashaponNew", "UpdateTopInfo"), 1);

    const TRoleData before = GData::mRoleData;
    // Kind 6 and stage key 3 match no stored value, so both calls must leave the role data as it
    // was. If 99 landed in one of the medals, the sum below would no longer be 0.
    GUIUpdate::UpdateHeraldic(6, 99);
    GUIUpdate::UpdateStageKey(3, 9);
    EXPECT_EQ(GData::mRoleData.Medal1 + GData::mRoleData.Medal2 + GData::mRoleData.Medal3, 0u);
    EXPECT_EQ(GData::mRoleData.GuildPoint, before.GuildPoint);
    EXPECT_EQ(GData::mRoleData.stageKey1 + GData::mRoleData.stageKey2, 0);
    GUIUpdate::UpdateHeraldic(2, 7);
    EXPECT_EQ(GData::mRoleData.Medal2, 7u);
    // One refresh came from the gems and one from this medal, so the ignored kind 6 did not
    // refresh the screen either.
    EXPECT_EQ(Calls("UI_GashaponNew", "UpdateTopInfo"), 2) << "only the second medal shows on the gacha";

    GUIUpdate::ResetItem(20000);
    EXPECT_FALSE(UI_ItemGear::IsExist()) << "no gear screen is made for it";
    UI_ItemGear& gear = *UI_ItemGear::Inst();
    // The start value 2 differs from what both calls write, 1 for RefreshItem and 0 for ResetItem,
    // so an untouched flag can be told apart. The accepted ids run from 20000 to 24999: both ends
    // work, while 19999 and 25000 change nothing.
    gear.mIsNeedReset = 2;
    GUIUpdate::ResetItem(25000);
    GUIUpdate::RefreshItem(19999);
    EXPECT_EQ(gear.mIsNeedReset, 2) << "not an exploration item";
    GUIUpdate::RefreshItem(24999);
    EXPECT_EQ(gear.mIsNeedReset, 1) << "the gear screen only has to exist";
    GUIUpdate::ResetItem(20000);
    EXPECT_EQ(gear.mIsNeedReset, 0);
}

// The tutorial's lent crystals are shown in place of the server's; a test (or session) after the one that lent them
// shows the server's count again.
TEST(GUIUpdateLending, TheTutorialsLentCrystalsEndWithTheirEngine) {
    GData::ResetStore();
    {
        engine::testkit::TestEngine t;
        GData::mRoleData.freeMoney = 100;
        UI_NoviceTeaching::SetFreeMoney();
        EXPECT_EQ(GUIUpdate::ShownFreeMoney(), UI_NoviceTeaching::NOVICE_FREE_MONEY);
    }
    // The loan is gone as soon as the first engine is destroyed, before another one exists.
    EXPECT_EQ(UI_NoviceTeaching::ShownFreeMoney(), std::nullopt);
    engine::testkit::TestEngine t;
    GData::mRoleData.freeMoney = 100;
    EXPECT_EQ(GUIUpdate::ShownFreeMoney(), 100u);
    GData::ResetStore();
}

TEST_F(GUIUpdateTest, LevelsGachaSavesAndPrestige) {
    GData::mRoleData.roleLV = 0;
    // The last level normally takes the level held before the update, so going from 5 to 6 keeps
    // 5. With an old level of 0 it takes the new one instead.
    GUIUpdate::UpdateRoleLV(5);
    EXPECT_EQ(UI_BattleFinish::PLAYER_LAST_LEVEL, 5) << "no old level: the new one";
    GUIUpdate::UpdateRoleLV(6);
    EXPECT_EQ(UI_BattleFinish::PLAYER_LAST_LEVEL, 5);
    EXPECT_EQ(GData::mRoleData.roleLV, 6);

    GUIUpdate::UpdateGachaTicket(3, 9);
    EXPECT_FALSE(GData::mGachaSaveDic.contains(3)) << "no saved record, nothing added";
    // The updates change an existing record only. The ticket update writes Ticket, the other
    // writes both order tickets and Step, and neither touches Save, which stays 5.
    GData::mGachaSaveDic.insert_or_assign(3, TGachaSave{3, 1, 2, 3, 4, 5});
    GUIUpdate::UpdateGachaTicket(3, 9);
    GUIUpdate::UpdateGachaSave(3, 20, 30, 7);
    const TGachaSave& save = GData::mGachaSaveDic.at(3);
    EXPECT_EQ(save.Ticket, 9);
    EXPECT_EQ(save.NormalOrderTicket, 20);
    EXPECT_EQ(save.RareOrderTicket, 30);
    EXPECT_EQ(save.Step, 7);
    EXPECT_EQ(save.Save, 5) << "kept";

    GUIUpdate::UpdateVipRankPoint(100, 2);
    EXPECT_FALSE(UI_PrestigePoint::IsExist()) << "the first value after start-up shows no change";
    Shown<UI_PrestigeNew>();
    // The prestige screen is shown before this repeat, so the single UpdateUI counted below proves
    // that an unchanged value does not refresh it. The step from 100 to 150 does, and it also
    // brings up the point screen.
    GUIUpdate::UpdateVipRankPoint(100, 2);
    EXPECT_FALSE(UI_PrestigePoint::IsExist()) << "nothing changed";
    GUIUpdate::UpdateVipRankPoint(150, 2);
    EXPECT_EQ(Calls("UI_PrestigeNew", "UpdateUI"), 1);
    EXPECT_EQ(Calls("UI_PrestigePoint", "SetPrestigePoint"), 1);
    EXPECT_EQ(GData::mRoleData.vipPoint, 150u);
}

TEST_F(GUIUpdateTest, RecoveryTimesAreAbsoluteOnRealRunningTime) {
    // Running time has to move off its start, otherwise a bare 180 could pass for now + 180. No
    // frame is stepped between reading now and the updates, so the sums agree.
    t.stepFor(3.0);
    const double now = GFunction::GetRealTimeTotalSecs();
    GUIUpdate::UpdateRecTime(180);
    GUIUpdate::UpdatePvpClassResTime(60);
    GUIUpdate::UpdateCrusadeEnergyRecTime(30);
    EXPECT_DOUBLE_EQ(GData::mRoleData.actRecTime, now + 180.0);
    EXPECT_DOUBLE_EQ(GData::mPvpData.classAPRecTime, now + 60.0);
    EXPECT_DOUBLE_EQ(GData::mPlayerCrusadeData.crusadeEnergyRecTime(), now + 30.0);

    // Both screens are shown, and the defence screen takes precedence. Once it is hidden, the next
    // change goes to the quest entrance.
    Shown<UI_QuestEntrance>();
    Shown<UI_Defence>();
    GUIUpdate::UpdateDefenceAP(4);
    EXPECT_EQ(GData::mGuildBattleData.defenceAP, 4);
    EXPECT_EQ(Calls("UI_Defence", "updateDefenceAP"), 1);
    EXPECT_EQ(Calls("UI_QuestEntrance", "UpdateDefenceEnergy"), 0) << "only when the defence screen is hidden";
    UI_Defence::Inst()->Show(false);
    GUIUpdate::UpdateDefenceAP(5);
    EXPECT_EQ(Calls("UI_QuestEntrance", "UpdateDefenceEnergy"), 1);
}

// Each screen follows the store from its making to its end, and takes a change only while it is shown.
TEST_F(GUIUpdateTest, ScreensFollowTheStoreWhileShownAndNotOnceTheyAreGone) {
    UI_Defence* defence = Shown<UI_Defence>();
    GUIUpdate::UpdateDefenceAP(1);
    defence->Show(false);
    GUIUpdate::UpdateDefenceAP(2);
    EXPECT_EQ(Calls("UI_Defence", "updateDefenceAP"), 1) << "hidden: not told";
    UI_Defence::CloseAndDestroy();
    // The destruction is given a frame to complete before the screen's absence is checked.
    t.step();
    EXPECT_FALSE(UI_Defence::IsExist());
    Shown<UI_QuestEntrance>();
    // With the defence screen gone, the quest entrance gets the change, just as when that screen
    // is merely hidden.
    GUIUpdate::UpdateDefenceAP(3);
    EXPECT_EQ(Calls("UI_QuestEntrance", "UpdateDefenceEnergy"), 1);
    EXPECT_EQ(Calls("UI_Defence", "updateDefenceAP"), 1) << "gone: not told";
}

}  // namespace
