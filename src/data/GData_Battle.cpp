// The battle table, the AI charts and the battle talk.

#include "data/GData.h"
#include "data/TableRead.h"
#include "packet/PacketData.h"

#include <cstdint>

namespace {

// A count, then that many rows; the first row of a key stays. A row past the end reads as zeros and is still
// added under key 0 while that key is free, as the battle set-up has always found it.
template <class K, class V, class ReadRow, class Key>
void LoadCounted(PacketData& pdata, GData::Dic<K, V>& dic, ReadRow readRow, Key key) {
    dic.clear();
    tableread::Table(pdata, [&] { tableread::KeyedBlock<std::int32_t>(pdata, dic, readRow, key); });
}

}  // namespace

void GData::LoadBattleData(PacketData& pdata) {
    LoadCounted(
        pdata, mBattleDic, [](PacketData& pd) { return pd.Get<TBattleData>(true); },
        [](const TBattleData& row) { return row.battleID; });
}

void GData::LoadAIData(PacketData& pdata) {
    LoadCounted(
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
        [](const TAI& row) { return row.patternID; });
}

void GData::LoadBattleTalkData(PacketData& pdata) {
    LoadCounted(
        pdata, mBattleTalkDic, [](PacketData& pd) { return pd.Get<TBattleTalk>(true); },
        [](const TBattleTalk& row) { return row.talkID; });
}
