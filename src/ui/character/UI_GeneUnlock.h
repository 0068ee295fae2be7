#pragma once

#include "data/TCharacterData.h"
#include "ui/frame/UISingleton.h"

#include <cstdint>

// The gene unlock screen. For now only what its callers need.
class UI_GeneUnlock : public UISingleton<UI_GeneUnlock> {
    ENGINE_COMPONENT(UI_GeneUnlock, engine::Component)

public:
    // The unlocked card and the level it had before.
    void PlayUnlockAnimation(const TCharacterData& card, std::int32_t oldLevel) {
        mLastCard = card;
        mLastOldLevel = oldLevel;
        LogAction("PlayUnlockAnimation");
    }
    const TCharacterData& LastCard() const { return mLastCard; }
    std::int32_t LastOldLevel() const { return mLastOldLevel; }

private:
    TCharacterData mLastCard{};
    std::int32_t mLastOldLevel = 0;
};
