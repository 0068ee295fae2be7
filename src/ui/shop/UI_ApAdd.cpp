#include "ui/shop/UI_ApAdd.h"

#include "data/GData.h"
#include "net/QEVSocket.h"
#include "packet/PacketData.h"
#include "rules/EProductType.h"
#include "rules/GFunction.h"

#include <memory>

void UI_ApAdd::UseApCrystal() {
    if (!GFunction::HasStoreSave(EProductType::APRecover)) return;
    const std::uint32_t price = GFunction::GetStoreSave(EProductType::APRecover).Price;
    if (!GFunction::CheckCrystalEnough(price)) return;
    auto request = std::make_shared<PacketData>();
    request->Push(static_cast<std::uint16_t>(EProductType::APRecover));
    request->Push(price);
    GFunction::SendAndWait(request, 14, 14, true);
}
