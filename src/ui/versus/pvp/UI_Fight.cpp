/*
 * Runs the robbery screen: tab pages list rewards to be exchanged for materials, and a material
 * the player lacks is won by battling someone who holds it. OpenPage builds a page's id list,
 * setSortSelectList filters and orders it, and showItemList spreads it over a ring of reused rows.
 * Taps lead from a row to the material window, on to the target list and into startRobBattle;
 * afterwards openLastPage returns to the page of the entry last opened, which statics remember
 * across the battle. In the tutorial a fixed entry and a fixed target replace the table and the
 * server's list.
 */
#include "ui/versus/pvp/UI_Fight.h"

#include "app/BattleCalls.h"
#include "app/FrameTaskManager.h"
#include "app/GConst.h"
#include "app/PhoneInfo.h"
#include "app/SceneObjectUtil.h"
#include "data/GTimes.h"
#include "engine/physics/Collider.h"
#include "engine/scene/World.h"
#include "engine/text/Format.h"
#include "engine/widgets/EventListener.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "net/QEVSocket.h"
#include "packet/PacketData.h"
#include "present/TweenUtil.h"
#include "res/GTextureSys.h"
#include "rules/GFunction.h"
#include "rules/texts/EnergyTexts.h"
#include "rules/texts/RobberyTexts.h"
#include "rules/texts/SortTexts.h"
#include "ui/common/Com_LongClick.h"
#include "ui/frame/QuickLoadingEff.h"
#include "ui/frame/UI_CommonUI.h"
#include "ui/frame/UI_FilterSortCommon.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/kit/WidgetFind.h"
#include "ui/kit/WidgetSet.h"
#include "ui/shop/UI_ApAdd.h"
#include "ui/shop/UI_LuckyBag.h"
#include "ui/system/UI_Help.h"
#include "ui/tutorial/UI_NoviceTeaching.h"
#include "ui/versus/pvp/UI_FightStop.h"
#include "ui/versus/pvp/UI_PvpReport.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>

namespace UI_Fight_cpp {

constexpr std::int32_t kTeach = 214;
constexpr std::uint16_t kNoviceMaterialHeld = 40068;
constexpr std::uint16_t kNoviceTargetCard = 29941;
constexpr std::int32_t kSortByRarity = 2;
// These are compared with an entry's itemKind: OpenPage collects a page's entries by them, and
// openLastPage maps them back to the page to reopen.
constexpr std::uint8_t kKindWeapon = 14;
constexpr std::uint8_t kKindArmor = 15;
constexpr std::uint8_t kKindItem = 6;
const engine::Color kBtnColorOn{1.0f, 1.0f, 1.0f, 1.0f};
const engine::Color kBtnColorOff{100.0f / 255.0f, 100.0f / 255.0f, 100.0f / 255.0f, 1.0f};

double Now() { return GFunction::GetRealTimeTotalSecs(); }

std::uint32_t SecondsLeft(double until) {
    // Whole seconds, rounded down: 2.7 seconds left give 2. A time already past gives 0; casting
    // the negative value to unsigned would show a huge countdown instead.
    const double left = std::floor(until - Now());
    return left > 0 ? static_cast<std::uint32_t>(left) : 0u;
}

std::u16string Num(std::int64_t v) { return engine::text::toString(v); }

// The decimal digits of v appended, at least `width` of them.
void AppendNum(std::u16string& out, std::int64_t v, int width = 1) {
    // The longest 64-bit number takes 20 characters with its sign, so 24 are enough. to_chars
    // writes no terminator, which is why the end pointer marks the length.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
    // Zeros go in front until the width is met: 7 with width 3 becomes "007", while 1234 with
    // width 3 gets none.
    for (auto pad = width - static_cast<int>(end - digits); pad > 0; --pad) out.push_back(u'0');
    for (const char* c = digits; c != end; ++c) out.push_back(static_cast<char16_t>(*c));
}

// GTimes::GetSimpleTime appended ("m:ss" below an hour, else "h:mm:ss"): the countdowns write it into texts they
// keep, so that a new second makes no new string.
void AppendSimpleTime(std::u16string& out, std::uint32_t secs) {
    char16_t buffer[GTimes::kTimeUnits];
    out.append(GTimes::WriteSimpleTime(buffer, secs));
}

// The index a row object's name holds, or -1.
int IndexOf(const engine::SceneObject* obj) {
    if (!obj) return -1;
    const std::string& name = obj->name();
    int value = -1;
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), value);
    return ec == std::errc() && end == name.data() + name.size() ? value : -1;
}

// The materials of an entry up to its first empty slot.
std::vector<std::uint16_t> Materials(const TRobbery& entry) {
    std::vector<std::uint16_t> out;
    for (const std::uint16_t m : entry.material) {
        if (m == 0) break;
        out.push_back(m);
    }
    return out;
}

// Read afresh at every call, so an open screen changes from the tutorial's fixed data to the real
// data as soon as the flag drops.
bool InTutorial() { return GData::mIsInFirstTime; }

// The places of the tutorial robbery's NPC team.
constexpr int kNoviceTeamPlaces = 6;

// Made once: rows refilled as the list scrolls show it often.
const std::u16string& RedZero() {
    static const std::u16string text = std::u16string(GConst::COLOR_AY[1]) + u"0[-]/1";
    return text;
}

ESortPage SortPage(UI_Fight::ERobPage page) {
    switch (page) {
        case UI_Fight::ERobPage::Armor: return ESortPage::Rob_Armor;
        case UI_Fight::ERobPage::Other: return ESortPage::Rob_Other;
        // None would land on the weapon page's settings; clickSortSelectBtn returns before it can
        // pass None here.
        default: return ESortPage::Rob_Weapon;
    }
}

// The filter key of an entry's reward on its page.
std::uint16_t FilterKey(UI_Fight::ERobPage page, const TRobbery& entry) {
    // For these entries the first parameter is the id of the rewarded item, and the page decides
    // which table it is looked up in.
    const std::int32_t itemID = entry.item.itemPraAy[0];
    switch (page) {
        // The last digit of the weapon kind is dropped, so kinds 31 and 34 share the filter key 3.
        case UI_Fight::ERobPage::Weapon: return GFunction::GetWeaponData(itemID).weaponKind / 10;
        case UI_Fight::ERobPage::Armor: return GFunction::GetArmorData(itemID).armorKind;
        case UI_Fight::ERobPage::Other:
            return GFunction::GetItemDatabyCardID(static_cast<std::uint16_t>(itemID)).KindItem();
        case UI_Fight::ERobPage::None: return 0;
    }
    return 0;
}

void SendRobPlayer(std::uint16_t robID, std::uint16_t matID) {
    // The order of the pushes is the layout of the request: the entry first, then the material
    // wanted from it.
    auto request = std::make_shared<PacketData>();
    request->Push(robID);
    request->Push(matID);
    GFunction::SendAndWait(request, 8, 20, false);
}

void SendRobberyStart(std::uint32_t playerID, std::uint16_t matID) {
    // No second start goes out while an answer is still awaited. startRobBattle makes the same
    // test earlier, before it changes the energy.
    if (GFunction::IsWaitServer()) return;
    auto request = std::make_shared<PacketData>();
    request->Push(PhoneInfo::GetStageCheckStr());
    request->Push(playerID);
    request->Push(matID);
    GFunction::SendAndWait(request, 8, 21, false);
}

void SendRobItemExchange(std::uint16_t robID) {
    auto request = std::make_shared<PacketData>();
    request->Push(robID);
    GFunction::SendAndWait(request, 8, 26, false);
}

}  // namespace UI_Fight_cpp

// clang-format off
const std::array<std::array<engine::Vec2, 6>, 6> UI_Fight::MAT_POS = {{
    {{{0, 0}}},
    {{{-110, 0}, {110, 0}}},
    {{{-184, 0}, {0, 0}, {184, 0}}},
    {{{-110, 100}, {110, 100}, {-110, -75}, {110, -75}}},
    {{{-184, 100}, {0, 100}, {184, 100}, {-110, -75}, {110, -75}}},
    {{{-184, 100}, {0, 100}, {184, 100}, {-184, -75}, {0, -75}, {184, -75}}},
}};
// clang-format on

void UI_Fight::ResetStatic() {
    // Clears what outlives a single screen: the target lists kept per material, and the entry that
    // would be reopened after a battle.
    GRobTargets::Reset();
    mLastItemName.clear();
    mLastRobID = 0;
}

TRobbery UI_Fight::GetNoviceRobberyData() {
    TRobbery entry;
    // Id 0 is the id setInitList lists during the tutorial. The zeros after the two materials end
    // the list, so two cards are shown.
    entry.id = 0;
    entry.item = {UI_Fight_cpp::kKindItem, 1, {1, 1}};
    entry.material = {40068, 40067, 0, 0, 0, 0};
    return entry;
}

TRobbery UI_Fight::EntryOf(std::uint16_t robID) {
    // During the tutorial the id is ignored and the fixed entry comes back for any of them, so the
    // rest of the screen can work with ids without knowing about the tutorial.
    return UI_Fight_cpp::InTutorial() ? GetNoviceRobberyData() : GFunction::GetRobberyData(robID);
}

// The shield still counts at the exact second it ends. clickStopBtn tests the strict opposite, so
// the two never hold for the same clock value.
bool UI_Fight::isStopRob() { return GData::mPvpData.robStopRecTime >= UI_Fight_cpp::Now(); }

std::u16string UI_Fight::getRobApTime() {
    return GFunction::GetSimpleTime(UI_Fight_cpp::SecondsLeft(GData::mPvpData.robAPRecTime));
}

std::int32_t UI_Fight::DifficultyText(std::int32_t d) {
    using RobberyTexts::DifficultyFirst;
    // d is the target's level minus the player's. The tests run from the hardest step down and the
    // first match wins: +12 fails 16 and passes 10, giving DifficultyFirst + 1; -5 fails -3 and
    // passes -10, giving DifficultyFirst + 4.
    if (d >= 16) return DifficultyFirst;
    if (d >= 10) return DifficultyFirst + 1;
    if (d >= 4) return DifficultyFirst + 2;
    if (d >= -3) return DifficultyFirst + 3;
    if (d >= -10) return DifficultyFirst + 4;
    if (d >= -16) return DifficultyFirst + 5;
    return DifficultyFirst + 6;
}

void UI_Fight::OpenRobberyPage() {
    // The page stack gets one action to open the screen and one to close it. Closing destroys the
    // instance, so whatever must survive a visit to another page has to be static.
    UI_MainBottom::Inst()->openLvAPage(
        EPage::PVP_ROBBERY, [] { UI_Fight::Inst()->Show(true); }, [] { UI_Fight::CloseAndDestroy(); },
        GFunction::getPageTitle(EPage::PVP_ROBBERY), false, 1, true, true);
}

// ---- loading and showing ----

void UI_Fight::OnLoadComplete() {
    mWeaponPageObj = FindInLayout("Tabs/Tab_Weapon");
    mArmorPageObj = FindInLayout("Tabs/Tab_Armor");
    mOtherPageObj = FindInLayout("Tabs/Tab_Other");
    mSortSelectText = FindInLayout<engine::Label>("B_Sort/Label");
    mScrollView = FindInLayout<engine::ScrollView>("ScrollView");
    mListPanel = FindInLayout<engine::Panel>("ScrollView");
    mScrollExtent = FindInLayout<engine::Sprite>("ScrollView/ScrollExtent");
    mNoItemTextObj = FindInLayout("NoItemText");
    mItemObj = FindInLayout("ScrollView/ItemObj");
    mMatWindowObj = FindInLayout("MatWindow");
    mItemNameLabel = FindInLayout<engine::Label>("MatWindow/ItemName");
    // The layout supplies only the first card. openMaterial clones the others from it when an
    // entry needs them and destroys them when it does not.
    mMatCardObj.fill(nullptr);
    mMatCardObj[0] = FindInLayout("MatWindow/Cards/Card0");
    mOkBtn = FindInLayout("MatWindow/B_Exchange");
    mMatWindowMask = FindInLayout("MatWindow/Mask");
    mLoadingObj = FindInLayout("MatWindow/Loading");
    mBattleWindowObj = FindInLayout("BattleWindow");
    mEnergyLabel = FindInLayout<engine::Label>("BattleWindow/EnergyLabel");
    for (std::size_t i = 0; i < TARGET_ROWS; ++i)
        mPlayerObj[i] = FindInLayout("BattleWindow/CharObj" + std::to_string(i + 1));
    mStopBtn = FindInLayout("B_Stop");
    mStopTimeLabel = FindInLayout<engine::Label>("StopTimeLabel");
    mAPTimeLabel = FindInLayout<engine::Label>("Energy/APTimeLabel");
    mApSprite = FindInLayout<engine::Sprite>("Energy/ApSprite");

    // The saved choices are read here with an empty default. Later a page's choice is replaced in
    // the callback of clickSortSelectBtn, so the members hold what the lists are built from.
    const TSortFilterDataSave empty;
    mWeaponSortSelect = UI_FilterSortCommon::GetSortData(ESortPage::Rob_Weapon, empty);
    mArmorSortSelect = UI_FilterSortCommon::GetSortData(ESortPage::Rob_Armor, empty);
    mOtherSortSelect = UI_FilterSortCommon::GetSortData(ESortPage::Rob_Other, empty);

    SceneObjectUtil::SetGobjActive(mItemObj, false);
    SceneObjectUtil::SetGobjActive(mLoadingObj, false);

    BindClick(mWeaponPageObj.get(), &UI_Fight::openWeapon);
    BindClick(mArmorPageObj.get(), &UI_Fight::openArmor);
    BindClick(mOtherPageObj.get(), &UI_Fight::openOther);
    BindClick(FindInLayout("B_Sort"), &UI_Fight::clickSortSelectBtn);
    BindClick(FindInLayout("MatWindow/B_Close"), &UI_Fight::closeMaterial);
    BindClick(FindInLayout("BattleWindow/B_Close"), &UI_Fight::closeBattleList);
    BindClick(mStopBtn.get(), &UI_Fight::clickStopBtn);
    BindClick(mOkBtn.get(), &UI_Fight::clickExchange);
    AddBtnEvent(FindInLayout("B_Help"), "ClickHelp", 0);
    AddBtnEvent(FindInLayout("B_Setting"), "ClickSetting", 0);
    AddBtnEvent(FindInLayout("B_Report"), "ClickReport", 0);
    // Set last: update and openLastPage hold back until this is true, since both rely on the
    // widgets and sort choices fetched above.
    mIsComplete = true;
}

void UI_Fight::OnShow(bool isShow) {
    if (!isShow) return;
    UI_NoviceTeaching::CheckFirstTimeTeachCompletion(UI_Fight_cpp::kTeach);
    openWeapon();
    // Both clocks are drawn once on showing, which also fills mShownEnergy and mShownStop, the
    // values update compares against.
    updateRobberyEnergy();
    updateRobStopTime();
}

void UI_Fight::update() {
    if (!ExistAndVisible() || !IsLoaded() || !mIsComplete) return;
    // The ring turns the list's clip offset into calls of fillRow, which is how a few rows can
    // show a long list.
    if (const engine::Panel* panel = mListPanel.get())
        mRowRing.Scroll(panel->clipOffset().y, [this](int slot, int entry) { fillRow(slot, entry); });
    // The clock is checked every frame, but the text is rewritten only when the energy, its
    // maximum or the whole second differs from what was last drawn. A full gauge has no countdown
    // and is skipped.
    const TPvpData& pvp = GData::mPvpData;
    if (pvp.robAP < pvp.robMaxAP &&
        ShownClock{pvp.robAP, pvp.robMaxAP, UI_Fight_cpp::SecondsLeft(pvp.robAPRecTime)} != mShownEnergy)
        updateRobberyEnergy();
    // updateRobStopTime sets the end time to 0 once the shield is over, so this test then fails
    // and the button is not switched again each frame.
    if (pvp.robStopRecTime > 0 &&
        ShownClock{isStopRob(), 0, UI_Fight_cpp::SecondsLeft(pvp.robStopRecTime)} != mShownStop)
        updateRobStopTime();
}

void UI_Fight::onDestroy() {
    clearObjList();
    UISingleton<UI_Fight>::onDestroy();
}

// ---- pages ----

void UI_Fight::openOther(engine::SceneObject*) {
    // Has to be read before OpenPage changes mPage. Tapping the tab that is already open must not
    // trigger the tutorial step again.
    const bool opened = mPage != ERobPage::Other;
    OpenPage(ERobPage::Other);
    if (opened && UI_Fight_cpp::InTutorial()) UI_NoviceTeaching::CheckFirstTimeTeach(UI_Fight_cpp::kTeach, 1405);
}

void UI_Fight::OpenPage(ERobPage page) {
    // Opening the current page again does nothing. refreshPage and openLastPage set mPage to None
    // first when they need a real rebuild.
    if (mPage == page) return;
    mPage = page;
    // Both windows belong to an entry of the page being left, so they close before the new list
    // appears.
    SceneObjectUtil::SetGobjActive(mMatWindowObj, false);
    SceneObjectUtil::SetGobjActive(mBattleWindowObj, false);
    setAllPageObj(page);
    switch (page) {
        case ERobPage::Weapon: mWeaponList = setInitList(UI_Fight_cpp::kKindWeapon); break;
        case ERobPage::Armor: mArmorList = setInitList(UI_Fight_cpp::kKindArmor); break;
        case ERobPage::Other: mOtherList = setInitList(UI_Fight_cpp::kKindItem); break;
        case ERobPage::None: return;
    }
    setSortSelectList(page);
}

void UI_Fight::setAllPageObj(ERobPage page) {
    const std::pair<engine::SceneObject*, ERobPage> tabs[] = {{mWeaponPageObj.get(), ERobPage::Weapon},
                                                              {mArmorPageObj.get(), ERobPage::Armor},
                                                              {mOtherPageObj.get(), ERobPage::Other}};
    for (const auto& [tab, which] : tabs)
        if (engine::Sprite* s = FindUnder<engine::Sprite>(tab, "Sprite"))
            s->setSpriteName(which == page ? PAGE_SPRITE_ON : PAGE_SPRITE_OFF);
}

std::vector<std::uint16_t> UI_Fight::setInitList(std::uint8_t kind) const {
    std::vector<std::uint16_t> out;
    if (UI_Fight_cpp::InTutorial()) {
        // The tutorial's entry is an item, so the weapon and armour pages stay empty.
        if (kind != UI_Fight_cpp::kKindItem) return out;
        const std::int32_t step = UI_NoviceTeaching::mCurrentStep;
        // Up to step 1414, and at 141101, the page holds just the fixed entry with id 0. From 1415
        // on the function falls through to the real table: step 1410 gives {0}, step 1416 the
        // table's entries.
        if (step < 1415 || step == 141101) return {0};
    }
    for (const auto& [id, entry] : GData::mRobberyDic)
        if (entry.item.itemKind == kind && GFunction::isMaterialExist(id)) out.push_back(id);
    return out;
}

void UI_Fight::setSortSelectList(ERobPage page) {
    // The page's own list stays unfiltered and mItemList receives the ids to show. A changed
    // filter can therefore be applied again without going back to the table.
    const std::vector<std::uint16_t>* list = &mWeaponList;
    const TSortFilterDataSave* sort = &mWeaponSortSelect;
    if (page == ERobPage::Armor) list = &mArmorList, sort = &mArmorSortSelect;
    if (page == ERobPage::Other) list = &mOtherList, sort = &mOtherSortSelect;
    mItemList.clear();
    // Only the first filter group is looked at. No group, or an empty one, means no filter;
    // otherwise an empty choice would hide every entry.
    const bool filtered = !sort->FilterData.empty() && !sort->FilterData[0].empty();
    for (const std::uint16_t id : *list) {
        if (filtered) {
            const std::vector<std::uint16_t>& keys = sort->FilterData[0];
            if (std::find(keys.begin(), keys.end(), UI_Fight_cpp::FilterKey(page, EntryOf(id))) == keys.end()) continue;
        }
        mItemList.push_back(id);
    }
    // Any other sort kind keeps the order in which setInitList collected the ids.
    if (sort->SortKind == UI_Fight_cpp::kSortByRarity) {
        const bool highFirst = sort->SortHTOL;
        kit::SetText(mSortSelectText.get(),
                     GFunction::GetCommStr(highFirst ? SortTexts::OrderHighToLow : SortTexts::OrderLowToHigh));
        // Equal rarities keep the table order: a stable sort costs nothing here and the order the player sees
        // does not change between two openings.
        std::stable_sort(mItemList.begin(), mItemList.end(), [highFirst](std::uint16_t a, std::uint16_t b) {
            const std::uint8_t ra = EntryOf(a).item.itemRarity, rb = EntryOf(b).item.itemRarity;
            // Both comparisons are strict, as a sort requires: two entries of equal rarity must
            // each answer false, whichever direction is chosen.
            return highFirst ? ra > rb : ra < rb;
        });
    } else {
        kit::SetText(mSortSelectText.get(), GFunction::GetCommStr(SortTexts::OrderDefault));
    }
    showItemList();
}

void UI_Fight::clearObjList() {
    while (!mObjList.empty()) {
        // The reference is copied out and removed from the list before the object is destroyed, so
        // the list never holds a row that is already being torn down.
        engine::Ref<engine::SceneObject> row = mObjList.back();
        mObjList.pop_back();
        if (engine::SceneObject* obj = row.get()) engine::scene::destroy(obj);
    }
}

void UI_Fight::showItemList() {
    const auto count = static_cast<int>(mItemList.size());
    SceneObjectUtil::SetGobjActive(mNoItemTextObj, count == 0);
    // The extent sprite stands for the height of the whole list; with no entries it is hidden so
    // that it adds nothing to scroll.
    if (engine::Sprite* extent = mScrollExtent.get()) extent->object().setActive(count > 0);
    engine::SceneObject* tmpl = mItemObj.get();
    if (!tmpl) return;
    engine::SceneObject* parent = tmpl->transform().parent() ? &tmpl->transform().parent()->object() : nullptr;
    // The rows are kept from page to page: only a list shorter than the ring gives some back.
    const auto rows = static_cast<std::size_t>(std::min(count, ROW_RING));
    while (mObjList.size() > rows) {
        if (engine::SceneObject* obj = mObjList.back().get()) engine::scene::destroy(obj);
        mObjList.pop_back();
    }
    while (mObjList.size() < rows) mObjList.emplace_back(makeRow(*tmpl, parent, static_cast<int>(mObjList.size())));
    // The ring needs its first row position and spacing before Rebuild, because fillRow asks RowY
    // for the place of each entry while the rebuild runs.
    mRowRing.topY = tmpl->transform().localPosition().y;
    mRowRing.gapY = ITEM_HIGH;
    mRowRing.Rebuild(count, 0.0f, [this](int slot, int entry) { fillRow(slot, entry); });
    if (engine::Sprite* extent = mScrollExtent.get(); extent && count > 0) {
        // Rows exist only for the ring, so this sprite gives the view the full height instead.
        // Five entries make four steps of ITEM_HIGH plus the height of one row, centred halfway
        // between the first and the last row. ITEM_HIGH stands in when the sample has no sprite to
        // measure.
        const float rowHeight =
            static_cast<float>(tmpl->getComponent<engine::Sprite>() ? tmpl->getComponent<engine::Sprite>()->height()
                                                                    : static_cast<int>(ITEM_HIGH));
        engine::Vec3 at = extent->transform().localPosition();
        at.y = (mRowRing.RowY(0) + mRowRing.RowY(count - 1)) * 0.5f;
        extent->transform().setLocalPosition(at);
        extent->setHeight(static_cast<int>(std::lround(ITEM_HIGH * static_cast<float>(count - 1) + rowHeight)));
    }
    // The view starts at the top of the list; the ring counts its rows from the clip offset found there.
    if (engine::ScrollView* view = mScrollView.get()) {
        // The bounds are refreshed after the extent was resized and before the view goes to the
        // top; the other way round it would be placed by the previous list's size.
        view->invalidateBounds();
        view->resetPosition();
    }
    const float clipY = mListPanel ? mListPanel->clipOffset().y : 0.0f;
    mRowRing.oriClipY = clipY;
    mRowRing.lastClipY = clipY;
}

// Builds one row of the ring and binds its handlers once. They capture the slot, not an entry,
// because scrolling gives the same row other entries; rowRobID finds the entry at the moment of
// the tap.
engine::SceneObject* UI_Fight::makeRow(engine::SceneObject& tmpl, engine::SceneObject* parent, int slot) {
    engine::SceneObject* row = engine::scene::instantiate(tmpl, parent);
    row->setName(std::to_string(slot));
    row->transform().setLocalScale({1.0f, 1.0f, 1.0f});
    row->transform().setLocalPosition(tmpl.transform().localPosition());
    // Handlers hold a Ref rather than a bare pointer, so a tap that arrives after the screen is
    // gone finds null and does nothing.
    const engine::Ref<UI_Fight> self(this);
    engine::EventListener::get(*row).onClick = [self, slot](engine::SceneObject* tapped) {
        UI_Fight* screen = self.get();
        const std::int32_t robID = screen ? screen->rowRobID(slot) : -1;
        if (robID < 0) return;
        // The name is taken from the label on the card just tapped and handed on as the material
        // window's title.
        const engine::Label* name = FindUnder<engine::Label>(FindUnder(tapped, "CardObject"), "L_Name");
        screen->openMaterial(name ? name->text() : std::u16string(), static_cast<std::uint16_t>(robID));
    };
    engine::SceneObject* icons = FindUnder(row, "MaterialS");
    for (std::size_t i = 0; i < MATERIAL_SLOTS; ++i) {
        engine::SceneObject* icon = FindUnder(icons, std::to_string(i));
        // An icon without a collider cannot be tapped, so it gets no handlers.
        if (!icon || !icon->getComponent<engine::BoxCollider>()) continue;
        // The material a tap names is read from the entry the row shows at that moment.
        const auto material = [self, slot, i]() -> std::uint16_t {
            const UI_Fight* screen = self.get();
            const std::int32_t robID = screen ? screen->rowRobID(slot) : -1;
            return robID < 0 ? 0 : EntryOf(static_cast<std::uint16_t>(robID)).material[i];
        };
        icon->getOrAddComponent<Com_LongClick>()->onLongClick = [material](engine::SceneObject*) {
            // Material 0 marks an empty slot, or a row that currently shows no entry; no detail
            // view opens for it.
            if (const std::uint16_t matID = material())
                UI_CommonUI::Inst()->Value_OpenDetail_ID(EItemHintKind::Item, matID, nullptr, 200);
        };
        engine::EventListener::get(*icon).onClick = [self, slot, material](engine::SceneObject* tapped) {
            const Com_LongClick* held = tapped ? tapped->getComponent<Com_LongClick>() : nullptr;
            // A press long enough to open the detail view must not also start the search for
            // targets. IsEnable is asked as well because the tutorial switches holding off, and
            // there the tap has to count.
            if (held && held->IsEnable() && held->mCheckSuccess()) return;
            UI_Fight* screen = self.get();
            const std::int32_t robID = screen ? screen->rowRobID(slot) : -1;
            const std::uint16_t matID = material();
            if (robID >= 0 && matID != 0) screen->clickEmptyMaterial(static_cast<std::uint16_t>(robID), matID);
        };
    }
    return row;
}

void UI_Fight::fillRow(int slot, int entry) {
    if (slot < 0 || static_cast<std::size_t>(slot) >= mObjList.size()) return;
    engine::SceneObject* row = mObjList[static_cast<std::size_t>(slot)].get();
    if (!row) return;
    // The ring may hold more slots than the list has entries to show; a slot without an entry is
    // hidden and keeps its old content.
    if (entry < 0 || static_cast<std::size_t>(entry) >= mItemList.size()) {
        row->setActive(false);
        return;
    }
    engine::Vec3 at = row->transform().localPosition();
    at.y = mRowRing.RowY(entry);
    row->transform().setLocalPosition(at);
    // The name changes from the slot number given in makeRow to the index of the entry now shown.
    row->setName(std::to_string(entry));
    setItem(row, mItemList[static_cast<std::size_t>(entry)]);
    row->setActive(true);
}

std::int32_t UI_Fight::rowRobID(int slot) const {
    // Goes from slot to entry index to robbery id, checking each step. The result is signed so
    // that -1 can mean "nothing here", since 0 is a real id during the tutorial.
    if (slot < 0 || slot >= ROW_RING || static_cast<std::size_t>(slot) >= mObjList.size()) return -1;
    const int entry = mRowRing.slotData[static_cast<std::size_t>(slot)];
    if (entry < 0 || static_cast<std::size_t>(entry) >= mItemList.size()) return -1;
    return mItemList[static_cast<std::size_t>(entry)];
}

void UI_Fight::setItem(engine::SceneObject* row, std::uint16_t robID) {
    const TRobbery entry = EntryOf(robID);
    engine::SceneObject* card = FindUnder(row, "CardObject");
    // The tutorial state is passed inverted here, so the reward card is set up differently while
    // the tutorial runs.
    GFunction::SetReward(card, entry.item, true, false, !UI_Fight_cpp::InTutorial(), false, false);
    engine::SceneObject* icons = FindUnder(row, "MaterialS");
    for (std::size_t i = 0; i < MATERIAL_SLOTS; ++i) {
        engine::SceneObject* icon = FindUnder(icons, std::to_string(i));
        if (!icon) continue;
        // A pooled row shows other entries later: an empty slot's icon is hidden, not destroyed.
        icon->setActive(entry.material[i] != 0);
        if (entry.material[i] == 0) continue;
        const bool teaching = setMaterialView(icon, entry.material[i]);
        // While the tutorial explains the materials, holding an icon is switched off; the row is
        // reused, so it is switched on again just as explicitly.
        if (Com_LongClick* hold = icon->getComponent<Com_LongClick>()) hold->IsEnable(!teaching);
    }
}

// Draws a material's frame, picture and count for both list rows and window cards, and returns
// whether the tutorial is teaching this step, which the callers use to block the long press.
bool UI_Fight::setMaterialView(engine::SceneObject* obj, std::uint16_t matID) {
    if (!obj) return false;
    engine::SceneObject* item = FindUnder(obj, "ItemObject1");
    if (engine::Sprite* rare = FindUnder<engine::Sprite>(item, "Rarity"))
        rare->setSpriteName(GFunction::GetRarityFrame(GFunction::GetRobItemData(matID).rareVal, false));
    if (engine::TextureWidget* pic = FindUnder<engine::TextureWidget>(item, "MainPicture"))
        GTextureSys::SetItemHeadTexEX(pic, matID);
    const bool teaching =
        UI_Fight_cpp::InTutorial() && UI_NoviceTeaching::CheckFirstTimeTeachStep(UI_Fight_cpp::kTeach, -1) > 0;
    // Written in place: rows refilled as the list scrolls make no new text.
    engine::Label* countText = FindUnder<engine::Label>(obj, "CountText");
    // The text stays empty when the player does not hold the material; the end of the method then
    // puts the red zero in its place.
    mCountText.clear();
    if (teaching) {
        const std::int32_t step = UI_NoviceTeaching::mCurrentStep;
        // Up to step 1411 just the material 40068 counts as held and the other shows the red zero.
        // From 1412 to 1416 both show "1/1", and any higher number gives the red zero.
        if (step <= 1411 ? matID == UI_Fight_cpp::kNoviceMaterialHeld : step <= 1416) mCountText.append(u"1/1");
    } else if (const auto it = GData::mPlayerRobMatItem.find(matID); it != GData::mPlayerRobMatItem.end()) {
        // The stored amount stands before the need of one: with two pieces held the label reads
        // "2/1".
        UI_Fight_cpp::AppendNum(mCountText, it->second);
        mCountText.append(u"/1");
    }
    kit::AssignText(
        countText, mCountText.empty() ? std::u16string_view(UI_Fight_cpp::RedZero()) : std::u16string_view(mCountText));
    return teaching;
}

// Unlike the list rows, the window's cards are bound anew each time an entry opens, so the
// handlers can capture the ids themselves.
void UI_Fight::setMaterial(engine::SceneObject* obj, std::uint16_t matID, std::uint16_t robID) {
    if (!obj) return;
    const bool teaching = setMaterialView(obj, matID);
    if (!obj->getComponent<engine::BoxCollider>()) return;
    engine::Ref<UI_Fight> self(this);
    Com_LongClick* hold = obj->getOrAddComponent<Com_LongClick>();
    // The card may still carry the handler of the entry shown before. It is cleared first, so the
    // tutorial ends up with no long press at all.
    hold->onLongClick = nullptr;
    if (!teaching)
        hold->onLongClick = [matID](engine::SceneObject*) {
            UI_CommonUI::Inst()->Value_OpenDetail_ID(EItemHintKind::Item, matID, nullptr, 200);
        };
    engine::EventListener::get(*obj).onClick = [self, robID, matID](engine::SceneObject* tapped) {
        const Com_LongClick* held = tapped ? tapped->getComponent<Com_LongClick>() : nullptr;
        if (held && held->mCheckSuccess()) return;
        if (UI_Fight* screen = self.get()) screen->clickEmptyMaterial(robID, matID);
    };
}

void UI_Fight::openMaterial(const std::u16string& name, std::uint16_t robID) {
    // The name and id are kept twice for different users: the statics let clickBattleEndOK reopen
    // this window after a battle, and mMatRobID tells clickExchange which entry the button is for.
    mLastItemName = name;
    mLastRobID = robID;
    mMatRobID = robID;
    kit::SetText(mItemNameLabel.get(), name);
    const TRobbery entry = EntryOf(robID);
    engine::SceneObject* card0 = mMatCardObj[0].get();
    engine::SceneObject* parent =
        card0 && card0->transform().parent() ? &card0->transform().parent()->object() : nullptr;
    std::size_t n = 0;
    bool ended = false;
    for (std::size_t j = 0; j < MATERIAL_SLOTS; ++j) {
        // The first empty slot ends the list, even if a later one is filled: {a, b, 0, c} shows
        // two cards.
        const std::uint16_t mat = ended ? 0 : entry.material[j];
        if (mat == 0) {
            ended = true;
            // Cards this entry has no use for are destroyed, except the first: it is the template
            // for all copies and must survive.
            if (j >= 1 && mMatCardObj[j]) {
                engine::scene::destroy(mMatCardObj[j].get());
                mMatCardObj[j] = nullptr;
            }
            continue;
        }
        // A card left from the previous entry is reused; only a missing one is cloned.
        if (!mMatCardObj[j] && card0) {
            engine::SceneObject* copy = engine::scene::instantiate(*card0, parent);
            copy->setName("Card" + std::to_string(j));
            copy->transform().setLocalScale({1.0f, 1.0f, 1.0f});
            mMatCardObj[j] = copy;
        }
        setMaterial(mMatCardObj[j].get(), mat, robID);
        ++n;
    }
    // With no materials the entry is merely logged. The loop below then makes no pass, so n - 1 is
    // never used as an index for n = 0.
    if (n == 0) engine::log(engine::LogLevel::Warning, typeName(), std::to_string(robID) + " NO MATERIAL!");
    for (std::size_t j = 0; j < n; ++j)
        if (engine::SceneObject* card = mMatCardObj[j].get()) {
            // The row of MAT_POS is chosen by the number of cards: four materials use MAT_POS[3],
            // where the third card goes to (-110, -75), the left of the lower row.
            const engine::Vec2 at = MAT_POS[n - 1][j];
            card->transform().setLocalPosition({at.x, at.y, 0.0f});
            card->setActive(true);
        }
    SceneObjectUtil::SetGobjActive(mMatWindowObj, true);
    SceneObjectUtil::SetGobjActive(mBattleWindowObj, false);
    if (UI_Fight_cpp::InTutorial()) UI_NoviceTeaching::CheckFirstTimeTeach(UI_Fight_cpp::kTeach, 1406);
}

void UI_Fight::closeMaterial(engine::SceneObject*) {
    // Returns to the bare list: the target window goes too, as it belongs to the same entry.
    SceneObjectUtil::SetGobjActive(mMatWindowObj, false);
    SceneObjectUtil::SetGobjActive(mBattleWindowObj, false);
}

void UI_Fight::refreshPage() {
    LogAction("refreshPage");
    // The home's way in asks for the held materials as it opens the page: a reply that lands while the layout
    // still loads is read by the show, which builds the first page from the store, and must not close the page.
    if (!IsLoaded()) return;
    if (mPage == ERobPage::None) {
        UI_MainBottom::Inst()->closeLvAPage(1);
        return;
    }
    // The page is remembered and mPage set to None, because OpenPage ignores a request for the
    // page it already shows. The rebuild also closes the material and target windows.
    const ERobPage page = mPage;
    mPage = ERobPage::None;
    OpenPage(page);
}

// ---- energy and shield ----

void UI_Fight::updateRobberyEnergy() {
    const TPvpData& pvp = GData::mPvpData;
    const bool recovering = pvp.robAP < pvp.robMaxAP;
    // Both texts show the same whole second, read from the clock once.
    const std::uint32_t left = UI_Fight_cpp::SecondsLeft(pvp.robAPRecTime);
    // Records what is about to be drawn, so that update can tell when the texts are out of date.
    mShownEnergy = ShownClock{pvp.robAP, pvp.robMaxAP, left};
    // Fetched once and kept, since this runs every second while the energy recovers.
    if (mApTitle.empty()) mApTitle = GFunction::GetCommStr(EnergyTexts::RobberyAp);
    mTimeText.clear();
    if (recovering)
        UI_Fight_cpp::AppendSimpleTime(mTimeText, left);
    else
        mTimeText.append(u"      MAX");
    // Two labels share this buffer one after the other. With the title "energy", 3 of 5 points and
    // 90 seconds left, the first reads "energy 3/5 (1:30)" and the second "energy 1:30". Each text
    // must be assigned to its label before the buffer is filled again.
    mEnergyText.assign(mApTitle).push_back(u' ');
    UI_Fight_cpp::AppendNum(mEnergyText, pvp.robAP);
    mEnergyText.push_back(u'/');
    UI_Fight_cpp::AppendNum(mEnergyText, pvp.robMaxAP);
    if (recovering) mEnergyText.append(u" (").append(mTimeText).push_back(u')');
    kit::AssignText(mEnergyLabel.get(), mEnergyText);
    // The title runs straight into the countdown; a title without a blank of its own gets one, so that it does not
    // read as one word with the time ("energy0:30"). The full gauge's text brings its own blanks.
    mEnergyText.assign(mApTitle);
    if (recovering && !mApTitle.empty() && mApTitle.back() != u' ') mEnergyText.push_back(u' ');
    mEnergyText.append(mTimeText);
    kit::AssignText(mAPTimeLabel.get(), mEnergyText);
    if (engine::Sprite* gauge = mApSprite.get())
        gauge->setFillAmount(pvp.robMaxAP == 0 ? 0.0f : static_cast<float>(pvp.robAP) / pvp.robMaxAP);
}

void UI_Fight::updateRobStopTime() {
    const bool active = isStopRob();
    // Taken before the end time may be cleared below, so that mShownStop describes the state being
    // drawn.
    const std::uint32_t left = UI_Fight_cpp::SecondsLeft(GData::mPvpData.robStopRecTime);
    mShownStop = ShownClock{active, 0, left};
    if (active) {
        SceneObjectUtil::SetGobjActive(mStopTimeLabel ? &mStopTimeLabel->object() : nullptr, true);
        mTimeText.clear();
        UI_Fight_cpp::AppendSimpleTime(mTimeText, left);
        kit::AssignText(mStopTimeLabel.get(), mTimeText);
        switchRobStopBtn(false);
        return;
    }
    // Clearing the time marks the shield as finished and ends the checks in update until a new end
    // time is stored.
    GData::mPvpData.robStopRecTime = 0;
    SceneObjectUtil::SetGobjActive(mStopTimeLabel ? &mStopTimeLabel->object() : nullptr, false);
    switchRobStopBtn(true);
}

void UI_Fight::switchRobStopBtn(bool isOpen) {
    engine::BoxCollider* collider = mStopBtn ? mStopBtn->getComponent<engine::BoxCollider>() : nullptr;
    // The collider's own state tells whether the button is already as wanted, so the label is
    // recoloured only on a real change.
    if (!collider || collider->enabled() == isOpen) return;
    collider->setEnabled(isOpen);
    if (engine::Label* label = FindUnder<engine::Label>(mStopBtn.get(), "L_Right"))
        label->setColor(isOpen ? UI_Fight_cpp::kBtnColorOn : UI_Fight_cpp::kBtnColorOff);
}

// ---- buttons ----

void UI_Fight::clickStopBtn(engine::SceneObject*) {
    // A new shield can be bought only after the current one has run out, even if the tap arrives
    // before the button was switched.
    if (GData::mPvpData.robStopRecTime < UI_Fight_cpp::Now()) UI_FightStop::openRobAdd(nullptr, nullptr);
}

void UI_Fight::ClickHelp() { UI_Help::OpenHelp(UI_Help::EHelpType::BATTLE, UI_Help::EHelpShowData::FIGHT); }

void UI_Fight::ClickSetting() {
    BattleCalls::ClearBattleSetting();
    UI_MainBottom::Inst()->openLvAPage(
        EPage::BATTLE_SETTING, [] { BattleCalls::OpenBattleSetting(BattleCalls::BattleSettingKind::Fight); },
        [] { BattleCalls::CloseBattleSetting(); }, u"", true, 1, true, true);
}

void UI_Fight::ClickReport() {
    UI_MainBottom::Inst()->openLvAPage(
        EPage::PVP_REPORT, [] { UI_PvpReport::Inst()->OpenPvpReport(3); },
        [] { UISingleton<UI_PvpReport>::CloseAndDestroy(); }, u"", true, 1, true, true);
}

void UI_Fight::clickSortSelectBtn(engine::SceneObject*) {
    if (mPage == ERobPage::None) return;
    // The page is captured when the dialog opens, because the player may have changed tabs by the
    // time the choice is confirmed.
    const ERobPage page = mPage;
    const TSortFilterDataSave& choice = page == ERobPage::Armor   ? mArmorSortSelect
                                        : page == ERobPage::Other ? mOtherSortSelect
                                                                  : mWeaponSortSelect;
    engine::Ref<UI_Fight> self(this);
    UI_FilterSortCommon::Inst()->Value_OpenUI(UI_Fight_cpp::SortPage(page), choice, false, [self, page] {
        UI_Fight* screen = self.get();
        if (!screen) return;
        TSortFilterDataSave& mine = page == ERobPage::Armor   ? screen->mArmorSortSelect
                                    : page == ERobPage::Other ? screen->mOtherSortSelect
                                                              : screen->mWeaponSortSelect;
        // The choice is read back from the saved data of that page. It is stored even when another
        // tab is open by then, and the visible list is rebuilt only if it is still the page
        // concerned.
        mine = UI_FilterSortCommon::GetSortData(UI_Fight_cpp::SortPage(page), TSortFilterDataSave{});
        if (screen->mPage == page) screen->setSortSelectList(page);
    });
}

// ---- targets ----

void UI_Fight::clickEmptyMaterial(std::uint16_t robID, std::uint16_t matID) {
    // The tutorial skips the checks for held materials, shield and server, and goes straight to
    // the fixed target.
    if (UI_Fight_cpp::InTutorial()) {
        openBattleList(matID);
        UI_NoviceTeaching::CheckFirstTimeTeach(UI_Fight_cpp::kTeach, 1407);
        return;
    }
    // A material that has an entry in the store is already held, whatever its count, so there is
    // nothing to rob and the tap is ignored.
    if (GData::mPlayerRobMatItem.contains(matID)) return;
    if (isStopRob()) {
        engine::Ref<UI_Fight> self(this);
        // Robbing while shielded needs the player's consent. The search goes on only from the
        // confirming button, and only if the screen still exists.
        UI_MsgBox::Inst()->ShowTwoBtnMsg(RobberyTexts::RobWhileShielded,
                                         [self, robID, matID](const std::vector<std::int32_t>&) {
                                             if (UI_Fight* screen = self.get()) screen->checkBattleList(robID, matID);
                                         },
                                         nullptr, true, {});
        return;
    }
    checkBattleList(robID, matID);
}

void UI_Fight::checkBattleList(std::uint16_t robID, std::uint16_t matID) {
    // A target list that is still fresh is shown without asking the server again. Otherwise the
    // request goes out, unless another answer is awaited, and no window opens at this point.
    if (GRobTargets::IsFresh(matID, UI_Fight_cpp::Now())) {
        openBattleList(matID);
        return;
    }
    if (GFunction::IsWaitServer()) return;
    UI_Fight_cpp::SendRobPlayer(robID, matID);
}

void UI_Fight::getRobPlayer(const TRobTargets& found) { GFunction::KeepRobTargets(found); }

void UI_Fight::getRobPlayer(std::uint16_t matID) { GFunction::KeepNoRobTargets(matID); }

void UI_Fight::showTargets(std::uint16_t matID) {
    // A target window that is already open stays as it is, so a late call cannot redraw the rows
    // under the player's finger.
    if (!(mBattleWindowObj && mBattleWindowObj->activeSelf())) openBattleList(matID);
}

void UI_Fight::openBattleList(std::uint16_t matID) {
    if (UI_Fight_cpp::InTutorial()) {
        // The tutorial fills the first row with one NPC at level 1 and hides the others, which may
        // still be visible from the layout.
        setPlayerInfo(1, matID, 0, UI_Fight_cpp::kNoviceTargetCard, GFunction::GetNpcTeamStr(1), 1, true);
        for (std::size_t i = 1; i < TARGET_ROWS; ++i) SceneObjectUtil::SetGobjActive(mPlayerObj[i], false);
    } else {
        const TRobPlayerList* kept = GRobTargets::Find(matID);
        // No stored list and an empty one mean the same to the player: a message appears and the
        // material window stays open.
        if (!kept || kept->pList.empty()) {
            UI_MsgBox::ShowOk(RobberyTexts::NobodyHolds);
            return;
        }
        const std::vector<TRobPlayer>& list = kept->pList;
        // Goes over the rows, not the list: targets beyond TARGET_ROWS are left out, and rows
        // beyond the list are hidden. Player ids below NPC_PLAYER_ID are marked as NPCs.
        for (std::size_t i = 0; i < TARGET_ROWS; ++i) {
            if (i < list.size())
                setPlayerInfo(list[i].playerID, matID, i, list[i].cardID, list[i].name, list[i].lv,
                              list[i].playerID < NPC_PLAYER_ID);
            else
                SceneObjectUtil::SetGobjActive(mPlayerObj[i], false);
        }
    }
    // The energy label sits inside the target window, so it is brought up to date before the
    // window opens.
    updateRobberyEnergy();
    SceneObjectUtil::SetGobjActive(mMatWindowObj, false);
    SceneObjectUtil::SetGobjActive(mBattleWindowObj, true);
}

void UI_Fight::setPlayerInfo(std::uint32_t playerID, std::uint16_t matID, std::size_t rowIdx, std::uint16_t cardID,
                             const std::u16string& name, std::uint16_t lv, bool isNpc) {
    engine::SceneObject* row = rowIdx < TARGET_ROWS ? mPlayerObj[rowIdx].get() : nullptr;
    if (!row) return;
    const TBattleCharData data = GFunction::GetBattleCharData(cardID);
    if (engine::Sprite* rare = FindUnder<engine::Sprite>(row, "RaritySprite"))
        rare->setSpriteName(GFunction::GetRarityFrame(data.rareVal, true));
    if (engine::Sprite* prof = FindUnder<engine::Sprite>(row, "ProfessionSprite"))
        prof->setSpriteName(GFunction::GetProfessionPic(data.occuType));
    if (engine::TextureWidget* head = FindUnder<engine::TextureWidget>(row, "HeadTexture"))
        GTextureSys::SetCharHeadTexEX(head, cardID);
    kit::SetText(row, "NameLabel", name);
    kit::SetText(row, "LvText", GFunction::GetCommStr(RobberyTexts::TargetLevel) + u" " + UI_Fight_cpp::Num(lv));
    // NPCs get a text of their own. For players both levels are made signed before subtracting, so
    // that a weaker target gives a negative difference: level 20 against the player's 25 gives -5.
    const std::int32_t difficulty =
        isNpc ? RobberyTexts::DifficultyNpc
              : DifficultyText(static_cast<std::int32_t>(lv) - static_cast<std::int32_t>(GData::mRoleData.roleLV));
    kit::SetText(row, "InfoText",
                 GFunction::GetCommStr(RobberyTexts::TargetDifficulty) + GFunction::GetCommStr(difficulty));
    if (engine::SceneObject* rob = FindUnder(row, "B1")) {
        engine::Ref<UI_Fight> self(this);
        // Assigning replaces the handler of the target shown in this row before, so the button
        // always robs the one now displayed.
        engine::EventListener::get(*rob).onClick = [self, playerID, matID](engine::SceneObject*) {
            if (UI_Fight* screen = self.get()) screen->clickRobBtn(playerID, matID);
        };
    }
    row->setActive(true);
}

void UI_Fight::closeBattleList(engine::SceneObject*) {
    // Closing the targets goes one step back, to the materials they were opened from, not to the
    // list.
    SceneObjectUtil::SetGobjActive(mMatWindowObj, true);
    SceneObjectUtil::SetGobjActive(mBattleWindowObj, false);
}

// ---- the battle ----

void UI_Fight::clickRobBtn(std::uint32_t playerID, std::uint16_t matID) {
    if (UI_Fight_cpp::InTutorial()) {
        startRobBattle(playerID, matID);
        UI_NoviceTeaching::CheckFirstTimeTeach(UI_Fight_cpp::kTeach, 1411);
        return;
    }
    // Without energy no battle starts; the dialog for refilling it opens instead.
    if (GData::mPvpData.robAP != 0)
        startRobBattle(playerID, matID);
    else
        robApEmpty();
}

void UI_Fight::robApEmpty() { UI_ApAdd::openRobAdd(nullptr, nullptr); }

void UI_Fight::startRobBattle(std::uint32_t playerID, std::uint16_t matID) {
    // The tutorial battle is built on the device: a start packet is filled here and given to the
    // reader as if it had been received. No energy is spent and nothing is sent.
    if (UI_Fight_cpp::InTutorial()) {
        UI_MainBottom::Inst()->closeMain();
        BattleCalls::BattleSysStart();
        // One NPC member stands; the start is read whole, so the five empty places are written out as zeros.
        PacketData local;
        // The values must follow the reader's order: one 32-bit value, then six places of 16, 16
        // and 8 bits. The first place is written here and the loop starts at 1 to add the other
        // five.
        local.Push(std::uint32_t{0});
        local.Push(std::uint16_t{29941});
        local.Push(std::uint16_t{1});
        local.Push(std::uint8_t{1});
        for (int empty = 1; empty < UI_Fight_cpp::kNoviceTeamPlaces; ++empty) {
            local.Push(std::uint16_t{0});
            local.Push(std::uint16_t{0});
            local.Push(std::uint8_t{0});
        }
        // The battle loads only if the packet was accepted.
        if (BattleCalls::getRobberyStart(local)) FrameTaskManager::StartFrameTaskEx(BattleCalls::LoadBattle(false));
        return;
    }
    // Must come before the changes below. SendRobberyStart would refuse as well, but by then a
    // point of energy would be gone without a battle.
    if (GFunction::IsWaitServer()) return;
    // The kept targets are dropped, so the next search for this material asks the server for a new
    // list.
    GRobTargets::Forget(matID);
    TPvpData& pvp = GData::mPvpData;
    // Recovery starts counting only when a full gauge is first used, so this test has to precede
    // the subtraction. From 5/5 the next point is due in 3600 seconds and 4/5 remains; from 3/5
    // the running countdown is left alone.
    if (pvp.robAP == pvp.robMaxAP) pvp.robAPRecTime = UI_Fight_cpp::Now() + 3600.0;
    if (pvp.robAP > 0) --pvp.robAP;
    // The spent point is shown at once, without waiting for the server's answer.
    updateRobberyEnergy();
    UI_Fight_cpp::SendRobberyStart(playerID, matID);
}

void UI_Fight::robBattleFinish(bool isWin, std::uint16_t matID) {
    // The outcome is stored statically, so OpenRobberyPageAfterBattle needs no arguments and can
    // also be called later on its own.
    TRobBattleOutcome::Set(isWin, matID);
    OpenRobberyPageAfterBattle();
}

void UI_Fight::OpenRobberyPageAfterBattle() {
    const bool isWin = TRobBattleOutcome::mIsWin;
    const std::uint16_t matID = TRobBattleOutcome::mMatID;
    engine::logf(engine::LogLevel::Info, "UI_Fight", "robBattleFinish {} {}", int(isWin), matID);
    BattleCalls::CloseBattleScreen();
    OpenRobberyPage();
    // The screen may need several frames to load after OpenRobberyPage, so the rest runs as a
    // frame task that waits for it.
    FrameTaskManager::StartFrameTaskEx(openLastPage(isWin, matID));
}

// The arguments are taken by value, because the coroutine is suspended over several frames while
// its caller has long returned.
FrameTask UI_Fight::openLastPage(bool isWin, std::uint16_t matID) {
    while (!UI_Fight::IsExist() || !UI_Fight::Inst()->mIsComplete) co_yield nullptr;
    UI_Fight* screen = UI_Fight::Inst();
    // The entry last opened before the battle decides which tab comes back, by the kind of its
    // reward.
    const TRobbery entry = EntryOf(mLastRobID);
    // Showing the screen has already opened the weapon page. With None set, the call below builds
    // its page even if it is that same one.
    screen->mPage = ERobPage::None;
    switch (entry.item.itemKind) {
        case UI_Fight_cpp::kKindItem: screen->openOther(); break;
        case UI_Fight_cpp::kKindArmor: screen->openArmor(); break;
        case UI_Fight_cpp::kKindWeapon: screen->openWeapon(); break;
        default: break;
    }
    // A win with material id 0 means that the battle was won but nothing was taken.
    const std::int32_t text = !isWin       ? RobberyTexts::Lost
                              : matID != 0 ? RobberyTexts::WinTaken
                                           : RobberyTexts::WinNothing;
    if (UI_Fight_cpp::InTutorial()) UI_NoviceTeaching::CheckFirstTimeTeach(UI_Fight_cpp::kTeach, 141101);
    UI_MsgBox::Inst()->ShowOneBtnMsg(text,
                                     [](const std::vector<std::int32_t>&) {
                                         // The message can outlive the screen, so the button
                                         // checks that the screen still exists; Inst is not called
                                         // without that check.
                                         if (UI_Fight::IsExist()) UI_Fight::Inst()->clickBattleEndOK();
                                     },
                                     {});
    QuickLoadingEff::LoadingEnd();
    // The tutorial explains the result over its message, whose button then carries it on.
    if (UI_Fight_cpp::InTutorial()) UI_NoviceTeaching::CheckFirstTimeTeach(UI_Fight_cpp::kTeach, 1412);
}

void UI_Fight::clickBattleEndOK() {
    // The material window reopens for the entry played for, using the name and id kept in the
    // statics. In normal play this needs isMaterialExist to accept the entry; the tutorial can
    // also reopen it through its step 1413.
    if (GFunction::isMaterialExist(mLastRobID) ||
        (UI_Fight_cpp::InTutorial() && UI_NoviceTeaching::CheckFirstTimeTeach(UI_Fight_cpp::kTeach, 1413)))
        openMaterial(mLastItemName, mLastRobID);
}

// ---- the exchange ----

void UI_Fight::clickExchange(engine::SceneObject*) { clickExchangeBtn(mMatRobID); }

void UI_Fight::clickExchangeBtn(std::uint16_t robID) {
    // When the tutorial takes over this tap, it ends here and no exchange is requested.
    if (UI_Fight_cpp::InTutorial() && UI_NoviceTeaching::CheckFirstTimeTeach(UI_Fight_cpp::kTeach, 1414)) return;
    if (GFunction::IsWaitServer()) return;
    // An incomplete set is refused with a message before anything is sent.
    if (!GFunction::isAllMaterialExist(robID)) {
        UI_MsgBox::ShowOk(RobberyTexts::SetIncomplete);
        return;
    }
    UI_Fight_cpp::SendRobItemExchange(robID);
}

void UI_Fight::sendToGetRobItem() { GFunction::AskRobMaterials(); }

void UI_Fight::OpenExchangedItem(const TCommItemData& item) {
    // With the screen open, the reward follows the loading animation. Without it, the reward
    // window opens directly, and Inst is not used, so the robbery screen is not brought up.
    if (IsExist()) {
        Inst()->showExchangeItem(item);
        return;
    }
    UI_LuckyBag::ResetData();
    UI_LuckyBag::AddData(item);
    UI_LuckyBag::Inst()->Show(true);
}

void UI_Fight::showExchangeItem(const TCommItemData& item) {
    // The reward is placed in the lucky bag before the animation starts, since showLoadingEnd
    // merely shows what is stored there.
    UI_LuckyBag::ResetData();
    UI_LuckyBag::AddData(item);
    SceneObjectUtil::SetGobjActive(mMatWindowMask, false);
    showLoading();
}

void UI_Fight::showLoading() {
    engine::SceneObject* loading = mLoadingObj.get();
    // A layout without the loading object skips the animation, so the reward still appears.
    if (!loading) {
        showLoadingEnd();
        return;
    }
    loading->setActive(true);
    engine::Ref<UI_Fight> self(this);
    // The end is tied to the bar's tween alone; the percentage label runs beside it without a
    // callback. That way the reward opens once, and without a bar it opens immediately.
    auto end = [self] {
        if (UI_Fight* screen = self.get()) screen->showLoadingEnd();
    };
    if (engine::Label* label = FindUnder<engine::Label>(loading, "loadLabel")) {
        label->setText(u"0%");
        TweenUtil::LabelNumRun(*label, 0.0f, 100.0f, LOADING_TIME, nullptr, 0.0f, TweenUtil::Ease::Linear, u"", u"%");
    }
    if (engine::Sprite* sprite = FindUnder<engine::Sprite>(loading, "loadSprite")) {
        sprite->setFillAmount(0.0f);
        TweenUtil::UISpireFillRun(*sprite, 0.0f, 1.0f, LOADING_TIME, end, 0.0f, TweenUtil::Ease::Linear);
    } else {
        showLoadingEnd();
    }
}

void UI_Fight::showLoadingEnd() {
    SceneObjectUtil::SetGobjActive(mLoadingObj, false);
    // Undoes the mask change made by showExchangeItem.
    SceneObjectUtil::SetGobjActive(mMatWindowMask, true);
    UI_LuckyBag::Inst()->Show(true);
    // The exchange may have changed which entries can be listed, so the page is rebuilt. This also
    // closes the material window.
    refreshPage();
}

// OnLoadComplete binds these handlers by name as strings, so a renamed method has to be changed in
// both places.
ENGINE_METHODS(UI_Fight, ClickHelp, ClickSetting, ClickReport)

void UI_Fight::OnRoleChange(const TRoleChange& change) {
    // Energy, its maximum and its recovery time all feed the same two labels and the gauge, so
    // each leads to one full redraw. Other role changes are ignored.
    switch (change.field) {
        case ERoleField::PvpRobAP:
        case ERoleField::PvpRobAPMax:
        case ERoleField::PvpRobResTime: updateRobberyEnergy(); return;
        default: return;
    }
}
