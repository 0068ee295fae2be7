// The battle-wide services between the phase machines and the fighters: rush mode (fatal skills cast one after
// another raise each other's damage), the dashes to a target or the field's centre, the pause, auto play, the
// enemies' restart after a continue, the voices with their repeat guards, and taking a model off the field.

#include "app/BattleConst.h"
#include "app/BattleLog.h"
#include "battle/AI.h"
#include "battle/BattleCharCtrl.h"
#include "battle/BattleScreenCalls.h"
#include "battle/BattleSys.h"
#include "battle/BattleTalk.h"
#include "data/GData.h"
#include "engine/scene/World.h"
#include "engine/time/FrameClock.h"
#include "present/AudioSys.h"
#include "present/ModelAnimController.h"
#include "rules/GFunction.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace BattleSys_Rush_cpp {

// Voice kinds of a character (sound id NPC id x 100 + kind).
constexpr std::int32_t kVoiceAttack = 1;
constexpr std::int32_t kVoiceHit = 2;
constexpr std::int32_t kVoiceDeath = 3;

void playVoice(std::uint16_t npcID, std::int32_t kind) {
    if (npcID < 1 || npcID > 40000) return;
    if (AudioSys* audio = AudioSys::Inst()) audio->CreateSoundBox(npcID * 100 + kind);
}

// The attack and death voices: one per character kind within the guard, the time kept even when silent.
void playGuarded(std::unordered_map<std::uint16_t, double>& lastPlayed, std::uint16_t npcID, double guard,
                 std::int32_t kind) {
    const double now = GFunction::GetRealTimeTotalSecs();
    if (const auto it = lastPlayed.find(npcID); it != lastPlayed.end() && now - it->second < guard) return;
    lastPlayed[npcID] = now;
    playVoice(npcID, kind);
}

// A stand's home position and drawing depth; the field's centre for an index that is no stand.
engine::Vec3 homeOf(std::uint8_t idx) {
    return BattleIndex::isFighterIdx(idx) ? BattleSys::mOriginPos[idx] : BattleSys::mCenterPos;
}
std::int32_t depthOf(std::uint8_t idx) { return BattleIndex::isFighterIdx(idx) ? BattleSys::mOriginDepth[idx] : 0; }

bool inEnemyRound() { return BattleScreenCalls::BattleState == BattleControlState::Enemy_Round; }

}  // namespace BattleSys_Rush_cpp

bool BattleSys::isBFCanOpen(bool /*isEnemy*/, std::uint8_t /*expect*/) {
    return BattleScreenCalls::UIport_ComboCountGet() >= static_cast<int>(BattleConst::FATAL_RUSH);
}

void BattleSys::setBFMode(bool isOpen) {
    mBFMode = isOpen;
    mBFCount = -1.0f;
    if (isOpen) {
        BattleScreenCalls::UIport_ComboRunChange(false);
    } else {
        mBFCharNum = 0;
        BattleScreenCalls::UIport_RushModeControl(false, true);
    }
    BattleScreenCalls::UI_port_CharacterBoxMaxSkillReStart();
    BattleLog::call("setBFMode", {double(isOpen)});
}

float BattleSys::getBFDamageUp() {
    if (mBFCharNum == 0 || BattleScreenCalls::UIport_ComboCountGet() < static_cast<int>(BattleConst::FATAL_RUSH))
        return 0.0f;
    const std::size_t at = std::min<std::size_t>(mBFCharNum, BattleConst::RUSH_DAMAGE_UP.size()) - 1;
    return BattleConst::RUSH_DAMAGE_UP[at];
}

void BattleSys::setBFCountOn(std::uint8_t idx) {
    const auto [from, to] = BattleIndex::side(idx >= BattleConst::MAX_PEOPLE_NUM);
    for (std::uint8_t m = from; m < to; ++m)
        if (m != idx && charInfo(m)->IsFatalPhase()) return;
    mBFCount = 0.0f;
    BattleScreenCalls::UIport_ComboRunChange(true);
    BattleLog::call("setBFCountOn", {double(idx)});
}

bool BattleSys::DashToFront(std::uint8_t idx, std::uint8_t targetIdx, std::function<void(std::uint8_t)> endAction) {
    TCharBattleInfo* info = charInfo(idx);
    ModelAnimController* m = model(idx);
    if (!info || !m) {
        engine::logf(engine::LogLevel::Warning, "BattleSys", "DashToFront: stand {} has no model", idx);
        if (endAction) endAction(idx);
        return false;
    }
    info->dashStand = getDashStandIndex(targetIdx, idx);
    info->dashTargetIdx = targetIdx;
    if (idx == targetIdx) info->dashStand = 0;
    // A place computed from a hostile index falls back to the nearest one.
    const std::size_t place = std::min<std::size_t>(info->dashStand, BattleConst::DIST_BETWEEN_ENEMY.size() - 1);
    engine::Vec3 pos = BattleSys_Rush_cpp::homeOf(targetIdx);
    if (idx != targetIdx) {
        const engine::Vec3& off = BattleConst::DIST_BETWEEN_ENEMY[place];
        pos.x += targetIdx < BattleConst::MAX_PEOPLE_NUM ? off.x : -off.x;
        pos.y += off.y;
    }
    if (!ChkDashable(idx, pos)) {
        if (endAction) endAction(idx);
        return false;
    }
    const std::int32_t depth = BattleSys_Rush_cpp::depthOf(targetIdx) + BattleConst::PANEL_DEPTH_PLUS[place];
    BattleLog::call("BattleSys::DashToFront", {double(idx), double(targetIdx), double(place), double(depth)});
    // Through the fighter's dash, which holds an order its model refuses while moving or flying until it is free.
    BattleCharCtrl::DashModel(idx, false, std::move(endAction), pos, depth);
    return true;
}

bool BattleSys::DashToCenter(std::uint8_t idx, std::function<void(std::uint8_t)> endAction) {
    TCharBattleInfo* info = charInfo(idx);
    ModelAnimController* m = model(idx);
    if (!info || !m || BattleConst::isNearPos(m->Position(), mCenterPos)) {
        if (endAction) endAction(idx);
        return false;
    }
    info->dashTargetIdx = BattleConst::STAND_IDX_CENTER;
    BattleLog::call("BattleSys::DashToCenter", {double(idx), double(BattleSys_Rush_cpp::depthOf(idx))});
    BattleCharCtrl::DashModel(idx, false, std::move(endAction), mCenterPos, BattleSys_Rush_cpp::depthOf(idx));
    return true;
}

bool BattleSys::ChkDashable(std::uint8_t idx, const engine::Vec3& targetPos) {
    const ModelAnimController* m = model(idx);
    return m && !BattleConst::isNearPos(m->Position(), targetPos);
}

void BattleSys::pauseOn() {
    mIsClickPause = true;
    BattleLog::add(BattleLogKind::Pause, {}, {1.0});
    BattleScreenCalls::UIport_TimeStopControl(false);
    for (auto& [idx, m] : mMecaCtrlDic)
        if (m && BattleIndex::isFighterIdx(idx)) m->Pause(true);
}

void BattleSys::pauseOff() {
    for (auto& [idx, m] : mMecaCtrlDic)
        if (m && BattleIndex::isFighterIdx(idx)) m->PauseOff(true);
    BattleScreenCalls::UIport_TimeStopControl(true);
    mIsClickPause = false;
    BattleLog::add(BattleLogKind::Pause, {}, {0.0});
}

void BattleSys::clickAIBtn(std::uint8_t aiMode) {
    mAIKind = mIsLose ? 0 : aiMode;
    BattleLog::call("BattleSys::clickAIBtn", {double(aiMode), double(mAIKind)});
    BattleScreenCalls::UIport_AutoBattle(mAIKind);
    aiOnOff(isClickAI());
    engine::clock().setTimeScale(mAIKind == 2 && !BattleTalk::talkPhase ? BattleConst::AI_TWICE_TIME_UP : 1.0f);
    if (GData::mIsNovice) UI_NoviceTeaching::CheckNovice(205, 554);
}

void BattleSys::aiOnOff(bool isOn) {
    for (std::uint8_t idx = 0; idx < BattleConst::MAX_PEOPLE_NUM; ++idx) aiOnOff(isOn, idx);
}

void BattleSys::aiOnOff(bool isOn, std::uint8_t idx) {
    if (!isCharExist(idx)) return;
    AI* ai = modelAI(idx);
    if (!ai || ai->isAiOn == isOn) return;
    ai->resetTime();
    ai->isAiOn = isOn;
}

void BattleSys::aiEnemyTeamReset(bool isCheckActDone) {
    if (!BattleSys_Rush_cpp::inEnemyRound()) return;
    for (std::uint8_t idx = BattleConst::MAX_PEOPLE_NUM; idx < BattleConst::ENEMY_MAX_PEOPLE; ++idx)
        aiEnemyTeamReset(idx, isCheckActDone);
}

void BattleSys::aiEnemyTeamReset(std::uint8_t idx, bool isCheckActDone) {
    if (!BattleSys_Rush_cpp::inEnemyRound() || idx < BattleConst::MAX_PEOPLE_NUM || !isCharExist(idx)) return;
    AI* ai = modelAI(idx);
    if (!ai) return;
    if (isCheckActDone ? ai->isAIActDone() : (!ai->isAIActDone() && ai->mCountSec < 0.0f)) ai->resetTime();
}

void BattleSys::reserveVoiceGuards(std::uint16_t npcID) {
    // Played longer ago than any guard lasts: the first play goes through, as with no entry.
    constexpr double kNever = -std::numeric_limits<double>::infinity();
    mAtkSoundDic.try_emplace(npcID, kNever);
    mDieSoundDic.try_emplace(npcID, kNever);
}

void BattleSys::playAtkSound(std::uint8_t idx) {
    BattleSys_Rush_cpp::playGuarded(mAtkSoundDic, getNpcID(idx), BattleConst::ATK_SOUND_TIME,
                                    BattleSys_Rush_cpp::kVoiceAttack);
}

void BattleSys::playDieSound(std::uint8_t idx) {
    BattleSys_Rush_cpp::playGuarded(mDieSoundDic, getNpcID(idx), BattleConst::DIE_SOUND_TIME,
                                    BattleSys_Rush_cpp::kVoiceDeath);
}

void BattleSys::playHitSound(std::uint8_t idx) {
    TCharBattleInfo* info = charInfo(idx);
    if (!info) return;
    const double now = GFunction::GetRealTimeTotalSecs();
    if (info->hitSoundTime > 0.0 && now - info->hitSoundTime < BattleConst::HIT_SOUND_TIME) return;
    BattleSys_Rush_cpp::playVoice(getNpcID(idx), BattleSys_Rush_cpp::kVoiceHit);
    info->hitSoundTime = now;
}

void BattleSys::removeModel(std::uint8_t idx) {
    const auto it = mMecaCtrlDic.find(idx);
    if (it == mMecaCtrlDic.end()) return;
    if (ModelAnimController* m = it->second.get(); m && m->attached()) engine::scene::destroy(&m->object());
    mMecaCtrlDic.erase(it);
    BattleScreenCalls::UIport_EnemyHpBarRemove_One(idx);
    BattleLog::call("BattleSys::removeModel", {double(idx)});
}

bool BattleSys::isNpcOnField(std::uint16_t npcID, bool isEnemy) {
    // The team records, not the stands: a fighter counts while it lives, with or without its model.
    for (const TCharacter_BattleData& rec : isEnemy ? EnemyTeam : BattleTeam)
        if (rec.Index != -1 && rec.Hp_Now > 0 && GFunction::GetCharNpcID(rec.CardId) == npcID) return true;
    return false;
}
