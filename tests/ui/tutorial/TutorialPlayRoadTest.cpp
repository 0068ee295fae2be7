// The first-run tutorial against the peers, the way a person plays it: a new guest from the title skips the
// opening story and names its character, the second story plays, and the first battle's stage starts with the
// tutorial's overlay over it, whose talks go on by taps and whose lifted widgets take the player's moves, on through
// the guided battle, the partner battle, the first gacha and the team set-up to the finish window and the home; a
// returning novice whose server still has it before the first battle is put back there by the resume.
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "data/GPlayerPrefs.h"
#include "data/GRandomSeed.h"
#include "engine/render/Raster.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/UiDriver.h"
#include "engine/widgets/UiReach.h"
#include "engine/widgets/Widget.h"
#include "net/QEVSocket.h"
#include "present/ModelAnimController.h"
#include "rules/GFunction.h"
#include "stage/Com_StageMap.h"
#include "stage/GStageAdvMgr.h"
#include "stage/GStageMgr.h"
#include "support/app/NewGuestRoad.h"
#include "support/app/StartupRig.h"
#include "support/net/BagRoad.h"
#include "support/net/LoginRoad.h"
#include "support/net/ServerPeer.h"
#include "support/net/WireCodec.h"
#include "support/peers/BattleRoad.h"
#include "support/peers/FriendRoad.h"
#include "support/peers/GachaRoad.h"
#include "support/peers/MapRoad.h"
#include "support/peers/SearchTeamRoad.h"
#include "support/peers/TutorialRoad.h"
#include "support/tables/GuideSample.h"
#include "ui/bag/UI_Bag2.h"
#include "ui/bag/UI_ItemSetting.h"
#include "ui/battle/UI_Battle.h"
#include "ui/battle/UI_BattleFinish.h"
#include "ui/battle/UI_BattleSetting.h"
#include "ui/battle/UI_ExploreSetting.h"
#include "ui/character/UI_CharacterInfomationMini.h"
#include "ui/character/UI_Meet.h"
#include "ui/explore/UI_Explore.h"
#include "ui/explore/UI_ExploreFinish.h"
#include "ui/explore/UI_ExploreList.h"
#include "ui/explore/UI_Map_M.h"
#include "ui/explore/UI_QuestEntrance.h"
#include "ui/frame/GUIUpdate.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/home/UI_AvgMode.h"
#include "ui/home/UI_Home.h"
#include "ui/home/UI_StoryHint.h"
#include "ui/shop/UI_GashaponAnime.h"
#include "ui/shop/UI_GashaponNew.h"
#include "ui/social/UI_FriendList.h"
#include "ui/system/UI_Login.h"
#include "ui/tutorial/UI_NoviceTeaching.h"
#include "ui/tutorial/UI_NoviceTeachingFinish.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace TutorialPlayRoadTest_cpp {

using support::app::StartupRig;
using Bytes = std::vector<std::uint8_t>;

// Where each arrow of the overlay stood on its step's target, as the frames laid them out: per record, data step
// and arrow, the first frame with its tip on the target, else the last frame the step was up.
using ArrowSeen = UI_NoviceTeaching::TArrowOnTarget;
using ArrowKey = std::tuple<std::uint16_t, std::int32_t, std::string>;

class ArrowWatch : public engine::Component {
    ENGINE_COMPONENT(ArrowWatch, engine::Component)

public:
    std::map<ArrowKey, ArrowSeen>* seen = nullptr;

private:
    void lateUpdate() override {
        // Only while the first run goes on.
        if (!seen || !GData::mIsNovice) return;
        for (const ArrowSeen& row : UI_NoviceTeaching::ArrowsOnTarget()) {
            // A list's rows slide in under the arrow and out again when a tap on one closes the list before the
            // step moves on: a frame with the tip on its target, once they stood, counts for the step.
            ArrowSeen& kept =
                (*seen)[{UI_NoviceTeaching::mCurrentData.id, UI_NoviceTeaching::mCurrentSubStep, row.arrow}];
            if (!kept.On()) kept = row;
        }
    }
};

class TutorialPlayRoadTest : public ::testing::Test {
protected:
    TutorialPlayRoadTest() {
        login.SetNewPlayersStartTutorial(true);
        login.Install(game, second);
        tutorial.Install(game, battles, login);
        battles.Install(game);
        login.SetPlayerEdit([this](const std::u16string& account, peers::LoginData& d) {
            tutorial.Apply(account, d);
            bags.Apply(account, d);
        });
        // The area map and the friends the exploration's way passes through, as the local server has them.
        map.Change([](peers::MapRoad::State& s) { s = peers::MapRoad::SampleMap(false); });
        map.Install(game);
        friends.Change([](peers::FriendRoad::State& s) { s = peers::FriendRoad::Sample(kNow); });
        friends.Install(game);
        // The gacha's machines, among them the tutorial's unlisted one.
        gacha.Change(
            [](peers::GachaRoad::State& s) { s = peers::GachaRoad::Sample(peers::LoginData{}.role.serverTime); });
        gacha.Install(game, bags);
        bags.Install(game, login);
        login.SetAfterLogin(
            [this](std::uint32_t playerId, const std::u16string& name) { return friends.AfterLogin(playerId, name); });
    }

    // The game server reads on a thread of its own, so a progress report the client sent in this frame may reach it
    // a moment later: the checks of the reports wait for the newest one first.
    bool ProgressReported(StartupRig& rig, const Bytes& report) {
        return rig.StepUntil(
            [&] {
                const std::vector<Bytes> reports = game.payloads(7, 1);
                return std::find(reports.begin(), reports.end(), report) != reports.end();
            },
            600);
    }

    // The client's options for these peers.
    support::app::SampleOptions PeerOptions() const {
        support::app::SampleOptions options;
        options.gameServerHost = fmt::format("{}:{}", peers::ServerPeer::kHost, game.port());
        options.secondServerHost = fmt::format("{}:{}", peers::ServerPeer::kHost, second.port());
        return options;
    }
    // From the start to the title with its logo shown, for a player who logs in there.
    bool ToTheTitle(StartupRig& rig) {
        rig.SettleWith(game, second);
        return rig.StartToLogin() &&
               rig.StepUntil([] { return UI_Login::Inst()->IsLoaded() && UI_Login::Inst()->IsShowLogoOK; });
    }

    // A new guest from its name through every segment of the tutorial to the home after the finish window.
    void PlayTheFirstRunToTheHome();

    // The captures of the first run are one run's: runs under other seeds (played side by side) roll other battles
    // and would write other pictures under the same names.
    void Shot(const std::string& name) {
        if (shoots) {
            EXPECT_FALSE(engine::testkit::saveCapture(*capture, name).empty()) << name;
        }
    }

    // From the second story to the first battle's screen with the first talk of the tutorial over it.
    // With noAp, the first stage start is refused for lack of action points: the novice's message comes instead of
    // the refill window, and its button asks for the action points and starts the stage again.
    void PlayIntoTheFirstBattle(StartupRig& rig, bool noAp = false) {
        // The second story, skipped as a person would; the first battle's stage start follows. The server records
        // the start on its own thread, so the battle's own story may already have begun when the start is seen:
        // the named story is looked for on the way there.
        bool namedStory = false;
        const bool started = rig.StepUntil(
            [&] {
                namedStory = namedStory || UI_AvgMode::mLastAvgID == 101;
                support::app::SkipTheStoryOnScreen(rig);
                return !game.payloads(7, 6).empty();
            },
            3000);
        if (!started)
            for (const auto& line : rig.Engine().log().lines())
                if (line.text.find("Novice") != std::string::npos || line.text.find("story") != std::string::npos ||
                    line.text.find("tutorial") != std::string::npos)
                    std::fprintf(stderr, "%s\n", line.text.c_str());
        ASSERT_TRUE(started);
        EXPECT_TRUE(namedStory) << "the last story asked for: " << UI_AvgMode::mLastAvgID;
        ASSERT_TRUE(ProgressReported(rig, {1, 255}));
        EXPECT_EQ(game.payloads(7, 1), (std::vector<Bytes>{{1, 255}}));
        if (noAp) {
            ASSERT_TRUE(rig.StepUntil(
                [] {
                    return StartupRig::BoxShowsText(UI_NoviceTeaching::GetNoviceNoApExceptionStr()) &&
                           UI_MsgBox::Inst()->IsLoaded();
                },
                3000));
            EXPECT_EQ(game.payloads(7, 6).size(), 1u);
            rig.Engine().step(20);
            ASSERT_TRUE(engine::testkit::UiDriver(rig.Engine(), &UI_MsgBox::Inst()->object())
                            .tap("UI_MsgBox/TweenParent/B_Right"));
            ASSERT_TRUE(rig.StepUntil([&] { return game.payloads(7, 6).size() == 2; }, 3000));
            EXPECT_EQ(game.payloads(3, 0), (std::vector<Bytes>{{1, 0}}));
            EXPECT_EQ(GData::mRoleData.nowAct, peers::TutorialRoad::kRefilledActionPoints);
        }
        // The check string, stage 1, no friend, team 1, and no round serial.
        const Bytes start = game.payloads(7, 6).back();
        ASSERT_GE(start.size(), 11u);
        EXPECT_EQ(Bytes(start.end() - 9, start.end()), (Bytes{1, 0, 0, 0, 0, 0, 0, 0, 1}));
        EXPECT_EQ(UI_NoviceTeaching::mCurrentData.id, 201);
        // The stage's own story is skipped as a person would, then the battle screen loads.
        ASSERT_TRUE(rig.StepUntil(
            [&] {
                support::app::SkipTheStoryOnScreen(rig);
                return UI_Battle::ExistAndVisible() && UI_Battle::isLoadComplete;
            },
            6000));
        // The first round start, then the first talk 1.3 s later.
        ASSERT_TRUE(rig.StepUntil([] { return UI_NoviceTeaching::mCurrentSubStep == 0; }, 3000));
        EXPECT_EQ(UI_NoviceTeaching::mCurrentStep, 2);
        EXPECT_TRUE(UI_NoviceTeaching::Inst()->mTalkBox.mTalkBoxRoot->activeInHierarchy());
        rig.Engine().step(30);
    }

    // A tap on the widget at `path` once a finger would reach it there (nothing covers it), as a person waits for
    // it; false when it never does.
    static bool TapWhenReachable(StartupRig& rig, engine::SceneObject& screen, std::string_view path) {
        const engine::testkit::UiDriver ui(rig.Engine(), &screen);
        const bool reachable = rig.StepUntil([&] { return Reachable(ui, screen, path); }, 3000);
        return reachable && ui.tap(path);
    }
    static bool Reachable(const engine::testkit::UiDriver& ui, engine::SceneObject& screen, std::string_view path) {
        engine::Vec2 at;
        engine::SceneObject* target = engine::widgets::findPath(path, &screen);
        return target && target->activeInHierarchy() && ui.screenPoint(path, at) && ui.receiverAt(at.x, at.y) == target;
    }
    // A tap on the widget at `path` of a screen that may not be up, only where a finger reaches it now.
    template <typename Screen>
    static void TapIfReachable(StartupRig& rig, std::string_view path) {
        if (!Screen::ExistAndVisible() || !Screen::Inst()->IsLoaded()) return;
        engine::SceneObject& screen = Screen::Inst()->object();
        const engine::testkit::UiDriver ui(rig.Engine(), &screen);
        if (Reachable(ui, screen, path)) ui.tap(path);
    }

    // Taps through `lines` talk lines, each once a finger reaches the talk's catcher.
    static void TapTalks(StartupRig& rig, int lines) {
        for (int line = 0; line < lines; ++line) {
            ASSERT_TRUE(TapWhenReachable(rig, UI_NoviceTeaching::Inst()->object(), "UI_NoviceTeaching/Alpha_Clear"))
                << "line " << line << " at step " << UI_NoviceTeaching::mCurrentStep;
            rig.Engine().step(5);
        }
    }
    static bool TapLifted(StartupRig& rig, std::string_view box) {
        return TapWhenReachable(rig, UI_Battle::Inst()->object(), box);
    }
    // Where a lifted widget stands: a widget without a panel of its own is carried by one named after its parent.
    static std::string LiftedPath(std::string_view path) {
        const std::size_t slash = path.rfind('/');
        const std::size_t before = path.rfind('/', slash - 1);
        const std::string_view parent = path.substr(before + 1, slash - before - 1);
        std::string lifted(path.substr(0, slash + 1));
        lifted += parent;
        lifted += path.substr(slash);
        return lifted;
    }
    // A tap on the widget the running data step lifts (under its carrier, or itself when it has its own panel), or
    // on its child `touch` where that takes the touches.
    static bool TapTheLifted(StartupRig& rig, engine::SceneObject& screen, std::string_view path,
                             std::string_view touch = {}) {
        const engine::testkit::UiDriver ui(rig.Engine(), &screen);
        const std::string lifted = LiftedPath(path) + std::string(touch);
        const std::string plain = std::string(path) + std::string(touch);
        // A screen that fills its list after the lift may have put the widget back; then only an unmasked one
        // takes the tap.
        const bool reachable =
            rig.StepUntil([&] { return Reachable(ui, screen, lifted) || Reachable(ui, screen, plain); }, 3000);
        return reachable && ui.tap(Reachable(ui, screen, lifted) ? lifted : plain);
    }
    // A swipe from the middle of the widget at `path` by `by` screen pixels, as a finger does it.
    static bool SwipeOn(StartupRig& rig, engine::SceneObject& screen, std::string_view path, engine::Vec2 by) {
        const engine::testkit::UiDriver ui(rig.Engine(), &screen);
        engine::Vec2 from;
        if (!ui.screenPoint(path, from)) return false;
        rig.Engine().input().press(from);
        rig.Engine().step(2);
        rig.Engine().input().moveTo({from.x + by.x, from.y + by.y}, 6);
        rig.Engine().input().release();
        rig.Engine().step(12);
        return true;
    }
    // Steps until the tutorial stands at `step` with its talk up, as a person waits for the next line.
    static bool TalkUpAt(StartupRig& rig, std::int32_t step, int frames = 3000) {
        return rig.StepUntil(
            [step] {
                return UI_NoviceTeaching::mCurrentStep == step && UI_NoviceTeaching::IsExist() &&
                       UI_NoviceTeaching::Inst()->mTalkBox.mTalkBoxRoot->activeInHierarchy();
            },
            frames);
    }

    static constexpr std::string_view kLiftedBox = "UI_Battle/CharacterS/CharacterS/Box0";
    static constexpr std::string_view kLiftedSecondBox = "UI_Battle/CharacterS/CharacterS/Box1";
    // Where the boxes stand once the overlay gives them back.
    static constexpr std::string_view kMemberBox = "UI_Battle/CharacterS/Box0";
    static constexpr std::string_view kSecondMemberBox = "UI_Battle/CharacterS/Box1";
    // The first wave's one enemy stands first on the enemy side.
    static constexpr std::uint8_t kFirstEnemy = 6;

    peers::ServerPeer game;
    peers::ServerPeer second;
    peers::LoginRoad login;
    peers::BattleRoad battles;
    peers::TutorialRoad tutorial;
    peers::MapRoad map;
    peers::FriendRoad friends;
    peers::BagRoad bags;
    peers::GachaRoad gacha;
    // The friends' last times online count back from here.
    static constexpr std::uint32_t kNow = 1'700'000'000;
    std::shared_ptr<engine::render::CaptureBackend> capture = std::make_shared<engine::render::CaptureBackend>();
    bool shoots = false;
    std::map<ArrowKey, ArrowSeen> arrowsSeen;
};

// The one seed whose run writes the first run's captures.
constexpr std::uint32_t kCapturedSeed = 1u;

// The whole first run under several seeds of the rules' generator: the drills' waits hold whatever the battles roll.
// TUTORIAL_ROAD_SEED names another seed to play in place of the listed ones.
class TutorialPlayRoadSeedTest : public TutorialPlayRoadTest, public ::testing::WithParamInterface<std::uint32_t> {
protected:
    TutorialPlayRoadSeedTest() {
        const char* named = std::getenv("TUTORIAL_ROAD_SEED");
        GRandomSeed::SetFixed(named ? static_cast<std::uint32_t>(std::strtoul(named, nullptr, 10)) : GetParam());
        shoots = GetParam() == kCapturedSeed;
    }
    ~TutorialPlayRoadSeedTest() override { GRandomSeed::SetFixed(std::nullopt); }
};

INSTANTIATE_TEST_SUITE_P(Seeds, TutorialPlayRoadSeedTest, ::testing::Values(kCapturedSeed, 2u, 6u, 7u));

TEST_P(TutorialPlayRoadSeedTest, ANewGuestPlaysTheFirstRunToTheHome) { PlayTheFirstRunToTheHome(); }

// One run of the first run on peers of its own, as a fresh local server has them.
class FirstRunOnItsOwnPeers : public TutorialPlayRoadTest {
public:
    std::vector<Bytes> BattleReports() {
        PlayTheFirstRunToTheHome();
        return game.payloads(7, 11);
    }

private:
    void TestBody() override {}
};

// The rules' generator takes its seed from the run, so that a battle report of one run is the other's: the first
// battle's, the guided battle's and the partner battle's, byte for byte.
TEST(TutorialPlayRoadSameSeedTest, TwoRunsFromOneSeedSendTheSameBattleReports) {
    GRandomSeed::SetFixed(7u);
    std::vector<Bytes> first;
    std::vector<Bytes> again;
    {
        FirstRunOnItsOwnPeers run;
        first = run.BattleReports();
    }
    if (!HasFatalFailure()) {
        FirstRunOnItsOwnPeers run;
        again = run.BattleReports();
    }
    GRandomSeed::SetFixed(std::nullopt);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(first.size(), 3u);
    EXPECT_EQ(first, again);
}

void TutorialPlayRoadTest::PlayTheFirstRunToTheHome() {
    std::unique_ptr<StartupRig> rig = support::app::NameNewGuestByTheScreens(game, second, capture, u"Mira");
    // Every frame from here on notes where the overlay's arrows stand on their steps' targets.
    engine::SceneObject* watch = engine::scene::createObject("ArrowWatch");
    engine::scene::dontDestroyOnLoad(watch);
    watch->addComponent<ArrowWatch>()->seen = &arrowsSeen;
    PlayIntoTheFirstBattle(*rig);
    Shot("tutorial_first_battle_talk");

    // The three talk lines go on by a tap anywhere; then the member's box, lifted above the dark mask in a carrier
    // named after its parent, takes the attack, the one thing the mask lets through.
    for (int line = 0; line < 3; ++line) {
        ASSERT_TRUE(TapWhenReachable(*rig, UI_NoviceTeaching::Inst()->object(), "UI_NoviceTeaching/Alpha_Clear"))
            << line;
        rig->Engine().step(5);
    }
    EXPECT_EQ(UI_NoviceTeaching::mCurrentStep, 4);
    EXPECT_EQ(UI_NoviceTeaching::mCurrentSubStep, 2);
    engine::SceneObject& battle = UI_Battle::Inst()->object();
    const engine::testkit::UiDriver ui(rig->Engine(), &battle);
    engine::Vec2 item;
    ASSERT_TRUE(ui.screenPoint("UI_Battle/Button_Item", item));
    EXPECT_NE(ui.receiverAt(item.x, item.y), ui.find("UI_Battle/Button_Item"))
        << "the mask keeps the rest of the battle";
    rig->Engine().step(30);
    Shot("tutorial_first_battle_attack");
    ASSERT_TRUE(TapWhenReachable(*rig, battle, kLiftedBox));
    EXPECT_EQ(UI_NoviceTeaching::mCurrentStep, 201005);
    // The attack plays out with the talk hidden; at its end the battle pauses and the next line asks for another.
    ASSERT_TRUE(rig->StepUntil([] { return UI_NoviceTeaching::mCurrentStep == 201006; }, 3000));
    EXPECT_EQ(UI_NoviceTeaching::mCurrentSubStep, 3);
    // Read as a person reads it before the next tap.
    rig->Engine().step(30);
    Shot("tutorial_first_battle_attack_again");
    ASSERT_TRUE(TapWhenReachable(*rig, battle, kLiftedBox));
    EXPECT_EQ(UI_NoviceTeaching::mCurrentStep, 201007);
    EXPECT_FALSE(UI_NoviceTeaching::Inst()->mTalkBox.mTalkBoxRoot->activeInHierarchy());

    // The second attack launches the enemy; a share of its fall later the battle pauses on the talk that offers
    // the attack in the air.
    ASSERT_TRUE(rig->StepUntil(
        [] {
            return UI_NoviceTeaching::mCurrentStep == 201008 &&
                   UI_NoviceTeaching::Inst()->mTalkBox.mTalkBoxRoot->activeInHierarchy();
        },
        3000))
        << UI_NoviceTeaching::mCurrentStep;
    EXPECT_TRUE(BattleSys::model(kFirstEnemy) && BattleSys::model(kFirstEnemy)->isOnFly()) << "the enemy in the air";
    rig->Engine().step(30);
    Shot("tutorial_first_battle_in_the_air");
    EXPECT_EQ(BattleSys::charData(kFirstEnemy)->Hp_Now, 1) << "held up for the attack in the air";

    // The second member, lifted beside the first, hits the enemy in the air; the blow ends the first wave, whose
    // two lines of talk and the next wave's one go on by taps.
    ASSERT_TRUE(TapWhenReachable(*rig, battle, kLiftedSecondBox));
    EXPECT_EQ(UI_NoviceTeaching::mCurrentStep, 201016);
    ASSERT_TRUE(TalkUpAt(*rig, 201017, 6000)) << UI_NoviceTeaching::mCurrentStep;
    TapTalks(*rig, 2);
    ASSERT_TRUE(TalkUpAt(*rig, 6, 6000)) << UI_NoviceTeaching::mCurrentStep;
    rig->Engine().step(30);
    Shot("tutorial_first_battle_second_wave");
    TapTalks(*rig, 1);

    // Defend: a swipe to the right on the lifted first member.
    ASSERT_TRUE(TalkUpAt(*rig, 7)) << UI_NoviceTeaching::mCurrentStep;
    rig->Engine().step(30);
    Shot("tutorial_first_battle_defend");
    ASSERT_TRUE(SwipeOn(*rig, battle, kLiftedBox, {200.0f, 0.0f}));
    EXPECT_TRUE(UI_NoviceTeaching::mCurrentStep == 8 || UI_NoviceTeaching::mCurrentStep == 9)
        << "the defence closes the round: " << UI_NoviceTeaching::mCurrentStep;
    EXPECT_TRUE(BattleSys::charInfo(0)->isDefend) << "the member defends";
    EXPECT_EQ(BattleSys::charInfo(1)->mCharPhase, ECharPhase::Idle) << "the second member waits";

    // The enemies' round passes; at the next round the talk offers the items, and the drill opens the bag by its
    // button and picks its item.
    ASSERT_TRUE(TalkUpAt(*rig, 11, 6000)) << UI_NoviceTeaching::mCurrentStep;
    TapTalks(*rig, 1);
    EXPECT_EQ(UI_NoviceTeaching::mCurrentStep, 12);
    // The enemies' round hurt the first member, so the potion has someone to heal.
    EXPECT_LT(BattleSys::BattleTeam[0].Hp_Now, BattleSys::BattleTeam[0].Hp_Max);
    const std::pair<std::string_view, std::int32_t> drill[] = {
        {"UI_Battle/Button_Item", 13},
        {"UI_Battle/Info_BattleItem/Page1/SkillBox/ItemBox/0", 14},
        {"UI_Battle/Info_BattleItem/Page1/B_Ok", 15},
        {"UI_Battle/Info_BattleItem/Page3/CharacterBox/0", 16},
        {"UI_Battle/Info_BattleItem/Page3/Close", 20101601},
    };
    // A button the round does not take yet (its opening words still up) is tapped again, as a person does.
    for (const auto& [path, next] : drill) {
        bool moved = false;
        for (int tap = 0; tap < 5 && !moved; ++tap) {
            rig->Engine().step(30);
            if (tap == 0) Shot(fmt::format("tutorial_first_battle_drill_{}", next));
            ASSERT_TRUE(TapTheLifted(*rig, battle, path)) << path << " at step " << UI_NoviceTeaching::mCurrentStep;
            for (int frame = 0; frame < 60 && !moved; ++frame) {
                rig->Engine().step(1);
                moved = UI_NoviceTeaching::mCurrentStep == next;
            }
        }
        ASSERT_TRUE(moved) << path << " left the step at " << UI_NoviceTeaching::mCurrentStep;
    }
    rig->Engine().step(30);
    Shot("tutorial_first_battle_item_picked");

    // The bag closed, the first member's skill points are full; two lines lead to the fatal skill with its arrow,
    // and a swipe up on the lifted member casts it.
    ASSERT_TRUE(TalkUpAt(*rig, 20101601)) << UI_NoviceTeaching::mCurrentStep;
    TapTalks(*rig, 2);
    ASSERT_TRUE(TalkUpAt(*rig, 17)) << UI_NoviceTeaching::mCurrentStep;
    TapTalks(*rig, 1);
    ASSERT_TRUE(TalkUpAt(*rig, 18)) << UI_NoviceTeaching::mCurrentStep;
    EXPECT_TRUE(UI_NoviceTeaching::Inst()->mArrows.mArrowFatalRoot->activeInHierarchy());
    rig->Engine().step(30);
    Shot("tutorial_first_battle_fatal_offered");
    bool cast = false;
    for (int swipe = 0; swipe < 5 && !cast; ++swipe) {
        ASSERT_TRUE(SwipeOn(*rig, battle, kLiftedBox, {0.0f, 200.0f}));
        cast = UI_NoviceTeaching::mCurrentStep == 19;
        if (!cast) rig->Engine().step(30);
    }
    ASSERT_TRUE(cast) << "the fatal skill left the step at " << UI_NoviceTeaching::mCurrentStep;

    // Back in place after the skill, 4 s later three lines end the battle's lessons; the stage ends and its result
    // gives way to the area map, where the exploration's record takes over.
    ASSERT_TRUE(TalkUpAt(*rig, 201040, 6000)) << UI_NoviceTeaching::mCurrentStep;
    TapTalks(*rig, 2);
    ASSERT_TRUE(TalkUpAt(*rig, 201054)) << UI_NoviceTeaching::mCurrentStep;
    TapTalks(*rig, 1);
    ASSERT_TRUE(rig->StepUntil([] { return UI_NoviceTeaching::mCurrentStep == 20; }, 600))
        << UI_NoviceTeaching::mCurrentStep;

    // The script leaves the battle's end to the player, who attacks with both members until the enemies fall; the
    // result's touch area gives way to the area map, whose showing hands over to the exploration's record.
    int frames = 0;
    const bool mapped = rig->StepUntil(
        [&] {
            // A tap every 20 frames, mostly by the strong first member, on whatever the screen shows.
            if (++frames % 20 != 0) return false;
            TapIfReachable<UI_Battle>(*rig, frames % 60 == 0 ? kSecondMemberBox : kMemberBox);
            TapIfReachable<UI_BattleFinish>(*rig, "UI_BattleFinish/Content/TouchArea/TouchObject");
            TapIfReachable<UI_ExploreFinish>(*rig, "UI_ExploreFinish/Info_OnTouch/TouchObject");
            return UI_NoviceTeaching::mCurrentStep == 506;
        },
        12000);
    ASSERT_TRUE(mapped) << UI_NoviceTeaching::mCurrentStep;
    // The first battle's progress, then the area map with its first point lifted.
    ASSERT_TRUE(ProgressReported(*rig, {2, 255}));
    EXPECT_EQ(game.payloads(7, 1), (std::vector<Bytes>{{1, 255}, {2, 255}}));
    EXPECT_EQ(UI_NoviceTeaching::mCurrentData.id, 205);
    EXPECT_TRUE(UI_Map_M::ExistAndVisible());
    rig->Engine().step(30);
    Shot("tutorial_area_map");

    // The way into the exploration: each lifted widget of a screen opens the next screen, whose showing draws the
    // next step; the item set-up picks the lent item from the bag, and the start sends the second stage start.
    struct Leg {
        engine::SceneObject& (*screen)();
        std::string_view path;
        std::int32_t next;
        std::string_view touch = {};
    };
    const Leg legs[] = {
        {[]() -> engine::SceneObject& { return UI_Map_M::Inst()->object(); }, "UI_Map_M/Map/M_2/P/C_1", 508, "/word"},
        {[]() -> engine::SceneObject& { return UI_ExploreList::Inst()->object(); }, "UI_ExploreList/ListPanel/1", 509},
        {[]() -> engine::SceneObject& { return UI_FriendList::Inst()->object(); }, "UI_FriendList/ListPanel/0", 511},
        {[]() -> engine::SceneObject& { return UI_ExploreSetting::Inst()->object(); }, "UI_ExploreSetting/B_SetItem",
         513},
        {[]() -> engine::SceneObject& { return UI_ItemSetting::Inst()->object(); }, "UI_ItemSetting/ItemSetting/Item_1",
         515},
        {[]() -> engine::SceneObject& { return UI_Bag2::Inst()->object(); }, "UI_Bag2/CardFrame/CardAllObjectSeat/1",
         520},
        {[]() -> engine::SceneObject& { return UI_ItemSetting::Inst()->object(); }, "UI_ItemSetting/ItemSetting/B_OK",
         521},
        // The start's step goes on through the stage's story, which may pass within one frame: its leg waits for
        // the start request instead.
        {[]() -> engine::SceneObject& { return UI_ExploreSetting::Inst()->object(); }, "UI_ExploreSetting/B_StartStage",
         0},
    };
    for (const Leg& leg : legs) {
        const std::int32_t at = UI_NoviceTeaching::mCurrentStep;
        ASSERT_TRUE(TalkUpAt(*rig, at)) << leg.path;
        rig->Engine().step(30);
        // A person waits out the server's answer to the leg before: a button pressed while the client waits for one
        // is ignored, and the local servers answer a few frames sooner or later from run to run.
        ASSERT_TRUE(rig->StepUntil([] { return !GFunction::IsWaitServer(); }, 3000)) << leg.path << " at step " << at;
        ASSERT_TRUE(TapTheLifted(*rig, leg.screen(), leg.path, leg.touch)) << leg.path << " at step " << at;
        if (leg.next == 0) continue;
        ASSERT_TRUE(rig->StepUntil([&] { return UI_NoviceTeaching::mCurrentStep == leg.next; }, 3000))
            << leg.path << " left the step at " << UI_NoviceTeaching::mCurrentStep;
    }
    ASSERT_TRUE(rig->StepUntil([&] { return game.payloads(7, 6).size() == 2; }, 3000));

    // The server takes the start with the lent cards it never gave; the guided battle opens with the lent cards on
    // the field beside the novice's own, and its first talk a second after the first round starts.
    ASSERT_TRUE(rig->StepUntil(
        [&] {
            support::app::SkipTheStoryOnScreen(*rig);
            return UI_NoviceTeaching::mCurrentStep == 522;
        },
        30000))
        << UI_NoviceTeaching::mCurrentStep;
    ASSERT_TRUE(rig->StepUntil(
        [&] {
            support::app::SkipTheStoryOnScreen(*rig);
            return UI_Battle::ExistAndVisible() && UI_Battle::isLoadComplete;
        },
        30000));
    ASSERT_TRUE(TalkUpAt(*rig, 523)) << UI_NoviceTeaching::mCurrentStep;
    rig->Engine().step(30);
    Shot("tutorial_guided_battle");
    TapTalks(*rig, 2);
    // The first lesson: the lifted first member attacks.
    ASSERT_TRUE(TalkUpAt(*rig, 524)) << UI_NoviceTeaching::mCurrentStep;
    ASSERT_TRUE(UI_Battle::ExistAndVisible());
    int lent = 0;
    for (const auto& member : BattleSys::BattleTeam)
        for (const std::uint16_t card : support::sample::guide::kLentCards) lent += member.CardId == card ? 1 : 0;
    EXPECT_GE(lent, 4) << "the lent cards on the field";
    ASSERT_TRUE(TapWhenReachable(*rig, UI_Battle::Inst()->object(), kLiftedBox));
    EXPECT_EQ(UI_NoviceTeaching::mCurrentStep, 525);

    // The drill goes on by the talk's taps and the lifted members' attacks, each once its talk is up, through the
    // second member's turn and the launch to the hit in the air.
    struct Move {
        std::int32_t at;
        std::string_view lifted;  // empty: the talk's line is tapped
        std::int32_t next;
    };
    const Move moves[] = {
        {526, kLiftedBox, 527}, {528, {}, 529},
        {529, {}, 530},         {530, kLiftedSecondBox, 531},
        {532, {}, 533},         {533, kLiftedBox, 534},
        {535, {}, 536},         {536, {}, 537},
        {537, kLiftedBox, 538}, {539, kLiftedSecondBox, 540},
    };
    for (const Move& move : moves) {
        ASSERT_TRUE(TalkUpAt(*rig, move.at, 6000))
            << "waiting for " << move.at << ", at " << UI_NoviceTeaching::mCurrentStep;
        rig->Engine().step(30);
        if (move.lifted.empty())
            TapTalks(*rig, 1);
        else
            ASSERT_TRUE(TapWhenReachable(*rig, UI_Battle::Inst()->object(), move.lifted)) << move.at;
        ASSERT_TRUE(rig->StepUntil([&] { return UI_NoviceTeaching::mCurrentStep == move.next; }, 600))
            << move.at << " left the step at " << UI_NoviceTeaching::mCurrentStep;
    }

    // The hit in the air clears the first wave; three lines, and 3 s later the second wave's two lead to the fatal
    // skills, which every member casts in turn by a swipe up on its lifted box, the arrow walking over the boxes.
    ASSERT_TRUE(TalkUpAt(*rig, 541, 6000)) << UI_NoviceTeaching::mCurrentStep;
    TapTalks(*rig, 2);
    ASSERT_TRUE(TalkUpAt(*rig, 543)) << UI_NoviceTeaching::mCurrentStep;
    TapTalks(*rig, 1);
    ASSERT_TRUE(TalkUpAt(*rig, 544, 6000)) << UI_NoviceTeaching::mCurrentStep;
    TapTalks(*rig, 2);
    ASSERT_TRUE(TalkUpAt(*rig, 545)) << UI_NoviceTeaching::mCurrentStep;
    TapTalks(*rig, 1);
    for (int member = 0; member < 6; ++member) {
        const std::int32_t at = member < 5 ? 546 + member : 552;
        if (member == 5) {
            ASSERT_TRUE(TalkUpAt(*rig, 551, 600)) << UI_NoviceTeaching::mCurrentStep;
            TapTalks(*rig, 1);
        }
        ASSERT_TRUE(TalkUpAt(*rig, at, 600)) << "member " << member << " at " << UI_NoviceTeaching::mCurrentStep;
        EXPECT_TRUE(UI_NoviceTeaching::Inst()->mArrows.mArrowFatalRoot->activeInHierarchy()) << member;
        rig->Engine().step(30);
        const std::string box = LiftedPath(fmt::format("UI_Battle/CharacterS/Box{}", member));
        bool cast = false;
        for (int swipe = 0; swipe < 5 && !cast; ++swipe) {
            ASSERT_TRUE(SwipeOn(*rig, UI_Battle::Inst()->object(), box, {0.0f, 200.0f})) << box;
            cast = !UI_NoviceTeaching::Inst()->mArrows.mArrowFatalRoot->activeInHierarchy();
            if (!cast) rig->Engine().step(30);
        }
        ASSERT_TRUE(cast) << "member " << member << " left the step at " << UI_NoviceTeaching::mCurrentStep;
    }
    Shot("tutorial_guided_battle_fatal");

    // The round runs out; at the next the auto-battle button is lifted, and auto play ends the wave.
    // The last fatal skill spent the round's action points: the round ends by itself, as no member can act.
    ASSERT_TRUE(TalkUpAt(*rig, 554, 12000)) << UI_NoviceTeaching::mCurrentStep;
    rig->Engine().step(30);
    ASSERT_TRUE(TapTheLifted(*rig, UI_Battle::Inst()->object(), "UI_Battle/Button_Auto"));
    ASSERT_TRUE(rig->StepUntil([] { return UI_NoviceTeaching::mCurrentStep == 555; }, 600))
        << UI_NoviceTeaching::mCurrentStep;
    ASSERT_TRUE(TalkUpAt(*rig, 556, 30000)) << UI_NoviceTeaching::mCurrentStep;
    TapTalks(*rig, 1);
    ASSERT_TRUE(TalkUpAt(*rig, 557)) << UI_NoviceTeaching::mCurrentStep;
    TapTalks(*rig, 1);

    // The tutorial's one question, drawn above its mask and taking the finger: auto battle stays on. Its two lines
    // after the answer, and the held wave's end gives the stage's result.
    ASSERT_TRUE(rig->StepUntil([] { return UI_MsgBox::IsExist() && UI_MsgBox::Inst()->IsLoaded(); }, 600));
    rig->Engine().step(30);
    Shot("tutorial_guided_battle_question");
    ASSERT_TRUE(TapWhenReachable(*rig, UI_MsgBox::Inst()->object(), "UI_MsgBox/TweenParent/B_Right"));
    ASSERT_TRUE(rig->StepUntil([] { return !UI_MsgBox::ExistAndVisible(); }, 600));
    ASSERT_TRUE(TalkUpAt(*rig, 558, 600)) << UI_NoviceTeaching::mCurrentStep;
    EXPECT_TRUE(GPlayerPrefs::IsAiOn());
    TapTalks(*rig, 2);
    ASSERT_TRUE(rig->StepUntil([] { return UI_NoviceTeaching::mCurrentStep == 221999; }, 600))
        << UI_NoviceTeaching::mCurrentStep;
    EXPECT_EQ(UI_NoviceTeaching::mCurrentData.id, 221);
    ASSERT_TRUE(ProgressReported(*rig, {4, 255}));
    EXPECT_EQ(game.payloads(7, 1), (std::vector<Bytes>{{1, 255}, {2, 255}, {4, 255}}));

    // The stage's result, tapped away, starts the partner battle on stage 2 at once: the check string, stage 2, no
    // friend, team 1.
    frames = 0;
    const bool partnered = rig->StepUntil(
        [&] {
            if (++frames % 20 == 0) {
                TapIfReachable<UI_BattleFinish>(*rig, "UI_BattleFinish/Content/TouchArea/TouchObject");
                TapIfReachable<UI_ExploreFinish>(*rig, "UI_ExploreFinish/Info_OnTouch/TouchObject");
            }
            return game.payloads(7, 6).size() == 3;
        },
        12000);
    ASSERT_TRUE(partnered) << UI_NoviceTeaching::mCurrentStep;
    const Bytes partnerStart = game.payloads(7, 6).back();
    ASSERT_GE(partnerStart.size(), 9u);
    EXPECT_EQ(Bytes(partnerStart.end() - 9, partnerStart.end()), (Bytes{2, 0, 0, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(UI_NoviceTeaching::mCurrentStep, 221005);
    EXPECT_EQ(BattleSys::isClickAI(), true) << "in the auto play chosen";

    // Stage 2 of the sample content is played on its board: the novice walks it from the start to the goal, one cell
    // a turn, as a person does with the tutorial hidden; the goal's battle is the partner battle.
    struct Cell {
        int x;
        int y;
    };
    static constexpr Cell kWay[] = {{1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {3, 3},
                                    {3, 4}, {4, 4}, {5, 4}, {6, 4}, {7, 4}};
    const engine::testkit::UiDriver anywhere(rig->Engine());
    for (const Cell cell : kWay) {
        const bool inReach = rig->StepUntil(
            [&] {
                TapIfReachable<UI_MsgBox>(*rig, "UI_MsgBox/TweenParent/B_Right");
                const GStageAdvMgr* mgr = GStageAdvMgr::Inst();
                if (!GStageMgr::mNowInAdvMap || !mgr || !mgr->mStageMap || !mgr->mStageMap->Visible() ||
                    !UI_Explore::ExistAndVisible() || UI_Explore::Inst()->IsLocked())
                    return false;
                const BlockItem* block = mgr->mStageMap->GetBlockEvtImg(cell.x, cell.y);
                return block && block->imgMove && block->imgMove->object().activeInHierarchy();
            },
            6000);
        ASSERT_TRUE(inReach) << cell.x << "_" << cell.y << " at step " << UI_NoviceTeaching::mCurrentStep;
        rig->Engine().step(10);
        if (cell.x == 1 && cell.y == 0) {
            Shot("tutorial_partner_board");
        }
        ASSERT_TRUE(anywhere.tap(fmt::format("StageMap/panParent/panBlock/{}_{}", cell.x, cell.y)));
    }
    ASSERT_TRUE(rig->StepUntil([] { return UI_Battle::ExistAndVisible() && UI_Battle::isLoadComplete; }, 6000));
    ASSERT_TRUE(rig->StepUntil([] { return UI_NoviceTeaching::mCurrentStep == 221006; }, 6000))
        << UI_NoviceTeaching::mCurrentStep;

    // The second round's start switches auto play off and lifts the change button: the member-change drill, each
    // lifted widget opening the next.
    ASSERT_TRUE(TalkUpAt(*rig, 221007, 12000)) << UI_NoviceTeaching::mCurrentStep;
    EXPECT_FALSE(BattleSys::isClickAI()) << "auto play off for the drill";
    rig->Engine().step(30);
    Shot("tutorial_partner_battle_change");
    // The change button, then the lifted bench box (the partner) dragged onto the third member's, then OK.
    ASSERT_TRUE(TapTheLifted(*rig, UI_Battle::Inst()->object(), "UI_Battle/Button_Change"));
    ASSERT_TRUE(rig->StepUntil([] { return UI_NoviceTeaching::mCurrentStep == 221008; }, 600))
        << UI_NoviceTeaching::mCurrentStep;
    ASSERT_TRUE(TalkUpAt(*rig, 221008)) << UI_NoviceTeaching::mCurrentStep;
    rig->Engine().step(30);
    Shot("tutorial_partner_battle_change_panel");
    {
        const engine::testkit::UiDriver ui(rig->Engine(), &UI_Battle::Inst()->object());
        constexpr std::string_view kBench = "UI_Battle/Info_Change/CharacterBox/6";
        const std::string bench =
            Reachable(ui, UI_Battle::Inst()->object(), LiftedPath(kBench)) ? LiftedPath(kBench) : std::string(kBench);
        engine::Vec2 from, to;
        ASSERT_TRUE(ui.screenPoint(bench, from));
        ASSERT_TRUE(ui.screenPoint("UI_Battle/Info_Change/CharacterBox/2", to));
        rig->Engine().input().press(from);
        rig->Engine().step(2);
        rig->Engine().input().moveTo(to, 6);
        rig->Engine().input().release();
        rig->Engine().step(5);
    }
    ASSERT_TRUE(rig->StepUntil([] { return UI_NoviceTeaching::mCurrentStep == 221009; }, 600))
        << UI_NoviceTeaching::mCurrentStep;
    ASSERT_TRUE(TalkUpAt(*rig, 221009)) << UI_NoviceTeaching::mCurrentStep;
    rig->Engine().step(30);
    ASSERT_TRUE(TapTheLifted(*rig, UI_Battle::Inst()->object(), "UI_Battle/Info_Change/B_Ok"));
    ASSERT_TRUE(rig->StepUntil([] { return UI_NoviceTeaching::mCurrentStep == 221010; }, 600))
        << UI_NoviceTeaching::mCurrentStep;
    // The partner stands in the friend's place beside the novice, the bench member now in the third place.
    EXPECT_TRUE(BattleSys::BattleTeam[1].IsNpc) << "the stage's partner";
    EXPECT_EQ(BattleSys::BattleTeam[1].CardId, support::sample::SampleFirstStage::kPartnerCard);

    // The drill over, the player puts auto play on again and taps the stage's result away; its close takes the lent
    // team back, reports the partner battle and opens the first gacha's record on the area map.
    ASSERT_TRUE(TapWhenReachable(*rig, UI_Battle::Inst()->object(), "UI_Battle/Button_Auto"));
    frames = 0;
    const bool toTheGacha = rig->StepUntil(
        [&] {
            if (++frames % 20 == 0) {
                TapIfReachable<UI_BattleFinish>(*rig, "UI_BattleFinish/Content/TouchArea/TouchObject");
                TapIfReachable<UI_ExploreFinish>(*rig, "UI_ExploreFinish/Info_OnTouch/TouchObject");
                TapIfReachable<UI_StoryHint>(*rig, "UI_StoryHint/TouchMask");
                support::app::SkipTheStoryOnScreen(*rig);
            }
            return UI_NoviceTeaching::mCurrentData.id == 202;
        },
        30000);
    ASSERT_TRUE(toTheGacha) << UI_NoviceTeaching::mCurrentStep;
    ASSERT_TRUE(ProgressReported(*rig, {5, 255}));
    EXPECT_EQ(game.payloads(7, 1), (std::vector<Bytes>{{1, 255}, {2, 255}, {4, 255}, {5, 255}}));
    for (std::size_t slot = 2; slot <= 6; ++slot)
        EXPECT_EQ(GData::BattleTeam[0].charIdx[slot], -1) << "the lent member of slot " << slot << " taken back";

    // The first gacha: two lines on the area map, the bottom bar's gacha button, the lent crystals' line, the draw,
    // the draw's result closed, and the bottom bar's home button.
    ASSERT_TRUE(TalkUpAt(*rig, 201, 6000)) << UI_NoviceTeaching::mCurrentStep;
    rig->Engine().step(30);
    Shot("tutorial_first_gacha");
    TapTalks(*rig, 2);
    ASSERT_TRUE(TalkUpAt(*rig, 202)) << UI_NoviceTeaching::mCurrentStep;
    rig->Engine().step(30);
    ASSERT_TRUE(TapTheLifted(*rig, UI_MainBottom::Inst()->object(), "UI_MainBottom/DownBtnGrp/B_Hire"));
    ASSERT_TRUE(TalkUpAt(*rig, 204, 6000)) << UI_NoviceTeaching::mCurrentStep;
    rig->Engine().step(30);
    Shot("tutorial_first_gacha_lent");
    EXPECT_EQ(GUIUpdate::ShownFreeMoney(), 2600u) << "the lent crystals";
    TapTalks(*rig, 1);
    ASSERT_TRUE(TalkUpAt(*rig, 205)) << UI_NoviceTeaching::mCurrentStep;
    rig->Engine().step(30);
    ASSERT_TRUE(TapTheLifted(*rig, UI_GashaponNew::Inst()->object(), "UI_GashaponNew/Hire/B_HireOne"));
    // The draw's price is asked as for any draw; the lent crystals pay it.
    ASSERT_TRUE(rig->StepUntil([] { return UI_MsgBox::IsExist() && UI_MsgBox::Inst()->IsLoaded(); }, 600));
    rig->Engine().step(30);
    Shot("tutorial_first_gacha_price");
    ASSERT_TRUE(TapWhenReachable(*rig, UI_MsgBox::Inst()->object(), "UI_MsgBox/TweenParent/B_Right"));
    ASSERT_TRUE(rig->StepUntil(
        [] { return UI_NoviceTeaching::mCurrentStep == 2081 || UI_NoviceTeaching::mCurrentStep == 208; }, 3000))
        << UI_NoviceTeaching::mCurrentStep;
    // The draw's presentation, skipped; the new character's meeting and story, and its panel closed.
    frames = 0;
    const bool drawn = rig->StepUntil(
        [&] {
            if (++frames % 20 == 0) {
                TapIfReachable<UI_GashaponAnime>(*rig, "UI_GashaponAnime/B_Skip");
                TapIfReachable<UI_Meet>(*rig, "UI_Meet/B_Touch");
                support::app::SkipTheStoryOnScreen(*rig);
                TapIfReachable<UI_CharacterInfomationMini>(*rig, "UI_CharacterInfomationMini/CloseButton");
            }
            return UI_NoviceTeaching::mCurrentStep == 208 &&
                   UI_NoviceTeaching::Inst()->mTalkBox.mTalkBoxRoot->activeInHierarchy();
        },
        12000);
    ASSERT_TRUE(drawn) << UI_NoviceTeaching::mCurrentStep;
    rig->Engine().step(30);
    Shot("tutorial_first_gacha_result");
    ASSERT_TRUE(TapTheLifted(*rig, UI_GashaponNew::Inst()->object(), "UI_GashaponNew/ResultPanel/B_Close"));
    ASSERT_TRUE(TalkUpAt(*rig, 209, 6000)) << UI_NoviceTeaching::mCurrentStep;
    rig->Engine().step(30);
    ASSERT_TRUE(TapTheLifted(*rig, UI_MainBottom::Inst()->object(), "UI_MainBottom/DownBtnGrp/B_Main"));
    ASSERT_TRUE(rig->StepUntil([] { return UI_NoviceTeaching::mCurrentData.id == 203; }, 3000))
        << UI_NoviceTeaching::mCurrentStep;

    // The team set-up from the home: its first menu turns to the lounge, whose third entry opens the set-up; a line,
    // and the second place opens the character bag.
    struct Press {
        std::int32_t at;
        engine::SceneObject& (*screen)();
        std::string_view path;
        std::int32_t next;
    };
    const Press presses[] = {
        {302, []() -> engine::SceneObject& { return UI_Home::Inst()->object(); }, "UI_Home/MainMenu/Button0", 303},
        {305, []() -> engine::SceneObject& { return UI_Home::Inst()->object(); },
         "UI_Home/ClipPanel1/SlidePanel/Button0_2", 306},
        {307, nullptr, {}, 308},
        {308, []() -> engine::SceneObject& { return UI_BattleSetting::Inst()->object(); },
         "UI_BattleSetting/TeamList/TeamClone/Card_2", 309},
        {310, []() -> engine::SceneObject& { return UI_Bag2::Inst()->object(); },
         "UI_Bag2/CardFrame/CardAllObjectSeat/1", 203011},
    };
    for (const Press& press : presses) {
        ASSERT_TRUE(TalkUpAt(*rig, press.at, 6000))
            << "waiting for " << press.at << ", at " << UI_NoviceTeaching::mCurrentStep;
        rig->Engine().step(30);
        ASSERT_TRUE(rig->StepUntil([] { return !GFunction::IsWaitServer(); }, 3000));
        if (press.screen == nullptr)
            TapTalks(*rig, 1);
        else
            ASSERT_TRUE(TapTheLifted(*rig, press.screen(), press.path)) << press.path << " at " << press.at;
        ASSERT_TRUE(rig->StepUntil([&] { return UI_NoviceTeaching::mCurrentStep == press.next; }, 3000))
            << press.path << " left the step at " << UI_NoviceTeaching::mCurrentStep;
    }
    ASSERT_TRUE(TalkUpAt(*rig, 203012, 6000)) << UI_NoviceTeaching::mCurrentStep;
    rig->Engine().step(30);
    Shot("tutorial_team_set_up_drag");
    {
        const engine::testkit::UiDriver ui(rig->Engine(), &UI_BattleSetting::Inst()->object());
        engine::Vec2 from, to;
        ASSERT_TRUE(ui.screenPoint("UI_BattleSetting/TeamList/TeamClone/Card_1", from));
        ASSERT_TRUE(ui.screenPoint("UI_BattleSetting/TeamList/TeamClone/Card_2", to));
        rig->Engine().input().press(from);
        rig->Engine().step(20);
        rig->Engine().input().moveTo(to, 10);
        rig->Engine().step(2);
        rig->Engine().input().release();
        rig->Engine().step(5);
    }
    ASSERT_TRUE(TalkUpAt(*rig, 312, 6000)) << UI_NoviceTeaching::mCurrentStep;
    rig->Engine().step(30);
    TapTalks(*rig, 1);
    // The set-up closed by the bar's back button reports the team set; three lines, then on the home two more end
    // the tutorial.
    ASSERT_TRUE(TalkUpAt(*rig, 313)) << UI_NoviceTeaching::mCurrentStep;
    rig->Engine().step(30);
    ASSERT_TRUE(TapTheLifted(*rig, UI_MainBottom::Inst()->object(), "UI_MainBottom/P_NameBack/B_back"));
    ASSERT_TRUE(TalkUpAt(*rig, 314, 6000)) << UI_NoviceTeaching::mCurrentStep;
    ASSERT_TRUE(ProgressReported(*rig, {7, 255}));
    EXPECT_EQ(game.payloads(7, 1).back(), (Bytes{7, 255}));
    rig->Engine().step(30);
    TapTalks(*rig, 1);
    ASSERT_TRUE(TalkUpAt(*rig, 315)) << UI_NoviceTeaching::mCurrentStep;
    rig->Engine().step(30);
    TapTalks(*rig, 1);
    // Back from the lounge by the lifted home button.
    ASSERT_TRUE(TalkUpAt(*rig, 316)) << UI_NoviceTeaching::mCurrentStep;
    rig->Engine().step(30);
    ASSERT_TRUE(TapTheLifted(*rig, UI_MainBottom::Inst()->object(), "UI_MainBottom/DownBtnGrp/B_Main"));
    ASSERT_TRUE(TalkUpAt(*rig, 317, 6000)) << UI_NoviceTeaching::mCurrentStep;
    rig->Engine().step(30);
    TapTalks(*rig, 1);
    ASSERT_TRUE(TalkUpAt(*rig, 318)) << UI_NoviceTeaching::mCurrentStep;
    rig->Engine().step(30);
    TapTalks(*rig, 1);

    // The end: progress 8, the finish window over the home, whose two questions answered "later" close it.
    ASSERT_TRUE(rig->StepUntil([] { return UI_NoviceTeachingFinish::IsExist(); }, 600));
    EXPECT_EQ(UI_NoviceTeaching::mCurrentStep, 0);
    ASSERT_TRUE(ProgressReported(*rig, {8, 255}));
    EXPECT_EQ(game.payloads(7, 1).back(), (Bytes{8, 255}));
    EXPECT_EQ(GData::mNoviceStep, 8);
    rig->Engine().step(60);
    Shot("tutorial_finish_window");
    // The window's mask takes every touch: the bar's home button, lifted by the last step before, is beneath it.
    {
        engine::SceneObject& bar = UI_MainBottom::Inst()->object();
        const engine::testkit::UiDriver ui(rig->Engine(), &bar);
        const std::string lifted = LiftedPath("UI_MainBottom/DownBtnGrp/B_Main");
        const std::string home = engine::widgets::findPath(lifted, &bar) ? lifted : "UI_MainBottom/DownBtnGrp/B_Main";
        engine::Vec2 at;
        ASSERT_TRUE(ui.screenPoint(home, at)) << home;
        EXPECT_EQ(home, "UI_MainBottom/DownBtnGrp/B_Main") << "put back in its place";
        EXPECT_NE(ui.receiverAt(at.x, at.y), ui.find(home)) << "the home button under the finish window";
    }
    for (int question = 0; question < 2; ++question) {
        ASSERT_TRUE(rig->StepUntil([] { return UI_MsgBox::ExistAndVisible() && UI_MsgBox::Inst()->IsLoaded(); }, 3000))
            << question;
        rig->Engine().step(30);
        ASSERT_TRUE(TapWhenReachable(*rig, UI_MsgBox::Inst()->object(), "UI_MsgBox/TweenParent/B_Left")) << question;
        rig->Engine().step(30);
    }
    ASSERT_TRUE(rig->StepUntil([] { return !UI_NoviceTeachingFinish::IsExist() && UI_Home::ExistAndVisible(); }, 3000));
    EXPECT_FALSE(GData::mIsNovice);
    EXPECT_FALSE(UI_NoviceTeaching::IsExist());
    rig->Engine().step(60);
    Shot("tutorial_home");

    // Every arrow the run showed stood with its tip on the widget its step lifts.
    for (const auto& [key, row] : arrowsSeen) {
        const auto& [record, step, arrow] = key;
        EXPECT_TRUE(row.On()) << arrow << " of record " << record << " step " << step << ": tip (" << row.tip.x << ", "
                              << row.tip.y << "), target "
                              << (row.found ? fmt::format("x {}..{} y {}..{}", row.left, row.right, row.bottom, row.top)
                                            : std::string("not found"));
    }
    // Those of the first battle, every one.
    const ArrowKey firstBattle[] = {
        {201, 2, "Arrow"},  {201, 3, "Arrow"},  {201, 4, "Arrow"},  {201, 7, "ArrowDef"}, {201, 9, "Arrow"},
        {201, 10, "Arrow"}, {201, 11, "Arrow"}, {201, 12, "Arrow"}, {201, 13, "Arrow"},   {201, 16, "ArrowFatal"}};
    for (const ArrowKey& key : firstBattle)
        EXPECT_TRUE(arrowsSeen.contains(key)) << std::get<2>(key) << " of step " << std::get<1>(key) << " never shown";
    // And those on the widgets their screens place as they show: the area map's city, the stage list's stage, the
    // friend list's friend, the gacha's crystal count and the bag's seats.
    const ArrowKey placed[] = {{205, 2, "Arrow"}, {205, 3, "Arrow"}, {205, 4, "Arrow"},
                               {205, 7, "Arrow"}, {202, 2, "Arrow"}, {203, 4, "Arrow"}};
    for (const ArrowKey& key : placed)
        EXPECT_TRUE(arrowsSeen.contains(key))
            << "record " << std::get<0>(key) << " step " << std::get<1>(key) << ": no arrow shown";
}

TEST_F(TutorialPlayRoadTest, AReturningNoviceBeforeTheFirstBattleResumesThere) {
    // Named in an earlier run, still at novice step 0 with story stage 1 not entered, and out of action points.
    login.SetReturningPlayers(u"Mira");
    login.SetPlayerEdit([this](const std::u16string& account, peers::LoginData& d) {
        tutorial.Apply(account, d);
        d.role.nowAct = 0;
    });
    battles.RefuseNextStageStartForAp();
    StartupRig rig(PeerOptions(), capture, true);
    ASSERT_TRUE(ToTheTitle(rig));
    support::app::LogInGuestByTheScreens(rig);
    PlayIntoTheFirstBattle(rig, true);
    EXPECT_EQ(login.CharactersCreated(), 0);
}

// A returning novice who left the first run between its battles comes back on the home, and each step of the way
// back points at the widget to tap: after the first battle (record 205) the home's quest button as its slide in ends,
// the mode menu's first row and the area map's city; after the guided battle (record 221) those and the stage
// list's next stage.
struct ResumedWay {
    const char* name;
    std::uint16_t storyStage;
    std::uint8_t noviceStep;
    std::uint16_t record;
    // The script steps whose talks come up in turn, each left by a tap on its lifted widget.
    std::vector<std::int32_t> talks;
};

class TutorialResumedWayTest : public TutorialPlayRoadTest, public ::testing::WithParamInterface<ResumedWay> {
protected:
    // The mode menu asks for the modes' states as it shows.
    TutorialResumedWayTest() { peers::SearchTeamRoad::AnswerModeStates(game); }
};

INSTANTIATE_TEST_SUITE_P(Records, TutorialResumedWayTest,
                         ::testing::Values(ResumedWay{"AfterTheFirstBattle", 1, 2, 205, {502, 505, 506}},
                                           ResumedWay{
                                               "AfterTheGuidedBattle", 2, 4, 221, {221002, 221003, 221004, 221999}}),
                         [](const ::testing::TestParamInfo<ResumedWay>& info) { return info.param.name; });

TEST_P(TutorialResumedWayTest, PointsAtEachWidgetOnTheWayBack) {
    const ResumedWay& way = GetParam();
    map.Change([&](peers::MapRoad::State& s) { s = peers::MapRoad::SampleMap(false, way.storyStage); });
    login.SetReturningPlayers(u"Mira");
    login.SetPlayerEdit([&](const std::u16string& account, peers::LoginData& d) {
        tutorial.Apply(account, d);
        bags.Apply(account, d);
        d.nowStoryStage = way.storyStage;
        d.nowStoryStat = 1;
        d.role.noviceStep = way.noviceStep;
    });
    StartupRig rig(PeerOptions(), capture, true);
    ASSERT_TRUE(ToTheTitle(rig));
    engine::SceneObject* watch = engine::scene::createObject("ArrowWatch");
    engine::scene::dontDestroyOnLoad(watch);
    watch->addComponent<ArrowWatch>()->seen = &arrowsSeen;
    support::app::LogInGuestByTheScreens(rig);

    struct Leg {
        engine::SceneObject& (*screen)();
        std::string_view path;
        std::string_view touch = {};
    };
    const Leg legs[] = {
        {[]() -> engine::SceneObject& { return UI_Home::Inst()->object(); }, "UI_Home/B_Quest"},
        {[]() -> engine::SceneObject& { return UI_QuestEntrance::Inst()->object(); }, "UI_QuestEntrance/QuestList/B0"},
        {[]() -> engine::SceneObject& { return UI_Map_M::Inst()->object(); }, "UI_Map_M/Map/M_2/P/C_1", "/word"},
    };
    ASSERT_TRUE(rig.StepUntil([&] { return UI_NoviceTeaching::mCurrentData.id == way.record; }, 3000))
        << UI_NoviceTeaching::mCurrentData.id << " at step " << UI_NoviceTeaching::mCurrentStep;
    for (std::size_t k = 0; k < way.talks.size(); ++k) {
        const std::int32_t at = way.talks[k];
        ASSERT_TRUE(TalkUpAt(rig, at, 6000)) << "waiting for " << at << ", at " << UI_NoviceTeaching::mCurrentStep;
        rig.Engine().step(30);
        EXPECT_FALSE(
            engine::testkit::saveCapture(*capture, fmt::format("tutorial_resumed_{}_{}", way.record, k)).empty());
        // The last talk's step is where the way back joins the first run's road.
        if (k + 1 == way.talks.size()) break;
        ASSERT_TRUE(rig.StepUntil([] { return !GFunction::IsWaitServer(); }, 3000))
            << at << " waits for " << int(GData::mQEVSocket->WaitMainKind()) << ","
            << int(GData::mQEVSocket->WaitSubKind()) << " / " << int(GData::mLURSocket->WaitMainKind()) << ","
            << int(GData::mLURSocket->WaitSubKind());
        ASSERT_TRUE(TapTheLifted(rig, legs[k].screen(), legs[k].path, legs[k].touch)) << legs[k].path << " at " << at;
        ASSERT_TRUE(rig.StepUntil([&] { return UI_NoviceTeaching::mCurrentStep != at; }, 3000)) << legs[k].path;
    }
    for (std::int32_t step = 0; step < static_cast<std::int32_t>(way.talks.size()); ++step) {
        const auto seen = arrowsSeen.find({way.record, step, "Arrow"});
        ASSERT_NE(seen, arrowsSeen.end()) << "record " << way.record << " step " << step << ": no arrow shown";
        const ArrowSeen& row = seen->second;
        EXPECT_TRUE(row.On()) << "record " << way.record << " step " << step << ": tip (" << row.tip.x << ", "
                              << row.tip.y << "), target "
                              << (row.found ? fmt::format("x {}..{} y {}..{}", row.left, row.right, row.bottom, row.top)
                                            : std::string("not found"));
    }
}

}  // namespace TutorialPlayRoadTest_cpp
