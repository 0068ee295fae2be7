/*
 * Reads the cash-flow table into GData, narrows it to the products of the platform in use, and
 * looks products up by partial id, full id and points. The order matters: the table is loaded by
 * row id first, then SetCashFlowPlatformData moves this platform's rows into a second dictionary
 * keyed by partial id, and the lookups are tested after that. The platform choice sticks in the
 * static store, so the fixture resets it before and after each test.
 */
#include "DataTest.h"

#include "app/GConst.h"
#include "data/GData.h"
#include "packet/PacketData.h"
#include "support/TableWriter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace support::tables;
using ::testing::ElementsAre;

namespace {

constexpr std::uint8_t kGoogle = 1, kMyCard = 2, kIOS = 3;

class PaymentTest : public DataTest {
protected:
    PaymentTest() { GData::ResetStore(); }
    ~PaymentTest() override { GData::ResetStore(); }

    static void Load(const std::vector<TCashFlowData>& rows) {
        PacketData pd = CashFlowData_C(rows).packet();
        GData::LoadDataFile(GConst::FILE_NAME_CASHFLOW_DATA, pd);
    }
    // Lists the keys in the dictionary's own order, which is the order of insertion and not
    // sorted: the empty key comes last in the tests below.
    static std::vector<std::u16string> PlatformKeys() {
        std::vector<std::u16string> keys;
        for (const auto& [k, v] : GData::mCashFlowPlatformDataDic) keys.push_back(k);
        return keys;
    }
};

TEST_F(PaymentTest, TheTableIsReadByRowIdAndAlwaysSteps) {
    // The second row repeats id 1 and is dropped without an error text, so the first row's 60
    // points stay.
    Load({{1, 60, 5, 30, 0, kGoogle, 3, 7, u"com.game.crystal60"},
          {1, 99, 0, 0, 0, kGoogle, 0, 0, u"dup"},
          {2, 300, 30, 150, 2, kMyCard, 0, 1, u"pack300"}});
    ASSERT_EQ(GData::mCashFlowDataDic.size(), 2u);
    const TCashFlowData& row = GData::mCashFlowDataDic.at(1);
    EXPECT_EQ(row.Point, 60);
    EXPECT_EQ(row.ExtraPoint, 5);
    EXPECT_EQ(row.Price, 30);
    EXPECT_EQ(row.BitSavePos, 3);
    EXPECT_EQ(row.TextureID, 7);
    EXPECT_EQ(row.ProductID, u"com.game.crystal60");
    EXPECT_EQ(GData::mCashFlowDataDic.at(2).Kind, 2);
    EXPECT_TRUE(ErrorTexts().empty());

    // A packet with no data empties the table and still counts as a loading step, which makes two
    // with the load above.
    PacketData empty;
    GData::LoadCashFlowData(empty);
    EXPECT_TRUE(GData::mCashFlowDataDic.empty());
    EXPECT_EQ(UI_Downloading::mLoadProgress, Steps(2));
}

TEST_F(PaymentTest, ThePlatformKeepsItsOwnProductsByPartialIdOnce) {
    // The partial id is what follows the last dot: com.game.crystal60 gives crystal60, an id
    // without a dot is kept whole, and one ending in a dot gives the empty key. Row 4 yields
    // crystal60 again and is reported as a duplicate. Rows 5 and 6 belong to other platforms and
    // are left out.
    Load({{1, 60, 0, 30, 0, kGoogle, 0, 0, u"com.game.crystal60"},
          {2, 120, 0, 60, 0, kGoogle, 0, 0, u"single"},
          {3, 200, 0, 90, 0, kGoogle, 0, 0, u"com.game."},
          {4, 60, 0, 31, 0, kGoogle, 0, 0, u"other.crystal60"},
          {5, 60, 0, 32, 0, kMyCard, 0, 0, u"my.card60"},
          {6, 60, 0, 33, 0, kIOS, 0, 0, u"ios.crystal60x"}});
    GData::SetCashFlowPlatformData();
    EXPECT_EQ(GData::mCashFlowType, ECashFlowType::Google);
    EXPECT_THAT(PlatformKeys(), ElementsAre(u"crystal60", u"single", u""));
    EXPECT_THAT(ErrorTexts(), ElementsAre("CashFlow data key duplicate : crystal60"));
    // The table read from the file is emptied once the platform's rows are taken, so code that
    // runs later has to use the platform dictionary.
    EXPECT_TRUE(GData::mCashFlowDataDic.empty());

    // Once chosen, a later login changes nothing, even after the table was read again.
    Load({{9, 1, 0, 1, 0, kGoogle, 0, 0, u"x.new"}});
    GData::SetCashFlowPlatformData();
    EXPECT_THAT(PlatformKeys(), ElementsAre(u"crystal60", u"single", u""));
}

TEST_F(PaymentTest, LookupsFindTheFirstProductInTableOrder) {
    Load({{1, 60, 0, 30, 0, kGoogle, 0, 0, u"com.game.crystal60"},
          {2, 60, 0, 45, 2, kGoogle, 0, 0, u"com.game.bag60"},
          {3, 500, 0, 150, 3, kGoogle, 0, 0, u"com.game.card500"}});
    GData::SetCashFlowPlatformData();

    TCashFlowData found;
    EXPECT_TRUE(GData::GetCashFlowData(std::u16string_view(u"bag60"), found));
    EXPECT_EQ(found.Idx, 2);
    // The index 77 is a marker: a failed lookup must leave the caller's row as it was.
    TCashFlowData untouched{.Idx = 77};
    EXPECT_FALSE(GData::GetCashFlowData(std::u16string_view(u"nothing"), untouched));
    EXPECT_FALSE(GData::GetCashFlowData(std::u16string_view(u""), untouched));
    EXPECT_EQ(untouched.Idx, 77);

    TCashFlowData byPoint;
    // The argument type picks the overload, points here and partial id above. Rows 1 and 2 both
    // give 60 points, and the earlier one is returned.
    EXPECT_TRUE(GData::GetCashFlowData(std::uint16_t{60}, byPoint));
    EXPECT_EQ(byPoint.Idx, 1);
    EXPECT_FALSE(GData::GetCashFlowData(std::uint16_t{0}, untouched));
    EXPECT_EQ(untouched.Idx, 77);
    TCashFlowData zero;
    EXPECT_FALSE(GData::GetCashFlowData(std::uint16_t{61}, zero));

    // The two price lookups do not accept each other's ids: bag60 is found only as a partial id
    // and com.game.bag60 only as a full one. A miss gives price 0.
    EXPECT_EQ(GData::GetCashFlowPriceByPartialID(u"card500"), 150);
    EXPECT_EQ(GData::GetCashFlowPriceByPartialID(u""), 0);
    EXPECT_EQ(GData::GetCashFlowPriceByFullID(u"com.game.bag60"), 45);
    EXPECT_EQ(GData::GetCashFlowPriceByFullID(u"bag60"), 0);
    EXPECT_EQ(GData::GetCashFlowDataPartialIDByPoint(60), u"crystal60");
    EXPECT_EQ(GData::GetCashFlowDataPartialIDByPoint(0), u"");
    EXPECT_EQ(GData::GetCashFlowDataPartialIDByPoint(7), u"");
}

TEST_F(PaymentTest, ProductNamesComeFromTheCommonTextForCurrencyPacks) {
    GData::mCommonStrDic.emplace(15014, TTextData{15014, u"{0} crystals"});
    Load({{1, 60, 0, 30, 0, kGoogle, 0, 0, u"a.crystal60"}, {2, 500, 0, 150, 3, kGoogle, 0, 0, u"a.card500"}});
    GData::SetCashFlowPlatformData();
    // The points replace {0} in common text 15014. No product gives 61 points, yet a name is still
    // built, while the 500-point product of kind 3 gets an empty name.
    EXPECT_EQ(GData::GetProductName(60), u"60 crystals");
    EXPECT_EQ(GData::GetProductName(61), u"61 crystals");
    EXPECT_EQ(GData::GetProductName(500), u"");
}

TEST_F(PaymentTest, TheBuildsStoreSwitchPicksThePlatform) {
    // This build sells through the platform's own store (GDefine::_StoreType).
    EXPECT_EQ(GData::StoreCashFlowType(), ECashFlowType::Google);
}

}  // namespace
