/*
 * Checks which events a video player raises and in which frame, with small placeholder files in
 * place of real videos. A load leads to ready or an error in a later step, a play leads to an end,
 * and a JSON file beside the video can set its length. Forced events from the test driver are
 * mixed in to check their order. The last test covers what is dropped when the player is stopped,
 * unloaded or destroyed.
 */
#include "engine/io/Files.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testkit/FakeVideo.h"
#include "engine/testkit/TestEngine.h"
#include "engine/time/FrameClock.h"
#include "engine/video/VideoPlayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using testkit::FakeVideo;

// Records each event with the frame it came in.
class VideoPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        player = scene::createObject("TarvoLogo")->addComponent<VideoPlayer>();
        player->onReady += [this] { record("ready"); };
        player->onEnd += [this] { record("end"); };
        player->onError +=
            [this](int code, int extra) { record("error " + std::to_string(code) + "," + std::to_string(extra)); };
    }

    // Writes the event and its frame as one text, such as "ready@12", so that a single comparison
    // checks order and timing.
    void record(const std::string& what) {
        events.push_back(what + "@" + std::to_string(t.engine().clock().frameCount()));
    }

    // The content does not matter to these tests. What counts is whether the file exists and what
    // its sidecar says.
    void file(const std::string& path, const std::string& text = "x") {
        const std::string full = t.dataDir() + "/" + path;
        io::createDirectories(full.substr(0, full.rfind('/')));
        ASSERT_TRUE(io::writeAll(full, text));
    }

    std::int64_t frame() { return t.engine().clock().frameCount(); }

    testkit::TestEngine t;
    VideoPlayer* player = nullptr;
    std::vector<std::string> events;
};

TEST_F(VideoPlayerTest, ReadyThenEndOrErrorInTheRoutinePhaseAfterTheCall) {
    struct Case {
        const char* name;
        const char* sidecar;  // null: none
        bool exists;
        bool playAtReady;                 // else play is asked for before the ready event
        std::vector<std::string> events;  // frames counted from the load
    };
    // Without a usable length the end comes one frame after ready. With 0.1 s it comes five frames
    // of 20 ms later, at 1 + 5 = 6. A sidecar without "duration" counts as having no length.
    const Case cases[] = {
        {"ready, play, end next frame", nullptr, true, true, {"ready@1", "end@2"}},
        {"play asked early starts at ready", nullptr, true, false, {"ready@1", "end@2"}},
        {"a sidecar sets the length in real time", R"({"duration": 0.1})", true, true, {"ready@1", "end@6"}},
        {"a broken sidecar ends at once", R"({"length": 3})", true, true, {"ready@1", "end@2"}},
        {"a missing file", nullptr, false, true, {"error 1,0@1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        // Each case steps eight frames, so the frame number gives it a name of its own, and the
        // missing file is not one left by an earlier case.
        const std::string path = std::string("video/") + std::to_string(frame()) + ".mp4";
        if (c.exists) file(path);
        if (c.sidecar) file(path + ".json", c.sidecar);
        // Zero means no listener was added. The listener is removed after its case, or it would
        // start the play in the case that asks for it early.
        const auto id = c.playAtReady ? player->onReady.add([this] { player->play(); }) : 0;
        const std::int64_t start = frame();
        player->load(path);
        if (!c.playAtReady) player->play();
        EXPECT_TRUE(events.empty()) << "never inside the call";
        EXPECT_FALSE(player->isPlaying());
        // Eight frames go past the latest expected event, at 6, so extra events would show as
        // well.
        t.step(8);
        std::vector<std::string> relative;
        for (const std::string& e : events) {
            const auto at = e.rfind('@');
            // Turns the frame into a distance from the load: with a start of 40, "end@46" becomes
            // "end@6".
            relative.push_back(e.substr(0, at + 1) + std::to_string(std::stoll(e.substr(at + 1)) - start));
        }
        EXPECT_EQ(relative, c.events);
        EXPECT_FALSE(player->isPlaying());
        if (id) player->onReady.remove(id);
    }
}

TEST_F(VideoPlayerTest, AddressesGoThroughHttpAndForcedEventsComeAnyTime) {
    t.http().on("https://data.example/Video/evtvideo_7.mp4").respond(200, "mp4");
    t.http().on("https://data.example/Video/evtvideo_8.mp4").respond(404, "");
    player->load("https://data.example/Video/evtvideo_8.mp4");
    ASSERT_TRUE(t.stepUntil([&] { return !events.empty(); }, 10));
    // An HTTP failure is code 2 with the status as its second number. The frame is cut off because
    // the answer's timing is not under test.
    EXPECT_EQ(events.back().substr(0, events.back().find('@')), "error 2,404");
    player->play();
    t.step(3);
    EXPECT_EQ(events.size(), 1u) << "nothing plays after an error";

    events.clear();
    player->load("https://data.example/Video/evtvideo_7.mp4");
    ASSERT_TRUE(t.stepUntil([&] { return !events.empty(); }, 10));
    EXPECT_EQ(events.back().substr(0, 5), "ready");
    EXPECT_EQ(player->targetTexture->width(), 1);

    // The test driver's events arrive in the next routine phase, before or after ready alike.
    events.clear();
    player->load("video/none.mp4");
    // Forced while the load of a missing file is still due. Both events come in the same step, the
    // player's own before the forced one.
    FakeVideo::finish(*player);
    t.step();
    EXPECT_EQ(events,
              (std::vector<std::string>{"error 1,0@" + std::to_string(frame()), "end@" + std::to_string(frame())}));
    file("video/a.mp4");
    events.clear();
    player->load("video/a.mp4");
    t.step();
    player->play();
    EXPECT_TRUE(player->isPlaying());
    // The play has no length and so ends in the next step by itself. The forced error joins that
    // step and again comes after the player's own event.
    FakeVideo::fail(*player, 3, 7);
    t.step();
    EXPECT_EQ(events,
              (std::vector<std::string>{"ready@" + std::to_string(frame() - 1), "end@" + std::to_string(frame()),
                                        "error 3,7@" + std::to_string(frame())}));
}

TEST_F(VideoPlayerTest, StopUnloadAndDestroyDropWhatIsStillDue) {
    file("video/a.mp4");
    file("video/a.mp4.json", R"({"duration": 1})");
    player->load("video/a.mp4");
    t.step();
    player->play();
    // Volume above 1 is held at 1.
    player->setVolume(2.0f);
    EXPECT_EQ(player->volume(), 1.0f);
    player->stop();
    // Twice the length of the clip, so an end still due would have come. The one event is ready.
    t.stepFor(2.0);
    EXPECT_EQ(events.size(), 1u) << "a stopped play does not end";

    player->load("video/a.mp4");
    FakeVideo::finish(*player);
    // Unloading drops both the ready still due and the forced end.
    player->unload();
    t.step(3);
    EXPECT_EQ(events.size(), 1u);

    // A listener that unloads stops the events of that poll; a destroyed player gets none.
    player->load("video/a.mp4");
    // Added after the recording listener, so ready is still recorded before the unload. The forced
    // end due in the same poll must then be dropped.
    player->onReady += [this] { player->unload(); };
    FakeVideo::finish(*player);
    t.step();
    EXPECT_EQ(events.size(), 2u);
    player->load("video/a.mp4");
    // The player goes with its object, so the pointer must not be used after this. The last part
    // makes a new player.
    scene::destroyImmediate(&player->object());
    t.step(3);
    EXPECT_EQ(events.size(), 2u);
    EXPECT_EQ(t.log().count(LogLevel::Error), 0);

    // A path that leaves the data folder is refused.
    VideoPlayer* other = scene::createObject("Other")->addComponent<VideoPlayer>();
    int errors = 0;
    other->onError += [&](int code, int) { errors += code == 1; };
    // The first ".." leads from "video" back to the data folder and the second one leaves it. The
    // refusal reaches the listener as code 1, like a missing file.
    other->load("video/../../secret.mp4");
    t.step();
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(t.log().contains(LogLevel::Error, "leaves the data folder"));
}

}  // namespace
}  // namespace engine
