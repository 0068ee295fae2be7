#include "ui/bag/UI_EqEnhance.h"

#include "engine/core/Log.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "rules/GMissionMgr.h"
#include "ui/frame/UI_MsgBox.h"

bool UpdateOwnedEquip(std::uint8_t kind, std::int32_t cardIndex, std::uint16_t equipID,
                      const std::function<void(std::uint8_t& level, std::array<std::uint16_t, 8>& addAble)>& change) {
    if (kind == 2) {
        TWeaponData wp = GFunction::FindWeaponByIndex(cardIndex);
        if (wp.Index == -1 || wp.EquipmentID != equipID) return false;
        change(wp.Level, wp.AddAble);
        GFunction::SetWeaponData(std::move(wp));
        return true;
    }
    if (kind == 3) {
        TArmorData ar = GFunction::FindEquipmentByIndex(cardIndex);
        if (ar.Index == -1 || ar.EquipmentID != equipID) return false;
        change(ar.Level, ar.AddAble);
        GFunction::SetEquipmentData(std::move(ar));
        return true;
    }
    return false;
}

EEqGrowthResult UI_EqEnhance::ApplyEqEnhance(PacketData& msg) {
    if (msg.Get<std::uint8_t>() != 1) return EEqGrowthResult::Refused;
    const auto kind = msg.Get<std::uint8_t>();
    const auto order = msg.Get<std::uint8_t>();
    const auto index = msg.Get<std::uint8_t>();
    const auto equipID = msg.Get<std::uint16_t>();
    const auto newLevel = msg.Get<std::uint8_t>();
    if (msg.CutShort("UI_EqEnhance", "enhance result")) return EEqGrowthResult::Refused;
    const bool applied =
        UpdateOwnedEquip(kind, GFunction::GetCardIndex(order, index), equipID,
                         [&](std::uint8_t& level, std::array<std::uint16_t, 8>&) { level = newLevel; });
    if (!applied) return EEqGrowthResult::Mismatch;
    GMissionMgr::UpdateMissionCond(EMissionCond::EnhanceEqTimes, newLevel, 1);
    return EEqGrowthResult::Applied;
}

void UI_EqEnhance::ReceiveEqEnhance(PacketData& msg) {
    switch (ApplyEqEnhance(msg)) {
        case EEqGrowthResult::Refused:
            UI_MsgBox::Inst()->ShowOneBtnMsg(u"May the light embrace you.",
                                             [](const std::vector<std::int32_t>&) {
                                                 if (UI_EqEnhance::IsExist()) UI_EqEnhance::Inst()->OnEnError();
                                             },
                                             {});
            break;
        case EEqGrowthResult::Mismatch: LogAction("enhance effect ends"); break;
        case EEqGrowthResult::Applied: LogAction("enhance effect and sound"); break;
    }
}
