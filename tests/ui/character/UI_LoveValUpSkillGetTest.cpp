// The affection level-up pop-up (order, parts shown, taps while loading and in a stage round, the driver's step,
// the end) and the skill-acquired presentation (the skill from the reward's index, the touch after the sequence).

#include "data/GData.h"
#include "engine/render/Raster.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/TestEngine.h"
#include "engine/testkit/UiDriver.h"
#include "present/AudioSys.h"
#include "rules/GFunction.h"
#include "stage/GStageRound.h"
#include "support/ui/ScreenCaptureTest.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/character/UI_Infirmary.h"
#include "ui/character/UI_LoveValUp.h"
#include "ui/character/UI_PotentialTable.h"
#include "ui/character/UI_SkillGet.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// These tests drive the affection pop-up, the skill presentation, the infirmary and the potential
// table as drawn screens, each reached through its own `Inst()`. A test puts card data into the
// `GData` store, opens a screen and steps the engine until it reports loaded. It then taps or
// calls the screen directly and checks its state or saves a capture. The store, the open counts
// and the round phase are static and outlive a test, so set-up and tear-down both reset shared
// state.
class PresentationsTest : public ui_test::ScreenCaptureTest {
protected:
    void SetUp() override {
        GData::ResetStore();
        ui_test::InstallLayouts(t);
        AudioSys::Inst();
        UI_LoveValUp::mOpenCount = 0;
        UI_SkillGet::mOpenCount = 0;
        for (std::uint16_t id : {100, 200}) {
            TBattleCharData c;
            c.charID = id;
            c.npcID = static_cast<std::uint16_t>(id / 10);
            c.picID = c.npcID;
            c.rareVal = 3;
            // Slots 0 and 1 get different skills so that the reward index test can tell which slot
            // was read.
            c.charSkill[0].skillID = 4100;
            c.charSkill[1].skillID = 4200;
            GData::mBattleCharDic.insert_or_assign(id, c);
        }
        GData::mCommonStrDic.insert_or_assign(160001, TTextData{160001, u"{0} opens a story"});
        GData::mCommonStrDic.insert_or_assign(160002, TTextData{160002, u"{0} brings a gift"});
    }
    void TearDown() override {
        UI_LoveValUp::CloseAndDestroy();
        UI_SkillGet::CloseAndDestroy();
        UI_Infirmary::CloseAndDestroy();
        UI_PotentialTable::CloseAndDestroy();
        // The screens get two steps to finish closing while the card data is still in the store;
        // only then is it reset.
        t.step(2);
        // A failed assertion can end a test while the phase is still BATTLE, and later tests would
        // then find their taps ignored.
        GStageRound::mMainPhase = ERoundMainPhase::NONE;
        GData::ResetStore();
    }
    // A failed ASSERT here returns from `Shot` only; the calling test is marked failed but runs
    // on.
    void Shot(const char* name) { ASSERT_FALSE(engine::testkit::saveCapture(*capture, name).empty()); }
    int ends = 0;
};

TEST_F(PresentationsTest, AffectionEntriesInOrderThenTheEnd) {
    // The expected order is 500, 200, 300. The entry whose first field is 0 leads although its
    // value is the highest, and the two for card 100 follow by rising value, so neither the order
    // given nor a sort by value alone would pass.
    UI_LoveValUp::OpenUI({{1, 100, 300}, {0, 200, 500}, {1, 100, 200}}, [this] { ++ends; });
    ASSERT_TRUE(t.stepUntil([] { return UI_LoveValUp::Inst()->IsLoaded(); }, 300));
    UI_LoveValUp& pop = *UI_LoveValUp::Inst();
    ASSERT_EQ(pop.ShowList().size(), 3u);
    EXPECT_EQ(pop.ShowList()[0].kizunaVal, 500);
    EXPECT_EQ(pop.ShowList()[1].kizunaVal, 200);
    EXPECT_EQ(pop.ShowList()[2].kizunaVal, 300);
    ASSERT_TRUE(t.stepUntil([&pop] { return !pop.IsCharLoading; }, 100));
    engine::testkit::UiDriver ui(t, &pop.object());
    // Neither a story nor a reward for these values: both parts hide.
    EXPECT_FALSE(ui.active("UI_LoveValUp/ObjCamera/Top"));
    EXPECT_FALSE(ui.active("UI_LoveValUp/ObjCamera/Down"));
    Shot("UI_LoveValUp");
    // While the picture loads, a tap does nothing.
    pop.IsCharLoading = true;
    ASSERT_TRUE(ui.tap("UI_LoveValUp/Mask"));
    EXPECT_EQ(pop.ShowIdx(), 0);
    // Cleared by hand so that the stage round is the only thing left to hold back the next tap.
    pop.IsCharLoading = false;
    // In a stage round the taps do nothing; the driver's step goes on.
    GStageRound::mMainPhase = ERoundMainPhase::BATTLE;
    ASSERT_TRUE(GStageRound::IsNowStageRound());
    ASSERT_TRUE(ui.tap("UI_LoveValUp/Mask"));
    EXPECT_EQ(pop.ShowIdx(), 0);
    pop.ClickNextStep();
    EXPECT_EQ(pop.ShowIdx(), 1);
    // Both conditions have to go before a tap counts again: the round must be over and the second
    // entry's picture loaded.
    GStageRound::mMainPhase = ERoundMainPhase::NONE;
    ASSERT_TRUE(t.stepUntil([&pop] { return !pop.IsCharLoading; }, 100));
    ASSERT_TRUE(ui.tap("UI_LoveValUp/Mask"));
    ASSERT_TRUE(t.stepUntil([&pop] { return !pop.IsCharLoading; }, 100));
    EXPECT_EQ(pop.ShowIdx(), 2);
    // Reaching the last entry, index 2, is not the end. The tap made on that entry runs the end
    // action, within the tap itself and once.
    EXPECT_EQ(ends, 0);
    ASSERT_TRUE(ui.tap("UI_LoveValUp/Mask"));
    EXPECT_EQ(ends, 1);
    t.step(2);
    EXPECT_FALSE(UI_LoveValUp::IsExist());
}

TEST_F(PresentationsTest, AnEmptyAffectionListEndsAtOnce) {
    UI_LoveValUp::OpenUI({}, [this] { ++ends; });
    // The end action may come some frames after `OpenUI`, so the test waits for it instead of
    // checking straight after the call.
    ASSERT_TRUE(t.stepUntil([this] { return ends == 1; }, 300));
    t.step(2);
    EXPECT_FALSE(UI_LoveValUp::IsExist());
}

TEST_F(PresentationsTest, SkillFromTheRewardIndex) {
    EXPECT_EQ(UI_SkillGet::SkillFromIndex(100, 0, 77), 77) << "0 keeps the held skill";
    // Index 1 gives 0 even though 77 is held. From 2 on, the index minus 2 picks the slot: 2 reads
    // slot 0 (4100) and 3 reads slot 1 (4200).
    EXPECT_EQ(UI_SkillGet::SkillFromIndex(100, 1, 77), 0);
    EXPECT_EQ(UI_SkillGet::SkillFromIndex(100, 2, 77), 4100);
    EXPECT_EQ(UI_SkillGet::SkillFromIndex(100, 3, 77), 4200);
    EXPECT_EQ(UI_SkillGet::SkillFromIndex(100, 9, 77), 77) << "past the list keeps the held skill";
}

TEST_F(PresentationsTest, TheSkillScreenTakesATouchOnlyAfterItsSequence) {
    TCommItemData reward;
    reward.itemKind = 10;
    reward.itemPraAy = {0, 2};  // card 0: no model to wait for
    UI_SkillGet::OpenSkillGet(reward);
    ASSERT_TRUE(t.stepUntil([] { return UI_SkillGet::Inst()->IsLoaded(); }, 300));
    UI_SkillGet& s = *UI_SkillGet::Inst();
    EXPECT_FALSE(s.IsTouchOk());
    // The handler is called directly, so it is the handler itself that must refuse while the
    // sequence runs.
    s.B_TouchScreen();
    EXPECT_TRUE(UI_SkillGet::ExistAndVisible()) << "no touch during the sequence";
    ASSERT_TRUE(t.stepUntil([&s] { return s.IsTouchOk(); }, 300));
    Shot("UI_SkillGet");
    engine::testkit::UiDriver ui(t, &s.object());
    ASSERT_TRUE(ui.tap("UI_SkillGet/B_TouchScreen"));
    t.step(2);
    EXPECT_FALSE(UI_SkillGet::IsExist());
}

TEST_F(PresentationsTest, TheInfirmaryLoadsAndShowsItsLayout) {
    UI_Infirmary::Inst()->Show(true);
    ASSERT_TRUE(t.stepUntil([] { return UI_Infirmary::Inst()->IsLoaded(); }, 300));
    EXPECT_TRUE(UI_Infirmary::ExistAndVisible());
}

// The table drawn: three groups, one node unlocked in the first, then pinched larger.
TEST_F(PresentationsTest, PotentialTableCaptures) {
    // `need` is the node that must be open first, with 0 for none; the second condition is left at
    // 0.
    auto node = [](std::uint8_t id, std::uint8_t need, std::uint8_t cost) {
        TPotentialNodeData n;
        n.nodeID = id;
        n.openCondNode = {need, 0};
        n.costPoint = cost;
        n.iconName = u"icon_hint";
        return n;
    };
    for (std::uint8_t g = 1; g <= 3; ++g) {
        // Each group gets the same tree: 11 leads to 21, 22 and 23, then 22 leads to 31 and 31 to
        // 41.
        TPotentialTableData table;
        table.groupID = g;
        for (auto n :
             {node(11, 0, 1), node(21, 11, 1), node(22, 11, 1), node(23, 11, 1), node(31, 22, 2), node(41, 31, 2)})
            table.potentialDatas.push_back(n);
        GData::mPotentialTableList.push_back(table);
    }
    TBattleCharData c;
    c.charID = 700;
    c.npcID = 70;
    c.rareVal = 7;
    c.potentialGroupID = {1, 2, 3};
    GData::mBattleCharDic.insert_or_assign(700, c);
    TCharLvData lv;
    // The level entry is keyed by 10 to match the level of the card below.
    lv.lv = 10;
    lv.potentialPoint = 7;
    GData::mCharLvDic.insert_or_assign(10, lv);
    TCharacterData card;
    card.CardID = 700;
    card.Level = 10;
    card.Index = GFunction::GetCardIndex(1, 0);
    // Built from 5 and 1, the same pair as `bagIdx` and `itemIdx` in the potential record below;
    // the two must stay equal for the card to point at that record.
    card.potentialTableIndex = GFunction::GetCardIndex(5, 1);
    GData::PlayerCharacterBag.push_back(card);
    TCharPotentialData data;
    data.bagIdx = 5;
    data.itemIdx = 1;
    data.cardID = 700;
    const std::array<std::uint16_t, 3> words{1, 0, 0};
    for (int tb = 0; tb < 3; ++tb) {
        TPotentialInfo info =
            GFunction::ReceivePlayerPotentialData(700, tb == 0 ? words : std::array<std::uint16_t, 3>{}, u"");
        // Only the first table is open, and only it was given a non-zero word.
        info.isTableUnlock = tb == 0;
        data.potentialInfos.push_back(info);
    }
    GData::mPlayerPotentialBag.push_back(data);
    UI_PotentialTable::Inst()->OpenPotential(card);
    ASSERT_TRUE(t.stepUntil([] { return UI_PotentialTable::Inst()->IsLoaded(); }, 300));
    t.step(3);
    // One point is used out of 7: the single unlocked node costs 1, and the other two tables add
    // nothing.
    EXPECT_EQ(UI_PotentialTable::Inst()->UsePoint(), 1);
    Shot("UI_PotentialTable");
    UI_PotentialTable::Inst()->UpdateTableSize(0.3f);
    t.step(3);
    Shot("UI_PotentialTable_zoomed");
}

}  // namespace
