// The bag content window: the text by the bag's type, the fixed arrangements, the scrolling pool and the pick.

#include "ui/shop/UI_LuckyBagContent.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/ScrollView.h"
#include "rules/GFunction.h"
#include "rules/texts/ShopTexts.h"
#include "ui/kit/WidgetFind.h"
#include "ui/kit/WidgetSet.h"

#include <algorithm>
#include <cmath>
#include <string>

// ---- class-wide ----

void UI_LuckyBagContent::SetAll(std::uint16_t type, const std::vector<TCommItemData>& bagContent) {
    mBagType = type;
    mBagContentList.clear();
    mBagContentPos.clear();
    for (std::size_t i = 0; i < bagContent.size(); ++i) {
        // Empty slots are dropped, but the slot number of each kept item is recorded. With items
        // in slots 0, 2 and 5, mBagContentPos is {0, 2, 5}, and picking the third icon makes
        // CurrentSelecteIdx return 5.
        if (bagContent[i].itemKind == 0) continue;
        mBagContentList.push_back(bagContent[i].Clone());
        mBagContentPos.push_back(static_cast<std::int32_t>(i));
    }
    // A pick made in the previous bag would point at an unrelated item in this list.
    mCurrentSelectIdx = -1;
}

void UI_LuckyBagContent::SetData(std::uint16_t type, const std::vector<TCommItemData>& bagContent) {
    // A plain preview also switches off select mode and drops a callback left by an earlier
    // caller.
    SetData(type, bagContent, false, nullptr);
}

void UI_LuckyBagContent::SetData(std::uint16_t type, const std::vector<TCommItemData>& bagContent, bool isSelectMode,
                                 Action callBack) {
    SetAll(type, bagContent);
    mIsSelectMode = isSelectMode;
    mCallback = std::move(callBack);
}

void UI_LuckyBagContent::SetDataLuckyChar(const std::vector<TCommItemData>& bagContent, std::uint16_t count) {
    SetData(0, bagContent);
    // Written after SetData, which sets the type to 0. The type parameter is unsigned 16-bit, so
    // -1 cannot clash with a type a caller passes in.
    mBagType = -1;
    mCount = count;
}

std::int32_t UI_LuckyBagContent::CurrentSelecteIdx() {
    // The list leaves the bag's empty slots out, but a claim names the slot of the bag itself: a pick is handed on
    // as the bag's own position, so the claim takes the item the player saw.
    if (mCurrentSelectIdx < 0 || static_cast<std::size_t>(mCurrentSelectIdx) >= mBagContentPos.size()) return -1;
    return mBagContentPos[static_cast<std::size_t>(mCurrentSelectIdx)];
}

// ---- the window ----

void UI_LuckyBagContent::TIconObject::SetSelectState(bool isSelected) const {
    if (engine::SceneObject* f = selectFrame.get()) f->setActive(isSelected);
}

void UI_LuckyBagContent::OnLoadComplete() {
    mSettlementRoot = FindInLayout("SettlementRoot");
    mScrollView = FindInLayout<engine::ScrollView>("SettlementRoot/ScrollView");
    engine::SceneObject* view = FindInLayout("SettlementRoot/ScrollView");
    mScrollEnd = FindInLayout("SettlementRoot/ScrollView/ScrollEnd");
    mScrollBar = FindInLayout("SettlementRoot/ScrollBar");
    mBackPanel = FindInLayout("SettlementRoot/BackPanel");
    mOkBtn = FindInLayout("B_Ok");
    mCancelBtn = FindInLayout("B_Cancel");
    mSubLabel = FindInLayout<engine::Label>("SubLabel");
    // Reads the marker positions for one to ten icons, then hides the groups. The markers of Grp4
    // fill mIconPositionAy[3].
    for (std::size_t n = 1; n <= ARRANGED_MAX; ++n) {
        engine::SceneObject* grp = FindUnder(view, "Grp" + std::to_string(n));
        mIconPositionAy[n - 1].assign(n, engine::Vec3{});
        for (std::size_t k = 1; k <= n; ++k)
            if (engine::SceneObject* marker = FindUnder(grp, "CardObject" + std::to_string(k)))
                mIconPositionAy[n - 1][k - 1] = marker->transform().localPosition();
        if (grp) grp->setActive(false);
    }
    // CardObject0 is both the first icon of the pool and the template for the other 19. Without it
    // the pool stays empty, and the display code skips icons with no root object.
    engine::SceneObject* first = FindInLayout("SettlementRoot/ScrollView/CardObject0");
    for (std::size_t i = 0; i < ICON_COUNT && first; ++i) {
        engine::SceneObject* icon = first;
        if (i > 0) {
            icon = engine::scene::instantiate(*first, &first->transform().parent()->object());
            icon->setName("CardObject" + std::to_string(i));
            icon->transform().setLocalPosition(first->transform().localPosition());
            icon->transform().setLocalScale(first->transform().localScale());
        }
        mIconObjectAy[i].rootObject = icon;
        mIconObjectAy[i].selectFrame = FindUnder(icon, "SelectFrame");
        mIconObjectAy[i].SetSelectState(false);
        icon->setActive(false);
        // Bound once: a tap reads the item from the icon's slot, so a refill as rows pass binds nothing.
        AddBtnEvent(icon, "OnClickIconBtn", 0);
    }
    if (engine::ScrollView* sv = mScrollView.get()) {
        // The handlers are stored in the scroll view, so they hold a Ref and check it instead of
        // relying on this window still being there.
        const engine::Ref<UI_LuckyBagContent> self(this);
        sv->onDragStarted = [self] {
            if (UI_LuckyBagContent* s = self.get()) s->mScrollDragging = true;
        };
        sv->onDragFinished = [self] {
            if (UI_LuckyBagContent* s = self.get()) s->mScrollDragging = false;
        };
    }
    AddBtnEvent(mOkBtn.get(), "OnClickOkBtn", 0);
    AddBtnEvent(mCancelBtn.get(), "OnClickCloseBtn", 0);
}

void UI_LuckyBagContent::OnShow(bool isShow) {
    if (isShow) {
        mRefills = 0;
        // Must run before UpdateSelectionDisplay, which compares the pick with the currentIndex
        // values assigned here.
        UpdateSettlementDisplay();
        UpdateSelectionDisplay();
        return;
    }
    if (mCallback) {
        // Taken out before the call so that it runs once and can set up the next window through
        // SetData. The pick is still in place at this point, so the callback can read it with
        // CurrentSelecteIdx.
        Action callback = std::move(mCallback);
        mCallback = nullptr;
        callback();
    }
}

// Here i is a position in mBagContentList, not in the pool, and it is not checked: callers keep it
// below the list's size.
void UI_LuckyBagContent::FillIcon(TIconObject& icon, std::size_t i) {
    engine::SceneObject* obj = icon.rootObject.get();
    if (!obj) return;
    ++mRefills;
    GFunction::SetReward(obj, mBagContentList[i], true, false, false, true, false);
}

void UI_LuckyBagContent::UpdateSettlementDisplay() {
    std::u16string text;
    switch (mBagType) {
        case -1: text = GFunction::GetFormatCommStr(ShopTexts::LuckyCharCount, mCount); break;
        case 0: text = GFunction::GetCommStr(ShopTexts::LuckyBagNote0); break;
        case 1: text = GFunction::GetCommStr(ShopTexts::LuckyBagNote1); break;
        case 2: text = GFunction::GetCommStr(ShopTexts::LuckyBagNote2); break;
        case 3:
            text = GFunction::GetCommStr(mIsSelectMode ? ShopTexts::LuckyBagNote3Select : ShopTexts::LuckyBagNote3);
            break;
        // An unknown type leaves the text empty, which clears whatever the label showed before.
        default: break;
    }
    if (engine::Label* l = mSubLabel.get()) l->setText(text);
    const std::size_t n = mBagContentList.size();
    const bool scrolling = n > ARRANGED_MAX;
    kit::SetShown(mScrollBar, scrolling);
    if (engine::ScrollView* sv = mScrollView.get()) sv->setEnabled(scrolling);
    kit::SetShown(mScrollEnd, scrolling);
    kit::SetShown(mBackPanel, scrolling);
    if (scrolling) {
        // Back to the top before the rows are laid out, because UpdateScrollObject works out the
        // first row from the view's y.
        if (engine::ScrollView* sv = mScrollView.get()) sv->resetPosition();
        mCurrentStartIndex = 0;
        // Forced, because an icon may already carry the right index from an earlier bag while
        // showing that bag's item.
        UpdateScrollObject(true);
        // Rounds up to whole rows: 11 items make (11 + 3) / 4 = 3 rows. The end marker then goes
        // to 3 * -174 + 173 = -349, one row height below the last row at -175.
        const auto rows = static_cast<float>((n + COLUMNS - 1) / COLUMNS);
        if (engine::SceneObject* end = mScrollEnd.get())
            end->transform().setLocalPosition({0.0f, std::min(-310.0f, rows * -ROW_HEIGHT + 173.0f), 0.0f});
        if (engine::ScrollView* sv = mScrollView.get()) {
            // The icons and the end marker have moved, so bounds measured earlier no longer fit;
            // they are dropped before the view is reset again.
            sv->invalidateBounds();
            sv->resetPosition();
        }
        return;
    }
    for (std::size_t i = 0; i < ICON_COUNT; ++i) {
        TIconObject& icon = mIconObjectAy[i];
        engine::SceneObject* obj = icon.rootObject.get();
        if (!obj) continue;
        // For an empty bag every icon leaves here, so the n - 1 below is never evaluated with n at
        // 0.
        if (i >= n) {
            obj->setActive(false);
            continue;
        }
        FillIcon(icon, i);
        obj->setActive(true);
        icon.currentIndex = static_cast<std::int32_t>(i);
        obj->transform().setLocalPosition(mIconPositionAy[n - 1][i]);
    }
}

// Draws a long list with the 20 icons as a ring: item i uses icon i % 20. When the first index
// goes from 0 to 4, items 4 to 19 keep their icons, and only icons 0 to 3 are moved and refilled,
// for items 20 to 23.
void UI_LuckyBagContent::UpdateScrollObject(bool forceUpdate) {
    const auto total = static_cast<std::int32_t>(mBagContentList.size());
    float y = 0.0f;
    if (engine::ScrollView* sv = mScrollView.get()) y = sv->transform().localPosition().y;
    // Turns the scroll offset into the index of the first item to draw, a multiple of four. At y =
    // 400, (400 - 50) / 174 floors to 2 rows, so drawing starts at item 8; near the top the result
    // is negative and is held at 0.
    std::int32_t c = std::max(0, static_cast<std::int32_t>(std::floor((y - 50.0f) / ROW_HEIGHT)) * COLUMNS);
    if (c == mCurrentStartIndex && !forceUpdate) return;
    const auto pool = static_cast<std::int32_t>(ICON_COUNT);
    if (total > pool && total < c + pool) {
        if (!forceUpdate && total <= c + 16) return;
        // Near the end the pool is lined up with the last row. 30 items take up 8 rows, or 32
        // places, so drawing starts at 32 - 20 = 12.
        c = ((total + COLUMNS - 1) / COLUMNS) * COLUMNS - pool;
    }
    // A list that fits in the pool needs no recycling, so its items keep their icons however far
    // the view is dragged.
    if (total <= pool) c = 0;
    mCurrentStartIndex = c;
    for (std::int32_t i = c; i < c + pool; ++i) {
        TIconObject& icon = mIconObjectAy[static_cast<std::size_t>(i % pool)];
        engine::SceneObject* obj = icon.rootObject.get();
        if (!obj || (icon.currentIndex == i && !forceUpdate)) continue;
        // Four columns 154 apart and rows 174 apart. Item 6 is in column 2 of row 1, so it goes to
        // x = -246 + 308 = 62 and y = 173 - 174 = -1.
        obj->transform().setLocalPosition({-246.0f + static_cast<float>(i % COLUMNS) * 154.0f,
                                           173.0f - static_cast<float>(i / COLUMNS) * ROW_HEIGHT, 0.0f});
        // Also recorded for places past the end of the list; such an index is at least total,
        // which OnClickIconBtn rejects.
        icon.currentIndex = i;
        if (i < total) {
            obj->setActive(true);
            // The icon may still carry the select frame of the item it showed before, so the frame
            // is set again for the new one.
            icon.SetSelectState(i == mCurrentSelectIdx);
            FillIcon(icon, static_cast<std::size_t>(i));
        } else {
            obj->setActive(false);
        }
    }
}

void UI_LuckyBagContent::UpdateSelectionDisplay() {
    kit::SetShown(mCancelBtn, mIsSelectMode);
    // In a preview Ok only closes the window, so it is enabled without a pick.
    if (!mIsSelectMode) {
        EnableBtn(mOkBtn.get(), true);
        return;
    }
    if (mCurrentSelectIdx >= static_cast<std::int32_t>(mBagContentList.size())) mCurrentSelectIdx = -1;
    for (const TIconObject& icon : mIconObjectAy)
        icon.SetSelectState(mCurrentSelectIdx >= 0 && icon.currentIndex == mCurrentSelectIdx);
    // Ok stays disabled until an item is picked, so select mode can only be confirmed with a
    // choice.
    EnableBtn(mOkBtn.get(), mCurrentSelectIdx >= 0);
}

void UI_LuckyBagContent::OnClickIconBtn(engine::SceneObject* btn) {
    // A preview shows the bag and picks nothing.
    if (!mIsSelectMode) return;
    const auto total = static_cast<std::int32_t>(mBagContentList.size());
    // Finds the pool icon that was tapped and takes the list index it shows at the moment. An
    // index outside the list leaves the earlier pick as it was.
    for (const TIconObject& icon : mIconObjectAy)
        if (icon.rootObject.get() == btn && icon.currentIndex >= 0 && icon.currentIndex < total)
            mCurrentSelectIdx = icon.currentIndex;
    UpdateSelectionDisplay();
}

// The pick is left in place for the caller to read after the window has closed.
void UI_LuckyBagContent::OnClickOkBtn(engine::SceneObject*) { CloseAndDestroy(); }

void UI_LuckyBagContent::OnClickCloseBtn(engine::SceneObject*) {
    // Cleared before closing, so a callback run by the hide reads -1 and can tell a cancel from a
    // choice.
    mCurrentSelectIdx = -1;
    CloseAndDestroy();
}

void UI_LuckyBagContent::update() {
    // Rows are recycled only during a drag. Without the force flag, a frame in which the first
    // index has not changed returns early and refills nothing.
    if (IsLoaded() && mScrollDragging) UpdateScrollObject(false);
}

ENGINE_METHODS(UI_LuckyBagContent, OnClickOkBtn, OnClickCloseBtn, OnClickIconBtn)
