// The system line, which shows the battle's queued notices one at a time, and the co-op wait counter.

#include "app/BattleConst.h"
#include "engine/text/Format.h"
#include "rules/GFunction.h"
#include "rules/texts/BattleTexts.h"
#include "ui/battle/UI_Battle.h"
#include "ui/kit/WidgetSet.h"

#include <cmath>

namespace UI_Battle_SystemLine_cpp {

UI_Battle* Screen() { return UI_Battle::IsExist() && UI_Battle::Inst()->mSetReady ? UI_Battle::Inst() : nullptr; }

}  // namespace UI_Battle_SystemLine_cpp

void UI_Battle::UIport_SystemLabel(const std::u16string& content, float seconds) {
    UI_Battle* s = UI_Battle_SystemLine_cpp::Screen();
    if (!s) return;
    s->mSystemLabelData.push_back({content, seconds});
    s->PlaySystemText();
}

void UI_Battle::PlaySystemText() {
    UI_BattleSystemLabel& line = mInfo_SystemLabel;
    if (mSystemLabelData.empty()) {
        kit::SetShown(line.RootObject, false);
        return;
    }
    if (line.disappearanceTime > 0.0f) return;
    kit::SetShown(line.RootObject, true);
    if (line.SystemLabel) line.SystemLabel->setText(mSystemLabelData.front().content);
    line.disappearanceTime = mSystemLabelData.front().DisappearanceTime;
    mSystemLabelData.erase(mSystemLabelData.begin());
}

void UI_Battle::UIport_SystemWaitTime(bool swi) {
    UI_Battle* s = UI_Battle_SystemLine_cpp::Screen();
    if (!s) return;
    s->mWaitTimeSec = swi ? BattleConst::WAIT_TIME_MAX : 0.0f;
    s->mWaitTimeShown = -1;
    if (swi) s->ShowWaitTime();
    kit::SetShown(s->mInfo_WaitTime, swi);
}

void UI_Battle::ShowWaitTime() {
    const int whole = static_cast<int>(std::floor(mWaitTimeSec));
    // The text changes once a second; the frames between write nothing.
    if (whole == mWaitTimeShown) return;
    mWaitTimeShown = whole;
    if (mWaitTimeText_Connect)
        mWaitTimeText_Connect->setText(engine::text::format(GFunction::GetCommStr(BattleTexts::CoopWait), whole));
}

void UI_Battle::TickSystemLines(float deltaTime) {
    if (mInfo_SystemLabel.disappearanceTime > 0.0f) {
        mInfo_SystemLabel.disappearanceTime -= deltaTime;
        if (mInfo_SystemLabel.disappearanceTime <= 0.0f) PlaySystemText();
    }
    if (mWaitTimeSec > 0.0f) {
        mWaitTimeSec -= deltaTime;
        if (mWaitTimeSec > 0.0f)
            ShowWaitTime();
        else
            UIport_SystemWaitTime(false);
    }
}
