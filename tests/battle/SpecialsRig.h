#pragma once

#include "battle/AI.h"
#include "battle/BattleCharCtrl.h"
#include "battle/BattleHit.h"
#include "battle/BattlePhaseCtrl.h"
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "present/ModelAnimController.h"
#include "support/battle/BattleRig.h"
#include "ui/battle/UI_Battle.h"

#include <gtest/gtest.h>

#include <functional>
#include <string_view>
#include <vector>

namespace specialsrig {

using A = ESkillAnimation;
using C = ECharPhase;

constexpr float kDt = 0.05f;
// Cards: my member (voice 10), an enemy without a voice, two more enemies with other maximum HP.
constexpr std::uint16_t kMember = 1;
constexpr std::uint16_t kEnemy = 300;
constexpr std::uint16_t kWeakEnemy = 301;
constexpr std::uint16_t kStrongEnemy = 302;
// Skills: a front-dash hit on one opponent, a fatal skill and a special skill in place on the caster, an attack
// that first walks to the centre line, and the self-destruct blast.
constexpr std::uint16_t kHit = 11;
constexpr std::uint16_t kFatal = 20;
constexpr std::uint16_t kSpecial = 30;
constexpr std::uint16_t kCentreHit = 12;
constexpr std::uint16_t kBlast = 40;

// A story battle in its acting phase, stands 0-5 at x -300 (front) / -450 (back), the enemy's six at +300 / +450,
// rows at y 60, 0, -60. Each frame steps the engine, then the fighters' and the battle's phase machines.
struct SpecialsRig : ::testing::Test {
    battlerig::BattleRig rig;

    SpecialsRig() {
        rig.SetDeltas(50000, 50000);
        rig.AddChars({{.id = kMember, .hp = 1000, .wpID = 1, .actionID = 1, .npcID = 10},
                      {.id = kEnemy, .hp = 1000, .actionID = 1},
                      {.id = kWeakEnemy, .hp = 400, .actionID = 1},
                      {.id = kStrongEnemy, .hp = 3000, .actionID = 1}});
        rig.AddWeapons({{.id = 1, .atkID = {1, 0, 0}}});
        rig.AddSkills({{.id = kHit, .dashPos = 2, .effSubject = 70},
                       {.id = kFatal, .dashPos = 1, .effSubject = 12},
                       {.id = kSpecial, .dashPos = 1, .effSubject = 12},
                       {.id = kCentreHit, .dashPos = 1, .effSubject = 70},
                       {.id = kBlast, .skillEffID = 1, .dashPos = 1, .effSubject = 70}});
        rig.AddAnims({{1,
                       {{A::Hit, 0.2f},
                        {A::Dash, 0.2f},
                        {A::Down, 0.2f},
                        {A::Float, 0.2f},
                        {A::DashBack, 0.2f},
                        {A::Explode, 0.2f},
                        {A::Attack_1, 0.4f},
                        {A::Ability_1, 0.4f},
                        {A::Skill_1, 0.6f}}}});
        for (std::uint16_t id : {kMember, kEnemy, kWeakEnemy, kStrongEnemy}) {
            TBattleCharData& card = GData::mBattleCharDic[id];
            card.skillConsumeAy = {TSkillConsume{kHit, 1, 0}, TSkillConsume{}, TSkillConsume{}};
            card.fatalSkillID = TFatalConsume{kFatal, 2, 0};
            card.otherSkill[0] = TSpecialSconsume{kSpecial, 0};
        }
        TPlayerLvData lv;
        lv.lv = 1;
        lv.bp = 10;
        GData::mPlayerLvDic.insert_or_assign(std::uint16_t{1}, lv);
        rig.SetMode(EBattle::Normal);
        for (std::uint8_t s = 0; s < 6; ++s) {
            const float y = 60.0f - 60.0f * float(s % 3);
            BattleSys::mOriginPos[s] = {s < 3 ? -300.0f : -450.0f, y, 0.0f};
            BattleSys::mOriginPos[6 + s] = {s < 3 ? 300.0f : 450.0f, y, 0.0f};
        }
        BattleSys::mCenterPos = {0.0f, 80.0f, 0.0f};
        BattleSys::mNowActPower = 10;
        BattleSys::mEnemyNowAct = 10;
        BattleHit::mSkillExchangeCount = 0;
        BattlePhaseCtrl::BattlePhase = EBattlePhase::ActPhase;
        UI_Battle::OneWhoFirstRound = UI_Battle::WhoRound_We;
    }
    ~SpecialsRig() override {
        BattlePhaseCtrl::BattlePhase = EBattlePhase::BattleEnd;
        BattleHit::mSkillExchangeCount = 0;
        GData::mIsNovice = false;
    }

    // A fighter of card on stand, idle, its AI in aiMode.
    ModelAnimController* place(std::uint8_t stand, std::uint16_t card = 0, std::int32_t aiMode = 0) {
        if (card == 0) card = stand < 6 ? kMember : kEnemy;
        ModelAnimController* m = rig.Place(stand, card);
        m->SetAtkAniList({1});
        m->modAI->mAIMode = aiMode;
        BattleSys::charInfo(stand)->skill = BattleSys::getAtkID(stand, 0);
        return m;
    }
    ModelAnimController* model(std::uint8_t idx) { return BattleSys::model(idx); }
    TCharBattleInfo& info(std::uint8_t idx) { return *BattleSys::charInfo(idx); }
    C phase(std::uint8_t idx) { return info(idx).mCharPhase; }

    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            rig.Step();
            BattleCharCtrl::CheckCharPhaseForUpdate(kDt);
            BattlePhaseCtrl::CheckBattlePhaseForUpdate(kDt);
        }
    }
    bool frameUntil(const std::function<bool()>& done, int maxFrames = 400) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            frame();
        }
        return done();
    }

    const std::vector<BattleLogEntry>& entries() { return rig.Log().entries(); }
    // The phases fighter idx went through, in order.
    std::vector<int> phasesOf(std::uint8_t idx) {
        std::vector<int> out;
        for (const BattleLogEntry& e : rig.Log().ofKind(BattleLogKind::CharPhase))
            if (e.numbers.at(0) == idx) out.push_back(int(e.numbers.at(1)));
        return out;
    }
    std::vector<int> battlePhases() {
        std::vector<int> out;
        for (const BattleLogEntry& e : rig.Log().ofKind(BattleLogKind::BattlePhase))
            out.push_back(int(e.numbers.at(0)));
        return out;
    }
    std::vector<std::vector<double>> numbersOf(BattleLogKind kind, std::string_view name = {}) {
        std::vector<std::vector<double>> out;
        for (const BattleLogEntry& e : rig.Log().ofKind(kind, name)) out.push_back(e.numbers);
        return out;
    }
    std::vector<double> sounds() {
        std::vector<double> out;
        for (const BattleLogEntry& e : rig.Log().ofKind(BattleLogKind::Sound)) out.push_back(e.numbers.at(0));
        return out;
    }
    // The position in the log of the first entry of kind and name whose numbers start with lead; -1 when none.
    long indexOf(BattleLogKind kind, std::string_view name, std::vector<double> lead = {}, long from = 0) {
        const auto& all = entries();
        for (std::size_t i = std::size_t(std::max(from, 0L)); i < all.size(); ++i) {
            const BattleLogEntry& e = all[i];
            if (e.kind != kind || (!name.empty() && e.name != name) || e.numbers.size() < lead.size()) continue;
            if (std::equal(lead.begin(), lead.end(), e.numbers.begin())) return long(i);
        }
        return -1;
    }
    // Each step found after the one before it, in this order.
    struct Step {
        BattleLogKind kind;
        std::string_view name;
        std::vector<double> lead;
    };
    void expectInOrder(const std::vector<Step>& steps) {
        long at = 0;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const long found = indexOf(steps[i].kind, steps[i].name, steps[i].lead, at);
            ASSERT_GE(found, 0) << "step " << i << " (" << steps[i].name << ")\n" << rig.Log().dump();
            at = found + 1;
        }
    }
};

}  // namespace specialsrig
