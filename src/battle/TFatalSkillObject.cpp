#include "battle/TFatalSkillObject.h"

#include <algorithm>

float TFatalSkillObject::PredictTotalTimeSpan(const TFatalSkillData& data) {
    float total = 0;
    for (const TFatalSkillEvent& e : data.eventAy) {
        const bool startsOnly =
            e.eventType == 2 || e.eventType == 6 || e.eventType == 17 || e.eventType == 18 || e.eventType == 19;
        total = std::max(total, startsOnly ? e.startTime : e.startTime + e.timeSpan);
    }
    return total;
}
