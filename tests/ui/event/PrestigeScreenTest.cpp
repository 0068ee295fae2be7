// The prestige page over its layout: the badge and bar of the player's rank, one row per rank with its rewards laid
// out by their number and its reached mark, both lists scrolled to the player's rank, and the benefits panel, hidden
// on every show, opened by its button and closed by its own.

#include "data/GData.h"
#include "engine/render/Raster.h"
#include "engine/testkit/TestEngine.h"
#include "engine/testkit/UiDriver.h"
#include "engine/text/Utf.h"
#include "engine/widgets/ScrollBar.h"
#include "engine/widgets/Sprite.h"
#include "net/NetTestUtil.h"
#include "support/tables/SampleData.h"
#include "support/ui/CaptureChecks.h"
#include "support/ui/ScreenCaptureTest.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/event/UI_PrestigeNew.h"
#include "ui/kit/WidgetFind.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace PrestigeScreenTest_cpp {

// Drives the prestige page through its real layout and reads the result back from the widgets by
// scene path. SetUp replaces the sample rank tables with ten known ranks, Open puts the player's
// rank and points into the store and then shows the page, and the checks compare texts, sprites,
// positions and bars with values worked out from those tables. The scroll rule is first checked
// alone as a static function, and the page tests then expect the same quotients on the real scroll
// bars. The store is global, so it has to be filled before the page is shown and emptied after the
// page is gone.
const std::string kRoot = "UI Root (2D)/Camera/UI_PrestigeNew/UI_PrestigeNew/";
// Built from kRoot while statics are initialised, which runs in order of definition within one
// file, so kRoot has to stay above this and kPower.
const std::string kRows = kRoot + "RewardList/";
const std::string kPower = kRoot + "PrestigePower/";

class PrestigeScreenTest : public ui_test::ScreenCaptureTest {
protected:
    // Order matters: the net state and the store are reset first, the sample tables are loaded
    // over the empty store, and only then are the rank tables swapped for the test's own.
    void SetUp() override {
        net_test::ResetNetState();
        GData::ResetStore();
        support::sample::loadIntoStore(support::sample::sampleTables(support::sample::kSmall));
        ui_test::InstallLayouts(t);
        // Ten ranks of 100 points each times the rank; rank 2 gives two rank-up rewards with gaps between them,
        // rank 4 three login rewards, the others none.
        GData::mVipDataList.clear();
        // With both lists emptied first, rank v lands at index v - 1, which the drawing test
        // relies on when it edits index 2 for rank 3.
        GData::mVipLoginDataList.clear();
        for (std::uint8_t v = 1; v <= 10; ++v) {
            TVip row;
            row.vipID = v;
            // Rank 3 therefore needs 300 points, which gives the 120/300 and the 0.4 fill expected
            // below.
            row.upVal = 100u * v;
            row.loopTime = static_cast<std::uint16_t>(10 - v);
            TVipLogin login;
            login.vipID = v;
            if (v == 2) {
                // Entries 0 and 2 stay empty, so the page has to skip them and still number the
                // two rewards 0 and 1 without a gap.
                row.itemData[1] = Prize(1, 500);
                row.itemData[3] = Prize(2, 20);
            }
            if (v == 4)
                for (TCommItemData& item : login.itemData) item = Prize(1, 100);
            GData::mVipDataList.push_back(row);
            GData::mVipLoginDataList.push_back(login);
        }
        GData::mPrestigeDataDic.clear();
        TPrestigeData slots{1, u"Slots", {}};
        // The index is the rank less one: 5, 5, 8 means the amount is unchanged at rank 2 and
        // grows at rank 3, where the benefits text must end with the increase to 8.
        slots.QuantityAy[0] = 5;
        slots.QuantityAy[1] = 5;
        slots.QuantityAy[2] = 8;
        GData::mPrestigeDataDic.insert_or_assign(1, slots);
    }
    // The page is closed and the engine stepped before the store is emptied, so the page does not
    // go on running over cleared tables.
    void TearDown() override {
        UI_PrestigeNew::CloseAndDestroy();
        t.step(3);
        GData::ResetStore();
        net_test::ResetNetState();
    }
    // The amount goes into the second parameter and the first stays 0.
    static TCommItemData Prize(std::uint8_t kind, std::int32_t amount) {
        TCommItemData p;
        p.itemKind = kind;
        p.itemRarity = 1;
        p.itemPraAy = {0, amount};
        return p;
    }
    // The role data is written before Show because the page draws from it. Loading takes a varying
    // number of steps, so the wait ends as soon as the page reports itself loaded, with 300 as the
    // limit, and three more steps let the layout settle.
    void Open(std::uint8_t rank, std::uint32_t points) {
        GData::mRoleData.vipRank = rank;
        GData::mRoleData.vipPoint = points;
        UI_PrestigeNew::Inst()->Show(true);
        ASSERT_TRUE(t.stepUntil([] { return UI_PrestigeNew::IsExist() && UI_PrestigeNew::Inst()->IsLoaded(); }, 300));
        t.step(3);
    }
    engine::testkit::UiDriver Ui() { return engine::testkit::UiDriver(t); }
    // The path must name an existing object that carries a Sprite, as both lookups are
    // dereferenced without a check.
    float Fill(const std::string& path) { return Ui().find(path)->getComponent<engine::Sprite>()->fillAmount(); }
    float Scroll(const std::string& path) { return Ui().find(path)->getComponent<engine::ScrollBar>()->value(); }
};

// The value is the distance to the player's row over the distance the list can scroll, kept within
// 0 and 1. Rank 5 of 10 at pitch 440 in a view of 670 gives 4 * 440 = 1760 over 10 * 440 - 670 =
// 3730.
TEST_F(PrestigeScreenTest, AListStandsWithThePlayersRankAtTheTopOfItsView) {
    struct Case {
        std::uint8_t rank;
        std::size_t count;
        float pitch, view, value;
    };
    // Pitch 440 in a view of 670 is the reward list, 374 in 800 the benefits list. For the latter
    // rank 3 gives 2 * 374 = 748 over 3740 - 800 = 2940, and rank 10 gives 3366 over 2940, which
    // is cut to 1.
    const Case cases[] = {
        {1, 10, 440, 670, 0.0f},
        {10, 10, 440, 670, 1.0f},  // (4400 - 440) / (4400 - 670) is past the end
        {5, 10, 440, 670, 1760.0f / 3730.0f},
        {0, 10, 440, 670, 0.0f},
        {1, 1, 440, 670, 0.0f},  // one row fits the view: nothing to scroll, no division by a negative
        {3, 1, 440, 670, 0.0f},
        {0, 0, 440, 670, 0.0f},
        {1, 10, 374, 800, 0.0f},
        {3, 10, 374, 800, 748.0f / 2940.0f},
        {10, 10, 374, 800, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(UI_PrestigeNew::ScrollValue(c.rank, c.count, c.pitch, c.view), c.value)
            << int(c.rank) << " of " << c.count << " at " << c.pitch;
}

TEST_F(PrestigeScreenTest, TheTopShowsThePlayersRankAndTheRowsEveryRankWithItsRewards) {
    Open(3, 120);
    const UI_PrestigeNew& screen = *UI_PrestigeNew::Inst();
    EXPECT_EQ(Ui().sprite(kRoot + "TopGrp/Icon"), "UI_073");
    EXPECT_EQ(Ui().plainText(kRoot + "TopGrp/PrestigeExp/Text"), u"120/300");
    EXPECT_FLOAT_EQ(Fill(kRoot + "TopGrp/PrestigeExp/ExpBar"), 0.4f);
    EXPECT_FALSE(Ui().activeSelf(kRows + "G0")) << "the template stays hidden";
    // An ASSERT, because the loop below indexes the list up to 9. The hidden template is not
    // counted in it.
    ASSERT_EQ(screen.VipObjList().size(), 10u);
    for (std::uint8_t v = 1; v <= 10; ++v) {
        SCOPED_TRACE(int(v));
        // Row objects are numbered from 1 by rank while the list is indexed from 0, hence v in the
        // name and v - 1 in the lookup.
        const std::string row = kRows + "G0_" + std::to_string(v) + "/";
        engine::SceneObject* obj = screen.VipObjList()[v - 1u].get();
        ASSERT_TRUE(obj && obj->activeSelf());
        // Rows go downwards by the pitch of 440: rank 1 stands at 115, rank 3 at 115 - 880 = -765.
        EXPECT_FLOAT_EQ(obj->transform().localPosition().y, 115.0f - 440.0f * (v - 1));
        // The badge number is 70 plus the rank, from UI_071 to UI_080, so two digits always follow
        // the zero.
        EXPECT_EQ(Ui().sprite(row + "VipRankUp/Icon"), "UI_0" + std::to_string(70 + v));
        EXPECT_EQ(Ui().plainText(row + "VipRankUp/L1"),
                  u"Prestige " + engine::text::toUtf16(std::to_string(v)) + u" reached!");
        EXPECT_EQ(Ui().plainText(row + "VipLogin/L1"),
                  u"Prestige " + engine::text::toUtf16(std::to_string(v)) + u" login rewards");
        EXPECT_EQ(Ui().activeSelf(row + "VipRankUp/S3"), v <= 3) << "reached marks up to the player's rank";
    }
    // Two rewards of four entries: at -119 and 81, scaled 0.7, named after the template; three at -190, -19, 152.
    struct Rewards {
        std::string group;
        std::vector<float> xs;
    };
    // The first two cases hold rewards, the last two none. An empty xs skips the position loop,
    // and the check after it then looks for RewardObj0.
    for (const Rewards& r : {Rewards{"G0_2/VipRankUp", {-119, 81}}, Rewards{"G0_4/VipLogin", {-190, -19, 152}},
                             Rewards{"G0_1/VipRankUp", {}}, Rewards{"G0_1/VipLogin", {}}}) {
        SCOPED_TRACE(r.group);
        const std::string grp = kRows + r.group + "/Grp1/";
        EXPECT_FALSE(Ui().activeSelf(grp + "RewardObj"));
        for (std::size_t i = 0; i < r.xs.size(); ++i) {
            engine::SceneObject* reward = Ui().find(grp + "RewardObj" + std::to_string(i));
            ASSERT_TRUE(reward && reward->activeSelf()) << i;
            EXPECT_FLOAT_EQ(reward->transform().localPosition().x, r.xs[i]);
            EXPECT_FLOAT_EQ(reward->transform().localScale().x, 0.7f);
        }
        // Numbering starts at 0, so the name carrying the count itself is the first that must not
        // exist. This catches a surplus reward made for an empty entry.
        EXPECT_EQ(FindUnder(Ui().find(kRows + r.group + "/Grp1"), "RewardObj" + std::to_string(r.xs.size())), nullptr);
    }
    // Rank 3 has two rows above it: 2 * 440 = 880.
    EXPECT_FLOAT_EQ(Scroll(kRoot + "ScrollBar"), 880.0f / 3730.0f);

    // A later rise redraws the top and the marks.
    GData::mRoleData.vipRank = 10;
    GData::mRoleData.vipPoint = 77;
    // The page is not shown again here; UpdateUI alone has to pick up the new rank. At the last
    // rank there is no next goal, so the label says MAX and the bar is full whatever the points.
    UI_PrestigeNew::Inst()->UpdateUI();
    EXPECT_EQ(Ui().plainText(kRoot + "TopGrp/PrestigeExp/Text"), u"77/MAX");
    EXPECT_FLOAT_EQ(Fill(kRoot + "TopGrp/PrestigeExp/ExpBar"), 1.0f);
    EXPECT_TRUE(Ui().activeSelf(kRows + "G0_10/VipRankUp/S3"));
}

TEST_F(PrestigeScreenTest, TheBenefitsPanelListsEveryRankAndMarksThePlayersOwn) {
    Open(3, 0);
    const UI_PrestigeNew& screen = *UI_PrestigeNew::Inst();
    // kPower ends in a slash for joining child names, so it is cut off to reach the panel itself.
    EXPECT_FALSE(Ui().activeSelf(kPower.substr(0, kPower.size() - 1))) << "hidden on show";
    EXPECT_FALSE(screen.IsVipPowerOpen);
    ASSERT_TRUE(Ui().tap(kRoot + "B1"));
    t.step(2);
    EXPECT_TRUE(screen.IsVipPowerOpen);
    ASSERT_EQ(screen.VipPowerObjList().size(), 10u);
    for (std::uint8_t v = 1; v <= 10; ++v) {
        SCOPED_TRACE(int(v));
        const std::string row = kPower + "PowerList/PowerObj_" + std::to_string(v) + "/";
        // The same layout with this list's own pitch: rank 3 stands at 213 - 748 = -535.
        EXPECT_FLOAT_EQ(screen.VipPowerObjList()[v - 1u]->transform().localPosition().y, 213.0f - 374.0f * (v - 1));
        EXPECT_EQ(Ui().plainText(row + "L_Lv"), engine::text::toUtf16(std::to_string(v)));
        // Only the placing of the text is checked here, by asking the page's own function for it;
        // the wording itself is tested in PrestigeWindowsTest.
        EXPECT_EQ(Ui().plainText(row + "L_Text"), UI_PrestigeNew::GetVipPowerText(v));
        EXPECT_EQ(Ui().sprite(row + "S0"), v == 3 ? "bak_033" : "bak_007");
    }
    EXPECT_TRUE(Ui().plainText(kPower + "PowerList/PowerObj_3/L_Text").ends_with(u"More: Slots 8"));
    EXPECT_FLOAT_EQ(Scroll(kPower + "PrestigeScrollBar"), 748.0f / 2940.0f);
    ASSERT_TRUE(Ui().tap(kPower + "CloseButton"));
    t.step(2);
    EXPECT_FALSE(screen.IsVipPowerOpen);
    EXPECT_FALSE(Ui().activeSelf(kPower.substr(0, kPower.size() - 1)));

    // Shown again with the panel open: it starts hidden, the lists rebuilt for the new rank.
    UI_PrestigeNew::Inst()->OpenVipPower();
    Open(1, 0);
    EXPECT_FALSE(screen.IsVipPowerOpen);
    // Still ten rows, not twenty: a rebuild replaces the old rows instead of adding to them.
    EXPECT_EQ(screen.VipPowerObjList().size(), 10u);
    EXPECT_EQ(Ui().sprite(kPower + "PowerList/PowerObj_1/S0"), "bak_033");
    EXPECT_EQ(Ui().sprite(kPower + "PowerList/PowerObj_3/S0"), "bak_007");
    EXPECT_FLOAT_EQ(Scroll(kRoot + "ScrollBar"), 0.0f);
}

TEST_F(PrestigeScreenTest, ThePageAndItsBenefitsAreDrawn) {
    // The player's own rank, at the top of the view, with four rank-up rewards and two login rewards.
    for (int i = 0; i < 4; ++i) GData::mVipDataList[2].itemData[i] = Prize(i % 2 ? 2 : 1, 100 * (i + 1));
    // Index 2 is rank 3, the rank opened below. The rewards are put in before Open because the
    // rows are built from the tables when the page is shown.
    GData::mVipLoginDataList[2].itemData[0] = Prize(1, 300);
    GData::mVipLoginDataList[2].itemData[1] = Prize(2, 30);
    Open(3, 120);
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "prestige"));
    ASSERT_TRUE(Ui().tap(kRoot + "B1"));
    // The panel gets a few steps to appear before the second capture is taken.
    t.step(3);
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "prestige_benefits"));
}

}  // namespace PrestigeScreenTest_cpp
