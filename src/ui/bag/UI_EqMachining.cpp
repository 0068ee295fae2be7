#include "ui/bag/UI_EqMachining.h"

#include "engine/core/Log.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "rules/GMissionMgr.h"
#include "ui/frame/UI_MsgBox.h"

namespace {

// kind, bag position, id, socket 1 or 2, bead and its two values; false (logged) when cut short or the socket is
// not one of the two.
bool ReadDecoration(PacketData& msg, TPendingDecoration& out) {
    out.kind = msg.Get<std::uint8_t>();
    const auto order = msg.Get<std::uint8_t>();
    const auto index = msg.Get<std::uint8_t>();
    out.cardIndex = GFunction::GetCardIndex(order, index);
    out.equipID = msg.Get<std::uint16_t>();
    out.slot = msg.Get<std::uint8_t>();
    out.beadID = msg.Get<std::uint16_t>();
    out.value1 = msg.Get<std::uint16_t>();
    out.value2 = msg.Get<std::uint16_t>();
    if (msg.CutShort("UI_EqMachining", "decoration result")) return false;
    if (out.slot != 1 && out.slot != 2) {
        engine::logf(engine::LogLevel::Error, "UI_EqMachining", "decoration socket {} out of range; dropped", out.slot);
        return false;
    }
    return true;
}

void ShowMachiningError() { UI_MsgBox::Inst()->ShowOneBtnMsg(u"Error!", nullptr, {}); }

}  // namespace

// An empty socket takes the bead at once; an occupied one keeps its bead until the player confirms (5,27).
EEqGrowthResult UI_EqMachining::ApplyDecoration(PacketData& msg) {
    if (msg.Get<std::uint8_t>() != 1) return EEqGrowthResult::Refused;
    TPendingDecoration d;
    if (!ReadDecoration(msg, d)) return EEqGrowthResult::Refused;
    const std::size_t at = (d.slot - 1u) * 4u;
    const bool applied =
        UpdateOwnedEquip(d.kind, d.cardIndex, d.equipID, [&](std::uint8_t&, std::array<std::uint16_t, 8>& able) {
            if (able[at] == 0) {
                able[at] = d.beadID;
                able[at + 1] = d.value1;
                able[at + 2] = d.value2;
            } else {
                mPending = d;
            }
            able[at + 3] = 0;
        });
    GMissionMgr::UpdateMissionCond(EMissionCond::DecorationTimes, 0, 1);
    return applied ? EEqGrowthResult::Applied : EEqGrowthResult::Mismatch;
}

// Result 0 writes the confirmed bead, 1 declines it; every other result changes nothing.
EEqGrowthResult UI_EqMachining::ApplyDecorationConfirm(PacketData& msg, std::uint8_t* result) {
    const auto answer = msg.Get<std::uint8_t>();
    if (result) *result = msg.HasReadError() ? 255 : answer;
    if (answer == 1) mPending = {};
    if (answer != 0 || msg.HasReadError()) return EEqGrowthResult::Refused;
    TPendingDecoration d;
    if (!ReadDecoration(msg, d)) return EEqGrowthResult::Refused;
    const std::size_t at = (d.slot - 1u) * 4u;
    const bool applied =
        UpdateOwnedEquip(d.kind, d.cardIndex, d.equipID, [&](std::uint8_t&, std::array<std::uint16_t, 8>& able) {
            able[at] = d.beadID;
            able[at + 1] = d.value1;
            able[at + 2] = d.value2;
        });
    mPending = {};
    return applied ? EEqGrowthResult::Applied : EEqGrowthResult::Mismatch;
}

// The new attack order follows only when the weapon at that place has that id.
EEqGrowthResult UI_EqMachining::ApplyReorder(PacketData& msg) {
    if (msg.Get<std::uint8_t>() != 1) return EEqGrowthResult::Refused;
    const auto order = msg.Get<std::uint8_t>();
    const auto index = msg.Get<std::uint8_t>();
    const auto weaponID = msg.Get<std::uint16_t>();
    if (msg.HasReadError()) return EEqGrowthResult::Refused;
    EEqGrowthResult done = EEqGrowthResult::Mismatch;
    TWeaponData wp = GFunction::FindWeaponByIndex(GFunction::GetCardIndex(order, index));
    if (wp.Index != -1 && wp.EquipmentID == weaponID) {
        const auto newOrder = msg.Get<std::uint8_t>();
        if (msg.HasReadError()) return EEqGrowthResult::Refused;
        wp.AtkOrderVal = newOrder;
        GFunction::SetWeaponData(std::move(wp));
        done = EEqGrowthResult::Applied;
    }
    GMissionMgr::UpdateMissionCond(EMissionCond::WpReorderTimes, 0, 1);
    return done;
}

void UI_EqMachining::ReceiveDecoration(PacketData& msg) {
    if (ApplyDecoration(msg) == EEqGrowthResult::Refused)
        ShowMachiningError();
    else
        LogAction("decoration effect");
}

void UI_EqMachining::ReceiveDecorationConfirm(PacketData& msg) {
    std::uint8_t result = 0;
    const EEqGrowthResult done = ApplyDecorationConfirm(msg, &result);
    if (result == 2)
        ShowMachiningError();
    else if (result == 1)
        SetBeadSel();
    else if (done != EEqGrowthResult::Refused)
        LogAction("decoration effect");
    LogAction("page buttons free");
}

void UI_EqMachining::ReceiveReorder(PacketData& msg) {
    if (ApplyReorder(msg) == EEqGrowthResult::Refused)
        ShowMachiningError();
    else
        LogAction("reorder effects and sound");
}
