// Ogg Theora clips as the sample content makes them: decoded frame by frame to the same pictures every run, their
// sound with them, and damaged files refused with a reason; through the player, the picture on its texture, the
// sound through the mix and the end after the last frame, or an error instead of Ready.

#include "content/build/VideoContent.h"
#include "engine/audio/AudioSystem.h"
#include "engine/io/Files.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testkit/AudioCapture.h"
#include "engine/testkit/TestEngine.h"
#include "engine/video/TheoraClip.h"
#include "engine/video/VideoPlayer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
namespace {

// Width, height, frames per second and frame count: 12 frames at 10 a second make a clip of 1.2 s.
constexpr content::SampleClipSize kSmall{64, 48, 10, 12};

// Folds the bytes into one number that depends on their order, so whole pictures can be compared
// and pinned as short values. The multiplication wraps, which is well defined for unsigned
// integers. Changing either constant changes the pinned digests below.
std::uint64_t digest(std::span<const std::uint8_t> bytes) {
    std::uint64_t h = 1469598103934665603ull;
    for (std::uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
    return h;
}

// Decodes a whole file with a clip of its own and returns one digest per picture, in order. It
// returns a value, so it cannot use the ASSERT macros: a file that does not open is recorded as a
// failure and gives an empty list.
std::vector<std::uint64_t> frameDigests(const codec::Bytes& file) {
    std::string error;
    auto clip = video::TheoraClip::open(file, error);
    EXPECT_TRUE(clip) << error;
    if (!clip) return {};
    // Four bytes per pixel. The buffer is filled again for each frame.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(clip->width() * clip->height() * 4));
    std::vector<std::uint64_t> out;
    while (clip->next(error)) {
        clip->toRgba(rgba);
        out.push_back(digest(rgba));
    }
    // next returns false at the end of the clip as well as on a failure, and an empty error tells
    // the two apart.
    EXPECT_EQ(error, "");
    return out;
}

TEST(TheoraClipTest, TheSampleClipDecodesToTheSameFramesEveryRunWithItsSound) {
    // The same size and tone as in the other tests, so one pinned set of pictures covers them.
    const codec::Bytes file = content::SampleClip(kSmall, 440.0f);
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(file, content::SampleClip(kSmall, 440.0f)) << "the encoder makes the same bytes every run";

    std::string error;
    auto clip = video::TheoraClip::open(file, error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->width(), 64);
    EXPECT_EQ(clip->height(), 48);
    EXPECT_DOUBLE_EQ(clip->fps(), 10.0);
    EXPECT_EQ(clip->frameCount(), 12u);
    ASSERT_TRUE(clip->sound());
    EXPECT_NEAR(clip->sound()->length(), 1.2f, 0.05f) << "the tone lasts as long as the picture";

    const std::vector<std::uint64_t> first = frameDigests(file);
    // Stops here on a wrong count, because front and back below need a list that is not empty.
    ASSERT_EQ(first.size(), 12u);
    EXPECT_EQ(frameDigests(file), first) << "decoded again, the same pictures";
    EXPECT_NE(first.front(), first.back()) << "the colours move";
    // The pictures themselves, pinned: a decoder or converter change that alters them shows here.
    const std::vector<std::uint64_t> pinned = {
        0x194cddc41abf1b10, 0xc0aabb00be6ab596, 0x816d18cb07ebec96, 0xae598d1e9348c55a,
        0x6c88aff18f1a201e, 0xb7f62a68960bd655, 0x1eb7acca570b0623, 0x8164603936a40e0f,
        0x8fe7887431f49962, 0xc7fcab167e45b576, 0x8d5b911c4486ae50, 0xe9d5889faa84d1a9,
    };
    EXPECT_EQ(first, pinned);

    // The first frame's colours: the bands run light to dark across (the picture's top row is the texture's last).
    clip->rewind();
    ASSERT_TRUE(clip->next(error));
    std::vector<std::uint8_t> rgba(64 * 48 * 4);
    clip->toRgba(rgba);
    // The fourth byte of a pixel is its alpha, and video is opaque.
    EXPECT_EQ(rgba[3], 255);
    // Weighs red, green and blue into one brightness from 0 to 255. Pixel (8, 24) starts at byte
    // (24 * 64 + 8) * 4 = 6176.
    auto luma = [&](int x, int y) {
        const std::uint8_t* p = &rgba[static_cast<std::size_t>((y * 64 + x) * 4)];
        return 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
    };
    EXPECT_GT(luma(8, 24), luma(24, 24) + 60) << "a light band, then a dark one";
}

TEST(TheoraClipTest, DamagedFilesAreRefusedWithTheirReason) {
    const codec::Bytes file = content::SampleClip(kSmall, 440.0f);
    codec::Bytes flipped = file;
    // An xor with a value other than 0 is sure to change the byte. Ogg pages carry a checksum, so
    // one changed byte is enough for its page to be refused.
    flipped[flipped.size() / 2] ^= 0x5A;
    const codec::Bytes cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(file.size() / 2));
    // 20 bytes hold the Ogg mark at the start but not a whole page header, which takes at least
    // 27. The file is thus known as Ogg and then found too short.
    const codec::Bytes vorbisOnly(file.begin(), file.begin() + 20);
    struct Case {
        const char* name;
        codec::Bytes bytes;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"a flipped byte", flipped, "a damaged page"},
        {"cut in half", cut, "the file is cut short"},
        {"not Ogg", codec::Bytes{'m', 'p', '4', ' ', 0, 0}, "not an Ogg file"},
        {"empty", {}, "not an Ogg file"},
        {"a page cut in its header", vorbisOnly, "the file is cut short"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(video::TheoraClip::open(c.bytes, error)) << c.name;
        // The reason is compared as a whole, since it goes on into the player's log message.
        EXPECT_EQ(error, c.reason) << c.name;
    }
}

// Runs real clips through a player, from files in the test engine's data folder, and keeps the
// player's events as text in the order they come.
class TheoraPlayerTest : public ::testing::Test {
protected:
    void put(const std::string& path, const codec::Bytes& bytes) {
        const std::string full = t.dataDir() + "/" + path;
        // Cuts off the file name: for "video/clip.mp4" this makes the "video" folder inside the
        // data folder.
        io::createDirectories(full.substr(0, full.rfind('/')));
        ASSERT_TRUE(io::writeAll(full, std::span<const std::uint8_t>(bytes)));
    }
    VideoPlayer* make() {
        auto* p = scene::createObject("Movie")->addComponent<VideoPlayer>();
        p->onReady += [this] { events.push_back("ready"); };
        p->onEnd += [this] { events.push_back("end"); };
        p->onError += [this](int code, int extra) {
            events.push_back("error " + std::to_string(code) + "," + std::to_string(extra));
        };
        return p;
    }

    testkit::TestEngine t;
    std::vector<std::string> events;
};

TEST_F(TheoraPlayerTest, AClipPlaysItsFramesOnTheTargetAndItsSoundThroughTheMixThenEnds) {
    put("video/clip.mp4", content::SampleClip(kSmall, 440.0f));
    // Installed before the clip is loaded, so that the capture hears the sound from its start.
    const auto heard = testkit::AudioCapture::install();
    VideoPlayer* p = make();
    p->load("video/clip.mp4");
    p->play();
    t.step(2);
    ASSERT_EQ(events, std::vector<std::string>{"ready"});
    ASSERT_TRUE(p->targetTexture);
    EXPECT_EQ(p->targetTexture->width(), 64);
    EXPECT_EQ(p->targetTexture->height(), 48);
    std::vector<std::uint64_t> shown;
    // Runs until the end event comes, with a limit so that a player that never ends fails the test
    // instead of hanging it.
    for (int i = 0; i < 200 && events.size() < 2; ++i) {
        t.step();
        const std::uint64_t d = digest(p->targetTexture->rawData());
        // A picture stays up for several steps, so a digest is added when it differs from the last
        // one. This works because neighbouring frames of the sample differ: two equal ones would
        // count as one here but as two in the decoded list.
        if (shown.empty() || shown.back() != d) shown.push_back(d);
    }
    EXPECT_EQ(events, (std::vector<std::string>{"ready", "end"})) << "the end after the last frame";
    std::vector<std::uint64_t> decoded = frameDigests(content::SampleClip(kSmall, 440.0f));
    // Equal digests also mean that the texture holds the converter's bytes unchanged, rows in the
    // same order.
    EXPECT_EQ(shown, decoded) << "every frame shown in turn, at ten a second on a sixty-frame clock";
    EXPECT_GT(heard->soundingFrames(), heard->framesMixed() / 2) << "the tone was mixed while it played";
    EXPECT_GT(heard->peak(), 0.1f);
    // Clears what was heard so far, so that the next steps count just the sound left after the
    // end.
    heard->reset();
    t.step(5);
    EXPECT_EQ(heard->soundingFrames(), 0u) << "and stops with it";
}

TEST_F(TheoraPlayerTest, ADamagedClipGivesAnErrorInsteadOfReady) {
    codec::Bytes cut = content::SampleClip(kSmall, 440.0f);
    // The start of the file stays whole. The clip is still refused at load, not played up to the
    // cut.
    cut.resize(cut.size() - 100);
    put("video/cut.mp4", cut);
    VideoPlayer* p = make();
    p->load("video/cut.mp4");
    p->play();
    t.step(3);
    // Code 3 stands for a file that does not decode. The play asked for before the load finished
    // is dropped with it.
    EXPECT_EQ(events, std::vector<std::string>{"error 3,0"});
    EXPECT_FALSE(p->isPlaying());
    EXPECT_TRUE(t.log().contains(LogLevel::Error, "video/cut.mp4: the video does not decode: the file is cut short"));
}

}  // namespace
}  // namespace engine
