#include "ui/frame/GUIUpdate.h"

#include "app/BattleCalls.h"
#include "data/GData.h"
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

void GUIUpdate::UpdateNowAct(std::uint16_t newVal) {
    TRoleData& role = GData::mRoleData;
    const std::int32_t difference = static_cast<std::int32_t>(newVal) - static_cast<std::int32_t>(role.nowAct);
    if (difference < 0)
        GMissionMgr::UpdateMissionCond(EMissionCond::UseEnergy, 1, static_cast<std::uint32_t>(-difference));
    if (RouletteSpinning()) {
        UI_RotaryTable::Inst()->SaveApCache(newVal);
        return;
    }
    if (difference > 0 && QuickStage()) {
        role.nowAct = newVal;
        return;
    }
    if (UI_MainTop::ExistAndVisible()) {
        UI_MainTop& top = *UI_MainTop::Inst();
        if (newVal == role.maxAct)
            top.plusAP();
        else if (difference < 0)
            top.minusAP(-difference);
        else if (difference > 0)
            top.plusAP(difference);
    } else {
        role.nowAct = newVal;
    }
    IfShown<UI_Explore>(&UI_Explore::UpdateAP);
}

void GUIUpdate::UpdateMaxAct(std::uint16_t newVal) {
    GData::mRoleData.maxAct = newVal;
    if (!QuickStage()) IfShown<UI_MainTop>(&UI_MainTop::updatePlayerInfo);
}

void GUIUpdate::UpdateRoleExp(std::uint32_t newVal) {
    GData::mRoleData.roleExp = newVal;
    RefreshPlayerInfo();
}

void GUIUpdate::UpdateRoleLV(std::uint16_t newVal) {
    const std::uint16_t old = GData::mRoleData.roleLV;
    BattleCalls::PLAYER_LAST_LEVEL = old != 0 ? old : newVal;
    GData::mRoleData.roleLV = newVal;
    RefreshPlayerInfo();
}

void GUIUpdate::UpdateCoin(std::uint32_t newVal, bool force) {
    if (RouletteSpinning() && !force) {
        UI_RotaryTable::Inst()->SaveCoinCache(newVal);
        return;
    }
    GData::mRoleData.gameCoin = newVal;
    RefreshPlayerInfo();
}

void GUIUpdate::UpdateGem(std::uint32_t freeVal, std::uint32_t payVal, bool force) {
    if (RouletteSpinning() && !force) {
        UI_RotaryTable::Inst()->SaveCrystalCache(freeVal, payVal);
        return;
    }
    GData::mRoleData.freeMoney = freeVal;
    GData::mRoleData.payMoney = payVal;
    // The tutorial's lent crystals stand over the server's while it shows them; either way the bars are redrawn.
    if (TutorialShowsCrystals())
        UI_NoviceTeaching::SetFreeMoney();
    else
        RefreshCrystals();
}

void GUIUpdate::RefreshCrystals() {
    if (QuickStage()) return;
    IfShown<UI_MainTop>(&UI_MainTop::updatePlayerInfo);
    IfShown<UI_Explore>(&UI_Explore::UpdateUI);
    RefreshGachaTop();
}

void GUIUpdate::UpdateRecTime(std::uint16_t newVal) {
    GData::mRoleData.actRecTime = SecondsFromNow(newVal);
    if (QuickStage()) return;
    IfShown<UI_MainTop>(&UI_MainTop::updatePlayerInfo);
    IfShown<UI_Explore>(&UI_Explore::UpdateAP);
}

void GUIUpdate::UpdateFriendPoint(std::uint32_t newVal) {
    GData::mRoleData.FriendPoint = newVal;
    RefreshGachaTop();
}

void GUIUpdate::UpdateHeraldic(std::uint8_t kind, std::uint32_t newVal) {
    TRoleData& role = GData::mRoleData;
    switch (kind) {
        case 1: role.Medal1 = newVal; break;
        case 2: role.Medal2 = newVal; break;
        case 3: role.Medal3 = newVal; break;
        case 4: role.StarDust = newVal; break;
        case 5: role.GuildPoint = newVal; break;
        default: break;
    }
    if (kind == 2) RefreshGachaTop();
}

void GUIUpdate::UpdateNormalRecruitTicket(std::uint16_t newVal) {
    GData::mRoleData.NormalOrderTicket = newVal;
    RefreshGachaTop();
}

void GUIUpdate::UpdateRareRecruitTicket(std::uint16_t newVal) {
    GData::mRoleData.RareOrderTicket = newVal;
    RefreshGachaTop();
}

void GUIUpdate::UpdateNormalRefineTicket(std::uint16_t newVal) {
    GData::mRoleData.NormalRefineTicket = newVal;
    RefreshGachaTop();
}

void GUIUpdate::UpdateRareRefineTicket(std::uint16_t newVal) {
    GData::mRoleData.RareRefineTicket = newVal;
    RefreshGachaTop();
}

void GUIUpdate::UpdateUnreadFriendInvite(std::uint8_t newVal) {
    GData::mUnreadFriendInviteCount = newVal;
    IfShown<UI_Friend>(&UI_Friend::UpdateUnreadInviteCount);
    IfShown<UI_MainBottom>(&UI_MainBottom::updateMenuHint);
}

void GUIUpdate::UpdateUnreadMail() {
    IfShown<UI_Home>(&UI_Home::UpdateHint);
    IfShown<UI_Mail>(&UI_Mail::UpdateTabHint);
    IfShown<UI_MainBottom>(&UI_MainBottom::updateMenuHint);
}

void GUIUpdate::UpdatePvpClassAP(std::uint16_t newVal) {
    GData::mPvpData.classAP = newVal;
    IfShown<UI_QuestEntrance>(&UI_QuestEntrance::UpdateClassEnergy);
    IfShown<UI_PvpClassEnterance>(&UI_PvpClassEnterance::UpdateClassAPLabel);
}

void GUIUpdate::UpdatePvpClassAPMax(std::uint16_t newVal) {
    GData::mPvpData.classMaxAP = newVal;
    IfShown<UI_QuestEntrance>(&UI_QuestEntrance::UpdateClassEnergy);
    IfShown<UI_PvpClassEnterance>(&UI_PvpClassEnterance::UpdateClassAPLabel);
}

void GUIUpdate::UpdatePvpClassResTime(std::uint16_t time) {
    GData::mPvpData.classAPRecTime = SecondsFromNow(time);
    IfShown<UI_PvpClassEnterance>(&UI_PvpClassEnterance::UpdateClassTimeLabel);
}

void GUIUpdate::UpdatePvpRobAP(std::uint16_t newVal) {
    GData::mPvpData.robAP = newVal;
    IfShown<UI_Fight>(&UI_Fight::updateRobberyEnergy);
}

void GUIUpdate::UpdatePvpRobAPMax(std::uint16_t newVal) {
    GData::mPvpData.robMaxAP = newVal;
    IfShown<UI_Fight>(&UI_Fight::updateRobberyEnergy);
}

void GUIUpdate::UpdatePvpRobResTime(std::uint16_t time) {
    GData::mPvpData.robAPRecTime = SecondsFromNow(time);
    IfShown<UI_Fight>(&UI_Fight::updateRobberyEnergy);
}

void GUIUpdate::UpdateGachaTicket(std::uint16_t gachaID, std::uint16_t ticketNum) {
    const auto it = GData::mGachaSaveDic.find(gachaID);
    if (it != GData::mGachaSaveDic.end()) {
        TGachaSave save = it->second;
        save.Ticket = ticketNum;
        GData::mGachaSaveDic.insert_or_assign(gachaID, save);
    }
    RefreshGachaTop();
}

void GUIUpdate::UpdateGachaSave(std::uint16_t gachaID, std::uint16_t normalTicket, std::uint16_t rareTicket,
                                std::uint8_t gachaStep) {
    const auto it = GData::mGachaSaveDic.find(gachaID);
    if (it != GData::mGachaSaveDic.end()) {
        TGachaSave save = it->second;
        save.NormalOrderTicket = normalTicket;
        save.RareOrderTicket = rareTicket;
        save.Step = gachaStep;
        GData::mGachaSaveDic.insert_or_assign(gachaID, save);
    }
    IfShown<UI_GashaponNew>(&UI_GashaponNew::RefreshGacha);
}

void GUIUpdate::UpdateRebornWater(std::uint32_t newVal) { GData::mRoleData.rebornWater = newVal; }

void GUIUpdate::ReLoginUpdate() { IfShown<UI_TeamChange>(&UI_TeamChange::ReOpen); }

void GUIUpdate::ResetItem(std::int32_t itemID) {
    if (itemID < kGearItemsFrom || itemID > kGearItemsTo || !UI_ItemGear::IsExist()) return;
    UI_ItemGear::Inst()->SetResetFlag();
}

void GUIUpdate::RefreshItem(std::int32_t itemID) {
    if (itemID < kGearItemsFrom || itemID > kGearItemsTo || !UI_ItemGear::IsExist()) return;
    UI_ItemGear::Inst()->SetRefreshFlag();
}

void GUIUpdate::UpdateDefenceAP(std::uint16_t newVal) {
    GData::mGuildBattleData.defenceAP = newVal;
    if (UI_Defence::ExistAndVisible())
        UI_Defence::Inst()->updateDefenceAP();
    else
        IfShown<UI_QuestEntrance>(&UI_QuestEntrance::UpdateDefenceEnergy);
}

void GUIUpdate::UpdateDefendWater(std::uint8_t kind, std::uint32_t newVal) {
    (void)kind;
    GData::mRoleData.DefendWater = newVal;
    IfShown<UI_ApAdd>(&UI_ApAdd::updateWindow);
}

void GUIUpdate::UpdateMission() {
    if (UI_Mission::ExistAndVisible())
        UI_Mission::Inst()->Refresh();
    else
        IfShown<UI_MainBottom>(&UI_MainBottom::UpdateQuestHint);
}

void GUIUpdate::UpdateRobWater(std::uint8_t kind, std::uint32_t newVal) {
    if (kind == 1) GData::mPvpData.robWater1 = newVal;
    if (kind == 2) GData::mPvpData.robWaterMax = newVal;
    IfShown<UI_ApAdd>(&UI_ApAdd::updateWindow);
}

void GUIUpdate::UpdateRobStopItem(std::uint8_t kind, std::uint32_t newVal) {
    if (kind == 1) GData::mPvpData.robStop8hr = newVal;
    if (kind == 2) GData::mPvpData.robStop24hr = newVal;
    IfShown<UI_FightStop>(&UI_FightStop::updateWindow);
}

void GUIUpdate::UpdateRobStopRecTime(std::uint32_t newVal) { GData::mPvpData.robStopRecTime = SecondsFromNow(newVal); }

void GUIUpdate::UpdateCrusadeEnergy(std::uint16_t newVal) {
    GData::mPlayerCrusadeData.crusadeEnergy(newVal);
    IfShown<UI_Crusade>(&UI_Crusade::UpdateCrusadeMini);
    IfShown<UI_QuestEntrance>(&UI_QuestEntrance::UpdateCrusadeEnergy);
}

void GUIUpdate::UpdateCrusadeEnergyRecTime(std::uint16_t newVal) {
    GData::mPlayerCrusadeData.crusadeEnergyRecTime(SecondsFromNow(newVal));
    IfShown<UI_Crusade>(&UI_Crusade::UpdateCrusadeMini);
}

void GUIUpdate::UpdateCrusadeEnergyDrink(std::uint8_t kind, std::uint32_t newVal) {
    if (kind == 1) GData::mPlayerCrusadeData.crusadeEnergyDrink1 = newVal;
    if (kind == 2) GData::mPlayerCrusadeData.crusadeEnergyDrink2 = newVal;
    IfShown<UI_ApAdd>(&UI_ApAdd::updateWindow);
}

void GUIUpdate::UpdateVipRankPoint(std::uint32_t vipPoint, std::uint8_t vipRank) {
    TRoleData& role = GData::mRoleData;
    const std::uint32_t oldPoint = role.vipPoint;
    const std::uint8_t oldRank = role.vipRank;
    role.vipPoint = vipPoint;
    role.vipRank = vipRank;
    if (oldRank == 0) return;
    if (oldRank == vipRank && oldPoint == vipPoint) return;
    IfShown<UI_PrestigeNew>(&UI_PrestigeNew::UpdateUI);
    UI_PrestigePoint::SetPrestigePoint(oldRank, oldPoint);
}

void GUIUpdate::UpdateStageKey(std::uint8_t keyKind, std::uint16_t keyCount) {
    if (keyKind == 1) GData::mRoleData.stageKey1 = keyCount;
    if (keyKind == 2) GData::mRoleData.stageKey2 = keyCount;
}

void GUIUpdate::UpdateRotaryRollete(std::uint8_t totalCount, std::uint8_t currentCount, std::uint32_t nextLeft,
                                    bool updateHome) {
    (void)updateHome;
    GData::mRoleData.RotaryCountTotal = totalCount;
    GData::mRoleData.RotaryCountCurrent = currentCount;
    GData::mRoleData.RotaryNextSeconds = nextLeft;
    GData::mSecondsFromGameStart = GFunction::GetRealTimeTotalSecs();
    IfShown<UI_Home>(&UI_Home::UpdateRotaryHint);
    if (nextLeft == 0 && UI_RotaryTable::ExistAndVisible()) UI_RotaryTable::Inst()->SendEnterRotaryProtocol();
}
