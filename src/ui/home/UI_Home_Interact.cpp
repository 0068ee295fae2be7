/*
 * Runs the touch interaction with the home screen's character, from the start click to the
 * restored menus. A start request goes to the server; its answer prepares the timer, an intro task
 * then sets mIsInSkinship, and from there UpdateSkinshipInfo counts down while the touch methods
 * feed the model. Full satisfaction or an expired timer starts an outro, which reports the
 * outcome, and the server's answer picks a chat routine. Routines are a queue of steps worked off
 * by UpdateActionRoutine, and their end restores the screen and checks for a bond level-up. When
 * no interactions are left, the start click leads to a purchase that continues into the same start
 * request.
 */
#include "app/FrameTaskManager.h"
#include "data/GData.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tasks/Wait.h"
#include "engine/text/Utf.h"
#include "engine/time/FrameClock.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "live2d/L2DCharacterizedModel.h"
#include "live2d/L2DModel.h"
#include "live2d/L2DTouch.h"
#include "live2d/T2DModel.h"
#include "net/QEVSocket.h"
#include "packet/PacketData.h"
#include "present/AudioSys.h"
#include "rules/GFunction.h"
#include "rules/GMissionMgr.h"
#include "rules/texts/CommonTexts.h"
#include "rules/texts/HomeTexts.h"
#include "rules/texts/ShopTexts.h"
#include "ui/character/UI_LoveValUp.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MainTop.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/home/UI_Home.h"
#include "ui/home/UI_StoryHint.h"
#include "ui/kit/FigureLoad.h"
#include "ui/kit/WidgetSet.h"
#include "ui/kit/WidgetUtil.h"
#include "ui/system/UI_Help.h"

#include <algorithm>
#include <charconv>
#include <memory>

namespace UI_Home_Interact_cpp {

// Key into GData::mStoreSaveDic and also the first field of both store requests, so the price
// shown and the product bought belong to the same entry.
constexpr std::uint16_t INTERACT_RESTORE_PRODUCT = 13;
// Seconds that the intro and both outros hold. The countdown stands still meanwhile, because
// mIsInSkinship is false during these waits.
constexpr float SKINSHIP_EFFECT_TIME = 3.0f;

constexpr const char* kSender = "UI_Home";
constexpr std::uint8_t kLoungeKind = 1;
constexpr std::int32_t kSoundIntro = 1001;
constexpr std::int32_t kSoundHappy = 1002;
constexpr std::int32_t kSoundNo = 1003;
constexpr std::int32_t kSoundSuccess = 1004;
constexpr std::int32_t kSoundTimeOut = 1005;
constexpr std::int32_t kSkinshipMusic = 3;
// Minimum seconds between two sounds of the same mood. Each mood has its own gap and its own time
// stamp, so a happy sound does not hold back a kSoundNo.
constexpr double kHappySoundGap = 1.0;
constexpr double kNoSoundGap = 0.5;
constexpr float kDragScale = 0.1f;
// The outcome codes serve twice: they are sent in the end request and kept in mSkinshipResSave,
// where they later choose the routine range.
constexpr std::uint8_t kOutcomeSuccess = 0;
constexpr std::uint8_t kOutcomeTimeOut = 1;

void PlaySound(std::int32_t id) {
    if (AudioSys::IsExist()) AudioSys::Inst()->PlaySound(id);
}

void PlayMusic(std::int32_t id) {
    if (AudioSys::IsExist()) AudioSys::Inst()->PlayMusic(id);
}

// Each bar is tested by itself, so one that does not exist does not stop the other from changing.
void Bars(bool show) {
    if (UI_MainTop::IsExist()) UI_MainTop::Inst()->Show(show);
    if (UI_MainBottom::IsExist()) UI_MainBottom::Inst()->Show(show);
}

// Goes on right after a start request is sent and comes off in OnSendInteractStartProtocolResult,
// whatever the result. A new path that sends the start request needs the same pairing.
void ScreenLock(bool lock) {
    if (UI_MainBottom::IsExist()) UI_MainBottom::Inst()->ScreenLock(lock);
}

// Returns a pointer into the store dictionary, or null when the product is not listed. The
// purchase steps look it up again each time instead of carrying the pointer across the message box
// or a server round trip.
const TStoreSave* RestoreProduct() {
    const auto it = GData::mStoreSaveDic.find(INTERACT_RESTORE_PRODUCT);
    return it == GData::mStoreSaveDic.end() ? nullptr : &it->second;
}

}  // namespace UI_Home_Interact_cpp

// These accessors hand out the bare pointer held by the panel; it can be null, so test it before
// use as the methods below do.
engine::Collider* UI_Home::InteractStartBtn() const { return mInteract.mInteractStartBtn.get(); }
engine::Collider* UI_Home::InteractScreenBtn() const { return mInteract.mInteractScreenBtn.get(); }
engine::Label* UI_Home::SkinshipTimeLabel() const { return mInteract.mSkinshipTimeLabel.get(); }
engine::Sprite* UI_Home::SkinshipSatisfyBar() const { return mInteract.mSkinshipSatisfyBar.get(); }
engine::Label* UI_Home::InteractCountLabel() const { return mInteract.mInteractCountLabel.get(); }
engine::Label* UI_Home::KizunaLvLabel() const { return mInteract.mKizunaLvLabel.get(); }

UI_Home::InteractPanel::InteractPanel(UI_Home* screen)
    : mInteractStartFollow{screen,
                           [](UI_Home& s, const TInteractStart& answer) {
                               s.OnSendInteractStartProtocolResult(answer.result);
                           }},
      mInteractEndFollow{
          screen, [](UI_Home& s, const TInteractEnd& answer) { s.OnSendInteractEndProtocolResult(answer.result); }},
      mCountRestoredFollow{
          screen, [](UI_Home& s, const TInteractCountRestored&) { s.OnSendInteractCountRestoreProtocolResult(); }} {}

// Resolves the panel's widgets by layout path and hooks up the buttons. Handlers are given as
// strings, so the compiler does not flag these lines when a handler method is renamed.
void UI_Home::InteractPanel::bind(UI_Home& screen) {
    mInteractCharNameLabel = screen.FindInLayout<engine::Label>("MoraleRoot/L_Name");
    mKizunaLvLabel = screen.FindInLayout<engine::Label>("MoraleRoot/L_1Text");
    mInteractCountLabel = screen.FindInLayout<engine::Label>("MoraleRoot/L_Num");
    mInteractStartBtn = screen.FindInLayout<engine::Collider>("MoraleRoot/Info_Talk/B_Right");
    screen.AddBtnEvent(screen.FindInLayout("MoraleRoot/Info_Talk/B_Right"), "OnClickInteractStartBtn", 0);
    mInteractScreenBtn = screen.FindInLayout<engine::Collider>("MoraleRoot/B_ScreenClick");
    screen.AddBtnEvent(screen.FindInLayout("MoraleRoot/B_ScreenClick"), "OnClickInteractScreenBtn", 0);
    mSkinshipInfoRoot = screen.FindInLayout("SkinshipInfo");
    mSkinshipTimeLabel = screen.FindInLayout<engine::Label>("SkinshipInfo/TimeLabel");
    mSkinshipSatisfyBar = screen.FindInLayout<engine::Sprite>("SkinshipInfo/FavorableBar/Bar");
    // The help button and the effects are optional parts of the layout: without them the interaction runs, only
    // nothing is shown for them.
    auto optional = [&screen](const char* name) { return screen.FindInLayout(name); };
    if (engine::SceneObject* help = optional("B_Help")) {
        screen.mFacilities.mSkinshipHelpBtn = help;
        screen.AddBtnEvent(help, "OnClickSkinshipHelpBtn", 0);
    }
    // The touch feedback stays active and only emits; the timed effects show while their step runs.
    auto effect = [&](const char* name, engine::Ref<engine::ParticleSystem>& slot, bool shown) {
        // An object that is not found leaves the slot as it was. The code that restarts or emits
        // an effect therefore tests the reference first.
        if (engine::SceneObject* o = optional(name)) slot = o->getComponent<engine::ParticleSystem>();
        if (!shown) kit::SetShown(slot, false);
    };
    effect("EF01901", mHappyEf, true);
    effect("EF01902", mNoEf, true);
    effect("EF01903", mSkinshipStartEf, false);
    effect("EF01904", mSkinshipEndEf, false);
    effect("EF01905", mSkinshipSuccEf, false);
    effect("EF_SweetPoint", mSkinshipSweetPointEf, false);
    // Binding starts from idle: an empty queue makes UpdateActionRoutine return at once, and a
    // false mIsInSkinship keeps the countdown still.
    mActionRoutine.clear();
    mActionRoutineTimer = 0.0f;
    mIsInSkinship = false;
}

// ---- interactions left and the character ----

std::int32_t UI_Home::InteractCountLeft() {
    // The lounge level gives the base allowance, purchases add to it and used interactions are
    // taken off. With a base of 5, 2 purchased and 4 used, 3 are left.
    const std::int32_t allowance =
        GFunction::GetFacilityLevelData(UI_Home_Interact_cpp::kLoungeKind, GData::LoungeLevel).param1;
    return allowance + GData::mInteractCountPurchased - GData::mInteractCount;
}

// Works through Inst() and returns early when there is no home screen, so callers need not check
// for one.
void UI_Home::UpdateInteractCount() {
    if (!IsExist()) return;
    if (engine::Label* label = Inst()->mInteract.mInteractCountLabel.get())
        label->setText(GFunction::GetFormatCommStr(HomeTexts::InteractCount, InteractCountLeft()));
}

// A CardID of 0 means no character is set, and the labels then keep their last text. The bond data
// is looked up by npcID, not by CardID. The name is cached because the chat routine steps put it
// on the talk box.
void UI_Home::UpdateInteractInfo() {
    if (mInteractChar.CardID == 0) return;
    const std::uint16_t npcId = mInteractChar.BattleData().npcID;
    const TCardCollectData collect = GFunction::GetCardCollectData(npcId);
    mInteractCharNameCache = mInteractChar.Name();
    if (engine::Label* name = mInteract.mInteractCharNameLabel.get()) name->setText(mInteractCharNameCache);
    if (engine::Label* bond = mInteract.mKizunaLvLabel.get())
        bond->setText(engine::text::toUtf16(std::to_string(GFunction::GetCharKizunaLv(npcId, collect.kizuna))));
}

// Collider and mask change together, so the button's look matches whether it takes clicks. It goes
// off when an interaction is requested and comes back in OnSkinshipEnd.
void UI_Home::SetStartButton(bool on) {
    engine::Collider* button = mInteract.mInteractStartBtn.get();
    if (!button) return;
    button->setEnabled(on);
    GFunction::UI_SetButtonMask(&button->object(), on);
}

// ---- starting ----

void UI_Home::OnClickInteractStartBtn(engine::SceneObject*) {
    // InteractCountLeft has already subtracted the used count, so adding it back gives the total
    // allowance. With a base of 5, 2 purchased and 7 used, 0 are left, the total is 7, and 7 >= 7
    // leads to the purchase instead of a start.
    const std::int32_t allowance = InteractCountLeft() + GData::mInteractCount;
    if (GData::mInteractCount >= allowance) {
        RequestStoreInfo();
        return;
    }
    // The button goes off before the request leaves, so a second click is not offered while the
    // answer is pending.
    SetStartButton(false);
    SendInteractStartProtocol();
    UI_Home_Interact_cpp::ScreenLock(true);
}

void UI_Home::OnClickSkinshipHelpBtn(engine::SceneObject*) { UI_Help::OpenAvgHelp(6, 604); }

// A click on the screen finishes the text being typed or moves the chat routine on to its next
// anchor.
void UI_Home::OnClickInteractScreenBtn(engine::SceneObject*) { SetActionRoutineAnchorNextPoint(); }

// Asks the server for the product first and opens the confirmation only after the response, so the
// price shown comes from the entry as it stands then. Without a socket there is nothing to wait on
// and no box opens.
void UI_Home::RequestStoreInfo() {
    auto request = std::make_shared<PacketData>();
    request->Push(UI_Home_Interact_cpp::INTERACT_RESTORE_PRODUCT);
    GFunction::SendAndWait(request, 14, 13, true);
    QEVSocket* game = GData::mQEVSocket.get();
    if (!game) return;
    // The response can arrive after the screen is gone, so the callback holds a reference it can
    // test instead of a bare this.
    const engine::Ref<UI_Home> self(this);
    game->WaitServerResponse([self] {
        if (self) self->ConfirmRestoreInteractCount();
    });
}

// Shows the price and asks for consent; nothing is bought here. A product still not listed after
// the query ends in a notice instead.
void UI_Home::ConfirmRestoreInteractCount() {
    const TStoreSave* product = UI_Home_Interact_cpp::RestoreProduct();
    if (!product) {
        UI_MsgBox::ShowOk(ShopTexts::OfferUnavailable);
        return;
    }
    const engine::Ref<UI_Home> self(this);
    UI_MsgBox::Inst()->ShowTwoBtnMsg(GFunction::GetFormatCommStr(HomeTexts::RestoreAsk, product->Price),
                                     [self](const std::vector<std::int32_t>& pra) {
                                         if (self) self->CheckCrystalEnough(pra);
                                     },
                                     {}, true, {});
}

// Runs once the player has confirmed. The vector only satisfies the message box's callback
// signature and is not read.
void UI_Home::CheckCrystalEnough(const std::vector<std::int32_t>&) {
    const TStoreSave* product = UI_Home_Interact_cpp::RestoreProduct();
    if (!product) return;
    if (GFunction::IsCrystalEnough(product->Price, {}, {}, {}, EProductType::All, u""))
        SendInteractCountRestoreProtocol();
}

// Repeats the product and crystal checks, so a direct call sends nothing either when the product
// is missing or the price is too high.
void UI_Home::SendInteractCountRestoreProtocol() {
    const TStoreSave* product = UI_Home_Interact_cpp::RestoreProduct();
    if (!product || !GFunction::IsCrystalEnough(product->Price, {}, {}, {}, EProductType::All, u"")) return;
    auto request = std::make_shared<PacketData>();
    request->Push(UI_Home_Interact_cpp::INTERACT_RESTORE_PRODUCT);
    // The price travels with the product id and is the same value that was just checked against
    // the player's crystals.
    request->Push(product->Price);
    GFunction::SendAndWait(request, 14, 14, true);
}

// A successful purchase goes straight on to the start request, with the button off and the lock on
// as after a click, so the player does not have to press start again.
void UI_Home::OnSendInteractCountRestoreProtocolResult() {
    UpdateInteractCount();
    SetStartButton(false);
    SendInteractStartProtocol();
    UI_Home_Interact_cpp::ScreenLock(true);
}

// Records the character and its bond value before the interaction can change it. CheckKizunaLvUp
// compares against these two fields at the very end, so they must be taken here and not after the
// answer.
void UI_Home::SendInteractStartProtocol() {
    mInteract.mCachedNpcID = GFunction::GetCharNpcID(mInteractChar.CardID);
    mInteract.mCachedKizuna = GFunction::GetCardCollectData(mInteract.mCachedNpcID).kizuna;
    auto request = std::make_shared<PacketData>();
    // The order of the pushes is the layout of the message. The end request carries the same three
    // fields, but with the outcome in front.
    request->Push(mInteractChar.BagOrder);
    request->Push(mInteractChar.BagIndex);
    request->Push(mInteractChar.CardID);
    GFunction::SendAndWait(request, 2, 16, true);
}

// Count and lock are handled for any result, before the code is looked at. Only 0 starts the
// interaction and advances the CharTalk mission.
void UI_Home::OnSendInteractStartProtocolResult(std::uint8_t res) {
    UpdateInteractCount();
    UI_Home_Interact_cpp::ScreenLock(false);
    if (res == 0) {
        DoSkinshipStart();
        GMissionMgr::UpdateMissionCond(EMissionCond::CharTalk, 0, 1);
    } else if (res == 1) {
        SetStartButton(false);
    }
}

void UI_Home::DoSkinshipStart() {
    SetStartButton(false);
    // The timer is filled while mIsInSkinship is still false, so the label shows the full time
    // through the intro and starts to fall only when the intro task ends.
    mInteract.mSkinshipTimer = SKINSHIP_TIME;
    mCurrentSelection1 = 1;
    SetLeftMenu1Display(false);
    UI_Home_Interact_cpp::Bars(false);
    kit::SetShown(mFacilities.mSkinshipHelpBtn, false);
}

// Owned by the screen (the menus start it): a page change ends it at its next resume.
FrameTask UI_Home::DoSkinshipStartFrameTask() {
    // Taken before the first wait, because the screen can be destroyed while the task sleeps and
    // its members must not be touched after that.
    const engine::Ref<UI_Home> self(this);
    kit::SetShown(mInteract.mSkinshipInfoRoot.get(), true);
    kit::SetShown(mInteract.mSkinshipTimeLabel, true);
    kit::SetShown(mInteract.mSkinshipSatisfyBar, true);
    kit::SetShown(mInteract.mSkinshipStartEf, true);
    if (engine::ParticleSystem* ef = mInteract.mSkinshipStartEf.get()) ef->restart();
    UI_Home_Interact_cpp::PlaySound(UI_Home_Interact_cpp::kSoundIntro);
    co_yield engine::seconds(UI_Home_Interact_cpp::SKINSHIP_EFFECT_TIME);
    if (!self) co_return;
    kit::SetShown(mInteract.mSkinshipStartEf, false);
    // From here on UpdateSkinshipInfo counts down and can end the interaction. The model is told
    // in the same step, so its own start falls together with the clock's.
    mInteract.mIsInSkinship = true;
    if (L2DCharacterizedModel* ai = mFigures.mSkinshipAi.get()) ai->OnStartSkinship();
    UI_Home_Interact_cpp::PlayMusic(UI_Home_Interact_cpp::kSkinshipMusic);
}

// ---- the running interaction ----

void UI_Home::UpdateSkinshipInfo() {
    // Without a model the satisfaction reads 0, so only the timer can end the interaction.
    const L2DCharacterizedModel* ai = mFigures.mSkinshipAi.get();
    const float satisfy = ai ? ai->SatisfyValue() : 0.0f;
    if (mInteract.mIsInSkinship && mInteract.mSkinshipTimer > 0.0f) {
        // Satisfaction is tested before the timer, so success wins when both happen in one frame.
        // With 0.01 s left, a frame of 0.016 s brings the timer to -0.006, yet a satisfaction of
        // 100 still starts the success outro.
        mInteract.mSkinshipTimer -= engine::clock().delta();
        // The outro takes the interaction over in this frame: however long the task queue, the next frame's check
        // finds it ended, so one end request goes per interaction.
        if (satisfy >= 100.0f) {
            mInteract.mIsInSkinship = false;
            FrameTaskManager::StartFrameTaskEx(DoSkinshipSuccFrameTask(), FrameTaskManager::FrameTaskResNotify(), this);
        } else if (mInteract.mSkinshipTimer <= 0.0f) {
            mInteract.mIsInSkinship = false;
            FrameTaskManager::StartFrameTaskEx(DoSkinshipEndFrameTask(), FrameTaskManager::FrameTaskResNotify(), this);
        }
    }
    // Bar and label are written outside the running check too, so they are also right during the
    // intro and outro. A satisfaction of 45 fills 0.45 of the bar.
    if (engine::Sprite* bar = mInteract.mSkinshipSatisfyBar.get()) bar->setFillAmount(satisfy / 100.0f);
    if (engine::Label* time = mInteract.mSkinshipTimeLabel.get()) {
        // Written into the kept text, so that the running clock costs no allocation a frame.
        char digits[32];
        // Prints two decimals, so 9.5 becomes 9.50, and a timer that has dropped below zero shows
        // 0.00. The output is plain ASCII, which is why each char can be widened to char16_t by a
        // cast below.
        const auto written = std::to_chars(digits, digits + sizeof digits,
                                           mInteract.mSkinshipTimer > 0.0f ? mInteract.mSkinshipTimer : 0.0f,
                                           std::chars_format::fixed, 2);
        mInteract.mSkinshipTimeText.clear();
        for (const char* c = digits; c != written.ptr; ++c)
            mInteract.mSkinshipTimeText.push_back(static_cast<char16_t>(*c));
        mInteract.mSkinshipTimeText += GFunction::GetCommStr(CommonTexts::Seconds);
        time->assignText(mInteract.mSkinshipTimeText);
    }
}

FrameTask UI_Home::DoSkinshipSuccFrameTask() { return DoSkinshipOutro(true); }

FrameTask UI_Home::DoSkinshipEndFrameTask() { return DoSkinshipOutro(false); }

// Shared end of both outcomes: stops the model, plays the matching effect and sound, hides the
// interaction widgets after the wait and reports to the server. The start button and menus stay as
// they are until the answer has been handled.
FrameTask UI_Home::DoSkinshipOutro(bool success) {
    const engine::Ref<UI_Home> self(this);
    // Refers to a member of the screen, which may be gone after the wait. The code after the wait
    // therefore tests self first and picks the member again instead of using this reference.
    engine::Ref<engine::ParticleSystem>& effect = success ? mInteract.mSkinshipSuccEf : mInteract.mSkinshipEndEf;
    mInteract.mIsInSkinship = false;
    if (L2DCharacterizedModel* ai = mFigures.mSkinshipAi.get()) ai->OnEndSkinship();
    kit::SetShown(effect, true);
    if (engine::ParticleSystem* ef = effect.get()) ef->restart();
    UI_Home_Interact_cpp::PlaySound(success ? UI_Home_Interact_cpp::kSoundSuccess
                                            : UI_Home_Interact_cpp::kSoundTimeOut);
    co_yield engine::seconds(UI_Home_Interact_cpp::SKINSHIP_EFFECT_TIME);
    if (!self) co_return;
    kit::SetShown(success ? mInteract.mSkinshipSuccEf : mInteract.mSkinshipEndEf, false);
    kit::SetShown(mInteract.mSkinshipInfoRoot.get(), false);
    kit::SetShown(mInteract.mSkinshipTimeLabel, false);
    kit::SetShown(mInteract.mSkinshipSatisfyBar, false);
    // The request goes out only after the effect has finished. The loop that follows keeps the
    // task alive until the server has answered; it touches no member, so it needs no further test
    // of self.
    SendInteractEndProtocol(success ? UI_Home_Interact_cpp::kOutcomeSuccess : UI_Home_Interact_cpp::kOutcomeTimeOut);
    while (GFunction::IsWaitServer()) co_yield nullptr;
}

void UI_Home::SendInteractEndProtocol(std::uint8_t res) {
    // The answer carries only the server's verdict, so the outcome is kept here to choose the
    // routine when it arrives.
    mInteract.mSkinshipResSave = res;
    auto request = std::make_shared<PacketData>();
    request->Push(res);
    request->Push(mInteractChar.BagOrder);
    request->Push(mInteractChar.BagIndex);
    request->Push(mInteractChar.CardID);
    GFunction::SendAndWait(request, 2, 18, true);
}

// On 0 a success draws from routine groups 1 to 10 and a timeout from 11 to 20. Any other result
// skips the chat and closes at once.
void UI_Home::OnSendInteractEndProtocolResult(std::uint8_t res) {
    if (res == 0) {
        if (mInteract.mSkinshipResSave == UI_Home_Interact_cpp::kOutcomeSuccess)
            StartActionRoutineRange(1, 10);
        else if (mInteract.mSkinshipResSave == UI_Home_Interact_cpp::kOutcomeTimeOut)
            StartActionRoutineRange(11, 20);
        // OnSkinshipEnd is not called here because the routine reaches it through
        // OnActionRoutineEnd, even when no routine is found for the range.
        return;
    }
    // A refusal of any kind closes the interaction: the lock, the bars, sub-menu 1 and the start button return
    // rather than staying hidden until the screen is left.
    if (res != 1)
        engine::logf(engine::LogLevel::Warning, UI_Home_Interact_cpp::kSender,
                     "interaction end refused ({}): closed without a routine", res);
    OnSkinshipEnd();
}

// ---- touches ----

engine::Vec3 UI_Home::FiguresToScreen(const engine::Vec3& world) const {
    // Goes through viewport coordinates, which are relative to the view, so the two cameras may
    // differ in place and size: a point in the middle of the figure camera's view lands in the
    // middle of the UI camera's. A missing camera yields the zero vector.
    engine::Camera* figures = mFigures.mLive2DCamera.get();
    engine::Camera* ui = WidgetUtil::CameraFor2DUI();
    if (!figures || !ui) return {};
    const engine::Vec3 uiWorld = ui->viewportToWorldPoint(figures->worldToViewportPoint(world));
    return transform().inverseTransformPoint(uiWorld);
}

// The sign is the mood and the size is the number of particles; zero is not among the results. An
// add of 5 gives 2, 1.5 gives 1, 0 and -3 both give -1, and -4 gives -2.
std::int32_t UI_Home::FeedbackCount(float add) {
    if (add > 3.0f) return 2;
    if (add > 0.0f) return 1;
    if (add >= -3.0f) return -1;
    return -2;
}

// Reads the model's last add, so call it after the touch has been passed to the model, as the
// touch methods do. Without a model the add counts as 0, which is the mild negative reaction.
void UI_Home::FeedbackAt(const engine::Vec3& world) {
    const L2DCharacterizedModel* ai = mFigures.mSkinshipAi.get();
    HappyEffect(FiguresToScreen(world), FeedbackCount(ai ? ai->LastAdd() : 0.0f));
}

// Both points are brought into the root's local space, and only the height is taken relative to
// the eyes. A touch at y 3 with the eyes at y 2 makes the figure look up by 1.
void UI_Home::LookAtTouch(const engine::Vec3& world) {
    L2DCharacterizedModel* ai = mFigures.mSkinshipAi.get();
    L2DModel* figure = mFigures.mLive2DModelInteract.get();
    engine::SceneObject* root = mFigures.mLive2DRoot.get();
    if (!ai || !figure || !root) return;
    const engine::Vec3 t = root->transform().inverseTransformPoint(world);
    const engine::Vec3 eye = root->transform().inverseTransformPoint(figure->EyePos());
    ai->LookTo({t.x, t.y - eye.y, t.z});
}

void UI_Home::UpdateSkinshipTouch() {
    L2DModel* figure = mFigures.mLive2DModelInteract.get();
    L2DCharacterizedModel* ai = mFigures.mSkinshipAi.get();
    L2DTouch* touch = mFigures.mTouch.get();
    engine::Camera* camera = mFigures.mLive2DCamera.get();
    if (!figure || !ai || !touch || !camera) return;
    // Refreshes mCurrentTouch, so it has to run before the touch detail is read.
    touch->ProcessTouches();
    const TouchDetail& t = touch->mCurrentTouch;
    const engine::Vec3 w = camera->screenToWorldPoint({t.pos.x, t.pos.y, 0.0f});
    std::int32_t index = 0;
    // The hit test fills index, so the sensor check must stand behind it in the condition. The
    // drag belongs to the part where the finger went down, hence beginPos.
    if (t.touchBegan && ai->GetTouchIndex(*camera, t.beginPos.x, t.beginPos.y, index) &&
        figure->IsSensorPartExist(index))
        ai->OnDragStart(index);
    if (t.touching) ai->UpdateDragDelta(t.totalDelta * UI_Home_Interact_cpp::kDragScale);
    // A flick that the model accepts uses up the frame: the brush and touch branches are then
    // skipped, so one gesture does not score twice.
    bool handled = false;
    // The part is looked up where the flick began, since the finger has moved on by now, while the
    // feedback appears at the current position.
    if (t.upslashed && ai->GetTouchIndex(*camera, t.beginPos.x, t.beginPos.y, index)) {
        if (figure->IsSensorPartExist(index)) {
            handled = ai->OnFlick(index);
            FeedbackAt(w);
        }
        LookAtTouch(w);
    }
    if (!handled) {
        if (t.brushed) {
            if (ai->GetTouchIndex(*camera, t.pos.x, t.pos.y, index)) {
                if (figure->IsSensorPartExist(index)) {
                    ai->OnBrush(index);
                    FeedbackAt(w);
                }
                // The figure looks at the touch even when the part hit has no sensor on this
                // figure; only the reaction and feedback depend on the sensor.
                LookAtTouch(w);
            }
        } else if (t.touched) {
            // The sweet point is tested before the body parts, because it may lie on one and would
            // otherwise be taken for an ordinary touch. It shows no feedback particles from here.
            if (ai->IsTouchedSweetPoint(*camera, t.pos.x, t.pos.y)) {
                ai->OnSweetPont();
                LookAtTouch(w);
            } else if (ai->GetTouchIndex(*camera, t.pos.x, t.pos.y, index)) {
                if (figure->IsSensorPartExist(index)) {
                    ai->OnTouch(index);
                    FeedbackAt(w);
                }
                LookAtTouch(w);
            }
        }
        if (t.touchEnded) {
            figure->SetTrakcing(false, true, true);
            ai->OnRelease();
            ai->OnDragEnd();
        }
    }
}

// Counterpart for the 2D picture, which does its own hit test and sensor check. There is no flick,
// drag or look here. A brush that hits no existing part falls through to the touch test, unlike in
// UpdateSkinshipTouch.
void UI_Home::UpdateSkinshipTouchT2D() {
    T2DModel* picture = mFigures.mTouch2DModelInteract.get();
    L2DCharacterizedModel* ai = mFigures.mSkinshipAi.get();
    L2DTouch* touch = mFigures.mTouch.get();
    engine::Camera* camera = mFigures.mLive2DCamera.get();
    if (!picture || !ai || !touch || !camera) return;
    touch->ProcessTouches();
    const TouchDetail& t = touch->mCurrentTouch;
    const engine::Vec3 w = camera->screenToWorldPoint({t.pos.x, t.pos.y, 0.0f});
    std::int32_t index = 0;
    if (t.brushed && picture->GetTouchIndex(*camera, t.pos.x, t.pos.y, index) && picture->IsSensorPartExist(index)) {
        ai->OnBrush(index);
        FeedbackAt(w);
    } else if (t.touched) {
        if (ai->IsTouchedSweetPoint(*camera, t.pos.x, t.pos.y)) {
            ai->OnSweetPont();
        } else if (picture->GetTouchIndex(*camera, t.pos.x, t.pos.y, index)) {
            ai->OnTouch(index);
            FeedbackAt(w);
        }
    }
    if (t.touchEnded) ai->OnRelease();
}

// The sign of count picks the effect and its size the number of particles, so -2 emits two from
// mNoEf. Particles appear on each call; only the sounds are spaced out.
void UI_Home::HappyEffect(const engine::Vec3& pos, std::int32_t count) {
    mInteract.mLastFeedbackCount = count;
    const double now = engine::clock().realtimeSinceStartup();
    engine::ParticleSystem* ef = count >= 1 ? mInteract.mHappyEf.get() : mInteract.mNoEf.get();
    if (ef) {
        ef->transform().setLocalPosition(pos);
        ef->emit(count >= 1 ? count : -count);
    }
    if (count >= 1) {
        if (now - mInteract.mHappyEfSoundPlayTime > UI_Home_Interact_cpp::kHappySoundGap) {
            // The stamp moves only when a sound really plays, so steady touching still gives a
            // sound about once a second. After one at 10.0, a touch at 10.6 is silent and one at
            // 11.2 sounds again.
            mInteract.mHappyEfSoundPlayTime = now;
            ++mInteract.mHappySoundCount;
            UI_Home_Interact_cpp::PlaySound(UI_Home_Interact_cpp::kSoundHappy);
        }
    } else if (now - mInteract.mNoEfSoundPlayTime > UI_Home_Interact_cpp::kNoSoundGap) {
        mInteract.mNoEfSoundPlayTime = now;
        ++mInteract.mNoSoundCount;
        UI_Home_Interact_cpp::PlaySound(UI_Home_Interact_cpp::kSoundNo);
    }
}

// The state fields are set even when the layout has no such effect. The stored position is the one
// passed in, while the effect itself is placed at the converted UI position.
void UI_Home::SetSweetPointEf(bool on, const engine::Vec3& position) {
    mInteract.mSweetPointEfShown = on;
    mInteract.mSweetPointEfPosition = on ? position : engine::Vec3{};
    engine::ParticleSystem* ef = mInteract.mSkinshipSweetPointEf.get();
    if (!ef) return;
    ef->transform().setLocalPosition(FiguresToScreen(position));
    kit::SetShown(&ef->object(), on);
    // Drops particles that are still alive, so they do not turn up at the old place when the
    // effect is shown again.
    if (!on) ef->clear();
}

// ---- closing ----

void UI_Home::ShowStageUnlockHint(const std::vector<std::int32_t>&) {
    if (!GData::mStageUnlockHintList.empty()) UI_StoryHint::Value_OpenMsg({});
}

// Undoes what DoSkinshipStart hid and puts the figure back into its resting pose. It serves both
// the refused end request and the end of a chat routine.
void UI_Home::OnSkinshipEnd() {
    SetStartButton(true);
    SetLeftMenu1Display(true);
    UI_Home_Interact_cpp::Bars(true);
    kit::SetShown(mFacilities.mSkinshipHelpBtn, true);
    engine::Vec2 coord;
    std::uint8_t expression = 0;
    // Fills coord and expression from the character's bond value, so it must run before the
    // model's Init and the motion call that use them.
    InteractPose(mInteractData, GFunction::GetCardCollectData(mInteractChar.BattleData().npcID).kizuna, coord,
                 expression);
    UI_Home_Interact_cpp::PlayMusic(HOME_BGM);
    if (L2DCharacterizedModel* ai = mFigures.mSkinshipAi.get()) ai->Init(coord);
    if (L2DModel* figure = mFigures.mLive2DModelInteract.get()) {
        figure->PlayMotionQueue(0, 0, 0, expression, 0);
        // Chat steps can set blush, eye and yandere values with their motion, so all three are put
        // back to 0 before the idle starts.
        figure->BlushVal(0.0f);
        figure->EyeLightVal(0.0f);
        figure->YandereVal(0.0f);
        figure->PlayRandomIdle();
    }
}

// Compares the bond with the value cached when the start was requested. No growth, or growth
// within the same level, just refreshes the labels; a higher level opens the level-up window
// first.
void UI_Home::CheckKizunaLvUp() {
    const std::uint16_t now = GFunction::GetCardCollectData(mInteract.mCachedNpcID).kizuna;
    if (now <= mInteract.mCachedKizuna) {
        UpdateInteractInfo();
        return;
    }
    const std::uint8_t before = GFunction::GetCharKizunaLv(mInteract.mCachedNpcID, mInteract.mCachedKizuna);
    const std::uint8_t after = GFunction::GetCharKizunaLv(mInteract.mCachedNpcID, now);
    if (after <= before) {
        UpdateInteractInfo();
        return;
    }
    std::vector<TKizunaShow> shows;
    const std::uint16_t npcId = mInteractChar.BattleData().npcID;
    // One entry for each level gained: going from 3 to 5 gives entries for levels 4 and 5, each
    // with the lowest bond value of its level.
    for (int i = 1; i <= after - before; ++i)
        shows.push_back({.order = i,
                         .charID = mInteractChar.CardID,
                         .kizunaVal = GFunction::GetCharKizunaMin(npcId, static_cast<std::uint8_t>(before + i))});
    const engine::Ref<UI_Home> self(this);
    // The labels are refreshed from the window's callback, so the panel keeps the old level until
    // then.
    UI_LoveValUp::OpenUI(shows, [self] {
        if (self) self->UpdateInteractInfo();
    });
}

// ---- the chat routines ----

void UI_Home::StartActionRoutineRange(std::int32_t min, std::int32_t max) {
    // Gathers the routines whose subGroupId lies in the range, both ends included, and plays a
    // random one. The pointers refer into mInteractData.actionList and are used before anything
    // can change that list.
    std::vector<const TActionRoutineData*> chosen;
    for (const TActionRoutineData& r : mInteractData.actionList)
        if (r.subGroupId >= min && r.subGroupId <= max) chosen.push_back(&r);
    if (chosen.empty()) {
        engine::log(engine::LogLevel::Info, UI_Home_Interact_cpp::kSender, "No Action Routine Data");
        // An empty range still has to end the interaction; otherwise the bars and menus would stay
        // hidden.
        OnActionRoutineEnd();
        return;
    }
    if (engine::Collider* screen = mInteract.mInteractScreenBtn.get()) screen->setEnabled(true);
    const int pick = engine::random().range(0, static_cast<int>(chosen.size()));
    PlayActionRoutine(*chosen[static_cast<std::size_t>(pick)]);
}

// Here idx is a position in the list, not a subGroupId. A negative or too large value goes
// straight to the end handling.
void UI_Home::StartActionRoutine(std::int32_t idx) {
    if (engine::Collider* screen = mInteract.mInteractScreenBtn.get()) screen->setEnabled(true);
    if (idx >= 0 && static_cast<std::size_t>(idx) < mInteractData.actionList.size()) {
        PlayActionRoutine(mInteractData.actionList[static_cast<std::size_t>(idx)]);
        return;
    }
    engine::logf(engine::LogLevel::Info, UI_Home_Interact_cpp::kSender, "No Action Routine Data {} : {}",
                 mInteractData.id, idx);
    OnActionRoutineEnd();
}

void UI_Home::PlayActionRoutine(const TActionRoutineData& routineData) {
    ResetActionRoutine();
    // The queue holds clones because playing a step sets isPlaying on it and finished steps are
    // erased; the character's own data stays as loaded.
    for (const TActionRoutineItem& item : routineData.routineItems) mInteract.mActionRoutine.push_back(item.Clone());
}

void UI_Home::ResetActionRoutine() {
    mInteract.mActionRoutine.clear();
    mInteract.mActionRoutineTimer = 0.0f;
}

void UI_Home::UpdateActionRoutine() {
    if (mInteract.mActionRoutine.empty()) return;
    // Each step takes at least two calls: the first starts it and sets isPlaying, later ones add
    // up the time. A step of 2 s ends in the first frame whose sum exceeds 2, and its successor
    // starts with the next call.
    TActionRoutineItem& step = mInteract.mActionRoutine.front();
    if (step.isPlaying) {
        mInteract.mActionRoutineTimer += engine::clock().delta();
        if (mInteract.mActionRoutineTimer > step.time) {
            // The reference step must not be read after this erase, since the front element it
            // named has been removed.
            mInteract.mActionRoutine.erase(mInteract.mActionRoutine.begin());
            mInteract.mActionRoutineTimer = 0.0f;
            if (mInteract.mActionRoutine.empty()) {
                SetTalkBoxDisplay(false, 0.0f);
                OnActionRoutineEnd();
            }
        }
        return;
    }
    if (L2DModel* figure = mFigures.mLive2DModelInteract.get()) {
        // When all four motion and emotion values are zero, the current motion runs on, and the
        // step's blush, eye and yandere values are not applied either.
        if (step.act != 0 || step.emo != 0 || step.actA != 0 || step.emoA != 0)
            figure->PlayMotionQueue(step.act, step.emo, step.actA, step.emoA, step.blush, step.eyeReflect,
                                    step.yandere);
    }
    FigureLoad::PlayStepVoice(mFigures.mLive2DModelInteract.get(), mFigures.mTouch2DModelInteract.get(), step);
    // A step without text leaves the talk box alone, so the previous line stays up while the
    // figure acts.
    if (step.textId > 0) {
        SetTalkBoxName(mInteractCharNameCache);
        SetTalkBoxMessage(GFunction::GetParseText(GFunction::GetLive2DTalkStr(step.textId), 0));
        SetTalkBoxDisplay(true, 0.0f);
    }
    step.isPlaying = true;
}

// The figure has precedence; the 2D picture is asked only when there is no figure.
void UI_Home::StopRoutineVoice() {
    if (L2DModel* figure = mFigures.mLive2DModelInteract.get())
        figure->StopVoice();
    else if (T2DModel* picture = mFigures.mTouch2DModelInteract.get())
        picture->StopVoice();
}

void UI_Home::SetActionRoutineAnchorNextPoint() {
    const engine::SceneObject* box = mTalkBox.mTalkPanel.get();
    // The first click during typing only asks for the rest of the text. With skipStepping already
    // set, the next click falls through and moves the routine on.
    if (box && box->activeSelf() && !mTalkBox.mTyping.Typed() && !mTalkBox.mTyping.skipStepping) {
        mTalkBox.mTyping.skipStepping = true;
        return;
    }
    if (mInteract.mActionRoutine.empty()) {
        if (engine::Collider* screen = mInteract.mInteractScreenBtn.get()) screen->setEnabled(false);
        SetStartButton(true);
        return;
    }
    // The search starts behind the current step, which may itself be an anchor. With item types 1,
    // 0, 0, 1, 0 the first three are dropped and the queue goes on with 1, 0. The empty check
    // above makes begin() + 1 valid.
    const auto anchor = std::find_if(mInteract.mActionRoutine.begin() + 1, mInteract.mActionRoutine.end(),
                                     [](const TActionRoutineItem& s) { return s.itemType == 1; });
    StopRoutineVoice();
    // Without this the time already spent on the skipped step would count against the one that
    // comes next.
    mInteract.mActionRoutineTimer = 0.0f;
    if (anchor != mInteract.mActionRoutine.end()) {
        mInteract.mActionRoutine.erase(mInteract.mActionRoutine.begin(), anchor);
        SetTalkBoxDisplay(false, 0.0f);
        return;
    }
    // With no anchor ahead, the click ends the whole routine, just as if its last step had run
    // out.
    mInteract.mActionRoutine.clear();
    OnActionRoutineEnd();
    SetTalkBoxDisplay(false, 0.0f);
}

// Common exit of a routine that has finished, was skipped or was not found. The bond check comes
// last, after the screen has been restored.
void UI_Home::OnActionRoutineEnd() {
    if (engine::Collider* screen = mInteract.mInteractScreenBtn.get()) screen->setEnabled(false);
    ShowStageUnlockHint({});
    OnSkinshipEnd();
    CheckKizunaLvUp();
}
