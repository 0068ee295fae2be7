#pragma once

#include "app/FrameTaskManager.h"
#include "engine/Forward.h"
#include "engine/core/Ref.h"

#include <array>
#include <cstdint>

// What the stage boxes of the city stage list and of the event square share: the bonus mark's sprites, its cycle
// through the running bonuses, and which clear rewards show their amount.
namespace StageBoxMarks {

inline constexpr std::size_t kBonusKinds = 7;
// Stamina, experience, rank experience, battle drops, money, exploration and the item bonus, in flag order.
inline constexpr std::array<const char*, kBonusKinds> kBonusMarkSprites{"UIw_35",  "UIw_36a", "UIw_36b", "UIw_36c",
                                                                        "UIw_36d", "UIw_36e", "UIw_36f"};

// One bonus mark cycle: each set flag in turn, 0.5 s in, 2 s shown, 0.5 s out. It ends with its sprite or when the
// box holding the task stops it, so refills during scrolling never pile cycles up on one mark.
FrameTask PlayBonusMark(engine::Ref<engine::Sprite> sprite, std::array<std::int32_t, kBonusKinds> flags);

// Whether a clear reward of this kind shows "X" and its amount under its icon.
bool ShowsAmount(std::uint8_t itemKind);

}  // namespace StageBoxMarks
