#pragma once

#include "data/TRewardData.h"
#include "engine/Forward.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "ui/kit/UISingleton.h"

#include <array>
#include <cstdint>
#include <vector>

// The window of an event login reward, one queued entry per show: a row of day icons with the collected days
// marked and the day just collected animated (events of kind 3), or the contents of one package or lucky bag. Its
// OK goes on along the login window chain.
class UI_LoginRewardEvent : public UISingleton<UI_LoginRewardEvent> {
    ENGINE_COMPONENT(UI_LoginRewardEvent, engine::Component)

public:
    static constexpr std::size_t MAX_ICONS = 10;
    static constexpr std::uint8_t EVENT_KIND = 3;
    static constexpr std::int32_t SOUND_OPEN = 8;
    static constexpr std::array<engine::Vec2, MAX_ICONS> NORMAL_OBJ_POS{{{-240, 220},
                                                                         {-80, 220},
                                                                         {80, 220},
                                                                         {240, 220},
                                                                         {-240, 0},
                                                                         {-80, 0},
                                                                         {80, 0},
                                                                         {240, 0},
                                                                         {-240, -220},
                                                                         {-80, -220}}};
    // The day-icon positions of the four event layouts (up to 7, 8, 9 and 10 days).
    static const std::array<std::vector<engine::Vec2>, 4>& EVENT_OBJ_POS();
    // The event layout for n days: min(max(n - 7, 0), 3).
    static int EventLayoutOf(std::size_t days);

    // Closes nothing itself: the chain shows this window again for the next queued entry or moves on.
    void ClickedOk(engine::SceneObject* = nullptr);

    // For tests.
    const std::vector<engine::Ref<engine::SceneObject>>& RewardObjList() const { return mRewardObjList; }
    const TLoginEventInfo& Event() const { return mEvent; }

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void onDestroy() override;

private:
    void OpenEventReward();
    void OpenEvent(const TLoginEventData& data);
    void OpenNormal(const TLoginEventData& data);
    void SetBackground(engine::TextureWidget* texture, const TLoginEventData& data);
    void ClearIcons();
    engine::SceneObject* CloneIcon(engine::SceneObject* templ, engine::Vec2 at);

    engine::Ref<engine::SceneObject> mNormalRoot, mEventRoot;
    engine::Ref<engine::Label> mNormalTitle, mEventTitle, mEventMsg;
    engine::Ref<engine::TextureWidget> mNormalTexture, mEventTexture;
    engine::Ref<engine::SceneObject> mNormalTemplate, mEventTemplate;
    std::vector<engine::Ref<engine::SceneObject>> mRewardObjList;
    TLoginEventInfo mEvent;
};
