#pragma once

#include "ui/frame/UISingleton.h"

#include <cstdint>

// The friend list screen. For now only what its callers need.
class UI_FriendList : public UISingleton<UI_FriendList> {
    ENGINE_COMPONENT(UI_FriendList, engine::Component)

public:
    void ReloadList(std::uint32_t friendId) {
        (void)friendId;
        LogAction("ReloadList");
    }
    void UpdateFriendCount() { LogAction("UpdateFriendCount"); }
};
