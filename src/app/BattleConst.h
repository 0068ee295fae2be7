/*
 * Gathers the tuning values of a battle in one class of static members, so it needs no instance
 * and no source file of its own. Nearly everything is fixed at compile time; the exceptions are
 * the dash offsets, built at start-up, and three plain floats that running code can change. The
 * values depend on one another: tables are paired by index, some times derive from others, and
 * special stand numbers lie outside the ordinary counts. The one function is a proximity test
 * built on the distance tolerance held here.
 */
#pragma once

#include "engine/core/Math.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>

// The fixed numbers, times, ids and names the battle rules share. Times are seconds; chances and bonuses on
// integers are basis points (1/10,000).
class BattleConst {
public:
    // Offsets of the five dash points around a target, and the sorting depth each adds.
    inline static const std::array<engine::Vec3, 5> DIST_BETWEEN_ENEMY{
        engine::Vec3{160.0f, 0.0f, 0.0f}, engine::Vec3{135.0f, 40.0f, 0.0f}, engine::Vec3{135.0f, -40.0f, 0.0f},
        engine::Vec3{200.0f, 20.0f, 0.0f}, engine::Vec3{200.0f, -20.0f, 0.0f}};
    // Paired by index with DIST_BETWEEN_ENEMY and ranked by falling y: 40 gives 1, 20 gives 2, 0
    // gives 3, -20 gives 4 and -40 gives 5. Reordering or moving the points means redoing this
    // table.
    static constexpr std::array<std::int16_t, 5> PANEL_DEPTH_PLUS{3, 1, 5, 2, 4};
    // clang-format off
    static constexpr std::array<std::array<std::int16_t, 3>, 6> CRYSTAL_PROPERTY{{
        {5500, 1000, 0}, {6000, 1000, 0}, {6500, 1000, 0}, {7000, 1000, 0}, {7500, 1000, 0}, {8000, 1000, 0}}};
    // clang-format on
    static constexpr std::array<float, 5> RUSH_DAMAGE_UP{0.1f, 0.2f, 0.3f, 0.4f, 0.5f};
    static constexpr std::int32_t GOLDEN_FINGER = 987654321;

    static constexpr std::uint8_t MAX_PEOPLE_NUM = 6;
    static constexpr std::uint8_t ENEMY_MAX_PEOPLE = 24;
    // Above both head counts, so it cannot equal an index below ENEMY_MAX_PEOPLE.
    static constexpr std::uint8_t STAND_OVER_FIELD = 100;
    static constexpr float ATK_DASH_BACK_TIMEOUT = 2.0f;
    static constexpr std::uint16_t HP_HEALER_RECOVERY = 10;
    static constexpr std::uint16_t MAX_SP = 100;
    static constexpr std::uint16_t SP_PLUS_SKILL_ATK = 4;
    static constexpr std::uint16_t SP_PLUS_SKILL_OTHER = 5;
    static constexpr std::uint16_t SP_PLUS_OTHER_HIT = 8;
    static constexpr std::uint16_t SP_PLUS_GET_CRYSTAL = 10;
    static constexpr std::uint16_t DEF_BP_COST = 1;
    static constexpr std::uint16_t PVE_ENEMY_BP = 999;
    static constexpr std::uint16_t ACT_POW_RECOVERY = 1000;
    static constexpr std::uint16_t DEF_POW_RECOVERY = 1000;
    static constexpr std::uint16_t CHANGE_POW_COST = 1;
    static constexpr float ATK_CD_TIME = 2.0f;
    // Basis points, so 5000 is 0.5, while RUSH_DAMAGE_UP, OCCU_DAMAGE_UP and the COMBO_ bonuses
    // hold the fraction itself; the two forms need converting before they meet in one sum.
    static constexpr std::uint16_t CRITICAL_DAMAGE_UP = 5000;
    static constexpr std::uint16_t FLY_DAMAGE_UP = 3000;
    static constexpr std::uint16_t DEF_DAMAGE_DOWN = 4000;
    static constexpr std::uint16_t HEAL_VALUE_UP = 0;
    static constexpr std::uint16_t HP_DOWN_SKILL_RANGE = 5;
    static constexpr float OCCU_DAMAGE_UP = 0.2f;
    static constexpr float OCCU_DAMAGE_DOWN = 0.2f;
    // The largest 16-bit signed value: one more does not fit the type, and one less no longer
    // equals the marker.
    static constexpr std::int16_t BUFF_INFINITY = 32767;
    static constexpr std::uint16_t DIST_START_DASH = 500;
    // Has to stay below 40: the closest dash points, such as (160, 0) and (200, 20), differ by 40
    // on their wider axis, and at that range they would count as one place.
    static constexpr float DIST_ERR_RANGE = 21.0f;
    // Two places count as one (a fighter stands there, no dash is needed) within DIST_ERR_RANGE on x and on y.
    static bool isNearPos(const engine::Vec3& a, const engine::Vec3& b) {
        // A square, not a circle, with its edge included: offsets of 21 on both axes still match,
        // though the straight distance is about 29.7. The z values are ignored.
        return std::fabs(a.x - b.x) <= DIST_ERR_RANGE && std::fabs(a.y - b.y) <= DIST_ERR_RANGE;
    }
    // The three STAND_IDX_ markers differ from each other and from STAND_OVER_FIELD, and all lie
    // beyond the head counts; a new one must keep to that.
    static constexpr std::uint8_t STAND_IDX_CENTER = 255;
    static constexpr std::uint8_t STAND_IDX_ITEM = 207;
    static constexpr std::uint8_t STAND_IDX_NULL = 143;
    static constexpr float GLOBAL_ATK_LOCK = 0.1f;
    static constexpr float WORD_SHOW_TIME = 2.0f;
    static constexpr std::uint16_t CONNECT_TURN_TIME = 30;
    static constexpr double HIT_SOUND_TIME = 10.0;
    static constexpr double ATK_SOUND_TIME = 10.0;
    static constexpr double DIE_SOUND_TIME = 10.0;
    static constexpr std::uint16_t INIT_MAP_ID = 5;
    static constexpr std::uint16_t CLASS_MAP_ID = 17;
    // Suits small values only: from 1024 up, neighbouring floats are more than this apart, so the
    // tolerance there amounts to exact equality.
    static constexpr float FLOAT_ERROR_RANGE = 0.0001f;
    static constexpr float RUSH_OFF_TIME = 1.5f;
    static constexpr std::uint8_t FATAL_RUSH = 0;
    // Thresholds rise in steps of 25 and pair with the _UP bonuses below. A count of 101 reaches
    // all four, so the highest has to be tested first to pick a single tier.
    static constexpr std::uint8_t COMBO_BURST = 26;
    static constexpr std::uint8_t COMBO_FEVER = 51;
    static constexpr std::uint8_t COMBO_AMAZING = 76;
    static constexpr std::uint8_t COMBO_FANTASTIC = 101;
    static constexpr float COMBO_BURST_UP = 0.1f;
    static constexpr float COMBO_FEVER_UP = 0.2f;
    static constexpr float COMBO_AMAZING_UP = 0.3f;
    static constexpr float COMBO_FANTASTIC_UP = 0.5f;
    static constexpr float BATTLE_TIME_MAX = 50.0f;
    // Derived, so it stays 10 s beyond the battle's limit (60 s now) when that limit changes.
    static constexpr float WAIT_TIME_MAX = BATTLE_TIME_MAX + 10.0f;
    static constexpr float PVP_HP_LOW = 0.5f;
    // Not constant, unlike its neighbours: this and the next two are single variables shared by
    // all sources, and a changed value stays until it is written again.
    inline static float CHANGE_WAVE_WAIT_TIME = 15.0f;
    inline static float CHECK_END_TURN_WAIT_TIME = 15.0f;
    inline static float AI_TWICE_TIME_UP = 1.4f;
    static constexpr std::string_view CONNECT_ATK_BUFF_SPRITE_PREFIX = "teamfight";
    static constexpr std::array<std::string_view, 5> CONNECT_COLOR{"[000000]", "[00FFFF]", "[FFDC00]", "[64DC56]",
                                                                   "[C880FF]"};
    static constexpr std::string_view EFFECT_REBORN = "09_06_03_000";
    static constexpr std::string_view EFFECT_BOMB = "07_21_03_000";
    static constexpr std::string_view EFFECT_ATK_BUFF = "07_01_03_000";
    static constexpr std::string_view EFFECT_FLY = "05_05_01_000";
    static constexpr std::string_view EFFECT_SP_FULL = "09_07_02_000";
    static constexpr std::string_view EFFECT_BURN = "10_01_03_001";
    static constexpr std::string_view EFFECT_FREEZE = "10_02_02_002";
    static constexpr std::string_view EFFECT_CONTROL = "10_07_01_000";
    static constexpr std::string_view EFFECT_FRIGHTEN = "10_06_01_000";
    static constexpr std::string_view EFFECT_PARALYSE = "10_03_03_000";
    static constexpr std::string_view EFFECT_WEAKEN = "10_05_08_000";
    static constexpr std::string_view EFFECT_FORCE_LOCK = "10_09_06_000";
    static constexpr std::int32_t PRESET_LEVEL = 10;
    // Fits in a byte, but the ids after it start at 1001 and need a wider type.
    static constexpr std::int32_t SK_EFF_MULTISKILL = 254;
    static constexpr std::int32_t SK_EFF_FOODCOST_REDUCE = 1001;
    static constexpr std::int32_t SK_EFF_WATERCOST_REDUCE = 1002;
    static constexpr std::int32_t SK_EFF_OILCOST_REDUCE = 1003;
    static constexpr std::int32_t SK_EFF_LIFE_RECOVER = 2001;
    static constexpr std::int32_t SK_EFF_STAGEBLK_PREVIEW = 2002;
    static constexpr std::int32_t SK_EFF_STAGEBLK_RNDTRANS = 2003;
    static constexpr std::int32_t SK_EFF_STAGEBLK_ADDMOVERANGE = 2004;
    static constexpr std::int32_t SK_EFF_STAGEBLK_PAUSEMOVE = 2005;
    static constexpr std::int32_t SK_EFF_STAGE_ADDRES = 2006;
};
