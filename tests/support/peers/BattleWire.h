#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

// The game server's side of the battle messages, written from the protocol with the peers' own codec (not the
// client's PacketData): every start payload the servers send, written after the message's result byte, and every
// report the client sends at a battle's end, read back. A reader answers nothing for bytes cut short or left over.
namespace peers::battlewire {

using Bytes = std::vector<std::uint8_t>;

// ---- start payloads ----

struct Monster {
    std::uint8_t cellMask = 0;
    std::uint16_t monsterID = 0;
    std::uint8_t lv = 1;
    std::uint16_t aiID = 0;
};
struct Drop {
    std::uint8_t cellMask = 0;
    std::uint8_t prizeRare = 1;
};
struct Wave {
    std::vector<Monster> monsters;
    std::uint8_t boss = 0;
    std::vector<Drop> drops;
};
// The block every monster battle starts with.
struct PveBlock {
    std::uint16_t battleID = 0;
    std::uint32_t battleSN = 0;
    std::uint8_t winKind = 1;
    std::uint16_t winProp1 = 0;
    std::uint16_t winProp2 = 0;
    std::vector<Wave> waves;
};
struct CoopPlayer {
    std::uint32_t playerID = 0;
    std::uint16_t headPicID = 0;
    std::uint16_t weaponID = 0;
    std::u16string name;
};
struct Enchant {
    std::uint16_t skillID = 0, value1 = 0, value2 = 0;
};
struct Equip {
    std::uint16_t cardID = 0;
    std::uint8_t lv = 0;
    std::array<Enchant, 2> enchant{};
};
// A member of another player's team; equipment by slot (1 the weapon, 2-6 the armour).
struct PvpMember {
    std::uint8_t stand = 1;  // 1-6
    std::uint16_t charID = 0;
    std::uint16_t lv = 1;
    std::uint8_t skillOn = 0;
    std::uint8_t breakCount = 0;
    std::optional<std::array<std::uint16_t, 3>> potential;
    std::uint8_t atkOrderValue = 0;
    std::vector<std::pair<std::uint8_t, Equip>> equips;
};
// The head of a player-team opponent: its level, six AI types, the rush flag and the leader's stand (1-6).
struct PvpHead {
    std::uint8_t enemyLv = 1;
    std::array<std::uint8_t, 6> aiTypes{};
    std::uint8_t rush = 0;
    std::uint8_t leaderStand = 1;
};
struct NpcMember {
    std::uint16_t charID = 0;  // 0: an empty slot
    std::uint16_t aiID = 0;
    std::uint8_t stand = 1;
};
struct NpcPartner {
    std::uint16_t cardID = 0;
    std::uint16_t aiID = 0;
    std::uint8_t lv = 1;
};
struct PlayerPartner {
    std::uint8_t kind = 1;  // not 0
    std::uint8_t openSkill = 1;
    std::uint16_t cardID = 0;
    std::uint8_t lv = 1;
    std::uint8_t breakCount = 0;
    std::uint8_t skillOn = 0;
    std::uint8_t atkOrderValue = 0;
    std::array<Equip, 6> equips{};  // the weapon, then the five armour slots
    std::optional<std::pair<std::u16string, std::array<std::uint16_t, 3>>> potential;
};

void put(Bytes& out, const PveBlock& block);
void putExploreBuffs(Bytes& out, const std::vector<std::int32_t>& buffs);
void put(Bytes& out, const PvpHead& head);
void put(Bytes& out, const std::vector<PvpMember>& team);
// Exactly six records: missing ones are written as empty slots.
void putNpcTeam(Bytes& out, const std::vector<NpcMember>& team);

// (7,10) stage battle.
Bytes StageStart(const PveBlock& block, const std::vector<std::int32_t>& exploreBuffs);
// (120,12) and (120,13) co-op battle.
Bytes CoopStart(std::uint32_t rollerID, const std::vector<CoopPlayer>& players, const PveBlock& block);
// (19,1) defence battle.
Bytes DefenceStart(const PveBlock& block);
// (20,4) crusade boss.
Bytes DemonStart(std::uint64_t bossSN, std::uint8_t monsterLv, std::int32_t hpNow, std::int32_t hpMax,
                 std::uint8_t fullness, std::uint8_t turnLimit, const PveBlock& block);
// (16,25) endless tower: the floor value, then the block whose battle id is a sanctuary id.
Bytes SanctuaryStart(std::uint16_t value, const PveBlock& block);
// (17,2) tower.
Bytes TowerStart(std::uint8_t floor, const PveBlock& block);
// (8,5) class battle.
Bytes ClassStart(std::uint32_t classBattleID, std::uint32_t battleSN, const PvpHead& head,
                 const std::vector<PvpMember>& team);
// (8,21) robbery: a serial above 9999 names a player's team, else an NPC team follows.
Bytes RobberyStart(std::uint32_t battleSN, const PvpHead& head, const std::vector<PvpMember>& team);
Bytes RobberyStartNpc(std::uint32_t battleSN, const std::vector<NpcMember>& team);
// The search battle (no message carries it; the same layout as the others).
Bytes SearchStart(std::uint32_t battleSN, std::uint16_t enemyLv, std::uint8_t leaderStand,
                  const std::vector<PvpMember>& team, const std::vector<std::int32_t>& exploreBuffs);
Bytes SearchStartNpc(std::uint32_t battleSN, std::uint16_t enemyLv, const std::vector<NpcMember>& team,
                     const std::vector<std::int32_t>& exploreBuffs);
// (15,25) partner card, after result 0.
Bytes PartnerCard(const NpcPartner& npc);
Bytes PartnerCard(const PlayerPartner& card);

// ---- the client's requests ----

struct StageBattleRequest {  // (7,10)
    std::uint16_t battleID = 0;
    std::uint8_t kind = 0;
    std::uint32_t stageID = 0;
    std::vector<std::pair<std::uint8_t, std::uint8_t>> cellBuffs;
    std::vector<std::array<std::uint8_t, 3>> memberBuffs;
};
// Each used item: its slot from 1, then what is left of it.
using UsedItems = std::vector<std::pair<std::uint8_t, std::uint8_t>>;
struct StageEnd {  // (7,11)
    std::uint16_t battleID = 0;
    std::uint32_t battleSN = 0;
    std::uint8_t win = 0;
    std::uint8_t allDead = 0;
    std::vector<std::uint8_t> deadMembers;  // team places from 1
    UsedItems usedItems;
    std::int32_t damage = 0;
    friend bool operator==(const StageEnd&, const StageEnd&) = default;
};
struct ClassEnd {  // (8,6)
    std::uint32_t classBattleID = 0;
    std::uint32_t battleSN = 0;
    std::uint8_t win = 0, turns = 0, myAlive = 0, enemyAlive = 0;
    std::int32_t damage = 0;
    friend bool operator==(const ClassEnd&, const ClassEnd&) = default;
};
struct SearchEnd {  // (8,13)
    std::uint32_t battleSN = 0;
    std::uint8_t win = 0, downTime = 0;
    friend bool operator==(const SearchEnd&, const SearchEnd&) = default;
};
struct RobberyEnd {  // (8,22)
    std::uint32_t battleSN = 0;
    std::uint8_t win = 0, turns = 0;
    std::int32_t damage = 0;
    friend bool operator==(const RobberyEnd&, const RobberyEnd&) = default;
};
struct CoopEnd {  // (120,14) on the game server
    std::uint32_t battleSN = 0;
    friend bool operator==(const CoopEnd&, const CoopEnd&) = default;
};
struct CoopEndSecond {  // (120,14) on the second server
    std::uint8_t win = 0;
    std::uint32_t battleSN = 0;
    friend bool operator==(const CoopEndSecond&, const CoopEndSecond&) = default;
};
struct DefenceEnd {  // (19,2)
    std::int32_t point = 0;
    std::uint16_t defenceID = 0;
    friend bool operator==(const DefenceEnd&, const DefenceEnd&) = default;
};
struct DemonEnd {  // (20,5)
    std::uint64_t bossSN = 0;
    std::uint32_t battleSN = 0;
    std::int32_t lossHp = 0;
    std::uint8_t dead = 0;
    friend bool operator==(const DemonEnd&, const DemonEnd&) = default;
};
struct SanctuaryEnd {  // (16,26)
    std::uint16_t actID = 0;
    std::uint32_t battleSN = 0;
    std::uint16_t value = 0;
    std::uint8_t win = 0;
    friend bool operator==(const SanctuaryEnd&, const SanctuaryEnd&) = default;
};
struct TowerEnd {  // (17,3)
    std::uint8_t floor = 0;
    std::uint32_t battleSN = 0;
    std::uint8_t win = 0;
    std::array<std::uint8_t, 3> conditions{};
    friend bool operator==(const TowerEnd&, const TowerEnd&) = default;
};
struct UseItemReport {  // (120,23)
    std::uint8_t kind = 0;
    std::uint32_t battleSN = 0;
    UsedItems usedItems;
    friend bool operator==(const UseItemReport&, const UseItemReport&) = default;
};
struct RebornWaterRequest {  // (2,12)
    std::uint16_t battleID = 0;
    std::uint32_t battleSN = 0;
    std::int32_t stageID = 0;
    friend bool operator==(const RebornWaterRequest&, const RebornWaterRequest&) = default;
};
struct CrystalRebornRequest {  // (14,14)
    std::uint16_t productType = 0;
    std::uint32_t price = 0;
    std::uint16_t battleID = 0;
    std::uint32_t battleSN = 0;
    std::int32_t stageID = 0;
    friend bool operator==(const CrystalRebornRequest&, const CrystalRebornRequest&) = default;
};

using In = std::span<const std::uint8_t>;
std::optional<StageBattleRequest> readStageBattleRequest(In payload);
std::optional<StageEnd> readStageEnd(In payload);
std::optional<ClassEnd> readClassEnd(In payload);
std::optional<SearchEnd> readSearchEnd(In payload);
std::optional<RobberyEnd> readRobberyEnd(In payload);
std::optional<CoopEnd> readCoopEnd(In payload);
std::optional<CoopEndSecond> readCoopEndSecond(In payload);
std::optional<DefenceEnd> readDefenceEnd(In payload);
std::optional<DemonEnd> readDemonEnd(In payload);
std::optional<SanctuaryEnd> readSanctuaryEnd(In payload);
std::optional<TowerEnd> readTowerEnd(In payload);
std::optional<UseItemReport> readUseItem(In payload);
std::optional<RebornWaterRequest> readRebornWater(In payload);
std::optional<CrystalRebornRequest> readCrystalReborn(In payload);
// (15,25) request: the friend's player id.
std::optional<std::uint32_t> readPartnerRequest(In payload);

}  // namespace peers::battlewire
