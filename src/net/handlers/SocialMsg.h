#pragma once

#include "data/GData.h"
#include "data/TMailData.h"
#include "engine/core/Log.h"
#include "net/handlers/MsgCutShort.h"
#include "packet/PacketData.h"

#include <string_view>
#include <utility>

// What the mail, friend, guild and prestige handlers share: a message that cannot be read whole, or that names a
// slot or entry that is not there, changes nothing and leaves one error line.
namespace socialmsg {

inline void Drop(std::string_view what, std::string_view why) {
    engine::logf(engine::LogLevel::Error, "QEVProtocol", "{} {}; dropped", what, why);
}

// The gift box list through the store's reader, which stores as it reads: the box, its count and its update
// flag are put back when the list turns out to be cut short. False then.
inline bool ReceivePackageWhole(PacketData& pd) {
    auto box = GData::PlayerPackageBox;
    const auto count = GData::PlayerPackageCount;
    const auto needUpdate = GData::PlayerPackageNeedUpdate;
    GData::ReceivePackage(pd);
    if (!pd.HasReadError()) return true;
    GData::PlayerPackageBox = std::move(box);
    GData::PlayerPackageCount = count;
    GData::PlayerPackageNeedUpdate = needUpdate;
    return false;
}

}  // namespace socialmsg
