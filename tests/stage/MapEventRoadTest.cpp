// The sample map stage played whole through the peers with the server's board events: a new guest at stage 2 opens
// its team setting, switches automatic battle on and starts; on the board the client's own map-stage flows (played
// by its runner, through the input at the widgets' screen positions) tap their way one cell a turn, while the
// events on the way run (the reward box, the chance, the choice, the hidden monster's battle) and the NPCs take
// their turns; the battles on automatic play, the goal's clear (7,9) read and checked by the server, the finish pages
// and the home page again. Played twice with one seed, the board's step log is the same.

#include "data/GData.h"
#include "data/TItem.h"
#include "engine/render/Raster.h"
#include "engine/scene/World.h"
#include "engine/testkit/ScreenCapture.h"
#include "stage/Com_StageEvtChar.h"
#include "stage/Com_StageMap.h"
#include "stage/GStageAdvMgr.h"
#include "stage/GStageMgr.h"
#include "support/app/StartupRig.h"
#include "support/net/LoginRoad.h"
#include "support/net/PeerSettle.h"
#include "support/net/ServerPeer.h"
#include "support/net/WireCodec.h"
#include "support/peers/BattleRoad.h"
#include "support/peers/MapEventRoad.h"
#include "support/peers/MapRoad.h"
#include "support/peers/SearchTeamRoad.h"
#include "support/tables/SampleData.h"
#include "support/tours/PlayTour.h"
#include "ui/battle/UI_ExploreSetting.h"
#include "ui/frame/UI_MsgBox.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace MapEventRoadTest_cpp {

using support::app::StartupRig;
using Map = support::sample::SampleMapStage;

struct RoadRun {
    bool board = false;
    // The flow played to its end.
    bool played = false;
    std::size_t boardEvents = 0;
    std::size_t boardNpcs = 0;
    std::vector<wire::ClientFrame> requests;
    std::vector<std::string> steps;
    std::uint64_t digest = 0;
    std::vector<std::pair<peers::MapStageClear, bool>> clears;
    std::size_t errors = 0;
    int refills = 0;
    bool socketAnswered = false;
    bool itemAccepted = false;
    // The board's mask came up over a cleared, respectively a failed board.
    bool maskAtClear = false;
    bool maskAtFail = false;
    std::vector<std::vector<std::uint8_t>> itemUses;
    std::vector<std::vector<std::uint8_t>> duels;
};

std::vector<wire::ClientFrame> Sent(const std::vector<wire::ClientFrame>& all, std::uint8_t main, std::uint8_t sub) {
    std::vector<wire::ClientFrame> out;
    for (const wire::ClientFrame& f : all)
        if (f.main == main && f.sub == sub) out.push_back(f);
    return out;
}

// The board's step log: each step the runner stands on, with whose turn it is and where the figures are, once
// when it changes. Frames are not in it: how fast the loopback servers answer is not the board's.
void NoteStep(std::vector<std::string>& steps) {
    const GStageAdvMgr* mgr = GStageAdvMgr::Inst();
    if (!mgr || !mgr->mPlayer || !GStageMgr::mNowInAdvMap) return;
    std::string line =
        fmt::format("turn {} player {}_{}", mgr->mNowTurn, mgr->mPlayer->NowPos().pX, mgr->mPlayer->NowPos().pY);
    const auto idx = mgr->mNowProcEvtIdx;
    if (idx >= 0 && static_cast<std::size_t>(idx) < mgr->mProcEvtList.size()) {
        const TProcEvt& e = mgr->mProcEvtList[static_cast<std::size_t>(idx)];
        line += fmt::format(" step {} {}:{},{}", idx, e.procType, e.procPra1, e.procPra2);
    }
    for (const auto& npc : mgr->mEvtNpcList)
        if (npc->Visible()) line += fmt::format(" npc {}_{}", npc->NowPos().pX, npc->NowPos().pY);
    line += fmt::format(" food {} water {}", mgr->mResNow[0], mgr->mResNow[1]);
    if (steps.empty() || steps.back() != line) steps.push_back(std::move(line));
}

std::uint64_t Digest(const std::vector<std::string>& steps) {
    std::uint64_t h = 1469598103934665603ull;
    for (const std::string& s : steps)
        for (const char c : s + "\n") h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return h;
}

// What a road does besides the sample route: the flow that taps the board (tours/map-stage.flow walks the sample
// route from the start (0,0) to the goal (7,4), over the box, the chance and the choice), and what the server does
// on each frame of the board (its frames counted from the board's first).
struct RoadPlan {
    std::string flow = "map-stage";
    std::function<void(peers::ServerPeer& game, int boardFrame)> onBoardFrame;
    // The server's monsters and board events.
    peers::BattleRoadSample battles;
    std::vector<peers::MapEvent> events = peers::mapevents::SampleEvents();
    // Writes what the board shows at its moments to look at: a monster walking in and the shortage box.
    bool capture = false;
};

RoadRun PlayMapStage(std::uint32_t seed, const RoadPlan& plan = {}) {
    RoadRun run;
    peers::ServerPeer game;
    peers::ServerPeer second;
    peers::LoginRoad login;
    peers::BattleRoad battles(plan.battles);
    peers::MapEventRoad mapEvents(battles, plan.events);
    login.SetNewPlayersStartTutorial(false);
    login.Install(game, second);
    battles.Install(game);
    // The way back lands on the stage's area map, which asks the map road for its city.
    peers::MapRoad mapRoad;
    // The area map's city as a new player at the stage finds it, walked to on the way to its stage list.
    mapRoad.Change([](peers::MapRoad::State& s) { s = peers::MapRoad::SampleMap(false, Map::kStage); });
    mapRoad.Install(game);
    // The quest entrance on the way to the stage list asks the modes' states.
    peers::SearchTeamRoad::AnswerModeStates(game);
    login.SetPlayerEdit([](const std::u16string&, peers::LoginData& d) {
        d.nowStoryStage = static_cast<std::uint16_t>(Map::kStage);
        d.nowStoryStat = 0;
    });
    auto backend = plan.capture ? std::make_shared<engine::render::CaptureBackend>() : nullptr;
    StartupRig rig(game, second, backend);
    std::map<std::string, int> shots;
    const auto shoot = [&](const char* name, bool now, int settle) {
        int& seen = shots[name];
        if (!backend || seen < 0 || !now || ++seen < settle) return;
        seen = -1;
        engine::testkit::saveCapture(*backend, support::tours::RoadCaptures(plan.flow) + "/" + name);
    };
    EXPECT_TRUE(rig.StartToLogin());
    const std::optional<std::string> unread =
        support::tours::PlayTour(plan.flow, plan.capture ? engine::testkit::captureDir() : std::string());
    EXPECT_FALSE(unread) << *unread;
    // The rules' rolls from the team setting on come from one seed.
    const bool home = rig.StepUntil([&] {
        return support::tours::TourOver() || UI_ExploreSetting::ExistAndVisible();
    }) && !support::tours::TourOver();
    if (home) {
        GData::mRandomSeed.seed(seed);
        run.board = rig.StepUntil([&] { return support::tours::TourOver() || GStageMgr::mNowInAdvMap; }) &&
                    !support::tours::TourOver();
    }
    // The server's board events may come a frame after the board opens, under load.
    if (run.board)
        rig.StepUntil([&] { return support::tours::TourOver() || !GStageAdvMgr::Inst()->mAdvBlockEvtDic.empty(); });
    if (run.board) {
        run.boardEvents = GStageAdvMgr::Inst()->mAdvBlockEvtDic.size();
        run.boardNpcs = GStageAdvMgr::Inst()->mEvtNpcList.size();
        // A carried item's use and a duel request, off the socket: bag 3, slot 5, item 20011; the stage, the
        // cell (4,9) and no buffs. Neither item nor answer changes the board.
        TItemData item;
        item.ItemId = 20011;
        item.Index = 3005;
        GData::PlayerItemBag.push_back(item);
        const int usesBefore = GStageAdvMgr::mUseItemCount;
        GStageAdvMgr::SendUseItem(static_cast<std::int32_t>(GData::PlayerItemBag.size()) - 1);
        GStageMgr::SendPlayerPK(4, 9);
        run.socketAnswered = rig.StepUntil([&] {
            return support::tours::TourOver() ||
                   (GStageAdvMgr::mUseItemCount == usesBefore + 1 && !mapEvents.DuelRequests().empty());
        });
        run.itemUses = mapEvents.ItemUses();
        run.duels = mapEvents.DuelRequests();
        run.itemAccepted = GStageAdvMgr::mLastUseItem;
    }
    // The board, its battles and the finish pages, each leg a bounded wait of its own.
    int boardFrame = 0;
    for (int leg = 0; run.board && leg < 8 && !support::tours::TourOver(); ++leg)
        rig.Engine().stepUntil(
            [&] {
                NoteStep(run.steps);
                if (plan.onBoardFrame) plan.onBoardFrame(game, boardFrame++);
                // The board's own end (its mask, the player's pose) plays after the board has handed over to the
                // finish pages.
                if (const GStageAdvMgr* mgr = GStageAdvMgr::Inst(); mgr && mgr->mStageMap) {
                    const bool masked = mgr->mStageMap->IsMapMaskShown();
                    (mgr->mIsFail ? run.maskAtFail : run.maskAtClear) |= masked;
                    shoot("map_clear_mask", masked && !mgr->mIsFail, 10);
                }
                if (const GStageAdvMgr* mgr = GStageAdvMgr::Inst(); mgr && GStageMgr::mNowInAdvMap) {
                    bool entering = false;
                    for (const auto& npc : mgr->mEvtNpcList)
                        entering = entering || (npc->IsRndEvt() && npc->Visible() && npc->IsOnMove());
                    shoot("map_monster_entering", entering, 8);
                    shoot("map_shortage_box", UI_MsgBox::ExistAndVisible() && UI_MsgBox::Inst()->IsLoaded(), 20);
                }
                return support::tours::TourOver();
            },
            StartupRig::kMaxFrames, StartupRig::kWallTimeout);
    client::TourRunner::mCapturesDir.clear();
    client::TourRunner::mFlow.reset();
    client::TourRunner::mQuitAtEnd = true;
    run.played = client::TourRunner::mPlayed;
    run.requests = game.requests();
    run.digest = Digest(run.steps);
    run.clears = mapEvents.Clears();
    run.refills = mapEvents.RefillsSold();
    run.errors = rig.Engine().log().count(engine::LogLevel::Error);
    if (!run.played || run.errors != 0) ADD_FAILURE() << rig.Engine().log().dump();
    return run;
}

TEST(MapEventRoadTest, AGuestTapsTheWayAcrossTheBoardThroughItsEventsToTheClearTheSameWayForOneSeed) {
    const RoadRun first = PlayMapStage(20261229);
    ASSERT_TRUE(first.board) << "the map stage's start never showed the board";
    ASSERT_TRUE(first.played) << "the stage was not played through to the home page";
    EXPECT_EQ(first.errors, 0u);
    EXPECT_EQ(first.boardEvents, 4u) << "the server's box, monster, chance and choice";
    EXPECT_EQ(first.boardNpcs, 2u) << "the map's NPC and the server's (hidden) monster";
    std::string log;
    for (const std::string& s : first.steps) log += s + "\n";
    const auto seen = [&](std::string_view part) { return log.find(part) != std::string::npos; };
    EXPECT_TRUE(seen("turn 1 player")) << "the NPCs took turns\n" << log;
    EXPECT_TRUE(seen("player 2_0 step 2 12:")) << "the box opened on its cell\n" << log;
    EXPECT_TRUE(seen("player 3_3 step 2 13:")) << "the chance ran on its cell\n" << log;
    EXPECT_TRUE(seen("player 4_4 step 2 13:")) << "the choice ran on its cell\n" << log;
    EXPECT_TRUE(seen(fmt::format("player 5_4 step 3 3:{},0 npc 5_3 npc 5_4", Map::kBattle)))
        << "the hidden monster came out for its battle\n"
        << log;
    EXPECT_TRUE(seen("player 7_4 step 2 10:")) << "the goal's battle\n" << log;

    ASSERT_TRUE(first.socketAnswered) << "the item use and the duel request were answered";
    EXPECT_EQ(first.itemUses, (std::vector<std::vector<std::uint8_t>>{{0x03, 0x05, 0x2B, 0x4E, 0, 0, 0, 0}}));
    EXPECT_TRUE(first.itemAccepted);
    EXPECT_EQ(first.duels, (std::vector<std::vector<std::uint8_t>>{{Map::kStage, 0, 0, 0, 4, 9, 0, 0}}))
        << "the stage, the cell, then the buff block: two empty groups";

    const auto battleStarts = Sent(first.requests, 7, 10);
    ASSERT_FALSE(battleStarts.empty());
    EXPECT_EQ(Sent(first.requests, 7, 11).size(), battleStarts.size()) << "every battle reported its end";
    ASSERT_EQ(first.clears.size(), 1u) << "one clear, after the goal's battle was won";
    EXPECT_TRUE(first.clears[0].second) << "the server took the clear of the stage and serial it started";
    EXPECT_EQ(first.clears[0].first.stage, static_cast<std::uint32_t>(Map::kStage));
    EXPECT_EQ(first.clears[0].first.serial, 7001u);
    EXPECT_EQ(first.clears[0].first.picked, (std::vector<std::pair<std::uint8_t, std::uint8_t>>{{2, 0}}))
        << "the box's item, by its cell; the supplies the chance and the choice changed are never listed";
    EXPECT_TRUE(first.clears[0].first.events.empty());
    EXPECT_TRUE(first.clears[0].first.members.empty());

    const RoadRun second = PlayMapStage(20261229);
    ASSERT_TRUE(second.played);
    EXPECT_EQ(second.digest, first.digest) << "one step log for one seed and one route";
    ASSERT_EQ(second.clears.size(), 1u);
    EXPECT_EQ(second.clears[0].first.picked, first.clears[0].first.picked);
}

// Walked to and fro by the start until the water is gone, the next tap asks to refill the supplies; the player
// buys the refill (14,14) with the box's button and walks on to the clear.
TEST(MapEventRoadTest, AGuestOutOfWaterBuysTheRefillAndWalksOnToTheClear) {
    RoadPlan plan;
    // The start's water is 20, one a move: twenty moves leave none for the next.
    plan.flow = "map-stage/refill";
    plan.capture = true;
    const RoadRun run = PlayMapStage(20261229, plan);
    ASSERT_TRUE(run.played);
    EXPECT_EQ(run.errors, 0u);
    EXPECT_EQ(run.refills, 1) << "one refill sold, when the water ran out";
    const auto purchases = Sent(run.requests, 14, 14);
    ASSERT_EQ(purchases.size(), 1u);
    EXPECT_EQ(purchases[0].payload, (std::vector<std::uint8_t>{1, 0, 1, 0, 0, 0})) << "product 1, one of it";
    std::string log;
    for (const std::string& s : run.steps) log += s + "\n";
    // The refill adds each supply's maximum (food 30, water 20) to what is left.
    EXPECT_NE(log.find("turn 0 player 0_0 npc 5_3 food 10 water 0\nturn 0 player 0_0 npc 5_3 food 40 water 20\n"),
              std::string::npos)
        << "the water ran out by the start, then the refill\n"
        << log;
    ASSERT_EQ(run.clears.size(), 1u);
    EXPECT_TRUE(run.clears[0].second);
    EXPECT_TRUE(run.maskAtClear) << "the cleared board was dimmed under the player's pose";
    EXPECT_FALSE(run.maskAtFail);
}

// The server ends the stage as failed (7,8) while the player walks the board: the board plays its failure and
// leaves to the map menu without a clear, and the player is home again.
TEST(MapEventRoadTest, AStageTheServerFailsLeavesTheBoardWithoutAClear) {
    RoadPlan plan;
    plan.flow = "map-stage/failed";
    bool sent = false;
    plan.onBoardFrame = [&](peers::ServerPeer& game, int) {
        const GStageAdvMgr* mgr = GStageAdvMgr::Inst();
        if (sent || !mgr || !mgr->mPlayer || !mgr->mPlayer->IsSamePos(3, 0)) return;
        sent = true;
        game.send(7, 8);
    };
    const RoadRun run = PlayMapStage(20261229, plan);
    ASSERT_TRUE(sent) << "the player never reached (3,0)";
    EXPECT_TRUE(run.played);
    EXPECT_EQ(run.errors, 0u);
    EXPECT_TRUE(run.clears.empty());
    EXPECT_TRUE(Sent(run.requests, 7, 10).empty()) << "no battle after the failure";
    std::string log;
    for (const std::string& s : run.steps) log += s + "\n";
    EXPECT_EQ(log.find("player 3_1"), std::string::npos) << "no move after the failure\n" << log;
    EXPECT_TRUE(run.maskAtFail) << "the failed board was dimmed";
    EXPECT_FALSE(run.maskAtClear);
}

// The hidden monster wins its battle and stays on the board, seen; the player steps back away from it, and in the
// NPCs' turn the monster runs after the player into a second battle, reported as the first was.
TEST(MapEventRoadTest, AMonsterSeenOnTheBoardChasesThePlayerIntoABattle) {
    RoadPlan plan;
    // Monsters far above a new guest's team, and the hidden one reaching three cells.
    plan.flow = "map-stage/chase";
    plan.battles.monsterLevel = 90;
    plan.capture = true;
    plan.events = peers::mapevents::SampleEvents();
    plan.events[1] = peers::mapevents::Monster(5, 4, Map::kNpcCharacter, 0, Map::kBattle, 3);
    const RoadRun run = PlayMapStage(20261229, plan);
    EXPECT_EQ(run.errors, 0u);
    ASSERT_EQ(Sent(run.requests, 7, 10).size(), 2u);
    const auto reports = Sent(run.requests, 7, 11);
    ASSERT_EQ(reports.size(), 2u) << "the player's step onto the monster, then the monster's chase";
    std::string log;
    bool seenBeside = false;
    for (const std::string& s : run.steps) {
        log += s + "\n";
        seenBeside = seenBeside || (s.starts_with("turn 0 player 4_4") && s.find(" npc 5_4") != std::string::npos);
    }
    EXPECT_TRUE(seenBeside) << "the monster stayed on the board, seen, after its battle\n" << log;
    const std::string chase = fmt::format("turn 1 player 3_4 step ");
    const std::size_t at = log.find(chase);
    ASSERT_NE(at, std::string::npos) << "the NPCs' turn after the step back\n" << log;
    EXPECT_NE(log.find(fmt::format(" 3:{},0", Map::kBattle), at), std::string::npos)
        << "the monster's battle in the NPCs' turn\n"
        << log;
}

}  // namespace MapEventRoadTest_cpp
