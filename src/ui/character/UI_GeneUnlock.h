#pragma once

#include "data/TCharacterData.h"
#include "ui/frame/UISingleton.h"

#include <cstdint>

// The gene unlock screen. For now only what its callers need.
class UI_GeneUnlock : public UISingleton<UI_GeneUnlock> {
    ENGINE_COMPONENT(UI_GeneUnlock, engine::Component)

public:
    // The card chosen when the screen opens; -1 for none.
    static void SetSelectData(std::int32_t idx) { mSelectData = idx; }
    inline static std::int32_t mSelectData = -1;
    static void CloseUI() { CloseAndDestroy(); }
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
