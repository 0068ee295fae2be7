#pragma once

#include <cstdint>

struct TRoleChange;

// The screens' side of the player's currencies, action points, energies, timers and counters. The store holds
// them as the server sent them, set through data/GRoleStore.h, whose changes this file follows to refresh the
// screens that show them, only when they are shown; the Update functions are its forwards. The screens that show
// the action points, coins or crystals later or otherwise (the roulette's spin, the top bar's count-up, the
// tutorial's lent crystals) keep their own copies; the Shown functions are what the bars show of them.
// Recovery times are stored as absolute real running time (GFunction::GetRealTimeTotalSecs).
class GUIUpdate {
public:
    GUIUpdate() = delete;

    static void UpdateNowAct(std::uint16_t newVal);
    static void UpdateMaxAct(std::uint16_t newVal);
    static void UpdateRoleExp(std::uint32_t newVal);
    static void UpdateRoleLV(std::uint16_t newVal);
    // During a roulette spin, unless forced, the bars go on showing what they showed until the spin ends.
    static void UpdateCoin(std::uint32_t newVal, bool force);
    static void UpdateGem(std::uint32_t freeVal, std::uint32_t payVal, bool force);
    // What the bars show: the store's values, or those a spin holds, or the tutorial's lent free crystals.
    static std::uint16_t ShownNowAct();
    static std::uint32_t ShownCoin();
    static std::uint32_t ShownFreeMoney();
    static std::uint32_t ShownPayMoney();
    // Whether the bars (the top bar, the exploration view, the gacha's counts) take a change now: not a change of
    // the points, coins or crystals while a spin holds what they show (until the spin tells it again), and no
    // change during a quick stage but a fall of the points.
    static bool BarsTake(const TRoleChange& change);
    // Whether a prestige change shows: not the first value after start-up (old rank 0), nor an unchanged one.
    static bool PrestigeShows(const TRoleChange& change);
    // The bars that show the crystals redraw them, for a change that no reply brought (the tutorial's lent
    // crystals given and taken back).
    static void RefreshCrystals();
    // The next action point comes newVal seconds from now.
    static void UpdateRecTime(std::uint16_t newVal);
    static void UpdateFriendPoint(std::uint32_t newVal);
    // Kinds 1 to 5: the three medals, star dust and guild points.
    static void UpdateHeraldic(std::uint8_t kind, std::uint32_t newVal);
    static void UpdateNormalRecruitTicket(std::uint16_t newVal);
    static void UpdateRareRecruitTicket(std::uint16_t newVal);
    static void UpdateNormalRefineTicket(std::uint16_t newVal);
    static void UpdateRareRefineTicket(std::uint16_t newVal);
    static void UpdateUnreadFriendInvite(std::uint8_t newVal);
    static void UpdateUnreadMail();
    static void UpdatePvpClassAP(std::uint16_t newVal);
    static void UpdatePvpClassAPMax(std::uint16_t newVal);
    static void UpdatePvpClassResTime(std::uint16_t time);
    static void UpdatePvpRobAP(std::uint16_t newVal);
    static void UpdatePvpRobAPMax(std::uint16_t newVal);
    static void UpdatePvpRobResTime(std::uint16_t time);
    // Only for a gacha whose saved record exists; its other fields are kept.
    static void UpdateGachaTicket(std::uint16_t gachaID, std::uint16_t ticketNum);
    static void UpdateGachaSave(std::uint16_t gachaID, std::uint16_t normalTicket, std::uint16_t rareTicket,
                                std::uint8_t gachaStep);
    static void UpdateRebornWater(std::uint32_t newVal);
    static void ReLoginUpdate();
    // Items 20000 to 24999 only.
    static void ResetItem(std::int32_t itemID);
    static void RefreshItem(std::int32_t itemID);
    static void UpdateDefenceAP(std::uint16_t newVal);
    static void UpdateDefendWater(std::uint8_t kind, std::uint32_t newVal);
    static void UpdateMission();
    static void UpdateRobWater(std::uint8_t kind, std::uint32_t newVal);
    static void UpdateRobStopItem(std::uint8_t kind, std::uint32_t newVal);
    static void UpdateRobStopRecTime(std::uint32_t newVal);
    static void UpdateCrusadeEnergy(std::uint16_t newVal);
    static void UpdateCrusadeEnergyRecTime(std::uint16_t newVal);
    static void UpdateCrusadeEnergyDrink(std::uint8_t kind, std::uint32_t newVal);
    // The first value after start-up (old rank 0) shows no change.
    static void UpdateVipRankPoint(std::uint32_t vipPoint, std::uint8_t vipRank);
    static void UpdateStageKey(std::uint8_t keyKind, std::uint16_t keyCount);
    static void UpdateRotaryRollete(std::uint8_t totalCount, std::uint8_t currentCount, std::uint32_t nextLeft,
                                    bool updateHome);
};
