// The battles against a team of cards (class, practice, robbery, search) and the partner card of my team.

#include "battle/BattleMemory.h"
#include "battle/BattleStartRead.h"
#include "battle/BattleSys.h"
#include "data/BattleSet.h"
#include "data/GData.h"
#include "engine/core/Log.h"
#include "net/QEVSocket.h"
#include "rules/GFunction.h"

#include <memory>

namespace BattleSys_Opponents_cpp {

// What the battles against a team set before their payload.
void TeamSettings(EBattle mode, std::int32_t teamIdx, std::uint8_t winKind, std::uint16_t winProp) {
    // The callers rely on this running before they fill in the opponents, because teamIdx is what
    // the NPC branches later hand to GetTeamLv.
    BattleSys::mBattleMode = static_cast<std::int32_t>(mode);
    BattleSys::teamIdx = teamIdx;
    BattleSys::mMyTeamStart = true;
    BattleSys::mMaxWave = 1;
    // The kind and its number vary by caller: 5 with 10 for class and practice, 5 with 30 for
    // robbery, 1 with 0 for search.
    BattleSys::setWinKind(winKind, winProp, 0);
    // Buffs of an earlier exploration must not leak into this battle. The search start calls
    // getExploreBuff after this point, so the order of the two matters.
    BattleSys::mExploreBuff.clear();
}

// The class ladder's modes fight on no terrain with the attack team.
void ClassSettings(EBattle mode, std::uint16_t winProp) {
    // The class, practice and robbery battles come through here; the search battle calls
    // TeamSettings itself with the team in BattleTeamUse.
    TeamSettings(mode, GData::mPvpData.atkTeamIdx, 5, winProp);
    BattleSys::mBattleField = 0;
}

// A 1-based enemy stand as the enemy model index 6-11; STAND_IDX_NULL, with a log line, for any other byte.
std::uint8_t EnemyStand(std::uint8_t sent, const char* what) {
    // The range test comes before the sum: 1 becomes 6 + 1 - 1 = 6 and 6 becomes 11, while an
    // unchecked 0 would give 5, a stand on my own side.
    if (sent >= 1 && sent <= BattleConst::MAX_PEOPLE_NUM)
        return static_cast<std::uint8_t>(BattleConst::MAX_PEOPLE_NUM + sent - 1);
    engine::logf(engine::LogLevel::Warning, "BattleSys", "{} stand {} is no enemy stand", what, sent);
    return BattleConst::STAND_IDX_NULL;
}

// Fits a step list of any length into three places: {2, 1} becomes {2, 1, 0}, and steps after the
// third are cut off.
std::array<std::uint8_t, 3> OrderOf(const std::vector<std::uint8_t>& steps) {
    std::array<std::uint8_t, 3> order{};
    for (std::size_t i = 0; i < order.size() && i < steps.size(); ++i) order[i] = steps[i];
    return order;
}

// Takes the weapon's card ID, not an index into the owned weapons as GetWeaponAtkOrder does.
std::array<std::uint8_t, 3> OrderOfWeapon(std::uint16_t weaponID) {
    return OrderOf(GFunction::GetWeaponAtkOrderFromID(weaponID));
}

// A card without a weapon fights with its table weapon and that weapon's attack order.
template <class Info>
void WeaponRule(Info& info, std::uint16_t charID) {
    // A piece with a card ID keeps both itself and the order the caller stored. Callers therefore
    // fill in weapon and atkOrder first and call this afterwards.
    if (info.weapon.cardID != 0) return;
    info.weapon = BattleSys::GetNpcWeapon(charID, 0);
    info.atkOrder = OrderOfWeapon(info.weapon.cardID);
}

// An NPC's pieces from its AI row.
template <class Info>
void NpcEquipment(Info& info, std::uint16_t charID, const TAI& ai) {
    // The AI row's weapon number goes along with the character, where WeaponRule passes 0 for it.
    info.weapon = BattleSys::GetNpcWeapon(charID, ai.wpEquip);
    // Reads the weapon stored one step before, so the two assignments cannot change places.
    info.atkOrder = OrderOfWeapon(info.weapon.cardID);
    // The order of this list is the order of the armor places: head 0, body 1, pants 2, hand 3,
    // other 4. The loop runs over info.armor, so the list needs an entry for each of its places.
    const std::int32_t armor[5] = {ai.headEquip, ai.bodyEquip, ai.pantsEquip, ai.handEquip, ai.otherEquip};
    for (std::size_t k = 0; k < info.armor.size(); ++k)
        info.armor[k] = BattleSys::GetNpcArmor(static_cast<std::uint16_t>(armor[k]));
}

// Raises mEnemyLeaderSkill when the member on the leader's stand has bit 0 of skillOn set. It
// never lowers the flag, so whoever builds a team resets it first, and mEnemyLeader has to be
// known before the members are walked.
void LeaderSkillRule(const TPvpInfo& p) {
    if (p.stand == BattleSys::mEnemyLeader && GFunction::GetBit0_7(p.skillOn, 0) == 1)
        BattleSys::mEnemyLeaderSkill = true;
}

// The opponents of a class battle and of a robbery of another player.
void PlayerOpponents(const BattleStartLayout::PlayerOpponents& o) {
    BattleSys::mEnemyPlayerLv = o.enemyLv;
    for (std::size_t i = 0; i < BattleSys::EnemyAi.size(); ++i)
        BattleSys::EnemyAi[i] = static_cast<EAiType>(o.aiTypes[i]);
    BattleSys::EnemyAiRush = o.rush == 1;
    // Must come before getPvpInfo, which compares each member's stand with mEnemyLeader. With an
    // unusable leader byte it holds STAND_IDX_NULL, no member matches and the leader skill stays
    // off.
    BattleSys::mEnemyLeader = EnemyStand(o.leaderStand, "the leader's");
    BattleSys::getPvpInfo(o.team);
}

// An NPC team: the team's level, no leader yet, every member attacking.
void NpcOpponents(const std::array<BattleStartLayout::NpcMember, 6>& npcs, std::int32_t teamLv) {
    // Set ahead of getNpcTeamInfo, which copies this level to each NPC it keeps.
    BattleSys::mEnemyPlayerLv = static_cast<std::uint16_t>(teamLv);
    // The null stand is the signal for getNpcTeamInfo to choose the leader itself.
    BattleSys::mEnemyLeader = BattleConst::STAND_IDX_NULL;
    BattleSys::getNpcTeamInfo(npcs);
}

// An owned piece's two enchants: AddAble holds four values per enchant, the fourth unused.
TEquipInfo OwnedPiece(std::uint16_t id, std::uint8_t lv, const std::array<std::uint16_t, 8>& addAble) {
    TEquipInfo piece;
    piece.cardID = id;
    piece.lv = lv;
    // Enchant 0 reads values 0 to 2 and enchant 1 reads values 4 to 6; values 3 and 7 are passed
    // over.
    for (std::size_t i = 0; i < piece.enchant.size(); ++i)
        piece.enchant[i] = TEnchant{addAble[4 * i], addAble[4 * i + 1], addAble[4 * i + 2]};
    return piece;
}

}  // namespace BattleSys_Opponents_cpp

// Rebuilds mPvpInfo from the members the server sent. A member with a bad stand is left out and
// the others still fight. mEnemyLeader must be set by the caller beforehand.
void BattleSys::getPvpInfo(const std::vector<BattleStartLayout::PvpMember>& team) {
    mEnemyLeaderSkill = false;
    mPvpInfo.clear();
    for (const BattleStartLayout::PvpMember& m : team) {
        TPvpInfo p;
        p.stand = BattleSys_Opponents_cpp::EnemyStand(m.stand, "an opponent's");
        if (p.stand == BattleConst::STAND_IDX_NULL) continue;
        p.charID = m.charID;
        p.lv = m.lv;
        p.skillOn = m.skillOn;
        p.breakCount = m.breakCount;
        p.isPotential = m.potentialFlag == 1;
        // The bits are taken over just for a flag of exactly 1; otherwise potentialBinary keeps
        // the default of a new TPvpInfo.
        if (p.isPotential) p.potentialBinary = m.potentialBits;
        // A first value: WeaponRule replaces it below when the member turns out to carry no
        // weapon.
        p.atkOrder = GFunction::GetWeaponAtkOrderAry(m.atkOrderVal);
        BattleSys_Opponents_cpp::LeaderSkillRule(p);
        // Slots are numbered from 1: slot 1 is the weapon and slots 2 to 6 are armor places 0 to
        // 4, so slot 4 lands in armor[2]. Any other slot costs the member that piece, not its
        // place in the team.
        for (const BattleStartLayout::EquipSlot& e : m.equips) {
            if (e.slot == 1)
                p.weapon = e.piece;
            else if (e.slot >= 2 && e.slot <= 6)
                p.armor[e.slot - 2u] = e.piece;
            else
                engine::logf(engine::LogLevel::Warning, "BattleSys", "opponent {}: equipment slot {} dropped", m.charID,
                             e.slot);
        }
        // Has to follow the equipment loop. Run earlier, it would find no weapon yet and put the
        // table weapon's order over the one that was sent.
        BattleSys_Opponents_cpp::WeaponRule(p, p.charID);
        mPvpInfo.push_back(p);
    }
}

// Builds mPvpInfo from the six NPC places. It depends on NpcOpponents having set the team level
// and emptied mEnemyLeader just before.
void BattleSys::getNpcTeamInfo(const std::array<BattleStartLayout::NpcMember, 6>& npcs) {
    mEnemyLeaderSkill = false;
    mPvpInfo.clear();
    for (const BattleStartLayout::NpcMember& m : npcs) {
        // A character ID of 0 is an empty place. Testing it first keeps EnemyStand from logging a
        // warning for it.
        if (m.charID == 0) continue;
        TPvpInfo p;
        p.stand = BattleSys_Opponents_cpp::EnemyStand(m.stand, "an NPC's");
        if (p.stand == BattleConst::STAND_IDX_NULL) continue;
        p.charID = m.charID;
        BattleSys_Opponents_cpp::NpcEquipment(p, m.charID, GFunction::GetAIData(m.aiID));
        p.lv = mEnemyPlayerLv;
        p.breakCount = 0;
        // 255 has bits 0 to 7 set, so bit 0, the one LeaderSkillRule tests on player teams, is on
        // here too.
        p.skillOn = 255;
        p.isPotential = false;
        // The first NPC kept becomes the leader with its skill on. If place 0 is empty and place 1
        // stands at 3, the leader is 6 + 3 - 1 = 8; later NPCs find the stand taken and leave it
        // alone.
        if (mEnemyLeader == BattleConst::STAND_IDX_NULL) {
            mEnemyLeader = p.stand;
            mEnemyLeaderSkill = true;
        }
        mPvpInfo.push_back(p);
    }
}

// Reads the whole message into a local first, so a failed read returns false before any of the
// assignments below. Of the three start messages handled here, this is the one that also deletes
// the stored battle and saves the new one.
bool BattleSys::getPvpStart(PacketData& pData) {
    BattleStartLayout::ClassStart start;
    if (!BattleStartRead::Whole(pData, start, "the class battle start")) return false;
    TakeStart();
    BattleMemory::deleteBattle();
    BattleSys_Opponents_cpp::ClassSettings(EBattle::Class, 10);
    classBattleID = static_cast<std::int32_t>(start.classBattleID);
    mBattleSN = start.battleSN;
    BattleSys_Opponents_cpp::PlayerOpponents(start.opponents);
    // Comes last, when the settings, the serial and the opponents of this battle are all in place.
    BattleMemory::saveBattleStart();
    return true;
}

bool BattleSys::getRobberyStart(PacketData& pData) {
    BattleStartLayout::RobberyStart start;
    if (!BattleStartRead::Whole(pData, start, "the robbery battle start")) return false;
    TakeStart();
    BattleSys_Opponents_cpp::ClassSettings(EBattle::Robbery, 30);
    mBattleSN = start.battleSN;
    // The serial decides which half of the message counts: above kLastNpcSerial it is a player's
    // team, up to and including that number an NPC team.
    if (start.battleSN > BattleStartLayout::kLastNpcSerial) {
        BattleSys_Opponents_cpp::PlayerOpponents(start.opponents);
    } else {
        // The NPC branch does not use the message's AI types, so the values of an earlier battle
        // are overwritten here.
        EnemyAi.fill(EAiType::Attack);
        EnemyAiRush = false;
        // teamIdx was set by ClassSettings to the attack team, and that team's level becomes the
        // NPCs' level.
        BattleSys_Opponents_cpp::NpcOpponents(start.npcs,
                                              GFunction::GetTeamLv(static_cast<std::uint8_t>(teamIdx), false));
    }
    return true;
}

bool BattleSys::getSearchStart(PacketData& pData) {
    BattleStartLayout::SearchStart start;
    if (!BattleStartRead::Whole(pData, start, "the search battle start")) return false;
    TakeStart();
    // Needed before the rest: it sets the teamIdx that GetTeamLv reads below and empties
    // mExploreBuff ahead of getExploreBuff.
    BattleSys_Opponents_cpp::TeamSettings(EBattle::Search, GData::mRoleData.BattleTeamUse, 1, 0);
    mBattleSN = start.battleSN;
    // Holds for a player's team. With an NPC serial, NpcOpponents overwrites it with the level of
    // my own team.
    mEnemyPlayerLv = start.enemyLv;
    if (start.battleSN > BattleStartLayout::kLastNpcSerial) {
        // As in PlayerOpponents, the leader's stand is worked out before getPvpInfo compares the
        // members with it.
        mEnemyLeader = BattleSys_Opponents_cpp::EnemyStand(start.leaderStand, "the leader's");
        getPvpInfo(start.team);
    } else {
        BattleSys_Opponents_cpp::NpcOpponents(start.npcs,
                                              GFunction::GetTeamLv(static_cast<std::uint8_t>(teamIdx), true));
    }
    getExploreBuff(start.explore);
    BattleSet::SetItem();
    return true;
}

// Builds the opponents from my own defence team without any message, turning saved cards into the
// same TPvpInfo records that getPvpInfo makes. No start message is read, so the serial is 0.
void BattleSys::setPvpTrainStart() {
    BattleSys_Opponents_cpp::ClassSettings(EBattle::ClassTrain, 10);
    mBattleSN = 0;
    // The other side gets my own level, which getMaxActPower reads for the enemy's power limit.
    mEnemyPlayerLv = GData::mRoleData.roleLV;
    mEnemyLeaderSkill = false;
    mPvpInfo.clear();
    const std::size_t defIdx = GData::mPvpData.defTeamIdx;
    // The opponents were cleared above, so leaving here gives a practice battle with an empty
    // mPvpInfo.
    if (defIdx >= GData::BattleTeam.size()) {
        engine::logf(engine::LogLevel::Error, "BattleSys", "no defence team {} to practise against", defIdx);
        return;
    }
    const TBattleTeam& def = GData::BattleTeam[defIdx];
    // The saved leader slot is 0-based.
    mEnemyLeader = def.leaderIdx < BattleConst::MAX_PEOPLE_NUM
                       ? static_cast<std::uint8_t>(BattleConst::MAX_PEOPLE_NUM + def.leaderIdx)
                       : BattleConst::STAND_IDX_NULL;
    // Practice takes the AI types and the rush flag saved with the defence team, where a class
    // battle takes them from the message.
    EnemyAi = GData::mPvpData.defAiType;
    EnemyAiRush = GData::mPvpData.defIsRush;
    for (std::uint8_t j = 0; j < BattleConst::MAX_PEOPLE_NUM; ++j) {
        // Empty places and the partner's place are passed over without closing the gap: the card
        // in place 2 stands at 6 + 2 = 8 even if place 1 is empty.
        if (def.charIdx[j] < 0 || j == def.friendIdx) continue;
        const TCharacterData card = GFunction::FindCharacterByIndex(def.charIdx[j]);
        TPvpInfo p;
        p.stand = static_cast<std::uint8_t>(BattleConst::MAX_PEOPLE_NUM + j);
        p.charID = card.CardID;
        p.lv = card.Level;
        p.breakCount = card.Rank;
        p.skillOn = card.SkillState();
        p.isPotential = GFunction::CheckCharPotential(card.Index);
        if (p.isPotential) p.potentialBinary = GFunction::GetPotentialNodeState(card.Index);
        p.atkOrder = BattleSys_Opponents_cpp::OrderOf(card.AtkOrder());
        // Place 0 of a card's equipment is the weapon and place k is armor k - 1. A negative index
        // means nothing is worn there.
        for (std::size_t k = 0; k < card.EquipmentIndex.size(); ++k) {
            const std::int32_t e = card.EquipmentIndex[k];
            if (e < 0) continue;
            if (k == 0) {
                const TWeaponData w = GFunction::FindWeaponByIndex(e);
                p.weapon = BattleSys_Opponents_cpp::OwnedPiece(w.EquipmentID, w.Level, w.AddAble);
            } else {
                const TArmorData a = GFunction::FindEquipmentByIndex(e);
                p.armor[k - 1] = BattleSys_Opponents_cpp::OwnedPiece(a.EquipmentID, a.Level, a.AddAble);
            }
        }
        BattleSys_Opponents_cpp::WeaponRule(p, p.charID);
        // Relies on skillOn being filled, on the leader's stand set before the loop and on the
        // flag cleared at the top.
        BattleSys_Opponents_cpp::LeaderSkillRule(p);
        mPvpInfo.push_back(p);
    }
}

// Asks the server for the partner card of the given player; getFriend takes in a partner card.
void BattleSys::sendToGetFriend(std::uint32_t playerID) {
    auto request = std::make_shared<PacketData>();
    request->Push(playerID);
    // The same number pair is given to StartWaitServer below. The packet is held by a shared
    // pointer, so it can outlive this call.
    request->SendMsg(15, 25, false);
    // Kept for a resend while the partner card is awaited.
    if (QEVSocket* socket = GData::mQEVSocket.get()) socket->StartWaitServer(15, 25, request, {});
}

// Fills a local record and hands it to mFriend at the end, so a message that cannot be read leaves
// the former partner untouched.
bool BattleSys::getFriend(PacketData& pData) {
    BattleStartLayout::PartnerBlock sent;
    if (!BattleStartRead::Whole(pData, sent, "the partner card")) return false;
    TFriendInfo f;
    f.cardID = sent.cardID;
    f.lv = sent.lv;
    // Kind 0 is an NPC: its skill is open, its skill bits are all on and its equipment comes from
    // its AI row. Any other kind is a player's card with the values sent.
    if (sent.kind == 0) {
        f.isNpc = true;
        f.isOpenSkill = true;
        f.skillOn = 255;
        f.breakCount = 0;
        BattleSys_Opponents_cpp::NpcEquipment(f, sent.cardID, GFunction::GetAIData(sent.aiID));
    } else {
        f.isNpc = false;
        f.isOpenSkill = sent.openSkill == 1;
        f.breakCount = sent.breakCount;
        f.skillOn = sent.skillOn;
        f.atkOrder = GFunction::GetWeaponAtkOrderAry(sent.atkOrderVal);
        // Piece 0 is the weapon and piece k + 1 is armor k. Unlike the opponents' equipment, the
        // pieces come by position and carry no slot number.
        f.weapon = sent.equips[0];
        for (std::size_t k = 0; k < f.armor.size(); ++k) f.armor[k] = sent.equips[k + 1];
        // Must follow the sent weapon and order, which it replaces when the weapon has no card ID.
        BattleSys_Opponents_cpp::WeaponRule(f, f.cardID);
        f.isPotential = sent.potentialFlag == 1;
        if (f.isPotential) {
            f.potentialName = sent.potentialName;
            f.potentialBinary = sent.potentialBits;
        }
    }
    mFriend = f;
    // Runs after mFriend is replaced, so that the save does not happen with the former partner
    // still in place.
    BattleMemory::saveBattleFieldAndFriend();
    return true;
}
