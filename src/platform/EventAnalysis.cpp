#include "platform/EventAnalysis.h"

#include "engine/core/Log.h"
#include "packet/PacketData.h"

void EventAnalysis::SendServerEventLog(EventType eventType, std::span<const std::int32_t> parAy) {
    PacketData msg;
    msg.Push(static_cast<std::uint8_t>(eventType));
    for (const std::int32_t v : parAy) msg.Push(v);
    msg.SendMsg(2, 22, false);
}

void EventAnalysis::FirebaseEventLog(EventType eventType, std::span<const std::int32_t> parAy) {
    engine::logf(engine::LogLevel::Debug, "EventAnalysis", "firebase event {} with {} values",
                 static_cast<int>(eventType), parAy.size());
}

void EventAnalysis::AttributionEventLog(EventType eventType, std::span<const std::int32_t> parAy) {
    engine::logf(engine::LogLevel::Debug, "EventAnalysis", "attribution event {} with {} values",
                 static_cast<int>(eventType), parAy.size());
}

void EventAnalysis::FacebookPurchaseEventLog(std::int32_t points) {
    engine::logf(engine::LogLevel::Debug, "EventAnalysis", "purchase event of point {}", points);
}
