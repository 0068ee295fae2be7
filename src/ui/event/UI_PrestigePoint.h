#pragma once

#include "engine/Forward.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "ui/event/UI_PrestigeClimb.h"
#include "ui/kit/UISingleton.h"

#include <cstdint>

// A change of the prestige points outside the login: the points gained and still missing to the next rank, and the
// rank and bar climbing from the old state. Armed by the prestige update, shown by the credited purchase's OK; its
// OK opens the rank-up window when the rank has risen.
class UI_PrestigePoint : public UISingleton<UI_PrestigePoint> {
    ENGINE_COMPONENT(UI_PrestigePoint, engine::Component)

public:
    static constexpr float TWEEN_TIME = UI_PrestigeClimb::TWEEN_TIME;

    inline static std::uint8_t mOldRank = 0;
    inline static std::uint32_t mOldPoint = 0;
    inline static bool mIsNeedOpen = false;
    static bool IsNeedOpen() { return mIsNeedOpen; }
    // Arms the window with the state before the change; it creates nothing.
    static void SetPrestigePoint(std::uint8_t oldRank, std::uint32_t oldPoint);
    static void ResetStatics();

    void clickedOk(engine::SceneObject* = nullptr);

    // For tests.
    bool IsTween() const { return mIsTween; }

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void update() override;

private:
    void initialPage();
    void SetRankTexts(std::uint8_t rank);

    engine::Ref<engine::Label> mGetPointLabel, mNextPointLabel, mRankLabel, mNowPointLabel, mTotalPointLabel;
    engine::Ref<engine::Sprite> mBarSprite;
    engine::Ref<engine::SceneObject> mLvUpObj;
    UI_PrestigeClimb mClimb;
    bool mIsTween = false;
};
