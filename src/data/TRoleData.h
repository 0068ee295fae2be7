#pragma once

#include "app/EAiType.h"
#include "packet/RecordFields.h"

#include <array>
#include <cstdint>
#include <string>

// The player role: name, levels, action points, currencies, tickets, team choices, guild, VIP, stage keys and
// wheel counts. Times named ...RecTime are the real-time seconds of the next recovery.
struct TRoleData {
    std::u16string roleName;
    std::u16string roleIntroduction;
    std::uint16_t headPicID = 0;
    std::uint16_t headPicLV = 0;
    std::uint16_t nowScene = 0;
    std::uint32_t roleExp = 0;
    std::uint16_t roleLV = 1;
    std::uint16_t nowAct = 0;
    std::uint16_t maxAct = 1;
    double actRecTime = 0;
    std::uint32_t gameCoin = 0;
    std::uint32_t freeMoney = 0;
    std::uint32_t payMoney = 0;
    std::uint32_t resOil = 0;
    std::uint8_t BattleTeamUse = 0;
    std::uint8_t BattleMainTeam = 0;
    std::uint32_t FriendPoint = 0;
    std::uint16_t NormalOrderTicket = 0;
    std::uint16_t RareOrderTicket = 0;
    std::uint16_t NormalRefineTicket = 0;
    std::uint16_t RareRefineTicket = 0;
    std::uint32_t Medal1 = 0;
    std::uint32_t Medal2 = 0;
    std::uint32_t Medal3 = 0;
    // The friend limit is the level's friend maximum plus 5 per expansion.
    std::uint8_t mFriendExpandCount = 0;
    std::uint32_t mTotalPrepaid = 0;
    std::uint32_t rebornWater = 0;
    std::uint32_t guildId = 0;
    std::uint8_t playerFlag2 = 0;
    std::uint32_t guildPointAll = 0;
    std::uint32_t ticket_EqEnhanceBless = 0;
    std::uint32_t ticket_WpReorder = 0;
    std::uint32_t InstructionTicket = 0;
    std::int32_t refugeTeamNum = 0;
    std::uint8_t vipRank = 0;
    std::uint32_t vipPoint = 0;
    std::uint16_t stageKey1 = 0;
    std::uint16_t stageKey2 = 0;
    // By grade 1 to 3 at indexes 0 to 2.
    std::array<std::uint32_t, 3> Equip_Enhance_Stone{};
    std::uint32_t DefendWater = 0;
    std::uint8_t RotaryCountCurrent = 0;
    std::uint8_t RotaryCountTotal = 0;
    std::uint32_t RotaryNextSeconds = 0;
    std::uint32_t StarDust = 0;
    std::uint32_t GuildPoint = 0;

    std::uint32_t realMoney() const { return freeMoney + payMoney; }
};
RECORD_FIELDS(TRoleData, roleName, roleIntroduction, headPicID, headPicLV, nowScene, roleExp, roleLV, nowAct, maxAct,
              actRecTime, gameCoin, freeMoney, payMoney, resOil, BattleTeamUse, BattleMainTeam, FriendPoint,
              NormalOrderTicket, RareOrderTicket, NormalRefineTicket, RareRefineTicket, Medal1, Medal2, Medal3,
              mFriendExpandCount, mTotalPrepaid, rebornWater, guildId, playerFlag2, guildPointAll,
              ticket_EqEnhanceBless, ticket_WpReorder, InstructionTicket, refugeTeamNum, vipRank, vipPoint, stageKey1,
              stageKey2, Equip_Enhance_Stone, DefendWater, RotaryCountCurrent, RotaryCountTotal, RotaryNextSeconds,
              StarDust, GuildPoint);

// Counters of the account that the missions read; the day change adds one to loginDays.
struct TRoleAccuData {
    std::uint16_t exceedTimes = 0;
    std::uint32_t rankUpTime = 0;
    std::uint16_t createOrgTimes = 0;
    std::uint16_t joinOrgTimes = 0;
    std::uint16_t loginDays = 0;
    std::uint32_t totalFriendPt = 0;
    std::uint32_t totalStageClear = 0;
    std::uint16_t RobWarTimes = 0;
    std::uint16_t RankWarTimes = 0;
    std::uint16_t RankWarNoDieTimes = 0;
    std::uint16_t DefWarTimes = 0;
    std::uint16_t FrontierTimes = 0;
    std::uint16_t BossWarTimes = 0;
    std::uint16_t GetBeadCount = 0;
    std::uint16_t EqEnhance6Count = 0;
    std::uint16_t EqEnhance10Count = 0;
    std::uint16_t WpReorderCount = 0;
    std::uint16_t DecorationEqCount = 0;
};
RECORD_FIELDS(TRoleAccuData, exceedTimes, rankUpTime, createOrgTimes, joinOrgTimes, loginDays, totalFriendPt,
              totalStageClear, RobWarTimes, RankWarTimes, RankWarNoDieTimes, DefWarTimes, FrontierTimes, BossWarTimes,
              GetBeadCount, EqEnhance6Count, EqEnhance10Count, WpReorderCount, DecorationEqCount);

// Money-event counters, read by kind: 1 totalRefill, 2 refillDays, 3 totalUseGamePt, 4 newRefillDays.
struct TMoneyEvtAccuData {
    std::uint32_t totalRefill = 0;
    std::uint16_t refillDays = 0;
    std::uint32_t totalUseGamePt = 0;
    std::uint32_t newRefillDays = 0;
};
RECORD_FIELDS(TMoneyEvtAccuData, totalRefill, refillDays, totalUseGamePt, newRefillDays);

// The logged-in player's identity, from the game server's login replies. The two fields of the settings keys
// come first, as the app frame's callers list them.
struct TPlayerLoginInfo {
    std::uint32_t playerID = 0;
    std::uint16_t serverGroupID = 0;
    std::uint16_t serverDataVer = 0;
    std::uint16_t serverGSID = 0;
    std::uint32_t checkCode = 0;
    // False in the store-review mode, which hides several offers and screens.
    bool NotInReview = false;
};
RECORD_FIELDS(TPlayerLoginInfo, playerID, serverGroupID, serverDataVer, serverGSID, checkCode, NotInReview);

// Player-versus-player class and robbery state. Its handlers fill it field by field (the AI types are an enum,
// which the record codec does not carry).
struct TPvpData {
    std::uint8_t classVal = 1;
    std::int32_t rank = 0;
    std::int32_t point = 0;
    std::uint16_t playVal = 0;
    std::uint16_t winVal = 0;
    std::uint16_t classAP = 10;
    std::uint16_t classMaxAP = 10;
    double classAPRecTime = 0;
    std::uint16_t robAP = 5;
    std::uint16_t robMaxAP = 5;
    double robAPRecTime = 0;
    std::uint32_t robWater1 = 0;
    std::uint32_t robWaterMax = 0;
    std::uint32_t robStop8hr = 0;
    std::uint32_t robStop24hr = 0;
    double robStopRecTime = 0;
    std::uint8_t atkTeamIdx = 0;
    std::uint8_t defTeamIdx = 0;
    std::array<EAiType, 6> defAiType{EAiType::Attack, EAiType::Attack, EAiType::Attack,
                                     EAiType::Attack, EAiType::Attack, EAiType::Attack};
    bool defIsRush = false;
    std::uint8_t pointReward = 0;
    std::uint8_t playTimeReward = 0;
};

// Guild defence: rank, action points and points.
struct TGuildBattleData {
    std::int32_t defenceRank = 0;
    std::uint16_t defenceAP = 0;
    std::int32_t defenceSelfPoint = 0;
    std::int32_t defenceGuidePoint = 0;
};
RECORD_FIELDS(TGuildBattleData, defenceRank, defenceAP, defenceSelfPoint, defenceGuidePoint);
