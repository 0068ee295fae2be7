// Main 14 from the game server, the gacha and exchange side: machine states, draws with their lucky bags, store
// items and exchanges. Each frame is written by the servers' own codec and dispatched by its numbers.

#include "app/Secrets.h"
#include "data/GData.h"
#include "data/TBattleCharData.h"
#include "data/TShopData.h"
#include "engine/testkit/TestEngine.h"
#include "engine/text/Utf.h"
#include "net/ClientRequests.h"
#include "net/ModeMessagesFixture.h"
#include "net/NetTestUtil.h"
#include "net/handlers/QEVProtocol.h"
#include "rules/GMissionMgr.h"
#include "support/net/WireCodec.h"
#include "ui/character/UI_Meet.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/shop/UI_GashaponNew.h"
#include "ui/shop/UI_LuckyBag.h"
#include "ui/shop/UI_Store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Builds each test on the shared mode fixture and keeps the screens' static state from leaking
// between tests. A test fills GData and shows the screens it needs, sends one hand-written frame,
// then reads the box, the log, the statics or the requests sent. The order matters: a screen shown
// or a cache filled after Send would not be seen by the handler.
class StoreMessagesTest : public mode_test::ModeMessagesBase {
protected:
    StoreMessagesTest() : ModeMessagesBase(true) {
        UI_LuckyBag::ResetData();
        Send(1, 1, wire::Writer());
    }
    ~StoreMessagesTest() override {
        UI_LuckyBag::ResetData();
        // The draw tests set this static to 7. Left standing, it would tie a later test's draw to
        // gacha 7.
        GMissionMgr::mHireGachaID = 0;
    }
    // The bytes come back by value, so callers keep them in a local for as long as a wire::Reader
    // reads from them.
    std::vector<std::uint8_t> LastSent(std::uint8_t main, std::uint8_t sub) {
        return client_requests::Last(t, kHost, kPort, main, sub);
    }
    std::size_t SentCount(std::uint8_t main, std::uint8_t sub) {
        return client_requests::Count(t, kHost, kPort, main, sub);
    }
    void CloseBox() {
        UI_MsgBox::Inst()->Close();
        t.step(1);
    }
    // Loaded and waiting for a press.
    void PressOk() {
        // A failed ASSERT here leaves only this helper, and the calling test runs on. The box may
        // take up to 30 steps to load before its button can be pressed.
        ASSERT_TRUE(t.stepUntil([] { return UI_MsgBox::Inst()->IsLoaded(); }, 30));
        t.step(1);
        ASSERT_TRUE(UI_MsgBox::Inst()->PressButton(UI_MsgBox::EButton::Ok));
        t.step(1);
    }
    // A draw mission in slot 1, for draws on gacha `gacha` (0: any).
    static void HireMission(std::uint32_t gacha) {
        // The row and the slot must carry the same ID, 10, since the slot holds only the ID and
        // the condition is found through the row. The draw test reads that 10 back from the
        // progress report.
        TMissionData row;
        row.ID = 10;
        row.Condition.kind = static_cast<std::uint8_t>(EMissionCond::Hire);
        row.Condition.Pras = {gacha, 100};
        GData::mMissionDataDic.insert_or_assign(row.ID, row);
        GData::mMissionAy[0].mID = 10;
    }
    // Appends 10 bytes: the kind, a fixed 1, then two 32-bit parameters. Item(w, 8, 77, 1) stands
    // for lucky bag 77. Returning the writer lets calls be chained.
    static wire::Writer& Item(wire::Writer& w, std::uint8_t kind, std::int32_t p0, std::int32_t p1) {
        return w.u8(kind).u8(1).i32(p0).i32(p1);
    }
    static TLuckyBagOpenData Opening(std::uint16_t id, std::uint8_t kind, std::vector<TCommItemData> prizes) {
        TLuckyBagOpenData bag;
        bag.luckyBagId = id;
        bag.kind = kind;
        bag.luckyBagPrizeAy = std::move(prizes);
        return bag;
    }
    static TCommItemData Prize(std::uint8_t kind, std::int32_t p0, std::int32_t p1) { return {kind, 1, {p0, p1}}; }
};

// Writes 4 bytes, and 8 more only when a and b are both 1. For any other pair ticket and save are
// ignored, so callers pass 0 for them. The fixed 3 and 4 are what the first test expects back as
// RareOrderTicket and Step.
wire::Writer GachaState(std::uint16_t id, std::uint8_t a, std::uint8_t b, std::uint16_t ticket, std::uint8_t save) {
    wire::Writer w;
    w.u16(id).u8(a).u8(b);
    if (a == 1 && b == 1) w.u16(ticket).u16(2).u16(3).u8(4).u8(save);
    return w;
}

TEST_F(StoreMessagesTest, AGachaStateTakesItsSaveSlotFromTheMachineThatHeldItAndTellsTheGachaScreen) {
    Send(14, 0, GachaState(10, 1, 1, 5, 1));
    Send(14, 0, GachaState(11, 1, 1, 6, 2));
    ASSERT_EQ(GData::mGachaSaveDic.size(), 2u);
    EXPECT_EQ(GData::mGachaSaveDic[10].Ticket, 5);
    EXPECT_EQ(GData::mGachaSaveDic[11].RareOrderTicket, 3);
    EXPECT_EQ(GData::mGachaSaveDic[11].Step, 4);

    Send(14, 0, GachaState(12, 1, 1, 7, 1));  // slot 1 moves from machine 10 to machine 12
    EXPECT_FALSE(GData::mGachaSaveDic.contains(10));
    EXPECT_EQ(GData::mGachaSaveDic[12].Ticket, 7);
    Send(14, 0, GachaState(11, 1, 1, 8, 2));  // its own slot: replaced in place
    EXPECT_EQ(GData::mGachaSaveDic[11].Ticket, 8);
    // Machine 10 lost its entry to 12 and machine 11 was overwritten, so two entries remain: 11
    // and 12.
    EXPECT_EQ(GData::mGachaSaveDic.size(), 2u);

    // With b at 0 the frame has no tail, and the entry of machine 11 is removed rather than
    // emptied.
    Send(14, 0, GachaState(11, 1, 0, 0, 0));
    EXPECT_FALSE(GData::mGachaSaveDic.contains(11));
    Send(14, 0, wire::Writer().u16(12).u8(1).u8(1).u16(9));  // cut: nothing changes
    EXPECT_EQ(GData::mGachaSaveDic[12].Ticket, 7);
    // The log has not been cleared since the first frame, so these two checks cover every state
    // sent so far.
    EXPECT_FALSE(t.log().contains(engine::LogLevel::Info, "RefreshGacha"));
    EXPECT_FALSE(t.log().contains(engine::LogLevel::Info, "MarkDirty")) << "no gacha screen exists";

    UI_GashaponNew::Inst()->Show(true);
    Send(14, 0, GachaState(12, 0, 0, 0, 0));
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Info, "RefreshGacha"));
    // A hidden screen is not refreshed but marked dirty. Only the flag can show this, as the log
    // still holds the RefreshGacha line of the frame before.
    UI_GashaponNew::Inst()->Show(false);
    Send(14, 0, GachaState(12, 0, 0, 0, 0));
    EXPECT_TRUE(UI_GashaponNew::Inst()->mIsDirty);

    // Both traces of the earlier frames, the flag and the log line, must be wiped, or the two
    // negative checks below would fail on old state. With UI_Meet shown, the state is stored but
    // the gacha screen is left alone.
    UI_GashaponNew::Inst()->mIsDirty = false;
    UI_GashaponNew::Inst()->Show(true);
    UI_Meet::Inst()->Show(true);
    t.log().clear();
    Send(14, 0, GachaState(13, 1, 1, 1, 3));
    EXPECT_EQ(GData::mGachaSaveDic[13].Ticket, 1) << "stored under the new character too";
    EXPECT_FALSE(t.log().contains(engine::LogLevel::Info, "RefreshGacha"));
    EXPECT_FALSE(UI_GashaponNew::Inst()->mIsDirty);
}

TEST_F(StoreMessagesTest, DrawRefusalsShowTheirTexts) {
    for (const auto& [result, text] :
         std::vector<std::pair<std::uint8_t, std::int32_t>>{{1, 20141}, {2, 15049}, {3, 50012}, {4, 0}, {255, 0}}) {
        SCOPED_TRACE(int(result));
        // Closing the previous case's box first keeps results 4 and 255, which expect no box (0),
        // from seeing the text of the case before.
        CloseBox();
        Send(14, 2, wire::Writer().u8(result));
        EXPECT_EQ(BoxShown(), text);
    }
}

TEST_F(StoreMessagesTest, ADrawHandsItsCharactersAndItsOpenedLuckyBagsToTheGachaScreenAndCountsTheMission) {
    HireMission(7);
    // No draw request is sent here, so the gacha being drawn on is set by hand. It matches the
    // mission's gacha 7, which lets the draw count.
    GMissionMgr::mHireGachaID = 7;
    UI_GashaponNew::Inst()->Show(true);

    // Bag 77 was opened just before (two openings of it wait); bag 78 was not.
    GData::LuckyBagPrizeCache.push_back(Opening(77, 1, {Prize(6, 401, 2), Prize(0, 0, 0), Prize(5, 900, 1)}));
    GData::LuckyBagPrizeCache.push_back(Opening(77, 1, {Prize(6, 402, 1)}));
    wire::Writer w;
    // Result 0, kind 3, two characters (301 and 302), then a 2, after which a reward count of 3
    // and the rewards follow.
    w.u8(0).u8(3).u8(2).u16(301).u16(302).u8(2).u8(3);
    Item(w, 6, 500, 1);
    Item(w, 8, 77, 1);
    Item(w, 8, 78, 1);
    Send(14, 2, w);

    UI_GashaponNew* gacha = UI_GashaponNew::Inst();
    EXPECT_EQ(gacha->mResultKind, 3);
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Info, "ReceiveHireResult 3 2 3"));
    EXPECT_EQ(gacha->mResultHireList.size(), 2u);
    // The size equals the three items sent only by chance: item 500 gives one entry, bag 77 opens
    // into two (401 and 900), and bag 78, with no opening waiting, gives none.
    ASSERT_EQ(gacha->mResultRewardList.size(), 3u);
    EXPECT_EQ(gacha->mResultRewardList[0].Param(0), 500);
    EXPECT_EQ(gacha->mResultRewardList[1].Param(0), 401) << "the bag's prizes without its empty ones";
    EXPECT_EQ(gacha->mResultRewardList[2].Param(0), 900);
    ASSERT_EQ(GData::LuckyBagPrizeCache.size(), 1u) << "the first opening of bag 77 is used up";
    EXPECT_EQ(GData::LuckyBagPrizeCache[0].luckyBagPrizeAy[0].Param(0), 402);
    ASSERT_EQ(SentCount(6, 2), 1u);
    const auto reportBytes = LastSent(6, 2);
    wire::Reader report(reportBytes);
    ASSERT_EQ(report.u8(), 1);
    // The second byte of the report is skipped unchecked. Reading it is still needed to reach the
    // mission ID behind it.
    report.u8();
    EXPECT_EQ(report.u16(), 10);
    EXPECT_EQ(report.i32(), 2) << "two characters drawn";

    // c = 1: no rewards follow.
    Send(14, 2, wire::Writer().u8(0).u8(1).u8(1).u16(303).u8(1));
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Info, "ReceiveHireResult 1 1 0"));
    EXPECT_EQ(gacha->mResultHireList.size(), 1u);
    EXPECT_TRUE(gacha->mResultRewardList.empty());
    EXPECT_EQ(SentCount(6, 2), 2u);
}

// The reply's kind byte is the draw kind asked for on some servers: the machine the draw was asked on says what
// its cards are.
TEST_F(StoreMessagesTest, ADrawOnACharacterMachineHandsOverCharactersWhateverItsKindByte) {
    TGachaMachine machine;
    machine.GachaID = 7;
    machine.HireKind = static_cast<std::uint8_t>(EHireKind::Character);
    GData::mGachaMachineDic.insert_or_assign(machine.GachaID, machine);
    TBattleCharData card;
    card.charID = 301;
    card.npcID = 401;
    card.rareVal = 3;
    GData::mBattleCharDic.insert_or_assign(card.charID, card);
    GMissionMgr::mHireGachaID = 7;
    UI_GashaponNew::Inst()->Show(true);
    Send(14, 2, wire::Writer().u8(0).u8(1).u8(1).u16(301).u8(1));
    UI_GashaponNew* gacha = UI_GashaponNew::Inst();
    // The frame's kind byte is 1, yet 0 is expected, because the row of machine 7 says Character
    // and mHireGachaID points to that machine.
    EXPECT_EQ(gacha->mResultKind, 0);
    ASSERT_EQ(gacha->mResultHireList.size(), 1u);
    EXPECT_EQ(gacha->mResultHireList[0].itemKind, 5) << "a character, not a weapon";
    EXPECT_EQ(gacha->mResultHireList[0].Param(0), 301);
}

TEST_F(StoreMessagesTest, ADrawOfNothingReadsItsLastByteAndShowsItsTextWithoutCounting) {
    // Gacha 0 accepts a draw on any machine, so the missing report below can come only from the
    // empty draw and not from a mismatch.
    HireMission(0);
    UI_GashaponNew::Inst()->Show(true);
    Send(14, 2, wire::Writer().u8(0).u8(1).u8(0));  // its last byte is missing
    EXPECT_EQ(BoxShown(), 0);
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Error, "cut short"));
    Send(14, 2, wire::Writer().u8(0).u8(1).u8(0).u8(0));
    EXPECT_EQ(BoxShown(), 15031);
    EXPECT_FALSE(t.log().contains(engine::LogLevel::Info, "ReceiveHireResult"));
    EXPECT_EQ(SentCount(6, 2), 0u);
}

TEST_F(StoreMessagesTest, AStoreItemAnswerShowsItsTextAndTellsTheShownStore) {
    wire::Writer bought;
    bought.u8(1).u16(880).u8(1);
    Item(bought, 6, 401, 3);
    Send(14, 16, bought);
    EXPECT_EQ(BoxShown(), 15029);
    // The store is not shown yet, so only the box appears. The second answer, sent with the store
    // shown, reaches OnResult as well.
    EXPECT_FALSE(t.log().contains(engine::LogLevel::Info, "OnResult"));
    UI_Store::Inst()->Show(true);
    CloseBox();
    Send(14, 16, wire::Writer().u8(2).u16(880));
    EXPECT_EQ(BoxShown(), 15026);
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Info, "OnResult"));
}

TEST_F(StoreMessagesTest, AnExchangeReportsItselfAndShowsItsBoxOrItsLuckyBag) {
    UI_Store::Inst()->Show(true);
    wire::Writer w;
    w.u8(1).u16(905).u8(1);
    Item(w, 6, 401, 1);
    Send(14, 18, w);
    EXPECT_EQ(BoxShown(), 15036);
    ASSERT_EQ(SentCount(2, 22), 1u);
    const auto eventBytes = LastSent(2, 22);
    wire::Reader event(eventBytes);
    EXPECT_EQ(event.u8(), 4);
    EXPECT_EQ(event.i32(), 905);

    CloseBox();
    Send(14, 18, wire::Writer().u8(0).u16(906));
    EXPECT_EQ(BoxShown(), 0) << "a refused exchange shows nothing";
    // The count is still the 1 of the accepted exchange: a refusal sends no event.
    EXPECT_EQ(SentCount(2, 22), 1u);

    // Openings of each kind, each shown once: kind 2 with picture 0, kind 1 by its row's type, other kinds not.
    TLuckyBagData typed;
    typed.luckyBagId = 60;
    typed.luckyBagType = 1;
    typed.luckyBagPicId = 33;
    GData::mLuckyBagDic.insert_or_assign(60, typed);
    // The copy keeps picture 33 on purpose. With type 0 the case expects picture 0 and one prize
    // of the two, so the row's picture must not be used.
    TLuckyBagData plain = typed;
    plain.luckyBagId = 61;
    plain.luckyBagType = 0;
    GData::mLuckyBagDic.insert_or_assign(61, plain);
    struct Case {
        TLuckyBagOpenData opening;
        bool shown;
        std::size_t prizes;
        std::int32_t picId;
    };
    const std::vector<Case> cases = {
        {Opening(0, 2, {Prize(6, 1, 1), Prize(6, 2, 1)}), true, 2, 0},
        {Opening(60, 1, {Prize(6, 1, 1), Prize(6, 2, 1)}), true, 2, 33},
        {Opening(61, 1, {Prize(6, 1, 1), Prize(6, 2, 1)}), true, 1, 0},
        {Opening(62, 3, {Prize(6, 1, 1)}), false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opening.luckyBagId);
        CloseBox();
        // The bag screen's state is static, so each case clears its lists, destroys the screen and
        // resets the open state. Otherwise the last case, which expects no screen, would find the
        // one before it.
        UI_LuckyBag::ResetData();
        UI_LuckyBag::CloseAndDestroy();
        UI_LuckyBag::mOpenState = UI_LuckyBag::EUILuckyBagState::None;
        t.step(1);
        GData::LuckyBagPrizeCache = {c.opening};
        // The frame lists no items, so whatever the screen shows can come only from the cached
        // opening.
        Send(14, 18, wire::Writer().u8(1).u16(907).u8(0));
        EXPECT_EQ(BoxShown(), 0);
        EXPECT_EQ(UI_LuckyBag::ExistAndVisible(), c.shown);
        // The bag is still queued, or on display once the screen has loaded.
        const bool queued = !UI_LuckyBag::mBagContentList.empty();
        EXPECT_EQ(queued || UI_LuckyBag::mOpenState != UI_LuckyBag::EUILuckyBagState::None, c.shown);
        if (!c.shown) continue;
        const std::vector<TCommItemData> bag =
            queued ? UI_LuckyBag::mBagContentList[0]
                   : std::vector<TCommItemData>(UI_LuckyBag::mBagContent.begin(), UI_LuckyBag::mBagContent.end());
        // Entries of kind 0 are empty places and are not counted, so the same check works for the
        // queued list and for the displayed content.
        EXPECT_EQ(std::count_if(bag.begin(), bag.end(), [](const TCommItemData& i) { return i.itemKind != 0; }),
                  static_cast<std::ptrdiff_t>(c.prizes));
        EXPECT_EQ(queued ? UI_LuckyBag::mPicIdList[0] : UI_LuckyBag::mPicId, c.picId);
        EXPECT_TRUE(GData::LuckyBagPrizeCache.empty()) << "a shown opening is not shown again";
    }
}

// An exchange for several lucky bags brings an opening for each: the presentation shows them all, in the order they
// came, and not only the first.
TEST_F(StoreMessagesTest, AnExchangeOfSeveralBagsShowsEveryOpeningInTheOrderTheyCame) {
    UI_Store::Inst()->Show(true);
    // The three openings differ only in their first parameter, 11, 12 and 13, which makes their
    // order visible.
    GData::LuckyBagPrizeCache = {Opening(0, 2, {Prize(6, 11, 1)}), Opening(0, 2, {Prize(6, 12, 1)}),
                                 Opening(0, 2, {Prize(6, 13, 1)})};
    wire::Writer w;
    w.u8(1).u16(908).u8(3);
    for (int i = 0; i < 3; ++i) Item(w, 8, 70, 1);
    Send(14, 18, w);
    EXPECT_EQ(BoxShown(), 0);
    ASSERT_TRUE(UI_LuckyBag::ExistAndVisible());
    std::vector<std::int32_t> shown;
    // The first bag may already have left the queue for the display. Then 11 is taken from
    // mBagContent and the queue adds 12 and 13. With all three still queued, the display is
    // skipped so that no bag is counted twice.
    if (UI_LuckyBag::mOpenState != UI_LuckyBag::EUILuckyBagState::None && UI_LuckyBag::mBagContentList.size() < 3)
        shown.push_back(UI_LuckyBag::mBagContent[0].Param(0));
    for (const std::vector<TCommItemData>& bag : UI_LuckyBag::mBagContentList) shown.push_back(bag[0].Param(0));
    EXPECT_EQ(shown, (std::vector<std::int32_t>{11, 12, 13}));
    EXPECT_TRUE(GData::LuckyBagPrizeCache.empty());
}

// The exchange box's button reads the store as it is when pressed: what arrived in between does not change it,
// a closed store shows no notice, and a newer box takes the button with it.
TEST_F(StoreMessagesTest, TheExchangeBoxButtonShowsTheLuckyBagNoticeOfTheStoreAsItIsWhenPressed) {
    UI_Store::Inst()->Show(true);
    UI_Store::Inst()->CurrentTargetItem = Prize(8, 60, 1);
    Send(14, 18, wire::Writer().u8(1).u16(905).u8(0));
    ASSERT_EQ(BoxShown(), 15036);
    Send(14, 19, wire::Writer().u16(1).u16(905).u32(100));  // a second message before the press
    PressOk();
    EXPECT_EQ(BoxShown(), 60134);

    CloseBox();
    // The selected item is still lucky bag 60, so only the closed store can keep the notice away.
    Send(14, 18, wire::Writer().u8(1).u16(905).u8(0));
    UI_Store::Inst()->Show(false);
    PressOk();
    EXPECT_EQ(BoxShown(), 0) << "the store was closed meanwhile";

    UI_Store::Inst()->Show(true);
    UI_Store::Inst()->CurrentTargetItem = Prize(6, 1, 1);
    Send(14, 18, wire::Writer().u8(1).u16(905).u8(0));
    PressOk();
    EXPECT_EQ(BoxShown(), 0) << "no lucky bag selected";

    UI_Store::Inst()->CurrentTargetItem = Prize(8, 60, 1);
    Send(14, 18, wire::Writer().u8(1).u16(905).u8(0));
    Send(14, 16, wire::Writer().u8(2).u16(880));  // a newer box replaces it, and its button
    ASSERT_EQ(BoxShown(), 15026);
    // The store is shown and a lucky bag is selected, so the notice 60134 would appear if the
    // exchange box's button action had outlived its box.
    PressOk();
    EXPECT_EQ(BoxShown(), 0);
}

}  // namespace
