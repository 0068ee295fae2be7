#include "platform/EventAnalysis.h"

#include "net/PacketData.h"

void EventAnalysis::SendServerEventLog(EventType eventType, std::span<const std::int32_t> parAy) {
    PacketData msg;
    msg.Push(static_cast<std::uint8_t>(eventType));
    for (const std::int32_t v : parAy) msg.Push(v);
    msg.SendMsg(2, 22, false);
}
