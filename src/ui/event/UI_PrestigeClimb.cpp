/*
 * Holds the rank arithmetic and the reward-row layout that the prestige windows share, and drives
 * the climbing bar. A caller starts a climb and then feeds Update with elapsed seconds; each step
 * interpolates fill and count and hands them to the view's callbacks. The player's rank and points
 * are read from GData::mRoleData at each step and not copied at Start. Clones made for a reward
 * row go into the caller's list, which DestroyAll empties.
 */
#include "ui/event/UI_PrestigeClimb.h"

#include "data/GData.h"
#include "engine/scene/World.h"
#include "rules/GFunction.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace UI_PrestigeClimb_cpp {

// By the number of rewards in a row (1 to 4): their x positions and their scale.
constexpr std::array<std::array<float, 4>, 4> kRewardXPos{{
    {-19, 0, 0, 0},
    {-119, 81, 0, 0},
    {-190, -19, 152, 0},
    {-214, -84, 46, 176},
}};
constexpr float kRewardScale = 0.7f;

}  // namespace UI_PrestigeClimb_cpp

std::uint32_t UI_PrestigeClimb::UpVal(std::uint8_t rank) { return GFunction::GetVipData(rank).upVal; }

// Ranks count from 1, so with 10 rows rank 10 is the top and rank 9 is not.
bool UI_PrestigeClimb::IsTopRank(std::uint8_t rank) { return rank >= GData::mVipDataList.size(); }

std::uint64_t UI_PrestigeClimb::GainedPoints(std::uint8_t oldRank, std::uint32_t oldPoint) {
    const std::uint8_t nowRank = GData::mRoleData.vipRank;
    const std::uint32_t nowPoint = GData::mRoleData.vipPoint;
    // Without a rise in rank only the difference in points counts, and a lower value gives 0 where
    // the unsigned subtraction would wrap.
    if (oldRank >= nowRank) return nowPoint >= oldPoint ? nowPoint - oldPoint : 0;
    // Adds the rest of the old rank, the whole of each rank passed and the points in the present
    // one. From rank 2 with 30 points to rank 4 with 10, where ranks 2 and 3 take 100 and 200,
    // this gives 70 + 200 + 10 = 280.
    const std::uint32_t first = UpVal(oldRank);
    std::uint64_t gained = first > oldPoint ? first - oldPoint : 0;
    for (int r = oldRank + 1; r < nowRank; ++r) gained += UpVal(static_cast<std::uint8_t>(r));
    return gained + nowPoint;
}

float UI_PrestigeClimb::Fill(std::uint8_t rank, std::uint32_t points) {
    if (IsTopRank(rank)) return 1.0f;
    const std::uint32_t up = UpVal(rank);
    // A rank that needs no points counts as full, which also avoids a division by zero.
    if (up == 0) return 1.0f;
    return std::clamp(static_cast<float>(points) / static_cast<float>(up), 0.0f, 1.0f);
}

void UI_PrestigeClimb::LayoutRewardRow(engine::SceneObject* templ, std::span<const TCommItemData> items,
                                       bool isShowName, bool isStrCatNameNum, bool isOnClick, bool isOnLongClick,
                                       bool isShowNumOnSingleItem,
                                       std::vector<engine::Ref<engine::SceneObject>>& made) {
    if (!templ) return;
    templ->setActive(false);
    std::vector<TCommItemData> kept;
    // Empty entries are dropped before the positions are chosen, so gaps close up: an item, an
    // empty entry and an item use the two-item places -119 and 81.
    for (const TCommItemData& item : items)
        if (item.itemKind != 0) kept.push_back(item);
    if (kept.empty()) return;
    // The position table ends at four, so further items are left out.
    const std::size_t n = std::min(kept.size(), UI_PrestigeClimb_cpp::kRewardXPos.size());
    engine::Transform* parentTransform = templ->transform().parent();
    engine::SceneObject* parent = parentTransform ? &parentTransform->object() : nullptr;
    for (std::size_t i = 0; i < n; ++i) {
        engine::SceneObject* obj = engine::scene::instantiate(*templ, parent);
        obj->setName(templ->name() + std::to_string(i));
        obj->transform().setLocalScale({UI_PrestigeClimb_cpp::kRewardScale, UI_PrestigeClimb_cpp::kRewardScale, 1.0f});
        engine::Vec3 at = templ->transform().localPosition();
        at.x = UI_PrestigeClimb_cpp::kRewardXPos[n - 1][i];
        obj->transform().setLocalPosition(at);
        GFunction::SetReward(obj, kept[i], isShowName, isStrCatNameNum, isOnClick, isOnLongClick,
                             isShowNumOnSingleItem);
        obj->setActive(true);
        made.emplace_back(obj);
    }
}

void UI_PrestigeClimb::DestroyAll(std::vector<engine::Ref<engine::SceneObject>>& made) {
    // An entry whose object is already gone is skipped, and the cleared list makes a second call
    // do nothing.
    for (const engine::Ref<engine::SceneObject>& obj : made)
        if (engine::SceneObject* o = obj.get()) engine::scene::destroy(o);
    made.clear();
}

void UI_PrestigeClimb::Start(const View& view, std::uint8_t rank, std::uint32_t startPoint, float startFill) {
    mView = view;
    mFromFill = startFill;
    StepAt(rank, startPoint);
}

void UI_PrestigeClimb::StepAt(std::uint8_t rank, std::uint32_t startPoint) {
    mRunning = true;
    mRank = rank;
    mElapsed = 0.0f;
    mFromCount = startPoint;
    // A rank below the player's runs to a full bar and its upVal; the player's own rank stops at
    // the points held. mFromFill is not touched here, so the caller must set it first.
    if (rank < GData::mRoleData.vipRank) {
        mToFill = 1.0f;
        mToCount = UpVal(rank);
    } else {
        mToFill = Fill(rank, GData::mRoleData.vipPoint);
        mToCount = GData::mRoleData.vipPoint;
    }
}

void UI_PrestigeClimb::Draw(float t) const {
    if (!mView.draw) return;
    const float fill = mFromFill + (mToFill - mFromFill) * t;
    // Both counts become doubles before the subtraction: a falling count does not wrap, and every
    // 32-bit value stays exact.
    const double count = static_cast<double>(mFromCount) +
                         (static_cast<double>(mToCount) - static_cast<double>(mFromCount)) * static_cast<double>(t);
    mView.draw(fill, static_cast<std::uint32_t>(std::llround(std::max(0.0, count))), mRank);
}

void UI_PrestigeClimb::Update(float delta) {
    if (!mRunning) return;
    mElapsed += delta;
    if (mElapsed < TWEEN_TIME) {
        Draw(mElapsed / TWEEN_TIME);
        return;
    }
    // Lands exactly on the end values. Time beyond TWEEN_TIME is dropped, since StepAt restarts at
    // zero, so one call finishes at most one step however large the delta.
    Draw(1.0f);
    if (mRank < GData::mRoleData.vipRank) {
        const auto next = static_cast<std::uint8_t>(mRank + 1);
        // The next bar starts empty, except at the top rank, where Fill is full from the start.
        mFromFill = IsTopRank(next) ? 1.0f : 0.0f;
        if (mView.rankUp) mView.rankUp(next);
        StepAt(next, 0);
        return;
    }
    // Cleared before the callback, so that an end action that starts a new climb leaves it
    // running.
    mRunning = false;
    if (mView.end) mView.end();
}
