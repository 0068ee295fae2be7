#pragma once

#include "battle/BattleCharData.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <string_view>

// The hit receiver on a fighter's model: an effect object carrying hit data (EffectInfo) whose collider enters the
// model's trigger box lands its hit here, once per object and stand, and only for an attack that registered this
// fighter as its target.
class OnCollide : public engine::Component {
    ENGINE_COMPONENT(OnCollide, engine::Component)

public:
    // The model index of the fighter the receiver belongs to, read from its object's name.
    std::uint8_t mStandIdx = 0;
    // Reads the stand from the object's name ("Stand07", or the bare number); a name without one gives 0. The
    // battle screen names a model after its stand and calls this again when the model moves to another.
    void ReadStandIdx();
    // The stand a model object's name gives.
    static std::uint8_t StandFromName(std::string_view name);

    // One accepted contact: counted against the command's hits and handed to the resolution of its effect kind.
    void onSkill(const TAtkCmdInfo& atkCmdInfo, bool isFatal, std::uint16_t hitSound, std::string_view hitEffName,
                 const engine::Vec3& hitEffPos, const engine::Vec3& hitEffRot, float freezeTime);

    void awake() override;
    void onTriggerEnter(engine::Collider& other) override;
};
