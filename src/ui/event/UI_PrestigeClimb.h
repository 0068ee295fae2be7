#pragma once

#include "data/TCommRecords.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

// The prestige ranks as the prestige windows read them, and the climb of a prestige bar from an old rank and points
// to the player's own: one linear fill-and-count step per rank passed, each followed by the rank-up step of the
// next rank, then a last step to the points held (k ranks take k + 1 steps).
class UI_PrestigeClimb {
public:
    static constexpr float TWEEN_TIME = 1.0f;

    // The points that complete a rank (its table row's upVal; 0 for a rank without a row).
    static std::uint32_t UpVal(std::uint8_t rank);
    // A rank at or above the table's row count.
    static bool IsTopRank(std::uint8_t rank);
    // The points gained from (oldRank, oldPoint) to the player's rank and points.
    static std::uint64_t GainedPoints(std::uint8_t oldRank, std::uint32_t oldPoint);
    // The bar's fill for points inside a rank: full at the top rank, else points / upVal clamped to 0..1.
    static float Fill(std::uint8_t rank, std::uint32_t points);
    // The reward row of a table row: clones of the template (hidden) for each non-empty entry, scaled and placed by
    // the entries' count, filled with the reward widget and these flags; the clones are added to `made`.
    static void LayoutRewardRow(engine::SceneObject* templ, std::span<const TCommItemData> items, bool isShowName,
                                bool isStrCatNameNum, bool isOnClick, bool isOnLongClick, bool isShowNumOnSingleItem,
                                std::vector<engine::Ref<engine::SceneObject>>& made);
    static void DestroyAll(std::vector<engine::Ref<engine::SceneObject>>& made);

    // What a window draws at each moment of the climb.
    struct View {
        // The bar's fill and the label's count in `rank`.
        std::function<void(float fill, std::uint32_t count, std::uint8_t rank)> draw;
        // The rank-up step to `next`: badge, effect replay.
        std::function<void(std::uint8_t next)> rankUp;
        // The climb has ended at the player's rank.
        std::function<void()> end;
    };

    void Start(const View& view, std::uint8_t rank, std::uint32_t startPoint, float startFill);
    // Advances by `delta` seconds; the steps that end inside it run their end actions.
    void Update(float delta);
    void Stop() { mRunning = false; }
    bool Running() const { return mRunning; }

private:
    void StepAt(std::uint8_t rank, std::uint32_t startPoint);
    void Draw(float t) const;

    View mView;
    bool mRunning = false;
    std::uint8_t mRank = 0;
    float mFromFill = 0.0f, mToFill = 0.0f;
    std::uint32_t mFromCount = 0, mToCount = 0;
    float mElapsed = 0.0f;
};
