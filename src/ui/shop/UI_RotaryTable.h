#pragma once

#include "data/TRotaryItemInfo.h"
#include "ui/frame/UISingleton.h"
#include "ui/shop/RotarySlots.h"

#include <cstdint>
#include <vector>

// What entering the roulette gave: the event, the player's tickets, the slots and the two chances.
struct TRotaryEnterState {
    std::uint16_t eventId = 0;
    std::uint32_t ticketNum = 0;
    std::vector<TRotaryItemInfo> itemInfo;
    std::uint16_t maxChance = 0;
    std::uint16_t chance = 0;
};

// The roulette screen. For now only what its callers need.
class UI_RotaryTable : public UISingleton<UI_RotaryTable> {
    ENGINE_COMPONENT(UI_RotaryTable, engine::Component)

public:
    // A spin is under way: the values it will show are cached until it ends.
    bool IsInRotaryProcess = false;
    void SaveCoinCache(std::uint32_t coin) {
        mHeld.SaveCoinCache(coin);
        LogAction("SaveCoinCache");
    }
    void SaveCrystalCache(std::uint32_t freeVal, std::uint32_t payVal) {
        mHeld.SaveCrystalCache(freeVal, payVal);
        LogAction("SaveCrystalCache");
    }
    void SaveApCache(std::uint16_t ap) {
        mHeld.SaveApCache(ap);
        LogAction("SaveApCache");
    }
    void UpdateCachedValue() { mHeld.UpdateCachedValue(); }
    RotaryHeldValues mHeld;
    void SendEnterRotaryProtocol() { LogAction("SendEnterRotaryProtocol"); }

    using TEnterState = TRotaryEnterState;
    TEnterState mEnter;
    void OnSendEnterRotaryProtocolResult(std::uint16_t eventId, std::uint32_t ticketNum,
                                         std::vector<TRotaryItemInfo> itemInfo, std::uint16_t maxChance,
                                         std::uint16_t chance) {
        KeepWheelSize(itemInfo);
        mEnter = {eventId, ticketNum, std::move(itemInfo), maxChance, chance};
        engine::logf(engine::LogLevel::Info, "UI_RotaryTable", "OnSendEnterRotaryProtocolResult {} {} {}", eventId,
                     ticketNum, mEnter.itemInfo.size());
    }
    // The same, kept for the screen's opening.
    inline static TEnterState mKeptState;
    static void SetState(std::uint16_t eventId, std::uint32_t ticketNum, std::vector<TRotaryItemInfo> itemInfo,
                         std::uint16_t maxChance, std::uint16_t chance) {
        KeepWheelSize(itemInfo);
        mKeptState = {eventId, ticketNum, std::move(itemInfo), maxChance, chance};
        engine::logf(engine::LogLevel::Info, "UI_RotaryTable", "SetState {} {}", eventId, ticketNum);
    }
    // The wheel has eight slots: a longer list keeps its first eight.
    static void KeepWheelSize(std::vector<TRotaryItemInfo>& itemInfo) {
        const std::size_t listed = itemInfo.size();
        if (RotarySlots::KeepWheelSize(itemInfo))
            engine::logf(engine::LogLevel::Warning, "UI_RotaryTable", "{} prizes listed for 8 slots; the first 8 kept",
                         listed);
    }
    // A spin's answer: one prize, or ten with the chance they came at. A refusal (any result but 0) ends the spin
    // and lets the held values through, so that no refusal leaves the screen waiting.
    void OnReceiveRolletStartProtocolResult(std::uint8_t res, std::uint8_t group, std::uint8_t id) {
        if (res != 0) {
            IsInRotaryProcess = false;
            UpdateCachedValue();
        }
        engine::logf(engine::LogLevel::Info, "UI_RotaryTable", "OnReceiveRolletStartProtocolResult {} {} {}", res,
                     group, id);
    }
    void OnReceiveRolletStartProtocolResult10(std::uint8_t res, std::vector<std::uint8_t> group,
                                              std::vector<std::uint8_t> id, std::uint8_t chanceIdx) {
        mSpinGroups = std::move(group);
        mSpinItems = std::move(id);
        engine::logf(engine::LogLevel::Info, "UI_RotaryTable", "OnReceiveRolletStartProtocolResult10 {} {} {}", res,
                     mSpinGroups.size(), chanceIdx);
    }
    std::vector<std::uint8_t> mSpinGroups, mSpinItems;
    // The slots after a change, or the refusal.
    void OnSendChangeRotaryProtocolResult(std::uint8_t res, std::vector<TRotaryItemInfo> itemInfo) {
        mChanged = std::move(itemInfo);
        engine::logf(engine::LogLevel::Info, "UI_RotaryTable", "OnSendChangeRotaryProtocolResult {} {}", res,
                     mChanged.size());
    }
    std::vector<TRotaryItemInfo> mChanged;
};
