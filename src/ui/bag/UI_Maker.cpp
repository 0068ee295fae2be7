// The crafting screen's recipe list: tabs, the filter and sort of each tab's saved page, and five recycled rows.

#include "ui/bag/UI_Maker.h"

#include "ui/bag/UI_MakerParts.h"
#include "ui/kit/WidgetSet.h"

#include "app/GConst.h"
#include "app/SceneObjectUtil.h"
#include "app/StringUtil.h"
#include "engine/scene/World.h"
#include "engine/text/Utf.h"
#include "engine/widgets/EventListener.h"
#include "res/GTextureSys.h"
#include "rules/GFunction.h"
#include "ui/frame/UI_CommonUI.h"
#include "ui/frame/UI_FilterSortCommon.h"
#include "ui/system/UI_Help.h"

#include <algorithm>
#include <string>

namespace UI_Maker_cpp {

// A row centred at y reaches from y - 110 to y + 110 in the seat's coordinates.
constexpr float kHalfRow = 110.0f;
constexpr float kPanelY = -110.0f;
constexpr float kStartY = 110.0f;
// Place of the end marker for a list too short to fill the panel, which keeps the scroll area at a
// fixed minimum length.
constexpr float kShortEndY = -640.0f;
constexpr std::uint16_t kFilterAll = 99;
// Filter values below 20 name a kind, the others a level with 50 added: 53 stands for level 3.
constexpr std::int32_t kLevelValueFrom = 20;
constexpr std::int32_t kLevelValueBase = 50;
// High to low by default. One empty filter group, which restricts nothing: the store keeps a default without groups
// as the plain low-to-high setting.
const TSortFilterDataSave kDefaultSort{1, true, {{}}};

using namespace UI_MakerParts;

// Colour tags put before a number: the first for an amount that falls short, the second for one
// that suffices.
constexpr std::u16string_view ShortfallText(bool shortOf) { return shortOf ? u"[FF5858]" : u"[D2FEFE]"; }

void SetLocal(engine::SceneObject& obj, float y) { obj.transform().setLocalPosition({0.0f, y, 0.0f}); }

// A row's name is its index in the shown list, and the recycling, drawing and click code reads it
// back from there. Renaming a row therefore changes which recipe it stands for.
std::int32_t RowIndex(const engine::SceneObject& row) { return StringUtil::ToInt(row.name()); }

// Whether any of a row at y in the seat shows through the list's clip while the seat is at p. A row wholly outside it
// is hidden: drawn, it changes no pixel, yet its texts still widen what a scrolled frame redraws.
bool InView(float y, float p) {
    // In seat coordinates the view's top edge lies at -p and its bottom at -PanelHeigh - p. With p
    // = -110 the top is at 110, above row 0. Once p reaches 110, the row's lower edge at -110
    // meets the top at -110 and the row counts as out.
    return y - kHalfRow < -p && y + kHalfRow > -static_cast<float>(UI_Maker::PanelHeigh) - p;
}

}  // namespace UI_Maker_cpp

UI_Maker::UI_Maker() : PlayerMakerLevel(GData::LaboratoryLevel), itemQuantity_Count(1) {}

// ---- tabs and their data ----

std::u16string UI_Maker::ShortfallPrefix(bool shortOf) { return std::u16string(UI_Maker_cpp::ShortfallText(shortOf)); }

// Kinds other than armour and other items fall to the weapon table, as they do in Tab, KindValue,
// ProductName and FillProduct; these switches have to stay in step.
const std::vector<TMakerData>& UI_Maker::Source(E_BagKind kind) {
    switch (kind) {
        case E_BagKind::EquipmentBag_Def: return GData::mMaker_Armor;
        case E_BagKind::OtherItemBag: return GData::mMaker_Other;
        default: return GData::mMaker_Weapon;
    }
}

// Bundles pointers to the members of one tab, so that filtering, sorting and loading settings
// share one code path. Writing through them changes the screen's own lists and settings, although
// TTab itself is returned by value.
UI_Maker::TTab UI_Maker::Tab(E_BagKind kind) {
    switch (kind) {
        case E_BagKind::EquipmentBag_Def:
            return {&mArmorData, &mFilter_Armor, &mSort_Armor, &mSort_Armor_HS, ESortPage::Bag_Armor_Maker};
        case E_BagKind::OtherItemBag:
            return {&mOtherData, &mFilter_Other, &mSort_Other, &mSort_Other_HS, ESortPage::Bag_Other_Maker};
        default: return {&mWeaponData, &mFilter_Weapon, &mSort_Weapon, &mSort_Weapon_HS, ESortPage::Bag_Weapon_Maker};
    }
}

const std::vector<TMakerData>& UI_Maker::ShownList() const { return *Tab(mBagKind).shown; }

// Gives the number FilterCard compares with the kind part of a filter. Weapons and armour look it
// up by id, while other items carry it in the recipe.
std::int32_t UI_Maker::KindValue(const TMakerData& data, E_BagKind kind) {
    switch (kind) {
        case E_BagKind::EquipmentBag_Def: return GFunction::GetArmorData(data.MakerId).armorKind;
        case E_BagKind::OtherItemBag: return data.ItemKind;
        default: return GFunction::GetWeaponData(data.MakerId).WeaponKind_L();
    }
}

// Searches the full table and not the filtered list, so a recipe is found even while a filter
// hides it. An unknown id gives a default-made record, which the caller has to tell apart.
TMakerData UI_Maker::FindMakerById(std::uint16_t Id, E_BagKind kind) {
    const std::vector<TMakerData>& source = Source(kind);
    const auto it = std::find_if(source.begin(), source.end(), [Id](const TMakerData& r) { return r.MakerId == Id; });
    return it == source.end() ? TMakerData{} : *it;
}

UI_Maker::FilterList UI_Maker::MakeOneFilter(const std::vector<std::uint16_t>& filterData,
                                             const std::vector<std::uint16_t>& starFilterData) {
    return {filterData, starFilterData};
}

bool UI_Maker::Check_CanMake(const TMakerData& data, std::int32_t itemCount, bool skipPriceChk) const {
    if (itemCount < 1) return false;
    // The material list ends at the first id of 0; entries after it are not looked at.
    for (std::size_t i = 0; i < kMaterials && data.MaterialId[i] != 0; ++i)
        if (UI_Maker_cpp::HeldCount(data.MaterialId[i]) < data.MaterialCount[i]) return false;
    // The list passes true here, so a recipe the player cannot pay for stays listed and unmasked,
    // and its price is coloured instead.
    if (skipPriceChk) return true;
    // In 64 bits: a price times a quantity of thousands passes the 32-bit range, which must read as short.
    const std::int64_t total = std::max<std::int64_t>(0, static_cast<std::int64_t>(data.Cost) * itemCount);
    // The total is held to the 32-bit maximum before the cast: 3,000,000 times 2,000 is
    // 6,000,000,000 and is asked for as 4,294,967,295, where a bare cast would wrap to
    // 1,705,032,704.
    return GFunction::IsCoinEnough(static_cast<std::uint32_t>(std::min<std::int64_t>(total, UINT32_MAX)), nullptr);
}

// ---- building the list ----

void UI_Maker::Open_MakerList(E_BagKind kind) {
    // The order matters: the kind selects the lists the later steps read, the names go by index
    // and so need the sorted list, and the rows are drawn last from both.
    mBagKind = kind;
    FilterCard();
    CardSort();
    NameShownList();
    ReSetPanelHeigh();
}

std::u16string UI_Maker::ProductName(std::uint16_t id) const {
    switch (mBagKind) {
        case E_BagKind::EquipmentBag_Def: return GFunction::GetArmorName(id);
        case E_BagKind::OtherItemBag: return GFunction::GetItemName(id);
        default: return GFunction::GetWeaponName(id);
    }
}

void UI_Maker::NameShownList() {
    // Builds the names once per list, so a recycled row takes a finished string. Names and recipes
    // are matched by index alone; reordering the list without calling this would put wrong names
    // on the rows.
    const std::vector<TMakerData>& list = ShownList();
    mList.mShownNames.clear();
    mList.mShownNames.reserve(list.size());
    for (const TMakerData& r : list) mList.mShownNames.push_back(ProductName(r.MakerId));
}

std::u16string_view UI_Maker::ShownName(std::int32_t index) const {
    // The view points into mShownNames and holds until NameShownList fills it again; an index
    // outside the list gives an empty view.
    return index >= 0 && static_cast<std::size_t>(index) < mList.mShownNames.size()
               ? std::u16string_view(mList.mShownNames[static_cast<std::size_t>(index)])
               : std::u16string_view();
}

void UI_Maker::FilterCard() {
    const TTab tab = Tab(mBagKind);
    tab.shown->clear();
    std::vector<std::int32_t> kinds, levels;
    // The first group is split in two: {2, 53, 54} becomes kind 2 and levels 3 and 4, which lets
    // through recipes of kind 2 at level 3 or 4.
    if (!tab.filter->empty())
        for (std::uint16_t v : tab.filter->front()) {
            if (v < UI_Maker_cpp::kLevelValueFrom)
                kinds.push_back(v);
            else
                levels.push_back(static_cast<std::int32_t>(v) - UI_Maker_cpp::kLevelValueBase);
        }
    // An empty list restricts nothing, so a filter made of levels alone does not shut out the
    // kinds.
    const auto has = [](const std::vector<std::int32_t>& list, std::int32_t v) {
        return list.empty() || std::find(list.begin(), list.end(), v) != list.end();
    };
    for (const TMakerData& r : Source(mBagKind)) {
        // Recipes above the player's level are left out whatever the filter says.
        if (PlayerMakerLevel < r.MakerLevel) continue;
        if (!has(kinds, KindValue(r, mBagKind)) || !has(levels, r.MakerLevel)) continue;
        if (Check_SelectCanMake && !Check_CanMake(r, 1, true)) continue;
        tab.shown->push_back(r);
    }
    kit::SetShown(mList.mNoMakerTip.get(), tab.shown->empty());
    // The markers depend on the number of entries and not on their order, so they can be set
    // before CardSort.
    Box_SetStartAndEndObject();
}

void UI_Maker::CardSort() {
    const TTab tab = Tab(mBagKind);
    const std::uint8_t sortKind = *tab.sort;
    bool descending = *tab.sortHS;
    // Level is the key unless the saved kind picks another: 2 is rarity, 4 base attack on the
    // weapon tab, 5 base defence on the armour tab. The lambdas capture nothing, which lets them
    // share one plain function pointer.
    std::int32_t (*key)(const TMakerData&) = [](const TMakerData& r) -> std::int32_t { return r.MakerLevel; };
    if (sortKind == 2) {
        switch (mBagKind) {
            case E_BagKind::EquipmentBag_Def:
                key = [](const TMakerData& r) -> std::int32_t { return GFunction::GetArmorData(r.MakerId).rareVal; };
                break;
            case E_BagKind::OtherItemBag:
                key = [](const TMakerData& r) -> std::int32_t { return GFunction::GetItemRarity(r.MakerId); };
                break;
            default:
                key = [](const TMakerData& r) -> std::int32_t { return GFunction::GetWeaponData(r.MakerId).rareVal; };
        }
    } else if (sortKind == 4 && mBagKind == E_BagKind::EquipmentBag_Atk) {
        key = [](const TMakerData& r) -> std::int32_t { return GFunction::GetWeaponData(r.MakerId).baseAtk; };
    } else if (sortKind == 5 && mBagKind == E_BagKind::EquipmentBag_Def) {
        key = [](const TMakerData& r) -> std::int32_t { return GFunction::GetArmorData(r.MakerId).baseDef; };
    } else if (sortKind != 1) {
        // A sort kind that does not fit the tab, such as 4 on the armour tab, ends here: by level
        // from high to low, whatever direction was saved.
        descending = true;
    }
    // Stable, so that equal keys keep the table's order: one order on every build, not whichever one a sort picks.
    std::stable_sort(tab.shown->begin(), tab.shown->end(), [key, descending](const TMakerData& a, const TMakerData& b) {
        return descending ? key(a) > key(b) : key(a) < key(b);
    });
}

// ---- rows ----

UI_Maker::TRow UI_Maker::BindRow(engine::SceneObject* obj) const {
    TRow r;
    r.obj = obj;
    if (!obj) return r;
    // The list hides this child and leaves the row itself active, so that the row's name and place
    // go on serving the recycling.
    if (!obj->children().empty()) r.content = obj->children().front();
    r.cardObject = FindUnder(obj, "CardObject");
    r.mask = FindUnder(obj, "Maskbak");
    r.product.mainTexture = FindUnder<engine::TextureWidget>(obj, "MainTexture");
    r.product.mainRarity = FindUnder<engine::Sprite>(obj, "MainRarity");
    r.product.name = FindUnder<engine::Label>(obj, "Name");
    r.product.money = FindUnder<engine::Label>(obj, "Money");
    r.product.cardType = FindUnder<engine::Sprite>(r.cardObject.get(), "S_Type");
    engine::SceneObject* cells = FindUnder(obj, "MaterialS");
    if (cells)
        for (std::size_t i = 0; i < kMaterials && i < cells->children().size(); ++i) {
            engine::SceneObject* cell = cells->children()[i];
            TMaterialCell& c = r.materials[i];
            c.obj = cell;
            c.mainPicture = FindUnder<engine::TextureWidget>(cell, "MainPicture");
            c.countText = FindUnder<engine::Label>(cell, "CountText");
            c.rarity = FindUnder<engine::Sprite>(cell, "Rarity");
            c.type = FindUnder<engine::Sprite>(cell, "S_Type");
        }
    return r;
}

void UI_Maker::CreateRows() {
    // The rows of an earlier show go at the next flush; renamed now, so that nothing finds them by their index.
    for (TRow& row : mList.mRows)
        if (engine::SceneObject* old = row.obj.get()) {
            old->setActive(false);
            old->setName("Gone");
            engine::scene::destroy(old);
        }
    mList.mRows.clear();
    engine::SceneObject* seat = mList.mCardAllObjectSeat.get();
    engine::SceneObject* rowTemplate = mList.mRowTemplate.get();
    // Without the seat or the template mRows stays empty, and update() and the redraw loops have
    // nothing to do.
    if (!seat || !rowTemplate) return;
    const engine::Ref<UI_Maker> self(this);
    // Rows are placed and wired here but not filled. The caller has to draw them, as OnShow does
    // through ReSetPanelHeigh.
    for (std::int32_t i = 0; i < BoxCount; ++i) {
        engine::SceneObject* row = engine::scene::instantiate(*rowTemplate, seat, false);
        row->setName(std::to_string(i));
        row->setActive(true);
        row->transform().setLocalPosition({0.0f, -static_cast<float>(BoxHeigh * i), 0.0f});
        row->transform().setLocalScale({1.0f, 1.0f, 1.0f});
        engine::EventListener& events = engine::EventListener::get(*row);
        events.onDrag = [self](engine::SceneObject* obj, engine::Vec2 delta) {
            if (UI_Maker* live = self.get()) live->Box_DragEvent_BosSeatUpdate(obj, delta);
        };
        events.onClick = [self](engine::SceneObject* obj) {
            if (UI_Maker* live = self.get()) live->OnClick_Box(obj);
        };
        TRow bound = BindRow(row);
        // The card has a click handler of its own, which opens the detail, apart from the click on
        // the row.
        if (engine::SceneObject* card = bound.cardObject.get())
            engine::EventListener::get(*card).onClick = [self](engine::SceneObject* obj) {
                if (UI_Maker* live = self.get()) live->OnClick_Head(obj);
            };
        mList.mRows.push_back(std::move(bound));
    }
}

void UI_Maker::ReSetPanelHeigh() {
    if (engine::SceneObject* seat = mList.mCardAllObjectSeat.get()) {
        // A spring still running would pull the seat away from the position set next.
        if (engine::ScrollView* view = mList.mScrollView.get()) view->disableSpring();
        UI_Maker_cpp::SetLocal(*seat, UI_Maker_cpp::kPanelY);
        // The clip is offset against the seat by the same amount, so the visible window stays in
        // place while the content returns to the top.
        if (engine::Panel* panel = mList.mPanel.get()) panel->setClipOffset({0.0f, -UI_Maker_cpp::kPanelY});
        // Recorded so that update() does not take this jump for a scroll.
        mList.mLastPanelY = UI_Maker_cpp::kPanelY;
    }
    for (std::size_t i = 0; i < mList.mRows.size(); ++i) {
        engine::SceneObject* row = mList.mRows[i].obj.get();
        if (!row) continue;
        // Name and place are set before BoxDataUpdate, which reads both: the name picks the
        // recipe, the place decides whether it shows.
        row->setName(std::to_string(i));
        UI_Maker_cpp::SetLocal(*row, -static_cast<float>(BoxHeigh) * static_cast<float>(i));
        BoxDataUpdate(mList.mRows[i]);
    }
    ShowRowsInView();
    if (engine::ScrollView* view = mList.mScrollView.get()) view->invalidateBounds();
}

void UI_Maker::ShowRowsInView() {
    engine::SceneObject* seat = mList.mCardAllObjectSeat.get();
    if (!seat) return;
    const float p = seat->transform().localPosition().y;
    const auto n = static_cast<std::int32_t>(ShownList().size());
    for (const TRow& row : mList.mRows)
        if (engine::SceneObject* obj = row.obj.get()) {
            const std::int32_t index = UI_Maker_cpp::RowIndex(*obj);
            // A row can lie inside the view and still be past the end of the list: with 3 entries,
            // rows 3 and 4 stay hidden.
            kit::SetShown(row.content.get(),
                          index >= 0 && index < n && UI_Maker_cpp::InView(obj->transform().localPosition().y, p));
        }
}

void UI_Maker::Box_SetStartAndEndObject() {
    engine::SceneObject* seat = mList.mCardAllObjectSeat.get();
    if (!seat || !mList.mMarkerTemplate) return;
    const auto make = [&](const char* name) {
        engine::SceneObject* marker = engine::scene::instantiate(*mList.mMarkerTemplate, seat, false);
        marker->setName(name);
        marker->setActive(true);
        marker->transform().setLocalScale({1.0f, 1.0f, 1.0f});
        return engine::Ref<engine::SceneObject>(marker);
    };
    // Made once and then moved, so repeated filtering does not pile up markers under the seat.
    if (!mList.mStart) mList.mStart = make("Start");
    if (!mList.mEnd) mList.mEnd = make("End");
    const auto n = static_cast<std::int64_t>(ShownList().size());
    UI_Maker_cpp::SetLocal(*mList.mStart, UI_Maker_cpp::kStartY);
    // The rows cover just a few entries, so the two markers give the scroll view the length of the
    // whole list. For 12 entries that fill more than the panel, the end lies at -12 * BoxHeigh.
    const bool longer = BoxHeigh * n - static_cast<std::int64_t>(UI_Maker_cpp::kHalfRow) > PanelHeigh;
    UI_Maker_cpp::SetLocal(*mList.mEnd, longer ? -static_cast<float>(BoxHeigh * n) : UI_Maker_cpp::kShortEndY);
    if (engine::ScrollView* view = mList.mScrollView.get()) view->invalidateBounds();
}

void UI_Maker::Box_DragEvent_BosSeatUpdate(engine::SceneObject*, engine::Vec2 delta) {
    // Direction 1 sends rows that left at the top to the bottom, 2 the reverse; a drag with no
    // vertical part counts as 2.
    const std::int32_t direction = delta.y > 0.0f ? 1 : 2;
    for (const TRow& row : mList.mRows) BoxSeatUpdate(direction, row.obj.get());
    // The rows have been tested for this position, so update() skips it until the seat moves
    // again.
    if (engine::SceneObject* seat = mList.mCardAllObjectSeat.get())
        mList.mLastPanelY = seat->transform().localPosition().y;
    ShowRowsInView();
}

void UI_Maker::BoxSeatUpdate(std::int32_t direction, engine::SceneObject* row) {
    engine::SceneObject* seat = mList.mCardAllObjectSeat.get();
    if (!row || !seat) return;
    const float y = row->transform().localPosition().y;
    const float p = seat->transform().localPosition().y;
    std::int32_t step = 0;
    // A row wholly outside the view moves by BoxCount entries to the other end of the set: with
    // five rows, row 1 gone past the top becomes row 6. Direction 0 tests both edges.
    if ((direction == 0 || direction == 1) && y - UI_Maker_cpp::kHalfRow > -p)
        step = BoxCount;
    else if ((direction == 0 || direction == 2) && y + UI_Maker_cpp::kHalfRow < -static_cast<float>(PanelHeigh) - p)
        step = -BoxCount;
    if (step == 0) return;
    // The index may leave the list at either end, as when row 1 becomes -4; BoxDataUpdate then
    // hides the content.
    const std::int32_t index = UI_Maker_cpp::RowIndex(*row) + step;
    row->setName(std::to_string(index));
    // Worked out from the index and not added to the old place, so rounding errors do not build
    // up.
    UI_Maker_cpp::SetLocal(*row, -static_cast<float>(BoxHeigh) * static_cast<float>(index));
    if (const TRow* bound = RowOf(row)) BoxDataUpdate(*bound);
}

void UI_Maker::update() {
    // The drag moves rows while the finger is down; the scroll's momentum and its spring back after the release move
    // the list without a drag, so the same test runs here whenever the list has moved, until every row is in view.
    engine::SceneObject* seat = mList.mCardAllObjectSeat.get();
    if (!seat || mList.mRows.empty()) return;
    const float p = seat->transform().localPosition().y;
    // An exact comparison works here, since mLastPanelY is a stored copy of the position and not a
    // separate calculation.
    if (p == mList.mLastPanelY) return;
    mList.mLastPanelY = p;
    // A pass moves a row by BoxCount entries at most, so a long jump takes several. With 23
    // entries and five rows the cap is 23 / 5 + 2 = 6 passes, and it ends the loop even if rows
    // keep moving.
    const auto most = static_cast<std::int32_t>(ShownList().size()) / BoxCount + 2;
    for (std::int32_t pass = 0; pass < most; ++pass) {
        bool moved = false;
        for (const TRow& row : mList.mRows) {
            engine::SceneObject* obj = row.obj.get();
            if (!obj) continue;
            const float y = obj->transform().localPosition().y;
            BoxSeatUpdate(0, obj);
            moved = moved || obj->transform().localPosition().y != y;
        }
        if (!moved) break;
    }
    ShowRowsInView();
}

const UI_Maker::TRow* UI_Maker::RowOf(const engine::SceneObject* obj) const {
    // Climbs from the object towards the root until it meets a row, so a click on a card finds the
    // row around it. The result points into mRows and holds until CreateRows rebuilds it.
    for (const engine::SceneObject* at = obj; at;
         at = at->transform().parent() ? &at->transform().parent()->object() : nullptr)
        for (const TRow& row : mList.mRows)
            if (row.obj.get() == at) return &row;
    return nullptr;
}

void UI_Maker::FillProduct(const TProductParts& parts, const TMakerData& data, std::u16string_view name) const {
    const std::uint16_t id = data.MakerId;
    switch (mBagKind) {
        case E_BagKind::EquipmentBag_Def:
            GTextureSys::SetArmorHeadTexEX(parts.mainTexture.get(), id);
            kit::SetSprite(parts.mainRarity.get(), GFunction::GetArmorRarityPic(id));
            kit::SetSprite(parts.cardType.get(), GFunction::GetDefSpriteNameByID(id));
            break;
        case E_BagKind::OtherItemBag:
            GTextureSys::SetStoredItemHead(parts.mainTexture.get(), id);
            kit::SetSprite(parts.mainRarity.get(), GFunction::GetItemRarityPic(id, true));
            kit::SetSprite(parts.cardType.get(), UI_Maker_cpp::OtherTypeSprite(id));
            break;
        default:
            GTextureSys::SetWeaponHeadTexEX(parts.mainTexture.get(), id);
            kit::SetSprite(parts.mainRarity.get(), GFunction::GetWeaponRarityPic(id));
            kit::SetSprite(parts.cardType.get(), GFunction::GetWeaponProfecionSpriteByID(id, 1));
    }
    kit::AssignText(parts.name.get(), name);
    // Compares the coins with the price of one piece; a negative cost is not coloured as short.
    const bool shortOf = data.Cost >= 0 && static_cast<std::int64_t>(GData::mRoleData.gameCoin) < data.Cost;
    std::u16string& money = UI_Maker_cpp::KeptText();
    money += UI_Maker_cpp::ShortfallText(shortOf);
    UI_Maker_cpp::AppendDecimal(money, data.Cost);
    kit::AssignText(parts.money.get(), money);
}

void UI_Maker::BoxDataMaterialUpdate(const TRow& row, const TMakerData& data) const {
    for (std::size_t i = 0; i < kMaterials; ++i) {
        const TMaterialCell& cell = row.materials[i];
        const std::uint16_t id = data.MaterialId[i];
        // Rows are reused, so a cell hidden for one recipe has to be shown again for the next.
        kit::SetShown(cell.obj.get(), id != 0);
        if (id == 0) continue;
        const std::int32_t held = UI_Maker_cpp::HeldCount(id);
        GTextureSys::SetStoredItemHead(cell.mainPicture.get(), id);
        std::u16string& count = UI_Maker_cpp::KeptText();
        // Colours the held amount alone: 3 held of 5 needed reads "[FF5858]3[-]/5", and 7 held
        // reads "[D2FEFE]7[-]/5".
        count += UI_Maker_cpp::ShortfallText(held < data.MaterialCount[i]);
        UI_Maker_cpp::AppendDecimal(count, held);
        count += u"[-]/";
        UI_Maker_cpp::AppendDecimal(count, data.MaterialCount[i]);
        kit::AssignText(cell.countText.get(), count);
        kit::SetSprite(cell.rarity.get(), GFunction::GetItemRarityPic(id, true));
        kit::SetSprite(cell.type.get(), UI_Maker_cpp::OtherTypeSprite(id));
    }
}

void UI_Maker::BoxDataUpdate(const TRow& row) {
    engine::SceneObject* obj = row.obj.get();
    if (!obj) return;
    const std::int32_t index = UI_Maker_cpp::RowIndex(*obj);
    const std::vector<TMakerData>& list = ShownList();
    // Past either end the row hides its content and keeps its old texts, which the next valid
    // index overwrites.
    if (index < 0 || index >= static_cast<std::int32_t>(list.size())) {
        kit::SetShown(row.content.get(), false);
        return;
    }
    const engine::SceneObject* seat = mList.mCardAllObjectSeat.get();
    const float p = seat ? seat->transform().localPosition().y : UI_Maker_cpp::kPanelY;
    kit::SetShown(row.content.get(), UI_Maker_cpp::InView(obj->transform().localPosition().y, p));
    // Filled even when the content is hidden, because ShowRowsInView later switches it on without
    // drawing it again.
    const TMakerData& data = list[static_cast<std::size_t>(index)];
    FillProduct(row.product, data, ShownName(index));
    BoxDataMaterialUpdate(row, data);
    // The mask marks missing materials; a lack of coins shows in the colour of the price.
    kit::SetShown(row.mask.get(), !Check_CanMake(data, 1, true));
}

// ---- controls ----

void UI_Maker::TopPageColorControl(std::int32_t selected) {
    engine::SceneObject* tabs = mTop.mTopPageS.get();
    if (!tabs) return;
    for (engine::SceneObject* tab : tabs->children())
        if (engine::Label* label = FindUnder<engine::Label>(tab, "Label"))
            label->setColor(UI_Maker_cpp::RowIndex(*tab) == selected ? GConst::ENABLE_COLOR : GConst::CLR_GRAY);
}

void UI_Maker::OnClick_TopPage(engine::SceneObject* obj) {
    if (!obj) return;
    // The tab object's name is its number and is cast straight to E_BagKind, so names and enum
    // values have to agree. A tap on the open tab returns early and keeps the scroll position.
    const std::int32_t n = UI_Maker_cpp::RowIndex(*obj);
    if (n < 1 || n > 3) return;
    const auto kind = static_cast<E_BagKind>(n);
    if (kind == mBagKind) return;
    Open_MakerList(kind);
    TopPageColorControl(n);
}

void UI_Maker::OnClick_CanDoButton(engine::SceneObject*) {
    // One switch serves the three tabs: the list in view is rebuilt now, the others when their tab
    // is opened.
    Check_SelectCanMake = !Check_SelectCanMake;
    kit::SetShown(mTop.mCanMakeSprite.get(), Check_SelectCanMake);
    Open_MakerList(mBagKind);
}

void UI_Maker::ReadSortSettings(E_BagKind kind) {
    // Copies the saved page into the tab's members without rebuilding the list; Open_MakerList has
    // to follow before a change is seen.
    const TTab tab = Tab(kind);
    const TSortFilterDataSave& saved = UI_FilterSortCommon::GetSortData(tab.page, UI_Maker_cpp::kDefaultSort);
    *tab.sort = saved.SortKind;
    *tab.sortHS = saved.SortHTOL;
    *tab.filter = saved.FilterData;
}

void UI_Maker::OnClick_FilterSortOpen(engine::SceneObject*) {
    const TTab tab = Tab(mBagKind);
    // Fixed when the panel opens, so the callback reads the page that was edited and shows that
    // tab, even if mBagKind has changed meanwhile.
    const E_BagKind kind = mBagKind;
    const engine::Ref<UI_Maker> self(this);
    UI_FilterSortCommon::Inst()->Value_OpenUI(
        tab.page, UI_FilterSortCommon::GetSortData(tab.page, UI_Maker_cpp::kDefaultSort), false, [self, kind] {
            UI_Maker* live = self.get();
            if (!live) return;
            live->ReadSortSettings(kind);
            live->Open_MakerList(kind);
        });
}

void UI_Maker::OnClick_Head(engine::SceneObject* obj) {
    // obj is the card and not the row, so the index comes from the row that RowOf finds above it.
    const TRow* row = RowOf(obj);
    if (!row || !row->obj) return;
    const std::int32_t index = UI_Maker_cpp::RowIndex(*row->obj);
    const std::vector<TMakerData>& list = ShownList();
    if (index < 0 || index >= static_cast<std::int32_t>(list.size())) return;
    const EItemHintKind kind = mBagKind == E_BagKind::EquipmentBag_Def ? EItemHintKind::Armor
                               : mBagKind == E_BagKind::OtherItemBag   ? EItemHintKind::Item
                                                                       : EItemHintKind::Weapon;
    UI_CommonUI::Inst()->Value_OpenDetail_ID(kind, list[static_cast<std::size_t>(index)].MakerId, nullptr, 200);
}

void UI_Maker::BtnHelpClick(engine::SceneObject*) { UI_Help::OpenAvgHelp(10, 1001); }

// ---- cycle ----

void UI_Maker::Value_OpenMaker() {
    // Set before Show because OnShow reads it: 1 opens the weapon tab with a freshly built list,
    // another value redraws the list as it stands.
    mTaskNum = 1;
    Show(true);
}

void UI_Maker::ListPanel::bind(UI_Maker& screen) {
    // Seat, panel and scroll view are looked up on the same node, so the seat's y is the scroll
    // position the recycling reads.
    mCardAllObjectSeat = screen.FindInLayout("ListFrame/CardAllObjectSeat");
    mPanel = screen.FindInLayout<engine::Panel>("ListFrame/CardAllObjectSeat");
    mScrollView = screen.FindInLayout<engine::ScrollView>("ListFrame/CardAllObjectSeat");
    mDragPanel = screen.FindInLayout("DragPanel");
    mRowTemplate = screen.FindInLayout("BoxTemplate");
    mMarkerTemplate = screen.FindInLayout("MarkerTemplate");
    mNoMakerTip = screen.FindInLayout("InfoS/NoMakerObjectTip");
    const engine::Ref<UI_Maker> self(&screen);
    // Drags on this panel go through the same recycling as drags on a row.
    if (engine::SceneObject* drag = mDragPanel.get())
        engine::EventListener::get(*drag).onDrag = [self](engine::SceneObject* obj, engine::Vec2 delta) {
            if (UI_Maker* live = self.get()) live->Box_DragEvent_BosSeatUpdate(obj, delta);
        };
}

void UI_Maker::TopPanel::bind(UI_Maker& screen) {
    mCanMake = screen.FindInLayout("CanMake");
    mCanMakeSprite = FindUnder(mCanMake.get(), "Sprite");
    mTopPageS = screen.FindInLayout("TopPageS");
    mFilterSortButton = screen.FindInLayout("FilterSortButton");
    mHelp = screen.FindInLayout("B_Help");
    if (engine::SceneObject* tabs = mTopPageS.get())
        for (engine::SceneObject* tab : tabs->children()) screen.AddBtnEvent(tab, "OnClick_TopPage", 0);
    // Handlers are given by name, and the names have to stand in ENGINE_METHODS at the end.
    screen.AddBtnEvent(mCanMake.get(), "OnClick_CanDoButton", 0);
    screen.AddBtnEvent(mFilterSortButton.get(), "OnClick_FilterSortOpen", 0);
    screen.AddBtnEvent(mHelp.get(), "BtnHelpClick", 0);
}

void UI_Maker::OnLoadComplete() {
    PlayerMakerLevel = GData::LaboratoryLevel;
    // Starting values, which the loop below replaces with each tab's saved page or the default.
    mFilter_Weapon = mFilter_Armor = mFilter_Other = {{UI_Maker_cpp::kFilterAll}};
    mSort_Weapon = mSort_Armor = mSort_Other = 1;
    for (E_BagKind kind : {E_BagKind::EquipmentBag_Atk, E_BagKind::EquipmentBag_Def, E_BagKind::OtherItemBag})
        ReadSortSettings(kind);
    mList.bind(*this);
    for (const char* unused : {"WeponSortChoose", "EquipmentSortChoose", "OthermentSortChoose"})
        (void)FindUnder(LayoutRoot(), unused);
    mTop.bind(*this);
    mConfirm.bind(*this);
    mWeaponData.clear();
    mArmorData.clear();
    mOtherData.clear();
    kit::SetShown(mConfirm.mLoading.get(), false);
    kit::SetShown(mConfirm.mMakerInfo.get(), false);
    kit::SetShown(mTop.mCanMakeSprite.get(), Check_SelectCanMake);
}

void UI_Maker::OnShow(bool isShow) {
    if (!isShow) return;
    // The rows are made anew for each showing, before either path below fills them.
    CreateRows();
    if (mTaskNum != 1) {
        // Shown again: the new rows show the list as it stands.
        ReSetPanelHeigh();
        return;
    }
    Open_MakerList(E_BagKind::EquipmentBag_Atk);
    TopPageColorControl(1);
}

ENGINE_METHODS(UI_Maker, OnClick_TopPage, OnClick_CanDoButton, OnClick_FilterSortOpen, BtnHelpClick,
               OnClick_ItemQuantity_Add_Reduce, OnClick_CheckInfo_Yes, OnClick_CheckInfo_No)
