#pragma once

#include "app/FrameTask.h"
#include "data/THomeData.h"
#include "data/TOfferReplies.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/TextureWidget.h"
#include "live2d/L2DModel.h"
#include "live2d/L2DRender.h"
#include "live2d/T2DModel.h"
#include "ui/kit/ReplyFollow.h"
#include "ui/kit/UISingleton.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The assistant choice screen: a row of the heads of the assistants the player may choose, a greeting preview of
// the selected one, stepping buttons and the set button. The server is asked for the player's assistant flags
// (14,32) before the page opens, and the chosen assistant is set with (14,33).
class UI_SetHelper : public UISingleton<UI_SetHelper> {
    ENGINE_COMPONENT(UI_SetHelper, engine::Component)

public:
    static constexpr float kHeadGap = 150.0f;
    static constexpr std::int32_t kGreetSensor = 256;

    // One head of the row.
    struct THelperDisplayIcon {
        engine::Ref<engine::SceneObject> iconObj;
        void SetMaskState(bool isMasked, const std::u16string& str);
        void SetSelectState(bool isSelect);
    };

    // Sends (14,32) and waits for its answer; then opens the assistant page, whose open action closes the player
    // information and shows this screen (a visible screen is only refreshed).
    static void AskHelperPreserved();
    void OnSetHelperSuccess();
    void OnSetHelperFail();

    // Widget handlers.
    void OnClickHelperIcon(engine::SceneObject* obj);
    void B_HelperLeft(engine::SceneObject* obj);
    void B_HelperRight(engine::SceneObject* obj);
    void B_SetHelper(engine::SceneObject* obj);

    // The row for the player's flags and the assistants the server named: the server's first, then the regular
    // ones, each part by sort position and then id.
    static std::vector<TAssistantData> BuildAssistantRow();
    static bool SortPositionLowToHigh(const TAssistantData& a, const TAssistantData& b);

    void RefreshHelper();
    void SetCurrentDisplayHelperIndex(int idx, bool isGreet);

    // For tests.
    const std::vector<TAssistantData>& DisplayData() const { return mAssistantDisplayData; }
    int CurrentIndex() const { return mCurrentAssistantDisplayIndex; }
    const std::vector<THelperDisplayIcon>& Icons() const { return mHelperIconObjectList; }
    L2DModel* PreviewModel() const { return mHelperL2DModel.get(); }
    T2DModel* PreviewPicture() const { return mHelperT2DModel.get(); }
    const std::string& CurrentModelName() const { return mCurrentLive2DModelName; }
    bool IsLoadingHelper() const { return mIsLoadingHelper; }
    const TTalkMessage& CurrentTalkMessage() const { return mCurrentHelperTalkMessage; }
    engine::BoxCollider* SetButton() const { return mSetHelperBtn.get(); }
    // Every voice the preview was asked to play, in order.
    const std::vector<std::int32_t>& PlayedVoices() const { return mPlayedVoices; }
    int LoadCount() const { return mLoadCount; }

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void update() override;
    void onDestroy() override;

private:
    void RefreshAssistantData();
    void UpdateHelperIconList();
    void LoadHelperL2D(const THometownTalkData& talk, std::uint16_t iCharId);
    FrameTask LoadHelperL2DRoutine(THometownTalkData talk);
    void ReleasePreview();
    void OnHelperTouchEvent(int iSensorIdx);
    TTalkMessage GetHelperTalkMessage(int sensorIdx) const;
    void PlayCurrentHelperLive2DVoice(std::int32_t SoundID);
    void StopCurrentHelperLive2DVoice();
    void SendSetHelper(std::uint16_t npcID);
    static FrameTask WaitForServerResponse(std::function<void()> onResponse);
    void OnSetHelperResult();
    static void OnAskHelperPreservedResult();
    void UpdateHelperLive2D(float dt);

    bool mIsLoadingHelper = false;
    bool mIsHelperL2DneedReload = false;
    engine::Ref<L2DModel> mHelperL2DModel;
    engine::Ref<T2DModel> mHelperT2DModel;
    std::vector<TAssistantData> mAssistantDisplayData;
    engine::Ref<engine::SceneObject> mHelperLeftBtn;
    engine::Ref<engine::SceneObject> mHelperRightBtn;
    int mCurrentAssistantDisplayIndex = 0;
    std::vector<THelperDisplayIcon> mHelperIconObjectList;
    engine::Ref<engine::ScrollView> mHelperIconScrollView;
    engine::Ref<engine::BoxCollider> mSetHelperBtn;
    engine::Ref<engine::TextureWidget> mBackgroundTexture;
    engine::Ref<engine::Camera> mLive2DCamera;
    engine::Ref<engine::SceneObject> mLive2DRoot;
    engine::Ref<L2DRender> mLive2DRender;
    std::string mCurrentLive2DModelName;
    THometownTalkData mHelperTalkData;
    float mHelperL2DForcePlayTime = 0.0f;
    float mHelperVoice2Timer = -1.0f;
    TTalkMessage mCurrentHelperTalkMessage;
    bool mIsGreet = true;
    std::vector<std::int32_t> mPlayedVoices;
    int mLoadCount = 0;
    ReplyFollow<UI_SetHelper, TAssistantAnswer> mAnswerFollow{this,
                                                              [](UI_SetHelper& s, const TAssistantAnswer& answer) {
                                                                  answer.set ? s.OnSetHelperSuccess()
                                                                             : s.OnSetHelperFail();
                                                              },
                                                              EFollowWhen::Shown};
};
