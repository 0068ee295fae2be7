#pragma once

#include "packet/PacketData.h"

#include <string_view>

// PacketData::CutShort under the game-server handlers' name, the form the handlers use.
inline bool MsgCutShort(const PacketData& pd, std::string_view what) { return pd.CutShort("QEVProtocol", what); }
