/*
 * Merges a batch of rewards and shows them in a scrolling list built on a small pool of rows.
 * ShowRewardList stores the data, OnShow scales the body in, and the end of that tween calls
 * SetRewardObj to build the rows and their click handlers. From then on update turns the panel's
 * clip offset into a top row, and UpdateObjList moves and refills pool rows to match. mNowDataIdx
 * is the data row at the top and mObjListIdx the pool slot holding it, so the two have to change
 * together.
 */
#include "ui/battle/UI_Result.h"

#include "app/BattleCalls.h"
#include "app/SceneObjectUtil.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/widgets/EventListener.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollView.h"
#include "present/AudioSys.h"
#include "present/TweenUtil.h"
#include "rules/GFunction.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>
#include <utility>

namespace UI_Result_cpp {

// Values of itemKind with rules of their own: 5, 14 and 15 are not merged and have a rarity to
// look up; 5, 8 and 19 open no detail when clicked.
constexpr std::uint8_t kCharacter = 5;
constexpr std::uint8_t kLuckyBag = 8;
constexpr std::uint8_t kLuckyChar = 19;
constexpr std::uint8_t kWeapon = 14;
constexpr std::uint8_t kArmor = 15;
constexpr std::int32_t kHighRarity = 5;

// Names a row by the entries it covers: data row 2 gives "group_6_8".
std::string GroupName(std::int32_t dataIdx) {
    const std::int32_t first = UI_Result::HORIZONTAL_COUNT * dataIdx;
    return "group_" + std::to_string(first) + "_" + std::to_string(first + UI_Result::HORIZONTAL_COUNT - 1);
}

// Param(0) is the id within the kind. Kinds without a rarity give -1, which stays below
// kHighRarity and so leaves the effect off.
std::int32_t RarityOf(const TCommItemData& data) {
    switch (data.itemKind) {
        case kArmor: return GFunction::GetArmorData(data.Param(0)).rareVal;
        case kWeapon: return GFunction::GetWeaponData(data.Param(0)).rareVal;
        case kCharacter: return GFunction::GetCharacterRarity(static_cast<std::uint16_t>(data.Param(0)));
        default: return -1;
    }
}

void SetLocalY(engine::SceneObject& obj, float y) {
    engine::Vec3 p = obj.transform().localPosition();
    p.y = y;
    obj.transform().setLocalPosition(p);
}

// The screens below the battle show a reward list through the call set here.
[[maybe_unused]] const bool kBattleCallsSet = (
    BattleCalls::sShowRewardList =
        [](std::vector<TCommItemData>&& commItemList, BattleCalls::Action closeCallBack) {
            // Inst() is asked for when the call is made, not while the program's globals are being
            // set up.
            UI_Result::Inst()->ShowRewardList(std::move(commItemList), std::move(closeCallBack));
        },
    true);

}  // namespace UI_Result_cpp

// Reading the flag ties an includer to this file, whose initialiser assigns the call and yields
// true through the comma operator.
bool UI_Result::BattleCallsSet() { return UI_Result_cpp::kBattleCallsSet; }

// ---- showing and closing ----

void UI_Result::ShowRewardList(std::vector<TCommItemData> commItemList, std::function<void()> closeCallBack) {
    // The data has to be in place before Show, because the list is later built from mRewardList. A
    // callback still held from an earlier call is replaced without being run.
    SetData(commItemList);
    mCloseCallBack = std::move(closeCallBack);
    Show(true);
}

void UI_Result::SetData(const std::vector<TCommItemData>& commItemList) {
    mRewardList.clear();
    for (const TCommItemData& item : commItemList) {
        const TCommItemData copy = item.Clone();
        const std::int32_t kind = copy.itemKind;
        // Characters, weapons and armour keep one entry per piece. Other kinds merge by kind
        // alone, by kind and id, or not at all, as the two stack checks decide. For a kind merged
        // by id, amounts 2 and 3 of the same id become one entry of 5.
        const bool apart =
            kind == UI_Result_cpp::kCharacter || kind == UI_Result_cpp::kWeapon || kind == UI_Result_cpp::kArmor;
        const bool byKind = !apart && GFunction::ChkCommItemKindStack(kind);
        const bool byItem = !apart && !byKind && GFunction::ChkCommItemIDStack(kind);
        // For a kind merged as a whole the id in itemPraAy[0] is ignored. The search runs for
        // unmerged kinds too, but its result is used just when one of the stack checks holds.
        const auto same = std::find_if(mRewardList.begin(), mRewardList.end(), [&](const TCommItemData& entry) {
            return entry.itemKind == copy.itemKind && (byKind || entry.itemPraAy[0] == copy.itemPraAy[0]);
        });
        if ((byKind || byItem) && same != mRewardList.end()) {
            // Amounts come from the server: a sum past the type's range stays at its end.
            const std::int64_t sum = std::int64_t{same->itemPraAy[1]} + copy.itemPraAy[1];
            // Added in 64 bits, as the plain 32-bit sum could overflow before the clamp sees it:
            // 2147483647 + 1 stays 2147483647.
            same->itemPraAy[1] = static_cast<std::int32_t>(std::clamp<std::int64_t>(
                sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
            continue;
        }
        mRewardList.push_back(copy);
    }
}

void UI_Result::CloseUI() {
    // The exchange empties the member before the call, so a CloseUI made from inside the callback
    // finds nothing to run again. The callback runs while the pop-up still exists.
    if (std::function<void()> callback = std::exchange(mCloseCallBack, nullptr)) callback();
    ClearReference();
    CloseAndDestroy();
}

// Lets go of the row references without destroying the objects. It runs in CloseUI and again in
// onDestroy, where an empty pool makes it do nothing.
void UI_Result::ClearReference() {
    for (THorizontalObect& row : mRewardGroupList) row = THorizontalObect{};
    mRewardGroupList.clear();
}

void UI_Result::B_Ok() {
    if (engine::SceneObject* bonus = mBouns.get()) bonus->setActive(false);
    engine::SceneObject* body = mResultPanel.get();
    // Without a body there is nothing to shrink and no tween to end in CloseUI, so the pop-up
    // closes at once.
    if (!body) {
        CloseUI();
        return;
    }
    // The pop-up may be gone before the tween ends, for instance through the back key, so the
    // callback goes through a Ref.
    engine::Ref<UI_Result> self(this);
    TweenUtil::LocalSize(
        body->transform(), 0.0f, 0.3f, engine::tween::Ease::InQuart,
        [self] {
            if (UI_Result* live = self.get()) live->CloseUI();
        },
        0.0f);
}

void UI_Result::B_Reward(const TReward& reward) {
    switch (reward.itemData.itemKind) {
        case UI_Result_cpp::kCharacter:
        case UI_Result_cpp::kLuckyBag:
        case UI_Result_cpp::kLuckyChar: return;
        default: GFunction::OpenRewardDetail(reward.itemData, DETAIL_DEPTH);
    }
}

// ---- the layout ----

void UI_Result::OnLoadComplete() {
    mOkBtn = FindInLayout("ResultPanel/B_Ok");
    mTemplate = FindInLayout("ResultTemplate");
    mPanel = FindInLayout<engine::Panel>("ResultPanel/Panel");
    // The panel and the scroll view are two components of the same object.
    mScrollView = FindInLayout<engine::ScrollView>("ResultPanel/Panel");
    mBouns = FindInLayout("Bouns");
    mResultPanel = FindInLayout("ResultPanel");
    if (engine::SceneObject* bonus = mBouns.get()) bonus->setActive(false);
    if (engine::SceneObject* cell = mTemplate.get()) cell->setActive(false);
    AddBtnEvent(mOkBtn.get(), "B_Ok", 0);
    // Starts the body at scale zero, from which OnShow grows it to 1.
    if (engine::SceneObject* body = mResultPanel.get()) body->transform().setLocalScale({0.0f, 0.0f, 0.0f});
}

void UI_Result::OnShow(bool isShow) {
    if (!isShow) return;
    engine::SceneObject* body = mResultPanel.get();
    if (!body) return;
    engine::Ref<UI_Result> self(this);
    // The list is built once the body has scaled in, so the cells appear with it.
    TweenUtil::LocalSize(
        body->transform(), 1.0f, 0.25f, engine::tween::Ease::OutBack,
        [self] {
            UI_Result* live = self.get();
            // The pop-up may have been closed or hidden during the 0.25 seconds of the tween; then
            // no sound plays and no list is built.
            if (!live || !ExistAndVisible()) return;
            AudioSys::Inst()->PlaySound(SOUND_LIST_SHOWN);
            if (engine::SceneObject* bonus = live->mBouns.get()) bonus->setActive(true);
            live->SetRewardObj();
        },
        0.0f);
}

void UI_Result::onDestroy() {
    ClearReference();
    UISingleton<UI_Result>::onDestroy();
}

// ---- the list ----

void UI_Result::SetRewardObj() {
    // Rows of an earlier showing are destroyed first, since dropping the references alone would
    // leave their objects under the panel.
    for (const THorizontalObect& row : mRewardGroupList)
        if (engine::SceneObject* obj = row.groupObj.get()) engine::scene::destroy(obj);
    mRewardGroupList.clear();
    // These go back to zero together: pool slot 0 is about to hold data row 0 again, and an old
    // index would make UpdateObjList move rows by a wrong distance.
    mNowDataIdx = mObjListIdx = mListIdx = mLastListIdx = 0;
    mChkDragClipOffset = 0.0f;
    engine::SceneObject* cell = mTemplate.get();
    engine::Panel* panel = mPanel.get();
    const std::int32_t entries = static_cast<std::int32_t>(mRewardList.size());
    // Rounds up, so a part-filled last row counts: 7 entries give 2 + 1 = 3 rows.
    const std::int32_t rows = entries / HORIZONTAL_COUNT + (entries % HORIZONTAL_COUNT != 0 ? 1 : 0);
    mVerticalCount = rows;
    mMoveSpacing = BOX_SPACING_Y;
    if (!cell || !panel) return;
    cell->setActive(true);
    engine::SceneObject& listObj = panel->object();
    for (std::int32_t a = 0; a < std::min(rows, VERTICAL_COUNT); ++a) {
        engine::SceneObject* group = engine::scene::createObject(UI_Result_cpp::GroupName(a), &listObj);
        group->setLayer(listObj.layer());
        // Rows go down from 310 in steps of 200: 310, 110, -90, -290, -490. The cells of a row
        // stand at x -190, 0 and 190.
        group->transform().setLocalPosition({0.0f, LIST_ORI_POSITION_Y - BOX_SPACING_Y * static_cast<float>(a), 0.0f});
        group->transform().setLocalScale({1.0f, 1.0f, 1.0f});
        // This reference holds until the next emplace_back, which may move the rows; it is not
        // used beyond this pass of the loop.
        THorizontalObect& row = mRewardGroupList.emplace_back();
        row.groupObj = group;
        for (std::int32_t i = 0; i < HORIZONTAL_COUNT; ++i) {
            engine::SceneObject* copy = engine::scene::instantiate(*cell, group, false);
            copy->setName(std::to_string(HORIZONTAL_COUNT * a + i));
            copy->transform().setLocalPosition(
                {LIST_ORI_POSITION_X + BOX_SPACING_X * static_cast<float>(i), 0.0f, 0.0f});
            copy->transform().setLocalScale({1.0f, 1.0f, 1.0f});
            TReward& reward = row.cardAy[static_cast<std::size_t>(i)];
            reward.rewardObj = copy;
            reward.spEff = SceneObjectUtil::FindChildSceneObjectByName(copy, "EF_R5");
        }
        SetRewardListData(row, a);
    }
    // A cell shows what its row holds at the time of the click, since rows are refilled while scrolling.
    engine::Ref<UI_Result> self(this);
    // Handlers are set in a pass of their own and capture the pool slot and column, not a pointer
    // to the cell or a data index.
    for (std::size_t r = 0; r < mRewardGroupList.size(); ++r) {
        for (std::size_t i = 0; i < HORIZONTAL_COUNT; ++i) {
            engine::SceneObject* obj = mRewardGroupList[r].cardAy[i].rewardObj.get();
            if (!obj) continue;
            engine::EventListener::get(*obj).onClick = [self, r, i](engine::SceneObject*) {
                UI_Result* live = self.get();
                // The pool may have been emptied or rebuilt with fewer rows since the handler was
                // set.
                if (!live || r >= live->mRewardGroupList.size()) return;
                live->B_Reward(live->mRewardGroupList[r].cardAy[i]);
            };
        }
    }
    if (engine::ScrollView* view = mScrollView.get()) view->invalidateBounds();
}

void UI_Result::SetRewardListData(THorizontalObect& row, std::int32_t dataIdx) {
    ++mRowFills;
    if (engine::SceneObject* group = row.groupObj.get()) group->setName(UI_Result_cpp::GroupName(dataIdx));
    for (std::int32_t i = 0; i < HORIZONTAL_COUNT; ++i) {
        TReward& cell = row.cardAy[static_cast<std::size_t>(i)];
        engine::SceneObject* obj = cell.rewardObj.get();
        // Cells past the last entry are hidden: with 7 entries, row 2 shows entry 6 and hides the
        // cells for 7 and 8. A reused cell is switched on again when it gets an entry.
        const std::int32_t e = HORIZONTAL_COUNT * dataIdx + i;
        if (e >= 0 && e < static_cast<std::int32_t>(mRewardList.size())) {
            cell.SetReward(mRewardList[static_cast<std::size_t>(e)], e);
            if (obj) obj->setActive(true);
        } else if (obj) {
            obj->setActive(false);
        }
    }
}

void UI_Result::TReward::SetReward(const TCommItemData& data, std::int32_t idx) {
    // Stored before the object is tested, because B_Reward reads it from the cell on a click.
    itemData = data;
    engine::SceneObject* obj = rewardObj.get();
    if (!obj) return;
    obj->setName(std::to_string(idx));
    GFunction::SetReward(obj, data, true, false, false, false, false);
    // Set both ways, since a reused cell may still show the effect of the reward it held before.
    if (engine::SceneObject* eff = spEff.get())
        eff->setActive(UI_Result_cpp::RarityOf(data) >= UI_Result_cpp::kHighRarity);
}

void UI_Result::update() {
    engine::Panel* panel = mPanel.get();
    // Five rows or fewer fit the pool, so no row ever has to move.
    if (!panel || mVerticalCount <= VERTICAL_COUNT) return;
    const float y = panel->clipOffset().y;
    if (y == mChkDragClipOffset) return;
    // Scrolling down makes the clip offset negative: at y = -450 this is 450 / 200, cut to row 2.
    mListIdx = static_cast<std::int32_t>((mOriClipOffset - y) / mMoveSpacing);
    mChkDragClipOffset = y;
    // Pulling past either end would give a row outside the list; with 12 rows the top row stays
    // within 0 to 7.
    mListIdx = std::clamp(mListIdx, 0, mVerticalCount - VERTICAL_COUNT);
    if (mListIdx != mLastListIdx) UpdateObjList();
}

void UI_Result::UpdateObjList() {
    // The pool is short when the template or the panel was not found or the list is not built yet;
    // the fixed slot numbers below need five rows.
    if (mVerticalCount < VERTICAL_COUNT || mRewardGroupList.size() < static_cast<std::size_t>(VERTICAL_COUNT)) return;
    mIsDragUp = mListIdx > mLastListIdx;
    const std::int32_t moves = std::abs(mListIdx - mLastListIdx);
    const std::int32_t lastTop = mVerticalCount - VERTICAL_COUNT;
    // Moves one row per step and counts k down, so a long jump fills rows in its last five steps
    // alone. In a jump of 8 the first three steps just shift positions, as those rows move again
    // before the loop ends.
    for (std::int32_t k = moves; k >= 1; --k) {
        if (mIsDragUp) {
            if (mNowDataIdx >= lastTop) break;
            THorizontalObect& moved = mRewardGroupList[static_cast<std::size_t>(mObjListIdx)];
            engine::SceneObject* bottomRef = mRewardGroupList[VERTICAL_COUNT - 1].groupObj.get();
            // The position is measured from pool slot 4, which within a round of the pool has not
            // moved yet. With slot 4 at -490, slot 0 goes to -690 and slot 1 to -890; slot 4
            // itself, moved last, goes 1000 down to -1490.
            if (engine::SceneObject* obj = moved.groupObj.get(); obj && bottomRef)
                UI_Result_cpp::SetLocalY(*obj, bottomRef->transform().localPosition().y -
                                                   BOX_SPACING_Y * static_cast<float>(mObjListIdx + 1));
            mObjListIdx = mObjListIdx == VERTICAL_COUNT - 1 ? 0 : mObjListIdx + 1;
            // The row taken from the top now shows the data row below the old bottom: with 0 at
            // the top, it is filled with row 5.
            const std::int32_t oldTop = mNowDataIdx++;
            if (k <= VERTICAL_COUNT) SetRewardListData(moved, oldTop + VERTICAL_COUNT);
        } else {
            if (mNowDataIdx < 1) break;
            // The pool is a ring, so the bottom row sits one slot before the top one: top slot 0
            // has its bottom in slot 4.
            const std::int32_t bottom = mObjListIdx == 0 ? VERTICAL_COUNT - 1 : mObjListIdx - 1;
            THorizontalObect& moved = mRewardGroupList[static_cast<std::size_t>(bottom)];
            engine::SceneObject* topRef = mRewardGroupList[static_cast<std::size_t>(mObjListIdx)].groupObj.get();
            if (engine::SceneObject* obj = moved.groupObj.get(); obj && topRef)
                UI_Result_cpp::SetLocalY(*obj, topRef->transform().localPosition().y + BOX_SPACING_Y);
            // The moved row becomes the top, and mNowDataIdx is lowered before the fill so that it
            // already names the row to show.
            mObjListIdx = bottom;
            --mNowDataIdx;
            if (k <= VERTICAL_COUNT) SetRewardListData(moved, mNowDataIdx);
        }
    }
    mLastListIdx = mListIdx;
    // The content bounds follow the rows as they move, so the scroll view's limits stay those of the whole list.
    if (engine::ScrollView* view = mScrollView.get()) view->invalidateBounds();
}

// Makes B_Ok known by name; the string given to AddBtnEvent in OnLoadComplete has to match it.
ENGINE_METHODS(UI_Result, B_Ok)
