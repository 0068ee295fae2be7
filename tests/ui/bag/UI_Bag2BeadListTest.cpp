// The bead choice's list: ten rows over any number of beads, the window that follows the scroll, the rows it
// refills, and the taps on a row through the input system.

#include "engine/render/Camera.h"
#include "engine/testkit/ScreenCapture.h"
#include "ui/bag/BagFixture.h"
#include "ui/frame/EPage.h"
#include "ui/frame/UI_CommonUI.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/kit/WidgetUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace bag_test {
namespace {

class UI_Bag2BeadListTest : public BagScreen {
protected:
    explicit UI_Bag2BeadListTest(bool draw = false) : BagScreen(draw) {}
    // beads stacks of distinct beads; returns their card indexes in bag order.
    std::vector<std::int32_t> AddBeads(int beads) {
        std::vector<std::int32_t> out;
        for (int i = 0; i < beads; ++i) {
            const auto id = static_cast<std::uint16_t>(38000 + i);
            AddBeadRow(id, static_cast<std::uint8_t>(1 + i % 5), 1);
            out.push_back(AddItem(id, static_cast<std::uint16_t>(1 + i)));
        }
        return out;
    }
    void Open(std::int32_t chosenBefore = -1) {
        UI_MainBottom::ClearPageStack();
        UI_MainBottom::Inst()->openLvAPage(
            EPage::BAG_ALL_ITEM, [chosenBefore] { UI_Bag2::Inst()->Value_Decoration(chosenBefore); },
            [] { UI_Bag2::CloseAndDestroy(); }, u"", true, 1, true, true);
        ASSERT_TRUE(t.stepUntil([] { return UI_Bag2::IsExist() && UI_Bag2::Inst()->IsLoaded(); }, 60));
        t.step(2);
    }
    // The bead each row shows (-1 empty), rows 0 to 9.
    std::vector<std::int32_t> Rows() {
        std::vector<std::int32_t> out;
        for (const auto& row : Bag().mBeadListPanel.mBeadItemObjListAy) out.push_back(row.dataIdx);
        return out;
    }
    // Scrolls the list so that (clip at start - clip) / row pitch is rows, and runs a frame.
    void ScrollTo(float rows) {
        UI_Bag2& b = Bag();
        engine::Panel* panel = b.mBeadListPanel.mPanBeadList.get();
        ASSERT_NE(panel, nullptr);
        const float wanted = b.mBeadListPanel.cOriClipY - rows * b.mBeadListPanel.cBeadGapY;
        const float by = panel->clipOffset().y - wanted;
        b.mBeadListPanel.mBeadListScrollView->moveRelative({0.0f, by, 0.0f});
        ASSERT_FLOAT_EQ(panel->clipOffset().y, wanted);
        t.step();
    }
    engine::Vec2 RowPoint(std::int32_t row) {
        engine::Camera* camera = WidgetUtil::CameraFor2DUI();
        const engine::Vec3 p = camera->worldToScreenPoint(
            Bag().mBeadListPanel.mBeadItemObjListAy[static_cast<std::size_t>(row)].transRoot->position());
        return {p.x, p.y};
    }
    float MarkerY() { return Bag().mBeadListPanel.mTransBeadListButtom->localPosition().y; }
};

TEST_F(UI_Bag2BeadListTest, TheWindowFollowsTheScrollAndRefillsOnlyTheRowsItPassed) {
    struct Case {
        int beads;
        float scroll;
        std::int32_t first;  // the first bead in view after the scroll
        std::vector<std::int32_t> rows;
        std::int64_t refills;
    };
    const std::vector<std::int32_t> none(10, -1);
    const Case cases[] = {
        {0, 3.0f, 0, none, 0},
        {5, 3.0f, 0, {0, 1, 2, 3, 4, -1, -1, -1, -1, -1}, 0},
        {10, 3.0f, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 0},
        {11, 3.0f, 3, {10, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 1},
        {11, 6.0f, 3, {10, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 1},
        {30, 7.6f, 7, {10, 11, 12, 13, 14, 5, 6, 7, 8, 9}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.beads << " beads at " << c.scroll);
        ClearAll();
        AddBeads(c.beads);
        Open();
        UI_Bag2& b = Bag();
        ASSERT_EQ(b.mBagState, UI_Bag2::E_BagState::BeadSelect);
        ASSERT_EQ(b.mBeadListPanel.mBeadDataCount, c.beads);
        ASSERT_GT(b.mBeadListPanel.cBeadGapY, 0.0f);
        EXPECT_TRUE(b.mBeadListPanel.mBeadListObj->activeSelf());
        EXPECT_FALSE(b.ObjCardFrame()->activeSelf());
        // At the start rows 0 to 9 hold beads 0 to 9 where there are that many, the marker at the last bead.
        std::vector<std::int32_t> start;
        for (std::int32_t i = 0; i < 10; ++i) start.push_back(i < c.beads ? i : -1);
        EXPECT_EQ(Rows(), start);
        EXPECT_FLOAT_EQ(MarkerY(), b.mBeadListPanel.cBeadTopY -
                                       static_cast<float>(std::max(0, c.beads - 1)) * b.mBeadListPanel.cBeadGapY);
        for (std::int32_t i = 0; i < 10; ++i)
            EXPECT_EQ(b.mBeadListPanel.mBeadItemObjListAy[static_cast<std::size_t>(i)].objRoot->activeSelf(),
                      i < c.beads)
                << i;
        const std::int64_t fills = b.mBeadListPanel.mBeadRowFills;
        ScrollTo(c.scroll);
        EXPECT_EQ(Rows(), c.rows);
        EXPECT_EQ(b.mBeadListPanel.mBeadRowFills - fills, c.refills);
        if (c.beads > 10) {
            EXPECT_EQ(b.mBeadListPanel.mNowBeadDataIdx, c.first);
            EXPECT_EQ(b.mBeadListPanel.mNowCenterBeadObjIdx, c.first % 10);
        }
        // Every row shown sits at its bead's place.
        for (const auto& row : b.mBeadListPanel.mBeadItemObjListAy) {
            if (row.dataIdx < 0) continue;
            EXPECT_FLOAT_EQ(row.transRoot->localPosition().y,
                            b.mBeadListPanel.cBeadTopY - static_cast<float>(row.dataIdx) * b.mBeadListPanel.cBeadGapY);
        }
        CloseBag();
    }
}

TEST_F(UI_Bag2BeadListTest, AScrollAboveTheStartKeepsTheFirstWindow) {
    AddBeads(30);
    Open();
    ScrollTo(7.6f);
    ScrollTo(-1.5f);
    EXPECT_EQ(Bag().mBeadListPanel.mNowBeadDataIdx, 2);
    EXPECT_EQ(Rows(), (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(UI_Bag2BeadListTest, ATapOnAFreeBeadHandsItOverAndAMaskedOneOnlyShowsItsDetails) {
    const std::vector<std::int32_t> beads = AddBeads(4);
    // The bead set before comes first and is masked.
    Open(beads[2]);
    UI_Bag2& b = Bag();
    ASSERT_EQ(b.OtherBag().front().Index, beads[2]);
    EXPECT_TRUE(b.mBeadListPanel.mBeadItemObjListAy[0].objMask->activeSelf());
    EXPECT_FALSE(b.mBeadListPanel.mBeadItemObjListAy[1].objMask->activeSelf());
    // The page's opening holds the screen lock for a while: a person's taps land once it is gone.
    t.step(60);
    UI_EqMachining::Inst()->mBeadIdx = -1;
    t.log().clear();
    t.input().tap(RowPoint(0));
    t.step(3);
    EXPECT_EQ(UI_EqMachining::Inst()->mBeadIdx, -1);
    EXPECT_TRUE(UI_Bag2::IsExist());
    t.input().longPress(RowPoint(0).x, RowPoint(0).y, 0.8f);
    t.step(60);
    ASSERT_TRUE(UI_CommonUI::IsExist());
    EXPECT_EQ(UI_CommonUI::Inst()->InfoKind(), UI_CommonUI::EInfoKind::OpenByIndex);
    EXPECT_EQ(UI_EqMachining::Inst()->mBeadIdx, -1);
    UI_CommonUI::CloseAndDestroy();
    t.step(2);
    t.input().tap(RowPoint(1));
    t.step(3);
    EXPECT_EQ(UI_EqMachining::Inst()->mBeadIdx, b.OtherBag()[1].Index);
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Info, "closeLvAPage")) << t.log().dump();
}

class UI_Bag2BeadListCaptureTest : public UI_Bag2BeadListTest {
protected:
    UI_Bag2BeadListCaptureTest() : UI_Bag2BeadListTest(true) {}
};

TEST_F(UI_Bag2BeadListCaptureTest, TheListMidScroll) {
    const std::vector<std::int32_t> beads = AddBeads(16);
    Open(beads[0]);
    ScrollTo(4.0f);
    t.step(3);
    ASSERT_FALSE(engine::testkit::saveCapture(*capture, "ui_bag_bead_list").empty());
}

}  // namespace
}  // namespace bag_test
