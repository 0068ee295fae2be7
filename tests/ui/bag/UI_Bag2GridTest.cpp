// The bag screen on its layout: its cycle, the grid's range and recycling, the remembered scroll, the pictures.

#include "engine/render/Raster.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/UiDriver.h"
#include "engine/text/Utf.h"
#include "rules/GFunction.h"
#include "support/ui/FrameSettle.h"
#include "ui/bag/BagFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace bag_test {
namespace {

class UI_Bag2GridTest : public BagScreen {
protected:
    void Cards(int n) {
        GData::PlayerCharacterBag.clear();
        for (int i = 0; i < n; ++i) AddChar({static_cast<std::uint16_t>(101 + i % 7), 1, 3, 10});
    }
};

TEST_F(UI_Bag2GridTest, TheRangeFollowsTheEntryCount) {
    // rows, and the End marker: never less than 750 below Start; one row more in the modes that add one.
    struct Case {
        int entries;
        UI_Bag2::E_BagState state;
        float end;
    };
    const Case cases[] = {
        {0, UI_Bag2::E_BagState::Normal, -677.0f},  {16, UI_Bag2::E_BagState::Normal, -677.0f},
        {17, UI_Bag2::E_BagState::Normal, -702.0f}, {20, UI_Bag2::E_BagState::Normal, -702.0f},
        {21, UI_Bag2::E_BagState::Normal, -857.0f}, {24, UI_Bag2::E_BagState::Normal, -857.0f},
        {20, UI_Bag2::E_BagState::Sell, -857.0f},   {1000, UI_Bag2::E_BagState::Normal, 73.0f - 250 * 155}};
    Cards(0);
    OpenCharacters();
    for (const Case& c : cases) {
        Cards(c.entries);
        Bag().mBagState = c.state;
        Bag().BagCreate();
        t.step();
        EXPECT_EQ(MarkerY("Start"), 73.0f) << c.entries;
        EXPECT_EQ(MarkerY("End"), c.end) << c.entries << " entries, mode " << static_cast<int>(c.state);
        ASSERT_EQ(Bag().BoxObject().size(), 24u);
        int shown = 0;
        for (const auto& cell : Bag().BoxObject()) {
            engine::SceneObject* card =
                cell->transform().find("CardObject") ? &cell->transform().find("CardObject")->object() : nullptr;
            shown += card && card->activeSelf() ? 1 : 0;
        }
        EXPECT_EQ(shown, std::min(c.entries, 24)) << c.entries;
    }
}

TEST_F(UI_Bag2GridTest, CellsRecycleAPeriodAtATimeAndNegativeOnesHide) {
    Cards(30);
    OpenCharacters();
    UI_Bag2& b = Bag();
    ASSERT_EQ(b.DragBox_ObjectBoxSeat()->transform().localPosition().y, -37.0f);
    engine::SceneObject* first = Cell("0");
    ASSERT_NE(first, nullptr);
    // Up to 80: the top row's centre leaves the view and goes one period down, showing entry 24.
    b.Box_SetBrowseHeigh(80.0f);
    b.Box_UpdateBoxSeat();
    EXPECT_EQ(first->name(), "24");
    EXPECT_EQ(first->transform().localPosition().y, -930.0f);
    EXPECT_EQ(b.BoxUIObejct()[0].index, b.CharacterBag()[24].Index);
    // Back to -37: it returns to the top as entry 0.
    b.Box_SetBrowseHeigh(-37.0f);
    b.Box_UpdateBoxSeat();
    EXPECT_EQ(first->name(), "0");
    EXPECT_EQ(first->transform().localPosition().y, 0.0f);
    // Pulled below the start, the bottom row goes above the top as "-4": hidden and untappable until it returns.
    engine::SceneObject* twenty = Cell("20");
    ASSERT_NE(twenty, nullptr);
    b.Box_SetBrowseHeigh(-100.0f);
    b.Box_UpdateBoxSeat();
    EXPECT_EQ(twenty->name(), "-4");
    EXPECT_FALSE(twenty->transform().find("CardObject")->object().activeSelf());
    EXPECT_FALSE(twenty->getComponent<engine::Collider>()->enabled());
    b.Box_SetBrowseHeigh(-37.0f);
    b.Box_UpdateBoxSeat();
    EXPECT_EQ(twenty->name(), "20");
    EXPECT_TRUE(twenty->transform().find("CardObject")->object().activeSelf());
    EXPECT_TRUE(twenty->getComponent<engine::Collider>()->enabled());
    // A jump of more than a period is caught up by the ten passes.
    b.Box_SetBrowseHeigh(-37.0f + 155.0f * 6);
    b.Box_SeatUpdateAll();
    std::vector<std::string> names;
    for (const auto& cell : b.BoxObject()) names.push_back(cell->name());
    EXPECT_EQ(names.front(), "24");
    EXPECT_EQ(names.back(), "47");
    // Content position 0 means the default.
    b.Box_SetBrowseHeigh(0.0f);
    EXPECT_EQ(b.DragBox_ObjectBoxSeat()->transform().localPosition().y, -37.0f);
    EXPECT_EQ(b.DragBox_ObjectBoxSeat()->getComponent<engine::Panel>()->clipOffset().y, 37.0f);
}

TEST_F(UI_Bag2GridTest, AThousandCardsAreDraggedToTheEndAndBackAndReopenWhereTheyWereLeft) {
    Cards(1000);
    OpenCharacters();
    UI_Bag2& b = Bag();
    engine::testkit::UiDriver ui(t, &b.object());
    engine::Vec2 at;
    ASSERT_TRUE(ui.screenPoint("UI_Bag2/DragPanel", at));
    // The screen is a new object after a reopen: always the live one.
    const auto seatY = [this] { return Bag().DragBox_ObjectBoxSeat()->transform().localPosition().y; };
    const auto dragBy = [&](float dy) {
        t.input().drag({at.x, at.y}, {at.x, at.y + dy}, 8);
        t.step(12);
    };
    // Up the list: a finger moving up (screen y grows upwards) moves the content up, until the end marker holds it.
    float last = seatY();
    for (int i = 0; i < 200; ++i) {
        dragBy(600.0f);
        if (seatY() == last) break;
        last = seatY();
    }
    const float end = seatY();
    EXPECT_GT(end, 155.0f * 240.0f);
    engine::SceneObject* lastCell = Cell("999");
    ASSERT_NE(lastCell, nullptr) << "the cell of the last card is in place";
    EXPECT_TRUE(lastCell->transform().find("CardObject")->object().activeSelf());
    EXPECT_EQ(b.BoxUIObejct()[static_cast<std::size_t>(b.Box_BoxUISearchIndex(lastCell))].index,
              b.CharacterBag().back().Index);
    // Half-way back, then closed and reopened where it was left.
    for (int i = 0; i < 30; ++i) dragBy(-600.0f);
    const float left = seatY();
    EXPECT_LT(left, end);
    EXPECT_GT(left, 0.0f);
    CloseBag();
    OpenCharacters();
    t.step();
    EXPECT_EQ(seatY(), left);
    // The cells stand where the content is: the first one shown is on the row at the top of the view.
    const std::int32_t topRow = static_cast<std::int32_t>((left + 37.0f) / 155.0f);
    std::int32_t firstShown = 1 << 30;
    for (const auto& cell : Bag().BoxObject()) firstShown = std::min(firstShown, std::stoi(cell->name()));
    EXPECT_GE(firstShown, 4 * (topRow - 1));
    EXPECT_LE(firstShown, 4 * (topRow + 1));
    // And back to the top.
    for (int i = 0; i < 200 && seatY() > -37.0f; ++i) dragBy(-600.0f);
    t.step(100);
    EXPECT_NEAR(seatY(), -37.0f, 6.0f);
    EXPECT_NE(Cell("0"), nullptr);
}

TEST_F(UI_Bag2GridTest, TheScrollIsRememberedPerBagAndForgottenOnReset) {
    Cards(40);
    OpenCharacters();
    // Closing before any pass stores nothing; the open above has laid the grid out, so a position is kept.
    Bag().Box_SetBrowseHeigh(500.0f);
    CloseBag();
    EXPECT_EQ(UI_Bag2::Static_PanelMoveSeat_Character, 500.0f);
    EXPECT_EQ(UI_Bag2::Static_PanelMoveSeat_Weapon, 0.0f);
    OpenCharacters();
    EXPECT_EQ(Bag().DragBox_ObjectBoxSeat()->transform().localPosition().y, 500.0f);
    EXPECT_EQ(Cell("0"), nullptr) << "the passes caught the cells up to the position";
    CloseBag();
    UI_Bag2::Static_BagHighReset(E_BagKind::CharacterBag);
    OpenCharacters();
    EXPECT_EQ(Bag().DragBox_ObjectBoxSeat()->transform().localPosition().y, -37.0f);
    // A bag opened with a given filter starts at the top whatever is remembered.
    UI_Bag2::Static_PanelMoveSeat_Character = -800.0f;
    Bag().OpenBagChooseFilter_New(E_BagKind::CharacterBag, ESortPage::Bag_Character_Nomal, TSortFilterDataSave{}, true);
    EXPECT_EQ(Bag().DragBox_ObjectBoxSeat()->transform().localPosition().y, -37.0f);
    // A screen destroyed before its layout was laid out keeps the remembered value.
    CloseBag();
    UI_Bag2::Static_PanelMoveSeat_Character = -800.0f;
    UI_Bag2::Inst();
    CloseBag();
    EXPECT_EQ(UI_Bag2::Static_PanelMoveSeat_Character, -800.0f);
    UI_Bag2::Static_BagHighReset(static_cast<E_BagKind>(7));
    EXPECT_EQ(UI_Bag2::BagHigh(static_cast<E_BagKind>(7)), 0.0f);
}

TEST_F(UI_Bag2GridTest, AShowRunsItsSetUpAgainAndReportsToTheTutorial) {
    Cards(3);
    std::vector<std::pair<int, int>> asked;
    UI_NoviceTeaching::mScriptedCheckNovice = [&](std::int32_t id, std::int32_t step) {
        asked.emplace_back(id, step);
        return id == 204 && step == 417;
    };
    GData::mIsNovice = true;
    OpenCharacters();
    EXPECT_EQ(Bag().LastSetUpTask(), 2);
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{203, 309}, {204, 408}, {204, 417}}));
    Bag().CharacterBag().clear();
    Bag().Show(true);
    EXPECT_EQ(Bag().LastSetUpTask(), 2) << "a show without a new entry point runs the last set-up again";
    EXPECT_EQ(Bag().CharacterBag().size(), 3u);
    for (const std::uint16_t task : {0, 17}) {
        Bag().mOutTaskIndex = task;
        Bag().CharacterBag().clear();
        Bag().Show(true);
        EXPECT_EQ(Bag().LastSetUpTask(), 0);
        EXPECT_TRUE(Bag().CharacterBag().empty()) << task;
    }
    Bag().Show(false);
    EXPECT_TRUE(Bag().CharacterBag().empty());
    // The layout's other parts: the info bars hidden, no bead list outside bead selection.
    for (engine::SceneObject* child : Bag().InfoS->children()) EXPECT_FALSE(child->activeSelf()) << child->name();
    EXPECT_FALSE(Bag().mBeadListPanel.mBeadScrollBarObj->activeSelf());
}

TEST_F(UI_Bag2GridTest, TeamMembersAreTakenOnceWithoutGapsOrDoubles) {
    Cards(6);
    TBattleTeam a = EmptyTeam(), b = EmptyTeam();
    a.charIdx = {1000, -1, 1002, 1000, -1, -1, -1, -1, -1, 1005};
    b.charIdx[0] = 1002;
    b.charIdx[4] = 1003;
    GData::BattleTeam[0] = a;
    GData::BattleTeam[2] = b;
    GData::mRoleData.BattleTeamUse = 2;
    OpenCharacters();
    EXPECT_EQ(Bag().BattleMember(), (std::vector<std::int32_t>{1002, 1003}));
    EXPECT_EQ(Bag().BattleMemberAll(), (std::vector<std::int32_t>{1000, 1002, 1005, 1003}));
}

TEST_F(UI_Bag2GridTest, TheRememberedRecordAndTheMaterialListAreTheirOwnLists) {
    Cards(2);
    const std::vector<std::int32_t>* materials = &UI_Bag2::Get_SelectIndexS;
    OpenCharacters();
    // The page's record itself: an edit of the filter in force is what the page remembers.
    Bag().CardFilter()->push_back({3});
    EXPECT_EQ(UI_FilterSortCommon::GetSortData(ESortPage::Bag_Character_Nomal, {}).FilterData,
              (std::vector<std::vector<std::uint16_t>>{{3}}));
    UI_Bag2::Get_SelectIndexS.push_back(1001);
    CloseBag();
    OpenCharacters();
    EXPECT_EQ(&UI_Bag2::Get_SelectIndexS, materials);
    EXPECT_EQ(UI_Bag2::Get_SelectIndexS, (std::vector<std::int32_t>{1001}));
}

TEST_F(UI_Bag2GridTest, APictureArrivingForACellThatMovedOnChangesNothing) {
    Cards(2);
    OpenCharacters();
    UI_Bag2& b = Bag();
    engine::TextureWidget* widget = b.BoxUIObejct()[0].mainCharTexture.get();
    ASSERT_NE(widget, nullptr);
    ui_test::SettleFrameTasks(t, 60);
    // A load that yielded nothing is not cached.
    EXPECT_TRUE(UI_Bag2::mDic_CharTexture2D_Save->empty());

    const std::string name = engine::text::toUtf8(GFunction::GetCharHeadPicName(101));
    widget->mainTexture = nullptr;
    b.Texture2D_CharSet(101, widget, E_BagKind::CharacterBag);
    EXPECT_EQ(widget->wantedName, name);
    // The cell moves on before the picture is in; then the picture arrives.
    widget->wantedName = "CS_other";
    RMSPreLoadMgr::AddResObj(name, engine::AssetRef<engine::render::Texture2D>::make(
                                       name, engine::render::Texture2D::create(4, 4, 4, false)));
    ui_test::SettleFrameTasks(t, 60);
    EXPECT_FALSE(widget->mainTexture);
    EXPECT_EQ(UI_Bag2::mDic_CharTexture2D_Save->count(101), 0u);
    // Asked again while it is wanted: the preloaded picture is set at once and cached by id.
    b.Texture2D_CharSet(101, widget, E_BagKind::CharacterBag);
    t.step();
    EXPECT_TRUE(widget->mainTexture);
    EXPECT_EQ(widget->alpha(), 1.0f);
    EXPECT_EQ(UI_Bag2::mDic_CharTexture2D_Save->count(101), 1u);
    // From the cache without a load, whatever the widget wants.
    engine::TextureWidget* other = b.BoxUIObejct()[1].mainCharTexture.get();
    other->mainTexture = nullptr;
    other->wantedName = "unchanged";
    b.Texture2D_CharSet(101, other, E_BagKind::CharacterBag);
    EXPECT_TRUE(other->mainTexture);
    EXPECT_EQ(other->wantedName, "unchanged");
}

// The bag drawn by the capture backend: characters with locks, break hints and sort values; mid-scroll.
class UI_Bag2CaptureTest : public BagScreen {
protected:
    UI_Bag2CaptureTest() : BagScreen(true) {}
    void Settle() { ui_test::SettleFrameTasks(t, 60, 2); }
};

TEST_F(UI_Bag2CaptureTest, CharactersAtTheTopAndMidScroll) {
    Text(50241, u"Lv");
    Text(20051, u"In team");
    for (int i = 0; i < 40; ++i)
        AddChar({static_cast<std::uint16_t>(101 + i % 5), static_cast<std::uint8_t>(i % 6),
                 static_cast<std::uint8_t>(1 + i % 6), 10},
                0, static_cast<std::uint16_t>(1 + i), static_cast<std::uint8_t>(i % 7), i % 3 == 0);
    GData::BattleTeam[0].charIdx[0] = 1001;
    OpenCharacters();
    Settle();
    ASSERT_FALSE(engine::testkit::saveCapture(*capture, "ui_bag_characters").empty());
    Bag().Box_SetBrowseHeigh(-37.0f + 155.0f * 3 + 60.0f);
    Bag().Box_SeatUpdateAll();
    Settle();
    ASSERT_FALSE(engine::testkit::saveCapture(*capture, "ui_bag_characters_mid").empty());
}

TEST_F(UI_Bag2CaptureTest, WeaponsItemsSaleMasksAndThePlaceholder) {
    Text(20051, u"In team");
    Text(20052, u"Chosen");
    Text(20056, u"No sale");
    Text(20201, u"No member");
    Text(120001, u"Default");
    for (int i = 0; i < 10; ++i)
        AddChar({static_cast<std::uint16_t>(101 + i), 1, static_cast<std::uint8_t>(1 + i % 6), 10, 0,
                 static_cast<std::uint8_t>(i == 4 ? 1 : 0)},
                0, 10, 0, i == 2);
    GData::mCharStrDic[101] = TCharStrData{101, u"Rowan", {}, {}, {}};
    for (int i = 0; i < 9; ++i) {
        const std::int32_t w =
            AddWeapon(static_cast<std::uint16_t>(1 + i), static_cast<std::uint8_t>(i % 6),
                      static_cast<std::uint8_t>(1 + i % 6), static_cast<std::uint8_t>(i), i == 1 ? 1000 : -1);
        (void)w;
        GData::PlayerWeaponBag.back().AddAble[0] = i % 3 == 1 ? 38000 : 0;
        GData::PlayerWeaponBag.back().AddAble[4] = i % 3 != 0 ? 38001 : 0;
    }
    for (int i = 0; i < 7; ++i) AddItem(1 + i * 5000, static_cast<std::uint16_t>(i * 3));
    GData::BattleTeam[0].charIdx[0] = 1001;
    OpenCharacters();
    UI_Bag2& b = Bag();
    b.BagSortPage() = ESortPage::Bag_Weapon_Nomal;
    b.OpenBagOnLast_New(E_BagKind::EquipmentBag_Atk);
    Settle();
    ASSERT_FALSE(engine::testkit::saveCapture(*capture, "ui_bag_weapons").empty());
    b.BagSortPage() = ESortPage::Bag_Other_Nomal;
    b.OpenBagOnLast_New(E_BagKind::OtherItemBag);
    Settle();
    ASSERT_FALSE(engine::testkit::saveCapture(*capture, "ui_bag_items").empty());
    // Selling characters: team members, locked and unsellable cards under the mask; two chosen; the sale bar.
    b.mBagState = UI_Bag2::E_BagState::Sell;
    b.SelectIndex() = {1000, 1005};
    b.OpenBag(E_BagKind::CharacterBag);
    b.mSellPanel.Info_SellObjectA->setActive(true);
    Settle();
    ASSERT_FALSE(engine::testkit::saveCapture(*capture, "ui_bag_sell").empty());
    b.mBagState = UI_Bag2::E_BagState::CharSeachTeamSetting;
    b.OpenBag(E_BagKind::CharacterBag);
    Settle();
    ASSERT_FALSE(engine::testkit::saveCapture(*capture, "ui_bag_placeholder").empty());
}

}  // namespace
}  // namespace bag_test
