/*
 * Builds battle start payloads by appending blocks to a byte vector, and parses the client's
 * battle reports field by field. The order of the calls is the order on the wire, on both sides. A
 * reader wraps its payload in one Take, pulls the fields in turn and leaves the checking to done.
 * List counts are written as one byte, so a list passed in may hold at most 255 entries.
 */
#include "support/peers/BattleWire.h"

#include "support/net/WireCodec.h"

namespace peers::battlewire {

namespace BattleWire_cpp {

void append(Bytes& out, const wire::Writer& w) { out.insert(out.end(), w.bytes().begin(), w.bytes().end()); }

// Always 15 bytes: 3 for the card and level, then 6 for each of the two enchants, which are
// written even when they are zero because no count precedes them.
void putEquip(wire::Writer& w, const Equip& e) {
    w.u16(e.cardID).u8(e.lv);
    for (const Enchant& en : e.enchant) w.u16(en.skillID).u16(en.value1).u16(en.value2);
}

// The peers' reader with the widths it lacks; the whole payload must be taken.
class Take {
public:
    explicit Take(In payload) : r_(payload) {}
    std::uint8_t u8() { return r_.u8(); }
    std::uint16_t u16() { return r_.u16(); }
    std::int32_t i32() { return r_.i32(); }
    // The conversion keeps the bit pattern, so a wire value read as -1 comes out as 4294967295.
    std::uint32_t u32() { return static_cast<std::uint32_t>(r_.i32()); }
    std::uint64_t u64() {
        // The low half comes first and is read in its own statement, because the operands of |
        // have no fixed order of evaluation. Words 1 and then 2 give 8589934593.
        const std::uint64_t lo = u32();
        return lo | (std::uint64_t{u32()} << 32);
    }
    UsedItems usedItems() {
        UsedItems items;
        const std::uint8_t n = u8();
        // The failed test ends the loop early when the payload is shorter than its count promises.
        for (std::uint8_t i = 0; i < n && !r_.failed(); ++i) {
            // The slot is read into a local first, since two reads inside one argument list could
            // run in either order and swap the pair.
            const std::uint8_t slot = u8();
            items.emplace_back(slot, u8());
        }
        return items;
    }
    // The one check for a whole message: the readers go through their fields untested, and a value
    // built from a short payload, or from one with bytes to spare, is dropped here.
    template <class T>
    std::optional<T> done(T value) const {
        if (r_.failed() || r_.remaining() != 0) return std::nullopt;
        return value;
    }

private:
    wire::Reader r_;
};

}  // namespace BattleWire_cpp

// Eleven fixed bytes, then the counted waves, each with its counted monsters (6 bytes each), the
// boss byte and its counted drops (2 bytes each). One wave with one monster and one drop makes 23
// bytes.
void put(Bytes& out, const PveBlock& block) {
    wire::Writer w;
    w.u16(block.battleID).u32(block.battleSN).u8(block.winKind).u16(block.winProp1).u16(block.winProp2);
    w.u8(static_cast<std::uint8_t>(block.waves.size()));
    for (const Wave& wave : block.waves) {
        w.u8(static_cast<std::uint8_t>(wave.monsters.size()));
        for (const Monster& m : wave.monsters) w.u8(m.cellMask).u16(m.monsterID).u8(m.lv).u16(m.aiID);
        w.u8(wave.boss);
        w.u8(static_cast<std::uint8_t>(wave.drops.size()));
        for (const Drop& d : wave.drops) w.u8(d.cellMask).u8(d.prizeRare);
    }
    BattleWire_cpp::append(out, w);
}

// An empty list still writes its zero count, so the field is present in the payload even without
// buffs.
void putExploreBuffs(Bytes& out, const std::vector<std::int32_t>& buffs) {
    wire::Writer w;
    w.u8(static_cast<std::uint8_t>(buffs.size()));
    for (const std::int32_t b : buffs) w.i32(b);
    BattleWire_cpp::append(out, w);
}

// Nine bytes; the six AI types carry no count, so their number is part of the format.
void put(Bytes& out, const PvpHead& head) {
    wire::Writer w;
    w.u8(head.enemyLv);
    for (const std::uint8_t ai : head.aiTypes) w.u8(ai);
    w.u8(head.rush).u8(head.leaderStand);
    BattleWire_cpp::append(out, w);
}

// Records vary in length: 10 bytes for a bare member, 6 more with potential, and 16 for each piece
// of equipment (its slot, then the equip). The flag and the count are what let a reader find the
// next member.
void put(Bytes& out, const std::vector<PvpMember>& team) {
    wire::Writer w;
    w.u8(static_cast<std::uint8_t>(team.size()));
    for (const PvpMember& m : team) {
        w.u8(m.stand).u16(m.charID).u16(m.lv).u8(m.skillOn).u8(m.breakCount).u8(m.potential ? 1 : 0);
        if (m.potential)
            for (const std::uint16_t bits : *m.potential) w.u16(bits);
        w.u8(m.atkOrderValue).u8(static_cast<std::uint8_t>(m.equips.size()));
        for (const auto& [slot, equip] : m.equips) {
            w.u8(slot);
            BattleWire_cpp::putEquip(w, equip);
        }
    }
    BattleWire_cpp::append(out, w);
}

// No count is written, so the length is fixed at 30 bytes. Members past the sixth are left out,
// and padding records have stand 0, not the struct's default of 1.
void putNpcTeam(Bytes& out, const std::vector<NpcMember>& team) {
    wire::Writer w;
    for (std::size_t i = 0; i < 6; ++i) {
        const NpcMember m = i < team.size() ? team[i] : NpcMember{0, 0, 0};
        w.u16(m.charID).u16(m.aiID).u8(m.stand);
    }
    BattleWire_cpp::append(out, w);
}

Bytes StageStart(const PveBlock& block, const std::vector<std::int32_t>& exploreBuffs) {
    Bytes out;
    put(out, block);
    putExploreBuffs(out, exploreBuffs);
    return out;
}

Bytes CoopStart(std::uint32_t rollerID, const std::vector<CoopPlayer>& players, const PveBlock& block) {
    wire::Writer w;
    w.u32(rollerID).u8(static_cast<std::uint8_t>(players.size()));
    for (const CoopPlayer& p : players) w.u32(p.playerID).u16(p.headPicID).u16(p.weaponID).text(p.name);
    Bytes out = w.bytes();
    put(out, block);
    return out;
}

Bytes DefenceStart(const PveBlock& block) {
    Bytes out;
    put(out, block);
    return out;
}

// The boss header takes 19 bytes ahead of the block.
Bytes DemonStart(std::uint64_t bossSN, std::uint8_t monsterLv, std::int32_t hpNow, std::int32_t hpMax,
                 std::uint8_t fullness, std::uint8_t turnLimit, const PveBlock& block) {
    Bytes out = wire::Writer().u64(bossSN).u8(monsterLv).i32(hpNow).i32(hpMax).u8(fullness).u8(turnLimit).bytes();
    put(out, block);
    return out;
}

Bytes SanctuaryStart(std::uint16_t value, const PveBlock& block) {
    Bytes out = wire::Writer().u16(value).bytes();
    put(out, block);
    return out;
}

Bytes TowerStart(std::uint8_t floor, const PveBlock& block) {
    Bytes out = wire::Writer().u8(floor).bytes();
    put(out, block);
    return out;
}

Bytes ClassStart(std::uint32_t classBattleID, std::uint32_t battleSN, const PvpHead& head,
                 const std::vector<PvpMember>& team) {
    Bytes out = wire::Writer().u32(classBattleID).u32(battleSN).bytes();
    put(out, head);
    put(out, team);
    return out;
}

// The layout of ClassStart without the class battle id. Neither this nor RobberyStartNpc checks
// the serial, so the caller must pick one that fits the team: 10000 goes here, 9999 there.
Bytes RobberyStart(std::uint32_t battleSN, const PvpHead& head, const std::vector<PvpMember>& team) {
    Bytes out = wire::Writer().u32(battleSN).bytes();
    put(out, head);
    put(out, team);
    return out;
}

Bytes RobberyStartNpc(std::uint32_t battleSN, const std::vector<NpcMember>& team) {
    Bytes out = wire::Writer().u32(battleSN).bytes();
    putNpcTeam(out, team);
    return out;
}

// The level is two bytes here and there are no AI types or rush flag, so PvpHead cannot be used
// for the head.
Bytes SearchStart(std::uint32_t battleSN, std::uint16_t enemyLv, std::uint8_t leaderStand,
                  const std::vector<PvpMember>& team, const std::vector<std::int32_t>& exploreBuffs) {
    Bytes out = wire::Writer().u32(battleSN).u16(enemyLv).u8(leaderStand).bytes();
    put(out, team);
    putExploreBuffs(out, exploreBuffs);
    return out;
}

Bytes SearchStartNpc(std::uint32_t battleSN, std::uint16_t enemyLv, const std::vector<NpcMember>& team,
                     const std::vector<std::int32_t>& exploreBuffs) {
    Bytes out = wire::Writer().u32(battleSN).u16(enemyLv).bytes();
    putNpcTeam(out, team);
    putExploreBuffs(out, exploreBuffs);
    return out;
}

// The leading 0 stands where the other overload writes its kind, which is why a PlayerPartner's
// kind must not be 0.
Bytes PartnerCard(const NpcPartner& npc) {
    return wire::Writer().u8(0).u16(npc.cardID).u16(npc.aiID).u8(npc.lv).bytes();
}

Bytes PartnerCard(const PlayerPartner& card) {
    wire::Writer w;
    w.u8(card.kind).u8(card.openSkill).u16(card.cardID).u8(card.lv).u8(card.breakCount).u8(card.skillOn);
    w.u8(card.atkOrderValue);
    // Unlike a PvpMember's equipment, these have no count or slot numbers. Position alone gives
    // the slot, so all six are written, 90 bytes, empty ones included.
    for (const Equip& e : card.equips) BattleWire_cpp::putEquip(w, e);
    w.u8(card.potential ? 1 : 0);
    if (card.potential) {
        w.text(card.potential->first);
        for (const std::uint16_t bits : card.potential->second) w.u16(bits);
    }
    return w.bytes();
}

// Both lists may be empty, which makes 9 bytes; one cell buff and one member buff make 14.
std::optional<StageBattleRequest> readStageBattleRequest(In payload) {
    BattleWire_cpp::Take in(payload);
    StageBattleRequest r;
    r.battleID = in.u16();
    r.kind = in.u8();
    r.stageID = in.u32();
    for (std::uint8_t n = in.u8(); n > 0; --n) {
        const std::uint8_t x = in.u8();
        r.cellBuffs.emplace_back(x, in.u8());
    }
    for (std::uint8_t n = in.u8(); n > 0; --n) {
        std::array<std::uint8_t, 3> b{};
        for (std::uint8_t& v : b) v = in.u8();
        r.memberBuffs.push_back(b);
    }
    return in.done(r);
}

// At least 14 bytes, with both lists empty; one dead member and one used item make 17.
std::optional<StageEnd> readStageEnd(In payload) {
    BattleWire_cpp::Take in(payload);
    StageEnd r;
    r.battleID = in.u16();
    r.battleSN = in.u32();
    r.win = in.u8();
    r.allDead = in.u8();
    for (std::uint8_t n = in.u8(); n > 0; --n) r.deadMembers.push_back(in.u8());
    r.usedItems = in.usedItems();
    r.damage = in.i32();
    return in.done(r);
}

std::optional<ClassEnd> readClassEnd(In payload) {
    BattleWire_cpp::Take in(payload);
    ClassEnd r;
    r.classBattleID = in.u32();
    r.battleSN = in.u32();
    r.win = in.u8();
    r.turns = in.u8();
    r.myAlive = in.u8();
    r.enemyAlive = in.u8();
    r.damage = in.i32();
    return in.done(r);
}

std::optional<SearchEnd> readSearchEnd(In payload) {
    BattleWire_cpp::Take in(payload);
    SearchEnd r;
    r.battleSN = in.u32();
    r.win = in.u8();
    r.downTime = in.u8();
    return in.done(r);
}

std::optional<RobberyEnd> readRobberyEnd(In payload) {
    BattleWire_cpp::Take in(payload);
    RobberyEnd r;
    r.battleSN = in.u32();
    r.win = in.u8();
    r.turns = in.u8();
    r.damage = in.i32();
    return in.done(r);
}

std::optional<CoopEnd> readCoopEnd(In payload) {
    BattleWire_cpp::Take in(payload);
    CoopEnd r;
    r.battleSN = in.u32();
    return in.done(r);
}

// The win byte comes before the serial, which makes 5 bytes against the 4 of readCoopEnd, so each
// reader refuses the other server's form.
std::optional<CoopEndSecond> readCoopEndSecond(In payload) {
    BattleWire_cpp::Take in(payload);
    CoopEndSecond r;
    r.win = in.u8();
    r.battleSN = in.u32();
    return in.done(r);
}

// Six bytes, as many as a SearchEnd, so the length check cannot tell the two apart; the message
// numbers have to choose the reader.
std::optional<DefenceEnd> readDefenceEnd(In payload) {
    BattleWire_cpp::Take in(payload);
    DefenceEnd r;
    r.point = in.i32();
    r.defenceID = in.u16();
    return in.done(r);
}

std::optional<DemonEnd> readDemonEnd(In payload) {
    BattleWire_cpp::Take in(payload);
    DemonEnd r;
    r.bossSN = in.u64();
    r.battleSN = in.u32();
    r.lossHp = in.i32();
    r.dead = in.u8();
    return in.done(r);
}

std::optional<SanctuaryEnd> readSanctuaryEnd(In payload) {
    BattleWire_cpp::Take in(payload);
    SanctuaryEnd r;
    r.actID = in.u16();
    r.battleSN = in.u32();
    r.value = in.u16();
    r.win = in.u8();
    return in.done(r);
}

// The three conditions are always present and uncounted, giving 9 bytes, the same length as a
// SanctuaryEnd.
std::optional<TowerEnd> readTowerEnd(In payload) {
    BattleWire_cpp::Take in(payload);
    TowerEnd r;
    r.floor = in.u8();
    r.battleSN = in.u32();
    r.win = in.u8();
    for (std::uint8_t& c : r.conditions) c = in.u8();
    return in.done(r);
}

std::optional<UseItemReport> readUseItem(In payload) {
    BattleWire_cpp::Take in(payload);
    UseItemReport r;
    r.kind = in.u8();
    r.battleSN = in.u32();
    r.usedItems = in.usedItems();
    return in.done(r);
}

std::optional<RebornWaterRequest> readRebornWater(In payload) {
    BattleWire_cpp::Take in(payload);
    RebornWaterRequest r;
    r.battleID = in.u16();
    r.battleSN = in.u32();
    r.stageID = in.i32();
    return in.done(r);
}

// After the product type and price, the last ten bytes have the layout of a RebornWaterRequest.
std::optional<CrystalRebornRequest> readCrystalReborn(In payload) {
    BattleWire_cpp::Take in(payload);
    CrystalRebornRequest r;
    r.productType = in.u16();
    r.price = in.u32();
    r.battleID = in.u16();
    r.battleSN = in.u32();
    r.stageID = in.i32();
    return in.done(r);
}

// An id of 0 is still a value, so callers must test the optional and not the number.
std::optional<std::uint32_t> readPartnerRequest(In payload) {
    BattleWire_cpp::Take in(payload);
    const std::uint32_t id = in.u32();
    return in.done(id);
}

}  // namespace peers::battlewire
