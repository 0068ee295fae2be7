// The battles, AI charts, battle talk and battle-mode tables of the sample set. Battles name talk rows, AI charts
// name weapons, armour and skills, and the mode tables name battles, characters, stages and stage maps of the
// other families' ranges.

#include "app/GConst.h"
#include "support/TableWriter.h"
#include "support/tables/BattleTables.h"
#include "support/tables/SampleData.h"
#include "support/tables/SampleWrite.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace support::sample {

namespace {

using C = GConst;
using u8 = std::uint8_t;
using u16 = std::uint16_t;

// The sample set's own small generator, so that the bytes depend on nothing but the seed.
class Lcg {
public:
    explicit Lcg(std::uint32_t seed) : state_(seed * 2654435761u + 1u) {}
    // 0 .. n - 1 (0 for n below 1).
    int below(int n) {
        state_ = state_ * 1664525u + 1013904223u;
        return n > 0 ? static_cast<int>((state_ >> 8) % static_cast<std::uint32_t>(n)) : 0;
    }
    // 1 .. n, or 0 when there are none to name.
    int id(int n) { return n > 0 ? 1 + below(n) : 0; }

private:
    std::uint32_t state_;
};

TCommItemData coins(Lcg& rng) { return {1, 0, {0, 100 * (1 + rng.below(50))}}; }

void battles(TableFiles& out, const Scale& s, Lcg& rng) {
    std::vector<TBattleData> rows;
    for (int i = 1; i <= s.battles; ++i) {
        TBattleData b;
        b.battleID = static_cast<u16>(i);
        const int waves = 1 + rng.below(3);
        for (int w = 0; w < waves; ++w) {
            b.map[static_cast<std::size_t>(w)] = static_cast<u16>(rng.id(std::max(s.stageMaps, 1)));
            b.talk[static_cast<std::size_t>(w)] = rng.below(2) != 0 ? static_cast<u16>(rng.id(s.rowsPerTable)) : 0;
        }
        b.monsterMusic = static_cast<u16>(1 + rng.below(10));
        b.bossMusic = static_cast<u16>(11 + rng.below(10));
        b.showWinProp = static_cast<u8>(rng.below(2));
        rows.push_back(b);
    }
    put(out, C::FILE_NAME_BATTLE_DATA, tables::Battle_C(rows));

    std::vector<TAI> charts;
    for (int i = 1; i <= s.aiCharts; ++i) {
        TAI a;
        a.patternID = static_cast<u16>(i);
        a.wpEquip = static_cast<u16>(rng.id(s.weapons));
        a.headEquip = armourId(rng.id(s.armours));
        a.bodyEquip = armourId(rng.id(s.armours));
        a.pantsEquip = rng.below(2) != 0 ? armourId(rng.id(s.armours)) : 0;
        a.actTimes = static_cast<u8>(1 + rng.below(3));
        const int rules = 1 + rng.below(4);
        for (int r = 0; r < rules; ++r) {
            TActDetermine& act = a.skillEft[static_cast<std::size_t>(r)];
            // An attack, a fatal skill or a defence; the first rule always holds, so that every chart acts.
            act.actPattern = static_cast<u16>(1 + (rng.id(s.skills) - 1) % 3);
            const auto condition = static_cast<u16>(1 + rng.below(6) % 5);
            act.actCondition = r == 0 ? u16{1} : condition;
            act.actPar = static_cast<u16>(rng.below(100));
            act.actTarget = static_cast<u8>(rng.below(4));
            act.actPriority = static_cast<u8>(1 + rng.below(9));
        }
        charts.push_back(a);
    }
    put(out, C::FILE_NAME_AI_DATA, tables::AIChart_C(charts));

    // Talk rows name the groups of the battle talk texts, 1..rowsPerTable.
    std::vector<TBattleTalk> talks;
    for (int i = 1; i <= s.rowsPerTable; ++i) {
        TBattleTalk t;
        t.talkID = static_cast<u16>(i);
        const int groups = 1 + rng.below(3);
        for (int g = 0; g < groups; ++g)
            t.talkGrp[static_cast<std::size_t>(g)] = {static_cast<u8>(1 + rng.below(4)), static_cast<u8>(rng.below(6)),
                                                      0, static_cast<u16>(rng.id(s.rowsPerTable))};
        talks.push_back(t);
    }
    put(out, C::FILE_NAME_BATTLE_TALK_DATA, tables::BattleTalk(talks));
}

void modes(TableFiles& out, const Scale& s, Lcg& rng) {
    const int n = s.rowsPerTable;

    // Floors stored from the top down; the loader sorts them.
    std::vector<TTowerData> floors;
    for (int f = n; f >= 1; --f) {
        TTowerData floor;
        floor.towerFloor = static_cast<u16>(f);
        floor.battleVal = static_cast<std::uint32_t>(1000 * f);
        for (u16& card : floor.cardIDAy) card = static_cast<u16>(rng.id(s.characters));
        for (TTowerCondition& c : floor.towerConditionAy)
            c = {static_cast<u8>(1 + rng.below(15)), rng.below(10), rng.below(10), coins(rng)};
        floors.push_back(floor);
    }
    std::vector<TTowerRewardData> rewards;
    for (int r = 1; r <= n; ++r) rewards.push_back({static_cast<u16>(3 * r), coins(rng)});
    put(out, C::FILE_NAME_TOWER_DATA, tables::Challenge_C(floors, rewards));

    std::vector<TSearchTeamReward> groups;
    const int maps = std::clamp(s.explorationMaps, 1, 255);
    for (int g = 0; g < n; ++g) {
        TSearchTeamReward group;
        group.groupId = static_cast<u16>((1 + g % maps) * 100 + g / maps % 100);
        group.minFightVal = 1000 * (g / maps);
        group.maxFightVal = group.minFightVal + 999;
        const int events = 1 + rng.below(3);
        for (int e = 0; e < events; ++e)
            group.evtData.push_back({static_cast<u16>(g * 3 + e + 1), static_cast<u16>(rng.id(n)), coins(rng)});
        groups.push_back(group);
    }
    put(out, C::FILE_NAME_SEARCHTEAM_DATA, tables::SpecialEvtGroup_C(groups));

    // Group ids are bytes; event stages are the story stages 1..stages.
    const int bannerCount = std::min(n, 250);
    std::vector<tables::EventGroupRow> banners;
    for (int g = 1; g <= bannerCount; ++g) {
        tables::EventGroupRow row{static_cast<u8>(g),
                                  static_cast<u8>(g),
                                  u"EVB" + std::u16string(1, static_cast<char16_t>(u'0' + g % 10)),
                                  {},
                                  0,
                                  {},
                                  {}};
        row.commItem = rng.below(3) == 0 ? TCommItemData{6, 1, {rng.id(s.items), 1}} : TCommItemData{0, 0, {0, 0}};
        row.keyOpenTime = static_cast<u8>(rng.below(3));
        if (rng.below(2) != 0) {
            row.openTime = {static_cast<u8>(20 + rng.below(5)), static_cast<u8>(1 + rng.below(12)),
                            static_cast<u8>(1 + rng.below(28)), static_cast<u8>(rng.below(24)), 0};
            row.closeTime = row.openTime;
            row.closeTime.Year = static_cast<u8>(row.closeTime.Year + 1);
        }
        banners.push_back(row);
    }
    std::vector<TActStageData> stages;
    for (int st = 1; st <= std::min(n, s.stages); ++st)
        stages.push_back({st, static_cast<u8>(rng.id(bannerCount)), static_cast<u8>(st % 10), u"EVS"});
    // After the draws, so that the later tables keep their values: the event square's fixed groups and stages in
    // place of the drawn ones (whose ids are story stages, which would put story stages into the event bucket of a
    // city's stage list).
    if (s.freeStages > 0) {
        banners = SampleEventGroups();
        stages = SampleEventActStages();
    }
    put(out, C::FILE_NAME_EVENT, tables::Event_C(banners, stages));

    std::vector<TSanctuaryData> sanctuaries;
    for (int i = 1; i <= n; ++i)
        sanctuaries.push_back({static_cast<u16>(i), static_cast<u8>(5 + rng.below(10)),
                               static_cast<u16>(rng.id(std::max(s.stageMaps, 1))), static_cast<u16>(1 + rng.below(10)),
                               static_cast<u16>(11 + rng.below(10)), static_cast<u8>(rng.below(2)), coins(rng)});
    put(out, C::FILE_NAME_SANCTUARY_DATA, tables::SanctuaryBattle_C(sanctuaries));

    std::vector<TCrusadeData> crusades;
    for (int i = 1; i <= n; ++i) {
        TCrusadeData c;
        c.actId = static_cast<u16>(i);
        c.actSerial = static_cast<std::uint32_t>(20000 + i);
        c.firstEnterAvg = static_cast<u16>(rng.id(s.stories));
        c.firstBattleEndAvg = static_cast<u16>(rng.id(s.stories));
        for (u16& boss : c.bossIdAy) boss = static_cast<u16>(rng.id(s.characters));
        for (int b = 0; b < 1 + rng.below(3); ++b)
            c.bossDataList.push_back({static_cast<u16>(b + 1), static_cast<u16>(rng.id(n))});
        crusades.push_back(c);
    }
    put(out, C::FILE_NAME_CRUSADE_DATA, tables::Crusade_C(crusades));

    // Team fights 1..n, each with its title text and a battle of the battle table.
    tables::TeamFightBlock block;
    for (int i = 1; i <= n; ++i) {
        TConnectBattle c{static_cast<u16>(i),
                         static_cast<u16>(rng.id(s.battles)),
                         static_cast<u8>(i % 10),
                         static_cast<u16>(i),
                         static_cast<u8>(10),
                         {24, 1, 1, 0},
                         {30, 12, 31, 23},
                         static_cast<u8>(1 + rng.below(3)),
                         static_cast<u16>(rng.below(10)),
                         0};
        block.battles.push_back(c);
        tables::TeamFightDrop drop{static_cast<u16>(i), {}};
        for (int k = 0; k < 8; k += 1 + rng.below(3)) drop.items[static_cast<std::size_t>(k)] = coins(rng);
        block.drops.push_back(drop);
    }
    put(out, C::FILE_NAME_CONNECT_BATTLE_DATA, tables::TeamFight_C({block}));

    // Defence 1 is on (0), the others off: the city defence event has one open.
    std::vector<TDefence> defences;
    for (int i = 1; i <= n; ++i)
        defences.push_back({static_cast<u16>(i), static_cast<u16>(rng.id(s.battles)), static_cast<u16>(i),
                            static_cast<u16>(i), static_cast<u16>(i), static_cast<u8>(1 + rng.below(5)),
                            static_cast<u8>(i == 1 ? 0 : 1)});
    put(out, C::FILE_NAME_DEFENCE_DATA, tables::block(defences));
}

}  // namespace

std::vector<tables::EventGroupRow> SampleEventGroups() {
    using E = SampleEventStages;
    // A key item: kind 32, the stage key, with its type and the number needed.
    const TCommItemData key{32, 1, {1, 1}};
    return {
        {1, 2, u"EVB1", {}, 0, {}, {}},
        {E::kKeyedGroup, 1, u"EVB2", key, E::kKeyOpenMinutes, {}, {}},
        // The weekly form: year and month 0, the day a weekday number (1 Monday .. 7 Sunday).
        {3, 3, u"EVB3", {}, 0, {0, 0, 1, 0, 0}, {0, 0, 7, 23, 59}},
        {4, 4, u"EVB4", {}, 0, {20, 1, 1, 0, 0}, {20, 2, 1, 0, 0}},
    };
}

std::vector<std::string> SampleEventGroupTitles() {
    return {"Spring Festival", "Key Vault", "Weekly Trials", "Winter Raid"};
}

std::vector<TActStageData> SampleEventActStages() {
    using E = SampleEventStages;
    std::vector<TActStageData> stages;
    for (int i = 0; i < E::kCount; ++i)
        stages.push_back({E::kFirst + i, E::kGroupOf[static_cast<std::size_t>(i)], static_cast<u8>(10 - i),
                          E::kIcons[static_cast<std::size_t>(i)]});
    return stages;
}

void writeBattleTables(TableFiles& out, const Scale& scale) {
    Lcg rng(scale.seed);
    battles(out, scale, rng);
    modes(out, scale, rng);
}

}  // namespace support::sample
