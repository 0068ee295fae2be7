#pragma once

#include "ui/bag/UI_EqEnhance.h"
#include "ui/frame/UISingleton.h"

#include <cstdint>
#include <functional>
#include <string>

class PacketData;

// A decoration the server rolled for an occupied socket: the old bead stays until the player confirms.
struct TPendingDecoration {
    std::uint8_t kind = 0;
    std::int32_t cardIndex = -1;
    std::uint16_t equipID = 0;
    std::uint8_t slot = 0;
    std::uint16_t beadID = 0;
    std::uint16_t value1 = 0;
    std::uint16_t value2 = 0;
};

// The machining screen (decoration, recast, reorder). For now: the bag updates of its results, which also run when
// the screen is not shown, and log lines where the screen plays its effects.
class UI_EqMachining : public UISingleton<UI_EqMachining> {
    ENGINE_COMPONENT(UI_EqMachining, engine::Component)

public:
    // Forgets the piece and the bead chosen last time.
    static void Reset() { mPending = {}; }
    void OpenUI() {
        LogAction("OpenUI");
        Show(true);
    }
    static EEqGrowthResult ApplyDecoration(PacketData& msg);
    // result, when given, receives the server's result byte (0 confirmed, 1 declined, 2 error; 255 cut short).
    static EEqGrowthResult ApplyDecorationConfirm(PacketData& msg, std::uint8_t* result = nullptr);
    static EEqGrowthResult ApplyReorder(PacketData& msg);
    void ReceiveDecoration(PacketData& msg);
    void ReceiveDecorationConfirm(PacketData& msg);
    void ReceiveReorder(PacketData& msg);
    // The recast result carries nothing the client uses.
    void ReceiveRecast(PacketData&) {}
    void SetBeadSel() { LogAction("SetBeadSel"); }
    // The piece the bag chose to decorate, recast or reorder: a weapon's or an armour piece's card index, the other -1.
    void SetEquip(std::int32_t wpIdx, std::int32_t arIdx) {
        mEquipWpIdx = wpIdx;
        mEquipArIdx = arIdx;
        LogAction("SetEquip " + std::to_string(wpIdx) + " " + std::to_string(arIdx));
    }
    // The bead the bag chose to decorate with.
    void SetBead(std::int32_t beadIdx) {
        mBeadIdx = beadIdx;
        LogAction("SetBead " + std::to_string(beadIdx));
    }
    std::int32_t mEquipWpIdx = -1;
    std::int32_t mEquipArIdx = -1;
    std::int32_t mBeadIdx = -1;
    // Whether a bead of this set kind fits the piece being decorated. Until the screen holds a piece every kind
    // fits; mBeadSetKindCheck, when set, decides instead.
    static bool CheckBeadSetKind(std::int32_t setKind) { return !mBeadSetKindCheck || mBeadSetKindCheck(setKind); }
    inline static std::function<bool(std::int32_t)> mBeadSetKindCheck;
    // The new and old values of a decoration that waits for the player's confirmation.
    static const TPendingDecoration& PendingDecoration() { return mPending; }

private:
    inline static TPendingDecoration mPending{};
};
