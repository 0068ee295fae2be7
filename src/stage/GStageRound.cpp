#include "stage/GStageRound.h"

#include "engine/runtime/Engine.h"
#include "rules/GFunction.h"

#include <utility>

std::u16string GStageRound::ErrorConnect(bool isShowMsgBox, std::int32_t boxDepth, bool chkUIPhase, Action yesFunc,
                                         Action noFunc, bool isSetBtnStr, std::u16string yesBtnStr,
                                         std::u16string noBtnStr) {
    static const bool hooked = (engine::addResetHook([] {
                                    mIsNowStageRound = false;
                                    mIsOpenStageRound = false;
                                    mErrorConnectCount = 0;
                                    mLastErrorConnect = {};
                                }),
                                true);
    (void)hooked;
    ++mErrorConnectCount;
    mLastErrorConnect = {isShowMsgBox,      boxDepth,    chkUIPhase,           std::move(yesFunc),
                         std::move(noFunc), isSetBtnStr, std::move(yesBtnStr), std::move(noBtnStr)};
    return {};
}

bool GStageRound::IsLimitStageRound(std::int32_t stageID) {
    return stageID >= 1 && (GFunction::GetStageData(stageID).stageFlag & 0x04) != 0;
}

FrameTask GStageRound::StopStageRound(bool isConnectError, bool isStageEnd, bool isShowMsgBox,
                                      std::u16string otherError, Action, Action, bool, std::u16string, std::u16string,
                                      std::int32_t boxDepth) {
    ++mStopCount;
    mLastStop = {isConnectError, isStageEnd, isShowMsgBox, std::move(otherError), boxDepth};
    mIsNowStageRound = false;
    co_return;
}
