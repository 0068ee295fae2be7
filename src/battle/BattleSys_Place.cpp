// Placing the combatants: my members, the partner, the bench, the PvE waves, the PvP opponents and the co-op
// leaders, fresh and on resume; the battle background and the weapon and order lookups of the placing.

#include "app/BattleLog.h"
#include "battle/AI.h"
#include "battle/BattleCharCtrl.h"
#include "battle/BattleHit.h"
#include "battle/BattleMemory.h"
#include "battle/BattleScreenCalls.h"
#include "battle/BattleSys.h"
#include "battle/ConnectBattle.h"
#include "data/BattleSet.h"
#include "data/GData.h"
#include "present/ModelAnimController.h"
#include "rules/GFunction.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

namespace BattleSys_Place {
// A team's partner place when it has none: the server's friend slot 0 read as one below the first.
constexpr std::uint8_t kNoPartnerPlace = 255;

// The saved team the battle is fought with; null (with a log line) for an index past the saved teams.
const TBattleTeam* battleTeam() {
    const auto idx = static_cast<std::size_t>(BattleSys::teamIdx);
    // Below zero is tested by itself, on the signed value, before the unsigned index is compared
    // with the size.
    if (BattleSys::teamIdx < 0 || idx >= GData::BattleTeam.size()) {
        engine::logf(engine::LogLevel::Error, "BattleSys", "no saved team {} to place", BattleSys::teamIdx);
        return nullptr;
    }
    // The pointer leads into the saved teams themselves, so it should not be kept across a change
    // to them.
    return &GData::BattleTeam[idx];
}

// The partner's stand, or STAND_IDX_NULL for a team without a partner's place (the novice's, whose lent members
// fill the field) and, with an error line, for a partner slot off the field.
std::uint8_t partnerStand(const TBattleTeam& team) {
    // A slot of 0 to 5 is itself the stand. 255 means no partner with an info line, while 7, for
    // example, gets the error line; both yield STAND_IDX_NULL.
    if (team.friendIdx < BattleConst::MAX_PEOPLE_NUM) return team.friendIdx;
    if (team.friendIdx == kNoPartnerPlace) {
        engine::log(engine::LogLevel::Info, "BattleSys", "the team has no partner's place: the partner sits out");
        return BattleConst::STAND_IDX_NULL;
    }
    engine::logf(engine::LogLevel::Error, "BattleSys", "partner slot {} is off the field; no partner", team.friendIdx);
    return BattleConst::STAND_IDX_NULL;
}

// Does nothing for a model without an AI. The placements here use mode 2 for my members, 3 for PvP
// opponents, 0 or 1 for PvE enemies and 0 for co-op leaders.
void setAIMode(std::uint8_t idx, std::int32_t mode, std::uint16_t aiID) {
    if (AI* ai = BattleSys::modelAI(idx)) ai->setAIMode(mode, aiID);
}

// A fresh action record and the resting phase, as every placement ends.
void settle(std::uint8_t idx) {
    // The index must belong to a placed fighter, since its record is used without a null test.
    BattleSys::setCharIdle(idx);
    TCharBattleInfo& info = *BattleSys::charInfo(idx);
    // Wipes skill, aiID and isDefend along with the rest, so callers set those after settle, never
    // before it.
    info = TCharBattleInfo{};
    // The assignment replaced skillEff as well, so its room has to be reserved again.
    info.skillEff.reserve(TCharBattleInfo::kSkillEffRoom);
    BattleCharCtrl::SetCharIdlePhase(idx);
}

// A saved fighter's state on its records; a living one shows its statuses, a fallen one lies down and cannot be hit.
void restoreSaved(std::uint8_t idx, std::int32_t hpNow, std::int32_t spNow, bool isDefend,
                  const std::optional<std::vector<TBuffInfo>>& buffs) {
    // Writes the records alone; drawing is left to showSavedState. It must run after the
    // placement, which would otherwise put fresh values over the saved ones.
    TCharacter_BattleData& rec = *BattleSys::charData(idx);
    rec.Hp_Now = hpNow;
    rec.Skill_Now = spNow;
    BattleSys::charInfo(idx)->isDefend = isDefend;
    // A save without a status list leaves the list that the placement made.
    if (buffs) rec.BuffState = *buffs;
}

// Call it once the saved values are on the record, because isCharExist picks the branch. playDown
// is true on the PvP resume and false for my team and the PvE enemies.
void showSavedState(std::uint8_t idx, bool playDown) {
    if (BattleSys::isCharExist(idx)) {
        BattleSys::setCharIdle(idx);
        if (!playDown) BattleCharCtrl::SetCharIdlePhase(idx);
        BattleHit::checkStatusEffect(idx);
        return;
    }
    ModelAnimController* m = BattleSys::model(idx);
    // With playDown the fall is an animation on the model; without it BattleCharCtrl::Down and the
    // resting phase are used.
    if (playDown) {
        if (m) m->Play(ESkillAnimation::Down);
    } else {
        BattleCharCtrl::Down(idx);
        BattleCharCtrl::SetCharIdlePhase(idx);
    }
    // setCharReborn switches this collider on again.
    if (m) m->boxColliderSwitch(false);
}
}  // namespace BattleSys_Place

// battleIdx is the stand on the field and bagTeamIdx the place in the saved team. A fresh start
// passes the same number twice; a resumed battle can pass two different ones, taken from the save.
void BattleSys::setMyTeamInitState(std::uint8_t battleIdx, std::uint8_t bagTeamIdx) {
    const TBattleTeam* team = BattleSys_Place::battleTeam();
    if (!team || battleIdx >= BattleConst::MAX_PEOPLE_NUM || bagTeamIdx >= team->charIdx.size()) return;
    std::uint16_t charID = 0;
    std::uint16_t weaponShown = 0;
    std::array<std::uint8_t, 3> order{};
    // The partner's place holds no card of mine: its character and order come from mFriend, and
    // with no partner card the stand stays as it was.
    if (bagTeamIdx == team->friendIdx) {
        if (mFriend.cardID == 0) return;
        charID = mFriend.cardID;
        weaponShown = GFunction::GetBattleCharData(charID).wpID;
        order = mFriend.atkOrder;
    } else {
        const TCharacterData card = GFunction::FindCharacterByIndex(team->charIdx[bagTeamIdx]);
        charID = card.CardID;
        weaponShown = card.BattleData().wpID;
        // The model is shown with the character's table weapon, but the order comes from the
        // weapon it wears. A negative index there falls back to the table weapon's order.
        order = GetWeaponAtkOrder(charID, card.EquipmentIndex[0]);
    }
    BattleScreenCalls::DeployModel(battleIdx, charID, weaponShown, {order.begin(), order.end()}, false);
    // Wipes the action record, so it stands ahead of the skill assignment below.
    BattleSys_Place::settle(battleIdx);
    BattleSet::SetBattleTeam(battleIdx, bagTeamIdx, GFunction::GetCharHeadPicName(charID));
    BattleScreenCalls::UIport_UpdateBoxData_One(battleIdx);
    BattleScreenCalls::UIport_EnemyHpBarControl_One(battleIdx);
    // Attacks count from 0 while the attack bar counts from 1: the first attack is getAtkID(…, 0)
    // and bar position 1.
    charInfo(battleIdx)->skill = getAtkID(battleIdx, 0);
    setMyTeamAtkBar(battleIdx, 1, getCharCostBp(battleIdx));
    BattleSys_Place::setAIMode(battleIdx, 2, 0);
    // The tutorial step fills the skill points of stand 1 whichever member has just been placed,
    // so the call is repeated for each placement during that step.
    if (UI_NoviceTeaching::CheckStep(220, -1) == 1) SetMyTeamSkillMax(1);
}

// Places one PvE enemy, for a new wave as well as on resume, where the caller lays the saved
// values over it afterwards.
void BattleSys::setEnemyInitState(std::uint8_t battleIdx, std::uint16_t charID, std::uint16_t aiID, std::uint8_t level,
                                  bool isBoss, bool isDashIn) {
    // Indices below 6 are my own side; the rest must pass as fighter indices, or nothing is
    // placed.
    if (battleIdx < BattleConst::MAX_PEOPLE_NUM || !BattleIndex::isFighterIdx(battleIdx)) return;
    // Two weapons play a part: the AI row's weapon, if it names one, gives the attack order, while
    // the model shows the character's table weapon.
    const std::uint16_t orderWeapon = GetEnemyWeapon(charID, aiID);
    const std::uint16_t weaponShown = GFunction::GetBattleCharData(charID).wpID;
    const std::vector<std::uint8_t> order = GFunction::GetWeaponAtkOrderFromID(orderWeapon);
    BattleScreenCalls::DeployModel(battleIdx, charID, weaponShown, order, isBoss);
    BattleSys_Place::settle(battleIdx);
    BattleSet::SetEnemyTeam(modelToTeamIdx(battleIdx), charID, aiID, level, isBoss);
    // The demon boss carries hit points from the battle's own fields. They go over what
    // SetEnemyTeam stored, hence the order, and the current value is capped: 900 with a maximum of
    // 800 becomes 800.
    if (battleMode() == EBattle::Demon && isBoss) {
        TCharacter_BattleData& rec = *charData(battleIdx);
        rec.Hp_Max = mDemonHpMax;
        rec.Hp_Now = std::min(mDemonHpNow, mDemonHpMax);
        BattleScreenCalls::UIport_EnemyHpBarControl_One(battleIdx);
    }
    if (isPveMode()) {
        // Mode 0 needs both an AI row and isPveAiAct being false; otherwise the mode is 1.
        const std::int32_t mode = aiID != 0 && !isPveAiAct() ? 0 : 1;
        BattleSys_Place::setAIMode(battleIdx, mode, aiID);
        charInfo(battleIdx)->aiID = aiID;
    }
    // The shift puts the enemy one dash length along x from its place. showEnemy asks for it after
    // the first wave; a resumed enemy appears at its place.
    if (isDashIn)
        if (ModelAnimController* m = model(battleIdx)) {
            engine::Vec3 pos = m->Position();
            pos.x += BattleConst::DIST_START_DASH;
            m->PositionLocal(pos);
        }
}

// standIdx is passed separately because a resumed opponent may stand somewhere other than
// playerInfo.stand.
void BattleSys::setPvpInitState(std::uint8_t standIdx, const TPvpInfo& playerInfo) {
    BattleScreenCalls::DeployModel(standIdx, playerInfo.charID, GFunction::GetBattleCharData(playerInfo.charID).wpID,
                                   {playerInfo.atkOrder.begin(), playerInfo.atkOrder.end()}, false);
    BattleSys_Place::settle(standIdx);
    BattleSet::SetPvpTeam(standIdx, playerInfo);
    // In a PvE mode the opponent is placed without a first skill or an AI mode.
    if (isPveMode()) return;
    charInfo(standIdx)->skill = getAtkID(standIdx, 0);
    BattleSys_Place::setAIMode(standIdx, 3, 0);
    charInfo(standIdx)->aiID = 0;
}

// Places a model without attack order. It skips settle, so the action record is not reset here.
void BattleSys::setConnectLeaderInitState(std::uint8_t modelIdx, std::uint16_t charID, std::uint16_t /*weaponID*/) {
    BattleScreenCalls::DeployModel(modelIdx, charID, GFunction::GetBattleCharData(charID).wpID, {}, false);
    setCharIdle(modelIdx);
    BattleSys_Place::setAIMode(modelIdx, 0, 0);
}

// The parameter is ignored: the team comes from BattleSys::teamIdx through battleTeam.
void BattleSys::showMyTeam(std::int32_t /*teamIdx*/) {
    const TBattleTeam* team = BattleSys_Place::battleTeam();
    if (!team) return;
    // The places after the sixth are the bench, which is filled only in battles that allow a
    // change of members.
    const std::size_t slots = isBattleChange() ? team->charIdx.size() : BattleConst::MAX_PEOPLE_NUM;
    for (std::size_t s = 0; s < slots; ++s) {
        // The partner's place waits until after the loop, since it depends on the kind of battle
        // and on a partner card being there. -1 is an empty place.
        if (s == team->friendIdx || team->charIdx[s] == -1) continue;
        const auto slot = static_cast<std::uint8_t>(s);
        if (slot < BattleConst::MAX_PEOPLE_NUM)
            setMyTeamInitState(slot, slot);
        else
            BattleSet::SetSupTeam(static_cast<std::uint8_t>(slot - BattleConst::MAX_PEOPLE_NUM), slot);
    }
    if (isFriendBattle() && mFriend.cardID != 0) {
        const std::uint8_t f = BattleSys_Place::partnerStand(*team);
        if (f != BattleConst::STAND_IDX_NULL) setMyTeamInitState(f, f);
    }
    if (battleMode() == EBattle::Connect) {
        // The list is copied, so placing the models does not work on the shared one.
        const auto players = ConnectBattle::mPlayerInfo;
        for (const auto& p : players) setConnectLeaderInitState(p.modelIdx, p.headPicID, 0);
    }
    // Comes after the field and the bench are filled, so that the members it concerns have their
    // records.
    if (isExploreBuff()) BattleSet::setExploreBuff();
}

bool BattleSys::showEnemy(std::int32_t waveNow) {
    // A resumed wave past the list is the last one; a battle without waves has no enemies and no boss.
    if (mBattleWave.empty()) {
        engine::log(engine::LogLevel::Warning, "BattleSys", "a battle without waves places no enemies");
        mDropList.clear();
        return false;
    }
    // Waves count from 1. With three waves, 0 and 1 both give index 0 and 5 gives index 2.
    const std::size_t w = std::clamp<std::int32_t>(waveNow, 1, static_cast<std::int32_t>(mBattleWave.size())) - 1;
    const TBattleWave wave = mBattleWave[w];
    for (const TMonsterInfo& m : wave.monsterList) {
        if (m.idx == BattleConst::STAND_IDX_NULL) continue;
        // Only model indices 6 to 13 have a bit in the boss byte.
        const bool isBoss = m.idx >= 6 && m.idx < 14 && ((wave.boss >> (m.idx - 6)) & 1) != 0;
        // The boss bit counts from model index 6: index 8 tests bit 2, so a boss byte of 4 marks
        // it. The dash goes by mNowWave and not by the waveNow passed in.
        setEnemyInitState(m.idx, m.monsterID, m.aiID, m.lv, isBoss, mNowWave > 1);
    }
    mDropList = wave.dropList;
    // The answer comes from the byte as a whole, not from the enemies that were placed.
    return wave.boss != 0;
}

// Places the opponents from a copy of mPvpInfo, leaving out any stand outside 6 to 11. Such a
// battle has no drops, and false means no boss.
bool BattleSys::showPvp() {
    const auto team = mPvpInfo;
    for (const TPvpInfo& p : team)
        if (p.stand >= BattleConst::MAX_PEOPLE_NUM && p.stand < 2 * BattleConst::MAX_PEOPLE_NUM)
            setPvpInitState(p.stand, p);
    mDropList.clear();
    return false;
}

// Works in two passes: first everyone is placed as on a fresh start, then the saved values go over
// the records. In the save, stands 0 to 5 are the field, 6 to 9 the bench, and higher ones are
// ignored.
void BattleSys::showMyTeamRestart() {
    const auto saved = BattleMemory::loadBattleTeam();
    for (const auto& m : saved) {
        if (m.standIdx < BattleConst::MAX_PEOPLE_NUM)
            setMyTeamInitState(m.standIdx, m.bagTeamIdx);
        else if (m.standIdx < 10)
            BattleSet::SetSupTeam(static_cast<std::uint8_t>(m.standIdx - BattleConst::MAX_PEOPLE_NUM), m.bagTeamIdx);
    }
    // Applied between the passes, so the saved hit points, skill points and statuses have the last
    // word.
    if (isExploreBuff()) BattleSet::setExploreBuff();
    for (const auto& m : saved) {
        if (m.standIdx < BattleConst::MAX_PEOPLE_NUM) {
            const std::uint8_t i = m.standIdx;
            // The cost shown is worked out before the saved buffs are back, as on the fresh start.
            BattleTeam[i].Hp_Now = m.hpNow;
            BattleTeam[i].Skill_Now = m.spNow;
            if (ModelAnimController* mc = model(i)) mc->CurAtkAniIdx(m.atkIdx);
            charInfo(i)->skill = getAtkID(i, m.atkIdx);
            // The saved attack counts from 0 and the bar from 1, so a saved 2 is shown as 3.
            setMyTeamAtkBar(i, static_cast<std::uint8_t>(m.atkIdx + 1), getCharCostBp(i));
            charInfo(i)->isDefend = m.isDefend;
            if (m.isDefend) BattleScreenCalls::UIport_CharacterBoxStateSet(i, 1);
            // Without a saved list the statuses from the fresh placement remain.
            if (m.buffState) BattleTeam[i].BuffState = *m.buffState;
            BattleSys_Place::showSavedState(i, false);
            BattleScreenCalls::UIport_EnemyHpBarControl_One(i);
        } else if (m.standIdx < 10) {
            // Bench members have records but no model here, so just the numbers come back: stand 8
            // is bench place 2.
            TCharacter_BattleData& sup = SupTeam[m.standIdx - BattleConst::MAX_PEOPLE_NUM];
            sup.Hp_Now = m.hpNow;
            sup.Skill_Now = m.spNow;
            if (m.buffState) sup.BuffState = *m.buffState;
        }
    }
}

bool BattleSys::showEnemyRestart() {
    const auto saved = BattleMemory::loadEnemyTeam();
    bool hasBoss = false;
    for (const auto& e : saved) {
        // The same test that setEnemyInitState makes. It is repeated because restoreSaved uses the
        // records without a null test.
        if (e.standIdx < BattleConst::MAX_PEOPLE_NUM || !BattleIndex::isFighterIdx(e.standIdx)) continue;
        setEnemyInitState(e.standIdx, e.cardID, e.aiID, e.lv, e.isBoss, false);
        // The order is place, restore, draw: the bar and the state shown afterwards read the
        // restored record.
        BattleSys_Place::restoreSaved(e.standIdx, e.hpNow, e.spNow, e.isDefend, e.buffState);
        BattleScreenCalls::UIport_EnemyHpBarControl_One(e.standIdx);
        BattleSys_Place::showSavedState(e.standIdx, false);
        // A saved boss counts whether it is standing or has fallen.
        hasBoss = hasBoss || e.isBoss;
    }
    // The drops come from the save and not from the wave list that showEnemy uses.
    mDropList = BattleMemory::dropList();
    return hasBoss;
}

// originStand is the stand an opponent started on and links it to its mPvpInfo record; standIdx is
// where it stands now. All opponents are placed in the first loop before the second restores any
// of them.
bool BattleSys::showPvpRestart() {
    const auto saved = BattleMemory::loadEnemyTeam();
    const auto team = mPvpInfo;
    // Returns a pointer into the local copy of the team, which stays valid until this method ends.
    // An origin stand that is not in the team gives null and the entry is skipped.
    auto recordOf = [&](std::uint8_t originStand) -> const TPvpInfo* {
        for (const TPvpInfo& p : team)
            if (p.stand == originStand) return &p;
        return nullptr;
    };
    for (const auto& e : saved)
        if (const TPvpInfo* p = recordOf(e.originStand);
            p && e.standIdx >= BattleConst::MAX_PEOPLE_NUM && BattleIndex::isFighterIdx(e.standIdx))
            setPvpInitState(e.standIdx, *p);
    mDropList.clear();
    for (const auto& e : saved) {
        // Repeats the conditions of the first loop, so that only opponents placed there are
        // restored.
        if (!recordOf(e.originStand) || e.standIdx < BattleConst::MAX_PEOPLE_NUM ||
            !BattleIndex::isFighterIdx(e.standIdx))
            continue;
        BattleSys_Place::restoreSaved(e.standIdx, e.hpNow, e.spNow, e.isDefend, e.buffState);
        BattleScreenCalls::UIport_EnemyHpBarControl_One(e.standIdx);
        BattleSys_Place::showSavedState(e.standIdx, true);
    }
    return false;
}

void BattleSys::setBattleBackground() {
    // The fallback for PvE battles without a map and for modes not named below.
    std::uint16_t id = BattleConst::INIT_MAP_ID;
    if (isPveMode()) {
        std::vector<std::uint16_t> maps;
        // Zeros are unused places and must not be drawn: {4, 0, 7} leaves two maps to pick from.
        for (const std::uint16_t m : mBattleData.map)
            if (m != 0) maps.push_back(m);
        // Without this test an empty list would be indexed.
        if (!maps.empty())
            id = maps[static_cast<std::size_t>(GData::mRandomSeed.next(0, static_cast<int>(maps.size())))];
    } else if (battleMode() == EBattle::Class || battleMode() == EBattle::ClassTrain) {
        id = BattleConst::CLASS_MAP_ID;
    }
    BattleScreenCalls::UIport_BackGroundControl(id);
}

// The AI row's weapon goes first; 0 there means the character's own table weapon.
std::uint16_t BattleSys::GetEnemyWeapon(std::uint16_t charID, std::uint16_t aiID) {
    const std::uint16_t wp = GFunction::GetAIData(aiID).wpEquip;
    return wp != 0 ? wp : GFunction::GetBattleCharData(charID).wpID;
}

// A negative index means no weapon is worn, so the order is read from the character's table
// weapon.
std::array<std::uint8_t, 3> BattleSys::GetWeaponAtkOrder(std::uint16_t charID, std::int32_t wpIndex) {
    if (wpIndex < 0) {
        const std::vector<std::uint8_t> v =
            GFunction::GetWeaponAtkOrderFromID(GFunction::GetBattleCharData(charID).wpID);
        std::array<std::uint8_t, 3> order{};
        // Copies three steps at most; a shorter list leaves zeros at the end.
        std::copy_n(v.begin(), std::min(v.size(), order.size()), order.begin());
        return order;
    }
    // An owned weapon carries its own order value, which may differ from that of its card ID.
    return GFunction::GetWeaponAtkOrderAry(GFunction::FindWeaponByIndex(wpIndex).AtkOrderVal);
}
