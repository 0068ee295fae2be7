#include "ui/frame/GUIUpdate.h"

#include "app/BattleCalls.h"
#include "data/GData.h"
#include "data/GRoleStore.h"
#include "rules/GFunction.h"
#include "rules/GMissionMgr.h"
#include "ui/event/UI_Mission.h"
#include "ui/event/UI_PrestigeNew.h"
#include "ui/event/UI_PrestigePoint.h"
#include "ui/explore/UI_Explore.h"
#include "ui/explore/UI_ItemGear.h"
#include "ui/explore/UI_QuestEntrance.h"
#include "ui/explore/UI_TeamChange.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MainTop.h"
#include "ui/home/UI_Home.h"
#include "ui/shop/UI_ApAdd.h"
#include "ui/shop/UI_GashaponNew.h"
#include "ui/shop/UI_RotaryTable.h"
#include "ui/social/UI_Friend.h"
#include "ui/social/UI_Mail.h"
#include "ui/tutorial/UI_NoviceTeaching.h"
#include "ui/versus/crusade/UI_Crusade.h"
#include "ui/versus/defence/UI_Defence.h"
#include "ui/versus/pvp/UI_Fight.h"
#include "ui/versus/pvp/UI_FightStop.h"
#include "ui/versus/pvp/UI_PvpClassEnterance.h"

#include <cstdlib>

namespace {

// Calls the screen's refresh only while it is shown.
template <class Screen, class Method>
void IfShown(Method method) {
    if (Screen::ExistAndVisible()) (Screen::Inst()->*method)();
}

bool QuickStage() { return BattleCalls::mIsQuickStage; }

bool RouletteSpinning() { return UI_RotaryTable::ExistAndVisible() && UI_RotaryTable::Inst()->IsInRotaryProcess; }

double SecondsFromNow(double seconds) { return GFunction::GetRealTimeTotalSecs() + seconds; }

void RefreshPlayerInfo() {
    if (QuickStage()) return;
    IfShown<UI_MainTop>(&UI_MainTop::updatePlayerInfo);
    IfShown<UI_Explore>(&UI_Explore::UpdateUI);
}

void RefreshGachaTop() { IfShown<UI_GashaponNew>(&UI_GashaponNew::UpdateTopInfo); }

// The tutorial steps that show the crystals the player was given.
bool TutorialShowsCrystals() {
    return GData::mIsNovice &&
           (UI_NoviceTeaching::CheckStep(202, 204) > 1 || UI_NoviceTeaching::CheckStep(202, 205) > 1);
}

constexpr std::int32_t kGearItemsFrom = 20000;
constexpr std::int32_t kGearItemsTo = 24999;

}  // namespace

namespace GUIUpdate_cpp {

// A spin holds the points the bars showed; a rise during a quick stage is only stored; the top bar takes any other
// change with its animation. The points spent count for the missions once, when the server tells them.
void FollowNowAct(const TRoleChange& change) {
    const auto shown = static_cast<std::uint16_t>(change.oldValue);
    const std::uint16_t now = GData::mRoleData.nowAct;
    const std::int32_t difference = static_cast<std::int32_t>(now) - static_cast<std::int32_t>(shown);
    if (!change.retold) {
        if (difference < 0)
            GMissionMgr::UpdateMissionCond(EMissionCond::UseEnergy, 1, static_cast<std::uint32_t>(-difference));
        if (RouletteSpinning()) {
            UI_RotaryTable::Inst()->SaveApCache(shown);
            return;
        }
    }
    if (difference > 0 && QuickStage()) return;
    if (UI_MainTop::ExistAndVisible()) UI_MainTop::Inst()->TakeAP(shown, now);
    IfShown<UI_Explore>(&UI_Explore::UpdateAP);
}

// The shown screens that show a value of the role follow its change, as the server sent it.
void Follow(const TRoleChange& change) {
    switch (change.field) {
        case ERoleField::NowAct: FollowNowAct(change); return;
        case ERoleField::Coin:
            if (!change.retold && RouletteSpinning()) {
                UI_RotaryTable::Inst()->SaveCoinCache(change.oldValue);
                return;
            }
            RefreshPlayerInfo();
            return;
        case ERoleField::Crystals:
            if (!change.retold && RouletteSpinning()) {
                UI_RotaryTable::Inst()->SaveCrystalCache(change.oldValue, change.oldExtra);
                return;
            }
            // The tutorial's lent crystals stand over the server's while it shows them; either way the bars are
            // redrawn.
            if (change.retold) {
                GUIUpdate::RefreshCrystals();
            } else if (TutorialShowsCrystals()) {
                UI_NoviceTeaching::SetFreeMoney();
            } else {
                UI_NoviceTeaching::ForgetFreeMoney();
                GUIUpdate::RefreshCrystals();
            }
            return;
        case ERoleField::MaxAct:
            if (!QuickStage()) IfShown<UI_MainTop>(&UI_MainTop::updatePlayerInfo);
            return;
        case ERoleField::RoleExp: RefreshPlayerInfo(); return;
        case ERoleField::RoleLV:
            BattleCalls::PLAYER_LAST_LEVEL =
                change.oldValue != 0 ? static_cast<std::uint16_t>(change.oldValue) : GData::mRoleData.roleLV;
            RefreshPlayerInfo();
            return;
        case ERoleField::ActRecTime:
            if (QuickStage()) return;
            IfShown<UI_MainTop>(&UI_MainTop::updatePlayerInfo);
            IfShown<UI_Explore>(&UI_Explore::UpdateAP);
            return;
        case ERoleField::Heraldic:
            if (change.kind == 2) RefreshGachaTop();
            return;
        case ERoleField::FriendPoint:
        case ERoleField::NormalRecruitTicket:
        case ERoleField::RareRecruitTicket:
        case ERoleField::NormalRefineTicket:
        case ERoleField::RareRefineTicket:
        case ERoleField::GachaTicket: RefreshGachaTop(); return;
        case ERoleField::GachaSave: IfShown<UI_GashaponNew>(&UI_GashaponNew::RefreshGacha); return;
        case ERoleField::UnreadFriendInvite:
            IfShown<UI_Friend>(&UI_Friend::UpdateUnreadInviteCount);
            IfShown<UI_MainBottom>(&UI_MainBottom::updateMenuHint);
            return;
        case ERoleField::PvpClassAP:
        case ERoleField::PvpClassAPMax:
            IfShown<UI_QuestEntrance>(&UI_QuestEntrance::UpdateClassEnergy);
            IfShown<UI_PvpClassEnterance>(&UI_PvpClassEnterance::UpdateClassAPLabel);
            return;
        case ERoleField::PvpClassResTime:
            IfShown<UI_PvpClassEnterance>(&UI_PvpClassEnterance::UpdateClassTimeLabel);
            return;
        case ERoleField::PvpRobAP:
        case ERoleField::PvpRobAPMax:
        case ERoleField::PvpRobResTime: IfShown<UI_Fight>(&UI_Fight::updateRobberyEnergy); return;
        case ERoleField::DefenceAP:
            if (UI_Defence::ExistAndVisible())
                UI_Defence::Inst()->updateDefenceAP();
            else
                IfShown<UI_QuestEntrance>(&UI_QuestEntrance::UpdateDefenceEnergy);
            return;
        case ERoleField::DefendWater:
        case ERoleField::RobWater:
        case ERoleField::CrusadeEnergyDrink: IfShown<UI_ApAdd>(&UI_ApAdd::updateWindow); return;
        case ERoleField::RobStopItem: IfShown<UI_FightStop>(&UI_FightStop::updateWindow); return;
        case ERoleField::CrusadeEnergy:
            IfShown<UI_Crusade>(&UI_Crusade::UpdateCrusadeMini);
            IfShown<UI_QuestEntrance>(&UI_QuestEntrance::UpdateCrusadeEnergy);
            return;
        case ERoleField::CrusadeEnergyRecTime: IfShown<UI_Crusade>(&UI_Crusade::UpdateCrusadeMini); return;
        case ERoleField::VipRankPoint: {
            // The first value after start-up (old rank 0) shows no change.
            const auto oldRank = static_cast<std::uint8_t>(change.oldExtra);
            const std::uint32_t oldPoint = change.oldValue;
            const TRoleData& role = GData::mRoleData;
            if (oldRank == 0 || (oldRank == role.vipRank && oldPoint == role.vipPoint)) return;
            IfShown<UI_PrestigeNew>(&UI_PrestigeNew::UpdateUI);
            UI_PrestigePoint::SetPrestigePoint(oldRank, oldPoint);
            return;
        }
        case ERoleField::RotaryRoulette:
            IfShown<UI_Home>(&UI_Home::UpdateRotaryHint);
            if (GData::mRoleData.RotaryNextSeconds == 0 && UI_RotaryTable::ExistAndVisible())
                UI_RotaryTable::Inst()->SendEnterRotaryProtocol();
            return;
        case ERoleField::RebornWater:
        case ERoleField::RobStopRecTime:
        case ERoleField::StageKey: return;
    }
}

// Followed from the start, wherever this file is linked.
Quillmoss::DesignPattern::Observer<TRoleChange>& Follower() {
    static Quillmoss::DesignPattern::Observer<TRoleChange> follower;
    return follower;
}
[[maybe_unused]] const bool kFollowing =
    (Follower().Subscribe(&GRoleStore::Published(), [](TRoleChange change) { Follow(change); }), true);

}  // namespace GUIUpdate_cpp

void GUIUpdate::UpdateNowAct(std::uint16_t newVal) { GRoleStore::SetNowAct(newVal); }

void GUIUpdate::UpdateCoin(std::uint32_t newVal, bool force) {
    GRoleStore::SetCoin(newVal);
    if (force && RouletteSpinning() && UI_RotaryTable::Inst()->mHeld.Coin()) {
        UI_RotaryTable::Inst()->mHeld.ForgetCoin();
        RefreshPlayerInfo();
    }
}

void GUIUpdate::UpdateGem(std::uint32_t freeVal, std::uint32_t payVal, bool force) {
    GRoleStore::SetCrystals(freeVal, payVal);
    if (force && RouletteSpinning() && UI_RotaryTable::Inst()->mHeld.Crystals()) {
        UI_RotaryTable::Inst()->mHeld.ForgetCrystals();
        RefreshCrystals();
    }
}

std::uint16_t GUIUpdate::ShownNowAct() {
    if (RouletteSpinning())
        if (const auto& held = UI_RotaryTable::Inst()->mHeld.Ap()) return *held;
    return GData::mRoleData.nowAct;
}

std::uint32_t GUIUpdate::ShownCoin() {
    if (RouletteSpinning())
        if (const auto& held = UI_RotaryTable::Inst()->mHeld.Coin()) return *held;
    return GData::mRoleData.gameCoin;
}

std::uint32_t GUIUpdate::ShownFreeMoney() {
    if (RouletteSpinning())
        if (const auto& held = UI_RotaryTable::Inst()->mHeld.Crystals()) return held->first;
    return UI_NoviceTeaching::ShownFreeMoney().value_or(GData::mRoleData.freeMoney);
}

std::uint32_t GUIUpdate::ShownPayMoney() {
    if (RouletteSpinning())
        if (const auto& held = UI_RotaryTable::Inst()->mHeld.Crystals()) return held->second;
    return GData::mRoleData.payMoney;
}

void GUIUpdate::RefreshCrystals() {
    if (QuickStage()) return;
    IfShown<UI_MainTop>(&UI_MainTop::updatePlayerInfo);
    IfShown<UI_Explore>(&UI_Explore::UpdateUI);
    RefreshGachaTop();
}

void GUIUpdate::UpdateUnreadMail() {
    IfShown<UI_Home>(&UI_Home::UpdateHint);
    IfShown<UI_Mail>(&UI_Mail::UpdateTabHint);
    IfShown<UI_MainBottom>(&UI_MainBottom::updateMenuHint);
}

void GUIUpdate::ReLoginUpdate() { IfShown<UI_TeamChange>(&UI_TeamChange::ReOpen); }

void GUIUpdate::ResetItem(std::int32_t itemID) {
    if (itemID < kGearItemsFrom || itemID > kGearItemsTo || !UI_ItemGear::IsExist()) return;
    UI_ItemGear::Inst()->SetResetFlag();
}

void GUIUpdate::RefreshItem(std::int32_t itemID) {
    if (itemID < kGearItemsFrom || itemID > kGearItemsTo || !UI_ItemGear::IsExist()) return;
    UI_ItemGear::Inst()->SetRefreshFlag();
}

void GUIUpdate::UpdateMission() {
    if (UI_Mission::ExistAndVisible())
        UI_Mission::Inst()->Refresh();
    else
        IfShown<UI_MainBottom>(&UI_MainBottom::UpdateQuestHint);
}

// The store's setters publish; the shown screens follow in GUIUpdate_cpp::Follow.
void GUIUpdate::UpdateMaxAct(std::uint16_t newVal) { GRoleStore::SetMaxAct(newVal); }
void GUIUpdate::UpdateRoleExp(std::uint32_t newVal) { GRoleStore::SetRoleExp(newVal); }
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
