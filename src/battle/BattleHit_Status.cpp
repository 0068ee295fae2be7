// The lasting status effects on the models, kept in step with the fighters' buff lists.

#include "battle/BattleHit.h"
#include "battle/BattleSys.h"
#include "present/ModelAnimController.h"

#include <algorithm>

namespace BattleHit_Status_cpp {

// Hiding: its holder's model is drawn see-through.
constexpr std::uint16_t kHide = 58;

}  // namespace BattleHit_Status_cpp

bool BattleSys::isStatusBuffID(std::uint16_t buffID) {
    switch (buffID) {
        case 30:
        case 59:
        case 67:
        case 68:
        case 79:
        case 138: return true;
        default: return false;
    }
}

// Adds 178 to the status ids: it has an effect to show on the model without counting as a status
// itself. The code that opens and closes model effects tests this wider set.
bool BattleSys::isShowEffBuffID(std::uint16_t buffID) { return buffID == 178 || isStatusBuffID(buffID); }

// Ids 358 to 369 form four runs of three, looked up by their distance from 358: 363 gives index 5,
// DefUp, and 364 gives index 6, AtkDown. The range test keeps the index inside the twelve entries,
// and other ids go on to the switch.
BattleHit::EBuffStatusKind BattleHit::GetBuffStatusKind(std::uint16_t skillEffID) {
    // clang-format off
    static constexpr std::array<EBuffStatusKind, 12> kSrcKinds{
        EBuffStatusKind::AtkUp, EBuffStatusKind::AtkUp, EBuffStatusKind::AtkUp,
        EBuffStatusKind::DefUp, EBuffStatusKind::DefUp, EBuffStatusKind::DefUp,
        EBuffStatusKind::AtkDown, EBuffStatusKind::AtkDown, EBuffStatusKind::AtkDown,
        EBuffStatusKind::DefDown, EBuffStatusKind::DefDown, EBuffStatusKind::DefDown};
    // clang-format on
    if (skillEffID >= 358 && skillEffID <= 369) return kSrcKinds[skillEffID - 358];
    switch (skillEffID) {
        case 6:
        case 150: return EBuffStatusKind::AtkUp;
        case 7:
        case 151: return EBuffStatusKind::DefUp;
        case 32:
        case 200: return EBuffStatusKind::AtkDown;
        case 33:
        case 201: return EBuffStatusKind::DefDown;
        default: return EBuffStatusKind::None;
    }
}

// Hides the effect of one buff and brings back that of its partner if the holder still has the
// partner in buffState. The list may still contain the entry being closed, since only the partner
// is searched for. A partner of 0 means there is none.
void BattleHit::closeOneStatusEffect(std::uint8_t idx, std::uint16_t buffID, std::span<const TBuffInfo> buffState) {
    ModelAnimController* m = BattleSys::model(idx);
    if (!m) return;
    m->ShowStatusEffect(buffID, false);
    const std::uint16_t partner = ModelAnimController::StatusEffectPartner(buffID);
    if (partner != 0 &&
        std::any_of(buffState.begin(), buffState.end(), [partner](const TBuffInfo& b) { return b.buffID == partner; }))
        m->ShowStatusEffect(partner, true);
}

// Switches off each listed effect without looking at the buffs, so a caller whose fighter keeps
// some must show them again, as checkStatusEffect does.
void BattleHit::closeAllStatusEffect(std::uint8_t idx) {
    ModelAnimController* m = BattleSys::model(idx);
    if (!m) return;
    for (const std::uint16_t id : ModelAnimController::STATUS_EFFECT_IDS) m->ShowStatusEffect(id, false);
}

// Rebuilds the model's look from the buff list: everything is switched off first, then each entry
// turns its own part on. Without the reset, effects of buffs already gone would stay. A stand with
// a model but no record ends with all of them off.
void BattleHit::checkStatusEffect(std::uint8_t idx) {
    ModelAnimController* m = BattleSys::model(idx);
    if (!m) return;
    closeAllStatusEffect(idx);
    m->Transparent(false);
    const TCharacter_BattleData* rec = BattleSys::charData(idx);
    if (!rec) return;
    const TBuffCopy buffs = CopyOfBuffs(rec->BuffState);
    for (const TBuffInfo& b : buffs) {
        if (BattleSys::isShowEffBuffID(b.buffID)) m->ShowStatusEffect(b.buffID, true);
        if (b.buffID == BattleHit_Status_cpp::kHide) m->Transparent(true);
    }
}
