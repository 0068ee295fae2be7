#pragma once

#include "app/FrameTask.h"
#include "data/GPageStates.h"
#include "data/THomeData.h"
#include "data/THomeReplies.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/time/DateTime.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/TextureWidget.h"
#include "live2d/L2DModel.h"
#include "live2d/L2DRender.h"
#include "live2d/L2DTouch.h"
#include "ui/character/CharacterFigureTalk.h"
#include "ui/home/TalkTyping.h"
#include "ui/kit/ReplyFollow.h"
#include "ui/kit/UISingleton.h"

#include <cstdint>
#include <string>

// The feast screen: a character before a dish that can be eaten once in each feast window of the day for a
// reward from the server. Opened by the answer to the availability request (9,1); each meal (9,2) is followed by
// a new availability request. The character greets and answers touches with the home screen's line choice over
// talk group 256, its text typed into a label that stays.
class UI_Feast : public UISingleton<UI_Feast> {
    ENGINE_COMPONENT(UI_Feast, engine::Component)

public:
    static constexpr float MESSAGE_STEP_GAP = TalkTyping::TypedLine::kStepGap;
    static constexpr std::uint16_t kTalkGroup = 256;
    static constexpr std::int32_t kBackgroundPic = 35;

    // Whether the dish can be eaten now (the last (9,1) answer); kept between openings.
    static void SetState(bool isAvailable) { GFeastState::SetState(isAvailable); }
    // A feast window is open at the server's hour and was not used yet.
    static bool IsAvailable();
    static bool IsAvailableAt(const engine::DateTime& serverLocal);
    static void SendCheckTimeProtocol();
    static void SendEatProtocol();
    // The dish of the hour on the device's UTC clock, or none while the feast is not available.
    static std::string GetFoodPicName();
    static std::string FoodPicNameAt(const engine::DateTime& utc);

    void OnSendCheckTimeProtocolResult(std::uint8_t res);
    // Result 1: refused; 0: eaten, with the value the server gave.
    void OnSendEatProtocolResult(std::uint8_t res, std::uint8_t val);
    std::uint8_t mEatResult = 0;
    std::uint8_t mEatValue = 0;

    void OnClickCloseBtn(engine::SceneObject* obj);
    void OnClickEatBtn(engine::SceneObject* obj);
    void OnTouchEvent(std::int32_t iSensorIdx);

    // For tests.
    bool Initialized() const { return mInitailized; }
    L2DModel* Figure() const { return mL2dChar.get(); }
    const TTalkMessage& CurrentTalkMessage() const { return mFigureTalk.mCurrentTalkMessage; }
    engine::BoxCollider* EatButton() const { return mEatBtn.get(); }
    const std::u16string& StringToShow() const { return mTyping.text; }

protected:
    void OnLoadComplete() override;
    void update() override;

private:
    void UpdateAvailableState(bool isOn);
    FrameTask UpdateFoodPic();
    FrameTask SetUpChar();
    void UpdateTouch();
    void UpdateTalkBox();
    void SetTalkBox(const std::u16string& iName, const std::u16string& iMsg);
    void SetTalkBoxName(const std::u16string& iName);
    void SetTalkBoxMessage(const std::u16string& iMsg);
    void PlayCurrentLive2DVoice(std::int32_t SoundID);
    bool IsUIOnTop(const engine::Vec3& worldPos) const;

    engine::Ref<engine::TextureWidget> mBackground;
    engine::Ref<engine::TextureWidget> mForeground;
    engine::Ref<engine::BoxCollider> mEatBtn;
    engine::Ref<engine::BoxCollider> mCloseBtn;
    engine::Ref<L2DModel> mL2dChar;
    engine::Ref<engine::Camera> mLive2DCamera;
    engine::Ref<L2DRender> mLive2DRender;
    engine::Ref<engine::Camera> mLive2DCameraCalc;
    engine::Ref<engine::SceneObject> mLive2DRoot;
    engine::Ref<L2DTouch> mTouch;
    bool mInitailized = false;
    // The talk group's lines, the line shown, and the blush, second-voice and lock timers.
    CharacterFigureTalk mFigureTalk;
    std::u16string mTalkCharNameCache;
    TalkTyping::TypedLine mTyping;
    engine::Ref<engine::Label> mTalkNameLabel;
    engine::Ref<engine::Label> mTalkLabel;
    engine::Ref<engine::Label> mInfoLabel;

    // The page takes its answers only while it is up; a closed page leaves a meal's answer to nobody.
    ReplyFollow<UI_Feast, TFeastTime> mTimeFollow{
        this, [](UI_Feast& s, const TFeastTime& answer) { s.OnSendCheckTimeProtocolResult(answer.result); },
        EFollowWhen::Shown};
    ReplyFollow<UI_Feast, TFeastMeal> mMealFollow{
        this, [](UI_Feast& s, const TFeastMeal& meal) { s.OnSendEatProtocolResult(meal.result, meal.value); },
        EFollowWhen::Shown};
};
