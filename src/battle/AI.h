#pragma once

#include "app/EAiType.h"
#include "data/TBattleData.h"
#include "engine/scene/Component.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

// What the AI asks of the battle and what it orders from it. Each starts as the battle's own function; a test
// may put a scripted one in its place (AI::ResetPorts puts the battle's back).
struct AIPorts {
    // The gates.
    std::function<bool(std::uint8_t idx, bool onlyChkLockRange, bool isCheckAI)> isCharCanFatal;
    std::function<bool(std::uint8_t idx)> isCharCanDefend;
    std::function<bool(bool isEnemy, std::uint8_t except)> IsAnyMemberCanFatal;
    // The aim of an attack.
    std::function<void(std::uint8_t idx, bool isCheckRange)> checkAutoLock;
    std::function<void(std::uint8_t idx, bool isAttack)> checkEnemyTargetIdx;
    // My members' orders: the battle screen's member-box entries.
    std::function<bool(std::uint8_t idx, bool autoClick)> OnClick_CharacterBox_Attack;
    std::function<bool(std::uint8_t idx, bool autoClick)> UIport_Def;
    std::function<bool(std::uint8_t idx, bool autoClick)> UIport_BigAttack;
    // The locks a player-team opponent's orders pass.
    std::function<bool(std::uint8_t idx, bool autoClick)> isOnLockAtk;
    std::function<bool(std::uint8_t idx, bool autoClick)> isOnLockDefend;
    std::function<bool(std::uint8_t idx, bool autoClick, bool isPlaySound)> isOnLockFatalSkill;
    // The fighters' actions.
    std::function<bool(std::uint8_t idx)> Attack;
    std::function<void(std::uint8_t idx, std::uint8_t lockKind)> EnemyAttack;
    std::function<bool(std::uint8_t idx, bool autoClick, std::uint8_t lockKind)> FatalSkill;
    std::function<bool(std::uint8_t idx)> Defend;
    std::function<bool(std::uint8_t idx, int skillKind, bool autoClick, std::uint8_t lockKind)> SpecialSkill;
    // The co-op roller's choice sent to the other players.
    std::function<void(std::uint8_t stand, std::uint8_t actTime, std::uint16_t actMode)> sendEnemyActMode;

    // Every port the battle's own.
    static AIPorts Battle();
};

// A fighter's battle AI, on its model's object. When it is on it decides, frame by frame, when its fighter acts
// and what it does: mode 1 a PvE enemy by the weighted rules of its AI chart, mode 2 my member under auto play,
// mode 3 a player-team opponent, both by their AI type; mode 0 acts only on the choices handed to doAction (a
// co-op enemy that another player rolls).
class AI : public engine::Component {
    ENGINE_COMPONENT(AI, engine::Component)

public:
    // The PvE enemy's delay before each action: ENEMY_MIN_TIME + NextDouble() x ENEMY_MAX_TIME, in double.
    static constexpr double ENEMY_MIN_TIME = 0.05;
    static constexpr double ENEMY_MAX_TIME = 0.7;
    // A refused auto or opponent order is tried again after this long.
    static constexpr float FAIL_RESET_TIME = 3.0f;
    // The wait after an auto attack on a target on the ground, and the look again for a heal with nobody hurt.
    static constexpr float GROUND_TARGET_WAIT = 1.0f;
    static constexpr float HEAL_LOOK_AGAIN = 3.0f;

    // The rule patterns (actPattern).
    static constexpr std::uint16_t PATTERN_ATTACK = 1;
    static constexpr std::uint16_t PATTERN_FATAL = 2;
    static constexpr std::uint16_t PATTERN_DEFEND = 3;
    static constexpr std::uint16_t PATTERN_PASS = 4;
    static constexpr std::uint16_t PATTERN_ATTACK_END = 21;
    static constexpr std::uint16_t PATTERN_FATAL_END = 22;
    static constexpr std::uint16_t PATTERN_PASS_TURN = 24;
    // 10-14 and 30-34: special skill kind 0-4 (the second group ends the turn).
    static constexpr std::uint16_t PATTERN_SPECIAL = 10;
    static constexpr std::uint16_t PATTERN_SPECIAL_END = 30;
    // A rule of this priority, not yet chosen this turn, is taken alone.
    static constexpr std::uint8_t PRIORITY_ALONE = 255;

    // The ports every AI uses.
    inline static AIPorts mPorts = AIPorts::Battle();
    static void ResetPorts() { mPorts = AIPorts::Battle(); }

    // On creation, and again when UI_Battle::mecaSwitch has moved the model: the stand from the object's name.
    void awake() override;
    void ReadStandFromName();
    // The model index in an object name: its number, after the stand prefix the battle screen gives it; 0 for a
    // name that is no number.
    static std::uint8_t StandFromName(std::string_view name);

    // The mode (0-3); modes 0 and 1 load the rules of chart aiID, an enemy (model index 6 and up) is switched on.
    void setAIMode(std::int32_t mode, std::uint16_t aiID);
    void setAIIndex(std::uint16_t idx);
    std::int32_t aiMode() const { return mAIMode; }
    // Modes 2 and 3 are never done by count; modes 0 and 1 once the turn's actions are spent.
    bool isAIActDone() const;
    void setAtkNowCount(std::int32_t count) { mAtkNowCount = count; }
    bool isAICount() const { return mCountSec >= 0.0f; }
    // The action timer from 0 again (a PvE enemy draws its next delay).
    void resetTime();
    // A new turn: the per-turn rule bits and the action count cleared, no delay, the timer restarted.
    void turnReset();
    // A refused order: look again after FAIL_RESET_TIME.
    void PvpAiActFailReset();
    // A co-op choice replayed: rule actMode, no condition and no roll.
    void doAction(std::uint16_t actMode);

    // ---- the per-frame step and the choices (battle/AI.cpp) ----
    void update() override;
    // Whether the AI may act this frame at all: not paused, no talk, on, the fighter free in the action phase.
    bool CanThinkNow() const;
    void PveAiAction();
    void getQualityAndCheckSkill();
    // The weighted pick over the usable rules; the number of rules when none is reached.
    std::uint16_t randomChooseAct();
    bool checkActCondition(std::size_t i) const;
    // Runs rule c: the action count first, then the rule's action.
    void actionMode(std::uint16_t c);

    // ---- auto play and player-team opponents (battle/AI_Auto.cpp) ----
    void PlayerAiAction();
    void PvpEnemyAiAction();
    // By type: Critical, Defend and FatalDef their own; any other value acts as Attack.
    void RunAiType(EAiType type, bool isRush);
    void AiTypeAtkAction(bool isRush);
    void AiTypeCriticalAction(bool isRush);
    void AiTypeDefAction();
    void AiTypeFatalDefAction(bool isRush);
    bool IsDoFatalAction(bool isRush) const;
    void PlayerAtk();
    void PlayerDefend();
    void PlayerFatal();

    // ---- the fighter ----
    std::uint8_t teamIdx() const;
    std::uint8_t infoIdx() const;
    bool isEnemy() const;
    bool isSelfRound() const;
    float getRemainCdTime() const;
    float getBpNow() const;
    float getBpLimit() const;
    float getSpPercent() const;

    // The action timer: below 0 the AI is idle until resetTime; it acts once the timer reaches mLimitSec.
    float mCountSec = -1.0f;
    float mLimitSec = 0.0f;
    // Actions allowed per turn (the chart's actTimes) and taken this turn.
    std::uint16_t mAtkMaxCount = 0;
    std::int32_t mAtkNowCount = 0;
    // Whether the AI acts by itself.
    bool isAiOn = false;
    // The model index of its fighter.
    std::uint8_t mStandIdx = 0;
    // The chart and its rules.
    std::uint16_t mAIIdx = 0;
    std::array<TActDetermine, TAI::kRuleCount> mActArray{};
    // The weights of the rules usable now, summed.
    std::int32_t mQuality = 0;
    // Bit i: rule i chosen in this battle, chosen in this turn, usable now.
    std::uint16_t mHasUseSkill = 0;
    std::uint16_t mTurnUseSkill = 0;
    std::uint16_t mCanUseSkill = 0;
    std::int32_t mAIMode = 0;

private:
    // The fighter's HP as a share of its maximum; false when idx names no fighter.
    static bool HpRatio(std::uint8_t idx, float& ratio);
    // The same for the ally the rule names by its cell byte (actPar2); false when no enemy, living or fallen,
    // stands there.
    bool AllyHpRatio(const TActDetermine& rule, float& ratio) const;
};
