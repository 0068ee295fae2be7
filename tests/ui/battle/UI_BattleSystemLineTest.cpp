// The system line's queue, the co-op wait counter and the sticker window on the loaded screen.

#include "battle/BattlePhaseCtrl.h"
#include "battle/ConnectBattle.h"
#include "data/GData.h"
#include "engine/widgets/EventListener.h"
#include "ui/battle/BattleScreenFixture.h"

#include <gtest/gtest.h>

namespace UI_BattleSystemLineTest_cpp {

// Checks the parts of the screen that run beside the fight: queued system lines, the wait counter
// and the sticker window. Lines and counter are started by a port call and then advance with the
// frames, which the fixture fixes at an eighth of a second so that sums of frames are exact. The
// sticker test instead calls the widgets' click handlers directly and reads the outgoing packet
// from the battle log. Line gives the queue tests one value to compare, with an empty string for a
// hidden label.
class BattleScreenSystemLine : public BattleScreen {
protected:
    BattleScreenSystemLine() {
        t.setDelta(125000);
        GData::mCommonStrDic.insert_or_assign(111009, TTextData{111009, u"Waiting {0}s"});
    }
    // The time of the last sticker is static, so it is cleared here; otherwise its cool-down could
    // reach into a later test.
    ~BattleScreenSystemLine() override { ConnectBattle::mLastChatTime = 0; }

    static std::u16string Line(const UI_Battle& s) {
        return s.mSystemLinePanel.mInfo_SystemLabel.RootObject->activeSelf()
                   ? s.mSystemLinePanel.mInfo_SystemLabel.SystemLabel->text()
                   : u"";
    }
};

TEST_F(BattleScreenSystemLine, QueuedLinesShowInTurnEachForItsOwnTime) {
    UI_Battle& s = Load();
    UI_Battle::UIport_SystemLabel(u"one", 0.25f);
    UI_Battle::UIport_SystemLabel(u"two", 0.125f);
    UI_Battle::UIport_SystemLabel(u"three", 0.375f);
    // Frame by frame, at 0.125 s: the line shown after each frame.
    const char16_t* expected[] = {u"one", u"two", u"three", u"three", u"three", u"", u""};
    // The first line is up as soon as it is queued, before any frame has run.
    EXPECT_EQ(Line(s), u"one");
    for (const char16_t* line : expected) {
        // A line that runs out gives way within the same frame. "one" lasts two frames, so the
        // second already shows "two"; "three" holds for frames three to five, and the sixth hides
        // the label.
        t.step();
        EXPECT_EQ(Line(s), line);
    }
    EXPECT_TRUE(s.mSystemLinePanel.mSystemLabelData.empty());

    // The battle's pause does not hold the line.
    UI_Battle::UIport_TimeStopControl(false);
    UI_Battle::UIport_SystemLabel(u"paused", 0.25f);
    // Two frames use up the 0.25 s although the battle is paused.
    t.step(2);
    EXPECT_EQ(Line(s), u"");
}

TEST_F(BattleScreenSystemLine, ALineBeforeTheScreenIsReadyIsDropped) {
    UI_Battle& s = Load();
    s.mSetReady = false;
    UI_Battle::UIport_SystemLabel(u"early", 1.0f);
    // Ready again before the checks, which shows that the early line was discarded and not kept
    // for later.
    s.mSetReady = true;
    EXPECT_TRUE(s.mSystemLinePanel.mSystemLabelData.empty());
    EXPECT_EQ(Line(s), u"");
}

TEST_F(BattleScreenSystemLine, TheWaitCounterCountsWholeSecondsDownAndHidesAtZero) {
    UI_Battle& s = Load();
    // The screen without a battle that would end in the minute the counter runs.
    StopOpening();
    // Set before the long run of 480 frames, so that the battle does not finish on its own in
    // between.
    BattlePhaseCtrl::BattlePhase = EBattlePhase::BattleEnd;
    const UI_Battle::Obj& counter = s.mSystemLinePanel.mInfo_WaitTime;
    UI_Battle::UIport_SystemWaitTime(true);
    EXPECT_TRUE(counter->activeSelf());
    EXPECT_EQ(s.mSystemLinePanel.mWaitTimeText_Connect->text(), u"Waiting 60s");
    // One frame leaves 59.875 s; the text drops the fraction, so it falls to 59 at once.
    t.step();
    EXPECT_EQ(s.mSystemLinePanel.mWaitTimeText_Connect->text(), u"Waiting 59s");
    t.step(468);  // 58.5 s of the 60
    EXPECT_EQ(s.mSystemLinePanel.mWaitTimeText_Connect->text(), u"Waiting 1s");
    // That makes 479 frames with 0.125 s left: the text reads 0 but the counter is still shown.
    // Only the 480th frame, at exactly 60 s, hides it.
    t.step(10);
    EXPECT_EQ(s.mSystemLinePanel.mWaitTimeText_Connect->text(), u"Waiting 0s");
    EXPECT_TRUE(counter->activeSelf());
    t.step();
    EXPECT_FALSE(counter->activeSelf());
    EXPECT_EQ(s.mSystemLinePanel.mWaitTimeSec, 0.0f);

    UI_Battle::UIport_SystemWaitTime(true);
    // Switching off early hides the counter and clears its seconds at once, without waiting for a
    // frame.
    UI_Battle::UIport_SystemWaitTime(false);
    EXPECT_FALSE(counter->activeSelf());
    EXPECT_EQ(s.mSystemLinePanel.mWaitTimeSec, 0.0f);
}

TEST_F(BattleScreenSystemLine, TheStickerWindowOpensOutsideBannersAndTargetChoiceAndSendsOneSticker) {
    BattleSys::mBattleMode = 5;
    UI_Battle& s = Load();
    ASSERT_TRUE(s.mChatPanel.mChatIconObj->activeSelf());
    const UI_Battle::Obj& window = s.mChatPanel.mChatWindowObj;
    auto tapChat = [&] {
        engine::EventListener::get(*s.mChatPanel.mChatIconObj).onClick(s.mChatPanel.mChatIconObj.get());
    };
    struct Row {
        BattleControlState state;
        bool opens;
    };
    const Row rows[] = {{BattleControlState::StartPrepare, false},
                        {BattleControlState::Choose_State, false},
                        {BattleControlState::Enemy_Round, true},
                        {BattleControlState::Rire_Time, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(int(row.state));
        // Closed by hand before each row, so that a window opened by the row before cannot pass
        // for this one's.
        window->setActive(false);
        UI_Battle::BattleState = row.state;
        tapChat();
        EXPECT_EQ(window->activeSelf(), row.opens);
    }
    engine::SceneObject* close = FindUnder(window.get(), "Close");
    engine::EventListener::get(*close).onClick(close);
    EXPECT_FALSE(window->activeSelf());

    // Sticker 3 is sent and closes the window; a second one within the cool-down is not sent.
    engine::SceneObject* sticker = FindUnder(window.get(), "MainTexture2");
    // The battle state is still the table's last one, which allows opening, so both taps get as
    // far as the sticker. The window closes both times, and only the packet count tells the sent
    // sticker from the held-back one.
    for (int tap = 0; tap < 2; ++tap) {
        tapChat();
        engine::EventListener::get(*sticker).onClick(sticker);
        EXPECT_FALSE(window->activeSelf());
    }
    const std::vector<BattleLogEntry> sent = log.ofKind(BattleLogKind::Packet, "sendBattleChat");
    ASSERT_EQ(sent.size(), 1u);
    // The last number is the chosen sticker, 3.
    EXPECT_EQ(sent[0].numbers, (std::vector<double>{120, 33, 3}));
}

}  // namespace UI_BattleSystemLineTest_cpp
