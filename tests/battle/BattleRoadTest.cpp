// The game peer's battle road driven by the client: its requests written by the client's packet writer and sent over
// its connection, the road's answers delivered back and read by the client's handlers (and, for the start, by the
// client's packet reader).

#include "app/GConst.h"
#include "battle/BattlePhaseCtrl.h"
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "net/handlers/QEVProtocol.h"
#include "packet/PacketData.h"
#include "rules/EProductType.h"
#include "rules/GFunction.h"
#include "stage/GStageMgr.h"
#include "support/battle/BattleFixture.h"
#include "support/peers/BattleRoad.h"
#include "support/peers/BattleRoadClient.h"
#include "support/tables/SampleData.h"
#include "ui/battle/UI_BattleFinish.h"
#include "ui/frame/UI_MsgBox.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace BattleRoadTest {

// The client on its connection to a game server that the road answers, one exchange at a time.
struct BattleRoadDrive : battlerig::BattleFixture {
    peers::BattleRoad road;
    // Declared after the road because it is built from it: members are constructed in declaration
    // order and destroyed in reverse, so the road exists for the client's whole life.
    peers::BattleRoadClient client{t, road};
    // The answers of the latest exchange only. The next Exchange() replaces them, so a test must
    // look at a reply before it exchanges again.
    std::vector<peers::ServerPeer::Reply> replies;

    // Hands what the client sent to the road and delivers the answers; the client has read them when this
    // returns.
    void Exchange() {
        replies = client.Exchange();
        // A request the road did not answer fails the running test at the exchange that sent it.
        // The unary plus prints the byte-sized ids as numbers instead of characters.
        for (const auto& [main, sub] : client.TakeUnanswered())
            ADD_FAILURE() << "no answer for (" << +main << "," << +sub << ")";
    }

    // The stage battle start as the stage sends it: battle id, kind 2, stage id, no buffs.
    static void SendBattleStart(std::uint16_t battleID) { peers::BattleRoadClient::SendBattleStart(battleID, 20001); }

    // A battle started and its won end reported under the serial the road issued, each exchanged.
    void PlayAndSettle(std::uint16_t battleID) {
        // The start has to be exchanged before the serial can be read, since the road issues it
        // while answering. The battle id must be one the road knows: Issued() is dereferenced
        // below without a check.
        SendBattleStart(battleID);
        Exchange();
        // sendBattleEnd takes neither battle id nor serial as an argument. Both are set in
        // BattleSys's static fields by hand here, because no battle is really played.
        BattleSys::mBattleData.battleID = battleID;
        BattleSys::mBattleSN = road.Issued()->second;
        BattleSys::sendBattleEnd(true, false, {}, {});
        Exchange();
    }
};

TEST_F(BattleRoadDrive, TheStartCarriesASampleBattleUnderANewSerialAndAnUnknownBattleIsRefused) {
    SendBattleStart(4);
    Exchange();
    ASSERT_EQ(replies.size(), 1u);
    ASSERT_TRUE(road.Issued());
    const std::uint32_t sn = road.Issued()->second;
    // Read back with the client's reader.
    PacketData pd;
    // Fields must be read in the order they were written, since each Get moves the read position.
    // The first byte is 1 for an accepted start; the refusal further down is a lone 0.
    pd.PushBytes(replies[0].payload);
    EXPECT_EQ(pd.Get<std::uint8_t>(), 1);
    EXPECT_EQ(pd.Get<std::uint16_t>(), 4);
    EXPECT_EQ(pd.Get<std::uint32_t>(), sn);
    EXPECT_EQ(pd.Get<std::uint8_t>(), 1);  // win kind
    pd.Get<std::uint16_t>();
    pd.Get<std::uint16_t>();
    const auto waves = pd.Get<std::uint8_t>();
    EXPECT_EQ(waves, 2) << "an even battle id has two waves";
    for (int w = 0; w < waves; ++w) {
        // Each wave is a count of 2, then per monster a cell, a card, a byte of 1 and an AI id,
        // then the boss and drops bytes. With 6 bytes a monster, a wave takes 1 + 2 * 6 + 2 = 15
        // bytes.
        ASSERT_EQ(pd.Get<std::uint8_t>(), 2);
        for (int m = 0; m < 2; ++m) {
            // Cells are bits, not indices: 1 << 0 is 1 for the first monster and 1 << 1 is 2 for
            // the second.
            EXPECT_EQ(pd.Get<std::uint8_t>(), 1 << m) << "the first two cells";
            const auto card = pd.Get<std::uint16_t>();
            EXPECT_GE(card, 1);
            EXPECT_LE(card, 6);
            EXPECT_EQ(pd.Get<std::uint8_t>(), 1);
            const auto ai = pd.Get<std::uint16_t>();
            EXPECT_GE(ai, 1);
            EXPECT_LE(ai, 4);
        }
        EXPECT_EQ(pd.Get<std::uint8_t>(), 0);  // boss
        EXPECT_EQ(pd.Get<std::uint8_t>(), 0);  // drops
    }
    EXPECT_EQ(pd.Get<std::uint8_t>(), 0);  // explore buffs
    // These two checks pin the length from both sides: a payload too short sets the read error,
    // and one with extra bytes leaves the index short of the size.
    EXPECT_FALSE(pd.HasReadError());
    EXPECT_EQ(pd.Index(), pd.Size());
    EXPECT_FALSE(GData::mQEVSocket->IsWaitServer()) << "the reply ended the wait";

    SendBattleStart(99);
    Exchange();
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].payload, (std::vector<std::uint8_t>{0}));
    EXPECT_EQ(UI_MsgBox::Inst()->Shown().strID, QEVProtocol::kRestartText);
}

TEST_F(BattleRoadDrive, TheEndReportIsSettledOnlyForTheIssuedBattleAndSerial) {
    GData::mRoleData.BattleTeamUse = 0;
    SendBattleStart(3);
    Exchange();
    ASSERT_TRUE(road.Issued());
    BattleSys::mBattleData.battleID = 3;
    // One past the issued serial, so only the serial is wrong. The refusal must leave the issued
    // battle in place, as the serial is read from Issued() again for the second report.
    BattleSys::mBattleSN = road.Issued()->second + 1;
    BattleSys::sendBattleEnd(true, false, {}, {});
    Exchange();
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].payload, (std::vector<std::uint8_t>{1})) << "a serial the server never issued";

    BattleSys::mBattleSN = road.Issued()->second;
    // Cleared so that the 1 checked below can only come from the accepted report.
    UI_BattleFinish::mWinCheck = 0;
    BattleSys::sendBattleEnd(true, false, {}, {});
    Exchange();
    EXPECT_EQ(UI_BattleFinish::mWinCheck, 1);
    EXPECT_EQ(UI_BattleFinish::mAffection, 10);
    EXPECT_EQ(UI_BattleFinish::mCharExp, 120);
    EXPECT_EQ(UI_BattleFinish::mPlayerExp, 80);
    ASSERT_EQ(UI_BattleFinish::mRewards.size(), 1u);
    EXPECT_EQ(UI_BattleFinish::mRewards[0].itemKind, 1);
    EXPECT_EQ(UI_BattleFinish::mRewards[0].itemPraAy[1], 100);
    EXPECT_EQ(GStageMgr::mBattleWin, 1);
    // The refused report is recorded too, which makes two; only the accepted one clears the issued
    // battle.
    ASSERT_EQ(road.Reports().size(), 2u);
    EXPECT_FALSE(road.Issued()) << "settled once";
}

// A stage's own rewards come with the settle of a battle started under that stage only, after the result's own; the
// client counts a frontier stage's points reward (kind 25, first value 1) towards the points window.
TEST_F(BattleRoadDrive, AStagesOwnRewardsComeOnlyWithItsBattlesSettleAndCountAsFrontierPoints) {
    using Free = support::sample::SampleFreeStage;
    road.SetStageRewards(Free::kStage, {{25, 0, 1, 80}});
    GData::mRoleData.BattleTeamUse = 0;
    struct Case {
        const char* name;
        std::int32_t stage;
        std::size_t rewards;
        std::int32_t points;
    };
    const Case cases[] = {{"the frontier's free stage", Free::kStage, 2, 80},
                          {"a story stage", support::sample::SampleFirstStage::kStage, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Zeroed for each case, because 80 points left from the first case would break the second
        // one's expected 0.
        GData::mSaveFrontierPoint = 0;
        GStageMgr::StageID = c.stage;
        // The stage start goes straight to the road as a hand-built (7,6) frame and not through
        // the client. It has to come before the battle start, so that the battle counts as started
        // under this stage.
        const auto started =
            road.OnStageStart(wire::clientFrame(7, 6, wire::Writer().text(u"").i32(c.stage).i32(0).u8(1)));
        ASSERT_EQ(started.at(0).payload.at(0), 0) << "the stage start is taken";
        PlayAndSettle(1);
        ASSERT_EQ(UI_BattleFinish::mRewards.size(), c.rewards);
        EXPECT_EQ(UI_BattleFinish::mRewards[0].itemKind, 1) << "the result's own reward first";
        EXPECT_EQ(GData::mSaveFrontierPoint, c.points);
    }
    GStageMgr::StageID = 0;
}

struct ProgressCase {
    const char* name;
    peers::BattlePlayerProgress before;
    std::int32_t gain;
    peers::BattlePlayerProgress after;
    std::vector<std::pair<std::uint8_t, std::uint8_t>> sent;
};

// The rows show that level 1 takes 100 points and level 2 takes 200. From {1, 90} a gain of 300
// makes 390: less 100 is 290 at level 2, less 200 is 90 at level 3. Reaching a level's end exactly
// raises the level with 0 left, as {2, 0} plus 200 gives {3, 0}.
TEST_F(BattleRoadDrive, ASettledBattleRaisesThePlayersExperienceAndLevelBeforeItsResult) {
    using Sent = std::vector<std::pair<std::uint8_t, std::uint8_t>>;
    const Sent expOnly{{3, 0}, {7, 11}};
    // A rise in level sends (3,0) twice in all, whether one level or two are gained, and both come
    // before the (7,11) result.
    const Sent levelUp{{3, 0}, {3, 0}, {7, 11}};
    // clang-format off
    const ProgressCase cases[] = {
        {"a new player's first gain stays inside level 1", {1, 0},  80,  {1, 80}, expOnly},
        {"filling level 1 carries the rest into level 2",  {1, 50}, 80,  {2, 30}, levelUp},
        {"a large gain fills two levels",                  {1, 90}, 300, {3, 90}, levelUp},
        {"ending exactly on a level's end",                {2, 0},  200, {3, 0},  levelUp},
        {"no gain sends no update",                        {4, 7},  0,   {4, 7},  {{7, 11}}},
    };
    // clang-format on
    GData::mRoleData.BattleTeamUse = 0;
    for (const ProgressCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Server and client get the same starting progress, since both are compared with the same
        // expected values after the settle.
        road.SetProgress(c.before);
        GData::mRoleData.roleLV = c.before.level;
        GData::mRoleData.roleExp = c.before.exp;
        UI_BattleFinish::PLAYER_LAST_LEVEL = 0;
        peers::BattleStageResult result;
        result.playerExp = c.gain;
        road.SetStageResult(result);
        PlayAndSettle(1);
        Sent sent;
        for (const auto& r : replies) sent.emplace_back(r.main, r.sub);
        EXPECT_EQ(sent, c.sent);
        EXPECT_EQ(road.PlayerProgress(), c.after);
        EXPECT_EQ(GData::mRoleData.roleExp, c.after.exp) << "the client holds what the server keeps";
        EXPECT_EQ(GData::mRoleData.roleLV, c.after.level);
        if (c.after.level != c.before.level) {
            EXPECT_EQ(UI_BattleFinish::PLAYER_LAST_LEVEL, c.before.level) << "the finish screen's wind-back start";
        }
        EXPECT_EQ(UI_BattleFinish::mPlayerExp, c.gain);
    }
}

struct MeetCase {
    const char* name;
    bool variant;
    std::uint16_t battleID;
    std::vector<std::pair<std::uint8_t, std::uint8_t>> sent;
    std::int32_t affection;
    std::size_t rewards;
};

// The stage-1 variant tells the new character before the settle, which rewards its card and raises the affection;
// only stage 1's battle, only when switched on.
TEST_F(BattleRoadDrive, TheMeetVariantReportsStage1sRewardedCharacterNewBeforeItsSettle) {
    using V = peers::BattleMeetVariant;
    const std::uint16_t first = support::sample::SampleFirstStage::kBattle;
    // clang-format off
    const MeetCase cases[] = {
        {"off: the plain settle",                false, first, {{3, 0}, {7, 11}},          10,           1},
        {"on: stage 1's battle",                 true,  first, {{2, 15}, {3, 0}, {7, 11}}, V::kAffection, 2},
        {"on: another battle settles as before", true,  3,     {{3, 0}, {7, 11}},          10,           1},
    };
    // clang-format on
    GData::mRoleData.BattleTeamUse = 0;
    std::vector<std::string> log;
    road.SetLog([&log](const std::string& line) { log.push_back(line); });
    for (const MeetCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied so that the character counts as new in the case that meets it and is not left
        // over from an earlier one.
        GData::mPlayerCollectData.clear();
        log.clear();
        // Experience would add up across the cases otherwise: the default gain is 80, so a second
        // settle from level 1 reaches 160, passes the 100 of level 1 and sends one more (3,0) than
        // expected.
        road.SetProgress({});
        road.SetMeetVariant(c.variant);
        PlayAndSettle(c.battleID);
        std::vector<std::pair<std::uint8_t, std::uint8_t>> sent;
        for (const auto& r : replies) sent.emplace_back(r.main, r.sub);
        EXPECT_EQ(sent, c.sent);
        EXPECT_EQ(UI_BattleFinish::mAffection, c.affection);
        ASSERT_EQ(UI_BattleFinish::mRewards.size(), c.rewards);
        // The first expected answer doubles as the sign that this case meets the character, so the
        // row needs no field of its own for it.
        const bool met = c.sent.front() == std::pair<std::uint8_t, std::uint8_t>{2, 15};
        EXPECT_EQ(log.size(), met ? 2u : 0u);
        if (!met) continue;
        EXPECT_EQ(replies[0].payload, (std::vector<std::uint8_t>{V::kNewCharacter, 0, 0, 0})) << "met, no affection";
        ASSERT_TRUE(GData::mPlayerCollectData.contains(V::kNewCharacter)) << "the client took it as new";
        EXPECT_EQ(GData::mPlayerCollectData.at(V::kNewCharacter).kizuna, 0);
        const TCommItemData& card = UI_BattleFinish::mRewards.back();
        EXPECT_EQ(card.itemKind, V::kCardKind);
        EXPECT_EQ(card.itemPraAy[0], V::kNewCharacter);
    }
}

TEST_F(BattleRoadDrive, TheMeetVariantsTablesMakeStage1sAllClearRewardTheNewCharactersSkill) {
    using V = peers::BattleMeetVariant;
    support::sample::TableFiles files = support::sample::sampleTables(support::sample::kSmall);
    // A copy from before the edit, for the comparison below. Using at() there also turns a table
    // added by the edit into a failure, as it throws for an unknown name.
    const support::sample::TableFiles plain = files;
    V::EditTables(files);
    for (const auto& [name, bytes] : files) {
        if (name == GConst::FILE_NAME_STAGE_DATA) continue;
        EXPECT_EQ(bytes, plain.at(name)) << name;
    }
    support::sample::loadIntoStore(files);
    const TCommItemData& reward = GFunction::GetStageData(support::sample::SampleFirstStage::kStage).clearReward;
    EXPECT_EQ(reward.itemKind, V::kSkillKind);
    EXPECT_EQ(reward.itemPraAy[0], V::kNewCharacter);
    EXPECT_EQ(reward.itemPraAy[1], V::kSkillIndex);
    EXPECT_EQ(GFunction::GetStageData(support::sample::SampleMapStage::kStage).clearReward.itemKind, 1)
        << "the other stages as generated";
}

TEST_F(BattleRoadDrive, ContinuesArePaidWithARebornWaterWhileOneIsLeftOrWithTheProductsPrice) {
    GStageMgr::StageID = 20001;
    road.SetRebornWater(1);
    SendBattleStart(1);
    Exchange();
    BattleSys::mBattleData.battleID = 1;
    BattleSys::mBattleSN = road.Issued()->second;
    BattleSys::SendUseRebornWater();
    Exchange();
    EXPECT_EQ(replies.at(0).payload, (std::vector<std::uint8_t>{0}));
    EXPECT_EQ(road.RebornWater(), 0u);
    EXPECT_EQ(BattleSys::mRebornCount, 1) << "the client continued";
    BattleSys::SendUseRebornWater();
    Exchange();
    EXPECT_EQ(replies.at(0).payload, (std::vector<std::uint8_t>{1})) << "none left";
    EXPECT_EQ(BattleSys::mRebornCount, 1);

    bool priced = false;
    // The price has to come from the road first: the exchange delivers it, and the steps after it
    // let the client run the callback before priced is checked.
    GFunction::CheckAskProduct(EProductType::BattleReborn, [&] { priced = true; });
    Exchange();
    t.step(2);
    EXPECT_TRUE(priced);
    EXPECT_EQ(GFunction::GetStoreSave(EProductType::BattleReborn).Price, peers::BattleRoad::kContinuePrice);
    BattleSys::SendUseCrystalReborn();
    Exchange();
    EXPECT_EQ(replies.at(0).payload, (std::vector<std::uint8_t>{0, 12, 0}));
    EXPECT_EQ(BattleSys::mRebornCount, 2);
    // Counts both ways of paying, one by water and one by price. The refused request is not
    // counted.
    EXPECT_EQ(road.ContinuesGiven(), 2);
}

TEST_F(BattleRoadDrive, ThePartnerIsAnNpcCardOfTheSample) {
    auto request = std::make_shared<PacketData>();
    request->Push<std::uint32_t>(100001);
    request->SendMsg(15, 25, false);
    Exchange();
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].payload, (std::vector<std::uint8_t>{0, 0, 1, 0, 1, 0, 1}));
    EXPECT_FALSE(t.log().contains(engine::LogLevel::Error, "(15,25)")) << "the client read it whole";
}

}  // namespace BattleRoadTest
