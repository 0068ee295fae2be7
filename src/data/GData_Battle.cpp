// The battle table, the AI charts and the battle talk.

#include "data/GData.h"
#include "data/TableRead.h"
#include "net/PacketData.h"
#include "ui/system/UI_Downloading.h"

#include <cstdint>
#include <utility>

namespace {

// A count, then that many rows; the first row of a key stays. A row past the end reads as zeros and is still
// added under key 0 while that key is free, as the battle set-up has always found it.
template <class K, class V, class ReadRow>
void LoadCounted(PacketData& pdata, GData::Dic<K, V>& dic, ReadRow readRow) {
    dic.clear();
    if (pdata.Size() >= 1) {
        const std::int32_t n = tableread::CappedCount(pdata, pdata.Get<std::int32_t>());
        for (std::int32_t i = 0; i < n; ++i) {
            auto [key, row] = readRow(pdata);
            if (!dic.contains(key)) dic.emplace(key, std::move(row));
        }
    }
    UI_Downloading::GoNext();
}

}  // namespace

void GData::LoadBattleData(PacketData& pdata) {
    LoadCounted(pdata, mBattleDic, [](PacketData& pd) {
        TBattleData row = pd.Get<TBattleData>(true);
        return std::pair{row.battleID, std::move(row)};
    });
}

void GData::LoadAIData(PacketData& pdata) {
    LoadCounted(pdata, mAIDic, [](PacketData& pd) {
        TAI row;
        row.patternID = pd.Get<std::uint16_t>();
        row.wpEquip = pd.Get<std::uint16_t>();
        for (std::int32_t* armour : {&row.headEquip, &row.bodyEquip, &row.pantsEquip, &row.handEquip, &row.otherEquip})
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
        return std::pair{row.patternID, std::move(row)};
    });
}

void GData::LoadBattleTalkData(PacketData& pdata) {
    LoadCounted(pdata, mBattleTalkDic, [](PacketData& pd) {
        TBattleTalk row = pd.Get<TBattleTalk>(true);
        return std::pair{row.talkID, std::move(row)};
    });
}
