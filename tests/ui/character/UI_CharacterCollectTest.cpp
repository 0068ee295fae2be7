// The character collection: one entry per character, the filters and sorts, the 24 icons recycled as the grid
// scrolls, a tap opening the character page's collection view, and the scroll kept across that page.

#include "app/FrameTaskManager.h"
#include "data/GData.h"
#include "engine/render/Raster.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/TestEngine.h"
#include "engine/testkit/UiDriver.h"
#include "engine/text/Utf.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/TextureWidget.h"
#include "res/RMSPreLoadMgr.h"
#include "rules/GFunction.h"
#include "support/ui/FrameSettle.h"
#include "support/ui/ScreenCaptureTest.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/character/UI_CharacterCollect.h"
#include "ui/character/UI_CharacterInfomation.h"
#include "ui/frame/UI_FilterSortCommon.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/home/UI_Home.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Collect = UI_CharacterCollect;
using Ids = std::vector<std::uint16_t>;
using Groups = std::vector<std::vector<std::uint16_t>>;

// Runs the collection screen on tables built from short Row literals and checks its list, its
// recycled icons and its scroll position. AddRow spreads one Row over the static GData
// dictionaries, and SmallTable and LongTable call it for a varied set or for sheer length. The
// tables have to be filled before the screen opens; the fixture's Open, Apply and ScrollTo then
// change the screen and run the frames it needs. The tests compare the filtered list, the icons'
// fields, a count of icon fills and the labels. The store and the filter setting are static, so
// they are cleared on both sides of a test.
struct Row {
    std::uint16_t id;
    std::uint16_t npc;
    std::uint8_t rarity;
    std::uint8_t occu;
    std::uint8_t wp;
    std::uint32_t atk;
    std::uint16_t birth;
    const char16_t* illust;
    const char16_t* vocal;
    bool invisible = false;
    bool collected = false;
};

namespace UI_CharacterCollectTest_cpp {
void SetText(std::int32_t id, std::u16string text) {
    GData::mCommonStrDic.insert_or_assign(id, TTextData{id, std::move(text)});
}
}  // namespace UI_CharacterCollectTest_cpp

// Display, battle and text rows are keyed by character id, but collection info and the collected
// mark are keyed by npc. A second rarity of an npc therefore replaces its collection info, and a
// collected mark set by an earlier row stays.
void AddRow(const Row& r) {
    TBattleCharData row;
    row.charID = r.id;
    row.npcID = r.npc;
    row.rareVal = r.rarity;
    row.occuType = r.occu;
    row.wpType = r.wp;
    // The three abilities follow from one number so that the sorts can be told apart: health rises
    // with attack and defence falls. Attack 300 gives health 900 and defence 700. The subtraction
    // is unsigned, so keep attack at 1000 or below.
    row.atk = TCharAbility{r.atk, r.atk, 0, 0};
    row.hp = TCharAbility{r.atk * 3, r.atk * 3, 0, 0};
    row.def = TCharAbility{1000 - r.atk, 1000 - r.atk, 0, 0};
    GData::mBattleCharDic.insert_or_assign(r.id, row);
    GData::mCardCollectDisplayInfoDic.insert_or_assign(
        r.id, TCardCollectDisplayInfo{r.id, r.npc, static_cast<std::uint8_t>(r.invisible ? 1 : 0)});
    TCardCollectInfo info;
    info.charId = r.id;
    info.npcId = r.npc;
    info.birth = r.birth;
    GData::mCardCollectInfoDic.insert_or_assign(r.npc, info);
    TCharStrData str;
    str.charID = r.id;
    str.illustName = engine::text::PooledText(r.illust);
    str.vocalName = engine::text::PooledText(r.vocal);
    GData::mCharStrDic.insert_or_assign(r.id, str);
    if (r.collected) GData::mPlayerCollectData.insert_or_assign(r.npc, TCardCollectData{});
}

// Five characters (one with a second rarity, one invisible), and the sort texts.
void SmallTable() {
    // clang-format off
    const std::vector<Row> rows = {
        {1001, 1, 3, 1, 12, 300, 1, u"Aoki", u"Sato", false, true},
        {1002, 1, 5, 1, 12, 350, 1, u"Aoki", u"Sato"},
        {2001, 2, 4, 2, 25, 100, 2, u"Baba", u"Ueda"},
        {3001, 3, 4, 0, 0, 200, 3, u"Aoki", u"Ueda"},
        {4001, 4, 2, 1, 12, 500, 1, u"Aoki", u"Sato", true},
        {5001, 5, 2, 3, 31, 400, 1, u"Chiba", u"Sato", false, true},
    };
    // clang-format on
    for (const Row& r : rows) AddRow(r);
    // The order matters, since the filter cases name an illustrator or a voice actor by position
    // here: illustrator 0 is Aoki and voice actor 1 is Ueda.
    GData::mIllustratorList = {u"Aoki", u"Baba", u"Chiba"};
    GData::mVocalList = {u"Sato", u"Ueda"};
}

// n characters, one a npc, every third collected.
void LongTable(int n) {
    for (int i = 0; i < n; ++i) {
        // Ids from 10000 and npcs from 100 keep clear of SmallTable's, so both tables can be
        // loaded together.
        const auto id = static_cast<std::uint16_t>(10000 + i);
        AddRow({id, static_cast<std::uint16_t>(100 + i), 3, 1, 12, 100, 1, u"", u"", false, i % 3 == 0});
    }
}

class UI_CharacterCollectTest : public ui_test::ScreenCaptureTest {
protected:
    void SetUp() override {
        GData::ResetStore();
        // The setting lives in a static map and would otherwise narrow or reorder the next test's
        // list.
        UI_FilterSortCommon::mDic_FilterSortData.clear();
        UI_CharacterCollectTest_cpp::SetText(120001, u"Default");
        UI_CharacterCollectTest_cpp::SetText(120002, u"Rarity");
        UI_CharacterCollectTest_cpp::SetText(120101, u" down");
        UI_CharacterCollectTest_cpp::SetText(120102, u" up");
        ui_test::InstallLayouts(t);
    }
    void TearDown() override {
        // All three pages are closed whichever test ran, and the two frames pass before the data
        // behind them is cleared.
        Collect::CloseAndDestroy();
        UI_CharacterInfomation::CloseAndDestroy();
        UI_Home::CloseAndDestroy();
        t.step(2);
        UI_FilterSortCommon::mDic_FilterSortData.clear();
        GData::ResetStore();
    }

    // ResetState comes first, so that nothing kept from an earlier opening decides where this one
    // starts. Loading takes a number of frames, up to 300 here, and three more let the grid settle
    // before a test reads it.
    Collect& Open() {
        Collect::ResetState();
        Collect::Inst()->Show(true);
        EXPECT_TRUE(t.stepUntil([] { return Collect::Inst()->IsLoaded(); }, 300));
        t.step(3);
        return *Collect::Inst();
    }
    // The setting as the sort and filter screen stores it, then its confirmation.
    void Apply(Collect& screen, std::uint8_t kind, bool htol, Groups groups) {
        // The confirmation handler receives no setting, so the new one has to be stored before it
        // is called.
        UI_FilterSortCommon::SetSortData(ESortPage::Character_Collect,
                                         TSortFilterDataSave{kind, htol, std::move(groups)});
        screen.OnOkFilterBthClick();
        t.step(2);
    }
    // Reads the list behind the grid and not the icons, so entries beyond the 24 icons are
    // included.
    static Ids Shown(const Collect& screen) {
        Ids out;
        for (const TCardCollectDisplayInfo& e : screen.FilteredList()) out.push_back(e.charId);
        return out;
    }
    // Made afresh at each call from the current instance, so it still points at the right root
    // after the page was closed and opened again.
    engine::testkit::UiDriver Ui() { return engine::testkit::UiDriver(t, &Collect::Inst()->object()); }
    std::string P(const std::string& path) { return "UI_CharacterCollect/" + path; }
    // Runs a single frame, so a test sees the grid straight after the move, before slower work
    // such as picture loads has been waited for. A failed assertion here leaves only this helper,
    // not the calling test.
    void ScrollTo(Collect& screen, float y) {
        engine::ScrollView* view = screen.IconScrollView();
        ASSERT_NE(view, nullptr);
        view->moveAbsolute({0.0f, y, 0.0f});
        t.step();
    }
    // Waits up to 400 frames for the frame tasks to finish. Page changes and picture loads need
    // this before their result is read.
    void Settle() { ASSERT_TRUE(ui_test::SettleFrameTasks(t, 400)); }
    void Shot(const char* name) {
        t.step(2);
        ASSERT_FALSE(engine::testkit::saveCapture(*capture, name).empty());
    }
};

// One setting and what the page must then show. The four groups are, in order, profession or
// weapon type, birth place, illustrator and voice actor. Values in one group are alternatives, and
// an entry has to pass every group that filters. Professions {1, 3} with birth place 1 let 1001,
// 3001 and 5001 through the first group, and the second drops 3001, born in 3. The invisible 4001
// would match too, but it is listed only at the default sort with nothing filtering.
struct FilterCase {
    const char* name;
    std::uint8_t kind;
    bool htol;
    Groups groups;
    Ids shown;
    const char16_t* collected;
    const char16_t* listed;
    const char16_t* sortName;
};

TEST_F(UI_CharacterCollectTest, OneEntryPerNpcNarrowedAndOrderedByTheSetting) {
    SmallTable();
    Collect& screen = Open();
    EXPECT_EQ(Shown(screen), (Ids{1001, 2001, 3001, 4001, 5001})) << "the second rarity of npc 1 is not listed";
    // Four empty groups are a different stored value from no groups at all; the first two cases
    // hold both to the same full list.
    const Groups none(4);
    // clang-format off
    const std::vector<FilterCase> cases = {
        {"NoGroupsListsAll", 1, false, {}, {1001, 2001, 3001, 4001, 5001}, u"2", u"/5", u"Default"},
        {"EmptyGroupsAtTheDefaultSortListAll", 1, false, none, {1001, 2001, 3001, 4001, 5001}, u"2", u"/5", u"Default"},
        {"ProfessionZeroPasses", 1, false, {{1}, {}, {}, {}}, {1001, 3001}, u"1", u"/2", u"Default"},
        {"TwoProfessionsAndABirthPlace", 1, false, {{1, 3}, {1}, {}, {}}, {1001, 5001}, u"2", u"/2", u"Default"},
        {"WeaponTypeZeroPasses", 1, false, {{22}, {}, {}, {}}, {2001, 3001}, u"0", u"/2", u"Default"},
        {"ProfessionValuesElevenToTwentyFilterNothing", 1, false, {{15}, {}, {}, {}}, {1001, 2001, 3001, 4001, 5001},
         u"2", u"/5", u"Default"},
        {"Illustrator", 1, false, {{}, {}, {0}, {}}, {1001, 3001}, u"1", u"/2", u"Default"},
        {"AnIndexPastTheNamesIsDropped", 1, false, {{}, {}, {7}, {}}, {1001, 2001, 3001, 4001, 5001}, u"2", u"/5",
         u"Default"},
        {"VoiceActor", 1, false, {{}, {}, {}, {1}}, {2001, 3001}, u"0", u"/2", u"Default"},
        {"RarityLowFirstTiesByHigherId", 2, false, none, {5001, 1001, 3001, 2001}, u"2", u"/4", u"Rarity up"},
        {"RarityHighFirstTiesByHigherId", 2, true, none, {3001, 2001, 1001, 5001}, u"2", u"/4", u"Rarity down"},
        {"AttackHighFirst", 4, true, none, {5001, 1001, 3001, 2001}, u"2", u"/4", u""},
        {"AttackLowFirst", 4, false, none, {2001, 3001, 1001, 5001}, u"2", u"/4", u""},
        {"DefenceHighFirst", 5, true, none, {2001, 3001, 1001, 5001}, u"2", u"/4", u""},
        {"HealthHighFirst", 7, true, none, {5001, 1001, 3001, 2001}, u"2", u"/4", u""},
        {"KindSixKeepsTheTableOrder", 6, true, none, {1001, 2001, 3001, 5001}, u"2", u"/4", u""},
        {"KindThreeKeepsTheTableOrder", 3, false, none, {1001, 2001, 3001, 5001}, u"2", u"/4", u""},
    };
    // clang-format on
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one open screen, so each also shows that the setting before it has left
        // nothing behind.
        Apply(screen, c.kind, c.htol, c.groups);
        EXPECT_EQ(Shown(screen), c.shown);
        EXPECT_EQ(Ui().text(P("Quantity/Quantity_1")), c.collected);
        EXPECT_EQ(Ui().text(P("Quantity/Quantity_2")), c.listed);
        // SetUp stores names for sort kinds 1 and 2 only, so for the higher kinds the expected
        // name is left empty and not compared.
        if (c.kind <= 2) {
            EXPECT_EQ(Ui().text(P("Order/Order_1")), c.sortName);
        }
    }
}

TEST_F(UI_CharacterCollectTest, IconsShowTheirEntriesAndAPlaceholderCannotBeTapped) {
    SmallTable();
    Collect& screen = Open();
    const auto& icons = screen.Icons();
    // clang-format off
    struct IconCase { std::size_t icon; bool mask; bool touch; bool cls; const char* sprite; };
    // The grid is unscrolled, so the icon number is also the position in the list: icon 3 is 4001,
    // the invisible entry. The sprite is compared only where the profession mark is shown.
    const std::vector<IconCase> cases = {
        {0, false, true, true, "class_01"},   // collected
        {1, true, true, true, "class_02"},    // not collected: darkened, still opens
        {3, true, false, false, ""},          // invisible: a placeholder head
    };
    // clang-format on
    for (const IconCase& c : cases) {
        SCOPED_TRACE(c.icon);
        const TCollectionIcon& icon = icons[c.icon];
        ASSERT_TRUE(icon.rootObj);
        EXPECT_EQ(icon.currentIndex, static_cast<std::int32_t>(c.icon));
        // The icon's object is named after the entry it shows, which is what lets other tests tap
        // an entry by a path ending in its number.
        EXPECT_EQ(icon.rootObj->name(), std::to_string(c.icon));
        EXPECT_EQ(icon.mask->activeSelf(), c.mask);
        EXPECT_EQ(icon.rootBtn->enabled(), c.touch);
        EXPECT_EQ(icon.professionSprite->object().activeSelf(), c.cls);
        if (c.cls) {
            EXPECT_EQ(icon.professionSprite->spriteName(), c.sprite);
        }
        EXPECT_FALSE(icon.sortTextLabel->object().activeSelf());
    }
    EXPECT_FALSE(icons[5].rootObj->activeSelf()) << "five entries: the sixth icon is hidden";
    // Icon k in column k mod 4 and row k div 4, below the clip region's top edge.
    const engine::Vec3 at = icons[1].rootObj->transform().localPosition();
    // Four columns of 155 centred on zero put column 1 at (1 - 1.5) * 155 = -77.5. Vertically,
    // half a cell leads to the centre of the first row, and icon 4 sits a whole row lower.
    EXPECT_FLOAT_EQ(at.x, -77.5f);
    EXPECT_FLOAT_EQ(at.y, -77.5f + screen.TopOffset());
    EXPECT_FLOAT_EQ(icons[4].rootObj->transform().localPosition().y, -155.0f - 77.5f + screen.TopOffset());
}

TEST_F(UI_CharacterCollectTest, TwentyFourIconsRecycleARowAtATime) {
    LongTable(100);
    Collect& screen = Open();
    // 100 entries in four columns make 25 rows, of which the 24 icons cover six.
    ASSERT_EQ(screen.CurrentRowCount(), 25);
    ASSERT_EQ(screen.CurrentStartRow(), 0);
    const auto index = [&screen](std::size_t k) { return screen.Icons()[k].currentIndex; };
    for (std::size_t k = 0; k < 24; ++k) ASSERT_EQ(index(k), static_cast<std::int32_t>(k));

    // One row down: the top row's four icons wrap to the bottom, the others keep what they show.
    const int fills = screen.IconFills();
    // A row is 155 high, so 160 goes just past the first one.
    ScrollTo(screen, 160.0f);
    EXPECT_EQ(screen.CurrentStartRow(), 1);
    // The count of fills shows what the indexes cannot: a screen that refilled all 24 icons would
    // end with the same indexes.
    EXPECT_EQ(screen.IconFills() - fills, 4);
    for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(index(k), static_cast<std::int32_t>(24 + k));
    for (std::size_t k = 4; k < 24; ++k) EXPECT_EQ(index(k), static_cast<std::int32_t>(k));
    // Icon 0 now shows entry 24, which is column 0 of row 6, so it hangs six rows below its first
    // place.
    EXPECT_FLOAT_EQ(screen.Icons()[0].rootObj->transform().localPosition().y, -6 * 155.0f - 77.5f + screen.TopOffset());

    // Far down: every icon shows its own index modulo 24 in the six rows from there.
    ScrollTo(screen, 10 * 155.0f + 20.0f);
    EXPECT_EQ(screen.CurrentStartRow(), 10);
    for (std::size_t k = 0; k < 24; ++k) {
        // Rows 10 to 15 hold entries 40 to 63. An icon keeps its number modulo 24, so icon 16
        // shows 40, icon 23 shows 47 and icon 0 shows 48.
        EXPECT_EQ(index(k) % 24, static_cast<std::int32_t>(k));
        EXPECT_GE(index(k), 40);
        EXPECT_LT(index(k), 64);
    }
    // Past the last six rows nothing is laid out again.
    const int atTen = screen.IconFills();
    // With 25 rows the last start that fills six is row 19. Row 22 is beyond it, so the start row
    // and the fill count stay as they were at row 10.
    ScrollTo(screen, 22 * 155.0f);
    EXPECT_EQ(screen.CurrentStartRow(), 10);
    EXPECT_EQ(screen.IconFills(), atTen);
}

TEST_F(UI_CharacterCollectTest, ARefilledIconShowsAStoredHeadAtOnceAndNoEarlierLoadReplacesIt) {
    LongTable(100);
    // Only the second screenful's heads are stored: the first ones start loads that find nothing.
    const auto head = [](int i) {
        return engine::text::toUtf8(GFunction::GetCharHeadPicName(static_cast<std::uint16_t>(10000 + i)));
    };
    // Entries 24 to 27 are the four that icons 0 to 3 take over after one row of scrolling. They
    // are stored before the screen opens.
    for (int i = 24; i < 28; ++i)
        RMSPreLoadMgr::AddResObj(head(i), engine::AssetRef<engine::render::Texture2D>::make(
                                              head(i), engine::render::Texture2D::create(8, 8, 4, false)));
    Collect& screen = Open();
    // The widget is reused when its icon is refilled, so this pointer stays good for the check at
    // the end.
    const engine::TextureWidget* first = screen.Icons()[0].mainTexture.get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->wantedName, head(0));

    // There must be no Settle before this scroll: the load for head 0 has to be still under way
    // when the icon gets its new entry.
    ScrollTo(screen, 160.0f);
    for (std::size_t k = 0; k < 4; ++k) {
        const engine::TextureWidget* picture = screen.Icons()[k].mainTexture.get();
        EXPECT_EQ(picture->mainTexture.name(), head(24 + static_cast<int>(k))) << k;
        EXPECT_FLOAT_EQ(picture->alpha(), 1.0f);
        // A stored head is set directly, so no picture task may be left on the icon.
        EXPECT_FALSE(screen.Icons()[k].picTask) << k;
    }
    // Gives the earlier loads time to end. One that still wrote to its icon would replace head 24
    // here.
    Settle();
    EXPECT_EQ(first->mainTexture.name(), head(24));
}

TEST_F(UI_CharacterCollectTest, ATapOpensEveryRarityOfItsCharacterAndTheScrollWaitsBehindThePage) {
    SmallTable();
    // A rarity the view has no place for is left out, and said.
    AddRow({1003, 1, 7, 1, 12, 300, 1, u"", u""});
    LongTable(40);
    // The home page is opened through the bar so that the collection is reached as a page change,
    // with the bar keeping track of the current page.
    UI_MainBottom* bar = UI_MainBottom::Inst();
    bar->openLvAPage(
        EPage::HOME, [] { UI_Home::Inst()->Show(true); }, [] { UI_Home::CloseAndDestroy(); }, u"Town", true, 1, true,
        true);
    Settle();
    // The menu buttons belong to the bar, not to the collection, so they need a driver with its
    // own root.
    engine::testkit::UiDriver barUi(t, &bar->object());
    const auto openFromTheBar = [&] {
        barUi.click("UI_MainBottom/DownBtnGrp/B_Menu");
        Settle();
        barUi.click("UI_MainBottom/P_Menu/G1/B05");
        Settle();
        ASSERT_EQ(UI_MainBottom::NowLvAPage().Page, EPage::COLLECT);
        ASSERT_TRUE(Collect::ExistAndVisible() && Collect::Inst()->IsLoaded());
    };
    openFromTheBar();

    Ui().tap(P("ClipPanel/SlidePanel/0"));
    Settle();
    EXPECT_EQ(UI_MainBottom::NowLvAPage().Page, EPage::CHARACTER_INFO);
    // The slot is the rarity less one: 1001 of rarity 3 stands in slot 2 and 1002 of rarity 5 in
    // slot 4. Rarity 7 would need slot 6, and the array ends at 5.
    EXPECT_EQ(UI_CharacterInfomation::RarityCharIDArray, (Ids{0, 0, 1001, 0, 1002, 0}));
    ASSERT_EQ(UI_CharacterInfomation::mDataList.size(), 1u);
    EXPECT_EQ(UI_CharacterInfomation::mDataList[0].CardID, 1002) << "shown at the highest rarity";
    EXPECT_TRUE(UI_CharacterInfomation::isVirtualData);
    EXPECT_TRUE(UI_CharacterInfomation::ExistAndVisible());
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Warning, "character 1003 of rarity 7 left out"));
    bar->closeLvAPage(1);
    Settle();
    ASSERT_EQ(UI_MainBottom::NowLvAPage().Page, EPage::COLLECT);

    // Scrolled two rows down, an uncollected entry opens as well, and back the grid is where it was.
    Collect* screen = Collect::Inst();
    ScrollTo(*screen, 2 * 155.0f + 10.0f);
    ASSERT_EQ(screen->CurrentStartRow(), 2);
    const float clip = screen->SlidePanel()->clipOffset().y;
    // SmallTable fills entries 0 to 4, so entry 9 is 10004, in row 9 div 4 = 2, the top row after
    // the scroll. It is the fifth row of LongTable, and 4 is no multiple of 3, so it is not
    // collected.
    Ui().tap(P("ClipPanel/SlidePanel/9"));
    Settle();
    EXPECT_EQ(UI_CharacterInfomation::RarityCharIDArray, (Ids{0, 0, 10004, 0, 0, 0}));
    bar->closeLvAPage(1);
    Settle();
    // The instance is fetched again, because the page may have been rebuilt while the character
    // page stood in front and the old pointer would then be stale.
    screen = Collect::Inst();
    ASSERT_TRUE(screen->IsLoaded());
    EXPECT_FLOAT_EQ(screen->SlidePanel()->clipOffset().y, clip);
    EXPECT_EQ(screen->CurrentStartRow(), 2);

    // From the bottom bar it opens at its top.
    barUi.click("UI_MainBottom/DownBtnGrp/B_Main");
    Settle();
    openFromTheBar();
    EXPECT_FLOAT_EQ(Collect::Inst()->SlidePanel()->clipOffset().y, 0.0f);
    EXPECT_EQ(Collect::Inst()->CurrentStartRow(), 0);
}

TEST_F(UI_CharacterCollectTest, ShortAndEmptyListsKeepAFiveRowRange) {
    LongTable(10);
    Collect& screen = Open();
    // Ten entries round up to three rows, the last half full.
    EXPECT_EQ(screen.CurrentRowCount(), 3);
    const int fills = screen.IconFills();
    ScrollTo(screen, 160.0f);
    EXPECT_EQ(screen.IconFills(), fills) << "six rows or fewer are laid out once";

    // No row here has profession 9. The list is empty only because none has profession 0 either,
    // which would pass the filter.
    Apply(screen, 1, false, {{9}, {}, {}, {}});
    EXPECT_TRUE(Shown(screen).empty());
    EXPECT_EQ(screen.CurrentRowCount(), 0);
    for (const TCollectionIcon& icon : screen.Icons()) EXPECT_FALSE(icon.rootObj->activeSelf());
    EXPECT_EQ(Ui().text(P("Quantity/Quantity_1")), u"0");
    EXPECT_EQ(Ui().text(P("Quantity/Quantity_2")), u"/0");
    const float top = screen.TopOffset();
    EXPECT_FLOAT_EQ(Ui().find(P("ClipPanel/SlidePanel/StartObject"))->transform().localPosition().y, top);
    // Even with no rows the end marker stays five rows, or 775, below the start marker, so the
    // scroll range never shrinks to nothing.
    EXPECT_FLOAT_EQ(Ui().find(P("ClipPanel/SlidePanel/EndObject"))->transform().localPosition().y, top - 5 * 155.0f);
}

TEST_F(UI_CharacterCollectTest, CaptureOfTheCollection) {
    SmallTable();
    // Thirty more entries make 35, enough to fill all 24 icons. The small table's come first, so
    // the top row shows collected, darkened and placeholder heads side by side.
    LongTable(30);
    Open();
    Shot("ui_character_collect");
}

}  // namespace
