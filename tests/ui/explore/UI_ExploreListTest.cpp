// The city stage list: which stages it lists and in which order, their lock texts, the time format, the window of
// recycled boxes, the saved position and the way from a stage box to the team setting, on the list's layout.

#include "app/FrameTaskManager.h"
#include "data/GData.h"
#include "engine/render/Raster.h"
#include "engine/render/Renderer.h"
#include "engine/testkit/InputDriver.h"
#include "engine/testkit/TestEngine.h"
#include "engine/widgets/ButtonScale.h"
#include "engine/widgets/DrawCall.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "engine/widgets/UiReach.h"
#include "support/battle/StandInModels.h"
#include "support/tables/SampleData.h"
#include "support/ui/CaptureChecks.h"
#include "support/ui/ScreenCaptureTest.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/character/UI_CharacterInfomationMini.h"
#include "ui/explore/UI_ExploreList.h"
#include "ui/explore/UI_Map_M.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/kit/WidgetFind.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ui_explore_list_test {

constexpr std::uint16_t kCity = 1021;

TStageData Stage(std::int32_t id, std::uint8_t kind, std::uint8_t clearTimes = 3, std::uint8_t flag = 0) {
    TStageData s;
    s.stageID = id;
    s.stageKind = kind;
    s.clearTimes = clearTimes;
    s.stageFlag = flag;
    s.stageLevel = static_cast<std::uint16_t>(id);
    s.energyCost = 5;
    return s;
}

void AddStage(const TStageData& s, std::u16string name = u"") {
    GData::mStageDic.insert_or_assign(s.stageID, s);
    GData::mStageNameDic.insert_or_assign(s.stageID, TTextData{s.stageID, std::move(name)});
}

std::vector<std::int32_t> Ids(const UI_ExploreList& list) {
    std::vector<std::int32_t> out;
    for (const auto& d : list.Entries()) out.push_back(d.stageId);
    return out;
}

class EntriesTest : public ::testing::Test {
protected:
    void SetUp() override { GData::ResetStore(); }
    void TearDown() override {
        UI_ExploreList::CloseAndDestroy();
        t.step(2);
        UI_ExploreList::ResetListSaveState();
        GData::ResetStore();
    }
    // The entries of the city for the stage list the server sent.
    UI_ExploreList& Build(std::vector<std::int32_t> stages, std::int32_t city = kCity) {
        GData::mStageList = std::move(stages);
        UI_ExploreList& list = *UI_ExploreList::Inst();
        list.mExplorListData.clear();
        list.mCharacterStageListData.clear();
        list.mStageCondData.clear();
        list.mCityId = city;
        list.SetExploreList();
        list.SetStageItemBouns();
        list.FilterExploreList();
        return list;
    }
    engine::testkit::TestEngine t;
};

// Free stages of the city 1021 have ids 1021xx; story stages take their city from the story-city table.
TEST_F(EntriesTest, TheFilterAndTheOrderOfTheBuckets) {
    GData::mStoryCityDic.insert_or_assign(5, kCity);
    GData::mStoryCityDic.insert_or_assign(6, kCity);
    GData::mNowStoryStageID = 6;  // stage 5 cleared, 6 the current story
    AddStage(Stage(5, 3));
    AddStage(Stage(6, 3));
    AddStage(Stage(102105, 0));
    AddStage(Stage(102103, 0));
    AddStage(Stage(102104, 0));
    AddStage(Stage(102110, 2));  // a side story
    // A cleared normal stage is listed only when it may be replayed.
    AddStage(Stage(102120, 0, 3, 0));
    AddStage(Stage(102121, 0, 3, 1));
    GData::mStageStatDic.insert_or_assign(102120, 3);
    GData::mStageStatDic.insert_or_assign(102121, 3);
    UI_ExploreList& list = Build({102105, 6, 102103, 102120, 102110, 5, 102104, 102121});
    EXPECT_EQ(Ids(list), (std::vector<std::int32_t>{6, 102110, 102103, 102104, 102105, 102121}));
    EXPECT_EQ(list.Entries().back().TopTipSprite, 1);
    // The list the server sent is sorted in place.
    EXPECT_EQ(GData::mStageList.front(), 5);
}

TEST_F(EntriesTest, AListWithAStageOfAnotherCityIsEmpty) {
    AddStage(Stage(102101, 0));
    AddStage(Stage(102201, 0));
    EXPECT_TRUE(Build({102101, 102201}).Entries().empty());
    EXPECT_TRUE(Build({}).Entries().empty());
}

TEST_F(EntriesTest, AStageTheTablesLackIsLeftOutAndLogged) {
    AddStage(Stage(102101, 0));
    UI_ExploreList& list = Build({102101, 102199});
    EXPECT_EQ(Ids(list), (std::vector<std::int32_t>{102101}));
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Warning, "stage 102199 is not in the stage table"));
}

TEST_F(EntriesTest, PipsCollectionItemsAndBonusFlags) {
    TStageData collect = Stage(102102, 0, 0);
    collect.clearCollectItemAy.resize(4);
    AddStage(Stage(102101, 0, 3));
    AddStage(collect);
    UI_ExploreList& list = Build({102101, 102102});
    ASSERT_EQ(list.Entries().size(), 2u);
    EXPECT_EQ(list.Entries()[0].boxkind, 0);
    EXPECT_EQ(list.Entries()[0].ProgressCount, 3);
    EXPECT_EQ(list.Entries()[1].boxkind, 1);
    EXPECT_EQ(list.Entries()[1].ProgressCount, 4);
    // Without a stage bonus every flag is off, whatever the record started with.
    for (const auto& d : list.Entries())
        for (const std::int32_t f : d.StageDouble) EXPECT_EQ(f, 0);
    // With one, each bonus away from 100 % is flagged.
    GData::mStageBounsDic.insert_or_assign(1, TStageBouns{.bounsId = 1,
                                                          .apBouns = 100,
                                                          .expBouns = 150,
                                                          .rankExpBouns = 100,
                                                          .battleDropBouns = 100,
                                                          .moneyBouns = 200,
                                                          .exploreBouns = 100});
    GData::mNowStageBounsId = 1;
    const auto& d = Build({102101}).Entries().at(0);
    EXPECT_EQ(d.StageDouble[1], 1);
    EXPECT_EQ(d.StageDouble[4], 1);
    EXPECT_EQ(d.StageDouble[2], 0);
    EXPECT_TRUE(list.ChkDouble(d));
}

TEST_F(EntriesTest, ActivityStagesNeedTimeOrTypeThree) {
    // Activity stages list as the activity city of their map: 1000 + 10 x map.
    const std::int32_t timed = 1020001, untimed = 1020002, typeThree = 3020001;
    for (const std::int32_t id : {timed, untimed}) AddStage(Stage(id, 4));
    GData::mActStageTime.insert_or_assign(timed, 120);
    EXPECT_EQ(Ids(Build({timed, untimed}, 1020)), (std::vector<std::int32_t>{}));
    GData::mActStageDic.insert_or_assign(untimed, TActStageData{untimed, 1, 1, {}});
    GData::mActStageDic.insert_or_assign(timed, TActStageData{timed, 1, 2, {}});
    EXPECT_EQ(Ids(Build({timed, untimed}, 1020)), (std::vector<std::int32_t>{timed}));
    AddStage(Stage(typeThree, 4));
    GData::mActStageDic.insert_or_assign(typeThree, TActStageData{typeThree, 1, 0, {}});
    EXPECT_EQ(Ids(Build({timed, typeThree}, 1020)), (std::vector<std::int32_t>{typeThree, timed}));
}

TEST_F(EntriesTest, ConditionKindsAndTheTimeFormat) {
    UI_ExploreList& list = *UI_ExploreList::Inst();
    EXPECT_EQ(list.ChkStageCond(0, 1), 0);
    EXPECT_EQ(list.ChkStageCond(1, 1), 0);
    EXPECT_EQ(list.ChkStageCond(5, 1), 1);
    list.mStageCondData.insert_or_assign(102102, 102101);
    EXPECT_EQ(list.ChkStageCond(1, 102102), 1);
    EXPECT_EQ(list.ChkStageCond(2, 102102), 1);

    GData::mCommonStrDic.insert_or_assign(15017, TTextData{15017, u"left "});
    GData::mCommonStrDic.insert_or_assign(50089, TTextData{50089, u"d"});
    GData::mCommonStrDic.insert_or_assign(50090, TTextData{50090, u"h"});
    GData::mCommonStrDic.insert_or_assign(50091, TTextData{50091, u"m"});
    EXPECT_EQ(UI_ExploreList::SwitchTimeFormat(86400), u"left 24h");
    EXPECT_EQ(UI_ExploreList::SwitchTimeFormat(3600), u"left 60m");
    EXPECT_EQ(UI_ExploreList::SwitchTimeFormat(86401), u"left 1d");
}

TEST(ExploreListWindow, TheTopRowFollowsTheOffsetWithinTheRows) {
    struct Case {
        float offset;
        std::int32_t entries, row;
    };
    for (const Case c :
         {Case{0.0f, 12, 0}, Case{-470.0f, 12, 2}, Case{-5000.0f, 12, 7}, Case{-470.0f, 4, 0}, Case{100.0f, 12, 0}})
        EXPECT_EQ(UI_ExploreList::RowForOffset(c.offset, c.entries), c.row) << c.offset;
}

// ---- the screen on its layout ----

class ExploreListScreenTest : public ui_test::ScreenCaptureTest {
protected:
    void SetUp() override {
        GData::ResetStore();
        ui_test::InstallLayouts(t);
        GData::PlayerCharacterBagCountMax = 50;
        GData::PlayerWeaponBagCountMax = 50;
        GData::PlayerEquipmentBagCountMax = 50;
        GData::mCityStrDic.insert_or_assign(kCity, TTextUshortIdData{kCity, u"Harbor"});
        GData::mCommonStrDic.insert_or_assign(60042, TTextData{60042, u"Clear {0} in {1} first."});
        // Twelve free stages, the first five cleared and replayable; a thirteenth waits for the twelfth.
        for (std::int32_t i = 1; i <= 13; ++i) {
            TStageData s = Stage(102100 + i, 0, 3, 1);
            if (i == 13) s.openCondAy = {{1, {102112, 0}}};
            s.rewardListAy = {{6, 1, {1, 1}}, {6, 1, {2, 1}}};
            AddStage(s, u"Free stage " + std::u16string(1, static_cast<char16_t>(u'A' + (i - 1))));
            if (i <= 5) GData::mStageStatDic.insert_or_assign(102100 + i, 3);
            GData::mStageList.push_back(102100 + i);
        }
    }
    void TearDown() override {
        UI_ExploreList::CloseAndDestroy();
        UI_MsgBox::CloseAndDestroy();
        UI_MainBottom::CloseAndDestroy();
        UI_MainBottom::ClearPageStack();
        t.step(3);
        UI_ExploreList::ResetListSaveState();
        GData::ResetStore();
    }
    UI_ExploreList& Shown() {
        UI_ExploreList& list = *UI_ExploreList::Inst();
        list.mCityId = kCity;
        list.ShowExploreList();
        EXPECT_TRUE(t.stepUntil([] { return UI_ExploreList::Inst()->IsLoaded(); }, 300));
        EXPECT_TRUE(t.stepUntil([] { return !UI_ExploreList::Inst()->Sliding(); }, 300));
        t.step(2);
        return *UI_ExploreList::Inst();
    }
};

TEST_F(ExploreListScreenTest, FiveBoxesShowTheFirstRowsAndScrollingRefillsThem) {
    UI_ExploreList& list = Shown();
    ASSERT_EQ(list.Entries().size(), 12u);
    ASSERT_EQ(list.Boxes().size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        const engine::SceneObject* box = list.Boxes()[i].stageBox.get();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->name(), std::to_string(102101 + i));
        EXPECT_FLOAT_EQ(box->transform().localPosition().y, 353.0f - 230.0f * static_cast<float>(i));
    }
    EXPECT_EQ(list.Boxes()[0].stageNameL->text(), u"Free stage A");
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "stage_list"));

    // Two rows down: box 0 goes under box 4 with entry 5, then box 1 with entry 6.
    engine::Panel* panel = FindUnder<engine::Panel>(&list.object(), "ListPanel");
    ASSERT_NE(panel, nullptr);
    panel->setClipOffset({0.0f, -470.0f});
    t.step(1);
    EXPECT_EQ(list.Boxes()[0].stageBox->name(), "102106");
    EXPECT_EQ(list.Boxes()[1].stageBox->name(), "102107");
    EXPECT_FLOAT_EQ(list.Boxes()[0].stageBox->transform().localPosition().y, 353.0f - 230.0f * 5);
    // A jump to the end fills only what ends up shown, and back to the top restores the first rows.
    panel->setClipOffset({0.0f, -5000.0f});
    t.step(1);
    panel->setClipOffset({0.0f, 0.0f});
    t.step(1);
    std::vector<std::string> names;
    for (const auto& b : list.Boxes()) names.push_back(b.stageBox->name());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"102101", "102102", "102103", "102104", "102105"}));
}

// A finger drags the list some rows down and, in a second drag, all the way back: the boxes recycled on the way
// down must not become the top of what can be dragged.
TEST_F(ExploreListScreenTest, AFingerDragsTheListDownAndBackToTheFirstRow) {
    UI_ExploreList& list = Shown();
    engine::Panel* panel = FindUnder<engine::Panel>(&list.object(), "ListPanel");
    ASSERT_NE(panel, nullptr);
    const float top = panel->clipOffset().y;
    const engine::Vec2 first = engine::widgets::pressPoint(*list.Boxes()[0].stageBox).screen;
    const engine::Vec2 fourth = engine::widgets::pressPoint(*list.Boxes()[3].stageBox).screen;
    auto settle = [&] {
        t.step(120);
        return list.Boxes()[static_cast<std::size_t>(list.mObjListIdx)].stageBox->name();
    };
    t.input().drag(fourth, first, 12);
    EXPECT_NE(settle(), "102101");
    t.input().drag(first, fourth, 12);
    EXPECT_EQ(settle(), "102101");
    EXPECT_NEAR(panel->clipOffset().y, top, 1.0f);
}

TEST_F(ExploreListScreenTest, TheBoxesSlideInTopFirstAndARebuildWaitsForTheLastToLeave) {
    UI_ExploreList& list = *UI_ExploreList::Inst();
    list.mCityId = kCity;
    list.ShowExploreList();
    ASSERT_TRUE(t.stepUntil([] { return UI_ExploreList::Inst()->IsLoaded(); }, 300));
    t.step(8);
    ASSERT_TRUE(list.Sliding());
    const auto x = [&](std::size_t i) { return list.Boxes()[i].stageBox->transform().localPosition().x; };
    EXPECT_LT(x(0), x(1));
    EXPECT_GT(x(4), 0.0f);
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "stage_list_slide"));
    // A tap while sliding starts nothing.
    list.B_Stage(list.Boxes()[1].stageBox.get());
    EXPECT_EQ(list.mStageId, 0);
    ASSERT_TRUE(t.stepUntil([&] { return !list.Sliding(); }, 300));
    for (std::size_t i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(x(i), 0.0f);
    // A reload slides the boxes out, the top one first, before the list is built again.
    const engine::Ref<engine::SceneObject> old = list.Boxes()[4].stageBox;
    list.ReLoadExploreList({1, 2, 3});
    t.step(12);
    ASSERT_TRUE(old.get());
    EXPECT_GT(x(0), x(4));
    ASSERT_TRUE(t.stepUntil([&] { return !list.Sliding() && !old.get(); }, 300));
    EXPECT_EQ(list.Entries().size(), 12u);
}

TEST_F(ExploreListScreenTest, ALockedBoxNamesTheStageBeforeItAndStartsNothing) {
    UI_ExploreList& list = Shown();
    // Stage 13 waits for stage 12, which is not cleared: it is not listed, and its lock names stage 12 and its city.
    EXPECT_EQ(list.StageLockText(102113), u"Clear Free stage L in Harbor first.");
    EXPECT_EQ(list.StageLockText(102103), u"");
    for (const auto& d : list.Entries()) EXPECT_NE(d.stageId, 102113);
}

TEST_F(ExploreListScreenTest, ADropListOfNineItemsLaysOutFourFourAndOne) {
    TStageData s = GData::mStageDic.at(102101);
    s.rewardListAy.assign(9, TCommItemData{6, 1, {1, 1}});
    GData::mStageDic.insert_or_assign(102101, s);
    UI_ExploreList& list = Shown();
    list.B_DropItem(list.Boxes()[0].stageBox.get());
    t.step(2);
    const engine::SceneObject* parent = FindUnder(&list.object(), "ItemList");
    ASSERT_NE(parent, nullptr);
    std::vector<float> ys;
    for (const engine::SceneObject* c : parent->children())
        if (c->activeSelf()) ys.push_back(c->transform().localPosition().y);
    ASSERT_EQ(ys.size(), 9u);
    EXPECT_EQ(std::count(ys.begin(), ys.end(), ys[0]), 4);
    EXPECT_EQ(std::count(ys.begin(), ys.end(), ys[8]), 1);
    EXPECT_FLOAT_EQ(ys[0] - ys[4], 185.0f);
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "stage_list_drops"));
}

// A tap on a drop item opens the detail of the item it shows now, found by the item's name; a name past the list
// opens nothing.
TEST_F(ExploreListScreenTest, ADropItemTapOpensTheDetailOfItsOwnItem) {
    UI_ExploreList& list = Shown();
    const std::vector<TCommItemData> drops{{6, 1, {1, 1}}, {5, 1, {1, 1}}};
    list.ShowDropItem(drops);
    engine::SceneObject* parent = FindUnder(&list.object(), "ItemList");
    ASSERT_NE(parent, nullptr);
    engine::SceneObject* character = FindUnder(parent, "1");
    ASSERT_NE(character, nullptr);
    engine::SceneObject* first = FindUnder(parent, "0");
    ASSERT_NE(first, nullptr);
    first->setName("7");
    list.B_OpenDropItemInfo(first);
    first->setName("0");
    EXPECT_FALSE(UI_CharacterInfomationMini::IsExist());
    list.B_OpenDropItemInfo(character);
    EXPECT_TRUE(UI_CharacterInfomationMini::IsExist());
    UI_CharacterInfomationMini::CloseAndDestroy();
}

TEST_F(ExploreListScreenTest, ClosingRedrawsTheMapAndTheSavedPositionComesBack) {
    UI_ExploreList& list = Shown();
    list.mStageBoxIdx = 2;
    engine::Panel* panel = FindUnder<engine::Panel>(&list.object(), "ListPanel");
    panel->setClipOffset({0.0f, -470.0f});
    panel->object().transform().setLocalPosition({0.0f, 470.0f, 0.0f});
    list.SaveListState();
    EXPECT_EQ(UI_ExploreList::mNowStageIdx, 2);
    UI_ExploreList::CloseExploreList();
    t.step(3);
    UI_ExploreList& again = Shown();
    EXPECT_EQ(again.mStageBoxIdx, 2);
    // A saved offset of exactly 0 is not restored.
    UI_ExploreList::CloseExploreList();
    t.step(3);
    UI_ExploreList::mNowStagePanelOffset = {0.0f, 0.0f};
    EXPECT_EQ(Shown().mStageBoxIdx, 0);
}

// The countdown of an activity stage runs from the moment its time came, whatever an older stage page left in the
// event square's start ticks; once it runs out the zero time shows and the saved position is forgotten.
TEST_F(ExploreListScreenTest, AnActivityCountdownRunsFromTheReplysReceipt) {
    constexpr std::int32_t kActCity = 1020, kAct = 1020001;
    GData::mStageList = {kAct};
    TStageData act = Stage(kAct, 4, 3, 1);
    AddStage(act, u"Festival");
    GData::mActStageDic.insert_or_assign(kAct, TActStageData{kAct, 1, 1, {}});
    GData::mActStageTime.insert_or_assign(kAct, 200);
    GData::mActStageTimeTicks = 1;  // a stale start from long ago
    for (const auto& [id, text] : std::initializer_list<std::pair<std::int32_t, const char16_t*>>{
             {15017, u"left "}, {50089, u"d"}, {50090, u"h"}, {50091, u"m"}})
        GData::mCommonStrDic.insert_or_assign(id, TTextData{id, text});
    t.setRealDelta(1'000'000);
    UI_ExploreList& list = *UI_ExploreList::Inst();
    list.mCityId = kActCity;
    list.ShowExploreList();
    ASSERT_TRUE(t.stepUntil([] { return UI_ExploreList::Inst()->IsLoaded(); }, 300));
    UI_ExploreList::NoteActStageTimes();
    ASSERT_EQ(list.Boxes().size(), 1u);
    const engine::Label* time = list.Boxes()[0].timeL.get();
    ASSERT_NE(time, nullptr);
    UI_ExploreList::mNowStageListY = {0.0f, 5.0f};
    // 200 s: the first 20 s keep the text the box was filled with.
    t.step(10);
    EXPECT_EQ(time->text(), u"left 3m");
    t.step(20);
    EXPECT_EQ(time->text(), u"left 2m");
    EXPECT_EQ(GData::mActStageTime.at(kAct), 200);
    EXPECT_EQ(UI_ExploreList::mNowStageListY.y, 5.0f);
    t.step(180);
    EXPECT_EQ(time->text(), u"left 0m");
    EXPECT_EQ(GData::mActStageTime.at(kAct), 0);
    EXPECT_EQ(UI_ExploreList::mNowStageListY.y, 0.0f);
}

// ---- what a box shows ----

bool On(const engine::SceneObject* obj) { return obj && obj->activeSelf(); }
template <class W>
bool On(const engine::Ref<W>& w) {
    return w && w->object().activeSelf();
}
bool On(const engine::Ref<engine::SceneObject>& obj) { return On(obj.get()); }

// The entry a box is filled with, for a stage whose table record gives the clear reward.
UI_ExploreList::TExplorData Entry(std::int32_t stageId, std::uint8_t topTip) {
    UI_ExploreList::TExplorData d;
    d.stageId = stageId;
    d.MissionName = u"Box";
    d.Level = 12;
    d.CostAP = 6;
    d.TopTipSprite = topTip;
    d.StageDouble.fill(0);
    return d;
}

TEST_F(ExploreListScreenTest, TheClearRewardShowsAsChestCrystalOrSkillWithItsMark) {
    struct Case {
        const char* what;
        std::uint8_t rewardKind, topTip;
        bool chest, got, crystal, skill, markOn;
        const char* mark;       // the new or cleared mark, when shown
        const char* crystalSp;  // the crystal's sprite, for a money reward
    };
    const Case cases[] = {
        {"a new item reward", 6, 0, true, false, false, false, true, "UIw_02a", ""},
        {"a cleared item reward", 6, 1, true, true, false, false, true, "UIw_02b", ""},
        {"an item reward not yet open", 6, 2, true, false, false, false, false, "", ""},
        {"cleared money", 2, 1, false, false, true, false, true, "UIw_02b", "UIp_130b"},
        {"new money", 2, 0, false, false, true, false, true, "UIw_02a", "UIp_130a"},
        {"a cleared character skill", 10, 1, false, false, false, true, true, "UIw_02b", ""},
    };
    UI_ExploreList& list = Shown();
    const UI_ExploreList::TExplorListBox& box = list.Boxes()[0];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TStageData s = GData::mStageDic.at(102101);
        s.clearReward = TCommItemData{c.rewardKind, 1, {1, 100}};
        GData::mStageDic.insert_or_assign(102101, s);
        box.SetStageData(Entry(102101, c.topTip), false);
        EXPECT_EQ(On(box.chestS), c.chest);
        if (c.chest) {
            EXPECT_EQ(On(box.getS), c.got);
        }
        EXPECT_EQ(On(box.rewardCrystalS), c.crystal);
        EXPECT_EQ(On(box.rewardSkill), c.skill);
        EXPECT_EQ(box.clearS->enabled(), c.markOn);
        if (c.markOn) {
            EXPECT_EQ(box.clearS->spriteName(), c.mark);
        }
        if (c.crystal) {
            EXPECT_EQ(box.rewardCrystalS->spriteName(), c.crystalSp);
        }
    }
    EXPECT_EQ(box.stageBox->name(), "102101");
    EXPECT_EQ(box.stageLvL->text(), u"12");
    EXPECT_EQ(box.costAPL->text(), u"6");
}

TEST_F(ExploreListScreenTest, TheAmountShowsForCountedRewardsOnly) {
    UI_ExploreList& list = Shown();
    const UI_ExploreList::TExplorListBox& box = list.Boxes()[0];
    struct Case {
        std::uint8_t kind;
        std::int32_t amount;
        const char16_t* text;
    };
    for (const Case& c : {Case{1, 12500, u"X12,500"}, Case{5, 3, u""}, Case{35, 7, u"X7"}, Case{36, 7, u""}}) {
        box.SetRewardNum(TCommItemData{c.kind, 1, {1, c.amount}});
        EXPECT_EQ(box.lblNum->text(), c.text) << int(c.kind);
    }
}

// The pips of a stage cleared some times, and the slots of a collection stage: bit n of its state is item n + 1.
TEST_F(ExploreListScreenTest, PipsAndCollectionSlotsFollowTheState) {
    UI_ExploreList& list = Shown();
    const UI_ExploreList::TExplorListBox& box = list.Boxes()[0];
    UI_ExploreList::TExplorData pips = Entry(102101, 1);
    pips.boxkind = 0;
    pips.ProgressCount = 3;
    pips.State = 1;
    box.SetProgress(pips);
    const char* pipSprites[] = {"UIp_030b", "UIp_030a", "UIp_030a"};
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const auto& part = box.progressData[i];
        EXPECT_TRUE(On(part.aProgress));
        EXPECT_FALSE(On(part.aReward));
        EXPECT_EQ(On(part.progressS), i < 3);
        if (i < 3) {
            EXPECT_EQ(part.progressS->spriteName(), pipSprites[i]);
        }
    }

    TStageData collect = Stage(102102, 0, 0);
    collect.clearCollectItemAy.assign(5, TCommItemData{6, 1, {1, 1}});
    AddStage(collect);
    GData::mStageStatDic.insert_or_assign(102102, 0b00101);
    UI_ExploreList::TExplorData items = Entry(102102, 0);
    items.boxkind = 1;
    items.ProgressCount = 5;
    box.SetProgress(items);
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const auto& part = box.progressData[i];
        EXPECT_TRUE(On(part.aReward));
        EXPECT_FALSE(On(part.aProgress));
        EXPECT_TRUE(On(part.itemL));
        EXPECT_TRUE(On(part.gRewardS));
        EXPECT_EQ(On(part.rewardS), i == 0 || i == 2);
        EXPECT_FALSE(On(part.infiniteS));
    }
    // Three items of five leave the last two slots empty; a stage never played has nothing collected.
    items.ProgressCount = 3;
    GData::mStageStatDic.erase(102102);
    box.SetProgress(items);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(On(box.progressData[i].itemL), i < 3) << i;
        EXPECT_FALSE(On(box.progressData[i].rewardS)) << i;
    }

    // No collection items at all: the infinite mark, cleared or not.
    TStageData none = Stage(102103, 0, 0);
    AddStage(none);
    UI_ExploreList::TExplorData endless = Entry(102103, 0);
    endless.boxkind = 1;
    endless.ProgressCount = 0;
    using Mark = std::pair<std::uint8_t, const char*>;
    for (const auto& [stat, sprite] : {Mark{0, "UIp_030c"}, Mark{128, "UIp_030d"}}) {
        GData::mStageStatDic.insert_or_assign(102103, stat);
        box.SetProgress(endless);
        EXPECT_TRUE(On(box.progressData[0].infiniteS));
        EXPECT_EQ(box.progressData[0].infiniteS->spriteName(), sprite);
        for (const auto& part : box.progressData) EXPECT_FALSE(On(part.itemL));
    }
}

TEST_F(ExploreListScreenTest, TheStageKindPictureAndAMainStorysSplitName) {
    UI_ExploreList& list = Shown();
    const UI_ExploreList::TExplorListBox& box = list.Boxes()[0];
    struct Case {
        std::int32_t kind;
        const char* sprite;
        bool story;
    };
    for (const Case c : {Case{0, "UIps_02", false}, Case{2, "UIps_05", false}, Case{3, "UIps_01", true}}) {
        UI_ExploreList::TExplorData d = Entry(102101, 1);
        d.mainpicturekind = c.kind;
        d.MissionName = u"Harbor gate@The tide turns";
        box.SetStageData(d, false);
        box.SetStagePic(d);
        EXPECT_TRUE(On(box.stageEventS)) << c.kind;
        EXPECT_EQ(box.stageEventS->spriteName(), c.sprite);
        EXPECT_EQ(On(box.storyTextL), c.story);
        EXPECT_FALSE(On(box.charPicTex));
        EXPECT_EQ(box.stageNameL->text(), c.story ? u"Harbor gate" : u"Harbor gate@The tide turns");
        if (c.story) {
            EXPECT_EQ(box.storyTextL->text(), u"The tide turns");
        }
    }
    UI_ExploreList::TExplorData character = Entry(102101, 1);
    character.mainpicturekind = 1;
    box.SetStagePic(character);
    EXPECT_FALSE(On(box.stageEventS));
    EXPECT_TRUE(On(box.charPicTex));
    EXPECT_FALSE(On(box.rarityS));
}

TEST_F(ExploreListScreenTest, ALockedBoxHasNoPressEffectAndIgnoresItsButtons) {
    UI_ExploreList& list = Shown();
    const UI_ExploreList::TExplorListBox& box = list.Boxes()[0];
    ASSERT_NE(box.mBtnScale.get(), nullptr);
    UI_ExploreList::TExplorData d = Entry(102101, 1);
    d.isDropItem = true;
    box.SetStageData(d, true);
    EXPECT_TRUE(box.ChkStageMask());
    EXPECT_FALSE(box.mBtnScale->enabled());
    list.B_DropItem(box.stageBox.get());
    EXPECT_FALSE(On(FindUnder(&list.object(), "DropItemBox")));
    box.SetStageData(d, false);
    EXPECT_TRUE(box.mBtnScale->enabled());
    list.B_DropItem(box.stageBox.get());
    EXPECT_TRUE(On(FindUnder(&list.object(), "DropItemBox")));
    list.B_CloseDropItem();
    EXPECT_FALSE(On(FindUnder(&list.object(), "DropItemBox")));
}

// Two bonuses running: the mark shows the experience bonus, fades out after 2.5 s and comes back as the
// battle-drop bonus. Refilling the boxes a thousand times leaves one cycle per box, not one per refill.
TEST_F(ExploreListScreenTest, TheBonusMarkCyclesOncePerBoxThroughRefills) {
    GData::mStageBounsDic.insert_or_assign(1, TStageBouns{.bounsId = 1,
                                                          .apBouns = 100,
                                                          .expBouns = 150,
                                                          .rankExpBouns = 100,
                                                          .battleDropBouns = 200,
                                                          .moneyBouns = 100,
                                                          .exploreBouns = 100});
    GData::mNowStageBounsId = 1;
    UI_ExploreList& list = Shown();
    const int before = FrameTaskManager::FrameTaskCount();
    const UI_ExploreList::TExplorListBox& box = list.Boxes()[0];
    ASSERT_TRUE(On(box.doubleEff));
    EXPECT_EQ(box.doubleEff->spriteName(), "UIw_36a");
    t.step(170);  // 3.4 s at 50 frames a second
    EXPECT_EQ(box.doubleEff->spriteName(), "UIw_36c");
    engine::Panel* panel = FindUnder<engine::Panel>(&list.object(), "ListPanel");
    for (int i = 0; i < 1000; ++i) {
        panel->setClipOffset({0.0f, i % 2 ? 0.0f : -470.0f});
        t.step(1);
    }
    EXPECT_LE(FrameTaskManager::FrameTaskCount(), before);
    // Closing stops them all.
    UI_ExploreList::CloseExploreList();
    t.step(3);
    EXPECT_LE(FrameTaskManager::FrameTaskCount(), before - 5);
}

// The list opened over the area map draws over the walker's figure as over the rest of the map: every part of the
// figure comes before every draw call of the list, and still after the walker's own picture on the map.
class WalkerUnderTheListTest : public ExploreListScreenTest {
protected:
    void SetUp() override {
        // The models' folder is read once, when the first resource is asked: written before the layouts are, then
        // their rows put back into the store the fixture empties.
        battlerig::InstallStandInModels(t.dataDir());
        ExploreListScreenTest::SetUp();
        battlerig::InstallStandInModels(t.dataDir());
    }
};

TEST_F(WalkerUnderTheListTest, TheListOpenedOverTheMapDrawsOverTheWalker) {
    using A = support::sample::SampleAreaMap;
    TMapData map;
    map.MapId = A::kMap;
    map.MapPoint = support::sample::sampleAreaMapPoints();
    GData::mMapDic.insert_or_assign(A::kMap, map);
    UI_Map_M::ResetStatics();
    UI_Map_M::OpenMapById(A::kMap);
    ASSERT_TRUE(t.stepUntil([] { return UI_Map_M::IsExist() && UI_Map_M::Inst()->IsLoaded(); }, 300));
    UI_Map_M& walkerMap = *UI_Map_M::Inst();
    walkerMap.InitCharacter(1);
    t.step(3);
    ASSERT_NE(walkerMap.ModelObj().get(), nullptr);
    // The draw-order keys of the figure's parts, of the walker's own picture on the map and of the list's first
    // draw call.
    using Key = std::pair<int, int>;
    Key figureFirst{INT_MAX, INT_MAX};
    Key figureLast{INT_MIN, INT_MIN};
    for (const engine::Renderer* r : walkerMap.ModelObj()->getComponentsInChildren<engine::Renderer>()) {
        figureFirst = std::min(figureFirst, Key{r->effectiveSortingOrder(), r->renderQueue()});
        figureLast = std::max(figureLast, Key{r->effectiveSortingOrder(), r->renderQueue()});
    }
    ASSERT_NE(figureLast.second, INT_MIN) << "the figure has parts";
    const engine::Sprite* picture = walkerMap.CharObj()->getComponent<engine::Sprite>();
    ASSERT_TRUE(picture && picture->drawCall());
    EXPECT_GE(figureFirst, (Key{picture->drawCall()->sortingOrder(), picture->drawCall()->renderQueue()}))
        << "the figure stands over the map, from its own picture on";

    UI_ExploreList& list = Shown();
    Key listFirst{INT_MAX, INT_MAX};
    for (const engine::Widget* w : list.object().getComponentsInChildren<engine::Widget>())
        if (const engine::DrawCall* call = w->drawCall())
            listFirst = std::min(listFirst, Key{call->sortingOrder(), call->renderQueue()});
    ASSERT_NE(listFirst.second, INT_MAX) << "the list draws";
    EXPECT_LT(figureLast, listFirst) << "sorting order and render queue of the figure against the list";
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "stage_list_over_the_walker"));
    UI_Map_M::CloseMap();
    t.step(3);
    UI_Map_M::ResetStatics();
}

}  // namespace ui_explore_list_test
