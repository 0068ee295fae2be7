#pragma once

#include "battle/BattleSys.h"
#include "engine/device/Services.h"

#include <cstdint>
#include <span>
#include <string_view>

// Milestones of play for the operators: the event log (2,22) to the game server, and the registration and
// purchase events to the analytics, attribution and social services.
class EventAnalysis {
public:
    enum class EventType : std::uint8_t {
        Purchase = 1,
        CardLvTo100 = 2,
        CardStarUpTo6 = 3,
        Exchange = 4,
        EquipEnhanceTo6 = 5,
        EquipEnhanceTo10 = 6,
        StageFinish = 7,
        StageFailed = 8,
        InfinityFinish = 9,
        InfinityFailed = 10,
        ClassBattleStart = 11,
        ClassBattleFinish = 12,
        ClassBattleFailed = 13,
        DefenceBattleEnd = 14,
        CrusadeBattleFinish = 15,
        CrusadeBattleFailed = 16,
        FrontierStageFinish = 17,
        FrontierStageFailed = 18,
        RegistrationComplete = 19,
    };

    // The attribution service's own event kinds for a purchase and a completed registration.
    static constexpr std::string_view ATTRIBUTION_PURCHASE = "purchase";
    static constexpr std::string_view ATTRIBUTION_REGISTRATION = "complete_registration";

    // The report (2,22) on the game connection: the event type, then each parameter; then ClearTempVal.
    static void SendServerEventLog(EventType eventType, std::span<const std::int32_t> parAy);
    static void ClearTempVal() { mInfinityBattleWin = false; }

    // The endless-tower battle just ended was won (the battle's own flag, which its end report sets).
    inline static bool& mInfinityBattleWin = BattleSys::mInfinityBattleWin;

    // The analytics event of a purchase ([points]) or a registration; other kinds are not reported.
    static void FirebaseEventLog(EventType eventType, std::span<const std::int32_t> parAy);
    static void FirebaseEventLog(std::string_view customType, const engine::device::EventParams& parAy);
    // The attribution event of ATTRIBUTION_PURCHASE ([points]) or ATTRIBUTION_REGISTRATION; other kinds are not
    // reported. The EventType form maps Purchase and RegistrationComplete to those kinds.
    static void AttributionEventLog(std::string_view kind, std::span<const std::int32_t> parAy);
    static void AttributionEventLog(EventType eventType, std::span<const std::int32_t> parAy);
    // The social service's purchase event: the price of the product being bought, in "TWD".
    static void FacebookPurchaseEventLog(std::int32_t points);

    // Straight to the analytics service.
    static void LogEvent(std::string_view name, const engine::device::EventParams& params);
    static void LogEvent(std::string_view name);
    static void LogEvent(std::string_view name, std::string_view parameterName, engine::device::EventValue value);
};
