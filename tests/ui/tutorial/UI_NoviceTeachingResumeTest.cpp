// A returning novice's resume point, the purse and team the tutorial lends, its HP locks and SP gains and the stage
// that the novice lacks the action points for.
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "data/GPlayerPrefs.h"
#include "net/NetTestUtil.h"
#include "rules/GFunction.h"
#include "rules/RulesTestUtil.h"
#include "support/tables/GuideSample.h"
#include "support/ui/ScreenCaptureTest.h"
#include "ui/frame/EPage.h"
#include "ui/frame/GUIUpdate.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/home/UI_Home.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ui_novice_resume_test {

using T = UI_NoviceTeaching;
using Bytes = std::vector<std::uint8_t>;

class NoviceResumeTest : public ui_test::ScreenCaptureTest {
protected:
    void SetUp() override {
        StartScreens(1001);
        T::ResetState();
        rules_test::GreetedGameSocket(t);
        // The records the resume points load that the first segments' samples do not carry.
        for (const std::uint16_t id : {202, 203, 221}) {
            TNoviceTeachData d;
            d.id = id;
            d.stepData.resize(12);
            GData::mNoviceTeachData[id] = d;
        }
        GData::mNoviceStep = 3;
        GData::BattleTeam[0].charIdx.fill(-1);
        GData::BattleTeam[1].charIdx.fill(-1);
        BattleSys::teamIdx = 0;
    }
    void TearDown() override {
        T::CloseAndDestroy();
        UI_Home::CloseAndDestroy();
        T::ResetState();
        BattleSys::teamIdx = 0;
        EndScreens();
    }

    std::vector<Bytes> SentOf(std::uint8_t main, std::uint8_t sub) {
        std::vector<Bytes> out;
        for (const auto& f : rules_test::Sent(t))
            if (f.main == main && f.sub == sub) out.push_back(f.payload);
        return out;
    }

    int Lines(const std::string& text) {
        int n = 0;
        for (const auto& line : t.log().lines())
            if (line.text.find(text) != std::string::npos) ++n;
        return n;
    }

    static TCharacterData Card(std::uint8_t bagIndex) {
        TCharacterData c;
        c.CardID = 1;
        c.BagIndex = bagIndex;
        return c;
    }
};

TEST_F(NoviceResumeTest, EachServerStateResumesAtItsPoint) {
    struct Row {
        const char* name;
        std::int32_t stage;
        std::uint8_t stageStat;
        int cards;
        std::int32_t teamSlot1;
        T::ResumePoint point;
        std::uint16_t record;
        std::int32_t step, subStep;
        const char* runs;  // the log line of the function run once the overlay has loaded, else the page it opened
        EPage page;
        bool autoBattleSet;
    };
    // clang-format off
    const Row rows[] = {
        {"stage 1 not entered",        1, 0, 1, -1, T::ResumePoint::A, 0,   102,    -1, "story 101", EPage::NONE,  true},
        {"stage 1 entered",            1, 2, 1, -1, T::ResumePoint::B, 205, 501,    -1, "",          EPage::HOME,  true},
        {"stage 2",                    2, 0, 3, 2,  T::ResumePoint::C, 221, 221001, -1, "",          EPage::HOME,  false},
        {"one card",                   5, 0, 1, -1, T::ResumePoint::D, 202, 201,    0,  "",          EPage::LOCAL, false},
        {"team 0 without slot 1",      5, 0, 2, 0,  T::ResumePoint::E, 203, 300,    -1, "",          EPage::HOME,  false},
        {"set up",                     5, 0, 2, 2,  T::ResumePoint::F, 203, 316,    10, "",          EPage::HOME,  false},
    };
    // clang-format on
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        T::ResetState();
        T::mCurrentStep = 3;
        GData::mIsNovice = false;
        GData::mNowStoryStageID = r.stage;
        GData::mNowStoryStageStat = r.stageStat;
        GData::PlayerCharacterBag.clear();
        for (int i = 0; i < r.cards; ++i) GData::PlayerCharacterBag.push_back(Card(static_cast<std::uint8_t>(i + 1)));
        GData::BattleTeam[0].charIdx[1] = r.teamSlot1;
        GPlayerPrefs::IsAiOn(true);
        GPlayerPrefs::IsAiFatal(false);
        GPlayerPrefs::IsAiTwice(true);
        const int before = r.runs[0] ? Lines(r.runs) : 0;
        EXPECT_EQ(T::GetResumePoint(), r.point);
        EXPECT_FALSE(T::CheckNoviceCompletion(true));
        EXPECT_TRUE(GData::mIsNovice);
        // Never in the frame the resume ran in.
        if (r.runs[0]) {
            EXPECT_EQ(Lines(r.runs), before);
        }
        ASSERT_TRUE(t.stepUntil([] { return T::IsExist() && T::Inst()->mIsInitialized; }, 300));
        t.step(3);
        EXPECT_EQ(T::mCurrentData.id, r.record);
        EXPECT_EQ(T::mCurrentStep, r.step);
        EXPECT_EQ(T::mCurrentSubStep, r.subStep);
        if (r.runs[0]) {
            EXPECT_EQ(Lines(r.runs), before + 1);
        } else {
            EXPECT_EQ(UI_MainBottom::NowLvAPage().Page, r.page);
        }
        // Case A played the second story after reporting progress 1.
        if (r.point == T::ResumePoint::A) {
            EXPECT_EQ(SentOf(7, 1), (std::vector<Bytes>{{1, 255}}));
        }
        EXPECT_EQ(GPlayerPrefs::IsAiOn(), !r.autoBattleSet);
        EXPECT_EQ(GPlayerPrefs::IsAiFatal(), r.autoBattleSet);
        EXPECT_EQ(GPlayerPrefs::IsAiTwice(), !r.autoBattleSet);
        T::CloseAndDestroy();
        t.step(3);
    }
}

TEST_F(NoviceResumeTest, WithoutContinueOrPastTheTutorialNothingStarts) {
    GData::mNowStoryStageID = 5;
    GData::PlayerCharacterBag = {Card(1)};
    EXPECT_TRUE(T::CheckNoviceCompletion(false));
    EXPECT_TRUE(GData::mIsNovice);
    t.step(5);
    EXPECT_FALSE(T::IsExist());
    EXPECT_EQ(T::mCurrentData.id, 0);

    GData::mIsNovice = false;
    GData::mNoviceStep = 8;
    EXPECT_TRUE(T::CheckNoviceCompletion(true));
    EXPECT_FALSE(GData::mIsNovice);
    t.step(5);
    EXPECT_FALSE(T::IsExist());

    // A record the table lacks: logged, and the game opens as usual.
    GData::mNoviceStep = 3;
    GData::mNoviceTeachData.erase(202);
    EXPECT_TRUE(T::CheckNoviceCompletion(true));
    EXPECT_EQ(Lines("no Guide record 202"), 1);
    t.step(5);
    EXPECT_FALSE(T::IsExist());
}

TEST_F(NoviceResumeTest, TheLentTeamFillsSlotsTwoToSixOnceAndLeavesEmptySlots) {
    GData::PlayerCharacterBag = {Card(1)};
    GData::PlayerItemBag.resize(3);
    GData::BattleTeam[0].charIdx[0] = 1;
    T::PresetNoviceTeamMemberData();
    T::PresetNoviceTeamMemberData();
    ASSERT_EQ(GData::PlayerCharacterBag.size(), 6u);
    const std::uint16_t ids[] = {45008, 45006, 45007, 45004, 45009};
    for (std::size_t slot = 2; slot <= 6; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(GData::BattleTeam[0].charIdx[slot], static_cast<std::int32_t>(slot + 1));
        const TCharacterData c = GFunction::FindCharacterByIndex(static_cast<std::int32_t>(slot + 1));
        EXPECT_EQ(c.CardID, ids[slot - 2]);
        EXPECT_EQ(c.Level, 10);
        EXPECT_EQ(c.Exp, 0u);
    }
    EXPECT_EQ(GData::BattleTeam[0].charIdx[0], 1);
    EXPECT_EQ(GData::BattleTeam[0].charIdx[1], -1);
    ASSERT_EQ(GData::PlayerItemBag.size(), 1u);
    EXPECT_EQ(GData::PlayerItemBag[0].ItemId, 1);
    EXPECT_EQ(GData::PlayerItemBag[0].ItemCount, 1);
    EXPECT_EQ(GData::PlayerItemBag[0].Index, 1);

    T::RemoveNoviceTeamMemberData();
    EXPECT_EQ(GData::PlayerCharacterBag.size(), 1u);
    for (std::size_t slot = 2; slot <= 6; ++slot) EXPECT_EQ(GData::BattleTeam[0].charIdx[slot], -1);
    EXPECT_EQ(GData::BattleTeam[0].charIdx[0], 1);
    EXPECT_TRUE(GData::PlayerItemBag.empty());

    // The current team is the battle's, not always team 0; one that does not exist is left alone.
    BattleSys::teamIdx = 1;
    T::PresetTeamMemberData(2, 45008);
    EXPECT_EQ(GData::BattleTeam[1].charIdx[2], 3);
    BattleSys::teamIdx = 7;
    T::PresetTeamMemberData(3, 45006);
    EXPECT_EQ(GData::PlayerCharacterBag.size(), 2u);
}

TEST_F(NoviceResumeTest, SpGainsFollowTheScriptStep) {
    struct Row {
        std::uint16_t record;
        std::int32_t step;
        std::int32_t atk, hit;
    };
    // clang-format off
    const Row rows[] = {
        {201, 201004, -1, -1}, {201, 201005, 15, -1}, {201, 201016, 15, -1}, {201, 201017, -1, -1},
        {201, 20, 17, 17},     {201, 9, -1, 20},      {205, 9, -1, -1},      {205, 20, 17, -1},
        {201, 10, -1, -1},
    };
    // clang-format on
    GData::mIsNovice = true;
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.record << "/" << r.step);
        T::mCurrentData.id = r.record;
        T::mCurrentStep = r.step;
        EXPECT_EQ(T::GetNoviceAddSpAtk(), r.atk);
        EXPECT_EQ(T::GetNoviceAddSpHit(), r.hit);
    }
}

// HP locks: a fighter brought to 0 HP or below stands at 1 where the script needs it standing; one above 0 is left
// as it is. The guided battle holds its enemies until the steps of their falls: nobody at the first attack, any but
// the one the second attack fells, everyone until the hit in the air and through the second wave's fatal skills.
TEST_F(NoviceResumeTest, HpLocksHoldTheFightersTheScriptNeedsStanding) {
    struct Row {
        std::uint16_t record;
        std::int32_t step;
        std::uint8_t idx;
        bool held;
    };
    // clang-format off
    const Row rows[] = {
        {201, 3, 0, true},       {201, 201005, 6, true},  {201, 201005, 7, false}, {201, 201006, 6, false},
        {201, 201007, 6, true},  {205, 221010, 1, false}, {205, 221010, 2, true},  {221, 221010, 0, true},
        {205, 521, 6, false},    {205, 522, 6, true},     {205, 526, 7, true},     {205, 527, 6, false},
        {205, 527, 7, false},    {205, 528, 7, true},     {205, 539, 6, true},     {205, 540, 7, false},
        {205, 541, 6, true},     {205, 554, 6, true},     {205, 555, 6, false},    {205, 524, 0, false},
        {201, 524, 6, false},
    };
    // clang-format on
    GData::mIsNovice = true;
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.record << "/" << r.step << " model " << int(r.idx));
        T::mCurrentData.id = r.record;
        T::mCurrentStep = r.step;
        TCharacter_BattleData& fighter = r.idx < BattleConst::MAX_PEOPLE_NUM
                                             ? BattleSys::BattleTeam[r.idx]
                                             : BattleSys::EnemyTeam[BattleSys::modelToTeamIdx(r.idx)];
        fighter.Hp_Now = -40;
        T::CheckLockHp(r.idx);
        EXPECT_EQ(fighter.Hp_Now, r.held ? 1 : -40);
        fighter.Hp_Now = 15;
        T::CheckLockHp(r.idx);
        EXPECT_EQ(fighter.Hp_Now, 15);
    }
    // Outside the tutorial nothing is held.
    GData::mIsNovice = false;
    T::mCurrentData.id = 205;
    T::mCurrentStep = 522;
    BattleSys::EnemyTeam[0].Hp_Now = 0;
    T::CheckLockHp(6);
    EXPECT_EQ(BattleSys::EnemyTeam[0].Hp_Now, 0);
}

// The lent purse is shown, not stored: the store keeps the server's count, and every store check reads that.
TEST_F(NoviceResumeTest, TheFirstGachasPurseHoldsWhileTheServerCountsCrystals) {
    GData::mIsNovice = true;
    T::mCurrentData.id = 202;
    struct Row {
        std::int32_t step;
        std::uint32_t shown;
    };
    for (const Row& r : {Row{203, 40}, Row{204, 2600}, Row{205, 2600}, Row{206, 40}}) {
        T::mCurrentStep = r.step;
        GUIUpdate::UpdateGem(40, 0, true);
        EXPECT_EQ(GUIUpdate::ShownFreeMoney(), r.shown) << r.step;
        EXPECT_EQ(GData::mRoleData.freeMoney, 40u) << r.step;
    }
    T::SetFreeMoney();
    EXPECT_EQ(GUIUpdate::ShownFreeMoney(), 2600u);
    EXPECT_EQ(GFunction::CrystalsHeld(), 40u);
    EXPECT_FALSE(GFunction::IsCrystalEnough(100, nullptr, nullptr, nullptr, EProductType::All, {}))
        << "the lent crystals buy nothing in the store";
    T::ResetFreeMoney();
    EXPECT_EQ(GUIUpdate::ShownFreeMoney(), 100u);
    T::mCurrentStep = 2081;
    GUIUpdate::UpdateGem(30, 0, false);
    EXPECT_EQ(GUIUpdate::ShownFreeMoney(), 30u) << "the server's next count shows";
}

// The stage-cost check shows 60114 to a novice; its button retries the first battle's stage start once the
// action points are in, and does nothing at a step without a retry.
TEST_F(NoviceResumeTest, NoActionPointsRetriesTheStageStartAfterThePropertyArrives) {
    GData::mIsNovice = true;
    T::Inst()->Show(true);
    Loaded<T>();
    T::SetData(GData::mNoviceTeachData.at(support::sample::guide::kFirstBattle));
    GData::mStageDic[1].energyCost = 6;
    GData::mRoleData.nowAct = 0;
    GData::mRoleData.maxAct = 10;
    for (const std::int32_t step : {7, 1}) {
        SCOPED_TRACE(step);
        T::mCurrentStep = step;
        bool enough = true;
        GFunction::ChkStageCost(1, enough, nullptr, nullptr);
        EXPECT_FALSE(enough);
        ASSERT_TRUE(UI_MsgBox::Inst()->IsShow());
        EXPECT_EQ(UI_MsgBox::Inst()->Shown().msgStr, T::GetNoviceNoApExceptionStr());
        EXPECT_EQ(UI_MsgBox::Inst()->Shown().buttonCount, 1);
        EXPECT_TRUE(UI_MsgBox::Inst()->PressButton(UI_MsgBox::EButton::Ok));
        t.step(3);
    }
    // Only the retry at step 1 asked for the property; the stage start waits for its answer.
    EXPECT_EQ(SentOf(3, 0), (std::vector<Bytes>{{1, 0}}));
    EXPECT_TRUE(SentOf(7, 6).empty());
    const Bytes ap{1, 0, 6, 0};
    std::vector<std::uint8_t> reply = wire::serverFrame(3, 0, ap);
    wire::scramble(reply, Secrets::Get().COMMAND_XOR_BYTE);
    t.net().endpoint(rules_test::kHost, rules_test::kPort).peer().deliver(reply);
    t.step(5);
    EXPECT_EQ(T::mCurrentStep, 1);
    EXPECT_EQ(SentOf(7, 6).size(), 1u);
}

}  // namespace ui_novice_resume_test
