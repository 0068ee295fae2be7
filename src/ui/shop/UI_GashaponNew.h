#pragma once

#include "engine/core/Log.h"
#include "ui/frame/UISingleton.h"

#include "data/TCommItemData.h"

#include <cstdint>
#include <vector>

// The gacha screen. For now only what its callers need.
class UI_GashaponNew : public UISingleton<UI_GashaponNew> {
    ENGINE_COMPONENT(UI_GashaponNew, engine::Component)

public:
    // The machine and the list the screen opens on.
    inline static std::uint16_t mNowGachaID = 0;
    inline static std::int32_t mGachaListKind = 0;
    // The list a machine belongs to; the screen's own lists are not drawn yet, so every machine is in list 0.
    static std::int32_t GetGachaKind(std::uint16_t gachaId) {
        (void)gachaId;
        return 0;
    }
    void UpdateTopInfo() { LogAction("UpdateTopInfo"); }
    void RefreshGacha() { LogAction("RefreshGacha"); }
    // The machines' states changed while the screen was hidden: it rebuilds them when it shows again.
    void MarkDirty() {
        mDirty = true;
        LogAction("MarkDirty");
    }
    bool mDirty = false;
    // A draw's characters and the rewards that came with it, for the draw's animation.
    void ReceiveHireResult(std::uint8_t hireKind, std::vector<std::uint16_t> hireList,
                           std::vector<TCommItemData> rewardList) {
        mHireKind = hireKind;
        mHireList = std::move(hireList);
        mHireRewards = std::move(rewardList);
        engine::logf(engine::LogLevel::Info, "UI_GashaponNew", "ReceiveHireResult {} {} {}", hireKind, mHireList.size(),
                     mHireRewards.size());
    }
    std::uint8_t mHireKind = 0;
    std::vector<std::uint16_t> mHireList;
    std::vector<TCommItemData> mHireRewards;
    // The server's time and the three draw prices, for the screen's clock and price labels.
    void ReceiveServerTime(std::uint32_t servTime, std::uint16_t firstPrice, std::uint16_t secondPrice,
                           std::uint16_t thirdPrice) {
        engine::logf(engine::LogLevel::Info, "UI_GashaponNew", "ReceiveServerTime {} {} {} {}", servTime, firstPrice,
                     secondPrice, thirdPrice);
    }
};
