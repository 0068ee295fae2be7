// The data side of the board's events: the server's event list as bytes (whole, cut short, repeated cells, kinds
// that are dropped), gathered items with the explore bonus and the supplies they change, and the stage clear's
// trailer of gathered items.

#include "packet/PacketData.h"
#include "stage/EvtBoardFixture.h"
#include "ui/frame/UI_Reward.h"

namespace MapEvtDataTest_cpp {

using stage_test::EvtBoardTest;
using Bytes = std::vector<std::uint8_t>;
const std::vector<std::string> kOpen = {".....", ".....", ".....", ".....", "....."};

class MapEvtDataTest : public EvtBoardTest {
public:
    // The bytes pass through a real PacketData, and the manager's own answer comes back: true when
    // the list was read to its end, false when the bytes ran out first.
    bool Read(const Bytes& bytes) {
        PacketData pd;
        pd.PushBytes(bytes);
        return mgr->ReadAdvEvtList(pd);
    }
    // Renders the event dictionary as "key:type" in its own iteration order, so the expected lists
    // also pin that order: first come, first listed. Narrowing the UTF-16 keys unit by unit loses
    // nothing, because they hold only digits and an underscore.
    std::vector<std::string> Kept() const {
        std::vector<std::string> out;
        for (const auto& [key, evt] : mgr->mAdvBlockEvtDic)
            out.push_back(std::string(key.begin(), key.end()) + ":" + std::to_string(evt.evtType));
        return out;
    }
};

// Common item rule: kind, then rarity and two ints for a kind other than 0.
Bytes Item(std::uint8_t kind, std::int32_t id, std::int32_t count) {
    // Rarity is fixed at 1 and both ints are written whatever the kind, so this helper cannot
    // build an item of kind 0, which is the kind byte alone.
    Bytes b{kind, 1};
    // Both ints go out low byte first: Item(6, 11, 3) becomes 06 01 0B 00 00 00 03 00 00 00.
    for (std::int32_t v : {id, count})
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    return b;
}
Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

TEST_F(MapEvtDataTest, TheEventListIsReadWholeOrNotAtAll) {
    const Bytes box = Cat({{1, 2, 4, 9}, Item(6, 11, 3)});
    // After cell (3, 3) and type 5 come charID 7 and battleID 31, two bytes each, with npcType 2
    // between them and moveRange 2 last.
    const Bytes monster = {3, 3, 5, 7, 0, 2, 31, 0, 2};
    const Bytes chance = Cat({{0, 4, 7, 0x34, 0x12, 1}, Item(4, 0, 5)});
    const Bytes choice = Cat({{4, 0, 8, 5, 0, 1, 0, 0}, Item(7, 13, 0), {2, 0, 1}, Item(6, 20, 1)});
    const Bytes pk = {2, 2, 6};
    const Bytes other = {1, 1, 3};
    // Shares cell (1, 2) with the box but has type 7, so the expected "1_2:4" shows that the
    // earlier event won. Its item is a lone kind byte 0.
    const Bytes again = {1, 2, 7, 1, 0, 0, 0};
    struct Case {
        const char* what;
        Bytes bytes;
        bool whole;
        std::vector<std::string> kept;
    };
    // In the first case the count byte 7 covers seven events, of which type 3 and the repeated
    // cell are dropped. In the cut case the five bytes of the third event stop right after 0x34
    // 0x12, so box and monster, although complete, must not reach the board either.
    const std::vector<Case> cases = {
        {"every kind, in order, the first of a cell kept and other kinds dropped",
         Cat({{7}, box, monster, chance, choice, pk, other, again}),
         true,
         {"1_2:4", "3_3:5", "0_4:7", "4_0:8", "2_2:6"}},
        {"an empty list still resets the board", {0}, true, {}},
        {"a list cut inside its third event leaves the board as it was",
         Cat({{3}, box, monster, Bytes(chance.begin(), chance.begin() + 5)}),
         false,
         {"9_9:4"}},
        {"no count at all", {}, false, {"9_9:4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Play(kOpen, {{0, 0}, {4, 4}});
        // The key 9_9 lies off the 5 by 5 board and in none of the lists, so finding it afterwards
        // means the dictionary was left alone. The empty gathered item serves the same purpose for
        // the static list.
        mgr->mAdvBlockEvtDic.emplace(u"9_9", Box(6, 1, 1));
        GStageAdvMgr::mItemGotList.push_back({});
        EXPECT_EQ(Read(c.bytes), c.whole);
        EXPECT_EQ(Kept(), c.kept);
        EXPECT_EQ(GStageAdvMgr::mItemGotList.empty(), c.whole) << "a whole list resets the gathered items";
        // Only the first case keeps five events. The guard matters because at() throws for a key
        // that is missing.
        if (c.kept.size() == 5u) {
            const TClientBlockEvt& m = mgr->mAdvBlockEvtDic.at(u"3_3");
            EXPECT_EQ(m.battleData.charID, 7);
            EXPECT_EQ(m.battleData.npcType, 2);
            EXPECT_EQ(m.battleData.battleID, 31);
            EXPECT_EQ(m.battleData.moveRange, 2);
            const TClientBlockEvt& ch = mgr->mAdvBlockEvtDic.at(u"0_4");
            EXPECT_EQ(ch.praVal1, 0x1234);
            EXPECT_EQ(ch.praVal2, 1);
            EXPECT_EQ(ch.itemDataAy[0].rewardItem.itemPraAy[1], 5);
            const TClientBlockEvt& sel = mgr->mAdvBlockEvtDic.at(u"4_0");
            ASSERT_EQ(sel.itemDataAy.size(), 2u);
            EXPECT_EQ(sel.itemDataAy[1].praID, 2);
            EXPECT_EQ(sel.itemDataAy[1].isAdd, 1);
            EXPECT_EQ(sel.itemDataAy[1].rewardItem.itemPraAy[0], 20);
        }
        // Static stage data outlives the manager object, so both are cleared before the next case
        // plays its own board.
        engine::scene::destroyImmediate(&mgr->object());
        GStageMgr::mStageStepData = TStageStepData{};
    }
}

TEST_F(MapEvtDataTest, GatheredItemsCountTheBonusAndSuppliesAreNeverListed) {
    Play(kOpen, {{0, 0}, {4, 4}});
    mgr->mExploreBonus = 2;
    GStageAdvMgr::mResNow = {10, 20};
    TCommItemData water;
    water.itemKind = 4;
    water.itemPraAy = {1, 30};
    // For a supply (kind 4) the first value picks the entry of mResNow and the second is the
    // amount. With false as the last argument it is taken away: 20 less 30 stops at 0.
    mgr->AddGotItem(1, 1, water, -1, -1, false);
    EXPECT_EQ(GStageAdvMgr::mResNow, (std::array<std::int32_t, 2>{10, 0}));
    EXPECT_EQ(mgr->mOldResAy, (std::array<std::int32_t, 2>{10, 20})) << "the amounts before the change";
    water.itemPraAy = {2, 30};
    mgr->AddGotItem(1, 1, water, -1, -1, true);
    EXPECT_EQ(GStageAdvMgr::mResNow, (std::array<std::int32_t, 2>{10, 0})) << "no such resource";
    EXPECT_TRUE(GStageAdvMgr::mItemGotList.empty());

    TCommItemData box;
    box.itemKind = 6;
    box.itemPraAy = {11, 3};
    mgr->AddGotItem(4, 7, box, -1, -1, false);
    ASSERT_EQ(GStageAdvMgr::mItemGotList.size(), 1u);
    EXPECT_EQ(GStageAdvMgr::mItemGotList[0].itemReward.itemPraAy[1], 6);

    // The runner's GetCommItem step shows the counted amount too.
    mgr->ClearProcEvtList();
    // The arguments are event index 12, a 0, then the item: kind 6, rarity 1, id 11, count 3. The
    // bonus of 2 turns that count into 6.
    mgr->AddProc(1011, 12, 0, 6, 1, 11, 3);
    GStageAdvMgr::DoProcEvt();
    EXPECT_EQ(UI_Reward::mReward1().itemPraAy[1], 6);
    EXPECT_EQ(GStageAdvMgr::mItemGotList.back().evtIdx, 12);

    // One box item at (4, 7), one basic event item of event 12, option 2 of a choice at (5, 2).
    mgr->mPlayer->SetNowPos(5, 2);
    TEvtItemData option;
    option.rewardItem = box;
    mgr->AddGotItemFromSel(option, 1);
    PacketData pd;
    GStageAdvMgr::PushItemGotMsg(pd);
    // Three groups, each led by its count byte: 01 with 04 07, 01 with 0D 00, 01 with 05 02 02.
    // Event 12 is sent as 13 and option index 1 as 2, both one above the index.
    EXPECT_EQ(Bytes(pd.Data().begin(), pd.Data().begin() + pd.Size()),
              (Bytes{0x01, 0x04, 0x07, 0x01, 0x0D, 0x00, 0x01, 0x05, 0x02, 0x02}));
}

TEST_F(MapEvtDataTest, AGroupPastItsCountByteIsCutAndLogged) {
    Play(kOpen, {{0, 0}, {4, 4}});
    TCommItemData item;
    item.itemKind = 6;
    item.itemPraAy = {1, 1};
    // All 300 share one cell and are still listed one by one; nothing is merged.
    for (int i = 0; i < 300; ++i) mgr->AddGotItem(1, 1, item, -1, -1, true);
    PacketData pd;
    GStageAdvMgr::PushItemGotMsg(pd);
    // A count byte, 255 cells of two bytes, and a zero count for each of the two empty groups: 1 +
    // 510 + 1 + 1 = 513.
    EXPECT_EQ(pd.Size(), 1 + 255 * 2 + 1 + 1);
    EXPECT_EQ(pd.Data()[0], 255);
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Error, "45 of 300 left out"));
}

TEST_F(MapEvtDataTest, ACarriedItemIsUsedOnlyFromTheBagAndPlaysItsEffectWhenTaken) {
    Play(kOpen, {{0, 0}, {4, 4}});
    TItemData noCard;
    noCard.ItemId = 20010;
    TItemData supply;
    supply.ItemId = 20011;
    supply.Index = 3005;
    GData::PlayerItemBag = {noCard, supply};
    // The argument is a position in the bag, not an item id: 5 lies past the two entries, and 0
    // reaches noCard, whose Index was never set.
    GStageAdvMgr::SendUseItem(5);
    GStageAdvMgr::SendUseItem(0);
    EXPECT_EQ(mgr->mUseItemID, 0) << "nothing out of the bag, nothing without a card index";
    GStageAdvMgr::SendUseItem(1);
    EXPECT_EQ(mgr->mUseItemID, 20011);

    TSpItem sp;
    sp.itemID = 20011;
    sp.skillEffID = GStageAdvMgr::kEffAddRes;
    sp.skillPar[0] = 4;
    sp.skillPar[1] = 6;
    // Filed under the id that mUseItemID holds, so the accepted answer can find the effect. Its
    // parameters 4 and 6 raise {1, 2} to {5, 8}.
    GData::mSpItemDic[20011] = sp;
    GStageAdvMgr::mResNow = {1, 2};
    GStageAdvMgr::ReceiveUseItem(false);
    EXPECT_EQ(GStageAdvMgr::mResNow, (std::array<std::int32_t, 2>{1, 2})) << "a refusal changes nothing";
    // Cleared so that the count of "player turn" below covers only what the accepted answer sets
    // off.
    t.log().clear();
    GStageAdvMgr::ReceiveUseItem(true);
    EXPECT_EQ(GStageAdvMgr::mResNow, (std::array<std::int32_t, 2>{5, 8}));
    t.stepFor(1.5f);
    EXPECT_EQ(Logged("player turn"), 1u) << "the gain ends in the player's turn";
    EXPECT_EQ(mgr->mUseItemID, 20011) << "kept until the next use";
}

}  // namespace MapEvtDataTest_cpp
