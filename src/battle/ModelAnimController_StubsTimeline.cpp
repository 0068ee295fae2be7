/*
 * Turns face, part-depth and weapon requests into log entries. The stand index comes first in each
 * entry's numbers, which tells the fighters' calls apart. Calls that carry a part name go through
 * one helper that joins it to the call's name; the others hand a fixed name and numbers straight
 * to the log.
 */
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
    // The name goes into the entry's text because the numbers hold only doubles: part "arm" gives
    // "ModelAnimController::SetPartDepth arm".
    BattleLog::add(BattleLogKind::Call, std::string(what) + " " + engine::text::toUtf8(name), numbers);
}

}  // namespace ModelAnimController_StubsTimeline_cpp

void ModelAnimController::FaceOff(std::int32_t eyeID, std::int32_t mouthID) {
    BattleLog::call("ModelAnimController::FaceOff", {double(mStandIdx), double(eyeID), double(mouthID)});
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

// The switch is logged as 1 or 0 ahead of the weapon type, so ShowWeapon(true, 2) on stand 4 gives
// 4, 1, 2.
void ModelAnimController::ShowWeapon(bool show, std::int32_t weaponType) {
    BattleLog::call("ModelAnimController::ShowWeapon", {double(mStandIdx), double(show), double(weaponType)});
}

void ModelAnimController::ShowWeaponEffect(bool show, std::int32_t weaponType) {
    BattleLog::call("ModelAnimController::ShowWeaponEffect", {double(mStandIdx), double(show), double(weaponType)});
}

void ModelAnimController::SetWeaponAlpha(float alpha, std::int32_t weaponType) {
    BattleLog::call("ModelAnimController::SetWeaponAlpha", {double(mStandIdx), alpha, double(weaponType)});
}

// The weapon type comes before the value here, while SetWeaponAlpha logs the value first; a reader
// of the numbers has to go by the call's name.
void ModelAnimController::SetWeaponDepth(std::int32_t weaponType, std::int32_t depth) {
    BattleLog::call("ModelAnimController::SetWeaponDepth", {double(mStandIdx), double(weaponType), double(depth)});
}
