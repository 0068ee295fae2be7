#pragma once

#include "ui/frame/UISingleton.h"

// The friend screen. For now only what its callers need.
class UI_Friend : public UISingleton<UI_Friend> {
    ENGINE_COMPONENT(UI_Friend, engine::Component)

public:
    // The screen fetches the friend-request list only while this is set, so fetches stay apart.
    inline static bool mIsNeedGetFriendChkList = true;

    // Opens the friend screen at its main view.
    static void OpenFriend() { Inst()->Show(true); }
    void UpdateUnreadInviteCount() { LogAction("UpdateUnreadInviteCount"); }
};
