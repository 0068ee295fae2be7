#pragma once

#include "ui/frame/UISingleton.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

class PacketData;

// Runs change on the level and sockets of the weapon (kind 2) or armour piece (kind 3) at cardIndex when it has
// equipID, then stores the card. False, with nothing changed, for another id, a missing card or another kind.
bool UpdateOwnedEquip(std::uint8_t kind, std::int32_t cardIndex, std::uint16_t equipID,
                      const std::function<void(std::uint8_t& level, std::array<std::uint16_t, 8>& addAble)>& change);

// What an equipment growth result did to the bags.
enum class EEqGrowthResult : std::uint8_t {
    // The server refused (or a read failed): nothing changed.
    Refused,
    // The card at that place has another id: nothing changed.
    Mismatch,
    // The card was updated.
    Applied,
};

// The equipment enhance screen. For now: the bag update of the enhance result, which also runs when the screen is
// not shown, and a log line where the screen plays its effects.
class UI_EqEnhance : public UISingleton<UI_EqEnhance> {
    ENGINE_COMPONENT(UI_EqEnhance, engine::Component)

public:
    // The (5,22) payload: byte result; with result 1 the kind (2 weapon, 3 armour), the bag position, the id and
    // the new enhance level. Updates the card and counts the mission.
    static EEqGrowthResult ApplyEqEnhance(PacketData& msg);
    // The same, then the screen's presentation (a message box for a refusal).
    void ReceiveEqEnhance(PacketData& msg);
    void OnEnError() { LogAction("OnEnError"); }
    void OpenUI() {
        LogAction("OpenUI");
        Show(true);
    }
    // The piece the bag chose to enhance: a weapon's or an armour piece's card index, the other -1.
    void SetEquip(std::int32_t wpIdx, std::int32_t arIdx) {
        mEquipWpIdx = wpIdx;
        mEquipArIdx = arIdx;
        LogAction("SetEquip " + std::to_string(wpIdx) + " " + std::to_string(arIdx));
    }
    std::int32_t mEquipWpIdx = -1;
    std::int32_t mEquipArIdx = -1;
};
