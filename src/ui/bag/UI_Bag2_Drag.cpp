// The hold-and-slide selection of the two modes that choose many (materials, sale of cards and equipment), the
// auto-scroll near the grid's edges, and the per-frame step that keeps the cells seated after a scroll.

#include "app/StringUtil.h"
#include "data/GData.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/widgets/EventSystem.h"
#include "ui/bag/UI_Bag2.h"
#include "ui/kit/WidgetUtil.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace UI_Bag2_Drag_cpp {

constexpr float DRAG_SELECT_TRIG_TIME = 0.3f;
// Fractions of the viewport's height: a finger at 0.75 or above scrolls one way, at 0.25 or below
// the other, and the half between does not scroll. The speed is applied per step, without scaling
// by frame time.
constexpr float DRAG_AUTOSCROLL_UP = 0.75f;
constexpr float DRAG_AUTOSCROLL_DN = 0.25f;
constexpr float DRAG_AUTOSCROLL_SPEED = 0.1f;

// A cell's name read as a list position; false for any other object under the finger.
bool ReadsAsInt(const std::string& name, std::int32_t& out) {
    if (name.empty()) return false;
    // The number must fill the whole name: "12" is accepted, "12a" is not, though out already
    // holds 12 then. The caller has to look at the result before using out.
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), out);
    return ec == std::errc() && end == name.data() + name.size();
}

// Both waits compare with 0.3 as the single-precision constant it is, widened.
bool Elapsed(double since) {
    return GData::mGameSec - since > static_cast<double>(UI_Bag2_Drag_cpp::DRAG_SELECT_TRIG_TIME);
}

}  // namespace UI_Bag2_Drag_cpp

void UI_Bag2::OnPress_Box(engine::SceneObject* obj, bool pressed) {
    const bool gesture = mBagState == E_BagState::Strengthen2 || mBagState == E_BagState::Sell;
    if (gesture && obj) {
        const std::int32_t pos = StringUtil::ToInt(obj->name());
        if (pressed) {
            mGrid.mUpdateBoxStartTime = 0.0;
            Box_UpdateBoxSeat();
            switch (mBagKind) {
                case E_BagKind::CharacterBag:
                case E_BagKind::EquipmentBag_Atk:
                case E_BagKind::EquipmentBag_Def:
                    if (pos >= 0 && pos < BagCount()) {
                        // Materials and sales keep separate lists, and the direction must be read
                        // from the one DragSelectAt will change.
                        const std::vector<std::int32_t>& target =
                            mBagState == E_BagState::Strengthen2 && mBagKind == E_BagKind::CharacterBag
                                ? Get_SelectIndexS
                                : mSelection.mSelectIndex;
                        const std::int32_t index = EntryIndex(pos);
                        // The pressed cell sets the direction for the whole slide: starting on an
                        // unchosen cell only adds, starting on a chosen one only removes.
                        mDragSelect.mIsAdd = std::find(target.begin(), target.end(), index) == target.end();
                        mDragSelect.mDragStartSelIdx = pos;
                        mDragSelect.mDragSelectStartTime = GData::mGameSec;
                    }
                    break;
                default:
                    mDragSelect.mDragSelectStartTime = 0.0;
                    mDragSelect.mIsAdd = false;
                    break;
            }
        } else {
            mDragSelect.mDragSelectStartTime = 0.0;
            EnableBoxDragScrollView(true);
            // After a slide the release would also count as a click on the cell and act on it a
            // second time.
            if (mDragSelect.mIsDragSelect)
                if (engine::widgets::TouchInfo* touch = engine::widgets::eventSystem().currentTouch())
                    touch->suppressClick();
            // A hold that met at most one object and still rests on the pressed cell counts as a
            // long press. mTempHitObj is filled only once the hold has passed its wait, so a short
            // tap does not get here.
            if (mDragSelect.mIsDragSelCount <= 1 && mDragSelect.mTempHitObj.get() == obj) LongOnclick_Box(obj);
            mDragSelect.mDragStartSelIdx = -1;
            mGrid.mUpdateBoxStartTime = GData::mGameSec;
        }
    }
    // Runs on press and on release, in any state of the bag. It has to stay last, as the release
    // branch above still reads these fields.
    mDragSelect.mIsDragSelect = false;
    mGrid.mCanScroll = false;
    mDragSelect.mIsDragSelCount = 0;
    mDragSelect.mTempHitObj = nullptr;
    mDragSelect.mHitObj = nullptr;
}

bool UI_Bag2::OnBoxDragSelect(std::int32_t selIdx, bool isAdd) {
    engine::SceneObject* cell = nullptr;
    if (engine::SceneObject* seat = mGrid.DragBox_ObjectBoxSeat.get()) {
        const std::string name = std::to_string(selIdx);
        for (engine::SceneObject* child : seat->children())
            if (child->name() == name) {
                cell = child;
                break;
            }
    }
    // The cell may be null when no child carries that name; the choice still changes, only the
    // redraw is left out.
    return DragSelectAt(selIdx, cell, isAdd, true);
}

void UI_Bag2::OnBoxDragSelect(std::int32_t selIdx1, std::int32_t selIdx2, bool isAdd) {
    // Both ends are included in either direction, so cells a fast finger jumped over are taken
    // too. Repeating a range is harmless, as entries already in the wanted state are refused.
    // Sliding from 5 to 8 and back to 6 leaves 7 and 8 chosen.
    for (std::int32_t i = std::min(selIdx1, selIdx2); i <= std::max(selIdx1, selIdx2); ++i) OnBoxDragSelect(i, isAdd);
}

bool UI_Bag2::OnBoxDragSelect(engine::SceneObject* cell, bool isAdd) {
    if (!cell) return false;
    return DragSelectAt(StringUtil::ToInt(cell->name()), cell, isAdd, false);
}

bool UI_Bag2::DragSelectAt(std::int32_t pos, engine::SceneObject* cell, bool isAdd, bool checkList) {
    if (mBagState == E_BagState::Strengthen2) {
        if (mBagKind != E_BagKind::CharacterBag) return false;
        return ChangeMaterial(pos, cell, isAdd);
    }
    if (mBagState != E_BagState::Sell) return false;
    switch (mBagKind) {
        case E_BagKind::CharacterBag:
        case E_BagKind::EquipmentBag_Atk:
        case E_BagKind::EquipmentBag_Def: {
            // The cell-keyed form is also held to the list: its entry is read from it.
            (void)checkList;
            if (pos < 0 || pos >= BagCount() || Box_CheckBoxMask(pos)) return false;
            const std::int32_t index = EntryIndex(pos);
            auto found = std::find(mSelection.mSelectIndex.begin(), mSelection.mSelectIndex.end(), index);
            if (found != mSelection.mSelectIndex.end()) {
                if (isAdd) return false;
                mSelection.mSelectIndex.erase(found);
            } else {
                // The limit holds back adding only; removing works with a full selection.
                if (!isAdd || static_cast<std::int32_t>(mSelection.mSelectIndex.size()) >= SELL_MAX_COUNT) return false;
                mSelection.mSelectIndex.push_back(index);
            }
            break;
        }
        case E_BagKind::OtherItemBag:
        case E_BagKind::BeadIteamBag: {
            if (pos < 0 || pos >= static_cast<std::int32_t>(mList.mOtherBag.size())) return false;
            const std::int32_t index = mList.mOtherBag[static_cast<std::size_t>(pos)].Index;
            if (mSelection.mSelectIndex_Count.count(index)) {
                if (isAdd) return false;
                // The index stays behind in the order list, which SellRequest allows for by
                // skipping keys missing from the map.
                mSelection.mSelectIndex_Count.erase(index);
            } else {
                if (!isAdd || static_cast<std::int32_t>(mSelection.mSelectIndex_Count.size()) >= SELL_MAX_COUNT)
                    return false;
                // Nothing is chosen yet: the entry is made when the dialog is confirmed. The
                // result is still true.
                Open_Info_ItemQuantity(mList.mOtherBag[static_cast<std::size_t>(pos)], 2);
            }
            break;
        }
        default: return false;
    }
    if (cell) Box_UpdateBoxDataP(cell);
    Info_SellObjectA_MoneyUpdate();
    return true;
}

void UI_Bag2::StepDragSelect() {
    using UI_Bag2_Drag_cpp::Elapsed;
    if (mDragSelect.mDragSelectStartTime > 0.0 && Elapsed(mDragSelect.mDragSelectStartTime)) {
        // The first step past the wait only changes mode and makes the scroll view let go of the
        // finger; cells are chosen from the next step on.
        if (!mDragSelect.mIsDragSelect) {
            mDragSelect.mIsDragSelect = true;
            EnableBoxDragScrollView(false);
            if (engine::ScrollView* view = mGrid.DragBox_ScrollView.get()) view->press(false);
        } else {
            if (mGrid.mCanScroll) {
                const engine::Input& in = engine::input();
                const engine::Touch* touch = in.touch(0);
                engine::Camera* camera = WidgetUtil::CameraFor2DUI();
                if (touch && camera) {
                    const float y = camera->screenToViewportPoint({touch->position.x, touch->position.y, 0.0f}).y;
                    engine::ScrollView* view = mGrid.DragBox_ScrollView.get();
                    if (view && y >= UI_Bag2_Drag_cpp::DRAG_AUTOSCROLL_UP) {
                        view->scroll(UI_Bag2_Drag_cpp::DRAG_AUTOSCROLL_SPEED);
                        mGrid.mUpdateBoxStartTime = GData::mGameSec;
                    } else if (view && y <= UI_Bag2_Drag_cpp::DRAG_AUTOSCROLL_DN) {
                        view->scroll(-UI_Bag2_Drag_cpp::DRAG_AUTOSCROLL_SPEED);
                        mGrid.mUpdateBoxStartTime = GData::mGameSec;
                    }
                }
            }
            mDragSelect.mTempHitObj = engine::widgets::eventSystem().hoveredObject();
            engine::SceneObject* hit = mDragSelect.mTempHitObj.get();
            // The last object is remembered, so resting on a cell handles it once. An object whose
            // name is no number still raises the count but chooses nothing.
            if (hit && hit != mDragSelect.mHitObj.get()) {
                mDragSelect.mHitObj = hit;
                ++mDragSelect.mIsDragSelCount;
                std::int32_t n = 0;
                if (UI_Bag2_Drag_cpp::ReadsAsInt(hit->name(), n))
                    OnBoxDragSelect(mDragSelect.mDragStartSelIdx, n, mDragSelect.mIsAdd);
            }
        }
    }
    // A start time of 0 means off. Otherwise the cells are seated on each step until 0.3 seconds
    // have passed, including once more on the step that ends the period.
    if (mGrid.mUpdateBoxStartTime > 0.0) {
        if (Elapsed(mGrid.mUpdateBoxStartTime)) mGrid.mUpdateBoxStartTime = 0.0;
        Box_UpdateBoxSeat();
    }
}
