#include "battle/BattleLog.h"
#include "battle/BattleSys.h"
#include "battle/ModelAnimController.h"
#include "engine/text/Utf.h"
#include "engine/tween/Tween.h"
#include "res/MMS.h"

namespace ModelAnimController_StubsTimeline_cpp {

// A log line naming a clip or part; nothing is built while nobody listens.
void NamedCall(std::string_view what, std::u16string_view name, std::initializer_list<double> numbers) {
    if (!BattleLog::sink()) return;
    BattleLog::add(BattleLogKind::Call, std::string(what) + " " + engine::text::toUtf8(name), numbers);
}

}  // namespace ModelAnimController_StubsTimeline_cpp

engine::Vec3 ModelAnimController::OriginalPosByStandPosIdx() const {
    if (mStandIdx < BattleConst::ENEMY_MAX_PEOPLE) return BattleSys::mOriginPos[mStandIdx];
    if (mStandIdx >= 100 && mStandIdx - 100 < static_cast<int>(MMS::POS_BACK_AY.size()))
        return MMS::POS_BACK_AY[static_cast<std::size_t>(mStandIdx - 100)];
    return {};
}

engine::Transform* ModelAnimController::RootTransform() { return attached() ? &transform() : nullptr; }

engine::Transform* ModelAnimController::GetEftParent(std::int32_t kind) {
    if (!attached()) return nullptr;
    if (kind >= 0 && kind <= 2) return transform().parent();
    if (kind == 3) return &transform();
    if (kind == 4) return mWeapons.empty() || !mWeapons[0] ? nullptr : &mWeapons[0]->transform();
    if (kind >= 8 && kind <= 17) return ExtraAnchor(kind - 7);
    if (kind == 18) return HeadAnchor();
    return nullptr;
}

engine::Vec3 ModelAnimController::GetEftParentOffset(std::int32_t kind) const {
    if (kind == 1) return PositionLocal();
    if (kind == 2) return OriginalPosByStandPosIdx();
    return {};
}

void ModelAnimController::PlayAnimationClip(std::u16string_view clipName, float blendTime, float clipStart,
                                            float clipEnd, float speed, std::int32_t wrapMode, float timeSpan) {
    ModelAnimController_StubsTimeline_cpp::NamedCall(
        "ModelAnimController::PlayAnimationClip", clipName,
        {double(mStandIdx), blendTime, clipStart, clipEnd, speed, double(wrapMode), timeSpan});
}

void ModelAnimController::MoveTo(const TMoveTo& order, std::int32_t easeKind, std::function<void()> callback,
                                 bool moveHeight) {
    engine::Transform* root = RootTransform();
    if (!root) return;
    const engine::Vec3 from = PositionLocal();
    const engine::Vec3 to{order.endPos.x, order.endPos.y, moveHeight ? order.endPos.z : from.z};
    engine::tween::to([this] { return PositionLocal(); }, [this](const engine::Vec3& p) { PositionLocal(p); }, to,
                      order.spendSecs)
        .ease(easeKind)
        .target(*root)
        .onComplete([callback = std::move(callback)] {
            if (callback) callback();
        });
}

void ModelAnimController::JumpTo(const TMoveTo& order, float jumpPower, std::int32_t easeKind,
                                 std::function<void()> callback) {
    engine::Transform* root = RootTransform();
    if (!root) return;
    MoveTo(order, easeKind, std::move(callback), false);
    const float half = order.spendSecs * 0.5f;
    const auto get = [this] { return PositionLocal().z; };
    const auto set = [this](float z) { PositionLocal({PositionLocal().x, PositionLocal().y, z}); };
    engine::tween::to(get, set, jumpPower, half).ease(3).target(*root);
    engine::tween::to(get, set, 0.0f, half).delay(half).ease(2).target(*root);
}

void ModelAnimController::FaceOff(std::int32_t eyeID, std::int32_t mouthID) {
    BattleLog::call("ModelAnimController::FaceOff", {double(mStandIdx), double(eyeID), double(mouthID)});
}

void ModelAnimController::shadowCodeOnOff(bool on) {
    BattleLog::call("ModelAnimController::shadowCodeOnOff", {double(mStandIdx), double(on)});
}

void ModelAnimController::SetPartDepth(std::u16string_view partName, std::int32_t depth) {
    ModelAnimController_StubsTimeline_cpp::NamedCall("ModelAnimController::SetPartDepth", partName,
                                                     {double(mStandIdx), double(depth)});
}

void ModelAnimController::ResetPartsDepth(std::u16string_view partName) {
    ModelAnimController_StubsTimeline_cpp::NamedCall("ModelAnimController::ResetPartsDepth", partName,
                                                     {double(mStandIdx)});
}

void ModelAnimController::ResetAllPartsDepth() {
    BattleLog::call("ModelAnimController::ResetAllPartsDepth", {double(mStandIdx)});
}

void ModelAnimController::ResetAllDepth() {
    BattleLog::call("ModelAnimController::ResetAllDepth", {double(mStandIdx)});
}

void ModelAnimController::ShowWeapon(bool show, std::int32_t weaponType) {
    BattleLog::call("ModelAnimController::ShowWeapon", {double(mStandIdx), double(show), double(weaponType)});
}

void ModelAnimController::ShowWeaponEffect(bool show, std::int32_t weaponType) {
    BattleLog::call("ModelAnimController::ShowWeaponEffect", {double(mStandIdx), double(show), double(weaponType)});
}

void ModelAnimController::SetWeaponAlpha(float alpha, std::int32_t weaponType) {
    BattleLog::call("ModelAnimController::SetWeaponAlpha", {double(mStandIdx), alpha, double(weaponType)});
}

void ModelAnimController::SetWeaponDepth(std::int32_t weaponType, std::int32_t depth) {
    BattleLog::call("ModelAnimController::SetWeaponDepth", {double(mStandIdx), double(weaponType), double(depth)});
}
