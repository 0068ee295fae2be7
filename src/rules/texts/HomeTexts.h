#pragma once

#include <cstdint>

// The home screens' texts.
// Ids of the common text table (GFunction::GetCommStr): code names the text it shows rather than its number.
namespace HomeTexts {

inline constexpr std::int32_t SceneLounge = 31100;         // the lounge
inline constexpr std::int32_t SceneLaboratory = 31300;     // the laboratory
inline constexpr std::int32_t SceneInteract = 31105;       // the interaction room
inline constexpr std::int32_t SceneBiotechnology = 31833;  // the biotechnology room
inline constexpr std::int32_t StoryPartnerName = 50252;    // the story's second actor

}  // namespace HomeTexts
