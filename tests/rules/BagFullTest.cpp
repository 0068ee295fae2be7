// The full-bag dialog: which box each bag opens, with or without the expansion offer, and where its buttons lead.

#include "data/GData.h"
#include "engine/testkit/TestEngine.h"
#include "rules/GFunction.h"
#include "rules/RulesTestUtil.h"
#include "ui/bag/UI_Bag2.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/shop/UI_Store.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using BagFullButton = UI_MsgBox::EButton;

// Sets up three card bags with room for 10 each and records in outcome which of the caller's
// callbacks ran, and in what order.
class BagFullTest : public ::testing::Test {
protected:
    BagFullTest() {
        GData::ResetStore();
        // These are the text ids the tests look for; the dialog's strings are compared with Marker
        // values instead of real wording.
        rules_test::CommonMarkers({10072, 15021, 15210, 15211, 50196, 50197, 50198, 50250});
        GData::PlayerCharacterBagCountMax = 10;
        GData::PlayerWeaponBagCountMax = 10;
        GData::PlayerEquipmentBagCountMax = 10;
        // The page stack outlives a single test, so it is emptied at both ends; the sell tests
        // read the current page from it.
        UI_MainBottom::ClearPageStack();
    }
    ~BagFullTest() override {
        UI_MainBottom::ClearPageStack();
        GData::ResetStore();
    }
    // Records how often a product was bought and how often it may be: 3 of 3 is sold out, 1 of 3
    // is still on offer. A second call for the same product replaces the first.
    static void Expansion(EProductType product, std::uint8_t bought, std::uint8_t maxNum) {
        TStoreSave save;
        save.ProductID = static_cast<std::uint16_t>(product);
        save.Bought = bought;
        save.MaxNum = maxNum;
        GData::mStoreSaveDic.insert_or_assign(save.ProductID, save);
    }
    // Asks with callbacks that note themselves.
    bool Check(EBagType bag, std::uint16_t itemId = 0, std::int32_t count = 1, bool showMsg = true) {
        return GFunction::CheckBagIsFull(
            bag, [this] { outcome += "callback;"; }, [this] { outcome += "cancel;"; }, itemId, count, showMsg);
    }
    // Null while no box is open, so one call tells both whether a dialog came up and what it
    // shows.
    const UI_MsgBox::TShown* Box() {
        UI_MsgBox* box = UI_MsgBox::Inst();
        return box->IsShow() ? &box->Shown() : nullptr;
    }
    void Press(BagFullButton button) {
        ASSERT_TRUE(UI_MsgBox::Inst()->PressButton(button));
        t.step(2);
    }

    engine::testkit::TestEngine t;
    std::string outcome;
};

using rules_test::Marker;

TEST_F(BagFullTest, RoomLeftOrNoDialogAskedGivesNoBox) {
    GData::PlayerWeaponBag.resize(9);
    EXPECT_FALSE(Check(EBagType::Weapon));
    EXPECT_EQ(Box(), nullptr);
    // Ten of ten is full. With showMsg off the answer is still true, but no dialog opens.
    GData::PlayerWeaponBag.resize(10);
    EXPECT_TRUE(Check(EBagType::Weapon, 0, 1, false));
    EXPECT_EQ(Box(), nullptr);
    EXPECT_FALSE(Check(EBagType::Other, 401, 5000)) << "an item not held never overflows";
    EXPECT_EQ(Box(), nullptr);
}

TEST_F(BagFullTest, ASoldOutExpansionLeavesSellAndCancel) {
    GData::PlayerWeaponBag.resize(10);
    Expansion(EProductType::WeaponExpand, 3, 3);
    ASSERT_TRUE(Check(EBagType::Weapon));
    ASSERT_NE(Box(), nullptr);
    EXPECT_EQ(Box()->buttonCount, 2);
    EXPECT_EQ(Box()->msgStr, Marker(u'C', 50197));
    EXPECT_EQ(Box()->btnLStr, Marker(u'C', 50250));
    EXPECT_EQ(Box()->btnRStr, Marker(u'C', 15211));
    Press(BagFullButton::Left);
    EXPECT_EQ(outcome, "cancel;");

    ASSERT_TRUE(Check(EBagType::Weapon));
    Press(BagFullButton::Right);
    EXPECT_EQ(UI_MainBottom::NowLvAPage().Page, EPage::BAG_SELL_WAO);
    // The bag screen opens some frames after the page change, so it is waited for, not checked at
    // once.
    EXPECT_TRUE(t.stepUntil([] { return UI_Bag2::IsExist() && UI_Bag2::Inst()->mSellKind == 1; }, 60));
    // Still only the entry from the earlier left press: going to sell calls neither callback.
    EXPECT_EQ(outcome, "cancel;");
}

TEST_F(BagFullTest, AnExpansionOnSaleIsOfferedFirst) {
    GData::PlayerCharacterBag.resize(10);
    Expansion(EProductType::CharExpand, 1, 3);
    Expansion(EProductType::MaxChar, 0, 1);
    ASSERT_TRUE(Check(EBagType::Character));
    ASSERT_NE(Box(), nullptr);
    // With an offer the left button buys and cancel moves to the third; in the two-button box
    // cancel is on the left.
    EXPECT_EQ(Box()->buttonCount, 3);
    EXPECT_EQ(Box()->msgStr, Marker(u'C', 50196));
    EXPECT_EQ(Box()->btnLStr, Marker(u'C', 15021));
    EXPECT_EQ(Box()->btnRStr, Marker(u'C', 15210));
    EXPECT_EQ(Box()->btnTStr, Marker(u'C', 50250));
    Press(BagFullButton::Left);
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Info, "BuyProduct 2"));
    ASSERT_TRUE(UI_Store::Inst()->mBuyCallBack);
    // Both callbacks are called by hand, in place of a finished and an abandoned purchase, to show
    // whose they are.
    UI_Store::Inst()->mBuyCallBack();
    UI_Store::Inst()->mBuyCancelBack();
    EXPECT_EQ(outcome, "callback;cancel;") << "the purchase gets both of the caller's callbacks";
    // Closes the box and ends the expansion, so that the next check opens a dialog of its own.
    UI_MsgBox::Inst()->Close();
    UI_Store::EndExpand(false);

    outcome.clear();
    ASSERT_TRUE(Check(EBagType::Character));
    Press(BagFullButton::Third);
    EXPECT_EQ(outcome, "cancel;");
    ASSERT_TRUE(Check(EBagType::Character));
    Press(BagFullButton::Right);
    EXPECT_EQ(UI_MainBottom::NowLvAPage().Page, EPage::BAG_SELL_CHARACTER);
}

TEST_F(BagFullTest, EachBagHasItsTextAndTheItemBagNeverOffersAnExpansion) {
    struct Case {
        EBagType asked;
        std::int32_t message;
        std::int32_t sell;
    };
    TItemData held;
    held.ItemId = 401;
    // 9990 held and 10 more asked for make 10000, which is reported as full.
    held.ItemCount = 9990;
    GData::PlayerItemBag.push_back(held);
    GData::PlayerEquipmentBag.resize(10);
    // A record under None with 0 of 9 bought looks like an open offer; the two-button check below
    // shows that it is not taken for one.
    Expansion(EProductType::None, 0, 9);
    for (const Case& c : {Case{EBagType::Armor, 50198, 15211}, Case{EBagType::Other, 10072, 15211},
                          Case{EBagType::None, 50198, 15211}}) {
        SCOPED_TRACE(static_cast<int>(c.asked));
        // Closes the box of the round before, so that an open box can only come from this round's
        // check.
        UI_MsgBox::Inst()->Close();
        ASSERT_TRUE(Check(c.asked, 401, 10));
        ASSERT_NE(Box(), nullptr);
        EXPECT_EQ(Box()->buttonCount, 2);
        EXPECT_EQ(Box()->msgStr, Marker(u'C', c.message));
        EXPECT_EQ(Box()->btnRStr, Marker(u'C', c.sell));
    }
    // None tests the card bags for one card only.
    GData::PlayerEquipmentBag.resize(9);
    UI_MsgBox::Inst()->Close();
    EXPECT_FALSE(Check(EBagType::None, 401, 10));
}

}  // namespace
