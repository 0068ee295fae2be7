// The stages, stage bonuses, story cities and exploration maps of the sample set, with the stage map and story
// script files the stages name.

#include "app/GConst.h"
#include "content/build/FigureCharacters.h"
#include "content/build/StoryContent.h"
#include "support/TableWriter.h"
#include "support/tables/SampleData.h"
#include "support/tables/SampleWrite.h"
#include "support/tables/StageTables.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>

namespace support::sample {

namespace {

using C = GConst;

// A small deterministic generator for the values that are neither ids nor references.
class StageGen {
public:
    // Multiplication wraps modulo 2^32 and spreads neighbouring seeds apart. Seed 0 gives state 1,
    // which matters because the shifts and xors in next() can never leave a state of 0.
    explicit StageGen(std::uint32_t seed) : state_(seed * 2654435761u + 1u) {}
    // Each draw is also the next state, so a value depends on how many draws came before it. From
    // state 1 the three steps give 8193, 8193 and 270369, and 270369 is returned.
    std::uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // 1..n (n >= 1).
    int id(int n) { return 1 + static_cast<int>(next() % static_cast<std::uint32_t>(std::max(n, 1))); }
    // Gives 0..n-1. An n of 0 or less counts as 1, so the result is 0, but the draw is still used
    // up.
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(std::max(n, 1))); }

private:
    std::uint32_t state_;
};

// Pads the id with zeros to five digits, so ("SMAP", 1) gives "SMAP00001". The buffer holds 15
// characters and the terminator; anything longer would be cut off.
std::string fileName(const char* prefix, int id) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%s%05d", prefix, id);
    return buf;
}

// The size of the drawn boards. mapStep places its components within it and writeStageTables puts
// it in the map heads, so both must use the same numbers.
constexpr std::uint8_t kMapW = 8;
constexpr std::uint8_t kMapH = 6;

// Draws a step without a board. It leaves advMapID alone, since writeStep stores the story and
// battle triple only for advMapID 0, and it relies on a new step already having a main component
// 0.
TStageStepData storyStep(StageGen& g, const Scale& s) {
    TStageStepData step;
    step.partnerAy = {{static_cast<std::uint16_t>(g.id(s.characters)), 10, 1}};
    // An amount of 100 to 999: below(900) gives 0 to 899.
    step.stepRewardAy = {{1, 0, {0, 100 + g.below(900)}}};
    // The story before the battle, the battle, the story after it.
    step.mainEvtCompAy[0].praValAy = {static_cast<std::uint16_t>(g.id(s.stories)),
                                      static_cast<std::uint16_t>(g.id(s.battles)), 0};
    return step;
}

// Draws a step played on a board. The id lies in 1..stageMaps, the range for which
// writeStageTables writes map files; stages() calls this only when there is at least one such map.
TStageStepData mapStep(StageGen& g, const Scale& s) {
    TStageStepData step;
    step.advMapID = g.id(s.stageMaps);
    step.terrianType = static_cast<std::uint8_t>(g.below(4));
    step.advBgID = g.id(10);
    step.mapMoveCostAy = {1, 1};
    step.mapMoveQuotaAy = {30, 20};
    // x is drawn from 1 to 7, so the battle never stands in column 0. MakeComp is given no y,
    // which is why posY is set separately.
    TStageEvtComp battle = TStageStepData::MakeComp(2, static_cast<std::uint8_t>(1 + g.below(kMapW - 1)), 1, 2);
    battle.posY = static_cast<std::uint8_t>(g.below(kMapH));
    battle.praValAy = {static_cast<std::uint16_t>(g.id(s.characters)), static_cast<std::uint16_t>(g.id(s.battles))};
    // Appended, so the component a new step starts with keeps index 0.
    step.mainEvtCompAy.push_back(battle);
    TStageEvtComp chest = TStageStepData::MakeComp(1, static_cast<std::uint8_t>(g.below(kMapW)), 2, 0);
    chest.posY = static_cast<std::uint8_t>(g.below(kMapH));
    TStageEvtState open;
    open.stateType = 1;
    open.stateFlag = 1;
    open.blockEvtIdxAy = {{0}};
    chest.compStateAy = {open};
    step.stageEvtCompAy = {chest};
    // Without items the id is 1, and the draw is made all the same.
    step.stageEventAy = {{3, {6, 1 + g.below(s.items > 0 ? s.items : 1), 1}}};
    return step;
}

// Replaces stage 1's drawn row after the draws, so that every later stage keeps the values it had.
TStageData firstStage() {
    using F = SampleFirstStage;
    TStageData r;
    // Version 4 makes writeStageRow include the team limits and writeStep include the terrain
    // bytes and a counted list of partners.
    r.dataVer = 4;
    r.stageID = F::kStage;
    r.stageKind = 3;  // main story
    r.stageLevel = 1;
    r.energyCost = F::kEnergyCost;
    r.classLimitFlag = 1;
    // One step played again and again: a stage the repeat dialog offers.
    r.clearTimes = 0;
    r.clearReward = {1, 0, {0, 300}};
    r.rewardListAy = {{6, 1, {1, 1}}};
    TStageStepData step;
    step.partnerAy = {{F::kPartnerCard, F::kPartnerLevel, 1}};
    step.stepRewardAy = {{1, 0, {0, 500}}, {6, 1, {1, 2}}};
    // The same order as in storyStep: the story before the battle, the battle, and 0 for no story
    // after it.
    step.mainEvtCompAy[0].praValAy = {F::kStory, F::kBattle, 0};
    r.stageStepDataAy.push_back(std::move(step));
    return r;
}

// Replaces stage 2's drawn row in the same way.
TStageData mapStage() {
    using M = SampleMapStage;
    using F = SampleFirstStage;
    TStageData r;
    r.dataVer = 4;
    r.stageID = M::kStage;
    r.stageKind = 3;  // main story
    r.stageLevel = 2;
    r.energyCost = M::kEnergyCost;
    r.classLimitFlag = 1;
    // Names the first stage, just as each drawn row after stage 1 names the stage before it, so
    // replacing the row keeps the chain of stages unbroken.
    r.openCondAy = {{1, {F::kStage, 0}}};
    // One clear, hence the single step pushed below: the row stores no step count of its own.
    r.clearTimes = 1;
    r.clearReward = {1, 0, {0, 300}};
    r.rewardListAy = {{6, 1, {1, 1}}};
    TStageStepData step;
    step.partnerAy = {{F::kPartnerCard, F::kPartnerLevel, 1}};
    step.stepRewardAy = {{1, 0, {0, 500}}};
    // A map id other than 0 makes writeStep store the background, the move values and the
    // components instead of the bare story and battle triple.
    step.advMapID = M::kMap;
    step.advBgID = M::kBackground;
    step.mapMoveCostAy = {1, 1};
    step.mapMoveQuotaAy = {30, 20};
    // No story or battle before the board: the step's first event is its map.
    step.mainEvtCompAy[0].posX = M::kStart.x;
    step.mainEvtCompAy[0].posY = M::kStart.y;
    // The goal goes in behind component 0, which holds the start position. It has the same type
    // and flags as the battle that mapStep draws.
    TStageEvtComp goal = TStageStepData::MakeComp(2, M::kGoal.x, 1, 2);
    goal.posY = M::kGoal.y;
    goal.praValAy = {M::kNpcCharacter, M::kBattle};
    step.mainEvtCompAy.push_back(goal);
    // A plain state (no counter to check): the NPC's turn reads it without a complaint and it starts nothing.
    TStageEvtState shown;
    shown.stateType = 0;
    shown.stateFlag = 1;
    shown.blockEvtIdxAy = {{0}};
    // Both visible (bit 1 of their flags).
    TStageEvtComp npc = TStageStepData::MakeComp(2, M::kNpc.x, 3, 0);
    npc.posY = M::kNpc.y;
    npc.praValAy = {M::kNpcCharacter, 0, 1};
    npc.compStateAy = {shown};
    TStageEvtComp chest = TStageStepData::MakeComp(3, M::kChest.x, 3, 0);
    chest.posY = M::kChest.y;
    chest.compStateAy = {shown};
    step.stageEvtCompAy = {npc, chest};
    r.stageStepDataAy.push_back(std::move(step));
    return r;
}

// Built from constants alone, without the generator, so adding it to the set moves no drawn value.
TStageData freeStage() {
    using Free = SampleFreeStage;
    using F = SampleFirstStage;
    TStageData r;
    r.dataVer = 4;
    r.stageID = Free::kStage;
    r.stageKind = 1;
    r.stageLevel = 1;
    r.energyCost = Free::kEnergyCost;
    r.classLimitFlag = 1;
    r.clearTimes = 0;
    r.clearReward = {1, 0, {0, 200}};
    r.rewardListAy = {{6, 1, {1, 1}}};
    TStageStepData step;
    step.partnerAy = {{F::kPartnerCard, F::kPartnerLevel, 1}};
    step.stepRewardAy = {{1, 0, {0, 300}}};
    // The leading 0 means no story before the battle.
    step.mainEvtCompAy[0].praValAy = {0, Free::kBattle, 0};
    r.stageStepDataAy.push_back(std::move(step));
    return r;
}

// Builds kCount rows from one pattern, then alters four of them to cover special cases. Rows 0, 1,
// 2 and the last are altered, so kCount must be at least 4 for these to be different rows.
std::vector<TStageData> cityStages() {
    using C = SampleCityStages;
    using F = SampleFirstStage;
    std::vector<TStageData> rows;
    for (int i = 0; i < C::kCount; ++i) {
        TStageData r;
        r.dataVer = 4;
        // Consecutive ids from kFirst; the stage name table names the same range.
        r.stageID = C::kFirst + i;
        r.stageKind = 0;
        r.stageLevel = static_cast<std::uint16_t>(3 + i);
        r.energyCost = static_cast<std::uint16_t>(5 + i);
        r.classLimitFlag = 1;
        r.stageFlag = 1;  // played again after a full clear
        r.clearTimes = 3;
        r.clearReward = {1, 0, {0, 200}};
        r.rewardListAy = {{6, 1, {1, 1}}, {1, 0, {0, 100}}};
        TStageStepData step;
        step.partnerAy = {{F::kPartnerCard, F::kPartnerLevel, 1}};
        step.stepRewardAy = {{1, 0, {0, 300}}};
        step.mainEvtCompAy[0].praValAy = {0, F::kBattle, 0};
        r.stageStepDataAy.push_back(std::move(step));
        rows.push_back(std::move(r));
    }
    // The references taken from here on stay valid because rows is complete. A later push_back to
    // rows could move its elements.
    TStageData& drops = rows[0];
    drops.rewardListAy.assign(9, TCommItemData{6, 1, {1, 1}});
    drops.classLimitFlag = 0b100;  // profession 2 stays out
    drops.teamBattlePowerLimit = 5000;
    drops.teamMemberNumLimit = 4;
    TStageData& collection = rows[1];
    // The collect items reach the file only when clearTimes is 0; with the pattern's 3,
    // writeStageRow would leave them out.
    collection.clearTimes = 0;
    collection.clearCollectItemAy.assign(4, TCommItemData{6, 1, {1, 1}});
    rows[2].stageKind = 2;
    TStageData& character = rows[C::kCount - 1];
    character.stageKind = 1;
    // Condition kind 2 names a character here, where kind 1 in the other rows names a stage.
    character.openCondAy = {{2, {C::kMissingCharacter, 0}}};
    // A stage of several clears has a step for each clear.
    for (TStageData& r : rows)
        while (r.stageStepDataAy.size() < std::max<std::size_t>(1, r.clearTimes)) {
            // Runs after the clear counts are final. A row of 3 clears gets two copies of its
            // first step, while the collection row, set to 0 above, keeps its single step.
            TStageStepData again = r.stageStepDataAy.front();
            r.stageStepDataAy.push_back(std::move(again));
        }
    return rows;
}

// The event square's stages: one step of the first stage's battle each, no story, played again and again.
std::vector<TStageData> eventStages() {
    using E = SampleEventStages;
    using F = SampleFirstStage;
    std::vector<TStageData> rows;
    for (int i = 0; i < E::kCount; ++i) {
        TStageData r;
        r.dataVer = 4;
        // The stage name table names these same consecutive ids.
        r.stageID = E::kFirst + i;
        r.stageKind = 0;
        r.stageLevel = static_cast<std::uint16_t>(1 + i);
        r.energyCost = E::kEnergyCost;
        r.classLimitFlag = 1;
        r.clearTimes = 0;
        r.clearReward = {1, 0, {0, 200}};
        r.rewardListAy = {{6, 1, {1, 1}}, {1, 0, {0, 100}}};
        TStageStepData step;
        step.partnerAy = {{F::kPartnerCard, F::kPartnerLevel, 1}};
        step.stepRewardAy = {{1, 0, {0, 300}}};
        step.mainEvtCompAy[0].praValAy = {0, F::kBattle, 0};
        r.stageStepDataAy.push_back(std::move(step));
        rows.push_back(std::move(r));
    }
    return rows;
}

// Stage map 1 as the map stage's board: the sketch's rows read as the stage map file lays them out.
std::vector<std::uint8_t> mapStageBoard() {
    using M = SampleMapStage;
    TStageMap head;
    head.mapID = M::kMap;
    head.mapHeight = static_cast<std::uint8_t>(std::size(M::kRows));
    // The first row sets the width, and the loop reads every row up to it, so no row may be
    // shorter.
    head.mapWidth = static_cast<std::uint8_t>(std::char_traits<char>::length(M::kRows[0]));
    head.defaultBlockGrp = 1;
    std::vector<TMapBlockObj> blocks, comps;
    std::vector<TObsObj> obstacles;
    for (std::uint8_t y = 0; y < head.mapHeight; ++y) {
        for (std::uint8_t x = 0; x < head.mapWidth; ++x) {
            // The row index is y and the character index is x, so the sketch reads as the board
            // looks, with y 0 at the top.
            switch (M::kRows[y][x]) {
                case '#': obstacles.push_back({x, y}); break;
                // Object 102 fits default group 1: the drawn maps number their blocks 100 * group
                // + 1 to + 5, here 101 to 105.
                case 'B': blocks.push_back({x, y, 102}); break;
                case 'C': comps.push_back({x, y, 1}); break;
                // Other characters add nothing to the file. The start, goal, NPC and chest are
                // components that mapStage places from its own constants.
                default: break;
            }
        }
    }
    return tables::StageMapFile(head, blocks, comps, obstacles).bytes();
}

// The area map 2 of the sample: its cities C_0 (the activity city) to C_3 and its road points, listed nearer
// first, so that a closed city closes the roads behind it. The first record is the city the map's first request
// names (the activity city would be asked for with another message).
TMapPointData areaPoint(std::uint16_t id, TMapPointCond cond, std::uint16_t back, std::uint8_t cost,
                        std::uint8_t event) {
    TMapPointData p;
    // Always the sample map's id; closedAreaMap overwrites it for its own points.
    p.MapId = SampleAreaMap::kMap;
    p.PointId = id;
    p.PointCond = cond;
    p.CostAP = cost;
    p.eventType = event;
    p.BackPointId = back;
    return p;
}

tables::MapFileMap sampleAreaMap() {
    tables::MapFileMap m{SampleAreaMap::kMap, {}};
    // Keeps the order of the list, on which the closing of roads behind a closed city depends.
    for (const TMapPointData& p : sampleAreaMapPoints()) m.points.push_back({1, p});
    return m;
}

// Map 3: its first city waits for a story stage past the sample's, so the region stays closed.
tables::MapFileMap closedAreaMap() {
    using A = SampleAreaMap;
    tables::MapFileMap m{A::kClosedMap, {}};
    // No point behind it (back 0) and no cost. The road below names 1031 as its back point and
    // waits for the same stage.
    TMapPointData city = areaPoint(1031, {3, 9999}, 0, 0, 1);
    city.MapId = A::kClosedMap;
    TMapPointData road = areaPoint(10301, {3, 9999}, 1031, 5, 0);
    road.MapId = A::kClosedMap;
    m.points.push_back({1, city});
    m.points.push_back({1, road});
    return m;
}

// Draws every story stage in id order, then appends the fixed free stages. It must make the same
// draws whichever rows it replaces, because one generator runs on through the whole set.
std::vector<TStageData> stages(StageGen& g, const Scale& s) {
    std::vector<TStageData> rows;
    for (int id = 1; id <= s.stages; ++id) {
        TStageData r;
        r.dataVer = 4;
        r.stageID = id;
        r.stageKind = static_cast<std::uint8_t>(g.below(5));
        r.stageLevel = static_cast<std::uint16_t>(id);
        r.energyCost = static_cast<std::uint16_t>(5 + g.below(10));
        r.classLimitFlag = 1;
        if (id > 1) r.openCondAy = {{1, {id - 1, 0}}};
        r.clearTimes = static_cast<std::uint8_t>(1 + g.below(3));
        // Grows with the id: 100 for stage 1, 1000 for stage 10.
        r.clearReward = {1, 0, {0, 100 * id}};
        r.rewardListAy = {{6, 1, {g.id(s.items), 1}}};
        // One step for each clear, as the row format needs. With stage maps in the set, steps at
        // odd indexes are board steps: three clears give story, board, story.
        for (int i = 0; i < r.clearTimes; ++i)
            r.stageStepDataAy.push_back(s.stageMaps > 0 && i % 2 == 1 ? mapStep(g, s) : storyStep(g, s));
        // The drawn row is dropped only here, after all its draws. The map stage also needs its
        // map file, so with fewer stage maps than M's kMap the drawn row stays.
        if (id == SampleFirstStage::kStage)
            rows.push_back(firstStage());
        else if (id == SampleMapStage::kStage && s.stageMaps >= SampleMapStage::kMap)
            rows.push_back(mapStage());
        else
            rows.push_back(std::move(r));
    }
    // After the draws: the story stages keep their values.
    if (s.freeStages > 0) {
        // The free stages come last and only when the scale asks for them.
        rows.push_back(freeStage());
        for (TStageData& r : cityStages()) rows.push_back(std::move(r));
        for (TStageData& r : eventStages()) rows.push_back(std::move(r));
    }
    return rows;
}

}  // namespace

// A chain from the story city outwards, in which each back point is listed before the points that
// name it. A city after the first two opens on the road leading to it (kind 2); roads, treasure
// and battle point open on the story stage (kind 3).
std::vector<TMapPointData> sampleAreaMapPoints() {
    using A = SampleAreaMap;
    return {
        areaPoint(A::kStoryCity, {0, 0}, 0, 0, 1),
        areaPoint(A::kActivityCity, {0, 0}, 0, 0, 1),
        areaPoint(A::kFirstRoad, {3, A::kStoryStage}, A::kStoryCity, 5, 0),
        areaPoint(A::kSecondCity, {2, A::kFirstRoad}, A::kFirstRoad, 0, 1),
        areaPoint(A::kSecondRoad, {3, A::kStoryStage}, A::kSecondCity, 4, 0),
        areaPoint(A::kTreasure, {3, A::kStoryStage}, A::kSecondCity, 3, 3),
        areaPoint(A::kThirdCity, {2, A::kSecondRoad}, A::kSecondRoad, 0, 1),
        areaPoint(A::kBattlePoint, {3, A::kStoryStage}, A::kThirdCity, 6, 4),
    };
}

// Equals the rows in the written stage file for the same scale, because stages() is the first user
// of a freshly seeded generator both here and in writeStageTables. A draw placed before it in
// either would make them differ.
std::vector<TStageData> sampleStageRows(const Scale& scale) {
    StageGen g(scale.seed);
    return stages(g, scale);
}

// One generator feeds all the tables in turn, so a draw added, removed or moved changes every
// drawn value after it.
void writeStageTables(TableFiles& out, const Scale& scale) {
    StageGen g(scale.seed);
    put(out, C::FILE_NAME_STAGE_DATA, tables::StageData_C(stages(g, scale)));

    std::vector<TStageBouns> bonuses;
    std::vector<tables::StageKindBonus> apKinds, itemKinds;
    std::vector<tables::StageItemBonus> itemLists;
    for (int i = 1; i <= scale.rowsPerTable; ++i) {
        const auto id = static_cast<std::uint16_t>(i);
        // The two drawn values run from 100 to 190 in steps of 10; the others stay at 100.
        bonuses.push_back({id, 100, 100, static_cast<std::uint16_t>(100 + 10 * g.below(10)), 100, 100,
                           static_cast<std::uint16_t>(100 + 10 * g.below(10)), 100});
        // Bytes 0 and 1 are set, giving the bits 0b00011; the item entry below sets byte 2, giving
        // 0b00100.
        apKinds.push_back({id, {1, 1, 0, 0, 0}});
        itemKinds.push_back({id, {0, 0, 1, 0, 0}});
        // Two separate draws, so both ids may name the same stage.
        itemLists.push_back({{id}, {g.id(scale.stages), g.id(scale.stages)}, 0});
    }
    put(out, C::FILE_NAME_STAGE_BONUS_DATA, tables::StageBonus_C(bonuses, apKinds, itemKinds, itemLists));

    std::vector<std::pair<std::uint16_t, std::uint16_t>> cities;
    // Stages 1 to 10 get offset 0, 11 to 20 offset 1, 21 to 30 offset 2, and 31 starts again at 0.
    // The free stages are not listed.
    for (int id = 1; id <= scale.stages && id <= 9999; ++id)
        // Ten story stages a city, over the cities C_1 to C_3 of the area map 2.
        cities.emplace_back(static_cast<std::uint16_t>(id),
                            static_cast<std::uint16_t>(SampleAreaMap::kStoryCity + (id - 1) / 10 % 3));
    std::vector<std::pair<std::int32_t, std::uint16_t>> frontier;
    // The point is the first one of an exploration map, by the same formula as first below: a draw
    // of 1 gives 1021, for map 2.
    for (int i = 1; i <= scale.rowsPerTable; ++i)
        frontier.emplace_back(300000 + i, static_cast<std::uint16_t>(1011 + 10 * g.below(scale.explorationMaps)));
    put(out, C::FILE_NAME_STOYRCITY_DATA, tables::Story_C(cities, frontier));

    std::vector<tables::MapFileMap> maps;
    // Runs at least to the closed map, so both fixed maps are written even when the scale asks for
    // no exploration maps. It stops at 255 because a map id takes one byte.
    for (int id = 1; id <= std::max(scale.explorationMaps, int{SampleAreaMap::kClosedMap}) && id <= 255; ++id) {
        if (id == SampleAreaMap::kMap || id == SampleAreaMap::kClosedMap) {
            maps.push_back(id == SampleAreaMap::kMap ? sampleAreaMap() : closedAreaMap());
            continue;
        }
        // Skips ids that the loop reaches only on the way to the fixed maps: with explorationMaps
        // 0, map 1 is not written.
        if (id > scale.explorationMaps) continue;
        tables::MapFileMap m{static_cast<std::uint8_t>(id), {}};
        // Map 4 gets points 1041 to 1044. Each names the one before it as its back point, and the
        // first has back point 0 and no condition set.
        const int first = 1011 + 10 * (id - 1);
        for (int p = 0; p < 4; ++p) {
            TMapPointData point;
            point.PointId = static_cast<std::uint16_t>(first + p);
            if (p > 0) point.PointCond = {2, g.id(scale.stages)};
            point.CostAP = static_cast<std::uint8_t>(p);
            point.eventType = static_cast<std::uint8_t>(g.below(4));
            point.BackPointId = static_cast<std::uint16_t>(p > 0 ? first + p - 1 : 0);
            m.points.push_back({1, point});
        }
        maps.push_back(std::move(m));
    }
    // The inner braces put all the maps into a single block.
    put(out, C::FILE_NAME_MAP_DATA, tables::MapData_C({maps}));

    for (int id = 1; id <= scale.stageMaps; ++id) {
        TStageMap head;
        head.mapID = id;
        head.mapWidth = kMapW;
        head.mapHeight = kMapH;
        head.defaultBlockGrp = static_cast<std::uint16_t>(g.id(3));
        std::vector<TMapBlockObj> blocks, comps;
        std::vector<TObsObj> obstacles;
        for (std::uint8_t x = 0; x < kMapW; ++x) {
            // Blocks fill the top row and obstacles the bottom one. Objects follow the group:
            // group 2 gives 201 to 205.
            blocks.push_back({x, 0, static_cast<std::uint16_t>(100 * head.defaultBlockGrp + 1 + g.below(5))});
            obstacles.push_back({x, static_cast<std::uint8_t>(kMapH - 1)});
        }
        comps.push_back({static_cast<std::uint8_t>(g.below(kMapW)), 2, static_cast<std::uint16_t>(g.id(20))});
        // The fixed board replaces the drawn one only after its draws, so later maps and stories
        // keep their values.
        out[fileName("SMAP", id)] =
            id == SampleMapStage::kMap ? mapStageBoard() : tables::StageMapFile(head, blocks, comps, obstacles).bytes();
    }

    for (int id = 1; id <= scale.stories; ++id) {
        TAvgData story;
        story.avgID = static_cast<std::uint16_t>(id);
        story.initBgPicID = static_cast<std::uint16_t>(g.id(10));
        story.initBgmID = static_cast<std::uint16_t>(g.id(10));
        for (int a = 0; a < 3; ++a) story.actorAy.push_back(static_cast<std::uint16_t>(g.id(scale.characters)));
        // At least 4 events, otherwise a quarter of the table size: 100 rows give 25. The loop
        // stops at 2000.
        const int events = std::max(4, scale.rowsPerTable / 4);
        for (int e = 0; e < events && e < 2000; ++e)
            story.avgEventAy.push_back({static_cast<std::uint16_t>(1 + g.below(20)),
                                        static_cast<std::uint16_t>(g.below(5)),
                                        {g.below(3), g.id(1000)}});
        out[fileName("SAVG", id)] = tables::AvgFile(story).bytes();
    }
    // The first stage's story is written, not drawn (the draws above still run, so nothing after moves).
    out[fileName("SAVG", SampleFirstStage::kStory)] =
        tables::AvgFile(content::firstStageStory(SampleFirstStage::kStory, SampleFirstStage::kStoryFigure,
                                                 static_cast<std::uint16_t>(content::kPictureCharacter),
                                                 SampleFirstStage::kStoryEffect, SampleFirstStage::kStorySound))
            .bytes();
    // The first-run tutorial's opening stories, before and after the naming, and the first meeting's story.
    out[fileName("SAVG", SampleOpeningStories::kOpening)] =
        tables::AvgFile(content::openingStory(SampleOpeningStories::kOpening, SampleFirstStage::kStoryFigure)).bytes();
    // Written after the loop, as are the other fixed stories, so that it replaces a drawn story of
    // the same id.
    out[fileName("SAVG", SampleOpeningStories::kNamed)] =
        tables::AvgFile(content::namedStory(SampleOpeningStories::kNamed, SampleFirstStage::kStoryFigure)).bytes();
    out[fileName("SAVG", SampleMeetStory::kStory)] =
        tables::AvgFile(content::meetStory(SampleMeetStory::kStory, SampleFirstStage::kStoryFigure)).bytes();
}

}  // namespace support::sample
