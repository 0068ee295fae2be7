/*
 * Passes new values of the player's counters to GRoleStore and decides what the bars may show of
 * them. A setter's change is published by the store and comes back here to Follow, which handles
 * the effects that belong to no bar: spent points, the last level and the prestige pop-up. While
 * the roulette spins, the Shown functions prefer the values held by its screen, and BarsTake
 * refuses changes until they are told again. Mail, mission, item and login updates do not pass
 * through the store; they call the screens directly.
 */
#include "ui/frame/GUIUpdate.h"

#include "app/BattleCalls.h"
#include "data/GData.h"
#include "data/GRoleStore.h"
#include "data/TStageEntry.h"
#include "rules/GMissionMgr.h"
#include "ui/event/UI_Mission.h"
#include "ui/event/UI_PrestigePoint.h"
#include "ui/explore/UI_ItemGear.h"
#include "ui/explore/UI_TeamChange.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/home/UI_Home.h"
#include "ui/shop/UI_RotaryTable.h"
#include "ui/social/UI_Mail.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <cstdlib>

namespace {

// Calls the screen's refresh only while it is shown.
template <class Screen, class Method>
void IfShown(Method method) {
    if (Screen::ExistAndVisible()) (Screen::Inst()->*method)();
}

bool QuickStage() { return TStageEntry::mIsQuickStage; }

// Visibility is tested first, so Inst() is reached only for a screen that exists.
bool RouletteSpinning() { return UI_RotaryTable::ExistAndVisible() && UI_RotaryTable::Inst()->IsInRotaryProcess; }

// Both ends belong to the range: 20000 and 24999 pass, 19999 and 25000 do not.
constexpr std::int32_t kGearItemsFrom = 20000;
constexpr std::int32_t kGearItemsTo = 24999;

}  // namespace

namespace GUIUpdate_cpp {

// What a change of the role does beside the screens that show it: the level the battle's result compares with,
// the missions' count of the points spent (once, when the server tells them, not again when a spin lets the bars
// take them), and the pop-up that tells a prestige change.
void Follow(const TRoleChange& change) {
    switch (change.field) {
        case ERoleField::NowAct:
            // Only a fall counts as spending: from 50 to 42 adds 8 to the mission, while a rise
            // from 42 to 50 adds nothing.
            if (!change.retold && GData::mRoleData.nowAct < change.oldValue)
                GMissionMgr::UpdateMissionCond(EMissionCond::UseEnergy, 1, change.oldValue - GData::mRoleData.nowAct);
            return;
        case ERoleField::RoleLV:
            // An old level of 0 means no level was known yet, so the new one is taken and no
            // level-up appears: 0 to 12 gives 12, but 12 to 13 also gives 12.
            BattleCalls::PLAYER_LAST_LEVEL =
                change.oldValue != 0 ? static_cast<std::uint16_t>(change.oldValue) : GData::mRoleData.roleLV;
            return;
        case ERoleField::VipRankPoint:
            // For prestige, oldValue carries the old points and oldExtra the old rank.
            if (GUIUpdate::PrestigeShows(change))
                UI_PrestigePoint::SetPrestigePoint(static_cast<std::uint8_t>(change.oldExtra), change.oldValue);
            return;
        default: return;
    }
}

// Followed from the start, wherever this file is linked, so before any screen.
Quillmoss::DesignPattern::Observer<TRoleChange>& Follower() {
    // A static inside the function is built on first use, so it is ready when kFollowing
    // subscribes during static initialization and lives on afterwards.
    static Quillmoss::DesignPattern::Observer<TRoleChange> follower;
    return follower;
}
// The comma expression runs the subscription for its effect and then yields true. Published() must
// therefore be usable before main starts.
[[maybe_unused]] const bool kFollowing =
    (Follower().Subscribe(&GRoleStore::Published(), [](TRoleChange change) { Follow(change); }), true);

}  // namespace GUIUpdate_cpp

// A fall set here returns through Follow, which counts the points spent for the missions.
void GUIUpdate::UpdateNowAct(std::uint16_t newVal) { GRoleStore::SetNowAct(newVal); }

void GUIUpdate::UpdateCoin(std::uint32_t newVal, bool force) {
    // The store is set before anything is told again, so whoever hears the second telling reads
    // the new amount.
    GRoleStore::SetCoin(newVal);
    if (force && RouletteSpinning()) {
        // The held amount is copied before it is forgotten, because it is still needed as the old
        // value. With 500 held and 800 new, the bars are told of a change from 500, and ShownCoin
        // already answers 800.
        if (const auto shown = UI_RotaryTable::Inst()->mHeld.Coin()) {
            UI_RotaryTable::Inst()->mHeld.ForgetCoin();
            GRoleStore::Retell(ERoleField::Coin, *shown);
        }
    }
}

void GUIUpdate::UpdateGem(std::uint32_t freeVal, std::uint32_t payVal, bool force) {
    GRoleStore::SetCrystals(freeVal, payVal);
    if (force && RouletteSpinning()) {
        // Free and paid crystals are held as one pair, free first, so both are released together.
        if (const auto shown = UI_RotaryTable::Inst()->mHeld.Crystals()) {
            UI_RotaryTable::Inst()->mHeld.ForgetCrystals();
            GRoleStore::Retell(ERoleField::Crystals, shown->first, shown->second);
        }
    }
}

std::uint16_t GUIUpdate::ShownNowAct() {
    // A spin may hold no value for the points; the store's value then shows as usual.
    if (RouletteSpinning())
        if (const auto& held = UI_RotaryTable::Inst()->mHeld.Ap()) return *held;
    return GData::mRoleData.nowAct;
}

std::uint32_t GUIUpdate::ShownCoin() {
    if (RouletteSpinning())
        if (const auto& held = UI_RotaryTable::Inst()->mHeld.Coin()) return *held;
    return GData::mRoleData.gameCoin;
}

// Three sources in order of precedence: the amount a spin holds, the tutorial's amount when it
// gives one, then the store's.
std::uint32_t GUIUpdate::ShownFreeMoney() {
    if (RouletteSpinning())
        if (const auto& held = UI_RotaryTable::Inst()->mHeld.Crystals()) return held->first;
    return UI_NoviceTeaching::ShownFreeMoney().value_or(GData::mRoleData.freeMoney);
}

// Unlike the free crystals, the paid ones have no tutorial amount to consider.
std::uint32_t GUIUpdate::ShownPayMoney() {
    if (RouletteSpinning())
        if (const auto& held = UI_RotaryTable::Inst()->mHeld.Crystals()) return held->second;
    return GData::mRoleData.payMoney;
}

// Uses Retell rather than a setter, as the stored amounts stay the same and only their display has
// to be redrawn.
void GUIUpdate::RefreshCrystals() { GRoleStore::Retell(ERoleField::Crystals, ShownFreeMoney(), ShownPayMoney()); }

bool GUIUpdate::BarsTake(const TRoleChange& change) {
    switch (change.field) {
        case ERoleField::NowAct:
            // Being told again lifts only the spin's hold; the quick stage test below still
            // applies. In a quick stage 15 to 10 is taken, 10 to 15 is not.
            if (!change.retold && RouletteSpinning()) return false;
            // During a quick stage a fall still shows; a rise is only stored.
            return !(GData::mRoleData.nowAct > change.oldValue && QuickStage());
        case ERoleField::Coin:
        case ERoleField::Crystals:
            // Coins and crystals are stricter than the points: in a quick stage even a fall is
            // refused.
            if (!change.retold && RouletteSpinning()) return false;
            return !QuickStage();
        default: return !QuickStage();
    }
}

bool GUIUpdate::PrestigeShows(const TRoleChange& change) {
    const auto oldRank = static_cast<std::uint8_t>(change.oldExtra);
    const TRoleData& role = GData::mRoleData;
    // Either part is enough: rank 3 with 200 points shows when the points become 250, and also
    // when only the rank moves.
    return oldRank != 0 && (oldRank != role.vipRank || change.oldValue != role.vipPoint);
}

// Each screen is tested by itself, so several can be refreshed by one call.
void GUIUpdate::UpdateUnreadMail() {
    IfShown<UI_Home>(&UI_Home::UpdateHint);
    IfShown<UI_Mail>(&UI_Mail::UpdateTabHint);
    IfShown<UI_MainBottom>(&UI_MainBottom::updateMenuHint);
}

void GUIUpdate::ReLoginUpdate() { IfShown<UI_TeamChange>(&UI_TeamChange::ReOpen); }

void GUIUpdate::ResetItem(std::int32_t itemID) {
    // Existence is enough here, not visibility, so a hidden gear screen also gets its flag.
    if (itemID < kGearItemsFrom || itemID > kGearItemsTo || !UI_ItemGear::IsExist()) return;
    UI_ItemGear::Inst()->SetResetFlag();
}

void GUIUpdate::RefreshItem(std::int32_t itemID) {
    if (itemID < kGearItemsFrom || itemID > kGearItemsTo || !UI_ItemGear::IsExist()) return;
    UI_ItemGear::Inst()->SetRefreshFlag();
}

// One or the other: with the mission screen shown only that is refreshed, otherwise the quest hint
// of the bottom bar, if the bar is shown.
void GUIUpdate::UpdateMission() {
    if (UI_Mission::ExistAndVisible())
        UI_Mission::Inst()->Refresh();
    else
        IfShown<UI_MainBottom>(&UI_MainBottom::UpdateQuestHint);
}

// The store's setters publish; the shown screens follow themselves (ui/kit/RoleFollow.h).
void GUIUpdate::UpdateMaxAct(std::uint16_t newVal) { GRoleStore::SetMaxAct(newVal); }
void GUIUpdate::UpdateRoleExp(std::uint32_t newVal) { GRoleStore::SetRoleExp(newVal); }
// Through Follow this also sets the last level that the battle's result compares with.
void GUIUpdate::UpdateRoleLV(std::uint16_t newVal) { GRoleStore::SetRoleLV(newVal); }
void GUIUpdate::UpdateRecTime(std::uint16_t newVal) { GRoleStore::SetActRecTime(newVal); }
void GUIUpdate::UpdateFriendPoint(std::uint32_t newVal) { GRoleStore::SetFriendPoint(newVal); }
void GUIUpdate::UpdateHeraldic(std::uint8_t kind, std::uint32_t newVal) { GRoleStore::SetHeraldic(kind, newVal); }
void GUIUpdate::UpdateNormalRecruitTicket(std::uint16_t newVal) { GRoleStore::SetNormalRecruitTicket(newVal); }
void GUIUpdate::UpdateRareRecruitTicket(std::uint16_t newVal) { GRoleStore::SetRareRecruitTicket(newVal); }
void GUIUpdate::UpdateNormalRefineTicket(std::uint16_t newVal) { GRoleStore::SetNormalRefineTicket(newVal); }
void GUIUpdate::UpdateRareRefineTicket(std::uint16_t newVal) { GRoleStore::SetRareRefineTicket(newVal); }
void GUIUpdate::UpdateUnreadFriendInvite(std::uint8_t newVal) { GRoleStore::SetUnreadFriendInvite(newVal); }
void GUIUpdate::UpdatePvpClassAP(std::uint16_t newVal) { GRoleStore::SetPvpClassAP(newVal); }
void GUIUpdate::UpdatePvpClassAPMax(std::uint16_t newVal) { GRoleStore::SetPvpClassAPMax(newVal); }
void GUIUpdate::UpdatePvpClassResTime(std::uint16_t time) { GRoleStore::SetPvpClassResTime(time); }
void GUIUpdate::UpdatePvpRobAP(std::uint16_t newVal) { GRoleStore::SetPvpRobAP(newVal); }
void GUIUpdate::UpdatePvpRobAPMax(std::uint16_t newVal) { GRoleStore::SetPvpRobAPMax(newVal); }
void GUIUpdate::UpdatePvpRobResTime(std::uint16_t time) { GRoleStore::SetPvpRobResTime(time); }
void GUIUpdate::UpdateGachaTicket(std::uint16_t gachaID, std::uint16_t ticketNum) {
    GRoleStore::SetGachaTicket(gachaID, ticketNum);
}
void GUIUpdate::UpdateGachaSave(std::uint16_t gachaID, std::uint16_t normalTicket, std::uint16_t rareTicket,
                                std::uint8_t gachaStep) {
    GRoleStore::SetGachaSave(gachaID, normalTicket, rareTicket, gachaStep);
}
void GUIUpdate::UpdateRebornWater(std::uint32_t newVal) { GRoleStore::SetRebornWater(newVal); }
void GUIUpdate::UpdateDefenceAP(std::uint16_t newVal) { GRoleStore::SetDefenceAP(newVal); }
void GUIUpdate::UpdateDefendWater(std::uint8_t kind, std::uint32_t newVal) { GRoleStore::SetDefendWater(kind, newVal); }
void GUIUpdate::UpdateRobWater(std::uint8_t kind, std::uint32_t newVal) { GRoleStore::SetRobWater(kind, newVal); }
void GUIUpdate::UpdateRobStopItem(std::uint8_t kind, std::uint32_t newVal) { GRoleStore::SetRobStopItem(kind, newVal); }
void GUIUpdate::UpdateRobStopRecTime(std::uint32_t newVal) { GRoleStore::SetRobStopRecTime(newVal); }
void GUIUpdate::UpdateCrusadeEnergy(std::uint16_t newVal) { GRoleStore::SetCrusadeEnergy(newVal); }
void GUIUpdate::UpdateCrusadeEnergyRecTime(std::uint16_t newVal) { GRoleStore::SetCrusadeEnergyRecTime(newVal); }
void GUIUpdate::UpdateCrusadeEnergyDrink(std::uint8_t kind, std::uint32_t newVal) {
    GRoleStore::SetCrusadeEnergyDrink(kind, newVal);
}
// Follow compares the old pair with this one to decide on the pop-up, so points and rank are set
// in one call.
void GUIUpdate::UpdateVipRankPoint(std::uint32_t vipPoint, std::uint8_t vipRank) {
    GRoleStore::SetVipRankPoint(vipPoint, vipRank);
}
void GUIUpdate::UpdateStageKey(std::uint8_t keyKind, std::uint16_t keyCount) {
    GRoleStore::SetStageKey(keyKind, keyCount);
}
void GUIUpdate::UpdateRotaryRollete(std::uint8_t totalCount, std::uint8_t currentCount, std::uint32_t nextLeft,
                                    bool updateHome) {
    (void)updateHome;
    GRoleStore::SetRotaryRoulette(totalCount, currentCount, nextLeft);
}
