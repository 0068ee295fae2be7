/*
 * Appends one card to the caller's writer field by field, so reordering or widening a field shifts
 * everything after it.
 */
#include "support/peers/PlayerCard.h"

namespace peers {

void PutPlayerCard(wire::Writer& w, const PlayerCard& p) {
    w.u32(p.id).text(p.name).u32(p.lv).u32(p.lastOnline).u16(p.leaderId).u16(p.leaderLv).u32(p.leaderHp);
    w.u16(p.leaderAtk).u16(p.leaderDef).u8(p.isOpenSkill).u16(p.wpID).u8(p.breakCount).u8(p.critical);
    w.u16(p.criticalDmg).u16(p.flyDmg).text(p.message);
}

}  // namespace peers
