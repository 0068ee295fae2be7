// The servers of a local run: the resource server over the generated sample content, the game server and the
// second server, each on a free loopback port, answering the login road (a guest logs in, names a character and
// gets a generated player), the game server's side of a purchase and of a stage battle, and the billing server
// over HTTPS with a certificate made at start. Writes the client's shipped files (pointing at the resource server),
// the billing server's address, its certificate as the client's trust file and the shared order secrets into the
// client's configuration, and, once everything listens, a ready file with the addresses; serves until SIGINT/SIGTERM
// or until its standard input, when that is a pipe or a terminal, closes.

#include "app/Secrets.h"
#include "engine/codec/Json.h"
#include "engine/io/Files.h"
#include "engine/text/Utf.h"
#include "peers/QuitSignals.h"
#include "support/app/SampleContent.h"
#include "support/battle/SampleBattle.h"
#include "support/billing/BillingPeer.h"
#include "support/billing/Ledger.h"
#include "support/billing/PricePoints.h"
#include "support/net/BagRoad.h"
#include "support/net/BagRoad_Equip.h"
#include "support/net/BagRoad_Forge.h"
#include "support/net/BagRoad_Potential.h"
#include "support/net/CoopPartner.h"
#include "support/net/CoopRoomServer.h"
#include "support/net/LoginRoad.h"
#include "support/net/PurchaseRoad.h"
#include "support/net/ServerPeer.h"
#include "support/peers/BattleRoad.h"
#include "support/peers/ChatRoad.h"
#include "support/peers/ClassRoad.h"
#include "support/peers/CrusadeRoad.h"
#include "support/peers/DefenceRoad.h"
#include "support/peers/EventRewardRoad.h"
#include "support/peers/EventRoad.h"
#include "support/peers/FriendRoad.h"
#include "support/peers/GachaRoad.h"
#include "support/peers/GmRoad.h"
#include "support/peers/GuildRoad.h"
#include "support/peers/HomeFacilitiesRoad.h"
#include "support/peers/MailRoad.h"
#include "support/peers/MapEventRoad.h"
#include "support/peers/MapRoad.h"
#include "support/peers/MissionRoad.h"
#include "support/peers/RobberyRoad.h"
#include "support/peers/RouletteRoad.h"
#include "support/peers/RoundSeriesRoad.h"
#include "support/peers/SampleBag.h"
#include "support/peers/SampleCrafting.h"
#include "support/peers/SampleEquipment.h"
#include "support/peers/SampleGrowth.h"
#include "support/peers/SamplePotential.h"
#include "support/peers/SearchTeamRoad.h"
#include "support/peers/StageStartRoad.h"
#include "support/peers/StoreRoad.h"
#include "support/peers/TeamRoad.h"
#include "support/peers/TowerRoad.h"
#include "support/peers/TutorialRoad.h"
#include "support/res/ResourcePeer.h"

#include <fmt/format.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

namespace {

struct Options {
    std::string root;
    std::string config;
    std::string ready;
    bool verbose = false;
    // The story stage every new player stands at (0: the login road's own).
    int storyStage = 0;
    // Cards in a new player's character bag, filled from the sample cards (0: the sample bag's own).
    int bagCards = 0;
    // The clear of story stage 1 leaves items of it to collect, so that it stays the current stage, open to a
    // series of rounds.
    bool firstStageOpen = false;
    // New accounts come with their character named: a returning player, past the tutorial.
    bool returningPlayers = false;
    // Players past the tutorial have the feature tutorials still ahead of them.
    bool featureTutorials = false;
    // The bag road refuses the first potential node unlock it is sent, as a server that turns it down.
    bool refuseFirstUnlock = false;
    // A new player's free crystals (negative: the login road's own).
    int crystals = -1;
    // A new player's level (0: the login road's own); the search teams open from level 15.
    int playerLevel = 0;
    // The class ladder refuses the second battle end it is sent (result 1), as a server that cannot settle it.
    bool refuseSecondClassEnd = false;
    // Story stage 1's battle rewards a new character with an affection level-up, and its all-clear reward is a skill.
    bool meetVariant = false;
    // A new player is a member of the defence road's sample guild, with its defence action points.
    bool inDefenceGuild = false;
    // A new player's robbery energy (negative: the login road's own).
    int robberyEnergy = -1;
    // The offer road's sample: bundles, timed offers, card days and the first-purchase tiers.
    bool offers = false;
    // The mission tour's sample: missions of the small tables and, after the first login, a calendar day, an event
    // entry and a prestige rise; the first-week bonus due.
    bool loginRewards = false;
    // New players start in the tutorial (1) or past it (0); -1 leaves it to the login road's default. The last of
    // --past-tutorial and --tutorial-start given wins.
    int tutorialStart = -1;
    // A tutorial player's server has it past the team set-up (novice step 7): its next login resumes the last talks
    // on the home and the finish window.
    bool tutorialTeamSet = false;
    // The client buys through its local store, which sells the sample price points and signs as the billing
    // server checks.
    bool fakeStore = false;
    // The level of the monsters the battle road answers every battle start with (0: its own); far above a new
    // player's team, every battle is lost.
    int monsterLevel = 0;
    // Co-op battles on offer and a second player on the room server's other seat who joins the client's room.
    bool coopPartner = false;
    // The frontier's free stage stands cleared before by its camp, open on the frontier's map, and its battle
    // earns frontier points.
    bool frontierStage = false;
    // Co-op battles on offer for two clients of this run, each on a seat of its own, with no scripted partner.
    bool coopPair = false;
};

// What a battle of the frontier's free stage earns: frontier points (item kind 25, first value 1), the second value
// the points, which take a player new to the frontier past its first points reward, at 100.
constexpr peers::BattleStageReward kFrontierStagePoints{25, 0, 1, 120};

void printHelp(std::FILE* out) {
    std::fputs(
        "usage: default_peers --root DIR [--config FILE] [--ready FILE] [--verbose]\n"
        "  --root DIR     writes the client's shipped files into DIR/data\n"
        "  --config FILE  the client's configuration, whose keys the servers use (default: client.json in DIR/data,\n"
        "                 when it is there)\n"
        "  --ready FILE   written once every server listens: one key=value a line (base_url, data_server_list,\n"
        "                 resource_port, game_port, second_port, billing_url, billing_trust_file); \"ready\n"
        "                 <base_url>\" then goes to standard output\n"
        "  --verbose      one line per request on standard error\n"
        "  --past-tutorial  a new player has the tutorial behind it (novice step 8); the roads that start past the\n"
        "                 tutorial pass it (scripts/run with a tour, the smoke and window tests)\n"
        "  --tutorial-start  a new player starts the tutorial: novice step 0, story stage 1 not entered, two cards\n"
        "                 in team 0 (the tutorial's own first); the server keeps its progress for the next login\n"
        "  --tutorial-team-set  with --tutorial-start, a new player's tutorial stands after the team set-up (novice\n"
        "                 step 7): a named character (--returning-players) past story stage 2 (--story-stage 3)\n"
        "                 resumes on the home with the tutorial's last talks and its finish window\n"
        "  --story-stage N  every new player's story stands at stage N (2: the sample map stage is open)\n"
        "  --bag-cards N  every new player's character bag holds N cards, over several bag orders\n"
        "  --first-stage-open  a clear of story stage 1 leaves items of it to collect: the stage stays open and\n"
        "                 can be repeated (the rounds tour's header asks for it)\n"
        "  --returning-players  a new account comes with its character already named: its first login is a\n"
        "                 returning player's, past the tutorial (scripts/run sets it with --play-home-tour and\n"
        "                 --play-growth-tour)\n"
        "  --frontier-stage  the frontier's free stage (its map's first camp) was cleared before and its battle\n"
        "                 earns frontier points, which the points window shows after it (the event tour)\n"
        "  --feature-tutorials  a player past the tutorial has not met its features yet: each feature screen\n"
        "                 explains itself at its first opening\n"
        "  --refuse-first-unlock  the bag road refuses the first potential node unlock (5,40) it is sent\n"
        "                 (scripts/run sets it with --play-potential-tour)\n"
        "  --crystals N   a new player holds N free crystals (the lucky-bag tour's ten-draw asks for it)\n"
        "  --player-level N  a new player stands at level N (the modes tour's search teams ask for 15 and up)\n"
        "  --refuse-second-class-end  the class ladder's second battle end is refused (the ranked tour)\n"
        "  --meet-variant  story stage 1's battle rewards a character new to the player, raises the team's affection\n"
        "                 a level, and the stage's all-clear reward is that character's skill (kind 10)\n"
        "  --defence-guild  a new player is a member of the sample guild whose city holds an open defence\n"
        "  --robbery-energy N  a new player's robbery energy is N (the robbery tour's refill asks for 1)\n"
        "  --offers       bundles, timed offers and card days on offer; the timed offers and the first-purchase\n"
        "                 rewards come with the bundle list's first answer (the offers tour's header asks for it)\n"
        "  --login-rewards  after the first login the calendar grants a day, two event windows and a prestige\n"
        "                 rise of two ranks follow, and the first-week bonus is due (the mission tour asks for it)\n"
        "  --fake-store   the client's configuration asks for its local store, selling the sample price points and\n"
        "                 signing purchases for the billing server (scripts/run sets it)\n"
        "  --monster-level N  every battle's monsters stand at level N, 1 to 99 (90: a new player's team loses them;\n"
        "                 the map stage's lost tour asks for it)\n"
        "  --coop-partner  co-op battles 1 to 3 on offer, and a second player who joins the client's room when it\n"
        "                 shows, says a line, sends a sticker, readies and fights its part (the co-op tour)\n"
        "  --coop-pair    co-op battles 1 to 3 on offer to two clients of this run, each logging in to the second\n"
        "                 server on a seat of its own, and no scripted partner; every room request and battle\n"
        "                 milestone the room server takes is logged with its seat and player (the two-client smoke)\n"
        "Serves until SIGINT or SIGTERM, or until standard input (a pipe or a terminal) closes.\n",
        out);
}

bool parseArgs(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            printHelp(stdout);
            std::exit(0);
        } else if (arg == "--root" && hasValue) {
            options.root = argv[++i];
        } else if (arg == "--config" && hasValue) {
            options.config = argv[++i];
        } else if (arg == "--ready" && hasValue) {
            options.ready = argv[++i];
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else if (arg == "--first-stage-open") {
            options.firstStageOpen = true;
        } else if (arg == "--returning-players") {
            options.returningPlayers = true;
        } else if (arg == "--frontier-stage") {
            options.frontierStage = true;
        } else if (arg == "--feature-tutorials") {
            options.featureTutorials = true;
        } else if (arg == "--refuse-first-unlock") {
            options.refuseFirstUnlock = true;
        } else if (arg == "--player-level" && hasValue) {
            options.playerLevel = std::clamp(std::atoi(argv[++i]), 0, 200);
        } else if (arg == "--crystals" && hasValue) {
            options.crystals = std::clamp(std::atoi(argv[++i]), 0, 1000000);
        } else if (arg == "--refuse-second-class-end") {
            options.refuseSecondClassEnd = true;
        } else if (arg == "--meet-variant") {
            options.meetVariant = true;
        } else if (arg == "--defence-guild") {
            options.inDefenceGuild = true;
        } else if (arg == "--robbery-energy" && hasValue) {
            options.robberyEnergy = std::clamp(std::atoi(argv[++i]), 0, 65535);
        } else if (arg == "--offers") {
            options.offers = true;
        } else if (arg == "--login-rewards") {
            options.loginRewards = true;
        } else if (arg == "--fake-store") {
            options.fakeStore = true;
        } else if (arg == "--past-tutorial") {
            options.tutorialStart = 0;
        } else if (arg == "--tutorial-start") {
            options.tutorialStart = 1;
        } else if (arg == "--tutorial-team-set") {
            options.tutorialTeamSet = true;
        } else if (arg == "--story-stage" && hasValue) {
            options.storyStage = std::atoi(argv[++i]);
        } else if (arg == "--monster-level" && hasValue) {
            options.monsterLevel = std::clamp(std::atoi(argv[++i]), 0, 99);
        } else if (arg == "--coop-partner") {
            options.coopPartner = true;
        } else if (arg == "--coop-pair") {
            options.coopPair = true;
        } else if (arg == "--bag-cards" && hasValue) {
            options.bagCards = std::clamp(std::atoi(argv[++i]), 0, 20000);
        } else {
            std::fprintf(stderr, "default_peers: bad option %s\n", argv[i]);
            return false;
        }
    }
    if (options.root.empty()) std::fputs("default_peers: --root is required\n", stderr);
    return !options.root.empty();
}

// A closed pipe or terminal ends the run; /dev/null (a background job's usual input) does not.
bool watchStdin() {
    struct stat info {};
    if (::fstat(STDIN_FILENO, &info) != 0) return false;
    return S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode) || ::isatty(STDIN_FILENO);
}

// Drains what stdin holds; false once it has closed.
bool stdinOpen() {
    char buffer[256];
    const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    return n > 0 || (n < 0 && errno == EINTR);
}

class Run {
public:
    explicit Run(const Options& options) : options_(options) {}
    // The servers' answers use what goes before them (the room server's reward on the game server, the partner
    // on the second server's chat): no thread serves when the members go.
    ~Run() {
        if (game_) game_->stop();
        if (coop_) coop_->Stop();
    }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    int Main() {
        // The same keys as the client: the content's scrambles and the servers' signatures follow them.
        if (!Secrets::LoadConfigFile(options_.config, options_.root + "/data") && !options_.config.empty()) {
            std::fprintf(stderr, "default_peers: the configuration %s cannot be used\n", options_.config.c_str());
            return 2;
        }
        game_ = std::make_unique<peers::ServerPeer>();
        // The second server is the co-op room server's seat 0; seat 1 is the partner's, or the second client's.
        coop_ = std::make_unique<peers::CoopRoomServer>(std::vector<peers::CoopRoomServer::Player>{
            {u"Guest", 20, 1}, {options_.coopPair ? std::u16string(u"Guest") : peers::partner::kName, 20, 2}});
        second_ = &coop_->Peer(0);
        if (options_.coopPair) coop_->ShareSeats(0);
        road_.Install(*game_, *second_);
        if (options_.returningPlayers) road_.SetReturningPlayers(u"Guest");
        // The feast's windows and the assistant choice on the login's clock.
        homeFacilities_.Change([](peers::HomeFacilitiesRoad::State& s) {
            s = peers::HomeFacilitiesRoad::SampleDay(peers::LoginData{}.role.serverTime);
        });
        homeFacilities_.Install(*game_);
        // The gacha's machines, time and draws, in place of the login road's empty gacha state; a draw is paid
        // from the bag road's wallet and its cards go into its bags.
        gacha_.Change(
            [](peers::GachaRoad::State& s) { s = peers::GachaRoad::Sample(peers::LoginData{}.role.serverTime); });
        gacha_.Install(*game_, bags_);
        // The store's item purchases and timed products, paid from the bag road's wallet. The store owns the product
        // records: the battle road and the roads around it register theirs with its product list.
        store_.Install(*game_, bags_);
        battles_.SellThrough(store_.ProductList());
        road_.Home().RegisterProducts(store_.Products());
        road_.Home().SetLog([](const std::string& line) { std::fprintf(stderr, "default_peers: %s\n", line.c_str()); });
        purchases_.Install(*game_);
        purchases_.SetLog([](const std::string& line) { std::fprintf(stderr, "default_peers: %s\n", line.c_str()); });
        // The offers: the home road answers the lists and card days it asks; the purchases credit the ledger.
        peers::OfferRoad& offers = road_.Home().Offers();
        if (options_.offers)
            offers.Change([](peers::OfferRoad::State& s) {
                s = peers::OfferRoad::Sample();
                // Not with the home's own ask: the windows they open would cover the login's announcement, which
                // the way in closes. The bundle list's ask brings them.
                s.pushOnAsk = 2;
                s.tiersAfterHome = true;
            });
        // Through the local store, the billing server credits what the offers allow.
        if (options_.fakeStore) offers.Change([](peers::OfferRoad::State& s) { s.storePays = true; });
        offers.SetSessionSource([this](const wire::ClientFrame& f) { return road_.AccountOf(f); }, kServerGroup);
        offers.Install(*game_, purchases_, ledger_);
        // One wallet: the offers pay and credit from the bag road's, which the store and the gacha pay from.
        offers.SetWallet([this](const std::u16string& account, const std::function<void(peers::offers::Purse)>& use) {
            return bags_.Change(account, [&use](peers::BagRoad::Bags& b) { use({b.coins, b.freeGem, b.payGem}); });
        });
        // A credited purchase reaches the player's paid crystals, as the top bar shows them, and uses a pack's
        // first-purchase bonus.
        purchases_.SetCreditReplies([this, &offers](const std::string& account, std::uint32_t point) {
            // A level present series is bought, not crystals.
            for (std::uint8_t sn = 1; sn <= 2; ++sn)
                if (point == peers::SampleLevelPresentRow(sn).point) {
                    eventRewards_.Buy(sn);
                    return std::vector<peers::ServerPeer::Reply>{};
                }
            store_.CreditPack(point);
            std::vector<peers::ServerPeer::Reply> out =
                offers.CreditPaidCrystals(engine::text::toUtf16(account), point);
            // With the login rewards' prestige, a paid pack earns prestige points (one a price point, the rank
            // kept), which the credit box's OK shows in the points window.
            if (options_.loginRewards) {
                const peers::missions::LoginRewards l = missions_.Now().login;
                out.insert(out.begin(), {3, 0, wire::Writer().u16(31).u32(l.points + point).u8(l.rank).bytes()});
            }
            return out;
        });
        // The area map's walks on the sample map 2.
        mapRoad_.Change([returning = options_.returningPlayers, stage = options_.storyStage,
                         frontier = options_.frontierStage](peers::MapRoad::State& s) {
            s = peers::MapRoad::SampleMap(returning, stage > 0 ? stage : 1);
            if (frontier) {
                using Free = support::sample::SampleFreeStage;
                s.cityStages[Free::kPoint] = {Free::kStage};
                s.stageStates[Free::kStage] = Free::kClearedState;
            }
        });
        mapRoad_.Install(*game_);
        // The battle road's stage start after the plain one: it also gives the map stage its board's events.
        stageStarts_.Install(*game_);
        series_.Install(battles_);
        // The class ladder of the first player, its battles' start and end through the battle road.
        ladder_.Change([this](peers::ClassRoad::State& s) {
            s = peers::ClassRoad::Sample(100001, u"Guest");
            s.refuseEnd = options_.refuseSecondClassEnd ? 2 : 0;
        });
        ladder_.Install(*game_, battles_);
        // The challenge tower and the infinity tower of the first player, their battles through the battle road.
        towers_.Change([](peers::TowerRoad::State& s) { s = peers::TowerRoad::Sample(100001); });
        towers_.Install(*game_, battles_);
        // The crusade of the first player: act 1 running, six bosses of others, its battles through the battle road.
        crusade_.Change([](peers::CrusadeRoad::State& s) {
            s = peers::CrusadeRoad::Sample(100001, static_cast<std::uint32_t>(std::time(nullptr)));
        });
        crusade_.Install(*game_, battles_);
        // The city defence event of the first player's guild, its battle through the battle road.
        defence_.Change([](peers::DefenceRoad::State& s) { s = peers::DefenceRoad::Sample(100001); });
        defence_.Install(*game_, battles_);
        searchTeams_.Change([](peers::SearchTeamRoad::State& s) { s.serverTime = peers::LoginData{}.role.serverTime; });
        searchTeams_.Install(*game_);
        // The robbery of the first player: its materials, targets, shields and refills, its battles through the
        // battle road.
        robbery_.Change([energy = options_.robberyEnergy](peers::RobberyRoad::State& s) {
            s = peers::RobberyRoad::Sample(100001);
            peers::RobberyRoad::FollowLogin(s, peers::LoginData{});
            if (energy >= 0) s.robAP = static_cast<std::uint16_t>(energy);
        });
        robbery_.SetLog([](const std::string& line) { std::fprintf(stderr, "default_peers: %s\n", line.c_str()); });
        robbery_.Install(*game_, battles_);
        // The roulette's standard wheel, its spins and another player's prize in the lobby.
        roulette_.Change([](peers::RouletteRoad::State& s) { s = peers::RouletteRoad::Sample(); });
        roulette_.Install(*game_, *second_);
        // The tutorial's progress and story stage, kept for the next login; around the battle road's answers.
        if (options_.tutorialStart >= 0) road_.SetNewPlayersStartTutorial(options_.tutorialStart == 1);
        tutorial_.Install(*game_, battles_, road_);
        battles_.Install(*game_);
        // The capacity products after the other roads' products; the product states and purchases answered by the
        // store.
        store_.InstallProducts(*game_, &bags_);
        // The mailbox's mails and gift box, in place of the home road's empty lists.
        mail_.Change([](peers::MailRoad::State& s) {
            s = peers::MailRoad::Sample(static_cast<std::uint32_t>(peers::LoginData{}.role.serverTime));
            // The game server knows the chat's other speaker, the co-op partner, by id.
            s.players.emplace(peers::partner::kId, peers::partner::kName);
        });
        mail_.Install(*game_);
        // The chat: the partner's and another player's lobby lines, the player's own lines answered, a private line
        // answered back.
        chat_.Install(*second_, static_cast<std::uint32_t>(peers::LoginData{}.role.serverTime));
        // The guild mate answers a line on the guild page and then leaves the guild, through the guild road's own
        // leave, so that a master sees a member go.
        second_->on(
            110, 1,
            [this, now = static_cast<std::uint32_t>(peers::LoginData{}.role.serverTime)](const wire::ClientFrame& f) {
                std::vector<peers::ServerPeer::Reply> replies;
                bool guildLine = false;
                chat_.Change([&](peers::ChatRoad::State& s) {
                    const std::size_t before = s.sent.size();
                    replies = peers::ChatRoad::Answer(s, f, now);
                    guildLine = s.sent.size() > before && s.sent.back().room == 3 && s.sent.back().kind == 1;
                });
                if (guildLine && guilds_.GuildIdOf(peers::chat::kGuildMateId) != 0)
                    guilds_.Request(peers::chat::kGuildMateId, wire::clientFrame(18, 39));
                // The co-op partner hears the player's lines through the room server's relay (its answer to the
                // player is the chat road's, above).
                if (partner_) coop_->Request(0, f);
                return replies;
            });
        // The missions and gift codes: held missions of the small tables the client is given here (the plain
        // sample's ids lie past them), two of them finished, and a table of codes.
        missions_.Change([](peers::MissionRoad::State& s) {
            s = peers::MissionRoad::SampleOfSmallTables(static_cast<std::uint32_t>(peers::LoginData{}.role.serverTime));
            s.refusals.clear();
        });
        if (options_.loginRewards)
            missions_.Change([](peers::MissionRoad::State& s) {
                const auto now = static_cast<std::uint32_t>(peers::LoginData{}.role.serverTime);
                s = peers::MissionRoad::SampleOfSmallTables(now);
                s.login = peers::MissionRoad::SampleLogin(now);
                // A second entry, of the event campaign whose window has its own layout.
                s.login.events[1] = 3;
            });
        missions_.Install(*game_);
        // The money events and the level presents, in place of the home road's money event that is not running.
        eventRewards_.Change([](peers::EventRewardRoad::State& s) {
            s = peers::EventRewardRoad::Sample(static_cast<std::uint32_t>(peers::LoginData{}.role.serverTime));
            // The sample table's steps stand at levels 1 to 4: the first one collected, the next due at level 2.
            s.series[0].collected = 1;
        });
        eventRewards_.SetLog(
            [](const std::string& line) { std::fprintf(stderr, "default_peers: %s\n", line.c_str()); });
        eventRewards_.Install(*game_);
        // The event square: the sample content's four event groups and their ten stages, one group behind a key, in
        // place of the search-team road's list of none; the stages are played through the battle road.
        events_.Change([](peers::EventRoad::State& s) {
            const peers::LoginData login;
            s = peers::EventRoad::Sample(static_cast<std::uint32_t>(login.role.serverTime), login.role.stageKeys);
        });
        events_.Install(*game_);
        if (options_.firstStageOpen) peers::RoundSeriesRoad::KeepStageOpen(*game_, &battles_);
        battles_.SetMeetVariant(options_.meetVariant);
        // The frontier's new points total goes out with the settle that earns it, and the map's state keeps it.
        if (options_.frontierStage)
            battles_.SetStageRewards(support::sample::SampleFreeStage::kStage, {kFrontierStagePoints}, [this] {
                std::int32_t total = 0;
                mapRoad_.Change(
                    [&total](peers::MapRoad::State& s) { total = s.frontierPoint += kFrontierStagePoints.value2; });
                return std::vector<peers::ServerPeer::Reply>{{16, 22, wire::Writer().i32(total).bytes()}};
            });
        // The battles' experience raises the player from the level the run gives, not from a new player's.
        if (options_.playerLevel > 0) battles_.SetProgress({static_cast<std::uint16_t>(options_.playerLevel), 0});
        if (options_.monsterLevel > 0) battles_.SetMonsterLevel(static_cast<std::uint8_t>(options_.monsterLevel));
        battles_.SetLog([](const std::string& line) { std::fprintf(stderr, "default_peers: %s\n", line.c_str()); });
        teams_.Install(*game_, *second_, road_);
        InstallCoop();
        // Friends: twelve sample players, three of them friends of every new account; after the battle road, so
        // that a helper card of a player is that player's. Last online counts from the wall clock the client reads.
        friends_.Change([](peers::FriendRoad::State& s) {
            s = peers::FriendRoad::Sample(static_cast<std::uint32_t>(std::time(nullptr)));
        });
        friends_.Install(*game_);
        // Guilds: five to find, one with members, applicants and facilities; the defence road answers for its own
        // guild and mates, which this road does not hold.
        guilds_.Change([](peers::GuildRoad::State& s) {
            s = peers::GuildRoad::Sample(static_cast<std::uint32_t>(std::time(nullptr)));
            // A new master has someone to accept: the chat's guild mate applies as soon as the guild stands.
            s.applicantOnFounding = peers::chat::kGuildMateId;
        });
        guilds_.Install(
            *game_, [this](std::uint32_t id) { return peers::DefenceRoad::GuildRecord(defence_.Now(), id); },
            [this](std::uint32_t id) { return peers::DefenceRoad::MateTeam(defence_.Now(), id); });
        // The sample has no guild table, so founding is free; contributions take the bag road's coins.
        guilds_.InstallPurse(bags_, 0);
        road_.SetAfterLogin([this](std::uint32_t playerId, const std::u16string& name) {
            std::vector<peers::ServerPeer::Reply> replies = friends_.AfterLogin(playerId, name);
            for (auto& reply : guilds_.AfterLogin(playerId, name)) replies.push_back(std::move(reply));
            for (auto& reply : missions_.AfterLogin()) replies.push_back(std::move(reply));
            // The player's own row of a member list: online now, at the level the run gives.
            guilds_.Change([playerId, level = options_.playerLevel](peers::GuildRoad::State& s) {
                if (peers::GuildRoad::Person* self = s.Find(playerId)) {
                    self->lastOnline = static_cast<std::uint32_t>(std::time(nullptr));
                    if (level > 0) self->lv = static_cast<std::uint32_t>(level);
                }
            });
            return replies;
        });
        // After the team road's own edit of a new player, which this one carries on: the story's stage, then the
        // sample bag and its growth content.
        road_.SetPlayerEdit(
            [this, stage = options_.storyStage, cards = options_.bagCards, crystals = options_.crystals,
             guild = options_.inDefenceGuild, level = options_.playerLevel, robbery = options_.robberyEnergy,
             tutorial = road_.NewPlayersStartTutorial()](const std::u16string& account, peers::LoginData& d) {
                teams_.Apply(account, d);
                if (options_.featureTutorials && !tutorial) {
                    d.role.hintFlag &= static_cast<std::uint16_t>(~peers::LoginRoad::kFeaturesPlayed);
                    // The robbery tutorial's own battle is fought by the attack team: the team in use, which has
                    // its members.
                    d.role.atkTeam = d.role.teamUse;
                }
                if (robbery >= 0) d.role.robAP = static_cast<std::uint16_t>(robbery);
                if (level > 0) d.role.lv = static_cast<std::uint16_t>(level);
                if (crystals >= 0) d.role.freeGem = static_cast<std::uint32_t>(crystals);
                if (guild) {
                    const peers::DefenceRoad::State defence = defence_.Now();
                    d.role.guildId = static_cast<std::uint32_t>(defence.guildId);
                    d.role.defenceAP = defence.defenceAP;
                }
                if (stage > 0) {
                    d.nowStoryStage = static_cast<std::uint16_t>(stage);
                    d.nowStoryStat = 0;
                }
                if (options_.frontierStage) {
                    using Free = support::sample::SampleFreeStage;
                    d.maps.push_back({1, {{Free::kPoint, 1}}});
                    peers::LoginData::Chapter chapter;
                    chapter.chapter = Free::kChapter;
                    chapter.states[0] = Free::kClearedState;
                    d.chapters.push_back(chapter);
                }
                // A tutorial player holds its two starting cards alone; the server keeps where its tutorial stands.
                if (tutorial) {
                    if (options_.tutorialTeamSet) d.role.noviceStep = 7;
                    tutorial_.ApplyProgress(account, d);
                } else {
                    peers::AddSampleBag(d, cards);
                    // The ladder's attack team, unless the player has set it, fights with the starting team's
                    // cards: the ranked battle and its result show the player's own members.
                    if (d.role.atkTeam >= 1 && d.role.atkTeam <= d.teams.size()) {
                        peers::LoginData::Team& attack = d.teams[d.role.atkTeam - 1u];
                        if (std::all_of(attack.members.begin(), attack.members.end(),
                                        [](const peers::LoginData::Member& m) { return m.cardId == 0; }))
                            attack = d.teams[0];
                    }
                    peers::AddSampleEquipment(d, equipment_->rules);
                    // The growth content's short card needs item 10005 not held.
                    peers::forge::AddSampleForging(d, *forging_, {10005});
                    peers::AddSampleGrowth(d);
                    peers::AddSamplePotential(d);
                    peers::AddSampleCrafting(d);
                }
                // After every edit of the role (the growth content sets the coins), so that both ends pay from one sum.
                equipment_->wallet = peers::SampleWallet(d.role);
                // The bag road's model starts from the bag just made, and is the bag of every later login.
                peers::BagRoad::DressStartingCard(d);
                bags_.Apply(account, d);
                road_.Home().Offers().Open(account, d.role.coin, d.role.freeGem, d.role.payGem);
                missions_.Apply(d);
                peers::MailRoad::FollowLogin(mail_.Now(), d);
                eventRewards_.Apply(d);
                d.role.stageKeys = events_.Now().keys;
                gm_.Apply(account, d);
            });
        // Its messages are the road's before it is installed, which routes the ones it has.
        equipment_->rules = peers::SampleEquipmentRules(support::sample::kSmall);
        peers::equip::AddEquipment(bags_, equipment_);
        peers::maker::AddMaking(bags_, crafting_);
        *forging_ = peers::forge::SampleForging(support::sample::kSmall, kLaboratoryLevel);
        // The player's coins are the equipment pages' wallet, which the enhance steps spend.
        forging_->coinsOf = [this](peers::BagRoad::Bags&) -> std::uint32_t& { return equipment_->wallet.coins; };
        peers::forge::AddForging(bags_, forging_);
        if (options_.refuseFirstUnlock) {
            std::shared_ptr<peers::potential::TableRules> tables = peers::potential::SampleTableRules();
            tables->refuseNext[0] = 1;
            peers::potential::AddPotentialTables(bags_, std::move(tables));
        }
        bags_.Install(*game_, road_);
        bags_.SetLog([](const std::string& line) { std::fprintf(stderr, "default_peers: %s\n", line.c_str()); });
        // The developer tools' game-master requests: every account of a local run is a game master.
        gm_.Change([](peers::GmRoad::State& s) { s.everyAccount = true; });
        gm_.Install(*game_, road_, &bags_);
        purchases_.SetSessionSource(
            [this](const wire::ClientFrame& f) { return engine::text::toUtf8(road_.AccountOf(f)); }, kServerGroup);
        billing_ = std::make_unique<peers::BillingPeer>(ledger_, peers::BillingKeys::FromSecrets());
        billing_->SetAccountCheck([this](const std::string& account, int serverGroup) {
            return serverGroup == kServerGroup && road_.Accounts().contains(engine::text::toUtf16(account));
        });
        if (!billing_->StartTls(options_.root + "/billing")) {
            std::fputs("default_peers: the billing server cannot listen\n", stderr);
            return 1;
        }
        // The server list names the game servers with the free ports they listen on; a deployment's list names
        // plain addresses, which keep the client's own ports.
        support::app::SampleOptions sample;
        sample.gameServerHost = fmt::format("{}:{}", peers::ServerPeer::kHost, game_->port());
        sample.secondServerHost = fmt::format("{}:{}", peers::ServerPeer::kHost, second_->port());
        if (options_.meetVariant) sample.editTables = peers::BattleMeetVariant::EditTables;
        const support::app::SampleContent content = support::app::MakeSampleContent(sample);
        resources_ = std::make_unique<peers::ResourcePeer>(content.serverFiles);
        if (!resources_->Start()) {
            std::fputs("default_peers: the resource server cannot listen\n", stderr);
            return 1;
        }

        std::string error;
        if (!support::app::WriteShippedFiles(content, resources_->BaseUrl(), options_.root + "/data", error)) {
            std::fprintf(stderr, "default_peers: %s\n", error.c_str());
            return 1;
        }
        if (options_.config.empty() &&
            !WriteClientConfig(options_.root + "/data/" + std::string(Secrets::CONFIG_FILE_NAME))) {
            std::fputs("default_peers: cannot write the client's configuration\n", stderr);
            return 1;
        }
        if (!options_.ready.empty() && !WriteReady()) {
            std::fprintf(stderr, "default_peers: cannot write %s\n", options_.ready.c_str());
            return 1;
        }
        std::fprintf(stderr, "default_peers: resources %s, game server %u, second server %u, billing %s\n",
                     resources_->BaseUrl().c_str(), game_->port(), second_->port(), billing_->BaseUrl().c_str());
        // One line on standard output once serving, so that a script can block on it instead of polling.
        std::printf("ready %s\n", resources_->BaseUrl().c_str());
        std::fflush(stdout);
        Serve();
        return 0;
    }

private:
    bool WriteReady() const {
        const std::string text = fmt::format(
            "base_url={0}\ndata_server_list={0}\nresource_port={1}\ngame_port={2}\nsecond_port={3}\nbilling_url={4}\n"
            "billing_trust_file={5}\n",
            resources_->BaseUrl(), resources_->Port(), game_->port(), second_->port(), billing_->BaseUrl(),
            billing_->TrustFile());
        // Written whole, so that a reader never sees half of it.
        return engine::io::writeAtomic(options_.ready, text);
    }

    // Keeps what the file holds and adds the billing server's endpoints, its certificate as the trust file and
    // the order secrets the peer checks with, so that both ends agree. "fake_store" (with what that store sells)
    // when --fake-store asks for it or the file already did.
    bool WriteClientConfig(const std::string& path) const {
        engine::codec::Json config = engine::codec::Json::object();
        if (const auto text = engine::io::readText(path)) {
            if (auto json = engine::codec::parseJson(*text); json && json->is_object()) config = std::move(*json);
        }
        const Secrets& s = Secrets::Get();
        engine::codec::Json& secrets = config["secrets"];
        if (!secrets.is_object()) secrets = engine::codec::Json::object();
        for (const auto& [name, value] :
             {std::pair{"GOOGLE_GAME_TYPE", &s.GOOGLE_GAME_TYPE}, std::pair{"IOS_GAME_TYPE", &s.IOS_GAME_TYPE},
              std::pair{"MYCARD_CHECK_CODE", &s.MYCARD_CHECK_CODE},
              std::pair{"GOOGLE_PUBLIC_KEY", &s.GOOGLE_PUBLIC_KEY},
              std::pair{"HUAWEI_PAYMENT_PUBLIC_KEY", &s.HUAWEI_PAYMENT_PUBLIC_KEY}})
            secrets[name] = engine::text::toUtf8(*value);
        const peers::BillingPeer& b = *billing_;
        engine::codec::Json billing = engine::codec::Json::object();
        billing["google_url"] = b.Url(peers::BillingPeer::kGooglePath);
        billing["apple_url"] = b.Url(peers::BillingPeer::kApplePath);
        billing["mycard_auth_url"] = b.Url(peers::BillingPeer::kMyCardAuthPath);
        billing["mycard_add_url"] = b.Url(peers::BillingPeer::kMyCardAddPath);
        billing["huawei_sign_url"] = b.Url(peers::BillingPeer::kHuaweiSignPath);
        const auto earlier = config.find("billing");
        const bool fakeStore = options_.fakeStore || (earlier != config.end() && earlier->is_object() &&
                                                      earlier->value("fake_store", false) == true);
        billing["fake_store"] = fakeStore;
        if (fakeStore) {
            engine::codec::Json products = engine::codec::Json::array();
            for (const peers::PricePoint& p : peers::SamplePricePoints())
                products.push_back({{"id", std::string(peers::kGoogleProductPrefix) + p.partialId},
                                    {"title", p.partialId},
                                    {"price_micros", std::int64_t{p.price} * 1'000'000},
                                    {"currency", "TWD"}});
            billing["fake_store_products"] = std::move(products);
        }
        config["billing"] = std::move(billing);
        config["http"]["trust_file"] = b.TrustFile();
        return engine::io::writeAtomic(path, engine::codec::dumpJson(config));
    }

    void Serve() {
        const bool useStdin = watchStdin();
        for (;;) {
            pollfd fds[2] = {{quit_signals::Fd(), POLLIN, 0}, {useStdin ? STDIN_FILENO : -1, POLLIN, 0}};
            // The timeout only paces the request log.
            const int ready = ::poll(fds, 2, options_.verbose ? 100 : -1);
            if (options_.verbose) LogRequests();
            if (ready < 0 && errno != EINTR) return;
            if (ready <= 0) continue;
            if (fds[0].revents & POLLIN) return;
            if ((fds[1].revents & (POLLIN | POLLHUP | POLLERR)) && !stdinOpen()) return;
        }
    }

    void LogRequests() {
        const auto requests = resources_->Requests();
        for (std::size_t i = logged_; i < requests.size(); ++i)
            std::fprintf(stderr, "default_peers: %d GET /%s\n", requests[i].status, requests[i].path.c_str());
        logged_ = requests.size();
        LogConnections("game server", *game_, gameConnections_);
        LogConnections("second server", *second_, secondConnections_);
    }

    static void LogConnections(const char* name, const peers::ServerPeer& peer, int& seen) {
        const int now = peer.connectionCount();
        for (; seen < now; ++seen) std::fprintf(stderr, "default_peers: %s: connection %d\n", name, seen + 1);
    }

    // Over the login road's second-server answers: the same login answer, the rooms kept by the room server, and
    // the game server's co-op reward for the battles it ended.
    void InstallCoop() {
        coop_->TakeRooms(0);
        // A client's seat is its account's player, as the login gave it: the partner sees the leader the client
        // itself shows.
        coop_->TakePlayersFrom(road_);
        // Each client's reward for the battle its player fought.
        game_->on(120, 14, [this](const wire::ClientFrame& f) {
            const auto accounts = road_.Accounts();
            const auto account = accounts.find(road_.AccountOf(f));
            return account != accounts.end() ? coop_->OnGameReward(f, account->second.playerId)
                                             : coop_->OnGameReward(f);
        });
        // Two clients: the other roads of the second server read the account of each of its connections (one
        // client's is the last login's), and the room server's record goes to the log.
        if (options_.coopPair)
            coop_->SetRequestWatch([this](std::size_t seat, const wire::ClientFrame& f) {
                if (f.main == 1 && f.sub == 1) road_.NoteSecondLogin(f);
                LogRoomRequest(seat, f);
            });
        if (!options_.coopPartner && !options_.coopPair) return;
        peers::battlewire::PveBlock block = battlerig::SampleSixWave(1);
        block.battleSN = kCoopBattleSN;
        coop_->SetBattleBlock(block);
        coop_->SetBattles({1, 2, 3});
        // The partner and the host deal the same: the ranking shows a tie.
        coop_->SetDamages({400, 400});
        coop_->SetChatTime(static_cast<std::uint32_t>(peers::LoginData{}.role.serverTime));
        if (!options_.coopPartner) return;
        partner_ = std::make_unique<peers::CoopPartner>(
            *coop_, 1, 0, peers::CoopPartner::Script{},
            [](const std::string& line) { std::fprintf(stderr, "default_peers: %s\n", line.c_str()); });
        partner_->Start();
    }

    // The room server's record of a two-client run, one line a request: the logins with their player ids, every
    // room request, and of the battle its start, loads and end (the round's relays would drown them).
    static void LogRoomRequest(std::size_t seat, const wire::ClientFrame& f) {
        if (f.main == 1 && f.sub == 1) {
            wire::Reader r(f.payload);
            r.text();
            std::fprintf(stderr, "default_peers: room server: seat %zu: login as player %d\n", seat, r.i32());
            return;
        }
        static constexpr std::uint8_t kRounds[] = {15, 17, 19, 21, 24, 27, 33, 35};
        if (f.main != 120 || std::find(std::begin(kRounds), std::end(kRounds), f.sub) != std::end(kRounds)) return;
        std::fprintf(stderr, "default_peers: room server: seat %zu: (120,%d)\n", seat, f.sub);
    }

    static constexpr int kServerGroup = 1;  // the login road's server group
    static constexpr std::uint32_t kCoopBattleSN = 81001;

    const Options& options_;
    // Before the servers, so that they outlive their threads, which answer through them.
    peers::LoginRoad road_;
    peers::Ledger ledger_;
    peers::PurchaseRoad purchases_{ledger_};
    peers::HomeFacilitiesRoad homeFacilities_;
    peers::GachaRoad gacha_;
    peers::StoreRoad store_;
    peers::BattleRoad battles_;
    peers::ClassRoad ladder_;
    peers::TowerRoad towers_;
    peers::CrusadeRoad crusade_;
    peers::DefenceRoad defence_;
    peers::SearchTeamRoad searchTeams_;
    peers::RobberyRoad robbery_;
    peers::RouletteRoad roulette_;
    peers::MapEventRoad mapEvents_{battles_};
    peers::RoundSeriesRoad series_;
    peers::StageStartRoad stageStarts_;
    peers::MapRoad mapRoad_;
    peers::TeamRoad teams_;
    peers::MailRoad mail_;
    peers::ChatRoad chat_;
    peers::MissionRoad missions_;
    peers::EventRewardRoad eventRewards_;
    peers::EventRoad events_;
    peers::BagRoad bags_;
    peers::FriendRoad friends_;
    peers::GuildRoad guilds_;
    peers::TutorialRoad tutorial_;
    peers::GmRoad gm_;
    // The equipment pages' server side, ruled by the sample tables the resource server serves.
    std::shared_ptr<peers::equip::State> equipment_ = std::make_shared<peers::equip::State>();
    // The crafting page's server side, by the sample table's recipes.
    std::shared_ptr<peers::maker::State> crafting_ = peers::SampleCraftingState(support::sample::kSmall);
    // The forging page's server side, on the sample forging table, and the laboratory level the new player gets.
    static constexpr std::uint8_t kLaboratoryLevel = 2;
    std::shared_ptr<peers::forge::State> forging_ = std::make_shared<peers::forge::State>();
    std::unique_ptr<peers::BillingPeer> billing_;
    std::unique_ptr<peers::ResourcePeer> resources_;
    std::unique_ptr<peers::ServerPeer> game_;
    std::unique_ptr<peers::CoopRoomServer> coop_;
    peers::ServerPeer* second_ = nullptr;
    // After the room server: it goes first, taking its callbacks off the server.
    std::unique_ptr<peers::CoopPartner> partner_;
    std::size_t logged_ = 0;
    int gameConnections_ = 0;
    int secondConnections_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseArgs(argc, argv, options)) {
        printHelp(stderr);
        return 2;
    }
    if (!quit_signals::Install()) return 1;
    try {
        Run run(options);
        return run.Main();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "default_peers: %s\n", e.what());
        return 1;
    }
}
