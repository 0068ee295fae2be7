#pragma once

#include "battle/BattleCharData.h"

#include <cstdint>
#include <functional>
#include <vector>

// The phases of a battle as a whole.
enum class EBattlePhase : std::int32_t {
    BattleSetting = 0,
    BattleStart = 1,
    TurnStart = 2,
    TurnStartWaitStart = 3,
    TurnStartWaitStartEnd = 4,
    TurnStartTalkCheck = 5,
    TurnStartTalk = 6,
    TurnStartTalkEnd = 7,
    ActPhase = 8,
    ModelChange = 9,
    ModelChangeWaitRemoveStart = 10,
    ModelChangeWaitRemoveEnd = 11,
    ModelChangeWaitCreateStart = 12,
    ModelChangeWaitCreateEnd = 13,
    TurnEnd = 14,
    TurnEndWaitStart = 15,
    TurnEndWaitStartEnd = 16,
    TurnEndWaitIdleStart = 17,
    TurnEndWaitidleEnd = 18,
    TurnEndMindCheck = 19,
    TurnEndMindHalfActStart = 20,
    TurnEndMindHalfActEnd = 21,
    TurnEndMindActStart = 22,
    TurnEndMindActEnd = 23,
    TurnEndBombCheck = 24,
    TurnEndBombActStart = 25,
    TurnEndBombActEnd = 26,
    TurnEndToNextTurn = 27,
    ConnectWaitAtkBuff = 28,
    ConnectAtkBuff = 29,
    ConnectAtkBuffCheck = 30,
    ConnectAtkBuffDashInStart = 31,
    ConnectAtkBuffDashInEnd = 32,
    ConnectAtkBuffActStart = 33,
    ConnectAtkBuffActEnd = 34,
    ConnectAtkBuffDashOutStart = 35,
    ConnectAtkBuffDashOutEnd = 36,
    ConnectAtkBuffEnd = 37,
    ConnectWaitTurnEnd = 38,
    ConnectTurnEnd = 39,
    ConnectTurnEndWaitStart = 40,
    ConnectTurnEndWaitStartEnd = 41,
    NextWave = 42,
    NextWaveWaitStart = 43,
    NextWaveWaitStartEnd = 44,
    NextWaveWaitIdleStart = 45,
    NextWaveWaitIdleEnd = 46,
    BattleWin = 47,
    BattleWinWaitActStart = 48,
    BattleWinWaitActEnd = 49,
    BattleWinWaitIdleStart = 50,
    BattleWinWaitIdleEnd = 51,
    BattleWinWaitStart = 52,
    BattleWinWaitStartEnd = 53,
    BattleWinWaitPoseStart = 54,
    BattleWinWaitPoseEnd = 55,
    BattlwWinWaitVictoryStart = 56,
    BattleWinWaitVictoryEnd = 57,
    BattleWinWaitNoviceStage2Weak = 58,
    BattleLose = 59,
    BattleLoseWaitStart = 60,
    BattleLoseWaitStartEnd = 61,
    BattleLoseNotContinue = 62,
    BattleLoseWaitFailStart = 63,
    BattleLoseWaitFailEnd = 64,
    BattleEnd = 65,
};

// The battle-level phase machine: one phase with a countdown. Setting a phase runs its entry handler at once, so
// a chain of phases without waits completes in one call; the per-frame driver tests the current phase's wait.
class BattlePhaseCtrl {
public:
    // The current phase (written only through SetBattlePhase by the battle itself).
    inline static EBattlePhase BattlePhase = EBattlePhase::BattleEnd;
    inline static float mBattlePhaseCounter = 0.0f;
    inline static bool mLoseIsWin = false;
    inline static bool mLoseIsClickButton = false;
    inline static std::vector<std::uint8_t> mModelChangeList;
    inline static std::vector<TCharacter_BattleData> mModelChangeOldBattleTeam;

    static void SetBattlePhase(EBattlePhase newPhase, float countTime);
    static void CheckBattlePhaseForUpdate(float deltaTime);
    static void SetBattlePhaseModelChange(std::vector<std::uint8_t> changeModelList,
                                          std::vector<TCharacter_BattleData> oldBattleTeam);
    static void TurnStartTalkEnd();
    static void TurnEndMindCheckEnd();
    static void TurnEndBombCheckEnd();
    static void WaveEnd();
    static void ModelChange();

    // The round start of one side (run by the screen's round start before it stores the acting side).
    static void newTurnStart(bool isMyself);
    // The end test of the acting side's round, every frame of ActPhase.
    static void CheckTurnEnd();

    // ---- victory, defeat and the continue (battle/BattleSys_End.cpp) ----
    // The lose sequence (isWin: it ends as a win; isClickButton: the give-up button started it).
    static void SetBattlePhaseLose(bool isWin, bool isClickButton);
    // Continues a lost battle after the paid continue.
    static void battleLoseContinue();
    // The battle is lost (or, isWin, won) without the offer to continue.
    static void SetBattlePhaseLoseNotContinue(bool isWin, bool isClickButton);
    // The entries of the victory phases 47, 49, 51, 53, 55, 57 and of the defeat phases 59, 61, 62, 64.
    static void BattleWin();
    static void BattleWinWaitActEnd();
    static void BattleWinWaitIdleEnd();
    static void BattleWinWaitStartEnd();
    static void BattleWinWaitPoseEnd();
    static void BattleWinWaitVictoryEnd();
    static void BattleLose();
    static void BattleLoseWaitStartEnd();
    static void BattleLoseNotContinue();
    static void BattleLoseWaitFailEnd();
    // The tutorial's second stage: my members look weak for 3 s instead of posing.
    static void BattleEndNoviceStage2Weak();
    // The continue prompt of a defeat paid with a reborn water, or with crystals once the price is known.
    using Action = std::function<void()>;
    static void UseRebornWater(std::uint8_t tipKind, Action yesFunc, Action noFunc, Action connCloseFunc);
    static void UseRealMoney(std::uint8_t tipKind, Action yesFunc, Action noFunc, Action connCloseFunc);
    static void UseRealMoneyContinue(std::uint8_t tipKind, Action yesFunc, Action noFunc, Action connCloseFunc);
    // The yes of a crystal continue: pays when the crystals held cover the price, else my side is out.
    static void BuyBattleReborn();
    // My side gives up: the defeat banner, or in a co-op battle the partners fight on.
    static void connectBattleSelfLoseEnd();
    static void checkRebornWaterConnectBattle();
    // The server refused the continue: the defeat goes on as if the prompt were declined.
    static void continueRefused();

    // Tests the waits rest on: some stand of mine is being exchanged; no living enemy moves or plays; one of my
    // members is falling.
    static bool isChangeModel();
    static bool isEnemyOnMove();
    static bool isMyTeamActDown();
    // Runs the fighter's hidden buffs at its side's round start.
    static void checkHideBuff(std::uint8_t idx);

    static bool IsMindPhase() { return in(19, 23); }
    static bool IsConnectWaitAtkBuffPhase() { return BattlePhase == EBattlePhase::ConnectWaitAtkBuff; }
    static bool IsConnectAtkBuffPhase() { return in(29, 41); }
    static bool IsWinPhase() { return in(47, 58) || BattlePhase == EBattlePhase::BattleEnd; }
    static bool IsLosePhase() { return in(59, 65); }
    static bool IsTurnEndPhase() { return in(14, 65); }

private:
    static void CheckBattlePhase();
    static void TurnStartWaitStartEnd();
    static void ModelChangeWaitRemoveEnd();
    static void ModelChangeWaitCreateEnd();
    static void TurnEnd();
    static void TurnEndWaitidleEnd();
    static void TurnEndToNextTurn();
    static void NextWave();
    static void NextWaveWaitStartEnd();
    static void NextWaveWaitIdleEnd();
    static void myTeamTurnStart();
    static void enemyTurnStart();

    static bool in(int lo, int hi) {
        const int p = static_cast<int>(BattlePhase);
        return p >= lo && p <= hi;
    }
};
