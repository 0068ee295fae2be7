/*
 * Gives each reward its own box, closed at first, and opens the boxes at staggered times through
 * one frame task per box. Rewards and callback must be set before the window shows, because OnShow
 * builds the boxes from them at once. The shared state is mOpenFinish: 0 while boxes are still
 * opening, 1 once all are open, 2 after the rewards have been handed to UI_Meet. A touch in state
 * 0 skips the waiting and a touch in state 1 starts UI_Meet, whose end destroys the window. Hiding
 * the window then runs the stored callback.
 */
#include "ui/versus/crusade/UI_CrusadeFinish.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/World.h"
#include "engine/tasks/Wait.h"
#include "present/AudioSys.h"
#include "rules/GFunction.h"
#include "ui/character/UI_Meet.h"
#include "ui/kit/StaticsReset.h"
#include "ui/kit/WidgetFind.h"
#include "ui/kit/WidgetSet.h"

#include <string>

namespace UI_CrusadeFinish_cpp {

using P = std::vector<engine::Vec2>;
// The box positions for 1 to 10 rewards. The rows of 8 and the middle of 10 are not centred, and the bottom rows of
// 9 and 10 differ by two: the layout's own.
const std::array<P, 10> kPositions = {
    P{{0, -16}},
    P{{-110, -16}, {110, -16}},
    P{{-184, -16}, {0, -16}, {184, -16}},
    P{{-110, 72}, {110, 72}, {-110, -102}, {110, -102}},
    P{{-184, 72}, {0, 72}, {184, 72}, {-110, -102}, {110, -102}},
    P{{-184, 72}, {0, 72}, {184, 72}, {-184, -102}, {0, -102}, {184, -102}},
    P{{-110, 154}, {110, 154}, {-184, -16}, {0, -16}, {184, -16}, {-110, -186}, {110, -186}},
    P{{-236, 72}, {-78, 72}, {84, 72}, {244, 72}, {-236, -102}, {-78, -102}, {84, -102}, {244, -102}},
    P{{-184, 154}, {0, 154}, {184, 154}, {-184, -16}, {0, -16}, {184, -16}, {-184, -184}, {0, -184}, {184, -184}},
    P{{-184, 154},
      {0, 154},
      {184, 154},
      {-236, -16},
      {-78, -16},
      {84, -16},
      {244, -16},
      {-184, -186},
      {0, -186},
      {184, -186}}};

// Added to the sorting order of the effect templates while loading, before SetIcons makes the
// first clone from them.
constexpr int kSortingRaise = 155;

// The effect set of a rarity: rarity 0 uses the first; none above the sixth.
int EffectSet(std::uint8_t rarity) { return rarity == 0 ? 0 : rarity - 1; }

const StaticsReset kStaticsReset(&UI_CrusadeFinish::ResetStatics);

}  // namespace UI_CrusadeFinish_cpp

void UI_CrusadeFinish::ResetStatics() { GCrusadeFinish::Reset(); }

const std::vector<engine::Vec2>& UI_CrusadeFinish::Positions(std::size_t count) {
    // Tables are indexed by count minus one, so 9 rewards read index 8. Zero and anything above
    // nine fall through to the table of ten, so the result is a valid reference for every count.
    if (count >= 1 && count <= 9) return UI_CrusadeFinish_cpp::kPositions[count - 1];
    return UI_CrusadeFinish_cpp::kPositions[9];
}

void UI_CrusadeFinish::OnLoadComplete() {
    // The layout holds one box only. It serves as box 0 and as the pattern for the other nine,
    // which become its siblings.
    engine::SceneObject* box0 = FindInLayout("IconRoot");
    if (box0) {
        engine::SceneObject* parent = box0->parent();
        for (int i = 0; i < kBoxCount; ++i) {
            engine::SceneObject* box = box0;
            if (i > 0) {
                box = engine::scene::instantiate(*box0, parent);
                box->setName("IconRoot_" + std::to_string(i));
                box->transform().setLocalScale(box0->transform().localScale());
            }
            mIconAy[static_cast<std::size_t>(i)].rootObj = box;
            mIconAy[static_cast<std::size_t>(i)].iconObj = FindUnder(box, "CardObject");
        }
    }
    if (engine::SceneObject* clones = FindInLayout("EFClone")) {
        // The templates' parent is switched off so the patterns stay out of sight; the clones go
        // under the box roots instead.
        clones->setActive(false);
        for (int n = 1; n <= kEffectSets; ++n) {
            for (auto* set : {&mOpenEffAy, &mCloseEffAy}) {
                // Open effects are named O1 to O6 and closed ones C1 to C6, stored from index 0. A
                // reward of rarity 3 gets index 2 and so uses O3 and C3.
                engine::SceneObject* tpl = FindUnder(clones, (set == &mOpenEffAy ? "O" : "C") + std::to_string(n));
                (*set)[static_cast<std::size_t>(n - 1)] = tpl;
                if (!tpl) continue;
                // Only renderers on the direct children of a template are raised, not those on the
                // template itself or deeper down.
                for (engine::SceneObject* child : tpl->children())
                    if (auto* renderer = child->getComponent<engine::Renderer>())
                        renderer->sortingOrder += UI_CrusadeFinish_cpp::kSortingRaise;
            }
        }
    }
    mTouchObject = FindInLayout("TouchObject");
    BindClick(mTouchObject.get(), &UI_CrusadeFinish::OnClick_Touch);
}

void UI_CrusadeFinish::OnShow(bool isShow) {
    if (isShow) {
        SetIcons();
        return;
    }
    if (mCallback) {
        // The callback is taken out and the shared slot emptied before the call, so it cannot run
        // twice and may itself store a new one.
        const std::function<void()> callback = std::move(mCallback);
        mCallback = nullptr;
        callback();
    }
}

void UI_CrusadeFinish::SetIcons() {
    mOpenFinish = 0;
    // Tasks left from an earlier show would go on switching boxes and could set mOpenFinish to 1
    // too early, so they stop before the new ones start.
    for (const auto& task : mOpenFrameTaskList)
        if (task && task->IsRunning()) task->Stop();
    mOpenFrameTaskList.clear();
    // Ten boxes at most: more rewards are all handed on to the presentation, only the first ten open here.
    if (mRewards.size() > kBoxCount)
        engine::logf(engine::LogLevel::Warning, "UI_CrusadeFinish", "{} rewards; the first {} are boxed",
                     mRewards.size(), kBoxCount);
    const std::size_t shown = std::min<std::size_t>(mRewards.size(), kBoxCount);
    // The layout follows the full reward count while the loop follows the clamped one. With 12
    // rewards both come to ten; with none the table of ten is returned but not read.
    const std::vector<engine::Vec2>& at = Positions(mRewards.size());
    for (std::size_t i = 0; i < shown; ++i) {
        RewardIcon& box = mIconAy[i];
        if (engine::SceneObject* root = box.rootObj.get()) root->transform().setLocalPosition({at[i].x, at[i].y, 0.0f});
        GetItemObjcetDataUpdate(static_cast<int>(i), i + 1 == shown);
        kit::SetShown(box.rootObj, true);
    }
    // Boxes beyond the reward count are hidden, as all ten exist whatever the count.
    for (std::size_t i = shown; i < kBoxCount; ++i) kit::SetShown(mIconAy[i].rootObj, false);
    // No reward at all: nothing to open.
    if (shown == 0) mOpenFinish = 1;
}

void UI_CrusadeFinish::GetItemObjcetDataUpdate(int i, bool last) {
    RewardIcon& box = mIconAy[static_cast<std::size_t>(i)];
    const TCommItemData& item = mRewards[static_cast<std::size_t>(i)];
    GFunction::SetReward(box.iconObj.get(), item, true, false, true, true, false);
    // Rarities 0 and 1 share set 0. Rarity 7 gives 6, which fails the range check below, so no
    // effect is made and the box opens without one.
    const int e = UI_CrusadeFinish_cpp::EffectSet(item.itemRarity);
    if (e < kEffectSets) {
        auto make = [&](engine::Ref<engine::SceneObject>& slot, const engine::Ref<engine::SceneObject>& tpl) {
            // An effect is cloned only while its slot is empty. New or kept, it ends up hidden,
            // and OpenFrameTask decides when it appears.
            if (!slot && tpl && box.rootObj) {
                engine::SceneObject* eff = engine::scene::instantiate(*tpl, box.rootObj.get());
                eff->transform().setLocalPosition({0.0f, 0.0f, 0.0f});
                slot = eff;
            }
            kit::SetShown(slot, false);
        };
        make(box.closeEff, mCloseEffAy[static_cast<std::size_t>(e)]);
        make(box.openEff, mOpenEffAy[static_cast<std::size_t>(e)]);
    }
    kit::SetShown(box.iconObj, false);
    // Opening times grow by 0.7 s per box from 1.7 s: the third box (i = 2) opens at 3.1 s and the
    // tenth at 8.0 s.
    mOpenFrameTaskList.push_back(FrameTaskManager::StartFrameTaskEx(
        OpenFrameTask(engine::Ref<UI_CrusadeFinish>(this), i, kFirstOpen + kOpenStep * static_cast<float>(i), last), {},
        this));
}

// A coroutine that works on members through this, so self is tested after every wait before any
// member or the box reference is touched; the window may be gone by then.
FrameTask UI_CrusadeFinish::OpenFrameTask(engine::Ref<UI_CrusadeFinish> self, int i, float delay, bool last) {
    RewardIcon& box = mIconAy[static_cast<std::size_t>(i)];
    kit::SetShown(box.closeEff, true);
    // The opening effect starts 0.3 s before the reward appears. For the first box that is 1.4 s
    // closed, then 0.3 s of effect, 1.7 s in all.
    co_yield engine::seconds(delay - kOpenEffect);
    if (!self) co_return;
    kit::SetShown(box.closeEff, false);
    kit::SetShown(box.openEff, true);
    co_yield engine::seconds(kOpenEffect);
    if (!self) co_return;
    kit::SetShown(box.iconObj, true);
    if (AudioSys::IsExist()) AudioSys::Inst()->PlaySound(kOpenSound);
    if (!last) co_return;
    co_yield engine::seconds(kLastWait);
    if (!self) co_return;
    // The last box has the longest delay, so the others are open by now. With ten boxes this point
    // comes after about 9 s.
    mOpenFinish = 1;
}

void UI_CrusadeFinish::SkipGetItem() {
    const std::size_t shown = std::min<std::size_t>(mRewards.size(), kBoxCount);
    for (std::size_t i = 0; i < shown; ++i) {
        kit::SetShown(mIconAy[i].iconObj, true);
        kit::SetShown(mIconAy[i].openEff, true);
        kit::SetShown(mIconAy[i].closeEff, false);
    }
    // The pending tasks must end here. Otherwise they would still play their sounds, and the last
    // one could put mOpenFinish back to 1 after a touch had moved it to 2, letting UI_Meet start
    // again.
    for (const auto& task : mOpenFrameTaskList)
        if (task && task->IsRunning()) task->Stop();
    mOpenFrameTaskList.clear();
    mOpenFinish = 1;
}

void UI_CrusadeFinish::OnClick_Touch(engine::SceneObject*) {
    switch (mOpenFinish) {
        case 0: SkipGetItem(); return;
        case 1:
            // Set before the call so that further touches fall into the default case. UI_Meet
            // receives every reward, including those beyond the ten boxes.
            mOpenFinish = 2;
            UI_Meet::Meet(
                UI_Meet::EMeetType::LuckyBag, [] { CloseAndDestroy(); }, mRewards);
            return;
        default: return;
    }
}
