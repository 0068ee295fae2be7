/*
 * Writes the player's values into GData's records and then publishes a TRoleChange, so that an
 * observer reading the store while it is told finds the new value. Setters whose change carries
 * the earlier value go through two helper templates that read it before overwriting; the others
 * assign and call Publish themselves. No setter compares the new value with the one held, so
 * storing an equal value is published too. Retell uses the same observers but writes nothing.
 */
#include "data/GRoleStore.h"

#include "data/GData.h"
#include "data/GTimes.h"
#include "data/TPlayerCrusadeData.h"
#include "data/TRoleData.h"
#include "data/TShopSaveData.h"

namespace GRoleStore_cpp {

// With the running clock at 1000, 90 seconds are stored as 1090: a fixed moment that needs no
// counting down. Zero seconds store the present moment, not an empty timer.
double SecondsFromNow(double seconds) { return GTimes::GetRealTimeTotalSecs() + seconds; }

// A screen shown by an observer subscribes while the change is told: the walk lets it, telling it from the next.
void Publish(ERoleField field, std::uint32_t kind = 0, std::uint32_t oldValue = 0, std::uint32_t oldExtra = 0) {
    // The last member, retold, is left to its default of false, which marks a change of the store;
    // Retell builds its own record because it needs true there.
    GRoleStore::Published().NotifyListed(TRoleChange{field, kind, oldValue, oldExtra});
}

// Stores the value and publishes the change with what the field held before.
template <class V>
void StoreTellingOld(ERoleField field, V& stored, V newVal) {
    // Copied before the assignment, since stored refers to the GData field itself and would
    // afterwards yield the new value. Both stored and newVal deduce V, so a field and its setter's
    // parameter must keep the same type.
    const std::uint32_t old = stored;
    stored = newVal;
    Publish(field, 0, old);
}

// The same for a pair of fields told together.
template <class A, class B>
void StorePairTellingOld(ERoleField field, A& first, B& second, A newFirst, B newSecond) {
    // Both old values are read and both new ones written before the single Publish, so no observer
    // meets a new first value beside an old second one.
    const std::uint32_t oldFirst = first;
    const std::uint32_t oldSecond = second;
    first = newFirst;
    second = newSecond;
    Publish(field, 0, oldFirst, oldSecond);
}

}  // namespace GRoleStore_cpp

GRoleStore::Changes& GRoleStore::Published() {
    // Built on the first call, so code that subscribes during static initialisation already finds
    // it constructed.
    static Changes changes;
    return changes;
}

void GRoleStore::SetNowAct(std::uint16_t newVal) {
    GRoleStore_cpp::StoreTellingOld(ERoleField::NowAct, GData::mRoleData.nowAct, newVal);
}

void GRoleStore::SetMaxAct(std::uint16_t newVal) {
    GData::mRoleData.maxAct = newVal;
    // The old value goes out as 0 here, as in every setter that calls Publish directly: it means
    // not carried, not that the field held 0.
    GRoleStore_cpp::Publish(ERoleField::MaxAct);
}

void GRoleStore::SetRoleExp(std::uint32_t newVal) {
    GData::mRoleData.roleExp = newVal;
    GRoleStore_cpp::Publish(ERoleField::RoleExp);
}

void GRoleStore::SetRoleLV(std::uint16_t newVal) {
    // Going from level 9 to 10 publishes oldValue 9 while GData already holds 10, so an observer
    // can tell a rise from a repeat.
    GRoleStore_cpp::StoreTellingOld(ERoleField::RoleLV, GData::mRoleData.roleLV, newVal);
}

void GRoleStore::SetCoin(std::uint32_t newVal) {
    GRoleStore_cpp::StoreTellingOld(ERoleField::Coin, GData::mRoleData.gameCoin, newVal);
}

void GRoleStore::SetCrystals(std::uint32_t freeVal, std::uint32_t payVal) {
    TRoleData& role = GData::mRoleData;
    // Free crystals travel in oldValue and paid ones in oldExtra: 50 free and 20 paid becoming 40
    // and 20 publishes 50 and 20.
    GRoleStore_cpp::StorePairTellingOld(ERoleField::Crystals, role.freeMoney, role.payMoney, freeVal, payVal);
}

void GRoleStore::SetActRecTime(std::uint16_t seconds) {
    GData::mRoleData.actRecTime = GRoleStore_cpp::SecondsFromNow(seconds);
    GRoleStore_cpp::Publish(ERoleField::ActRecTime);
}

void GRoleStore::SetFriendPoint(std::uint32_t newVal) {
    GData::mRoleData.FriendPoint = newVal;
    GRoleStore_cpp::Publish(ERoleField::FriendPoint);
}

void GRoleStore::SetHeraldic(std::uint8_t kind, std::uint32_t newVal) {
    TRoleData& role = GData::mRoleData;
    switch (kind) {
        case 1: role.Medal1 = newVal; break;
        case 2: role.Medal2 = newVal; break;
        case 3: role.Medal3 = newVal; break;
        case 4: role.StarDust = newVal; break;
        case 5: role.GuildPoint = newVal; break;
        // Kind 6, for example, changes no field, yet the publish below still goes out with kind 6.
        default: break;
    }
    GRoleStore_cpp::Publish(ERoleField::Heraldic, kind);
}

void GRoleStore::SetNormalRecruitTicket(std::uint16_t newVal) {
    GData::mRoleData.NormalOrderTicket = newVal;
    GRoleStore_cpp::Publish(ERoleField::NormalRecruitTicket);
}

void GRoleStore::SetRareRecruitTicket(std::uint16_t newVal) {
    GData::mRoleData.RareOrderTicket = newVal;
    GRoleStore_cpp::Publish(ERoleField::RareRecruitTicket);
}

void GRoleStore::SetNormalRefineTicket(std::uint16_t newVal) {
    GData::mRoleData.NormalRefineTicket = newVal;
    GRoleStore_cpp::Publish(ERoleField::NormalRefineTicket);
}

void GRoleStore::SetRareRefineTicket(std::uint16_t newVal) {
    GData::mRoleData.RareRefineTicket = newVal;
    GRoleStore_cpp::Publish(ERoleField::RareRefineTicket);
}

void GRoleStore::SetUnreadFriendInvite(std::uint8_t newVal) {
    GData::mUnreadFriendInviteCount = newVal;
    GRoleStore_cpp::Publish(ERoleField::UnreadFriendInvite);
}

void GRoleStore::SetPvpClassAP(std::uint16_t newVal) {
    GData::mPvpData.classAP = newVal;
    GRoleStore_cpp::Publish(ERoleField::PvpClassAP);
}

void GRoleStore::SetPvpClassAPMax(std::uint16_t newVal) {
    GData::mPvpData.classMaxAP = newVal;
    GRoleStore_cpp::Publish(ERoleField::PvpClassAPMax);
}

void GRoleStore::SetPvpClassResTime(std::uint16_t seconds) {
    GData::mPvpData.classAPRecTime = GRoleStore_cpp::SecondsFromNow(seconds);
    GRoleStore_cpp::Publish(ERoleField::PvpClassResTime);
}

void GRoleStore::SetPvpRobAP(std::uint16_t newVal) {
    GData::mPvpData.robAP = newVal;
    GRoleStore_cpp::Publish(ERoleField::PvpRobAP);
}

void GRoleStore::SetPvpRobAPMax(std::uint16_t newVal) {
    GData::mPvpData.robMaxAP = newVal;
    GRoleStore_cpp::Publish(ERoleField::PvpRobAPMax);
}

void GRoleStore::SetPvpRobResTime(std::uint16_t seconds) {
    GData::mPvpData.robAPRecTime = GRoleStore_cpp::SecondsFromNow(seconds);
    GRoleStore_cpp::Publish(ERoleField::PvpRobResTime);
}

void GRoleStore::SetGachaTicket(std::uint16_t gachaID, std::uint16_t ticketNum) {
    const auto it = GData::mGachaSaveDic.find(gachaID);
    if (it != GData::mGachaSaveDic.end()) {
        // The record is copied, changed in one field and put back whole, which is what preserves
        // the order tickets and the step.
        TGachaSave save = it->second;
        save.Ticket = ticketNum;
        GData::mGachaSaveDic.insert_or_assign(gachaID, save);
    }
    // Stands outside the check, so an observer must look the gachaID up itself and not assume that
    // a record exists.
    GRoleStore_cpp::Publish(ERoleField::GachaTicket, gachaID);
}

void GRoleStore::SetGachaSave(std::uint16_t gachaID, std::uint16_t normalTicket, std::uint16_t rareTicket,
                              std::uint8_t gachaStep) {
    const auto it = GData::mGachaSaveDic.find(gachaID);
    if (it != GData::mGachaSaveDic.end()) {
        // Ticket is the field left alone here: it comes through from the copy, and SetGachaTicket
        // writes it.
        TGachaSave save = it->second;
        save.NormalOrderTicket = normalTicket;
        save.RareOrderTicket = rareTicket;
        save.Step = gachaStep;
        GData::mGachaSaveDic.insert_or_assign(gachaID, save);
    }
    GRoleStore_cpp::Publish(ERoleField::GachaSave, gachaID);
}

void GRoleStore::SetRebornWater(std::uint32_t newVal) {
    GData::mRoleData.rebornWater = newVal;
    GRoleStore_cpp::Publish(ERoleField::RebornWater);
}

void GRoleStore::SetDefenceAP(std::uint16_t newVal) {
    GData::mGuildBattleData.defenceAP = newVal;
    GRoleStore_cpp::Publish(ERoleField::DefenceAP);
}

void GRoleStore::SetDefendWater(std::uint8_t kind, std::uint32_t newVal) {
    // The kind selects no field here: whatever it is, this one count is replaced, and the kind
    // only reaches the observers.
    GData::mRoleData.DefendWater = newVal;
    GRoleStore_cpp::Publish(ERoleField::DefendWater, kind);
}

void GRoleStore::SetRobWater(std::uint8_t kind, std::uint32_t newVal) {
    // At most one of the two tests holds; any other kind stores nothing but is still published.
    if (kind == 1) GData::mPvpData.robWater1 = newVal;
    if (kind == 2) GData::mPvpData.robWaterMax = newVal;
    GRoleStore_cpp::Publish(ERoleField::RobWater, kind);
}

void GRoleStore::SetRobStopItem(std::uint8_t kind, std::uint32_t newVal) {
    if (kind == 1) GData::mPvpData.robStop8hr = newVal;
    if (kind == 2) GData::mPvpData.robStop24hr = newVal;
    GRoleStore_cpp::Publish(ERoleField::RobStopItem, kind);
}

void GRoleStore::SetRobStopRecTime(std::uint32_t seconds) {
    // The parameter is 32 bits wide, unlike the other recovery setters' 16: 24 hours are 86400
    // seconds, above the 65535 that 16 bits hold.
    GData::mPvpData.robStopRecTime = GRoleStore_cpp::SecondsFromNow(seconds);
    GRoleStore_cpp::Publish(ERoleField::RobStopRecTime);
}

void GRoleStore::SetCrusadeEnergy(std::uint16_t newVal) {
    GData::mPlayerCrusadeData.crusadeEnergy(newVal);
    GRoleStore_cpp::Publish(ERoleField::CrusadeEnergy);
}

void GRoleStore::SetCrusadeEnergyRecTime(std::uint16_t seconds) {
    // Converted before the call, so the crusade record is handed a moment on the running clock and
    // not a count of seconds.
    GData::mPlayerCrusadeData.crusadeEnergyRecTime(GRoleStore_cpp::SecondsFromNow(seconds));
    GRoleStore_cpp::Publish(ERoleField::CrusadeEnergyRecTime);
}

void GRoleStore::SetCrusadeEnergyDrink(std::uint8_t kind, std::uint32_t newVal) {
    if (kind == 1) GData::mPlayerCrusadeData.crusadeEnergyDrink1 = newVal;
    if (kind == 2) GData::mPlayerCrusadeData.crusadeEnergyDrink2 = newVal;
    GRoleStore_cpp::Publish(ERoleField::CrusadeEnergyDrink, kind);
}

void GRoleStore::SetVipRankPoint(std::uint32_t vipPoint, std::uint8_t vipRank) {
    TRoleData& role = GData::mRoleData;
    // Points go out in oldValue and rank in oldExtra, so 900 points at rank 2 becoming 1000 at
    // rank 3 publishes 900 and 2.
    GRoleStore_cpp::StorePairTellingOld(ERoleField::VipRankPoint, role.vipPoint, role.vipRank, vipPoint, vipRank);
}

void GRoleStore::SetStageKey(std::uint8_t keyKind, std::uint16_t keyCount) {
    if (keyKind == 1) GData::mRoleData.stageKey1 = keyCount;
    if (keyKind == 2) GData::mRoleData.stageKey2 = keyCount;
    GRoleStore_cpp::Publish(ERoleField::StageKey, keyKind);
}

void GRoleStore::SetRotaryRoulette(std::uint8_t totalCount, std::uint8_t currentCount, std::uint32_t nextLeft) {
    GData::mRoleData.RotaryCountTotal = totalCount;
    GData::mRoleData.RotaryCountCurrent = currentCount;
    GData::mRoleData.RotaryNextSeconds = nextLeft;
    // Unlike the recovery times, RotaryNextSeconds stays a plain count, which means something only
    // beside the moment it was stored. With 600 stored at clock 1000, 400 are left at 1200, so the
    // count and this stamp must be written together.
    GData::mSecondsFromGameStart = GTimes::GetRealTimeTotalSecs();
    GRoleStore_cpp::Publish(ERoleField::RotaryRoulette);
}

void GRoleStore::Retell(ERoleField field, std::uint32_t shownValue, std::uint32_t shownExtra) {
    // If a screen still shows 100 coins while the store holds 150, passing 100 lets observers move
    // from 100 to 150. The kind is fixed at 0, so a retold change cannot say which medal or gacha
    // it concerns.
    Published().NotifyListed(TRoleChange{field, 0, shownValue, shownExtra, true});
}
