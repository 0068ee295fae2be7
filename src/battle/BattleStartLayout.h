#pragma once

#include "app/GConst.h"
#include "battle/BattleRecords.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

// The battle start payloads as they travel, after the handler's result byte: the fields in wire order and raw
// as sent (cell masks, flag bytes and 1-based stands unconverted; the start readers convert them). One
// description serves both directions: Layout(io, record) reads the record when io reads and writes it when io
// writes, so the readers and whatever writes these payloads (the test servers) share one layout.
//
// An io is called as io(field) for std::uint8_t, std::uint16_t, std::uint32_t, std::uint64_t, std::int32_t and
// std::u16string fields, says kReading, and, when reading, ok() is false once a read ran past the end (a list
// stops there). Writing takes the record as it stands: counts are the lists' sizes, at most 255 entries.
namespace BattleStartLayout {

// A serial number above this starts a battle against another player's team; up to it, an NPC team.
constexpr std::uint32_t kLastNpcSerial = 9999;

struct Monster {
    std::uint8_t cellMask = 0;
    std::uint16_t monsterID = 0;
    std::uint8_t lv = 0;
    std::uint16_t aiID = 0;
};

struct Drop {
    std::uint8_t cellMask = 0;
    std::uint8_t prizeRare = 0;
};

struct Wave {
    std::vector<Monster> monsters;
    // Bit n marks the monster on model index 6 + n as a boss, as sent.
    std::uint8_t boss = 0;
    std::vector<Drop> drops;
};

// The PvE battle block: the battle row, serial, win condition and waves.
struct PveBlock {
    std::uint16_t battleID = 0;
    std::uint32_t battleSN = 0;
    std::uint8_t winKind = 0;
    std::uint16_t winProp1 = 0;
    // For win kind 6 its low byte is the cell mask of the target enemy.
    std::uint16_t winProp2 = 0;
    std::vector<Wave> waves;
};

struct ExploreBlock {
    std::vector<std::int32_t> buffIDs;
};

// (7,10)
struct NormalStart {
    PveBlock battle;
    ExploreBlock explore;
};

struct CoopPlayer {
    std::uint32_t playerID = 0;
    std::uint16_t headPicID = 0;
    std::uint16_t weaponID = 0;
    std::u16string playerName;
};

// (120,12) after its result byte, (120,13)
struct CoopStart {
    std::uint32_t rollerID = 0;
    std::vector<CoopPlayer> players;
    PveBlock battle;
};

// (19,1)
struct DefenceStart {
    PveBlock battle;
};

// (20,4)
struct DemonStart {
    std::uint64_t bossSN = 0;
    // Every monster's level in the battle (0 keeps the levels of the waves).
    std::uint8_t monsterLv = 0;
    std::int32_t bossHpNow = 0;
    std::int32_t bossHpMax = 0;
    // 2: the boss is at full strength.
    std::uint8_t fullness = 0;
    std::uint8_t turnLimit = 0;
    PveBlock battle;
};

// (16,25); the battle id of the block is a sanctuary id.
struct SanctuaryStart {
    std::uint16_t stage = 0;
    PveBlock battle;
};

// (17,2)
struct TowerStart {
    std::uint8_t floor = 0;
    PveBlock battle;
};

// One piece of a player-team member: slot 1 the weapon, 2 to 6 the armour pieces.
struct EquipSlot {
    std::uint8_t slot = 0;
    TEquipInfo piece;
};

// One member of the player-team block.
struct PvpMember {
    // 1 to 6.
    std::uint8_t stand = 0;
    std::uint16_t charID = 0;
    std::uint16_t lv = 0;
    // Bit 0: the leader skill; bit i + 1: card skill i.
    std::uint8_t skillOn = 0;
    std::uint8_t breakCount = 0;
    // 1: potentialBits follow.
    std::uint8_t potentialFlag = 0;
    std::array<std::uint16_t, GConst::POTENTIAL_TABLE_COUNT> potentialBits{};
    std::uint8_t atkOrderVal = 0;
    std::vector<EquipSlot> equips;
};

// One member of the NPC-team block; charID 0 is an empty place.
struct NpcMember {
    std::uint16_t charID = 0;
    std::uint16_t aiID = 0;
    // 1 to 6.
    std::uint8_t stand = 0;
};

// The opponent's side of a class battle, and of a robbery of another player.
struct PlayerOpponents {
    std::uint8_t enemyLv = 0;
    std::array<std::uint8_t, 6> aiTypes{};
    // 1: the opponents rush.
    std::uint8_t rush = 0;
    // 1 to 6.
    std::uint8_t leaderStand = 0;
    std::vector<PvpMember> team;
};

// (8,5)
struct ClassStart {
    std::uint32_t classBattleID = 0;
    std::uint32_t battleSN = 0;
    PlayerOpponents opponents;
};

// (8,21): opponents above kLastNpcSerial, npcs up to it.
struct RobberyStart {
    std::uint32_t battleSN = 0;
    PlayerOpponents opponents;
    std::array<NpcMember, 6> npcs{};
};

// The search battle: team above kLastNpcSerial, npcs up to it.
struct SearchStart {
    std::uint32_t battleSN = 0;
    std::uint16_t enemyLv = 0;
    std::uint8_t leaderStand = 0;
    std::vector<PvpMember> team;
    std::array<NpcMember, 6> npcs{};
    ExploreBlock explore;
};

// The partner block of (15,25) after its result byte. Kind 0 is an NPC partner (cardID, aiID, lv); any other
// kind a player's card (the rest).
struct PartnerBlock {
    std::uint8_t kind = 0;
    std::uint16_t cardID = 0;
    std::uint16_t aiID = 0;
    std::uint8_t lv = 0;
    // 1: the card's skills are open.
    std::uint8_t openSkill = 0;
    std::uint8_t breakCount = 0;
    std::uint8_t skillOn = 0;
    std::uint8_t atkOrderVal = 0;
    // The weapon, then the five armour pieces.
    std::array<TEquipInfo, 6> equips{};
    // 1: potentialName and potentialBits follow.
    std::uint8_t potentialFlag = 0;
    std::u16string potentialName;
    std::array<std::uint16_t, GConst::POTENTIAL_TABLE_COUNT> potentialBits{};
};

template <class IO, class T>
void Entry(IO& io, T& e) {
    if constexpr (std::is_arithmetic_v<T>)
        io(e);
    else
        Layout(io, e);
}

// A uint8 count, then the entries.
template <class IO, class T>
void List(IO& io, std::vector<T>& entries) {
    auto n = static_cast<std::uint8_t>(std::min<std::size_t>(entries.size(), 255));
    io(n);
    if constexpr (IO::kReading) {
        entries.clear();
        for (std::size_t i = 0; i < n && io.ok(); ++i) Entry(io, entries.emplace_back());
    } else {
        for (std::size_t i = 0; i < n; ++i) Entry(io, entries[i]);
    }
}

template <class IO, class T, std::size_t N>
void Each(IO& io, std::array<T, N>& values) {
    for (T& v : values) io(v);
}

template <class IO>
void Layout(IO& io, Monster& m) {
    io(m.cellMask);
    io(m.monsterID);
    io(m.lv);
    io(m.aiID);
}

template <class IO>
void Layout(IO& io, Drop& d) {
    io(d.cellMask);
    io(d.prizeRare);
}

template <class IO>
void Layout(IO& io, Wave& w) {
    List(io, w.monsters);
    io(w.boss);
    List(io, w.drops);
}

template <class IO>
void Layout(IO& io, PveBlock& b) {
    io(b.battleID);
    io(b.battleSN);
    io(b.winKind);
    io(b.winProp1);
    io(b.winProp2);
    List(io, b.waves);
}

template <class IO>
void Layout(IO& io, ExploreBlock& e) {
    List(io, e.buffIDs);
}

template <class IO>
void Layout(IO& io, NormalStart& s) {
    Layout(io, s.battle);
    Layout(io, s.explore);
}

template <class IO>
void Layout(IO& io, CoopPlayer& p) {
    io(p.playerID);
    io(p.headPicID);
    io(p.weaponID);
    io(p.playerName);
}

template <class IO>
void Layout(IO& io, CoopStart& s) {
    io(s.rollerID);
    List(io, s.players);
    Layout(io, s.battle);
}

template <class IO>
void Layout(IO& io, DefenceStart& s) {
    Layout(io, s.battle);
}

template <class IO>
void Layout(IO& io, DemonStart& s) {
    io(s.bossSN);
    io(s.monsterLv);
    io(s.bossHpNow);
    io(s.bossHpMax);
    io(s.fullness);
    io(s.turnLimit);
    Layout(io, s.battle);
}

template <class IO>
void Layout(IO& io, SanctuaryStart& s) {
    io(s.stage);
    Layout(io, s.battle);
}

template <class IO>
void Layout(IO& io, TowerStart& s) {
    io(s.floor);
    Layout(io, s.battle);
}

// An equipment body: id, level, two enchants of skill id and two values.
template <class IO>
void Layout(IO& io, TEquipInfo& e) {
    io(e.cardID);
    io(e.lv);
    for (TEnchant& en : e.enchant) {
        io(en.skillID);
        io(en.value1);
        io(en.value2);
    }
}

template <class IO>
void Layout(IO& io, EquipSlot& e) {
    io(e.slot);
    Layout(io, e.piece);
}

template <class IO>
void Layout(IO& io, PvpMember& m) {
    io(m.stand);
    io(m.charID);
    io(m.lv);
    io(m.skillOn);
    io(m.breakCount);
    io(m.potentialFlag);
    if (m.potentialFlag == 1) Each(io, m.potentialBits);
    io(m.atkOrderVal);
    List(io, m.equips);
}

template <class IO>
void Layout(IO& io, NpcMember& m) {
    io(m.charID);
    io(m.aiID);
    io(m.stand);
}

template <class IO>
void Layout(IO& io, std::array<NpcMember, 6>& npcs) {
    for (NpcMember& m : npcs) Layout(io, m);
}

template <class IO>
void Layout(IO& io, PlayerOpponents& o) {
    io(o.enemyLv);
    Each(io, o.aiTypes);
    io(o.rush);
    io(o.leaderStand);
    List(io, o.team);
}

template <class IO>
void Layout(IO& io, ClassStart& s) {
    io(s.classBattleID);
    io(s.battleSN);
    Layout(io, s.opponents);
}

template <class IO>
void Layout(IO& io, RobberyStart& s) {
    io(s.battleSN);
    if (s.battleSN > kLastNpcSerial)
        Layout(io, s.opponents);
    else
        Layout(io, s.npcs);
}

template <class IO>
void Layout(IO& io, SearchStart& s) {
    io(s.battleSN);
    io(s.enemyLv);
    if (s.battleSN > kLastNpcSerial) {
        io(s.leaderStand);
        List(io, s.team);
    } else {
        Layout(io, s.npcs);
    }
    Layout(io, s.explore);
}

template <class IO>
void Layout(IO& io, PartnerBlock& p) {
    io(p.kind);
    if (p.kind == 0) {
        io(p.cardID);
        io(p.aiID);
        io(p.lv);
        return;
    }
    io(p.openSkill);
    io(p.cardID);
    io(p.lv);
    io(p.breakCount);
    io(p.skillOn);
    io(p.atkOrderVal);
    for (TEquipInfo& e : p.equips) Layout(io, e);
    io(p.potentialFlag);
    if (p.potentialFlag == 1) {
        io(p.potentialName);
        Each(io, p.potentialBits);
    }
}

}  // namespace BattleStartLayout
