#pragma once

#include "engine/assets/DelegateList.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

namespace anim {
class ClipPlayer;
}

// Plays one clip of a layout's clip player forward or backward and tells when that play has ended, enabling
// the object first or disabling it afterwards as asked. It sits on the player's object and checks after the
// animation phase (late update), so the end is seen in the frame the clip reaches it.
class ActiveAnimation : public Component {
    ENGINE_COMPONENT(ActiveAnimation, Component)

public:
    enum class Direction : std::int8_t { Reverse = -1, Toggle = 0, Forward = 1 };
    enum class EnableCondition : std::uint8_t { DoNothing, EnableThenPlay, IgnoreDisabled };
    enum class DisableCondition : std::int8_t { DisableAfterReverse = -1, DoNotDisable = 0, DisableAfterForward = 1 };

    // Plays `clipName` on the player, through the ActiveAnimation of its object (added when missing). On an
    // object inactive in the hierarchy: DoNothing plays nothing, EnableThenPlay activates the object (and its
    // inactive ancestors) first, IgnoreDisabled plays anyway (the clip advances once the object is active).
    // Toggle reverses the last direction (forward the first time). A clip that is already playing turns around
    // where it is. Each play replaces onFinished.
    static ActiveAnimation& play(anim::ClipPlayer& player, std::string_view clipName, Direction direction,
                                 EnableCondition enable, DisableCondition disable);

    bool isPlaying() const;
    // Runs once when the play ends; replaced (emptied) by each play, so add handlers right after it.
    assets::DelegateList onFinished;

    const std::string& clipName() const { return clip_; }
    Direction lastDirection() const { return direction_; }

protected:
    void lateUpdate() override;

private:
    Ref<anim::ClipPlayer> player_;
    std::string clip_;
    Direction direction_ = Direction::Forward;
    DisableCondition disable_ = DisableCondition::DoNotDisable;
    bool running_ = false;
};

}  // namespace engine
