// The crusade boss list kept between the crusade messages, the way back into the crusade screen, and the
// crusade and endless-tower requests with what each keeps for a resend.

#include "battle/BattleSys.h"
#include "data/GData.h"
#include "rules/GFunction.h"
#include "rules/GTowerMgr.h"
#include "rules/RulesTestUtil.h"
#include "ui/versus/crusade/UI_Crusade.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// This id stands for the local player throughout the fixture, so a boss with this finder is the
// player's own and 7 or 8 belong to somebody else.
constexpr std::uint32_t kCrusadeRulesMe = 42;

// The boss list, the player id and the crusade screen's show state are static, so they are reset
// before and after each test. The player id is set after the store reset, which would otherwise
// wipe it.
class CrusadeRulesTest : public ::testing::Test {
protected:
    CrusadeRulesTest() {
        GData::ResetStore();
        GData::mPlayerLoginInfo.playerID = kCrusadeRulesMe;
        UI_Crusade::ResetShowState();
    }
    ~CrusadeRulesTest() override {
        UI_Crusade::ResetShowState();
        GData::ResetStore();
    }
    // Replaces the whole list with one boss per finder and numbers the serials from 1 in argument
    // order. Finders 42, 7 and 8 therefore get serials 1, 2 and 3.
    static void Bosses(std::initializer_list<std::uint32_t> finders) {
        auto& list = GData::mPlayerCrusadeData.mBossInfoList;
        list.clear();
        std::uint64_t serial = 1;
        for (const std::uint32_t finder : finders) {
            TCrusadeBossInfo boss;
            boss.playerId = finder;
            boss.bossSerial = serial++;
            boss.bossCurrentHp = 100;
            list.push_back(boss);
        }
    }
    engine::testkit::TestEngine t;
};

TEST_F(CrusadeRulesTest, RemovingKeepsTheOwnBossAsAnEmptySlotAndIgnoresIndexesOutsideTheList) {
    Bosses({kCrusadeRulesMe, 7, 8});
    const auto& list = GData::mPlayerCrusadeData.mBossInfoList;
    // Indexes -1 and 3 sit just outside the valid range 0 to 2 of a three-entry list.
    GFunction::RemoveCrusadeBossInfoList(-1);
    GFunction::RemoveCrusadeBossInfoList(3);
    EXPECT_EQ(list.size(), 3u);
    // Index 1 holds finder 7, another player's boss, so the entry is really erased and finder 8
    // moves down from index 2 to 1.
    GFunction::RemoveCrusadeBossInfoList(1);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].playerId, 8u);
    // Index 0 holds the player's own boss, so the size stays 2 and the slot is only flagged empty.
    GFunction::RemoveCrusadeBossInfoList(0);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_TRUE(list[0].isEmpty);
    // Everything else of the slot stays as it was.
    EXPECT_EQ(list[0].bossSerial, 1u);
    EXPECT_EQ(list[0].bossCurrentHp, 100u);
}

TEST_F(CrusadeRulesTest, BattleReturnOpensTheCrusadeScreenOnlyForStatesOneToThree) {
    struct Case {
        std::uint8_t state;
        std::uint8_t shownState;
        const char* call;  // the screen's opening, "" for none
    };
    for (const Case& c : {Case{0, 9, ""}, Case{4, 9, ""}, Case{1, 0, "ShowAndCheckFirstOpen"}, Case{2, 2, "ShowUI"},
                          Case{3, 3, "ShowUI"}}) {
        SCOPED_TRACE(int(c.state));
        // State 9 and serial 99 are planted values that the crusade return never writes here.
        // Finding them again proves that states 0 and 4 left the screen alone.
        UI_Crusade::SetShowState(9, 99);
        t.log().clear();
        GFunction::CrusadeBattleReturn(c.state, 55);
        EXPECT_EQ(UI_Crusade::mShowState, c.shownState);
        // Three outcomes are possible: 99 when nothing was touched, 0 for state 1, which opens the
        // screen afresh, and the passed serial 55 for states 2 and 3.
        EXPECT_EQ(UI_Crusade::mShowBossSerial, c.shownState == 9 ? 99u : c.shownState == 0 ? 0u : 55u);
        int opened = 0;
        for (const auto& line : t.log().lines()) opened += line.sender == "UI_Crusade" && line.text == c.call;
        EXPECT_EQ(opened, std::string(c.call).empty() ? 0 : 1);
    }
}

TEST_F(CrusadeRulesTest, CrusadeDataIsTheFirstOfItsActOrAZeroRecord) {
    TCrusadeData a;
    a.actId = 3;
    a.actSerial = 1;
    TCrusadeData b = a;
    b.actSerial = 2;
    // Both records carry act 3, so the lookup must return the earlier one with serial 1. Act 4
    // matches nothing and yields an empty record instead of failing.
    GData::mCrusadeDataList = {a, b};
    EXPECT_EQ(GFunction::GetCrusadeData(3).actSerial, 1u);
    EXPECT_EQ(GFunction::GetCrusadeData(4).actId, 0);
    EXPECT_TRUE(GFunction::GetCrusadeData(4).bossDataList.empty());
}

TEST_F(CrusadeRulesTest, EndlessTowerStateIsKeptForAResendAndTheBossListIsNot) {
    QEVProtocol* socket = rules_test::GreetedGameSocket(t);
    GFunction::AskInfinityInfo();
    t.step(2);
    ASSERT_TRUE(socket->ReSendMsgData());
    std::vector<wire::ClientFrame> sent = rules_test::Sent(t);
    EXPECT_EQ(sent.back().main, 16);
    EXPECT_EQ(sent.back().sub, 24);
    EXPECT_TRUE(sent.back().payload.empty());
    // The wait and the kept packet of the first request are dropped here. Otherwise a leftover
    // packet could be mistaken for one kept by the boss list request.
    socket->ForceStopWaitServer();
    socket->ClearResendMsg();
    GFunction::AskCrusadeBossInfo();
    t.step(2);
    EXPECT_FALSE(socket->ReSendMsgData());
    sent = rules_test::Sent(t);
    EXPECT_EQ(sent.back().main, 20);
    EXPECT_EQ(sent.back().sub, 1);
}

TEST_F(CrusadeRulesTest, SavedBattlesResumeInTheirOwnModes) {
    struct Case {
        void (*resume)(const std::vector<std::int32_t>&);
        const char* restart;
        std::int32_t mode;
    };
    for (const Case& c : {Case{&GFunction::EnterSavedSanctuary, "SetSanctuaryRestart", 9},
                          Case{&GTowerMgr::EnterSavedTowerBattle, "SetChallengeTowerRestart", 10}}) {
        SCOPED_TRACE(c.restart);
        t.log().clear();
        // The mode is zeroed for each case, so the value checked below must come from this resume
        // and not from the previous one.
        BattleSys::mBattleMode = 0;
        c.resume({});
        t.step(2);
        std::vector<std::string> calls;
        for (const auto& line : t.log().lines())
            if (line.sender == "BattleSys") calls.push_back(line.text);
        // The order counts: the battle system starts, then the restart data is set, and only then
        // is the battle loaded.
        EXPECT_EQ(calls, (std::vector<std::string>{"BattleSysStart", c.restart, "LoadBattle false"}));
        EXPECT_EQ(BattleSys::mBattleMode, c.mode);
    }
    // The battle mode lives outside the data store, so it is put back by hand for the tests that
    // follow.
    BattleSys::mBattleMode = 0;
}

}  // namespace
