/*
 * Ends the first-run tutorial. Showing the window resets its pictures and starts a frame task that
 * plays the completion effect, and the end of that task opens the rating question in the shared
 * message box. A first refusal leads to a second question, and a second one closes the window with
 * the login reward check as its close action. That action waits in mCloseEvt until CloseUI runs
 * it. The message callbacks can outlive the window, so they reach it through a checked reference
 * or a static method.
 */
#include "ui/tutorial/UI_NoviceTeachingFinish.h"

#include "app/FrameTaskManager.h"
#include "app/SceneObjectUtil.h"
#include "data/GData.h"
#include "data/GPageStates.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/widgets/TextureWidget.h"
#include "packet/PacketData.h"
#include "present/AudioSys.h"
#include "res/GTextureSys.h"
#include "rules/GFunction.h"
#include "rules/texts/SystemTexts.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/home/UI_Home.h"

#include <memory>
#include <string>
#include <vector>

// Back to the values at start: tests start each engine anew.
bool UI_NoviceTeachingFinish::sResetHooked = (engine::addResetHook(&UI_NoviceTeachingFinish::ResetStatics), true);

void UI_NoviceTeachingFinish::ResetStatics() { GTutorialWebBack::SetAppWebBack(false); }

namespace UI_NoviceTeachingFinish_cpp {

using IntArray = std::vector<std::int32_t>;

// Both branches send an empty packet with the same numbers; keep picks the form. The shared packet
// can be held past this function's return, while the local one ends with it.
void AskStorePage(bool keep) {
    if (keep) {
        GFunction::SendAndWait(std::make_shared<PacketData>(), 2, 40, true);
        return;
    }
    PacketData request;
    GFunction::SendAndWait(request, 2, 40);
}

void LoadPicture(const engine::Ref<engine::TextureWidget>& widget, std::string_view name) {
    if (engine::TextureWidget* w = widget.get())
        FrameTaskManager::StartFrameTaskEx(GTextureSys::SetTexture(w, std::string(name)));
}

}  // namespace UI_NoviceTeachingFinish_cpp

void UI_NoviceTeachingFinish::OpenNoviceTeachingFinish() {
    GTutorialWebBack::SetAppWebBack(false);
    Inst()->Show(true);
}

void UI_NoviceTeachingFinish::CloseNoviceTeachingFinish(std::function<void()> okEvt) {
    if (!IsExist()) {
        // Nothing on screen to close (the reply came after the window had gone): the close action still runs.
        if (okEvt) okEvt();
        return;
    }
    // CloseUI takes the action out of mCloseEvt, so it has to be there before the call.
    Inst()->mCloseEvt = std::move(okEvt);
    Inst()->CloseUI();
}

void UI_NoviceTeachingFinish::OnLoadComplete() {
    mOKBtn = FindInLayout("B_Right");
    mCompletePic = FindInLayout<engine::TextureWidget>("MainPicture");
    mCharacterPic = FindInLayout<engine::TextureWidget>("G_Reward1/T_Card");
    mWeaponPic = FindInLayout<engine::TextureWidget>("G_Reward2/T_Card");
    mCompleteEff = FindInLayout("EF00029");
    BindClick(mOKBtn.get(), &UI_NoviceTeachingFinish::GuideApp);
}

void UI_NoviceTeachingFinish::OnShow(bool isShow) {
    if (!isShow) return;
    InitUI();
    FrameTaskManager::StartFrameTaskEx(PlayComplete(), FrameTaskManager::FrameTaskResNotify(), this);
}

void UI_NoviceTeachingFinish::InitUI() {
    UI_NoviceTeachingFinish_cpp::LoadPicture(mCompletePic, NW_COMPLETE_PIC);
    UI_NoviceTeachingFinish_cpp::LoadPicture(mCharacterPic, GET_CHARACTER_PIC);
    UI_NoviceTeachingFinish_cpp::LoadPicture(mWeaponPic, GET_WEAPON_PIC);
    SceneObjectUtil::SetGobjActive(mOKBtn, false);
    if (engine::TextureWidget* banner = mCompletePic.get()) banner->object().setActive(false);
    SceneObjectUtil::SetGobjActive(mCompleteEff, false);
}

FrameTask UI_NoviceTeachingFinish::PlayComplete() {
    if (AudioSys* audio = AudioSys::Inst()) audio->PlaySound(SE_COMPLETE);
    // Stays null when the effect or its particle system is missing; the wait below is then skipped
    // and the question comes at once. A looping effect would hold the question back for as long as
    // it plays.
    engine::ParticleSystem* particles = nullptr;
    if (engine::SceneObject* eff = mCompleteEff.get()) {
        eff->setActive(true);
        particles = eff->getComponent<engine::ParticleSystem>();
        if (particles) particles->play();
    }
    // The effect is a child of this window: the window's end stops this task before it could outlive it.
    while (particles && particles->isPlaying()) co_yield nullptr;
    SceneObjectUtil::SetGobjActive(mCompleteEff, false);
    GuideApp();
}

void UI_NoviceTeachingFinish::GuideApp(engine::SceneObject*) {
    // Cleared before either message is shown, so the player's answer has no bearing on it.
    GData::mIsNovice = false;
    UI_MsgBox* box = UI_MsgBox::Inst();
    // Two buttons need the hide flag false and NotInReview true; the other three combinations fall
    // through to the single-button message.
    if (!GData::mIsAndroidHideMyCardBtn && GData::mPlayerLoginInfo.NotInReview) {
        // The message may be answered after this window is gone, so the callback keeps a reference
        // and checks it instead of capturing this.
        engine::Ref<UI_NoviceTeachingFinish> self(this);
        box->ShowTwoBtnMsg(
            GFunction::GetCommStr(SystemTexts::RateAsk), true, GFunction::GetCommStr(SystemTexts::RateLater),
            GFunction::GetCommStr(SystemTexts::RateYes),
            [](const UI_NoviceTeachingFinish_cpp::IntArray&) {
                UI_NoviceTeachingFinish_cpp::AskStorePage(true);
                UI_MsgBox::Inst()->CloseMsg();
            },
            [self](const UI_NoviceTeachingFinish_cpp::IntArray&) {
                if (UI_NoviceTeachingFinish* w = self.get()) w->GuideAppAgain();
            },
            false, {});
        return;
    }
    box->ShowOneBtnMsg(
        SystemTexts::RateOnlyAsk,
        [](const UI_NoviceTeachingFinish_cpp::IntArray&) { UI_NoviceTeachingFinish_cpp::AskStorePage(true); }, {});
}

// Its callbacks capture nothing: the close goes through the static method, so CheckLoginReward
// runs even when the window no longer exists.
void UI_NoviceTeachingFinish::GuideAppAgain() {
    UI_MsgBox::Inst()->ShowTwoBtnMsg(
        GFunction::GetCommStr(SystemTexts::RateAskAgain), true, GFunction::GetCommStr(SystemTexts::RateLater),
        GFunction::GetCommStr(SystemTexts::RateYes),
        [](const UI_NoviceTeachingFinish_cpp::IntArray&) { UI_NoviceTeachingFinish_cpp::AskStorePage(false); },
        [](const UI_NoviceTeachingFinish_cpp::IntArray&) { CloseNoviceTeachingFinish(&GFunction::CheckLoginReward); },
        true, {});
}

void UI_NoviceTeachingFinish::CloseUI() {
    // Taken out and cleared before it runs: a moved-from std::function has an unspecified value,
    // and an action that came back into CloseUI must not find itself here a second time.
    std::function<void()> evt = std::move(mCloseEvt);
    mCloseEvt = nullptr;
    if (evt) evt();
    SceneObjectUtil::SetGobjActive(mOKBtn, false);
    mCompletePic = nullptr;
    mCompleteEff = nullptr;
    GData::mPayBagOpenCount = 1;
    if (UI_Home::IsExist()) UI_Home::Inst()->SetOnNoviceFinish();
    // Comes last, since the lines above still use the window's members.
    CloseAndDestroy();
}
