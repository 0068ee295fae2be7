/*
 * Turns elapsed clock time into an index in a sorted list of picture names and hands the name at
 * that index to the Sprite on the same object. The list is a cache that frames() refreshes on
 * demand. Enabling resets the time, the index and the stopped flag; update() then adds each delta
 * and calls show() only when the index moves.
 */
#include "engine/widgets/SpriteAnimation.h"

#include "engine/core/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/FrameClock.h"
#include "engine/widgets/Atlas.h"
#include "engine/widgets/Sprite.h"

#include <algorithm>

namespace engine {

ENGINE_FIELDS(SpriteAnimation, namePrefix, framesPerSecond, loop, ignoreTimeScale)

const std::vector<std::string>& SpriteAnimation::frames() const {
    const Sprite* sprite = attached() ? object().getComponent<Sprite>() : nullptr;
    const Atlas* atlas = sprite ? sprite->atlas().get() : nullptr;
    // Rebuilt only when the atlas or the prefix changed, so the update allocates nothing.
    const std::size_t count = atlas ? atlas->sprites().size() : 0;
    if (atlas == builtAtlas_ && count == builtCount_ && namePrefix == builtPrefix_) return frames_;
    frames_.clear();
    if (atlas) {
        for (const AtlasSprite& s : atlas->sprites()) {
            if (s.name.starts_with(namePrefix)) frames_.push_back(s.name);
        }
        // Names sort as text, so "walk_10" comes before "walk_2" unless the numbers are
        // zero-padded.
        std::sort(frames_.begin(), frames_.end());
    }
    builtAtlas_ = atlas;
    builtCount_ = count;
    builtPrefix_ = namePrefix;
    return frames_;
}

bool SpriteAnimation::isPlaying() const { return isActiveAndEnabled() && !stopped_ && !frames().empty(); }

void SpriteAnimation::onEnable() {
    sinceStart_ = 0;
    index_ = 0;
    stopped_ = false;
    show();
}

void SpriteAnimation::show() {
    const std::vector<std::string>& names = frames();
    if (names.empty()) return;
    // The list may have shrunk since index_ was set; the empty case has returned above, so the
    // upper bound is at least 0.
    index_ = std::clamp(index_, 0, static_cast<int>(names.size()) - 1);
    Sprite* sprite = object().getComponent<Sprite>();
    if (sprite && sprite->spriteName() != names[static_cast<std::size_t>(index_)]) {
        sprite->setSpriteName(names[static_cast<std::size_t>(index_)]);
    }
}

void SpriteAnimation::update() {
    const std::vector<std::string>& names = frames();
    if (stopped_ || framesPerSecond <= 0 || names.empty()) return;
    // The picture follows from the whole time since the start, in microseconds, so that nothing drifts.
    sinceStart_ += ignoreTimeScale ? clock().unscaledDeltaMicros() : clock().scaledDeltaMicros();
    // Multiplying before dividing keeps the fraction: at 30 a second, 300,000 µs gives 9,000,000 /
    // 1,000,000 = frame 9, which loops to picture 1 of 4.
    const std::int64_t frame = sinceStart_ * framesPerSecond / 1'000'000;
    const auto count = static_cast<std::int64_t>(names.size());
    std::int64_t next = frame;
    if (next >= count) {
        if (loop) {
            next %= count;
        } else {
            // A long step past the end still lands on the last picture, and stopped_ ends further
            // updates until the next enable.
            next = count - 1;
            stopped_ = true;
        }
    }
    if (next == index_) return;
    index_ = static_cast<int>(next);
    show();
}

}  // namespace engine
