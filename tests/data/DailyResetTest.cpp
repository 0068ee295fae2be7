/*
 * Exercises the store's daily state in GData: the change of day, the gift box packet, mail order
 * and the clear functions. That state is static and shared, so the fixture resets it before and
 * after each test; a test then sets what it needs, calls the store and reads the members back.
 * Outgoing requests land in sent_ through a hook instead of a connection. Gift box tests describe
 * entries as Gift values, let GiftBox turn them into bytes and hand the packet to ReceivePackage.
 */
#include "DataTest.h"
#include "data/TLuckyBagOpenData.h"
#include "data/TMailData.h"
#include "data/TMission.h"
#include "data/TMoneyEvtItemData.h"
#include "data/TRoleData.h"
#include "data/TShopSaveData.h"

#include "data/GData.h"
#include "packet/PacketData.h"
#include "support/TableWriter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using support::TableWriter;
using ::testing::ElementsAre;

namespace {

struct SentRequest {
    int main, sub;
    std::vector<std::uint8_t> payload;
};

class DailyResetTest : public DataTest {
protected:
    DailyResetTest() {
        GData::ResetStore();
        // The lambda captures this, so it may stay installed only while the fixture lives. It
        // copies the bytes, because msg is just a reference for the length of the call.
        GData::mSendWaitRequest = [this](std::uint8_t main, std::uint8_t sub, const PacketData& msg) {
            const auto bytes = msg.Data().first(static_cast<std::size_t>(msg.Size()));
            sent_.push_back({main, sub, {bytes.begin(), bytes.end()}});
        };
    }
    ~DailyResetTest() override {
        // Removed before sent_ is destroyed, since a later request would otherwise write into a
        // dead fixture.
        GData::mSendWaitRequest = nullptr;
        GData::ResetStore();
    }

    std::vector<SentRequest> sent_;
};

TEST_F(DailyResetTest, CrossDayResetsTheDailyState) {
    GData::mLoginDay = 4;
    GData::mRoleAccuData.loginDays = 30;
    GData::mIsCheckLoginReward = true;
    GData::mIsCheckLoginReward2 = true;
    GData::PlayerPackageReminder = true;
    GData::mDailyApCurrentIdx = 2;
    // Each pair puts a kept id next to a reset one: 1000 and 2001 keep their bought count of 3,
    // while 1001 and 2000 drop to 0. The seconds stay, as the 1234 at id 1001 shows.
    for (std::uint16_t id : {1000, 1001, 2000, 2001}) GData::mProductSaveDic[id] = {id, 3, 1234};
    for (std::uint16_t id : {10000, 10001, 20000, 20001}) GData::mExchangeSaveDic[id] = {id, 4, 99};

    GData::CrossDay();

    EXPECT_EQ(GData::mLoginDay, 5);
    EXPECT_EQ(GData::mRoleAccuData.loginDays, 31);
    EXPECT_FALSE(GData::mIsCheckLoginReward);
    EXPECT_FALSE(GData::mIsCheckLoginReward2);
    EXPECT_TRUE(GData::NeedShowBulletin);
    EXPECT_FALSE(GData::PlayerPackageReminder);
    EXPECT_EQ(GData::mDailyApCurrentIdx, 0);
    EXPECT_EQ(GData::mProductSaveDic.at(1000).Bought, 3);
    EXPECT_EQ(GData::mProductSaveDic.at(1001).Bought, 0);
    EXPECT_EQ(GData::mProductSaveDic.at(1001).Secs, 1234u);
    EXPECT_EQ(GData::mProductSaveDic.at(2000).Bought, 0);
    EXPECT_EQ(GData::mProductSaveDic.at(2001).Bought, 3);
    EXPECT_EQ(GData::mExchangeSaveDic.at(10000).ExchangeNum, 4);
    EXPECT_EQ(GData::mExchangeSaveDic.at(10001).ExchangeNum, 0);
    EXPECT_EQ(GData::mExchangeSaveDic.at(20000).ExchangeNum, 0);
    EXPECT_EQ(GData::mExchangeSaveDic.at(20000).Secs, 99u);
    EXPECT_EQ(GData::mExchangeSaveDic.at(20001).ExchangeNum, 4);
}

TEST_F(DailyResetTest, CrossDayAsksForTheGachaStateOnlyAfterTheLoginData) {
    GData::CrossDay();
    EXPECT_TRUE(sent_.empty());
    // The call above ran with this flag unset and sent nothing; the two calls after it send one
    // request each, hence two in total.
    GData::mIsGetServerTime = true;
    GData::CrossDay();
    GData::CrossDay();
    ASSERT_EQ(sent_.size(), 2u);
    EXPECT_EQ(sent_[0].main, 14);
    EXPECT_EQ(sent_[0].sub, 1);
    EXPECT_TRUE(sent_[0].payload.empty());
    // The day count does not wait for the flag: it rises on all three calls.
    EXPECT_EQ(GData::mLoginDay, 3);

    // Without the recording hook the request goes to the game connection, which does not exist here.
    GData::mSendWaitRequest = nullptr;
    GData::CrossDay();
    EXPECT_EQ(sent_.size(), 2u);
    EXPECT_FALSE(GData::IsGSReLogin());
    EXPECT_FALSE(GData::IsLURReLogin());
}

// One gift-box entry as the server writes it: UTF-16 strings, the item always in full.
struct Gift {
    std::uint8_t idx = 0, flags = 0;
    std::uint32_t sendTime = 0;
    std::uint16_t expiryHours = 0, textId = 0, value0 = 0, value1 = 0;
    std::uint32_t serial = 0;
    std::uint8_t skipped = 0, kind = 0, rarity = 0;
    std::int32_t p0 = 0, p1 = 0;
    std::u16string text{};
};

TableWriter GiftBox(const std::vector<Gift>& gifts, int count = -1) {
    TableWriter w;
    // A count of 0 or more overrides the real number of entries, so a test can announce 3 and
    // write 1; the default of -1 announces what is there.
    w.u8(static_cast<std::uint8_t>(count >= 0 ? count : static_cast<int>(gifts.size())));
    for (const Gift& g : gifts) {
        w.u8(g.idx).u8(g.flags).u32(g.sendTime).u16(g.expiryHours).u16(g.textId).u16(g.value0).u16(g.value1);
        w.u32(g.serial).u8(g.skipped).fixedItem(g.kind, g.rarity, g.p0, g.p1);
        // Bit 0 of flags says that a text follows, so 0x81 carries one and 0 does not.
        if (g.flags & 1) w.wstr(g.text);
    }
    return w;
}

TEST_F(DailyResetTest, GiftBoxEntriesTakeTheirTextsAndTimes) {
    // Row 40 is a template: (0) takes value0 and (1) takes value1. A placeholder that occurs twice
    // is filled twice, which gives 5, 20 and 5 for the first entry.
    GData::mPackageStrDic.emplace(std::uint16_t{40}, TTextUshortIdData{40, u"Got (0) of (1), (0)!"});
    PacketData pd =
        GiftBox(
            {
                {.idx = 1,
                 .sendTime = 86400,
                 .expiryHours = 72,
                 .textId = 40,
                 .value0 = 5,
                 .value1 = 20,
                 .serial = 9001,
                 .skipped = 0xFF,
                 .kind = 6,
                 .rarity = 3,
                 .p0 = 1001,
                 .p1 = 5},
                {.idx = 2, .flags = 0x81, .sendTime = 100, .textId = 40, .serial = 9002, .text = u"From (0) the team"},
                {.idx = 3, .flags = 0, .sendTime = 50, .textId = 41},
            })
            .packet();
    GData::ReceivePackage(pd);
    EXPECT_EQ(pd.Index(), pd.Size());
    ASSERT_EQ(GData::PlayerPackageBox.size(), 3u);
    EXPECT_EQ(GData::PlayerPackageCount, 3);
    EXPECT_FALSE(GData::PlayerPackageNeedUpdate);
    const TPackageMail& first = GData::PlayerPackageBox[0];
    EXPECT_EQ(first.idx, 1);
    EXPECT_EQ(first.descText, u"Got 5 of 20, 5!");
    EXPECT_EQ(first.titleText, u"");
    // 86400 seconds is exactly one day after the start of 1970, and the 72 expiry hours make three
    // days.
    EXPECT_EQ(first.time, engine::DateTime::tryMake(1970, 1, 2).value());
    EXPECT_EQ(first.expireTime, engine::TimeSpan::fromDays(3));
    EXPECT_EQ(first.serialNum, 9001u);
    EXPECT_EQ(first.commonData, (TCommItemData{6, 3, {1001, 5}}));
    // An entry's own text wins over row 40 and keeps its (0) unfilled. The third entry names row
    // 41, which does not exist, and gets an empty text.
    EXPECT_EQ(GData::PlayerPackageBox[1].descText, u"From (0) the team");
    EXPECT_EQ(GData::PlayerPackageBox[2].descText, u"");
    EXPECT_EQ(GData::PlayerPackageBox[2].commonData, TCommItemData{});
}

TEST_F(DailyResetTest, GiftBoxComesOutNewestFirstAndACountOfZeroEmptiesIt) {
    PacketData pd =
        GiftBox({{.idx = 1, .sendTime = 10}, {.idx = 2, .sendTime = 20}, {.idx = 3, .sendTime = 30}}).packet();
    GData::ReceivePackage(pd);
    std::vector<int> order;
    for (const auto& e : GData::PlayerPackageBox) order.push_back(e.idx);
    EXPECT_THAT(order, ElementsAre(3, 2, 1));

    // Raised by hand, so that the check for false proves that ReceivePackage lowers it even for an
    // empty box.
    GData::PlayerPackageNeedUpdate = true;
    PacketData empty = GiftBox({}).packet();
    GData::ReceivePackage(empty);
    EXPECT_TRUE(GData::PlayerPackageBox.empty());
    EXPECT_EQ(GData::PlayerPackageCount, 0);
    EXPECT_FALSE(GData::PlayerPackageNeedUpdate);
}

TEST_F(DailyResetTest, AShortPayloadStillAddsEveryAnnouncedEntry) {
    // Three entries are announced but only one is written. The other two read as zeros, and with a
    // send time of 0 they sort behind the entry sent at 5.
    PacketData pd = GiftBox({{.idx = 7, .sendTime = 5}}, 3).packet();
    GData::ReceivePackage(pd);
    ASSERT_EQ(GData::PlayerPackageBox.size(), 3u);
    EXPECT_EQ(GData::PlayerPackageBox[0].idx, 7);
    EXPECT_EQ(GData::PlayerPackageBox[2].idx, 0);
}

TEST_F(DailyResetTest, MailSortsNewestFirst) {
    for (int s : {5, 50, 20}) {
        TTextMail m;
        m.idx = s;
        m.time = engine::DateTime::fromUnixSeconds(s);
        GData::PlayerMailBox.push_back(m);
    }
    GData::SortMailByTime();
    std::vector<int> order;
    for (const auto& m : GData::PlayerMailBox) order.push_back(m.idx);
    EXPECT_THAT(order, ElementsAre(50, 20, 5));
}

TEST_F(DailyResetTest, ClearsTouchOnlyTheirFamily) {
    struct Case {
        void (*clear)();
        // What is left of 0xFF once the family's own bit is cleared: 0xFD lacks bit 1, 0xFB bit 2,
        // 0xF7 bit 3 and 0xEF bit 4.
        std::uint8_t keptBits;
        TMission* slot;
    } cases[] = {
        {&GData::ClearMission, 0xFD, &GData::mMissionAy[14]},
        {&GData::ClearTimeMission, 0xFB, &GData::mTimeMissionAy[0]},
        {&GData::ClearDailyMission, 0xF7, &GData::mDailyMissionAy[19]},
        {&GData::ClearWeeklyMission, 0xEF, &GData::mWeeklyMissionAy[9]},
    };
    for (const Case& c : cases) {
        GData::mHasMissionDone = 0xFF;
        *c.slot = {12, 3, 4.0, true, false, 8};
        c.clear();
        EXPECT_EQ(GData::mHasMissionDone, c.keptBits);
        EXPECT_EQ(c.slot->mID, 0);
        EXPECT_TRUE(c.slot->isHint);
        // A clear is partial: the id returns to 0, but the 8 put into tempSendVal survives.
        EXPECT_EQ(c.slot->tempSendVal, 8u);
    }

    GData::mMoneyEvtDataAy[2] = {1, 2, 300, 4, 5, 6, 7, 8, {TMoneyEvtItemData{}}};
    GData::ClearMoneyEvt();
    // This clear is partial too: evtSN becomes 0, while the mark, the end time and the item list
    // keep what the row had.
    EXPECT_EQ(GData::mMoneyEvtDataAy[2].evtSN, 0);
    EXPECT_EQ(GData::mMoneyEvtDataAy[2].clearMark, 5);
    EXPECT_EQ(GData::mMoneyEvtDataAy[2].endTimeUnix, 7u);
    EXPECT_EQ(GData::mMoneyEvtDataAy[2].mItemList.size(), 1u);

    GData::LuckyBagPrizeCache.push_back({});
    GData::ClearLuckyBagCache();
    EXPECT_TRUE(GData::LuckyBagPrizeCache.empty());
}

}  // namespace
