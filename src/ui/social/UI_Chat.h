#pragma once

#include "ui/frame/UISingleton.h"

#include <cstdint>
#include <string>

// The chat screen. For now only what its callers need; the screen fills it in later.
class UI_Chat : public UISingleton<UI_Chat> {
    ENGINE_COMPONENT(UI_Chat, engine::Component)

public:
    // The channel (room kind) got a row.
    void UpdateChatPanel(std::int32_t channelKind) { LogAction("UpdateChatPanel " + std::to_string(channelKind)); }
    // The message this player sent went through.
    void AddMyMsg() { LogAction("AddMyMsg"); }
    void AddFailMsg(const std::u16string& failText) {
        mLastFailText = failText;
        LogAction("AddFailMsg");
    }
    void UpdateFilter() { LogAction("UpdateFilter"); }
    // The name of that player has arrived: the rows that show it are drawn again.
    void UpdatePlayerName(std::uint32_t playerId) {
        mLastNamedPlayer = playerId;
        LogAction("UpdatePlayerName");
    }
    std::uint32_t mLastNamedPlayer = 0;
    const std::u16string& LastFailText() const { return mLastFailText; }

private:
    std::u16string mLastFailText;
};
