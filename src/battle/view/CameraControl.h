#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

// The skill timelines' shake of the battle screen (or of a skill preview's root): three picture layers, the
// descendants "Stand", "BackgroundPanel" and "InfoS" of its object, jump every frame between a negative and a
// positive random offset whose amplitude shrinks by the decay each step, and snap back to rest when the time is
// up. Offsets are cosmetic and come from the engine's presentation generator.
class CameraControl : public engine::Component {
    ENGINE_COMPONENT(CameraControl, engine::Component)

public:
    // Amplitudes iX and iY, the factor iDecay applied after each step, for iTime seconds. A shake already under
    // way goes on with the new values (the sign and the step clock are kept).
    void Shake(float iX, float iY, float iDecay, float iTime);

    bool IsShaking() const { return mShakeTimer > 0.0f; }
    engine::Transform* StandTrans() const { return mStandTrans.get(); }
    engine::Transform* BackgroundTrans() const { return mBackgroundTrans.get(); }
    engine::Transform* InfosTrans() const { return mInfosTrans.get(); }
    // The minimum seconds between two steps (0: a step every frame).
    float mShakeGap = 0.0f;

protected:
    // Finds the layers and takes their resting positions, once.
    void awake() override;
    void update() override;

private:
    void PlaceLayers(const engine::Vec3& offset);

    engine::Ref<engine::Transform> mStandTrans;
    engine::Ref<engine::Transform> mBackgroundTrans;
    engine::Ref<engine::Transform> mInfosTrans;
    engine::Vec3 mStandCurrentPos;
    engine::Vec3 mBackCurrentPos;
    engine::Vec3 mInfosCurrentPos;
    float mShakeTimer = 0.0f;
    engine::Vec2 mShakeFactor;
    engine::Vec2 mShakeFactorRun;
    float mFactorDecay = 1.0f;
    float mGapTimer = 0.05f;
    bool mPositive = false;
    bool mIsLastShaking = false;
};
