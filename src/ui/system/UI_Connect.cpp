#include "ui/system/UI_Connect.h"

#include "data/GData.h"
#include "engine/time/FrameClock.h"
#include "net/QEVSocket.h"

void UI_Connect::OpenUI() {
    if (mIsShow) return;
    mIsShow = true;
    mShowTime = engine::clock().unscaledTime();
}

void UI_Connect::CloseUI() {
    for (const engine::Ref<QEVSocket>* socket : {&GData::mQEVSocket, &GData::mLURSocket}) {
        if (const QEVSocket* s = socket->get(); s && s->IsWaitServer()) return;
    }
    mIsShow = false;
}

bool UI_Connect::IsRealShow() const { return mIsShow && engine::clock().unscaledTime() - mShowTime >= LABEL_DELAY; }
