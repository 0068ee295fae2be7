#pragma once

#include "ui/frame/UISingleton.h"

#include <cstdint>
#include <string>

// The team-fight room. For now only what its callers need.
class UI_TeamFightRoom : public UISingleton<UI_TeamFightRoom> {
    ENGINE_COMPONENT(UI_TeamFightRoom, engine::Component)

public:
    // The member of that room slot shows its (new) leader.
    void UpdateCharObj(std::int32_t memberIdx) {
        mLastUpdated = memberIdx;
        LogAction("UpdateCharObj");
    }
    std::int32_t LastUpdated() const { return mLastUpdated; }

    // ---- the room's chat panel ----
    void UpdateChatPanel(std::int32_t channelKind) { LogAction("UpdateChatPanel " + std::to_string(channelKind)); }
    void AddMyMsg() { LogAction("AddMyMsg"); }
    void AddFailMsg(const std::u16string& failText) {
        mLastFailText = failText;
        LogAction("AddFailMsg");
    }
    const std::u16string& LastFailText() const { return mLastFailText; }

    // ---- the members and the room ----
    void UpdateCharReady(std::int32_t memberIdx, bool isHost, bool isReady) {
        LogAction("UpdateCharReady " + std::to_string(memberIdx) + (isHost ? " host" : "") +
                  (isReady ? " ready" : " waiting"));
    }
    void UpdateCharHost() { LogAction("UpdateCharHost"); }
    void RefreshUI() { LogAction("RefreshUI"); }
    void UpdateRoom() { LogAction("UpdateRoom"); }
    void UpdateInvitedHint() { LogAction("UpdateInvitedHint"); }

private:
    std::int32_t mLastUpdated = -1;
    std::u16string mLastFailText;
};
