#pragma once

#include "app/DesignPattern/Observable.h"

#include <cstdint>

// What a setter of GRoleStore changed. `oldValue` and `oldExtra` carry what the field held before where a reader
// needs it (the action points, coins, free and paid crystals, the level, the prestige point and rank); `kind` the
// setter's kind or id argument. A retold change is no change of the store: a screen that showed an older value
// (`oldValue`, `oldExtra`) than the store holds, and held it back, lets the screens showing it take the store's.
enum class ERoleField : std::uint8_t {
    NowAct,
    MaxAct,
    RoleExp,
    RoleLV,
    Coin,
    Crystals,
    ActRecTime,
    FriendPoint,
    Heraldic,
    NormalRecruitTicket,
    RareRecruitTicket,
    NormalRefineTicket,
    RareRefineTicket,
    UnreadFriendInvite,
    PvpClassAP,
    PvpClassAPMax,
    PvpClassResTime,
    PvpRobAP,
    PvpRobAPMax,
    PvpRobResTime,
    GachaTicket,
    GachaSave,
    RebornWater,
    DefenceAP,
    DefendWater,
    RobWater,
    RobStopItem,
    RobStopRecTime,
    CrusadeEnergy,
    CrusadeEnergyRecTime,
    CrusadeEnergyDrink,
    VipRankPoint,
    StageKey,
    RotaryRoulette,
};

struct TRoleChange {
    ERoleField field = ERoleField::MaxAct;
    std::uint32_t kind = 0;
    std::uint32_t oldValue = 0;
    std::uint32_t oldExtra = 0;
    bool retold = false;
};

// The setters through which the message handlers store the player's counters, energies, timers and tickets: each
// stores what the server sent in GData at once and then publishes the change, so that the screens showing it
// follow. Recovery times are stored as absolute real running time (the seconds from now the server sends, added
// to GTimes' running clock).
class GRoleStore {
public:
    GRoleStore() = delete;

    using Changes = Quillmoss::DesignPattern::Observable<TRoleChange>;
    // The one source of the changes; its observers are told in subscription order, after the store holds the
    // value.
    static Changes& Published();

    static void SetNowAct(std::uint16_t newVal);
    static void SetMaxAct(std::uint16_t newVal);
    static void SetRoleExp(std::uint32_t newVal);
    static void SetRoleLV(std::uint16_t newVal);
    static void SetCoin(std::uint32_t newVal);
    static void SetCrystals(std::uint32_t freeVal, std::uint32_t payVal);
    // The next action point comes newVal seconds from now.
    static void SetActRecTime(std::uint16_t seconds);
    static void SetFriendPoint(std::uint32_t newVal);
    // Kinds 1 to 5: the three medals, star dust and guild points; others store nothing.
    static void SetHeraldic(std::uint8_t kind, std::uint32_t newVal);
    static void SetNormalRecruitTicket(std::uint16_t newVal);
    static void SetRareRecruitTicket(std::uint16_t newVal);
    static void SetNormalRefineTicket(std::uint16_t newVal);
    static void SetRareRefineTicket(std::uint16_t newVal);
    static void SetUnreadFriendInvite(std::uint8_t newVal);
    static void SetPvpClassAP(std::uint16_t newVal);
    static void SetPvpClassAPMax(std::uint16_t newVal);
    static void SetPvpClassResTime(std::uint16_t seconds);
    static void SetPvpRobAP(std::uint16_t newVal);
    static void SetPvpRobAPMax(std::uint16_t newVal);
    static void SetPvpRobResTime(std::uint16_t seconds);
    // Only for a gacha whose saved record exists; its other fields are kept. The change is published either way.
    static void SetGachaTicket(std::uint16_t gachaID, std::uint16_t ticketNum);
    static void SetGachaSave(std::uint16_t gachaID, std::uint16_t normalTicket, std::uint16_t rareTicket,
                             std::uint8_t gachaStep);
    static void SetRebornWater(std::uint32_t newVal);
    static void SetDefenceAP(std::uint16_t newVal);
    static void SetDefendWater(std::uint8_t kind, std::uint32_t newVal);
    // Kind 1 the water held, 2 its most.
    static void SetRobWater(std::uint8_t kind, std::uint32_t newVal);
    // Kind 1 the 8-hour shields, 2 the 24-hour ones.
    static void SetRobStopItem(std::uint8_t kind, std::uint32_t newVal);
    static void SetRobStopRecTime(std::uint32_t seconds);
    static void SetCrusadeEnergy(std::uint16_t newVal);
    static void SetCrusadeEnergyRecTime(std::uint16_t seconds);
    // Kinds 1 and 2: the two drinks.
    static void SetCrusadeEnergyDrink(std::uint8_t kind, std::uint32_t newVal);
    static void SetVipRankPoint(std::uint32_t vipPoint, std::uint8_t vipRank);
    // Kinds 1 and 2: the two stage keys.
    static void SetStageKey(std::uint8_t keyKind, std::uint16_t keyCount);
    // The roulette's free spins and the seconds to the next; the game-start stamp is taken now.
    static void SetRotaryRoulette(std::uint8_t totalCount, std::uint8_t currentCount, std::uint32_t nextLeft);

    // Tells the field's change again, from what a screen showed until now (see TRoleChange::retold).
    static void Retell(ERoleField field, std::uint32_t shownValue, std::uint32_t shownExtra = 0);
};
