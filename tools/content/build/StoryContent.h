#pragma once

#include "data/TAvgData.h"
#include "engine/assets/BundleWriter.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The sample story of the first stage: a written script with a figure character and the picture character, two
// backgrounds, music, a sound, a flash, a special picture, an emotion, a speed tag, a key link and a choice of two
// that jumps; its lines, and the pictures it shows. Beside it the shorter stories of the first run (before and after
// the character is named) and of a character met for the first time, each told in lines of its own.
namespace content {

inline constexpr const char* kStoryPictureBundle = "bgpic/bgstory.pkg";
inline constexpr std::int32_t kStoryBackgrounds[] = {31, 32};
inline constexpr std::int32_t kStorySpecialPicture = 1;
// The lines' text ids: a block of their own above the generated story lines.
inline constexpr std::int32_t kStoryFirstText = 90001;

// The script of story `avgID` with cast figure character `figureChar` and picture character `pictureChar`.
TAvgData firstStageStory(std::uint16_t avgID, std::uint16_t figureChar, std::uint16_t pictureChar,
                         std::int32_t effectID, std::int32_t soundID);
// The first run's opening story, told before the player has a name: none of its lines names the player.
TAvgData openingStory(std::uint16_t avgID, std::uint16_t figureChar);
// The story after the naming, which greets the player by the new name.
TAvgData namedStory(std::uint16_t avgID, std::uint16_t figureChar);
// A character's first meeting: the character steps in and introduces itself.
TAvgData meetStory(std::uint16_t avgID, std::uint16_t figureChar);
// The lines of these stories by text id.
std::vector<std::pair<std::int32_t, std::u16string>> sampleStoryLines();
// The backgrounds and the special picture.
engine::assets::BundleWriter storyPictureBundle();

}  // namespace content
