#pragma once

#include "battle/AI.h"
#include "battle/BattlePhaseCtrl.h"
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "engine/scene/World.h"
#include "engine/testkit/ScriptedRandom.h"
#include "support/battle/BattleFixture.h"
#include "ui/battle/UI_Battle.h"

#include <string>
#include <vector>

namespace aitest {

constexpr std::uint16_t kChart = 501;

// A rule of an AI chart: pattern, condition and its two parameters, target rule, priority.
inline TActDetermine Rule(std::uint16_t pattern, std::uint16_t condition, std::uint8_t priority, std::uint16_t par = 0,
                          std::uint16_t par2 = 0, std::uint8_t target = 0) {
    return TActDetermine{pattern, condition, par, par2, target, priority};
}

// The AI on a bare store: the rules' draws scripted, and what the AI asks and orders through its ports recorded
// ("EnemyAttack 6 2") with the answers the test sets.
struct AiFixture : battlerig::BattleFixture {
    AiFixture() { Fresh(); }
    ~AiFixture() override {
        GData::mRandomSeed.inject(nullptr);
        AI::ResetPorts();
    }

    // A new battle for the next row: the store and the battle statics afresh, the ports scripted again.
    void Fresh() {
        // The last row's models leave the scene with their AIs, which would otherwise act on the new fighters.
        for (AI* old : engine::scene::findObjectsOfType<AI>()) {
            old->isAiOn = false;
            old->mCountSec = -1.0f;
            engine::scene::destroy(&old->object());
        }
        reset();
        rnd = engine::testkit::ScriptedRandom{};
        GData::mRandomSeed.inject(&rnd);
        orders.clear();
        asked.clear();
        canFatal = canDefend = partnerCanFatal = false;
        lockRefuses = false;
        orderAnswer = true;
        Script();
        BattlePhaseCtrl::BattlePhase = EBattlePhase::ActPhase;
        BattleSys::mAtkLockCount = -1.0f;
        BattleSys::mIsClickPause = false;
        BattleSys::mBFMode = false;
    }

    // An enemy on stand idx running chart kChart with these rules, in mode 1 (on).
    AI& Enemy(std::uint8_t idx, std::vector<TActDetermine> rules, std::uint8_t actTimes = 3, std::int32_t hp = 100) {
        TAI chart;
        chart.actTimes = actTimes;
        for (std::size_t i = 0; i < rules.size() && i < chart.skillEft.size(); ++i) chart.skillEft[i] = rules[i];
        GData::mAIDic.insert_or_assign(kChart, chart);
        place(idx, hp);
        AI& ai = *BattleSys::modelAI(idx);
        ai.setAIMode(1, kChart);
        return ai;
    }

    // A fighter with its AI in mode (2 a member under auto play, 3 an opponent), on.
    AI& Auto(std::uint8_t idx, std::int32_t mode, std::int32_t hp = 100) {
        place(idx, hp);
        AI& ai = *BattleSys::modelAI(idx);
        ai.setAIMode(mode, 0);
        ai.isAiOn = true;
        return ai;
    }

    void Script() {
        AIPorts& p = AI::mPorts;
        p.isCharCanFatal = [this](std::uint8_t idx, bool onlyRange, bool checkAI) {
            asked.push_back("canFatal " + std::to_string(idx) + " " + std::to_string(onlyRange) + " " +
                            std::to_string(checkAI));
            return canFatal;
        };
        p.isCharCanDefend = [this](std::uint8_t) { return canDefend; };
        p.IsAnyMemberCanFatal = [this](bool, std::uint8_t) { return partnerCanFatal; };
        p.checkAutoLock = [this](std::uint8_t idx, bool r) { Note("checkAutoLock", idx, r); };
        p.checkEnemyTargetIdx = [this](std::uint8_t idx, bool a) { Note("checkEnemyTargetIdx", idx, a); };
        p.OnClick_CharacterBox_Attack = [this](std::uint8_t idx, bool a) { return Note("BoxAttack", idx, a); };
        p.UIport_Def = [this](std::uint8_t idx, bool a) { return Note("BoxDef", idx, a); };
        p.UIport_BigAttack = [this](std::uint8_t idx, bool a) { return Note("BoxBigAttack", idx, a); };
        p.isOnLockAtk = [this](std::uint8_t, bool) { return lockRefuses; };
        p.isOnLockDefend = [this](std::uint8_t, bool) { return lockRefuses; };
        p.isOnLockFatalSkill = [this](std::uint8_t, bool, bool) { return lockRefuses; };
        p.Attack = [this](std::uint8_t idx) { return Note("Attack", idx); };
        p.EnemyAttack = [this](std::uint8_t idx, std::uint8_t kind) { Note("EnemyAttack", idx, kind); };
        p.FatalSkill = [this](std::uint8_t idx, bool a, std::uint8_t kind) { return Note("FatalSkill", idx, a, kind); };
        p.Defend = [this](std::uint8_t idx) { return Note("Defend", idx); };
        p.SpecialSkill = [this](std::uint8_t idx, int kind, bool a, std::uint8_t lock) {
            return Note("SpecialSkill", idx, kind, a, lock);
        };
        p.sendEnemyActMode = [this](std::uint8_t stand, std::uint8_t n, std::uint16_t c) {
            Note("sendEnemyActMode", stand, n, c);
        };
    }

    template <class... N>
    bool Note(const char* what, N... numbers) {
        std::string line = what;
        ((line += " " + std::to_string(static_cast<int>(numbers))), ...);
        orders.push_back(line);
        return orderAnswer;
    }

    // The entries of the AI's own log lines of that name.
    std::vector<std::vector<double>> Calls(std::string_view name) const {
        std::vector<std::vector<double>> out;
        for (const BattleLogEntry& e : log.ofKind(BattleLogKind::Call, name)) out.push_back(e.numbers);
        return out;
    }

    engine::testkit::ScriptedRandom rnd;
    std::vector<std::string> orders;
    std::vector<std::string> asked;
    bool canFatal = false, canDefend = false, partnerCanFatal = false;
    bool lockRefuses = false;
    bool orderAnswer = true;
};

}  // namespace aitest
