/*
 * Runs one effect object from its first use to its end. Init gathers the renderers and panels with
 * their authored orders, and the sorting, scaling, speed, pause and rewind code walk those lists,
 * so they do nothing useful before Init. update measures the life and at its end offers the item
 * to EffectManager, destroying the object if it is not kept. Movement runs on two tweens, one for
 * the ground position and one for the height. Store and Rewind are the two halves of reuse: one
 * detaches a finished item, the other restores authored values before Init runs again.
 */
#include "present/EffectItem.h"

#include "data/GNovicePlace.h"
#include "engine/core/PlainRef.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/SpriteAnimation.h"
#include "engine/widgets/Widget.h"
#include "present/EffectManager.h"
#include "rules/GFunction.h"

namespace EffectItem_cpp {

// The shortest box depth of a hitting effect, so that a fast effect cannot slip past a stand between steps.
constexpr float kMinBoxDepth = 20.0f;
// Life of an effect without a particle system on its root.
constexpr float kDefaultLife = 2.0f;
// Levels below the effect object that are searched for renderers and panels.
constexpr int kCollectDepth = 3;
// The tutorial guide during which disabled effects are kept.
constexpr std::int32_t kKeepEffectsGuide = 201;

}  // namespace EffectItem_cpp

// Runs again on a kept copy, after Rewind. It reads the current sorting orders as the authored
// ones, so they must have been put back by then.
void EffectItem::Init(bool isAddPanel) {
    (void)isAddPanel;
    engine::SceneObject& obj = object();
    engine::ParticleSystem* ps = obj.getComponent<engine::ParticleSystem>();
    mEffobj = ps;
    // The root alone decides the life: a 5 s system on a child below a 1 s root is cut off after 1
    // s.
    mTimeOutTime = ps ? ps->duration : EffectItem_cpp::kDefaultLife;
    if (auto* box = obj.getComponent<engine::BoxCollider>()) {
        // Raises the depth but does not lower it: 5 becomes 20, 30 stays 30.
        if (box->size.z < EffectItem_cpp::kMinBoxDepth)
            box->size = {box->size.x, box->size.y, EffectItem_cpp::kMinBoxDepth};
        box->isTrigger = true;
        // A kept copy still has the body from its earlier use, so it is fetched rather than added
        // a second time.
        obj.getOrAddComponent<engine::RigidBody>()->useGravity = false;
    }
    // The lists are emptied together because index i of a list of objects must match index i of
    // its list of offsets.
    mOriginalOffsets.clear();
    mOriginalOffsets2.clear();
    mPanels.clear();
    mRenderers.clear();
    if (auto* r = obj.getComponent<engine::Renderer>()) {
        mRenderers.emplace_back(r);
        mOriginalOffsets.push_back(r->sortingOrder);
    }
    // A child's own entries come before those of its children; nodes deeper than three levels are left out.
    auto walk = [this](auto& self, engine::SceneObject& node, int level) -> void {
        for (engine::SceneObject* child : node.children()) {
            Collect(*child);
            // The children of the root are visited at level 1, so nodes at level 3 are still
            // collected but their children are not.
            if (level < EffectItem_cpp::kCollectDepth) self(self, *child, level + 1);
        }
    };
    walk(walk, obj, 1);
    // Taken once per item. The order is that of EachParticleSystem, and Rewind counts through the
    // same walk to find the matching pair.
    if (!mOriginalsTaken) {
        mOriginalsTaken = true;
        EachParticleSystem([this](engine::ParticleSystem& ps) {
            mOriginalParticles.emplace_back(ps.startSizeMultiplier, ps.simulationSpeed);
        });
    }
}

void EffectItem::Collect(engine::SceneObject& node) {
    if (auto* r = node.getComponent<engine::Renderer>()) {
        mRenderers.emplace_back(r);
        mOriginalOffsets.push_back(r->sortingOrder);
    }
    if (auto* p = node.getComponent<engine::Panel>()) {
        mPanels.emplace_back(p);
        mOriginalOffsets2.push_back(p->sortingOrder());
    }
}

// With a current order of 1000, a renderer authored at 2 draws at 1080 and a panel authored at 2
// at 1002. Objects that are gone are skipped without shifting the indices of the others.
void EffectItem::UpdateSortOrder() {
    const int order = CurrentSortOrder();
    for (std::size_t i = 0; i < mRenderers.size(); ++i)
        if (engine::Renderer* r = mRenderers[i].get()) r->sortingOrder = order + 40 * mOriginalOffsets[i];
    for (std::size_t j = 0; j < mPanels.size(); ++j)
        if (engine::Panel* p = mPanels[j].get()) p->setSortingOrder(order + mOriginalOffsets2[j]);
}

template <class F>
void EffectItem::EachParticleSystem(F&& f) {
    // Reaches a particle system through the renderer on the same object, so a system without a
    // collected renderer beside it is not visited.
    for (const auto& r : mRenderers)
        if (engine::Renderer* renderer = r.get())
            if (auto* ps = renderer->object().getComponent<engine::ParticleSystem>()) f(*ps);
}

void EffectItem::SetScale(float scale) {
    // Multiplies what is there, so calls add up: 2 and then 3 gives 6 times the authored size.
    EachParticleSystem([scale](engine::ParticleSystem& ps) { ps.startSizeMultiplier *= scale; });
}

void EffectItem::SetSpeed(float speed) {
    EachParticleSystem([speed](engine::ParticleSystem& ps) { ps.simulationSpeed = speed; });
    // A 2 s life at speed 2 ends after 1 s, in step with the faster playback. Speed 0 is left out
    // to avoid dividing by zero.
    if (speed != 0) mTimeOutTime = mTimeOutTime * (1.0f / speed);
}

void EffectItem::Pause(bool isPause) {
    EachParticleSystem([isPause](engine::ParticleSystem& ps) {
        if (isPause)
            ps.pause(false);
        else
            ps.play(false);
    });
    for (const auto& p : mPanels)
        if (engine::Panel* panel = p.get())
            for (engine::Widget* w : panel->widgets())
                if (auto* anim = w->object().getComponent<engine::SpriteAnimation>()) anim->setEnabled(!isPause);
    mPaused = isPause;
}

void EffectItem::MoveTo(const TMoveTo& moveTo, std::int32_t easeType, bool isMoveHeight) {
    namespace tw = engine::tween;
    const engine::Ref<EffectItem> self(this);
    const engine::PlainRef<EffectItem> plain(this);
    // Ends the earlier move first, so that two tweens do not write the ground position at once.
    mMoveTween.kill();
    mMoveTween = tw::to([plain] { return plain ? plain->Position2DLocal() : engine::Vec2{}; },
                        [plain](const engine::Vec2& v) {
                            if (plain) plain->Position2DLocal(v);
                        },
                        engine::Vec2{moveTo.endPos.x, moveTo.endPos.y}, moveTo.spendSecs)
                     .ease(easeType)
                     .target(self);
    // A height tween already running goes on when the height is not part of the move.
    if (!isMoveHeight) return;
    mJumpTween.kill();
    mJumpTween = tw::to([plain] { return plain ? plain->HeightLocal() : 0.0f; },
                        [plain](float v) {
                            if (plain) plain->HeightLocal(v);
                        },
                        moveTo.endPos.z, moveTo.spendSecs)
                     .ease(easeType)
                     .target(self);
}

void EffectItem::JumpTo(const TMoveTo& moveTo, float jumpPower, std::int32_t easeType) {
    // Passes false so that the height is left to the jump below, which uses the same mJumpTween.
    MoveTo(moveTo, easeType, false);
    // The peak is measured from the current height: at height 10 with a jumpPower of 50 it lies at
    // 60.
    JumpTo(moveTo.spendSecs, HeightLocal() + jumpPower, moveTo.endPos.z);
}

void EffectItem::JumpTo(float time, float height, float landHeight) {
    namespace tw = engine::tween;
    const engine::Ref<EffectItem> self(this);
    const engine::PlainRef<EffectItem> plain(this);
    mJumpTween.kill();
    // Half the time goes to the rise and half to the fall. Both this and the landing height are
    // kept in members because OnJumpReachTop needs them when the rise completes.
    mJumpTime = time * 0.5f;
    mLandHeight = landHeight;
    mJumpTween = tw::to([plain] { return plain ? plain->HeightLocal() : 0.0f; },
                        [plain](float v) {
                            if (plain) plain->HeightLocal(v);
                        },
                        height, mJumpTime)
                     .ease(tw::Ease::OutSine)
                     .target(self)
                     .onComplete([plain] {
                         if (plain) plain->OnJumpReachTop();
                     });
}

void EffectItem::OnJumpReachTop() {
    namespace tw = engine::tween;
    const engine::Ref<EffectItem> self(this);
    const engine::PlainRef<EffectItem> plain(this);
    mJumpTween.kill();
    // The fall eases in where the rise eased out, so the height slows to a stop at the peak and
    // picks up speed from there.
    mJumpTween = tw::to([plain] { return plain ? plain->HeightLocal() : 0.0f; },
                        [plain](float v) {
                            if (plain) plain->HeightLocal(v);
                        },
                        mLandHeight, mJumpTime)
                     .ease(tw::Ease::InSine)
                     .target(self);
}

void EffectItem::update() {
    if (mPaused || mTimeOutTime <= 0 || mIsLoop) return;
    if (!GFunction::ChkTimeOut(mDeltaTime, engine::clock().delta(), mTimeOutTime)) return;
    mEffobj = nullptr;
    // At 0 the check at the top of update returns early, so an item that has ended cannot time out
    // a second time.
    mTimeOutTime = 0;
    // Keep returns false when the copy cannot be taken back, and the object is then destroyed like
    // any other.
    if (mReuseTemplate != nullptr && EffectManager::Keep(*this)) return;
    engine::scene::destroy(&object());
}

bool EffectItem::Store() {
    engine::SceneObject& obj = object();
    if (obj.isMarkedForDestroy()) return false;
    // Deactivating the object leads to onDisable, which would destroy it; the flag holds that off
    // for this one call.
    mStoring = true;
    obj.setActive(false);
    mStoring = false;
    mMoveTween.kill();
    mJumpTween.kill();
    // Must come before mManager is cleared, since the model is needed to take the item off its
    // list.
    if (sDelManageEffect) sDelManageEffect(mManager, this);
    mManager = nullptr;
    ResetPlace();
    transform().setParent(nullptr, false);
    return true;
}

void EffectItem::Rewind() {
    // Init will read these orders as authored. Left at 1080 from a play at order 1000, a renderer
    // authored at 2 would next be placed at 40 x 1080 above the current order.
    for (std::size_t i = 0; i < mRenderers.size(); ++i)
        if (engine::Renderer* r = mRenderers[i].get()) r->sortingOrder = mOriginalOffsets[i];
    for (std::size_t j = 0; j < mPanels.size(); ++j)
        if (engine::Panel* p = mPanels[j].get()) p->setSortingOrder(mOriginalOffsets2[j]);
    std::size_t k = 0;
    EachParticleSystem([this, &k](engine::ParticleSystem& ps) {
        if (k < mOriginalParticles.size()) {
            ps.startSizeMultiplier = mOriginalParticles[k].first;
            ps.simulationSpeed = mOriginalParticles[k].second;
        }
        ++k;
    });
    mIsLoop = false;
    // No time-out until Init sets the life anew.
    mTimeOutTime = 0;
    mPaused = false;
    mJumpTime = 0;
    mLandHeight = 0;
    mDeltaTime = 0;
    mEffobj = nullptr;
    // Reuse is granted per play: MarkReusable sets this again if the next caller keeps no handle.
    mReuseTemplate = nullptr;
}

void EffectItem::onDisable() {
    // Being disabled ends an effect, except while Store is putting it away, when it loops, or
    // while the guide step check holds.
    if (mStoring || mIsLoop || GNovicePlace::CheckStep(EffectItem_cpp::kKeepEffectsGuide, -1) > 0) return;
    engine::scene::destroy(&object());
}

void EffectItem::onDestroy() {
    WorldObject2D::onDestroy();
    // The tweens are stopped here too, as the object may be destroyed in the middle of a move.
    mMoveTween.kill();
    mJumpTween.kill();
    if (sDelManageEffect) sDelManageEffect(mManager, this);
}
