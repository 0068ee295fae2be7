// The filter and sort pop-up: what each page kind offers, the filter keys in tap order, the sort grid, reset with
// and without the lock, confirm, cancel and the direction switch, on the real layout.

#include "app/FrameTaskManager.h"
#include "data/GData.h"
#include "data/TTextData.h"
#include "engine/render/Raster.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/TestEngine.h"
#include "engine/testkit/UiDriver.h"
#include "support/ui/FrameSettle.h"
#include "support/ui/ScreenCaptureTest.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/frame/UI_FilterSortCommon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using FilterLists = std::vector<std::vector<std::uint16_t>>;
using Panel = UI_FilterSortCommon;

// Each test opens the pop-up on a chosen setting and reads the result back from the widgets
// themselves, from which sprites are active and where the buttons stand, as well as from the
// edited setting. SetUp supplies the texts and name lists that the tabs and filter buttons are
// built from, so the expected titles and keys below depend on it.
class FilterSortPanelTest : public ui_test::ScreenCaptureTest {
protected:
    FilterSortPanelTest() : ScreenCaptureTest(Drawing::EveryFrame) {}

    void SetUp() override {
        // The store of confirmed settings is static and would outlive a test. It is emptied here
        // and in TearDown, because the toggle table expects to find it empty.
        Panel::ResetStore();
        for (const auto& [id, text] : std::vector<std::pair<std::int32_t, std::u16string>>{{20058, u"Characters"},
                                                                                           {20024, u"Collection"},
                                                                                           {20021, u"Weapons"},
                                                                                           {20022, u"Armour"},
                                                                                           {20023, u"Items"},
                                                                                           {60038, u"Birthplace"},
                                                                                           {20015, u"Artist"},
                                                                                           {20016, u"Voice"}})
            GData::mCommonStrDic.insert_or_assign(id, TTextData{id, text});
        // The bead title is looked up in the UI string table, unlike the other titles, which come
        // from the common one.
        GData::mUIStrDic.insert_or_assign(20038, TTextData{20038, u"Beads"});
        // Place ids start far above 1, so a test can tell a birthplace button, keyed by its id,
        // from an artist button, keyed by its position in the list.
        GData::mBirthPlaceList = {301, 302, 303};
        GData::mIllustratorList = {u"Ann", u"Bo"};
        GData::mVocalList = {u"Cy"};
        ui_test::InstallLayouts(t);
    }
    void TearDown() override {
        // The panel goes first and gets two frames to disappear, so it is not still alive when the
        // lists behind its buttons are cleared.
        Panel::CloseAndDestroy();
        t.step(2);
        Panel::ResetStore();
        GData::mCommonStrDic.clear();
        GData::mUIStrDic.clear();
        GData::mBirthPlaceList.clear();
        GData::mIllustratorList.clear();
        GData::mVocalList.clear();
    }

    // Opens the pop-up and waits until it can be read. The callback keeps the raw counter pointer,
    // so the counter must live as long as the panel; null means calls are not counted. The
    // returned reference is good only until the panel is closed, by Close or by a confirming or
    // cancelling tap.
    Panel& Open(ESortPage kind, const TSortFilterDataSave& data, bool lock = false, int* called = nullptr) {
        Panel::Inst()->Value_OpenUI(kind, data, lock, [called] {
            if (called) ++*called;
        });
        // Loading takes several frames, so up to 60 are allowed. This is EXPECT because the ASSERT
        // macros need a function that returns void.
        EXPECT_TRUE(t.stepUntil([] { return Panel::Inst()->IsLoaded(); }, 60));
        t.step();
        return *Panel::Inst();
    }
    // Needed between two openings in one test: the frames let the old instance go, so that the
    // next Inst() starts from a new one.
    void Close() {
        Panel::CloseAndDestroy();
        t.step(2);
    }
    static bool Marked(const Panel& p, std::size_t page, std::uint16_t key) {
        const auto& buttons = p.FilterButtons().at(page);
        const auto it = buttons.find(key);
        return it != buttons.end() && it->second.chooseSprite && it->second.chooseSprite->activeSelf();
    }
    // Every marked key, page by page.
    static FilterLists Marks(const Panel& p) {
        // A page without marks still adds an empty list, so the result has one entry per page and
        // can be compared by position. Keys come in the order of the button map, not of the taps:
        // tapping 5 and then 2 reads back as {2, 5}.
        FilterLists out;
        for (const auto& page : p.FilterButtons()) {
            auto& keys = out.emplace_back();
            for (const auto& [key, button] : page)
                if (button.chooseSprite && button.chooseSprite->activeSelf()) keys.push_back(key);
        }
        return out;
    }
    // Buttons that are not offered stay active but are parked at x 2000, while the last grid
    // column is at -225 + 3 * 150 = 225. Any limit between the two separates them; 1000 is used
    // here.
    static std::vector<std::uint8_t> Offered(const Panel& p) {
        std::vector<std::uint8_t> out;
        for (const auto& [kind, button] : p.SortButtons())
            if (button.rootTrans->localPosition().x < 1000.0f) out.push_back(kind);
        return out;
    }
    // Gives the first lit kind, or 0 when none is lit. The position is not checked, so a parked
    // button can be reported as highlighted, which the test of a kind that is not offered relies
    // on.
    static std::uint8_t Highlighted(const Panel& p) {
        for (const auto& [kind, button] : p.SortButtons())
            if (button.BackSprite->activeSelf()) return kind;
        return 0;
    }
    // Calls the click handler directly, without the input path. The key is looked up on the page
    // whose tab is chosen now, and at() throws if that page has no such button.
    void TapKey(Panel& p, std::uint16_t key) {
        p.OnClick_FilterButton(p.FilterButtons().at(p.NowFilterNum()).at(key).rootObject.get());
    }
};

// What each page kind shows: its tabs and their titles, and the sort buttons it offers in grid order with the
// height of the sort area.
TEST_F(FilterSortPanelTest, EachPageKindOffersItsPagesAndSortButtons) {
    // An empty tab list stands for a page kind with no filter page at all. The offered kinds are
    // listed in ascending order, since Offered walks the button map.
    struct Case {
        ESortPage kind;
        std::vector<std::u16string> tabs;
        std::vector<std::uint8_t> offered;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {ESortPage::Bag_Weapon_Nomal, {u"Weapons"}, {1, 2, 3, 4, 9}},
        {ESortPage::Bag_Armor_Maker, {u"Armour"}, {1, 2, 5}},
        {ESortPage::Bag_Character_Nomal, {u"Characters", u"Birthplace", u"Artist", u"Voice"}, {1, 2, 3, 4, 5, 7, 8, 13, 14}},
        {ESortPage::Test, {u"Characters", u"Birthplace", u"Artist", u"Voice"}, {5, 7, 8, 9, 10, 11, 12, 13, 14}},
        {ESortPage::Friend, {u"Characters"}, {1, 2, 4, 5, 7, 8, 11, 12, 13, 14}},
        {ESortPage::Store_Shop, {}, {1, 2, 3, 4, 5, 7, 8, 13, 14}},
        {ESortPage::Store_Exchange, {}, {1, 2}},
        {ESortPage::Bag_Bead, {u"Beads"}, {1, 2, 3}},
        {ESortPage::Character_Collect, {u"Collection", u"Birthplace", u"Artist", u"Voice"}, {1}},
        {ESortPage::Bag_Character_PotentialTable, {u"Characters"}, {1, 3, 4, 5, 7, 8, 13, 14}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        Panel& p = Open(c.kind, TSortFilterDataSave{});
        // The loop below indexes both lists by the same position, so a difference in size has to
        // end the test here.
        ASSERT_EQ(p.PageTabs().size(), c.tabs.size());
        for (std::size_t i = 0; i < c.tabs.size(); ++i) {
            EXPECT_EQ(p.PageTabs()[i].pageName->text(), c.tabs[i]);
            EXPECT_FLOAT_EQ(p.PageTabs()[i].rootObject->transform().localPosition().x, 160.0f * static_cast<float>(i));
            EXPECT_EQ(p.PageTabs()[i].pagePanelObject->activeSelf(), i == 0) << "only the first page shows";
        }
        EXPECT_EQ(Offered(p), c.offered);
        // The offered buttons fill the grid in registration order, four to a row.
        // The layout's grid: button 1 at (-225, 20), columns 150 apart, rows 70 apart downwards.
        for (std::size_t i = 0; i < c.offered.size(); ++i) {
            // For the weapon list the fifth offered kind is 9, at i = 4: column 0 and row 1, which
            // gives (-225, -50).
            const engine::Vec3 at = p.SortButtons().at(c.offered[i]).rootTrans->localPosition();
            EXPECT_FLOAT_EQ(at.x, -225.0f + 150.0f * static_cast<float>(i % 4)) << int(c.offered[i]);
            EXPECT_FLOAT_EQ(at.y, 20.0f - 70.0f * static_cast<float>(i / 4)) << int(c.offered[i]);
        }
        // Whole division plus one, so a count that is a multiple of four adds a further row. Nine
        // buttons give 9 / 4 + 1 = 3 rows and a height of 20 + 210 = 230; eight give 8 / 4 + 1 = 3
        // and the same height.
        const int rows = static_cast<int>(c.offered.size()) / 4 + 1;
        EXPECT_EQ(p.SortBackground()->height(), static_cast<int>(20.0f + 70.0f * static_cast<float>(rows)));
        Close();
    }
}

TEST_F(FilterSortPanelTest, WeaponListsShowOneUnmarkedPageAndTheDefaultHighlighted) {
    Panel& p = Open(ESortPage::Bag_Weapon_Nomal, TSortFilterDataSave{});
    engine::testkit::UiDriver ui(t, &p.object());
    EXPECT_TRUE(ui.active("UI_FilterSortCommon/PagePanelS/WeaponFilter"));
    EXPECT_FALSE(ui.active("UI_FilterSortCommon/PagePanelS/CharFilter"));
    // One empty list means one page with nothing marked; an empty outer list would mean no page at
    // all.
    EXPECT_EQ(Marks(p), (FilterLists{{}}));
    EXPECT_EQ(Highlighted(p), 1);
    // Sort 1, 2, 3, 4 on the first row and 9 first on the second; the rest moved away.
    const auto pos = [&](std::uint8_t k) { return p.SortButtons().at(k).rootTrans->localPosition(); };
    EXPECT_FLOAT_EQ(pos(2).y, pos(1).y);
    EXPECT_FLOAT_EQ(pos(4).x - pos(1).x, 3.0f * (pos(2).x - pos(1).x));
    EXPECT_FLOAT_EQ(pos(9).x, pos(1).x);
    EXPECT_FLOAT_EQ(pos(9).y, pos(1).y - 70.0f);
    // Kinds the weapon list does not offer are parked at x 2000, outside the grid, instead of
    // being deactivated.
    EXPECT_FLOAT_EQ(pos(5).x, 2000.0f);
    EXPECT_FLOAT_EQ(pos(14).x, 2000.0f);
}

TEST_F(FilterSortPanelTest, TheCollectionHidesItsRarityGroup) {
    Panel& p = Open(ESortPage::Character_Collect, TSortFilterDataSave{});
    engine::testkit::UiDriver ui(t, &p.object());
    EXPECT_FALSE(ui.activeSelf("UI_FilterSortCommon/PagePanelS/CharFilter/Rare"));
    // These keys must be missing both from the button map and from the visible layout; the check
    // on key 1 below shows that the rest of the page survives.
    for (std::uint16_t key = 11; key <= 16; ++key) {
        EXPECT_FALSE(p.FilterButtons()[0].contains(key)) << key;
        EXPECT_FALSE(ui.activeSelf("UI_FilterSortCommon/PagePanelS/CharFilter/ButtonSeat/" + std::to_string(key)));
    }
    EXPECT_TRUE(p.FilterButtons()[0].contains(1));
    EXPECT_EQ(p.FilterButtons()[1].size(), 3u) << "a birthplace button per place";
    EXPECT_TRUE(p.FilterButtons()[1].contains(302)) << "birthplace keys are the place ids";
    EXPECT_TRUE(p.FilterButtons()[2].contains(1)) << "artist keys are list positions";
    EXPECT_EQ(Offered(p), (std::vector<std::uint8_t>{1}));
}

// Toggles and reset: each row opens the pop-up on a setting, runs its steps (tN tap key N on the current page,
// pN choose tab N, sN sort button N, r reset) and reads back the edited setting and the marks.
TEST_F(FilterSortPanelTest, TogglesAndResetTable) {
    // The expected lists and marks are separate because they can differ: lists keep the tap order
    // and may hold keys without a button or lists beyond the last page, while marks show only
    // existing buttons in map order.
    struct Case {
        const char* name;
        ESortPage kind;
        TSortFilterDataSave start;
        bool lock;
        const char* steps;
        FilterLists lists;
        std::uint8_t sort;
        bool htol;
        FilterLists marks;
    };
    // Differs from what a reset gives, kind 1 and low to high, in both sort fields, so a reset
    // that did nothing would be noticed. It has no lists, yet the rows expect one per page, so
    // opening or editing has to fill them up.
    const TSortFilterDataSave fresh{3, true, {}};
    // clang-format off
    const std::vector<Case> cases = {
        {"taps keep their order", ESortPage::Bag_Character_Nomal, fresh, false, "t5 t2",
         {{5, 2}, {}, {}, {}}, 3, true, {{2, 5}, {}, {}, {}}},
        {"a second tap takes the key out", ESortPage::Bag_Character_Nomal, fresh, false, "t5 t5", {{}, {}, {}, {}}, 3, true,
         {{}, {}, {}, {}}},
        {"each page keeps its own list", ESortPage::Bag_Character_Nomal, fresh, false, "t5 p1 t302 p0 t2",
         {{5, 2}, {302}, {}, {}}, 3, true, {{2, 5}, {302}, {}, {}}},
        {"reset empties every page and sorts by default", ESortPage::Bag_Character_Nomal, fresh, false, "t5 p2 t1 s4 r",
         {{}, {}, {}, {}}, 1, false, {{}, {}, {}, {}}},
        {"a locked filter ignores taps", ESortPage::Bag_Character_Nomal, {3, true, {{3}}}, true, "t5 t3",
         {{3}, {}, {}, {}}, 3, true, {{3}, {}, {}, {}}},
        {"a locked reset keeps keys and marks", ESortPage::Bag_Character_Nomal, {3, true, {{3}, {301}}}, true, "r",
         {{3}, {301}, {}, {}}, 1, false, {{3}, {301}, {}, {}}},
        {"Default not offered: reset keeps the sort kind", ESortPage::Test, {5, true, {}}, false, "t1 r",
         {{}, {}, {}, {}}, 5, false, {{}, {}, {}, {}}},
        {"a key without a button stays unmarked", ESortPage::Bag_Character_Nomal, {3, false, {{99, 5}}}, false, "t5",
         {{99}, {}, {}, {}}, 3, false, {{}, {}, {}, {}}},
        {"lists past the pages are kept", ESortPage::Bag_Character_Nomal, {2, false, {{}, {}, {}, {}, {8}}}, false,
         "t1", {{1}, {}, {}, {}, {8}}, 2, false, {{1}, {}, {}, {}}},
        {"a sort kind not offered is not chosen", ESortPage::Bag_Weapon_Nomal, fresh, false, "s7 s9 s6",
         {{}}, 9, true, {{}}},
        {"no filter page: reset gives no lists", ESortPage::Store_Shop, fresh, false, "s2 r", {}, 1, false, {}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Panel& p = Open(c.kind, c.start, c.lock);
        std::istringstream steps(c.steps);
        std::string step;
        while (steps >> step) {
            // The reset step has no number, and std::stoi throws on an empty string, so 0 stands
            // in for it.
            const int n = step.size() > 1 ? std::stoi(step.substr(1)) : 0;
            switch (step[0]) {
                // Works on the current page, so a row must choose the tab first: "p1 t302" reaches
                // a birthplace key that page 0 does not have.
                case 't': TapKey(p, static_cast<std::uint16_t>(n)); break;
                case 'p': p.OnClick_PageTab(p.PageTabs().at(static_cast<std::size_t>(n)).rootObject.get()); break;
                // The handler is called on parked buttons too. In "s7 s9 s6" on the weapon list, 7
                // and 6 are refused and 9 stays chosen.
                case 's':
                    p.OnClick_SortButton(p.SortButtons().at(static_cast<std::uint8_t>(n)).rootObject.get());
                    break;
                case 'r': p.OnClick_AllChooseButton(nullptr); break;
            }
        }
        // Starting from {99, 5}, the step "t5" takes out the 5 already in the list and leaves
        // {99}. Key 99 has no button, so the marks of that row stay empty.
        EXPECT_EQ(p.NowSaveData().FilterData, c.lists);
        EXPECT_EQ(p.NowSaveData().SortKind, c.sort);
        EXPECT_EQ(p.NowSaveData().SortHTOL, c.htol);
        EXPECT_EQ(Marks(p), c.marks);
        EXPECT_EQ(Highlighted(p), c.sort);
        EXPECT_TRUE(Panel::mDic_FilterSortData.empty()) << "nothing is stored before a confirmation";
        Close();
    }
}

// The buttons are bound: real taps on a key, a tab and OK store the edited setting and call the list back once.
TEST_F(FilterSortPanelTest, ConfirmStoresAndCallsBackCancelLeavesTheStore) {
    int called = 0;
    Panel& p = Open(ESortPage::Bag_Character_Nomal, TSortFilterDataSave{3, true, {{4}}}, false, &called);
    engine::testkit::UiDriver ui(t, &p.object());
    ASSERT_TRUE(ui.tap("UI_FilterSortCommon/PagePanelS/CharFilter/ButtonSeat/2"));
    ASSERT_TRUE(ui.tap("UI_FilterSortCommon/SortButtonSeat/7"));
    ASSERT_TRUE(ui.tap("UI_FilterSortCommon/OtherButton/BOk"));
    // Closing finishes over the next frames; after this the panel reference and the driver built
    // on it must not be used.
    t.step(2);
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(Panel::IsExist()) << "the pop-up is destroyed on close";
    const TSortFilterDataSave stored = Panel::GetSortData(ESortPage::Bag_Character_Nomal, {});
    // Key 4 comes from the opening setting and 2 is added behind it. The three empty lists belong
    // to the other tabs of this page kind.
    EXPECT_EQ(stored.FilterData, (FilterLists{{4, 2}, {}, {}, {}}));
    EXPECT_EQ(stored.SortKind, 7);
    EXPECT_TRUE(stored.SortHTOL);

    Panel& again = Open(ESortPage::Bag_Character_Nomal, stored, false, &called);
    EXPECT_EQ(Marks(again), (FilterLists{{2, 4}, {}, {}, {}}));
    // The first driver was rooted at the destroyed panel, so the new instance needs its own.
    engine::testkit::UiDriver ui2(t, &again.object());
    // This takes key 4 out of the edited copy only. After the cancel the store must still hold {4,
    // 2}, which shows that edits do not reach it before a confirmation.
    ASSERT_TRUE(ui2.tap("UI_FilterSortCommon/PagePanelS/CharFilter/ButtonSeat/4"));
    ASSERT_TRUE(ui2.tap("UI_FilterSortCommon/OtherButton/BCancel"));
    t.step(2);
    EXPECT_EQ(called, 1) << "cancel calls nothing";
    EXPECT_EQ(Panel::GetSortData(ESortPage::Bag_Character_Nomal, {}).FilterData, (FilterLists{{4, 2}, {}, {}, {}}));
}

TEST_F(FilterSortPanelTest, ASortKindNotOfferedIsKeptWithItsHighlightAway) {
    Panel& p = Open(ESortPage::Bag_Weapon_Nomal, TSortFilterDataSave{7, false, {{}}});
    EXPECT_EQ(Highlighted(p), 7);
    EXPECT_FLOAT_EQ(p.SortButtons().at(7).rootTrans->localPosition().x, 2000.0f) << "no visible button is lit";
    // Confirming without any change must write the hidden kind 7 back, not replace it with the
    // default.
    p.OnClick_OKButton(nullptr);
    t.step(2);
    EXPECT_EQ(Panel::GetSortData(ESortPage::Bag_Weapon_Nomal, {}).SortKind, 7);
    // Kind 7 has a button that is merely parked, so it was kept; 77 has no button in any list, so
    // opening falls back to 1.
    Panel& q = Open(ESortPage::Bag_Weapon_Nomal, TSortFilterDataSave{77, false, {{}}});
    EXPECT_EQ(q.NowSaveData().SortKind, 1) << "a kind without any button becomes the default";
    EXPECT_EQ(Highlighted(q), 1);
}

TEST_F(FilterSortPanelTest, TheDirectionSwitchStoresWithoutShowing) {
    int called = 0;
    // Nothing is stored for this kind yet, so the switch starts from the defaults, kind 1 and low
    // to high, and stores the flipped direction.
    Panel::Inst()->SortUpDownSwitch(ESortPage::Rob_Armor, [&called] { ++called; });
    t.step(2);
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(Panel::IsExist());
    TSortFilterDataSave stored = Panel::GetSortData(ESortPage::Rob_Armor, {});
    EXPECT_EQ(stored.SortKind, 1);
    EXPECT_TRUE(stored.SortHTOL);
    Panel::SetSortData(ESortPage::Rob_Armor, TSortFilterDataSave{4, true, {{1, 2}}});
    // A null callback is accepted. Only the direction changes, from true to false; the stored kind
    // and the key list, including its order, stay as they were.
    Panel::Inst()->SortUpDownSwitch(ESortPage::Rob_Armor, nullptr);
    t.step(2);
    stored = Panel::GetSortData(ESortPage::Rob_Armor, {});
    EXPECT_FALSE(stored.SortHTOL);
    EXPECT_EQ(stored.SortKind, 4);
    EXPECT_EQ(stored.FilterData, (FilterLists{{1, 2}}));
    // The instance is already gone by now, so the log is what tells whether the panel was ever
    // shown in between.
    EXPECT_FALSE(t.log().contains(engine::LogLevel::Info, "(UI_FilterSortCommon) shown"));
}

// Dragging across the filter buttons scrolls their page; the drag makes no tap.
TEST_F(FilterSortPanelTest, DraggingOverTheButtonsScrollsThePage) {
    Panel& p = Open(ESortPage::Bag_Character_Nomal, TSortFilterDataSave{});
    ASSERT_NE(p.NowFilterScrollView(), nullptr);
    engine::testkit::UiDriver ui(t, &p.object());
    engine::Vec2 at;
    ASSERT_TRUE(ui.screenPoint("UI_FilterSortCommon/PagePanelS/CharFilter/ButtonSeat/1", at));
    // Scrolling moves the content object, so its y before the drag is the reference for the check
    // below.
    const float before = p.NowFilterScrollView()->object().transform().localPosition().y;
    t.input().press(at);
    t.step();
    t.input().moveTo(at.x, at.y + 60.0f, 4);
    t.step(5);
    // Compared while the finger is still down, so the movement comes from the drag itself and not
    // from anything that follows the release.
    EXPECT_NE(p.NowFilterScrollView()->object().transform().localPosition().y, before);
    t.input().release();
    t.step(3);
    // The press began on the button of key 1. Four empty lists show that the release after a drag
    // did not toggle it.
    EXPECT_EQ(p.NowSaveData().FilterData, (FilterLists{{}, {}, {}, {}}));
}

TEST_F(FilterSortPanelTest, CaptureOfThePanel) {
    // Two marked keys and a sort kind other than the default, so that the picture shows both marks
    // and a moved highlight.
    Open(ESortPage::Bag_Character_Nomal, TSortFilterDataSave{2, false, {{12, 3}}});
    // Frame tasks may still be changing the panel after it has loaded, so the picture is taken
    // only once they have settled.
    ASSERT_TRUE(ui_test::SettleFrameTasks(t, 100));
    t.step(3);
    ASSERT_FALSE(engine::testkit::saveCapture(*capture, "ui_filter_sort").empty());
}

}  // namespace
