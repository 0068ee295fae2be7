// The first story stage, whole and headless, on the login road's rig and peers: start-up, download, the tables, a
// guest login and the character's name, the home page; then story stage 1's team setting, the start (7,6), the story,
// the battle start (7,10), the battle on automatic play, its report (7,11) with the experience it brings, the finish
// pages, the clear (7,9), the stage-clear page and the home page again. The client's own flows play it (tours/
// first-stage.flow and the series after it, through the runner), through the input at the widgets' screen positions,
// as the scripted runs do; what the screens show and what is heard is read off frame by frame.

#include "app/BattleLog.h"
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Raster.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testkit/AudioCapture.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/widgets/Label.h"
#include "present/AudioSys.h"
#include "present/MusicBox.h"
#include "present/SoundBox.h"
#include "rules/GFunction.h"
#include "stage/GStageMgr.h"
#include "stage/GStageRound.h"
#include "support/app/StartupRig.h"
#include "support/net/LoginRoad.h"
#include "support/net/PeerSettle.h"
#include "support/net/ServerPeer.h"
#include "support/net/WireCodec.h"
#include "support/peers/BattleRoad.h"
#include "support/peers/BattleWire.h"
#include "support/peers/MapRoad.h"
#include "support/peers/RoundSeriesRoad.h"
#include "support/peers/SearchTeamRoad.h"
#include "support/peers/StageStartRoad.h"
#include "support/tables/SampleData.h"
#include "support/tours/PlayTour.h"
#include "ui/battle/UI_AutoLoop.h"
#include "ui/battle/UI_Battle.h"
#include "ui/battle/UI_ExploreSetting.h"
#include "ui/home/UI_StoryHint.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace FirstStageRoadTest_cpp {

using support::app::StartupRig;
using First = support::sample::SampleFirstStage;
using Free = support::sample::SampleFreeStage;

struct RoadRun {
    bool home = false;
    bool teamSetting = false;
    bool battle = false;
    bool playedHome = false;
    bool readStory = false;
    bool playedRounds = false;
    std::u16string summary;
    std::vector<wire::ClientFrame> requests;
    std::uint64_t digest = 0;
    std::size_t battleEntries = 0;
    std::uint32_t roleExp = 0;
    std::size_t errors = 0;
    int refills = 0;
    int continues = 0;
    int actionPoints = 0;
    std::vector<peers::battlewire::StageEnd> reports;
    // The continue prompt seen open, the fighters brought back, and the battle turns played after that.
    bool continuePrompt = false;
    int revivals = 0;
    int turnsAfterRevival = 0;
    // The story hints the finish screen opened, the text of the first, and whether they were closed by a tap.
    int hintsOpened = 0;
    std::u16string hintText;
    bool hintTapped = false;
    // What was heard: the frames of sound mixed during the battle and how many of them were not silent, the
    // frames in which an effect sound played its samples, and the music (its file and volume) frame by frame.
    std::size_t battleFrames = 0;
    std::size_t battleSounding = 0;
    int soundFrames = 0;
    struct Music {
        std::string name;
        float volume = 0.0f;
    };
    std::vector<Music> music;
};

constexpr std::uint16_t kMaxActionPoints = 60;
// Monsters no team of a new guest outlasts, even continued.
constexpr std::uint8_t kStrongMonsters = 90;

// The battle's entries from its first phase change on, their frames counted from there: the frames before it
// depend on how fast the loopback servers and the download answered, the battle itself only on its frames.
std::uint64_t BattleDigest(const BattleLogSink& sink, std::size_t& counted) {
    BattleLogSink battle;
    std::optional<std::int64_t> first;
    for (BattleLogEntry entry : sink.entries()) {
        if (!first && entry.kind != BattleLogKind::BattlePhase) continue;
        if (!first) first = entry.frame;
        entry.frame -= *first;
        battle.append(std::move(entry));
    }
    counted = battle.size();
    return battle.digest();
}

// The pieces of music in the order they played: each a run of frames with one clip on the music source, with the
// source's volume frame by frame.
struct MusicPiece {
    std::string name;
    std::vector<float> volumes;
};
std::vector<MusicPiece> MusicPieces(const std::vector<RoadRun::Music>& frames) {
    std::vector<MusicPiece> out;
    bool gap = true;
    for (const RoadRun::Music& m : frames) {
        if (m.name.empty()) {
            gap = true;
            continue;
        }
        if (gap || out.empty() || out.back().name != m.name) out.push_back({m.name, {}});
        gap = false;
        out.back().volumes.push_back(m.volume);
    }
    return out;
}

std::vector<wire::ClientFrame> Sent(const std::vector<wire::ClientFrame>& all, std::uint8_t main, std::uint8_t sub) {
    std::vector<wire::ClientFrame> out;
    for (const wire::ClientFrame& f : all)
        if (f.main == main && f.sub == sub) out.push_back(f);
    return out;
}

// The flow played after the guest's way in and what it asks of the server: the action points the player starts with
// (0: the login's own, which the server does not count), the battle start (from 1) that meets strong monsters. The
// flows set a series' rounds and budgets in its repeat dialog as a player would.
struct SeriesPlan {
    std::string flow = "first-stage";
    // A series follows the stage: the stage stays open after its clear.
    bool series = false;
    std::uint16_t actionPoints = 0;
    int strongBattle = 0;
    // Every battle of the series meets strong monsters.
    bool strongSeries = false;
    // The stage played first and repeated by the series (story stage 1 unless told); the free stage comes cleared
    // before, with its exploration point open, in the player data.
    std::int32_t stage = First::kStage;
    // The battle's report raises the bond with the free stage's character past the need that unlocks its story,
    // whose point is open.
    bool bond = false;
    // Writes the continue prompt and the battle after the continue, the finish screen's story hint.
    bool capture = false;
};

RoadRun PlayFirstStage(std::uint32_t seed, const SeriesPlan& plan = {}) {
    RoadRun run;
    peers::ServerPeer game;
    peers::ServerPeer second;
    peers::LoginRoad login;
    peers::BattleRoad battles;
    peers::StageStartRoad starts;
    peers::RoundSeriesRoad series;
    login.Install(game, second);
    // Past the tutorial, as the scripted runs start.
    login.SetNewPlayersStartTutorial(false);
    if (plan.actionPoints > 0) series.KeepActionPoints(plan.actionPoints, kMaxActionPoints);
    if (plan.bond) battles.SetBondRaise(Free::kBondCharacter, Free::kBondNeed + 10);
    if (plan.actionPoints > 0 || plan.stage == Free::kStage || plan.bond)
        login.SetPlayerEdit([&plan](const std::u16string&, peers::LoginData& d) {
            if (plan.actionPoints > 0) {
                d.role.nowAct = plan.actionPoints;
                d.role.maxAct = kMaxActionPoints;
            }
            if (plan.bond) d.collected.emplace_back(Free::kBondCharacter, Free::kBondNeed - 10);
            if (plan.stage == Free::kStage || plan.bond) d.maps.push_back({1, {{Free::kPoint, 1}}});
            if (plan.stage == Free::kStage) {
                // The continue is bought with crystals: no reborn water to spend first.
                d.role.rebornWater = 0;
                peers::LoginData::Chapter chapter;
                chapter.chapter = Free::kChapter;
                chapter.states[0] = Free::kClearedState;
                d.chapters.push_back(chapter);
            }
        });
    if (plan.strongBattle > 0) series.StrongBattle(plan.strongBattle, kStrongMonsters);
    series.Install(battles);
    // The battle road's stage start is the one that counts the action points; the stage-start road's answers the
    // others.
    if (plan.actionPoints > 0) starts.Install(game);
    battles.Install(game);
    // The way back lands on the stage's area map, which asks the map road for its city.
    peers::MapRoad mapRoad;
    // The area map's city as a new player at the stage finds it, walked to on the way to its stage list.
    mapRoad.Change([&plan](peers::MapRoad::State& s) {
        s = peers::MapRoad::SampleMap(false, 1);
        // The free stage is listed by its camp on the frontier's map, where the flow walks to it.
        if (plan.stage == Free::kStage) {
            s.cityStages[Free::kPoint] = {Free::kStage};
            s.stageStates[Free::kStage] = Free::kClearedState;
        }
    });
    mapRoad.Install(game);
    // The quest entrance on the way to the stage list asks the modes' states.
    peers::SearchTeamRoad::AnswerModeStates(game);
    if (plan.actionPoints == 0) starts.Install(game);
    if (plan.series) peers::RoundSeriesRoad::KeepStageOpen(game);
    auto backend = plan.capture ? std::make_shared<engine::render::CaptureBackend>() : nullptr;
    StartupRig rig(game, second, backend);
    // The engine's capture sink stands in for the sound device.
    const auto heard = engine::testkit::AudioCapture::install();
    bool inBattle = false;
    heard->onFrame = [&](const std::vector<float>& frame) {
        if (inBattle) {
            run.battleFrames += frame.size() / 2;
            for (std::size_t i = 0; i + 1 < frame.size(); i += 2)
                run.battleSounding += frame[i] != 0.0f || frame[i + 1] != 0.0f ? 1 : 0;
        }
        if (!AudioSys::IsExist()) return;
        if (engine::SceneObject* node = AudioSys::Inst()->SoundNode())
            for (const SoundBox* box : node->getComponentsInChildren<SoundBox>()) {
                const engine::AudioSource* s = box->Source();
                if (s && s->isPlaying() && s->clip && s->clip->hasSamples()) {
                    ++run.soundFrames;
                    break;
                }
            }
        if (!MusicBox::IsExist()) return;
        const engine::AudioSource* m = MusicBox::Inst()->Source();
        run.music.push_back({m && m->clip ? m->clip->name() : std::string(), m ? m->volume : 0.0f});
    };
    std::map<std::string, int> shots;
    const auto shoot = [&](const char* name, bool now, int settle) {
        int& seen = shots[name];
        if (!backend || seen < 0 || !now || ++seen < settle) return;
        seen = -1;
        engine::testkit::saveCapture(*backend, support::tours::RoadCaptures(plan.flow) + "/" + name);
    };
    BattleLogSink sink;
    UI_StoryHint::ResetState();

    EXPECT_TRUE(rig.StartToLogin());
    const std::optional<std::string> unread =
        support::tours::PlayTour(plan.flow, plan.capture ? engine::testkit::captureDir() : std::string());
    EXPECT_FALSE(unread) << *unread;
    const auto over = support::tours::TourOver;
    run.home = rig.StepUntil([&] { return over() || UI_ExploreSetting::ExistAndVisible(); }) && !over();
    if (!run.home) {
        ADD_FAILURE() << rig.Engine().log().dump();
        return run;
    }
    // The rules' rolls from here on come from one seed; the battle log records from the team setting on.
    GData::mRandomSeed.seed(seed);
    BattleLog::attach(&sink);
    run.teamSetting = rig.StepUntil([&] { return over() || GStageMgr::mNowInBattle; }) && !over();
    run.battle = run.teamSetting && rig.StepUntil([&] { return over() || UI_Battle::ExistAndVisible(); });
    inBattle = run.battle;
    // The battle on automatic play, its finish and stage-clear pages, then any series, each leg bounded on its own.
    int revivedAtTurn = -1;
    bool seriesSet = false;
    bool firstBattleOver = false;
    const auto watch = [&] {
        if (UI_StoryHint::ExistAndVisible() && UI_StoryHint::Inst()->IsLoaded()) {
            if (run.hintText.empty() && UI_StoryHint::Inst()->ContentLabel())
                run.hintText = UI_StoryHint::Inst()->ContentLabel()->text();
            shoot("finish_story_hint", true, 20);
        }
        firstBattleOver = firstBattleOver || (run.battle && !UI_Battle::ExistAndVisible());
        inBattle = !firstBattleOver && UI_Battle::ExistAndVisible();
        if (UI_AutoLoop::ExistAndVisible() && !seriesSet) {
            seriesSet = true;
            BattleLog::detach();
            if (plan.strongSeries) {
                battles.SetMonsterLevel(kStrongMonsters);
                // A lost battle offers no continue during the tutorial. The new guest has left it at the home
                // already (the server has it past the last step) and closed the day's bulletin there; these two
                // only make sure of it.
                UI_NoviceTeaching::FinishNovice();
                GData::NeedShowBulletin = false;
            }
        }
        const bool prompt = UI_Battle::ExistAndVisible() && UI_Battle::mItemMsg.open;
        run.continuePrompt = run.continuePrompt || (seriesSet && prompt);
        shoot("series_continue_prompt", seriesSet && prompt, 20);
        if (BattleSys::rebornCount() > run.revivals) {
            run.revivals = BattleSys::rebornCount();
            revivedAtTurn = static_cast<int>(BattleSys::turnNum());
        }
        if (revivedAtTurn >= 0 && UI_Battle::ExistAndVisible())
            run.turnsAfterRevival =
                std::max(run.turnsAfterRevival, static_cast<int>(BattleSys::turnNum()) - revivedAtTurn);
        shoot("series_revived_battle", revivedAtTurn >= 0 && !prompt && UI_Battle::ExistAndVisible(), 90);
        return over();
    };
    for (int leg = 0; run.battle && leg < 40 && !over(); ++leg)
        rig.Engine().stepUntil(watch, StartupRig::kMaxFrames, StartupRig::kWallTimeout);
    if (!seriesSet) BattleLog::detach();
    run.hintsOpened = UI_StoryHint::mOpenCount;
    run.hintTapped = rig.Engine().log().contains(engine::LogLevel::Info, "tap UI_StoryHint/TouchMask");
    const engine::testkit::CaptureLog& log = rig.Engine().log();
    run.readStory = log.contains(engine::LogLevel::Info, "tap UI_AvgMode/panSelect/btnSelect_1") &&
                    log.contains(engine::LogLevel::Info, "(UI_AvgMode) story 1 ended, kind 1");
    run.playedHome = client::TourRunner::mPlayed;
    run.playedRounds = client::TourRunner::mPlayed && seriesSet;
    client::TourRunner::mCapturesDir.clear();
    client::TourRunner::mFlow.reset();
    client::TourRunner::mQuitAtEnd = true;
    if (UI_AutoLoop::IsExist()) run.summary = UI_AutoLoop::Inst()->Msg();
    run.requests = game.requests();
    run.refills = series.RefillsSold();
    run.actionPoints = series.ActionPoints();
    run.continues = battles.ContinuesGiven();
    run.reports = battles.Reports();
    run.digest = BattleDigest(sink, run.battleEntries);
    run.roleExp = GData::mRoleData.roleExp;
    run.errors = rig.Engine().log().count(engine::LogLevel::Error);
    heard->onFrame = nullptr;
    if (!run.playedHome || run.errors != 0) ADD_FAILURE() << rig.Engine().log().dump();
    return run;
}

TEST(FirstStageRoadTest, ANewGuestPlaysStoryStageOneFromTheTeamSettingBackToTheHomePageTheSameWayForOneSeed) {
    const RoadRun first = PlayFirstStage(20261228);
    ASSERT_TRUE(first.home) << "the guest never reached the team setting from the home page";
    ASSERT_TRUE(first.teamSetting) << "the start was never answered with the stage's battle";
    ASSERT_TRUE(first.battle) << "the battle screen never opened";
    ASSERT_TRUE(first.playedHome) << "the stage was not played through to the home page";
    EXPECT_TRUE(first.readStory) << "the stage's story was read to its end by taps, an answer chosen on the way";
    EXPECT_EQ(first.errors, 0u) << "the road is walked without an error line";

    // What the game server received, in its order and byte by byte where the client decides the bytes.
    const auto starts = Sent(first.requests, 7, 6);
    ASSERT_EQ(starts.size(), 1u);
    {
        wire::Reader r(starts[0].payload);
        r.text();  // the platform's check string
        EXPECT_EQ(r.i32(), First::kStage);
        EXPECT_EQ(r.i32(), 0) << "no friend chosen";
        EXPECT_EQ(r.u8(), 1) << "team 1, the new player's team in use";
        EXPECT_EQ(r.i32(), 0);
        EXPECT_FALSE(r.failed());
    }
    const auto battleStarts = Sent(first.requests, 7, 10);
    ASSERT_EQ(battleStarts.size(), 1u);
    EXPECT_EQ(battleStarts[0].payload, (std::vector<std::uint8_t>{First::kBattle, 0, 2, First::kStage, 0, 0, 0, 0, 0}))
        << "the stage's battle, kind 2, the stage, no buffs";
    const auto reports = Sent(first.requests, 7, 11);
    ASSERT_EQ(reports.size(), 1u);
    const auto report = peers::battlewire::readStageEnd(reports[0].payload);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->battleID, First::kBattle);
    EXPECT_EQ(report->win, 1) << "the starting team wins on automatic play";
    const auto clears = Sent(first.requests, 7, 9);
    ASSERT_EQ(clears.size(), 1u);
    {
        wire::Reader r(clears[0].payload);
        EXPECT_EQ(r.i32(), First::kStage);
        EXPECT_EQ(r.i32(), 7001) << "the serial the start was answered with";
        EXPECT_FALSE(r.failed());
    }
    EXPECT_EQ(first.roleExp, 80u) << "the experience the battle brought, as the server reported it";
    EXPECT_GT(first.battleEntries, 100u);

    // Heard through the capture sink: the battle's mix is not silent, and its effect sounds played their samples.
    EXPECT_GT(first.battleFrames, 0u);
    EXPECT_GT(first.battleSounding, first.battleFrames / 2) << "music and sounds through the battle";
    EXPECT_GT(first.soundFrames, 0) << "a sound played by its id";
    // The music: the home's, the battle's, the win's. Each piece that gives way fades (a lerp to 0 by the frame
    // time) until it is below 0.3 and stops; the next starts silent and rises to the music volume (0.5 unset).
    const std::vector<MusicPiece> pieces = MusicPieces(first.music);
    std::vector<std::string> names;
    for (const MusicPiece& p : pieces) names.push_back(p.name);
    const auto home = std::find(names.begin(), names.end(), "BGM002.mp3");
    ASSERT_NE(home, names.end()) << fmt::format("{}", fmt::join(names, " "));
    const auto win = std::find(home, names.end(), "BGM020.mp3");
    ASSERT_NE(win, names.end()) << fmt::format("{}", fmt::join(names, " "));
    ASSERT_GE(win - home, 2) << "the battle's own music between them: " << fmt::format("{}", fmt::join(names, " "));
    for (auto at = home; at != win + 1; ++at) {
        const MusicPiece& p = pieces[static_cast<std::size_t>(at - names.begin())];
        SCOPED_TRACE(p.name);
        ASSERT_GE(p.volumes.size(), 30u);
        if (at != home) {
            EXPECT_LT(p.volumes.front(), 0.1f) << "starts silent";
            EXPECT_FLOAT_EQ(*std::max_element(p.volumes.begin(), p.volumes.end()), 0.5f) << "and rises to the volume";
        }
        if (at != win) {
            const auto tail = p.volumes.end() - 15;
            EXPECT_TRUE(std::is_sorted(tail, p.volumes.end(), std::greater<float>())) << "fades out";
            EXPECT_LE(p.volumes.back(), 0.3f);
            EXPECT_GT(p.volumes.back(), 0.25f) << "to the switch floor, not to silence";
        }
    }

    const RoadRun second = PlayFirstStage(20261228);
    ASSERT_TRUE(second.playedHome);
    const auto secondReports = Sent(second.requests, 7, 11);
    ASSERT_EQ(secondReports.size(), 1u);
    EXPECT_EQ(secondReports[0].payload, reports[0].payload) << "the same report bytes";
    EXPECT_EQ(second.digest, first.digest) << "one battle-log digest";
}

// After the first stage a series of three rounds set in its repeat dialog plays itself to its summary. A round's stage
// ends with its own clear request and clear page before the next round's start goes out: a start sent while that page
// was still to come met it in the new stage, which then cleared itself before its battle.
TEST(FirstStageRoadTest, AfterTheFirstStageASeriesPlaysEachRoundAndClearsItsStageBeforeTheNextStarts) {
    SeriesPlan plan;
    plan.flow = "rounds";
    plan.series = true;
    // A seed whose first stage and rounds the starting team wins out of the tutorial.
    const RoadRun run = PlayFirstStage(20261233, plan);
    ASSERT_TRUE(run.playedHome);
    ASSERT_TRUE(run.playedRounds) << "the series never reached its closing box";
    EXPECT_EQ(run.errors, 0u);
    EXPECT_EQ(run.summary, u"3 rounds played, 0 crystals on action points, 0 on continues");
    EXPECT_FALSE(GStageRound::IsNowStageRound());

    // After the first stage: each round's start under the series' serial, its battle, its report and its clear.
    const auto starts = Sent(run.requests, 7, 6);
    ASSERT_EQ(starts.size(), 4u);
    for (std::size_t i = 1; i < starts.size(); ++i) {
        wire::Reader r(starts[i].payload);
        r.text();
        EXPECT_EQ(r.i32(), First::kStage);
        r.i32();
        EXPECT_EQ(r.u8(), 1);
        EXPECT_EQ(r.i32(), 301) << "the series' serial";
        EXPECT_FALSE(r.failed());
    }
    std::vector<std::pair<int, int>> road;
    bool inSeries = false;
    for (const wire::ClientFrame& f : run.requests) {
        inSeries = inSeries || (f.main == 7 && f.sub == 4);
        if (inSeries &&
            ((f.main == 7 && f.sub >= 6 && f.sub <= 11 && f.sub != 7 && f.sub != 8) || (f.main == 15 && f.sub == 25)))
            road.emplace_back(f.main, f.sub);
    }
    const std::vector<std::pair<int, int>> expected = {{7, 6},  {7, 10}, {7, 11},  {7, 9}, {15, 25}, {7, 6},  {7, 10},
                                                       {7, 11}, {7, 9},  {15, 25}, {7, 6}, {7, 10},  {7, 11}, {7, 9}};
    EXPECT_EQ(road, expected);
    // Each clear names its own round's stage serial, as the round's start was answered.
    const auto clears = Sent(run.requests, 7, 9);
    ASSERT_EQ(clears.size(), 4u);
    std::vector<std::int32_t> serials;
    for (const wire::ClientFrame& clear : clears) {
        wire::Reader r(clear.payload);
        EXPECT_EQ(r.i32(), First::kStage);
        serials.push_back(r.i32());
        EXPECT_FALSE(r.failed());
    }
    EXPECT_EQ(serials, (std::vector<std::int32_t>{7001, 7002, 7003, 7004}));
    const auto reports = Sent(run.requests, 7, 11);
    ASSERT_EQ(reports.size(), 4u);
    for (const wire::ClientFrame& report : reports) {
        const auto end = peers::battlewire::readStageEnd(report.payload);
        ASSERT_TRUE(end);
        EXPECT_EQ(end->win, 1);
    }
}

// Three rounds, the second short of action points and lost: the series buys one refill before it within the dialog's
// budget, and the lost round ends the round, not the series. Story stage 1 is not continued by the series: its
// automatic continue is for the other stages.
TEST(FirstStageRoadTest, ASeriesRefillsItsActionPointsWithinItsBudgetAndGoesOnPastALostRound) {
    SeriesPlan plan;
    // The dialog's budgets: one refill's price and one continue's.
    plan.flow = "rounds/budgets";
    plan.series = true;
    // The first stage and round 1 take 5 each, which leaves 2 for round 2.
    plan.actionPoints = 12;
    // The first stage's battle, then rounds 1, 2 and 3.
    plan.strongBattle = 3;
    const RoadRun run = PlayFirstStage(20261231, plan);
    ASSERT_TRUE(run.playedRounds) << "the series never reached its closing box";
    EXPECT_EQ(run.errors, 0u);
    EXPECT_EQ(run.summary, u"3 rounds played, 10 crystals on action points, 0 on continues");
    EXPECT_EQ(run.refills, 1);
    EXPECT_EQ(run.continues, 0);
    EXPECT_EQ(run.actionPoints, 12 - 5 - 5 + kMaxActionPoints - 5 - 5);

    std::vector<std::pair<int, int>> road;
    bool inSeries = false;
    for (const wire::ClientFrame& f : run.requests) {
        inSeries = inSeries || (f.main == 7 && f.sub == 4);
        if (inSeries && ((f.main == 7 && f.sub >= 6 && f.sub <= 11 && f.sub != 7 && f.sub != 8) ||
                         (f.main == 15 && f.sub == 25) || (f.main == 14 && f.sub == 14)))
            road.emplace_back(f.main, f.sub);
    }
    const std::vector<std::pair<int, int>> expected = {{7, 6},  {7, 10}, {7, 11},  {7, 9}, {14, 14}, {15, 25}, {7, 6},
                                                       {7, 10}, {7, 11}, {15, 25}, {7, 6}, {7, 10},  {7, 11},  {7, 9}};
    EXPECT_EQ(road, expected) << "round 1, the refill, round 2 lost and not cleared, round 3";
    const auto refill = Sent(run.requests, 14, 14);
    ASSERT_EQ(refill.size(), 1u);
    EXPECT_EQ(refill[0].payload, (std::vector<std::uint8_t>{7, 0, 10, 0, 0, 0})) << "product 7 at its price";
    std::vector<int> wins;
    for (const auto& report : run.reports) wins.push_back(report.win);
    EXPECT_EQ(wins, (std::vector<int>{1, 1, 0, 1}));
}

// A free stage is continued by the series: its round is wiped out, the series buys the continue within the
// dialog's budget at the prompt, the server takes the purchase for the battle it issued, the fighters come back and
// the battle goes on. The budget covers one continue only.
TEST(FirstStageRoadTest, ASeriesOnAFreeStageBuysTheContinueWithinItsBudgetAndTheRevivedBattleGoesOn) {
    SeriesPlan plan;
    plan.flow = "rounds/free-stage";
    plan.series = true;
    plan.stage = Free::kStage;
    // The series' battles are out of the team's reach.
    plan.strongSeries = true;
    plan.capture = true;
    const RoadRun run = PlayFirstStage(20261232, plan);
    ASSERT_TRUE(run.playedHome);
    ASSERT_TRUE(run.playedRounds) << "the series never reached its closing box";
    EXPECT_EQ(run.errors, 0u);
    EXPECT_TRUE(run.continuePrompt) << "the wiped-out round's continue prompt opened";
    EXPECT_EQ(run.continues, 1) << "the server sold one continue";
    EXPECT_EQ(run.revivals, 1) << "the fighters came back once";
    EXPECT_GE(run.turnsAfterRevival, 1) << "the battle went on after the continue";
    EXPECT_EQ(run.summary, u"1 rounds played, 0 crystals on action points, 50 on continues");

    // The stage's starts (the stage is played again until a battle is won before the series), the series' battle
    // under the stage, the purchase of the continue for that battle, the battle's one report after it.
    const auto starts = Sent(run.requests, 7, 6);
    ASSERT_GE(starts.size(), 2u);
    for (const wire::ClientFrame& start : starts) {
        wire::Reader r(start.payload);
        r.text();
        EXPECT_EQ(r.i32(), Free::kStage);
        EXPECT_FALSE(r.failed());
    }
    const auto battleStarts = Sent(run.requests, 7, 10);
    ASSERT_EQ(battleStarts.size(), starts.size());
    EXPECT_EQ(battleStarts.back().payload,
              (std::vector<std::uint8_t>{Free::kBattle, 0, 2, 0xED, 0x8A, 0x01, 0x00, 0, 0}))
        << "the stage's battle, kind 2, the free stage, no buffs";
    ASSERT_FALSE(run.reports.empty());
    const std::uint32_t sn = run.reports.back().battleSN;
    const auto purchases = Sent(run.requests, 14, 14);
    ASSERT_EQ(purchases.size(), 1u);
    // Product 12 at its price, the battle and the serial of its start, the stage.
    wire::Writer want;
    want.u16(12).u32(peers::BattleRoad::kContinuePrice).u16(Free::kBattle).u32(sn).i32(Free::kStage);
    EXPECT_EQ(purchases[0].payload, want.bytes());
    EXPECT_TRUE(Sent(run.requests, 2, 12).empty()) << "no reborn water held, none spent";
    std::vector<std::pair<int, int>> road;
    bool inSeries = false;
    for (const wire::ClientFrame& f : run.requests) {
        inSeries = inSeries || (f.main == 7 && f.sub == 4);
        if (inSeries && ((f.main == 7 && f.sub >= 6 && f.sub <= 11 && f.sub != 7 && f.sub != 8) ||
                         (f.main == 14 && f.sub == 14) || (f.main == 2 && f.sub == 12)))
            road.emplace_back(f.main, f.sub);
    }
    const std::vector<std::pair<int, int>> expected = {{7, 6}, {7, 10}, {14, 14}, {7, 11}};
    EXPECT_EQ(road, expected) << "the round's start and battle, the continue bought in it, then its one report";
    EXPECT_EQ(run.reports.back().win, 0) << "wiped out again after the continue, which the budget covers once";
}

// The battle raised a member's bond past the need that unlocks a story: the finish screen opens the story's hint
// before going on, the player reads it and closes it with a tap on its pop-up, and the stage ends at home as usual.
TEST(FirstStageRoadTest, ABondRaisedPastAnUnlockNeedOpensTheStoryHintOnTheFinishScreenAndATapClosesIt) {
    SeriesPlan plan;
    plan.bond = true;
    plan.capture = true;
    const RoadRun run = PlayFirstStage(20261233, plan);
    ASSERT_TRUE(run.playedHome) << "the stage was not played through to the home page";
    EXPECT_EQ(run.errors, 0u);
    EXPECT_EQ(run.hintsOpened, 1) << "the finish screen opened the hints once";
    // The free stage's city, as the sample texts name it (they are gone once the run has ended).
    EXPECT_EQ(run.hintText, u"A new story awaits: Stage-101101 in Frontier Camp.");
    EXPECT_TRUE(run.hintTapped) << "the hint was closed by a tap through the input";
    EXPECT_FALSE(UI_StoryHint::IsExist());
    EXPECT_TRUE(GData::mStageUnlockHintList.empty());
    const auto reports = Sent(run.requests, 7, 11);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(Sent(run.requests, 7, 9).size(), 1u) << "the stage was cleared after the hint";
}

}  // namespace FirstStageRoadTest_cpp
