#pragma once

#include "ui/frame/UISingleton.h"

#include <array>
#include <cstdint>

// The monthly and weekly card offers. For now only what its callers need; the screen fills it in later.
class UI_CardPayBag : public UISingleton<UI_CardPayBag> {
    ENGINE_COMPONENT(UI_CardPayBag, engine::Component)

public:
    // Days left of the first monthly, the second monthly and the weekly card.
    std::array<std::uint16_t, 3> mDaysLeft{};
    void UpdateTimeLeft(std::uint16_t month1, std::uint16_t month2, std::uint16_t week) {
        mDaysLeft = {month1, month2, week};
        engine::logf(engine::LogLevel::Info, "UI_CardPayBag", "UpdateTimeLeft {} {} {}", month1, month2, week);
    }
    // Opens the offers with the days left.
    void OpenCardPayBag(std::uint16_t month1, std::uint16_t month2, std::uint16_t week) {
        mDaysLeft = {month1, month2, week};
        engine::logf(engine::LogLevel::Info, "UI_CardPayBag", "OpenCardPayBag {} {} {}", month1, month2, week);
        Show(true);
    }
};
