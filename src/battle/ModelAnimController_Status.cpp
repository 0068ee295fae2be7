/*
 * Keeps the list of shown status effects, in which an id stands once and paired ids displace each
 * other.
 */
#include "battle/BattleLog.h"
#include "battle/ModelAnimController.h"

#include <algorithm>

std::uint16_t ModelAnimController::StatusEffectPartner(std::uint16_t id) {
    switch (id) {
        case 30: return 138;
        case 138: return 30;
        case 59: return 67;
        case 67: return 59;
        case 68: return 79;
        case 79: return 68;
        default: return 0;
    }
}

// Ids outside STATUS_EFFECT_IDS change nothing and are not logged. With 30 shown, showing 138
// erases 30 and appends 138; hiding 138 later does not bring 30 back.
void ModelAnimController::ShowStatusEffect(std::uint16_t id, bool show) {
    if (std::find(STATUS_EFFECT_IDS.begin(), STATUS_EFFECT_IDS.end(), id) == STATUS_EFFECT_IDS.end()) return;
    // Erasing first keeps a repeated show from listing the id twice.
    std::erase(mShownStatus, id);
    if (show) {
        if (const std::uint16_t partner = StatusEffectPartner(id)) std::erase(mShownStatus, partner);
        mShownStatus.push_back(id);
    }
    BattleLog::add(BattleLogKind::Effect, "Status", {double(mStandIdx), double(id), show ? 1.0 : 0.0});
}

bool ModelAnimController::IsStatusEffectShown(std::uint16_t id) const {
    return std::find(mShownStatus.begin(), mShownStatus.end(), id) != mShownStatus.end();
}
