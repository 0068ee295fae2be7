#include "ui/character/UI_Character_Animation.h"

#include "app/SceneObjectUtil.h"
#include "battle/view/AudioSys.h"
#include "engine/core/Log.h"
#include "engine/time/FrameClock.h"
#include "ui/frame/UI_MainBottom.h"

#include <algorithm>
#include <utility>

namespace UI_Character_Animation_cpp {

engine::SceneObject* Child(engine::SceneObject* obj, std::string_view name) {
    return obj ? SceneObjectUtil::FindChildSceneObjectByName(engine::Ref<engine::SceneObject>(obj), name) : nullptr;
}

}  // namespace UI_Character_Animation_cpp

void UI_Character_Animation::Value_StrengthenAni_Open(const TCharacterData& beforMember,
                                                      const TCharacterData& afterMember,
                                                      std::shared_ptr<std::vector<std::uint16_t>> CostCardId,
                                                      std::uint8_t successKind, Action backFunction) {
    mTaskIndex = 1;
    mBeforeMember = beforMember.Copy();
    mAfterMember = afterMember.Copy();
    mCostMemberCardId = std::move(CostCardId);
    mAnimationKind = successKind;
    mUIKind = UIKind::StrengthenAni;
    mCS_State = CS_State::None;
    mBackFunction = std::move(backFunction);
    Show(true);
}

void UI_Character_Animation::Value_StarUpAni_Open(const TCharacterData& member, Action backFunction) {
    mTaskIndex = 2;
    mBeforeMember = member.Copy();
    mBackFunction = std::move(backFunction);
    mUIKind = UIKind::StarUpAni;
    mCS_State = CS_State::None;
    Show(true);
}

const std::vector<std::uint16_t>& UI_Character_Animation::CostIds() const {
    static const std::vector<std::uint16_t> none;
    return mCostMemberCardId ? *mCostMemberCardId : none;
}

// ---- the timeline ----

void UI_Character_Animation::CreatWaitEvent(std::int32_t id, float time, Action doFunc) {
    StopOneWaitEvent(id);
    mWaitTimeDo.push_back(WaitTimeDo{id, time, std::move(doFunc)});
}

void UI_Character_Animation::StopOneWaitEvent(std::int32_t id) {
    std::erase_if(mWaitTimeDo, [id](const WaitTimeDo& e) { return e.Id == id; });
}

void UI_Character_Animation::StepWaitEvents(float elapsed) {
    for (std::size_t i = 0; i < mWaitTimeDo.size(); ++i) {
        WaitTimeDo& event = mWaitTimeDo[i];
        event.RemainingTime -= elapsed;
        if (event.RemainingTime > 0.0f) continue;
        const std::int32_t id = event.Id;
        // The action may change the list (stop events, schedule new ones): it runs from a copy.
        const Action run = event.DoFunc;
        if (run) run();
        // The fired event goes, if it is still where it was. An event that re-created its own id as the last in
        // the list sits at that same place and goes with it; the repeating steps alternate two ids for that.
        if (i < mWaitTimeDo.size() && mWaitTimeDo[i].Id == id)
            mWaitTimeDo.erase(mWaitTimeDo.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

void UI_Character_Animation::update() {
    if (!mWaitTimeDo.empty()) StepWaitEvents(engine::clock().delta());
}

// The bands were drawn for the portrait client: the 720 x 1280 canvas is 1.78 high per width and takes the first
// band; the others are the tablet shapes, and a ratio between two bands takes the full width.
std::array<float, 4> UI_Character_Animation::ViewportForRatio(float ratio) {
    if (ratio >= 1.77f && ratio <= 1.78f) return {0.0f, 0.28f, 1.0f, 1.0f};
    if (ratio >= 1.33f && ratio <= 1.34f) return {0.127f, 0.28f, 0.745f, 1.0f};
    if (ratio >= 1.45f && ratio <= 1.54f) return {0.08f, 0.28f, 0.84f, 1.0f};
    if (ratio >= 1.55f && ratio <= 1.64f) return {0.05f, 0.28f, 0.9f, 1.0f};
    return {0.0f, 0.28f, 1.0f, 1.0f};
}

// ---- layout, cycle, leaving ----

void UI_Character_Animation::OnLoadComplete() {
    namespace A = UI_Character_Animation_cpp;
    engine::SceneObject* root = LayoutRoot();
    mTouch_Screen = A::Child(root, "OnClick_TouchSceen");
    AddBtnEvent(mTouch_Screen.get(), "OnClick_TouchScreen", 0);
    TouchScreenObject_P = A::Child(root, "T_touch");
    SceneObjectUtil::SetGobjActive(TouchScreenObject_P, false);
    mInfo_CS = A::Child(root, "CharacterStrengthen");
    mInfo_StarUpUI = A::Child(root, "CharacterStartUp");
}

// The presentations' own steps are not played yet: the result is shown as finished, and a tap leaves.
void UI_Character_Animation::OnShow(bool isShow) {
    if (!isShow) return;
    SceneObjectUtil::SetGobjActive(mInfo_CS, mTaskIndex == 1);
    SceneObjectUtil::SetGobjActive(mInfo_StarUpUI, mTaskIndex == 2);
    mCS_State = mTaskIndex == 1 ? CS_State::Finish : CS_State::Print;
    mCheck_SkipFinish = true;
    SceneObjectUtil::SetGobjActive(TouchScreenObject_P, true);
    engine::logf(engine::LogLevel::Info, "UI_Character_Animation", "result of card {} shown", mBeforeMember.CardID);
}

void UI_Character_Animation::onDestroy() {
    mWaitTimeDo.clear();
    UISingleton<UI_Character_Animation>::onDestroy();
}

void UI_Character_Animation::Close() {
    AudioSys::Inst()->PlayMusic(2);
    UI_MainBottom::Inst()->OpenCloseUI(true);
}

void UI_Character_Animation::OnClick_TouchScreen(engine::SceneObject*) {
    if (!mCheck_SkipFinish) return;
    Close();
    // The back action destroys this screen: it runs from a copy.
    const Action back = mBackFunction;
    if (back) back();
}

ENGINE_METHODS(UI_Character_Animation, OnClick_TouchScreen)
