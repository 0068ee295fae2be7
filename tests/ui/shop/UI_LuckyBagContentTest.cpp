// The bag content window: the fixed arrangements, the scrolling pool of 20 icons, the text by bag type and the pick
// in select mode, which names the bag's own slot.

#include "data/GData.h"
#include "data/TTextData.h"
#include "engine/physics/Collider.h"
#include "engine/render/Raster.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/TestEngine.h"
#include "engine/testkit/UiDriver.h"
#include "engine/widgets/ScrollView.h"
#include "present/AudioSys.h"
#include "support/ui/ScreenCaptureTest.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/shop/UI_LuckyBagContent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace UI_LuckyBagContentTest_cpp {

using W = UI_LuckyBagContent;

// Only the first value varies, so entries of a list can be told apart.
TCommItemData Coins(std::int32_t n) { return {1, 0, {n, 0}}; }

// Values start at 1, so the item at index i holds i + 1 and none of them is zero. A count of zero
// gives an empty list.
std::vector<TCommItemData> CoinList(int n) {
    std::vector<TCommItemData> out;
    for (int i = 1; i <= n; ++i) out.push_back(Coins(i));
    return out;
}

// The window takes its content from static data, so each test calls SetData, or its character
// variant, before Open.
class UI_LuckyBagContentTest : public ui_test::ScreenCaptureTest {
protected:
    void SetUp() override {
        GData::ResetStore();
        ui_test::InstallLayouts(t);
        AudioSys::Inst();
        for (const auto& [id, text] : std::vector<std::pair<std::int32_t, std::u16string>>{
                 {60025, u"This bag holds one of:"}, {60135, u"Pick one"}, {60139, u"{0} characters"}})
            GData::mCommonStrDic.insert_or_assign(id, TTextData{id, text});
    }
    void TearDown() override {
        W::CloseAndDestroy();
        t.step(2);
        // The callback is static and outlives the window, while the tests' lambdas capture their
        // local variables by reference. It is dropped here so that nothing can call into a test
        // that has ended.
        W::mCallback = nullptr;
        GData::ResetStore();
    }
    W& Open() {
        W::Inst()->Show(true);
        EXPECT_TRUE(t.stepUntil([] { return W::IsExist() && W::Inst()->IsLoaded(); }, 300));
        t.step(2);
        return *W::Inst();
    }
    engine::testkit::UiDriver Ui() { return engine::testkit::UiDriver(t, &W::Inst()->object()); }
    // The number is the icon's place in the pool, counted from 0, and not the item it shows; after
    // scrolling the two differ.
    std::string Icon(int i) { return "UI_LuckyBagContent/SettlementRoot/ScrollView/CardObject" + std::to_string(i); }
    // The button takes taps through its collider, so that is what tells whether it can be pressed.
    // A missing button or collider also counts as disabled.
    bool OkEnabled() {
        const engine::SceneObject* ok = Ui().find("UI_LuckyBagContent/B_Ok");
        return ok && ok->getComponent<engine::BoxCollider>() && ok->getComponent<engine::BoxCollider>()->enabled();
    }
    void Shot(const char* name) { ASSERT_FALSE(engine::testkit::saveCapture(*capture, name).empty()); }
};

TEST_F(UI_LuckyBagContentTest, UpToTenItemsStandInTheirArrangementAndElevenScrollWithTheMarkerAtMinus349) {
    struct Case {
        int items;
        bool scrolls;
        float marker;
    };
    // Scrolling items stand four to a row, 174 apart, starting at 173. The end marker lies one row
    // below the last: 11 items make 3 rows, 173 - 3 * 174 = -349, and 30 items make 8 rows, 173 -
    // 8 * 174 = -1219.
    for (const Case& c : std::vector<Case>{{5, false, 0}, {10, false, 0}, {11, true, -349}, {30, true, -1219}}) {
        SCOPED_TRACE(c.items);
        W::SetData(0, CoinList(c.items));
        W& w = Open();
        EXPECT_EQ(Ui().plainText("UI_LuckyBagContent/SubLabel"), u"This bag holds one of:");
        EXPECT_EQ(Ui().activeSelf("UI_LuckyBagContent/SettlementRoot/ScrollView/ScrollEnd"), c.scrolls);
        EXPECT_EQ(Ui().activeSelf("UI_LuckyBagContent/SettlementRoot/BackPanel"), c.scrolls);
        EXPECT_EQ(Ui().activeSelf("UI_LuckyBagContent/SettlementRoot/ScrollBar"), c.scrolls);
        EXPECT_TRUE(OkEnabled()) << "a preview confirms at once";
        EXPECT_FALSE(Ui().activeSelf("UI_LuckyBagContent/B_Cancel"));
        if (c.scrolls) {
            EXPECT_EQ(
                Ui().find("UI_LuckyBagContent/SettlementRoot/ScrollView/ScrollEnd")->transform().localPosition().y,
                c.marker);
            // Index 10 is the third column of the third row, as 10 = 2 * 4 + 2, so it lies two
            // steps right and two steps down from the first icon.
            EXPECT_EQ(w.PoolIcon(10)->transform().localPosition(), (engine::Vec3{-246 + 2 * 154, 173 - 2 * 174, 0}));
        } else {
            for (int i = 0; i < 20; ++i) {
                SCOPED_TRACE(i);
                // All 20 icons are checked, so that those beyond the item count are known to be
                // hidden.
                EXPECT_EQ(w.PoolIcon(static_cast<std::size_t>(i))->activeSelf(), i < c.items);
                if (i < c.items) {
                    EXPECT_EQ(w.PoolIcon(static_cast<std::size_t>(i))->transform().localPosition(),
                              w.IconPosition(static_cast<std::size_t>(c.items), static_cast<std::size_t>(i) + 1));
                }
            }
        }
        if (c.items == 5) Shot("lucky_bag_content_5");
        // Closed after each case so that the next count starts with a new window instead of a
        // refilled one.
        W::CloseAndDestroy();
        t.step(2);
    }
}

TEST_F(UI_LuckyBagContentTest, ThirtyItemsDrawnByTwentyIconsNeverStartPastTwelveAndAMoveWithinARowRefillsNothing) {
    int calls = 0;
    W::SetData(3, CoinList(30), true, [&calls] { ++calls; });
    W& w = Open();
    EXPECT_EQ(Ui().plainText("UI_LuckyBagContent/SubLabel"), u"Pick one");
    Shot("lucky_bag_content_30_select");
    engine::ScrollView* view =
        Ui().find("UI_LuckyBagContent/SettlementRoot/ScrollView")->getComponent<engine::ScrollView>();
    ASSERT_NE(view, nullptr);
    // Moved within the first row: the window of 20 stays and no icon is filled again.
    const int before = w.mRefills;
    for (float y = 0.0f; y < 200.0f; y += 20.0f) {
        view->moveAbsolute({0.0f, y, 0.0f});
        w.UpdateScrollObject(false);
    }
    EXPECT_EQ(w.mRefills, before);
    // Moved to the bottom and past it: the window's start never passes 12.
    int maxStart = 0;
    for (float y = 0.0f; y <= 1400.0f; y += 20.0f) {
        view->moveAbsolute({0.0f, y, 0.0f});
        w.UpdateScrollObject(false);
        maxStart = std::max(maxStart, w.CurrentStartIndex());
    }
    // 30 items take 8 rows and the 20 icons cover 5, so the last window starts at row 3, item 12.
    // Starting later would leave empty rows at the end.
    EXPECT_EQ(maxStart, 12);
    std::vector<int> drawn;
    for (std::size_t i = 0; i < 20; ++i) drawn.push_back(w.PoolIndex(i));
    // An item always uses icon item % 20, so scrolling by a row refills only the icons that left
    // the window. Item 20 reuses icon 0, while item 12 stays on icon 12.
    for (int item = 12; item < 30; ++item)
        EXPECT_EQ(drawn[static_cast<std::size_t>(item % 20)], item) << "item " << item << " on icon " << item % 20;
    // Scrolling alone must not report a pick.
    EXPECT_EQ(calls, 0);
}

TEST_F(UI_LuckyBagContentTest, APickAfterAnEmptySlotNamesTheBagsOwnSlotAndCancelOrTheBackKeyGiveMinusOne) {
    // The gap in the middle makes the icon number and the bag slot differ: icon 1 shows slot 2.
    // Without it a result that named the icon would pass as well.
    const std::vector<TCommItemData> bag = {Coins(10), TCommItemData{}, Coins(30)};
    std::vector<std::int32_t> picked;
    // Reads the index inside the callback, so the pick has to be stored before the callback runs.
    const auto pick = [&picked] { picked.push_back(W::CurrentSelecteIdx()); };

    W::SetData(3, bag, true, pick);
    Open();
    EXPECT_FALSE(Ui().activeSelf(Icon(2))) << "the empty slot is left out";
    EXPECT_FALSE(OkEnabled()) << "nothing picked yet";
    EXPECT_TRUE(Ui().activeSelf("UI_LuckyBagContent/B_Cancel"));
    ASSERT_TRUE(Ui().tap(Icon(1)));  // the second icon shows the bag's third slot
    t.step();
    EXPECT_TRUE(Ui().activeSelf(Icon(1) + "/SelectFrame"));
    EXPECT_FALSE(Ui().activeSelf(Icon(0) + "/SelectFrame"));
    EXPECT_TRUE(OkEnabled());
    ASSERT_TRUE(Ui().tap("UI_LuckyBagContent/B_Ok"));
    t.step(2);
    ASSERT_EQ(picked, (std::vector<std::int32_t>{2}));

    W::SetData(3, bag, true, pick);
    Open();
    ASSERT_TRUE(Ui().tap(Icon(0)));
    t.step();
    ASSERT_TRUE(Ui().tap("UI_LuckyBagContent/B_Cancel"));
    t.step(2);
    // Icon 0 was selected before cancelling, so the -1 shows that the selection is discarded and
    // not reported.
    EXPECT_EQ(picked.back(), -1);
    EXPECT_FALSE(W::ExistAndVisible());
}

TEST_F(UI_LuckyBagContentTest, ATapOnARefilledIconPicksTheItemItNowShowsAndAPreviewPicksNothing) {
    W::SetData(3, CoinList(30), true, [] {});
    W& w = Open();
    engine::ScrollView* view =
        Ui().find("UI_LuckyBagContent/SettlementRoot/ScrollView")->getComponent<engine::ScrollView>();
    ASSERT_NE(view, nullptr);
    // Two rows down the window starts at item 8, so the first pooled icon now shows item 20.
    view->moveAbsolute({0.0f, 570.0f, 0.0f});
    w.UpdateScrollObject(false);
    t.step();
    // Item 20 falls on icon 0 because 20 % 20 is 0. The tap below must give 20, the item shown
    // now, and not 0, the one the icon started with.
    ASSERT_EQ(w.PoolIndex(0), 20);
    ASSERT_TRUE(Ui().tap(Icon(0)));
    t.step();
    EXPECT_EQ(W::CurrentSelecteIdx(), 20);
    EXPECT_TRUE(Ui().activeSelf(Icon(0) + "/SelectFrame"));
    EXPECT_TRUE(OkEnabled());
    W::CloseAndDestroy();
    t.step(2);

    // A preview without select mode. Index -1 after the tap also shows that the 20 picked before
    // did not carry over.
    W::SetData(0, CoinList(5));
    Open();
    ASSERT_TRUE(Ui().tap(Icon(0)));
    t.step();
    EXPECT_EQ(W::CurrentSelecteIdx(), -1);
    EXPECT_FALSE(Ui().activeSelf(Icon(0) + "/SelectFrame"));
}

TEST_F(UI_LuckyBagContentTest, TheCharacterListCountsIntoItsText) {
    // The list has 3 entries but the count passed is 7, so the text proves to use the argument and
    // not the size of the list.
    W::SetDataLuckyChar(CoinList(3), 7);
    Open();
    EXPECT_EQ(Ui().plainText("UI_LuckyBagContent/SubLabel"), u"7 characters");
    EXPECT_EQ(W::mBagType, -1);
}

}  // namespace UI_LuckyBagContentTest_cpp
