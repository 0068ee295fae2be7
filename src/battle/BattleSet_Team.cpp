/*
 * Builds the complete battle record of each fighter and places it in the team arrays of BattleSys.
 * A record grows in a local variable and is copied into its slot at the end, so an early return
 * leaves the slot as it was. The order inside matters: level and break count, setBattleChar, mode
 * bonuses on the bare card, then weapon, armour, suit and skills. setExploreBuff changes fighters
 * already in their slots and must follow the building of the teams. SetItem fills the battle's
 * item bag separately.
 */
#include "app/BattleConst.h"
#include "app/BattleLog.h"
#include "battle/BattleMemory.h"
#include "battle/BattleRecords.h"
#include "battle/BattleSys.h"
#include "battle/ConnectBattle.h"
#include "data/BattleSet.h"
#include "data/GData.h"
#include "engine/core/Log.h"
#include "rules/GFunction.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <algorithm>
#include <cmath>

namespace BattleSet_Team_cpp {

// The Index of a fighter that is no card of the player's bag (the partner card, a PvP opponent).
constexpr std::int32_t kNotInBag = 2147483647;

// Expands the id as a skill, not as a suit effect. The level becomes the source recorded for the
// effects, which decides between competing copies of buff 91.
void ApplySkill(TCharacter_BattleData& d, std::uint16_t skillID, EEftLevel level, bool isPveAi) {
    const std::vector<TEquipEft> effects = BattleSet::getSkillEftList(skillID, true);
    BattleSet::setEquipEftAbility(d, effects, static_cast<std::uint8_t>(level), isPveAi);
}

// The card's own skills in table order, up to the first empty entry; isOpen(i, entry) decides each one.
template <class IsOpen>
void CardSkills(TCharacter_BattleData& d, const TBattleCharData& card, bool isPveAi, IsOpen&& isOpen) {
    // An empty entry ends the list, whereas a closed skill is just passed over and later ones can
    // still open. The index is handed to isOpen because the bit test depends on the position.
    for (std::size_t i = 0; i < card.charSkill.size(); ++i) {
        const TSkillUnlock& s = card.charSkill[i];
        if (s.skillID == 0) break;
        if (isOpen(i, s)) ApplySkill(d, s.skillID, EEftLevel::Character, isPveAi);
    }
}

// My cards open a skill by clearing its stage; 0 needs none.
void StageSkills(TCharacter_BattleData& d, const TBattleCharData& card) {
    CardSkills(d, card, false, [](std::size_t, const TSkillUnlock& s) {
        // With stage 0 the clear check is not made.
        return s.stageID == 0 || GFunction::ChkStageAllClear(static_cast<std::int32_t>(s.stageID));
    });
}

// Another player's card carries its open skills as bits from 1 (bit 0 is the leader skill, not a card skill).
void SwitchedSkills(TCharacter_BattleData& d, const TBattleCharData& card, std::uint8_t skillOn) {
    CardSkills(d, card, false, [skillOn](std::size_t i, const TSkillUnlock&) {
        // Entry i sits at bit i + 1. A skillOn of 6, binary 110, opens entries 0 and 1; a value of
        // 1 opens no card skill.
        return GFunction::GetBit0_7(skillOn, static_cast<std::int32_t>(i) + 1) == 1;
    });
}

// The list holds skills already earned, so there is no further test here.
void PotentialSkills(TCharacter_BattleData& d, const std::vector<std::uint16_t>& ids) {
    for (const std::uint16_t id : ids) ApplySkill(d, id, EEftLevel::Potential, false);
}

// The potential of a card that is not in the bag, rebuilt from the words it came with.
void SentPotentialSkills(TCharacter_BattleData& d, std::uint16_t cardID, bool isPotential,
                         const std::array<std::uint16_t, GConst::POTENTIAL_TABLE_COUNT>& words,
                         const std::u16string& tableName) {
    // Without the flag the words are not read, whatever they contain.
    if (!isPotential) return;
    const TPotentialInfo state = GFunction::ReceivePlayerPotentialData(cardID, words, tableName);
    PotentialSkills(d, GFunction::GetPotentialSkillIDList(cardID, state));
}

// The saved team in use; null, with a log line, for an index past the saved teams.
const TBattleTeam* TeamInUse() {
    const auto idx = static_cast<std::size_t>(BattleSys::teamIdx);
    // The negative test is needed as well as the cast: it rejects a team index below zero before
    // it could be used. The returned pointer leads into GData::BattleTeam, so it holds only as
    // long as that list is not resized.
    if (BattleSys::teamIdx < 0 || idx >= GData::BattleTeam.size()) {
        engine::logf(engine::LogLevel::Error, "BattleSet", "no saved team {}", BattleSys::teamIdx);
        return nullptr;
    }
    return &GData::BattleTeam[idx];
}

// The card at a team position; an empty record (card 0) for an empty or unknown position.
TCharacterData TeamCard(const TBattleTeam& team, int pos) {
    if (pos < 0 || static_cast<std::size_t>(pos) >= team.charIdx.size()) return {};
    // A negative card index marks an empty position and is not looked up.
    const std::int32_t cardIndex = team.charIdx[static_cast<std::size_t>(pos)];
    return cardIndex < 0 ? TCharacterData{} : GFunction::FindCharacterByIndex(cardIndex);
}

// The weapon, armour and suit of a card that is no card of the bag (the partner card, a PvP opponent).
template <class Info>
void SentEquipment(TCharacter_BattleData& d, const Info& info) {
    // The order must match info.armor, which may have no more than five entries, and also the
    // argument order of the suit call below.
    static constexpr EEftLevel kArmorLevels[5] = {EEftLevel::Head, EEftLevel::Body, EEftLevel::Pants, EEftLevel::Hand,
                                                  EEftLevel::Other};
    for (std::size_t k = 0; k < info.armor.size(); ++k)
        BattleSet::setPvpArmorAbility(d, info.armor[k], kArmorLevels[k]);
    // The weapon counts here just as a part of the suit. Its attack, effects and beads are added
    // by the caller, which does so before this function.
    BattleSet::setPvpSuitAbility(d, info.weapon.cardID, info.armor[0].cardID, info.armor[1].cardID,
                                 info.armor[2].cardID, info.armor[3].cardID, info.armor[4].cardID);
}

}  // namespace BattleSet_Team_cpp

// Shared by fielded and bench cards. It returns false, with d untouched, when there is no weapon
// id; the caller must then not store d.
bool BattleSet::buildOwnMember(TCharacter_BattleData& d, const TCharacterData& card, std::uint8_t pos,
                               bool isBattleTeam) {
    const std::array<std::int32_t, 6>& eq = card.EquipmentIndex;
    const std::uint16_t weaponID = BattleSys::GetWeaponID(card.CardID, eq[0]);
    if (weaponID == 0) return false;
    d.Index = card.Index;
    // Level and BreakCount have to be in d before the first equipment call, because percent
    // effects read them from there.
    d.Level = card.Level;
    d.BreakCount = card.Rank;
    d.teamIdx = pos;
    setBattleChar(d, card.Level, card.Rank, card.CardID, weaponID);
    d.IsNpc = false;
    d.IsBoss = false;
    // Comes before the weapon so that it raises the card's own attack alone: 1000 from the card
    // and 200 from the weapon make 1700, not 1800. Bench cards pass false and get neither this nor
    // the guild bonus.
    if (isBattleTeam && BattleSys::battleMode() == EBattle::Demon) setDemonBonus(d);
    // In EquipmentIndex, entry 0 is the weapon, followed by head, body, pants, hand and other. The
    // suit call takes the same six in the same order.
    setMyTeamWpAbility(d, eq[0]);
    setMyTeamArmorAbility(d, eq[1], EEftLevel::Head);
    setMyTeamArmorAbility(d, eq[2], EEftLevel::Body);
    setMyTeamArmorAbility(d, eq[3], EEftLevel::Pants);
    setMyTeamArmorAbility(d, eq[4], EEftLevel::Hand);
    setMyTeamArmorAbility(d, eq[5], EEftLevel::Other);
    setMyTeamSuitAbility(d, eq[0], eq[1], eq[2], eq[3], eq[4], eq[5]);
    const TBattleCharData table = GFunction::GetBattleCharData(card.CardID);
    BattleSet_Team_cpp::StageSkills(d, table);
    // For a card in the bag, the potential is looked up by its bag index and needs no rebuilding
    // from sent words.
    BattleSet_Team_cpp::PotentialSkills(d, GFunction::GetPotentialSkillIDList(card.Index));
    // The guild bonus is measured from table values, so coming last does not make it larger
    // through equipment or skills.
    if (isBattleTeam && BattleSys::battleMode() == EBattle::Defence) setGuildBonus(d);
    return true;
}

// battleTeamIdx is the stand in battle that gets written; bagTeamIdx is the position in the saved
// team that is read. They need not be equal.
void BattleSet::SetBattleTeam(int battleTeamIdx, std::uint8_t bagTeamIdx, const std::u16string& S_MainSpriteName) {
    if (battleTeamIdx < 0 || battleTeamIdx >= BattleConst::MAX_PEOPLE_NUM) {
        engine::logf(engine::LogLevel::Warning, "BattleSet", "SetBattleTeam: no stand {}", battleTeamIdx);
        return;
    }
    const TBattleTeam* team = BattleSet_Team_cpp::TeamInUse();
    if (!team) return;
    TCharacter_BattleData d;
    d.MainSpriteName = S_MainSpriteName;
    // One position of the saved team is reserved for the partner, whose data is taken from
    // BattleSys::mFriend instead of the bag.
    if (bagTeamIdx == team->friendIdx) {
        const TFriendInfo& f = BattleSys::mFriend;
        // Without a partner the function ends here and the stand keeps its earlier content.
        if (f.cardID == 0) return;
        d.Index = BattleSet_Team_cpp::kNotInBag;
        d.Level = f.lv;
        d.BreakCount = f.breakCount;
        d.teamIdx = team->friendIdx;
        setBattleChar(d, f.lv, f.breakCount, f.cardID, f.weapon.cardID);
        d.IsNpc = true;
        d.IsBoss = false;
        // The partner shares the demon bonus, again before any equipment, but has no guild bonus
        // in this branch.
        if (BattleSys::battleMode() == EBattle::Demon) setDemonBonus(d);
        setFriendWpAbility(d);
        BattleSet_Team_cpp::SentEquipment(d, f);
        BattleSet_Team_cpp::SwitchedSkills(d, GFunction::GetBattleCharData(f.cardID), f.skillOn);
        BattleSet_Team_cpp::SentPotentialSkills(d, f.cardID, f.isPotential, f.potentialBinary, f.potentialName);
    } else if (!buildOwnMember(d, BattleSet_Team_cpp::TeamCard(*team, bagTeamIdx), bagTeamIdx, true)) {
        return;
    }
    BattleSys::BattleTeam[static_cast<std::size_t>(battleTeamIdx)] = d;
    BattleLog::call("BattleSet::SetBattleTeam", {double(battleTeamIdx), double(bagTeamIdx), double(d.CardId)});
}

// Bench counterpart of SetBattleTeam. It reads any position as a card of the bag and has no branch
// for the partner.
void BattleSet::SetSupTeam(int supTeamIdx, int bagTeamIdx) {
    if (supTeamIdx < 0 || supTeamIdx >= static_cast<int>(BattleSys::SupTeam.size())) {
        engine::logf(engine::LogLevel::Warning, "BattleSet", "SetSupTeam: no bench slot {}", supTeamIdx);
        return;
    }
    const TBattleTeam* team = BattleSet_Team_cpp::TeamInUse();
    if (!team) return;
    const TCharacterData card = BattleSet_Team_cpp::TeamCard(*team, bagTeamIdx);
    TCharacter_BattleData d;
    d.MainSpriteName = GFunction::GetCharHeadPicName(card.CardID);
    // The false at the end leaves out the mode bonuses for bench cards.
    if (!buildOwnMember(d, card, static_cast<std::uint8_t>(bagTeamIdx), false)) return;
    BattleSys::SupTeam[static_cast<std::size_t>(supTeamIdx)] = d;
    BattleLog::call("BattleSet::SetSupTeam", {double(supTeamIdx), double(bagTeamIdx), double(d.CardId)});
}

// Enemies come from two table rows: the card gives stats and skills, the AI row gives armour. They
// have no break count, beads or potential.
void BattleSet::SetEnemyTeam(int enemyTeamIdx, std::uint16_t cardID, std::uint16_t aiID, std::uint8_t level,
                             bool isBoss) {
    if (enemyTeamIdx < 0 || enemyTeamIdx >= static_cast<int>(BattleSys::EnemyTeam.size())) {
        engine::logf(engine::LogLevel::Warning, "BattleSet", "SetEnemyTeam: no enemy slot {}", enemyTeamIdx);
        return;
    }
    const TBattleCharData table = GFunction::GetBattleCharData(cardID);
    const TAI ai = GFunction::GetAIData(aiID);
    const std::uint16_t weaponID = BattleSys::GetEnemyWeapon(cardID, aiID);
    // A pattern of 0 means there is no usable AI row, and the enemy slot is left as it is.
    if (ai.patternID == 0) return;
    TCharacter_BattleData d;
    d.Index = enemyTeamIdx;
    d.Level = level;
    d.BreakCount = 0;
    d.teamIdx = static_cast<std::uint8_t>(enemyTeamIdx);
    setBattleChar(d, level, 0, cardID, weaponID);
    d.IsNpc = true;
    d.IsBoss = isBoss;
    // Placed before the equipment, so the factor covers the card's own attack and defence and not
    // what weapon and armour add.
    if (BattleSys::battleMode() == EBattle::Connect || BattleSys::battleMode() == EBattle::ConnectOut)
        setConnectBonus(d);
    setEnemyWpAbility(d, weaponID);
    setEnemyArmorAbility(d, ai.headEquip, EEftLevel::Head);
    setEnemyArmorAbility(d, ai.bodyEquip, EEftLevel::Body);
    setEnemyArmorAbility(d, ai.pantsEquip, EEftLevel::Pants);
    setEnemyArmorAbility(d, ai.handEquip, EEftLevel::Hand);
    setEnemyArmorAbility(d, ai.otherEquip, EEftLevel::Other);
    setEnemySuitAbility(d, weaponID, ai.headEquip, ai.bodyEquip, ai.pantsEquip, ai.handEquip, ai.otherEquip);
    // Enemies need no stage or switch: each entry up to the first empty one is applied, marked as
    // an enemy's.
    BattleSet_Team_cpp::CardSkills(d, table, true, [](std::size_t, const TSkillUnlock&) { return true; });
    BattleSys::EnemyTeam[static_cast<std::size_t>(enemyTeamIdx)] = d;
    BattleLog::call("BattleSet::SetEnemyTeam", {double(enemyTeamIdx), double(cardID), double(aiID), double(level)});
}

// standIdx counts stands across both sides, and opponents begin at MAX_PEOPLE_NUM. modelToTeamIdx
// turns it into the index in EnemyTeam, which is checked separately.
void BattleSet::SetPvpTeam(std::uint8_t standIdx, const TPvpInfo& playerInfo) {
    const std::uint8_t slot = BattleSys::modelToTeamIdx(standIdx);
    if (standIdx < BattleConst::MAX_PEOPLE_NUM || slot >= BattleSys::EnemyTeam.size()) {
        engine::logf(engine::LogLevel::Warning, "BattleSet", "SetPvpTeam: no opponent stand {}", standIdx);
        return;
    }
    // An opponent without a weapon is not built, and the slot stays unchanged.
    if (playerInfo.weapon.cardID == 0) return;
    TCharacter_BattleData d;
    d.Index = BattleSet_Team_cpp::kNotInBag;
    d.Level = playerInfo.lv;
    d.BreakCount = playerInfo.breakCount;
    // The stand sent with the opponent is stored, not the slot computed above.
    d.teamIdx = playerInfo.stand;
    setBattleChar(d, playerInfo.lv, playerInfo.breakCount, playerInfo.charID, playerInfo.weapon.cardID);
    d.IsNpc = true;
    d.IsBoss = false;
    // Opponents go through the same steps as the partner but without isPveAi, so buffs that are
    // held back from computer enemies do arise here.
    setPvpWpAbility(d, playerInfo.weapon, playerInfo.atkOrder);
    BattleSet_Team_cpp::SentEquipment(d, playerInfo);
    BattleSet_Team_cpp::SwitchedSkills(d, GFunction::GetBattleCharData(playerInfo.charID), playerInfo.skillOn);
    BattleSet_Team_cpp::SentPotentialSkills(d, playerInfo.charID, playerInfo.isPotential, playerInfo.potentialBinary,
                                            u"");
    BattleSys::EnemyTeam[slot] = d;
    BattleLog::call("BattleSet::SetPvpTeam", {double(standIdx), double(playerInfo.charID)});
}

// Must run straight after setBattleChar, while atk holds the card's value alone. The result is
// rounded down: 101 becomes 151.
void BattleSet::setDemonBonus(TCharacter_BattleData& d) {
    if (!BattleSys::mDemonFull) return;
    d.atk = static_cast<std::int32_t>(std::floor(static_cast<float>(d.atk) * 1.5f));
}

void BattleSet::setGuildBonus(TCharacter_BattleData& d) {
    // The guild data is dereferenced below, so this test has to stay in front of it.
    if (!GFunction::ChkIsInGuild()) return;
    const TBattleCharData table = GFunction::GetBattleCharData(d.CardId);
    const TGuildData& guild = *GData::mSelfGuildData;
    // v x base is a 32-bit product of the facility's basis points and the table value.
    const auto bonus = [&](const TCharAbility& row, std::uint8_t kind, std::uint16_t lv) {
        // The base is recomputed from the table, not taken from d.atk, which already contains
        // equipment and skills by now.
        const std::uint32_t base = GFunction::GetCharAtk(row, d.Level, table.rareVal, d.BreakCount);
        const std::uint32_t v = GFunction::GetGuildFacilityValue(kind, lv);
        // With v = 350 and a base of 5010 the product is 1753500, which gives a bonus of 175.
        // Products above 2147483647 would turn negative in the signed type, so both factors must
        // stay moderate.
        const auto product = static_cast<std::int32_t>(v * base);
        return static_cast<std::int32_t>(std::floor(static_cast<float>(product) * 0.0001f));
    };
    // A facility level of 0 gives no bonus. The kind, 2 for attack, 3 for defence and 4 for HP,
    // must match the table row passed beside it.
    if (guild.guildAtkBaseLv != 0) d.atk += bonus(table.atk, 2, guild.guildAtkBaseLv);
    if (guild.guildDefBaseLv != 0) d.def += bonus(table.def, 3, guild.guildDefBaseLv);
    if (guild.guildEnergyBaseLv != 0) {
        d.Hp_Max += bonus(table.hp, 4, guild.guildEnergyBaseLv);
        // HP is refilled here because the maximum grew after the last effect call.
        d.Hp_Now = d.Hp_Max;
    }
}

void BattleSet::setConnectBonus(TCharacter_BattleData& d) {
    static constexpr float kFactor[] = {1.1f, 1.2f, 1.3f};
    const std::size_t others = ConnectBattle::mPlayerInfo.size();
    // One to three entries in mPlayerInfo give 1.1, 1.2 or 1.3; an empty list or a longer one
    // gives no bonus. This test also keeps the index into kFactor in range.
    if (others < 1 || others > 3) return;
    const float f = kFactor[others - 1];
    // An attack of 1003 with one entry becomes 1103, rounded down from 1103.3.
    d.atk = static_cast<std::int32_t>(std::floor(static_cast<float>(d.atk) * f));
    d.def = static_cast<std::int32_t>(std::floor(static_cast<float>(d.def) * f));
}

void BattleSet::SetItem() {
    for (std::size_t i = 0; i < BattleSys::mBattleItemBag.size(); ++i) {
        // Both bags are read with the same index, so PlayerBattleItemBag needs at least as many
        // slots as mBattleItemBag.
        const TBattleItemData& carried = GData::PlayerBattleItemBag[i];
        // An unused slot is skipped, not cleared, so it keeps what mBattleItemBag held before.
        if (carried.bagIndex == -1) continue;
        TItemData item = GFunction::FindItemByIndex(carried.bagIndex);
        // The count is the amount taken into battle and replaces the amount owned.
        item.ItemCount = carried.itemCount;
        BattleSys::mBattleItemBag[i] = item;
    }
    if (GData::mIsNovice) {
        // The tutorial battles carry one potion whatever the player chose.
        const auto tutorialItem = [](std::uint16_t count) {
            BattleSys::mBattleItemBag.fill(TItemData{});
            TItemData& first = BattleSys::mBattleItemBag[0];
            first.ItemId = 1;
            first.Index = 0;
            first.ItemCount = count;
        };
        if (UI_NoviceTeaching::CheckStep(201, -1) > 0) tutorialItem(1);
        if (UI_NoviceTeaching::CheckStep(205, -1) > 0) {
            // If the potion was already used, the slot stays filled but with a count of 0. Coming
            // second, this step also overrides step 201 when both checks hold.
            const bool used = UI_NoviceTeaching::IsExist() && UI_NoviceTeaching::Inst()->mIsItemUsed;
            tutorialItem(used ? 0 : 1);
        }
    }
    // A resumed stage or endless-tower battle carries what was left of each item, matched by bag index (after a
    // fresh start the restored list is empty). The turn file saves one entry per carried slot in slot order, so
    // two slots of one bag index each take their own entry; giving the first slot both would lose a count.
    const EBattle mode = BattleSys::battleMode();
    if (mode == EBattle::Normal || mode == EBattle::Sanctuary) {
        const std::vector<TItemMemoryInfo> restored = BattleMemory::loadItem();
        // The size must cover every slot of the bag, because it is indexed with the same i.
        std::array<bool, 6> taken{};
        auto& bag = BattleSys::mBattleItemBag;
        for (const TItemMemoryInfo& saved : restored) {
            for (std::size_t i = 0; i < bag.size(); ++i) {
                // With two slots of bag index 7 and saved counts 3 and 1, the first slot gets 3
                // and is marked, so the second entry moves on and gives the other slot 1. An entry
                // that matches no slot is ignored.
                if (taken[i] || bag[i].Index != saved.idx) continue;
                bag[i].ItemCount = saved.itemCount;
                taken[i] = true;
                break;
            }
        }
    }
    BattleLog::call("BattleSet::SetItem");
}

// Adds to the stored records without removing an earlier application, so a second call would count
// the buffs twice.
void BattleSet::setExploreBuff() {
    const std::vector<std::int32_t> ids = BattleSys::mExploreBuff;
    for (const std::int32_t id : ids) {
        // The effects are expanded once per buff, but ranged values are rolled anew for each
        // fighter.
        const std::vector<TEquipEft> effects = getSkillEftList(static_cast<std::uint16_t>(id), true);
        const auto stage = static_cast<std::uint8_t>(EEftLevel::Stage);
        for (std::uint8_t idx = 0; idx < BattleConst::MAX_PEOPLE_NUM; ++idx) {
            // Fighters counted as dead get the buff too. Since setEquipEftAbility sets current HP
            // to the maximum, HP carried over from earlier must be written after this call.
            if (BattleSys::isCharExist(idx) || BattleSys::isCharDead(idx))
                setEquipEftAbility(BattleSys::BattleTeam[idx], effects, stage, false);
            if (BattleSys::isSupExist(idx) || BattleSys::isSupDead(idx))
                setEquipEftAbility(BattleSys::SupTeam[idx], effects, stage, false);
        }
    }
    BattleLog::call("BattleSet::setExploreBuff");
}
