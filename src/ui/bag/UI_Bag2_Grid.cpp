// The bag's grid: 24 recycled cells over the list of the bag on screen, and what each cell shows.

#include "app/SceneObjectUtil.h"
#include "app/StringUtil.h"
#include "app/TransformUtil.h"
#include "engine/scene/World.h"
#include "engine/text/Utf.h"
#include "engine/widgets/EventListener.h"
#include "rules/GFunction.h"
#include "rules/texts/BagTexts.h"
#include "rules/texts/CommonTexts.h"
#include "ui/bag/UI_Bag2.h"
#include "ui/common/Com_LongClick.h"
#include "ui/kit/WidgetFind.h"
#include "ui/kit/WidgetSet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace UI_Bag2_Grid_cpp {

// Builds the cells, shifts them along the list as the seat scrolls and fills each from the entry
// at its position. A cell's object name is its list position, so a step that moves a cell renames
// it first and then refills it. Drags and update() both run Box_UpdateBoxSeat, which does that
// shifting. Box_CreatTemplateBox has to run before them, since it creates the cells and the widget
// records that Box_UpdateBoxDataP looks up. That method picks the entry by mBagKind and leaves
// sort text, state bar, comparison icon and selection frame to helpers.
constexpr std::string_view BREAK_NO_HINT_PIC = "UIp_094a";
constexpr std::string_view BREAK_HINT_PIC = "UIp_094b";
constexpr std::string_view BREAK_FULL_HINT_PIC = "UIp_095b";

constexpr std::array<float, 4> kColumnX{-232.5f, -77.5f, 77.5f, 232.5f};
constexpr float kHalfRow = 77.5f;
// One full turn of the cells: 24 in 4 columns are 6 rows, and 6 * 155 = 930. It has to change with
// the cell count or row height, or moved cells would land between rows.
constexpr float kPeriodY = 930.0f;
constexpr float kStartY = 73.0f;
// End marker height for a short list: 73 - 750 = -677, so the two formulas in
// Box_SetStartAndEndObject meet exactly at a height of 750.
constexpr float kEndMin = -677.0f;
constexpr float kShortestRange = 750.0f;

void SetLocalY(engine::SceneObject& obj, float y) {
    engine::Vec3 p = obj.transform().localPosition();
    p.y = y;
    obj.transform().setLocalPosition(p);
}

// The name starts as 0 to 23 and changes in steps of 24, so it can be negative while the list is
// pulled past its top.
std::int32_t CellPosition(const engine::SceneObject& cell) { return StringUtil::ToInt(cell.name()); }

std::u16string Decimal(std::int64_t v) { return engine::text::toUtf16(std::to_string(v)); }

// The class pictures by class, named once: a scroll names one for every cell it refills.
std::string_view ProfessionPic(std::int32_t profession) {
    // Filled on the first call and kept until the program ends, which is what keeps the returned
    // string_view valid.
    static const std::array<std::string, 7> kNames = [] {
        std::array<std::string, 7> names;
        for (std::int32_t i = 0; i < 7; ++i) names[static_cast<std::size_t>(i)] = GFunction::GetProfessionPic(i);
        return names;
    }();
    return profession >= 0 && profession < 7 ? std::string_view(kNames[static_cast<std::size_t>(profession)])
                                             : std::string_view();
}

}  // namespace UI_Bag2_Grid_cpp

// ---- building the cells ----

UI_Bag2::mBox4in1 UI_Bag2::BindBox(engine::SceneObject* cell) const {
    // Looks the widgets up by name once per cell, so a refill needn't search for them again. The
    // cell must not be null, as its component is read directly.
    mBox4in1 r;
    r.rootObject = cell;
    r.rarFrame = FindUnder<engine::Sprite>(cell, "RaritySprite");
    r.sortText = FindUnder<engine::Label>(cell, "Sort_Text");
    r.lockSprite = FindUnder<engine::Sprite>(cell, "Lock");
    r.jobSprite = FindUnder<engine::Sprite>(cell, "Profession");
    r.objReform1 = FindUnder(cell, "Reform1");
    r.objReform2 = FindUnder(cell, "Reform2");
    r.typeSprite = FindUnder<engine::Sprite>(cell, "S_Type");
    r.countObject = FindUnder(cell, "CountObject");
    r.countText = FindUnder<engine::Label>(r.countObject.get(), "Count");
    r.mainCharTexture = FindUnder<engine::TextureWidget>(cell, "MainPicture");
    r.breakMaxLvHint = FindUnder<engine::Sprite>(cell, "BreakUp");
    r.stateBarObject = FindUnder(cell, "StateBar");
    // Three different labels are called StateBarText, under StateBar, MaskObject and WeaponObject.
    // Each is searched under its own parent, because the name alone can't tell them apart.
    r.stateBarLab = FindUnder<engine::Label>(r.stateBarObject.get(), "StateBarText");
    r.maskSprite = FindUnder<engine::Sprite>(cell, "MaskObject");
    r.maskLab = FindUnder<engine::Label>(FindUnder(cell, "MaskObject"), "StateBarText");
    r.selectSprite = FindUnder<engine::Sprite>(cell, "SelectFrame");
    r.unMaskObj = FindUnder(cell, "WeaponObject");
    r.lblUnMaskMsg = FindUnder<engine::Label>(r.unMaskObj.get(), "StateBarText");
    r.specialRootObject = FindUnder(cell, "SpecialSpriteObject");
    r.specialSpriteObject = FindUnder<engine::Sprite>(r.specialRootObject.get(), "SpecialSprite");
    r.specialTextObject = FindUnder<engine::Label>(r.specialRootObject.get(), "SpecialLabel");
    r.mLiftingIcon = FindUnder<engine::Sprite>(cell, "Lifting");
    r.dragScrollView = cell->getComponent<engine::DragScrollView>();
    return r;
}

// Rebuilds the grid from nothing and names the cells 0, 1, 2 and so on. They come out unfilled, so
// a fill such as Box_UpdateDataAllBox has to follow. Cell 6 lands in column 6 % 4 = 2, row 6 / 4 =
// 1.
void UI_Bag2::Box_CreatTemplateBox() {
    // Switched off before the clean because Box_SetStartAndEndObject accepts just active children
    // as markers: an old Start or End still listed under the seat is then passed over.
    if (engine::SceneObject* seat = mGrid.DragBox_ObjectBoxSeat.get())
        for (engine::SceneObject* old : seat->children()) old->setActive(false);
    TransformUtil::CleanAllChild(mGrid.DragBox_ObjectBoxSeat);
    mGrid.mBoxUIObejct.clear();
    if (mList.mBoxSortKind != BoxSort::FourIn) return;
    mGrid.mBoxObject.clear();
    engine::SceneObject* seat = mGrid.DragBox_ObjectBoxSeat.get();
    engine::SceneObject* cellTemplate = mGrid.m4In_TemplateBox.get();
    if (!seat || !cellTemplate) return;
    // These modes listen to press and release, the others to a long click, never both. Selling
    // from an item bag belongs to the others, as it isn't named here.
    const bool press = mBagState == E_BagState::Strengthen2 ||
                       (mBagState == E_BagState::Sell &&
                        (mBagKind == E_BagKind::CharacterBag || mBagKind == E_BagKind::EquipmentBag_Atk ||
                         mBagKind == E_BagKind::EquipmentBag_Def));
    // The handlers keep a Ref and ask it for the bag at each event, so an event that arrives after
    // the bag is gone does nothing.
    engine::Ref<UI_Bag2> self(this);
    for (std::int32_t i = 0; i < BOX_COUNT; ++i) {
        engine::SceneObject* cell = engine::scene::instantiate(*cellTemplate, seat, false);
        cell->setActive(true);
        engine::EventListener& events = engine::EventListener::get(*cell);
        // Dragging across the cells scrolls like dragging the panel.
        events.onDrag = [self](engine::SceneObject* obj, engine::Vec2 delta) {
            if (UI_Bag2* live = self.get()) live->Box_DragEvent_BosSeatUpdate(obj, delta);
        };
        events.onClick = [self](engine::SceneObject* obj) {
            if (UI_Bag2* live = self.get()) live->Onclick_Box(obj);
        };
        if (press) {
            events.onPress = [self](engine::SceneObject* obj, bool pressed) {
                if (UI_Bag2* live = self.get()) live->OnPress_Box(obj, pressed);
            };
        } else if (Com_LongClick* longClick = G_EventLongClick::Get(*cell)) {
            longClick->onLongClick = [self](engine::SceneObject* obj) {
                if (UI_Bag2* live = self.get()) live->LongOnclick_Box(obj);
            };
        }
        cell->setName(std::to_string(i));
        mGrid.mBoxObject.emplace_back(cell);
        mGrid.mBoxUIObejct.push_back(BindBox(cell));
        cell->transform().setLocalPosition({UI_Bag2_Grid_cpp::kColumnX[static_cast<std::size_t>(i % 4)],
                                            -m4In_High * static_cast<float>(i / 4), 0.0f});
        cell->transform().setLocalScale({1.0f, 1.0f, 1.0f});
    }
}

// Places two marker objects that give the scroll view its content height, since the recycled cells
// cover just part of a long list. Start and End are not positions: rows are counted when both are
// -1, and any other pair starts the count at 0.
void UI_Bag2::Box_SetStartAndEndObject(float Start, float End, bool isForce) {
    engine::SceneObject* seat = mGrid.DragBox_ObjectBoxSeat.get();
    engine::SceneObject* markerTemplate = FindUnder(mGrid.TemplateObject.get(), "StartObject");
    // Reuses the last active child of that name, unless isForce asks for a new one. Gives null
    // when none exists and none can be made.
    auto marker = [&](std::string_view name) -> engine::SceneObject* {
        engine::SceneObject* found = nullptr;
        if (seat)
            for (engine::SceneObject* child : seat->children())
                if (child->name() == name && child->activeSelf()) found = child;
        if ((isForce || !found) && seat && markerTemplate) {
            found = engine::scene::instantiate(*markerTemplate, seat, false);
            found->setName(std::string(name));
            found->setActive(true);
            found->transform().setLocalScale({1.0f, 1.0f, 1.0f});
        }
        return found;
    };
    engine::SceneObject* start = marker("Start");
    engine::SceneObject* end = marker("End");
    // 32 bits: a 16-bit height wraps past 844 entries and the end of the list could no longer be reached.
    std::int32_t rows = 0;
    if (Start == -1.0f && End == -1.0f && mList.mBoxSortKind == BoxSort::FourIn)
        rows = static_cast<std::int32_t>(std::ceil(static_cast<double>(BagCount()) * 0.25));
    if (mBagState == E_BagState::CharSeachTeamSetting || mBagState == E_BagState::Strengthen2 ||
        mBagState == E_BagState::SpeedWear || mBagState == E_BagState::Sell)
        ++rows;
    if (mList.mBoxSortKind != BoxSort::FourIn) return;
    const std::int32_t h = rows * static_cast<std::int32_t>(m4In_High);
    if (start) start->transform().setLocalPosition({0.0f, UI_Bag2_Grid_cpp::kStartY, 0.0f});
    if (end) {
        // With rows of 155, 4 rows make 620, less than 750, and End rests at -677. 6 rows make
        // 930, and End goes to 73 - 930 = -857.
        const float y = -static_cast<float>(h) > -UI_Bag2_Grid_cpp::kShortestRange
                            ? UI_Bag2_Grid_cpp::kEndMin
                            : UI_Bag2_Grid_cpp::kStartY - static_cast<float>(h);
        end->transform().setLocalPosition({0.0f, y, 0.0f});
    }
    if (engine::ScrollView* view = mGrid.DragBox_ScrollView.get()) view->invalidateBounds();
}

// The clip offset takes the opposite sign of the seat's height, which keeps the clipped window
// still while the content moves under it; one without the other would carry the window along. In
// the FourIn grid 0 is replaced by the default height.
void UI_Bag2::Box_SetBrowseHeigh(float Heigh) {
    if (Heigh == 0.0f && mList.mBoxSortKind == BoxSort::FourIn) Heigh = GridPanel::m4In_PanHeight;
    engine::SceneObject* seat = mGrid.DragBox_ObjectBoxSeat.get();
    if (!seat) return;
    UI_Bag2_Grid_cpp::SetLocalY(*seat, Heigh);
    if (engine::Panel* panel = seat->getComponent<engine::Panel>()) panel->setClipOffset({0.0f, -Heigh});
}

// One pass over the cells. A cell moves by at most one period per call, so a long jump needs
// several calls. mLastPassMoved and mLastPassSeatY tell update() whether the cells have settled
// for the seat's present height.
void UI_Bag2::Box_UpdateBoxSeat() {
    // While this is unset, update() stops before it touches the cells.
    mCheckSavePage = true;
    if (mList.mBoxSortKind != BoxSort::FourIn) return;
    ++mGrid.mSeatPasses;
    engine::SceneObject* seat = mGrid.DragBox_ObjectBoxSeat.get();
    if (!seat) return;
    mGrid.mLastPassSeatY = seat->transform().localPosition().y;
    mGrid.mLastPassMoved = false;
    for (const engine::Ref<engine::SceneObject>& ref : mGrid.mBoxObject) {
        engine::SceneObject* cell = ref.get();
        if (!cell) continue;
        const float y = cell->transform().localPosition().y;
        const float s = seat->transform().localPosition().y;
        std::int32_t step = 0;
        // y + s is the cell's height within the window. Above 76.5 it has left at the top and goes
        // below the others; under the lower limit it goes back up. Cell 0 at y = 0 with the seat
        // at 100 gives 0 > 77.5 - 100 - 1 = -23.5, so it becomes cell 24 at y = -930.
        if (y > UI_Bag2_Grid_cpp::kHalfRow - s - 1.0f)
            step = 1;
        else if (y < -GridPanel::C_DragBoxSizeY - s - UI_Bag2_Grid_cpp::kHalfRow + 1.0f)
            step = -1;
        if (step == 0) continue;
        mGrid.mLastPassMoved = true;
        const std::int32_t n = UI_Bag2_Grid_cpp::CellPosition(*cell) + step * BOX_COUNT;
        cell->setName(std::to_string(n));
        UI_Bag2_Grid_cpp::SetLocalY(*cell, y - static_cast<float>(step) * UI_Bag2_Grid_cpp::kPeriodY);
        // A position before the start has no entry. The cell stays in the rotation with its card
        // off and comes back on once its position is 0 or more.
        if (n < 0) {
            Box_BoxSetActive(cell, false);
        } else if (engine::SceneObject* card = FindUnder(cell, "CardObject"); card && !card->activeSelf()) {
            Box_BoxSetActive(cell, true);
        }
        Box_UpdateBoxDataP(cell);
    }
}

void UI_Bag2::update() {
    // Only drags run the pass; the scroll view's spring back from past an end moves the content without one, and
    // would leave the cells where the overshoot put them.
    StepBeadList();
    engine::SceneObject* seat = mGrid.DragBox_ObjectBoxSeat.get();
    if (!seat || mGrid.mBoxObject.empty() || !mCheckSavePage) return;
    StepDragSelect();
    // A reopen far down a long list is more periods away than a build's ten passes reach.
    const std::int32_t most = BagCount() / BOX_COUNT + 2;
    for (std::int32_t i = 0;
         i < most && (mGrid.mLastPassMoved || seat->transform().localPosition().y != mGrid.mLastPassSeatY); ++i)
        Box_UpdateBoxSeat();
}

// Ten passes cover a jump of up to ten periods, or 240 positions. A pass that finds nothing to
// move merely compares heights.
void UI_Bag2::Box_SeatUpdateAll() {
    for (std::int32_t i = 0; i < 10; ++i) Box_UpdateBoxSeat();
}

void UI_Bag2::Box_UpdateDataAllBox() {
    for (const engine::Ref<engine::SceneObject>& ref : mGrid.mBoxObject)
        if (engine::SceneObject* cell = ref.get()) Box_UpdateBoxDataP(cell);
}

// boxIdx counts cells, not list entries: after a scroll, cell 0 may show position 24. An index out
// of range is ignored.
void UI_Bag2::Box_UpdateBoxDataP(std::int32_t boxIdx) {
    if (boxIdx < 0 || boxIdx >= static_cast<std::int32_t>(mGrid.mBoxObject.size())) return;
    Box_UpdateBoxDataP(mGrid.mBoxObject[static_cast<std::size_t>(boxIdx)].get());
}

// While mIsDragSelect is set, this starts no pass and leaves both timers alone; update() still
// follows any movement of the seat. An ordinary drag shifts the cells at once and sets the timers
// back to zero.
void UI_Bag2::Box_DragEvent_BosSeatUpdate(engine::SceneObject*, engine::Vec2) {
    if (!mDragSelect.mIsDragSelect) {
        Box_UpdateBoxSeat();
        mDragSelect.mDragSelectStartTime = 0.0;
        mGrid.mUpdateBoxStartTime = 0.0;
    }
    mGrid.mCanScroll = true;
}

void UI_Bag2::EnableBoxDragScrollView(bool isEnable) {
    for (const mBox4in1& r : mGrid.mBoxUIObejct)
        if (engine::DragScrollView* drag = r.dragScrollView.get()) drag->setEnabled(isEnable);
}

// Hides a cell without switching off its root: the collider stops and CardObject goes off.
// Box_UpdateBoxDataP relies on the active root to show the special cell.
void UI_Bag2::Box_BoxSetActive(engine::SceneObject* Box, bool Swi) {
    if (!Box) return;
    if (engine::Collider* collider = Box->getComponent<engine::Collider>()) collider->setEnabled(Swi);
    if (engine::SceneObject* card = FindUnder(Box, "CardObject"); card && card->activeSelf() != Swi)
        card->setActive(Swi);
}

// Gives a copy, so writing to it doesn't reach the stored record, and an unknown cell gives an
// empty one. Use Box_BoxUISearchIndex to change a record.
UI_Bag2::mBox4in1 UI_Bag2::Box_BoxUISearch(engine::SceneObject* rootObject) const {
    const std::int32_t at = Box_BoxUISearchIndex(rootObject);
    return at < 0 ? mBox4in1{} : mGrid.mBoxUIObejct[static_cast<std::size_t>(at)];
}

std::int32_t UI_Bag2::Box_BoxUISearchIndex(engine::SceneObject* rootObject) const {
    if (!rootObject) return -1;
    for (std::size_t i = 0; i < mGrid.mBoxUIObejct.size(); ++i)
        if (mGrid.mBoxUIObejct[i].rootObject.get() == rootObject) return static_cast<std::int32_t>(i);
    return -1;
}

// ---- one cell ----

void UI_Bag2::Box_UpdateBoxDataP(engine::SceneObject* boxObject) {
    // Fills one cell from the entry at its position. index steers the outcome: above 0 is a real
    // entry, -2 is the special placeholder, and -1 means that no entry was found, which leaves the
    // cell hidden.
    if (!boxObject) return;
    const std::int32_t p = UI_Bag2_Grid_cpp::CellPosition(*boxObject);
    if (mList.mBoxSortKind != BoxSort::FourIn) return;
    const std::int32_t recordAt = Box_BoxUISearchIndex(boxObject);
    if (recordAt < 0) return;
    mBox4in1& r = mGrid.mBoxUIObejct[static_cast<std::size_t>(recordAt)];
    // Cells are reused, so whatever just some entries show is hidden first. Otherwise a count or
    // reform mark of the previous entry would remain.
    if (engine::Sprite* type = r.typeSprite.get()) UI_Bag2_Grid_cpp::SetLocalY(type->object(), 111.0f);
    kit::SetShown(r.jobSprite, false);
    kit::SetShown(r.countObject, false);
    kit::SetShown(r.specialRootObject, false);
    kit::SetShown(r.typeSprite, false);
    kit::SetShown(r.objReform1, false);
    kit::SetShown(r.objReform2, false);
    // Checked before a list is indexed, as positions run below 0 and past the end. With 9 entries
    // and no scrolling, cells 9 to 23 are switched off here.
    if (p < 0 || p >= BagCount() || static_cast<std::int32_t>(mBagKind) > 4) {
        Box_BoxSetActive(boxObject, false);
        return;
    }
    const auto at = static_cast<std::size_t>(p);
    std::int32_t index = -1;
    std::int32_t rarity = 0;
    bool locked = false;
    std::uint16_t pictureId = 0;
    std::string kindPicture;
    // Shared by weapons and armour, whose records use the same field names. Rarity and type
    // picture come from different sources, so the caller passes them.
    auto equipment = [&](const auto& e, std::int32_t rare, std::string typePic) {
        index = e.Index;
        rarity = rare;
        locked = e.Lock;
        pictureId = e.EquipmentID;
        kindPicture = std::move(typePic);
        if (engine::Sprite* hint = r.breakMaxLvHint.get()) hint->setAlpha(0.0f);
        if (e.Level != 0) {
            // Equipment borrows the class sprite for its level picture and sets it 30 lower than a
            // character's class picture, at 81 instead of 111.
            kit::SetSprite(r.jobSprite, GFunction::GetEquipmentLevelSp(e.Level));
            if (engine::Sprite* job = r.jobSprite.get()) UI_Bag2_Grid_cpp::SetLocalY(job->object(), 81.0f);
            kit::SetShown(r.jobSprite, true);
        }
        // The first mark needs either slot, the second needs both: AddAble[0] = 0 with AddAble[4]
        // = 5 shows Reform1 alone.
        kit::SetShown(r.objReform1, e.AddAble[0] != 0 || e.AddAble[4] != 0);
        kit::SetShown(r.objReform2, e.AddAble[0] != 0 && e.AddAble[4] != 0);
    };
    switch (mBagKind) {
        case E_BagKind::CharacterBag: {
            const TCharacterData& c = mList.mCharacterBag[at];
            index = c.Index;
            rarity = c.BattleData().rareVal;
            locked = c.Lock;
            pictureId = c.CardID;
            if (engine::Sprite* hint = r.breakMaxLvHint.get()) {
                hint->setAlpha(1.0f);
                kit::SetSprite(r.breakMaxLvHint, c.Rank == 0   ? UI_Bag2_Grid_cpp::BREAK_NO_HINT_PIC
                                                 : c.Rank <= 4 ? UI_Bag2_Grid_cpp::BREAK_HINT_PIC
                                                               : UI_Bag2_Grid_cpp::BREAK_FULL_HINT_PIC);
            }
            kit::SetSprite(r.jobSprite,
                           UI_Bag2_Grid_cpp::ProfessionPic(GFunction::GetBattleCharData(c.CardID).occuType));
            if (engine::Sprite* job = r.jobSprite.get()) UI_Bag2_Grid_cpp::SetLocalY(job->object(), 111.0f);
            kit::SetShown(r.jobSprite, true);
            break;
        }
        case E_BagKind::EquipmentBag_Atk: {
            const TWeaponData& w = mList.mEquipWeaponBag[at];
            equipment(w, w.WeaponData().rareVal, GFunction::GetWeaponProfecionSpriteByID(w.EquipmentID, 1));
            break;
        }
        case E_BagKind::EquipmentBag_Def: {
            const TArmorData& a = mList.mEquipDefBag[at];
            equipment(a, a.ArmorData().rareVal, GFunction::GetDefSpriteNameByID(a.EquipmentID));
            break;
        }
        case E_BagKind::OtherItemBag:
        case E_BagKind::BeadIteamBag: {
            // Both item kinds read mOtherBag, which the filter refills for the kind on screen.
            // locked stays false, so the cell shows no lock.
            const TItemData& item = mList.mOtherBag[at];
            index = item.Index;
            rarity = item.Rarity2();
            pictureId = static_cast<std::uint16_t>(item.ItemId);
            kindPicture = GFunction::GetOtherSpriteNameByID(static_cast<std::uint16_t>(item.ItemId));
            if (engine::Sprite* hint = r.breakMaxLvHint.get()) hint->setAlpha(0.0f);
            kit::SetShown(r.countObject, true);
            kit::SetText(r.countText, UI_Bag2_Grid_cpp::Decimal(item.ItemCount));
            break;
        }
    }
    if (index == -1) {
        Box_BoxSetActive(boxObject, false);
        return;
    }
    if (index > 0) {
        Box_BoxSetActive(boxObject, true);
        kit::SetShown(r.lockSprite, locked);
        Texture2D_CharSet(pictureId, r.mainCharTexture.get(), mBagKind);
        kit::SetText(r.sortText, Box_SortTextControl(p));
        kit::SetSprite(r.rarFrame, GFunction::GetRarityFrame(rarity, true));
        if (!kindPicture.empty()) {
            kit::SetSprite(r.typeSprite, kindPicture);
            kit::SetShown(r.typeSprite, true);
        }
    } else {
        // This turns off card and collider together, and the special cell then gets its collider
        // back so that it can be tapped without a card. In the other order the tap would be lost.
        Box_BoxSetActive(boxObject, false);
        if (index == -2) {
            if (engine::Collider* collider = boxObject->getComponent<engine::Collider>()) collider->setEnabled(true);
            kit::SetShown(r.specialRootObject, true);
            kit::SetText(r.specialTextObject, GFunction::GetCommStr(BagTexts::SpecialCell));
        }
    }
    Box_StateBarKindPrint(r);
    Box_LiftingIcon(r);
    kit::SetShown(r.selectSprite, Box_ChouseFrameControl(p));
    r.index = index;
}

// The cases for characters have to match SortCharacters, so that the text shows the value being
// sorted: sort 4 orders by stat 1 and shows stat 1, sort 7 uses stat 0. Sort 1 orders by serial
// but shows the level.
std::u16string UI_Bag2::Box_SortTextControl(std::int32_t BoxIndex) const {
    using UI_Bag2_Grid_cpp::Decimal;
    if (BoxIndex < 0 || BoxIndex >= BagCount()) return u"";
    const auto at = static_cast<std::size_t>(BoxIndex);
    switch (mBagKind) {
        case E_BagKind::CharacterBag: {
            const TCharacterData& c = mList.mCharacterBag[at];
            auto stat = [&](std::uint8_t kind) {
                return Decimal(GFunction::GetCharData(kind, GFunction::GetBattleCharData(c.CardID), c.Level, c.Rank));
            };
            switch (mList.mCardSort) {
                case 1:
                case 8: return GFunction::GetCommStr(CommonTexts::Level) + Decimal(c.Level);
                case 4: return stat(1);
                case 5: return stat(2);
                case 6: return stat(3);
                case 7: return stat(0);
                case 13: return Decimal(GFunction::GetCharBattleVal(c));
                case 14: return Decimal(c.Rank);
                default: return u"";
            }
        }
        case E_BagKind::EquipmentBag_Atk:
            return mList.mCardSort == 4 ? Decimal(mList.mEquipWeaponBag[at].NowAtk()) : u"";
        case E_BagKind::EquipmentBag_Def: return mList.mCardSort == 5 ? Decimal(mList.mEquipDefBag[at].NowDef()) : u"";
        default: return u"";
    }
}

// The mask wins over the rest: bar and unmasked message appear only without it, and the state text
// then moves from the bar to the mask's label.
void UI_Bag2::Box_StateBarKindPrint(const mBox4in1& r) {
    engine::SceneObject* cell = r.rootObject.get();
    if (!cell) return;
    const std::int32_t p = UI_Bag2_Grid_cpp::CellPosition(*cell);
    if (p < 0 || p >= BagCount()) return;
    const std::optional<std::u16string> s = Box_CheckBoxForSelect(p);
    const bool m = Box_CheckBoxMask(p);
    kit::SetShown(r.stateBarObject, s.has_value() && !m);
    kit::SetShown(r.maskSprite, m);
    if (s && !m) kit::SetText(r.stateBarLab, *s);
    // Written even when there is no text, so a reused cell doesn't keep the words of an earlier
    // entry.
    if (m) kit::SetText(r.maskLab, s ? *s : u"");
    if (!m) {
        const std::optional<std::u16string> t = Box_ChkUnMaskMsg(p);
        const bool hint = t && !t->empty();
        kit::SetShown(r.unMaskObj, hint);
        if (hint) kit::SetText(r.lblUnMaskMsg, *t);
    } else {
        kit::SetShown(r.unMaskObj, false);
    }
}

// Goes by the entry's Index, not its position, so the frame follows the entry through a new sort.
// The source depends on the mode, and in SpeedWear slot 0 of the outfit is the weapon and the
// later slots are armour.
bool UI_Bag2::Box_ChouseFrameControl(std::int32_t indexA) const {
    if (indexA < 0 || indexA >= BagCount()) return false;
    const auto at = static_cast<std::size_t>(indexA);
    auto selected = [&](std::int32_t index) {
        return std::find(mSelection.mSelectIndex.begin(), mSelection.mSelectIndex.end(), index) !=
               mSelection.mSelectIndex.end();
    };
    const auto& outfit = Get_SaveCharData().EquipmentIndex;
    switch (mBagKind) {
        case E_BagKind::CharacterBag: {
            const std::int32_t index = mList.mCharacterBag[at].Index;
            if (mBagState == E_BagState::Sell) return selected(index);
            if (mBagState == E_BagState::Strengthen2)
                return std::find(Get_SelectIndexS.begin(), Get_SelectIndexS.end(), index) != Get_SelectIndexS.end();
            return false;
        }
        case E_BagKind::EquipmentBag_Atk: {
            const std::int32_t index = mList.mEquipWeaponBag[at].Index;
            if (mBagState == E_BagState::SpeedWear) return index == outfit[0];
            return mBagState == E_BagState::Sell && selected(index);
        }
        case E_BagKind::EquipmentBag_Def: {
            const std::int32_t index = mList.mEquipDefBag[at].Index;
            if (mBagState == E_BagState::SpeedWear)
                return std::find(outfit.begin() + 1, outfit.end(), index) != outfit.end();
            return mBagState == E_BagState::Sell && selected(index);
        }
        case E_BagKind::OtherItemBag:
        case E_BagKind::BeadIteamBag:
            return mBagState == E_BagState::Sell && mSelection.mSelectIndex_Count.count(mList.mOtherBag[at].Index) != 0;
    }
    return false;
}

void UI_Bag2::Box_LiftingIcon(const mBox4in1& r) {
    engine::SceneObject* cell = r.rootObject.get();
    const bool equipment = mBagKind == E_BagKind::EquipmentBag_Atk || mBagKind == E_BagKind::EquipmentBag_Def;
    const bool comparing = mBagState == E_BagState::WAO_BattleChoose || mBagState == E_BagState::SpeedWear;
    const std::int32_t p = cell ? UI_Bag2_Grid_cpp::CellPosition(*cell) : -1;
    if (!equipment || !comparing || p < 0 || p >= BagCount()) {
        kit::SetShown(r.mLiftingIcon, false);
        return;
    }
    const auto at = static_cast<std::size_t>(p);
    const bool weapon = mBagKind == E_BagKind::EquipmentBag_Atk;
    const std::uint16_t wornId = weapon ? mPort.mPort_Weapon.EquipmentID : mPort.mPort_Armor.EquipmentID;
    if (wornId == 0) {
        kit::SetSprite(r.mLiftingIcon, "UIp_129a");
        kit::SetShown(r.mLiftingIcon, true);
        return;
    }
    const std::int32_t wornIndex = weapon ? mPort.mPort_Weapon.Index : mPort.mPort_Armor.Index;
    const std::int32_t entryIndex = weapon ? mList.mEquipWeaponBag[at].Index : mList.mEquipDefBag[at].Index;
    if (wornIndex == entryIndex) kit::SetShown(r.mLiftingIcon, false);
    const std::int32_t worn = weapon ? mPort.mPort_Weapon.NowAtk() : mPort.mPort_Armor.NowDef();
    const std::int32_t entry = weapon ? mList.mEquipWeaponBag[at].NowAtk() : mList.mEquipDefBag[at].NowDef();
    if (worn == entry) {
        kit::SetShown(r.mLiftingIcon, false);
        return;
    }
    // Worn 120 against an entry of 150 gives UIp_129a, against 90 gives UIp_129b. Equal values
    // were hidden above, and an empty slot showed UIp_129a without comparing.
    kit::SetSprite(r.mLiftingIcon, worn < entry ? "UIp_129a" : "UIp_129b");
    kit::SetShown(r.mLiftingIcon, true);
}

// Shows a cached picture at once, otherwise starts a load. Each kind has its own cache, so equal
// ids of different kinds don't collide. Pictures are read from the caches here, not added.
void UI_Bag2::Texture2D_CharSet(std::uint16_t charId, engine::TextureWidget* uiTex, E_BagKind bagKind) {
    for (std::optional<TextureCache>* cache : {&mDic_CharTexture2D_Save, &mDic_WeaponTexture2D_Save,
                                               &mDic_EquipmentTexture2D_Save, &mDic_ItemTexture2D_Save})
        if (!cache->has_value()) cache->emplace();
    TextureCache* cache = nullptr;
    std::string name;
    switch (bagKind) {
        case E_BagKind::CharacterBag: cache = &*mDic_CharTexture2D_Save; break;
        case E_BagKind::EquipmentBag_Atk: cache = &*mDic_WeaponTexture2D_Save; break;
        case E_BagKind::EquipmentBag_Def: cache = &*mDic_EquipmentTexture2D_Save; break;
        case E_BagKind::OtherItemBag:
        case E_BagKind::BeadIteamBag: cache = &*mDic_ItemTexture2D_Save; break;
    }
    if (!cache) return;
    if (const auto hit = cache->find(charId); hit != cache->end()) {
        if (uiTex) uiTex->mainTexture = hit->second;
        return;
    }
    if (charId == 0 || !uiTex) return;
    switch (bagKind) {
        case E_BagKind::CharacterBag: name = engine::text::toUtf8(GFunction::GetCharHeadPicName(charId)); break;
        case E_BagKind::EquipmentBag_Atk: name = GFunction::GetWeaponHeadPicName(charId); break;
        case E_BagKind::EquipmentBag_Def: name = GFunction::GetArmorHeadPicName(charId); break;
        default: name = GFunction::GetItemHeadPicName(charId); break;
    }
    if (name.empty()) return;
    // Set before the load starts. If the cell is reused meanwhile and needs another load, the new
    // name replaces this one, so the widget tells which picture it asked for last.
    uiTex->wantedName = name;
    // The task gets a Ref, not the raw pointer, because the load can outlast the widget.
    FrameTaskManager::StartFrameTaskEx(Texture2DSet(name, charId, engine::Ref<engine::TextureWidget>(uiTex), bagKind),
                                       true);
}
