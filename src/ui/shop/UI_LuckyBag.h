#pragma once

#include "data/TCommItemData.h"
#include "ui/frame/UISingleton.h"

#include <cstdint>
#include <vector>

// The lucky-bag opening screen: the bags queued for it, each with its prizes and picture. For now only what its
// callers need; the screen fills it in later.
class UI_LuckyBag : public UISingleton<UI_LuckyBag> {
    ENGINE_COMPONENT(UI_LuckyBag, engine::Component)

public:
    struct TBag {
        std::vector<TCommItemData> content;
        std::int32_t picId = 0;
    };
    inline static std::vector<TBag> mBags;

    static void ResetData() { mBags.clear(); }
    static void AddData(std::vector<TCommItemData> bagContent, std::int32_t picId) {
        mBags.push_back({std::move(bagContent), picId});
    }
    // One prize alone, shown with the default picture.
    static void AddData(const TCommItemData& bagContent) { mBags.push_back({{bagContent}, 0}); }
};
