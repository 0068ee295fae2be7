#pragma once

#include "engine/scene/Component.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Atlas;

// Flips the sprite on the same object through the pictures of its atlas whose names start with namePrefix, in
// name order, framesPerSecond of them a second. It advances on scaled time (on unscaled time with
// ignoreTimeScale) in the update phase, restarts at the first picture each time it is enabled, and holds
// while disabled; without loop it stops on the last picture. Authored fields: "namePrefix", "framesPerSecond",
// "loop", "ignoreTimeScale".
class SpriteAnimation : public Component {
    ENGINE_COMPONENT(SpriteAnimation, Component)

public:
    std::string namePrefix;
    int framesPerSecond = 30;
    bool loop = true;
    bool ignoreTimeScale = false;

    // Still moving: enabled and, without loop, not yet on the last picture.
    bool isPlaying() const;
    int frameIndex() const { return index_; }
    // The pictures it flips through now.
    const std::vector<std::string>& frames() const;

protected:
    void onEnable() override;
    void update() override;

private:
    void show();

    mutable std::vector<std::string> frames_;
    mutable std::string builtPrefix_;
    mutable const Atlas* builtAtlas_ = nullptr;
    mutable std::size_t builtCount_ = 0;
    std::int64_t sinceStart_ = 0;
    int index_ = 0;
    bool stopped_ = false;
};

}  // namespace engine
