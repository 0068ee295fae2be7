#pragma once

#include "app/FrameTask.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class PacketData;
enum class EConnBattRequire : std::uint8_t;
struct TCommItemData;

// The battle and the screens that drive it (battle/, ui/battle/) as the screens below them reach them: the mode,
// friend, tower and tutorial screens start a battle, open its set-up screen and move the tutorial's battle on. The
// battle's and those screens' own files set the calls when the program starts; in a program without them they stay
// unset and each call does what the missing battle or screen would: nothing, with false or zero for what it would
// have answered and an empty task for a load.
class BattleCalls {
public:
    using Action = std::function<void()>;

    // ---- the battle (battle/BattleSys*.cpp) ----
    // A battle's start: the state reset, then its kind's start, then its load.
    static void BattleSysStart() {
        if (sBattleSysStart) sBattleSysStart();
    }
    static void SetSanctuaryRestart() {
        if (sSetSanctuaryRestart) sSetSanctuaryRestart();
    }
    static void setPvpTrainStart() {
        if (ssetPvpTrainStart) ssetPvpTrainStart();
    }
    // A robbery's start as the server sends it; false when it was not read.
    static bool getRobberyStart(PacketData& pData) { return sgetRobberyStart && sgetRobberyStart(pData); }
    static FrameTask LoadBattle(bool isPlayChapter) { return sLoadBattle ? sLoadBattle(isPlayChapter) : FrameTask{}; }
    // The helper for the next battle: asked of the server, or read as the server would send it.
    static void sendToGetFriend(std::uint32_t playerID) {
        if (ssendToGetFriend) ssendToGetFriend(playerID);
    }
    static bool getFriend(PacketData& pData) { return sgetFriend && sgetFriend(pData); }
    // The helper's card, 0 when none.
    static std::uint16_t FriendCardID() { return sFriendCardID ? sFriendCardID() : 0; }
    static void pauseOn() {
        if (spauseOn) spauseOn();
    }
    static void pauseOff() {
        if (spauseOff) spauseOff();
    }
    static bool isAnyMemberActioning(bool isEnemy) { return sisAnyMemberActioning && sisAnyMemberActioning(isEnemy); }
    static void uiEndTurn() {
        if (suiEndTurn) suiEndTurn();
    }
    static void ManualEndWave() {
        if (sManualEndWave) sManualEndWave();
    }
    static void SetMyTeamSkillMax(std::uint8_t idx) {
        if (sSetMyTeamSkillMax) sSetMyTeamSkillMax(idx);
    }
    static void clickAIBtn(std::uint8_t mode) {
        if (sclickAIBtn) sclickAIBtn(mode);
    }
    // A fighter that would fall keeps one hit point: the player's by stand, the enemy's by model index.
    static void KeepStanding(bool isEnemy, std::uint8_t idx) {
        if (sKeepStanding) sKeepStanding(isEnemy, idx);
    }

    // ---- the co-op battle (battle/ConnectBattle.cpp) ----
    static void leaveConnectBattle(bool isWin, bool isConnectOut) {
        if (sleaveConnectBattle) sleaveConnectBattle(isWin, isConnectOut);
    }

    // ---- the set-up screens (ui/battle/UI_BattleSetting.cpp, ui/battle/UI_ExploreSetting.cpp) ----
    // The team chosen last is forgotten; each opener below is called after it.
    static void ClearBattleSetting() {
        if (sClearBattleSetting) sClearBattleSetting();
    }
    enum class BattleSettingKind : std::uint8_t { Battle, Explore, Rank, Fight, Refuge, Connect };
    static void OpenBattleSetting(BattleSettingKind kind) {
        if (sOpenBattleSetting) sOpenBattleSetting(kind);
    }
    static void CloseBattleSetting() {
        if (sCloseBattleSetting) sCloseBattleSetting();
    }
    static void ClearExploreSetting() {
        if (sClearExploreSetting) sClearExploreSetting();
    }
    static void OpenExploreSetting(std::int32_t stageId, std::uint32_t friendId, std::uint16_t friendCardId,
                                   std::int32_t friendBattleVal) {
        if (sOpenExploreSetting) sOpenExploreSetting(stageId, friendId, friendCardId, friendBattleVal);
    }
    static void OpenNpcExploreSetting(std::int32_t stageId, std::int32_t npcIdx, std::uint16_t cardId,
                                      std::int32_t battleVal) {
        if (sOpenNpcExploreSetting) sOpenNpcExploreSetting(stageId, npcIdx, cardId, battleVal);
    }
    static void OpenDefendBattleSetting(std::int32_t stageId, std::uint32_t friendId, std::uint16_t friendCardId) {
        if (sOpenDefendBattleSetting) sOpenDefendBattleSetting(stageId, friendId, friendCardId);
    }
    static void OpenCrusadeSetting(std::uint64_t crusadeSN, std::uint8_t kind, std::uint32_t friendId,
                                   std::uint16_t friendCardId) {
        if (sOpenCrusadeSetting) sOpenCrusadeSetting(crusadeSN, kind, friendId, friendCardId);
    }
    static void OpenConnectBattleSetting(bool isRoomMaster, std::int32_t stageId, std::int32_t roomSN,
                                         EConnBattRequire require, std::u16string message, std::u16string password) {
        if (sOpenConnectBattleSetting)
            sOpenConnectBattleSetting(isRoomMaster, stageId, roomSN, require, std::move(message), std::move(password));
    }
    static void OpenInfinitySetting(std::uint16_t floor) {
        if (sOpenInfinitySetting) sOpenInfinitySetting(floor);
    }
    static void OpenTowerSetting(std::uint16_t towerFloor) {
        if (sOpenTowerSetting) sOpenTowerSetting(towerFloor);
    }
    static void CloseExploreSetting() {
        if (sCloseExploreSetting) sCloseExploreSetting();
    }
    // ---- the finish and result screens (ui/battle/UI_BattleFinish.h, ui/battle/UI_Result.cpp) ----
    // The player's level before the last level-up, named by the finish screen by reference
    // (UI_BattleFinish::PLAYER_LAST_LEVEL).
    inline static std::uint16_t PLAYER_LAST_LEVEL = 0;
    // The list goes by reference: this header knows the record only by name, so it makes no copy of the list.
    static void ShowRewardList(std::vector<TCommItemData>&& commItemList, Action closeCallBack) {
        if (sShowRewardList) sShowRewardList(std::move(commItemList), std::move(closeCallBack));
    }

    // ---- the battle screen (ui/battle/UI_Battle.cpp) ----
    static void CloseBattleScreen() {
        if (sCloseBattleScreen) sCloseBattleScreen();
    }

    inline static void (*sBattleSysStart)() = nullptr;
    inline static void (*sSetSanctuaryRestart)() = nullptr;
    inline static void (*ssetPvpTrainStart)() = nullptr;
    inline static bool (*sgetRobberyStart)(PacketData& pData) = nullptr;
    inline static FrameTask (*sLoadBattle)(bool isPlayChapter) = nullptr;
    inline static void (*ssendToGetFriend)(std::uint32_t playerID) = nullptr;
    inline static bool (*sgetFriend)(PacketData& pData) = nullptr;
    inline static std::uint16_t (*sFriendCardID)() = nullptr;
    inline static void (*spauseOn)() = nullptr;
    inline static void (*spauseOff)() = nullptr;
    inline static bool (*sisAnyMemberActioning)(bool isEnemy) = nullptr;
    inline static void (*suiEndTurn)() = nullptr;
    inline static void (*sManualEndWave)() = nullptr;
    inline static void (*sSetMyTeamSkillMax)(std::uint8_t idx) = nullptr;
    inline static void (*sclickAIBtn)(std::uint8_t mode) = nullptr;
    inline static void (*sKeepStanding)(bool isEnemy, std::uint8_t idx) = nullptr;
    inline static void (*sleaveConnectBattle)(bool isWin, bool isConnectOut) = nullptr;
    inline static void (*sClearBattleSetting)() = nullptr;
    inline static void (*sOpenBattleSetting)(BattleSettingKind kind) = nullptr;
    inline static void (*sCloseBattleSetting)() = nullptr;
    inline static void (*sClearExploreSetting)() = nullptr;
    inline static void (*sOpenExploreSetting)(std::int32_t stageId, std::uint32_t friendId, std::uint16_t friendCardId,
                                              std::int32_t friendBattleVal) = nullptr;
    inline static void (*sOpenNpcExploreSetting)(std::int32_t stageId, std::int32_t npcIdx, std::uint16_t cardId,
                                                 std::int32_t battleVal) = nullptr;
    inline static void (*sOpenDefendBattleSetting)(std::int32_t stageId, std::uint32_t friendId,
                                                   std::uint16_t friendCardId) = nullptr;
    inline static void (*sOpenCrusadeSetting)(std::uint64_t crusadeSN, std::uint8_t kind, std::uint32_t friendId,
                                              std::uint16_t friendCardId) = nullptr;
    inline static void (*sOpenConnectBattleSetting)(bool isRoomMaster, std::int32_t stageId, std::int32_t roomSN,
                                                    EConnBattRequire require, std::u16string message,
                                                    std::u16string password) = nullptr;
    inline static void (*sOpenInfinitySetting)(std::uint16_t floor) = nullptr;
    inline static void (*sOpenTowerSetting)(std::uint16_t towerFloor) = nullptr;
    inline static void (*sCloseExploreSetting)() = nullptr;
    inline static void (*sShowRewardList)(std::vector<TCommItemData>&& commItemList, Action closeCallBack) = nullptr;
    inline static void (*sCloseBattleScreen)() = nullptr;
};
