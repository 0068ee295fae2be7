#pragma once

#include "data/TCommItemData.h"
#include "engine/core/TableMemory.h"
#include "engine/text/PooledText.h"
#include "packet/RecordFields.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Guild facilities, facility levels, robbery rewards and the tutorial script.

// One guild facility: the parameter of level L at index L - 1 (for the base facility, the member limit).
struct TGuildFacilityData {
    std::vector<std::int32_t> facilityLv{};
    std::vector<std::uint16_t> facilityParm1{};

    // Levels 1..n with zero parameters.
    static TGuildFacilityData Make(std::size_t n) {
        TGuildFacilityData out;
        out.facilityLv.assign(n, 0);
        out.facilityParm1.assign(n, 0);
        return out;
    }
    // The parameter at level L; 0 outside 1..n.
    std::uint16_t ParmAt(std::int32_t level) const {
        if (level < 1 || static_cast<std::size_t>(level) > facilityParm1.size()) return 0;
        return facilityParm1[static_cast<std::size_t>(level - 1)];
    }
};
RECORD_FIELDS(TGuildFacilityData, facilityLv, facilityParm1);

struct TFacilityLevel {
    std::uint8_t level = 0;
    std::uint32_t unlockCondition = 0;
    std::uint8_t param1 = 0;
    std::uint8_t param2 = 0;
};
RECORD_FIELDS(TFacilityLevel, level, unlockCondition, param1, param2);

// The levels of one facility kind, level 1 first.
struct TFacilityLevelData {
    std::uint8_t facilityKind = 0;
    engine::TableVec<TFacilityLevel> levelData{};

    // Entry level - 1; an all-zero level outside 1..the last level.
    TFacilityLevel GetLevel(std::int32_t level) const {
        if (level < 1 || static_cast<std::size_t>(level) > levelData.size()) return {};
        return levelData[static_cast<std::size_t>(level - 1)];
    }
};
RECORD_FIELDS(TFacilityLevelData, facilityKind, levelData);

struct TRobbery {
    std::uint16_t id = 0;
    TCommItemData item{};
    std::array<std::uint16_t, 6> material{};
};
RECORD_FIELDS(TRobbery, id, item, material);

// One tutorial step: the arrow, the guide character, the talk lines shown and the screen objects pointed at
// (an empty name points at nothing). Read field by field (it holds an array of texts).
struct TNoviceTeachStep {
    std::uint8_t stepType = 0;
    std::uint8_t arrowType = 0;
    float arrowDirection = 0;
    float arrowPosX = 0;
    float arrowPosY = 0;
    // Position of the guide character.
    float tifaPos = 0;
    std::uint8_t tifaType = 0;
    std::uint32_t talkStartIdx = 0;
    std::uint32_t talkEndIdx = 0;
    // The names of the widgets the step points at, as paths below the screen; in the table's text pool.
    std::array<engine::text::PooledText, 5> targetName{};

    TNoviceTeachStep Clone() const { return *this; }
};

// One tutorial sequence, its steps in play order. The tutorial screen plays a clone, so the table stays as read.
struct TNoviceTeachData {
    std::uint16_t id = 0;
    engine::TableVec<TNoviceTeachStep> stepData{};

    TNoviceTeachData Clone() const {
        TNoviceTeachData out{id, {}};
        out.stepData.reserve(stepData.size());
        for (const TNoviceTeachStep& step : stepData) out.stepData.push_back(step.Clone());
        return out;
    }
};
