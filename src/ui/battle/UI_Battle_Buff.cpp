// The buff rows of the screen's panel boxes (member change and item panels), paged as the member cards' rows are.

#include "engine/time/FrameClock.h"
#include "ui/battle/BattleBuffRow.h"
#include "ui/battle/UI_Battle.h"

namespace UI_Battle_Buff_cpp {

// The order matters: time, row and run flag fill State by position.
BattleBuffRow::State Paging(UI_Battle::BuffState_Ptint& row) {
    return {row.BuffState_ChangeTime, row.BuffState_Row, row.BuffStateRunCheck};
}

}  // namespace UI_Battle_Buff_cpp

void UI_Battle::BuffStatePrintControl(const TCharacter_BattleData& member, BuffState_Ptint& row) {
    BattleBuffRow::PrintControl(row.sprites, row.back.get(), UI_Battle_Buff_cpp::Paging(row), member.BuffState);
}

void UI_Battle::BuffStateSpriteReset(BuffState_Ptint& row) { BattleBuffRow::SpriteReset(row.sprites); }

void UI_Battle::BuffStateRowChange(const TCharacter_BattleData& member, BuffState_Ptint& row) {
    BattleBuffRow::RowChange(row.sprites, UI_Battle_Buff_cpp::Paging(row), member.BuffState);
}

// A row whose run flag is down is left as it is, so callers may step every row without asking
// first.
void UI_Battle::StyleBuff(int Style, const TCharacter_BattleData& member, BuffState_Ptint& row) {
    if (!row.BuffStateRunCheck) return;
    BattleBuffRow::Style(Style, row.sprites, UI_Battle_Buff_cpp::Paging(row), member.BuffState);
}

// The frame's time is taken off before StyleBuff runs, so it works with this frame's value: with
// 1.0 left and a delta of 0.25, it sees 0.75. The countdown goes on even for a row StyleBuff then
// skips.
void UI_Battle::BuffState_DynamicDisplay(const TCharacter_BattleData& member, BuffState_Ptint& row) {
    row.BuffState_ChangeTime -= engine::clock().delta();
    StyleBuff(2, member, row);
}

void UI_Battle::BuffStatePrintClear(BuffState_Ptint& row) {
    BattleBuffRow::PrintClear(row.sprites, row.back.get(), UI_Battle_Buff_cpp::Paging(row));
}
