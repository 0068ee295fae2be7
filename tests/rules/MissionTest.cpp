// The mission slots: list readers, condition reports, new missions, clears, completion and the main-6 messages.

#include "data/GData.h"
#include "net/handlers/QEVProtocol.h"
#include "rules/GMissionMgr.h"
#include "rules/RulesTestUtil.h"
#include "ui/battle/UI_Result.h"
#include "ui/event/UI_Mission.h"
#include "ui/event/UI_MissionHint.h"
#include "ui/frame/UI_Reward.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using rules_test::Sent;

// The row's target is the second condition parameter; p0 is the first, which each condition reads
// its own way. The prize carries the mission id as its first parameter and an amount of 1 as its
// second, so a test can tell from the reward which mission paid it and how many were added
// together.
TMissionData Row(std::uint16_t id, EMissionCond cond, std::uint32_t p0, std::uint32_t target, std::uint16_t pre = 0,
                 std::uint8_t lv = 0) {
    TMissionData row;
    row.ID = id;
    row.Lv = lv;
    row.PreID = pre;
    row.Condition.kind = static_cast<std::uint8_t>(cond);
    row.Condition.Pras = {p0, target};
    row.PrizeAy[0].itemKind = 3;
    row.PrizeAy[0].itemPraAy = {id, 1};
    return row;
}

// Mission rows, slots and claim-all state are statics shared by the whole program, so the fixture
// clears them before a test and resets most of them again after it. A test fills only the slots it
// needs; the others stay at id 0, which means free.
class MissionTest : public ::testing::Test {
protected:
    MissionTest() {
        GData::ResetStore();
        for (auto* slots : {&GData::mMissionAy, &GData::mTimeMissionAy})
            for (TMission& m : *slots) m.Clear();
        for (TMission& m : GData::mDailyMissionAy) m.Clear();
        for (TMission& m : GData::mWeeklyMissionAy) m.Clear();
        socket = rules_test::GreetedGameSocket(t);
        // The fake wall clock stands at 2024-01-01 00:00 UTC; the server time follows it.
        now = static_cast<std::uint32_t>(GFunction::GetUtcNowFixedServerUnix());
    }
    // The claim-all fields must be reset even when a test stops halfway: with mIsAllGetMission
    // left true, the next test's clear would be gathered into a list instead of showing its own
    // reward.
    ~MissionTest() override {
        GData::ResetStore();
        GMissionMgr::mIsAllGetMission = false;
        GMissionMgr::mAllGetRewardCount = 0;
        GMissionMgr::mAllGetRewardList.clear();
        GMissionMgr::mAllGetHasNormal = false;
        UI_MissionHint::ResetStatics();
    }

    // Assigning by id lets a test add the same rows again, as the claim-all loop does on each
    // case.
    void AddRows(std::initializer_list<TMissionData> rows) {
        for (const TMissionData& row : rows) GData::mMissionDataDic.insert_or_assign(row.ID, row);
    }
    // The condition reports (6,2) sent since the last call, as their groups of (slot, id, value).
    std::vector<std::vector<std::vector<std::uint32_t>>> Reports() {
        std::vector<std::vector<std::vector<std::uint32_t>>> out;
        // Sent(t) returns every frame since the engine started, the greeting included, so the scan
        // starts at the index kept in seen and skips other message kinds.
        const auto frames = Sent(t);
        for (std::size_t i = seen; i < frames.size(); ++i) {
            if (frames[i].main != 6 || frames[i].sub != 2) continue;
            wire::Reader r(frames[i].payload);
            std::vector<std::vector<std::uint32_t>> groups;
            // A report has four groups, each a count byte followed by its entries, and an empty
            // group still sends its zero count. In the tests below the first group carries normal
            // missions and the third daily ones.
            for (int g = 0; g < 4; ++g) {
                std::vector<std::uint32_t> group;
                const int n = r.u8();
                for (int e = 0; e < n; ++e) {
                    group.push_back(r.u8());
                    group.push_back(r.u16());
                    group.push_back(static_cast<std::uint32_t>(r.i32()));
                }
                groups.push_back(group);
            }
            out.push_back(groups);
        }
        // Moves past all frames, not just the reports, so the next call sees only what was sent
        // after this one.
        seen = frames.size();
        return out;
    }
    // Calls the handler directly with the payload alone. A main and sub pair without a line here
    // does nothing, so a test for another message needs its own line first.
    void Deliver(std::uint8_t main, std::uint8_t sub, const wire::Writer& w) {
        PacketData pd;
        pd.PushBytes(w.bytes());
        if (main == 6 && sub == 1) socket->NetMsg_006_001(pd);
        if (main == 6 && sub == 2) socket->NetMsg_006_002(pd);
        if (main == 6 && sub == 3) socket->NetMsg_006_003(pd);
        if (main == 6 && sub == 4) socket->NetMsg_006_004(pd);
    }

    engine::testkit::TestEngine t;
    QEVProtocol* socket = nullptr;
    std::uint32_t now = 0;
    // Index into Sent(t) of the first frame that Reports() has not looked at yet.
    std::size_t seen = 0;
};

using Groups = std::vector<std::vector<std::uint32_t>>;

TEST_F(MissionTest, ListReadersKeepValidEntriesAndACutListChangesNothing) {
    wire::Writer w;
    // Count 4, then slot, id and value for each entry, with slots counted from 1. Only the first
    // is kept, in index 0: slots 0 and 16 are out of range, and id 801 does not belong in this
    // list.
    w.u8(4).u8(1).u16(10).u32(5).u8(0).u16(11).u32(1).u8(16).u16(12).u32(1).u8(2).u16(801).u32(3);  // normal
    // Timed entries carry their own end time after the value. Slot 15 lands in index 14.
    w.u8(1).u8(15).u16(701).u32(7).u32(now + 60);                                                   // timed
    // Daily entries have no end time on the wire. Slot 20 lands in index 19, and the entry with id
    // 0 leaves slot 5 free.
    w.u8(2).u8(20).u16(805).u32(3).u8(5).u16(0).u32(9);                                             // daily
    PacketData pd;
    pd.PushBytes(w.bytes());
    // Has to be set before the daily list is read, because the reader copies it into the slot as
    // its end time.
    GData::mDailyEndTimeUNIX = now + 100;
    // The three readers share one packet and run in wire order. Each must consume its whole list,
    // rejected entries included, or the next one would start at the wrong byte.
    GMissionMgr::ReceiveMissionData(pd);
    GMissionMgr::ReceiveTimeMissionData(pd);
    GMissionMgr::ReceiveDailyMissionData(pd);
    EXPECT_EQ(GData::mMissionAy[0].mID, 10);
    EXPECT_EQ(GData::mMissionAy[0].nowVal, 5u);
    EXPECT_EQ(GData::mMissionAy[1].mID, 0) << "id 801 is not a normal mission";
    EXPECT_EQ(GData::mMissionAy[14].mID, 0);
    EXPECT_EQ(GData::mTimeMissionAy[14].mID, 701);
    EXPECT_EQ(GData::mTimeMissionAy[14].endTimeUNIX, now + 60.0);
    EXPECT_EQ(GData::mDailyMissionAy[19].mID, 805);
    EXPECT_EQ(GData::mDailyMissionAy[19].endTimeUNIX, now + 100.0);
    EXPECT_EQ(GData::mDailyMissionAy[4].mID, 0);

    // The bytes give count 3, slot 1 and id 20, and then end before the value. A reader that
    // stored entries as it went could put id 20 into index 0; the check expects the earlier 10.
    const std::vector<std::uint8_t> cut{3, 1, 0x14, 0};  // three entries promised, one half there
    PacketData short_;
    short_.PushBytes(cut);
    GMissionMgr::ReceiveMissionData(short_);
    EXPECT_EQ(GData::mMissionAy[0].mID, 10) << "a list cut short leaves the slots";
}

TEST_F(MissionTest, ReportsReachOnlyTheMissionsTheyAdvance) {
    // For KillMobID the first parameter is the mob wanted and 0 accepts any mob. For
    // RankWarTurnWin it is the highest number of turns that still counts.
    AddRows({Row(1, EMissionCond::KillMobID, 120, 10), Row(2, EMissionCond::KillMobID, 0, 10),
             Row(3, EMissionCond::KillMobID, 121, 10), Row(4, EMissionCond::RankWarTurnWin, 5, 3),
             Row(5, EMissionCond::TurnDamage, 0, 99999), Row(701, EMissionCond::KillMobID, 0, 10),
             Row(801, EMissionCond::KillMobID, 0, 10), Row(802, EMissionCond::KillMobID, 0, 10)});
    GData::mMissionAy[0] = {1, 0, 0, false, true, 0};
    GData::mMissionAy[1] = {2, 0, 0, false, true, 0};
    GData::mMissionAy[2] = {3, 0, 0, false, true, 0};
    GData::mMissionAy[3] = {4, 0, 0, false, true, 0};
    // The second field is the current value: 5000 is the best damage so far, well below the target
    // of 99999.
    GData::mMissionAy[4] = {5, 5000, 0, false, true, 0};
    GData::mTimeMissionAy[0] = {701, 0, static_cast<double>(now - 1), false, true, 0};  // expired
    GData::mDailyMissionAy[0] = {801, 0, 0, false, true, 0};
    // Index 10 is the first daily slot past the ten that follow mTimeDailyEndTimeUNIX, so 802 is
    // still running while 801 in index 0 has ended.
    GData::mDailyMissionAy[10] = {802, 0, 0, false, true, 0};
    GData::mDailyEndTimeUNIX = now + 100;
    GData::mTimeDailyEndTimeUNIX = now - 1;  // the first ten daily slots are over
    GData::mWeeklyEndTimeUNIX = now + 100;

    // One kill of mob 120 advances mission 1 (that mob) and mission 2 (any mob), but not mission
    // 3, which wants mob 121. The expired timed mission and daily 801 are left out, though their
    // rows would match.
    GMissionMgr::UpdateMissionCond(EMissionCond::KillMobID, 120, 1);
    // Each group is a flat run of slot, id and value. {1, 1, 1, 2, 2, 1} means slot 1, id 1, value
    // 1 and then slot 2, id 2, value 1. The daily entry shows slot 11 for index 10.
    EXPECT_EQ(Reports(), (std::vector<Groups>{{{1, 1, 1, 2, 2, 1}, {}, {11, 802, 1}, {}}}));
    // 3 turns are within the limit of 5 and 6 are not, so the two calls produce one message
    // between them.
    GMissionMgr::UpdateMissionCond(EMissionCond::RankWarTurnWin, 3, 1);
    GMissionMgr::UpdateMissionCond(EMissionCond::RankWarTurnWin, 6, 1);
    EXPECT_EQ(Reports(), (std::vector<Groups>{{{4, 4, 1}, {}, {}, {}}})) << "a win in 6 turns is not within 5";
    // A best value is compared with the one kept and not added to it. 4999 is below 5000 and sends
    // nothing; 5000 equals it and is still sent.
    GMissionMgr::UpdateMissionCond(EMissionCond::TurnDamage, 0, 4999);
    GMissionMgr::UpdateMissionCond(EMissionCond::TurnDamage, 0, 5000);
    EXPECT_EQ(Reports(), (std::vector<Groups>{{{5, 5, 5000}, {}, {}, {}}})) << "a best value below the kept one";
    GMissionMgr::UpdateMissionCond(EMissionCond::Hire, 0, 1);
    EXPECT_TRUE(Reports().empty()) << "nothing matches: nothing is sent";
}

TEST_F(MissionTest, ALevelUpAsksForEligibleMissionsInTheFreeSlots) {
    // Mission 20 needs level 99, and 22 needs mission 30, which is not cleared. That leaves 21, 23
    // and 24 eligible for two free slots.
    AddRows({Row(20, EMissionCond::RoleLV, 0, 5, 0, 99), Row(21, EMissionCond::RoleLV, 0, 5, 900),
             Row(22, EMissionCond::RoleLV, 0, 5, 30), Row(23, EMissionCond::RoleLV, 0, 5),
             Row(24, EMissionCond::RoleLV, 0, 5)});
    // Fills every normal slot with ids that have no row, so that exactly the two slots emptied
    // next are free.
    for (std::size_t i = 0; i < GData::mMissionAy.size(); ++i)
        GData::mMissionAy[i].mID = static_cast<std::uint16_t>(100 + i);
    GData::mMissionAy[1].mID = 0;
    GData::mMissionAy[4].mID = 0;
    GData::mRoleData.roleLV = 10;

    EXPECT_FALSE(GMissionMgr::ChkCanGetMission(20)) << "level too low";
    EXPECT_TRUE(GMissionMgr::ChkCanGetMission(21)) << "a prerequisite above 800 is none";
    EXPECT_FALSE(GMissionMgr::ChkCanGetMission(22)) << "prerequisite not cleared";
    EXPECT_FALSE(GMissionMgr::ChkCanGetMission(801));
    GMissionMgr::LvUpGetMission();
    const auto frames = Sent(t);
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.back().main, 6);
    EXPECT_EQ(frames.back().sub, 1);
    // Count 2, then slot and id pairs. Eligible ids go in rising order into the free slots in
    // rising order: 21 into slot 2 (index 1) and 23 into slot 5 (index 4). Mission 24 is eligible
    // too but finds no slot left.
    EXPECT_EQ(frames.back().payload, wire::Writer().u8(2).u8(2).u16(21).u8(5).u16(23).bytes());

    // Takes both free slots, so the next level-up has nothing to ask for and only the screen
    // refresh remains to be seen.
    GData::mMissionAy[1].mID = 1;
    GData::mMissionAy[4].mID = 2;
    UI_Mission::Inst()->Show(true);
    ASSERT_TRUE(UI_Mission::ExistAndVisible());
    // A refresh rebuilds the rows of the shown tab (daily), which marks its missions seen.
    GData::mDailyMissionAy[0].mID = 801;
    // The flag serves as a probe: it can only turn false here if the level-up rebuilt the rows of
    // the open screen.
    GData::mDailyMissionAy[0].isNew = true;
    GMissionMgr::LvUpGetMission();
    EXPECT_EQ(Sent(t).size(), frames.size()) << "no free slot: nothing is asked";
    EXPECT_FALSE(GData::mDailyMissionAy[0].isNew) << "the shown mission screen was refreshed";
}

TEST_F(MissionTest, ADailyClearCountsAndReportsWithoutTheBonusBit) {
    // Mission 850 counts daily clears and wants 6, so clearing 801 moves it on without finishing
    // it.
    AddRows({Row(801, EMissionCond::FinStageID, 0, 1), Row(850, EMissionCond::ClearDailyMNum, 0, 6)});
    GData::mDailyMissionAy[3] = {801, 1, 0, false, true, 0};
    GData::mDailyMissionAy[4] = {850, 0, 0, false, true, 0};
    GData::mDailyEndTimeUNIX = now + 100;
    GData::mTimeDailyEndTimeUNIX = now + 100;
    // The low seven bits hold the count and the top bit says the bonus was taken: 0x84 is 0x80
    // plus 4.
    GData::mDailyClearNum = 0x84;  // four cleared, bonus taken
    // Bit 3 stands for kind 3, the daily missions. Once 801 is cleared no daily mission is done,
    // and the bit must go.
    GData::mHasMissionDone = 0x08;

    // The arguments are kind and slot index from 0. The count is 4 of 6; with the bonus bit read
    // as part of it, 132 would pass the target.
    EXPECT_FALSE(GMissionMgr::ChkMissionDone(3, 4)) << "the bonus bit does not count as 128 clears";
    // The slot is an index from 0 here, unlike on the wire. The clear frees the slot, raises both
    // counters and reports the new count, which reaches mission 850 in slot 5.
    GMissionMgr::ReceiveClearMission(3, 3, 801);
    EXPECT_EQ(GData::mDailyMissionAy[3].mID, 0);
    // Only the count goes up, from 4 to 5; the bonus bit stays set.
    EXPECT_EQ(GData::mDailyClearNum, 0x85);
    EXPECT_EQ(GData::mDailyClearNumWeek, 1);
    EXPECT_EQ(GData::mHasMissionDone, 0);
    EXPECT_EQ(GMissionMgr::GetDailyBonusNowVal(), 5);
    EXPECT_EQ(Reports(), (std::vector<Groups>{{{}, {}, {5, 850, 5}, {}}})) << "the count 5 is reported, not 133";
    EXPECT_TRUE(GMissionMgr::ChkMissionClearMark(900)) << "ids above 800 count as marked";
    ASSERT_TRUE(UI_Reward::ExistAndVisible());
    // Row() puts the mission id in the first prize parameter, so 801 shows that the window holds
    // the prize of the cleared mission.
    EXPECT_EQ(UI_Reward::mReward1().Param(0), 801);

    GMissionMgr::ReceiveClearMission(3, 40, 0);
    EXPECT_EQ(GData::mDailyClearNum, 0x85) << "an out-of-range slot counts nothing";
}

TEST_F(MissionTest, AClaimAllShowsTheGatheredRewardsOnce) {
    AddRows(
        {Row(1, EMissionCond::RoleLV, 0, 1), Row(2, EMissionCond::RoleLV, 0, 1), Row(3, EMissionCond::RoleLV, 0, 1)});
    // The state a claim-all for three prizes starts from. While it is set, clears add to the list,
    // and the result window waits until the awaited count is used up.
    GMissionMgr::mIsAllGetMission = true;
    GMissionMgr::mAllGetRewardCount = 3;
    for (std::uint16_t id = 1; id <= 3; ++id) {
        GData::mMissionAy[id - 1u].mID = id;
        GMissionMgr::ReceiveClearMission(1, id - 1, id);
        // The window must stay closed after the first and second prize and open with the third.
        EXPECT_EQ(UI_Result::ExistAndVisible(), id == 3);
        // The clear mark is set with each reply, without waiting for the shared reward window.
        EXPECT_TRUE(GMissionMgr::ChkMissionClearMark(id));
    }
    // The three prizes are player experience, which the list merges into one entry.
    ASSERT_EQ(UI_Result::Inst()->mRewardList.size(), 1u);
    // Each row pays an amount of 1, so the merged entry shows 3, although the first parameters
    // differ.
    EXPECT_EQ(UI_Result::Inst()->mRewardList[0].Param(1), 3);
    EXPECT_TRUE(GMissionMgr::mAllGetRewardList.empty());
    UI_Result::Inst()->CloseUI();
    EXPECT_FALSE(GMissionMgr::mIsAllGetMission);
}

TEST_F(MissionTest, AClaimAllEndsWhateverItsClaimsBring) {
    // The claim-all awaits three prizes; its three replies in order (1 claimed, 0 and 2 refused), or a claim that
    // was never sent (9).
    struct Case {
        std::vector<std::uint8_t> replies;
        std::size_t listed;  // the prizes of the one list shown; 0: none
    };
    // A refused or unsent claim must still use up one of the three awaited prizes. {1, 1, 9} ends
    // on a claim that was never sent and still shows its two prizes, while {0, 2, 0} gathers
    // nothing and opens no list.
    const Case cases[] = {{{1, 0, 1}, 2}, {{1, 1, 9}, 2}, {{0, 2, 0}, 0}, {{0, 9, 1}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.replies));
        // Closes what the previous case opened, so the visibility checks speak for this case
        // alone.
        UI_Result::CloseAndDestroy();
        UI_Reward::CloseAndDestroy();
        AddRows({Row(1, EMissionCond::RoleLV, 0, 1), Row(2, EMissionCond::RoleLV, 0, 1),
                 Row(3, EMissionCond::RoleLV, 0, 1)});
        GMissionMgr::mIsAllGetMission = true;
        GMissionMgr::mAllGetRewardCount = 3;
        for (std::uint16_t id = 1; id <= 3; ++id) {
            GData::mDailyMissionAy[id - 1u].mID = id;
            const std::uint8_t reply = c.replies[id - 1u];
            // No reply will come for an unsent claim, so DropAllGetReward counts it off instead.
            // Otherwise the claim-all would wait for a third answer forever.
            if (reply == 9)
                GMissionMgr::DropAllGetReward();
            else
                Deliver(6, 3, wire::Writer().u8(reply).u8(3).u8(static_cast<std::uint8_t>(id)).u16(id));
        }
        EXPECT_EQ(UI_Result::ExistAndVisible(), c.listed > 0);
        if (c.listed > 0) {
            // The prizes are player experience, which the list merges into one entry.
            ASSERT_EQ(UI_Result::Inst()->mRewardList.size(), 1u);
            EXPECT_EQ(UI_Result::Inst()->mRewardList[0].Param(1), static_cast<std::int32_t>(c.listed));
            UI_Result::Inst()->CloseUI();
        }
        // Must hold in the case without prizes too, where there is no window whose closing could
        // end the claim-all.
        EXPECT_FALSE(GMissionMgr::mIsAllGetMission);
        EXPECT_TRUE(GMissionMgr::mAllGetRewardList.empty());
    }
    // After a claim-all that gathered nothing, the next claim shows its own prize.
    GData::mDailyMissionAy[0].mID = 1;
    // A claim with result 1, kind 3, slot 1 and id 1. If the last case had left the claim-all
    // running, this prize would go to the list and not to the single reward window.
    Deliver(6, 3, wire::Writer().u8(1).u8(3).u8(1).u16(1));
    EXPECT_TRUE(UI_Reward::ExistAndVisible());
    EXPECT_FALSE(UI_Result::ExistAndVisible());
}

TEST_F(MissionTest, CompletionReadsThePlayersStateWhereTheClientKeepsIt) {
    AddRows({Row(30, EMissionCond::RoleLV, 0, 30), Row(31, EMissionCond::MainStory, 0, 50),
             Row(32, EMissionCond::BuyBag, 4, 2)});
    GData::mMissionAy[0] = {30, 0, 0, false, true, 0};
    GData::mMissionAy[1] = {31, 0, 0, false, true, 0};
    // Mission 32 stands at 1 of 2, so its slot value alone leaves it unfinished.
    GData::mMissionAy[2] = {32, 1, 0, false, true, 0};
    GData::mRoleData.roleLV = 29;
    EXPECT_FALSE(GMissionMgr::ChkMissionDone(1, 0));
    GData::mRoleData.roleLV = 30;
    EXPECT_TRUE(GMissionMgr::ChkMissionDone(1, 0)) << "no report needed";
    GData::mNowStoryStageID = 0;
    // Cleared stages are one fewer than the current stage. For stage 0, an unsigned 0 - 1 would
    // wrap to 4294967295 and pass any target.
    EXPECT_EQ(GMissionMgr::GetSpecialNowVal(58, 0, 0), 0u) << "no story stage: none cleared, no wrap";
    EXPECT_FALSE(GMissionMgr::ChkMissionDone(1, 1));
    // Standing at stage 51 means 50 are cleared, which just meets the target of 50.
    GData::mNowStoryStageID = 51;
    EXPECT_TRUE(GMissionMgr::ChkMissionDone(1, 1));
    EXPECT_FALSE(GMissionMgr::ChkMissionDone(1, 2)) << "bag kind 4 is judged by the slot";
    // Missions 30 and 31 are done and 32 is not. All three are of kind 1, so kind 2 has nothing
    // done below.
    EXPECT_EQ(GMissionMgr::GetMissionDoneNum(1), 2);
    EXPECT_TRUE(GMissionMgr::ChkHasMissionDoneAndSet());
    EXPECT_TRUE(GMissionMgr::ChkHasMissionDone(1));
    EXPECT_FALSE(GMissionMgr::ChkHasMissionDone(2));
    // An id without a title text gives a placeholder that contains the id, not an empty string.
    EXPECT_EQ(GMissionMgr::GetMissionTitle(777), u"Mission no str.777");
}

TEST_F(MissionTest, ServerMessagesFillTheSlotsAndHintOnce) {
    AddRows({Row(1, EMissionCond::RoleLV, 0, 99), Row(2, EMissionCond::Hire, 0, 3)});
    // Count 3, then slot and id pairs without values. Slot 0 is no valid slot, so id 9 is dropped
    // and the other two go to indexes 0 and 1.
    Deliver(6, 1, wire::Writer().u8(3).u8(0).u16(9).u8(1).u16(1).u8(2).u16(2));
    EXPECT_EQ(GData::mMissionAy[0].mID, 1);
    EXPECT_TRUE(GData::mMissionAy[0].isNew);
    EXPECT_EQ(GData::mMissionAy[1].mID, 2);
    EXPECT_TRUE(GData::mIsNewMission);

    // Same four groups as a report. Slot 2 holds mission 2 and takes the value 3, which meets its
    // target and raises the hint. Slot 1 holds mission 1, not 7, so the 50 is ignored.
    Deliver(6, 2, wire::Writer().u8(2).u8(2).u16(2).u32(3).u8(1).u16(7).u32(50).u8(0).u8(0).u8(0));
    EXPECT_EQ(GData::mMissionAy[1].nowVal, 3u);
    EXPECT_EQ(GData::mMissionAy[0].nowVal, 0u) << "another id in the slot";
    ASSERT_TRUE(UI_MissionHint::IsExist());
    EXPECT_EQ(UI_MissionHint::mMissionHintList, (std::vector<std::uint16_t>{2}));
    // The value on the wire replaces the old one: 4, not 3 + 4. The mission is still complete, but
    // its hint is already listed.
    Deliver(6, 2, wire::Writer().u8(1).u8(2).u16(2).u32(4).u8(0).u8(0).u8(0));
    EXPECT_EQ(GData::mMissionAy[1].nowVal, 4u);
    EXPECT_EQ(UI_MissionHint::mMissionHintList.size(), 1u) << "one hint per mission";

    // Result 2 refuses the claim for slot 7 of kind 3. The client answers by asking for that
    // kind's list again with (6,4), and then waits for the (6,4) reply.
    Deliver(6, 3, wire::Writer().u8(2).u8(3).u8(7).u16(805));
    const auto frames = Sent(t);
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.back().main, 6);
    EXPECT_EQ(frames.back().sub, 4);
    EXPECT_EQ(frames.back().payload, (std::vector<std::uint8_t>{3})) << "the kind, not the slot";
    EXPECT_EQ(socket->WaitMainKind(), 6);
    EXPECT_EQ(socket->WaitSubKind(), 4);

    // Kind 3, the clear count with the bonus bit, two end times, then a list of one entry: slot 1,
    // id 801, value 2. The slot takes the first of the two times, now + 50.
    Deliver(6, 4, wire::Writer().u8(3).u8(0x81).u32(now + 50).u32(now + 20).u8(1).u8(1).u16(801).u32(2));
    EXPECT_EQ(GData::mDailyClearNum, 0x81);
    EXPECT_EQ(GData::mDailyMissionAy[0].mID, 801);
    EXPECT_EQ(GData::mDailyMissionAy[0].endTimeUNIX, now + 50.0);
}

TEST_F(MissionTest, ACutMissionListMessageChangesNothing) {
    struct Case {
        const char* what;
        wire::Writer message;
    };
    // Each message stops inside a different part. In the second, the normal list is complete and
    // only the timed entry lacks its end time, so the whole message has to be checked before the
    // first slot is written.
    const Case cases[] = {
        {"no part", wire::Writer()},
        {"all lists, the timed one cut", wire::Writer().u8(0).u8(1).u8(1).u16(5).u32(1).u8(1).u8(1).u16(701).u32(2)},
        {"daily, its counts cut", wire::Writer().u8(3).u8(9).u32(now + 50)},
        {"daily, its list cut", wire::Writer().u8(3).u8(9).u32(now + 50).u32(now + 20).u8(2).u8(1).u16(801).u32(2)},
        {"weekly, its list cut", wire::Writer().u8(4).u8(9).u32(now + 50).u8(7).u8(1).u8(1).u16(901)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting values that no message contains: the lists would bring ids 5, 801 and 901 and a
        // count of 9. Any early write therefore shows up in the checks. They are set again for
        // each case.
        GData::mMissionAy[0].mID = 3;
        GData::mDailyMissionAy[0].mID = 802;
        GData::mWeeklyMissionAy[0].mID = 902;
        GData::mDailyClearNum = GData::mWeeklyClearNum = GData::mDailyClearNumWeek = 1;
        GData::mDailyEndTimeUNIX = GData::mWeeklyEndTimeUNIX = GData::mTimeDailyEndTimeUNIX = 100;
        Deliver(6, 4, c.message);
        EXPECT_EQ(GData::mMissionAy[0].mID, 3);
        EXPECT_EQ(GData::mDailyMissionAy[0].mID, 802);
        EXPECT_EQ(GData::mWeeklyMissionAy[0].mID, 902);
        EXPECT_EQ(GData::mDailyClearNum, 1);
        EXPECT_EQ(GData::mWeeklyClearNum, 1);
        EXPECT_EQ(GData::mDailyClearNumWeek, 1);
        EXPECT_EQ(GData::mDailyEndTimeUNIX, 100u);
        EXPECT_EQ(GData::mWeeklyEndTimeUNIX, 100u);
        EXPECT_EQ(GData::mTimeDailyEndTimeUNIX, 100u);
        EXPECT_FALSE(UI_Mission::IsExist()) << "no screen opens for a cut message";
    }
}

}  // namespace
