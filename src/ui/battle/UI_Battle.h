#pragma once

#include "app/BattleConst.h"
#include "app/FrameTask.h"
#include "battle/BattleCharData.h"
#include "battle/BattleRecords.h"
#include "battle/BattleScreenCalls.h"
#include "data/TItem.h"
#include "engine/assets/AssetRef.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/tween/Tween.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "ui/kit/UISingleton.h"
#include "ui/kit/WidgetFind.h"

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class Com_AutoClose;
class Com_Battle_CharacterBox;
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

// ---- the screen's panels that keep their own widgets and state: each one's bind() finds its widgets below the
// layout root (ui/battle/UI_Battle_Load.cpp), wires its handlers to the screen's entry points and starts its state ----
class UI_Battle;

using UI_BattleObj = engine::Ref<engine::SceneObject>;

// One row of buff icons: its back and up to six icon sprites.
struct UI_BattleBuffRow {
    UI_BattleObj back;
    std::vector<engine::Ref<engine::Sprite>> sprites;
    // ---- its paging (ui/battle/UI_Battle_Buff.cpp) ----
    float BuffState_ChangeTime = 0;
    int BuffState_Row = 0;
    bool BuffStateRunCheck = false;
};

// The battle menu and its volume panel (ui/battle/UI_Battle_Buttons.cpp).
struct UI_BattleMenuPanel {
    UI_BattleObj mMenu_Object, mMenu1_Object;
    engine::Ref<engine::Slider> mMenu1_BGMSlider, mMenu1_SESlider;
    UI_BattleObj mMenu1_BGMSwitch, mMenu1_SESwitch, mMenu1_CloseButton;

    // The widgets only; the screen's BindMenu wires them.
    void bind(engine::SceneObject* root);
};

// The screen's one yes/no question (ui/battle/UI_Battle_Buttons.cpp).
struct UI_BattleTipWindow {
    UI_BattleObj mInfoTipWindow;
    engine::Ref<engine::Label> mInfoTipLabel;
    UI_BattleObj mInfoTipYes, mInfoTipNo;

    void bind(engine::SceneObject* root);
};

// The win, lose and defence banners and the finish view's own time-out (ui/battle/UI_Battle.cpp).
struct UI_BattleFinishBanner {
    UI_BattleObj mInfo_BattleGameFinish, mBattleGameFinish_Win, mBattleGameFinish_Lose, mBattleGameFinish_Defence,
        mBattleGameFinish_FinishTouch;
    float mBattleGameFinish_Time = 0;
    bool mBattleGameFinish_TimeRun = false;

    void bind(engine::SceneObject* root);
};

// The member change panel (ui/battle/UI_Battle_ChangePanel.cpp): ten boxes over a working copy of the team, their
// buff rows, the choice masks and the box being held.
struct UI_BattleChangePanel {
    static constexpr std::size_t SLOTS = 10;
    UI_BattleObj mInfo_Change, mChange_MainPicture, mChange_Close, mChange_Ok;
    std::array<UI_BattleObj, SLOTS> mChange_BattleTeam;
    std::vector<UI_BattleObj> mChange_ChooseMask;
    std::array<TCharacter_BattleData, SLOTS> mChange_BattleData_Battle{};
    std::array<UI_BattleBuffRow, SLOTS> mChangeBuffState;
    // The slot whose box is held, -1 none.
    int mChange_PressSlot = -1;

    void bind(engine::SceneObject* root, UI_Battle& screen);
};

// The item panel (ui/battle/UI_Battle_ItemPanel.cpp): the bag page, the chosen item's lines and cost, the member
// page's target icons and buff rows, and the item chosen.
struct UI_BattleItemPanel {
    UI_BattleObj mInfo_UseItemObject, mUseItemObject_Page3, mUseItemObject_Close, mUseItemObject_SkillBox,
        mUseItemObject_Ok, mUseItemObject_Back, mUseItemObject_ItemBPCost;
    engine::Ref<engine::Label> mUseItemObject_ItemName, mUseItemObject_ItemCount;
    std::vector<UI_BattleObj> mUseItemObject_UseIconS;
    std::vector<std::uint8_t> mUseItemObject_TargetMember;
    std::array<UI_BattleBuffRow, UI_BattleChangePanel::SLOTS> mItemBuffState;
    int mUseItemObject_NowSelectIndex = -1;
    TItemData mUseItemObject_NowSelect{};

    void bind(engine::SceneObject* root, UI_Battle& screen);
    // The panel's pages and their parts, below mInfo_UseItemObject.
    engine::SceneObject* ItemPanelPart(std::string_view name) const;
};

// The fighter panel (ui/battle/UI_Battle_Boss.cpp): the shown fighter's bar, name and profession, and its buff
// icons, six a page; more than six page through, each page fading out and the next in.
struct UI_BattleBossPanel {
    static constexpr int BossStateCountMax = 6;
    static constexpr float BOSS_STATE_FADE_OUT = 0.5f;
    static constexpr float BOSS_STATE_FADE_IN = 1.0f;
    UI_BattleObj mInfo_BossStateBox;
    engine::Ref<engine::Sprite> mBossState_Bar, mBossState_Profession;
    engine::Ref<engine::Label> mBossState_Name;
    std::vector<engine::Ref<engine::Sprite>> mBossState_StateBox;
    // The panel's buffs, newest first.
    std::vector<TBuffInfo> mBossState_StateData;
    std::uint8_t mBossState_NowStateRange = 0;
    std::vector<engine::tween::Tween> mBossState_Tweener;

    void bind(engine::SceneObject* root);
    // The icons set for page 0 at full alpha; with cycle the pages turn, each step's end calling next.
    void BossState_ReStart(bool cycle, const std::function<void()>& next);
    // The icons show buff page `page`.
    void BossState_SetSprite(int page);
    // One step of the icons' cycle: out in BOSS_STATE_FADE_OUT, or the next page in over BOSS_STATE_FADE_IN; next
    // runs at the step's end.
    void RunState(const std::function<void()>& next);
};

// ---- the screen's widget records (ui/battle/UI_Battle_Load.cpp) ----

// A floating HP bar of a stand: the bar, its fill, the profession mark (enemies), the attack-order mark and its
// cool-down fill (members), and the enemies' auto-hide.
struct UI_BattleHpBar {
    UI_BattleObj rootObject;
    engine::Ref<engine::Sprite> hpBar;
    engine::Ref<engine::Sprite> Profession;
    engine::Ref<engine::Sprite> AtkIconBak;
    engine::Ref<engine::Sprite> AtkIconFront;
    engine::Ref<Com_AutoClose> componentClass;
};

// One damage-number label of a stand's ring.
struct UI_BattleDamagePrint {
    UI_BattleObj rootObject;
    engine::Ref<engine::Label> label;
    // ---- its parts and motions (ui/battle/UI_Battle_Damage.cpp) ----
    engine::Ref<engine::Label> yellowLabel{}, whiteLabel{}, greenLabel{};
    engine::Ref<engine::Sprite> Critical1{}, Critical2{}, Critical3{};
    engine::tween::Tween printPosTweener{}, printPosTweener2{}, printScaleTweener{};
    engine::tween::Tween disappearTweener_move{}, disappearTweener_remove{};
    // The parts from below rootObject; nothing without one.
    void GetValue();
    // Stops every motion without its end.
    void killAllTweener();
};

// The system line and the seconds its current text still shows.
struct UI_BattleSystemLabel {
    UI_BattleObj RootObject;
    engine::Ref<engine::Label> SystemLabel;
    float disappearanceTime = 0;
};
struct UI_BattleSystemLine {
    std::u16string content;
    float DisappearanceTime = 0;
};

// The combo display below its root.
struct UI_BattleComboUI {
    UI_BattleObj rootObject;
    engine::Ref<engine::Label> HitLabel_1, HitLabel_2, HitLabel_3, DamageLabel;
    UI_BattleObj BustOn, BustHit, BustOff, FeverOn, FeverHit, FeverOff;
    UI_BattleObj AmazingOn, AmazingHit, AmazingOff, FantasticOn, FantasticHit, FantasticOff;
    UI_BattleObj HitPanel, FB_Seat;
    // Fills the widgets from below rootObject; nothing without one.
    void SetObject();
};

// The use-item prompt's widgets.
struct UI_BattleTipItemBoxMsg {
    UI_BattleObj rootObject;
    engine::Ref<engine::Label> contentMsg, contentMsg2, itemCountLabel, secCount;
    engine::Ref<engine::Sprite> itemRarFrame, itemSprite;
    UI_BattleObj yesButton, noButton;

    // The widgets below the screen's info layer, the record emptied first.
    void bind(engine::SceneObject* infoS);
};

// The co-op partner's support display.
struct UI_BattleCharacterBoxContent {
    UI_BattleObj rootObject;
    engine::Ref<engine::Sprite> backSprite, rarFrame;
    engine::Ref<engine::Label> name, content;
    engine::Ref<engine::TextureWidget> mamberHeadTexture;
};

// A chat line waiting for its bubble.
struct UI_BattleChatLine {
    std::u16string name;
    int colorKind = 0;
    int picID = 0;
};

// The system line with its queue of lines, and the co-op wait counter (ui/battle/UI_Battle_SystemLine.cpp).
struct UI_BattleSystemLinePanel {
    UI_BattleObj mInfo_WaitTime;
    engine::Ref<engine::Label> mWaitTimeText_Connect;
    UI_BattleSystemLabel mInfo_SystemLabel;
    std::vector<UI_BattleSystemLine> mSystemLabelData;
    float mWaitTimeSec = 0;
    // The wait counter's whole seconds last written; -1 none.
    int mWaitTimeShown = -1;

    // The widgets only, below the screen's info layer; the line starts with no time left.
    void bind(UI_Battle& screen);
};

// The co-op chat (ui/battle/UI_Battle_Chat.cpp): its hint, the sticker window, the bubbles with their queues and
// start times, and the slot the next line takes.
struct UI_BattleChatPanel {
    static constexpr int CHAT_SHOW_NUM = 3;
    UI_BattleObj mChatIconObj, mChatWindowObj;
    std::array<UI_BattleObj, CHAT_SHOW_NUM> mChatShowObj;
    std::array<std::vector<UI_BattleChatLine>, CHAT_SHOW_NUM> mChatQueue;
    std::array<double, CHAT_SHOW_NUM> mChatShowTime{};
    int mChatObjIdx = 0;

    // The stickers of the sticker window.
    static constexpr int CHAT_ICON_NUM = 40;
    // The widgets, the queues emptied; the screen's BindCoopChat wires them in the co-op battles.
    void bind(engine::SceneObject* root);
};

// The battle's status bars (ui/battle/UI_Battle_Status.cpp): the enemies' small and large bar layers and the
// members' layer with the bar of each stand, and the action-power bar with its pending part and text.
struct UI_BattleStatusPanel {
    UI_BattleObj mEnemyHpBar_S, mEnemyHpBar_L, mPlayerHpBar_P;
    std::map<int, UI_BattleHpBar> mEnemyHpS;
    engine::Ref<engine::Sprite> mActBar, mActNextBar;
    engine::Ref<engine::Label> mActText;

    // The action power now, after the pending cost, and its maximum, as last reported.
    inline static float mActCount_Now = 0, mActCount_Next = 0, mActCount_Max = 0;
    // The widgets, no stand's bar yet.
    void bind(engine::SceneObject* root);
};

// The talk line and the co-op support banner (ui/battle/UI_Battle_Message.cpp), and the talk line's time left.
struct UI_BattleMessagePanel {
    UI_BattleObj mSimpleAvg_Object;
    engine::Ref<engine::TextureWidget> mSimpleAvg_MainSprite;
    engine::Ref<engine::Label> mSimpleAvg_Text, mSimpleAvg_Name;
    UI_BattleCharacterBoxContent ConnectAttackSup;
    float mSimpleAvgCloseTime = 0;

    // The support banner's time left.
    inline static float mConnectAttackSupTime = 0;
    // The widgets, below the screen's info layer.
    void bind(UI_Battle& screen);
};

// The damage numbers and the combo (ui/battle/UI_Battle_Damage.cpp): the numbers' layer and the number each stand's
// ring is copied from, the rings and their counters, the combo display with its countdown, and the item boxes gained.
struct UI_BattleDamagePanel {
    // Every field stand has a damage-number counter; the stands behind the field show no numbers.
    static constexpr int DAMAGE_COUNT_SIZE = 24;
    UI_BattleObj mInfo_DamageHp_New, mDamageHp_Text_New;
    std::map<int, std::vector<UI_BattleDamagePrint>> mDic_DamageNumber;
    std::array<int, DAMAGE_COUNT_SIZE> mDamage_Count{};
    UI_BattleComboUI Info_Combo;
    // The combo's time left before it goes out, and whether it still counts.
    float mComboHitTime = 0;
    bool mComboContinueCheck = false;
    engine::tween::Tween mComboTweenColor;
    // The combo's cool-down switch: the combo counts down only while it is on.
    bool mComboCdRunSwi = true;
    // Item boxes gained in this battle.
    int GetItemCountS = 0;
    // The layers the dropped crystals and item boxes fly on.
    UI_BattleObj mInfo_DropCrystal, mInfo_ItemBox;

    // The damage numbers of a stand's ring.
    static constexpr int DamageNumCountMax = 3;
    // The combo display's widgets below the screen's info layer; the numbers' layer, its rings emptied; the drops'
    // layers, the item boxes' children hidden.
    void bind(UI_Battle& screen, engine::SceneObject* root);
};

// The cut-in (ui/battle/UI_Battle_CutIn.cpp): the six pictures and their holder, the speed lines, the skill-name
// banner with its chain counts, and the darkening background.
struct UI_BattleCutInPanel {
    UI_BattleObj mBigAttackParent;
    std::array<UI_BattleObj, 6> mBigAttack_Object;
    UI_BattleObj mBigAttack_SpeedLine;
    UI_BattleObj mBigAttackText_Object;
    engine::Ref<engine::Label> mBigAttack_ChainText1, mBigAttack_ChainText2, mBigAttack_BigAttackName;
    engine::Ref<engine::Sprite> mBattle_BigAttackBackground;

    // How long the cut-in still shows.
    inline static float mBigAttackPrintTime = 0;
    // The widgets, the pictures and speed lines hidden.
    void bind(UI_Battle& screen, engine::SceneObject* root);
};

// The top and side buttons and which of them this battle allows (ui/battle/UI_Battle_Buttons.cpp).
struct UI_BattleButtonsPanel {
    UI_BattleObj mButton_Auto, mButton_Change, mButton_Item, mButton_Menu, mButton_AutoLoop, mButton_Exit, mButton_Over,
        mButton_Config, mButton_Help, mButton_AiSet, mButton_Flee;
    // Whether the item, change, end-round and auto buttons may be enabled at all in this battle.
    bool mCanUseItem_Start = true;
    bool mCanChange_Start = true;
    bool mCanOver_Start = true;
    bool mCanAuto_Start = true;

    // The change, item and end-round buttons usable.
    inline static bool mButtonsOn = false;
    // The widgets, the menu button shown and the exit hidden; the screen's BindButtons wires them.
    void bind(engine::SceneObject* root);
};

// The wave, turn and damage counters (ui/battle/UI_Battle_Status.cpp).
struct UI_BattleCountersPanel {
    UI_BattleObj mWaveLabelParent;
    engine::Ref<engine::Label> mWaveNowLabel, mWaveMaxLabel, mTurnLabel, mDamageLabel;

    void bind(engine::SceneObject* root);
};

// The touch input's marks (ui/battle/UI_Battle_Input.cpp): the action hint over a pressed box, the aiming line and
// its target markers with their times, the tip label and its time, the fatal skill's tip frame, the pressed box's
// touch point and the members chosen.
struct UI_BattleInputPanel {
    UI_BattleObj mDoTaskPoint, mDoTaskPoint_BigAttack, mDoTaskPoint_Def;
    UI_BattleObj mDottedline_Object;
    std::array<UI_BattleObj, 5> mDottedline_Target;
    std::array<float, 5> mDottedLine_TargetTime{};
    UI_BattleObj mInfo_TipLable;
    float mTipLableTime = 0;
    UI_BattleObj mInfo_BigAttackDetailPrint;
    engine::Ref<engine::Label> mInfo_BigAttackDetailPrint_SkillName, mInfo_BigAttackDetailPrint_SkillContent,
        mInfo_BigAttackDetailPrint_SkillBp;
    engine::Vec3 Box_MouseTouch_Pos;
    std::vector<int> ChooseCharacter;

    // The widgets, the aiming line with its drawer and the partners' markers hidden; no touch, nobody chosen.
    void bind(engine::SceneObject* root);
};

// The info lines (ui/battle/UI_Battle_Load.cpp): the round clock with its first colour, the touch blocker, the
// stage round's mask and the rush mode's effect.
struct UI_BattleInfoLinesPanel {
    UI_BattleObj mInfo_RoundTime;
    engine::Ref<engine::Label> RoundTimeLabel;
    engine::Color mRoundTime_OrigColor = engine::Color::white;
    UI_BattleObj mInfo_CloseTouch, mStageRoundMask, mInfo_RushMode;

    // The round time's maximum; the game-time round timer (Tower) runs while set, following the round's have-acted
    // flag; the wall-clock round timer's end (real seconds); whether the clock shows.
    inline static double PrepareTime_Max = 0;
    inline static bool mPrepareTimeRun = false;
    inline static double mPrepareTimeEnd_Connect = 0;
    inline static bool mTimeLabelShown = false;
    void bind(engine::SceneObject* root, engine::SceneObject* infoS);
};

// The opening banners' objects and the wave banner's counts (ui/battle/UI_Battle.cpp), and the banners' class-wide
// state that the battle runs on without the screen.
struct UI_BattleOpeningBanners {
    UI_BattleObj mInfo_Start1_Object, mInfo_Start2_Object, mInfo_Wave_Object, mInfo_BossEffects_Object;
    engine::Ref<engine::Label> mWave_Now, mWave_Max;

    // The banners with their times, the win condition, whether the wave (and the first wave) has a boss, the round
    // banner's time left and the music's volume before the boss banner lowered it.
    inline static UI_BattleBanner mInfo_Start1_VictoryConditions;
    inline static UI_BattleBanner mInfo_Start2_FightingBeganEffects;
    inline static UI_BattleBanner mInfo_Wave;
    inline static UI_BattleBanner mInfo_BossEffects;
    inline static bool mWaveHaveBoss = false;
    inline static std::u16string mVictoryText;
    inline static bool mOneWaveHaveBoss = false;
    inline static float mRoundTextTime = 0;
    inline static float mLastBGM_Vol = 1.0f;
    void bind(engine::SceneObject* infoS);
};

// The battle field (ui/battle/UI_Battle_Deploy.cpp): the stands the models are placed on below their parent (0-23
// on the field, 100-102 behind it), the background's holder and the two sides' round marks.
struct UI_BattleFieldPanel {
    UI_BattleObj mStandParent;
    std::array<UI_BattleObj, BattleConst::ENEMY_MAX_PEOPLE> mStand;
    std::array<UI_BattleObj, 3> mStandOut;
    UI_BattleObj mBackgroundSet_BG, mRoundObject_We, mRoundObject_Enemy;

    // The widgets; the field stands' layout places become the battle's places and their centre.
    void bind(engine::SceneObject* root);
    // The stand object of a stand index; null for any other index.
    engine::SceneObject* StandObject(std::uint8_t standIdx) const;
};

// The battle screen. Its battle side is here: the fields the battle reads, the banners with their times, the round
// timers, the per-frame step of the battle and the models on the stands. What it shows comes with the screen; until
// then each port that only shows something says it was called (in the battle log too).
class UI_Battle : public UISingleton<UI_Battle> {
    ENGINE_COMPONENT(UI_Battle, engine::Component)

public:
    // True once this file has set the battle's calls in battle/BattleScreenCalls.h.
    static bool BattleScreenCallsSet();
    // Whose round runs: 0 the player's side, 1 the enemy's.
    static constexpr int WhoRound_We = BattleScreenCalls::WhoRound_We;
    static constexpr int WhoRound_Enemy = BattleScreenCalls::WhoRound_Enemy;
    static constexpr float Time_ClearRoundTextTime = 1.0f;

    inline static BattleControlState& BattleState = BattleScreenCalls::BattleState;
    inline static int& OneWhoFirstRound = BattleScreenCalls::OneWhoFirstRound;
    // The finish view has been tapped through.
    inline static bool& mCheckFinish = BattleScreenCalls::mCheckFinish;
    // Round time left in seconds (its maximum is the info lines').
    inline static double& PrepareTime_Now = BattleScreenCalls::PrepareTime_Now;
    inline static bool mRireTimeHaveAttack = false;
    // The wall-clock round timer (co-op) runs while set, towards the info lines' end.
    inline static bool mPrepareTimeRun_Connect = false;
    // The cool-downs and the game-time round timer stand still while it is off.
    inline static bool mCdTimeRun = true;
    // The screen exists, is visible and has set up: the per-frame battle step runs from then on.
    inline static bool& isLoadComplete = BattleScreenCalls::isLoadComplete;
    // Input closed (the touch blocker shows).
    inline static bool mTouchClosed = false;

    using Banner = UI_BattleBanner;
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
    inline static bool mBossVolumeDucked = false;
    // The music back at the player's volume when the boss banner lowered it (its end, or the screen left).
    static void RestoreBossVolume();
    static void FirstDoFire();
    // Starts a round: StartPrepare, the battle's turn start of that side, then the side is stored and its banner
    // shows for Time_ClearRoundTextTime.
    static void UIport_SetRoundStart(int WhoRound);
    static void UIport_Print_Round(int WhoRound);
    static void UIport_Switch_AttackCheck(bool TrueToHaveAttack);
    // The round time back to CONNECT_TURN_TIME (and, in the co-op modes, its wall-clock end).
    static void UIport_SetBattleTimeBar();
    static void UIport_TimeStopControl(bool timeSwi);
    // The finish banner; a touch from 1.5 s on sets mCheckFinish.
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
    // The model on stand standIdx: kept when it shows the same character, else the old one removed and a new one
    // with its trigger box, AI and hit receiver registered in BattleSys::mMecaCtrlDic. On the loaded screen it is
    // built by the model manager under the stand, named as the stand, with its HP bar and ring of damage numbers;
    // a model that cannot be built leaves the stand empty (null, logged). Null for an index that is no stand
    // (0-23 on the field, 100-102 behind it, where the co-op leaders stand with a model only).
    static ModelAnimController* DeployModel(std::uint8_t standIdx, std::uint16_t charID, std::uint16_t weaponID,
                                            std::span<const std::uint8_t> atkOrder, bool isBoss);
    static void mecaSwitch(std::uint8_t member1, std::uint8_t member2);
    // Exchanges the HP-bar entries of two indices; a lone entry moves to the other.
    static void UIport_HpBarSwitch(std::uint8_t a, std::uint8_t b);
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

    // ---- ports that show something on the screen, when it is open (each call is logged in the battle log) ----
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
    // The cut-in still holds the battle (its lock time runs).
    static bool BigAttack_Object_Active() { return mBigAttackLockTime > 0.0f; }
    // ---- the boss state the screen shows (read by the fighters' fall) ----
    inline static std::uint8_t& BossState_NowIndex = BattleScreenCalls::BossState_NowIndex;
    static bool ConnectAttackSup_Active() { return UI_BattleMessagePanel::mConnectAttackSupTime > 0.0f; }

    // ---- ports of the hit rules (ui/battle/UI_Battle.cpp) ----
    // Adds hits to the combo counter and shows the damage bonus (percent).
    static void UIport_ComboControl(int comboCount, int damageAdd);
    static void UIport_UpdateBuffState(int member);
    static void Info_BossState_StateSet(std::uint8_t stand, bool forciblyChange);
    // ---- the cut-in background (ui/battle/UI_Battle_CutIn.cpp) ----
    // Fades the cut-in background to opacity 1 - dark in seconds, linearly; the speed lines turned toward the
    // acting side (myTeam) show only while dark is below 0.2.
    static void UIport_BackGroundDarkControl(float dark, bool myTeam, float seconds);
    // The cut-in: how long the battle waits for it, and how long it shows (counted down by the per-frame step,
    // which hides it at the end); the sound it opens with.
    inline static float mBigAttackLockTime = 0;
    // Hides the six cut-in pictures and their holder.
    static void PrintBigAttackFinish();
    // The skill-name banner restarted with the skill's name, the chain counts hidden.
    static void PrintBigArrack_Text(std::uint16_t charID, std::uint16_t skillID);
    static void TickCutIn(float deltaTime);
    // ---- the use-item prompt (ui/battle/UI_Battle_ItemMsg.cpp) ----
    // The prompt of a paid continue: the icon by kind (1, 11, 21 the reborn item; 2, 12, 22 crystals), the count held
    // and the cost; kinds 21 and 22 close by themselves after ITEM_MSG_REAL_SECS of real time and run connectClose.
    // Yes and no run their action and close the prompt.
    static void UIport_TipUseItemMsg_Open(std::uint8_t kind, std::uint32_t itemCount, std::uint32_t needNum,
                                          std::function<void()> yes, std::function<void()> no,
                                          std::function<void()> connectClose);
    // A press on the open prompt's yes or no button; false when no prompt is open.
    static bool OnItemMsgAnswer(bool isYes);
    using ItemMsg = UI_BattleItemMsg;
    inline static ItemMsg mItemMsg;
    // The co-op countdown, once a frame.
    static void TickItemMsg();

    // ---- the buttons (ui/battle/UI_Battle_Buttons.cpp) ----
    enum class BattleButton : std::int32_t { Item = 0, Change = 1, Over = 2, Auto = 3, Menu = 4 };
    // Whether the button acts now, and when it does not, whether it plays the refusal sound and tip 3.
    struct ButtonGate {
        bool open = false;
        bool sound = false;
        bool tip = false;
    };
    ButtonGate GateOf(BattleButton button) const;
    // The gate with its refusal sound and tip; true when the button goes on.
    bool PassGate(BattleButton button);
    // Hides the change dialog, the item bag, the question, the volume panel, the menu and the skill tip.
    void CloseInfoOnChangeTime();
    // The screen's one yes/no question; each answer hides it first, a newer question replaces both.
    void OpenTip(const std::u16string& text, std::function<void()> yes, std::function<void()> no);
    void UseItemObject_OpenItemBag();
    void Change_OpenChangeMember();

    // ---- co-op chat bubbles (ui/battle/UI_Battle_Chat.cpp) ----
    // The next bubble slot in turn shows the line, or queues it while busy; a sticker outside 1-40 shows none.
    static void UIport_ShowChatMsg(const std::u16string& name, int colorKind, int picID);
    void ShowChatStart(int objIdx, int colorKind, const std::u16string& name, int picID);
    // A slot's time is over: its next queued line, or the bubble hidden.
    void ShowChatEnd(int objIdx);
    // Once a frame: ends the bubbles whose WORD_SHOW_TIME of real time has passed.
    static void TickChat();

    // ---- items in battle (ui/battle/UI_Battle_ItemPanel.cpp) ----
    // The item's effect played on a member's box in the item window, offset from the box.
    static void UIport_UseItemEffectPlay(std::uint8_t idx, const std::string& effectID, const engine::Vec3& offset);

    // ==== the member change panel, the item panel and the boss icons (panels: UI_Battle_ChangePanel.cpp,
    // UI_Battle_ItemPanel.cpp, UI_Battle_Boss.cpp) ====
    // What a drop of the box in slot src on the box in slot dst does to the working team: taken, or refused with
    // the tip kind it shows (0 none).
    struct ChangeDrop {
        bool taken = false;
        std::uint8_t tip = 0;
    };
    static ChangeDrop Change_JudgeDrop(std::span<const TCharacter_BattleData> team, int src, int dst);
    static bool Change_CheckBattleSup(int MemberIndex) { return MemberIndex >= BattleConst::MAX_PEOPLE_NUM; }
    // One box drawn from a record, for the arrangement myTeam against enemyTeam; a record of no member blanks it.
    void Change_BoxDataUpdate(engine::SceneObject* CharacterBox, UI_BattleBuffRow& buffPrint,
                              TCharacter_BattleData Character, std::span<const TCharacter_BattleData> myTeam,
                              std::span<const TCharacter_BattleData> enemyTeam);
    void Change_BoxDataClean(engine::SceneObject* CharacterBox, UI_BattleBuffRow& buffPrint);
    // The masks of the listed slots shown; null hides the mask layer.
    void Change_MemberChooseMask(const std::vector<std::uint8_t>* member);
    // Bench members moved up over empty places, in their order; the bench boxes redrawn.
    void Change_AutoMemberLeftSet();
    // Box n of the panel drawn from its working record.
    void Change_DrawBox(int n);
    // While the panel shows, each frame pages the buff rows of its boxes (the change panel, or the item panel's
    // member page).
    void AttachPanelPaging(engine::SceneObject* panel);
    void StepPanelBuffs(const engine::SceneObject& panel);

    void UseItemObject_UpdateItemBoxdata();
    void UseItemObject_OnclickItemBox(engine::SceneObject* slot);
    void UseItemObject_ItemContentReset();
    void UseItemObject_ControlUseIcon();
    void UseItemObject_ControlUseIconA(const std::vector<std::uint8_t>& member);
    TItemTarget UseItemObject_GetUseTarget(std::uint8_t Index);
    void UseItemObject_OpenPage2() {}
    void UseItemObject_OpenPage3();
    void UseItemObject_ItemDataUpdate();
    void UseItemObject_ItemDataContentUpdate();
    void UseItemObject_CharacterDataUpdate();
    void UseItemObject_CharacterDataUpdate(engine::SceneObject* box);
    void UseItemObject_UseItemToMember(engine::SceneObject* box);

    // The boss panel's icons show buff page `page` (six a page).
    void BossState_SetSprite(int page) { mBossPanel.BossState_SetSprite(page); }
    // One step of the icons' cycle: out in 0.5 s, or the next page in over 1 s.
    void RunState();
    // ==== end of the panels' block ====

    // ---- the battle scene's camera (read by the scene components under battle/view/) ----
    // The pointer's world point and the world scale of the target-lock line come from it.
    inline static engine::Ref<engine::Camera> mMainCamera;

    void update() override;

    // ---- the screen's layout and loading (ui/battle/UI_Battle_Load.cpp) ----
    static constexpr int BossStateCountMax = UI_BattleBossPanel::BossStateCountMax;
    static constexpr int BUFF_MAX_COUNT = 6;
    static constexpr int MainState_Normal = 0, MainState_Defense = 1, MainState_DistanceNot = 2, MainState_Die = 4,
                         MainState_BpNoEnough = 5, MainState_Abnormal = 6, MainState_System = 7;

    using Obj = UI_BattleObj;
    using BuffState_Ptint = UI_BattleBuffRow;
    using HpBarControl = UI_BattleHpBar;
    using DamagePrint = UI_BattleDamagePrint;
    using ComboUI = UI_BattleComboUI;
    using TipItemBoxMsg = UI_BattleTipItemBoxMsg;
    using CharacterBoxContent = UI_BattleCharacterBoxContent;

    // The layout is built and the battle started.
    bool mSetReady = false;

    Obj mInfoS;
    UI_BattleButtonsPanel mButtonsPanel;
    UI_BattleCountersPanel mCountersPanel;
    UI_BattleInputPanel mInputPanel;
    UI_BattleInfoLinesPanel mInfoLinesPanel;
    UI_BattleOpeningBanners mOpeningBanners;
    UI_BattleMenuPanel mMenuPanel;
    UI_BattleTipWindow mTipWindow;
    UI_BattleChangePanel mChangePanel;
    UI_BattleFinishBanner mFinishBanner;
    UI_BattleItemPanel mItemPanel;
    UI_BattleBossPanel mBossPanel;
    UI_BattleSystemLinePanel mSystemLinePanel;
    UI_BattleChatPanel mChatPanel;
    UI_BattleCutInPanel mCutInPanel;
    UI_BattleDamagePanel mDamagePanel;
    UI_BattleStatusPanel mStatusPanel;
    UI_BattleMessagePanel mMessagePanel;
    TipItemBoxMsg mInfo_ItemBoxMsg;
    UI_BattleFieldPanel mFieldPanel;
    std::vector<engine::Ref<Com_Battle_CharacterBox>> BattleCharacterBox_cs;
    std::map<std::uint16_t, engine::AssetRef<engine::render::Texture2D>> mDic_CharTexture2D_Save;

    // The stand object of a stand index (0-23 on the field, 100-102 behind it); null for any other index.
    engine::SceneObject* StandObject(std::uint8_t standIdx) const { return mFieldPanel.StandObject(standIdx); }
    // False greys the button; true enables it, except the change, item and end-round buttons while their
    // permission is off.
    void ButtonMaskControl(engine::SceneObject* button, bool swi);
    // Shows or hides the battle menu.
    void Info_Menu_OpenClose(bool Swi);
    // The head picture of a character on a texture widget, through the cache.
    void Texture2D_CharSet(std::uint16_t charId, engine::TextureWidget* uiTex);
    // Waits for a head picture and shows it while the widget still waits for that name.
    static FrameTask Texture2DSet(engine::Ref<UI_Battle> self, std::string resName, std::uint16_t charId,
                                  engine::Ref<engine::TextureWidget> uiTex);
    // Loads a battle background; a failed load keeps the old one.
    static FrameTask BackGroundSet(engine::Ref<UI_Battle> self, std::uint16_t backgroundId);
    // Applies a pressed volume slider's value at the end of the frame.
    static FrameTask DoChangeVol(engine::Ref<engine::SceneObject> slider);
    static void SetVol(float volume, bool music);

    // The round start's widgets: the menu closed, buttons and enemy bars for the side whose round it is.
    void RoundStartWidgets(int WhoRound);
    // Enemy bars up for the round (the living only, their auto-hide cancelled) or all down.
    void EnemyHpBarActivityAll(bool eSwi);

    // ---- the battle's status on the screen (ui/battle/UI_Battle_Status.cpp) ----
    // The attack-order mark of member idx's bar for attack position atkPos (1-based), filled.
    static void HpBarAtkOrderControl(std::uint8_t idx, std::uint8_t atkPos);
    static void HpBarAtkOrderMaskReset(std::uint8_t idx);
    // The mark's fill follows member idx's cool-down.
    static void HpBarAtkOrderMask(std::uint8_t idx);
    // The action-power bars a step towards their targets (once a frame).
    static void StepActionBars();

    // The round timer's text (whole seconds, never below 0; "--" in most of the tutorial) and colour (red at 5 s).
    static void UIport_RoundTime_Control();
    // The finish view's tap, and its time-out: acts once.
    void Onclick_GameBattleFinish(engine::SceneObject* obj);

    // ---- handlers of the screen's widgets that the input, item and change panels build (UI_Battle_Buttons.cpp;
    // the change, item and chat panels' own in UI_Battle_ChangePanel.cpp, UI_Battle_ItemPanel.cpp, UI_Battle_Chat.cpp)
    void OnClick_Auto(engine::SceneObject* obj);
    void OnClick_Change(engine::SceneObject* obj);
    void OnClick_Item(engine::SceneObject* obj);
    void OnClick_Menu(engine::SceneObject* obj);
    void OnClick_Exit(engine::SceneObject* obj);
    void OnClick_Over(engine::SceneObject* obj);
    void Event_HelperButton(engine::SceneObject* obj);
    void OnClick_AiSet(engine::SceneObject* obj);
    void OnClick_AutoLoop(engine::SceneObject* obj);
    void Onclick_Menu_Close(engine::SceneObject* obj);
    void Event_ChangeForOnclick(engine::SceneObject* slider, bool pressed);
    void Event_ChangeVol(engine::SceneObject* slider, engine::Vec2 drag);
    void Event_VolSwitchControl(engine::SceneObject* obj);
    void Event_CloseMenu1Button(engine::SceneObject* obj);
    void Event_FleeButton(engine::SceneObject* obj);
    void OnClick_MenuSetting(engine::SceneObject* obj);
    void Change_Drag(engine::SceneObject* obj, engine::Vec2 delta);
    void Change_OnPressBox(engine::SceneObject* obj, bool pressed);
    void Change_CloseOnClick(engine::SceneObject* obj);
    void Change_SureOnClick(engine::SceneObject* obj);
    void UseItemObject_ItemBack(engine::SceneObject* obj);
    void UseItemObject_OnclickUseItemButton(engine::SceneObject* obj);
    void UseItemObject_CloseItemBag(engine::SceneObject* obj);
    void ChatWindowOpen(engine::SceneObject* obj);
    void ChatWindowClose(engine::SceneObject* obj);
    void ClickChatPicture(int picId);
    void OnPress_CharacterBox(engine::SceneObject* box, bool pressed);
    void LongClick_CharacterBox(engine::SceneObject* box);
    void OnClick_CharacterBox(engine::SceneObject* box);

    // ---- the system line and the co-op wait counter (ui/battle/UI_Battle_SystemLine.cpp) ----
    // Queues a line of the battle (dropped before the screen has loaded); the lines show one at a time, in order,
    // each for its own seconds.
    static void UIport_SystemLabel(const std::u16string& content, float seconds);
    // The next queued line once the current one's time is over; the line hidden when none is left.
    void PlaySystemText();
    // On: the wait counter shows and counts WAIT_TIME_MAX seconds down (common text 111009); off: hidden, at 0.
    static void UIport_SystemWaitTime(bool swi);
    // Both countdowns, once a frame; the battle's pause does not stop them.
    void TickSystemLines(float deltaTime);

    // ---- input, member cards and tips (ui/battle/UI_Battle_Input.cpp) ----
    // The screen's own countdowns that others' steps do not run: the tip label and the target markers while the
    // cool-downs run. Once a frame, after the screen's step.
    static void UpdateInput(float deltaTime);
    // A model object's name read as its model index; -1 for a name that is no number (an effect's trigger box).
    static int ModelIndexOf(const engine::SceneObject& obj);
    // The touch handlers of a placed model: the tap lock on every model, the drag lock on my side's and the detail
    // panel on the enemies'.
    void BindModelTouch(engine::SceneObject& model, std::uint8_t standIdx);
    void SingleLocking(engine::SceneObject* model, bool pressed);
    void AllLocking(engine::SceneObject* model);
    void LongClick_MemberDetail(engine::SceneObject* model);
    void Onclck_BossState(engine::SceneObject* widget);
    void Onclick_BigAttackTipFrameOpen(engine::SceneObject* widget);
    void BigAttackTipFrameOpen(engine::SceneObject* widget);
    void BigAttackTipFrameClose();
    // The action hint over a pressed member box: the fatal arrow when it may cast, the defend arrow when it may
    // defend, nothing outside my side's action state.
    void PrintDoTaskPoint(engine::SceneObject* box);
    void DoTaskPointControl(int kind, bool can);
    void UseItemObject_TouchTargetMemberEnemy(int MemberIndex);
    // Shows the detail panel of fighter Index; the one already shown only when forced, an empty seat never.
    static void Info_BossState_DataSet_forciblyChange(std::uint8_t Index, bool forciblyChange);
    static void UIport_TipLable_DestroyAllLable();
    static void UIport_TipLable_Appear(float Sec);
    // The attack-chain marks of member card MemberIndex, as the status port reports them.
    static void BoxComboPrint(int MemberIndex, int ComboCount, int PowerCost, std::uint8_t colorType);
    // Target marker objIdx (0 my own locks, 1-4 the co-op partners' colours) at a local point for a second.
    void LockTarget(int objIdx, engine::Vec3 localPos);

    // ---- damage numbers, combo and drops (ui/battle/UI_Battle_Damage.cpp) ----
    // The combo's countdown, once a frame while the cool-downs run.
    void StepCombo(float deltaTime);

    // ---- the panel boxes' buff rows (ui/battle/UI_Battle_Buff.cpp) ----
    static void BuffStatePrintControl(const TCharacter_BattleData& member, BuffState_Ptint& row);
    static void BuffStateSpriteReset(BuffState_Ptint& row);
    static void BuffStateRowChange(const TCharacter_BattleData& member, BuffState_Ptint& row);
    // Fades a paging row only; a still row keeps its icons at full alpha.
    static void StyleBuff(int Style, const TCharacter_BattleData& member, BuffState_Ptint& row);
    static void BuffState_DynamicDisplay(const TCharacter_BattleData& member, BuffState_Ptint& row);
    static void BuffStatePrintClear(BuffState_Ptint& row);

    // ---- the fighter panel (ui/battle/UI_Battle_Message.cpp) ----
    // Fewer than seven buffs show one still page; more cycle their pages.
    void BossStateControl();
    // The panel's buff icons set for page 0 (cycle: the pages turn).
    void BossState_ReStart(bool cycle);

    // ---- co-op marks, the support banner, the talk line and closing (ui/battle/UI_Battle_Message.cpp) ----
    // A partner's lock: the marker of its colour kind (0-4) on fighter idx; nothing, logged, for another kind or a
    // fighter without a model.
    static void UIport_ConnectLock(int colorKind, std::uint8_t idx);
    static void UIport_ConnectAttackSup(int colorKind, std::uint16_t cardId, const std::u16string& name,
                                        const std::u16string& content);
    static void SetConnectAttackSup_Character(int colorKind, std::uint16_t charID, std::uint8_t rarity,
                                              const std::u16string& name, const std::u16string& content);
    // Text in a co-op colour kind's colour; a partner's text is escaped first, so it shows as typed.
    static std::u16string ConnectColorText(int colorKind, std::u16string_view text);
    static void PrintSimpleAvg_Close();
    static void UIport_CloseAllInfo();
    // The banner and the talk line, counted down in every frame.
    void StepMessages(float deltaTime);

    // ---- the stage round's stop (stage/GStageRound_Stop.cpp reads them) ----
    void SetStageRoundMask(bool isOpen) {
        if (engine::SceneObject* mask = mInfoLinesPanel.mStageRoundMask.get()) mask->setActive(isOpen);
    }
    void StopStageRound() {
        if (engine::SceneObject* button = mButtonsPanel.mButton_AutoLoop.get()) button->setActive(false);
    }

protected:
    void OnLoadComplete() override;
    // The model of a stand (ui/battle/UI_Battle_Deploy.cpp): on the screen's stand, or without the screen.
    ModelAnimController* PlaceOnStand(engine::SceneObject& stand, std::uint8_t standIdx, std::uint16_t charID,
                                      std::uint16_t weaponID, std::span<const std::uint8_t> atkOrder, bool isBoss);
    static ModelAnimController* PlaceWithoutScreen(std::uint8_t standIdx, std::uint16_t charID,
                                                   std::span<const std::uint8_t> atkOrder);
    void OnShow(bool isShow) override;
    void onDestroy() override;

private:
    // The loading's steps in the order OnLoadComplete runs them: each finds one panel's widgets below the layout
    // root, binds its handlers and starts its state (ui/battle/UI_Battle_Load.cpp).
    void PriceCarriedItems();
    void BindMenu(engine::SceneObject* root);
    void BindCoopChat();
    void BindCharacterBoxes(engine::SceneObject* root);
    void BindButtons();
    void SetStartPermissions();
    void ApplyTutorialLocks();
    void ShowReady();

    // Logs a port that only shows something.
    static void Port(std::string_view name, std::initializer_list<double> numbers = {});
    static void TickBanners(float deltaTime);
    static void TickRoundTimers(float deltaTime, bool gameTime);
    // The wait counter's whole seconds, written only when they change.
    void ShowWaitTime();
};

// Whoever includes this screen links the file that sets the battle's calls on it.
inline const bool kUI_BattleScreenCallsLinked = UI_Battle::BattleScreenCallsSet();
