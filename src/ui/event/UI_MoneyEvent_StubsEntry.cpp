/*
 * Sends the chosen kind to the server as a one-byte request; the kind is narrowed to 8 bits, while
 * the log shows it whole.
 */
#include "ui/event/UI_MoneyEvent.h"

#include "data/GData.h"
#include "net/QEVSocket.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"

#include <memory>

void UI_MoneyEvent::OpenUI(std::uint16_t kind) {
    engine::logf(engine::LogLevel::Info, "UI_MoneyEvent", "OpenUI {}", kind);
    auto request = std::make_shared<PacketData>();
    request->Push(static_cast<std::uint8_t>(kind));
    GFunction::SendAndWait(request, 6, 11, false);
}
