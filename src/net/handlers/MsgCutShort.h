#pragma once

#include "engine/core/Log.h"
#include "packet/PacketData.h"

#include <string_view>

// Whether a message was read past its end; when it was, one log line under the sender's name says it is dropped.
// Handlers read a whole message before they change anything, then ask this once.
inline bool MsgCutShort(const PacketData& pd, std::string_view sender, std::string_view what) {
    if (!pd.HasReadError()) return false;
    engine::logf(engine::LogLevel::Error, sender, "{} is cut short; dropped", what);
    return true;
}
// The same under the game-server handlers' name.
inline bool MsgCutShort(const PacketData& pd, std::string_view what) { return MsgCutShort(pd, "QEVProtocol", what); }
