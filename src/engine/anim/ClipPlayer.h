#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/assets/AssetRef.h"
#include "engine/scene/Component.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine::anim {

// The play state of one clip of a ClipPlayer. `time` is in seconds and keeps growing past the length while a
// looping clip plays, so normalizedTime counts loops in its whole part.
struct ClipState {
    std::string name;
    AssetRef<AnimationClip> clip;
    float time = 0.0f;
    float speed = 1.0f;
    bool playing = false;

    float length() const { return clip ? clip->length() : 0.0f; }
    float normalizedTime() const;

private:
    friend class ClipPlayer;
    bool reverse = false;
    bool direct = false;  // added by addClip, not looked up by name
    float origin = 0.0f;  // the time play started at; its events fired there
};

// Plays named clips on its object, one at a time, with hard cuts: play starts the clip at its start (its end when
// reversed) and stops the others. Authored field: "clips" (clip resource names, resolved through the asset
// resolver when first used). It advances in the animation phase by the scaled delta × the state's speed:
// - once: the clip stops at its end (its start when reversed), posed there;
// - clampForever: it holds the end pose and stays playing until stop;
// - loop and pingpong: it plays until stop.
// Clip events fire once each time the playhead passes them in the direction of play.
class ClipPlayer : public Component {
    ENGINE_COMPONENT(ClipPlayer, Component)

public:
    ClipPlayer() = default;
    // Copies the clip list; the copy starts stopped.
    ClipPlayer(const ClipPlayer& other);

    std::vector<std::string> clips;

    // Adds (or replaces, by its name) a clip that is not looked up by name.
    void addClip(AssetRef<AnimationClip> clip);

    // False, with a warning, for a name that is not one of the clips or whose clip is missing.
    bool play(std::string_view name) { return play(name, false); }
    bool play(std::string_view name, bool reverse);
    // Stops every clip and rewinds it; the pose stays as it is.
    void stop();
    void stop(std::string_view name);
    bool isPlaying() const;
    bool isPlaying(std::string_view name) const;

    // Null for an unknown name. Writing time or speed takes effect from the next step (or sample()).
    ClipState* state(std::string_view name);
    const ClipState* state(std::string_view name) const;
    // The clip length in seconds; 0 for an unknown name.
    float clipLength(std::string_view name) const;
    // Poses the object at the current time of the playing clips (or the last one played).
    void sample();

    // One step of `delta` seconds; the animation phase calls it with the scaled delta.
    void advance(float delta);

protected:
    void awake() override;

private:
    void bind() const;
    void pose(const ClipState& s);
    // The events passed between the times `before` and `after`; `atStart` includes those at `before`.
    void fireEvents(const ClipState& s, float before, float after, bool atStart);

    mutable std::vector<ClipState> states_;
    mutable std::vector<std::string> bound_;  // the names `states_` was built from
    std::string last_;
};

}  // namespace engine::anim
