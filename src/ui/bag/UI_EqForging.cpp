#include "ui/bag/UI_EqForging.h"

#include "engine/core/Log.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "ui/frame/UI_MsgBox.h"

EEqGrowthResult UI_EqForging::ApplyEqForg(PacketData& msg, std::uint16_t* oldWeaponID) {
    if (msg.Get<std::uint8_t>() != 1) return EEqGrowthResult::Refused;
    const auto order = msg.Get<std::uint8_t>();
    const auto index = msg.Get<std::uint8_t>();
    TWeaponData forged = GFunction::SocketGet_WeaponCard(msg, order, index);
    if (msg.CutShort("UI_EqForging", "forging result")) return EEqGrowthResult::Refused;
    if (GFunction::GetCardIndex(order, index) == -1) {
        engine::log(engine::LogLevel::Error, "UI_EqForging", "forging result without a place; dropped");
        return EEqGrowthResult::Refused;
    }
    const TWeaponData old = GFunction::FindWeaponByIndex(GFunction::GetCardIndex(order, index));
    if (oldWeaponID) *oldWeaponID = old.EquipmentID;
    if (old.Index == -1) return EEqGrowthResult::Mismatch;
    GFunction::SetWeaponData(std::move(forged));
    return EEqGrowthResult::Applied;
}

void UI_EqForging::ReceiveEqForg(PacketData& msg) {
    if (ApplyEqForg(msg) == EEqGrowthResult::Refused)
        UI_MsgBox::Inst()->ShowOneBtnMsg(u"Error!", nullptr, {});
    else
        LogAction("forging animation");
}
