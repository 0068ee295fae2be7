/*
 * Fills the battle call tables while the program initialises, so that code below the battle can
 * reach it through function pointers, and holds the steps that open and close a battle. A start is
 * first checked with StartRefused; TakeStart then resets the per-battle records and marks the
 * battle as taken. From there IsBattleBusy answers true until the phase reaches BattleEnd, and
 * BattleClear drops what the reset leaves alone.
 */
#include "battle/BattleSys.h"

#include "app/BattleCalls.h"
#include "battle/BattleCharCtrl.h"
#include "battle/BattlePhaseCtrl.h"
#include "battle/ConnectBattle.h"
#include "packet/PacketData.h"
#include "present/ModelAnimController.h"
#include "present/SkillEffLists.h"

namespace BattleSys_cpp {

// The screens below the battle start it and move the tutorial's battle on through the calls set here.
[[maybe_unused]] const bool kBattleCallsSet = (
    BattleCalls::sBattleSysStart = &BattleSys::BattleSysStart,
    BattleCalls::sSetSanctuaryRestart = &BattleSys::SetSanctuaryRestart,
    BattleCalls::ssetPvpTrainStart = &BattleSys::setPvpTrainStart,
    BattleCalls::sgetRobberyStart = &BattleSys::getRobberyStart, BattleCalls::sLoadBattle = &BattleSys::LoadBattle,
    BattleCalls::ssendToGetFriend = &BattleSys::sendToGetFriend, BattleCalls::sgetFriend = &BattleSys::getFriend,
    BattleCalls::sFriendCardID = [] { return BattleSys::mFriend.cardID; }, BattleCalls::spauseOn = &BattleSys::pauseOn,
    BattleCalls::spauseOff = &BattleSys::pauseOff,
    BattleCalls::sisAnyMemberActioning = &BattleSys::isAnyMemberActioning,
    BattleCalls::suiEndTurn = &BattleSys::uiEndTurn, BattleCalls::sManualEndWave = &BattleSys::ManualEndWave,
    BattleCalls::sSetMyTeamSkillMax = &BattleSys::SetMyTeamSkillMax, BattleCalls::sclickAIBtn = &BattleSys::clickAIBtn,
    BattleCalls::sKeepStanding =
        [](bool isEnemy, std::uint8_t idx) {
            // An enemy comes as a model index and has to be mapped to its EnemyTeam slot; my own
            // index already is the slot.
            const std::size_t slot = isEnemy ? BattleSys::modelToTeamIdx(idx) : idx;
            auto& team = isEnemy ? BattleSys::EnemyTeam : BattleSys::BattleTeam;
            // Only a fallen record is lifted: HP 0 or -25 becomes 1, while 40 stays 40. A slot
            // past the array is ignored.
            if (slot < team.size() && team[slot].Hp_Now <= 0) team[slot].Hp_Now = 1;
        },
    true);

// A model landed from a flight reaches the battle through the call set here.
[[maybe_unused]] const bool kModelCallsSet = (
    ModelAnimController::sLanded =
        [](std::uint8_t standIdx) {
            // A fighter that fell or left the field during its flight gets no idle pose.
            if (BattleSys::isCharExist(standIdx)) BattleSys::setCharIdle(standIdx);
        },
    true);

}  // namespace BattleSys_cpp

bool BattleSys::BattleCallsSet() { return BattleSys_cpp::kBattleCallsSet && BattleSys_cpp::kModelCallsSet; }

// Only the per-battle records and flags: the mode, identity, waves, enemy team, counters and models stay for
// the start reader and BattleStart to set.
void BattleSys::BattleSysStart() {
    engine::log(engine::LogLevel::Info, "BattleSys", "BattleSysStart");
    // Cleared here and set again by TakeStart, so a reset by itself does not count as a battle
    // under way.
    mBattleTaken = false;
    mEndSent = 0;
    BattlePhaseCtrl::SetBattlePhase(EBattlePhase::BattleSetting, 0.0f);
    mCharBattleInfo.fill(TCharBattleInfo{});
    BattleCharCtrl::ResetParms();
    BattleTeam.fill(TCharacter_BattleData{});
    SupTeam.fill(TCharacter_BattleData{});
    EnemyTeam.fill(TCharacter_BattleData{});
    mBattleItemBag.fill(TItemData{});
    EnemyAi.fill(EAiType::Attack);
    EnemyAiRush = false;
    mIsLose = false;
    mIsFirstTurn = true;
    mIsClickPause = false;
    mAIKind = 0;
    // Negative means no lock: isAtkBtnLock tests for >= 0, so 0 would still hold the attack taps.
    mAtkLockCount = -1.0f;
    BattlePhaseCtrl::mLoseIsWin = false;
    BattlePhaseCtrl::mLoseIsClickButton = false;
    ConnectBattle::ResetBattleState();
    mAtkSoundDic.clear();
    mDieSoundDic.clear();
    mGoldenFinger = false;
    // Room for the actions' records from the fight's first actions on.
    for (TCharBattleInfo& info : mCharBattleInfo) info.skillEff.reserve(TCharBattleInfo::kSkillEffRoom);
    SkillEffLists::reserve(TCharBattleInfo::kSkillEffRoom * mCharBattleInfo.size());
}

// Both tests are needed: the reset sets phase BattleSetting with no battle taken, and the flag can
// still be set once the phase is BattleEnd.
bool BattleSys::IsBattleBusy() { return mBattleTaken && BattlePhaseCtrl::BattlePhase != EBattlePhase::BattleEnd; }

bool BattleSys::StartRefused(const char* what) {
    if (!IsBattleBusy()) return false;
    engine::logf(engine::LogLevel::Warning, "BattleSys", "{} refused: a battle is loading or running (phase {})", what,
                 static_cast<int>(BattlePhaseCtrl::BattlePhase));
    return true;
}

void BattleSys::TakeStart() {
    BattleSysStart();
    // Must follow the reset, which clears this flag.
    mBattleTaken = true;
}

void BattleSys::BattleClear() {
    engine::log(engine::LogLevel::Info, "BattleSys", "BattleClear");
    battleEnd();
    // BattleSysStart keeps the partner card and the serial, so without these two lines they would
    // outlast the battle.
    mFriend = TFriendInfo{};
    mBattleSN = 0;
}
