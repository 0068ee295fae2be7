#pragma once

#include "data/TSocialData.h"
#include "ui/frame/UISingleton.h"

#include <cstdint>

class PacketData;

// The information dialog of another guild. For now only what its callers need.
class UI_GuildInfo : public UISingleton<UI_GuildInfo> {
    ENGINE_COMPONENT(UI_GuildInfo, engine::Component)

public:
    // The guild block without its message, then the dialog shows.
    void getGuildInfo(PacketData& pd, std::int32_t guildId);
    // The own guild from its stored record at once; another guild through askGuildInfo.
    static void openGuildInfo(std::int32_t guildId);
    // Asks for another guild's details (18,31), kept for a resend; the reply shows the dialog. While a reply is
    // awaited nothing is asked and the dialog goes.
    static void askGuildInfo(std::int32_t guildId);

    TGuildData mGuildData;
};
