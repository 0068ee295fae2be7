#pragma once

// The store with every record it names: for the units that walk the whole field list (its definitions, its reset,
// the tests that copy or compare the store) and for the look-ups by id, which name nearly every table.
#include "data/GData.h"
#include "data/TAvgData.h"
#include "data/TBattleCharData.h"
#include "data/TBattleData.h"
#include "data/TBattleModeData.h"
#include "data/TBoardData.h"
#include "data/TCashFlowData.h"
#include "data/TCharacterData.h"
#include "data/TClientRecords.h"
#include "data/TCommItemData.h"
#include "data/TCraftData.h"
#include "data/TEquipment.h"
#include "data/TFacilityData.h"
#include "data/THomeData.h"
#include "data/TItem.h"
#include "data/TLuckyBagOpenData.h"
#include "data/TMailData.h"
#include "data/TMapData.h"
#include "data/TMission.h"
#include "data/TNewPayBagData.h"
#include "data/TPlayerCrusadeData.h"
#include "data/TRewardData.h"
#include "data/TRoleData.h"
#include "data/TShopData.h"
#include "data/TShopSaveData.h"
#include "data/TSkill.h"
#include "data/TSocialData.h"
#include "data/TStageData.h"
#include "data/TStageMap.h"
#include "data/TTeamData.h"
#include "data/TTextData.h"

#include <array>
#include <cstddef>

// Records that nobody constructed: all fields zero, unlike the defaults of the record types. A few arrays of the
// store start so until the login data or InitData fills them.
namespace gdata_detail {
inline TBattleItemData ZeroRecord(const TBattleItemData*) { return {0, 0}; }
inline TSearchTeam ZeroRecord(const TSearchTeam*) { return {{}, 0, 0, 0, false, 0}; }
inline TMission ZeroRecord(const TMission*) { return {0, 0, 0, false, false, 0}; }
inline TConnBattMemInfo ZeroRecord(const TConnBattMemInfo*) { return {0, 0, 0, {}, 0, 0, false, false}; }
}  // namespace gdata_detail

template <class T, std::size_t N>
std::array<T, N> ZeroRecords() {
    std::array<T, N> out;
    out.fill(gdata_detail::ZeroRecord(static_cast<const T*>(nullptr)));
    return out;
}
