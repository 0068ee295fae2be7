#include "rules/GFunction.h"
#include "ui/character/UI_CharacterInfomation.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MainTop.h"
#include "ui/home/UI_AvgMode.h"

namespace UI_CharacterInfomation_Story_cpp {

// The story player's kind for a replay from the collection; the player ends it by calling OnAvgEnd.
constexpr EAvgType kCollectReplay = static_cast<EAvgType>(2);

void ShowBars(bool isShow) {
    UI_MainTop::Inst()->Show(isShow);
    UI_MainBottom::Inst()->Show(isShow);
}

}  // namespace UI_CharacterInfomation_Story_cpp

void UI_CharacterInfomation::PlayMeetAvg(std::uint16_t avgId) {
    mAvgList.assign(1, avgId);
    StartReplay();
}

void UI_CharacterInfomation::AnalyizeAvg(std::int32_t stageId) {
    if (!GFunction::ChkStageID(stageId)) return;
    mAvgList.clear();
    for (const TStageStepData& step : GFunction::GetStageData(stageId).stageStepDataAy)
        for (const TStageEvtComp& comp : step.mainEvtCompAy) {
            if (comp.praValAy.size() > 0 && comp.praValAy[0] != 0) mAvgList.push_back(comp.praValAy[0]);
            if (comp.praValAy.size() > 2 && comp.praValAy[2] != 0) mAvgList.push_back(comp.praValAy[2]);
        }
    StartReplay();
}

void UI_CharacterInfomation::StartReplay() {
    mCurrentAvgListIdx = 0;
    // A stage without story ids has nothing to replay: hiding the page and the bars here would leave them hidden
    // for good, since no story would ever end and bring them back.
    if (mAvgList.empty() || mAvgList.front() == 0) {
        engine::log(engine::LogLevel::Info, "UI_CharacterInfomation", "no story to replay");
        mAvgList.clear();
        return;
    }
    Show(false);
    UI_CharacterInfomation_Story_cpp::ShowBars(false);
    PlayCurrentAvg();
}

void UI_CharacterInfomation::PlayCurrentAvg() {
    FrameTaskManager::StartFrameTaskEx(UI_AvgMode::PlayAvg(mAvgList[static_cast<std::size_t>(mCurrentAvgListIdx)],
                                                           UI_CharacterInfomation_Story_cpp::kCollectReplay, false),
                                       false);
}

void UI_CharacterInfomation::OnAvgEnd() {
    ++mCurrentAvgListIdx;
    if (mCurrentAvgListIdx >= 0 && static_cast<std::size_t>(mCurrentAvgListIdx) < mAvgList.size()) {
        PlayCurrentAvg();
        return;
    }
    mAvgList.clear();
    mCurrentAvgListIdx = 0;
    Show(true);
    UI_CharacterInfomation_Story_cpp::ShowBars(true);
}
