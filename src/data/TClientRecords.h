#pragma once

#include "packet/RecordFields.h"

#include <cstdint>
#include <string>
#include <vector>

// A purchase receipt to report to the billing server; IsRetransmit when sent again from the saved file.
struct TReceiptInfo {
    std::u16string Parameter;
    std::u16string ReceiptID;
    std::u16string ProductID;
    std::uint32_t Price = 0;
    std::uint32_t PlayerID = 0;
    std::int32_t DBID = 0;
    std::int32_t GSID = 0;
    std::uint8_t Status = 0;
    bool IsRetransmit = false;
};
RECORD_FIELDS(TReceiptInfo, Parameter, ReceiptID, ProductID, Price, PlayerID, DBID, GSID, Status, IsRetransmit);

// The saved sort and filter choice of a list screen: the ids chosen under each filter, one list per filter.
// A new record sorts by kind 1 with no filter lists; FromFilterNum gives kind 0 and that many empty lists.
struct TSortFilterDataSave {
    std::uint8_t SortKind = 1;
    bool SortHTOL = false;
    std::vector<std::vector<std::uint16_t>> FilterData;

    static TSortFilterDataSave FromFilterNum(std::uint8_t fliterNum) {
        return {0, false, std::vector<std::vector<std::uint16_t>>(fliterNum)};
    }
    // A copy that shares no list with this one.
    TSortFilterDataSave copy() const { return *this; }
    // Every filter list emptied, as many lists as before; the sort choice stays.
    void ClearFilterDataSave() {
        for (auto& list : FilterData) list.clear();
    }
};

// The auto-repeat stage settings, passed by value. A new record has every field zero or false except isShake.
struct TStageRoundSetting {
    bool isOpenRoundMode = false;
    std::uint16_t roundCount = 0;
    bool stopWhenBattleLose = false;
    bool autoRecoverAp = false;
    std::int32_t useRecoverApCount = 0;
    bool autoRebornBattle = false;
    std::int32_t useRebornBattleCount = 0;
    bool isRandomFriend = false;
    // 0 never stop; 1 when one team member reaches the level cap; 2 when all do.
    std::uint8_t stopWhenCharLvMax = 0;
    bool isShake = true;

    bool operator==(const TStageRoundSetting&) const = default;
};
RECORD_FIELDS(TStageRoundSetting, isOpenRoundMode, roundCount, stopWhenBattleLose, autoRecoverAp, useRecoverApCount,
              autoRebornBattle, useRebornBattleCount, isRandomFriend, stopWhenCharLvMax, isShake);
