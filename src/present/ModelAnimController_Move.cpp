// How a model moves on the ground: walks, moves, jumps; its stand positions, mirrored offsets, effect anchors and
// attaching.

#include "app/BattleLog.h"
#include "engine/core/Log.h"
#include "present/ModelAnimController.h"
#include "present/ModelStands.h"
#include "present/TweenUtil.h"
#include "present/VibrateEff.h"
#include "res/MMS.h"

#include <cmath>
#include <utility>

namespace ModelAnimController_Move_cpp {

// Position kinds of the effect anchors.
constexpr std::int32_t kEftField = 0;
// Kinds 0, 1 and 2 share one parent in GetEftParent; what sets them apart is the offset from
// GetEftParentOffset.
constexpr std::int32_t kEftFieldAtModel = 1;
constexpr std::int32_t kEftFieldAtStand = 2;
constexpr std::int32_t kEftRoot = 3;
constexpr std::int32_t kEftWeapon = 4;
// Kinds 8 to 17 map in order to the extra anchors 1 to 10, so 8 gives anchor 1 and 17 gives anchor
// 10.
constexpr std::int32_t kEftFirstExtra = 8;
constexpr std::int32_t kEftLastExtra = 17;
constexpr std::int32_t kEftHead = 18;

}  // namespace ModelAnimController_Move_cpp

void ModelAnimController::WalkTo(float seconds, std::function<void(const engine::Vec3&)> callback,
                                 std::vector<engine::Vec3> points) {
    if (mIsOnMove || points.empty()) return;
    mMoveCallBack = std::move(callback);
    mEndPos = std::move(points);
    mWalkTime = seconds;
    mCurEndPosIdx = 0;
    WalkLeg();
}

void ModelAnimController::WalkLeg() {
    const engine::Vec3 point = mEndPos[mCurEndPosIdx];
    const float x = PositionLocal().x;
    // A leg straight up or down has the same x and keeps the facing the model already had.
    if (point.x != x) SetRotationY(point.x > x ? FACE_RIGHT : FACE_LEFT);
    Play(ESkillAnimation::Walk);
    // The next leg starts from the end callback of this one, so the index must go up before
    // WalkLeg reads the list again.
    MoveTo(TMoveTo{point, mWalkTime}, [this] {
        ++mCurEndPosIdx;
        if (mCurEndPosIdx < mEndPos.size()) {
            WalkLeg();
            return;
        }
        const engine::Vec3 last = mEndPos.back();
        if (mMoveCallBack) {
            auto callback = std::move(mMoveCallBack);
            mMoveCallBack = nullptr;
            callback(last);
        }
        mCurEndPosIdx = 0;
        mEndPos.clear();
    });
}

void ModelAnimController::MoveTo(const TMoveTo& move, std::function<void()> endCallback) {
    MoveTo(move, static_cast<std::int32_t>(engine::tween::Ease::Linear), std::move(endCallback), false);
}

// Starts a ground move in place of the one running. There is one slot for the end callback, so a
// callback still waiting from the earlier move is overwritten and lost.
void ModelAnimController::MoveTo(const TMoveTo& move, std::int32_t easeKind, std::function<void()> endCallback,
                                 bool moveHeight) {
    mMoveTween.kill();
    mMoveEnd = std::move(endCallback);
    const TweenUtil::Ease ease = engine::tween::easeFromNumber(easeKind);
    mMoveTween =
        TweenUtil::LocalMove(*this, {move.endPos.x, move.endPos.y}, move.spendSecs, ease, [this] { MoveEnd(); });
    // The ground tween carries x and y alone. Height gets its own tween when asked for; otherwise
    // a jump already under way keeps its course.
    if (moveHeight) {
        mJumpTween.kill();
        mJumpTween = TweenUtil::LocalFloat(*this, move.endPos.z, move.spendSecs, ease, nullptr);
    }
    mIsOnMove = true;
}

// The flag is cleared and the callback moved out before the call, because the callback may start
// another move, as WalkLeg does. Clearing either one afterwards would wipe the state of that new
// move.
void ModelAnimController::MoveEnd() {
    mIsOnMove = false;
    if (mMoveEnd) {
        auto callback = std::move(mMoveEnd);
        mMoveEnd = nullptr;
        callback();
    }
}

// Runs a ground move and an arc side by side. Each half of the arc takes half the time, so a jump
// of 0.6 seconds rises for 0.3, falls for 0.3 and lands as the ground move ends. The end callback
// belongs to the ground move.
void ModelAnimController::JumpTo(const TMoveTo& move, float jumpHeight, std::int32_t easeKind,
                                 std::function<void()> endCallback) {
    MoveTo(move, easeKind, std::move(endCallback), false);
    mJumpTween.kill();
    mJumpTime = move.spendSecs / 2.0f;
    mJumpTween = TweenUtil::LocalFloat(*this, jumpHeight, mJumpTime, TweenUtil::Ease::OutSine, [this] {
        mJumpTween.kill();
        // The arc ends on the ground whatever height the move aimed at.
        mJumpTween = TweenUtil::LocalFloat(*this, 0.0f, mJumpTime, TweenUtil::Ease::InSine, nullptr);
    });
}

// The flying tween is not among these, so a model thrown into the air goes on rising or falling.
void ModelAnimController::StopAllTween() {
    mJumpTween.kill();
    mMoveTween.kill();
}

// Shakes the body and hands param back through the callback. The vibrating component stays on the
// body after its first use and is found again by later shakes.
void ModelAnimController::Shake(std::function<void(std::int32_t)> callback, std::int32_t param) {
    engine::SceneObject* body = mBody.get();
    // A stand without a body has nothing to shake: the shake ends at once.
    if (!body) {
        if (callback) callback(param);
        return;
    }
    VibrateEff* vibrate = body->getComponent<VibrateEff>();
    if (!vibrate) {
        vibrate = body->addComponent<VibrateEff>();
        // Its rest is where the body sits now, taken once so that a shake begun mid-shake does not drift.
        vibrate->SetParamsForGObj();
    }
    vibrate->SetShakeDuration(1.0f, 1.0f, std::move(callback), param);
}

engine::Vec3 ModelAnimController::OriginalPosByStandPosIdx() const {
    // One cut-off for every stand look-up: a stand index that names no place gives the origin.
    if (mStandIdx < BattleConst::ENEMY_MAX_PEOPLE) return ModelStands::mOriginPos[mStandIdx];
    // Stands beyond the field count from STAND_OVER_FIELD: that index itself gives 0, the first
    // back position. A lower index gives a negative number and ends at the warning.
    const int back = mStandIdx - BattleConst::STAND_OVER_FIELD;
    if (back >= 0 && back < static_cast<int>(MMS::POS_BACK_AY.size()))
        return MMS::POS_BACK_AY[static_cast<std::size_t>(back)];
    engine::logf(engine::LogLevel::Warning, "ModelAnimController", "no stand position for stand {}", mStandIdx);
    return {};
}

// Offsets are written for a model on the side that is not mirrored. On side 1 the x flips, so (2,
// 1, 0) is added to the stand's place as (-2, 1, 0).
engine::Vec3 ModelAnimController::GetRelativeOriginalPosition(const engine::Vec3& offset) const {
    engine::Vec3 o = offset;
    if (CurrentStandSide() == 1) o.x = -o.x;
    return OriginalPosByStandPosIdx() + o;
}

// Mirrors in the same way but starts from where the model is now, so the result follows a model
// that has left its stand.
engine::Vec3 ModelAnimController::GetRelativePosition(const engine::Vec3& offset) const {
    engine::Vec3 o = offset;
    if (CurrentStandSide() == 1) o.x = -o.x;
    return Position() + o;
}

// On side 1 the sign of y is dropped before the half turn: both 30 and -30 become 210.
engine::Vec3 ModelAnimController::GetRelativeRotation(const engine::Vec3& rotation) const {
    if (CurrentStandSide() != 1) return rotation;
    return {rotation.x, std::fabs(rotation.y) + 180.0f, rotation.z};
}

// Gives the transform an effect hangs on, or null for an unknown kind or a missing part, so
// callers must check the result.
engine::Transform* ModelAnimController::GetEftParent(std::int32_t kind) const {
    engine::Transform* root = RootTransform();
    switch (kind) {
        case ModelAnimController_Move_cpp::kEftField:
        case ModelAnimController_Move_cpp::kEftFieldAtModel:
        case ModelAnimController_Move_cpp::kEftFieldAtStand: return root ? root->parent() : nullptr;
        case ModelAnimController_Move_cpp::kEftRoot: return root;
        case ModelAnimController_Move_cpp::kEftWeapon: {
            // The left weapon wins when both hands hold one.
            engine::SceneObject* w = WeaponObjL() ? WeaponObjL() : WeaponObjR();
            return w ? &w->transform() : nullptr;
        }
        case ModelAnimController_Move_cpp::kEftHead: return HeadAnchor();
        default:
            if (kind >= ModelAnimController_Move_cpp::kEftFirstExtra &&
                kind <= ModelAnimController_Move_cpp::kEftLastExtra)
                return ExtraAnchor(kind - ModelAnimController_Move_cpp::kEftFirstExtra + 1);
            return nullptr;
    }
}

engine::Vec3 ModelAnimController::GetEftParentOffset(std::int32_t kind) const {
    if (kind == ModelAnimController_Move_cpp::kEftFieldAtModel) return PositionLocal();
    if (kind == ModelAnimController_Move_cpp::kEftFieldAtStand) return OriginalPosByStandPosIdx();
    return {};
}

void ModelAnimController::AttachTo(engine::SceneObject* parent) { AttachTo(parent, {0.0f, 0.0f, 0.0f}); }

// Without a parent or a root nothing changes, not even the position. The position is set after the
// new parent, so it is measured from that parent.
void ModelAnimController::AttachTo(engine::SceneObject* parent, const engine::Vec3& localPos) {
    engine::Transform* root = RootTransform();
    if (!parent || !root) return;
    root->setParent(&parent->transform(), false);
    PositionLocal(localPos);
}

// Places and turns the model but leaves its parent alone. Direction 0 faces right and every other
// value faces left.
void ModelAnimController::AttachTo(const engine::Vec3& localPos, std::uint8_t direction) {
    PositionLocal(localPos);
    Rotation({0.0f, direction == 0 ? FACE_RIGHT : FACE_LEFT, 0.0f});
}
