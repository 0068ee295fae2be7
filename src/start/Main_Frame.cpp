// The frame step: the two clocks, then the back key through one priority list; and the quit.

#include "rules/texts/SystemTexts.h"
#include "start/Main.h"

#include "data/GData.h"
#include "engine/input/Input.h"
#include "engine/input/InputQueue.h"
#include "engine/l2d/Runtime.h"
#include "engine/runtime/Engine.h"
#include "engine/time/FrameClock.h"
#include "present/CameraEff.h"
#include "rules/GFunction.h"
#include "rules/GNotification.h"
#include "stage/GStageMgr.h"
#include "ui/battle/UI_BattleAuto.h"
#include "ui/battle/UI_ExploreSetting.h"
#include "ui/battle/UI_Result.h"
#include "ui/character/UI_CharacterInfomationMini.h"
#include "ui/character/UI_Meet.h"
#include "ui/event/UI_FirstWeekBonus.h"
#include "ui/event/UI_LoginRewardEvent.h"
#include "ui/event/UI_LoginRewardNew.h"
#include "ui/event/UI_PrestigeLoginNew.h"
#include "ui/event/UI_PrestigeLvUpNew.h"
#include "ui/event/UI_PrestigeNew.h"
#include "ui/event/UI_PrestigePoint.h"
#include "ui/frame/UI_CommonUI.h"
#include "ui/frame/UI_FilterSortCommon.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/frame/UI_MsgBoxTitle.h"
#include "ui/frame/UI_Reward.h"
#include "ui/home/UI_Home.h"
#include "ui/shop/UI_ApAdd.h"
#include "ui/shop/UI_GashaponAnime.h"
#include "ui/shop/UI_GashaponProb.h"
#include "ui/shop/UI_LuckyBagContent.h"
#include "ui/shop/UI_PayBag.h"
#include "ui/social/UI_Chat.h"
#include "ui/system/UI_Help.h"
#include "ui/system/UI_Login.h"
#include "ui/system/UI_PlayerInfomation.h"
#include "ui/system/UI_SystemAnnouncement.h"
#include "ui/tutorial/UI_NoviceTeaching.h"
#include "ui/versus/UI_DropItem.h"
#include "ui/versus/UI_TeamInfo.h"
#include "ui/versus/UI_TeamInfoFull.h"
#include "ui/versus/pvp/UI_PvpClass.h"
#include "ui/versus/teamfight/UI_TeamFightInfo.h"

namespace {

// One entry of the back key's priority list: the first whose condition holds acts, and the key is spent.
// A condition may act itself (the pages that go back on their own report whether they did).
struct BackKeyRow {
    bool (*condition)(Main&);
    void (*action)(Main&);
};

template <class Screen>
bool Shown(Main&) {
    return Screen::ExistAndVisible();
}

template <class Screen>
void Close(Main&) {
    Screen::CloseAndDestroy();
}

bool Always(Main&) { return true; }
void Nothing(Main&) {}

// The question of the home and title screens: yes runs `yes` on this Main, no cancels the question.
void AskQuit(Main& main, std::int32_t strID, void (Main::*yes)(const Main::IntArray&)) {
    main.mIsQuit = true;
    const engine::Ref<Main> self(&main);
    UI_MsgBox::Inst()->ShowTwoBtnMsg(
        strID,
        [self, yes](const Main::IntArray& pra) {
            if (Main* m = self.get()) (m->*yes)(pra);
        },
        [self](const Main::IntArray& pra) {
            if (Main* m = self.get()) m->CancelQuit(pra);
        },
        true, {});
}

constexpr BackKeyRow kBackKeyRows[] = {
    /*  1 */ {Shown<UI_MsgBox>, [](Main&) { UI_MsgBox::Inst()->EscBack(); }},
    /*  2 */ {Shown<UI_MsgBoxTitle>, [](Main&) { UI_MsgBoxTitle::Inst()->EscBack(); }},
    /*  3 */ {Shown<UI_CommonUI>, Close<UI_CommonUI>},
    /*  4 */
    {[](Main&) {
         if (!UI_Help::ExistAndVisible()) return false;
         const UI_Help::EHelpType type = UI_Help::Inst()->HelpOpenType;
         return type == UI_Help::EHelpType::AVG || type == UI_Help::EHelpType::BATTLE;
     },
     Close<UI_Help>},
    /*  5 */ {Shown<UI_FilterSortCommon>, Close<UI_FilterSortCommon>},
    /*  6 */ {Shown<UI_Result>, [](Main&) { UI_Result::Inst()->CloseUI(); }},
    /*  7 */ {Shown<UI_PayBag>, Close<UI_PayBag>},
    /*  8 */ {Shown<UI_Reward>, [](Main&) { UI_Reward::Inst()->CloseUIReward(); }},
    /*  9 */ {Shown<UI_CharacterInfomationMini>, Close<UI_CharacterInfomationMini>},
    // The back key cancels the bag window's pick: it must never claim an item the player did not confirm.
    /* 10 */ {Shown<UI_LuckyBagContent>, [](Main&) { UI_LuckyBagContent::Inst()->OnClickCloseBtn(); }},
    /* 11 */ {Shown<UI_GashaponProb>, [](Main&) { UI_GashaponProb::Inst()->CloseUI(nullptr); }},
    /* 12 */
    {[](Main&) {
         return UI_PvpClass::ExistAndVisible() && UI_PvpClass::Inst()->ClassPage == UI_PvpClass::EClassPage::Challenge;
     },
     [](Main&) { UI_PvpClass::Inst()->clickGiveUp(nullptr); }},
    /* 13 */
    {[](Main&) { return UI_PrestigeNew::ExistAndVisible() && UI_PrestigeNew::Inst()->IsVipPowerOpen; },
     [](Main&) { UI_PrestigeNew::Inst()->CloseVipPower(nullptr); }},
    /* 14 */ {Shown<UI_PrestigeLoginNew>, [](Main&) { UI_PrestigeLoginNew::Inst()->ClickedOk(nullptr); }},
    /* 15 */ {Shown<UI_PrestigeLvUpNew>, [](Main&) { UI_PrestigeLvUpNew::Inst()->ClickedOk(nullptr); }},
    /* 16 */ {Shown<UI_PrestigePoint>, [](Main&) { UI_PrestigePoint::Inst()->clickedOk(nullptr); }},
    /* 17 */ {Shown<UI_FirstWeekBonus>, [](Main&) { UI_FirstWeekBonus::Inst()->OnClickCloseBtn(nullptr); }},
    // A gacha animation or a first meeting plays to its end: the key is spent on nothing.
    /* 18 */ {[](Main&) { return UI_GashaponAnime::ExistAndVisible() || UI_Meet::ExistAndVisible(); }, Nothing},
    // The chat is a second-level page of the bottom bar; without the bar there is no page to leave (and making
    // one here would put up a bar nobody asked for).
    /* 19 */
    {Shown<UI_Chat>,
     [](Main&) {
         if (UI_MainBottom::IsExist()) UI_MainBottom::Inst()->closeLvBPage();
     }},
    /* 20 */ {Shown<UI_PlayerInfomation>, Close<UI_PlayerInfomation>},
    /* 21 */ {Shown<UI_ApAdd>, [](Main&) { UI_ApAdd::Inst()->EscBack(); }},
    /* 22 */ {Shown<UI_LoginRewardNew>, [](Main&) { UI_LoginRewardNew::Inst()->EscBack(); }},
    /* 23 */ {Shown<UI_LoginRewardEvent>, [](Main&) { UI_LoginRewardEvent::Inst()->ClickedOk(nullptr); }},
    /* 24 */ {Shown<UI_BattleAuto>, [](Main&) { UI_BattleAuto::Inst()->CloseUI(false); }},
    /* 25 */
    // As its close button: after login the close lets the pay-bag offers that wait for the bulletin go on.
    {Shown<UI_SystemAnnouncement>, [](Main&) { UI_SystemAnnouncement::Inst()->OnClickClose(nullptr); }},
    /* 26 */ {Shown<UI_TeamInfo>, [](Main&) { UI_TeamInfo::Inst()->CloseTeamInfo(); }},
    /* 27 */ {Shown<UI_TeamInfoFull>, [](Main&) { UI_TeamInfoFull::Inst()->BtnCloseClick(); }},
    /* 28 */ {Shown<UI_DropItem>, [](Main&) { UI_DropItem::Inst()->ClickedClose(nullptr); }},
    /* 29 */ {Shown<UI_TeamFightInfo>, [](Main&) { UI_TeamFightInfo::Inst()->ClickedCancel(nullptr); }},
    // The bottom bar and the home screen go back a page themselves; when they had nowhere to go, the key falls
    // through to the question below.
    /* 30 */ {[](Main&) { return UI_MainBottom::ExistAndVisible() && UI_MainBottom::Inst()->EscBack(); }, Nothing},
    /* 31 */ {[](Main&) { return UI_Home::ExistAndVisible() && UI_Home::Inst()->EscBack(); }, Nothing},
    /* 32 */ {[](Main& main) { return main.mIsQuit; }, [](Main& main) { main.CancelQuit({}); }},
    /* 33 */ {Shown<UI_Home>, [](Main& main) { AskQuit(main, SystemTexts::BackToTitleAsk, &Main::BackToTitle); }},
    /* 34 */
    {[](Main&) { return UI_Login::ExistAndVisible() && UI_Login::Inst()->IsShowLogoOK; },
     [](Main& main) { AskQuit(main, SystemTexts::QuitAsk, &Main::QuitGame); }},
    /* 35 */ {Always, [](Main& main) { main.mIsQuit = false; }},
};

// The tutorial and the start of a stage own the back key.
bool BackKeyTaken() {
    if (UI_NoviceTeaching::ExistAndVisible() && UI_NoviceTeaching::Inst()->EscBack()) return true;
    if (GData::mIsNovice) return true;
    return UI_ExploreSetting::ExistAndVisible() && UI_ExploreSetting::Inst()->mIsEnterStage;
}

}  // namespace

void Main::update() {
    GFunction::UpdateGameSec();
    // Figures animate on the game clock.
    engine::l2d::setUserTimeMSec(GData::mGameMSec);

    if (!engine::input().keyDown(engine::Key::Escape)) return;
    if (BackKeyTaken()) return;
    for (const BackKeyRow& row : kBackKeyRows) {
        if (row.condition(*this)) {
            row.action(*this);
            return;
        }
    }
}

void Main::CancelQuit(const IntArray&) { mIsQuit = false; }

void Main::QuitGame(const IntArray&) {
    GStageMgr::ChkSaveStage();
    UI_FilterSortCommon::SaveSortData();
    // Only the pause schedules the search-team notice.
    GNotification::ScheduleNotification();
    GNotification::ScheduleFeastNotification();
    const engine::Ref<Main> self(this);
    CameraEff::Inst()->StartEff(ENewCamEffect::FadeOut, 0.0f, [self] {
        // The quit asked for stands even when this component has gone meanwhile.
        if (Main* m = self.get())
            m->DoQuitGame();
        else
            engine::ctx().requestQuit();
    });
}

void Main::DoQuitGame() { engine::ctx().requestQuit(); }
