// The battle table, the AI charts and the battle talk.

#include "data/GData.h"
#include "data/TBattleData.h"
#include "data/TableRead.h"
#include "packet/PacketData.h"

#include <cstdint>

// Each table: an int count, then that many rows; the first row of a key stays. A row past the end reads as zeros
// and is still added under key 0 while that key is free, as the battle set-up has always found it.
using tableread::KeyedTable;

void GData::LoadBattleData(PacketData& pdata) {
    KeyedTable<std::int32_t>(pdata, mBattleDic, tableread::Record<TBattleData>, &TBattleData::battleID);
}

void GData::LoadAIData(PacketData& pdata) {
    KeyedTable<std::int32_t>(
        pdata, mAIDic,
        [](PacketData& pd) {
            TAI row;
            row.patternID = pd.Get<std::uint16_t>();
            row.wpEquip = pd.Get<std::uint16_t>();
            for (std::int32_t* armour :
                 {&row.headEquip, &row.bodyEquip, &row.pantsEquip, &row.handEquip, &row.otherEquip})
                *armour = pd.Get<std::uint16_t>();
            row.actTimes = pd.Get<std::uint8_t>();
            for (TActDetermine& rule : row.skillEft) {
                rule.actPattern = pd.Get<std::uint16_t>();
                rule.actCondition = pd.Get<std::uint16_t>();
                rule.actPar = pd.Get<std::uint16_t>();
                rule.actPar2 = pd.Get<std::uint16_t>();
                rule.actTarget = pd.Get<std::uint8_t>();
                rule.actPriority = pd.Get<std::uint8_t>();
            }
            return row;
        },
        &TAI::patternID);
}

void GData::LoadBattleTalkData(PacketData& pdata) {
    KeyedTable<std::int32_t>(pdata, mBattleTalkDic, tableread::Record<TBattleTalk>, &TBattleTalk::talkID);
}
