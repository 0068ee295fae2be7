/*
 * Routes calls from the battle and stage code to the screens through a table of static function
 * pointers, so callers need no header of any screen. Each public call tests the slot named after
 * it with an s in front, then forwards its arguments unchanged on the caller's own thread, or
 * returns a neutral value when the slot is null. A few public variables next to the calls hold
 * round state that both sides read and write directly, without passing through a slot. The slots
 * have to be filled before the first call that matters, because a call made earlier is dropped and
 * not queued. AllSet looks at the whole table at once.
 */
#pragma once

#include "engine/core/Math.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

// Forward declarations are enough here, since these types appear only behind pointers, references
// or as the element type of a vector passed by reference. A caller that builds or reads such a
// list, or dereferences a returned pointer, has to include the full definition itself.
class ModelAnimController;
struct TCharacterData;
struct TCommItemData;
struct TStageGotReward;
namespace engine {
// Both engine classes are only handed back as pointers, so they stay incomplete here. Vec3 comes
// from the included math header instead.
class Camera;
class SceneObject;
}  // namespace engine

// The screen's state in a battle: StartPrepare while a start, wave or round banner shows.
enum class BattleControlState : std::int32_t { StartPrepare = 0, Enemy_Round = 1, Rire_Time = 2, Choose_State = 3 };

// The screens of a battle (ui/battle/) as the battle and the stages reach them: the screens show the battle and
// drive it, so it is they that depend on the battle, never the other way. Each screen's own file sets its calls when
// the program starts, so a program that links the screen gets them wherever the battle was started from; in a program
// without the screen they stay unset and each call does what the missing screen would: nothing, with false, zero or
// null for what it would have answered.
class BattleScreenCalls {
public:
    // Whose round runs: 0 the player's side, 1 the enemy's.
    static constexpr int WhoRound_We = 0;
    // The two WhoRound values are plain ints and not an enum, so the compiler accepts any int
    // where one is expected. They are the values to pass for WhoFirstRound and WhoRound below.
    static constexpr int WhoRound_Enemy = 1;

    // ---- the round's state that the screen shows and the battle's phases read and move on ----
    inline static BattleControlState BattleState = BattleControlState::StartPrepare;
    // Holds one of the two WhoRound values and starts on the player's side. UIport_Start_Control
    // takes the first side as an argument and does not write this variable itself, so the two have
    // to be kept in step elsewhere.
    inline static int OneWhoFirstRound = WhoRound_We;
    // The finish view has been tapped through.
    inline static bool mCheckFinish = false;
    // Round time left in seconds.
    inline static double PrepareTime_Now = 0;
    // The screen exists, is visible and has set up: the per-frame battle step runs from then on.
    inline static bool isLoadComplete = false;
    // The boss whose state the screen shows (read by the fighters' fall).
    inline static std::uint8_t BossState_NowIndex = 143;

    // ---- the battle screen's calls ----
    static void UIport_Start_Control(const std::u16string& VictoryText, bool _OneWaveHaveBoss, int WhoFirstRound) {
        // Only the slot is tested and called here: BattleState, PrepareTime_Now and the other
        // shared variables are left as they are. Whatever state a start needs is set by the caller
        // or by the function in the slot.
        if (sUIport_Start_Control) sUIport_Start_Control(VictoryText, _OneWaveHaveBoss, WhoFirstRound);
    }
    static void UIport_WaveControl(bool HaveBoss) {
        if (sUIport_WaveControl) sUIport_WaveControl(HaveBoss);
    }
    static void UIport_SetRoundStart(int WhoRound) {
        // WhoRound takes WhoRound_We (0) or WhoRound_Enemy (1); the value is passed on without a
        // range check.
        if (sUIport_SetRoundStart) sUIport_SetRoundStart(WhoRound);
    }
    static void UIport_Switch_AttackCheck(bool TrueToHaveAttack) {
        if (sUIport_Switch_AttackCheck) sUIport_Switch_AttackCheck(TrueToHaveAttack);
    }
    static void UIport_SetBattleTimeBar() {
        if (sUIport_SetBattleTimeBar) sUIport_SetBattleTimeBar();
    }
    static void UIport_TimeStopControl(bool timeSwi) {
        if (sUIport_TimeStopControl) sUIport_TimeStopControl(timeSwi);
    }
    static void UIport_GameFinishView(std::uint8_t kind) {
        if (sUIport_GameFinishView) sUIport_GameFinishView(kind);
    }
    static ModelAnimController* DeployModel(std::uint8_t standIdx, std::uint16_t charID, std::uint16_t weaponID,
                                            std::span<const std::uint8_t> atkOrder, bool isBoss) {
        // A null result is a normal answer when the slot is empty, so the caller has to test the
        // pointer before using it. The span only views the caller's attack order, which must stay
        // alive for the whole call; a function in the slot that needs the steps later has to copy
        // them.
        return sDeployModel ? sDeployModel(standIdx, charID, weaponID, atkOrder, isBoss) : nullptr;
    }
    static void mecaSwitch(std::uint8_t member1, std::uint8_t member2) {
        if (smecaSwitch) smecaSwitch(member1, member2);
    }
    static bool OnClick_CharacterBox_Attack(std::uint8_t boxIndex, bool autoClick) {
        // False comes back both when the screen's function answers false and when no function is
        // set, so a caller cannot tell a refused click from an absent screen. The index is eight
        // bits wide: an int of -1 would arrive as 255 and 256 as 0, so a range check belongs
        // before the call.
        return sOnClick_CharacterBox_Attack ? sOnClick_CharacterBox_Attack(boxIndex, autoClick) : false;
    }
    static bool UIport_Def(int MemberIndex, bool autoClick) {
        // Unlike the attack call above, this one takes the member as a full int, so a negative
        // index reaches the screen's function unchanged instead of wrapping round to a large
        // value.
        return sUIport_Def ? sUIport_Def(MemberIndex, autoClick) : false;
    }
    static bool UIport_BigAttack(int MemberIndex, bool autoClick) {
        return sUIport_BigAttack ? sUIport_BigAttack(MemberIndex, autoClick) : false;
    }
    static void UIport_UpdateBoxData_All() {
        if (sUIport_UpdateBoxData_All) sUIport_UpdateBoxData_All();
    }
    static void UIport_UpdateBoxData_One(int member) {
        if (sUIport_UpdateBoxData_One) sUIport_UpdateBoxData_One(member);
    }
    static void Uiport_UpdateBuffStateAll() {
        if (sUiport_UpdateBuffStateAll) sUiport_UpdateBuffStateAll();
    }
    static void UIport_EnemyHpBarControl_All(bool isEnemy) {
        // The flag chooses a side for the whole group, while the two calls that follow take a
        // single member. Passing a member index here still compiles, because an int converts to
        // bool: member 6 would simply become true.
        if (sUIport_EnemyHpBarControl_All) sUIport_EnemyHpBarControl_All(isEnemy);
    }
    static void UIport_EnemyHpBarControl_One(int member) {
        if (sUIport_EnemyHpBarControl_One) sUIport_EnemyHpBarControl_One(member);
    }
    static void UIport_EnemyHpBarRemove_One(int member) {
        if (sUIport_EnemyHpBarRemove_One) sUIport_EnemyHpBarRemove_One(member);
    }
    static void UIport_ComboReStart() {
        if (sUIport_ComboReStart) sUIport_ComboReStart();
    }
    static void UIport_ComboRunChange(bool Swi) {
        if (sUIport_ComboRunChange) sUIport_ComboRunChange(Swi);
    }
    // Zero stands for an empty slot as well as for a real count of zero, so code that scales
    // something by the combo count gets the same result as with no combo at all when there is no
    // screen.
    static int UIport_ComboCountGet() { return sUIport_ComboCountGet ? sUIport_ComboCountGet() : 0; }
    static void UIport_CloseTouch(bool closeSwitch) {
        if (sUIport_CloseTouch) sUIport_CloseTouch(closeSwitch);
    }
    static void UIport_UpdateTurnNum() {
        if (sUIport_UpdateTurnNum) sUIport_UpdateTurnNum();
    }
    static void UIport_UpdateWaveNum() {
        if (sUIport_UpdateWaveNum) sUIport_UpdateWaveNum();
    }
    static void UIport_CharacterBoxStateSet(int Index, int StateIndex) {
        if (sUIport_CharacterBoxStateSet) sUIport_CharacterBoxStateSet(Index, StateIndex);
    }
    static void UIport_CharacterBoxMaxSkill(int idx, bool show) {
        if (sUIport_CharacterBoxMaxSkill) sUIport_CharacterBoxMaxSkill(idx, show);
    }
    static void UI_port_CharacterBoxMaxSkillReStart() {
        if (sUI_port_CharacterBoxMaxSkillReStart) sUI_port_CharacterBoxMaxSkillReStart();
    }
    static void UIport_SetFirePower(float Power_Now, float Power_Next, float Power_Max) {
        // The three floats share one type, so the compiler does not notice a wrong order. They go
        // current, next, maximum, and no clamping of one against another happens here.
        if (sUIport_SetFirePower) sUIport_SetFirePower(Power_Now, Power_Next, Power_Max);
    }
    static void UIport_SetMemberCdTime(int MemberIndex, float CDTime, std::uint8_t cdMaskKind) {
        if (sUIport_SetMemberCdTime) sUIport_SetMemberCdTime(MemberIndex, CDTime, cdMaskKind);
    }
    static void UIport_SetMemberComboCount(int MemberIndex, int ComboCount, int PowerCost, std::uint8_t colorType) {
        // Three ints in a row are followed by an eight-bit colour type, so a swapped count and
        // cost compiles silently. For member 7 with a combo of 3 and a cost of 20, the order is 7,
        // 3, 20, then the colour.
        if (sUIport_SetMemberComboCount) sUIport_SetMemberComboCount(MemberIndex, ComboCount, PowerCost, colorType);
    }
    static void UIport_RushModeControl(bool Open, bool isMyTeam) {
        if (sUIport_RushModeControl) sUIport_RushModeControl(Open, isMyTeam);
    }
    static void UIport_AutoBattle(std::uint8_t type) {
        if (sUIport_AutoBattle) sUIport_AutoBattle(type);
    }
    static void UIport_BackGroundControl(std::uint16_t backgroundId) {
        if (sUIport_BackGroundControl) sUIport_BackGroundControl(backgroundId);
    }
    static void UIport_DamageNumber_Control(std::uint8_t Seat, int damageKind, int HitNumber, int gramsA) {
        // Seat is eight bits wide while the other three values are ints. They are passed on as
        // they come, including zero or negative numbers.
        if (sUIport_DamageNumber_Control) sUIport_DamageNumber_Control(Seat, damageKind, HitNumber, gramsA);
    }
    static void UIport_DropCrystal(int standIdx, int GetMemberIndex) {
        if (sUIport_DropCrystal) sUIport_DropCrystal(standIdx, GetMemberIndex);
    }
    static void UIport_DropItemBox(int standIdx, const std::vector<std::uint8_t>& rareList) {
        // The list is borrowed for the length of the call. An empty list is forwarded like any
        // other, so the function in the slot has to cope with having no entries.
        if (sUIport_DropItemBox) sUIport_DropItemBox(standIdx, rareList);
    }
    static void UIport_PrintSimpleAvg(std::uint16_t CardId, const std::u16string& Text, float time) {
        if (sUIport_PrintSimpleAvg) sUIport_PrintSimpleAvg(CardId, Text, time);
    }
    static void UIport_PrintBigAttack(std::uint8_t idx, std::uint16_t skillID, std::uint8_t slot) {
        if (sUIport_PrintBigAttack) sUIport_PrintBigAttack(idx, skillID, slot);
    }
    static void UIport_TipLable_Ptrint(std::uint8_t Kind, float Sec) {
        if (sUIport_TipLable_Ptrint) sUIport_TipLable_Ptrint(Kind, Sec);
    }
    static void UIport_CloseAllWindow() {
        if (sUIport_CloseAllWindow) sUIport_CloseAllWindow();
    }
    static void UIport_UseItemDataUpdate() {
        if (sUIport_UseItemDataUpdate) sUIport_UseItemDataUpdate();
    }
    static void CloseItemMsg() {
        if (sCloseItemMsg) sCloseItemMsg();
    }
    static void BossStateClose() {
        if (sBossStateClose) sBossStateClose();
    }
    static void Info_BossState_BaseData(std::uint8_t idx) {
        if (sInfo_BossState_BaseData) sInfo_BossState_BaseData(idx);
    }
    // False here also means that no screen is there to show the object. A wait that lasts until
    // this turns false therefore ends at once in a program without the screen, and does not hang.
    static bool BigAttack_Object_Active() { return sBigAttack_Object_Active ? sBigAttack_Object_Active() : false; }
    static bool ConnectAttackSup_Active() { return sConnectAttackSup_Active ? sConnectAttackSup_Active() : false; }
    static void UIport_ComboControl(int comboCount, int damageAdd) {
        if (sUIport_ComboControl) sUIport_ComboControl(comboCount, damageAdd);
    }
    static void UIport_UpdateBuffState(int member) {
        if (sUIport_UpdateBuffState) sUIport_UpdateBuffState(member);
    }
    static void Info_BossState_StateSet(std::uint8_t stand, bool forciblyChange) {
        if (sInfo_BossState_StateSet) sInfo_BossState_StateSet(stand, forciblyChange);
    }
    static void UIport_BackGroundDarkControl(float dark, bool myTeam, float seconds) {
        if (sUIport_BackGroundDarkControl) sUIport_BackGroundDarkControl(dark, myTeam, seconds);
    }
    // The three callbacks are taken by value so that they can be moved on into the screen's
    // function, which then owns them and may keep them after this call returns. Anything they
    // capture by reference or by raw pointer has to live as long as the callbacks can still be
    // run.
    static void UIport_TipUseItemMsg_Open(std::uint8_t kind, std::uint32_t itemCount, std::uint32_t needNum,
                                          std::function<void()> yes, std::function<void()> no,
                                          std::function<void()> connectClose) {
        // With an empty slot the callbacks are destroyed when the call returns and none of them
        // runs, not even the one for no. Code that goes on only from inside a callback would then
        // never go on.
        if (sUIport_TipUseItemMsg_Open)
            sUIport_TipUseItemMsg_Open(kind, itemCount, needNum, std::move(yes), std::move(no),
                                       std::move(connectClose));
    }
    static void UIport_ShowChatMsg(const std::u16string& name, int colorKind, int picID) {
        if (sUIport_ShowChatMsg) sUIport_ShowChatMsg(name, colorKind, picID);
    }
    static void UIport_UseItemEffectPlay(std::uint8_t idx, const std::string& effectID, const engine::Vec3& offset) {
        if (sUIport_UseItemEffectPlay) sUIport_UseItemEffectPlay(idx, effectID, offset);
    }
    static void UIport_SystemLabel(const std::u16string& content, float seconds) {
        if (sUIport_SystemLabel) sUIport_SystemLabel(content, seconds);
    }
    static void UIport_SystemWaitTime(bool swi) {
        if (sUIport_SystemWaitTime) sUIport_SystemWaitTime(swi);
    }
    static void UIport_ConnectLock(int colorKind, std::uint8_t idx) {
        if (sUIport_ConnectLock) sUIport_ConnectLock(colorKind, idx);
    }
    static void UIport_ConnectAttackSup(int colorKind, std::uint16_t cardId, const std::u16string& name,
                                        const std::u16string& content) {
        if (sUIport_ConnectAttackSup) sUIport_ConnectAttackSup(colorKind, cardId, name, content);
    }
    // Existence and visibility are separate questions with separate slots. The second is not
    // worked out from the first here, so how the two answers agree depends on the functions that
    // fill the slots.
    static bool IsExist() { return sIsExist ? sIsExist() : false; }
    static bool ExistAndVisible() { return sExistAndVisible ? sExistAndVisible() : false; }
    static void CloseAndDestroy() {
        if (sCloseAndDestroy) sCloseAndDestroy();
    }
    static void Show(bool isShow) {
        if (sShow) sShow(isShow);
    }
    // The result is a raw pointer and is null when the slot is empty, so it needs a test before
    // each use. Asking again is better than keeping it across CloseAndDestroy, as a stored copy is
    // not updated by this class.
    static engine::SceneObject* ScreenObject() { return sScreenObject ? sScreenObject() : nullptr; }
    static void SetStageRoundMask(bool isOpen) {
        // This opens or closes the mask through the battle screen's slot only. The finish screen
        // has its own pair, FinishSetStageRoundMask and FinishStopStageRound, and calling one pair
        // has no effect on the slots of the other.
        if (sSetStageRoundMask) sSetStageRoundMask(isOpen);
    }
    static void StopStageRound() {
        if (sStopStageRound) sStopStageRound();
    }
    static bool ItemMsgOpen() { return sItemMsgOpen ? sItemMsgOpen() : false; }
    // The camera is handed out as const, so callers can read from it but cannot change it through
    // this pointer. It is null when the slot is empty.
    static const engine::Camera* MainCamera() { return sMainCamera ? sMainCamera() : nullptr; }

    // ---- the finish screen (ui/battle/UI_BattleFinish.cpp): its rewards and the pages a series of rounds steps ----
    static bool FinishExist() { return sFinishExist ? sFinishExist() : false; }
    // Each finish call tests its own slot and not whether the screen exists. With the slots
    // filled, a call made while FinishExist answers false still reaches the screen's function.
    static bool FinishShown() { return sFinishShown ? sFinishShown() : false; }
    static void FinishCloseAndDestroy() {
        if (sFinishCloseAndDestroy) sFinishCloseAndDestroy();
    }
    static void BattleTeamMemberDataUpdate(const std::vector<TCharacterData>& MemberList) {
        if (sBattleTeamMemberDataUpdate) sBattleTeamMemberDataUpdate(MemberList);
    }
    static void GetAllItemData(const std::vector<TCommItemData>& AllGetItem) {
        if (sGetAllItemData) sGetAllItemData(AllGetItem);
    }
    static void BattleKizunaOldListUpdate(std::int32_t teamIdx) {
        if (sBattleKizunaOldListUpdate) sBattleKizunaOldListUpdate(teamIdx);
    }
    static void Value_SetBattleFinishData(std::int32_t TeamIndex, std::int32_t CharacterExp, std::int32_t PlayerExp,
                                          std::uint8_t winCheck, std::uint8_t finishKind, std::int32_t CharKizuna) {
        // Of the six values four are 32-bit ints and two are bytes, and the kizuna value comes
        // last, after the bytes. The compiler does not catch a swap of character and player
        // experience: team 0 with 50 for the characters and 20 for the player is passed as 0, 50,
        // 20.
        if (sValue_SetBattleFinishData)
            sValue_SetBattleFinishData(TeamIndex, CharacterExp, PlayerExp, winCheck, finishKind, CharKizuna);
    }
    static void SetStageClearData(std::int32_t getExp) {
        if (sSetStageClearData) sSetStageClearData(getExp);
    }
    static void SetStageExploreGetItem(const std::vector<TStageGotReward>* allGetItem) {
        // The test covers the slot and not the list, so a null list is forwarded as null, unlike
        // the reference parameters of the other reward calls. Since only the pointer is passed,
        // the vector must outlive any use the receiving function makes of it.
        if (sSetStageExploreGetItem) sSetStageExploreGetItem(allGetItem);
    }
    static void OpenStageClearFinishUI() {
        if (sOpenStageClearFinishUI) sOpenStageClearFinishUI();
    }
    static void FinishSetStageRoundMask(bool isOpen) {
        if (sFinishSetStageRoundMask) sFinishSetStageRoundMask(isOpen);
    }
    static void FinishStopStageRound() {
        if (sFinishStopStageRound) sFinishStopStageRound();
    }
    // An empty slot answers false, which reads the same as experience that is still counting. A
    // loop that waits for true therefore needs another way out, such as a test of FinishExist,
    // when there may be no finish screen.
    static bool FinishIsExpFinish() { return sFinishIsExpFinish ? sFinishIsExpFinish() : false; }
    static void FinishClickNextStep() {
        if (sFinishClickNextStep) sFinishClickNextStep();
    }
    // Zero is both the answer of an empty slot and a real count of none, so a loop that steps once
    // for each entry simply does not run without the screen.
    static std::size_t FinishLoveValUpCount() { return sFinishLoveValUpCount ? sFinishLoveValUpCount() : 0; }
    static bool FinishIsPlayerLvUp() { return sFinishIsPlayerLvUp ? sFinishIsPlayerLvUp() : false; }

    // ---- the defence finish (ui/battle/UI_DefenceFinish.cpp): the points before the battle ----
    static void setDefenceFinishBeforeBattle(std::int32_t totalPoint, std::int32_t selfPoint) {
        if (ssetDefenceFinishBeforeBattle) ssetDefenceFinishBeforeBattle(totalPoint, selfPoint);
    }

    // ---- the stage set-up (ui/battle/UI_ExploreSetting.cpp) and the friend chosen on it ----
    static bool ExploreSettingShown() { return sExploreSettingShown ? sExploreSettingShown() : false; }
    static void CloseExploreSetting() {
        if (sCloseExploreSetting) sCloseExploreSetting();
    }
    // An id of 0 is what an empty slot gives, so a caller that must tell a chosen friend from no
    // screen at all cannot do so by this value alone.
    static std::uint32_t ExploreChooseFriendId() { return sExploreChooseFriendId ? sExploreChooseFriendId() : 0; }

    // ---- the series of rounds' screen (ui/battle/UI_AutoLoop.cpp): its stop and summary box ----
    static void OpenStopMsg(std::u16string titleStr, std::u16string msg, std::function<void()> yesCallback,
                            std::function<void()> noCallback, bool isSetBtnStr, std::u16string yesBtnStr,
                            std::u16string noBtnStr, std::int32_t boxDepth) {
        // Strings and callbacks were taken by value and are moved on, so the text is not copied a
        // second time and the parameters must not be read after this call. With an empty slot
        // neither callback runs, so the caller gets no answer to the question it asked.
        if (sOpenStopMsg)
            sOpenStopMsg(std::move(titleStr), std::move(msg), std::move(yesCallback), std::move(noCallback),
                         isSetBtnStr, std::move(yesBtnStr), std::move(noBtnStr), boxDepth);
    }

    // The slots are inline statics, so all source files share one copy. Starting from nullptr is
    // constant initialization, which comes before any dynamic initialization; a file that fills
    // its slots from a static initializer therefore cannot have them reset to null afterwards,
    // whatever the order of the files. Being plain function pointers, they accept static functions
    // and lambdas without captures, and a second assignment replaces the first.
    inline static void (*sUIport_Start_Control)(const std::u16string& VictoryText, bool _OneWaveHaveBoss,
                                                int WhoFirstRound) = nullptr;
    inline static void (*sUIport_WaveControl)(bool HaveBoss) = nullptr;
    inline static void (*sUIport_SetRoundStart)(int WhoRound) = nullptr;
    inline static void (*sUIport_Switch_AttackCheck)(bool TrueToHaveAttack) = nullptr;
    inline static void (*sUIport_SetBattleTimeBar)() = nullptr;
    inline static void (*sUIport_TimeStopControl)(bool timeSwi) = nullptr;
    inline static void (*sUIport_GameFinishView)(std::uint8_t kind) = nullptr;
    // The signature has to match exactly, with the span by value and eight-bit indices: a function
    // that takes an int for standIdx does not convert to this pointer type, and the assignment
    // fails to compile.
    inline static ModelAnimController* (*sDeployModel)(std::uint8_t standIdx, std::uint16_t charID,
                                                       std::uint16_t weaponID, std::span<const std::uint8_t> atkOrder,
                                                       bool isBoss) = nullptr;
    inline static void (*smecaSwitch)(std::uint8_t member1, std::uint8_t member2) = nullptr;
    inline static bool (*sOnClick_CharacterBox_Attack)(std::uint8_t boxIndex, bool autoClick) = nullptr;
    inline static bool (*sUIport_Def)(int MemberIndex, bool autoClick) = nullptr;
    inline static bool (*sUIport_BigAttack)(int MemberIndex, bool autoClick) = nullptr;
    inline static void (*sUIport_UpdateBoxData_All)() = nullptr;
    inline static void (*sUIport_UpdateBoxData_One)(int member) = nullptr;
    inline static void (*sUiport_UpdateBuffStateAll)() = nullptr;
    inline static void (*sUIport_EnemyHpBarControl_All)(bool isEnemy) = nullptr;
    inline static void (*sUIport_EnemyHpBarControl_One)(int member) = nullptr;
    inline static void (*sUIport_EnemyHpBarRemove_One)(int member) = nullptr;
    inline static void (*sUIport_ComboReStart)() = nullptr;
    inline static void (*sUIport_ComboRunChange)(bool Swi) = nullptr;
    inline static int (*sUIport_ComboCountGet)() = nullptr;
    inline static void (*sUIport_CloseTouch)(bool closeSwitch) = nullptr;
    inline static void (*sUIport_UpdateTurnNum)() = nullptr;
    inline static void (*sUIport_UpdateWaveNum)() = nullptr;
    inline static void (*sUIport_CharacterBoxStateSet)(int Index, int StateIndex) = nullptr;
    inline static void (*sUIport_CharacterBoxMaxSkill)(int idx, bool show) = nullptr;
    inline static void (*sUI_port_CharacterBoxMaxSkillReStart)() = nullptr;
    inline static void (*sUIport_SetFirePower)(float Power_Now, float Power_Next, float Power_Max) = nullptr;
    inline static void (*sUIport_SetMemberCdTime)(int MemberIndex, float CDTime, std::uint8_t cdMaskKind) = nullptr;
    inline static void (*sUIport_SetMemberComboCount)(int MemberIndex, int ComboCount, int PowerCost,
                                                      std::uint8_t colorType) = nullptr;
    inline static void (*sUIport_RushModeControl)(bool Open, bool isMyTeam) = nullptr;
    inline static void (*sUIport_AutoBattle)(std::uint8_t type) = nullptr;
    inline static void (*sUIport_BackGroundControl)(std::uint16_t backgroundId) = nullptr;
    inline static void (*sUIport_DamageNumber_Control)(std::uint8_t Seat, int damageKind, int HitNumber,
                                                       int gramsA) = nullptr;
    inline static void (*sUIport_DropCrystal)(int standIdx, int GetMemberIndex) = nullptr;
    inline static void (*sUIport_DropItemBox)(int standIdx, const std::vector<std::uint8_t>& rareList) = nullptr;
    inline static void (*sUIport_PrintSimpleAvg)(std::uint16_t CardId, const std::u16string& Text,
                                                 float time) = nullptr;
    inline static void (*sUIport_PrintBigAttack)(std::uint8_t idx, std::uint16_t skillID, std::uint8_t slot) = nullptr;
    inline static void (*sUIport_TipLable_Ptrint)(std::uint8_t Kind, float Sec) = nullptr;
    inline static void (*sUIport_CloseAllWindow)() = nullptr;
    inline static void (*sUIport_UseItemDataUpdate)() = nullptr;
    inline static void (*sCloseItemMsg)() = nullptr;
    inline static void (*sBossStateClose)() = nullptr;
    inline static void (*sInfo_BossState_BaseData)(std::uint8_t idx) = nullptr;
    inline static bool (*sBigAttack_Object_Active)() = nullptr;
    inline static bool (*sConnectAttackSup_Active)() = nullptr;
    inline static void (*sUIport_ComboControl)(int comboCount, int damageAdd) = nullptr;
    inline static void (*sUIport_UpdateBuffState)(int member) = nullptr;
    inline static void (*sInfo_BossState_StateSet)(std::uint8_t stand, bool forciblyChange) = nullptr;
    inline static void (*sUIport_BackGroundDarkControl)(float dark, bool myTeam, float seconds) = nullptr;
    inline static void (*sUIport_TipUseItemMsg_Open)(std::uint8_t kind, std::uint32_t itemCount, std::uint32_t needNum,
                                                     std::function<void()> yes, std::function<void()> no,
                                                     std::function<void()> connectClose) = nullptr;
    inline static void (*sUIport_ShowChatMsg)(const std::u16string& name, int colorKind, int picID) = nullptr;
    inline static void (*sUIport_UseItemEffectPlay)(std::uint8_t idx, const std::string& effectID,
                                                    const engine::Vec3& offset) = nullptr;
    inline static void (*sUIport_SystemLabel)(const std::u16string& content, float seconds) = nullptr;
    inline static void (*sUIport_SystemWaitTime)(bool swi) = nullptr;
    inline static void (*sUIport_ConnectLock)(int colorKind, std::uint8_t idx) = nullptr;
    inline static void (*sUIport_ConnectAttackSup)(int colorKind, std::uint16_t cardId, const std::u16string& name,
                                                   const std::u16string& content) = nullptr;
    inline static bool (*sIsExist)() = nullptr;
    inline static bool (*sExistAndVisible)() = nullptr;
    inline static void (*sCloseAndDestroy)() = nullptr;
    inline static void (*sShow)(bool isShow) = nullptr;
    inline static engine::SceneObject* (*sScreenObject)() = nullptr;
    inline static void (*sSetStageRoundMask)(bool isOpen) = nullptr;
    inline static void (*sStopStageRound)() = nullptr;
    inline static bool (*sItemMsgOpen)() = nullptr;
    inline static const engine::Camera* (*sMainCamera)() = nullptr;

    // From here on the slots belong to screens other than the battle screen. They are filled
    // independently, so the ones above can be set while these are still null, which is why each
    // call tests its own slot and does not rely on one common flag.
    inline static bool (*sFinishExist)() = nullptr;
    inline static bool (*sFinishShown)() = nullptr;
    inline static void (*sFinishCloseAndDestroy)() = nullptr;
    inline static void (*sBattleTeamMemberDataUpdate)(const std::vector<TCharacterData>& MemberList) = nullptr;
    inline static void (*sGetAllItemData)(const std::vector<TCommItemData>& AllGetItem) = nullptr;
    inline static void (*sBattleKizunaOldListUpdate)(std::int32_t teamIdx) = nullptr;
    inline static void (*sValue_SetBattleFinishData)(std::int32_t TeamIndex, std::int32_t CharacterExp,
                                                     std::int32_t PlayerExp, std::uint8_t winCheck,
                                                     std::uint8_t finishKind, std::int32_t CharKizuna) = nullptr;
    inline static void (*sSetStageClearData)(std::int32_t getExp) = nullptr;
    inline static void (*sSetStageExploreGetItem)(const std::vector<TStageGotReward>* allGetItem) = nullptr;
    inline static void (*sOpenStageClearFinishUI)() = nullptr;
    inline static void (*sFinishSetStageRoundMask)(bool isOpen) = nullptr;
    inline static void (*sFinishStopStageRound)() = nullptr;
    inline static bool (*sFinishIsExpFinish)() = nullptr;
    inline static void (*sFinishClickNextStep)() = nullptr;
    inline static std::size_t (*sFinishLoveValUpCount)() = nullptr;
    inline static bool (*sFinishIsPlayerLvUp)() = nullptr;
    // The s is put in front of the call's name without changing its case, which gives the double s
    // here and the lower-case m in smecaSwitch.
    inline static void (*ssetDefenceFinishBeforeBattle)(std::int32_t totalPoint, std::int32_t selfPoint) = nullptr;
    inline static bool (*sExploreSettingShown)() = nullptr;
    inline static void (*sCloseExploreSetting)() = nullptr;
    inline static std::uint32_t (*sExploreChooseFriendId)() = nullptr;
    inline static void (*sOpenStopMsg)(std::u16string titleStr, std::u16string msg, std::function<void()> yesCallback,
                                       std::function<void()> noCallback, bool isSetBtnStr, std::u16string yesBtnStr,
                                       std::u16string noBtnStr, std::int32_t boxDepth) = nullptr;
    // True when the screens' files have set every call above (checked by the tests of the battle).
    static bool AllSet() {
        // The chain stops at the first null slot and calls none of the functions, so it can be run
        // before any screen exists. It tells that a slot is empty but not which one. It spans the
        // battle, finish, defence, stage set-up and series screens, so linking only some of them
        // gives false. A new call needs its wrapper, its slot and a term here; without the term
        // the result can be true while the new slot is null.
        return sUIport_Start_Control && sUIport_WaveControl && sUIport_SetRoundStart && sUIport_Switch_AttackCheck &&
               sUIport_SetBattleTimeBar && sUIport_TimeStopControl && sUIport_GameFinishView && sDeployModel &&
               smecaSwitch && sOnClick_CharacterBox_Attack && sUIport_Def && sUIport_BigAttack &&
               sUIport_UpdateBoxData_All && sUIport_UpdateBoxData_One && sUiport_UpdateBuffStateAll &&
               sUIport_EnemyHpBarControl_All && sUIport_EnemyHpBarControl_One && sUIport_EnemyHpBarRemove_One &&
               sUIport_ComboReStart && sUIport_ComboRunChange && sUIport_ComboCountGet && sUIport_CloseTouch &&
               sUIport_UpdateTurnNum && sUIport_UpdateWaveNum && sUIport_CharacterBoxStateSet &&
               sUIport_CharacterBoxMaxSkill && sUI_port_CharacterBoxMaxSkillReStart && sUIport_SetFirePower &&
               sUIport_SetMemberCdTime && sUIport_SetMemberComboCount && sUIport_RushModeControl &&
               sUIport_AutoBattle && sUIport_BackGroundControl && sUIport_DamageNumber_Control && sUIport_DropCrystal &&
               sUIport_DropItemBox && sUIport_PrintSimpleAvg && sUIport_PrintBigAttack && sUIport_TipLable_Ptrint &&
               sUIport_CloseAllWindow && sUIport_UseItemDataUpdate && sCloseItemMsg && sBossStateClose &&
               sInfo_BossState_BaseData && sBigAttack_Object_Active && sConnectAttackSup_Active &&
               sUIport_ComboControl && sUIport_UpdateBuffState && sInfo_BossState_StateSet &&
               sUIport_BackGroundDarkControl && sUIport_TipUseItemMsg_Open && sUIport_ShowChatMsg &&
               sUIport_UseItemEffectPlay && sUIport_SystemLabel && sUIport_SystemWaitTime && sUIport_ConnectLock &&
               sUIport_ConnectAttackSup && sIsExist && sExistAndVisible && sCloseAndDestroy && sShow && sScreenObject &&
               sSetStageRoundMask && sStopStageRound && sItemMsgOpen && sMainCamera && sFinishExist && sFinishShown &&
               sFinishCloseAndDestroy && sBattleTeamMemberDataUpdate && sGetAllItemData && sBattleKizunaOldListUpdate &&
               sValue_SetBattleFinishData && sSetStageClearData && sSetStageExploreGetItem && sOpenStageClearFinishUI &&
               sFinishSetStageRoundMask && sFinishStopStageRound && sFinishIsExpFinish && sFinishClickNextStep &&
               sFinishLoveValUpCount && sFinishIsPlayerLvUp && ssetDefenceFinishBeforeBattle && sExploreSettingShown &&
               sCloseExploreSetting && sExploreChooseFriendId && sOpenStopMsg;
    }
};
