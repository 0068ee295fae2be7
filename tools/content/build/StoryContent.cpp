/*
 * Builds the sample stories as lists of script events, and beside them the texts they speak and
 * the pictures they show. firstStageStory writes out its own script, while the three shorter ones
 * go through TalkStory with a text block, a line count and a music id. The parts are tied together
 * by number alone: a script holds text ids that sampleStoryLines has to supply, and picture ids
 * whose file names storyPictureBundle fills with pictures drawn pixel by pixel. The code here does
 * not check those ties, so a line added to a story needs its text added as well.
 */
#include "content/build/StoryContent.h"

#include "engine/assets/TextureAsset.h"
#include "rules/GFunction.h"
#include "ui/home/UI_AvgMode.h"
#include "ui/home/UI_AvgModeBg.h"
#include "ui/story/Com_AvgActorController.h"

#include <stdexcept>

namespace content {

namespace StoryContent_cpp {

constexpr int kWidth = 72;
constexpr int kHeight = 80;

// The first field is 0 in these events. What p means depends on eff, so the order of its numbers
// matters: in a Talk the third and fourth are the first and last text id, equal for one line, t +
// 1 and t + 2 for two.
TAvgEvent Ev(EAvgEffType eff, std::vector<std::int32_t> p) {
    return TAvgEvent{0, static_cast<std::uint16_t>(eff), std::move(p)};
}

// The first text ids of the shorter stories, each a block of ten after the first stage's.
constexpr std::int32_t kOpeningText = kStoryFirstText + 10;
// The blocks start at 90011, 90021 and 90031. The first stage's story uses up its ten ids, 90001
// to 90010, so an eleventh line there would take the opening story's first id.
constexpr std::int32_t kNamedText = kStoryFirstText + 20;
constexpr std::int32_t kMeetText = kStoryFirstText + 30;

// A short story on the town wall: the narrator's line, then the figure character comes in and says the rest, one
// line a talk.
TAvgData TalkStory(std::uint16_t avgID, std::uint16_t figureChar, std::int32_t firstText, int lines,
                   std::uint16_t music) {
    using E = EAvgEffType;
    TAvgData story;
    story.avgID = avgID;
    story.initBgPicID = static_cast<std::uint16_t>(kStoryBackgrounds[0]);
    story.initBgmID = music;
    story.actorAy = {figureChar};
    story.avgEventAy = {Ev(E::Talk, {0, 0, firstText, firstText, 0}),
                        Ev(E::ShowActor, {10, static_cast<std::int32_t>(ECharShowKind::FadeIn), 2})};
    for (int k = 1; k < lines; ++k) story.avgEventAy.push_back(Ev(E::Talk, {10, 0, firstText + k, firstText + k, 0}));
    return story;
}

// An evening sky over a town wall (id 31), a lit hall (id 32); the special picture is a letter on a table.
std::vector<std::uint8_t> Picture(std::int32_t which) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kWidth * kHeight * 4));
    for (int row = 0; row < kHeight; ++row) {
        const int fromTop = kHeight - 1 - row;  // rows are stored from the bottom up
        for (int x = 0; x < kWidth; ++x) {
            std::uint8_t* p = &rgba[static_cast<std::size_t>((row * kWidth + x) * 4)];
            if (which == 0) {
                // The wall's top edge steps every nine columns: it starts 49 rows from the top for
                // x 0 to 8 and 53 rows for x 9 to 17, which gives the battlements.
                const bool wall = fromTop > 52 - (x % 18 < 9 ? 4 : 0);
                // Where there is sky fromTop is at most 52, so red falls from 240 to 136 and the
                // cast cannot wrap.
                p[0] = static_cast<std::uint8_t>(wall ? 110 : 240 - fromTop * 2);
                p[1] = static_cast<std::uint8_t>(wall ? 90 : 150 - fromTop);
                p[2] = static_cast<std::uint8_t>(wall ? 80 : 120 + fromTop);
            } else if (which == 1) {
                // A disc a little over six pixels in radius, centred on column 36; comparing
                // squares spares the root.
                const bool lamp = (x - 36) * (x - 36) + (fromTop - 18) * (fromTop - 18) < 40;
                p[0] = static_cast<std::uint8_t>(lamp ? 255 : 150 + fromTop / 2);
                p[1] = static_cast<std::uint8_t>(lamp ? 240 : 110 + fromTop / 3);
                p[2] = static_cast<std::uint8_t>(lamp ? 170 : 70);
            } else {
                const bool paper = x > 14 && x < 58 && fromTop > 14 && fromTop < 66;
                // The writing falls on the rows whose distance from the top divides by 8, from 16
                // to 64. An ink pixel is a paper pixel too, so the colours below have to test ink
                // first.
                const bool ink = paper && fromTop % 8 == 0 && x > 20 && x < 52;
                p[0] = static_cast<std::uint8_t>(ink ? 40 : paper ? 245 : 120);
                p[1] = static_cast<std::uint8_t>(ink ? 40 : paper ? 235 : 80);
                p[2] = static_cast<std::uint8_t>(ink ? 60 : paper ? 210 : 50);
            }
            p[3] = 255;
        }
    }
    return rgba;
}

}  // namespace StoryContent_cpp

// The choice at event 11 holds a count, then a text and a target for each answer. The first answer
// goes to 12, and 13 jumps to 15 over the other answer's line; the second goes to 14 and runs on
// into 15, where both meet. An event put in or taken out before 15 shifts these positions, so the
// targets have to be changed with it.
TAvgData firstStageStory(std::uint16_t avgID, std::uint16_t figureChar, std::uint16_t pictureChar,
                         std::int32_t effectID, std::int32_t soundID) {
    using StoryContent_cpp::Ev;
    using E = EAvgEffType;
    const std::int32_t t = kStoryFirstText;
    const auto show = static_cast<std::int32_t>(ECharShowKind::Show);
    const auto fadeIn = static_cast<std::int32_t>(ECharShowKind::FadeIn);
    const auto flash = static_cast<std::int32_t>(EAvgCameraEff::Flash);
    TAvgData story;
    story.avgID = avgID;
    story.initBgPicID = static_cast<std::uint16_t>(kStoryBackgrounds[0]);
    story.initBgmID = 1;
    // The order counts: the script calls the first entry 10 and the second 11.
    story.actorAy = {figureChar, pictureChar};
    // Positions below are 1-based, as the jumps count them.
    story.avgEventAy = {
        Ev(E::Talk, {0, 0, t, t, 0}),                   // 1 the narrator
        Ev(E::ShowActor, {10, fadeIn, 2}),              // 2 the figure comes in on the left
        Ev(E::Emotion, {10, 0, 1, 1, 1, 1}),            // 3
        Ev(E::Talk, {10, 0, t + 1, t + 2, 0}),          // 4 two lines, the second with a speed tag
        Ev(E::ShowActor, {11, show, 0}),                // 5 the picture character on the right
        Ev(E::SoundEffect, {soundID}),                  // 6
        Ev(E::Talk, {11, 1, t + 3, t + 3, 0}),          // 7 with a shaking balloon and a key link
        Ev(E::ParticleEffect, {0, effectID}),           // 8
        Ev(E::CameraEff, {flash, 255, 255, 255}),       // 9
        Ev(E::ParticleEffect, {0, 0}),                  // 10
        Ev(E::Select, {2, t + 4, 12, t + 5, 14}),       // 11 a choice of two
        Ev(E::Talk, {10, 0, t + 6, t + 6, 0}),          // 12 the first answer
        Ev(E::GoToEvent, {15}),                         // 13
        Ev(E::Talk, {11, 0, t + 7, t + 7, 0}),          // 14 the second answer
        Ev(E::ChangeBgPic, {kStoryBackgrounds[1], 1}),  // 15 into the hall, fading
        Ev(E::ChangeBgm, {2}),                          // 16
        Ev(E::SpecialPic, {kStorySpecialPicture}),      // 17 the letter
        Ev(E::Talk, {1, 0, t + 8, t + 8, 0}),           // 18 the player reads it
        Ev(E::SpecialPic, {0}),                         // 19
        Ev(E::ChangeBgPic, {kStoryBackgrounds[0], 2}),  // 20 back outside, behind blinds
        Ev(E::Talk, {10, 0, t + 9, t + 9, 0}),          // 21
    };
    return story;
}

TAvgData openingStory(std::uint16_t avgID, std::uint16_t figureChar) {
    // The 4 has to agree with the opening lines in sampleStoryLines; a larger count would make the
    // script ask for ids that have no text.
    return StoryContent_cpp::TalkStory(avgID, figureChar, StoryContent_cpp::kOpeningText, 4, 1);
}

TAvgData namedStory(std::uint16_t avgID, std::uint16_t figureChar) {
    return StoryContent_cpp::TalkStory(avgID, figureChar, StoryContent_cpp::kNamedText, 3, 2);
}

TAvgData meetStory(std::uint16_t avgID, std::uint16_t figureChar) {
    return StoryContent_cpp::TalkStory(avgID, figureChar, StoryContent_cpp::kMeetText, 3, 3);
}

// The list is not sorted by id: the first stage's block stands last, so it begins at 90011 and
// ends at 90010. Lines t + 4 and t + 5 are the answers offered by the choice, not spoken lines.
std::vector<std::pair<std::int32_t, std::u16string>> sampleStoryLines() {
    const std::int32_t t = kStoryFirstText;
    const std::int32_t o = StoryContent_cpp::kOpeningText;
    const std::int32_t n = StoryContent_cpp::kNamedText;
    const std::int32_t m = StoryContent_cpp::kMeetText;
    return {
        {o, u"Smoke rises over the border town. Someone is running up the hill road."},
        {o + 1, u"Wake up, traveller! You fell asleep by the gate."},
        {o + 2, u"The captain wants every new face written in the roll before night falls."},
        {o + 3, u"Come on. Tell the clerk your name and we'll find you a place to stay."},
        {n, u"The clerk blots the ink, and the roll has one name more."},
        {n + 1, u"<n/>, is it? Welcome to the town, <n/>."},
        {n + 2, u"The captain has a first task for you. Follow me to the camp."},
        {m, u"Footsteps behind you: someone new has come to join the camp."},
        {m + 1, u"So you are the one they talk about. I hoped we would meet."},
        {m + 2, u"From today we fight side by side. Don't let me down!"},
        {t, u"Dusk falls over the old town wall. The road to the first camp starts here."},
        {t + 1, u"There you are, <n/>! I thought you had lost your way."},
        {t + 2, u"The scouts saw something move by the river... <cps=12/>something big."},
        {t + 3, u"Before we go: read the [key=1]camp rules[/key] once more. Really!"},
        {t + 4, u"Go to the river at once"},
        {t + 5, u"Ask about the camp first"},
        {t + 6, u"Then we go now. Keep close to me."},
        {t + 7, u"The camp is past the hall. Here, the captain left you this."},
        {t + 8, u"\"Clear the road by the river, and the camp is yours.\""},
        {t + 9, u"Ready? Let's see what waits at the river."},
    };
}

engine::assets::BundleWriter storyPictureBundle() {
    engine::assets::BundleWriter bundle;
    engine::assets::TextureHeader header;
    // One header serves the three pictures, so Picture has to draw them all at this size.
    header.width = StoryContent_cpp::kWidth;
    header.height = StoryContent_cpp::kHeight;
    header.formatCode = 4;
    header.wrap = 1;
    const auto add = [&](const std::string& name, int which) {
        std::string error;
        // A refused picture stops the build with its name and the bundle's reason, instead of
        // leaving a story without it.
        if (!bundle.add(name, engine::assets::AssetKind::Texture2D,
                        engine::assets::encodeTexture(header, StoryContent_cpp::Picture(which)), &error))
            throw std::logic_error("story pictures: cannot add " + name + ": " + error);
    };
    // The last argument is Picture's own number for the drawing, not the id: background 31 is
    // drawing 0 and background 32 is drawing 1. The names are made from the same constants the
    // scripts use, so changing an id there changes both.
    add(GFunction::GetBgPicFileName(kStoryBackgrounds[0]), 0);
    add(GFunction::GetBgPicFileName(kStoryBackgrounds[1]), 1);
    add(GFunction::GetAvgItemName(kStorySpecialPicture), 2);
    return bundle;
}

}  // namespace content
