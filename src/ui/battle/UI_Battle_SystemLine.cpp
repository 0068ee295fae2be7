// The system line, which shows the battle's queued notices one at a time, and the co-op wait counter.

#include "app/BattleConst.h"
#include "engine/text/Format.h"
#include "rules/GFunction.h"
#include "rules/texts/BattleTexts.h"
#include "ui/battle/UI_Battle.h"
#include "ui/kit/WidgetSet.h"

#include <cmath>

namespace UI_Battle_SystemLine_cpp {

// Gives null until the screen exists and has set mSetReady, so a notice or wait change that
// arrives earlier is dropped without a trace.
UI_Battle* Screen() { return UI_Battle::IsExist() && UI_Battle::Inst()->mSetReady ? UI_Battle::Inst() : nullptr; }

}  // namespace UI_Battle_SystemLine_cpp

void UI_BattleSystemLinePanel::bind(UI_Battle& screen) {
    engine::SceneObject* info = screen.mInfoS.get();
    mInfo_WaitTime = FindUnder(info, "Info_Start6");
    mWaitTimeText_Connect = FindUnder<engine::Label>(mInfo_WaitTime.get(), "InfoText");
    mInfo_SystemLabel = {};
    mInfo_SystemLabel.RootObject = FindUnder(info, "Info_SystemLabel");
    mInfo_SystemLabel.SystemLabel = FindUnder<engine::Label>(mInfo_SystemLabel.RootObject.get(), "InfoText");
}

void UI_Battle::UIport_SystemLabel(const std::u16string& content, float seconds) {
    UI_Battle* s = UI_Battle_SystemLine_cpp::Screen();
    if (!s) return;
    s->mSystemLinePanel.mSystemLabelData.push_back({content, seconds});
    // While another notice is up this call leaves it alone: the new one stays queued until
    // TickSystemLines runs the shown time out.
    s->PlaySystemText();
}

void UI_Battle::PlaySystemText() {
    UI_BattleSystemLabel& line = mSystemLinePanel.mInfo_SystemLabel;
    if (mSystemLinePanel.mSystemLabelData.empty()) {
        kit::SetShown(line.RootObject, false);
        return;
    }
    if (line.disappearanceTime > 0.0f) return;
    kit::SetShown(line.RootObject, true);
    if (line.SystemLabel) line.SystemLabel->setText(mSystemLinePanel.mSystemLabelData.front().content);
    // Text and time are both read from the front entry before the erase, which destroys it. The
    // queue therefore holds just the notices still to come, not the one on show.
    line.disappearanceTime = mSystemLinePanel.mSystemLabelData.front().DisappearanceTime;
    mSystemLinePanel.mSystemLabelData.erase(mSystemLinePanel.mSystemLabelData.begin());
}

void UI_Battle::UIport_SystemWaitTime(bool swi) {
    UI_Battle* s = UI_Battle_SystemLine_cpp::Screen();
    if (!s) return;
    s->mSystemLinePanel.mWaitTimeSec = swi ? BattleConst::WAIT_TIME_MAX : 0.0f;
    // A floored count is never -1 here, so ShowWaitTime writes the text even if the last wait
    // ended on the same whole second.
    s->mSystemLinePanel.mWaitTimeShown = -1;
    if (swi) s->ShowWaitTime();
    kit::SetShown(s->mSystemLinePanel.mInfo_WaitTime, swi);
}

void UI_Battle::ShowWaitTime() {
    // Rounds down, so 9.98 seconds left reads 9 and the text next changes when the time falls
    // below 9.
    const int whole = static_cast<int>(std::floor(mSystemLinePanel.mWaitTimeSec));
    // The text changes once a second; the frames between write nothing.
    if (whole == mSystemLinePanel.mWaitTimeShown) return;
    mSystemLinePanel.mWaitTimeShown = whole;
    if (mSystemLinePanel.mWaitTimeText_Connect)
        mSystemLinePanel.mWaitTimeText_Connect->setText(
            engine::text::format(GFunction::GetCommStr(BattleTexts::CoopWait), whole));
}

void UI_Battle::TickSystemLines(float deltaTime) {
    if (mSystemLinePanel.mInfo_SystemLabel.disappearanceTime > 0.0f) {
        mSystemLinePanel.mInfo_SystemLabel.disappearanceTime -= deltaTime;
        // With the time at or below zero PlaySystemText gets past its early return: it brings up
        // the next notice, or hides the line if the queue is empty.
        if (mSystemLinePanel.mInfo_SystemLabel.disappearanceTime <= 0.0f) PlaySystemText();
    }
    if (mSystemLinePanel.mWaitTimeSec > 0.0f) {
        mSystemLinePanel.mWaitTimeSec -= deltaTime;
        if (mSystemLinePanel.mWaitTimeSec > 0.0f)
            ShowWaitTime();
        else
            UIport_SystemWaitTime(false);
    }
}
