// The bead choice: a list of ten recycled rows over however many beads fit, each row moved to the bead it shows
// and refilled only when the window of beads in view passes it.

#include "app/SceneObjectUtil.h"
#include "engine/text/Utf.h"
#include "rules/GFunction.h"
#include "ui/bag/UI_Bag2.h"
#include "ui/bag/UI_EqMachining.h"

#include <string>

namespace UI_Bag2_Beads_cpp {

// The rows kept above and below the centred one.
constexpr std::int32_t BEAD_OBJ_TOP_OFFSET = 2;
// This count includes the centred row itself, so the window runs from n - 2 to n + 7, ten rows in
// all. Using it as the upper limit makes the last row land on the last bead: with 30 beads n stops
// at 22 and the window is 20 to 29.
constexpr std::int32_t BEAD_OBJ_BOTTOM_OFFSET = 8;

}  // namespace UI_Bag2_Beads_cpp

// Rows are filled by position in mOtherBag, so the filter and sort run before ResetBeadList;
// reordering the list afterwards would leave each row's dataIdx pointing at a different bead.
void UI_Bag2::SetBeadList() {
    if (engine::SceneObject* list = mBeadListPanel.mBeadListObj.get()) list->setActive(true);
    if (engine::SceneObject* grid = mGrid.mObjCardFrame.get()) grid->setActive(false);
    FilterCard_New(*mList.mCardFilter_new);
    CardSort(mList.mCardSort, mList.mCardSort_HTOL);
    ResetBeadList();
}

// Puts bead i in row i, which starts the rule UpdateBeadList relies on: a bead's row is its data
// index modulo ten. The last index of 0 is a value the clamp there never yields, so the first
// scroll always gets past its early return.
void UI_Bag2::ResetBeadList() {
    mBeadListPanel.mNowCenterBeadObjIdx = mBeadListPanel.mNowBeadDataIdx = mBeadListPanel.mLastBeadDataIdx = 0;
    // The end marker goes to the height of the last bead, 29 gaps below the top for 30 beads,
    // before the view's bounds are invalidated.
    if (engine::Transform* end = mBeadListPanel.mTransBeadListButtom.get()) {
        engine::Vec3 at = end->localPosition();
        at.y = mBeadListPanel.mBeadDataCount > 0
                   ? mBeadListPanel.cBeadTopY -
                         static_cast<float>(mBeadListPanel.mBeadDataCount - 1) * mBeadListPanel.cBeadGapY
                   : mBeadListPanel.cBeadTopY;
        end->setLocalPosition(at);
    }
    for (std::int32_t i = 0; i < BeadListPanel::BEAD_LIST_OBJ_COUNT; ++i)
        SetBeadListData(i, i < mBeadListPanel.mBeadDataCount ? i : -1);
    if (engine::ScrollView* view = mBeadListPanel.mBeadListScrollView.get()) {
        view->invalidateBounds();
        view->resetPosition();
    }
    // Read after resetPosition, so both values hold the rewound offset and StepBeadList sees no
    // movement until the list really scrolls.
    if (engine::Panel* panel = mBeadListPanel.mPanBeadList.get())
        mBeadListPanel.mNowClipY = mBeadListPanel.mLastClipY = panel->clipOffset().y;
}

void UI_Bag2::StepBeadList() {
    // With ten beads or fewer each already has its own row, so nothing is recycled. The check also
    // keeps the upper limit in UpdateBeadList at 3 or more.
    if (mBagState != E_BagState::BeadSelect || !mBeadListPanel.mPanBeadList ||
        mBeadListPanel.mBeadDataCount <= BeadListPanel::BEAD_LIST_OBJ_COUNT)
        return;
    mBeadListPanel.mNowClipY = mBeadListPanel.mPanBeadList->clipOffset().y;
    if (mBeadListPanel.mNowClipY != mBeadListPanel.mLastClipY) UpdateBeadList();
    mBeadListPanel.mLastClipY = mBeadListPanel.mNowClipY;
}

void UI_Bag2::UpdateBeadList() {
    if (mBeadListPanel.cBeadGapY == 0.0f) return;
    // Whole gaps scrolled, with the fraction dropped: a gap of 100 and an offset 1250 below the
    // original gives 12. Pulling past the top gives a negative number, which the clamp raises to
    // 2.
    auto n =
        static_cast<std::int32_t>((mBeadListPanel.cOriClipY - mBeadListPanel.mNowClipY) / mBeadListPanel.cBeadGapY);
    if (n <= 1)
        n = UI_Bag2_Beads_cpp::BEAD_OBJ_TOP_OFFSET;
    else if (n > mBeadListPanel.mBeadDataCount - UI_Bag2_Beads_cpp::BEAD_OBJ_BOTTOM_OFFSET)
        n = mBeadListPanel.mBeadDataCount - UI_Bag2_Beads_cpp::BEAD_OBJ_BOTTOM_OFFSET;
    mBeadListPanel.mNowBeadDataIdx = n;
    if (n == mBeadListPanel.mLastBeadDataIdx) return;
    mBeadListPanel.mNowCenterBeadObjIdx = n % BeadListPanel::BEAD_LIST_OBJ_COUNT;
    for (mBeadListPanel.mBeadUpdateCnt = 0; mBeadListPanel.mBeadUpdateCnt < BeadListPanel::BEAD_LIST_OBJ_COUNT;
         ++mBeadListPanel.mBeadUpdateCnt) {
        const std::int32_t k = mBeadListPanel.mBeadUpdateCnt - UI_Bag2_Beads_cpp::BEAD_OBJ_TOP_OFFSET;
        mBeadListPanel.mBeadDIdx = n + k;
        if (mBeadListPanel.mBeadDIdx < 0 || mBeadListPanel.mBeadDIdx >= mBeadListPanel.mBeadDataCount) break;
        mBeadListPanel.mBeadOIdx = mBeadListPanel.mNowCenterBeadObjIdx + k;
        // Wraps the row number round the ring of ten. For n = 10 the centre is row 0, so bead 8 (k
        // = -2) goes to row 8; for n = 15 the centre is row 5, and bead 20 (k = 5) goes to row 0.
        if (mBeadListPanel.mBeadOIdx < 0) mBeadListPanel.mBeadOIdx += BeadListPanel::BEAD_LIST_OBJ_COUNT;
        if (mBeadListPanel.mBeadOIdx >= BeadListPanel::BEAD_LIST_OBJ_COUNT)
            mBeadListPanel.mBeadOIdx -= BeadListPanel::BEAD_LIST_OBJ_COUNT;
        // Rows still showing the right bead are left alone: going from n = 12 to 13 refills only
        // row 0, from bead 10 to bead 20.
        if (mBeadListPanel.mBeadItemObjListAy[static_cast<std::size_t>(mBeadListPanel.mBeadOIdx)].dataIdx !=
            mBeadListPanel.mBeadDIdx)
            SetBeadListData(mBeadListPanel.mBeadOIdx, mBeadListPanel.mBeadDIdx);
    }
    mBeadListPanel.mLastBeadDataIdx = n;
}

void UI_Bag2::SetBeadListData(std::int32_t objIdx, std::int32_t dataIdx) {
    if (objIdx < 0 || objIdx >= BeadListPanel::BEAD_LIST_OBJ_COUNT) return;
    TBeadListItem& row = mBeadListPanel.mBeadItemObjListAy[static_cast<std::size_t>(objIdx)];
    engine::SceneObject* obj = row.objRoot.get();
    // A hidden row also gets -1, which BeadOfRow passes on and both click handlers reject.
    if (dataIdx < 0 || dataIdx >= static_cast<std::int32_t>(mList.mOtherBag.size())) {
        if (obj) obj->setActive(false);
        row.dataIdx = -1;
        return;
    }
    ++mBeadListPanel.mBeadRowFills;
    const TItemData& bead = mList.mOtherBag[static_cast<std::size_t>(dataIdx)];
    const auto id = static_cast<std::uint16_t>(bead.ItemId);
    // Height follows the bead's index, not the row's, so a recycled row jumps to its new place:
    // bead 12 sits 12 gaps below the top.
    mBeadListPanel.mBeadObjY = mBeadListPanel.cBeadTopY - static_cast<float>(dataIdx) * mBeadListPanel.cBeadGapY;
    if (engine::Transform* at = row.transRoot.get()) {
        engine::Vec3 p = at->localPosition();
        p.y = mBeadListPanel.mBeadObjY;
        at->setLocalPosition(p);
    }
    if (engine::Label* name = row.lblBeadName.get()) name->setText(bead.Name());
    if (engine::Label* effect = row.lblBeadEffStr.get())
        effect->setText(GFunction::GetDecorationEffectStr(id, u"\n", {}));
    Texture2D_CharSet(id, row.imgMainTexture.get(), mBagKind);
    if (engine::Label* count = row.lblCount.get())
        count->setText(engine::text::toUtf16(std::to_string(bead.ItemCount)));
    if (engine::Sprite* rare = row.imgRare.get()) rare->setSpriteName(GFunction::GetRarityFrame(bead.Rarity2(), true));
    // Written even when no text comes back, since the row may still carry the mark of the bead it
    // showed before.
    if (engine::Label* mask = row.lblMask.get()) mask->setText(Box_CheckBoxForSelect(dataIdx).value_or(u""));
    if (engine::SceneObject* mask = row.objMask.get()) mask->setActive(Box_CheckBoxMask(dataIdx));
    row.dataIdx = dataIdx;
    if (obj) obj->setActive(true);
}

// The row number comes from the clicked object's name, and the row's dataIdx turns it into a list
// position. The result is -1 for a name outside the ten rows or for a hidden row.
std::int32_t UI_Bag2::BeadOfRow(engine::SceneObject* clickedObj) const {
    const std::int32_t r = SceneObjectUtil::GetIDFromObjName(engine::Ref<engine::SceneObject>(clickedObj));
    if (r < 0 || r >= BeadListPanel::BEAD_LIST_OBJ_COUNT) return -1;
    return mBeadListPanel.mBeadItemObjListAy[static_cast<std::size_t>(r)].dataIdx;
}

void UI_Bag2::ClickBeadListObj(engine::SceneObject* clickedObj) {
    const std::int32_t d = BeadOfRow(clickedObj);
    // The position is checked against the list again because it was stored when the row was
    // filled. A masked bead ignores the tap and the chooser stays open.
    if (d < 0 || d >= static_cast<std::int32_t>(mList.mOtherBag.size()) || Box_CheckBoxMask(d)) return;
    // SetBead receives the bead's own Index, not its position in the filtered list.
    UI_EqMachining::Inst()->SetBead(mList.mOtherBag[static_cast<std::size_t>(d)].Index);
    CloseChooser();
}

// Unlike a tap, a long press does not test the mask, so masked beads can still show their details.
// Here the list position d is passed on, and Index serves only as a condition.
void UI_Bag2::LongClickBeadListObj(engine::SceneObject* clickedObj) {
    const std::int32_t d = BeadOfRow(clickedObj);
    if (d < 0 || d >= static_cast<std::int32_t>(mList.mOtherBag.size())) return;
    if (mList.mOtherBag[static_cast<std::size_t>(d)].Index >= -1) Info_Details_Print(d, -99, nullptr);
}
