/*
 * Keeps the robbery opponents a message brings as raw bytes beside their material id, and asks the
 * server for the held materials.
 */
#include "ui/versus/UI_Fight.h"

#include "data/GData.h"
#include "net/QEVSocket.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"

#include <memory>

void UI_Fight::getRobPlayer(PacketData& aMsg) {
    const auto matID = aMsg.Get<std::uint16_t>();
    if (aMsg.CutShort(typeName(), "robbery opponents")) return;
    mRobMatID = matID;
    // Takes everything up to the message's end, so it must be the last read.
    mRobPlayerList = aMsg.GetBytes(aMsg.Size() - aMsg.Index());
    LogAction("getRobPlayer");
}

void UI_Fight::sendToGetRobItem() {
    auto request = std::make_shared<PacketData>();
    request->Push(std::uint8_t{0});
    GFunction::SendAndWait(request, 8, 23, false);
    engine::log(engine::LogLevel::Info, "UI_Fight", "sendToGetRobItem");
}
