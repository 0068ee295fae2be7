/*
 * Turns a LoginData into the byte payloads of the login replies, one section at a time, and
 * supplies a filled sample of that data. LoginSections sets the order of the replies and
 * LoginSection writes one payload, handing the role, card bags, missions and potentials to helpers
 * that append to the same writer. Fields carry no tags, so their order and width are the whole
 * format, and a change in one place shifts everything after it. Positions are pairs of an order
 * counted from 1 and a card index, which the leader lookup follows from team to bag.
 */
#include "support/net/LoginScript.h"

#include <algorithm>

namespace peers {

namespace {

// The count is one byte, so a list may hold at most 255 entries. An entry takes 7 bytes, or 11
// when timed, because only then does its end time go out.
void WriteMissionList(wire::Writer& w, const std::vector<LoginData::MissionEntry>& list, bool timed) {
    w.u8(static_cast<std::uint8_t>(list.size()));
    for (const auto& e : list) {
        w.u8(e.slot).u16(e.id).u32(e.value);
        if (timed) w.u32(e.endTime);
    }
}

void WriteRole(wire::Writer& w, const LoginData::Role& r) {
    w.text(r.name).u16(r.nowScene).u32(r.exp).u16(r.lv).u16(r.recTime).u16(r.nowAct).u16(r.maxAct).u32(r.coin);
    w.u32(r.freeGem).u32(r.payGem).u8(r.mainTeam).u8(r.teamUse).u8(r.unreadInvites).u8(r.packageCount);
    w.u8(r.mailCount).u8(r.unreadMail).u32(r.friendPoint);
    for (const auto v : r.tickets) w.u16(v);
    for (const auto v : r.medals) w.u32(v);
    // Twelve filler bytes hold a fixed place between the medals and friendExpand; dropping them
    // would move every later field.
    for (int i = 0; i < 12; ++i) w.u8(0xEE);
    w.u8(r.friendExpand).u32(r.totalPrepaid).u16(r.classResTime).u16(r.classAP).u16(r.classAPMax);
    w.u8(r.atkTeam).u8(r.defTeam).u8(r.noviceStep);
    for (const auto v : r.defAi) w.u8(v);
    w.u8(r.defRush).u16(r.robResTime).u16(r.robAP).u16(r.robAPMax).text(r.intro).text(r.invite).u16(r.hintFlag);
    w.u32(r.rebornWater).u32(r.guildId).u16(r.defenceAP).u8(r.firstWeekStep).u32(r.firstWeekNext);
    w.u8(r.loginRewardDayGet).u8(r.resignCount).u32(r.serverTime).u8(r.dailyApIdx);
    for (const auto v : r.bagBuys) w.u8(v);
    w.u8(r.moneyEvtOpen).u8(r.flag2).u32(r.guildPointAll).u8(r.pvpClassOpen).u16(r.assistant);
    w.u32(r.blessTickets).u32(r.reorderTickets).u8(r.firstChargeRank).u16(r.crusadeEnergy).u16(r.crusadeRecTime);
    for (const auto v : r.robWater) w.u32(v);
    for (const auto v : r.robStop) w.u32(v);
    w.u16(r.loginDay);
    for (const auto v : r.drinks) w.u32(v);
    w.u8(r.refugeTeams);
    for (const auto& [bought, present] : r.lvPresents) w.u8(bought).u8(present);
    w.u32(r.vipPoint).u8(r.vipRank);
    for (const auto v : r.stageKeys) w.u16(v);
    for (const auto v : r.stones) w.u32(v);
    w.u32(r.defendWater).u8(r.rotaryTotal).u8(r.rotaryCurrent).u32(r.rotaryNext).u32(r.nameChanged);
    w.u16(r.interact).u16(r.interactBought).u8(r.newApply).i32(r.novicePayBagTime);
    for (const auto& [mark, count] : r.moneyEvts) w.u8(mark).u8(count);
    w.u8(r.towerAct);
}

// Four bytes; an empty slot is still written, with card id 0, so later slots keep their places.
void WriteMember(wire::Writer& w, const LoginData::Member& m) { w.u8(m.order).u8(m.index).u16(m.cardId); }

namespace LoginScript_cpp {
void WritePos(wire::Writer& w, const LoginData::BagPos& p) { w.u8(p.first).u8(p.second); }

// Unused bytes of a card record.
void WriteFiller(wire::Writer& w, int n) {
    // Non-zero filler, so a reader that strays into it gets 0xEE rather than a believable zero.
    for (int i = 0; i < n; ++i) w.u8(0xEE);
}
}  // namespace LoginScript_cpp

// Character, weapon and armour cards are 30 bytes, item cards 15.
void WriteCard(wire::Writer& w, const LoginData::CharCard& c) {
    // 14 bytes of plain fields, 12 for the six equipment pairs, 2 for the potential and 2 of
    // filler make the 30. The index byte that WriteBag puts in front is not counted.
    w.u16(c.cardId).u32(c.sn).u16(c.level).u32(c.exp).u8(c.rank).u8(c.flags);
    for (const auto& e : c.equips) LoginScript_cpp::WritePos(w, e);
    LoginScript_cpp::WritePos(w, c.potential);
    LoginScript_cpp::WriteFiller(w, 2);
}
void WriteEquipCard(wire::Writer& w, const LoginData::EquipCard& c, bool weapon) {
    w.u16(c.id).u32(c.sn).u8(c.level);
    LoginScript_cpp::WritePos(w, c.wearer);
    w.u8(c.flags);
    for (const auto v : c.abilities) w.u16(v);
    // A weapon's attack order takes the first of the eight closing bytes, which are all filler for
    // armour, so both kinds come to 30 bytes.
    if (weapon) {
        w.u8(c.atkOrder);
        LoginScript_cpp::WriteFiller(w, 7);
    } else {
        LoginScript_cpp::WriteFiller(w, 8);
    }
}
void WriteCard(wire::Writer& w, const LoginData::ItemCard& c) {
    w.u16(c.id).u32(c.sn);
    // The filler byte stands between the serial and the count, and six more close the record: 2 +
    // 4 + 1 + 2 + 6 = 15.
    LoginScript_cpp::WriteFiller(w, 1);
    w.u16(c.count);
    LoginScript_cpp::WriteFiller(w, 6);
}

// Writes the number of orders, then for each order its card count and its cards, with the index
// ahead of what the callback writes. An empty order still sends a count of 0, since an order is
// known only by its place in the sequence. Both counts are single bytes. The capacity flag decides
// whether a capacity byte leads the bag.
template <class Card, class Write>
void WriteBag(wire::Writer& w, const LoginData::Bag<Card>& bag, bool capacity, Write write) {
    if (capacity) w.u8(bag.capacity);
    w.u8(static_cast<std::uint8_t>(bag.orders.size()));
    for (const auto& cards : bag.orders) {
        w.u8(static_cast<std::uint8_t>(cards.size()));
        for (const Card& c : cards) {
            w.u8(c.index);
            write(c);
        }
    }
}

}  // namespace

// The payload starts with the section number. A number without a case, such as 0, gives that
// single byte and nothing more, which LoginSections uses for its closing section.
std::vector<std::uint8_t> LoginSection(const LoginData& d, std::uint8_t section) {
    wire::Writer w;
    w.u8(section);
    switch (section) {
        case 1: WriteRole(w, d.role); break;
        case 2:
            for (const auto& team : d.teams) {
                w.u8(team.friendSlot).u8(team.leaderSlot);
                // friendSlot counts from 1 and its member is left out. With friendSlot 3, slot
                // index 2 is skipped and nine members follow; with 0 all ten do. The friendSlot
                // byte is sent first, so the number of members can be told from it.
                for (int slot = 0; slot < 10; ++slot)
                    if (team.friendSlot == 0 || slot != team.friendSlot - 1) WriteMember(w, team.members[slot]);
            }
            // No count goes ahead of these, so the array's size is part of the format.
            for (const auto& item : d.battleItems) w.u8(item.order).u8(item.index).u16(item.itemId).u8(item.count);
            break;
        case 3: WriteBag(w, d.charBag, true, [&](const LoginData::CharCard& c) { WriteCard(w, c); }); break;
        case 4:
            WriteBag(w, d.weaponBag, true, [&](const LoginData::EquipCard& c) { WriteEquipCard(w, c, true); });
            break;
        // The item bag is the one bag sent without a capacity byte.
        case 5: WriteBag(w, d.itemBag, false, [&](const LoginData::ItemCard& c) { WriteCard(w, c); }); break;
        case 6:
            WriteBag(w, d.armorBag, true, [&](const LoginData::EquipCard& c) { WriteEquipCard(w, c, false); });
            break;
        case 7:
            w.u8(static_cast<std::uint8_t>(d.maps.size()));
            for (const auto& map : d.maps) {
                w.u16(map.mapId).u8(static_cast<std::uint8_t>(map.points.size()));
                for (const auto& [id, state] : map.points) w.u16(id).u8(state);
            }
            break;
        case 8:
            // The chapter count takes two bytes, unlike the one-byte counts of the other lists
            // here. The states of a chapter have no count of their own.
            w.u16(static_cast<std::uint16_t>(d.chapters.size()));
            for (const auto& c : d.chapters) {
                w.u16(c.chapter);
                for (const auto s : c.states) w.u8(s);
            }
            w.u16(d.nowStoryStage).u8(d.nowStoryStat);
            break;
        case 9:
        case 12: {
            // Sections 9 and 12 share one layout and differ only in the list they send.
            const auto& list = section == 9 ? d.products : d.exchanges;
            w.u8(static_cast<std::uint8_t>(list.size()));
            for (const auto& [id, count] : list) w.u16(id).u8(count);
            break;
        }
        case 10:
            w.u8(static_cast<std::uint8_t>(d.collected.size()));
            for (const auto& [id, love] : d.collected) w.u16(id).u16(love);
            break;
        case 11:
            w.u8(static_cast<std::uint8_t>(d.searchTeams.size()));
            for (const auto& team : d.searchTeams) {
                w.u8(team.number).i32(team.startStamp).u32(team.searchSecs);
                // Every member is written, empty ones included, as no member count is sent.
                for (const auto& m : team.members) WriteMember(w, m);
            }
            break;
        case 13:
            for (const auto f : d.collectDisplay) w.u8(f);
            break;
        case 15:
            for (const auto m : d.missionMark) w.u8(m);
            w.u32(d.dailyEnd).u32(d.timeDailyEnd).u8(d.dailyClear).u32(d.weeklyEnd).u8(d.weeklyClear);
            w.u8(d.dailyClearWeek);
            WriteMissionList(w, d.normalMissions, false);
            WriteMissionList(w, d.timedMissions, true);
            WriteMissionList(w, d.dailyMissions, false);
            WriteMissionList(w, d.weeklyMissions, false);
            break;
        case 16: {
            // exceedTimes u16, rankUpTime u32, three u16, totalFriendPt u32, totalStageClear u32, eleven u16.
            static constexpr std::array<int, 18> kWidth{2, 4, 2, 2, 2, 4, 4, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
            // Entries 1, 5 and 6 go out in four bytes and the rest in two, 42 bytes in all. A
            // narrow entry keeps only its low 16 bits: 70000 would be sent as 4464.
            for (std::size_t i = 0; i < kWidth.size(); ++i) {
                if (kWidth[i] == 2)
                    w.u16(static_cast<std::uint16_t>(d.roleAccu[i]));
                else
                    w.u32(d.roleAccu[i]);
            }
            // Twenty filler bytes part the role counters from the money counters, of which only
            // the second is two bytes wide.
            for (int i = 0; i < 20; ++i) w.u8(0xAB);
            w.u32(d.moneyAccu[0]).u16(static_cast<std::uint16_t>(d.moneyAccu[1])).u32(d.moneyAccu[2]);
            w.u32(d.moneyAccu[3]);
            break;
        }
        case 17:
            w.u8(static_cast<std::uint8_t>(d.gifts.size()));
            for (const auto& g : d.gifts) {
                // The literal 1 and the zeros are the same for every gift; they hold places in the
                // record that LoginData has no field for.
                w.u8(g.idx).u8(1).u32(g.time).u16(g.expireHours).u16(0).u16(0).u16(0).u32(g.serial).u8(0);
                w.u8(g.kind).u8(g.rarity).i32(g.p0).i32(g.p1).text(g.text);
            }
            break;
        case 18:
            w.u8(static_cast<std::uint8_t>(d.mails.size()));
            for (const auto& m : d.mails) {
                w.u8(m.idx).u8(m.flags).u32(m.time).u32(m.serial);
                // Bit 2 of the flags picks the layout, whatever the other bits are: set, the mail
                // carries its own title and its sender. Otherwise it carries a text id, and only
                // ids from 40001 up are followed by a character id and a title. An id of 12
                // therefore ends the record right after its two bytes.
                if (m.flags & 2) {
                    w.text(m.title).u32(m.sourceId).text(m.sourceName).u16(m.sourceCharId).u16(m.sourceCharLv);
                } else {
                    w.u16(m.textId);
                    if (m.textId >= 40001) w.u16(m.charId).text(m.title);
                }
            }
            break;
        case 19: {
            std::uint8_t orders = 0;
            // The list is flat, so the highest order found gives the number of groups. With
            // entries in orders 1 and 3 only, three groups are written and the second has count 0.
            // Entries keep their list order within a group and needn't be sorted.
            for (const auto& p : d.potentials) orders = std::max(orders, p.order);
            w.u8(orders);
            for (std::uint8_t order = 1; order <= orders; ++order) {
                std::uint8_t count = 0;
                for (const auto& p : d.potentials) count = static_cast<std::uint8_t>(count + (p.order == order));
                w.u8(count);
                for (const auto& p : d.potentials) {
                    if (p.order != order) continue;
                    w.u8(p.index);
                    WritePotentialRecord(w, p);
                }
            }
            break;
        }
        default: break;
    }
    return w.bytes();
}

// Writes a potential without its index, which the caller must write first where its message needs
// one. Each of the three tables always has nine names: missing ones are sent as 0 and any beyond
// the ninth are left out, so the record's length doesn't depend on how many are set.
void WritePotentialRecord(wire::Writer& w, const LoginData::Potential& p) {
    w.i32(p.playerSN).u16(p.cardId).u8(p.card.first).u8(p.card.second).u8(p.unlockBits).u8(p.tableInUse);
    for (std::size_t t = 0; t < 3; ++t) {
        for (std::size_t c = 0; c < 9; ++c) w.u16(c < p.names[t].size() ? p.names[t][c] : 0);
        for (const std::uint16_t word : p.words[t]) w.u16(word);
    }
    w.i32(0).i32(0);
}

// Gives 19 replies: sections 1 to 19 without 14, then section 0 last. A laboratory level above 0
// adds a twentieth, a (2,17) message, after section 0.
std::vector<ServerPeer::Reply> LoginSections(const LoginData& d) {
    std::vector<ServerPeer::Reply> out;
    for (std::uint8_t section = 1; section <= 19; ++section) {
        if (section == 14) continue;
        out.push_back({2, 3, LoginSection(d, section)});
    }
    out.push_back({2, 3, LoginSection(d, 0)});
    if (d.laboratoryLevel > 0) out.push_back({2, 17, {2, d.laboratoryLevel}});
    return out;
}

// Follows the team in use to its leader's place in the bag, and returns 0 when any step has
// nothing to point to, as with teamUse 0. The id comes from the bag's card, not from the team
// member. In Sample() with teamUse 1, the leader is order 1, index 0 with member id 1000, and the
// answer is the bag's 10012.
std::uint16_t LoginData::LeaderCardId() const {
    if (role.teamUse < 1 || role.teamUse > teams.size()) return 0;
    const Team& team = teams[role.teamUse - 1u];
    if (team.leaderSlot < 1 || team.leaderSlot > team.members.size()) return 0;
    const Member& leader = team.members[team.leaderSlot - 1u];
    if (leader.cardId == 0 || leader.order < 1 || leader.order > charBag.orders.size()) return 0;
    // Searches by index because indexes may have gaps: the sample's first order holds 0, 1 and 7,
    // so the card with index 7 is third.
    for (const CharCard& card : charBag.orders[leader.order - 1u])
        if (card.index == leader.index) return card.cardId;
    return 0;
}

// Fills the sections so that the branches of the writers are taken, mostly with values that differ
// from their neighbours', so a shifted or swapped field shows. The role keeps its defaults; a
// caller that needs a team in use must set it.
LoginData LoginData::Sample() {
    LoginData d;
    for (std::size_t t = 0; t < d.teams.size(); ++t) {
        Team& team = d.teams[t];
        // Only the second team has a friend's place, so both the nine-member and the ten-member
        // form are written. Slot index 4 of each team has card id 0, an empty place that still has
        // its order and index.
        team.friendSlot = t == 1 ? 3 : 0;
        team.leaderSlot = static_cast<std::uint8_t>(t + 1);
        for (std::size_t s = 0; s < team.members.size(); ++s)
            team.members[s] = {static_cast<std::uint8_t>(t + 1), static_cast<std::uint8_t>(s),
                               static_cast<std::uint16_t>(s == 4 ? 0 : 1000 + 10 * t + s)};
    }
    for (std::size_t i = 0; i < d.battleItems.size(); ++i)
        d.battleItems[i] = {1, static_cast<std::uint8_t>(i + 1), static_cast<std::uint16_t>(100 + i),
                            static_cast<std::uint8_t>(i + 2)};
    // Two orders of characters: a locked one wearing a weapon and armour, one whose other flag bits are set but
    // not its lock, and one alone in the second order; equipment pairs (0, 0) none, (0, 5) and (2, 7).
    d.charBag.capacity = 8;
    d.charBag.orders = {
        {{0, 10012, 5001, 45, 123456, 3, 0x01, {{{1, 0}, {2, 7}, {0, 0}, {0, 5}, {0, 0}, {0, 0}}}, {1, 0}},
         {1, 10020, 5002, 12, 999, 1, 0xFE, {}, {2, 5}},
         {7, 10031, 5003, 80, 4000000, 5, 0x03, {}, {}}},
        {{2, 10044, 5004, 1, 0, 0, 0x00, {}, {}}},
    };
    d.weaponBag.capacity = 6;
    d.weaponBag.orders = {
        {{0, 201, 6001, 7, {1, 0}, 0x01, {301, 12, 34, 302, 56, 78}, 3}, {3, 202, 6002, 0, {0, 0}, 0x00, {}, 9}},
    };
    // The empty second order must stay: it is sent with count 0 and keeps the last card in order
    // 3. The count 65535 is the largest that its two bytes hold.
    d.itemBag.orders = {
        {{0, 401, 7001, 99}, {1, 402, 7002, 65535}},
        {},
        {{4, 30001, 7003, 1}},
    };
    d.armorBag.capacity = 4;
    d.armorBag.orders = {
        {},
        {{2, 501, 8001, 10, {1, 0}, 0x01, {303, 1, 2, 0, 0, 0}, 0},
         {7, 502, 8002, 3, {1, 1}, 0xFE, {0, 0, 0, 304, 3, 4}, 0}},
    };
    d.maps = {{1, {{1011, 2}, {1012, 1}}}, {2, {{1021, 3}}}};
    Chapter c1{1, {}};
    Chapter c3{3, {}};
    for (std::size_t i = 0; i < 30; ++i) {
        c1.states[i] = static_cast<std::uint8_t>(i + 1);
        c3.states[i] = static_cast<std::uint8_t>(100 + i);
    }
    d.chapters = {c1, c3};
    d.nowStoryStage = 305;
    d.nowStoryStat = 0x81;
    d.products = {{1001, 2}, {3, 1}};
    d.collected = {{10012, 40}, {10020, 0}};
    SearchTeam s1{2, 1700000100, 3600, {}};
    // The fifth member is empty in this team only; the second team is full and has a start stamp
    // of 0.
    for (std::size_t m = 0; m < s1.members.size(); ++m)
        s1.members[m] = {2, static_cast<std::uint8_t>(m + 1), static_cast<std::uint16_t>(m == 4 ? 0 : 2000 + m)};
    SearchTeam s2{4, 0, 7200, {}};
    for (std::size_t m = 0; m < s2.members.size(); ++m)
        s2.members[m] = {3, static_cast<std::uint8_t>(m + 1), static_cast<std::uint16_t>(3000 + m)};
    d.searchTeams = {s1, s2};
    d.exchanges = {{10005, 4}, {7, 9}};
    for (std::size_t i = 0; i < d.collectDisplay.size(); ++i)
        d.collectDisplay[i] = static_cast<std::uint8_t>(i * 3 + 1);
    for (std::size_t i = 0; i < d.missionMark.size(); ++i) d.missionMark[i] = static_cast<std::uint8_t>(255 - i);
    d.dailyEnd = 1700086400;
    d.timeDailyEnd = 1700050000;
    d.dailyClear = 0x83;
    d.weeklyEnd = 1700600000;
    d.weeklyClear = 2;
    d.dailyClearWeek = 11;
    // The closing 0 is an end time that is never sent for the untimed lists; only timedMissions
    // writes it.
    d.normalMissions = {{1, 10, 5, 0}, {3, 700, 6, 0}, {16, 11, 1, 0}, {2, 801, 1, 0}};
    d.timedMissions = {{15, 701, 7, 1700070000}};
    d.dailyMissions = {{1, 801, 2, 0}, {20, 805, 3, 0}, {5, 0, 9, 0}};
    d.weeklyMissions = {{10, 901, 4, 0}};
    for (std::size_t i = 0; i < d.roleAccu.size(); ++i) d.roleAccu[i] = static_cast<std::uint32_t>(500 + i);
    // These three indexes must match the four-byte entries of kWidth in section 16; values above
    // 65535 show whether the full width is sent.
    d.roleAccu[1] = 70000;  // the wide ones carry wide values
    d.roleAccu[5] = 80000;
    d.roleAccu[6] = 90000;
    d.moneyAccu = {100000, 12, 200000, 300000};
    d.gifts = {{1, 1700000000, 48, 9001, 2, 5, 300, 1, u"older gift"}, {2, 1700000500, 24, 9002, 1, 3, 7, 2, u"newer"}};
    // The three mails take the three layouts of section 18: flags 2 with a sender, text id 40001
    // with character id and title, and text id 12 with nothing after it.
    Mail player;
    player.idx = 1;
    player.flags = 2;
    player.time = 1700000010;
    player.serial = 70;
    player.title = u"hi";
    player.sourceId = 4242;
    player.sourceName = u"Bob";
    player.sourceCharId = 10012;
    player.sourceCharLv = 33;
    Mail system;
    system.idx = 2;
    system.flags = 1;
    system.time = 1700000020;
    system.serial = 71;
    system.textId = 40001;
    system.charId = 0;
    system.title = u"event title";
    Mail table;
    table.idx = 3;
    table.flags = 0;
    table.time = 1700000030;
    table.serial = 72;
    table.textId = 12;
    d.mails = {player, system, table};
    // The pairs (1, 0) and (2, 5) and the card ids match the potentials of the first two character
    // cards above, so change both together. Section 19 writes them as two groups of one.
    d.potentials = {{1, 0, 1234, 10012}, {2, 5, 5678, 10020}};
    return d;
}

}  // namespace peers
