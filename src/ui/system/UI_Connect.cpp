#include "ui/system/UI_Connect.h"

#include "app/ScreenCalls.h"
#include "data/GData.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/FrameClock.h"
#include "net/QEVSocket.h"
#include "rules/GFunction.h"

#include <cmath>

namespace UI_Connect_cpp {

// A connection that waits for its reply opens this screen and closes it again.
[[maybe_unused]] const bool kScreenCallsSet = (
    ScreenCalls::sConnectingShown = [] { return UI_Connect::IsExist() && UI_Connect::Inst()->IsRealShow(); },
    ScreenCalls::sOpenConnecting = [] { UI_Connect::Inst()->OpenUI(); },
    ScreenCalls::sCloseConnecting =
        [] {
            if (UI_Connect::IsExist()) UI_Connect::Inst()->CloseUI();
        },
    true);

}  // namespace UI_Connect_cpp

bool UI_Connect::ScreenCallsSet() { return UI_Connect_cpp::kScreenCallsSet; }

void UI_Connect::OpenUI() {
    if (!Visible()) Show(true);
}

void UI_Connect::CloseUI() {
    if (!Visible()) return;
    for (const engine::Ref<QEVSocket>* socket : {&GData::mQEVSocket, &GData::mLURSocket}) {
        if (const QEVSocket* s = socket->get(); s && s->IsWaitServer()) return;
    }
    Show(false);
}

void UI_Connect::OnLoadComplete() { mLblObj = engine::Ref<engine::SceneObject>(FindInLayout("Label")); }

void UI_Connect::OnShow(bool isShow) {
    if (!isShow) return;
    // Rounded up, so the label shows between one and two seconds after the opening. A clock still at 0 (the very
    // first frame) counts as 1: 0 is the "label shown" mark and would show it at once.
    const double now = std::ceil(GData::mGameSec);
    const std::uint32_t start = now < 1.0 ? 1u : static_cast<std::uint32_t>(now);
    mOpenTime = start;
    mLblTime = start;
    mChkTime = 0.0f;
    if (engine::SceneObject* label = mLblObj.get()) label->setActive(false);
}

void UI_Connect::ShowLbl() {
    mLblTime = 0;
    if (engine::SceneObject* label = mLblObj.get()) label->setActive(true);
}

bool UI_Connect::IsRealShow() const { return Visible() && IsLoaded() && mLblTime == 0; }

void UI_Connect::update() {
    if (!IsLoaded() || !Visible()) return;
    if (mLblTime != 0 && GFunction::ChkTimeOut(mLblTime, CONNECTEFF_DELAY)) ShowLbl();
    if (mOpenTime != 0 && GFunction::ChkTimeOut(mOpenTime, STAY_OPEN_SECS) &&
        GFunction::ChkTimeOut(mChkTime, engine::clock().delta(), CLOSE_CHECK_SECS))
        CloseUI();
}
