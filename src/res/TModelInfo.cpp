/*
 * Builds model requests for the battle and for other screens. Every shorter constructor delegates
 * to the full one, filling what it lacks with defaults; the battle form first turns a stand index
 * into a position and rotation through the two static helpers. Notify later hands the result to
 * the stored callback.
 */
#include "res/TModelInfo.h"

#include "app/BattleConst.h"
#include "engine/text/Utf.h"
#include "res/GResNames.h"

#include <utility>

namespace {

constexpr int kStandOverField = BattleConst::STAND_OVER_FIELD;

std::string CharModelName(std::uint16_t charID) { return engine::text::toUtf8(GResNames::GetCharModelName(charID)); }

}  // namespace

// Indexed directly by stand index, so reordering entries moves the models: stand 7 stands at (170,
// 80, 0).
const std::array<engine::Vec3, 24> TModelInfo::POS_FIELD_AY = {{
    {-170, 230, 0}, {-170, 80, 0}, {-170, -80, 0}, {-270, 250, 0}, {-270, 100, 0}, {-270, -60, 0},
    {170, 230, 0},  {170, 80, 0},  {170, -80, 0},  {270, 250, 0},  {270, 100, 0},  {270, -60, 0},
    {220, 240, 0},  {220, 90, 0},  {220, -70, 0},  {170, 155, 0},  {170, 0, 0},    {270, 175, 0},
    {270, 20, 0},   {170, 80, 0},  {270, 100, 0},  {220, 165, 0},  {220, 10, 0},   {220, 90, 0},
}};

const std::array<engine::Vec3, 3> TModelInfo::POS_BACK_AY = {{{-770, 90, 0}, {-770, 90, 0}, {-770, 90, 0}}};

engine::Vec3 TModelInfo::StandPosition(std::uint8_t standIdx) {
    if (standIdx < kStandOverField) {
        return standIdx < POS_FIELD_AY.size() ? POS_FIELD_AY[standIdx] : engine::Vec3();
    }
    // Cannot go negative, since smaller indices returned above. Stand 101 gives 1, the second
    // entry; 103 gives 3, past the end, hence the origin.
    const std::size_t back = static_cast<std::size_t>(standIdx - kStandOverField);
    return back < POS_BACK_AY.size() ? POS_BACK_AY[back] : engine::Vec3();
}

engine::Vec3 TModelInfo::StandRotation(std::uint8_t standIdx) {
    // Only stands from MAX_PEOPLE_NUM up to the field's limit keep angle 0; the player's stands
    // and those behind the field turn 180 degrees about y.
    const bool enemySide = standIdx >= BattleConst::MAX_PEOPLE_NUM && standIdx < kStandOverField;
    return {0.0f, enemySide ? 0.0f : 180.0f, 0.0f};
}

// The model name is worked out here once from charID, so assigning mCharID later leaves mModeName
// at the old character.
TModelInfo::TModelInfo(std::uint16_t charID, std::int32_t weaponID, engine::SceneObject* parentTarget,
                       const engine::Vec3& position, const engine::Vec3& rotation, const engine::Vec3& scale,
                       SysAct sysAct, AtkOrder atkOrder)
    : mCharID(charID),
      mModeName(CharModelName(charID)),
      mWeaponID(weaponID),
      mParentTarget(parentTarget),
      mPosition(position),
      mRotation(rotation),
      mScale(scale),
      mSysAction(std::move(sysAct)),
      mAtkOrder(std::move(atkOrder)) {}

TModelInfo::TModelInfo(std::uint16_t charID, std::int32_t weaponID, engine::SceneObject* parentTarget, SysAct sysAct,
                       AtkOrder atkOrder)
    : TModelInfo(charID, weaponID, parentTarget, {}, {}, {1.0f, 1.0f, 1.0f}, std::move(sysAct), std::move(atkOrder)) {}

// Passes an empty callback, so Notify does nothing for a request built this way unless mSysAction
// is set afterwards.
TModelInfo::TModelInfo(std::uint16_t charID, std::int32_t weaponID, engine::SceneObject* parentTarget,
                       std::uint8_t standIdx, AtkOrder atkOrder)
    : TModelInfo(charID, weaponID, parentTarget, StandPosition(standIdx), StandRotation(standIdx), {1.0f, 1.0f, 1.0f},
                 SysAct(), std::move(atkOrder)) {}

TModelInfo::TModelInfo(std::uint16_t charID, std::int32_t weaponID, AtkOrder atkOrder)
    : TModelInfo(charID, weaponID, nullptr, {}, {}, {1.0f, 1.0f, 1.0f}, SysAct(), std::move(atkOrder)) {}

TModelInfo::TModelInfo(std::uint16_t charID, engine::SceneObject* parentTarget, AtkOrder atkOrder)
    : TModelInfo(charID, 0, parentTarget, {}, {}, {1.0f, 1.0f, 1.0f}, SysAct(), std::move(atkOrder)) {}
