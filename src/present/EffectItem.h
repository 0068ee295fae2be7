#pragma once

#include "data/TStageMap.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "present/WorldObject2D.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {
namespace assets {
class Prefab;
}
class ParticleSystem;
class Renderer;
class Panel;
}  // namespace engine
class ModelAnimController;

// The world object on every effect object: draws its renderers and panels at the object's sort order, ends the
// effect when its time is up, and pauses, scales, speeds up and moves it.
class EffectItem : public WorldObject2D {
    ENGINE_COMPONENT(EffectItem, WorldObject2D)

public:
    // Never times out, and survives being disabled.
    bool mIsLoop = false;
    // Seconds of life; 0 or less: no time-out.
    float mTimeOutTime = 0;
    // The model that keeps the effect among its managed effects, or none.
    engine::Ref<ModelAnimController> mManager;
    // The fighter's model (present/ModelAnimController) keeps a list of the effects it manages: the model's own file
    // sets these when the program starts, and without the model none exists to be handed an effect.
    inline static void (*sAddManageEffect)(const engine::Ref<ModelAnimController>& model, EffectItem* effect) = nullptr;
    inline static void (*sDelManageEffect)(const engine::Ref<ModelAnimController>& model, EffectItem* effect) = nullptr;
    // Set by EffectManager on the copies whose owner keeps no handle: when its time is up such a copy goes back to
    // EffectManager, to be handed out again as a copy of this template instead of being destroyed.
    const engine::assets::Prefab* mReuseTemplate = nullptr;

    // Takes the life from the root particle system (2 s without one), makes a box collider a gravity-free
    // trigger at least 20 deep, and collects the renderers and panels down to three levels below the object.
    // isAddPanel has no effect.
    void Init(bool isAddPanel);
    // Renderer i draws at the current order + 40 x its authored order, panel j at the current order + its own.
    void UpdateSortOrder() override;
    // Multiplies the particles' start size.
    void SetScale(float scale);
    // Playback speed of the particles; a speed other than 0 divides the time-out by it.
    void SetSpeed(float speed);
    // Pauses or resumes the particles and the panels' sprite-frame animations; the life timer stands still.
    void Pause(bool isPause);
    bool IsPaused() const { return mPaused; }
    // Moves the ground position (and the height when isMoveHeight) to the target in its time.
    void MoveTo(const TMoveTo& moveTo, std::int32_t easeType, bool isMoveHeight);
    // Moves the ground position to the target while the height arcs jumpPower up and lands at the target height.
    void JumpTo(const TMoveTo& moveTo, float jumpPower, std::int32_t easeType);

    const std::vector<engine::Ref<engine::Renderer>>& Renderers() const { return mRenderers; }
    const std::vector<engine::Ref<engine::Panel>>& Panels() const { return mPanels; }
    float LifeTime() const { return mDeltaTime; }

    // Put away for another use: inactive, detached from its world-object parent, its model and its moves, its node
    // under no parent. False when the object is being destroyed.
    bool Store();
    // Back to the state of a new copy of its template: the authored draw orders and particle values, new particle
    // systems, the item's own state as a new item's. The caller places, activates and initialises it again.
    void Rewind();

protected:
    void update() override;
    void onDisable() override;
    void onDestroy() override;

private:
    void Collect(engine::SceneObject& node);
    void JumpTo(float time, float height, float landHeight);
    void OnJumpReachTop();
    // The particle systems beside the collected renderers.
    template <class F>
    void EachParticleSystem(F&& f);

    bool mPaused = false;
    bool mStoring = false;
    // The authored start-size multiplier and speed of each particle system beside the renderers, taken by the
    // first Init, before any play changed them.
    std::vector<std::pair<float, float>> mOriginalParticles;
    bool mOriginalsTaken = false;
    float mJumpTime = 0;
    float mLandHeight = 0;
    float mDeltaTime = 0;
    engine::tween::Tween mMoveTween;
    engine::tween::Tween mJumpTween;
    std::vector<std::int32_t> mOriginalOffsets;
    std::vector<std::int32_t> mOriginalOffsets2;
    std::vector<engine::Ref<engine::Panel>> mPanels;
    std::vector<engine::Ref<engine::Renderer>> mRenderers;
    engine::Ref<engine::ParticleSystem> mEffobj;
};
