#pragma once

#include "data/TAvgData.h"
#include "engine/assets/BundleWriter.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The sample story of the first stage: a written script with a figure character and the picture character, two
// backgrounds, music, a sound, a flash, a special picture, an emotion, a speed tag, a key link and a choice of two
// that jumps; its lines, and the pictures it shows.
namespace content {

inline constexpr const char* kStoryPictureBundle = "bgpic/bgstory.pkg";
inline constexpr std::int32_t kStoryBackgrounds[] = {31, 32};
inline constexpr std::int32_t kStorySpecialPicture = 1;
// The lines' text ids: a block of their own above the generated story lines.
inline constexpr std::int32_t kStoryFirstText = 90001;

// The script of story `avgID` with cast figure character `figureChar` and picture character `pictureChar`.
TAvgData firstStageStory(std::uint16_t avgID, std::uint16_t figureChar, std::uint16_t pictureChar,
                         std::int32_t effectID, std::int32_t soundID);
// Its lines by text id.
std::vector<std::pair<std::int32_t, std::u16string>> firstStageStoryLines();
// The backgrounds and the special picture.
engine::assets::BundleWriter storyPictureBundle();

}  // namespace content
