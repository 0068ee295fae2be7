// The reward result list: merging, the pool of five rows while scrolling both ways, the high-rarity effect, cell
// clicks, and the close by OK.

#include "data/GData.h"
#include "engine/io/Files.h"
#include "engine/render/Raster.h"
#include "engine/scene/Transform.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/TestEngine.h"
#include "engine/testkit/UiDriver.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollView.h"
#include "support/ui/ScreenCaptureTest.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/battle/UI_Result.h"
#include "ui/character/UI_CharacterInfomationMini.h"
#include "ui/frame/UI_CommonUI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace UI_ResultTest_cpp {

using engine::SceneObject;

// p0 and p1 land in itemPraAy: p0 is the id for kinds 5, 6, 14 and 15, and p1 the amount, so 100
// coins are written as Item(1, 0, 100).
TCommItemData Item(std::uint8_t kind, std::int32_t p0, std::int32_t p1 = 1) { return TCommItemData{kind, 0, {p0, p1}}; }

constexpr std::int32_t kRareWeapon = 501, kPlainWeapon = 502, kRareArmor = 601, kRareChar = 701;

// The tests share the global GData store and the single UI_Result window. Ui() and View() look the
// window up through Inst() on each call, so they still work after a test has closed it and opened
// it again.
class UI_ResultTest : public ui_test::ScreenCaptureTest {
protected:
    UI_ResultTest() : ScreenCaptureTest(Drawing::EveryFrame) {}

    void SetUp() override {
        ui_test::InstallLayouts(t);
        // GData is global, so rows left by another test would still be there; the store is emptied
        // before the few rows looked up here go in.
        GData::ResetStore();
        TWeapon rare, plain;
        rare.weaponID = kRareWeapon;
        rare.rareVal = 5;
        plain.weaponID = kPlainWeapon;
        plain.rareVal = 4;
        GData::mWeaponDic.insert_or_assign(kRareWeapon, rare);
        GData::mWeaponDic.insert_or_assign(kPlainWeapon, plain);
        TArmor armor;
        armor.armorID = kRareArmor;
        armor.rareVal = 6;
        GData::mArmorDic.insert_or_assign(kRareArmor, armor);
        TBattleCharData card;
        card.charID = kRareChar;
        card.rareVal = 5;
        GData::mBattleCharDic.insert_or_assign(kRareChar, card);
        GData::mCommonStrDic.insert_or_assign(1, TTextData{1, u"Gold"});
    }
    void TearDown() override {
        UI_Result::CloseAndDestroy();
        GData::ResetStore();
    }

    // Opens the list and steps until the body has scaled in and the rows are built.
    UI_Result* Open(std::vector<TCommItemData> rewards, std::function<void()> onClose = {}) {
        UI_Result* ui = UI_Result::Inst();
        ui->ShowRewardList(std::move(rewards), std::move(onClose));
        EXPECT_TRUE(t.stepUntil([ui] { return ui->IsLoaded(); }, 200));
        // Loading alone leaves the pool empty: the rows are built once the body is at full scale,
        // and 0.3 seconds cover that.
        t.stepFor(0.3f);
        return ui;
    }
    // n coins of distinct kinds would merge: items of distinct ids stay apart.
    static std::vector<TCommItemData> Items(int n) {
        std::vector<TCommItemData> out;
        // Kind 6 merges by id, so the ids 100, 101 and so on give exactly n cells, and cell i
        // shows reward i.
        for (int i = 0; i < n; ++i) out.push_back(Item(6, 100 + i));
        return out;
    }
    engine::testkit::UiDriver Ui() { return engine::testkit::UiDriver(t, &UI_Result::Inst()->object()); }
    engine::ScrollView* View() { return Ui().find("UI_Result/ResultPanel/Panel")->getComponent<engine::ScrollView>(); }
    // Scrolls the list so that the clip offset is y (negative downwards) and lets the list follow.
    void ScrollTo(float y) {
        engine::ScrollView* view = View();
        const float now = Ui().find("UI_Result/ResultPanel/Panel")->getComponent<engine::Panel>()->clipOffset().y;
        // The clip offset runs against the content's movement: from 0 to -250 the content moves by
        // +250, from -250 to -900 by +650. Reading the present offset first lets a test name an
        // absolute target, whatever was scrolled before.
        view->moveRelative({0.0f, now - y, 0.0f});
        t.step();
    }
    // The data rows the pool shows, top first, from the rows' names and places.
    static std::vector<std::string> PoolTopDown(UI_Result* ui) {
        // A recycled row keeps its slot in the pool while its place on screen changes, so pool
        // order does not tell which row is on top. Sorting by the negated y puts the highest row
        // first: -310 comes before the -110 of the row below.
        std::vector<std::pair<float, std::string>> rows;
        for (const UI_Result::THorizontalObect& row : ui->RowPool())
            rows.emplace_back(-row.groupObj->transform().localPosition().y, row.groupObj->name());
        std::sort(rows.begin(), rows.end());
        std::vector<std::string> out;
        for (const auto& [y, name] : rows) out.push_back(name);
        return out;
    }
    static std::vector<std::string> Groups(int first, int count) {
        std::vector<std::string> out;
        // Names span three rewards even where the last row is partly empty: data row 1 of four
        // rewards is still group_3_5.
        for (int d = first; d < first + count; ++d)
            out.push_back("group_" + std::to_string(3 * d) + "_" + std::to_string(3 * d + 2));
        return out;
    }
};

TEST_F(UI_ResultTest, RewardsOfOneKindOrOneItemMerge) {
    // Kinds 1 and 3 merge whatever their p0 is and keep the first one (7 and 8 give 7); kind 6
    // merges only on equal p0, at the place of the first entry. Kinds 5, 7, 14 and 15 stay apart
    // even when identical. A sum stops at the 32-bit maximum: 2147483600 + 100 would be 53 past
    // it.
    struct Case {
        std::string what;
        std::vector<TCommItemData> in;
        std::vector<TCommItemData> out;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"coins by kind",       {Item(1, 0, 100), Item(1, 0, 50)},           {Item(1, 0, 150)}},
        {"exp by kind",         {Item(3, 7, 1), Item(3, 8, 2)},              {Item(3, 7, 3)}},
        {"same item id",        {Item(6, 9, 2), Item(1, 0, 5), Item(6, 9, 3)}, {Item(6, 9, 5), Item(1, 0, 5)}},
        {"other item ids",      {Item(6, 9, 2), Item(6, 10, 3)},             {Item(6, 9, 2), Item(6, 10, 3)}},
        {"characters apart",    {Item(5, 701), Item(5, 701)},                {Item(5, 701), Item(5, 701)}},
        {"weapons apart",       {Item(14, 501), Item(14, 501)},              {Item(14, 501), Item(14, 501)}},
        {"armour apart",        {Item(15, 601), Item(15, 601)},              {Item(15, 601), Item(15, 601)}},
        {"kinds that never stack", {Item(7, 3), Item(7, 3)},                 {Item(7, 3), Item(7, 3)}},
        {"a sum past the range", {Item(1, 0, 2147483600), Item(1, 0, 100)},  {Item(1, 0, 2147483647)}},
    };
    // clang-format on
    UI_Result* ui = UI_Result::Inst();
    for (const Case& c : cases) {
        std::vector<TCommItemData> input = c.in;
        // Each call replaces the list of the call before, and the merged result can be read at
        // once, without stepping the engine.
        ui->ShowRewardList(input, {});
        // Changing the caller's vector after the call shows that the window works on its own copy.
        input[0].itemPraAy[1] = -1;
        EXPECT_EQ(ui->mRewardList, c.out) << c.what;
    }
}

TEST_F(UI_ResultTest, ThePoolHoldsAtMostFiveRowsOfThree) {
    // Rows are the rewards divided by three, rounded up; the pool takes at most five of them. 100
    // rewards make 34 rows, and the last one holds 100 - 99 = 1.
    struct Case {
        int rewards, rows, pool, lastRowCells;
    };
    for (const Case& c :
         std::vector<Case>{{0, 0, 0, 0}, {3, 1, 1, 3}, {4, 2, 2, 1}, {15, 5, 5, 3}, {16, 6, 5, 1}, {100, 34, 5, 1}}) {
        UI_Result* ui = Open(Items(c.rewards));
        EXPECT_EQ(ui->DataRows(), c.rows) << c.rewards;
        ASSERT_EQ(ui->RowPool().size(), static_cast<std::size_t>(c.pool)) << c.rewards;
        EXPECT_EQ(PoolTopDown(ui), Groups(0, c.pool)) << c.rewards;
        for (std::size_t r = 0; r < ui->RowPool().size(); ++r) {
            const UI_Result::THorizontalObect& row = ui->RowPool()[r];
            EXPECT_FLOAT_EQ(row.groupObj->transform().localPosition().y, 310.0f - 200.0f * r);
            // With 16 or 100 rewards the last data row (5 or 33) is not in the pool yet, so last
            // stays false and all fifteen cells must be active.
            const bool last = static_cast<int>(r) == c.rows - 1;
            for (std::size_t i = 0; i < 3; ++i) {
                SceneObject* cell = row.cardAy[i].rewardObj.get();
                EXPECT_FLOAT_EQ(cell->transform().localPosition().x, -190.0f + 190.0f * i);
                EXPECT_EQ(cell->activeSelf(), !last || static_cast<int>(i) < c.lastRowCells) << c.rewards << " " << r;
                if (cell->activeSelf()) {
                    EXPECT_EQ(cell->name(), std::to_string(3 * r + i));
                }
            }
        }
        // No scrolling work while every row is in the pool.
        const int fills = ui->RowFills();
        if (c.rows <= 5) {
            // An offset of -450 passes two rows of 200, enough to recycle if the list had rows
            // outside the pool.
            ScrollTo(-450.0f);
            EXPECT_EQ(ui->RowFills(), fills);
        }
        ui->CloseUI();
        t.step();
    }
}

TEST_F(UI_ResultTest, ScrollingMovesRowsBothWaysAndStopsAtTheEnds) {
    UI_Result* ui = Open(Items(16));
    // The top data row is the distance scrolled divided by the row height of 200, rounded down and
    // held between 0 and rows - 5. 250 gives 1, which is also the largest value for six rows.
    ScrollTo(-250.0f);
    EXPECT_EQ(ui->NowDataIdx(), 1);
    EXPECT_EQ(ui->TopPoolRow(), 1);
    EXPECT_EQ(PoolTopDown(ui), Groups(1, 5)) << "the top row went below the bottom one";
    EXPECT_FLOAT_EQ(ui->RowPool()[0].groupObj->transform().localPosition().y, 310.0f - 5 * 200.0f);
    EXPECT_TRUE(ui->RowPool()[0].cardAy[0].rewardObj->activeSelf());
    EXPECT_FALSE(ui->RowPool()[0].cardAy[1].rewardObj->activeSelf()) << "data row 5 holds one reward";
    // Past the end the top data row stays at rows - 5.
    ScrollTo(-900.0f);
    EXPECT_EQ(ui->NowDataIdx(), 1);
    EXPECT_EQ(PoolTopDown(ui), Groups(1, 5));
    ScrollTo(-10.0f);
    EXPECT_EQ(ui->NowDataIdx(), 0);
    EXPECT_EQ(ui->TopPoolRow(), 0);
    EXPECT_EQ(PoolTopDown(ui), Groups(0, 5));
    EXPECT_FLOAT_EQ(ui->RowPool()[0].groupObj->transform().localPosition().y, 310.0f);
    // This cell was switched off while slot 0 held data row 5, so it has to be filled and named
    // again on the way back.
    EXPECT_EQ(ui->RowPool()[0].cardAy[1].rewardObj->name(), "1");
    ScrollTo(300.0f);
    EXPECT_EQ(ui->NowDataIdx(), 0) << "nothing before the first row";
    ui->CloseUI();
    t.step();

    // A long list: a jump of twelve rows refills only the rows of its last five moves, and all of them show the
    // right data; the way back does the same.
    ui = Open(Items(100));
    int fills = ui->RowFills();
    ScrollTo(-(200.0f * 12 + 50.0f));
    EXPECT_EQ(ui->NowDataIdx(), 12);
    // One refill for each of the twelve moves would count 12; with five rows in the pool, only
    // what each finally shows is filled.
    EXPECT_EQ(ui->RowFills() - fills, 5);
    EXPECT_EQ(PoolTopDown(ui), Groups(12, 5));
    std::vector<float> ys;
    for (const auto& row : ui->RowPool()) ys.push_back(row.groupObj->transform().localPosition().y);
    std::sort(ys.begin(), ys.end());
    // The lowest row comes first: i = 0 is data row 16 at 310 - 3200 = -2890, and i = 4 is data
    // row 12 at -2090.
    for (std::size_t i = 0; i < ys.size(); ++i) EXPECT_FLOAT_EQ(ys[i], 310.0f - 200.0f * (16 - i));
    fills = ui->RowFills();
    // An offset exactly on a row's edge counts as passed: 800 / 200 gives 4, not 3.
    ScrollTo(-(200.0f * 4));
    EXPECT_EQ(ui->NowDataIdx(), 4);
    EXPECT_EQ(ui->RowFills() - fills, 5);
    EXPECT_EQ(PoolTopDown(ui), Groups(4, 5));
    ScrollTo(-(200.0f * 3));
    EXPECT_EQ(PoolTopDown(ui), Groups(3, 5));
    EXPECT_EQ(ui->RowPool()[static_cast<std::size_t>(ui->TopPoolRow())].cardAy[2].rewardObj->name(), "11");
    // Stepping without scrolling changes nothing.
    fills = ui->RowFills();
    t.step(3);
    EXPECT_EQ(ui->RowFills(), fills);
}

TEST_F(UI_ResultTest, HighRarityCellsShowTheirEffectAlsoAfterRecycling) {
    // The ids of kind 6 are all distinct, so nothing merges and reward i stays in row i / 3, cell
    // i % 3. Eighteen rewards make six rows, one more than the pool, so scrolling has a row to
    // recycle.
    std::vector<TCommItemData> rewards = {Item(14, kRareWeapon),  Item(6, 1),           Item(6, 2),
                                          Item(14, kPlainWeapon), Item(15, kRareArmor), Item(6, 3),
                                          Item(5, kRareChar),     Item(1, 0, 10),       Item(6, 4)};
    for (int i = 0; i < 9; ++i) rewards.push_back(Item(6, 200 + i));
    UI_Result* ui = Open(rewards);
    // row is a pool slot, not a data row; the two agree only until the first recycling.
    const auto eff = [ui](std::size_t row, std::size_t cell) {
        return ui->RowPool()[row].cardAy[cell].spEff->activeSelf();
    };
    EXPECT_TRUE(eff(0, 0)) << "weapon of rarity 5";
    EXPECT_FALSE(eff(0, 1)) << "an item";
    EXPECT_FALSE(eff(1, 0)) << "weapon of rarity 4";
    EXPECT_TRUE(eff(1, 1)) << "armour of rarity 6";
    EXPECT_TRUE(eff(2, 0)) << "character of rarity 5";
    EXPECT_FALSE(eff(2, 1)) << "coins";
    t.step(5);
    const std::string shown = engine::testkit::saveCapture(*capture, "ui_result_list");
    EXPECT_TRUE(engine::io::exists(shown));

    // Mid-scroll: the first row went to the bottom with data row 5, which has no rare reward.
    ScrollTo(-300.0f);
    EXPECT_EQ(ui->RowPool()[0].groupObj->name(), "group_15_17");
    EXPECT_FALSE(eff(0, 0)) << "hidden again on the recycled row";
    // A move by one row touches only the recycled slot, so slot 2 still holds data row 2 and keeps
    // its effect.
    EXPECT_TRUE(eff(2, 0));
    t.step(5);
    const std::string scrolled = engine::testkit::saveCapture(*capture, "ui_result_list_scrolled");
    EXPECT_TRUE(engine::io::exists(scrolled));
}

TEST_F(UI_ResultTest, OpeningScalesInThenFillsAndOkClosesOnce) {
    int closed = 0;
    UI_Result* ui = UI_Result::Inst();
    ui->ShowRewardList({Item(14, kRareWeapon), Item(5, kRareChar), Item(8, 3), Item(19, 4)}, [&] { ++closed; });
    ASSERT_TRUE(t.stepUntil([ui] { return ui->IsLoaded(); }, 200));
    // IsLoaded() turns true before the opening animation ends, which gives this moment with the
    // body still below full size.
    EXPECT_LT(Ui().find("UI_Result/ResultPanel")->transform().localScale().x, 1.0f);
    EXPECT_TRUE(ui->RowPool().empty()) << "the list waits for the body";
    EXPECT_FALSE(Ui().activeSelf("UI_Result/Bouns"));
    t.stepFor(0.3f);
    EXPECT_FLOAT_EQ(Ui().find("UI_Result/ResultPanel")->transform().localScale().x, 1.0f);
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Info, "PlaySound 8"));
    EXPECT_TRUE(Ui().activeSelf("UI_Result/Bouns"));
    ASSERT_EQ(ui->RowPool().size(), 2u);

    // Characters and lucky bags open nothing; a weapon opens its detail above the list.
    const std::string row0 = "UI_Result/ResultPanel/Panel/group_0_2/";
    // A cell is named by its reward's index, so 1 is the character and 2 the reward of kind 8. The
    // taps must land, and still open neither window.
    EXPECT_TRUE(Ui().tap(row0 + "1"));
    EXPECT_TRUE(Ui().tap(row0 + "2"));
    EXPECT_TRUE(Ui().tap("UI_Result/ResultPanel/Panel/group_3_5/3"));
    EXPECT_FALSE(UI_CharacterInfomationMini::ExistAndVisible());
    EXPECT_FALSE(UI_CommonUI::ExistAndVisible());
    EXPECT_TRUE(Ui().tap(row0 + "0"));
    EXPECT_TRUE(UI_CommonUI::ExistAndVisible());
    UI_CommonUI::CloseAndDestroy();
    t.step(2);

    EXPECT_TRUE(Ui().tap("UI_Result/ResultPanel/B_Ok"));
    // Bouns goes off at once, while onClose waits for the shrinking to end; a caller can't count
    // on it having run within the click.
    EXPECT_FALSE(Ui().activeSelf("UI_Result/Bouns"));
    EXPECT_EQ(closed, 0) << "the body shrinks first";
    t.stepFor(0.35f);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(UI_Result::ExistAndVisible());
    t.step();
    EXPECT_FALSE(UI_Result::IsExist());
}

}  // namespace UI_ResultTest_cpp
