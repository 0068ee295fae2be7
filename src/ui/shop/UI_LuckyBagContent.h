#pragma once

#include "data/TCommItemData.h"
#include "ui/frame/UISingleton.h"

#include <array>
#include <cstdint>

// The lucky bag content list. For now only what its callers need; the screen fills it in later.
class UI_LuckyBagContent : public UISingleton<UI_LuckyBagContent> {
    ENGINE_COMPONENT(UI_LuckyBagContent, engine::Component)

public:
    // The bag's kind and contents to list at the next show.
    void SetData(std::uint16_t bagType, const std::array<TCommItemData, 10>& contents) {
        mBagType = bagType;
        mContents = contents;
    }

    std::uint16_t mBagType = 0;
    std::array<TCommItemData, 10> mContents{};
};
