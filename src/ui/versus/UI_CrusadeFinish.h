#pragma once

#include "data/TCommItemData.h"
#include "ui/frame/UISingleton.h"

#include <functional>
#include <utility>
#include <vector>

// The rewards of a crusade boss just beaten. For now only what its callers need.
class UI_CrusadeFinish : public UISingleton<UI_CrusadeFinish> {
    ENGINE_COMPONENT(UI_CrusadeFinish, engine::Component)

public:
    static void SetData(std::vector<TCommItemData> rewards) { mRewards = std::move(rewards); }
    // Runs when the screen closes.
    static void SetCallback(std::function<void()> action) { mCallback = std::move(action); }

    inline static std::vector<TCommItemData> mRewards;
    inline static std::function<void()> mCallback;
};
