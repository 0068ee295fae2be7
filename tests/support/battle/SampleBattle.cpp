/*
 * Runs a sample battle from its tables to its result. The SampleBattle constructor fills the
 * store, bag and team and seeds the generators; Start then fetches the content through the
 * client's downloader, feeds a start payload to BattleSys, runs the load task and opens the battle
 * with or without the screen. The store, BattleSys and the download state are static, so the steps
 * depend on that order and on nothing else changing them in between. Long steps are frame tasks
 * whose end is reported through a shared CrNotifyKind.
 */
#include "support/battle/SampleBattle.h"

#include "app/ZLibUtil.h"
#include "battle/BattlePhaseCtrl.h"
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "data/TRoleData.h"
#include "packet/PacketData.h"
#include "res/RMS.h"
#include "res/RMSDownLoad.h"
#include "res/RMSGlobal.h"
#include "support/app/SampleContent.h"
#include "support/tables/SampleData.h"
#include "support/tables/TimelineSample.h"
#include "ui/battle/UI_Battle.h"
#include "ui/frame/QuickLoadingEff.h"

#include <gtest/gtest.h>

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace battlerig {

namespace SampleBattle_cpp {

// Built on the first call and kept, so later battles in the process load the store from the same
// files.
const support::sample::TableFiles& Tables() {
    static const support::sample::TableFiles files = support::sample::sampleTables(support::sample::kSmall);
    return files;
}

constexpr std::uint16_t kBattleID = 1;
constexpr std::uint32_t kBattleSN = 1;
constexpr int kLoadFrames = 600;

// The two kinds of content are separate statics, so each is built only when first asked for and a
// run without screens does not pay for the other.
const support::app::SampleContent& Content(bool withScreens) {
    if (withScreens) {
        static const support::app::SampleContent content = support::app::MakeSampleContent();
        return content;
    }
    // No screens: the battle's loads read none of their layouts.
    static const support::app::SampleContent content = support::app::MakeSampleContent({.uiContentDir = ""});
    return content;
}

constexpr int kScreenLoadFrames = 120;

constexpr std::string_view kResourceServer = "http://resources.test/";
constexpr int kFetchFrames = 3000;

// What the start-up's download does: the resource index, the server's file list against the local one, then
// every listed file the data folder lacks, each inflated and checked as it is written; then, for the screens, the
// resident bundles (the font and the atlases) opened as the start-up opens them.
FrameTask Fetch(bool withScreens) {
    co_yield RMSDownLoad::DownloadResMagData();
    // Leaving here is an ordinary end of the task, which is why InstallSampleContent tests the
    // download step as well as how the task ended.
    if (RMSDownLoad::DownloadStep() != EDownLoadStep::ResMagDLOver) co_return;
    co_yield RMSDownLoad::LoadDataList(false);
    std::vector<FileItem> files;
    for (const auto& [path, item] : RMSDownLoad::mDownloadABDataDic) files.push_back(item);
    RMSDownLoad::mDownloadABDataDic.clear();
    // The buffer is held across the whole download, as each file is inflated while it is written,
    // and is released only once DownloadFiles has finished.
    ZLibUtil::AllocateBuffer();
    co_yield RMSDownLoad::DownloadFiles(std::move(files), false);
    ZLibUtil::ReleaseBuffer();
    if (withScreens) co_yield RMS::Inst()->PreLoadCommonAB();
    QuickLoadingEff::LoadingEnd();
}

}  // namespace SampleBattle_cpp

bool InstallSampleContent(engine::testkit::TestEngine& t, bool withScreens) {
    // The resource server's tree on the test engine's HTTP, each file at its path, as the resource peer serves it.
    for (const auto& [path, bytes] : SampleBattle_cpp::Content(withScreens).serverFiles)
        t.http().onPrefix(std::string(SampleBattle_cpp::kResourceServer) + path).respond(200, bytes);
    // The client's server address is swapped only for the fetch. It is put back before the result
    // is checked, so a failed fetch restores it too.
    const std::string savedServer =
        std::exchange(RMSGlobal::DATA_SERVER_URL, std::string(SampleBattle_cpp::kResourceServer));
    // Shared with the callback, which can still fire after the wait has run out of frames and this
    // function has returned.
    auto fetched = std::make_shared<CrNotifyKind>(CrNotifyKind::nkNone);
    FrameTaskManager::StartFrameTaskEx(SampleBattle_cpp::Fetch(withScreens),
                                       [fetched](const auto&, CrNotifyKind kind) { *fetched = kind; });
    t.stepUntil([&] { return *fetched != CrNotifyKind::nkNone; }, SampleBattle_cpp::kFetchFrames);
    RMSGlobal::DATA_SERVER_URL = savedServer;
    if (*fetched != CrNotifyKind::nkOk || RMSDownLoad::DownloadStep() != EDownLoadStep::DownloadOver ||
        !RMS::Inst()->mIsLoadOk) {
        ADD_FAILURE() << "the sample content was not fetched (" << static_cast<int>(*fetched) << ", step "
                      << static_cast<int>(RMSDownLoad::DownloadStep()) << ")\n"
                      << t.log().dump();
        return false;
    }
    return true;
}

// Each monster's cell is a single bit, so cells 0 to 5 give 1, 2, 4, 8, 16 and 32. Card and chart
// ids start at 1 and wrap at the table's size: with four charts, the cells get charts 1, 2, 3, 4,
// 1, 2.
peers::battlewire::PveBlock SampleSixWave(std::uint8_t monsterLevel) {
    const support::sample::Scale& s = support::sample::kSmall;
    peers::battlewire::PveBlock block;
    block.battleID = SampleBattle_cpp::kBattleID;
    block.battleSN = SampleBattle_cpp::kBattleSN;
    block.winKind = 1;
    peers::battlewire::Wave wave;
    for (int cell = 0; cell < 6; ++cell)
        wave.monsters.push_back({static_cast<std::uint8_t>(1u << cell),
                                 static_cast<std::uint16_t>(1 + cell % s.characters), monsterLevel,
                                 static_cast<std::uint16_t>(1 + cell % s.aiCharts)});
    block.waves.push_back(std::move(wave));
    return block;
}

// Call it only after the load has ended: effects preloaded earlier would be lost when the load
// clears the cache.
void OpenLoadedBattle(BattleRig& rig) {
    // The timelines' effects carry the hits.
    PreloadEffects(support::sample::SampleTimelineEffectNames());
    rig.ScreenReady();
    BattleSys::BattleStart();
    BattleSys::clickAIBtn(1);
}

bool OpenBattleOnScreen(BattleRig& rig, bool autoPlay) {
    // IsExist comes first so that Inst() is not asked about a screen that is not there yet.
    const bool loaded = rig.engine().stepUntil(
        [] { return UI_Battle::IsExist() && UI_Battle::Inst()->IsLoaded() && UI_Battle::isLoadComplete; },
        SampleBattle_cpp::kScreenLoadFrames);
    if (!loaded) {
        ADD_FAILURE() << "the battle screen did not load\n" << rig.engine().log().dump();
        return false;
    }
    if (autoPlay) BattleSys::clickAIBtn(1);
    return true;
}

SampleBattle::SampleBattle(BattleRig& rig, SampleBattleSetup setup) : rig_(rig), setup_(setup) {
    const support::sample::LoadResult loaded = support::sample::loadIntoStore(SampleBattle_cpp::Tables());
    // The streamed front() is evaluated only when the check fails, so it is not called on an empty
    // list.
    EXPECT_TRUE(loaded.missing.empty()) << loaded.missing.front();
    // Bag position 0 is card index 0, which names no card: the team names positions 1-6.
    rig_.SetBag({{1, 1},
                 {1, setup.memberLevel},
                 {2, setup.memberLevel},
                 {3, setup.memberLevel},
                 {4, setup.memberLevel},
                 {5, setup.memberLevel},
                 {6, setup.memberLevel}});
    // Positions 1 to 6 hold cards 1 to 6 at the member level; the entry at position 0 only fills
    // the place and stays out of the team.
    rig_.SetTeam({1, 2, 3, 4, 5, 6});
    GData::mRoleData.BattleTeamUse = 0;
    // The rules and the engine roll from separate generators, so a repeatable battle needs both
    // seeds as well as the fixed frame length.
    GData::mRandomSeed.seed(setup.seed);
    rig_.engine().engineRandom().seed(setup.engineSeed);
    rig_.SetDeltas(setup.frameMicros, setup.frameMicros);
}

bool SampleBattle::Start() {
    if (!InstallSampleContent(rig_.engine(), setup_.screen)) return false;
    const CrNotifyKind loaded = Load();
    if (loaded != CrNotifyKind::nkOk) {
        ADD_FAILURE() << "the load ended with " << static_cast<int>(loaded) << "\n" << rig_.engine().log().dump();
        return false;
    }
    // On the screen path the screen's own load starts the battle, so OpenLoadedBattle, which would
    // start it again, is left to the path without a screen.
    if (setup_.screen) return OpenBattleOnScreen(rig_, setup_.autoPlay);
    OpenLoadedBattle(rig_);
    return true;
}

CrNotifyKind SampleBattle::Load() {
    const peers::battlewire::Bytes payload = peers::battlewire::StageStart(SampleSixWave(setup_.monsterLevel), {});
    PacketData pd;
    pd.PushBytes(payload);
    BattleSys::BattleSysStart();
    if (!BattleSys::GetBattleStart(pd)) {
        ADD_FAILURE() << "the sample battle's start was refused";
        return CrNotifyKind::nkNone;
    }
    // Shared: a load that outlasts the wait still has somewhere to report to.
    auto loaded = std::make_shared<CrNotifyKind>(CrNotifyKind::nkNone);
    FrameTaskManager::StartFrameTaskEx(BattleSys::LoadBattle(false),
                                       [loaded](const auto&, CrNotifyKind kind) { *loaded = kind; });
    // The load is spread over frames, so the rig is stepped until the callback has written a
    // result.
    rig_.StepUntil([&] { return *loaded != CrNotifyKind::nkNone; }, SampleBattle_cpp::kLoadFrames);
    return *loaded;
}

int SampleBattle::Rounds() const { return static_cast<int>(BattleSys::mTurnNum); }

// Compares by the order of EBattlePhase: BattleWin and every later value count as decided, so a
// phase added after it would count too.
bool SampleBattle::Decided() const {
    // Victory and defeat run on into the battle's end phase.
    return static_cast<int>(BattlePhaseCtrl::BattlePhase) >= static_cast<int>(EBattlePhase::BattleWin);
}

// Searches the log instead of the current phase, which has moved on from BattleWin by the end
// phase. The first number of a BattlePhase entry is the phase.
bool SampleBattle::Won() const {
    for (const BattleLogEntry& e : rig_.Log().ofKind(BattleLogKind::BattlePhase))
        if (e.numbers.at(0) == static_cast<double>(EBattlePhase::BattleWin)) return true;
    return false;
}

}  // namespace battlerig
