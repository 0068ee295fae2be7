#include "ui/social/UI_Guild.h"

#include "engine/core/Log.h"

// The guild screen asks for the own guild's data itself when it lands; until then the way in only says so.
FrameTask UI_Guild::GetGuildData(bool openUI) {
    engine::logf(engine::LogLevel::Info, "UI_Guild", "GetGuildData {}", openUI);
    co_return;
}
