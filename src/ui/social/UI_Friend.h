#pragma once

#include "data/TSocialData.h"
#include "ui/frame/UISingleton.h"

#include <cstdint>
#include <optional>
#include <string>

class PacketData;

// The friend screen. For now only what its callers need.
class UI_Friend : public UISingleton<UI_Friend> {
    ENGINE_COMPONENT(UI_Friend, engine::Component)

public:
    // The screen fetches the friend-request list only while this is set, so fetches stay apart.
    inline static bool mIsNeedGetFriendChkList = true;

    // Opens the friend screen at its main view.
    static void OpenFriend() { Inst()->Show(true); }
    void UpdateUnreadInviteCount() { LogAction("UpdateUnreadInviteCount"); }

    // The answer to the player's friend request: byte result, uint player id. Results 0 to 7 have a box; its
    // button closes the screen while the screen shows a player from another screen (info modes 2 and 3).
    void ReciveAddFriend(PacketData& pd);
    // A found player: one friend entry, shown when its id is not 0.
    void GetSearchFriendData(PacketData& pd);

    // Which player the screen shows: 1 its own search, 2 and 3 a player opened from another screen.
    std::int32_t mInfoMode = 1;
    // The player the search found (or the one the screen shows).
    TFriendData mSearchFriend;

    // ---- the player card (ui/social/UI_Friend_Card.cpp) ----
    // The message label's start and the x where a running message ends when it fits.
    static constexpr float END_POS_X = -155.0f;
    // A message at least this wide runs across the card.
    static constexpr float RUN_TEXT_MIN_WIDTH = 455.0f;
    // How long ago a player was last online, at `nowUnix` (UTC seconds): days up to 30, then "long ago"; hours;
    // minutes, at least 1.
    static std::u16string LastOnlineStr(double nowUnix, std::uint32_t lastOnline);
    // The x a message of that printed width runs to; none for one that stays still.
    static std::optional<float> RunTextEndX(float width);

    // ---- friend offer after a stage (ui/social/UI_Friend_StubsEntry.cpp) ----
    enum class EFriendInfoTpye : std::uint8_t { FRIEND_ADD_GUEST = 2 };
    // Opens the friend-information dialog of a player; the dialog is not built yet, so it only notes the player.
    static void OpenFriendInfo(EFriendInfoTpye type, std::uint32_t friendId);
    inline static std::uint32_t mOpenFriendInfoId = 0;
};
