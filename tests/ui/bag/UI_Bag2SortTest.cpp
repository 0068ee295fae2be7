// The direction button and the sort-and-filter dialog's answer, pressed through the input system.

#include "engine/render/Camera.h"
#include "ui/bag/BagFixture.h"
#include "ui/kit/WidgetUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace bag_test {
namespace {

// Sends presses at a widget's screen position through the input system and checks how the bag's
// list, scroll seat and saved sort data respond. The first test stores a descending sort before
// the bag opens, then flips it twice. The second calls the dialog's answer handler while the bead
// choice is open, where a separate panel holds the list and the card grid stays unbuilt.
class UI_Bag2SortTest : public BagScreen {
protected:
    void Press(engine::SceneObject* obj) {
        ASSERT_NE(obj, nullptr);
        const engine::Vec3 p = WidgetUtil::CameraFor2DUI()->worldToScreenPoint(obj->transform().position());
        t.input().tap(p.x, p.y);
        t.step(3);
    }
    float SeatY() { return Bag().DragBox_ObjectBoxSeat()->transform().localPosition().y; }
};

TEST_F(UI_Bag2SortTest, TheDirectionButtonTwiceGivesTheFirstOrderBackEachTimeFromTheTop) {
    // The ids and the last values, 1 to 40, do not repeat. Equal entries could keep their order in
    // both directions and spoil the exact reversal expected below.
    for (int i = 0; i < 40; ++i) AddChar({static_cast<std::uint16_t>(101 + i)}, 0, static_cast<std::uint16_t>(1 + i));
    TSortFilterDataSave byLevel;
    byLevel.SortKind = 8;
    byLevel.SortHTOL = true;
    UI_FilterSortCommon::SetSortData(ESortPage::Bag_Character_Nomal, byLevel);
    OpenCharacters();
    const std::vector<std::int32_t> first = Indexes();
    // The direction button holds the sort label.
    engine::SceneObject* button = &Bag().LblSortText()->object().transform().parent()->object();
    ASSERT_EQ(button->name(), "B_Sort");
    const float top = SeatY();
    // Scrolls away from the top first; otherwise the check that a press returns the seat to its
    // first height would pass without any movement.
    Bag().DragBox_ScrollView()->moveRelative({0.0f, 2.0f * UI_Bag2::m4In_High, 0.0f});
    Bag().Box_DragEvent_BosSeatUpdate(nullptr, {});
    t.step(2);
    Press(button);
    std::vector<std::int32_t> reversed = first;
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(Indexes(), reversed);
    // The press also writes the flipped direction to the saved sort data, from true to false.
    EXPECT_FALSE(UI_FilterSortCommon::GetSortData(ESortPage::Bag_Character_Nomal, {}).SortHTOL);
    EXPECT_FLOAT_EQ(SeatY(), top);
    Press(button);
    EXPECT_EQ(Indexes(), first);
    EXPECT_FLOAT_EQ(SeatY(), top);
}

TEST_F(UI_Bag2SortTest, InTheBeadChoiceTheDialogsAnswerRebuildsTheListAndLeavesTheGrid) {
    for (int i = 0; i < 12; ++i) {
        const auto id = static_cast<std::uint16_t>(38000 + i);
        AddBeadRow(id, 2, 1);
        AddItem(id, static_cast<std::uint16_t>(1 + i));
    }
    Bag().Value_Decoration(-1);
    ASSERT_TRUE(t.stepUntil([] { return UI_Bag2::Inst()->IsLoaded(); }, 60));
    t.step(2);
    UI_Bag2& b = Bag();
    ASSERT_EQ(b.mBeadListPanel.mBeadDataCount, 12);
    // The fill counter keeps running, so the rebuild is measured as a difference: 10 row fills for
    // 12 beads, since a row is not filled for each bead.
    const std::int64_t fills = b.mBeadListPanel.mBeadRowFills;
    b.Info_SortFilter_Do();
    EXPECT_EQ(b.mBeadListPanel.mBeadRowFills - fills, 10);
    EXPECT_FALSE(b.ObjCardFrame()->activeSelf());
    EXPECT_TRUE(b.BoxObject().empty()) << "the grid is never built in the bead choice";
}

}  // namespace
}  // namespace bag_test
