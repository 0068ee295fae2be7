#pragma once

#include "data/GData.h"
#include "data/TBoardData.h"
#include "data/TItem.h"
#include "data/TVersusReplies.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"

#include <cstdint>

// The robbery targets the server found, by material, each list with the real time it came: the robbery page's
// target list shows them, and a list younger than kFreshFor seconds is shown again without asking. Outlives the
// page; cleared with the engine's reset hooks, so that one run's targets never reach the next.
class GRobTargets {
public:
    GRobTargets() = delete;
    static constexpr double kFreshFor = 300.0;

    // The targets holding a material; false, with a log line, for a material the table does not hold, which
    // changes nothing.
    static bool Keep(const TRobTargets& found, double now) {
        if (!GData::mRobItemDic.contains(found.matID)) {
            engine::logf(engine::LogLevel::Error, "UI_Fight",
                         "robbery targets for material {} not in the table: dropped", found.matID);
            return false;
        }
        mRobPlayerList.insert_or_assign(found.matID, TRobPlayerList{now, found.targets});
        return true;
    }
    // Nobody holds the material: an empty list, so that the page says so until the list is stale.
    static void KeepNobody(std::uint16_t matID, double now) {
        mRobPlayerList.insert_or_assign(matID, TRobPlayerList{now, {}});
    }
    // The list held for a material, or null.
    static const TRobPlayerList* Find(std::uint16_t matID) {
        const auto it = mRobPlayerList.find(matID);
        return it != mRobPlayerList.end() ? &it->second : nullptr;
    }
    static bool IsFresh(std::uint16_t matID, double now) {
        const TRobPlayerList* list = Find(matID);
        return list && now - list->getTime <= kFreshFor;
    }
    // A target was chosen: the next look at the material asks the server again.
    static void Forget(std::uint16_t matID) { mRobPlayerList.erase(matID); }
    static void Reset() { mRobPlayerList.clear(); }

    inline static GData::Dic<std::uint16_t, TRobPlayerList> mRobPlayerList;

private:
    inline static const bool sResetHooked = (engine::addResetHook(&Reset), true);
};
