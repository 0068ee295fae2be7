// The board's save file: its bytes field by field with the roll-back of a move under way, a board cut off mid-map
// rebuilt from it on the real content, and a damaged file refused field by field without building half a board.

#include "app/FrameTaskManager.h"
#include "battle/BattleMemory.h"
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "data/GPlayerPrefs.h"
#include "engine/io/Files.h"
#include "engine/scene/World.h"
#include "engine/testkit/TestEngine.h"
#include "engine/widgets/Sprite.h"
#include "packet/PacketData.h"
#include "present/ModelAnimController.h"
#include "stage/Com_StageMap.h"
#include "stage/EvtBoardFixture.h"
#include "stage/GStageAdvMgr.h"
#include "stage/GStageMgr.h"
#include "stage/SaveStops.h"
#include "support/stage/StageMapBuilder.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/explore/UI_Explore.h"
#include "ui/frame/QuickLoadingEff.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace StageSaveMapTest_cpp {

using Bytes = std::vector<std::uint8_t>;
using State = GStageMgr::EStageSaveState;

// The board tests share these two header values. The four bytes of the player id all differ, so
// the expected file bytes 04 03 02 01 also pin the byte order: the lowest byte comes first.
constexpr std::int32_t kStage = 7;
constexpr std::uint32_t kPlayer = 0x01020304;

// The left side is taken by value and grows, so a chain such as Head() + Player() + Walked() joins
// the sections in file order and leaves the parts themselves unchanged.
Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Copies the first Size() bytes out of the packet. The copy matters where the packet is a
// temporary, as in BodyOf(*readSealed(...)): the packet is gone after that statement while the
// bytes are still compared later.
Bytes BodyOf(const PacketData& pd) {
    const auto d = pd.Data().first(static_cast<std::size_t>(pd.Size()));
    return {d.begin(), d.end()};
}

// A reward with a kind other than 0 takes ten bytes in the file: kind, rarity and two 4-byte
// values. Item(6, 1, 12, 3) becomes 6, 1, 12 0 0 0, 3 0 0 0.
TCommItemData Item(std::uint8_t kind, std::uint8_t rarity, std::int32_t a, std::int32_t b) {
    TCommItemData item;
    item.itemKind = kind;
    item.itemRarity = rarity;
    item.itemPraAy = {a, b};
    return item;
}

// The single item slot stays at its default, so the file holds just one 0 byte for the reward.
// This covers the short form of an item, against the ten bytes of a filled one.
TClientBlockEvt Chance(std::int32_t p1, std::int32_t p2) {
    TClientBlockEvt e;
    e.evtType = static_cast<std::uint8_t>(EStageEvtKind::Chance);
    e.praVal1 = p1;
    e.praVal2 = p2;
    e.SetItemDataAy(1);
    return e;
}

// The two choices differ on purpose: the first has a reward and takes 3 + 10 bytes, the second has
// none and takes 3 + 1. A reader that assumed one fixed item length would lose its place after
// this component.
TClientBlockEvt SelChance(std::int32_t p1) {
    TClientBlockEvt e;
    e.evtType = static_cast<std::uint8_t>(EStageEvtKind::SelChance);
    e.praVal1 = p1;
    e.SetItemDataAy(2);
    e.itemDataAy[0] = {40, 1, Item(6, 2, 7, 1)};
    e.itemDataAy[1] = {41, 0, {}};
    return e;
}

// The values are picked to be seen in the bytes: 301 is written as 2D 01 0 0, 2004 as D4 07 0 0,
// and the selection index of -1 as four FF bytes.
TStageBuff Buff() {
    TStageBuff b;
    b.mBuffSkillID = 301;
    b.mSkillEffID = 2004;
    b.mNowTurn = 1;
    b.mMaxTurn = 3;
    b.mSelIdx = -1;
    b.posX = 2;
    b.posY = 2;
    return b;
}

// Sets the static stage values that a save writes and a resume compares with, such as the player
// id and the stage id. Tests call it again before a further read or save, since an ended resume or
// an earlier round may have changed them.
void StageUnderWay() {
    GData::mPlayerLoginInfo.playerID = kPlayer;
    GData::mPlayerLoginInfo.serverGroupID = 3;
    GData::mNowStoryStageID = 5;
    GStageMgr::StageID = kStage;
    GStageMgr::mStageData.stageID = kStage;
    GStageMgr::mStageStep = 1;
    GStageMgr::mStageSN = 0x99;
    GStageMgr::mIsStageOver = false;
    GStageMgr::mNowInBattle = false;
    GStageMgr::mBattleWinLose = 0;
}

// Undoes what would leak into the next test, because these values are static. The unfinished-stage
// key is cleared too, or a later test would find a resume on offer that it never saved.
void StageGone() {
    GStageMgr::StageID = 0;
    GStageMgr::mNowInAdvMap = false;
    GStageMgr::mBattleWinLose = 0;
    GStageMgr::mProcEvtList.clear();
    GPlayerPrefs::UnFinishStageID(0);
}

// ---- the bytes, on a bare board placed by hand ----

class StageMapBytesTest : public stage_test::EvtBoardTest {
protected:
    // Places by hand one example of each kind of entry the map file can hold here: step components
    // by id, server events with their content, an NPC of each sort, walked cells, an item and a
    // buff. The expected byte sections below repeat these values, so a change here needs the same
    // change there.
    void SetUp() override {
        EvtBoardTest::SetUp();
        StageUnderWay();
        GStageAdvMgr& m = Play({"....", "....", "...."}, {{0, 0}, {3, 2}}, 1, true);
        m.mNowMainEvtIdx = 1;
        m.mNowTurn = 0;
        m.mNowNpcIdx = -1;
        m.mNowTrigType = EStageEvtCmpType::None;
        AddComp(EStageEvtCmpType::RewardBox, 3, 0, true);  // id 100
        AddComp(EStageEvtCmpType::Npc, 3, 1, true);        // id 101
        TClientBlockEvt box = Box(6, 12, 3);
        box.itemDataAy[0].rewardItem.itemRarity = 1;
        box.praVal1 = 3;
        AddBlockEvt(0, 2, box);
        AddBlockEvt(1, 2, Chance(5, 2));
        AddBlockEvt(2, 2, SelChance(9));
        TClientBlockEvt monster = Monster(11);
        monster.battleData.charID = 9;
        monster.battleData.npcType = 1;
        monster.battleData.moveRange = 3;
        AddBlockEvt(0, 1, monster);
        // Cells walked while the board was set up are dropped first, so that the saved list holds
        // exactly these three, in this order.
        m.mWalkedListDic.clear();
        for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 1}}) m.AddWalkedPos(x, y);
        GStageAdvMgr::mItemGotList = {TStageGotReward{3, 0, 2, -1, Item(6, 1, 12, 3)}};
        GStageAdvMgr::mBuffList = {Buff()};
        // The player stepped from (1, 1) to (2, 1), paid the move and then found water.
        m.mPlayer->SetPos(1, 1, 0);
        // After this walk the previous cell is (1, 1) and the present one (2, 1). The amounts then
        // go from 10, 8 to 9, 6 for the paid move and to 12, 6 for the find, so a rolled-back save
        // must show (1, 1) with 9, 6.
        m.mPlayer->WalkTo(2, 1, nullptr);
        GStageAdvMgr::mResNow = {10, 8};
        m.CheckedAddRes(-1, -2, false);
        m.CheckedAddRes(3, 0, false);
        GStageMgr::mNowInAdvMap = true;
    }
    void TearDown() override {
        StageGone();
        EvtBoardTest::TearDown();
    }

    // The header takes 22 bytes: player id at 0, stage id at 4, state at 8, main event index at 9,
    // turn at 13, NPC index at 17 and trigger type at 21. The NPC index of -1 gives the four FF
    // bytes.
    static Bytes Head(std::uint8_t state, std::uint8_t turn) {
        return {0x04, 0x03, 0x02, 0x01, 0x07, 0, 0,    0,    state, 0x01, 0,
                0,    0,    turn, 0,    0,    0, 0xFF, 0xFF, 0xFF,  0xFF, 0x00};
    }
    // Twelve bytes: the previous cell, the present cell, then the two amounts in 4 bytes each. The
    // previous cell is (1, 1) in every expectation, whether or not the move is rolled back; just
    // the second pair changes.
    static Bytes Player(std::uint8_t x, std::uint8_t y, std::uint8_t food, std::uint8_t water) {
        return {0x01, 0x01, x, y, food, 0, 0, 0, water, 0, 0, 0};
    }
    // A 2-byte count, then two 4-byte numbers per cell: 2 + 3 * 8 = 26 bytes. Cells are wider here
    // than the one-byte coordinates used in the other sections.
    static Bytes Walked() { return {0x03, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0}; }
    // Each entry opens with a type byte. Type 0 is a component of the step, for which the id is
    // enough; the other types carry their cell and a body whose length depends on the type and on
    // whether a reward is present. The whole section takes 48 bytes.
    static Bytes Comps() {
        return {0x04, 0,                                          // C
                0x00, 0x64, 0,                                    // the step's chest, id 100
                0x04, 0,    2, 3, 6, 1, 12, 0, 0, 0, 3, 0, 0, 0,  // box: count, reward
                0x07, 1,    2, 5, 0, 2, 0,                        // chance: 5, 2, no reward
                0x08, 2,    2, 9, 0,                              // choice: 9, then two items
                40,   0,    1, 6, 2, 7, 0,  0, 0, 1, 0, 0, 0, 41, 0, 0, 0};
    }
    // The count is a single byte here, not two as in the other lists. An entry starts with two
    // cells, the earlier one and the one the NPC is saved on; the parameters set the monster's
    // second pair, the one a roll-back changes.
    static Bytes Npcs(std::uint8_t monsterX, std::uint8_t monsterY) {
        return {0x02,                                                         // K
                0,    0, 3,        1,        1, 0x00, 0x65, 0,                // the step's NPC, id 101
                0,    0, monsterX, monsterY, 1, 0x05, 9,    0, 1, 11, 0, 3};  // a monster's battle data
    }
    // Three lists follow one another, each with its own 2-byte count. The empty debuff list still
    // writes its count, so a reader finds the pending events right behind it.
    static Bytes Lists() {
        return {0x01, 0, 3,    0,    2, 0, 0,    0,    0xFF, 0xFF, 0xFF, 0xFF, 6,    1,    12,   0,    0, 0,
                3,    0, 0,    0,                                                                             // items
                0x01, 0, 0x2D, 0x01, 0, 0, 0xD4, 0x07, 0,    0,    1,    3,    0xFF, 0xFF, 0xFF, 0xFF, 2, 2,  // buffs
                0x00, 0};                                                                                     // debuffs
    }
};

TEST_F(StageMapBytesTest, TheMapFileHoldsTheBoardFieldByField) {
    // State 3 on the player's turn after a move: the player stands where it came from, with the amounts from
    // before the last add (the water found), and no pending events are kept.
    const Bytes three = Head(3, 0) + Player(1, 1, 9, 6) + Walked() + Comps() + Npcs(0, 1) + Lists() + Bytes{0, 0};
    // This save must leave the live board as it is: the state 5 save below starts from the same
    // board and expects the player on (2, 1) with 12, 6 again.
    EXPECT_EQ(BodyOf(mgr->SaveStageAdvBody(3)), three);

    // State 5: nothing is rolled back; the map's events from the index on and the outcome follow.
    mgr->mProcEvtList = {TProcEvt{4, 1, 0, {}}, TProcEvt{7, 0, 0, Item(6, 1, 12, 3)}};
    // With the index on the second of two events, the first counts as done and is left out. The
    // file gets a count of 1, the event of type 7 with its item, and then the outcome byte.
    mgr->mNowProcEvtIdx = 1;
    GStageMgr::mBattleWinLose = 1;
    const Bytes five = Head(5, 0) + Player(2, 1, 12, 6) + Walked() + Comps() + Npcs(0, 1) + Lists() +
                       Bytes{1, 0, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6, 1, 12, 0, 0, 0, 3, 0, 0, 0} + Bytes{1};
    EXPECT_EQ(BodyOf(mgr->SaveStageAdvBody(5)), five);
    // The index now equals the length of the list. The body must end in the two bytes of a zero
    // count; an outcome written after it would make the last two bytes 0, 1.
    mgr->mNowProcEvtIdx = 2;
    const Bytes body = BodyOf(mgr->SaveStageAdvBody(4));
    ASSERT_GE(body.size(), 2u);
    EXPECT_EQ((Bytes{body.end() - 2, body.end()}), (Bytes{0, 0})) << "no event left: none kept, no outcome";

    // Without a map the file holds a lone 0; the stage's save writes the map's file with the stage's state.
    GStageMgr::mNowInAdvMap = false;
    GStageAdvMgr::SaveStageAdvData(3);
    std::optional<PacketData> none = BattleMemory::readSealed(GStageMgr::kStageMapSaveFile);
    ASSERT_TRUE(none.has_value());
    EXPECT_EQ(BodyOf(*none), (Bytes{0, 0, 0, 0}));
    GStageMgr::mNowInAdvMap = true;
    GStageMgr::mBattleWinLose = 0;
    // With a map, no battle under way and no outcome, the stage's save picks state 3 by itself, so
    // the sealed file must match the first expected body byte for byte.
    GStageMgr::ChkSaveStage();
    std::optional<PacketData> file = BattleMemory::readSealed(GStageMgr::kStageMapSaveFile);
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(BodyOf(*file), three);
    EXPECT_EQ(GPlayerPrefs::UnFinishStageID(), kStage);
}

// The monster counts as moved in all rows, while turn, state and the player's flag vary. A save
// that rolled back whoever has moved, without looking at the turn, would fail the first and the
// third row.
TEST_F(StageMapBytesTest, OnlyAMoveOfTheSideWhoseTurnItIsIsRolledBack) {
    Com_StageEvtChar& monster = *mgr->mEvtNpcList[1];
    monster.IsMoved(true);
    struct Row {
        const char* name;
        std::uint8_t state;
        std::int32_t turn;
        bool playerMoved;
        Bytes player;
        Bytes monster;  // its cell
    };
    const std::vector<Row> rows = {
        {"player's turn, moved", 3, 0, true, Player(1, 1, 9, 6), {0, 1}},
        {"player's turn, not moved", 3, 0, false, Player(2, 1, 12, 6), {0, 1}},
        {"NPCs' turn: the moved NPC goes back", 3, 1, true, Player(2, 1, 12, 6), {0, 0}},
        {"in a battle nothing goes back", 4, 1, true, Player(2, 1, 12, 6), {0, 1}},
        {"after a battle nothing goes back", 4, 0, true, Player(2, 1, 12, 6), {0, 1}},
    };
    constexpr std::size_t kPlayerAt = 22;
    // The sections before the monster's cell add up to 22 + 12 + 26 + 48 = 108. The NPC count, the
    // step's NPC and the monster's earlier cell add 1 + 8 + 2, so its saved cell starts at 119.
    const std::size_t monsterAt = kPlayerAt + Player(0, 0, 0, 0).size() + Walked().size() + Comps().size() + 1 + 8 + 2;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The rows run on one board. That works because a roll-back touches the written bytes
        // alone: the second row still finds the player on (2, 1) after the first saved it on (1,
        // 1).
        mgr->mNowTurn = r.turn;
        mgr->mPlayer->IsMoved(r.playerMoved);
        const Bytes body = BodyOf(mgr->SaveStageAdvBody(r.state));
        ASSERT_GT(body.size(), monsterAt + 2);
        EXPECT_EQ((Bytes{body.begin() + kPlayerAt, body.begin() + kPlayerAt + 12}), r.player);
        EXPECT_EQ((Bytes{body.begin() + monsterAt, body.begin() + monsterAt + 2}), r.monster);
    }
}

// ---- the rebuild, on the real content ----

TStageEvtComp StepComp(std::uint8_t type, std::uint8_t x, std::uint8_t y, std::vector<std::uint16_t> params = {}) {
    // Builds a component with one state that refers to block event 0, so a test names just the
    // type, the cell and the parameters. Ids follow the order in the step's list: the fixture's
    // NPC gets 100 and its chest 101.
    TStageEvtComp c;
    c.compType = type;
    c.posX = x;
    c.posY = y;
    c.blockFlag = 3;
    c.praValAy.assign(params.begin(), params.end());
    TStageEvtState state;
    state.blockEvtIdxAy.push_back({0});
    c.compStateAy.push_back(state);
    return c;
}

// Where the NPC count stands: past the walked cells and the components, each body by its type.
std::size_t NpcCountAt(const Bytes& b) {
    // An item without a kind is one byte long, any other is ten. The lambda takes the item's
    // position and returns the one just behind it.
    const auto item = [&b](std::size_t at) { return b[at] == 0 ? at + 1 : at + 10; };
    // Header, player and walked count take 22 + 12 + 2 = 36 bytes. The count itself is read from
    // bytes 34 and 35, low byte first; with three walked cells the components start at 36 + 24 =
    // 60.
    std::size_t at = 36 + 8 * static_cast<std::size_t>(b[34] | b[35] << 8);
    const std::size_t count = b[at] | b[at + 1] << 8;
    at += 2;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t type = b[at++];
        // A step component has a 2-byte id and no cell or body, so the rest of the loop must not
        // run for it.
        if (type == 0) {
            at += 2;
            continue;
        }
        at += 2;
        if (type == 4) at = item(at + 1);
        if (type == 7) at = item(at + 3);
        // A choice has a 2-byte value and then exactly two entries, each with three bytes in front
        // of its item. The item's length has to be looked up for each of them, since one may be
        // empty and the other filled.
        if (type == 8) {
            at += 2;
            for (int k = 0; k < 2; ++k) at = item(at + 3);
        }
    }
    return at;
}

// Runs save and resume on a board that the real load has built, in contrast to the bare board
// above. SetUp brings a 5 x 5 map to the point where the player can act; a test then saves, calls
// Restart() to drop the board, and reads the files back through the stage's own entry points. The
// rebuild runs as frame work, so a test has to step the engine before it looks at the result.
class StageMapResumeTest : public ::testing::Test {
protected:
    void SetUp() override {
        GData::ResetStore();
        ui_test::InstallLayouts(t);
        support::stagemap::MapSketch sketch;
        // The map id has to agree with three other places: the file name SMAP00004, the step's
        // first argument and the LoadAdv call.
        sketch.mapID = 4;
        sketch.rows.assign(5, std::string(5, '.'));
        support::stagemap::InstallFiles(t, {{"SMAP00004", support::stagemap::SmapBytes(sketch)}});
        // An NPC at (3, 3) without a character row, a chest at (0, 3).
        GStageMgr::mStageStepData =
            support::stagemap::Step(4, {{0, 0}, {4, 2}, {4, 4}}, {StepComp(2, 3, 3, {0, 0, 2}), StepComp(3, 0, 3)});
        FrameTaskManager::StartFrameTaskEx(GStageAdvMgr::Init());
        t.stepUntil([] { return GStageAdvMgr::Inst() != nullptr; }, 50);
        mgr = GStageAdvMgr::Inst();
        ASSERT_NE(mgr, nullptr);
        StageUnderWay();
        TClientBlockEvt box;
        box.evtType = static_cast<std::uint8_t>(EStageEvtKind::RewardBox);
        box.praVal1 = 2;
        box.SetItemDataAy(1);
        box.itemDataAy[0].rewardItem = Item(6, 1, 12, 3);
        TClientBlockEvt monster;
        monster.evtType = static_cast<std::uint8_t>(EStageEvtKind::Monster);
        monster.battleData.battleID = 11;
        monster.battleData.moveRange = 2;
        // Keys are the column and the row joined by an underscore: 4_3 is the box that is later
        // looked up with GetCompByPos(4, 3). The entries must be in place before LoadAdv, which
        // turns them into components and NPCs.
        mgr->mAdvBlockEvtDic.emplace(u"4_3", box);
        mgr->mAdvBlockEvtDic.emplace(u"2_4", Chance(5, 2));
        mgr->mAdvBlockEvtDic.emplace(u"3_0", SelChance(9));
        mgr->mAdvBlockEvtDic.emplace(u"4_1", monster);
        FrameTaskManager::StartFrameTaskEx(GStageAdvMgr::LoadAdv(4, 1, false));
        ASSERT_TRUE(t.stepUntil([] { return Playable(); }, 600)) << t.log().dump();
    }
    // The board is destroyed while the engine is still there, since t is a member and goes after
    // TearDown. The null check covers a SetUp that failed before the manager existed.
    void TearDown() override {
        StageGone();
        if (GStageAdvMgr* m = GStageAdvMgr::Inst()) engine::scene::destroyImmediate(&m->object());
        GStageAdvMgr::mInst = nullptr;
        GStageMgr::mStageStepData = TStageStepData{};
        GData::ResetStore();
    }

    static bool Playable() {
        // The order of the tests matters: the manager is checked before its map is used, and the
        // explore screen must exist before IsLocked() is asked of it.
        const GStageAdvMgr* m = GStageAdvMgr::Inst();
        return GStageMgr::mNowInAdvMap && m && m->mStageMap->Visible() && UI_Explore::ExistAndVisible() &&
               !UI_Explore::Inst()->IsLocked() && !QuickLoadingEff::NowIsLoading();
    }

    // The player takes a step with a model of its own, so that the move can be seen and rolled back.
    void PlayerSteps() {
        Com_StageEvtChar& player = *mgr->mPlayer;
        // The model is made once and hangs below the board's pan parent; a second call on the same
        // board uses the one already attached.
        if (!player.CharCtrl()) {
            engine::SceneObject* body =
                engine::scene::createObject("body", &mgr->mStageMap->PanParentTrans()->object());
            player.AttachModel(body->addComponent<ModelAnimController>());
        }
        player.SetPos(0, 0, 0);
        player.WalkTo(1, 0, nullptr);
        mgr->AddWalkedPos(1, 0);
        // Set after the walk, so the last add is the price of this step. The board then holds 18
        // and 19, while a save on the player's turn has to write 20 and 20 with the player back on
        // (0, 0).
        GStageAdvMgr::mResNow = {20, 20};
        mgr->CheckedAddRes(-2, -1, false);
    }

    // The app is gone: the board and every value of the map are dropped, as after a restart.
    void Restart() {
        // Calls still waiting on the manager are cancelled before the board goes, or they could
        // run against a board that has been unloaded.
        mgr->cancelInvoke();
        mgr->mStageMap->UnLoadStageMap();
        mgr->Clear();
        // Turn 5 and event index 0 are deliberately not the saved values. The resume has to bring
        // back 0 and 1, so a test notices if either was simply left alone.
        mgr->mNowTurn = 5;
        mgr->mNowMainEvtIdx = 0;
        GStageMgr::mNowInAdvMap = false;
        t.step(2);
    }

    engine::testkit::TestEngine t;
    GStageAdvMgr* mgr = nullptr;
};

TEST_F(StageMapResumeTest, ABoardPausedMidMapComesBackOnThePlayersTurn) {
    PlayerSteps();
    GStageAdvMgr::mItemGotList = {TStageGotReward{4, 3, 0, -1, Item(6, 1, 12, 3)}};
    GStageAdvMgr::mBuffList = {Buff()};
    // The monster is shown before the save, so its visibility after the resume has to come from
    // the file.
    mgr->mEvtNpcList[1]->Visible(true);
    bool clearKey = false;
    ASSERT_EQ(GStageMgr::SaveState(clearKey), State::AdvMap);
    GStageMgr::ChkSaveStage();
    const Bytes saved = BodyOf(*BattleMemory::readSealed(GStageMgr::kStageMapSaveFile));
    const std::size_t walked = mgr->mWalkedListDic.size();

    Restart();
    ASSERT_FALSE(GStageAdvMgr::HasAdvMap());
    // A true result means that the files were accepted and the rebuild has begun. The board itself
    // is ready only after the steps below.
    ASSERT_TRUE(GStageMgr::ReadStageData()) << t.log().dump();
    EXPECT_EQ(GPlayerPrefs::UnFinishStageID(), 0) << "a resume is offered once";
    ASSERT_TRUE(t.stepUntil([] { return Playable(); }, 600)) << t.log().dump();

    // The player is back where it stood before the step, with what it held then, and it is its turn.
    EXPECT_EQ(mgr->mPlayer->NowPos(), (TPoint{0, 0}));
    EXPECT_EQ(GStageAdvMgr::mResNow, (std::array<std::int32_t, 2>{20, 20}));
    EXPECT_EQ(mgr->mNowTurn, 0);
    EXPECT_EQ(mgr->mNowMainEvtIdx, 1);
    EXPECT_FALSE(mgr->mPlayer->IsMoved());
    EXPECT_EQ(mgr->mWalkedListDic.size(), walked);
    // The roll-back covers the cell and the amounts, not the walked list: (1, 0) stays walked
    // although the player stands on (0, 0) again, and its cover stays transparent.
    EXPECT_TRUE(mgr->ChkWalkedPos(1, 0));
    EXPECT_FLOAT_EQ(mgr->mStageMap->GetBlockEvtImg(1, 0)->imgBlock->alpha(), 0.0f);
    // Components: the step's by id, the server's with their kind, cell and items, numbered from 200.
    ASSERT_NE(mgr->GetCompByPos(0, 3), nullptr);
    EXPECT_EQ(mgr->GetCompByPos(0, 3)->ID(), 101);
    const Com_StageEvtComp* choice = mgr->GetCompByPos(3, 0);
    ASSERT_NE(choice, nullptr);
    EXPECT_GE(choice->ID(), 200);
    EXPECT_EQ(choice->BlkEvt().evtType, static_cast<std::uint8_t>(EStageEvtKind::SelChance));
    ASSERT_EQ(choice->BlkEvt().itemDataAy.size(), 2u);
    EXPECT_EQ(choice->BlkEvt().itemDataAy[0].praID, 40);
    EXPECT_EQ(choice->BlkEvt().itemDataAy[0].rewardItem, Item(6, 2, 7, 1));
    EXPECT_EQ(choice->BlkEvt().itemDataAy[1].praID, 41);
    EXPECT_EQ(mgr->GetCompByPos(4, 3)->BlkEvt().itemDataAy.at(0).rewardItem, Item(6, 1, 12, 3));
    // NPCs: the step's keeps its id; the server's monster gets the id a fresh load gives, below none a script uses.
    ASSERT_EQ(mgr->mEvtNpcList.size(), 2u);
    EXPECT_EQ(mgr->mEvtNpcList[0]->ID(), 100);
    EXPECT_EQ(mgr->mEvtNpcList[0]->NowPos(), (TPoint{3, 3}));
    EXPECT_EQ(mgr->mEvtNpcList[1]->ID(), 200);
    EXPECT_EQ(mgr->mEvtNpcList[1]->NowPos(), (TPoint{4, 1}));
    EXPECT_TRUE(mgr->mEvtNpcList[1]->Visible());
    EXPECT_EQ(mgr->mEvtNpcList[1]->BlkEvt().battleData.battleID, 11);
    EXPECT_EQ(GStageAdvMgr::mItemGotList.size(), 1u);
    ASSERT_EQ(GStageAdvMgr::mBuffList.size(), 1u);
    EXPECT_EQ(GStageAdvMgr::mBuffList[0].mSkillEffID, 2004);
    // Saved again as it stands, the board gives the same file.
    EXPECT_EQ(BodyOf(mgr->SaveStageAdvBody(3)), saved);
}

// A save cut off between its two files leaves the new board beside the last save's stage: the pair is refused,
// and the refusal changes nothing the stage holds, its key included.
TEST_F(StageMapResumeTest, ABoardSaveOfAnotherSaveIsRefusedBeforeAnythingChanges) {
    PlayerSteps();
    GStageAdvMgr::mBuffList.clear();
    GStageMgr::ChkSaveStage();
    const std::string stageFile = BattleMemory::savePath(GStageMgr::kStageSaveFile);
    // The bytes of the first stage file are kept, a second save with a buff replaces both files,
    // and then the old stage file is put back. What remains is the board of the second save beside
    // the stage of the first.
    const std::vector<std::uint8_t> earlierStage = engine::io::readAll(stageFile).value_or(std::vector<std::uint8_t>{});
    ASSERT_FALSE(earlierStage.empty());
    GStageAdvMgr::mBuffList = {Buff()};
    GStageMgr::ChkSaveStage();
    ASSERT_TRUE(engine::io::writeAll(stageFile, earlierStage));

    Restart();
    // These two values are set after the restart as markers. If the read stored any of its stage
    // data before it compared the two files, the friend card or the event list would no longer
    // match.
    const std::int32_t friendCard = GData::mTeamUseFriendCardID = 1234;
    const std::vector<TProcEvt> events = mgr->mProcEvtList = {TProcEvt{3, 11, 0, {}}};
    // Emptied here, so that the warning found below can only come from this read.
    t.log().clear();
    EXPECT_FALSE(GStageMgr::ReadStageData());
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Warning, "the map save is not this save's")) << t.log().dump();
    EXPECT_EQ(GPlayerPrefs::UnFinishStageID(), kStage) << "the key stays";
    EXPECT_EQ(GData::mTeamUseFriendCardID, friendCard);
    ASSERT_EQ(mgr->mProcEvtList.size(), events.size());
    EXPECT_EQ(mgr->mProcEvtList[0].procPra1, 11);
}

// A kill anywhere in a save of the board leaves the board and the stage file of one save with the keys that name
// them: the resume comes back to the save before or to the new one, never refuses the pair. A board is one step,
// so both saves have the same keys: the new one counts from its stage file on.
TEST_F(StageMapResumeTest, ABoardSaveCutOffAtAnyPointResumesOneWholeSave) {
    using Step = GStageMgr::ESaveStep;
    const std::vector<stage_test::TSaveStop> rows = {
        {"after the board", Step::BoardWritten, false},
        {"after the stage file", Step::StageWritten, true},
        {"after the keys", Step::KeysWritten, true},
        {"after the board's move", Step::BoardMoved, true},
        {"after the stage file's move", Step::StageMoved, true},
    };
    for (const stage_test::TSaveStop& r : rows) {
        SCOPED_TRACE(r.name);
        // The first save has no buff and the second has one. The number of buffs after the resume
        // therefore tells which of the two came back: 0 for the earlier save, 1 for the new one.
        GStageAdvMgr::mBuffList.clear();
        GStageMgr::ChkSaveStage();
        GStageAdvMgr::mBuffList = {Buff()};
        stage_test::SaveStoppingAt(r);

        Restart();
        // The list is static, so it is emptied once more before the read; otherwise the buff set
        // for the second save could pass for a restored one.
        GStageAdvMgr::mBuffList.clear();
        ASSERT_TRUE(GStageMgr::ReadStageData()) << t.log().dump();
        ASSERT_TRUE(t.stepUntil([] { return Playable(); }, 600)) << t.log().dump();
        EXPECT_EQ(GStageAdvMgr::mBuffList.size(), r.newSave ? 1u : 0u);
    }
}

TEST_F(StageMapResumeTest, AMapBattleThatEndedGoesOnWithItsEvents) {
    mgr->mProcEvtList = {TProcEvt{3, 11, 0, {}}, TProcEvt{static_cast<std::int32_t>(EProcType::AfterBattle), 0, 0, {}}};
    // The index stands on the second event, so the finished first one is not saved. After the
    // resume the list holds just the AfterBattle event and the index starts again at 0.
    mgr->mNowProcEvtIdx = 1;
    GStageMgr::mBattleWinLose = 1;
    GStageMgr::ChkSaveStage();
    Restart();
    // Cleared so that the 1 expected below is the outcome read from the file and not the value
    // left in memory.
    GStageMgr::mBattleWinLose = 0;
    ASSERT_TRUE(GStageMgr::ReadStageData()) << t.log().dump();
    ASSERT_TRUE(t.stepUntil([] { return GStageMgr::mNowInAdvMap; }, 600)) << t.log().dump();
    EXPECT_EQ(GStageMgr::mBattleWinLose, 1);
    ASSERT_EQ(mgr->mProcEvtList.size(), 1u);
    EXPECT_EQ(mgr->mProcEvtList[0].procType, static_cast<std::int32_t>(EProcType::AfterBattle));
    EXPECT_EQ(mgr->mNowProcEvtIdx, 0);
}

TEST_F(StageMapResumeTest, ADamagedMapFileEndsTheResumeNamingTheField) {
    PlayerSteps();
    // An item gathered and a buff taken on the player's cell; saved once more with another cell, the bytes that
    // differ are those cells.
    const auto saveWith = [](std::uint8_t itemX, std::uint8_t buffY) {
        TStageGotReward got;
        got.posX = itemX;
        got.itemReward.itemKind = 5;
        got.itemReward.itemPraAy = {1, 1};
        GStageAdvMgr::mItemGotList = {got};
        TStageBuff buff;
        buff.mBuffSkillID = 1;
        buff.posY = buffY;
        GStageAdvMgr::mBuffList = {buff};
        GStageMgr::ChkSaveStage();
        return BodyOf(*BattleMemory::readSealed(GStageMgr::kStageMapSaveFile));
    };
    const Bytes moved = saveWith(2, 2);
    // The unedited variant is saved last and serves as the base of every row. Both saves have the
    // same length, and the item list is written before the buffs, so cells[0] is the item's x and
    // cells[1] the buff's y.
    const Bytes good = saveWith(1, 0);
    ASSERT_EQ(moved.size(), good.size());
    std::vector<std::size_t> cells;
    for (std::size_t i = 0; i < good.size(); ++i)
        if (good[i] != moved[i]) cells.push_back(i);
    ASSERT_EQ(cells.size(), 2u) << "the item's x and the buff's y";
    Restart();
    // The same sum as in NpcCountAt. The first component's type then stands at comps + 2 and its
    // id at comps + 3, which is the byte the component id row turns from 101 into 102.
    const std::size_t comps = 36 + 8 * static_cast<std::size_t>(good[34] | good[35] << 8);
    ASSERT_EQ(good[comps + 2], 0) << "the first component is the step's chest";
    // Points at the first NPC entry, one past the count byte. The entry has its saved cell at npc
    // + 2 and its id at npc + 6; the checks below make sure the edits hit these fields.
    const std::size_t npc = NpcCountAt(good) + 1;
    ASSERT_EQ(good[npc - 1], 2);
    ASSERT_EQ(good[npc + 5], 0) << "the first NPC is the step's";

    using Edit = std::function<void(Bytes&)>;
    const auto set = [](std::size_t at, std::uint8_t v) { return Edit([at, v](Bytes& b) { b[at] = v; }); };
    struct Row {
        const char* field;
        Edit edit;
        bool afterBoard;  // found only once the board is loaded
    };
    // The rows found late are those with a bad cell. The map is 5 x 5, so columns and rows run
    // from 0 to 4: 5 lies just outside, 9 and 200 far outside.
    const std::vector<Row> rows = {
        {"player id", set(0, 9), false},
        {"stage id", set(4, 8), false},
        {"save state", set(8, 2), false},
        {"main event index", set(9, 3), false},
        {"turn", set(13, 2), false},
        {"NPC index", set(17, 2), false},
        {"trigger type", set(21, 7), false},
        {"cut short", Edit([](Bytes& b) { b.pop_back(); }), false},
        {"bytes after the last field", Edit([](Bytes& b) { b.push_back(0); }), false},
        {"component id", set(comps + 3, 102), false},
        {"NPC component id", set(npc + 6, 99), false},
        {"player's previous cell", set(22, 5), true},
        {"player's cell", set(25, 200), true},
        {"walked cell", set(36, 5), true},
        {"NPC cell", set(npc + 2, 9), true},
        {"gathered item cell", set(cells[0], 9), true},
        {"buff cell", set(cells[1], 200), true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.field);
        Bytes bad = good;
        r.edit(bad);
        PacketData pd;
        pd.PushBytes(bad);
        // The edited bytes are sealed anew, so the file opens normally and the field checks
        // themselves have to find the damage.
        BattleMemory::saveSealed(GStageMgr::kStageMapSaveFile, pd);
        t.log().clear();
        StageUnderWay();
        GStageMgr::mNowInAdvMap = false;
        // The key is set for each row, since an earlier row may have ended the stage and cleared
        // it; the 0 expected below then has to come from this row.
        GPlayerPrefs::UnFinishStageID(kStage);
        // Damage found while the bytes are read makes the call return false. A bad cell comes to
        // light during the load, so the call returns true first and the error follows in the steps
        // below.
        EXPECT_EQ(GStageAdvMgr::ReadStageAdvData(), r.afterBoard);
        t.step(120);
        EXPECT_TRUE(t.log().contains(engine::LogLevel::Error, "the saved map is not rebuilt: " + std::string(r.field)))
            << t.log().dump();
        EXPECT_FALSE(GStageMgr::mNowInAdvMap);
        if (r.afterBoard) {
            EXPECT_FALSE(GStageAdvMgr::HasAdvMap()) << "no half-built board stays";
            EXPECT_TRUE(mgr->mEvtCompDic.empty());
            EXPECT_EQ(GPlayerPrefs::UnFinishStageID(), 0) << "ended by the way back to the map screen";
        }
    }
}

TEST_F(StageMapResumeTest, AMapBattleResumesFromTheBattleFilesAndWithoutThemThePlayerPlaysOn) {
    for (const bool battleSaved : {false, true}) {
        SCOPED_TRACE(battleSaved);
        StageUnderWay();
        // Battle files of an earlier round or test would turn the case without a saved battle into
        // the other one.
        BattleMemory::deleteBattle();
        BattleSys::mBattleMode = static_cast<std::int32_t>(EBattle::Normal);
        if (battleSaved) {
            BattleSys::mBattleData.battleID = 12;
            BattleSys::mBattleSN = 345;
            BattleMemory::saveBattleStart();
        }
        if (!GStageMgr::mNowInAdvMap) {
            FrameTaskManager::StartFrameTaskEx(GStageAdvMgr::LoadAdv(4, 1, false));
            ASSERT_TRUE(t.stepUntil([] { return Playable(); }, 600)) << t.log().dump();
        }
        GStageMgr::mNowInBattle = true;
        GStageMgr::ChkSaveStage();
        Restart();
        // Lowered after the save, so the flag checked below is set by the resume itself: true
        // where the battle files were found, false where the player goes on without them.
        GStageMgr::mNowInBattle = false;
        ASSERT_TRUE(GStageMgr::ReadStageData()) << t.log().dump();
        ASSERT_TRUE(t.stepUntil([] { return GStageMgr::mNowInAdvMap; }, 600)) << t.log().dump();
        EXPECT_EQ(GStageMgr::mNowInBattle, battleSaved);
        EXPECT_TRUE(GStageAdvMgr::HasAdvMap());
        if (!battleSaved) {
            EXPECT_TRUE(t.stepUntil([] { return Playable(); }, 60)) << "played on as a board without a battle";
            EXPECT_EQ(mgr->mNowTurn, 0);
        }
    }
    // The battle files and the battle mode are not part of what the fixture's TearDown resets, so
    // the test clears them itself.
    BattleMemory::deleteBattle();
    BattleSys::mBattleMode = 0;
}

}  // namespace StageSaveMapTest_cpp
