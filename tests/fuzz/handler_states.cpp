// Hostile messages for every handler of both connections, from the states where they matter: logged in, a stage
// battle loading, a stage battle running, a co-op battle running, the home page, the bag, a map stage's board, the
// mailbox, the missions, an area map, a gacha draw and a store purchase awaiting their replies, the chat, a co-op
// room, the tutorial's first battle, a city's stage list and the player's guild, each brought up as the roads' tests
// bring it up (the game peer's battle road answers what the client asks meanwhile, with the home road's, the board's
// and the screen's own road's answers beside it). Connection losses, refused and accepted reconnects come as events
// between the messages. Beyond no crash, no hang and no freed memory, a message refused as cut short must leave the
// store and the battle as they were.
//
// The client comes up once per process: one engine, the sample tables in the store and the sample content
// fetched. Each state is brought up once from there, in a server process of its own, and each input runs in a
// child forked from its state's server (StateForks.h): every input starts from its state as it was built, the
// battle's save files put back as they were then, and nothing it does reaches another. After the last message the
// child runs until nothing is left under way (at most 50 frames); what a component counts down in its own update is
// not seen as under way.
//
// Input: byte 0 the starting state (modulo the number of states). Then one entry after another, each
//   byte 0     bit 0: the connection (0 the game server, 1 the second server); bits 1-3: frames to run after it;
//              bit 4: an event on that connection instead of a message, bits 5-6 its kind (the server closes
//              it, the next connects are refused, the next are accepted)
//   bytes 1-2  main, sub: the handler with these numbers, else the next one in that connection's table
//   bytes 3-4  payload length, little endian, cut to the bytes left
//   then the payload.
// At the process's end one line "fuzz-stats: handler_states: ..." gives the inputs, their pace, how many came up
// in each state, the messages handed to the handlers there and the time its inputs took (its bring-up with them); with
// HANDLER_STATES_WHY=1 a state that did not come up says which step failed, with the requests nobody answered and the
// client's log, and with HANDLER_STATES_ALL_UP=1 (the corpus test sets it) such a state fails the run.

#include "app/BattleLog.h"
#include "app/FrameTaskManager.h"
#include "app/PhoneInfo.h"
#include "battle/BattleMemory.h"
#include "battle/BattlePhaseCtrl.h"
#include "battle/BattleSys.h"
#include "battle/ConnectBattle.h"
#include "data/GData.h"
#include "data/GPlayerPrefs.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tasks/Scheduler.h"
#include "engine/tween/Tween.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/StateForks.h"
#include "net/NetMsgTable.h"
#include "net/NetTestUtil.h"
#include "net/QEVSocket.h"
#include "net/handlers/QEVProtocol.h"
#include "packet/PacketData.h"
#include "res/RMS.h"
#include "rules/GFunction.h"
#include "stage/Com_StageEvtChar.h"
#include "stage/Com_StageMap.h"
#include "stage/GStageAdvMgr.h"
#include "stage/GStageMgr.h"
#include "stage/GStageRound.h"
#include "support/battle/BattleRig.h"
#include "support/battle/RoadBattle.h"
#include "support/battle/SampleBattle.h"
#include "support/net/SecondServerLink.h"
#include "support/net/WireCodec.h"
#include "support/peers/BattleRoad.h"
#include "support/peers/BattleRoadClient.h"
#include "support/peers/GachaRoad.h"
#include "support/peers/GuildRoad.h"
#include "support/peers/HomeRoad.h"
#include "support/peers/MailRoad.h"
#include "support/peers/MapEventRoad.h"
#include "support/peers/MapRoad.h"
#include "support/peers/MissionRoad.h"
#include "support/peers/SampleBag.h"
#include "support/peers/SampleTeams.h"
#include "support/peers/StoreRoad.h"
#include "support/tables/GuideSample.h"
#include "support/tables/SampleData.h"
#include "ui/bag/UI_Bag2.h"
#include "ui/event/UI_Mission.h"
#include "ui/explore/UI_Explore.h"
#include "ui/explore/UI_ExploreList.h"
#include "ui/explore/UI_Map_M.h"
#include "ui/frame/EPage.h"
#include "ui/frame/QuickLoadingEff.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/home/UI_Home.h"
#include "ui/shop/UI_GashaponNew.h"
#include "ui/shop/UI_Store.h"
#include "ui/social/UI_Chat.h"
#include "ui/social/UI_Guild.h"
#include "ui/social/UI_Mail.h"
#include "ui/tutorial/UI_NoviceTeaching.h"
#include "ui/versus/teamfight/UI_TeamFightRoom.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

void check(bool ok) {
    if (!ok) __builtin_trap();
}

enum class Start : std::uint8_t {
    LoggedIn,
    StageLoading,
    StageRunning,
    CoopRunning,
    Home,
    Bag,
    MapBoard,
    Mailbox,
    Missions,
    AreaMap,
    GachaDrawing,
    StoreBuying,
    Chat,
    CoopRoom,
    TutorialBattle,
    StageList,
    Guild
};
constexpr std::uint8_t kStarts = 17;
constexpr std::array<const char*, kStarts> kStartNames{"logged in",
                                                       "stage loading",
                                                       "stage running",
                                                       "co-op running",
                                                       "home",
                                                       "bag",
                                                       "map board",
                                                       "mailbox",
                                                       "missions",
                                                       "area map",
                                                       "gacha draw in flight",
                                                       "store purchase in flight",
                                                       "chat",
                                                       "co-op room",
                                                       "tutorial's first battle",
                                                       "stage list",
                                                       "guild"};
// A product of the sample store's item shop.
constexpr std::int32_t kStoreProduct = 40005;
constexpr std::array<int, 8> kFramesAfter{0, 1, 2, 3, 5, 10, 50, 250};
constexpr int kFramesAtTheEnd = 50;
constexpr int kLoadFrames = 600;
// A page change, the home's set-up, the bag's lists, the board's build.
constexpr int kScreenFrames = 900;
// Into the stage battle when the messages begin.
constexpr int kFramesIntoTheBattle = 20;
constexpr std::uint32_t kStage = 1;
constexpr std::uint16_t kBattle = 1;
constexpr std::uint32_t kMe = 100001;
// The guild road's sample guild with members, applicants and facilities, which the guild state's player sits in.
constexpr std::uint32_t kGuild = 8001;

struct Stats {
    std::chrono::steady_clock::time_point first{};
    std::uint64_t inputs = 0;
    std::array<std::uint64_t, kStarts> tried{}, cameUp{}, messages{};
    std::array<double, kStarts> seconds{};
    std::uint64_t refused = 0, events = 0;
};

Stats& stats() {
    static Stats s;
    return s;
}

void PrintStats() {
    const Stats& s = stats();
    if (s.inputs == 0) return;
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - s.first).count();
    std::fprintf(stderr, "fuzz-stats: handler_states: %llu inputs in %.1f s (%.1f a second);",
                 static_cast<unsigned long long>(s.inputs), secs, secs > 0 ? s.inputs / secs : 0.0);
    for (std::size_t i = 0; i < kStarts; ++i)
        std::fprintf(stderr, " %s %llu of %llu up, %llu messages, %.1f s;", kStartNames[i],
                     static_cast<unsigned long long>(s.cameUp[i]), static_cast<unsigned long long>(s.tried[i]),
                     static_cast<unsigned long long>(s.messages[i]), s.seconds[i]);
    std::fprintf(stderr, " %llu refused as cut short, %llu connection events\n",
                 static_cast<unsigned long long>(s.refused), static_cast<unsigned long long>(s.events));
}

// The client as it stands once its tables and content are in: one per process, never destroyed (the process
// ends with it, and the engine's own statics may go first). Every state's server is forked from it as it is then.
struct Client {
    battlerig::BattleRig rig;
    bool ready = false;

    Client() {
        support::sample::loadIntoStore(support::sample::sampleTables(support::sample::kSmall));
        // With the screens: the home, the bag and the board are shown from their layouts.
        if (!battlerig::InstallSampleContent(rig.engine(), true)) return;
        rig.Step();
        ready = true;
    }
};

Client* TheClient() {
    static Client* client = [] {
        std::atexit(PrintStats);
        auto* made = new Client;
        // The engine is never destroyed: its folders (the fetched content, some 30 MB) go when the process ends.
        static const std::string root = made->rig.engine().root();
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(root, ignored);
        });
        return made;
    }();
    return client->ready ? client : nullptr;
}

// The files a state keeps on disk (the battle's saves), as its server brought them up: the processes of every state
// share the engine's folders, which a fork does not copy, so each input's child puts them back before it runs.
class SavedFiles {
public:
    explicit SavedFiles(std::filesystem::path dir) : dir_(std::move(dir)) {
        for (const std::filesystem::path& file : List()) {
            std::ifstream in(file, std::ios::binary);
            files_.emplace_back(file, std::string{std::istreambuf_iterator<char>(in), {}});
        }
    }
    void PutBack() const {
        for (const std::filesystem::path& file : List()) std::filesystem::remove(file);
        for (const auto& [file, bytes] : files_) std::ofstream(file, std::ios::binary) << bytes;
    }

private:
    std::vector<std::filesystem::path> List() const {
        std::vector<std::filesystem::path> out;
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(dir_, ignored))
            if (entry.is_regular_file() && entry.path().extension() == ".sav") out.push_back(entry.path());
        return out;
    }
    std::filesystem::path dir_;
    std::vector<std::pair<std::filesystem::path, std::string>> files_;
};

// The co-op start (120,13): the roller 200, this player and one other, battle 1 of one wave.
std::vector<std::uint8_t> CoopStart() {
    return wire::Writer()
        .u32(200)
        .u8(2)
        .u32(kMe)
        .u16(3)
        .u16(4)
        .text(u"Me")
        .u32(200)
        .u16(5)
        .u16(0)
        .text(u"B")
        .u16(1)
        .u32(2)
        .u8(1)
        .u16(0)
        .u16(0)
        .u8(1)
        .u8(1)
        .u8(1)
        .u16(1)
        .u8(1)
        .u16(1)
        .u8(0)
        .u8(0)
        .bytes();
}

// What a message refused as cut short must not touch: the battle's identity, mode, waves, my team's cards and the
// saved battle, the unfinished stage's key, and the player's own values.
auto StoreAndBattle() {
    std::vector<std::int32_t> team;
    for (const TCharacter_BattleData& c : BattleSys::BattleTeam) team.push_back(c.CardId);
    for (const TBattleTeam& t : GData::BattleTeam)
        for (const std::int32_t idx : t.charIdx) team.push_back(idx);
    return std::make_tuple(BattleSys::mBattleMode, BattleSys::mBattleSN, BattleSys::mBattleWave.size(), team,
                           BattleMemory::isSaveBattle(EBattle::Normal), GData::mRoleData.BattleTeamUse,
                           GData::mRoleData.nowAct, GData::mRoleData.rebornWater, GData::mIsLoginServer,
                           GStageMgr::StageID, GPlayerPrefs::UnFinishStageID());
}

bool BattleSettled(EBattlePhase phase) { return phase >= EBattlePhase::BattleWin; }

// Frames stepped, each with an exchange with the road, until pred holds (at most maxFrames). The second server
// answers what the client asks it once the home is set up: the co-op stage state (120,0), as no co-op stage.
bool StepUntil(battlerig::BattleRig& rig, peers::BattleRoadClient& client, peers::SecondServerLink& link,
               const std::function<bool()>& pred, int maxFrames = kScreenFrames) {
    std::size_t coopAnswered = 0;
    for (int frames = 0; frames < maxFrames && !pred(); ++frames) {
        rig.Step();
        client.Exchange();
        if (link.Socket() != nullptr && link.Requests(120, 0).size() > coopAnswered) {
            ++coopAnswered;
            link.Deliver(120, 0, std::vector<std::uint8_t>{0});
        }
    }
    return pred();
}

// The home page as the bar shows it: the page is the home's, the screen set up and the page change over.
bool HomeShown() {
    return UI_MainBottom::NowLvAPage().Page == EPage::HOME && UI_MainBottom::IsExist() &&
           UI_MainBottom::Inst()->isEventAnimeDone() && UI_Home::ExistAndVisible() && UI_Home::Inst()->IsLoaded() &&
           UI_Home::Inst()->Initialized();
}

// The bag opened from the bar's menu on its equipment list, its cells built.
bool BagOpen() {
    return UI_MainBottom::NowLvAPage().Page == EPage::BAG_ALL_ITEM && UI_MainBottom::Inst()->isEventAnimeDone() &&
           UI_Bag2::ExistAndVisible() && UI_Bag2::Inst()->IsLoaded() && !UI_Bag2::Inst()->BoxObject().empty() &&
           UI_Bag2::Inst()->mBagState == UI_Bag2::E_BagState::Normal;
}

// A screen shown as the bar's page of either level: its page, the page change over, the screen loaded.
template <class Screen>
bool ScreenShown(EPage page) {
    return UI_MainBottom::IsExist() &&
           (UI_MainBottom::NowLvAPage().Page == page || UI_MainBottom::Inst()->NowLvBPage().Page == page) &&
           UI_MainBottom::Inst()->isEventAnimeDone() && Screen::ExistAndVisible() && Screen::Inst()->IsLoaded();
}

// The board of the sample map stage handed to the player: shown, the runner on its start, the screen unlocked.
bool BoardRunning() {
    using Map = support::sample::SampleMapStage;
    const GStageAdvMgr* mgr = GStageAdvMgr::Inst();
    return GStageMgr::mNowInAdvMap && GStageMgr::StageID == Map::kStage && mgr && mgr->mStageMap &&
           mgr->mStageMap->Visible() && mgr->mPlayer && mgr->mPlayer->IsSamePos(Map::kStart.x, Map::kStart.y) &&
           UI_Explore::ExistAndVisible() && !UI_Explore::Inst()->IsLocked();
}

// The map stage's start as the team setting sends it: the check string, the stage, no friend, team 1, no series.
void AskMapStage() {
    auto request = std::make_shared<PacketData>();
    request->Push(PhoneInfo::GetStageCheckStr());
    request->Push(std::int32_t{support::sample::SampleMapStage::kStage});
    request->Push(std::uint32_t{0});
    request->Push(std::uint8_t{1});
    request->Push(std::int32_t{0});
    GData::mRoleData.BattleTeamUse = 0;
    GFunction::SendAndWait(request, 7, 6, false);
}

// The player each state logs in: the bag's with the sample bag, the board's with the story at the map stage.
peers::LoginData Player(Start start) {
    peers::LoginData player = peers::SixCardPlayer(u"Ann");
    if (start == Start::Bag) peers::AddSampleBag(player);
    if (start == Start::Guild) player.role.guildId = kGuild;
    if (start == Start::MapBoard) {
        player.nowStoryStage = static_cast<std::uint16_t>(support::sample::SampleMapStage::kStage);
        player.nowStoryStat = 0;
    }
    return player;
}

// The sample gacha the player is offered, and the first of its machines.
peers::GachaRoad::State GachaSample() { return peers::GachaRoad::Sample(peers::LoginData{}.role.serverTime); }
std::uint16_t GachaMachine() { return GachaSample().machines.front().id; }

const NetMsgRoute& Pick(std::span<const NetMsgRoute> table, std::uint8_t main, std::uint8_t sub) {
    const auto key = static_cast<std::uint16_t>(main << 8 | sub);
    const auto it = std::lower_bound(table.begin(), table.end(), key,
                                     [](const NetMsgRoute& r, std::uint16_t k) { return r.key() < k; });
    return it != table.end() ? *it : table.front();
}

// The names of what the stage battle keeps once it is loaded, found by a scout forked from here that loads it (the
// battle's save files put back after it): empty when it could not.
std::vector<std::string> ScoutBattleAssets(battlerig::BattleRig& rig, peers::BattleRoadClient& client) {
    const SavedFiles saves(std::filesystem::path(rig.engine().persistentDir()) / "data");
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return {};
    const pid_t scout = ::fork();
    if (scout == 0) {
        ::close(pipeEnds[0]);
        std::string names;
        // As the state's battle is asked for, so that it loads what that one loads.
        GData::mRandomSeed.seed(5);
        rig.SetDeltas(22222, 22222);
        // Kept from the start on: what the battle loads before its own keeping begins counts too.
        if (battlerig::AskRoadStageBattle(client, kBattle, kStage) && RMS::Inst() != nullptr) {
            RMS::Inst()->KeepLoaded(true);
            if (battlerig::OpenRoadStageBattle(rig, client, kLoadFrames)) {
                // Into the battle, as the running stage's state is: its screen and field are loaded by then.
                rig.Step(kFramesIntoTheBattle);
                client.Exchange();
                for (const auto& kept : RMS::Inst()->mKeptObjDic) names += kept.first + '\n';
            }
        }
        for (std::size_t at = 0; at < names.size();) {
            const ssize_t wrote = ::write(pipeEnds[1], names.data() + at, names.size() - at);
            if (wrote <= 0) break;
            at += static_cast<std::size_t>(wrote);
        }
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    std::string names;
    if (scout > 0) {
        char buffer[4096];
        for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) != 0;) {
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) break;
            names.append(buffer, static_cast<std::size_t>(got));
        }
        while (::waitpid(scout, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    ::close(pipeEnds[0]);
    saves.PutBack();
    std::vector<std::string> out;
    for (std::size_t at = 0, end; (end = names.find('\n', at)) != std::string::npos; at = end + 1)
        out.push_back(names.substr(at, end - at));
    return out;
}

// What the stage battle keeps once it is loaded, loaded here before a battle's start (the stage battle's, or the
// co-op battle's, which loads much the same). Handed to the battle's keeping once the start is taken (which lets go
// of what was kept before), each input's child takes them as kept, as the battle's load does with what it loaded
// already, instead of opening and decoding each bundle of the battle again (most of what an input from the battle's
// load cost). No frame passes between the start and the handing over.
std::unordered_map<std::string, engine::AssetRef<>> LoadBattleAssets(battlerig::BattleRig& rig,
                                                                     peers::BattleRoadClient& client,
                                                                     peers::SecondServerLink& link) {
    const std::vector<std::string> names = ScoutBattleAssets(rig, client);
    RMS* rms = RMS::Inst();
    if (names.empty() || rms == nullptr) return {};
    rms->KeepLoaded(true);
    for (const std::string& name : names)
        FrameTaskManager::StartFrameTaskEx(rms->LoadEx(name, ResObjPtr(), nullptr, nullptr));
    StepUntil(
        rig, client, link,
        [&] { return std::ranges::all_of(names, [&](const std::string& n) { return rms->FindKept(n) != nullptr; }); },
        kLoadFrames);
    std::unordered_map<std::string, engine::AssetRef<>> loaded = rms->mKeptObjDic;
    rms->KeepLoaded(false);
    return loaded;
}

// The input's starting state entered from the logged-out client: null when it came up, else the step that failed.
const char* Enter(Start start, battlerig::BattleRig& rig, peers::BattleRoadClient& client,
                  peers::SecondServerLink& link) {
    client.LogIn(Player(start));
    // The road answers what entering the game asks (the gacha state), which the second server's log waits for.
    client.Exchange();
    GData::mPlayerLoginInfo.playerID = kMe;
    if (!GData::mIsLoginServer) return "the login";
    if (!link.Connect()) return "the second server's connect";
    // The board the start-up's load makes, which a map stage's start is played on.
    FrameTaskManager::StartFrameTaskEx(GStageAdvMgr::Init());
    if (!StepUntil(
            rig, client, link, [] { return GStageAdvMgr::Inst() != nullptr; }, kLoadFrames))
        return "the board's load";
    // Before the seed and the frames' pace are set, so that the state is entered from them as it was without.
    const std::unordered_map<std::string, engine::AssetRef<>> battleAssets =
        start == Start::StageLoading || start == Start::CoopRunning
            ? LoadBattleAssets(rig, client, link)
            : std::unordered_map<std::string, engine::AssetRef<>>{};
    GData::mRandomSeed.seed(5);
    rig.SetDeltas(22222, 22222);
    switch (start) {
        case Start::LoggedIn: return nullptr;
        case Start::StageLoading:
            if (!battlerig::AskRoadStageBattle(client, kBattle, kStage)) return "the stage battle's start";
            if (RMS* rms = RMS::Inst()) rms->mKeptObjDic.insert(battleAssets.begin(), battleAssets.end());
            return nullptr;
        case Start::TutorialBattle:
            // The first-run tutorial at its first battle's record, as the opening's second story leaves it.
            GData::mIsNovice = true;
            GData::mNoviceStep = 1;
            UI_NoviceTeaching::ResetState();
            UI_NoviceTeaching::Inst()->Show(true);
            if (!StepUntil(rig, client, link, [] { return UI_NoviceTeaching::Inst()->IsLoaded(); }))
                return "the tutorial's screen";
            UI_NoviceTeaching::SetData(GData::mNoviceTeachData.at(support::sample::guide::kFirstBattle));
            UI_NoviceTeaching::mCurrentStep = 1;
            [[fallthrough]];
        case Start::StageRunning:
            if (!battlerig::AskRoadStageBattle(client, kBattle, kStage)) return "the stage battle's start";
            if (!battlerig::OpenRoadStageBattle(rig, client, kLoadFrames)) return "the stage battle's load";
            rig.Step(kFramesIntoTheBattle);
            client.Exchange();
            if (BattlePhaseCtrl::BattlePhase == EBattlePhase::BattleEnd) return "the stage battle's run";
            return start != Start::TutorialBattle || (GData::mIsNovice && UI_NoviceTeaching::mCurrentData.id ==
                                                                              support::sample::guide::kFirstBattle)
                       ? nullptr
                       : "the tutorial's first battle";
        case Start::CoopRunning:
            link.Deliver(120, 13, CoopStart());
            if (!ConnectBattle::IsConnectBattleing()) return "the co-op battle's start";
            if (RMS* rms = RMS::Inst()) rms->mKeptObjDic.insert(battleAssets.begin(), battleAssets.end());
            return nullptr;
        case Start::Home:
            GFunction::OpenHomePage();
            return StepUntil(rig, client, link, HomeShown) ? nullptr : "the home page";
        case Start::Bag:
            GFunction::OpenHomePage();
            if (!StepUntil(rig, client, link, HomeShown)) return "the home page";
            // The bar's menu button of the bag, as its tap calls it.
            UI_MainBottom::Inst()->clickedB04();
            return StepUntil(rig, client, link, BagOpen) ? nullptr : "the bag";
        case Start::MapBoard:
            AskMapStage();
            return StepUntil(rig, client, link, BoardRunning) ? nullptr : "the map board";
        case Start::Mailbox:
            GFunction::OpenHomePage();
            if (!StepUntil(rig, client, link, HomeShown)) return "the home page";
            // The home's gift box, as its tap opens it.
            UI_Home::GoToGiftBox();
            return StepUntil(rig, client, link, [] { return ScreenShown<UI_Mail>(EPage::MAIL); }) ? nullptr
                                                                                                  : "the mailbox";
        case Start::Missions:
            GFunction::OpenHomePage();
            if (!StepUntil(rig, client, link, HomeShown)) return "the home page";
            UI_Mission::OpenUI();
            return StepUntil(rig, client, link, [] { return ScreenShown<UI_Mission>(EPage::MISSION); })
                       ? nullptr
                       : "the missions";
        case Start::GachaDrawing: {
            GFunction::OpenHomePage();
            if (!StepUntil(rig, client, link, HomeShown)) return "the home page";
            // The bar's gacha button, then one draw of the first machine on offer, asked and not yet answered.
            UI_MainBottom::Inst()->clickedHireButton(nullptr);
            if (!StepUntil(rig, client, link, [] { return ScreenShown<UI_GashaponNew>(EPage::HIRE); }))
                return "the gacha";
            UI_GashaponNew::Inst()->AskHire(GachaMachine(), UI_GashaponNew::ERecuritType::OneGacha);
            return GFunction::IsWaitServer() && GData::mQEVSocket->WaitMainKind() == 14 &&
                           GData::mQEVSocket->WaitSubKind() == 2
                       ? nullptr
                       : "the gacha draw";
        }
        case Start::StoreBuying:
            GFunction::OpenHomePage();
            if (!StepUntil(rig, client, link, HomeShown)) return "the home page";
            // The bar's shop, then one of an item bought as the quantity panel's OK buys it, not yet answered.
            UI_MainBottom::Inst()->OpenShop(EEntryType::Menu);
            if (!StepUntil(rig, client, link, [] { return ScreenShown<UI_Store>(EPage::SHOP); })) return "the store";
            UI_Store::Inst()->BuyStoreItem({kStoreProduct, 1});
            return GFunction::IsWaitServer() && GData::mQEVSocket->WaitMainKind() == 14 &&
                           GData::mQEVSocket->WaitSubKind() == 16
                       ? nullptr
                       : "the store purchase";
        case Start::Chat:
            GFunction::OpenHomePage();
            if (!StepUntil(rig, client, link, HomeShown)) return "the home page";
            // The home's chat button.
            UI_Home::Inst()->OnClickChatBtn(nullptr);
            return StepUntil(rig, client, link, [] { return ScreenShown<UI_Chat>(EPage::CHAT); }) ? nullptr
                                                                                                  : "the chat";
        case Start::CoopRoom:
            GFunction::OpenHomePage();
            if (!StepUntil(rig, client, link, HomeShown)) return "the home page";
            // A room opened as the second server answers the room's creation: room 301, stage 7.
            link.Socket()->NoteAsked(120, 2);
            link.Deliver(120, 2, wire::Writer().u8(0).u32(301).u16(7).bytes());
            return StepUntil(rig, client, link,
                             [] { return ScreenShown<UI_TeamFightRoom>(EPage::CONNECT_WAIT_MEMBER); })
                       ? nullptr
                       : "the co-op room";
        case Start::StageList:
            GFunction::OpenHomePage();
            if (!StepUntil(rig, client, link, HomeShown)) return "the home page";
            // The area map opened for the first story stage, as its road: the stage's city asked for at once,
            // whose answer lists its stages.
            UI_Map_M::OpenMap(kStage);
            return StepUntil(rig, client, link, [] { return ScreenShown<UI_ExploreList>(EPage::CITY); })
                       ? nullptr
                       : "the stage list";
        case Start::Guild:
            GFunction::OpenHomePage();
            if (!StepUntil(rig, client, link, HomeShown)) return "the home page";
            // The home's guild building, as a member's tap opens it: the guild asked for, then its page.
            UI_Guild::ChkSelfGuildDataTime();
            FrameTaskManager::StartFrameTaskEx(UI_Guild::GetGuildData(true));
            return StepUntil(rig, client, link, [] { return ScreenShown<UI_Guild>(EPage::GUILD); }) ? nullptr
                                                                                                    : "the guild";
        case Start::AreaMap: {
            GFunction::OpenHomePage();
            if (!StepUntil(rig, client, link, HomeShown)) return "the home page";
            // The region of the first story stage's city, as the world map's tap opens it.
            UI_Map_M::SwitchMap(GFunction::GetMapID(GFunction::GetCityIdForStageId(kStage)));
            return StepUntil(rig, client, link, [] { return ScreenShown<UI_Map_M>(EPage::LOCAL); }) ? nullptr
                                                                                                    : "the area map";
        }
    }
    return "no such state";
}

// Nothing left to happen but what the clock alone brings: no routine, delayed call or tween under way, no reply
// awaited and no message waiting for its handler on either connection.
bool Settled() {
    const engine::Scheduler& scheduler = engine::scheduler();
    return scheduler.routineCount() == 0 && scheduler.invokeCount() == 0 && engine::tween::activeCount() == 0 &&
           std::ranges::none_of(std::array{GData::mQEVSocket, GData::mLURSocket}, [](const engine::Ref<QEVSocket>& s) {
               return s && (s->IsWaitServer() || s->Receiver().Count() != 0);
           });
}

// At most frames frames, fewer once the client has settled.
void StepUntilSettled(battlerig::BattleRig& rig, int frames) {
    for (int i = 0; i < frames && !Settled(); ++i) rig.Step();
}

// What an input's child did, for the figures.
struct Report {
    std::array<std::uint64_t, kStarts> messages{};
    std::uint64_t refused = 0, events = 0;
};

// The messages and events of one input, from its state.
void Play(fuzz::Input& in, battlerig::BattleRig& rig, peers::BattleRoadClient& client, peers::SecondServerLink& link,
          std::size_t at, Report& report) {
    engine::testkit::TestEngine& t = rig.engine();
    const std::array<std::span<const NetMsgRoute>, 2> tables{GData::mQEVSocket->NetMsgTable(),
                                                             GData::mLURSocket->NetMsgTable()};
    const std::array<const char*, 2> hosts{"game.test", peers::SecondServerLink::kHost};
    const std::array<std::uint16_t, 2> ports{5172, peers::SecondServerLink::kPort};
    while (!in.done()) {
        const std::uint8_t head = in.next();
        const std::size_t connection = head & 1;
        const int framesAfter = kFramesAfter[head >> 1 & 7];
        auto endpoint = t.net().endpoint(hosts[connection], ports[connection]);
        if (head & 0x10) {
            ++report.events;
            switch (head >> 5 & 3) {
                case 0: endpoint.peer().close(); break;
                case 1: endpoint.refuse(); break;
                default: endpoint.accept(); break;
            }
            rig.Step(framesAfter);
            client.Exchange();
            continue;
        }
        const std::uint8_t main = in.next();
        const std::uint8_t sub = in.next();
        const NetMsgRoute& route = Pick(tables[connection], main, sub);
        const std::uint8_t lengthLow = in.next();
        const std::size_t length = lengthLow | static_cast<std::size_t>(in.next()) << 8;
        const std::span<const std::uint8_t> payload = in.take(length);
        const auto before = StoreAndBattle();
        const EBattlePhase phaseBefore = BattlePhaseCtrl::BattlePhase;
        t.log().clear();
        ++report.messages[at];
        // The high bit makes the message the answer to a request of the client's, so that the replies taken only
        // as answers are reached too.
        if (head & 0x80) (connection == 0 ? GData::mQEVSocket : GData::mLURSocket)->NoteAsked(route.main, route.sub);
        if (connection == 0) {
            client.Deliver({{route.main, route.sub, std::vector<std::uint8_t>(payload.begin(), payload.end())}});
            rig.Step();
        } else {
            link.Deliver(route.main, route.sub, std::vector<std::uint8_t>(payload.begin(), payload.end()));
        }
        // A refusal for a cut message changes nothing, unless the battle went on to its end meanwhile.
        const bool refused = std::ranges::any_of(t.log().lines(), [](const engine::LogLine& l) {
            return l.level == engine::LogLevel::Error && l.text.find("is cut short; dropped") != std::string::npos;
        });
        report.refused += refused;
        if (refused && !BattleSettled(BattlePhaseCtrl::BattlePhase) && !BattleSettled(phaseBefore))
            check(StoreAndBattle() == before);
        rig.Step(framesAfter);
        client.Exchange();
    }
    // What the last message set going plays out.
    StepUntilSettled(rig, kFramesAtTheEnd);
}

// A state's server: the state brought up from the client as it came up, then every input of it played in a child.
[[noreturn]] void Serve(Start start, Client& c, fuzz::StateForks<Report>::Server& server) {
    const auto at = static_cast<std::size_t>(start);
    battlerig::BattleRig& rig = c.rig;
    engine::testkit::TestEngine& t = rig.engine();
    peers::BattleRoad road;
    // The board's events and its requests' answers, on the battle road.
    std::optional<peers::MapEventRoad> board;
    if (start == Start::MapBoard) board.emplace(road);
    // The home's set-up asks its lists and offers, which the home road answers.
    peers::HomeRoad home;
    if (start >= Start::Home && start != Start::MapBoard && start != Start::TutorialBattle) {
        home.Install(road);
        // What the client asks once the home is up: the crusade's state, as none.
        road.AddAnswer(20, 0, [](const wire::ClientFrame&) {
            return std::vector<peers::ServerPeer::Reply>{{20, 0, wire::Writer().u8(0).u16(0).bytes()}};
        });
    }
    // The screens' own roads, scripted on a peer that serves nobody and answering on the battle road.
    peers::ServerPeer script;
    script.stop();
    peers::MailRoad mail;
    peers::MissionRoad missions;
    peers::MapRoad map;
    if (start == Start::Mailbox) mail.Install(script);
    if (start == Start::Missions) missions.Install(script);
    if (start == Start::StageList)
        map.Change([](peers::MapRoad::State& state) { state = peers::MapRoad::SampleMap(false); });
    if (start == Start::AreaMap || start == Start::StageList) map.Install(script);
    peers::GuildRoad guild;
    if (start == Start::Guild) {
        guild.Change([](peers::GuildRoad::State& state) {
            state = peers::GuildRoad::Sample(peers::LoginData{}.role.serverTime);
            state.current = kMe;
            peers::GuildRoad::Person me;
            me.id = kMe;
            me.name = u"Ann";
            state.people.push_back(me);
            state.FindGuild(kGuild)->members.push_back({kMe, 0, 0});
        });
        guild.Install(script);
    }
    peers::StoreRoad store;
    if (start == Start::StoreBuying) store.Install(script);
    peers::GachaRoad gacha;
    if (start == Start::GachaDrawing) {
        gacha.Change([](peers::GachaRoad::State& state) { state = GachaSample(); });
        gacha.Install(script);
    }
    for (const auto& [key, answer] : script.responders())
        // The draw and the purchase stay in flight.
        if ((start != Start::GachaDrawing || key != (14 << 8 | 2)) &&
            (start != Start::StoreBuying || key != (14 << 8 | 16)))
            road.AddAnswer(static_cast<std::uint8_t>(key >> 8), static_cast<std::uint8_t>(key & 0xFF), answer);
    peers::BattleRoadClient client(t, road);
    peers::SecondServerLink link{t};
    if (const char* failed = Enter(start, rig, client, link)) {
        // HANDLER_STATES_WHY=1: why a state did not come up, with the client's log.
        if (std::getenv("HANDLER_STATES_WHY") != nullptr) {
            std::string unanswered;
            for (const auto& [main, sub] : client.TakeUnanswered())
                unanswered += " (" + std::to_string(main) + "," + std::to_string(sub) + ")";
            const bool bar = UI_MainBottom::IsExist();
            std::fprintf(
                stderr,
                "%s: %s failed; unanswered:%s; page %d, bar %d, changes done %d (changing %d, black %d, loading %d, "
                "waiting %d for (%d,%d) / (%d,%d)), home %d loaded %d set up %d, bag %d\n%s\n",
                kStartNames[at], failed, unanswered.c_str(), static_cast<int>(UI_MainBottom::NowLvAPage().Page), bar,
                bar && UI_MainBottom::Inst()->isEventAnimeDone(), bar && UI_MainBottom::Inst()->IsChangePage(),
                bar && UI_MainBottom::Inst()->IsBlackScreen(), QuickLoadingEff::NowIsLoading(),
                GFunction::IsWaitServer(), GData::mQEVSocket->WaitMainKind(), GData::mQEVSocket->WaitSubKind(),
                GData::mLURSocket->WaitMainKind(), GData::mLURSocket->WaitSubKind(), UI_Home::IsExist(),
                UI_Home::IsExist() && UI_Home::Inst()->IsLoaded(), UI_Home::IsExist() && UI_Home::Inst()->Initialized(),
                UI_Bag2::IsExist(), t.log().dump().c_str());
        }
        server.Failed();
    }
    const SavedFiles saved(std::filesystem::path(t.persistentDir()) / "data");
    server.Serve([&](std::span<const std::uint8_t> input, Report& report) {
        saved.PutBack();
        fuzz::Input in(input);
        in.next();
        Play(in, rig, client, link, at, report);
    });
}

fuzz::StateForks<Report>& Forks() {
    static auto* forks = new fuzz::StateForks<Report>(kStarts);
    return *forks;
}

void Run(std::span<const std::uint8_t> input) {
    Client* c = TheClient();
    check(c != nullptr);
    Stats& s = stats();
    if (s.inputs++ == 0) s.first = std::chrono::steady_clock::now();
    const auto start = static_cast<Start>((input.empty() ? 0 : input[0]) % kStarts);
    const auto at = static_cast<std::size_t>(start);
    ++s.tried[at];
    const auto began = std::chrono::steady_clock::now();
    const std::optional<Report> report =
        Forks().Run(at, input, [&](fuzz::StateForks<Report>::Server& server) { Serve(start, *c, server); });
    s.seconds[at] += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    if (!report) {
        // HANDLER_STATES_ALL_UP=1 (the corpus test): a state that does not come up fails the run.
        check(std::getenv("HANDLER_STATES_ALL_UP") == nullptr);
        return;
    }
    ++s.cameUp[at];
    for (std::size_t i = 0; i < kStarts; ++i) s.messages[i] += report->messages[i];
    s.refused += report->refused;
    s.events += report->events;
}

}  // namespace

// The fuzzer's entropic schedule off unless asked for: it weighs every feature of every run, and an input here runs
// a whole client for many frames (some 85,000 features), so that its bookkeeping took more time than the inputs
// did; without it the same 20 s run two and a half times the inputs and reach the same coverage.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    for (int i = 1; i < *argc; ++i)
        if (std::string_view((*argv)[i]).starts_with("-entropic=")) return 0;
    static char entropicOff[] = "-entropic=0";
    static std::vector<char*> args;
    args.assign(*argv, *argv + *argc);
    args.insert(args.begin() + 1, entropicOff);
    args.push_back(nullptr);
    *argc = static_cast<int>(args.size()) - 1;
    *argv = args.data();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Run(std::span<const std::uint8_t>(data, size));
    return 0;
}
