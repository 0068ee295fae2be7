// The battle screen's buttons pressed through the input system: who may use them when, and what a refusal says.

#include "battle/BattlePhaseCtrl.h"
#include "battle/BattleSys.h"
#include "battle/BattleTalk.h"
#include "data/GData.h"
#include "data/GPlayerPrefs.h"
#include "engine/testkit/UiDriver.h"
#include "present/AudioSys.h"
#include "ui/battle/BattleScreenFixture.h"
#include "ui/battle/UI_Battle.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

class BattleButtons : public BattleScreen {
protected:
    engine::testkit::UiDriver Ui() { return engine::testkit::UiDriver(t, &UI_Battle::Inst()->object()); }
    // My round of a story battle, nobody of mine has acted, every button switched on.
    void Acting(UI_Battle& s) {
        StopOpening();
        // The battle's own frame step stays off: with nobody on the field it would end the round under the tap.
        UI_Battle::isLoadComplete = false;
        UI_Battle::BattleState = BattleControlState::Rire_Time;
        UI_Battle::mRireTimeHaveAttack = false;
        BattlePhaseCtrl::BattlePhase = EBattlePhase::ActPhase;
        BattleTalk::talkPhase = false;
        BattleSys::mIsLose = false;
        BattleSys::mAIKind = 0;
        BattleSys::mBattleMode = 0;
        GData::mIsNovice = false;
        UI_NoviceTeaching::mScriptedCheckStep = nullptr;
        s.mButtonsPanel.mCanUseItem_Start = s.mButtonsPanel.mCanChange_Start = s.mButtonsPanel.mCanOver_Start =
            s.mButtonsPanel.mCanAuto_Start = true;
        s.CloseInfoOnChangeTime();
        // The start banner of the load is over.
        if (s.mOpeningBanners.mInfo_Start1_Object) s.mOpeningBanners.mInfo_Start1_Object->setActive(false);
        log.clear();
    }
    std::size_t refusals() const {
        std::size_t n = 0;
        for (const BattleLogEntry& e : log.ofKind(BattleLogKind::Sound))
            if (!e.numbers.empty() && e.numbers[0] == 4) ++n;
        return n;
    }
};

// One table for the item, change and end-round buttons: each tapped at its place on screen.
TEST_F(BattleButtons, TheItemChangeAndEndRoundButtonsOpenOnlyInMyQuietRound) {
    UI_Battle& s = Load();
    struct Row {
        std::string name;
        std::function<void(UI_Battle&)> set;
        bool item, change, over;  // opened
        bool tip;                 // tip 3 shown by the item and change buttons
        bool sound;               // sound 4 for every refusal
    };
    const Row rows[]{
        {"my quiet round", [](UI_Battle&) {}, true, true, true, false, false},
        {"lost", [](UI_Battle&) { BattleSys::mIsLose = true; }, false, false, false, false, true},
        {"not the acting phase", [](UI_Battle&) { BattlePhaseCtrl::BattlePhase = EBattlePhase::TurnEnd; }, false, false,
         false, false, true},
        {"a talk runs", [](UI_Battle&) { BattleTalk::talkPhase = true; }, false, false, false, false, true},
        {"a member has acted", [](UI_Battle&) { UI_Battle::mRireTimeHaveAttack = true; }, false, false, true, false,
         true},
        {"auto play on", [](UI_Battle&) { BattleSys::mAIKind = 1; }, false, false, false, false, true},
        {"the enemy's round", [](UI_Battle&) { UI_Battle::BattleState = BattleControlState::Enemy_Round; }, false,
         false, false, false, true},
        {"switched off for the battle",
         [](UI_Battle& b) {
             b.mButtonsPanel.mCanUseItem_Start = b.mButtonsPanel.mCanChange_Start = b.mButtonsPanel.mCanOver_Start =
                 false;
         },
         false, false, false, true, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        struct Press {
            const char* path;
            UI_Battle::Obj* opens;
            bool want;
        };
        for (const Press& p : {Press{"UI_Battle/Button_Item", &s.mItemPanel.mInfo_UseItemObject, r.item},
                               Press{"UI_Battle/Button_Change", &s.mChangePanel.mInfo_Change, r.change},
                               Press{"UI_Battle/Button_Over", &s.mTipWindow.mInfoTipWindow, r.over}}) {
            SCOPED_TRACE(p.path);
            Acting(s);
            r.set(s);
            // A switched-off button is greyed; the rule behind it still answers a direct press.
            if (Enabled(*(p.path == std::string("UI_Battle/Button_Item")     ? &s.mButtonsPanel.mButton_Item
                          : p.path == std::string("UI_Battle/Button_Change") ? &s.mButtonsPanel.mButton_Change
                                                                             : &s.mButtonsPanel.mButton_Over)))
                Ui().tap(p.path);
            else
                Ui().click(p.path);
            EXPECT_EQ(*p.opens && (*p.opens)->activeSelf(), p.want);
            const bool over = p.opens == &s.mTipWindow.mInfoTipWindow;
            EXPECT_EQ(refusals(), !p.want && r.sound ? 1u : 0u);
            EXPECT_EQ(log.count(BattleLogKind::ScreenPort, "UIport_TipLable_Ptrint"), r.tip && !over ? 1u : 0u);
        }
    }
}

// The end round's question: yes ends the round, no only closes.
TEST_F(BattleButtons, TheEndRoundQuestionEndsTheRoundOnlyOnYes) {
    UI_Battle& s = Load();
    Acting(s);
    Ui().tap("UI_Battle/Button_Over");
    ASSERT_TRUE(s.mTipWindow.mInfoTipWindow->activeSelf());
    Ui().tap("UI_Battle/Info_OverRound/Button_NoOver");
    EXPECT_FALSE(s.mTipWindow.mInfoTipWindow->activeSelf());
    EXPECT_EQ(log.count(BattleLogKind::Call, "BattleSys::uiEndTurn"), 0u);
}

// Auto play: off switches it off; on picks the fast mode only outside co-op, and a target choice refuses it.
TEST_F(BattleButtons, TheAutoButtonPicksItsModeByTheSettingAndTheBattle) {
    UI_Battle& s = Load();
    struct Row {
        std::string name;
        std::uint8_t before;
        bool twice;
        int mode;
        BattleControlState state;
        std::uint8_t after;
        bool sound;
    };
    const Row rows[]{
        {"on, stored twice, story", 0, true, 0, BattleControlState::Rire_Time, 2, false},
        {"on, not twice", 0, false, 0, BattleControlState::Rire_Time, 1, false},
        {"on, twice, co-op", 0, true, 5, BattleControlState::Rire_Time, 1, false},
        {"off", 2, true, 0, BattleControlState::Enemy_Round, 0, false},
        {"choosing an item's target", 0, true, 0, BattleControlState::Choose_State, 0, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Acting(s);
        BattleSys::mAIKind = r.before;
        BattleSys::mBattleMode = r.mode;
        GPlayerPrefs::IsAiTwice(r.twice);
        UI_Battle::BattleState = r.state;
        Ui().tap("UI_Battle/Button_Auto");
        EXPECT_EQ(BattleSys::mAIKind, r.after);
        EXPECT_EQ(refusals(), r.sound ? 1u : 0u);
    }
    GPlayerPrefs::IsAiTwice(false);
    BattleSys::mAIKind = 0;
    BattleSys::mBattleMode = 0;
}

// Co-op bubbles: three slots in turn, a fourth line waits on the first slot until its two seconds of real time are
// over; a sticker the window does not offer shows nothing.
TEST_F(BattleButtons, ChatBubblesTakeTheSlotsInTurnAndEndOnRealTime) {
    UI_Battle& s = Load();
    StopOpening();
    BattlePhaseCtrl::BattlePhase = EBattlePhase::BattleEnd;
    t.setRealDelta(100000);
    for (int k = 1; k <= 4; ++k) UI_Battle::UIport_ShowChatMsg(u"P" + std::u16string(1, char16_t(u'0' + k)), k % 4, k);
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(s.mChatPanel.mChatShowObj[std::size_t(k)]->activeSelf()) << k;
    EXPECT_EQ(s.mChatPanel.mChatQueue[0].size(), 1u);
    UI_Battle::UIport_ShowChatMsg(u"[ff0000]X[-]", 1, 41);
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Warning, "chat sticker 41"));
    EXPECT_EQ(s.mChatPanel.mChatQueue[1].size(), 0u) << "nothing queued for it";
    t.step(25);
    EXPECT_TRUE(s.mChatPanel.mChatShowObj[0]->activeSelf()) << "the waiting line took slot 0";
    EXPECT_TRUE(s.mChatPanel.mChatQueue[0].empty());
    EXPECT_FALSE(s.mChatPanel.mChatShowObj[1]->activeSelf());
    EXPECT_FALSE(s.mChatPanel.mChatShowObj[2]->activeSelf());
    engine::testkit::UiDriver ui = Ui();
    EXPECT_EQ(ui.plainText("UI_Battle/TeamFightChat/FriendChat0/Name"), u"P4");
    t.step(25);
    EXPECT_FALSE(s.mChatPanel.mChatShowObj[0]->activeSelf());
    EXPECT_EQ(s.mChatPanel.mChatShowTime[0], 0.0);
}

// The music switch turns a volume of 0.3 off, and on again at 0.5, not at the 0.3 it had.
TEST_F(BattleButtons, TheVolumeSwitchGoesToZeroAndBackToHalf) {
    UI_Battle& s = Load();
    Acting(s);
    AudioSys::Inst()->BGMVol(0.3f);
    s.OnClick_MenuSetting(nullptr);
    ASSERT_TRUE(s.mMenuPanel.mMenu1_Object->activeSelf());
    EXPECT_FLOAT_EQ(s.mMenuPanel.mMenu1_BGMSlider->value(), 0.3f);
    for (const float want : {0.0f, 0.5f, 0.0f}) {
        Ui().tap("UI_Battle/Menu1/Button_SwitchBGM");
        EXPECT_FLOAT_EQ(AudioSys::Inst()->BGMVol(), want);
        EXPECT_FLOAT_EQ(s.mMenuPanel.mMenu1_BGMSlider->value(), want);
    }
    AudioSys::Inst()->BGMVol(1.0f);
}

}  // namespace
