// The hold-and-slide selection of the sale and the material choice, driven by a finger through the input system on
// the game clock, frame by frame.

#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "support/net/GameClockDriver.h"
#include "ui/bag/BagFixture.h"
#include "ui/kit/WidgetUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace bag_test {
namespace {

using S = UI_Bag2::E_BagState;

class UI_Bag2DragTest : public BagScreen {
protected:
    void SetUp() override {
        BagScreen::SetUp();
        engine::scene::createObject("GameClock")->addComponent<peers::GameClockDriver>();
        for (int i = 0; i < 120; ++i) cards.push_back(AddChar({static_cast<std::uint16_t>(101 + i % 10)}));
        t.step(2);  // the game clock is past 0, which stands for "no gesture"
    }
    void OpenSale() {
        Bag().Value_Sell_Character();
        ASSERT_TRUE(t.stepUntil([] { return UI_Bag2::Inst()->IsLoaded(); }, 60));
        t.step(3);
    }
    // The screen point of the cell showing a list position.
    engine::Vec2 At(std::int32_t pos) {
        engine::SceneObject* cell = Cell(std::to_string(pos));
        EXPECT_NE(cell, nullptr) << pos;
        engine::Camera* camera = WidgetUtil::CameraFor2DUI();
        if (!cell || !camera) return {};
        const engine::Vec3 p = camera->worldToScreenPoint(cell->transform().position());
        return {p.x, p.y};
    }
    std::int32_t Entry(std::int32_t pos) { return Indexes()[static_cast<std::size_t>(pos)]; }
    std::vector<std::int32_t> Entries(std::initializer_list<std::int32_t> positions) {
        std::vector<std::int32_t> out;
        for (const std::int32_t p : positions) out.push_back(Entry(p));
        return out;
    }
    std::vector<std::int32_t>& Chosen() { return Bag().SelectIndex(); }
    // Press on a cell and hold it still until the gesture is active and has acted (20 frames of 20 ms).
    void PressAndHold(std::int32_t pos) {
        t.input().press(At(pos));
        t.step(20);
    }
    void SlideTo(engine::Vec2 to, int frames = 6) {
        t.input().moveTo(to, frames);
        t.step(frames + 1);
    }
    void Release() {
        t.input().release();
        t.step(2);
    }
    std::vector<std::int32_t> cards;
};

TEST_F(UI_Bag2DragTest, AQuickTapTogglesAndAnEarlySlideScrollsWithoutChoosing) {
    OpenSale();
    // Down and up within 0.3 s: the ordinary tap.
    t.input().tap(At(2));
    t.step(3);
    EXPECT_EQ(Chosen(), Entries({2}));
    EXPECT_FALSE(Bag().IsDragSelect());
    // A slide before the 0.3 s have passed scrolls the grid and chooses nothing.
    const float before = Bag().DragBox_ObjectBoxSeat()->transform().localPosition().y;
    t.input().press(At(9));
    t.step(2);
    t.input().moveTo(At(1), 4);
    t.step(20);
    EXPECT_FALSE(Bag().IsDragSelect());
    EXPECT_EQ(Bag().DragSelectStartTime(), 0.0);
    Release();
    EXPECT_EQ(Chosen(), Entries({2}));
    EXPECT_NE(Bag().DragBox_ObjectBoxSeat()->transform().localPosition().y, before);
}

TEST_F(UI_Bag2DragTest, AStillHoldTogglesThePressedEntryAndItsReleaseIsTheLongTapNotATap) {
    OpenSale();
    PressAndHold(5);
    EXPECT_TRUE(Bag().IsDragSelect());
    EXPECT_EQ(Chosen(), Entries({5}));
    t.log().clear();
    Release();
    // No tap follows to take it out again.
    EXPECT_EQ(Chosen(), Entries({5}));
    EXPECT_FALSE(Bag().IsDragSelect());
    EXPECT_EQ(Bag().DragStartSelIdx(), -1);
    // Held on a chosen entry, the same hold takes it out.
    PressAndHold(5);
    EXPECT_TRUE(Chosen().empty());
    Release();
    EXPECT_TRUE(Chosen().empty());
}

TEST_F(UI_Bag2DragTest, ASlideAddsTheRangeInOrderSkipsMasksAndKeepsWhatItPassed) {
    OpenSale();
    Bag().CharacterBag()[3].Lock = true;
    PressAndHold(1);
    SlideTo(At(6));
    EXPECT_EQ(Chosen(), Entries({1, 2, 4, 5, 6}));
    // Back towards the pressed entry: the entries passed stay chosen.
    SlideTo(At(2));
    EXPECT_EQ(Chosen(), Entries({1, 2, 4, 5, 6}));
    Release();
    EXPECT_EQ(Chosen(), Entries({1, 2, 4, 5, 6}));

    // Held on a chosen entry the range is taken out; a masked entry that was chosen stays as it was.
    Chosen().push_back(Entry(3));
    PressAndHold(2);
    SlideTo(At(5));
    EXPECT_EQ(Chosen(), Entries({1, 6, 3}));
    Release();
}

TEST_F(UI_Bag2DragTest, WithNinetySevenChosenOnlyTheFirstTwoAddableJoin) {
    OpenSale();
    Bag().CharacterBag()[2].Lock = true;
    for (std::int32_t pos = 20; pos < 117; ++pos) Chosen().push_back(Entry(pos));
    ASSERT_EQ(Chosen().size(), 97u);
    PressAndHold(0);
    SlideTo(At(5));
    Release();
    ASSERT_EQ(Chosen().size(), 99u);
    EXPECT_EQ(Chosen()[97], Entry(0));
    EXPECT_EQ(Chosen()[98], Entry(1));
}

TEST_F(UI_Bag2DragTest, MaterialsComeOutMaskedOrNot) {
    const std::int32_t main = cards[0];
    Bag().Value_Strengthen_Character2(main, {});
    ASSERT_TRUE(t.stepUntil([] { return UI_Bag2::Inst()->IsLoaded(); }, 60));
    t.step(3);
    ASSERT_EQ(Bag().mBagState, S::Strengthen2);
    std::vector<std::int32_t>& materials = UI_Bag2::Get_SelectIndexS;
    PressAndHold(4);
    SlideTo(At(7));
    const std::vector<std::int32_t> added = materials;
    EXPECT_EQ(added, Entries({4, 5, 6, 7}));
    Release();
    // A chosen entry masked since is taken out with the rest of the range.
    Bag().CharacterBag()[5].Lock = true;
    PressAndHold(4);
    SlideTo(At(6));
    Release();
    EXPECT_EQ(materials, Entries({7}));
}

TEST_F(UI_Bag2DragTest, TheGridScrollsByItselfOnlyNearItsTopOrBottomAndOnlyOnceTheFingerMoved) {
    OpenSale();
    engine::Camera* camera = WidgetUtil::CameraFor2DUI();
    ASSERT_NE(camera, nullptr);
    const auto screenAt = [&](float viewportY) {
        const engine::Vec3 p = camera->viewportToScreenPoint({0.5f, viewportY, 0.0f});
        return engine::Vec2{p.x, p.y};
    };
    engine::ScrollView* view = Bag().DragBox_ScrollView().get();
    ASSERT_NE(view, nullptr);
    engine::Transform& seat = Bag().DragBox_ObjectBoxSeat()->transform();
    // Scroll down a little first, so that the top has room to scroll back into.
    view->moveRelative({0.0f, 3.0f * UI_Bag2::m4In_High, 0.0f});
    Bag().Box_DragEvent_BosSeatUpdate(nullptr, {});
    t.step(30);
    PressAndHold(14);
    // Held still, no matter where: nothing scrolls before the finger moved.
    float y = seat.localPosition().y;
    t.step(3);
    EXPECT_EQ(seat.localPosition().y, y);
    // In the middle half: no scroll.
    SlideTo(screenAt(0.5f));
    y = seat.localPosition().y;
    t.step(3);
    EXPECT_EQ(seat.localPosition().y, y);
    // In the top quarter: a step every frame.
    SlideTo(screenAt(0.85f));
    std::vector<float> ys;
    for (int i = 0; i < 3; ++i) {
        ys.push_back(seat.localPosition().y);
        t.step();
    }
    ys.push_back(seat.localPosition().y);
    for (std::size_t i = 1; i < ys.size(); ++i) EXPECT_NE(ys[i], ys[i - 1]) << i;
    // The bottom quarter scrolls the other way.
    SlideTo(screenAt(0.1f));
    const float low = seat.localPosition().y;
    t.step(2);
    EXPECT_GT((seat.localPosition().y - low) * (ys[0] - ys[3]), 0.0f) << "the opposite direction";
    Release();
    EXPECT_GT(Bag().UpdateBoxStartTime(), 0.0);
}

TEST_F(UI_Bag2DragTest, InTheItemSaleAPressStartsNoGesture) {
    AddItem(5, 3);
    AddItem(6, 4);
    Bag().Value_Sell_WAO(E_BagKind::OtherItemBag);
    ASSERT_TRUE(t.stepUntil([] { return UI_Bag2::Inst()->IsLoaded(); }, 60));
    t.step(3);
    ASSERT_EQ(Bag().mBagKind, E_BagKind::OtherItemBag);
    PressAndHold(0);
    t.step(5);
    EXPECT_FALSE(Bag().IsDragSelect());
    EXPECT_EQ(Bag().DragSelectStartTime(), 0.0);
    Release();
}

}  // namespace
}  // namespace bag_test
