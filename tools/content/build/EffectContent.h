#pragma once

#include "engine/assets/BundleWriter.h"
#include "engine/codec/Bytes.h"

#include <map>
#include <span>
#include <string>

// The sample battle effects (the lasting status effects, flight, full gauge and the bomb) and the tap and drag
// effects shipped with the client: particle layouts drawn by the engine's particle renderer.
namespace content {

inline constexpr const char* kSampleEffectBundle = "effect/ef_battle.pkg";

// Every sample battle effect, named "EF" + its effect name, and a short burst with a trigger box for each of the
// timelines' effects (full template names), so that an effect carrying a hit lands it on contact.
engine::assets::BundleWriter sampleEffectBundle(std::span<const std::string> timelineEffects = {});
// The tap and drag effects as built-in resource files, by path under the data folder.
std::map<std::string, engine::codec::Bytes> shippedTouchEffects();

}  // namespace content
