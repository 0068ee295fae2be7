// The defence peer's replies read by the client's own handlers: the cities' guilds and events, an event's state,
// the guild and personal boards, a guild-mate's team and the own guild's record; and its battle start and end through
// the battle road, the end's points going to the player and the guild.

#include "data/GPageStates.h"
#include "rules/GFunction.h"
#include "support/peers/BattleRoad.h"
#include "support/peers/DefenceRoad.h"
#include "ui/explore/UI_WorldMap.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/social/UI_Guild.h"
#include "ui/system/GreetedBench.h"
#include "ui/versus/UI_TeamInfo.h"
#include "ui/versus/defence/UI_Defence.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace DefenceRoadTest_cpp {

using Road = peers::DefenceRoad;
constexpr std::uint32_t kMe = 100001;

class DefenceRoadTest : public login_test::GreetedBench {
protected:
    void SetUp() override {
        GreetedBench::SetUp();
        UI_Defence::ResetStatics();
        Greet();
        GData::mPlayerLoginInfo.playerID = kMe;
    }
    void TearDown() override {
        UI_TeamInfo::CloseAndDestroy();
        UI_Defence::CloseAndDestroy();
        UI_WorldMap::CloseAndDestroy();
        UI_MainBottom::CloseAndDestroy();
        UI_MainBottom::ClearPageStack();
        GreetedBench::TearDown();
        UI_Defence::ResetStatics();
        UI_Guild::ResetStatics();
    }
    Road::State s = Road::Sample(kMe);
};

TEST_F(DefenceRoadTest, TheRepliesReadAsTheClientsHandlersReadThem) {
    Reply(19, 6, Road::Icons(s));
    UI_WorldMap* map = UI_WorldMap::Inst();
    ASSERT_EQ(map->mMapInfo.size(), 3u);
    EXPECT_EQ(map->mMapInfo.at(3).guildName, u"Ravens");
    EXPECT_EQ(map->mMapInfo.at(3).iconID, 4);
    Reply(19, 7, Road::Events(s));
    EXPECT_EQ(map->mMapInfo.at(3).defenceID, 1);
    EXPECT_TRUE(map->mMapInfo.at(3).isBattle);
    EXPECT_EQ(map->mMapInfo.at(5).defenceID, 2);
    EXPECT_FALSE(map->mMapInfo.at(5).isBattle);
    EXPECT_EQ(map->mMapInfo.at(1).defenceID, 0) << "held with no defence";

    GData::mDefenceMapCity = 3;
    Reply(19, 4, Road::EventInfo(s, 1));
    EXPECT_EQ(GData::mGuildBattleData.defenceRank, 2) << "level with the Herons, listed first";
    EXPECT_EQ(GData::mGuildBattleData.defenceGuidePoint, 1800);
    EXPECT_EQ(GData::mGuildBattleData.defenceSelfPoint, 300);
    EXPECT_EQ(UI_Defence::DefenceID(), 1);
    EXPECT_EQ(UI_Defence::CityID(), 3);
    EXPECT_DOUBLE_EQ(GDefenceEvent::GetResTime(), 86400);

    Reply(19, 3, Road::GuildBoard(s, 3));
    EXPECT_EQ(GData::mDefenceGuildCity, 3);
    EXPECT_EQ(GData::mDefenceGuildID, 1);
    ASSERT_EQ(GData::mDefenceGuildBoard.size(), 5u);
    EXPECT_EQ(GData::mDefenceGuildBoard[1].id, 7001);
    EXPECT_EQ(GData::mDefenceGuildBoard[1].rank, 2);
    EXPECT_EQ(GData::mDefenceGuildBoard[4].rank, 0) << "a guild with no points is unranked";
    // The finished city's board is its own defence's last one, not the open city's running points.
    Reply(19, 3, Road::GuildBoard(s, 5));
    EXPECT_EQ(GData::mDefenceGuildCity, 5);
    EXPECT_EQ(GData::mDefenceGuildID, 2);
    ASSERT_EQ(GData::mDefenceGuildBoard.size(), 5u);
    EXPECT_EQ(GData::mDefenceGuildBoard[0].name, u"Herons");
    EXPECT_EQ(GData::mDefenceGuildBoard[0].nowPoint, 3400);
    EXPECT_EQ(GData::mDefenceGuildBoard[3].id, 7001);
    EXPECT_EQ(GData::mDefenceGuildBoard[3].rank, 4);
    Reply(19, 3, Road::GuildBoard(s, 1));
    EXPECT_EQ(GData::mDefenceGuildID, 0) << "a city with no defence names no event";
    EXPECT_TRUE(GData::mDefenceGuildBoard.empty());

    Reply(19, 5, Road::PersonBoard(s));
    EXPECT_EQ(GData::mDefenceSelfID, 1);
    ASSERT_EQ(GData::mDefenceSelfBoard.size(), 5u);
    EXPECT_EQ(GData::mDefenceSelfBoard[2].id, static_cast<std::int32_t>(kMe));
    EXPECT_EQ(GData::mDefenceSelfBoard[2].oldPoint, 100);

    // A guild-mate's team, read as the defence screen reads it after the result byte.
    const std::vector<std::uint8_t> team = Road::MateTeam(s, kMe + 1);
    ASSERT_EQ(team[0], 0);
    PacketData rest(false);
    for (std::size_t i = 1; i < team.size(); ++i) rest.Push(team[i]);
    GFunction::TTeamViewHeader header;
    ASSERT_TRUE(GFunction::ReadTeamViewHeader(rest, 5, header));
    TTeamView view{header.playerId, header.leaderIdx, header.friendIdx,
                   GFunction::GetTeamInfoList(header.friendIdx, rest, 5)};
    ASSERT_FALSE(rest.HasReadError());
    UI_Defence::Inst()->getMainTeamInfo(std::move(view));
    EXPECT_TRUE(UI_TeamInfo::ExistAndVisible());
    EXPECT_EQ(Road::MateTeam(s, 5), (std::vector<std::uint8_t>{1})) << "no such mate";

    // The own guild's record, which names the guild's rows; another guild is unknown.
    GData::mRoleData.guildId = 7001;
    Reply(18, 31, Road::GuildRecord(s, 7001));
    EXPECT_EQ(GData::mSelfGuildData->guildID, 7001);
    EXPECT_EQ(GData::mSelfGuildData->guildName, u"Owls");
    EXPECT_EQ(Road::GuildRecord(s, 7004), (std::vector<std::uint8_t>{2}));
}

TEST_F(DefenceRoadTest, TheStartAndEndGoThroughTheBattleRoad) {
    peers::ServerPeer peer;
    peers::BattleRoad battles;
    Road road;
    road.Change([&](Road::State& st) { st = s; });
    road.Install(peer, battles);
    // The finished city's event is over; an unknown one is refused.
    auto answer = battles.Answer(wire::clientFrame(19, 1, wire::Writer().u16(2).u8(1).bytes()));
    ASSERT_TRUE(answer && answer->size() == 1);
    EXPECT_EQ((*answer)[0].payload, (std::vector<std::uint8_t>{3}));
    answer = battles.Answer(wire::clientFrame(19, 1, wire::Writer().u16(9).u8(1).bytes()));
    ASSERT_TRUE(answer && answer->size() == 1);
    EXPECT_EQ((*answer)[0].payload, (std::vector<std::uint8_t>{1}));
    answer = battles.Answer(wire::clientFrame(19, 1, wire::Writer().u16(1).u8(1).bytes()));
    ASSERT_TRUE(answer && answer->size() == 1);
    ASSERT_GT((*answer)[0].payload.size(), 1u);
    EXPECT_EQ((*answer)[0].payload[0], 0);
    // 250 points: to the player and the guild, two reward points of twenty money, an action point spent.
    const std::vector<std::uint8_t> end = wire::Writer().i32(250).u16(1).bytes();
    answer = battles.Answer(wire::clientFrame(19, 2, end));
    ASSERT_TRUE(answer && answer->size() == 1);
    EXPECT_EQ((*answer)[0].payload,
              wire::Writer().u8(0).i32(250).i32(2050).i32(550).i32(2).u8(2).u8(0).i32(20).i32(0).bytes());
    EXPECT_EQ(road.Now().defenceAP, 2);
    ASSERT_EQ(road.Now().defenceEnds.size(), 1u);
    EXPECT_EQ(road.Now().defenceEnds[0], end);
    // The same end again is no end of a battle issued.
    answer = battles.Answer(wire::clientFrame(19, 2, end));
    EXPECT_TRUE(answer && answer->empty());
    EXPECT_EQ(road.Now().faults.size(), 2u) << "the unknown event, and the end again";
}

}  // namespace DefenceRoadTest_cpp
