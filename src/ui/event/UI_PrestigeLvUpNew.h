#pragma once

#include "engine/Forward.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "ui/kit/UISingleton.h"

#include <cstdint>
#include <functional>
#include <vector>

// A newly reached prestige rank and its rank-up rewards; its OK runs the end action it was given (the login chain,
// or nothing) and closes it.
class UI_PrestigeLvUpNew : public UISingleton<UI_PrestigeLvUpNew> {
    ENGINE_COMPONENT(UI_PrestigeLvUpNew, engine::Component)

public:
    static void OpenUI(std::uint8_t vipVal, std::function<void()> endFunc);

    std::uint8_t mVipRank = 0;
    std::function<void()> mEndFunc;

    void ClickedOk(engine::SceneObject* = nullptr);

    // For tests.
    const std::vector<engine::Ref<engine::SceneObject>>& RewardObjList() const { return mRewardObjList; }

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void onDestroy() override;

private:
    engine::Ref<engine::Sprite> mIconSprite;
    engine::Ref<engine::Label> mTitleLabel;
    engine::Ref<engine::SceneObject> mRewardObj;
    std::vector<engine::Ref<engine::SceneObject>> mRewardObjList;
};
