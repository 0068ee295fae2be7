#pragma once

#include "app/FrameTask.h"
#include "data/TSocialData.h"
#include "ui/frame/UISingleton.h"

#include <cstdint>
#include <string>

class PacketData;

// The guild menu of a player without a guild: search, applications, creation. For now only what its callers need.
class UI_GuildMenu : public UISingleton<UI_GuildMenu> {
    ENGINE_COMPONENT(UI_GuildMenu, engine::Component)

public:
    inline static bool mIsNeedGetSearchList = true;
    inline static bool mIsNeedGetCheckList = true;
    static FrameTask WaitListSpacingTime();
    static FrameTask WaitApplyListSpacingTime();

    void ReciveCheckList(PacketData& pd);
    void ReciveSearchList(PacketData& pd);
    void ReciveCancelApply(PacketData& pd);
    void ReciveApply(PacketData& pd);
    void ReciveCreateGuild(PacketData& pd);
    void ReciveGuildData(PacketData& pd, std::int32_t guildId);

    // The guild the menu shows or acts on, and the name entered for a new guild.
    TGuildData mChosenGuild;
    std::u16string mCreateName;
    // The menu's page: 0 none, 1 search, 2 applied-to list, 3 apply.
    std::int32_t mPage = 0;
};
