#pragma once

#include "data/TCharacterData.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "ui/frame/UISingleton.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// The growth presentation: the strengthen result or the star-up result, played over the page that asked for it
// (which hides meanwhile) and left by a tap once everything is shown. Both presentations run their steps on one
// timeline of delayed events with ids, walked once per frame.
class UI_Character_Animation : public UISingleton<UI_Character_Animation> {
    ENGINE_COMPONENT(UI_Character_Animation, engine::Component)

public:
    using Action = std::function<void()>;
    enum class UIKind : std::uint8_t { StrengthenAni = 0, StarUpAni = 1 };
    enum class CS_State : std::uint8_t { Ani = 0, Print = 1, Finish = 2, None = 3 };

    // One pending timeline event.
    struct WaitTimeDo {
        std::int32_t Id = 0;
        float RemainingTime = 0.0f;
        Action DoFunc;
    };

    // The strengthen result: the card before and after, the materials' card ids (the list is kept, not copied), the
    // server's success kind and what runs when the player leaves.
    void Value_StrengthenAni_Open(const TCharacterData& beforMember, const TCharacterData& afterMember,
                                  std::shared_ptr<std::vector<std::uint16_t>> CostCardId, std::uint8_t successKind,
                                  Action backFunction);
    // The star-up result of the card as it was before.
    void Value_StarUpAni_Open(const TCharacterData& member, Action backFunction);

    // ---- the timeline ----
    // Replaces a pending event of the same id: at most one per id, and a re-created one moves to the end.
    void CreatWaitEvent(std::int32_t id, float time, Action doFunc);
    void StopOneWaitEvent(std::int32_t id);
    void StopAllWaitEvent() { mWaitTimeDo.clear(); }
    // One frame of the timeline: the events are counted down from the first up to the first one due, which fires;
    // the events behind it wait for the next frame.
    void StepWaitEvents(float elapsed);
    const std::vector<WaitTimeDo>& WaitEvents() const { return mWaitTimeDo; }

    // The figure camera's normalised viewport (x, y, width, height) for a screen of height / width `ratio`.
    static std::array<float, 4> ViewportForRatio(float ratio);

    // The music and both bars back, as the player left them before the growth.
    void Close();
    void OnClick_TouchScreen(engine::SceneObject* obj);

    UIKind Kind() const { return mUIKind; }
    CS_State State() const { return mCS_State; }
    const TCharacterData& Before() const { return mBeforeMember; }
    const TCharacterData& After() const { return mAfterMember; }
    std::uint8_t SuccessKind() const { return mAnimationKind; }
    const std::vector<std::uint16_t>& CostIds() const;
    bool CanLeave() const { return mCheck_SkipFinish; }

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void onDestroy() override;
    void update() override;

private:
    UIKind mUIKind = UIKind::StrengthenAni;
    CS_State mCS_State = CS_State::None;
    std::vector<WaitTimeDo> mWaitTimeDo;
    std::int32_t mTaskIndex = 0;
    TCharacterData mBeforeMember;
    TCharacterData mAfterMember;
    std::shared_ptr<std::vector<std::uint16_t>> mCostMemberCardId;
    Action mBackFunction;
    std::uint8_t mAnimationKind = 0;
    bool mCheck_SkipFinish = false;
    engine::Ref<engine::SceneObject> mTouch_Screen;
    engine::Ref<engine::SceneObject> TouchScreenObject_P;
    engine::Ref<engine::SceneObject> mInfo_CS;
    engine::Ref<engine::SceneObject> mInfo_StarUpUI;
};
