#pragma once

#include <cstdint>
#include <span>

// The analytics events the game reports to its own server. For now only the report itself.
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
    };

    // The report (2,22) on the game connection: the event type, then each parameter.
    static void SendServerEventLog(EventType eventType, std::span<const std::int32_t> parAy);

    // The endless-tower battle just ended was won (set by the battle).
    inline static bool mInfinityBattleWin = false;
    // The outside analytics services are not on this platform: their events are logged only.
    static void FirebaseEventLog(EventType eventType, std::span<const std::int32_t> parAy);
    static void AttributionEventLog(EventType eventType, std::span<const std::int32_t> parAy);
    static void FacebookPurchaseEventLog(std::int32_t points);
};
