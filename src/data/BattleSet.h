#pragma once

#include "data/TCommRecords.h"
#include "packet/RecordFields.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct TPvpInfo;
struct TEquipInfo;
struct TEnchant;
struct TBuffInfo;
struct TCharacter_BattleData;
struct TCharacterData;

// Where a bonus comes from. Only effect 91 reads it: of two sources the smaller value wins.
enum class EEftLevel : std::uint8_t {
    Skill = 1,
    Stage = 2,
    Weapon = 3,
    Other = 4,
    Head = 5,
    Body = 6,
    Pants = 7,
    Hand = 8,
    Suit = 9,
    Leader = 10,
    FriendLeader = 11,
    Character = 12,
    Potential = 13,
};

// A sum of stat bonuses, added field by field.
struct TBonusStats {
    std::int32_t hpMax = 0;
    std::int32_t spMax = 0;
    std::int32_t atk = 0;
    std::int32_t def = 0;
    std::int32_t critical = 0;
    std::int32_t beCritical = 0;
    std::int32_t fireResist = 0;
    std::int32_t coldResist = 0;
    std::int32_t mindResist = 0;
    std::int32_t fearResist = 0;
    std::int32_t palsyResist = 0;
    std::int32_t disableResist = 0;
    std::int32_t criticalDamage = 0;
    std::int32_t beCriticalDamage = 0;
    std::int32_t defDamage = 0;
    std::int32_t flyDamage = 0;
    std::int32_t beFlyDamage = 0;
    std::int32_t healValUp = 0;
    std::int32_t heavy = 0;
    std::int32_t beHitSpPlus = 0;

    TBonusStats& operator+=(const TBonusStats& o);
    friend TBonusStats operator+(TBonusStats a, const TBonusStats& b) { return a += b; }
    friend bool operator==(const TBonusStats&, const TBonusStats&) = default;
};
RECORD_FIELDS(TBonusStats, hpMax, spMax, atk, def, critical, beCritical, fireResist, coldResist, mindResist, fearResist,
              palsyResist, disableResist, criticalDamage, beCriticalDamage, defDamage, flyDamage, beFlyDamage,
              healValUp, heavy, beHitSpPlus);

// The battle set-up's effect rules that the cards' and equipment's bonus sums use.
class BattleSet {
public:
    // The stat bonus one effect grants a card at a level and break count on a battle field (0 for the sums
    // outside battle). A ranged value is rolled from GData::mRandomSeed between parms[0] and parms[1], both
    // included; effects that are no stat effect add nothing and draw nothing.
    static TBonusStats GetEftBonusVal(const TEquipEft& eEft, std::uint16_t cardID, std::uint16_t level,
                                      std::uint8_t breakCount, std::uint16_t battleField);
    // One effect per skill of the skill's chain (a composite skill, effect 254, names its parts in skillPar up
    // to the first 0), each from that skill's row; a new list on every call. A suit effect (isSkill false) gives
    // its own effect once per entry of its chain.
    static std::vector<TEquipEft> getSkillEftList(std::uint16_t skillID, bool isSkill);

    static constexpr std::uint16_t SK_EFF_MULTISKILL = 254;

    // ---- a fighter's battle record (battle/BattleSet_Char.cpp) ----
    // Resets the record's stats to the card's table values at the level and gives it five empty buff lists;
    // the caller's fields (Index, Level, BuffState, ...) and AtkOrder stay.
    static void setBattleChar(TCharacter_BattleData& d, int level, std::uint8_t breakCount, std::uint16_t cardID,
                              std::uint16_t weaponID);
    // The equipment of my own and bench members, by card index in the bag (a negative index: none equipped).
    // Without a weapon the record's table weapon gives the attack order and effects, but no attack.
    static void setMyTeamWpAbility(TCharacter_BattleData& d, int weaponIdx);
    static void setMyTeamArmorAbility(TCharacter_BattleData& d, int armorIdx, EEftLevel level);
    static void setMyTeamSuitAbility(TCharacter_BattleData& d, int weaponIdx, int headIdx, int bodyIdx, int pantsIdx,
                                     int handIdx, int otherIdx);
    // The equipment of a PvE enemy, by table id (0: none), at the table's base values.
    static void setEnemyWpAbility(TCharacter_BattleData& d, int weaponID);
    static void setEnemyArmorAbility(TCharacter_BattleData& d, int armorID, EEftLevel level);
    static void setEnemySuitAbility(TCharacter_BattleData& d, int weaponID, int headID, int bodyID, int pantsID,
                                    int handID, int otherID);
    // The equipment of a PvP opponent or of the friend card, grown to the piece's level (cardID 0: none).
    static void setPvpWpAbility(TCharacter_BattleData& d, const TEquipInfo& weapon,
                                const std::array<std::uint8_t, 3>& atkOrder);
    static void setPvpArmorAbility(TCharacter_BattleData& d, const TEquipInfo& armor, EEftLevel level);
    static void setPvpSuitAbility(TCharacter_BattleData& d, int weaponID, int headID, int bodyID, int pantsID,
                                  int handID, int otherID);
    // The friend card's weapon and attack order (BattleSys::mFriend); armour and suit as for PvP.
    static void setFriendWpAbility(TCharacter_BattleData& d);
    static void setFriendArmorAbility(TCharacter_BattleData& d, const TEquipInfo& armor, EEftLevel level);
    static void setFriendSuitAbility(TCharacter_BattleData& d, int weaponID, int headID, int bodyID, int pantsID,
                                     int handID, int otherID);

    // ---- the effect engine (battle/BattleSet_Eft.cpp) ----
    // Adds each effect's stat bonus and hidden buff up to the first empty entry, then fills HP and keeps
    // Skill_Max at least 1.
    static void setEquipEftAbility(TCharacter_BattleData& d, std::span<const TEquipEft> effects, std::uint8_t source,
                                   bool isPveAi);
    // A bead's first effect of each group at the slot's values; an unknown bead adds nothing.
    static void setEnchantAbility(TCharacter_BattleData& d, const TEnchant& enchant, EEftLevel level, bool isPveAi);
    // Sums the buff into the entry of the same id (effect 91: the smaller source stays).
    static void addHideBuff(TCharacter_BattleData& d, const TBuffInfo& buff);
    // Sums the buff into the entry of the same id and second value.
    static void addHideBuffCheckVal2(TCharacter_BattleData& d, const TBuffInfo& buff);

    // ---- the teams of a battle (battle/BattleSet_Team.cpp) ----
    // Each builder makes a fresh record and copies it into its slot only when it is complete: a member without a
    // card or weapon, an enemy whose AI has no pattern, an opponent without a weapon leave the slot as it was.
    // BattleTeam[battleTeamIdx] from position bagTeamIdx of the team in use (the partner card at its friendIdx).
    static void SetBattleTeam(int battleTeamIdx, std::uint8_t bagTeamIdx, const std::u16string& S_MainSpriteName);
    static void SetSupTeam(int supTeamIdx, int bagTeamIdx);
    static void SetEnemyTeam(int enemyTeamIdx, std::uint16_t cardID, std::uint16_t aiID, std::uint8_t level,
                             bool isBoss);
    // EnemyTeam slot of standIdx (an enemy model index) from another player's or an NPC's card.
    static void SetPvpTeam(std::uint8_t standIdx, const TPvpInfo& playerInfo);
    // The six carried items (the number carried, not owned), or the tutorial's potion.
    static void SetItem();
    // The exploration buffs to every member and bench member of my side, living or fallen.
    static void setExploreBuff();

private:
    // A member of my bag at team position pos; false when it has no weapon (no card). The battle team gets the
    // mode bonuses, the bench none.
    static bool buildOwnMember(TCharacter_BattleData& d, const TCharacterData& card, std::uint8_t pos,
                               bool isBattleTeam);
    // Attack x 1.5 while the crusade boss is at full strength.
    static void setDemonBonus(TCharacter_BattleData& d);
    // The guild facilities' attack, defence and HP in a defence battle, from the card's table values.
    static void setGuildBonus(TCharacter_BattleData& d);
    // Co-op enemies grow with the other players: attack and defence x 1.1, 1.2, 1.3 for one to three.
    static void setConnectBonus(TCharacter_BattleData& d);
};
