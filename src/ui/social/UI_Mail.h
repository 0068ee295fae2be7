#pragma once

#include "app/FrameTask.h"
#include "ui/frame/UISingleton.h"

#include <cstdint>

// The mail screen. For now only what its callers need.
class UI_Mail : public UISingleton<UI_Mail> {
    ENGINE_COMPONENT(UI_Mail, engine::Component)

public:
    enum class UIMailState : std::int32_t {
        None = 0,
        Package = 1,
        Mail = 2,
        Loading = 3,
        MailContent = 4,
        MailWrite = 5,
        MailWriteGuild = 6,
    };

    void UpdateTabHint() { LogAction("UpdateTabHint"); }
    // The mailbox opens on its default page next time.
    static void ResetState() {
        if (IsExist()) Inst()->mState = UIMailState::None;
    }
    void OpenWithDefaultPage() {
        LogAction("OpenWithDefaultPage");
        Show(true);
    }
    // Fetches the package list, then the mail list, each only while its flag says it is stale; each waits for
    // its reply (the handlers fill the boxes) and then clears its flag.
    static FrameTask UpdateDataFromServer();

    UIMailState GetCurrentState() const { return mState; }
    void SetCurrentState(UIMailState state) { mState = state; }
    // Whether a deletion answer covers as many mails as the screen asked to delete.
    bool CheckDeleteMailCount(std::int32_t count) const { return count == mAskDeleteCount; }
    void SetAskDeleteCount(std::int32_t count) { mAskDeleteCount = count; }

    void RefreshData() { LogAction("RefreshData"); }
    void OnSendGetSelectedPackageProtocolResult(std::int32_t res) {
        NoteResult("OnSendGetSelectedPackageProtocolResult", res);
    }
    void OnSendDeleteMailProtocolResult() { LogAction("OnSendDeleteMailProtocolResult"); }
    void OnSendDeleteSelectedMailProtocolResult() { LogAction("OnSendDeleteSelectedMailProtocolResult"); }
    void OnSendSendMailProtocolResult(std::int32_t res) { NoteResult("OnSendSendMailProtocolResult", res); }
    void OnSendSendGuildMailProtocolResult(std::int32_t res) { NoteResult("OnSendSendGuildMailProtocolResult", res); }

    // The result the last of the result calls above was given; -1 before any.
    std::int32_t mLastResult = -1;

private:
    void NoteResult(std::string_view action, std::int32_t res) {
        mLastResult = res;
        LogAction(action);
    }

    UIMailState mState = UIMailState::None;
    std::int32_t mAskDeleteCount = 0;
};
