/*
 * Stores the requested friend id and logs it with the type.
 */
#include "ui/social/UI_Friend.h"

void UI_Friend::OpenFriendInfo(EFriendInfoTpye type, std::uint32_t friendId) {
    mOpenFriendInfoId = friendId;
    engine::logf(engine::LogLevel::Info, "UI_Friend", "friend info {} of {}", int(type), friendId);
}
