/*
 * Runs the feast screen from three sides: the server's answers about the feast, the dish with its
 * button, and the figure that talks. OnLoadComplete wires the layout and starts SetUpChar, and
 * until that task has loaded the figure the per-frame step does nothing. The last availability
 * answer lives in GFeastState, outside the page, and decides the dish picture, the button and the
 * choice of lines. A touch runs from UpdateTouch through OnTouchEvent into the typed label, while
 * UpdateTalkBox holds the text back as long as a second voice is pending.
 */
#include "ui/home/UI_Feast.h"
#include "ui/home/TalkTyping.h"

#include "data/GData.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/text/Utf.h"
#include "engine/time/FrameClock.h"
#include "engine/time/WallClock.h"
#include "engine/widgets/EventSystem.h"
#include "live2d/L2DFigure.h"
#include "net/QEVSocket.h"
#include "packet/PacketData.h"
#include "res/GTextureSys.h"
#include "res/RMS.h"
#include "res/RMSData.h"
#include "rules/GFunction.h"
#include "rules/texts/HomeTexts.h"
#include "ui/event/UI_EventEntrance.h"
#include "ui/frame/QuickLoadingEff.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/kit/FigureLoad.h"
#include "ui/kit/WidgetUtil.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <optional>

namespace UI_Feast_cpp {

constexpr const char* kSender = "UI_Feast";
// These stand in for a touch area's index when OnTouchEvent looks up a line: the first two greet
// at the end of the set-up, the third replaces whatever area was touched while the feast is
// closed.
constexpr std::int32_t kGreetOpen = 256;
constexpr std::int32_t kGreetClosed = 257;
constexpr std::int32_t kTouchClosed = 258;
constexpr float kGazeGain = 1.5f;

}  // namespace UI_Feast_cpp

// ---- availability and requests ----

bool UI_Feast::IsAvailableAt(const engine::DateTime& serverLocal) {
    // The window is half open: with startHour 12 and endHour 14 the hours 12 and 13 match, 14 no
    // longer does. The window whose id is mDailyApCurrentIdx is passed over even during its hours,
    // and an empty list gives false.
    const int hour = serverLocal.hour();
    return std::any_of(GData::mDailyApInfoList.begin(), GData::mDailyApInfoList.end(), [hour](const TDailyApInfo& w) {
        return w.startHour <= hour && hour < w.endHour && w.id != GData::mDailyApCurrentIdx;
    });
}

// Judged from the window table and the clock, without asking the server. The page's own button and
// dish follow GFeastState instead, so the two can differ until the next answer arrives.
bool UI_Feast::IsAvailable() { return IsAvailableAt(GFunction::GetFixedServerLocalTime()); }

// The packet has no content, the two numbers alone name the request. Its answer comes back through
// mTimeFollow, not through this call.
void UI_Feast::SendCheckTimeProtocol() { GFunction::SendAndWait(std::make_shared<PacketData>(), 9, 1, true); }

void UI_Feast::SendEatProtocol() { GFunction::SendAndWait(std::make_shared<PacketData>(), 9, 2, true); }

std::string UI_Feast::FoodPicNameAt(const engine::DateTime& utc) {
    // The remainder plus one keeps the number in 1 to 3. A sum of 2052 leaves 0 and gives
    // L_FOOD01, and the next hour of the same day makes 2053 and gives L_FOOD02.
    const int n = (utc.year() + utc.month() + utc.day() + utc.hour()) % 3 + 1;
    return "L_FOOD0" + std::to_string(n);
}

std::string UI_Feast::GetFoodPicName() {
    // The empty name means "no dish": UpdateFoodPic then clears the picture and SetUpChar skips
    // its load.
    if (!GFeastState::IsAvailable()) return {};
    return FoodPicNameAt(engine::wallClock().utcNow());
}

void UI_Feast::OnSendCheckTimeProtocolResult(std::uint8_t res) {
    // Store the answer first: the picture task started by the next call reads the state again
    // through GetFoodPicName and would otherwise pick by the old one.
    GFeastState::SetState(res == 0);
    UpdateAvailableState(GFeastState::IsAvailable());
    if (UI_EventEntrance::ExistAndVisible()) UI_EventEntrance::Inst()->RefreshList();
}

void UI_Feast::OnSendEatProtocolResult(std::uint8_t res, std::uint8_t val) {
    // Both values are kept for any result, but a result above 1 ends here, without a message or a
    // new availability request.
    mEatResult = res;
    mEatValue = val;
    if (res > 1) return;
    const std::u16string text = res == 1 ? GFunction::GetCommStr(HomeTexts::FeastDone)
                                         : GFunction::GetFormatCommStr(HomeTexts::FeastEaten, static_cast<int>(val));
    // Closing the message asks for the availability again, and that answer sets button and dish
    // anew. The callback captures nothing, so it does not depend on this page still being there.
    UI_MsgBox::Inst()->ShowOneBtnMsg(text, [](const std::vector<std::int32_t>&) { SendCheckTimeProtocol(); }, {});
    if (engine::BoxCollider* eat = mEatBtn.get()) eat->setEnabled(false);
}

// ---- building ----

void UI_Feast::OnLoadComplete() {
    mTyping.text.clear();
    mBackground = FindInLayout<engine::TextureWidget>("Live2DCamera/Backscene");
    // The dish is its own button: the picture and the collider are two components of the same
    // object, so hiding that object also takes the button away.
    mForeground = FindInLayout<engine::TextureWidget>("MainClipPanel/Food");
    mEatBtn = FindInLayout<engine::BoxCollider>("MainClipPanel/Food");
    mCloseBtn = FindInLayout<engine::BoxCollider>("CloseButton");
    AddBtnEvent(FindInLayout("CloseButton"), "OnClickCloseBtn", 0);
    AddBtnEvent(FindInLayout("MainClipPanel/Food"), "OnClickEatBtn", 0);
    // Without this object both camera references and the renderer stay empty, and UpdateTouch then
    // returns early.
    if (engine::SceneObject* cam = FindInLayout("Live2DCamera")) {
        mLive2DCamera = cam->getComponent<engine::Camera>();
        mLive2DRender = cam->addComponent<L2DRender>();
    }
    // The figure camera also stands for the camera that turns touches into world points and finds the sensor
    // areas: both look at the same figure from the same place, so one camera keeps the two from drifting apart.
    mLive2DCameraCalc = mLive2DCamera;
    mLive2DRoot = FindInLayout("Live2DCamera/Live2DRoot");
    mTouch = object().addComponent<L2DTouch>();
    mTalkNameLabel = FindInLayout<engine::Label>("MainClipPanel/UpTalk/L1");
    mTalkLabel = FindInLayout<engine::Label>("MainClipPanel/UpTalk/L2");
    mInfoLabel = FindInLayout<engine::Label>("MainClipPanel/Info");
    if (engine::Label* info = mInfoLabel.get()) info->setText(GFunction::GetCommStr(HomeTexts::FeastInfo));
    SetTalkBoxName({});
    SetTalkBoxMessage({});
    // Uses the answer kept from before, so the button and the dish have a state at once. SetUpChar
    // loads the dish again after the background, behind the loading indicator.
    UpdateAvailableState(GFeastState::IsAvailable());
    FrameTaskManager::StartFrameTaskEx(SetUpChar(), FrameTaskManager::FrameTaskResNotify(), this);
}

void UI_Feast::UpdateAvailableState(bool isOn) {
    // The button switches at once, while the picture follows in a task because its texture may
    // have to be loaded.
    if (engine::BoxCollider* eat = mEatBtn.get()) eat->setEnabled(isOn);
    FrameTaskManager::StartFrameTaskEx(UpdateFoodPic(), FrameTaskManager::FrameTaskResNotify(), this);
}

FrameTask UI_Feast::UpdateFoodPic() {
    const std::string name = GetFoodPicName();
    engine::TextureWidget* food = mForeground.get();
    if (!food) co_return;
    // Without a dish the widget must not keep the last meal's picture, so the texture and the name
    // noted for it are both dropped.
    if (name.empty()) {
        food->mainTexture = {};
        food->wantedName.clear();
        co_return;
    }
    co_yield GTextureSys::SetTexture(food, name);
}

FrameTask UI_Feast::SetUpChar() {
    // The page can be destroyed during any of the waits below. This reference is tested after
    // them, before members are touched again.
    const engine::Ref<UI_Feast> self(this);
    QuickLoadingEff::LoadingStart(u"");
    // The indicator goes with the task, whichever way it ends.
    struct LoadingScope {
        ~LoadingScope() { QuickLoadingEff::LoadingEnd(); }
    } loading;
    if (engine::TextureWidget* bg = mBackground.get())
        co_yield GTextureSys::SetTexture(bg, GFunction::GetBgPicFileName(kBackgroundPic));
    if (!self) co_return;
    // The dish is hidden while the figure loads and shown again after it, so that it does not
    // stand alone before an empty place.
    engine::SceneObject* dish = mForeground ? &mForeground->object() : nullptr;
    if (dish) dish->setActive(false);
    if (const std::string food = GetFoodPicName(); !food.empty() && mForeground)
        co_yield GTextureSys::SetTexture(mForeground.get(), food);
    if (!self) co_return;
    mFigureTalk.mTalkData = GFunction::GetHometownTalkDataById(kTalkGroup);
    const std::uint16_t charId = mFigureTalk.mTalkData.charId;
    mTalkCharNameCache = GFunction::GetCharName(charId, false);
    // A talk group without a character skips the load: the page still becomes ready, but mL2dChar
    // stays empty and touches are ignored.
    if (charId != 0) {
        engine::Ref<L2DModel> figure;
        // The inner task is stepped by hand: whatever it waits for is passed on to this task's own
        // runner, and the figure comes back through the last argument.
        for (FrameTask load =
                 FigureLoad::LoadCharFigure(self, charId, mLive2DRoot, mLive2DRender, UI_Feast_cpp::kSender, figure);
             load.MoveNext();)
            co_yield load.TakeYielded();
        if (!self) co_return;
        mL2dChar = figure;
    }
    if (dish) dish->setActive(true);
    // From here on update() works. It is set after the figure is stored, so the first frame
    // already finds it.
    mInitailized = true;
    SetTalkBoxName(mTalkCharNameCache);
    SetTalkBoxMessage({});
    // The greeting comes last because the line before empties the label and would wipe its text.
    OnTouchEvent(GFeastState::IsAvailable() ? UI_Feast_cpp::kGreetOpen : UI_Feast_cpp::kGreetClosed);
}

void UI_Feast::OnClickCloseBtn(engine::SceneObject*) { CloseAndDestroy(); }

void UI_Feast::OnClickEatBtn(engine::SceneObject*) {
    // Switched off before the request goes out, so a second tap cannot send another meal. An
    // answer that the feast is available switches it on again.
    if (engine::BoxCollider* eat = mEatBtn.get()) eat->setEnabled(false);
    SendEatProtocol();
}

// ---- per frame ----

void UI_Feast::update() {
    if (!mInitailized) return;
    // Touches go first: a line chosen here is already taken up by UpdateTalkBox in the same frame.
    UpdateTouch();
    mFigureTalk.UpdateExpression(mL2dChar.get());
    UpdateTalkBox();
}

void UI_Feast::UpdateTouch() {
    L2DModel* figure = mL2dChar.get();
    L2DTouch* touch = mTouch.get();
    engine::Camera* calc = mLive2DCameraCalc.get();
    if (!figure || !touch || !calc || !mLive2DRoot) return;
    // An open message box takes the touches, so the figure does not react behind it.
    if (UI_MsgBox::ExistAndVisible()) return;
    touch->ProcessTouches();
    const TouchDetail& t = touch->mCurrentTouch;
    if (!t.touchBegan && !t.draging && !t.touchEnded) return;
    const engine::Vec3 w = calc->screenToWorldPoint({t.pos.x, t.pos.y, 0.0f});
    // The gaze wants the offset from the figure's root, not a world position.
    const engine::Vec3 local = mLive2DRoot->transform().inverseTransformPoint(w);
    if (t.touchBegan) {
        if (!IsUIOnTop(w)) return;
        std::int32_t index = 0;
        // A hit on a touch area makes the figure speak and leaves the gaze alone. A miss turns the
        // gaze to the point: a local offset of (100, -40) becomes (150, -60) with the gain of 1.5.
        if (figure->GetTouchIndex(*calc, t.pos.x, t.pos.y, index)) {
            OnTouchEvent(GFeastState::IsAvailable() ? index : UI_Feast_cpp::kTouchClosed);
            return;
        }
        figure->FocusOn(local.x * UI_Feast_cpp::kGazeGain, local.y * UI_Feast_cpp::kGazeGain);
    } else if (t.draging) {
        if (!IsUIOnTop(w)) return;
        figure->SetTrakcing(true, false, false);
        figure->FocusOn(local.x * UI_Feast_cpp::kGazeGain, local.y * UI_Feast_cpp::kGazeGain);
    } else if (t.touchEnded) {
        // The release is not tested against other screens as the two cases above are, so a finger
        // lifted over another page still ends the tracking.
        figure->SetTrakcing(false, false, false);
    }
}

bool UI_Feast::IsUIOnTop(const engine::Vec3& worldPos) const {
    return FigureLoad::ScreenOnTopAt(mLive2DCamera.get(), worldPos, *this);
}

void UI_Feast::OnTouchEvent(std::int32_t iSensorIdx) {
    CharacterFigureTalk& talk = mFigureTalk;
    // While a forced line runs, touches are dropped rather than queued, so it is not cut off.
    if (talk.mL2DForcePlayTime > 0.0f) return;
    // Kept in the member and not in a local, because UpdateTalkBox needs its text and voice later,
    // when the second-voice timer runs out.
    talk.mCurrentTalkMessage = talk.GetRandomTalkMessage(iSensorIdx);
    const TTalkMessage& line = talk.mCurrentTalkMessage;
    // Both fields zero means no line was found for this index, and the label keeps what it shows.
    if (line.sensorArea == 0 && line.sensorGreet == 0) return;
    SetTalkBoxName(mTalkCharNameCache);
    SetTalkBoxMessage(GFunction::GetLive2DTalkStr(line.messageId));
    // After a lead-in voice the text waits for the line's own.
    if (talk.PlayLine(line, mL2dChar.get(), nullptr) == CharacterFigureTalk::LineVoice::LeadIn) SetTalkBoxMessage({});
}

// ---- the talk label ----

void UI_Feast::SetTalkBox(const std::u16string& iName, const std::u16string& iMsg) {
    SetTalkBoxName(iName);
    SetTalkBoxMessage(iMsg);
}

void UI_Feast::SetTalkBoxName(const std::u16string& iName) { TalkTyping::SetName(mTalkNameLabel.get(), iName); }

void UI_Feast::SetTalkBoxMessage(const std::u16string& iMsg) { mTyping.Start(iMsg, mTalkLabel.get()); }

void UI_Feast::UpdateTalkBox() {
    const float dt = engine::clock().delta();
    // A negative timer means no second voice is pending. With 0.02 left and a step of 0.03 it
    // falls to -0.01, which shows the text and starts the voice exactly once. Typing rests until
    // the frame after that.
    if (mFigureTalk.mVoice2Timer >= 0.0f) {
        mFigureTalk.mVoice2Timer -= dt;
        if (mFigureTalk.mVoice2Timer < 0.0f) {
            SetTalkBoxName(mTalkCharNameCache);
            SetTalkBoxMessage(GFunction::GetLive2DTalkStr(mFigureTalk.mCurrentTalkMessage.messageId));
            PlayCurrentLive2DVoice(static_cast<std::int32_t>(mFigureTalk.mCurrentTalkMessage.voiceId));
        }
        return;
    }
    mTyping.Step(dt, mTalkLabel.get());
}

void UI_Feast::PlayCurrentLive2DVoice(std::int32_t SoundID) {
    CharacterFigureTalk::PlayVoice(mL2dChar.get(), nullptr, SoundID);
}

// The names here match the strings given to AddBtnEvent in OnLoadComplete; renaming a handler
// means changing both.
ENGINE_METHODS(UI_Feast, OnClickCloseBtn, OnClickEatBtn)
