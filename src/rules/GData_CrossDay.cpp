// The day change: a rule over the store that also refreshes the home screen and the missions.

#include "app/ScreenCalls.h"
#include "data/GData.h"
#include "rules/GFunction.h"
#include "rules/GMissionMgr.h"

void GData::CrossDay() {
    ++mLoginDay;
    mIsCheckLoginReward = false;
    mIsCheckLoginReward2 = false;
    ScreenCalls::HomeNewDay(false);
    NeedShowBulletin = true;
    PlayerPackageReminder = false;
    mDailyApCurrentIdx = 0;
    if (mIsGetServerTime) SendWaitRequest(14, 1);
    ++mRoleAccuData.loginDays;
    GMissionMgr::UpdateMissionCond(EMissionCond::AccuLoginDays, 0, mRoleAccuData.loginDays);
    GFunction::ClearProductBought();
    GFunction::ClearExchangedNum();
    ScreenCalls::HomeNewDay(true);
}
