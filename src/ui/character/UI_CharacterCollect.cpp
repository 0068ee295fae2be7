/*
 * Draws a sorted and filtered card list with a pool of recycled icons, and opens the character
 * page for a tapped one. Showing the screen rebuilds the full list from the display table, reads
 * the stored sort and filter, derives the filtered list and lays out the grid; the filter screen's
 * callback repeats those steps but the first. The per-frame update turns the slide panel's height
 * into a start row and refills icons when that row changes. An icon's object name holds its index
 * in the filtered list, so a new list must be followed by a new layout.
 */
#include "ui/character/UI_CharacterCollect.h"

#include "data/GData.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/text/Format.h"
#include "engine/text/Utf.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "res/GTextureSys.h"
#include "rules/GFunction.h"
#include "rules/texts/SortTexts.h"
#include "ui/character/UI_CharacterInfomation.h"
#include "ui/frame/UI_FilterSortCommon.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/kit/WidgetSet.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace UI_CharacterCollect_cpp {

constexpr const char* kSender = "UI_CharacterCollect";
// Length of the id list handed to the character page, where rarity r sits at place r - 1.
constexpr std::int32_t kRarities = 6;
// The range never shrinks below five rows, so that a short list still settles at its top.
constexpr std::int32_t kShortestRows = 5;
// Centre of the first of four columns: 1.5 cells of 155 left of the middle, so the columns lie at
// -232.5, -77.5, 77.5 and 232.5.
constexpr float kColumnStart = -232.5f;
// Half a cell down from the top edge, because an icon is placed by its centre.
constexpr float kRowStart = -77.5f;

// Gives null for a null object and for a path that is not found, so an icon with a part missing
// still gets built; the code that fills icons tests each reference first.
template <class C>
C* Part(engine::SceneObject* obj, std::string_view path) {
    if (!obj) return nullptr;
    engine::Transform* found = obj->transform().find(path);
    if (!found) return nullptr;
    // A scene object is not one of its own components, so it is returned directly instead of being
    // asked for through getComponent.
    if constexpr (std::is_same_v<C, engine::SceneObject>) {
        return &found->object();
    } else {
        return found->object().template getComponent<C>();
    }
}

bool Contains(const std::vector<std::uint16_t>& list, std::uint16_t v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}

bool ContainsName(const std::vector<std::u16string>& list, const std::u16string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// The names the indices of a filter group pick out of a name list; an index past its end is dropped.
std::vector<std::u16string> NamesOf(const std::vector<std::uint16_t>& indices,
                                    const std::vector<std::u16string>& list) {
    // If no index is within the list the result is empty, which ApplyFilter reads as a filter that
    // is not set.
    std::vector<std::u16string> out;
    for (const std::uint16_t i : indices)
        if (i < list.size()) out.push_back(list[i]);
    return out;
}

}  // namespace UI_CharacterCollect_cpp

TCollectionIcon::TCollectionIcon(engine::SceneObject* obj) : rootObj(obj) {
    sortTextLabel = UI_CharacterCollect_cpp::Part<engine::Label>(obj, "L_SortInfo");
    professionSprite = UI_CharacterCollect_cpp::Part<engine::Sprite>(obj, "G_Card/S_Class");
    mainTexture = UI_CharacterCollect_cpp::Part<engine::TextureWidget>(obj, "G_Card/T_Card");
    // The collider sits on the icon's root, the object that also carries the click event and the
    // index name.
    rootBtn = obj ? obj->getComponent<engine::BoxCollider>() : nullptr;
    mask = UI_CharacterCollect_cpp::Part<engine::SceneObject>(obj, "MaskObject");
}

void UI_CharacterCollect::ResetState() {
    // Both values are static, so this works before the screen exists. The position takes effect at
    // the next SetupScrollView; the sort and filter choice is left alone.
    mScrollPosSave = 0.0f;
    mCurrentClassFilterState.fill(true);
}

std::u16string UI_CharacterCollect::CardSortIdToString(std::uint8_t Kind, bool HS) {
    if (Kind >= 2 && Kind <= 12)
        return GFunction::GetCommStr(SortTexts::SortKindBase + Kind) +
               GFunction::GetCommStr(HS ? SortTexts::SortDescending : SortTexts::SortAscending);
    // The default order has no direction, so its name comes without the ascending or descending
    // suffix.
    if (Kind == 1) return GFunction::GetCommStr(SortTexts::SortDefault);
    return {};
}

std::int32_t UI_CharacterCollect::GetCharData(std::uint8_t GetKind, const TBattleCharData& CharData, std::int32_t Level,
                                              std::uint8_t breakCount) {
    return GFunction::GetCharData(GetKind, CharData, Level, breakCount);
}

engine::ScrollView* UI_CharacterCollect::IconScrollView() const { return mIconScrollView.get(); }
engine::Panel* UI_CharacterCollect::SlidePanel() const { return mSlidePanel.get(); }

// ---- screen cycle ----

void UI_CharacterCollect::OnLoadComplete() {
    mOpenFilterBtn = FindInLayout("FilterSortButton");
    if (engine::SceneObject* button = mOpenFilterBtn.get()) AddBtnEvent(button, "OnOpenFilterBthClick", 0);
    mQuantityRoot = FindInLayout("Quantity");
    mQuantityLabel1 = FindInLayout<engine::Label>("Quantity/Quantity_1");
    mQuantityLabel2 = FindInLayout<engine::Label>("Quantity/Quantity_2");
    mFilterTypeLabel = FindInLayout<engine::Label>("Order");
    mFilterNameLabel = FindInLayout<engine::Label>("Order/Order_1");
    // The slide object carries two components: the panel holds the clip window and its offset, the
    // scroll view handles bounds, scrollbars and the press.
    mSlidePanel = FindInLayout<engine::Panel>("ClipPanel/SlidePanel");
    mIconScrollView = FindInLayout<engine::ScrollView>("ClipPanel/SlidePanel");
    engine::SceneObject* card = FindInLayout("ClipPanel/SlidePanel/CardObject");
    if (card) {
        engine::Transform* parent = card->transform().parent();
        const engine::Vec3 scale = card->transform().localScale();
        // The layout's own card serves as icon 0, so 23 copies fill the rest of the pool.
        mCardIconAy[0] = TCollectionIcon(card);
        for (std::size_t k = 1; k < mCardIconAy.size(); ++k) {
            engine::SceneObject* copy = engine::scene::instantiate(*card, parent ? &parent->object() : nullptr);
            copy->transform().setLocalScale(scale);
            mCardIconAy[k] = TCollectionIcon(copy);
        }
        // Registered after the loop, so the card carries no click event of this screen while it is
        // being copied. One handler serves the whole pool and tells the icons apart by their
        // object names.
        for (TCollectionIcon& icon : mCardIconAy) AddBtnEvent(icon.rootObj.get(), "OnCardIconClick", 0);
    } else {
        // The pool then stays at its default icons with empty roots, which UpdateIconPos skips;
        // the quantity and sort labels still work.
        engine::log(engine::LogLevel::Error, UI_CharacterCollect_cpp::kSender, "the layout has no CardObject");
    }
    // Two markers that SetupScrollView moves to the top and bottom of the list, so that the scroll
    // range follows the row count and not the 24 icons.
    mScrollStartObject = FindInLayout("ClipPanel/SlidePanel/StartObject");
    mScrollEndObject = FindInLayout("ClipPanel/SlidePanel/EndObject");
    if (const engine::Panel* panel = mSlidePanel.get()) {
        const engine::Vec4& clip = panel->clipRegion();
        // Top edge of the clip window: its centre plus half its height. A centre of -20 and a
        // height of 600 give 280. Rows and markers are measured down from here.
        mTopOffset = clip.y + clip.w * 0.5f;
    }
    mCardCollectFullList.clear();
    mCardCollectFilteredList.clear();
    // Lets update() begin its work, now that the icons, the panel and mTopOffset are set.
    mIsInitialized = true;
}

void UI_CharacterCollect::OnShow(bool isShow) {
    if (!isShow) {
        // The clip offset runs opposite to the panel's position: two rows down it is -310 while
        // the panel stands at 310. SetupScrollView relies on this when it restores the value.
        if (const engine::Panel* panel = mSlidePanel.get()) mScrollPosSave = panel->clipOffset().y;
        return;
    }
    // The order matters: ApplyFilter reads the full list and mSortData, and SetupScrollView takes
    // its row count from ApplyFilter's result.
    UpdateInfoData();
    mSortData = UI_FilterSortCommon::GetSortData(ESortPage::Character_Collect, TSortFilterDataSave{}).copy();
    ApplyFilter();
    SetupScrollView();
}

void UI_CharacterCollect::onDestroy() {
    UISingleton<UI_CharacterCollect>::onDestroy();
    mCardCollectFullList.clear();
    mCardCollectFilteredList.clear();
}

void UI_CharacterCollect::update() {
    // Runs each frame without force, so it returns early as long as the start row stays the same.
    if (mIsInitialized) UpdateIconPos(false);
}

// ---- the list ----

void UI_CharacterCollect::UpdateInfoData() {
    mCardCollectFullList.clear();
    std::vector<std::uint16_t> npcs;
    for (const auto& [charId, entry] : GData::mCardCollectDisplayInfoDic) {
        const std::uint16_t npc = GFunction::GetCharNpcID(charId);
        // Several ids can belong to one npc, one for each rarity. The first one met in the table
        // stands for the character; OnCardIconClick gathers the others again.
        if (UI_CharacterCollect_cpp::Contains(npcs, npc)) continue;
        npcs.push_back(npc);
        mCardCollectFullList.push_back(entry.Clone());
    }
}

void UI_CharacterCollect::ApplyFilter() {
    // Rebuilds the filtered list, sorts it and writes the labels, but does not touch the grid.
    // Until SetupScrollView runs, the row count and the icon names still belong to the former
    // list.
    mCardCollectFilteredList.clear();
    const auto& groups = mSortData.FilterData;
    // Without any filter group the whole list passes, invisible entries included, whatever the
    // sort kind.
    if (groups.empty()) {
        mCardCollectFilteredList = mCardCollectFullList;
    } else {
        // Values within one of these lists are alternatives, while the lists themselves must all
        // match. An empty list does not narrow anything.
        std::vector<std::uint16_t> professions, weapons, births;
        // Group 0 mixes two filters: 1 to 10 are professions, 21 and up are weapon types raised by
        // 20, and 11 to 20 are ignored. A group of 3 and 22 gives profession 3 and weapon 2.
        for (const std::uint16_t v : groups[0]) {
            if (v >= 1 && v <= 10) professions.push_back(v);
            if (v >= 21) weapons.push_back(static_cast<std::uint16_t>(v - 20));
        }
        // The stored data may hold fewer groups than there are filter types, so the size is tested
        // before each access.
        if (groups.size() > SCROLL_FILTER_TYPE_BIRTH) births = groups[SCROLL_FILTER_TYPE_BIRTH];
        const std::vector<std::u16string> illustrators =
            groups.size() > SCROLL_FILTER_TYPE_ILLUSTRATOR
                ? UI_CharacterCollect_cpp::NamesOf(groups[SCROLL_FILTER_TYPE_ILLUSTRATOR], GData::mIllustratorList)
                : std::vector<std::u16string>{};
        const std::vector<std::u16string> vocals =
            groups.size() > SCROLL_FILTER_TYPE_VOCAL
                ? UI_CharacterCollect_cpp::NamesOf(groups[SCROLL_FILTER_TYPE_VOCAL], GData::mVocalList)
                : std::vector<std::u16string>{};
        for (const TCardCollectDisplayInfo& entry : mCardCollectFullList) {
            // An invisible entry fails any filter that is set, since the player must not learn its
            // traits from the result.
            const bool visible = !entry.IsInvisible();
            // Read in place: a copy of the row would copy its skill and potential lists at every refill.
            static const TBattleCharData kNoRow{};
            const auto found = GData::mBattleCharDic.find(entry.charId);
            const TBattleCharData& row = found != GData::mBattleCharDic.end() ? found->second : kNoRow;
            // Profession 0 in the row matches whichever professions are chosen.
            if (!professions.empty() &&
                !(visible && (row.occuType == 0 || UI_CharacterCollect_cpp::Contains(
                                                       professions, static_cast<std::uint16_t>(row.occuType)))))
                continue;
            // The tens of wpType are what the filter compares: 23 / 10 gives 2, which the filter
            // value 22 selects. Type 0 passes any weapon choice.
            if (!weapons.empty() &&
                !(visible && (row.wpType == 0 ||
                              UI_CharacterCollect_cpp::Contains(weapons, static_cast<std::uint16_t>(row.wpType / 10)))))
                continue;
            // Birth is looked up by npc, not by character id, and has no value that passes every
            // choice.
            if (!births.empty() &&
                !(visible && UI_CharacterCollect_cpp::Contains(births, GFunction::GetCardCollectInfo(row.npcID).birth)))
                continue;
            // The character's strings are fetched just when a name filter is set, which spares a
            // lookup per entry otherwise.
            if (!illustrators.empty() || !vocals.empty()) {
                const TCharStrData str = GFunction::GetCharStringData(entry.charId);
                if (!illustrators.empty() &&
                    !(visible && UI_CharacterCollect_cpp::ContainsName(illustrators, str.illustName.str())))
                    continue;
                if (!vocals.empty() && !(visible && UI_CharacterCollect_cpp::ContainsName(vocals, str.vocalName.str())))
                    continue;
            }
            // Sort kind 1 keeps the table's order and the masked places in it; any other kind
            // leaves invisible entries out.
            if (mSortData.SortKind != 1 && !visible) continue;
            mCardCollectFilteredList.push_back(entry);
        }
    }

    // Equal keys keep the table's order, so the same setting always draws the same grid.
    const bool htol = mSortData.SortHTOL;
    // Builds a comparator for one stat, read at level 1 with no breaks so that characters compare
    // on equal terms. Both captures are by value because the comparator outlives the call. The
    // comparisons stay strict: stable_sort needs equal keys to give false both ways.
    const auto byStat = [htol](std::uint8_t kind) {
        return [htol, kind](const TCardCollectDisplayInfo& a, const TCardCollectDisplayInfo& b) {
            const std::int32_t ka = GetCharData(kind, GFunction::GetBattleCharData(a.charId), 1, 0);
            const std::int32_t kb = GetCharData(kind, GFunction::GetBattleCharData(b.charId), 1, 0);
            return htol ? ka > kb : ka < kb;
        };
    };
    auto& list = mCardCollectFilteredList;
    switch (mSortData.SortKind) {
        // Equal rarities put the higher id first in both directions. Ids 10 and 12 of rarity 5 and
        // id 11 of rarity 4 give 12, 10, 11 from high to low and 11, 12, 10 from low to high.
        case 2:
            std::stable_sort(list.begin(), list.end(), [htol](const auto& a, const auto& b) {
                const std::uint8_t ra = GFunction::GetCharacterRarity(a.charId);
                const std::uint8_t rb = GFunction::GetCharacterRarity(b.charId);
                if (ra != rb) return htol ? ra > rb : ra < rb;
                return a.charId > b.charId;
            });
            break;
        // Sort kinds 4, 5, 6 and 7 read the stats 1, 2, 3 and 0 of GetCharData, so the two
        // numberings must not be mixed up.
        case 4: std::stable_sort(list.begin(), list.end(), byStat(1)); break;
        case 5: std::stable_sort(list.begin(), list.end(), byStat(2)); break;
        case 6: std::stable_sort(list.begin(), list.end(), byStat(3)); break;
        case 7: std::stable_sort(list.begin(), list.end(), byStat(0)); break;
        default: break;
    }

    // Counts within the filtered list, so both numbers follow the filter: 12 collected among 40
    // shown reads 12 and /40. Collection is recorded per npc, hence the id conversion.
    std::int32_t collected = 0;
    for (const TCardCollectDisplayInfo& entry : list)
        if (GData::mPlayerCollectData.contains(GFunction::GetCharNpcID(entry.charId))) ++collected;
    if (engine::Label* l = mQuantityLabel1.get()) l->setText(engine::text::format(u"{0}", collected));
    if (engine::Label* l = mQuantityLabel2.get())
        l->setText(u"/" + engine::text::format(u"{0}", static_cast<std::int64_t>(list.size())));
    if (engine::Label* l = mFilterNameLabel.get()) l->setText(CardSortIdToString(mSortData.SortKind, htol));
}

// ---- the grid ----

void UI_CharacterCollect::SetupScrollView() {
    // No start row equals -1, so nothing counts as drawn until UpdateIconPos has run.
    mCurrentStartRow = -1;
    const auto n = static_cast<std::int32_t>(mCardCollectFilteredList.size());
    // Rounds up to whole rows: 8 entries make 2 rows, 9 make 3, and an empty list makes 0.
    mCurrentRowCount = n / ICON_NUM_PER_ROW + (n % ICON_NUM_PER_ROW != 0 ? 1 : 0);
    if (engine::SceneObject* start = mScrollStartObject.get())
        start->transform().setLocalPosition({0.0f, mTopOffset, 0.0f});
    if (engine::SceneObject* end = mScrollEndObject.get()) {
        // With 3 rows the end marker still goes 5 * 155 = 775 below the top edge.
        const float rows = static_cast<float>(std::max(mCurrentRowCount, UI_CharacterCollect_cpp::kShortestRows));
        end->transform().setLocalPosition({0.0f, mTopOffset - rows * ICON_CELL_HEIGHT, 0.0f});
    }
    if (engine::Panel* panel = mSlidePanel.get()) {
        // Clip offset and panel position must be moved by opposite amounts: a saved -310 puts the
        // panel at 310, so the content rises two rows while the window stays in place on the
        // screen.
        panel->setClipOffset({0.0f, mScrollPosSave});
        engine::Transform& t = panel->transform();
        const engine::Vec3 at = t.localPosition();
        t.setLocalPosition({at.x, std::fabs(mScrollPosSave), at.z});
    }
    if (engine::ScrollView* view = mIconScrollView.get()) {
        // The markers have just moved, so the old bounds are dropped before the scrollbars are
        // worked out from them.
        view->invalidateBounds();
        view->updateScrollbars(true);
    }
    // Forced, because the same start row may now hold other entries.
    UpdateIconPos(true);
    FrameTaskManager::StartFrameTaskEx(SettleScrollView(engine::Ref<UI_CharacterCollect>(this)), {}, this);
}

// Pressed and let go once the frame has laid the markers out: a position restored past a shorter list's end springs
// back inside it.
FrameTask UI_CharacterCollect::SettleScrollView(engine::Ref<UI_CharacterCollect> self) {
    co_yield engine::endOfFrame();
    // The screen can be destroyed during the wait; its members must not be touched then.
    if (!self) co_return;
    if (engine::ScrollView* view = mIconScrollView.get()) {
        view->press(true);
        view->press(false);
    }
}

void UI_CharacterCollect::UpdateIconPos(bool forceUpdate) {
    const engine::Panel* panel = mSlidePanel.get();
    if (!panel) return;
    const float y = panel->transform().localPosition().y;
    // A height of 310 gives row 2 and 300 gives row 1. Pulled below the top, -40 would floor to
    // row -1, so the result is held at 0.
    std::int32_t startRow = std::max(0, static_cast<std::int32_t>(std::floor(y / ICON_CELL_HEIGHT)));
    if (startRow == mCurrentStartRow && !forceUpdate) return;
    if (mCurrentRowCount > ICON_ROW_COUNT) {
        // The six drawn rows must end within the list. With 10 rows and start row 5, a scroll past
        // the end leaves the icons as they are, while a forced pass draws from row 4.
        if (startRow + ICON_ROW_COUNT > mCurrentRowCount) {
            if (!forceUpdate) return;
            startRow = mCurrentRowCount - ICON_ROW_COUNT;
        }
    } else if (mCurrentStartRow == 0 && !forceUpdate) {
        // A list of up to six rows fits in the pool and needs no more drawing once it stands at
        // row 0. A start row above 0, from a position restored past a shorter list, goes on below
        // so that the spring back redraws it.
        return;
    }
    mCurrentStartRow = startRow;
    const std::int32_t first = startRow * ICON_NUM_PER_ROW;
    // From start row 7, first is 28 and slot is 4: icons 4 to 23 take the indices 28 to 47, and
    // icons 0 to 3 take 48 to 51.
    const std::int32_t slot = first % ICON_COUNT;
    const auto count = static_cast<std::int32_t>(mCardCollectFilteredList.size());
    for (std::int32_t k = 0; k < ICON_COUNT; ++k) {
        // Icon k keeps the indices congruent to k modulo 24: the icons before the first one's slot take the
        // bottom row.
        const std::int32_t i = k >= slot ? first + (k - slot) : first + ICON_COUNT - slot + k;
        TCollectionIcon& icon = mCardIconAy[static_cast<std::size_t>(k)];
        engine::SceneObject* obj = icon.rootObj.get();
        if (!obj) continue;
        // Going from row 7 to row 8 changes the index of icons 4 to 7 alone, from 28-31 to 52-55;
        // the other twenty stay untouched.
        if (i == icon.currentIndex && !forceUpdate) continue;
        if (i < count) {
            obj->setActive(true);
            UpdateIcon(icon, i);
            // Index 5 lies in column 1 and row 1: x is 155 - 232.5 = -77.5, and y is 232.5 below
            // the top edge.
            obj->transform().setLocalPosition(
                {static_cast<float>(i % ICON_NUM_PER_ROW) * ICON_CELL_WIDTH + UI_CharacterCollect_cpp::kColumnStart,
                 -static_cast<float>(i / ICON_NUM_PER_ROW) * ICON_CELL_HEIGHT + UI_CharacterCollect_cpp::kRowStart +
                     mTopOffset,
                 0.0f});
        } else {
            // No list index equals -1, so the icon is filled again as soon as a real entry falls
            // to it.
            icon.currentIndex = -1;
            obj->setActive(false);
        }
    }
}

void UI_CharacterCollect::UpdateIcon(TCollectionIcon& icon, std::int32_t i) {
    if (i < 0 || static_cast<std::size_t>(i) >= mCardCollectFilteredList.size()) return;
    ++mIconFills;
    const TCardCollectDisplayInfo& entry = mCardCollectFilteredList[static_cast<std::size_t>(i)];
    // Done before ShowHead, which sets a new task just when the picture has to be loaded and would
    // otherwise leave the old one in place.
    if (icon.picTask && icon.picTask->IsRunning()) icon.picTask->Stop();
    icon.picTask.reset();
    if (entry.IsInvisible()) {
        // An invisible entry keeps its place as a masked card that takes no taps and shows neither
        // class nor character.
        kit::SetShown(icon.mask.get(), true);
        if (engine::BoxCollider* button = icon.rootBtn.get()) button->setEnabled(false);
        if (engine::Sprite* cls = icon.professionSprite.get()) cls->object().setActive(false);
        ShowHead(icon, 0);
    } else {
        // Read in place: a copy of the row would copy its skill and potential lists at every refill.
        static const TBattleCharData kNoRow{};
        const auto found = GData::mBattleCharDic.find(entry.charId);
        const TBattleCharData& row = found != GData::mBattleCharDic.end() ? found->second : kNoRow;
        // Icons are recycled, so whatever the invisible branch switches off has to be switched on
        // again here.
        if (engine::BoxCollider* button = icon.rootBtn.get()) button->setEnabled(true);
        // The mask marks a character that has not been collected, whichever of its rarities the
        // entry stands for.
        kit::SetShown(icon.mask.get(), !GData::mPlayerCollectData.contains(row.npcID));
        if (engine::Sprite* cls = icon.professionSprite.get()) {
            cls->object().setActive(true);
            cls->setSpriteName(GFunction::GetProfessionPic(row.occuType));
        }
        ShowHead(icon, entry.charId);
    }
    icon.currentIndex = i;
    if (engine::Label* sort = icon.sortTextLabel.get()) {
        sort->setText(u"");
        sort->object().setActive(false);
    }
    // OnCardIconClick reads the list index back from this name, so it must stay a plain number.
    if (engine::SceneObject* obj = icon.rootObj.get()) obj->setName(std::to_string(i));
}

void UI_CharacterCollect::ShowHead(TCollectionIcon& icon, std::uint16_t charId) {
    engine::TextureWidget* picture = icon.mainTexture.get();
    if (!picture) return;
    picture->object().setActive(true);
    std::string name = engine::text::toUtf8(GFunction::GetCharHeadPicName(charId));
    // A scroll refills a row of icons every frame: a stored picture goes on at once, without a load routine.
    if (GTextureSys::SetStoredTexture(picture, name)) return;
    // Kept in the icon so that the next UpdateIcon can stop it. The name is moved here because the
    // stored-picture test above was its last other use.
    icon.picTask = FrameTaskManager::StartFrameTaskEx(GTextureSys::SetTexture(picture, std::move(name)), {}, this);
}

// ---- handlers ----

void UI_CharacterCollect::OnCardIconClick(engine::SceneObject* obj) {
    if (!obj) return;
    const std::string& name = obj->name();
    std::int32_t index = -1;
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), index);
    // The whole name must be a number inside the current list: 12 passes while there are at least
    // 13 entries, 12x never does.
    if (ec != std::errc{} || end != name.data() + name.size() || index < 0 ||
        static_cast<std::size_t>(index) >= mCardCollectFilteredList.size()) {
        engine::logf(engine::LogLevel::Warning, UI_CharacterCollect_cpp::kSender, "no entry for the icon {}", name);
        return;
    }
    const std::uint16_t npc = GFunction::GetCharNpcID(mCardCollectFilteredList[static_cast<std::size_t>(index)].charId);
    // A rarity the character does not have keeps id 0. Rarities 3 and 5 fill the places 2 and 4
    // and make maxRarity 5.
    std::vector<std::uint16_t> ids(UI_CharacterCollect_cpp::kRarities, 0);
    std::int32_t maxRarity = 0;
    // Searches the whole display table, not the filtered list, which holds one entry per npc.
    for (const auto& [charId, entry] : GData::mCardCollectDisplayInfoDic) {
        if (GFunction::GetCharNpcID(charId) != npc) continue;
        const std::int32_t rarity = GFunction::GetCharacterRarity(charId);
        // The view has a place for rarities 1 to 6 only: another would be written past them.
        if (rarity < 1 || rarity > UI_CharacterCollect_cpp::kRarities) {
            engine::logf(engine::LogLevel::Warning, UI_CharacterCollect_cpp::kSender,
                         "character {} of rarity {} left out of the view", entry.charId, rarity);
            continue;
        }
        ids[static_cast<std::size_t>(rarity - 1)] = entry.charId;
        maxRarity = std::max(maxRarity, rarity);
    }
    if (maxRarity == 0) {
        engine::logf(engine::LogLevel::Warning, UI_CharacterCollect_cpp::kSender, "npc {} has no rarity to show", npc);
        return;
    }
    // This must come before SetCollectView: it clears mHasRarityChange, which SetCollectView then
    // sets. Both come before the page opens, because its OnShow reads the static data they leave.
    UI_CharacterInfomation::ResetPageState();
    UI_CharacterInfomation::SetCollectView(std::move(ids), maxRarity);
    UI_MainBottom::Inst()->openLvAPage(
        EPage::CHARACTER_INFO, [] { UI_CharacterInfomation::Inst()->Show(true); },
        [] { UI_CharacterInfomation::CloseAndDestroy(); }, u"", true, 1, false, false);
}

void UI_CharacterCollect::OnOpenFilterBthClick() {
    // The filter screen may call back after this screen is gone, so the callback holds a reference
    // that it tests rather than a bare pointer.
    engine::Ref<UI_CharacterCollect> self(this);
    UI_FilterSortCommon::Inst()->Value_OpenUI(ESortPage::Character_Collect, mSortData, false, [self] {
        if (UI_CharacterCollect* screen = self.get()) screen->OnOkFilterBthClick();
    });
}

void UI_CharacterCollect::OnOkFilterBthClick() {
    // Read again from the filter screen's store, since the copy handed over at opening is not
    // relied on to carry the new choice. The full list stays as OnShow built it.
    mSortData = UI_FilterSortCommon::GetSortData(ESortPage::Character_Collect, TSortFilterDataSave{}).copy();
    ApplyFilter();
    SetupScrollView();
}

// The handler names passed to AddBtnEvent as text are found through this list, so a renamed
// handler has to change in both places.
ENGINE_METHODS(UI_CharacterCollect, OnOpenFilterBthClick, OnCardIconClick)
