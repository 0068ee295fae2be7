#pragma once

#include "data/TCharacterData.h"
#include "ui/frame/UISingleton.h"

#include <functional>
#include <utility>

// The small character information pop-up. For now only what its callers need; the screen fills it in later.
class UI_CharacterInfomationMini : public UISingleton<UI_CharacterInfomationMini> {
    ENGINE_COMPONENT(UI_CharacterInfomationMini, engine::Component)

public:
    // Back to the first page for the next opening.
    void ResetPageState() { mPageIdx = 0; }
    // The character to show, and what runs when the pop-up closes (may be empty).
    void SetData(TCharacterData charData, std::function<void()> closeFunc) {
        mCharData = std::move(charData);
        mCloseFunc = std::move(closeFunc);
    }

    TCharacterData mCharData;
    std::function<void()> mCloseFunc;
    int mPageIdx = 0;
};
