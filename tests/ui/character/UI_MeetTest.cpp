// The new-character presentation: whom Meet chooses, the played list's file, and the presentation stepped frame by
// frame (slides, star steps, taps, the meeting story, the close).

#include "data/GData.h"
#include "engine/render/Raster.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/TestEngine.h"
#include "engine/testkit/UiDriver.h"
#include "packet/PacketData.h"
#include "present/AudioSys.h"
#include "rules/GFunction.h"
#include "support/ui/ScreenCaptureTest.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/character/UI_CharacterInfomationMini.h"
#include "ui/character/UI_Meet.h"
#include "ui/home/UI_AvgMode.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace {

using Type = UI_Meet::EMeetType;

// A "new" mark as the effect resource of that id: the sample effects are particles, which a capture shows poorly.
const ui_test::NamedLayout kNewEffect{"EF01022", R"({"format": "layout/1", "root":
  {"name": "EF01022", "layer": "UI", "components": [
     {"type": "Label", "text": "NEW", "fontSize": 48, "size": [200, 60], "depth": 20, "color": "FFE040FF"}]}})"};

class UI_MeetTest : public ui_test::ScreenCaptureTest {
protected:
    void SetUp() override {
        GData::ResetStore();
        ui_test::InstallLayouts(t, {kNewEffect});
        AudioSys::Inst();
        Reset();
        GData::mPlayerLoginInfo.playerID = 5001;
        // Characters 100 (npc 10, a meeting story), 200 (npc 20, none), 300 (npc 30, story id 30000: none), 400
        // (npc 40, no collection record).
        Char(100, 10, 3, 7001);
        Char(200, 20, 5, 0);
        Char(300, 30, 1, 30000);
        TBattleCharData noRecord;
        noRecord.charID = 400;
        noRecord.npcID = 40;
        GData::mBattleCharDic.insert_or_assign(400, noRecord);
        std::filesystem::remove(UI_Meet::PlayedListPath());
    }
    void TearDown() override {
        UI_Meet::CloseAndDestroy();
        UI_CharacterInfomationMini::CloseAndDestroy();
        UI_AvgMode::CloseAndDestroy();
        t.step(2);
        Reset();
        GData::ResetStore();
    }
    static void Reset() {
        UI_Meet::mNewMeetList.clear();
        UI_Meet::mFilterMeetList.clear();
        UI_Meet::mGetCharDic.clear();
        UI_Meet::OnClose = nullptr;
        UI_Meet::mMeetType = Type::None;
    }
    static void Char(std::uint16_t id, std::uint16_t npc, std::uint8_t rare, std::uint32_t story) {
        TBattleCharData c;
        c.charID = id;
        c.npcID = npc;
        c.picID = npc;
        c.rareVal = rare;
        GData::mBattleCharDic.insert_or_assign(id, c);
        TCardCollectInfo info;
        info.charId = id;
        info.npcId = npc;
        info.meetAVG = story;
        GData::mCardCollectInfoDic.insert_or_assign(npc, info);
    }
    static TCommItemData CharItem(std::uint16_t id) {
        TCommItemData item;
        item.itemKind = 5;
        item.itemPraAy = {id, 1};
        return item;
    }
    static TCommItemData Coins() {
        TCommItemData item;
        item.itemKind = 1;
        item.itemPraAy = {100, 0};
        return item;
    }
    void Open(Type type, std::optional<std::vector<TCommItemData>> items) {
        UI_Meet::Meet(
            type, [this] { ++closes; }, std::move(items));
    }
    bool Loaded() {
        return t.stepUntil([] { return UI_Meet::IsExist() && UI_Meet::Inst()->IsLoaded(); }, 300);
    }
    engine::testkit::UiDriver Ui() { return engine::testkit::UiDriver(t, &UI_Meet::Inst()->object()); }
    // Steps until the touch button shows, counting the frames (20 ms each).
    int FramesUntilTouch(int maxFrames = 400) {
        for (int i = 0; i < maxFrames; ++i) {
            if (UI_Meet::IsExist() && !UI_Meet::Inst()->IsTweening() && Ui().active("UI_Meet/B_Touch")) return i;
            t.step();
        }
        return -1;
    }
    bool TapTouch() { return Ui().tap("UI_Meet/B_Touch"); }
    void Shot(const char* name) { ASSERT_FALSE(engine::testkit::saveCapture(*capture, name).empty()); }
    static void WriteFile(const std::vector<std::uint8_t>& plain) {
        // The file's own form: a mask byte, then every byte XORed with it.
        const std::uint8_t k = 0x5A;
        std::filesystem::create_directories(std::filesystem::path(UI_Meet::PlayedListPath()).parent_path());
        std::ofstream out(UI_Meet::PlayedListPath(), std::ios::binary);
        out.put(static_cast<char>(k));
        for (std::uint8_t b : plain) out.put(static_cast<char>(b ^ k));
    }
    int closes = 0;
};

TEST_F(UI_MeetTest, PlayedListFileRoundTripAndDamagedCounts) {
    UI_Meet::SavePlayedList({10, 20, 30});
    EXPECT_EQ(UI_Meet::LoadPlayedList(), (std::vector<std::uint16_t>{10, 20, 30}));
    {
        std::ifstream in(UI_Meet::PlayedListPath(), std::ios::binary | std::ios::ate);
        EXPECT_EQ(static_cast<int>(in.tellg()), 1 + 4 + 3 * 2) << "mask, count, three ids";
    }
    // Each player has a file of their own.
    GData::mPlayerLoginInfo.playerID = 5002;
    EXPECT_TRUE(UI_Meet::LoadPlayedList().empty());
    UI_Meet::SavePlayedList({40});
    GData::mPlayerLoginInfo.playerID = 5001;
    EXPECT_EQ(UI_Meet::LoadPlayedList(), (std::vector<std::uint16_t>{10, 20, 30}));

    struct Case {
        const char* what;
        std::vector<std::uint8_t> plain;
        std::vector<std::uint16_t> ids;
    };
    const Case cases[] = {
        {"empty file", {}, {}},
        {"count cut short", {2, 0}, {}},
        {"count past the end", {3, 0, 0, 0, 10, 0}, {10}},
        {"a count of 2^32 - 1 with two ids", {0xFF, 0xFF, 0xFF, 0xFF, 10, 0, 20, 0}, {10, 20}},
        {"an odd last byte", {2, 0, 0, 0, 10, 0, 20}, {10}},
        {"a repeated id", {3, 0, 0, 0, 10, 0, 10, 0, 20, 0}, {10, 20}},
    };
    for (const Case& c : cases) {
        WriteFile(c.plain);
        EXPECT_EQ(UI_Meet::LoadPlayedList(), c.ids) << c.what;
    }
    std::filesystem::remove(UI_Meet::PlayedListPath());
    EXPECT_TRUE(UI_Meet::LoadPlayedList().empty()) << "no file";
}

TEST_F(UI_MeetTest, SetNewCharKeepsOnlyCollectedCharactersOnce) {
    UI_Meet::SetNewChar(10);
    UI_Meet::SetNewChar(10);
    UI_Meet::SetNewChar(40);  // no collection record
    EXPECT_EQ(UI_Meet::NewMeetList(), (std::vector<std::uint16_t>{10}));
    UI_Meet::ClearNewCharList();
    EXPECT_TRUE(UI_Meet::NewMeetList().empty());
}

TEST_F(UI_MeetTest, NothingToPresentCallsBackAtOnceWritesTheFileAndOpensNoScreen) {
    Open(Type::BattleFin, std::vector<TCommItemData>{CharItem(100), Coins()});  // nobody reported new
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(std::filesystem::exists(UI_Meet::PlayedListPath()));
    t.step(3);
    EXPECT_FALSE(UI_Meet::IsExist());
    EXPECT_FALSE(UI_Meet::ExistAndVisible());
}

TEST_F(UI_MeetTest, ARewardPresentsOnlyReportedCharactersOnceEach) {
    UI_Meet::SetNewChar(10);
    UI_Meet::SetNewChar(20);
    UI_Meet::SavePlayedList({20});  // presented by an earlier gacha
    Open(Type::BattleFin,
         std::vector<TCommItemData>{CharItem(100), Coins(), CharItem(100), CharItem(200), CharItem(300)});
    EXPECT_EQ(UI_Meet::mGetCharDic, (std::map<std::int32_t, std::uint16_t>{{0, 100}}));
    EXPECT_EQ(UI_Meet::mFilterMeetList, (std::vector<std::uint16_t>{10}));
    EXPECT_EQ(UI_Meet::mNewMeetList, (std::vector<std::uint16_t>{20})) << "a played npc stays reported";
    EXPECT_EQ(UI_Meet::LoadPlayedList(), (std::vector<std::uint16_t>{20})) << "the reward path adds nothing";
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(UI_Meet::ExistAndVisible());
}

TEST_F(UI_MeetTest, TheGachaPresentsEveryHireAndMarksTheNewOnes) {
    GData::mPlayerCollectData.insert_or_assign(30, TCardCollectData{30, 0});
    UI_Meet::SetNewChar(20);
    UI_Meet::SetChar(100);
    UI_Meet::SetChar(300);  // already in the collection
    UI_Meet::SetChar(400);  // no collection record
    Open(Type::Gacha, std::nullopt);
    EXPECT_EQ(UI_Meet::mGetCharDic.size(), 3u);
    EXPECT_EQ(UI_Meet::mFilterMeetList, (std::vector<std::uint16_t>{20, 10}));
    EXPECT_TRUE(UI_Meet::mNewMeetList.empty());
    EXPECT_EQ(UI_Meet::LoadPlayedList(), (std::vector<std::uint16_t>{10}));
    Reset();
    // Presented once as new, the character is not presented again by a reward.
    UI_Meet::SetNewChar(10);
    UI_Meet::CloseAndDestroy();
    t.step(2);
    Open(Type::BattleFin, std::vector<TCommItemData>{CharItem(100)});
    EXPECT_EQ(closes, 1);
}

TEST_F(UI_MeetTest, SlidesStarStepsTapsStoryAndClose) {
    AudioSys::Inst()->PlayMusic(7);
    UI_Meet::SetNewChar(10);
    UI_Meet::SetNewChar(20);
    Open(Type::BattleFin, std::vector<TCommItemData>{CharItem(100), CharItem(200)});
    ASSERT_TRUE(Loaded());
    UI_Meet& m = *UI_Meet::Inst();
    EXPECT_EQ(m.CurDisplayIdx(), 0);
    EXPECT_TRUE(m.IsTweening());
    EXPECT_FALSE(Ui().activeSelf("UI_Meet/B_Skip")) << "skip only for the gacha";
    EXPECT_EQ(Ui().text("UI_Meet/NamePlate/NameLabel"), GFunction::GetCharName(100, true));
    // The slide (0.5 s) and the star steps (0.3 s + 0.7 s): 75 frames of 20 ms.
    const int frames = FramesUntilTouch();
    EXPECT_GE(frames, 74);
    EXPECT_LE(frames, 78);
    EXPECT_EQ(m.DisplayEftID(), 1013);
    ASSERT_NE(m.EffectObject(UI_Meet::NEW_EFT_ID), nullptr);
    EXPECT_TRUE(m.EffectObject(UI_Meet::NEW_EFT_ID)->activeSelf());
    Shot("UI_Meet_new");

    // The first tap on a new character with a story plays it and hides the presentation.
    const int stories = UI_AvgMode::mPlayAvgCount;
    ASSERT_TRUE(TapTouch());
    EXPECT_EQ(UI_AvgMode::mPlayAvgCount, stories + 1);
    EXPECT_EQ(UI_AvgMode::mLastAvgID, 7001);
    EXPECT_TRUE(m.IsTweening());
    EXPECT_EQ(m.transform().localPosition().x, 10000.0f);
    EXPECT_TRUE(UI_Meet::mFilterMeetList == std::vector<std::uint16_t>{20});
    AudioSys::Inst()->PlayMusic(9);  // the story's own music
    // The sample story player has no story 7001: it ends it at once, and its end brings the presentation back.
    ASSERT_TRUE(t.stepUntil([&m] { return m.transform().localPosition().x == 0.0f; }, 100));
    EXPECT_EQ(AudioSys::Inst()->CurrentBGMID(), 7);
    EXPECT_EQ(m.transform().localPosition().x, 0.0f);
    EXPECT_EQ(m.CurDisplayIdx(), 1);
    // Taps during the slide do nothing.
    t.step(5);
    EXPECT_FALSE(Ui().active("UI_Meet/B_Touch"));
    ASSERT_GE(FramesUntilTouch(), 60);
    EXPECT_EQ(m.DisplayEftID(), 1015);
    // The second character has no story: the tap slides it out (0.5 s delay, 0.5 s slide), and with nobody left
    // the presentation closes, calls back and brings the music back.
    ASSERT_TRUE(TapTouch());
    EXPECT_EQ(UI_AvgMode::mPlayAvgCount, stories + 1);
    EXPECT_EQ(closes, 0);
    AudioSys::Inst()->PlayMusic(3);
    ASSERT_TRUE(t.stepUntil([this] { return closes == 1; }, 80));
    EXPECT_EQ(AudioSys::Inst()->CurrentBGMID(), 7);
    t.step(2);
    EXPECT_FALSE(UI_Meet::IsExist());
    EXPECT_TRUE(UI_Meet::mGetCharDic.empty());
}

TEST_F(UI_MeetTest, OneGachaCharacterEndsInTheSmallPanelWhoseCloseClosesThePresentation) {
    UI_Meet::SetChar(200);
    Open(Type::Gacha, std::nullopt);
    ASSERT_TRUE(Loaded());
    EXPECT_TRUE(Ui().activeSelf("UI_Meet/B_Skip"));
    ASSERT_GE(FramesUntilTouch(), 70);
    ASSERT_TRUE(TapTouch());  // npc 20 has no story: it slides out and the skip step opens the panel
    ASSERT_TRUE(t.stepUntil([] { return UI_CharacterInfomationMini::ExistAndVisible(); }, 80));
    UI_CharacterInfomationMini& mini = *UI_CharacterInfomationMini::Inst();
    EXPECT_EQ(mini.mCharData.CardID, 200);
    EXPECT_EQ(mini.mCharData.Level, 1);
    EXPECT_EQ(closes, 0);
    ASSERT_TRUE(mini.mCloseFunc);
    mini.mCloseFunc();
    EXPECT_EQ(closes, 1);
}

TEST_F(UI_MeetTest, SkipOnTheGachaPresentsOnlyTheNewOnes) {
    UI_Meet::SetChar(200);
    UI_Meet::SetChar(300);
    UI_Meet::SetChar(200);
    GData::mPlayerCollectData.insert_or_assign(20, TCardCollectData{20, 0});
    UI_Meet::SetNewChar(30);
    Open(Type::Gacha, std::nullopt);
    ASSERT_TRUE(Loaded());
    EXPECT_EQ(UI_Meet::mFilterMeetList, (std::vector<std::uint16_t>{30}));
    ASSERT_TRUE(Ui().tap("UI_Meet/B_Skip"));
    UI_Meet& m = *UI_Meet::Inst();
    EXPECT_TRUE(m.IsSkip());
    EXPECT_EQ(m.CurDisplayIdx(), 1) << "straight to the new one";
    ASSERT_GE(FramesUntilTouch(), 70);
    ASSERT_TRUE(TapTouch());  // 30000 is no story: out, and nobody new is left
    ASSERT_TRUE(t.stepUntil([this] { return closes == 1; }, 80));
}

TEST_F(UI_MeetTest, ViewportBands) {
    EXPECT_EQ(UI_Meet::ViewportForRatio(1.775f), (std::array<float, 4>{0.0f, 0.28f, 1.0f, 1.0f}));
    EXPECT_EQ(UI_Meet::ViewportForRatio(1.335f), (std::array<float, 4>{0.127f, 0.28f, 0.745f, 1.0f}));
    EXPECT_EQ(UI_Meet::ViewportForRatio(1.5f), (std::array<float, 4>{0.08f, 0.28f, 0.84f, 1.0f}));
    EXPECT_EQ(UI_Meet::ViewportForRatio(1.6f), (std::array<float, 4>{0.05f, 0.28f, 0.9f, 1.0f}));
    EXPECT_EQ(UI_Meet::ViewportForRatio(2.1f), (std::array<float, 4>{0.0f, 0.28f, 1.0f, 1.0f}));
}

}  // namespace
