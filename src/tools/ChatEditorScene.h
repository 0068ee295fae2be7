#pragma once

#include "app/FrameTask.h"
#include "data/THomeData.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "ui/home/TalkTyping.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Camera;
class Label;
class SceneObject;
class Transform;
}  // namespace engine
class L2DModel;
class L2DRender;
class T2DModel;

// The chat routine preview: one character as a figure (or its picture when it has none) plays a routine of timed
// steps, and each step's text id is typed into the talk box as the home's talk box types a line. It runs as a scene
// of its own, outside the game's start-up, so it reads the battle character table itself.
class ChatEditorScene : public engine::Component {
    ENGINE_COMPONENT(ChatEditorScene, engine::Component)

public:
    static constexpr float TALK_DISPLAY_TIME = 10.5f;
    static constexpr float MESSAGE_STEP_GAP = TalkTyping::TypedLine::kStepGap;

    static ChatEditorScene* Inst() { return sInst.get(); }

    // Clears the routine and loads the character, releasing the one shown.
    void SetChar(std::int32_t id);
    // Clears the routine and takes a copy of every step of the routine given.
    void PlayActionRoutine(const TActionRoutineData& routineData);
    void UpdateActionRoutine();
    void ResetActionRoutine();

    void SetTalkBoxDisplay(bool iShow, float iTimePlus);
    void SetTalkBoxMessage(const std::u16string& iMsg);

    engine::Ref<engine::Camera> mLive2DCamera;
    engine::Ref<L2DRender> mLive2DRender;
    engine::Ref<L2DModel> mLive2DModel;
    engine::Ref<T2DModel> mTouch2DModel;
    engine::Ref<engine::Transform> mLive2DRoot;
    std::vector<TActionRoutineItem> mActionRoutine;
    float mActionRoutineTimer = 0.0f;
    engine::Ref<engine::SceneObject> mTalkPanel;
    engine::Ref<engine::Label> mTalkPanelName;
    engine::Ref<engine::Label> mTalkPanelWord;
    float mTalkDisplayTimer = -1.0f;
    bool mTalkBoxFunction = true;
    // The message being typed with its start and show indices and step timer.
    TalkTyping::TypedLine mTyping;
    bool mIsLoading = false;
    bool mInitialized = false;
    // The texts of the panel's fields: a character id, and a chat routine id with the routine's number in it.
    std::u16string mCharIdStr;
    std::u16string mRoutineIdStr;
    std::u16string mRoutineIndexStr;

protected:
    void awake() override;
    void update() override;
    void onOverlay() override;
    void onDestroy() override;

private:
    void UpdateTalkBox();
    FrameTask LoadL2D(std::int32_t id);
    void ReleaseChar();
    void PlayPanelRoutine();

    inline static engine::Ref<ChatEditorScene> sInst;
};
