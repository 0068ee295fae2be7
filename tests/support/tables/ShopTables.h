#pragma once

// Fixture builders of the gacha, store, reward, guild, facility, tutorial, home and collection tables, written
// from their layouts with support::TableWriter. Rows are the game's records (or small descriptions where the
// file holds more than the record); each builder writes the fields in file order.

#include "data/TFacilityData.h"
#include "data/THomeData.h"
#include "data/TRewardData.h"
#include "data/TShopData.h"
#include "data/TTextData.h"
#include "support/TableWriter.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace support::tables {

// ---- gacha, store and offers ----
// CardAry is written as the machine's card slots (zeros included), padded with zeros to 100.
TableWriter Gacha_C(const std::vector<TGachaMachine>& machines, const std::vector<TTextUshortIdData>& buttons,
                    const std::vector<TGachaStep>& steps);
struct GachaPropRow {
    std::uint16_t gachaID = 0;
    std::int32_t strID = 0;
    std::vector<std::pair<std::uint16_t, std::int32_t>> rates{};  // as written, repeats included
    std::int32_t lead = 0;                                        // the skipped int
};
TableWriter GachaProp(const std::vector<GachaPropRow>& rows);
TableWriter Store_C(const std::vector<TStoreData>& products, const std::vector<TInstructData>& instructs,
                    const std::vector<TPrestigeData>& prestiges);
TableWriter Exchange_C(const std::vector<TExchangeData>& rows);
TableWriter package_C(const std::vector<TPackage>& rows);
TableWriter LuckyBag_C(const std::vector<TLuckyBagData>& rows);
// buyCount is written as its low byte.
TableWriter PayBag_C(const std::vector<TPayBag>& rows);
TableWriter vip(const std::vector<TVip>& levels, const std::vector<TVipLogin>& logins, int searchRows = 0);
struct RotaryGroup {
    std::uint8_t groupId = 0;
    std::vector<TRotaryItemData> slots{};
};
// Exactly the groups given (a valid file has five).
TableWriter FortuneWheel_C(const std::vector<TRotaryData>& events, const std::vector<RotaryGroup>& groups);

// ---- rewards, missions and events ----
struct LoginMonth {
    std::uint8_t month = 0;
    std::vector<TLoginReward> days{};
};
TableWriter LoginReward_C(const std::vector<std::uint16_t>& prices, const std::vector<LoginMonth>& months);
struct EventDayList {
    std::uint16_t eventID = 0;
    std::vector<std::uint16_t> packs{};
};
// Block 1 writes packList[0] (0 when empty) as the campaign's package.
TableWriter ActLoginReward_C(const std::vector<TLoginEventData>& campaigns, const std::vector<EventDayList>& days);
struct ClassRewardLine {
    std::uint16_t a = 0;
    std::uint16_t selector = 0;
    TClassReward reward;  // parms written as a ushort
};
// luckyBag is written as the ten slots (zeros included), padded with zeros.
TableWriter RankPvP_Prize(const std::vector<ClassRewardLine>& lines, const std::vector<TClassLuckyBag>& wins,
                          const std::vector<TClassLuckyBag>& loses, const std::vector<TClassReward>& ranking);
struct LvPresentGroup {
    std::uint8_t group = 0;
    std::u16string productID{};
    std::vector<TLvPresent> presents{};
};
TableWriter LvPresent_C(const std::vector<LvPresentGroup>& groups);
TableWriter DailyAP(const std::vector<TDailyApInfo>& rows);
TableWriter SevenDaysLogin(const std::vector<TFirstWeekBonusInfo>& rows);
TableWriter Mission(const std::vector<TMissionData>& rows);
TableWriter Banner(const std::vector<TBannerData>& rows);
struct DefenceRewardGroup {
    std::uint16_t rewardID = 0;
    std::vector<TClassReward> guildRank{}, guildPoint{}, selfPoint{};
};
TableWriter DefenceReward(const std::vector<DefenceRewardGroup>& groups);
TableWriter FrontierReward_C(const std::vector<TFrontierReward>& rows);

// ---- guild, facilities, robbery and tutorial ----
struct GuildHeader {
    std::uint16_t openLv = 0;
    std::uint16_t createLv = 0;
    std::int32_t createMoney = 0;
    std::int32_t contribution = 0;
};
// One parameter list per facility, kinds 1, 2, ... in order.
TableWriter Guild_C(const GuildHeader& header, const std::vector<std::vector<std::uint16_t>>& facilities);
TableWriter facility(const std::vector<TFacilityLevelData>& kinds);
TableWriter Robber(const std::vector<TRobbery>& rows);
// Positions and directions are written as whole shorts.
TableWriter Guide(const std::vector<TNoviceTeachData>& sequences);

// ---- home, Live2D routines, memories and collection ----
TableWriter Hometown(const std::vector<THometownData>& rows);
TableWriter HometownTalk(const std::vector<THometownTalkData>& rows);
// The face values are written in their file units (ten-thousandths; eyeReflect + 1).
TableWriter L2DActionSet(const std::vector<TL2DActionSet>& rows);
// Factors and base values in hundredths, points as bytes of tenths from 100.
TableWriter SkinshipAreaCoord(const std::vector<TTouchAreaCoordInfo>& rows);
// Each group writes its subGroupId on its first step and 0 on the others.
TableWriter moraleData(const std::vector<TChatRoutineData>& rows);
TableWriter Memory(const std::vector<TMemoryData>& rows);
TableWriter L2Dsell_C(const std::vector<TAssistantData>& full, const std::vector<TAssistantData>& shortRows);
TableWriter collect_C(const std::vector<TCardCollectInfo>& rows);
TableWriter CollectList_C(const std::vector<TCardCollectDisplayInfo>& rows);

}  // namespace support::tables
