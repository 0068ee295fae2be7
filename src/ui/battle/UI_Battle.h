#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "ui/frame/UISingleton.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class ModelAnimController;

// One banner of the battle screen: shown, and how long it still shows.
struct UI_BattleBanner {
    bool shown = false;
    float left = 0;
};

// The use-item prompt while it is open: its kind, the count held, the cost, its text and its actions.
struct UI_BattleItemMsg {
    bool open = false;
    std::uint8_t kind = 0;
    std::uint32_t itemCount = 0;
    std::uint32_t needNum = 0;
    std::int32_t textId = 0;
    // Wall-clock end of the co-op countdown (real seconds); 0 without one.
    double closeAt = 0;
    std::function<void()> yes, no, connectClose;
};

// The screen's state in a battle: StartPrepare while a start, wave or round banner shows.
enum class BattleControlState : std::int32_t { StartPrepare = 0, Enemy_Round = 1, Rire_Time = 2, Choose_State = 3 };

// The battle screen. Its battle side is here: the fields the battle reads, the banners with their times, the round
// timers, the per-frame step of the battle and the models on the stands. What it shows comes with the screen; until
// then each port that only shows something says it was called (in the battle log too).
class UI_Battle : public UISingleton<UI_Battle> {
    ENGINE_COMPONENT(UI_Battle, engine::Component)

public:
    // Whose round runs: 0 the player's side, 1 the enemy's.
    static constexpr int WhoRound_We = 0;
    static constexpr int WhoRound_Enemy = 1;
    // The banners' times, in game seconds.
    static constexpr float Time_VictoryConditions = 2.0f;
    static constexpr float Time_StartFireEffect = 1.5f;
    static constexpr float Time_WaveText = 1.5f;
    static constexpr float Time_BossTime = 3.0f;
    static constexpr float Time_ClearRoundTextTime = 1.0f;
    // The finish view takes a touch this long after it opened.
    static constexpr float Time_FinishTouch = 1.5f;

    inline static BattleControlState BattleState = BattleControlState::StartPrepare;
    inline static int OneWhoFirstRound = WhoRound_We;
    // The finish view has been tapped through.
    inline static bool mCheckFinish = false;
    // Round time left in seconds, and its maximum.
    inline static double PrepareTime_Now = 0;
    inline static double PrepareTime_Max = 0;
    // The game-time round timer (Tower) runs while set; it follows the round's have-acted flag.
    inline static bool mPrepareTimeRun = false;
    inline static bool mRireTimeHaveAttack = false;
    // The wall-clock round timer (co-op) runs while set, towards mPrepareTimeEnd_Connect (real seconds).
    inline static bool mPrepareTimeRun_Connect = false;
    inline static double mPrepareTimeEnd_Connect = 0;
    inline static bool mTimeLabelShown = false;
    // The cool-downs and the game-time round timer stand still while it is off.
    inline static bool mCdTimeRun = true;
    // The screen exists, is visible and has set up: the per-frame battle step runs from then on.
    inline static bool isLoadComplete = false;
    inline static bool mOneWaveHaveBoss = false;
    // Time left of the round banner.
    inline static float mRoundTextTime = 0;
    // Input closed (the touch blocker shows).
    inline static bool mTouchClosed = false;
    // The change, item and end-round buttons usable.
    inline static bool mButtonsOn = false;

    using Banner = UI_BattleBanner;
    inline static Banner mInfo_Start1_VictoryConditions;
    inline static Banner mInfo_Start2_FightingBeganEffects;
    inline static Banner mInfo_Wave;
    inline static Banner mInfo_BossEffects;
    inline static bool mWaveHaveBoss = false;
    inline static std::u16string mVictoryText;
    // The finish view: its kind (1 win, 2 lose, 3 defence; 0 none) and how long it has shown.
    inline static std::uint8_t mFinishKind = 0;
    inline static float mFinishViewTime = 0;

    // Back to no battle on the screen (a new battle, a test).
    static void ResetBattleScreen();

    // ---- banners and rounds ----
    // Opens the battle: the win condition, whether the first wave has a boss, who moves first (0 my side).
    static void UIport_Start_Control(const std::u16string& VictoryText, bool _OneWaveHaveBoss, int WhoFirstRound);
    // The tap on the win-condition banner (and its timer's end).
    static void OpenFireStartEffect();
    static void UIport_WaveControl(bool HaveBoss);
    static void OpenBossEffect();
    static void FirstDoFire();
    // Starts a round: StartPrepare, the battle's turn start of that side, then the side is stored and its banner
    // shows for Time_ClearRoundTextTime.
    static void UIport_SetRoundStart(int WhoRound);
    static void UIport_Print_Round(int WhoRound);
    static void UIport_Switch_AttackCheck(bool TrueToHaveAttack);
    // The round time back to CONNECT_TURN_TIME (and, in the co-op modes, its wall-clock end).
    static void UIport_SetBattleTimeBar();
    static void UIport_TimeStopControl(bool timeSwi);
    // The finish banner; a touch from Time_FinishTouch on sets mCheckFinish.
    static void UIport_GameFinishView(std::uint8_t kind);
    // A touch on the finish view: true when it was taken (mCheckFinish set).
    static bool OnFinishViewTouch();
    // The end-round confirmation.
    static void Onclick_OverRoundSure();

    // One frame of the battle, in this order: the member cool-downs and the game-time round timer (not while a
    // talk runs or the cool-down switch is off), the counters (banners, the wall-clock round timer), the battle's
    // own update, the battle phase and the fighters' phases, both with the frame time.
    static void BattleFrameStep(float deltaTime);
    // The screen's own part of that step: the cool-downs, the round timers and the banners.
    static void StepScreen(float deltaTime);

    // ---- models ----
    // The model on stand standIdx: kept when it shows the same character, else a new object named after the stand
    // with its model view, AI and hit receiver, registered in BattleSys::mMecaCtrlDic. Null for an index that is no
    // stand (24 to 99, and the centre, item and none markers).
    // The co-op leaders stand on 100 and up (models only: no fighter record).
    static ModelAnimController* DeployModel(std::uint8_t standIdx, std::uint16_t charID, std::uint16_t weaponID,
                                            std::span<const std::uint8_t> atkOrder, bool isBoss);
    static void mecaSwitch(std::uint8_t member1, std::uint8_t member2);
    // The object name of a stand's model ("Stand07").
    static std::string StandObjectName(std::uint8_t standIdx);

    // ---- the member boxes' orders (ui/battle/UI_Battle.cpp) ----
    // A tap on a member box, or auto play pressing it (autoClick). Each asks the tap locks and the tutorial as a
    // tap does, then orders the action and answers whether it was taken; each call is logged with that answer.
    // The attack: only in my side's action state and outside the attack buttons' lock.
    static bool OnClick_CharacterBox_Attack(std::uint8_t boxIndex, bool autoClick);
    // The defence: also refused at the tutorial steps that forbid it.
    static bool UIport_Def(int MemberIndex, bool autoClick);
    // The fatal skill; a refused one is queued while the member is still busy (and counts as taken).
    static bool UIport_BigAttack(int MemberIndex, bool autoClick);

    // ---- ports that show something (the screen comes later; each is logged) ----
    static void UIport_UpdateBoxData_All();
    static void UIport_UpdateBoxData_One(int member);
    static void Uiport_UpdateBuffStateAll();
    static void UIport_EnemyHpBarControl_All(bool isEnemy);
    static void UIport_EnemyHpBarControl_One(int member);
    static void UIport_EnemyHpBarRemove_One(int member);
    static void UIport_ComboReStart();
    static void UIport_ComboRunChange(bool Swi);
    static int UIport_ComboCountGet() { return mComboCount; }
    inline static int mComboCount = 0;
    static void UIport_CloseTouch(bool closeSwitch);
    static void UIport_UpdateTurnNum();
    static void UIport_UpdateWaveNum();
    static void UIport_CharacterBoxStateSet(int Index, int StateIndex);
    static void UIport_CharacterBoxMaxSkill(int idx, bool show);
    static void UI_port_CharacterBoxMaxSkillReStart();
    static void UIport_SetFirePower(float Power_Now, float Power_Next, float Power_Max);
    static void UIport_SetMemberCdTime(int MemberIndex, float CDTime, std::uint8_t cdMaskKind);
    static void UIport_SetMemberComboCount(int MemberIndex, int ComboCount, int PowerCost, std::uint8_t colorType);
    static void UIport_AllMemberCDReset();
    static void UIport_RushModeControl(bool Open, bool isMyTeam);
    static void UIport_AutoBattle(std::uint8_t type);
    static void UIport_BackGroundControl(std::uint16_t backgroundId);
    static void UIport_DamageNumber_Control(std::uint8_t Seat, int damageKind, int HitNumber, int gramsA);
    static void UIport_DropCrystal(int standIdx, int GetMemberIndex);
    static void UIport_DropItemBox(int standIdx, const std::vector<std::uint8_t>& rareList);
    static void UIport_PrintSimpleAvg(std::uint16_t CardId, const std::u16string& Text, float time);
    // The caster's big cut-in picture in picture slot 0-5 with the skill's name and a sound.
    static void UIport_PrintBigAttack(std::uint8_t idx, std::uint16_t skillID, std::uint8_t slot);
    static void UIport_TipLable_Ptrint(std::uint8_t Kind, float Sec);
    static void UIport_CloseAllWindow();
    static void UIport_UseItemDataUpdate();
    static void CloseItemMsg();
    static void BossStateClose();
    // The boss panel refreshed from fighter idx's record.
    static void Info_BossState_BaseData(std::uint8_t idx);
    static bool BigAttack_Object_Active() { return false; }
    // ---- the boss state the screen shows (read by the fighters' fall) ----
    inline static std::uint8_t BossState_NowIndex = 143;
    static bool ConnectAttackSup_Active() { return false; }

    // ---- ports of the hit rules (ui/battle/UI_Battle.cpp) ----
    // Adds hits to the combo counter and shows the damage bonus (percent).
    static void UIport_ComboControl(int comboCount, int damageAdd);
    static void UIport_UpdateBuffState(int member);
    static void Info_BossState_StateSet(std::uint8_t stand, bool forciblyChange);
    // ---- the cut-in background (ui/battle/UI_Battle_CutIn.cpp) ----
    // Fades the cut-in background to opacity 1 - dark in seconds, linearly; the speed lines turned toward the
    // acting side (myTeam) show only while dark is below 0.2.
    static void UIport_BackGroundDarkControl(float dark, bool myTeam, float seconds);
    // ---- the use-item prompt (ui/battle/UI_Battle_ItemMsg.cpp) ----
    // The prompt of a paid continue: the icon by kind (1, 11, 21 the reborn item; 2, 12, 22 crystals), the count held
    // and the cost; kinds 21 and 22 close by themselves after ITEM_MSG_REAL_SECS of real time and run connectClose.
    // Yes and no run their action and close the prompt.
    static void UIport_TipUseItemMsg_Open(std::uint8_t kind, std::uint32_t itemCount, std::uint32_t needNum,
                                          std::function<void()> yes, std::function<void()> no,
                                          std::function<void()> connectClose);
    // A press on the open prompt's yes or no button; false when no prompt is open.
    static bool OnItemMsgAnswer(bool isYes);
    static constexpr double ITEM_MSG_REAL_SECS = 10.0;
    using ItemMsg = UI_BattleItemMsg;
    inline static ItemMsg mItemMsg;
    // The co-op countdown, once a frame.
    static void TickItemMsg();

    // ---- the battle scene's camera (read by the scene components under battle/view/) ----
    // The pointer's world point and the world scale of the target-lock line come from it.
    inline static engine::Ref<engine::Camera> mMainCamera;

    void update() override;

private:
    // Logs a port that only shows something.
    static void Port(std::string_view name, std::initializer_list<double> numbers = {});
    static void TickBanners(float deltaTime);
    static void TickRoundTimers(float deltaTime, bool gameTime);
};
