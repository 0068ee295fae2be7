#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/assets/AssetRef.h"

#include <cstdint>
#include <string>

// How a clip played on a model behaves at its end (the numbers the data and the clip events carry).
enum class ClipWrapMode : std::int32_t {
    Default = 0,
    Once = 1,
    Loop = 2,
    PingPong = 4,
    ClampForever = 8,
};

// The clip now playing on a model, with the part of it that plays and how it ends.
struct AnimationData {
    engine::AssetRef<engine::anim::AnimationClip> mAniClip;
    float mAniSpeed = 1.0f;
    // Normalized (0..1) start and end of the part that plays.
    float mClipStart = 0.0f;
    float mClipEnd = 1.0f;
    float mTimeSpan = 0.0f;
    ClipWrapMode mCurrentWrapMode = ClipWrapMode::Default;
    float mCurrentNormalizedTime = 0.0f;

    std::string ClipName() const { return mAniClip ? mAniClip->name() : std::string(); }
};
