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
    // Asks for another guild's details (18,31); the reply shows the dialog.
    static void openGuildInfo(std::int32_t guildId);

    TGuildData mGuildData;
};
