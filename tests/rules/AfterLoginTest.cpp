// The asks after login, the return into a saved class battle, and the activity-stage, direction and colour
// helpers of the map screens.

#include "app/FrameTaskManager.h"
#include "app/Secrets.h"
#include "data/GData.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testkit/TestEngine.h"
#include "engine/text/Utf.h"
#include "net/handlers/LURProtocol.h"
#include "rules/GFunction.h"
#include "rules/RulesTestUtil.h"
#include "support/net/WireCodec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// Both connections go to the same host, so the port alone tells them apart in Deliver and
// Requests.
constexpr std::uint16_t kSecondPort = 5173;

// GData is shared static state, so it is reset before and after each test. The member t is built
// before the constructor body and destroyed after the destructor body, so both resets run while
// the engine exists.
class AfterLoginTest : public ::testing::Test {
protected:
    AfterLoginTest() { GData::ResetStore(); }
    ~AfterLoginTest() override { GData::ResetStore(); }

    // Takes the second connection through connect, greeting, login and both chat logs, and returns
    // it with no answer outstanding, so a test sees only its own asks. The checks are EXPECT
    // because ASSERT cannot be used in a function that returns a value.
    LURProtocol* GreetedSecondSocket() {
        // The endpoint has to accept before SocketConnect is called, or there would be nothing to
        // connect to.
        t.net().endpoint(rules_test::kHost, kSecondPort).accept();
        LURProtocol* socket = engine::scene::createObject("LURSocket")->addComponent<LURProtocol>();
        GData::mLURSocket = socket;
        socket->SocketConnect(rules_test::kHost, kSecondPort);
        EXPECT_TRUE(t.stepUntil([&] { return socket->Connected(); }, 20));
        Deliver(kSecondPort, 1, 1);
        // The greeting sends the second server's login; its result ends that wait.
        EXPECT_TRUE(t.stepUntil([&] { return socket->WaitMainKind() == 1 && socket->WaitSubKind() == 0; }, 5));
        std::vector<std::uint8_t> loggedIn = wire::serverFrame(1, 0, std::vector<std::uint8_t>{1});
        wire::scramble(loggedIn, Secrets::Get().COMMAND_XOR_BYTE);
        t.net().endpoint(rules_test::kHost, kSecondPort).peer().deliver(loggedIn);
        // The login asks for the lobby's and the guild's chat logs; both come back empty.
        for (int log = 0; log < 2; ++log) {
            // Requests counts everything sent since the connection opened, so round 0 waits for
            // one ask and round 1 for two. Each answer thus follows its own ask.
            EXPECT_TRUE(t.stepUntil([&] { return Requests(kSecondPort, 110, 4).size() > std::size_t(log); }, 5));
            std::vector<std::uint8_t> emptyLog = wire::serverFrame(110, 4, std::vector<std::uint8_t>{0});
            wire::scramble(emptyLog, Secrets::Get().COMMAND_XOR_BYTE);
            t.net().endpoint(rules_test::kHost, kSecondPort).peer().deliver(emptyLog);
        }
        EXPECT_TRUE(t.stepUntil([&] { return !socket->IsWaitServer(); }, 5));
        return socket;
    }
    // Plays the server: sends a frame with an empty payload, scrambled with the same byte as the
    // login answer above.
    void Deliver(std::uint16_t port, std::uint8_t main, std::uint8_t sub) {
        std::vector<std::uint8_t> frame = wire::serverFrame(main, sub, {});
        wire::scramble(frame, Secrets::Get().COMMAND_XOR_BYTE);
        t.net().endpoint(rules_test::kHost, port).peer().deliver(frame);
    }
    // Cuts all bytes written on the port so far with a fresh cutter on each call. Nothing is used
    // up, so the results are cumulative and a repeated ask shows as a higher count.
    std::vector<wire::ClientFrame> SentOn(std::uint16_t port) {
        const Secrets& s = Secrets::Get();
        return wire::ClientFrameCutter(s.COMMAND_XOR_BYTE, engine::text::toUtf8(s.COMMAND_SHA1_KEY))
            .feed(t.net().endpoint(rules_test::kHost, port).peer().written());
    }
    // The payloads of the (main, sub) requests sent on that port.
    std::vector<std::vector<std::uint8_t>> Requests(std::uint16_t port, int main, int sub) {
        std::vector<std::vector<std::uint8_t>> out;
        for (const wire::ClientFrame& f : SentOn(port))
            if (f.main == main && f.sub == sub) out.push_back(f.payload);
        return out;
    }

    engine::testkit::TestEngine t;
};

// Nothing is asked before the home screen is up; then the co-op stage state on the second connection, and only
// once it has answered, the crusade state on the game connection.
TEST_F(AfterLoginTest, TheAsksWaitForTheHomeScreenThenGoOneAfterTheOther) {
    QEVProtocol* game = rules_test::GreetedGameSocket(t);
    LURProtocol* second = GreetedSecondSocket();
    const FrameTaskManager::FrameTaskExPtr task =
        FrameTaskManager::StartFrameTaskEx(GFunction::GetQuestStatusAfterLogin());
    // Ten frames with the home screen not yet marked as ready: the task has to keep waiting and
    // send nothing on either port.
    t.step(10);
    EXPECT_TRUE(Requests(kSecondPort, 120, 0).empty());
    EXPECT_TRUE(Requests(rules_test::kPort, 20, 0).empty());

    GData::mIsHomeInitialized = true;
    t.step(2);
    // Exactly one request, whose payload is a single zero byte.
    ASSERT_EQ(Requests(kSecondPort, 120, 0), (std::vector<std::vector<std::uint8_t>>{{0}}));
    EXPECT_NE(second->ReSendMsgData(), nullptr) << "the co-op ask is kept for a resend";
    t.step(3);
    EXPECT_TRUE(Requests(rules_test::kPort, 20, 0).empty()) << "the co-op answer is awaited first";

    Deliver(kSecondPort, 120, 0);
    t.step(3);
    // The inner braces stand for one request with an empty payload, not for an empty list of
    // requests.
    ASSERT_EQ(Requests(rules_test::kPort, 20, 0), (std::vector<std::vector<std::uint8_t>>{{}}));
    EXPECT_TRUE(game->IsWaitServer());
    EXPECT_EQ(game->ReSendMsgData(), nullptr) << "the crusade ask is not kept";
    // Sending the second ask does not end the task; it runs on until the crusade answer has
    // arrived.
    EXPECT_TRUE(task->IsRunning());
    Deliver(rules_test::kPort, 20, 0);
    t.step(3);
    EXPECT_FALSE(task->IsRunning());
    // Counted again at the end to show that neither answer set off a second ask.
    EXPECT_EQ(Requests(kSecondPort, 120, 0).size(), 1u);
    EXPECT_EQ(Requests(rules_test::kPort, 20, 0).size(), 1u);
}

// After a re-login the home screen is up already: the asks go out without waiting for it.
TEST_F(AfterLoginTest, AReloginAsksAtOnce) {
    QEVProtocol* game = rules_test::GreetedGameSocket(t);
    GreetedSecondSocket();
    // mIsHomeInitialized is left alone here, so the re-login state alone must let the asks
    // through. The ASSERT below confirms that these two flags produce that state before anything
    // is started.
    game->IsReLogin(true);
    game->NowIsLogin(true);
    ASSERT_TRUE(GData::IsGSReLogin());
    FrameTaskManager::StartFrameTaskEx(GFunction::GetQuestStatusAfterLogin());
    t.step(2);
    EXPECT_EQ(Requests(kSecondPort, 120, 0).size(), 1u);
}

TEST_F(AfterLoginTest, ASavedClassBattleAsksForTheClassAndLoadsTheBattle) {
    rules_test::GreetedGameSocket(t);
    GFunction::EnterSavedPvpClass({});
    t.step(2);
    EXPECT_EQ(Requests(rules_test::kPort, 8, 1), (std::vector<std::vector<std::uint8_t>>{{0}}));
    std::vector<std::string> calls;
    // The battle calls are read back from the log. Comparing the whole list fixes their order as
    // well, and an extra BattleSys line fails the test too.
    for (const engine::LogLine& line : t.log().lines())
        if (line.sender == "BattleSys") calls.push_back(line.text);
    EXPECT_EQ(calls, (std::vector<std::string>{"BattleSysStart", "setPvpRestart", "LoadBattle false"}));
}

TEST_F(AfterLoginTest, ActivityStagesDirectionsAndColours) {
    TActStageData stage;
    stage.stageId = 2000001;
    stage.groupId = 7;
    stage.iconName = u"ACT_07";
    GData::mActStageDic.insert_or_assign(stage.stageId, stage);
    EXPECT_EQ(GFunction::GetActStageData(2000001).groupId, 7);
    EXPECT_EQ(GFunction::GetActStageData(2000002).stageId, 0) << "a stage not in the table: an empty record";
    EXPECT_EQ(GFunction::GetActIconResName(2000001), u"ACT_07");
    EXPECT_EQ(GFunction::GetActIconResName(2000002), u"");

    EXPECT_EQ(GFunction::GetActStageGroupData(7).groupId, 0) << "no groups at all: an empty group";
    // Id 7 is entered twice on purpose. The sortIdx equals the position, 0, 1 or 2, so the value 1
    // below proves that the first of the two was returned.
    for (const std::uint8_t id : {std::uint8_t{4}, std::uint8_t{7}, std::uint8_t{7}}) {
        TActStageGroupData group;
        group.groupId = id;
        group.sortIdx = static_cast<std::uint8_t>(GData::mActBannerList.size());
        GData::mActBannerList.push_back(group);
    }
    EXPECT_EQ(GFunction::GetActStageGroupDataIdx(7), 1) << "the first group with the id";
    EXPECT_EQ(GFunction::GetActStageGroupData(7).sortIdx, 1);
    // An index of 0 is returned for a missing group as well as for the first one, so 0 alone does
    // not tell that the group exists.
    EXPECT_EQ(GFunction::GetActStageGroupDataIdx(9), 0);
    EXPECT_EQ(GFunction::GetActStageGroupData(9).groupId, 4) << "a missing group gives the first";

    struct Angle {
        engine::Vec2 a, b;
        float degrees;
    };
    // The angle comes from the absolute height over the distance, so it stays within 0 to 90
    // degrees: (-3, -3) gives 45 just like (3, 3), and a step straight up gives 90. The last two
    // cases have no length in whole units; dividing by it would be 0/0, hence the NaN check, and 0
    // is expected.
    for (const Angle& c : {Angle{{0, 0}, {5, 0}, 0.0f}, Angle{{2, 1}, {2, 9}, 90.0f}, Angle{{0, 0}, {-3, -3}, 45.0f},
                           Angle{{0, 0}, {3.9f, 3.2f}, 45.0f},  // whole units: 3 and 3
                           Angle{{1, 1}, {1, 1}, 0.0f}, Angle{{0, 0}, {0.5f, 0.9f}, 0.0f}}) {
        const float got = GFunction::GetDegreeForTwoVector(c.a, c.b);
        EXPECT_FALSE(std::isnan(got));
        EXPECT_NEAR(got, c.degrees, 1e-3f) << c.b.x << "," << c.b.y;
    }
    // A 3-4-5 triangle: asin(0.6) is about 36.87 degrees, and 57.29578 turns radians into degrees.
    const float d = GFunction::GetDegreeForTwoVector({0, 0}, {4, 3});
    EXPECT_NEAR(d, std::asin(3.0f / 5.0f) * 57.29578f, 1e-4f);

    // Red sits in the lowest byte, so 255 is pure red, not blue as in the usual RRGGBB notation.
    const engine::Color red = GFunction::GetColorFromRGB(255);
    EXPECT_EQ(red.r, 1.0f);
    EXPECT_EQ(red.g, 0.0f);
    EXPECT_EQ(red.b, 0.0f);
    EXPECT_EQ(red.a, 1.0f);
    // From the lowest byte up: 0x99 is red (153/255 = 0.6), 0x66 green (0.4) and 0x33 blue (0.2).
    const engine::Color mixed = GFunction::GetColorFromRGB(0x336699);
    EXPECT_FLOAT_EQ(mixed.r, 0x99 / 255.0f);
    EXPECT_FLOAT_EQ(mixed.g, 0x66 / 255.0f);
    EXPECT_FLOAT_EQ(mixed.b, 0x33 / 255.0f);
    EXPECT_EQ(GFunction::GetColorFromRGB(0x7F000000 | 0xFF0000).b, 1.0f) << "bits above 23 are not colour";
    // Alpha is dropped on the way back, and full blue is 255 * 65536 = 16711680.
    EXPECT_EQ(GFunction::GetRGBFromColor(engine::Color(0, 0, 1, 0.2f)), 16711680);
    EXPECT_EQ(GFunction::GetRGBFromColor(engine::Color(1, 1, 1, 1)), 0xFFFFFF);
    // 0.5 * 255 = 127.5 becomes 127 and 0.999 * 255 = 254.745 becomes 254; rounding would give 128
    // and 255.
    EXPECT_EQ(GFunction::GetRGBFromColor(engine::Color(0.5f, 0.999f, 0, 1)), 127 + 254 * 256) << "truncated";
}

}  // namespace
