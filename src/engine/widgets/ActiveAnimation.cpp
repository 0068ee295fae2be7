/*
 * Starts a clip on a player and notices its end by polling. A play records the player, clip name,
 * direction and disable rule and raises running_; lateUpdate lowers that flag and runs onFinished
 * once the player is gone or no longer reports the clip as playing. Plays on one object share one
 * component, so a later play overwrites the record of the earlier one.
 */
#include "engine/widgets/ActiveAnimation.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

void activateUpwards(SceneObject& object) {
    for (SceneObject* o = &object; o; o = o->parent()) {
        if (!o->activeSelf()) o->setActive(true);
    }
}

}  // namespace

ActiveAnimation& ActiveAnimation::play(anim::ClipPlayer& player, std::string_view clipName, Direction direction,
                                       EnableCondition enable, DisableCondition disable) {
    SceneObject& object = player.object();
    ActiveAnimation& runner = *object.getOrAddComponent<ActiveAnimation>();
    runner.onFinished.clear();
    if (!object.activeInHierarchy()) {
        if (enable == EnableCondition::DoNothing) return runner;
        if (enable == EnableCondition::EnableThenPlay) activateUpwards(object);
    }
    if (direction == Direction::Toggle) {
        // Toggle gives Reverse after a Forward play of the same clip; another clip name, or a last
        // direction of Reverse, gives Forward.
        const bool wasForward = runner.clip_ == clipName && runner.direction_ == Direction::Forward;
        direction = wasForward ? Direction::Reverse : Direction::Forward;
    }
    const anim::ClipState* before = player.state(clipName);
    const bool turning = before && before->playing;
    // Copied before play is called, so that a clip turned around at time 0.3 can be put back to
    // 0.3 below.
    const float at = before ? before->time : 0.0f;
    if (!player.play(clipName, direction == Direction::Reverse)) {
        runner.running_ = false;
        return runner;
    }
    if (turning) {
        if (anim::ClipState* s = player.state(clipName)) s->time = at;
        player.sample();
    }
    runner.player_ = Ref<anim::ClipPlayer>(&player);
    runner.clip_ = std::string(clipName);
    runner.direction_ = direction;
    runner.disable_ = disable;
    runner.running_ = true;
    return runner;
}

bool ActiveAnimation::isPlaying() const {
    if (!running_) return false;
    const anim::ClipPlayer* p = player_.get();
    return p && p->isPlaying(clip_);
}

void ActiveAnimation::lateUpdate() {
    if (!running_) return;
    const anim::ClipPlayer* p = player_.get();
    if (p && p->isPlaying(clip_)) return;
    // Lowered before the handlers run, so that a handler calling play raises it again and the new
    // play keeps its object enabled.
    running_ = false;
    onFinished.execute();
    if (running_) return;  // a handler started the next play
    const bool disableNow = (disable_ == DisableCondition::DisableAfterForward && direction_ == Direction::Forward) ||
                            (disable_ == DisableCondition::DisableAfterReverse && direction_ == Direction::Reverse);
    if (disableNow) object().setActive(false);
}

}  // namespace engine
