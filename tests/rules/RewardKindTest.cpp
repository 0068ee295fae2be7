// The reward kinds: picture, name, drawn rarity, frame, cost text and the amount owned, kind by kind; and the
// checks around login, the collection and the stage ids.

#include "data/GData.h"
#include "engine/testkit/TestEngine.h"
#include "rules/GFunction.h"
#include "rules/RulesTestUtil.h"
#include "ui/event/UI_LoginRewardEvent.h"
#include "ui/event/UI_LoginRewardNew.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/shop/UI_PayBag.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using rules_test::Marker;

// The rules read and write the static GData store, so the fixture resets it before and after each
// test and gives the common texts known contents.
class RewardKindTest : public ::testing::Test {
protected:
    RewardKindTest() {
        GData::ResetStore();
        for (int id :
             {1,     2,     3,     4,     5,     8,     33,    12,    21,    22,    24,    35,    61,     62,
              15004, 15011, 15012, 15072, 15082, 50901, 51007, 60100, 10079, 10080, 10008, 10116, 145009, 1311})
            rules_test::SetCommon(id, Marker(u'C', id));
        // These two replace the markers set just above, so they must come after the loop. The
        // first joins a name and an amount, as in "C5 x300"; the second shows where an argument is
        // put in.
        rules_test::SetCommon(10008, u"{0} x{1}");
        rules_test::SetCommon(15011, u"normal {0}");
    }
    ~RewardKindTest() override { GData::ResetStore(); }

    engine::testkit::TestEngine t;
};

// One reward and what is drawn for it. rarityIn is the rarity handed to the rules, rarity the one
// they give back.
struct TKindCase {
    std::uint8_t kind;
    std::int32_t pra1;
    std::string pic;
    // The picture asked for with the small flag set. Where a kind has no small picture of its own
    // this equals pic.
    std::string smallPic;
    std::uint8_t rarityIn;
    std::uint8_t rarity;
    std::string frame;
};

// The drawn rarity is either the one passed in (kind 0 keeps 2) or one set by the kind (kind 1
// turns 1 into 4). The frame is chosen separately: kind 12 has rarity 3 but frame 04.
TEST_F(RewardKindTest, EveryKindHasItsPictureRarityAndFrame) {
    // Some kinds appear twice because pra1 changes the picture or the frame: kind 13 goes from
    // frame 04 to 05 between 1 and 2. Kind 12 ends in _1 even for pra1 0, kind 200 shows that a
    // high kind still gets a picture name and the plain frame, and the last row that a long pra1
    // is neither padded nor cut.
    const std::vector<TKindCase> cases = {
        {0, 0, "UIr_000", "UIr_000", 2, 2, "00_Ns"},
        {1, 0, "UIr_001_0", "UIp_002a", 1, 4, "00_Ns_04"},
        {2, 0, "UIr_002_0", "UIp_002b", 1, 5, "00_Ns_05"},
        {3, 0, "UIr_003", "UIr_003", 1, 3, "00_Ns_03"},
        {4, 1, "UIr_004_1", "UIp_002e", 1, 3, "00_Ns_03"},
        {4, 0, "UIr_004_0", "UIp_002d", 1, 3, "00_Ns_03"},
        {9, 0, "UIr_009", "UIr_009", 5, 5, "00_Ns_05"},
        {11, 7, "UIr_011_7", "UIr_011_7", 1, 5, "00_Ns_05"},
        {12, 0, "UIr_012_1", "UIr_012_1", 1, 3, "00_Ns_04"},
        {13, 1, "UIr_013_1", "UIr_013_1", 2, 2, "00_Ns_04"},
        {13, 2, "UIr_013_2", "UIr_013_2", 2, 2, "00_Ns_05"},
        {16, 1, "UIr_016_1", "UIr_016_1", 1, 4, "00_Ns_04"},
        {16, 2, "UIr_016_2", "UIr_016_2", 1, 5, "00_Ns_05"},
        {17, 3, "UIr_017", "UIr_017", 1, 5, "00_Ns_04"},
        {19, 3, "UIr_019", "UIr_019", 2, 2, "00_Ns_05"},
        {20, 2, "UIr_020_2", "UIr_020_2", 1, 4, "00_Ns_04"},
        {20, 1, "UIr_020_1", "UIr_020_1", 1, 4, "00_Ns_03"},
        {21, 0, "UIr_021", "UIp_074", 1, 3, "00_Ns_03"},
        {25, 7, "UIr_025_7", "UIr_025_7", 1, 3, "00_Ns_04"},
        {28, 1, "UIr_028_1", "UIr_028_1", 4, 4, "00_Ns_04"},
        {33, 0, "UIr_033", "UIr_033", 3, 3, "00_Ns_05"},
        {34, 3, "UIr_034_3", "UIr_034_3", 2, 2, "00_Ns_05"},
        {35, 1, "UIr_035_1", "UIr_035_1", 6, 6, "00_Ns"},
        {36, 0, "UIr_036", "UIr_036", 6, 6, "00_Ns_05"},
        {40, 1, "UIr_040", "UIr_040", 7, 7, "00_Ns"},
        {200, 0, "UIr_200", "UIr_200", 2, 2, "00_Ns"},
        {11, 123456, "UIr_011_123456", "UIr_011_123456", 1, 5, "00_Ns_05"},
    };
    for (const TKindCase& c : cases) {
        // kind is a byte and would print as a character without the cast.
        SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << " pra1 " << c.pra1);
        EXPECT_EQ(GFunction::GetRewardPicName(c.kind, c.pra1, false), c.pic);
        EXPECT_EQ(GFunction::GetRewardPicName(c.kind, c.pra1, true), c.smallPic);
        EXPECT_EQ(GFunction::GetRarityValue(c.kind, c.rarityIn, c.pra1), c.rarity);
        // The frame is asked for with the incoming rarity, not with the result of GetRarityValue.
        EXPECT_EQ(GFunction::GetRarityFrame(c.kind, c.rarityIn, c.pra1), c.frame);
    }
}

TEST_F(RewardKindTest, NamesAndCostTextsFollowTheKind) {
    // The columns are kind, pra1, pra2 and the expected name. An empty name is the expected result
    // for kinds 0, 36 and 99, and for kind 27 when pra1 is 3.
    const std::vector<std::tuple<std::uint8_t, std::int32_t, std::int32_t, std::u16string>> cases = {
        {1, 0, 5, u"C1"},      {4, 1, 0, u"C5"},      {13, 1, 0, u"C15072"},  {16, 1, 0, u"normal "},
        {26, 0, 0, u"C60100"}, {27, 1, 0, u"C10079"}, {27, 3, 0, u""},        {28, 0, 0, u"C15082"},
        {31, 1, 0, u"C1311"},  {32, 1, 0, u"C33"},    {33, 0, 0, u"C145009"}, {34, 2, 0, u"C10116"},
        {0, 1, 1, u""},        {36, 1, 1, u""},       {99, 1, 1, u""},        {25, 7, 0, u"C51007"},
    };
    for (const auto& [kind, pra1, pra2, name] : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << int(kind));
        EXPECT_EQ(GFunction::GetRewardName(kind, pra1, pra2), name);
    }
    // Here pra2 is the amount: it follows the name with a plus sign and is grouped in thousands.
    EXPECT_EQ(GFunction::GetRewardName(12, 0, 12345), u"C12 +12,345");
    // pra1 still picks the name, C5 for 1 and C4 for 0, and the amount is filled in by the joining
    // text set in the fixture.
    EXPECT_EQ(GFunction::GetMinusRewardStr(4, 1, 300), u"C5 x300");
    EXPECT_EQ(GFunction::GetMinusRewardStr(4, 0, 300), u"C4 x300");
    TCommItemData key;
    // GetRewardName gives C33 for kind 32 with pra1 1, so the two functions must not be swapped
    // for one another.
    key.itemKind = 32;
    key.itemPraAy = {1, 1};
    EXPECT_EQ(GFunction::GetCommItemName(key), u"C50901") << "a cost names the key by its own texts";
    key.itemKind = 16;
    key.itemPraAy = {3, 1};
    EXPECT_EQ(GFunction::GetCommItemName(key), u"");
}

// Each kind reads another holding, and pra1 chooses within the kind: an id, a position or a
// variant. A value of pra1 that has no holding gives 0.
TEST_F(RewardKindTest, TheAmountOwnedIsReadPerKind) {
    GData::mRoleData.gameCoin = 900;
    GData::mRoleData.freeMoney = 10;
    GData::mRoleData.payMoney = 5;
    GData::mRoleData.RareOrderTicket = 7;
    GData::mRoleData.StarDust = 44;
    GData::mRoleData.stageKey2 = 3;
    // pra1 counts these from 1: 3 reads the third stone, and 4 lies past the end and gives 0.
    GData::mRoleData.Equip_Enhance_Stone = {1, 2, 3};
    GData::mRoleData.DefendWater = 8;
    TWeaponData w;
    w.EquipmentID = 301;
    // Equipment has no stored count. The bag is searched for the id, so two entries with id 301
    // make 2.
    GData::PlayerWeaponBag = {w, w};
    GData::mGachaSaveDic.insert_or_assign(5, TGachaSave{5, 6, 0, 0, 0, 0});
    EXPECT_EQ(GFunction::GetCommItemPossessValue(1, 0, 0), 900u);
    // Kind 2 is the sum of free and paid crystals, 10 + 5.
    EXPECT_EQ(GFunction::GetCommItemPossessValue(2, 0, 0), 15u);
    EXPECT_EQ(GFunction::GetCommItemPossessValue(11, 5, 0), 6u);
    EXPECT_EQ(GFunction::GetCommItemPossessValue(14, 301, 0), 2u);
    EXPECT_EQ(GFunction::GetCommItemPossessValue(16, 2, 0), 7u);
    EXPECT_EQ(GFunction::GetCommItemPossessValue(16, 3, 0), 0u);
    EXPECT_EQ(GFunction::GetCommItemPossessValue(20, 4, 0), 44u);
    EXPECT_EQ(GFunction::GetCommItemPossessValue(32, 2, 0), 3u);
    EXPECT_EQ(GFunction::GetCommItemPossessValue(34, 3, 0), 3u);
    EXPECT_EQ(GFunction::GetCommItemPossessValue(34, 4, 0), 0u);
    EXPECT_EQ(GFunction::GetCommItemPossessValue(35, 0, 0), 8u);
    // Owned characters are not counted by this function: it returns 0 and leaves a line in the
    // log, which the next check looks for.
    EXPECT_EQ(GFunction::GetCommItemPossessValue(5, 10012, 1), 0u);
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Info, "Character not define in get possess value function"));

    TCommItemData coin;
    coin.itemKind = 1;
    coin.itemPraAy = {0, 300};
    // The second value of itemPraAy is the price of one piece, so three need 900, exactly what is
    // held, and four need 1200.
    EXPECT_TRUE(GFunction::CheckCommItemPossessEnough(coin, 3));
    EXPECT_FALSE(GFunction::CheckCommItemPossessEnough(coin, 4));
    EXPECT_TRUE(GFunction::CheckCommItemPossessEnough(coin, 0));
    // Two pieces need 3,000,000,000. In a signed 32-bit number that would wrap to -1,294,967,296,
    // and 900 coins would seem to be enough.
    coin.itemPraAy = {0, 1'500'000'000};
    EXPECT_FALSE(GFunction::CheckCommItemPossessEnough(coin, 2)) << "a need past 32 bits is not a negative one";
    EXPECT_EQ(GFunction::GetMoneyEvtNowValByKind(5), 0u);
}

// The order is day reward, event reward, then the warning about a full bag. Each call of
// CheckLoginReward handles the first one that is due, so the test calls it again after each.
TEST_F(RewardKindTest, TheLoginChainOpensOneWindowAtATime) {
    GData::mLoginRewardDay.push({1, 3});
    GData::mLoginRewardEvent.push({7, 0});
    GFunction::CheckLoginReward();
    EXPECT_TRUE(UI_LoginRewardNew::ExistAndVisible());
    EXPECT_FALSE(UI_LoginRewardEvent::IsExist());
    // The test takes the entry out of the queue but does not close the window itself: the next
    // call moves on because the day queue is empty.
    GData::mLoginRewardDay.pop();
    GFunction::CheckLoginReward();
    EXPECT_TRUE(UI_LoginRewardEvent::ExistAndVisible());
    GData::mLoginRewardEvent.pop();

    rules_test::SetCommon(60098, u"full");
    // Holding 180 pieces is still allowed; the warning starts with 181.
    GData::PlayerPackageCount = 180;
    GFunction::CheckLoginReward();
    EXPECT_FALSE(UI_MsgBox::ExistAndVisible());
    GData::PlayerPackageCount = 181;
    GFunction::CheckLoginReward();
    ASSERT_TRUE(UI_MsgBox::ExistAndVisible());
    EXPECT_EQ(UI_MsgBox::Inst()->Shown().strID, 60098);
    UI_MsgBox::Inst()->PressButton(UI_MsgBox::EButton::Ok);
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Info, "GoToGiftBox"));
    // The bag still holds 181, so only the memory of the earlier warning keeps the box away.
    GFunction::CheckLoginReward();
    EXPECT_FALSE(UI_MsgBox::ExistAndVisible()) << "once per game day";

    GData::mIsNovice = true;
    GData::mLoginRewardDay.push({1, 4});
    // The window opened at the start of this test would make IsExist() true, so it is destroyed
    // and the engine stepped before the tutorial check.
    UI_LoginRewardNew::DestroyInst();
    t.step();
    GFunction::CheckLoginReward();
    EXPECT_FALSE(UI_LoginRewardNew::IsExist()) << "not during the tutorial";
}

TEST_F(RewardKindTest, CollectionFlagsAndStageChecks) {
    // Card ids start at 1 and take one bit each, at id - 1. Card 399 is bit 398: byte 49 (49 * 8 =
    // 392), bit 6, hence 0x40. Card 400 would be 0x80 in the same byte, but it is out of range and
    // changes nothing.
    GFunction::SetCardCollected(1, true);
    GFunction::SetCardCollected(399, true);
    GFunction::SetCardCollected(400, true);
    EXPECT_EQ(GData::mPlayerCollectDisplayData[0], 1);
    EXPECT_EQ(GData::mPlayerCollectDisplayData[49], 0x40);
    EXPECT_TRUE(GFunction::IsCardCollected(399));
    EXPECT_FALSE(GFunction::IsCardCollected(400));
    EXPECT_FALSE(GFunction::IsCardCollected(0));

    // Ids without a map, zero and negative ids all give 0. The four valid ids below have four to
    // seven digits and all lead to map 2.
    EXPECT_EQ(GFunction::GetMapID(1000000), 0);
    EXPECT_EQ(GFunction::GetMapID(0), 0);
    EXPECT_EQ(GFunction::GetMapID(-5), 0);
    EXPECT_EQ(GFunction::GetMapID(1021), 2);
    EXPECT_EQ(GFunction::GetMapID(102500), 2);
    EXPECT_EQ(GFunction::GetMapID(10250), 2);
    EXPECT_EQ(GFunction::GetMapID(1025001), 2);
    EXPECT_FALSE(GFunction::ChkActivityStage(1000000));
    EXPECT_TRUE(GFunction::ChkActivityStage(1000001));
    EXPECT_TRUE(GFunction::ChkIsActCity(1020));
    EXPECT_FALSE(GFunction::ChkIsActCity(1021));
    std::int32_t x = 0, y = 0, d = 0;
    // A leading separator is passed over. A single number or a part that is not a number makes the
    // call return false.
    EXPECT_TRUE(GFunction::GetPosFromStr(u"_3_7", x, y));
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 7);
    EXPECT_FALSE(GFunction::GetPosFromStr(u"12", x, y));
    EXPECT_TRUE(GFunction::GetPosFromStr(u"4_5_2", x, y, d));
    EXPECT_EQ(d, 2);
    EXPECT_FALSE(GFunction::GetPosFromStr(u"4_x", x, y));

    // Any slot of any team counts, not the first slot alone.
    GData::BattleTeam[3].charIdx[7] = 2005;
    EXPECT_TRUE(GFunction::ChkIsInMemberTeam(2005));
    EXPECT_FALSE(GFunction::ChkIsInMemberTeam(2006));
    // -1 marks an empty slot. The member stands in the fourth slot of team 1 and must not be found
    // through team 0.
    GData::mSearchTeam[1].charIdx = {-1, -1, -1, 3004, -1};
    EXPECT_TRUE(GFunction::ChkIsInSearchTeam(1, 3004));
    EXPECT_FALSE(GFunction::ChkIsInSearchTeam(0, 3004));
    GData::mNowSearchTime[2] = -1;
    GData::mSearchTeam[2].startTimeStamp = 0;
    EXPECT_FALSE(GFunction::ChkIsStartSearch(2));
    // The start stamp is still 0 here, so the remaining time alone decides: 0 left means started
    // and finished, -1 means never started.
    GData::mNowSearchTime[2] = 0;
    EXPECT_TRUE(GFunction::ChkIsStartSearch(2));

    // The bit 0x80 stands for all-cleared. The reward is due only when the new state has it and
    // the stored one does not.
    GData::mStageStatDic.insert_or_assign(100101, 0x80);
    EXPECT_FALSE(GFunction::ChkGetAllClearRrward(100101, 0x81)) << "already all-cleared";
    EXPECT_FALSE(GFunction::ChkGetAllClearRrward(100102, 0x80)) << "no state stored";
    // The current story stage is kept apart from the dictionary: its state 1 lacks 0x80 and the
    // new 0x81 has it, so the reward is due.
    GData::mNowStoryStageID = 12;
    GData::mNowStoryStageStat = 1;
    EXPECT_TRUE(GFunction::ChkGetAllClearRrward(12, 0x81));
}

TEST_F(RewardKindTest, PurchaseAndExchangeCountersKeepTheirOtherField) {
    // The seconds are stored first, which creates the save. The later update of the bought count
    // must then change that save and not replace it.
    GFunction::UpdateProductSecs(1500, 99);
    EXPECT_EQ(GFunction::GetProductSave(1500).Bought, 0);
    GFunction::UpdateProductBought(1500, 3);
    GFunction::UpdateProductBought(2001, 4);
    EXPECT_EQ(GFunction::GetProductSave(1500).Secs, 99u) << "the seconds stay";
    GFunction::UpdateExchangedNum(10001, 2);
    GFunction::UpdateExchangedNum(20001, 5);
    // Both clear calls are selective: 1500 and 10001 go back to 0, while 2001 and 20001 keep their
    // counts.
    GFunction::ClearProductBought();
    GFunction::ClearExchangedNum();
    EXPECT_EQ(GFunction::GetProductSave(1500).Bought, 0);
    EXPECT_EQ(GFunction::GetProductSave(2001).Bought, 4);
    EXPECT_EQ(GFunction::GetExchangeSave(10001).ExchangeNum, 0);
    EXPECT_EQ(GFunction::GetExchangeSave(20001).ExchangeNum, 5);
    // The save handed out for an unknown id is not stored, so HasExchangeSave still says no
    // afterwards.
    EXPECT_EQ(GFunction::GetExchangeSave(7).ExchangeID, 7) << "a missing save is made for its id";
    EXPECT_FALSE(GFunction::HasExchangeSave(7));
}

TEST_F(RewardKindTest, PayBagsOpenInTurnAndLevelPresentsStepWithTheLevel) {
    // Four bags that can each be bought twice. Bag 1 is the only one of kind 2, and the crystal
    // products run from 101 to 104.
    for (std::uint8_t id = 1; id <= 4; ++id) {
        TPayBag row;
        row.paybagId = id;
        row.paybagKind = static_cast<std::uint8_t>(id == 1 ? 2 : 1);
        row.buyCount = 2;
        row.crystalProduct = static_cast<std::uint16_t>(100 + id);
        GData::mPayBagDic.insert_or_assign(id, row);
    }
    GData::mPlayerLoginInfo.NotInReview = true;
    GData::mNowPayBagCount = 4;
    // The second argument is the number already bought, taken off the row's 2: bag 1 has two
    // purchases left, bags 2 and 3 none, bag 4 one.
    GFunction::RecievePayBag(1, 0, 10);
    GFunction::RecievePayBag(2, 2, 20);
    GFunction::RecievePayBag(3, 2, 30);
    GFunction::RecievePayBag(4, 1, 40);
    GFunction::SortPayBagList();
    ASSERT_EQ(GData::mNowPayBagData.size(), 4u);
    EXPECT_EQ(GData::mNowPayBagData.back().paybagId, 1) << "kind 1 before kind 2";
    GFunction::AutoOpenPayBag();
    ASSERT_TRUE(UI_PayBag::ExistAndVisible());
    EXPECT_EQ(UI_PayBag::Inst()->mPayBagID, 4) << "two used up are passed";
    // The counter includes the bags that were passed over: two used up and the one opened.
    EXPECT_EQ(GData::mPayBagOpenCount, 3);
    EXPECT_FALSE(GFunction::UpdateNowPayBuyCount(999)) << "no row has that price";
    EXPECT_TRUE(UI_PayBag::ExistAndVisible());
    // Product 104 belongs to bag 4. Its last purchase is used, so the count falls from 1 to 0 and
    // the window closes.
    GFunction::UpdateNowPayBuyCount(104);
    EXPECT_EQ(GFunction::GetNowPayBagData(4).buyCount, 0);
    EXPECT_FALSE(UI_PayBag::ExistAndVisible());

    // Presents of group 1 wait at levels 10, 20 and 30. In the player's record the second value is
    // the highest level already collected and the third tells whether the group was bought.
    GData::mLvPresentDataDic.insert_or_assign(1, engine::TableVec<TLvPresent>{{10, {}}, {20, {}}, {30, {}}});
    GData::mNowLvPresentData.insert_or_assign(1, TNowLvPresentData{1, 0, false});
    GData::mRoleData.roleLV = 10;
    EXPECT_FALSE(GFunction::ChkIsGetLvPresent()) << "not bought";
    GData::mNowLvPresentData.insert_or_assign(1, TNowLvPresentData{1, 0, true});
    EXPECT_TRUE(GFunction::ChkIsGetLvPresent());
    // With 10 collected the next present waits at 20, so level 10 no longer gives one.
    GData::mNowLvPresentData.insert_or_assign(1, TNowLvPresentData{1, 10, true});
    EXPECT_FALSE(GFunction::ChkIsGetLvPresent());
    GData::mRoleData.roleLV = 20;
    EXPECT_TRUE(GFunction::ChkIsGetLvPresent());
    GData::mNowLvPresentData.insert_or_assign(1, TNowLvPresentData{1, 30, true});
    EXPECT_FALSE(GFunction::ChkIsGetLvPresent()) << "all collected";
    EXPECT_EQ(GFunction::GetNowPresentLv(2), 0);
}

}  // namespace
