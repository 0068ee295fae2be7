/*
 * Puts the current card's figure (a Live2D model or a 2D touch picture) and its background on
 * screen, and forwards touches and per-frame work to mFigureTalk. SetCharL2D looks up the card's
 * talk data and starts a frame task that loads the figure; LoadBg does the same for the
 * background. Figure and background each have a loading flag and a reload flag, so a request made
 * during a load is taken up when that load ends. FigurePanel::bind has to run first, because the
 * loads use the roots, camera and widgets it finds.
 */
#include "app/FrameTaskManager.h"
#include "app/GConst.h"
#include "app/SceneObjectUtil.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/FrameClock.h"
#include "live2d/L2DModel.h"
#include "live2d/L2DRender.h"
#include "live2d/L2DTouch.h"
#include "live2d/T2DModel.h"
#include "rules/GFunction.h"
#include "ui/character/CharacterInfoParts.h"
#include "ui/character/UI_CharacterInfomation.h"
#include "ui/kit/FigureLoad.h"
#include "ui/kit/WidgetUtil.h"

namespace UI_CharacterInfomation_Figure_cpp {

constexpr const char* kSender = "UI_CharacterInfomation";
constexpr float kViewportY = 0.25f;
constexpr float kOrthoSize = 7.5f;
inline const FigureLoad::FigureStand kStand{kSender, {0.0f, -0.39f, 0.0f}, {0.0f, -0.034f, 0.0f}, 0.00025f, false};
constexpr float kVoiceFade = 0.5f;
}  // namespace UI_CharacterInfomation_Figure_cpp

L2DModel* UI_CharacterInfomation::Live2DModel() const { return mFigure.mLive2DModel.get(); }
T2DModel* UI_CharacterInfomation::Touch2DModel() const { return mFigure.mTouch2DModel.get(); }

void UI_CharacterInfomation::FigurePanel::bind(UI_CharacterInfomation& screen) {
    mL2DRoot = screen.FindInLayout("L2DRoot");
    mLive2DCamera = screen.FindInLayout<engine::Camera>("Live2DCamera");
    if (engine::Camera* camera = mLive2DCamera.get()) {
        mLive2DRender = camera->object().getOrAddComponent<L2DRender>();
        const engine::Camera* ui = WidgetUtil::CameraFor2DUI();
        const engine::Rect r = ui ? ui->rect() : engine::Rect{0.0f, 0.0f, 1.0f, 1.0f};
        // Only the bottom edge is replaced; the other values follow the 2D UI camera. Without such
        // a camera the full-screen fallback gives {0, 0.25, 1, 1}, so the view starts a quarter of
        // the way up.
        camera->setRect({r.x, UI_CharacterInfomation_Figure_cpp::kViewportY, r.width, r.height});
        camera->orthographicSize = UI_CharacterInfomation_Figure_cpp::kOrthoSize;
    }
    mTouch = screen.object().getOrAddComponent<L2DTouch>();
    mBackground = screen.FindInLayout<engine::TextureWidget>("Live2DCamera/Backscene");
    mLive2DRoot = screen.FindInLayout("Live2DCamera/Live2DRoot");
}

// ---- which figure ----

void UI_CharacterInfomation::RemoveFigure() { FigureLoad::RemoveFigure(mFigure.mLive2DModel, mFigure.mTouch2DModel); }

void UI_CharacterInfomation::SetCharL2D(std::uint16_t iCharId) {
    const TBattleCharData row = GFunction::GetBattleCharData(iCharId);
    mFigure.mFigureTalk.mTalkData = GFunction::GetHometownTalkDataById(row.live2DActionId);
    // Group id 0 means the card has no talk data and so no figure to load; the code below then
    // takes down whatever figure is still shown.
    if (mFigure.mFigureTalk.mTalkData.groupId != 0) {
        LoadL2D(mFigure.mFigureTalk.mTalkData, iCharId);
        return;
    }
    // A load still running would put its figure up for this card once it ends: it is told to check again.
    if (mFigure.mIsLoading) mFigure.mIsL2DneedReload = true;
    RemoveFigure();
}

// While a load runs, both arguments are dropped and only the reload flag is kept. The running
// routine asks Current() at its end, so several quick card changes lead to one further load, for
// the last card.
void UI_CharacterInfomation::LoadL2D(THometownTalkData talkData, std::uint16_t iCharId) {
    if (mFigure.mIsLoading) {
        mFigure.mIsL2DneedReload = true;
        return;
    }
    FrameTaskManager::StartFrameTaskEx(
        LoadL2DRoutine(engine::Ref<UI_CharacterInfomation>(this), std::move(talkData), iCharId), {}, this);
}

// The body reaches its members through the plain this pointer, which does not keep the screen
// alive between frames. The self reference is there to be tested after a suspension, before
// members are used again.
FrameTask UI_CharacterInfomation::LoadL2DRoutine(engine::Ref<UI_CharacterInfomation> self, THometownTalkData talkData,
                                                 std::uint16_t iCharId) {
    mFigure.mIsLoading = true;
    const THometownTalkData talk = talkData.Clone();
    // The previous card's figure goes before loading begins, so it does not stay up beside the new
    // card's data.
    RemoveFigure();
    for (FrameTask t = FigureLoad::LoadFigure(self, talk.charId, mFigure.mLive2DRoot, mFigure.mLive2DRender,
                                              UI_CharacterInfomation_Figure_cpp::kStand, mFigure.mLive2DModel,
                                              mFigure.mTouch2DModel);
         t.MoveNext();)
        co_yield t.TakeYielded();
    if (!self) co_return;
    // The player may have changed tabs during the load, so the figure's visibility is decided by
    // the page that is open now. On other pages it is left as it is.
    if (mLastPage == EInfoPage::File || mLastPage == EInfoPage::Intro || mLastPage == EInfoPage::Resistance)
        SetLive2DDisplay(true);
    else if (mLastPage == EInfoPage::Skill || mLastPage == EInfoPage::Equip)
        SetLive2DDisplay(false);
    // This has to be cleared before SetCharL2D is called below; otherwise LoadL2D would see a load
    // in progress and merely raise the reload flag again.
    mFigure.mIsLoading = false;
    if (mFigure.mIsL2DneedReload) {
        mFigure.mIsL2DneedReload = false;
        // The flag alone does not force a reload. If card 101 was loading and the player went to
        // 102 and back to 101, the ids match and the figure stays; had they stopped at 102, it is
        // hidden and 102 is loaded.
        if (const TCharacterData* current = Current(); current && current->CardID != iCharId) {
            SetLive2DDisplay(false);
            SetCharL2D(current->CardID);
        }
    }
}

void UI_CharacterInfomation::SetLive2DDisplay(bool isShow) {
    SceneObjectUtil::SetGobjActive(mFigure.mL2DRoot, isShow);
    if (L2DModel* model = mFigure.mLive2DModel.get()) {
        // Asking for the state the model already has must change nothing below, or a repeated call
        // would reset the talk timer and cut into a running voice.
        if (model->Visible() == isShow) return;
        mFigure.mFigureTalk.mVoice2Timer = -1.0f;
        if (!isShow) model->FadeVoice(0.0f, UI_CharacterInfomation_Figure_cpp::kVoiceFade);
        model->Visible(isShow);
        return;
    }
    // Reached only when there is no Live2D model, so the picture is switched only if it is the
    // sole figure.
    if (T2DModel* picture = mFigure.mTouch2DModel.get(); picture && picture->object().activeSelf() != isShow) {
        mFigure.mFigureTalk.mVoice2Timer = -1.0f;
        picture->object().setActive(isShow);
    }
}

// ---- background ----

void UI_CharacterInfomation::LoadBg() {
    if (mFigure.mIsLoadingBg) {
        mFigure.mIsBgNeedReload = true;
        return;
    }
    FrameTaskManager::StartFrameTaskEx(LoadBgRoutine(engine::Ref<UI_CharacterInfomation>(this)), {}, this);
}

FrameTask UI_CharacterInfomation::LoadBgRoutine(engine::Ref<UI_CharacterInfomation> self) {
    const TCharacterData* current = Current();
    if (!current) co_return;
    mFigure.mIsLoadingBg = true;
    // Only the city is kept across the load. The card pointer is fetched again afterwards, since
    // the list or the current index may have changed in the meantime.
    const std::uint8_t city = current->BattleData().bornCity;
    for (FrameTask t = CharacterInfoParts::LoadBackground(self, GFunction::GetBgPicFileName(city), mFigure.mBackground,
                                                          UI_CharacterInfomation_Figure_cpp::kSender);
         t.MoveNext();)
        co_yield t.TakeYielded();
    if (!self) co_return;
    mFigure.mIsLoadingBg = false;
    const TCharacterData* now = Current();
    if (Visible() && now && mFigure.mIsBgNeedReload) {
        mFigure.mIsBgNeedReload = false;
        // Backgrounds depend on the birth city alone: moving from one card of city 3 to another of
        // city 3 during the load needs no second load.
        if (now->BattleData().bornCity != city) LoadBg();
    }
}

// ---- per frame ----

void UI_CharacterInfomation::update() {
    if (!mInitailized || !Visible()) return;
    if (mHasRarityChange) {
        const TCharacterData* current = Current();
        // In the mode with selectable rarities, the figure reacts only for characters the player
        // has in the collection; for others the touch, expression and talk steps are all skipped.
        if (!current || !GData::mPlayerCollectData.contains(current->BattleData().npcID)) return;
    }
    UpdateTouch();
    UpdateTouch2D();
    UpdateLive2DExpression();
    UpdateLive2DTalk();
}

void UI_CharacterInfomation::UpdateTouch() {
    L2DModel* figure = mFigure.mLive2DModel.get();
    L2DTouch* touch = mFigure.mTouch.get();
    engine::Camera* camera = mFigure.mLive2DCamera.get();
    engine::SceneObject* root = mFigure.mLive2DRoot.get();
    if (!figure || !figure->Visible() || mFigure.mIsLoading || !touch || !camera || !root) return;
    // Layers are passed as bit masks, so the layer's index is shifted: index 5 would give 32. The
    // camera's cullingMask is already a mask and goes in unshifted.
    mFigure.mFigureTalk.UpdateTouch(*figure, *touch, *camera, *root, 1 << engine::scene::layerFromName("UI"),
                                    static_cast<int>(camera->cullingMask), mFigure.mTouch2DModel.get());
}

void UI_CharacterInfomation::UpdateTouch2D() {
    T2DModel* picture = mFigure.mTouch2DModel.get();
    L2DTouch* touch = mFigure.mTouch.get();
    engine::Camera* camera = mFigure.mLive2DCamera.get();
    if (!picture || !picture->object().activeSelf() || !touch || !camera) return;
    mFigure.mFigureTalk.UpdateTouch2D(*picture, *touch, *camera, 1 << engine::scene::layerFromName("UI"),
                                      mFigure.mLive2DModel.get());
}

void UI_CharacterInfomation::UpdateLive2DExpression() {
    mFigure.mFigureTalk.UpdateExpression(mFigure.mLive2DModel.get());
}

void UI_CharacterInfomation::UpdateLive2DTalk() {
    mFigure.mFigureTalk.UpdateTalk(mFigure.mLive2DModel.get(), mFigure.mTouch2DModel.get());
}

// ---- touch talk ----

void UI_CharacterInfomation::OnTouchEvent(std::int32_t iSensorIdx) {
    mFigure.mFigureTalk.OnTouchEvent(iSensorIdx, mFigure.mLive2DModel.get(), mFigure.mTouch2DModel.get());
}

TTalkMessage UI_CharacterInfomation::GetRandomTalkMessage(std::int32_t iSensorIdx) const {
    return mFigure.mFigureTalk.GetRandomTalkMessage(iSensorIdx);
}

bool UI_CharacterInfomation::IsHaveEasterEgg(std::int32_t iIndex) const {
    return mFigure.mFigureTalk.IsHaveEasterEgg(iIndex);
}

void UI_CharacterInfomation::PlayCurrentLive2DVoice(std::int32_t SoundID) {
    CharacterFigureTalk::PlayVoice(mFigure.mLive2DModel.get(), mFigure.mTouch2DModel.get(), SoundID);
}
