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

inline constexpr std::int32_t CharacterBag = 31101;      // the character bag
inline constexpr std::int32_t InteractCount = 60056;     // interactions left (format)
inline constexpr std::int32_t RestoreAsk = 60077;        // restore the interactions for the price? (format)
inline constexpr std::int32_t MemoriesTitle = 30003;     // the memories' page title
inline constexpr std::int32_t StoryBannerTitle = 50247;  // a chapter's banner title (format)
inline constexpr std::int32_t EventBannerTitle = 50246;  // an event's banner title (format)
inline constexpr std::int32_t PrologueTitle = 15066;     // the prologue's title

inline constexpr std::int32_t MemoriesLocked = 15106;  // the memories are not open yet
inline constexpr std::int32_t FacilityClosed = 50281;  // the facility is closed

inline constexpr std::int32_t FeastInfo = 60080;      // tap the dish to eat
inline constexpr std::int32_t FeastEaten = 60081;     // the feast's action points (format)
inline constexpr std::int32_t FeastDone = 60082;      // eaten already
inline constexpr std::int32_t HelperCurrent = 60127;  // the assistant set now
inline constexpr std::int32_t HelperSet = 60124;      // the assistant is set
inline constexpr std::int32_t HelperRefused = 15125;  // the assistant could not be set

}  // namespace HomeTexts
