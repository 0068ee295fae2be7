// Supplies and stage buffs: costs lowered by buffs and team skills but never below 1, the shortage check that
// shows one box, the refill, the gain text, and the buff lists: offered, added, refreshed by id, counted down,
// cleaned up, queried and written into requests.

#include "packet/PacketData.h"
#include "stage/EvtBoardFixture.h"
#include "ui/frame/UI_MsgBox.h"

namespace MapResBuffTest_cpp {

using stage_test::EvtBoardTest;
const std::vector<std::string> kOpen = {".....", ".....", ".....", ".....", "....."};

class MapResBuffTest : public EvtBoardTest {
public:
    void SetUp() override {
        EvtBoardTest::SetUp();
        // The first point, (3, 4), is the position that offers made without an index carry later
        // on.
        Play(kOpen, {{3, 4}, {0, 0}});
        // Skills: 10 food cost -2 (10 turns), 11 water cost -5, 12 range +2, 13 pause move, 14 a battle buff.
        const std::vector<std::tuple<std::uint16_t, std::uint16_t, std::uint16_t, std::uint16_t>> skills = {
            {10, 1001, 2, 10}, {11, 1002, 5, 4}, {12, 2004, 2, 3}, {13, 2005, 1, 2}, {14, 7, 30, 5}};
        // Strength goes into parameter 0 and turns into parameter 2. The effect id, not the skill
        // id, is what the buff queries look for.
        for (const auto& [id, eff, strength, turns] : skills) {
            TSkill s;
            s.skillID = id;
            s.skillEffID = eff;
            s.skillPar[0] = strength;
            s.skillPar[2] = turns;
            GData::mSkillDic[id] = s;
        }
    }
    // Returns a copy of the shared offer, so a test can keep it while a later offer replaces the
    // static one. AddBuff takes only the buff offered last, hence the call before each new id.
    TStageBuff Offer(std::uint16_t id, std::int32_t selIdx = -1) {
        mgr->SetTempBuff(id, selIdx);
        return GStageAdvMgr::mTempBuff;
    }
};

TEST_F(MapResBuffTest, CostsPerMoveStayAtLeastOne) {
    struct Case {
        std::array<std::int32_t, 2> base;
        std::vector<std::uint16_t> buffs;
        std::array<std::int32_t, 3> cost;  // food, water, oil
    };
    // Water 3 - 5 would be negative and becomes 1, food 5 - 2 is 3, and a base of 0 is raised to 1
    // even without a buff. Oil has no base here and stays 0.
    for (const Case& c : {Case{{3, 3}, {}, {3, 3, 0}}, Case{{3, 3}, {11}, {3, 1, 0}}, Case{{5, 3}, {10, 11}, {3, 1, 0}},
                          Case{{0, 0}, {}, {1, 1, 0}}}) {
        // Buffs and base costs are static and would carry over from the row before.
        GStageAdvMgr::mBuffList.clear();
        GStageAdvMgr::mMoveCost = c.base;
        for (std::uint16_t id : c.buffs) {
            Offer(id);
            mgr->AddBuff(id, true);
        }
        EXPECT_EQ((std::array<std::int32_t, 3>{GStageAdvMgr::GetMoveCost(0), GStageAdvMgr::GetMoveCost(1),
                                               GStageAdvMgr::GetMoveCost(2)}),
                  c.cost)
            << c.base[0] << "/" << c.base[1] << " with " << c.buffs.size() << " buffs";
    }
}

TEST_F(MapResBuffTest, ShortSuppliesShowOneBoxAndARefillAddsTheMaximum) {
    // The quotas are the maximum of food and water: the amount a refill adds and the number after
    // the slash in the gain text.
    GStageMgr::mStageStepData.mapMoveQuotaAy = {40, 40};
    GStageAdvMgr::mMoveCost = {3, 3};
    struct Case {
        std::array<std::int32_t, 2> now;
        bool enough;
        bool boxShown;
    };
    // One supply below its cost of 3 is enough to fail, whichever it is; exactly 3 still passes.
    for (const Case c : {Case{{2, 9}, false, true}, Case{{9, 2}, false, true}, Case{{3, 3}, true, false}}) {
        GStageAdvMgr::mResNow = c.now;
        // A box left by the previous row would make IsExist true for this one, so it is closed and
        // the engine gets a step before the check.
        if (UI_MsgBox::IsExist()) UI_MsgBox::CloseAndDestroy();
        t.step();
        EXPECT_EQ(GStageAdvMgr::ChkResEnough(true), c.enough);
        EXPECT_EQ(UI_MsgBox::IsExist(), c.boxShown) << c.now[0] << "/" << c.now[1];
    }
    EXPECT_FALSE(GStageAdvMgr::ChkRes(false, 2)) << "no oil is kept";
    GStageAdvMgr::mResNow = {2, 50};
    // A refill adds the quota instead of filling up to it: 2 + 40 = 42 and 50 + 40 = 90. The call
    // for oil changes neither.
    GStageAdvMgr::FullRes(0);
    GStageAdvMgr::FullRes(1);
    GStageAdvMgr::FullRes(2);
    EXPECT_EQ(GStageAdvMgr::mResNow, (std::array<std::int32_t, 2>{42, 90})) << "above the maximum stays";
    GStageAdvMgr::mResNow = {1, 0};
    // Taking 3 from 1 and from 0 stops at 0.
    GStageAdvMgr::DelMoveCost();
    EXPECT_EQ(GStageAdvMgr::mResNow, (std::array<std::int32_t, 2>{0, 0}));
    GStageAdvMgr::mResNow = {12, 0};
    // Only a real gain is coloured; a gain of 0 repeats the plain number. The text merely previews
    // the gain: food is still 12 afterwards, which gives the 12 / 40 = 0.3 below.
    EXPECT_EQ(GStageAdvMgr::GetAddResMsgStr(EResKind::Food, 10), u"12/40 \u2192 [c][00FF00]22[-][/c]/40");
    EXPECT_EQ(GStageAdvMgr::GetAddResMsgStr(EResKind::Water, 0), u"0/40 \u2192 0/40");
    EXPECT_EQ(GStageAdvMgr::GetAddResMsgStr(EResKind::Oil, 5), u"0/0 \u2192 [c][00FF00]5[-][/c]/0");
    EXPECT_FLOAT_EQ(GStageAdvMgr::GetResPercent(EResKind::Food), 0.3f);
    // Oil has a maximum of 0, and its share is 0 instead of a division by it.
    EXPECT_FLOAT_EQ(GStageAdvMgr::GetResPercent(EResKind::Oil), 0.0f);
}

TEST_F(MapResBuffTest, BuffsAreOfferedAddedCountedAndCleanedUp) {
    EXPECT_EQ(Offer(99).mBuffSkillID, 0) << "a skill without turns offers nothing";
    const TStageBuff food = Offer(10);
    EXPECT_EQ(food.mSkillEffID, 1001);
    EXPECT_EQ(food.mNowTurn, 10);
    EXPECT_EQ(food.posX, 3);
    EXPECT_EQ(food.posY, 4);
    mgr->AddBuff(10, true);
    // One turn is used up first, so that the second add has something to restore to 10.
    GStageAdvMgr::UpdateBuffTurn();
    mgr->AddBuff(10, true);
    ASSERT_EQ(GStageAdvMgr::mBuffList.size(), 1u) << "the same id only refreshes its moves";
    EXPECT_EQ(GStageAdvMgr::mBuffList[0].mNowTurn, 10);
    mgr->AddBuff(11, true);
    // The offer still holds skill 10, so asking for 11 adds nothing.
    EXPECT_EQ(GStageAdvMgr::mBuffList.size(), 1u) << "only the offered buff is added";

    Offer(12);
    mgr->AddBuff(12, true);
    std::uint16_t strength = 0;
    // The result is the number of turns left; the strength comes back through the second argument.
    EXPECT_EQ(GStageAdvMgr::ChkHasEffBuff(2004, strength), 3);
    EXPECT_EQ(strength, 2);
    EXPECT_EQ(GStageAdvMgr::ChkBonusMoveRange(), 2);
    for (int i = 0; i < 3; ++i) GStageAdvMgr::UpdateBuffTurn();
    EXPECT_EQ(GStageAdvMgr::ChkBonusMoveRange(), 0) << "an expired buff gives nothing";
    mgr->PlayerShowPathRange(true);
    EXPECT_EQ(mgr->mPlayer->BonusMoveRange(), 0);

    Offer(13);
    // With false the buff goes to the other list, which is why mBuffList still counts two entries
    // below.
    mgr->AddBuff(13, false);
    EXPECT_EQ(GStageAdvMgr::ChkPauseMove(), 2);
    EXPECT_EQ(mgr->GetBuffIDByIdx(0, false), 13);
    // An index past the end gives 0.
    EXPECT_EQ(mgr->GetBuffNowTurnByIdx(5, false), 0);
    EXPECT_EQ(mgr->ChkSameEffBuff(10, true), -1) << "its own id is no other buff";

    // [food 6 left, range 0 left] + [pause 2 left]: a refresh without the flag keeps all, with it drops the range.
    mgr->RefreshBuff();
    EXPECT_EQ(GStageAdvMgr::mBuffList.size(), 2u);
    // The flag is used up by the refresh that acts on it. Until then expired buffs stay in their
    // list and merely have no effect.
    mgr->mIsNeedRefreshBuff = true;
    mgr->RefreshBuff();
    ASSERT_EQ(GStageAdvMgr::mBuffList.size(), 1u);
    EXPECT_EQ(GStageAdvMgr::mBuffList[0].mBuffSkillID, 10);
    EXPECT_FALSE(mgr->mIsNeedRefreshBuff);
    // Index 7 is outside the list and is ignored; index 0 then removes the last buff.
    mgr->RemoveBuff(7, true);
    mgr->RemoveBuff(0, true);
    EXPECT_TRUE(GStageAdvMgr::mBuffList.empty());

    TCommItemData pauseItem;
    // The first parameter names a skill, and that skill's effect decides: 13 has the pause effect
    // 2005, 12 only the range effect 2004.
    pauseItem.itemKind = 7;
    pauseItem.itemPraAy = {13, 0};
    EXPECT_TRUE(GStageAdvMgr::ChkStopBuff(pauseItem));
    pauseItem.itemPraAy = {12, 0};
    EXPECT_FALSE(GStageAdvMgr::ChkStopBuff(pauseItem));
}

TEST_F(MapResBuffTest, OnlyActiveBattleBuffsAreWritten) {
    // Writes into a fresh packet on each call and returns just the bytes written.
    const auto block = [] {
        PacketData pd;
        GStageAdvMgr::PushBuffMsg(pd);
        return std::vector<std::uint8_t>(pd.Data().begin(), pd.Data().begin() + pd.Size());
    };
    EXPECT_EQ(block(), (std::vector<std::uint8_t>{0, 0}));
    Offer(10);
    mgr->AddBuff(10, true);
    EXPECT_EQ(block(), (std::vector<std::uint8_t>{0, 0})) << "a map-only effect is never sent";
    Offer(14);
    mgr->AddBuff(14, true);
    // Moved after the first buff was added: that one keeps (3, 4), and the next offer takes (1,
    // 2).
    mgr->mPlayer->SetNowPos(1, 2);
    Offer(14, 1);
    GStageAdvMgr::mDebuffList.push_back(GStageAdvMgr::mTempBuff);
    // Two groups, each led by its count: one buff at (3, 4), then one debuff at (1, 2). Skill 10
    // is still in the buff list but is left out of the count too.
    EXPECT_EQ(block(), (std::vector<std::uint8_t>{1, 3, 4, 1, 1, 2, 2}));
}

}  // namespace MapResBuffTest_cpp
