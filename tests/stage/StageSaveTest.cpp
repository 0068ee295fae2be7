// The stage's own save file: when a save is written and in which state, its bytes, the resume's checks against
// the keys, and a damaged file refused.

#include "battle/BattleMemory.h"
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "data/GPlayerPrefs.h"
#include "data/TRoleData.h"
#include "engine/io/Files.h"
#include "engine/testkit/TestEngine.h"
#include "packet/PacketData.h"
#include "res/RMSGlobal.h"
#include "stage/GStageMgr.h"
#include "stage/SaveStops.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace StageSaveTest_cpp {

using State = GStageMgr::EStageSaveState;

// The same number serves as StageID, as the stage data's own ID and as the stage key, so a test
// breaks the match by changing just one of them. In the saved bytes it is the 07 00 00 00 at
// offset 4.
constexpr std::int32_t kStage = 7;

// Fields not named here keep the record's defaults. An event made without an item therefore saves
// its item as the single kind byte 0, while one with a kind saves ten item bytes.
TProcEvt Evt(std::int32_t type, std::int32_t p1, TCommItemData item = {}) {
    TProcEvt e;
    e.procType = type;
    e.procPra1 = p1;
    e.itemData = item;
    return e;
}

// The save code works on static members, so each test starts from values set here and not from
// what the test before it left. The engine is a member, so it exists before SetUp runs and
// outlives TearDown.
class StageSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        GData::ResetStore();
        // Four different bytes make the byte order visible: the file must begin 04 03 02 01.
        GData::mPlayerLoginInfo.playerID = 0x01020304;
        GData::mPlayerLoginInfo.serverGroupID = 3;
        // A story stage at which saving is allowed; with 2 in its place IsNeedSave answers false
        // and no test here would get a file.
        GData::mNowStoryStageID = 5;
        GData::mTeamUseFriendCardID = 4;
        GStageMgr::StageID = kStage;
        GStageMgr::mStageData.stageID = kStage;
        GStageMgr::mStageStep = 0;
        GStageMgr::mStageSN = 0x99;
        GStageMgr::mIsStageOver = false;
        GStageMgr::mNowInAdvMap = false;
        GStageMgr::mNowInBattle = false;
        GStageMgr::mBattleWinLose = 0;
        GStageMgr::mDoStageClearNoWait = false;
        GStageMgr::mProcEvtList.clear();
        GStageMgr::mNowProcEvtIdx = 0;
        GPlayerPrefs::UnFinishStageID(0);
    }
    void TearDown() override {
        GStageMgr::StageID = 0;
        GStageMgr::mProcEvtList.clear();
        GData::ResetStore();
    }
    static std::vector<std::uint8_t> Body() {
        std::optional<PacketData> file = BattleMemory::readSealed(GStageMgr::kStageSaveFile);
        // A file that readSealed does not return gives an empty vector, so an empty result means
        // that no readable save exists, without telling why.
        if (!file) return {};
        const auto d = file->Data();
        return {d.begin(), d.end()};
    }

    engine::testkit::TestEngine t;
};

TEST_F(StageSaveTest, TheSaveStateFollowsMapBattleAndOutcome) {
    struct Row {
        const char* name;
        bool map;
        bool battle;
        EBattle mode;
        std::int32_t outcome;
        bool events;
        // An empty optional means that there is nothing to write. It says nothing about the key:
        // the lost battle and the other battle both have it, but only the lost battle asks for the
        // key to be cleared.
        std::optional<State> want;
        bool clearKey;
    };
    const std::vector<Row> rows = {
        {"map, outcome known", true, false, EBattle::Normal, 1, false, State::AdvMapBattleEnd, false},
        {"map, Normal battle", true, true, EBattle::Normal, 0, false, State::AdvMapBattle, false},
        {"map, other battle", true, true, EBattle::Class, 0, false, State::AdvMap, false},
        {"map", true, false, EBattle::Normal, 0, false, State::AdvMap, false},
        {"no list yet", false, false, EBattle::Normal, 0, false, State::Start, false},
        {"lost battle", false, false, EBattle::Normal, 2, true, std::nullopt, true},
        {"other battle", false, true, EBattle::Class, 0, true, std::nullopt, false},
        {"Normal battle", false, true, EBattle::Normal, 0, true, State::Battle, false},
        {"between events", false, false, EBattle::Normal, 1, true, State::ProcList, false},
    };
    // Each row sets all five inputs, so the rows don't depend on their order. The map rows have no
    // events and still expect a map state, which shows that the map is decided before the empty
    // list gives Start.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        GStageMgr::mNowInAdvMap = r.map;
        GStageMgr::mNowInBattle = r.battle;
        BattleSys::mBattleMode = static_cast<std::int32_t>(r.mode);
        GStageMgr::mBattleWinLose = r.outcome;
        GStageMgr::mProcEvtList = r.events ? std::vector<TProcEvt>{Evt(2, 1)} : std::vector<TProcEvt>{};
        // Set back to false for each row, so that a true can only come from this call.
        bool clearKey = false;
        EXPECT_EQ(GStageMgr::SaveState(clearKey), r.want);
        EXPECT_EQ(clearKey, r.clearKey);
    }
    // SetUp does not touch the battle mode, so the test puts it back itself.
    BattleSys::mBattleMode = 0;
    // A lost battle writes nothing and clears the key.
    GPlayerPrefs::UnFinishStageID(kStage);
    // The event list still holds the last row's one event, so these values repeat the "lost
    // battle" row, this time through ChkSaveStage. The key was set to 7 just before, so reading 0
    // afterwards proves that it was cleared.
    GStageMgr::mNowInAdvMap = false;
    GStageMgr::mNowInBattle = false;
    GStageMgr::mBattleWinLose = 2;
    GStageMgr::ChkSaveStage();
    EXPECT_EQ(GPlayerPrefs::UnFinishStageID(), 0);
    EXPECT_TRUE(Body().empty());
}

TEST_F(StageSaveTest, TheFirstStoryStagesAndAStageOverAreNotSaved) {
    struct Row {
        std::int32_t story;
        bool over;
        std::int32_t stage;
        bool want;
    };
    // Each later row changes one value of the first, accepted row, so its false answer has a
    // single cause: the early story stage, the finished stage or the stage ID 0.
    for (const Row& r : {Row{5, false, kStage, true}, Row{2, false, kStage, false}, Row{5, true, kStage, false},
                         Row{5, false, 0, false}}) {
        GData::mNowStoryStageID = r.story;
        GStageMgr::mIsStageOver = r.over;
        GStageMgr::StageID = r.stage;
        EXPECT_EQ(GStageMgr::IsNeedSave(), r.want) << r.story << r.over << r.stage;
    }
}

TEST_F(StageSaveTest, StateOneWritesTheEventsLeftAndTheLastOneAloneWhenNoneIs) {
    TCommItemData item;
    item.itemKind = 6;
    item.itemRarity = 1;
    item.itemPraAy = {3, 2};
    GStageMgr::mProcEvtList = {Evt(2, 10), Evt(2, 11), Evt(3, 5, item)};
    // Index 1 marks the first event as done: of the three, only 11 and 5 may reach the file, so
    // the count at offset 19 is 2.
    GStageMgr::mNowProcEvtIdx = 1;
    GStageMgr::ChkSaveStage();
    // The head is 21 bytes: player, stage, step and serial of four bytes each, then the friend
    // card's 4, the state 1 at offset 18 and the count in two bytes. A story event without an item
    // takes 13 bytes, the battle event with one takes 22. With the no-wait byte and the four zero
    // bytes at the end the body has 61 bytes.
    const std::vector<std::uint8_t> want = {
        0x04, 0x03, 0x02, 0x01, 0x07, 0, 0, 0, 0, 0, 0, 0, 0x99, 0,    0,    0, 0x04, 0, 0x01, 0x02, 0,     // head
        0x02, 0,    0,    0,    0x0B, 0, 0, 0, 0, 0, 0, 0, 0x00,                                            // story 11
        0x03, 0,    0,    0,    0x05, 0, 0, 0, 0, 0, 0, 0, 0x06, 0x01, 0x03, 0, 0,    0, 0x02, 0,    0, 0,  // battle 5
        0x00,                                                                                               // no wait
        0,    0,    0,    0};                                                                               // no board
    EXPECT_EQ(Body(), want);
    EXPECT_EQ(GPlayerPrefs::UnFinishStageID(), kStage);
    EXPECT_EQ(GPlayerPrefs::UnFinishStageStep(), 0);
    EXPECT_EQ(GPlayerPrefs::UnFinishStageSN(), 0x99u);
    // The index now equals the list's size, so no event is left. The save must still hold the last
    // one, of type 3, rather than an empty list.
    GStageMgr::mNowProcEvtIdx = 3;
    GStageMgr::ChkSaveStage();
    const std::vector<std::uint8_t> body = Body();
    // Offset 21 is read below, so the body needs at least 22 bytes; the assertion ends the test
    // before an index can run past the end.
    ASSERT_GT(body.size(), 21u);
    EXPECT_EQ(body[19], 1);     // N = 1
    EXPECT_EQ(body[21], 0x03);  // the battle event
}

TEST_F(StageSaveTest, AResumeTrustsOnlyAFileThatMatchesTheKeys) {
    // A saved battle-result event: its resume goes on as after a won battle and ends there.
    GStageMgr::mProcEvtList = {Evt(GStageMgr::ProcBattleResult, 1)};
    // This one save, with stage 7, step 0 and serial 0x99, serves every row below. The rows change
    // the player or the keys and never the file.
    GStageMgr::ChkSaveStage();
    struct Row {
        const char* name;
        std::uint32_t player;
        std::int32_t keyStage;
        std::int32_t keyStep;
        std::uint32_t keySN;
        bool want;
    };
    const std::vector<Row> rows = {
        {"matching", 0x01020304, kStage, 0, 0x99, true},
        {"another player", 9, kStage, 0, 0x99, false},
        {"another stage key", 0x01020304, 8, 0, 0x99, false},
        {"another step key", 0x01020304, kStage, 1, 0x99, false},
        {"another serial key", 0x01020304, kStage, 0, 0x98, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        GData::mPlayerLoginInfo.playerID = r.player;
        GPlayerPrefs::UnFinishStageID(r.keyStage);
        GPlayerPrefs::UnFinishStageStep(r.keyStep);
        GPlayerPrefs::UnFinishStageSN(r.keySN);
        // Cleared before each read, so that the 1 expected after the matching row comes from the
        // resumed battle-result event.
        GStageMgr::mBattleWinLose = 0;
        EXPECT_EQ(GStageMgr::ReadStageData(), r.want);
        // The key is cleared once a resume starts reading, and only then.
        EXPECT_EQ(GPlayerPrefs::UnFinishStageID(), r.want ? 0 : r.keyStage);
        if (r.want) {
            EXPECT_EQ(GStageMgr::mBattleWinLose, 1);
        }
    }
    // One byte changed on the device: the seal refuses the file.
    GData::mPlayerLoginInfo.playerID = 0x01020304;
    // The last row left the serial key at 0x98. All keys match again here, so a refusal can only
    // come from the changed byte.
    GPlayerPrefs::UnFinishStageID(kStage);
    GPlayerPrefs::UnFinishStageStep(0);
    GPlayerPrefs::UnFinishStageSN(0x99);
    const std::string path = RMSGlobal::GetDLFileSavePath(GStageMgr::kStageSaveFile);
    std::vector<std::uint8_t> bytes = *engine::io::readAll(path);
    // XOR with 0x40 flips one bit, so the byte differs from before whatever it held, and the file
    // keeps its length.
    bytes[6] ^= 0x40;
    ASSERT_TRUE(engine::io::writeAll(path, bytes));
    EXPECT_FALSE(GStageMgr::ReadStageData());
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Warning, "stage.sav refused: bad CRC"));
    EXPECT_EQ(GPlayerPrefs::UnFinishStageID(), kStage);
}

// A kill anywhere in a save leaves what the resume compares as one unit: the save before it with its keys, or the
// new one with its keys, and the resume takes the one its keys name.
TEST_F(StageSaveTest, ASaveCutOffAtAnyPointResumesTheSaveItsKeysName) {
    using Step = GStageMgr::ESaveStep;
    // The rows follow the order of the save's steps. Writing the keys is the turning point: a stop
    // before it must resume the old save, a stop at it or later the new one, even though the files
    // have not been moved yet.
    const std::vector<stage_test::TSaveStop> rows = {
        {"whole", std::nullopt, true},
        {"after the board", Step::BoardWritten, false},
        {"after the stage file", Step::StageWritten, false},
        {"after the keys", Step::KeysWritten, true},
        {"after the board's move", Step::BoardMoved, true},
        {"after the stage file's move", Step::StageMoved, true},
    };
    for (const stage_test::TSaveStop& r : rows) {
        SCOPED_TRACE(r.name);
        // Removes both the save and its pending successor, so that no row can resume from a file
        // that the row before it left.
        for (std::string_view file : {GStageMgr::kStageSaveFile, GStageMgr::kStageSaveNextFile})
            engine::io::remove(RMSGlobal::GetDLFileSavePath(file));
        // Cleared before the first save, which has to run to its end: it is what the rows stopped
        // before the keys fall back to.
        GStageMgr::mSaveStopsAt = nullptr;
        GStageMgr::mStageStep = 0;
        GStageMgr::mNowProcEvtIdx = 0;
        // The two saves differ in step, event count and first parameter: step 0 with events 10 and
        // 11, then step 1 with event 20 alone. The checks below can thus tell which one was
        // resumed.
        GStageMgr::mProcEvtList = {Evt(GStageMgr::ProcBattleResult, 10), Evt(GStageMgr::ProcBattleResult, 11)};
        GStageMgr::ChkSaveStage();
        GStageMgr::mStageStep = 1;
        GStageMgr::mProcEvtList = {Evt(GStageMgr::ProcBattleResult, 20)};
        stage_test::SaveStoppingAt(r);

        // The app starts again and resumes at the keys' step, as the saved stage's entry does.
        EXPECT_EQ(GPlayerPrefs::UnFinishStageStep(), r.newSave ? 1 : 0);
        // The static step is still 1 from the second save, while the keys say 0 if that save
        // stopped before they were written.
        GStageMgr::mStageStep = GPlayerPrefs::UnFinishStageStep();
        // Emptied so that the events checked below can only have come from the file.
        GStageMgr::mProcEvtList.clear();
        GStageMgr::mBattleWinLose = 0;
        ASSERT_TRUE(GStageMgr::ReadStageData()) << t.log().dump();
        ASSERT_FALSE(GStageMgr::mProcEvtList.empty());
        EXPECT_EQ(GStageMgr::mProcEvtList.size(), r.newSave ? 1u : 2u);
        EXPECT_EQ(GStageMgr::mProcEvtList[0].procPra1, r.newSave ? 20 : 10);
        // The pending file must be gone whichever save was resumed, including the row where it was
        // written but the keys never named it.
        EXPECT_FALSE(engine::io::exists(RMSGlobal::GetDLFileSavePath(GStageMgr::kStageSaveNextFile)));
    }
}

}  // namespace StageSaveTest_cpp
