// The round series between its rounds: the checks and their stops, the refill, the revival answer, the rewards
// gathered, and the texts of the boxes. Each stop is checked against what every end of a series must leave.

#include "app/FrameTaskManager.h"
#include "data/GData.h"
#include "engine/device/Device.h"
#include "engine/scene/World.h"
#include "engine/testkit/TestEngine.h"
#include "net/handlers/QEVProtocol.h"
#include "packet/PacketData.h"
#include "rules/EProductType.h"
#include "rules/GFunction.h"
#include "stage/GStageMgr.h"
#include "stage/GStageRound.h"
#include "ui/battle/UI_AutoLoop.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/shop/UI_ApAdd.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace GStageRoundTest_cpp {

// SetUp stores a stage under this ID and StartReply names the same one, so a reply refers to a
// stage the store knows.
constexpr std::int32_t kStage = 7;
// Prices in crystals, written into the store rows by SetUp. The tests sit right on their edges: a
// budget or purse of exactly 10 or 30 pays, 9 or 29 does not.
constexpr std::uint32_t kApPrice = 10;
constexpr std::uint32_t kRebornPrice = 30;

// The stage start's reply as the server sends it, handed to the handler.
void StartReply(std::uint8_t result) {
    PacketData pd;
    // The result goes in ahead of the stage, which is the order the handler takes them out again.
    pd.Push(result);
    pd.Push(kStage);
    auto* handler = engine::scene::createObject("StartReply")->addComponent<QEVProtocol>();
    handler->HandlingAnswer(true);
    handler->NetMsg_007_006(pd);
    // The handler lives for this one call, so whatever the reply sets going has to run on without
    // it while the test steps the engine.
    engine::scene::destroy(&handler->object());
}

// A repeated ID replaces the earlier text, so SetUp can be run again and again over the same IDs.
void Text(std::int32_t id, std::u16string text) { GData::mCommonStrDic.insert_or_assign(id, TTextData{id, text}); }

// Rarity is fixed at 1 because the merging does not turn on it here; in the rewards test p0 tells
// items apart and p1 is the amount that adds up.
TCommItemData Item(std::uint8_t kind, std::int32_t p0, std::int32_t p1) {
    TCommItemData item;
    item.itemKind = kind;
    item.itemRarity = 1;
    item.itemPraAy = {p0, p1};
    return item;
}

// The series and the game data are static and outlive a fixture, so both SetUp and TearDown reset
// them. The base state is short of action points but rich in crystals and bag space; each test
// changes only what it is about.
class GStageRoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        GData::ResetStore();
        GStageRound::ResetStatics();
        // Gives each check its own text, 51100 "check 0" up to 51105 "check 5", so a box's message
        // alone tells which check stopped the series.
        for (std::int32_t sub = 0; sub <= 5; ++sub) Text(51100 + sub, u"check " + std::u16string(1, u'0' + sub));
        Text(50270, u"{0} rounds, {1} for AP, {2} for continues");
        Text(50272, u"Finished");
        Text(50274, u"Stopped");
        Text(10009, u"Refused");
        Text(50228, u"Bag full");
        // The second field is the price that the refill and the revival are measured against.
        GData::mStoreSaveDic[static_cast<std::uint16_t>(EProductType::APRecover)] = {7, kApPrice, 0, 0, 0};
        GData::mStoreSaveDic[static_cast<std::uint16_t>(EProductType::BattleReborn)] = {12, kRebornPrice, 0, 0, 0};
        TStageData stage;
        stage.stageID = kStage;
        stage.energyCost = 5;
        GData::mStageDic[kStage] = stage;
        // With 0 points against a cost of 5, a round cannot start until a test raises nowAct or a
        // refill does.
        GData::mRoleData.nowAct = 0;
        GData::mRoleData.freeMoney = 100;
        // The character bag will hold one card and the other two none, so a row makes a bag full
        // by lowering its limit to 1 or to 0.
        GData::PlayerCharacterBagCountMax = 100;
        GData::PlayerWeaponBagCountMax = 100;
        GData::PlayerEquipmentBagCountMax = 100;
        // -1 marks an empty slot.
        for (TBattleTeam& team : GData::BattleTeam) team.charIdx.fill(-1);
        // One member of rarity 1 (level cap 50) at level 20.
        TBattleCharData row;
        row.charID = 101;
        row.rareVal = 1;
        GData::mBattleCharDic[101] = row;
        TCharacterData card;
        card.CardID = 101;
        card.Index = 1001;
        card.Level = 20;
        GData::PlayerCharacterBag.push_back(card);
        // The slot refers to the card by its Index 1001, while the card finds its character row by
        // CardID 101. Mixing the two up would leave the level check without a member.
        GData::BattleTeam[0].charIdx[0] = 1001;
    }
    void TearDown() override {
        GStageRound::ResetStatics();
        UI_AutoLoop::CloseAndDestroy();
        UI_ApAdd::CloseAndDestroy();
        // This frame runs after the boxes are closed but before the store is emptied, so work
        // still due for them finds its data.
        t.step();
        GData::ResetStore();
    }
    // A series of three rounds of which one has been played, in its NEXT phase.
    void Running(TStageRoundSetting setting) {
        // The engine, and with it the vibration count, lives through all rows of a table, so
        // ExpectEnded can only judge the difference from here.
        vibrationsBefore = t.device().vibrations();
        setting.isOpenRoundMode = true;
        setting.roundCount = 3;
        GStageRound::SetStageRound(setting);
        GStageRound::SetStageRoundInfo(setting, kStage, 0, 0);
        GStageRound::mRoundInfo.roundSN = 55;
        // Set after SetStageRoundInfo, which would otherwise fill the round info anew. Two of
        // three rounds left means one played, hence the "1 rounds" of the stop button's summary.
        GStageRound::mRoundInfo.roundLastCount = 2;
        GStageRound::mMainPhase = ERoundMainPhase::NEXT;
    }
    void RunUntilEnded() {
        // A failed ASSERT leaves only this helper: the caller still goes on to ExpectEnded, whose
        // failures then add to this one.
        ASSERT_TRUE(t.stepUntil([] { return !GStageRound::IsNowStageRound(); }, 2000));
        t.step(2);
    }
    // What every end of a series leaves.
    void ExpectEnded(const std::u16string& title, const std::u16string& textStart) {
        EXPECT_EQ(GStageRound::mMainPhase, ERoundMainPhase::NONE);
        EXPECT_EQ(GStageRound::mSubPhase, ERoundSubPhase::NONE);
        EXPECT_EQ(GStageRound::mUIPhase, ERoundUIPhase::NONE);
        EXPECT_FALSE(GStageRound::IsOpenStageRound());
        EXPECT_FALSE(GStageRound::mBattleFinishFrameTask);
        EXPECT_EQ(t.device().real().sleepTimeout(), engine::device::SleepTimeout::SystemSetting);
        // Exactly one: a stop that ran twice would vibrate twice and show up here even if every
        // phase were back at NONE.
        EXPECT_EQ(t.device().vibrations() - vibrationsBefore, 1);
        EXPECT_FALSE(GFunction::IsWaitServer());
        // Must hold before the lines below use Inst().
        ASSERT_TRUE(UI_AutoLoop::IsExist());
        EXPECT_EQ(UI_AutoLoop::Inst()->mUIType, UI_AutoLoop::EUIType::MsgBox);
        EXPECT_EQ(UI_AutoLoop::Inst()->TitleMsg(), title);
        // Only the start is compared, so a row can give "1 rounds" and leave the rest of the
        // summary open. A message shorter than the expected start fails the comparison.
        EXPECT_EQ(UI_AutoLoop::Inst()->Msg().substr(0, textStart.size()), textStart);
    }

    engine::testkit::TestEngine t;
    int vibrationsBefore = 0;
};

TEST_F(GStageRoundTest, EveryRefusalStopsTheSeriesCleanly) {
    // One way for a series to end. The setting is edited before the series starts, the state after
    // it, and the trigger then sets off the end; title and text are what the closing box must
    // show.
    struct Row {
        const char* name;
        std::function<void(TStageRoundSetting&)> setting;
        std::function<void()> state;
        std::function<void()> trigger;
        std::u16string title;
        std::u16string text;
    };
    // Next runs as a frame task, so the refusal appears only as RunUntilEnded steps the engine.
    const auto next = [] { FrameTaskManager::StartFrameTaskEx(GStageRound::Next()); };
    const auto noSetting = [](TStageRoundSetting&) {};
    const auto noState = [] {};
    // A budget of 20 covers two refills at 10, so rows using it have to stop for some other reason
    // than the budget.
    const auto apOn = [](TStageRoundSetting& s) {
        s.autoRecoverAp = true;
        s.useRecoverApCount = 20;
    };
    // The bag and level rows are short of action points as well, since SetUp leaves none. That
    // they expect check 3 and check 4 instead of check 1 pins the order: bags and levels are
    // looked at before action points.
    const std::vector<Row> rows = {
        {"character bag full", noSetting, [] { GData::PlayerCharacterBagCountMax = 1; }, next, u"Stopped", u"check 3"},
        {"weapon bag full", noSetting, [] { GData::PlayerWeaponBagCountMax = 0; }, next, u"Stopped", u"check 3"},
        {"armour bag full", noSetting, [] { GData::PlayerEquipmentBagCountMax = 0; }, next, u"Stopped", u"check 3"},
        {"level stop 1, one member capped", [](TStageRoundSetting& s) { s.stopWhenCharLvMax = 1; },
         [] { GData::PlayerCharacterBag[0].Level = 50; }, next, u"Stopped", u"check 4"},
        {"level stop 2, all-empty team", [](TStageRoundSetting& s) { s.stopWhenCharLvMax = 2; },
         [] { GData::BattleTeam[0].charIdx.fill(-1); }, next, u"Stopped", u"check 4"},
        {"AP short, refill off", noSetting, noState, next, u"Stopped", u"check 1"},
        {"AP budget one crystal short",
         [](TStageRoundSetting& s) {
             s.autoRecoverAp = true;
             s.useRecoverApCount = kApPrice - 1;
         },
         noState, next, u"Stopped", u"check 1"},
        {"AP budget negative",
         [](TStageRoundSetting& s) {
             s.autoRecoverAp = true;
             // A negative budget must count as less than the price. Compared as unsigned it would
             // become 2147483649, far above 10, and the refill would be bought.
             s.useRecoverApCount = -2147483647;
         },
         noState, next, u"Stopped", u"check 1"},
        {"crystals short", apOn, [] { GData::mRoleData.freeMoney = kApPrice - 1; }, next, u"Stopped", u"check 1"},
        {"the AP never comes after the refill", apOn, noState, next, u"Stopped", u"check 1"},
        {"lost battle with stop on a loss", [](TStageRoundSetting& s) { s.stopWhenBattleLose = true; }, noState,
         [] { GStageRound::BattleFinish(false, 0.0f); }, u"Stopped", u"check 0"},
        {"connection error", noSetting, noState,
         [] { GStageRound::ErrorConnect(true, 499, false, nullptr, nullptr, false, u"", u""); }, u"Stopped",
         u"check 5"},
        {"stage start refused", noSetting, noState,
         [] {
             // Here the caller supplies the message, so the box has to show that text and none of
             // the check texts.
             FrameTaskManager::StartFrameTaskEx(
                 GStageRound::StopStageRound(false, true, true, u"Refused", {}, {}, false, {}, {}, 495));
         },
         u"Stopped", u"Refused"},
        {"stage start: the bag is full", noSetting, noState, [] { StartReply(5); }, u"Stopped", u"Bag full"},
        {"stage start: AP short, refill off", noSetting, noState, [] { StartReply(6); }, u"Stopped", u"check 1"},
        {"stage start: AP short there, enough here", apOn, [] { GData::mRoleData.nowAct = 5; }, [] { StartReply(6); },
         u"Stopped", u"check 1"},
        {"stage start: unknown refusal", noSetting, noState, [] { StartReply(12); }, u"Stopped", u"Refused"},
        {"serial of 0", noSetting, [] { GStageRound::mMainPhase = ERoundMainPhase::NONE; },
         [] { GStageRound::RecieveRoundSN(0); }, u"Stopped", u"Refused"},
        {"the stop button", noSetting, noState,
         [] { FrameTaskManager::StartFrameTaskEx(GStageRound::StageRoundFinish()); }, u"Finished", u"1 rounds"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The test framework has already run SetUp once, and will run TearDown after the last row;
        // the pair here gives each row a fresh store and closes the box of the row before, which
        // ExpectEnded could otherwise mistake for the new one.
        TearDown();
        SetUp();
        TStageRoundSetting setting;
        row.setting(setting);
        Running(setting);
        // Has to follow Running, which sets the phase to NEXT: the row with a serial of 0 puts it
        // back to NONE.
        row.state();
        row.trigger();
        RunUntilEnded();
        ExpectEnded(row.title, row.text);
    }
}

TEST_F(GStageRoundTest, ARefillBuysOnceAndTheRoundGoesOn) {
    TStageRoundSetting setting;
    setting.autoRecoverAp = true;
    setting.useRecoverApCount = 20;
    Running(setting);
    FrameTaskManager::StartFrameTaskEx(GStageRound::ApPhase());
    // A little over a second passes before the refill box is looked for, as the phase does not
    // open it in the same frame.
    t.stepFor(1.1f);
    EXPECT_TRUE(UI_ApAdd::IsExist());
    // The purchase's answer and the property update.
    GStageRound::RecieveAp();
    // Exactly the stage's cost, so points equal to the cost must be enough.
    GData::mRoleData.nowAct = 5;
    t.step(2);
    EXPECT_TRUE(GStageRound::mIsChkAp);
    // The budget of 20 less one purchase at 10. A second purchase would leave 0.
    EXPECT_EQ(GStageRound::mRoundInfo.recoverApLastCount, 10);
    EXPECT_TRUE(GStageRound::IsNowStageRound());
}

TEST_F(GStageRoundTest, AStageStartShortOfActionPointsRefillsAndAsksAgain) {
    TStageRoundSetting setting;
    setting.autoRecoverAp = true;
    setting.useRecoverApCount = 20;
    Running(setting);
    // Result 6 with 0 points held here: both sides agree that points are short, so the series goes
    // to its own refill instead of stopping.
    StartReply(6);
    t.stepFor(1.1f);
    ASSERT_TRUE(UI_ApAdd::IsExist());
    EXPECT_EQ(GStageRound::mSubPhase, ERoundSubPhase::CHECK_AP);
    GStageRound::RecieveAp();
    GData::mRoleData.nowAct = 5;
    t.step(3);
    // Refilled: the next round is asked for, and the series waits for its answer with nothing left open.
    EXPECT_TRUE(GStageRound::IsNowStageRound());
    EXPECT_EQ(GStageRound::mSubPhase, ERoundSubPhase::NONE);
    EXPECT_EQ(GStageRound::mRoundInfo.recoverApLastCount, 10);
    EXPECT_FALSE(UI_ApAdd::ExistAndVisible());
    // Refused once more with points that cover the stage here: a second refill would not change the answer.
    StartReply(6);
    RunUntilEnded();
    ExpectEnded(u"Stopped", u"check 1");
    // The remaining budget of 10 would still pay for another refill, and the crystals would too,
    // so the unchanged count shows that the stop came from the points held and not from a lack of
    // means.
    EXPECT_EQ(GStageRound::mRoundInfo.recoverApLastCount, 10) << "no second refill";
}

TEST_F(GStageRoundTest, ZeroRoundsEndAtOnceWithTheSummary) {
    TStageRoundSetting setting;
    setting.isOpenRoundMode = true;
    // Running is not used because it sets three rounds; here the count keeps its default, and the
    // vibration mark has to be taken by hand.
    GStageRound::SetStageRound(setting);
    GStageRound::SetStageRoundInfo(setting, kStage, 0, 0);
    vibrationsBefore = t.device().vibrations();
    // Any serial other than 0 is accepted as a start, so the series ends for want of rounds, with
    // the summary, and not as refused.
    GStageRound::RecieveRoundSN(9);
    t.step(2);
    ExpectEnded(u"Finished", u"0 rounds, 0 for AP, 0 for continues");
}

TEST_F(GStageRoundTest, TheRevivalAnswersByBudgetPriceAndCrystals) {
    struct Row {
        bool autoReborn;
        std::int32_t budget;
        std::uint32_t crystals;
        bool yes;
    };
    // The first row meets the price of 30 exactly with both budget and crystals. Each later row
    // breaks one condition: the switch, a budget one short, a negative budget, crystals one short.
    for (const Row& row : {Row{true, 30, 30, true}, Row{false, 30, 30, false}, Row{true, 29, 100, false},
                           Row{true, -1, 100, false}, Row{true, 60, 29, false}}) {
        SCOPED_TRACE(row.budget);
        TStageRoundSetting setting;
        setting.autoRebornBattle = row.autoReborn;
        setting.useRebornBattleCount = row.budget;
        // Sets the setting, the round info and the phase anew, so a budget spent by the row before
        // does not carry over. The crystals are set after it for the same reason.
        Running(setting);
        GData::mRoleData.freeMoney = row.crystals;
        int yes = 0, no = 0;
        GStageRound::RebornBattle([&] { ++yes; }, [&] { ++no; });
        t.stepFor(0.9f);
        // Neither answer may come by 0.9 seconds, and exactly one must have come by 1.1, which
        // brackets a wait of about a second.
        EXPECT_EQ(yes + no, 0);
        t.stepFor(0.2f);
        EXPECT_EQ(yes, row.yes ? 1 : 0);
        EXPECT_EQ(no, row.yes ? 0 : 1);
    }
}

TEST_F(GStageRoundTest, RewardsMergeByKindOrByItem) {
    // Kind 1 stacks by kind, kind 6 by item, kind 5 not at all.
    GStageRound::RecieveBattleReward(std::vector<TCommItemData>{Item(1, 0, 100), Item(6, 3, 2), Item(5, 9, 1)});
    // Kind 1 adds 50 to 100 although p0 differs, and keeps the first p0. Item 3 of kind 6 goes
    // from 2 to 3, while item 4 opens an entry of its own.
    GStageRound::RecieveBattleReward(std::vector<TCommItemData>{Item(1, 4, 50), Item(6, 3, 1), Item(6, 4, 1)});
    GStageRound::RecieveBattleReward(Item(5, 9, 1));
    const std::vector<TCommItemData>& got = GStageRound::mRoundInfo.grandTotalBattleItem;
    // Three entries from the first call, one for item 4, and one for the second kind 5 item, which
    // stays apart though it equals the first.
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(got[0].itemPraAy, (std::array<std::int32_t, 2>{0, 150}));
    EXPECT_EQ(got[1].itemPraAy, (std::array<std::int32_t, 2>{3, 3}));
    EXPECT_EQ(got[3].itemPraAy, (std::array<std::int32_t, 2>{4, 1}));
    EXPECT_EQ(got[4].itemKind, 5);
}

TEST_F(GStageRoundTest, ARandomPartnerIsDrawnEachRoundAndNoneWithoutPartners) {
    TStageRoundSetting setting;
    setting.isRandomFriend = true;
    GStageRound::SetStageRound(setting);
    GStageRound::SetStageRoundInfo(setting, kStage, 77, 0);
    // The partner 77 passed in must not survive: with random partners on and none in the list, the
    // answer is 0.
    EXPECT_EQ(GStageRound::mRoundInfo.friendId, 0u);
    for (std::uint32_t id : {11u, 12u, 13u}) {
        TFriendData f;
        f.friendId = id;
        GData::mParnterDataList.push_back(f);
    }
    std::vector<int> seen(3, 0);
    // Subtracting 11 turns the IDs 11 to 13 into the indexes 0 to 2.
    for (int i = 0; i < 60; ++i) ++seen[GStageRound::GetRandomFriendId() - 11];
    // With even draws, the chance that one of the three never comes up in 60 is about 3 ×
    // (2/3)^60, far below one in a billion, so the test does not fail by luck.
    for (int n : seen) EXPECT_GT(n, 0);
}

}  // namespace GStageRoundTest_cpp
