#pragma once

#include "engine/assets/BundleWriter.h"
#include "engine/codec/Bytes.h"

#include <map>
#include <span>
#include <string>

// The sample battle effects (the lasting status effects, flight, full gauge, the bomb, revival and the attack
// raise) and the tap and drag effects shipped with the client: particle layouts drawn by the engine's particle
// renderer.
namespace content {

inline constexpr const char* kSampleEffectBundle = "effect/ef_battle.pkg";

// Every sample battle effect, named "EF" + its effect name, a short burst with a trigger box for each of the
// timelines' effects (full template names), so that an effect carrying a hit lands it on contact, and a looping
// glow for each of the weapons' effects (full template names).
engine::assets::BundleWriter sampleEffectBundle(std::span<const std::string> timelineEffects = {},
                                                std::span<const std::string> weaponEffects = {});
// The tap and drag effects as built-in resource files, by path under the data folder.
std::map<std::string, engine::codec::Bytes> shippedTouchEffects();
// The named battle effects' templates as a developer's effect folder (Resources/ParticleEffect/battle/ under the data
// folder), which the particle viewer of a debug client lists; they play from the downloaded bundle by their names.
std::map<std::string, engine::codec::Bytes> shippedParticleEffects();

}  // namespace content
