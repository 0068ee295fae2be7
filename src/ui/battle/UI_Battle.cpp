/*
 * Keeps the battle screen's shared state, steps it each frame and takes the members' orders. The
 * battle rules reach it through function pointers filled while the program starts, and the banner
 * and round ports set their state before they touch a widget, so a battle also runs with no loaded
 * screen. The opening leads from the victory text through the fight-start effect and the wave and
 * boss banners to FirstDoFire and UIport_SetRoundStart; TickBanners moves it on as each time runs
 * out. The state is static and outlives a battle, so ResetBattleScreen has to clear it between two
 * of them.
 */
#include "ui/battle/UI_Battle.h"

#include "app/BattleCalls.h"
#include "app/BattleConst.h"
#include "app/BattleLog.h"
#include "battle/AI.h"
#include "battle/BattleCharCtrl.h"
#include "battle/BattlePhaseCtrl.h"
#include "battle/BattleSys.h"
#include "battle/BattleTalk.h"
#include "battle/OnCollide.h"
#include "data/GData.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/scene/World.h"
#include "engine/text/Format.h"
#include "engine/text/Utf.h"
#include "engine/time/FrameClock.h"
#include "engine/widgets/EventListener.h"
#include "present/AudioSys.h"
#include "present/ModelAnimController.h"
#include "present/MusicBox.h"
#include "rules/GFunction.h"
#include "ui/common/Com_AutoClose.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <algorithm>
#include <cmath>

namespace UI_Battle_cpp {

// The banners' times, in game seconds.
constexpr float Time_VictoryConditions = 2.0f;
// With two or more waves this effect and the wave banner start in the same call, and since both
// last 1.5 s they go down on the same frame.
constexpr float Time_StartFireEffect = 1.5f;
constexpr float Time_WaveText = 1.5f;
constexpr float Time_BossTime = 3.0f;
// The finish view takes a touch this long after it opened.
constexpr float Time_FinishTouch = 1.5f;
// The boss banner plays the music at this share of the player's volume.
constexpr float BOSS_MUSIC_SHARE = 0.3f;

// The battle shows itself through this screen, which it reaches through the calls set here.
[[maybe_unused]] const bool kBattleScreenCallsSet = (
    BattleScreenCalls::sUIport_Start_Control = &UI_Battle::UIport_Start_Control,
    BattleScreenCalls::sUIport_WaveControl = &UI_Battle::UIport_WaveControl,
    BattleScreenCalls::sUIport_SetRoundStart = &UI_Battle::UIport_SetRoundStart,
    BattleScreenCalls::sUIport_Switch_AttackCheck = &UI_Battle::UIport_Switch_AttackCheck,
    BattleScreenCalls::sUIport_SetBattleTimeBar = &UI_Battle::UIport_SetBattleTimeBar,
    BattleScreenCalls::sUIport_TimeStopControl = &UI_Battle::UIport_TimeStopControl,
    BattleScreenCalls::sUIport_GameFinishView = &UI_Battle::UIport_GameFinishView,
    BattleScreenCalls::sDeployModel = &UI_Battle::DeployModel, BattleScreenCalls::smecaSwitch = &UI_Battle::mecaSwitch,
    BattleScreenCalls::sOnClick_CharacterBox_Attack = &UI_Battle::OnClick_CharacterBox_Attack,
    BattleScreenCalls::sUIport_Def = &UI_Battle::UIport_Def,
    BattleScreenCalls::sUIport_BigAttack = &UI_Battle::UIport_BigAttack,
    BattleScreenCalls::sUIport_UpdateBoxData_All = &UI_Battle::UIport_UpdateBoxData_All,
    BattleScreenCalls::sUIport_UpdateBoxData_One = &UI_Battle::UIport_UpdateBoxData_One,
    BattleScreenCalls::sUiport_UpdateBuffStateAll = &UI_Battle::Uiport_UpdateBuffStateAll,
    BattleScreenCalls::sUIport_EnemyHpBarControl_All = &UI_Battle::UIport_EnemyHpBarControl_All,
    BattleScreenCalls::sUIport_EnemyHpBarControl_One = &UI_Battle::UIport_EnemyHpBarControl_One,
    BattleScreenCalls::sUIport_EnemyHpBarRemove_One = &UI_Battle::UIport_EnemyHpBarRemove_One,
    BattleScreenCalls::sUIport_ComboReStart = &UI_Battle::UIport_ComboReStart,
    BattleScreenCalls::sUIport_ComboRunChange = &UI_Battle::UIport_ComboRunChange,
    BattleScreenCalls::sUIport_ComboCountGet = &UI_Battle::UIport_ComboCountGet,
    BattleScreenCalls::sUIport_CloseTouch = &UI_Battle::UIport_CloseTouch,
    BattleScreenCalls::sUIport_UpdateTurnNum = &UI_Battle::UIport_UpdateTurnNum,
    BattleScreenCalls::sUIport_UpdateWaveNum = &UI_Battle::UIport_UpdateWaveNum,
    BattleScreenCalls::sUIport_CharacterBoxStateSet = &UI_Battle::UIport_CharacterBoxStateSet,
    BattleScreenCalls::sUIport_CharacterBoxMaxSkill = &UI_Battle::UIport_CharacterBoxMaxSkill,
    BattleScreenCalls::sUI_port_CharacterBoxMaxSkillReStart = &UI_Battle::UI_port_CharacterBoxMaxSkillReStart,
    BattleScreenCalls::sUIport_SetFirePower = &UI_Battle::UIport_SetFirePower,
    BattleScreenCalls::sUIport_SetMemberCdTime = &UI_Battle::UIport_SetMemberCdTime,
    BattleScreenCalls::sUIport_SetMemberComboCount = &UI_Battle::UIport_SetMemberComboCount,
    BattleScreenCalls::sUIport_RushModeControl = &UI_Battle::UIport_RushModeControl,
    BattleScreenCalls::sUIport_AutoBattle = &UI_Battle::UIport_AutoBattle,
    BattleScreenCalls::sUIport_BackGroundControl = &UI_Battle::UIport_BackGroundControl,
    BattleScreenCalls::sUIport_DamageNumber_Control = &UI_Battle::UIport_DamageNumber_Control,
    BattleScreenCalls::sUIport_DropCrystal = &UI_Battle::UIport_DropCrystal,
    BattleScreenCalls::sUIport_DropItemBox = &UI_Battle::UIport_DropItemBox,
    BattleScreenCalls::sUIport_PrintSimpleAvg = &UI_Battle::UIport_PrintSimpleAvg,
    BattleScreenCalls::sUIport_PrintBigAttack = &UI_Battle::UIport_PrintBigAttack,
    BattleScreenCalls::sUIport_TipLable_Ptrint = &UI_Battle::UIport_TipLable_Ptrint,
    BattleScreenCalls::sUIport_CloseAllWindow = &UI_Battle::UIport_CloseAllWindow,
    BattleScreenCalls::sUIport_UseItemDataUpdate = &UI_Battle::UIport_UseItemDataUpdate,
    BattleScreenCalls::sCloseItemMsg = &UI_Battle::CloseItemMsg,
    BattleScreenCalls::sBossStateClose = &UI_Battle::BossStateClose,
    BattleScreenCalls::sInfo_BossState_BaseData = &UI_Battle::Info_BossState_BaseData,
    BattleScreenCalls::sBigAttack_Object_Active = &UI_Battle::BigAttack_Object_Active,
    BattleScreenCalls::sConnectAttackSup_Active = &UI_Battle::ConnectAttackSup_Active,
    BattleScreenCalls::sUIport_ComboControl = &UI_Battle::UIport_ComboControl,
    BattleScreenCalls::sUIport_UpdateBuffState = &UI_Battle::UIport_UpdateBuffState,
    BattleScreenCalls::sInfo_BossState_StateSet = &UI_Battle::Info_BossState_StateSet,
    BattleScreenCalls::sUIport_BackGroundDarkControl = &UI_Battle::UIport_BackGroundDarkControl,
    BattleScreenCalls::sUIport_TipUseItemMsg_Open = &UI_Battle::UIport_TipUseItemMsg_Open,
    BattleScreenCalls::sUIport_ShowChatMsg = &UI_Battle::UIport_ShowChatMsg,
    BattleScreenCalls::sUIport_UseItemEffectPlay = &UI_Battle::UIport_UseItemEffectPlay,
    BattleScreenCalls::sUIport_SystemLabel = &UI_Battle::UIport_SystemLabel,
    BattleScreenCalls::sUIport_SystemWaitTime = &UI_Battle::UIport_SystemWaitTime,
    BattleScreenCalls::sUIport_ConnectLock = &UI_Battle::UIport_ConnectLock,
    BattleScreenCalls::sUIport_ConnectAttackSup = &UI_Battle::UIport_ConnectAttackSup,
    BattleScreenCalls::sIsExist = [] { return UI_Battle::IsExist(); },
    BattleScreenCalls::sExistAndVisible = [] { return UI_Battle::ExistAndVisible(); },
    BattleScreenCalls::sCloseAndDestroy = [] { UI_Battle::CloseAndDestroy(); },
    BattleScreenCalls::sShow = [](bool isShow) { UI_Battle::Inst()->Show(isShow); },
    BattleScreenCalls::sScreenObject = []() -> engine::SceneObject* { return &UI_Battle::Inst()->object(); },
    BattleScreenCalls::sSetStageRoundMask = [](bool isOpen) { UI_Battle::Inst()->SetStageRoundMask(isOpen); },
    BattleScreenCalls::sStopStageRound = [] { UI_Battle::Inst()->StopStageRound(); },
    BattleScreenCalls::sItemMsgOpen = [] { return UI_Battle::mItemMsg.open; },
    BattleScreenCalls::sMainCamera = []() -> const engine::Camera* { return UI_Battle::mMainCamera.get(); }, true);

// Without an audio system the sound's id goes to the battle log instead, so a silent run still
// records which sounds were due.
void PlaySound(std::int32_t id) {
    if (AudioSys::IsExist())
        AudioSys::Inst()->PlaySound(id);
    else
        BattleLog::add(BattleLogKind::Sound, {}, {double(id)});
}

// Lowers a banner's time; true on the frame it goes down.
bool Tick(UI_Battle::Banner& banner, float deltaTime) {
    // A banner that is down is left alone, so true comes once for each showing. The end is reached
    // at zero, not below it: 1.5 s in frames of 0.5 s goes 1.0, 0.5, 0.0 and reports true on the
    // third frame.
    if (!banner.shown) return false;
    banner.left -= deltaTime;
    if (banner.left > 0.0f) return false;
    banner.shown = false;
    return true;
}

// Showing a banner that is already up starts its time again from the full length.
void Show(UI_Battle::Banner& banner, float seconds) {
    banner.shown = true;
    banner.left = seconds;
}

// The tutorial shows the round time only at these steps of script 205, and all through script 206.
bool TutorialShowsRoundTime() {
    // clang-format off
    static constexpr std::int32_t kSteps[] = {205037, 205040, 205048, 205050, 205052, 205053, 205054, 205055,
                                              20505501, 20505502, 205056};
    // clang-format on
    for (std::int32_t step : kSteps)
        if (UI_NoviceTeaching::CheckStep(205, step) == 2) return true;
    return UI_NoviceTeaching::CheckStep(206, -1) > 0;
}

// The loaded screen, or null: the battle rules also run without one.
UI_Battle* Screen() { return UI_Battle::IsExist() && UI_Battle::Inst()->mSetReady ? UI_Battle::Inst() : nullptr; }

// A widget of one of the loaded screen's panels.
template <class Panel>
void SetShown(Panel UI_Battle::*panel, UI_Battle::Obj Panel::*field, bool on) {
    // The first pointer picks the panel inside the screen, the second the widget inside that
    // panel. With no loaded screen or an empty widget nothing happens, so the callers below need
    // no checks of their own.
    if (UI_Battle* s = Screen())
        if (engine::SceneObject* obj = ((s->*panel).*field).get()) obj->setActive(on);
}

template <class Panel>
void SetText(Panel UI_Battle::*panel, engine::Ref<engine::Label> Panel::*field, const std::u16string& text) {
    if (UI_Battle* s = Screen())
        if (engine::Label* label = ((s->*panel).*field).get()) label->setText(text);
}

}  // namespace UI_Battle_cpp

namespace UI_Battle_cpp {

// The screens below the battle close this one through the call set here.
[[maybe_unused]] const bool kBattleCallsSet = (BattleCalls::sCloseBattleScreen = &UI_Battle::CloseAndDestroy, true);

}  // namespace UI_Battle_cpp

// Both flags read false until their initialisers have run, because static storage starts at zero;
// the comma operator then gives each the closing true after its last assignment.
bool UI_Battle::BattleScreenCallsSet() {
    return UI_Battle_cpp::kBattleScreenCallsSet && UI_Battle_cpp::kBattleCallsSet;
}

// Logs a step's name and numbers. The ports call it whether or not a screen is loaded, so the log
// follows the battle's course in both cases.
void UI_Battle::Port(std::string_view name, std::initializer_list<double> numbers) { BattleLog::screen(name, numbers); }

// Puts the values that outlive a battle back to their start. It works on state alone and shows or
// hides no widget. A new static field that a battle changes needs its line here, or its last value
// leaks into the next battle.
void UI_Battle::ResetBattleScreen() {
    BattleState = BattleControlState::StartPrepare;
    OneWhoFirstRound = WhoRound_We;
    mCheckFinish = false;
    PrepareTime_Now = 0;
    UI_BattleInfoLinesPanel::PrepareTime_Max = 0;
    UI_BattleInfoLinesPanel::mPrepareTimeRun = false;
    mRireTimeHaveAttack = false;
    mPrepareTimeRun_Connect = false;
    UI_BattleInfoLinesPanel::mPrepareTimeEnd_Connect = 0;
    UI_BattleInfoLinesPanel::mTimeLabelShown = false;
    // Undoes a time stop that the last battle may have left on; otherwise the cool-downs of the
    // next one would stand still from its first frame.
    mCdTimeRun = true;
    // While this is false update() does nothing, so neither the screen nor the battle rules step
    // until it is set again.
    isLoadComplete = false;
    UI_BattleOpeningBanners::mOneWaveHaveBoss = false;
    UI_BattleOpeningBanners::mRoundTextTime = 0;
    mTouchClosed = false;
    UI_BattleButtonsPanel::mButtonsOn = false;
    UI_BattleOpeningBanners::mInfo_Start1_VictoryConditions = {};
    UI_BattleOpeningBanners::mInfo_Start2_FightingBeganEffects = {};
    UI_BattleOpeningBanners::mInfo_Wave = {};
    UI_BattleOpeningBanners::mInfo_BossEffects = {};
    UI_BattleOpeningBanners::mWaveHaveBoss = false;
    UI_BattleOpeningBanners::mVictoryText.clear();
    mFinishKind = 0;
    mFinishViewTime = 0;
    mComboCount = 0;
    mItemMsg = {};
    mBigAttackLockTime = 0;
    UI_BattleCutInPanel::mBigAttackPrintTime = 0;
    // The fighter whose detail panel was open belongs to the battle that ended.
    BossState_NowIndex = BattleConst::STAND_IDX_NULL;
    // A battle can end while the boss banner is up, and then TickBanners no longer brings the
    // music back. The call does nothing when the volume was not lowered.
    RestoreBossVolume();
}

// ---- banners and rounds ----

void UI_Battle::UIport_Start_Control(const std::u16string& VictoryText, bool _OneWaveHaveBoss, int WhoFirstRound) {
    // Starts the opening. Left alone it takes about 2.0 s of victory text and 1.5 s of fight-start
    // effect before the first round is set, 3.5 s together; a boss banner adds 3.0 s and makes it
    // 6.5 s. The wave banner adds nothing at the start, since it runs beside the effect.
    Port("UIport_Start_Control", {_OneWaveHaveBoss ? 1.0 : 0.0, double(WhoFirstRound)});
    UI_BattleOpeningBanners::mOneWaveHaveBoss = _OneWaveHaveBoss;
    // Kept until the banners are through: FirstDoFire hands it to UIport_SetRoundStart.
    OneWhoFirstRound = WhoFirstRound;
    UI_BattleOpeningBanners::mVictoryText = VictoryText;
    BattleState = BattleControlState::StartPrepare;
    UI_Battle_cpp::Show(UI_BattleOpeningBanners::mInfo_Start1_VictoryConditions, UI_Battle_cpp::Time_VictoryConditions);
    if (UI_Battle* s = UI_Battle_cpp::Screen()) {
        if (engine::SceneObject* banner = s->mOpeningBanners.mInfo_Start1_Object.get()) {
            banner->setActive(true);
            if (auto* text = FindUnder(banner, "VictoryConditions"))
                if (auto* label = text->getComponent<engine::Label>()) label->setText(VictoryText);
            // A tap opens the fight at once; the banner's own time then finds it gone.
            engine::EventListener::get(*banner).onClick = [](engine::SceneObject*) { OpenFireStartEffect(); };
        }
        // The round time stays hidden during the opening; RoundStartWidgets shows it again when a
        // timed round of the player's starts.
        UI_Battle_cpp::SetShown(&UI_Battle::mInfoLinesPanel, &UI_BattleInfoLinesPanel::mInfo_RoundTime, false);
    }
}

// Reached in two ways, from a tap on the victory text and from TickBanners when that text's time
// is over.
void UI_Battle::OpenFireStartEffect() {
    // A tap during the wait already hid the banner: the fight starts once.
    if (UI_BattleOpeningBanners::mInfo_Start2_FightingBeganEffects.shown) return;
    // Clearing the time matters as much as hiding the widget. After a tap at 0.2 s the first
    // banner would still have 1.8 s to run, while the effect opened here lasts 1.5 s; the old time
    // would run out 0.3 s after the effect was gone, when the check above no longer holds, and
    // open the fight again.
    UI_BattleOpeningBanners::mInfo_Start1_VictoryConditions = {};
    UI_Battle_cpp::SetShown(&UI_Battle::mOpeningBanners, &UI_BattleOpeningBanners::mInfo_Start1_Object, false);
    UI_Battle_cpp::SetShown(&UI_Battle::mOpeningBanners, &UI_BattleOpeningBanners::mInfo_Start2_Object, true);
    Port("OpenFireStartEffect");
    UI_Battle_cpp::Show(UI_BattleOpeningBanners::mInfo_Start2_FightingBeganEffects,
                        UI_Battle_cpp::Time_StartFireEffect);
    UI_Battle_cpp::PlaySound(101);
    // With several waves the wave banner runs together with the fight-start effect.
    if (BattleSys::maxWave() >= 2) UIport_WaveControl(UI_BattleOpeningBanners::mOneWaveHaveBoss);
}

// Announces a wave, then leads to the boss banner or straight to the first round. With several
// waves it is called beside the fight-start effect, with a single wave only after that effect has
// ended, because there the next stage follows at once.
void UI_Battle::UIport_WaveControl(bool HaveBoss) {
    Port("UIport_WaveControl", {HaveBoss ? 1.0 : 0.0, double(BattleSys::nowWave()), double(BattleSys::maxWave())});
    UIport_AllMemberCDReset();
    // A single wave gets no wave banner: the boss banner or the round opens within this call.
    if (BattleSys::maxWave() < 2) {
        if (HaveBoss)
            OpenBossEffect();
        else
            FirstDoFire();
        return;
    }
    UI_Battle_cpp::PlaySound(101);
    // Member attacks need Rire_Time, so this state holds them back until the round banner has
    // ended.
    BattleState = BattleControlState::StartPrepare;
    // The choice between boss banner and round falls only when the wave banner ends, so the answer
    // waits here for TickBanners.
    UI_BattleOpeningBanners::mWaveHaveBoss = HaveBoss;
    UI_Battle_cpp::Show(UI_BattleOpeningBanners::mInfo_Wave, UI_Battle_cpp::Time_WaveText);
    UI_Battle_cpp::SetShown(&UI_Battle::mOpeningBanners, &UI_BattleOpeningBanners::mInfo_Wave_Object, true);
    UI_Battle_cpp::SetText(&UI_Battle::mOpeningBanners, &UI_BattleOpeningBanners::mWave_Now,
                           engine::text::toUtf16(std::to_string(BattleSys::nowWave())));
    UI_Battle_cpp::SetText(&UI_Battle::mOpeningBanners, &UI_BattleOpeningBanners::mWave_Max,
                           engine::text::toUtf16(std::to_string(BattleSys::maxWave())));
}

// Shows the boss banner for 3.0 s and lowers the music meanwhile. TickBanners ends it, brings the
// music back and opens the round.
void UI_Battle::OpenBossEffect() {
    Port("OpenBossEffect");
    UI_Battle_cpp::Show(UI_BattleOpeningBanners::mInfo_BossEffects, UI_Battle_cpp::Time_BossTime);
    UI_Battle_cpp::SetShown(&UI_Battle::mOpeningBanners, &UI_BattleOpeningBanners::mInfo_BossEffects_Object, true);
    UI_Battle_cpp::PlaySound(163);
    // The music ducks on the playing source only: the player's saved music volume is never touched.
    UI_BattleOpeningBanners::mLastBGM_Vol = AudioSys::IsExist() ? AudioSys::Inst()->BGMVol() : 1.0f;
    // Marks the music as lowered, so that RestoreBossVolume acts once, whether the banner ends by
    // its time or a reset cuts it short. With a saved volume of 0.5 the source plays at 0.5 * 0.3
    // = 0.15.
    mBossVolumeDucked = true;
    if (MusicBox::IsExist())
        MusicBox::Inst()->ChangeVolume(UI_BattleOpeningBanners::mLastBGM_Vol * UI_Battle_cpp::BOSS_MUSIC_SHARE);
}

void UI_Battle::RestoreBossVolume() {
    // Without a lowered volume there is nothing to undo; a reset with no boss banner up must leave
    // the music as it is.
    if (!mBossVolumeDucked) return;
    mBossVolumeDucked = false;
    // The player may have moved the slider meanwhile: the saved volume is the one to return to.
    const float volume = AudioSys::IsExist() ? AudioSys::Inst()->BGMVol() : UI_BattleOpeningBanners::mLastBGM_Vol;
    if (MusicBox::IsExist()) MusicBox::Inst()->ChangeVolume(volume);
}

// The common end of each way through the opening banners. The boxes are brought up to date before
// the round starts.
void UI_Battle::FirstDoFire() {
    UIport_UpdateBoxData_All();
    UIport_SetRoundStart(OneWhoFirstRound);
}

// Opens a round for either side: tells the phase control, resets the cool-downs, sets buttons,
// bars and timer, and puts up the round banner. Orders are not taken yet; TickBanners hands the
// round over when the banner's time is out.
void UI_Battle::UIport_SetRoundStart(int WhoRound) {
    Port("UIport_SetRoundStart", {double(WhoRound)});
    BattleState = BattleControlState::StartPrepare;
    BattlePhaseCtrl::newTurnStart(WhoRound == WhoRound_We);
    // From here on the field holds the side of the present round, not just of the first one.
    // TickBanners reads it at the banner's end to choose between Enemy_Round and Rire_Time.
    OneWhoFirstRound = WhoRound;
    UIport_AllMemberCDReset();
    // Clears the mark that a member acted in the round before. When it was set, this also stops
    // the game-time timer and frees the change and item buttons, which RoundStartWidgets then sets
    // for the side whose round it is.
    UIport_Switch_AttackCheck(false);
    UIport_EnemyHpBarControl_All(WhoRound == WhoRound_We);
    UI_BattleButtonsPanel::mButtonsOn = WhoRound == WhoRound_We;
    UI_BattleInfoLinesPanel::mTimeLabelShown =
        WhoRound == WhoRound_We && (BattleSys::isBattleTime() || BattleSys::isBattleTimeReal());
    if (UI_Battle* s = UI_Battle_cpp::Screen()) s->RoundStartWidgets(WhoRound);
    UIport_Print_Round(WhoRound);
    // The timer is filled before the label is drawn; in the other order the label would show what
    // was left of the last round.
    UIport_SetBattleTimeBar();
    UIport_RoundTime_Control();
    // Starts the countdown of the round banner. When it is set from within TickBanners, it loses
    // no time before the next frame.
    UI_BattleOpeningBanners::mRoundTextTime = Time_ClearRoundTextTime;
    // The tutorial's hooks for a round start are tried in the order listed, and the first one that
    // accepts ends the search, so one round start runs at most one of them.
    if (GData::mIsNovice) {
        // clang-format off
        static constexpr std::pair<std::int32_t, std::int32_t> kHooks[] = {
            {201, 1}, {201, 8}, {201, 9}, {205, 522}, {220, 220011}, {220, 220016}};
        // clang-format on
        for (const auto& [script, step] : kHooks)
            if (UI_NoviceTeaching::CheckNovice(script, step)) break;
    }
}

// Sets the loaded screen's widgets for the side whose round starts: in the enemy's round the task
// point, the skill detail, the dotted line and the round time go away and the three buttons are
// masked.
void UI_Battle::RoundStartWidgets(int WhoRound) {
    const bool mine = WhoRound == WhoRound_We;
    Info_Menu_OpenClose(false);
    if (!mine) {
        for (engine::SceneObject* obj : {mInputPanel.mDoTaskPoint.get(), mInputPanel.mInfo_BigAttackDetailPrint.get(),
                                         mInputPanel.mDottedline_Object.get(), mInfoLinesPanel.mInfo_RoundTime.get()})
            if (obj) obj->setActive(false);
    } else if (mInfoLinesPanel.mInfo_RoundTime && (BattleSys::isBattleTime() || BattleSys::isBattleTimeReal())) {
        mInfoLinesPanel.mInfo_RoundTime->setActive(true);
    }
    EnemyHpBarActivityAll(mine);
    for (engine::SceneObject* button :
         {mButtonsPanel.mButton_Change.get(), mButtonsPanel.mButton_Item.get(), mButtonsPanel.mButton_Over.get()})
        ButtonMaskControl(button, mine);
    if (mine && GData::mIsNovice && UI_NoviceTeaching::CheckStep(221, 221006) == 2) {
        mButtonsPanel.mCanChange_Start = true;
        ButtonMaskControl(mButtonsPanel.mButton_Change.get(), true);
    }
}

// Shows or hides the enemies' bars together. An enemy that is missing or has less than 1 Hp_Now
// gets no bar even when the bars are switched on.
void UI_Battle::EnemyHpBarActivityAll(bool eSwi) {
    for (auto& [seat, bar] : mStatusPanel.mEnemyHpS) {
        // Seats below MAX_PEOPLE_NUM belong to the members, the same range StepScreen walks in
        // BattleTeam, so their bars are left alone here.
        if (seat < BattleConst::MAX_PEOPLE_NUM || !bar.rootObject) continue;
        const TCharacter_BattleData* enemy = BattleSys::charData(static_cast<std::uint8_t>(seat));
        const bool show = eSwi && enemy && enemy->Hp_Now >= 1;
        bar.rootObject->setActive(show);
        // Up for the whole round.
        if (show && bar.componentClass) bar.componentClass->Set_CancelCloseTime();
    }
}

// Shows the banner of one side and hides the other's. TickBanners takes both down when the round
// banner's time is over.
void UI_Battle::UIport_Print_Round(int WhoRound) {
    UI_Battle_cpp::PlaySound(101);
    Port("UIport_Print_Round", {double(WhoRound)});
    UI_Battle_cpp::SetShown(&UI_Battle::mFieldPanel, &UI_BattleFieldPanel::mRoundObject_Enemy,
                            WhoRound == WhoRound_Enemy);
    UI_Battle_cpp::SetShown(&UI_Battle::mFieldPanel, &UI_BattleFieldPanel::mRoundObject_We, WhoRound == WhoRound_We);
}

// Records whether a member has acted in this round. Only a change does something, so a second
// order in the same round neither logs again nor sets the buttons anew.
void UI_Battle::UIport_Switch_AttackCheck(bool TrueToHaveAttack) {
    if (TrueToHaveAttack == mRireTimeHaveAttack) return;
    mRireTimeHaveAttack = TrueToHaveAttack;
    // The game-time timer counts only while this is set, so in the player's round no time is lost
    // before this port is called with true.
    UI_BattleInfoLinesPanel::mPrepareTimeRun = TrueToHaveAttack;
    Port("UIport_Switch_AttackCheck", {TrueToHaveAttack ? 1.0 : 0.0});
    // Once a member has acted, the round's members and items are settled.
    if (UI_Battle* s = UI_Battle_cpp::Screen()) {
        s->ButtonMaskControl(s->mButtonsPanel.mButton_Change.get(), !TrueToHaveAttack);
        s->ButtonMaskControl(s->mButtonsPanel.mButton_Item.get(), !TrueToHaveAttack);
    }
}

// Fills the round timer. Both kinds of timer share PrepareTime_Now; the real-time one also needs a
// moment at which it ends.
void UI_Battle::UIport_SetBattleTimeBar() {
    PrepareTime_Now = BattleConst::CONNECT_TURN_TIME;
    UI_BattleInfoLinesPanel::PrepareTime_Max = BattleConst::CONNECT_TURN_TIME;
    if (BattleSys::isBattleTimeReal()) {
        // An end moment is kept rather than a remainder, so the time left is always worked out
        // from the clock and slow or skipped frames do not lengthen the round.
        UI_BattleInfoLinesPanel::mPrepareTimeEnd_Connect =
            GFunction::GetRealTimeTotalSecs() + BattleConst::CONNECT_TURN_TIME;
        mPrepareTimeRun_Connect = true;
    }
}

// False stops the cool-downs and the game-time round timer in StepScreen. Banners, talk lines and
// the real-time timer go on.
void UI_Battle::UIport_TimeStopControl(bool timeSwi) {
    mCdTimeRun = timeSwi;
    Port("UIport_TimeStopControl", {timeSwi ? 1.0 : 0.0});
}

// Opens the finish view: kind 1 shows the win, 2 the loss, 3 the defence picture. Zero stands for
// no finish view, so neither TickBanners counts its time nor OnFinishViewTouch takes a touch then.
void UI_Battle::UIport_GameFinishView(std::uint8_t kind) {
    Port("UIport_GameFinishView", {double(kind)});
    // Set before the screen is asked for, so that OnFinishViewTouch also works in a battle without
    // a loaded screen.
    mFinishKind = kind;
    mFinishViewTime = 0;
    UI_Battle* s = UI_Battle_cpp::Screen();
    if (!s) return;
    const UI_BattleFinishBanner& banner = s->mFinishBanner;
    if (engine::SceneObject* win = banner.mBattleGameFinish_Win.get()) win->setActive(kind == 1);
    if (engine::SceneObject* lose = banner.mBattleGameFinish_Lose.get()) lose->setActive(kind == 2);
    if (engine::SceneObject* defence = banner.mBattleGameFinish_Defence.get()) defence->setActive(kind == 3);
    if (engine::SceneObject* touch = s->mFinishBanner.mBattleGameFinish_FinishTouch.get()) {
        touch->setActive(true);
        // The handler keeps a reference instead of the bare pointer and asks it at each tap; when
        // it gives null the tap does nothing.
        engine::Ref<UI_Battle> self(s);
        engine::EventListener::get(*touch).onClick = [self](engine::SceneObject* o) {
            if (UI_Battle* live = self.get()) live->Onclick_GameBattleFinish(o);
        };
    }
    // Starts the countdown after which TickBanners closes the view without a tap.
    s->mFinishBanner.mBattleGameFinish_Time = UI_Battle_cpp::Time_FinishTouch;
    s->mFinishBanner.mBattleGameFinish_TimeRun = true;
}

void UI_Battle::Onclick_GameBattleFinish(engine::SceneObject*) {
    // The first call does the work. TickBanners calls again on each frame while the view's time is
    // out and its run flag is set, and a tap can come on top of that; these calls end here.
    if (mCheckFinish) return;
    Port("Onclick_GameBattleFinish");
    Info_Menu_OpenClose(false);
    for (engine::SceneObject* panel :
         {mChangePanel.mInfo_Change.get(), mItemPanel.mInfo_UseItemObject.get(), mTipWindow.mInfoTipWindow.get()})
        if (panel) panel->setActive(false);
    mCheckFinish = true;
}

// Redraws the round time, and only when the label is there and its group is switched on. Colour
// and text are compared first, so a frame that changes nothing sets nothing.
void UI_Battle::UIport_RoundTime_Control() {
    UI_Battle* s = UI_Battle_cpp::Screen();
    if (!s || !s->mInfoLinesPanel.mInfo_RoundTime || !s->mInfoLinesPanel.mInfo_RoundTime->activeSelf() ||
        !s->mInfoLinesPanel.RoundTimeLabel)
        return;
    engine::Label& label = *s->mInfoLinesPanel.RoundTimeLabel;
    // The number turns red at exactly 5.0 s and below; above that it has its own colour.
    const engine::Color color =
        PrepareTime_Now > 5.0 ? s->mInfoLinesPanel.mRoundTime_OrigColor : engine::Color(1, 0, 0, 1);
    if (label.color() != color) label.setColor(color);
    // Whole seconds, rounded down and held at zero: 4.9 shows 4, 0.6 shows 0, and -0.2, which
    // rounds down to -1, shows 0 too.
    std::u16string text = engine::text::toUtf16(std::to_string(std::max(0LL, (long long)std::floor(PrepareTime_Now))));
    if (GData::mIsNovice && !UI_Battle_cpp::TutorialShowsRoundTime()) text = u"--";
    if (label.text() != text) label.setText(text);
}

// Takes a touch only when a finish view is open and has been up for at least 1.5 s. True means the
// touch ended the view.
bool UI_Battle::OnFinishViewTouch() {
    if (mFinishKind == 0 || mFinishViewTime < UI_Battle_cpp::Time_FinishTouch) return false;
    mCheckFinish = true;
    return true;
}

// Ends the turn with the same call that TickRoundTimers makes when the time runs out.
void UI_Battle::Onclick_OverRoundSure() { BattleSys::uiEndTurn(); }

// ---- the per-frame step ----

void UI_Battle::TickBanners(float deltaTime) {
    // Only what showed before this frame counts down: a banner that the end of another opens starts its time now.
    const bool victory = UI_BattleOpeningBanners::mInfo_Start1_VictoryConditions.shown;
    const bool fire = UI_BattleOpeningBanners::mInfo_Start2_FightingBeganEffects.shown;
    const bool wave = UI_BattleOpeningBanners::mInfo_Wave.shown;
    const bool boss = UI_BattleOpeningBanners::mInfo_BossEffects.shown;
    const bool round = UI_BattleOpeningBanners::mRoundTextTime > 0.0f;
    if (victory && UI_Battle_cpp::Tick(UI_BattleOpeningBanners::mInfo_Start1_VictoryConditions, deltaTime))
        OpenFireStartEffect();
    // With several waves the wave banner is already running beside this effect, so only a
    // single-wave battle moves on from here.
    if (fire && UI_Battle_cpp::Tick(UI_BattleOpeningBanners::mInfo_Start2_FightingBeganEffects, deltaTime)) {
        UI_Battle_cpp::SetShown(&UI_Battle::mOpeningBanners, &UI_BattleOpeningBanners::mInfo_Start2_Object, false);
        if (BattleSys::maxWave() < 2) UIport_WaveControl(UI_BattleOpeningBanners::mOneWaveHaveBoss);
    }
    if (wave && UI_Battle_cpp::Tick(UI_BattleOpeningBanners::mInfo_Wave, deltaTime)) {
        UI_Battle_cpp::SetShown(&UI_Battle::mOpeningBanners, &UI_BattleOpeningBanners::mInfo_Wave_Object, false);
        if (UI_BattleOpeningBanners::mWaveHaveBoss)
            OpenBossEffect();
        else
            FirstDoFire();
    }
    if (boss && UI_Battle_cpp::Tick(UI_BattleOpeningBanners::mInfo_BossEffects, deltaTime)) {
        UI_Battle_cpp::SetShown(&UI_Battle::mOpeningBanners, &UI_BattleOpeningBanners::mInfo_BossEffects_Object, false);
        // The music comes back before the round opens, so the round never starts at the lowered
        // volume.
        RestoreBossVolume();
        FirstDoFire();
    }
    // The flag was taken at the top of this step. A round opened by a banner's end just above
    // therefore keeps its full banner time in this frame.
    if (round) {
        UI_BattleOpeningBanners::mRoundTextTime -= deltaTime;
        if (UI_BattleOpeningBanners::mRoundTextTime <= 0.0f) {
            // The round now belongs to the battle; the enemy's round counts as acted from its start.
            const bool enemy = OneWhoFirstRound == WhoRound_Enemy;
            BattleState = enemy ? BattleControlState::Enemy_Round : BattleControlState::Rire_Time;
            UI_Battle_cpp::SetShown(&UI_Battle::mFieldPanel, &UI_BattleFieldPanel::mRoundObject_We, false);
            UI_Battle_cpp::SetShown(&UI_Battle::mFieldPanel, &UI_BattleFieldPanel::mRoundObject_Enemy, false);
            UI_Battle_cpp::SetShown(&UI_Battle::mInfoLinesPanel, &UI_BattleInfoLinesPanel::mInfo_RoundTime,
                                    !enemy && (BattleSys::isBattleTime() || BattleSys::isBattleTimeReal()));
            // In the player's round this passes false, which leaves the mark as
            // UIport_SetRoundStart put it.
            UIport_Switch_AttackCheck(enemy);
            Port("RoundBannerEnd", {double(OneWhoFirstRound)});
        }
    }
    if (mFinishKind != 0) mFinishViewTime += deltaTime;
    // The loaded screen's finish view goes on by itself once its time is over.
    if (UI_Battle* s = UI_Battle_cpp::Screen(); s && s->mFinishBanner.mBattleGameFinish_TimeRun) {
        // The time is tested before it is lowered, so the view closes one frame after reaching
        // zero: 1.5 s in frames of 0.5 s goes 1.0, 0.5, 0.0, and the fourth frame closes it.
        if (s->mFinishBanner.mBattleGameFinish_Time <= 0.0f)
            s->Onclick_GameBattleFinish(nullptr);
        else
            s->mFinishBanner.mBattleGameFinish_Time -= deltaTime;
    }
}

// One step of the round timer, called twice a frame: with gameTime true for the timer that counts
// frame time, with false for the one that follows the real clock. Each call returns at once unless
// its kind of battle is on and its run flag is set.
void UI_Battle::TickRoundTimers(float deltaTime, bool gameTime) {
    // The value before the step is needed to see the moment of crossing zero. From 0.02 to -0.01
    // the turn ends; on the next frame the timer starts below zero and the turn is not ended a
    // second time.
    const double before = PrepareTime_Now;
    if (gameTime) {
        if (!BattleSys::isBattleTime() || !UI_BattleInfoLinesPanel::mPrepareTimeRun) return;
        PrepareTime_Now -= deltaTime;
    } else {
        if (!BattleSys::isBattleTimeReal() || !mPrepareTimeRun_Connect) return;
        PrepareTime_Now = UI_BattleInfoLinesPanel::mPrepareTimeEnd_Connect - GFunction::GetRealTimeTotalSecs();
    }
    if (!(before > 0.0 && PrepareTime_Now <= 0.0)) {
        UIport_RoundTime_Control();
        return;
    }
    Port("RoundTimeUp", {gameTime ? 0.0 : 1.0});
    BattleSys::uiEndTurn();
    // The real-time timer is stopped and its label hidden until UIport_SetBattleTimeBar starts it
    // for a new round.
    if (!gameTime) {
        UI_BattleInfoLinesPanel::mTimeLabelShown = false;
        mPrepareTimeRun_Connect = false;
        UI_Battle_cpp::SetShown(&UI_Battle::mInfoLinesPanel, &UI_BattleInfoLinesPanel::mInfo_RoundTime, false);
    }
    UIport_RoundTime_Control();
}

// One frame of the screen, in a fixed order: cool-downs and game-time timer, cut-in, banners,
// system lines, real-time timer, messages and talk, action bars, and input at the end, so that
// input meets the state this frame has produced.
void UI_Battle::StepScreen(float deltaTime) {
    // The cool-downs and the game-time round timer stand still during the round start's talks; the banners and the
    // wall-clock timer do not.
    if (!BattleTalk::talkPhase && mCdTimeRun) {
        for (std::uint8_t i = 0; i < BattleConst::MAX_PEOPLE_NUM; ++i) {
            TCharacter_BattleData& member = BattleSys::BattleTeam[i];
            // A cool-down at exactly zero is finished and needs no more work. One that runs out
            // passes below zero first: 0.01 less a frame of 0.03 gives -0.02, the next frame makes
            // it 0, and the mask is refreshed on both before the member is skipped from then on.
            if (member.Attack_Cd_Now == 0.0f) continue;
            member.Attack_Cd_Now = member.Attack_Cd_Now > 0.0f ? member.Attack_Cd_Now - deltaTime : 0.0f;
            HpBarAtkOrderMask(i);
        }
        // Enemies count down by the same rule, but they have no box whose mask would need a
        // refresh.
        for (TCharacter_BattleData& enemy : BattleSys::EnemyTeam)
            enemy.Attack_Cd_Now = enemy.Attack_Cd_Now > 0.0f ? enemy.Attack_Cd_Now - deltaTime : 0.0f;
        TickRoundTimers(deltaTime, true);
    }
    TickCutIn(deltaTime);
    TickBanners(deltaTime);
    if (UI_Battle* s = UI_Battle_cpp::Screen()) s->TickSystemLines(deltaTime);
    TickRoundTimers(deltaTime, false);
    TickItemMsg();
    TickChat();
    StepActionBars();
    UpdateInput(deltaTime);
}

// The screen steps before the rules, so a round that a banner opens, or a turn that the timer
// ends, is already in force when the rules step in the same frame.
void UI_Battle::BattleFrameStep(float deltaTime) {
    StepScreen(deltaTime);
    BattleSys::battleSysUpdate(deltaTime);
    BattlePhaseCtrl::CheckBattlePhaseForUpdate(deltaTime);
    BattleCharCtrl::CheckCharPhaseForUpdate(deltaTime);
}

void UI_Battle::update() {
    if (isLoadComplete) BattleFrameStep(engine::clock().delta());
}

// ---- the member boxes' orders ----

namespace UI_Battle_cpp {

struct TutorialStep {
    std::int32_t id, step;
};

// The tutorial steps a member's attack tap is offered to, in this order; the first that takes it runs.
// clang-format off
constexpr TutorialStep kAttackTapSteps[] = {
    {201, 4},      {201, 201006}, {201, 201008}, {201, 201011}, {201, 201013}, {201, 201015},
    {201, 201041}, {201, 201043}, {201, 201045}, {201, 201047}, {201, 201049}, {201, 201051},
    {201, 161},    {205, 524},    {205, 526},    {205, 530},    {205, 533},    {205, 537},
    {205, 539},    {205, 205031}, {205, 205034}, {205, 205036}, {220, 220023},
};
// The tutorial steps at which a member may not defend, before and after the step that teaches it.
constexpr TutorialStep kNoDefendSteps[] = {
    {205, 205031}, {205, 205034}, {205, 205036}, {205, 205045}, {205, 205047},
};
// These are looked at only after CheckNovice(220, 220022) has declined. Merged into the list
// above, they would refuse the defence before that step had its chance.
constexpr TutorialStep kNoDefendStepsLater[] = {
    {205, 205033},   {220, 220013},   {220, 220023},   {205, 20503903}, {205, 20503905},
    {205, 20503907}, {205, 20503909}, {205, 20503911}, {205, 20503914},
};
// clang-format on

bool AtStep(std::span<const TutorialStep> steps) {
    // Only the answer 2 counts, the script standing at that very step; a script that runs at
    // another step does not match.
    return std::any_of(steps.begin(), steps.end(),
                       [](const TutorialStep& s) { return UI_NoviceTeaching::CheckStep(s.id, s.step) == 2; });
}

// Whether the tutorial lets a member defend now (CheckStep: 1 the data runs at another step, 2 at that step).
bool TutorialAllowsDefend() {
    // The order of the tests decides the answer, because CheckNovice also runs the step it
    // accepts. Outside the tutorial defending is free.
    if (!GData::mIsNovice) return true;
    // While script 201 runs at a step other than 7, the answer hangs on step 20: at step 20
    // CheckStep gives 2 and the defence is allowed, at the other steps it gives 1 and is refused.
    if (UI_NoviceTeaching::CheckStep(201, 7) == 1) return UI_NoviceTeaching::CheckStep(201, 20) != 1;
    if (UI_NoviceTeaching::CheckNovice(201, 7)) return true;
    if (AtStep(kNoDefendSteps)) return false;
    if (UI_NoviceTeaching::CheckNovice(220, 220022)) return true;
    if (AtStep(kNoDefendStepsLater)) return false;
    // What is left is script 205 as a whole: while it runs, a defence that no earlier test allowed
    // is refused.
    return UI_NoviceTeaching::CheckStep(205, -1) <= 0;
}

}  // namespace UI_Battle_cpp

// Takes an attack order from a tap or from the automatic play. It needs the state Rire_Time, an
// attack lock count below zero (zero still locks) and a member that is not locked. The tutorial
// hears of the tap before the attack starts. The log holds whether the checks passed, the return
// value whether the attack really began.
bool UI_Battle::OnClick_CharacterBox_Attack(std::uint8_t boxIndex, bool autoClick) {
    // The lock of the attack buttons (isAtkBtnLock) keeps two attack orders apart.
    const bool passed = BattleState == BattleControlState::Rire_Time && BattleSys::mAtkLockCount < 0.0f &&
                        !BattleSys::isOnLockAtk(boxIndex, autoClick);
    bool started = false;
    if (passed) {
        for (const UI_Battle_cpp::TutorialStep& s : UI_Battle_cpp::kAttackTapSteps)
            if (UI_NoviceTeaching::CheckNovice(s.id, s.step)) break;
        started = BattleCharCtrl::Attack(boxIndex);
    }
    Port("OnClick_CharacterBox_Attack", {double(boxIndex), autoClick ? 1.0 : 0.0, passed ? 1.0 : 0.0});
    return started;
}

bool UI_Battle::UIport_Def(int MemberIndex, bool autoClick) {
    const auto member = static_cast<std::uint8_t>(MemberIndex);
    // The lock is asked first, and a locked member ends the test there. TutorialAllowsDefend can
    // run a tutorial step, which must not happen for an order that is refused anyway.
    const bool passed = !BattleSys::isOnLockDefend(member, autoClick) && UI_Battle_cpp::TutorialAllowsDefend();
    const bool started = passed && BattleCharCtrl::Defend(member);
    Port("UIport_Def", {double(member), autoClick ? 1.0 : 0.0, passed ? 1.0 : 0.0});
    return started;
}

// Casts the big attack at once when the member is free, or queues it when the member is locked but
// may click ahead. In the remaining case nothing happens, and the log gets 0 with a return of
// false.
bool UI_Battle::UIport_BigAttack(int MemberIndex, bool autoClick) {
    const auto member = static_cast<std::uint8_t>(MemberIndex);
    bool taken = false;
    double how = 0;  // 1 cast, 2 queued
    if (!BattleSys::isOnLockFatalSkill(member, autoClick, true)) {
        // The cast itself may still fail, so the log can show 1 for a cast that was tried while
        // the method returns false.
        taken = BattleCharCtrl::FatalSkill(member, autoClick, 0);
        how = 1;
    } else if (BattleSys::isPreClickFatal(member)) {
        BattleSys::preClickFatalSkill(member);
        taken = true;
        how = 2;
    }
    Port("UIport_BigAttack", {double(member), autoClick ? 1.0 : 0.0, how});
    return taken;
}

// ---- models ----

std::string UI_Battle::StandObjectName(std::uint8_t standIdx) { return engine::text::format8("Stand{0:D2}", standIdx); }

// ---- ports that only show something ----

void UI_Battle::UIport_CloseTouch(bool closeSwitch) {
    // The flag is the reverse of the argument: true lets touches through, false closes them.
    mTouchClosed = !closeSwitch;
    Port("UIport_CloseTouch", {closeSwitch ? 1.0 : 0.0});
}
// Shows the automatic play's state on its button. The call is logged even when there is no screen
// to draw on.
void UI_Battle::UIport_AutoBattle(std::uint8_t type) {
    Port("UIport_AutoBattle", {double(type)});
    if (!IsExist()) return;
    engine::SceneObject* picture = FindUnder(Inst()->mButtonsPanel.mButton_Auto.get(), "S1");
    engine::Sprite* sprite = picture ? picture->getComponent<engine::Sprite>() : nullptr;
    if (!sprite) return;
    static constexpr const char* kPictures[] = {"UIp_037a", "UIp_037b", "UIp_037c"};
    // Types 1 and 2 have their own pictures; each other value, such as 0 or 3, falls back to the
    // first, which also keeps the index inside the three names.
    sprite->setSpriteName(kPictures[type == 1 || type == 2 ? type : 0]);
}
void UI_Battle::UIport_BackGroundControl(std::uint16_t backgroundId) {
    Port("UIport_BackGroundControl", {double(backgroundId)});
    // The change runs as a frame task, which gets a reference to the screen rather than a bare
    // pointer. With no screen only the log line is written.
    if (IsExist()) FrameTaskManager::StartFrameTaskEx(BackGroundSet(engine::Ref<UI_Battle>(Inst()), backgroundId));
}
