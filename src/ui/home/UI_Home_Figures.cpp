/*
 * Fills the home screen's rooms with character figures: it picks whose figure belongs to a room,
 * loads it, shows it and hides the rest. A room change goes through SetLive2DChar, which stores
 * the talk data and then starts CheckSceneL2D as a frame task; that task takes the figure from the
 * room's slot, from the per-character dictionary or from LoadSceneL2D. The interaction character
 * has its own path: SetMoraleChar records who it is, SetMoraleL2D builds a live model or a flat
 * picture, and CheckSceneL2D only shows the result. Loading spans frames and tasks can overlap, so
 * after each wait the code tests its references again before touching the screen or a figure.
 */
#include "app/FrameTaskManager.h"
#include "data/GData.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/text/Utf.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/TextureWidget.h"
#include "live2d/L2DCharacterizedModel.h"
#include "live2d/L2DModel.h"
#include "live2d/L2DRender.h"
#include "live2d/L2DTouch.h"
#include "live2d/T2DModel.h"
#include "res/RMS.h"
#include "rules/GFunction.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/home/UI_Home.h"

namespace UI_Home_Figures_cpp {

constexpr const char* kSender = "UI_Home";
// In seconds, like the delay below. A room whose figure is already loaded therefore greets no
// sooner than 0.15 + 0.15 = 0.30 s after its check starts.
constexpr float kRoomCheckDelay = 0.15f;
constexpr float kGreetDelay = 0.15f;
// Shrinks a picture to the scale of the figures' root: something 1000 units wide ends up 1000 *
// 0.00025 = 0.25 wide.
constexpr float kPictureScale = 0.00025f;
inline const engine::Vec3 kPicturePos{0.0f, -0.12f, 0.0f};

// Holds the bottom bar's screen lock for as long as a figure loads; also when the screen goes away mid-load and
// its task is dropped, so the player is never left locked out.
class ScreenLockScope {
public:
    ScreenLockScope() {
        if (UI_MainBottom::IsExist()) {
            UI_MainBottom::Inst()->ScreenLock(true);
            locked_ = true;
        }
    }
    // The bar is looked up afresh because it may have gone since the constructor ran. Without that
    // test the unlock would reach for a bar that no longer exists.
    ~ScreenLockScope() {
        if (locked_ && UI_MainBottom::IsExist()) UI_MainBottom::Inst()->ScreenLock(false);
    }
    // A copy would carry locked_ along and release the same lock a second time, while the first
    // holder still needs it.
    ScreenLockScope(const ScreenLockScope&) = delete;
    ScreenLockScope& operator=(const ScreenLockScope&) = delete;

private:
    // Stays false when there was no bar to lock, so a bar that appears during the load does not
    // get an unlock it never had a lock for.
    bool locked_ = false;
};

// A figure comes out of its template under the figures' root straight away (hidden until it is placed): a
// screen destroyed while the figure loads takes it along instead of leaving it in the scene.
L2DModel* MakeFigure(const ResObjPtr& holder, engine::SceneObject* root, const std::string& name) {
    // Returns null both when the loaded object is no prefab and when the prefab lacks an L2DModel.
    // In the second case the instance already hangs under the root, so it is destroyed here before
    // returning.
    const auto prefab = holder->loadedObj.as<engine::assets::Prefab>();
    engine::SceneObject* made = prefab ? engine::assets::instantiate(*prefab, root) : nullptr;
    L2DModel* model = made ? made->getComponent<L2DModel>() : nullptr;
    if (!model) {
        engine::logf(engine::LogLevel::Error, kSender, "{} is not a figure template", name);
        if (made) engine::scene::destroy(made);
        return nullptr;
    }
    model->Visible(false);
    return model;
}

// Resets position and rotation to the root's origin but keeps the scale the template came with, so
// figures may differ in size.
void Place(engine::SceneObject& figure) {
    engine::Transform& t = figure.transform();
    const engine::Vec3 scale = t.localScale();
    t.setLocalScale(scale);
    t.setLocalPosition({0.0f, 0.0f, 0.0f});
    t.setLocalRotation(engine::Quat::identity);
}

// Empties the slot at once, while the model's own unload runs on as a separate frame task. That
// task is started without an owner, unlike the room check, so it is not tied to this screen. An
// empty slot is fine: nothing is unloaded.
void Unload(engine::Ref<L2DModel>& slot) {
    if (L2DModel* model = slot.get()) {
        model->StopVoice();
        FrameTaskManager::StartFrameTaskEx(model->SafeUnLoadAndDestroy());
    }
    slot = {};
}

}  // namespace UI_Home_Figures_cpp

void UI_Home::FiguresPanel::bind(UI_Home& screen) {
    mLive2DCamera = screen.FindInLayout<engine::Camera>("Live2DCamera");
    mLive2DRender = screen.FindInLayout("Live2DCamera")->addComponent<L2DRender>();
    mTouch = screen.object().addComponent<L2DTouch>();
    mBackground = screen.FindInLayout<engine::TextureWidget>("Live2DCamera/Background");
    mLive2DRoot = screen.FindInLayout("Live2DCamera/Live2DRoot");
    // The resting position is read from the root itself, so bind has to run before anything moves
    // the root; otherwise the displaced position would become the shown one.
    mL2DShowPos = mLive2DRoot->transform().localPosition();
    const engine::Transform& hide = screen.FindInLayout("Live2DCamera/Live2DHidePos")->transform();
    mL2DHidePos = hide.localPosition();
    // The hide marker's scale is not used as a size: x holds the slide-in time and y the slide-out
    // time. A marker scaled (0.3, 0.5, 1) gives 0.3 for coming in and 0.5 for going out.
    mL2DSlideInTime = hide.localScale().x;
    mL2DSlideOutTime = hide.localScale().y;
}

L2DModel* UI_Home::CurrentFigure() const { return mFigures.mLive2DCurrent.get(); }
L2DModel* UI_Home::InteractFigure() const { return mFigures.mLive2DModelInteract.get(); }
T2DModel* UI_Home::InteractPicture() const { return mFigures.mTouch2DModelInteract.get(); }
L2DCharacterizedModel* UI_Home::SkinshipAi() const { return mFigures.mSkinshipAi.get(); }
engine::Camera* UI_Home::Live2DCamera() const { return mFigures.mLive2DCamera.get(); }

// Only records the choice; no figure is built here. SetMoraleL2D reads mInteractChar later, so
// this has to come first.
void UI_Home::SetMoraleChar(const TCharacterData& charData) {
    mInteractChar = charData;
    mStateSave = EHomeScene::Interact;
}

// Gives the address of the slot, so callers can fill it as well as read it. Null means the room
// has no slot of this kind; Interact and Infirmary fall there because their figures are loaded by
// other methods. None and Main share one slot.
engine::Ref<L2DModel>* UI_Home::RoomSlot(EHomeScene scene) {
    switch (scene) {
        case EHomeScene::None:
        case EHomeScene::Main: return &mFigures.mLive2DModelMain;
        case EHomeScene::Lounge: return &mFigures.mLive2DModelLounge;
        case EHomeScene::Laboratory: return &mFigures.mLive2DModelLaboratory;
        case EHomeScene::ExploreTeam: return &mFigures.mLive2DModelInfoCenter;
        case EHomeScene::Biotechnology: return &mFigures.mLive2DModelBiotechnology;
        default: return nullptr;
    }
}

L2DModel* UI_Home::RoomFigure(EHomeScene scene) const {
    switch (scene) {
        case EHomeScene::Interact: return mFigures.mLive2DModelInteract.get();
        case EHomeScene::Infirmary: return mFigures.mLive2DModelInfirmary.get();
        default: {
            // The cast only lets this const method reuse the slot lookup; the slot is read and not
            // changed.
            engine::Ref<L2DModel>* slot = const_cast<UI_Home*>(this)->RoomSlot(scene);
            return slot ? slot->get() : nullptr;
        }
    }
}

std::uint16_t UI_Home::RoomTalkGroup(EHomeScene scene) const {
    switch (scene) {
        case EHomeScene::None:
        case EHomeScene::Main:
            // A chosen assistant takes precedence over the main room's configured group. With
            // mCurrentAssistantID at 0 the group comes from mHomeData instead.
            if (GData::mCurrentAssistantID != 0) return GFunction::GetAssistantData(GData::mCurrentAssistantID).GroupID;
            return mHomeData.mainMenuL2DGroup;
        case EHomeScene::Lounge: return mHomeData.loungeL2DGroup;
        case EHomeScene::Laboratory: return mHomeData.laboratoryL2DGroup;
        case EHomeScene::ExploreTeam: return mHomeData.infoCenterL2DGroup;
        case EHomeScene::Biotechnology: return mHomeData.biotechnologyL2DGroup;
        // Zero stands for no group, and LoadSceneL2D stops on it without loading anything.
        default: return 0;
    }
}

// Talk data and the cached name switch immediately, whereas the figure follows later through the
// room check. Rooms outside the five cases keep the talk data and name set before.
void UI_Home::SetLive2DChar(EHomeScene iScene) {
    mFigureTalk.OppaiContinueTouchCount = 0;
    StopCurrentLive2DVoice();
    switch (iScene) {
        case EHomeScene::Main:
        case EHomeScene::Lounge:
        case EHomeScene::Laboratory:
        case EHomeScene::ExploreTeam:
        case EHomeScene::Biotechnology:
            mFigureTalk.mTalkData = GFunction::GetHometownTalkDataById(RoomTalkGroup(iScene));
            mInteractCharNameCache = GFunction::GetCharName(mFigureTalk.mTalkData.charId, false);
            break;
        default: break;
    }
    SetLive2DCharVisibility(iScene);
}

void UI_Home::SetLive2DCharVisibility(EHomeScene iScene) {
    (void)iScene;  // the room is always the current one
    // During the novice stage no room check is started: every figure listed here is hidden and the
    // current figure is cleared. SetOnNoviceFinish brings the room back.
    if (GData::mIsNovice) {
        mFigures.mLive2DCurrent = {};
        for (const engine::Ref<L2DModel>* slot :
             {&mFigures.mLive2DModelMain, &mFigures.mLive2DModelLounge, &mFigures.mLive2DModelLaboratory,
              &mFigures.mLive2DModelInfoCenter, &mFigures.mLive2DModelBiotechnology, &mFigures.mLive2DModelInteract})
            if (L2DModel* model = slot->get()) model->Visible(false);
        if (T2DModel* picture = mFigures.mTouch2DModelInteract.get()) picture->object().setActive(false);
        return;
    }
    // Passing this makes the screen the task's owner. The call returns without waiting for the
    // figure to appear.
    FrameTaskManager::StartFrameTaskEx(CheckSceneL2D(mNowScene), FrameTaskManager::FrameTaskResNotify(), this);
}

// GData::mIsNovice has to be false by the time this runs, since SetLive2DCharVisibility would
// otherwise hide the figures again instead of starting the room check.
void UI_Home::SetOnNoviceFinish() {
    if (!mInitailized) return;
    if (engine::ScrollView* list = mLeftMenus.mLeftMenu0Panel.get()) list->setEnabled(true);
    SetLive2DCharVisibility(mNowScene);
    UpdateHint();
    UpdateMsgNum();
    // the facilities
    UpdateFirstWeekBonus();
    UpdateEventEntry();
    UpdateFirstCharge();
    SetExtraMenuDisplay(mNowScene);
}

// Owned by the screen: a page change ends it at its next resume. Several may run at once (one per room
// change); each hides everything before showing its own and greets only while its room is still the current one.
FrameTask UI_Home::CheckSceneL2D(EHomeScene scene) {
    const engine::Ref<UI_Home> self(this);
    co_yield engine::seconds(UI_Home_Figures_cpp::kRoomCheckDelay);
    // The reference turns empty once the screen is gone, and members must not be touched then. The
    // same test follows the other waits for the same reason.
    if (!self) co_return;
    HideAllL2DModel();
    // The interaction figure is not loaded from here. SetMoraleL2D leaves either a model or a
    // picture, and whichever exists is shown; if neither does, the room stays empty.
    if (scene == EHomeScene::Interact) {
        mFigures.mLive2DCurrent = mFigures.mLive2DModelInteract;
        if (L2DModel* model = mFigures.mLive2DModelInteract.get()) model->Visible(true);
        if (T2DModel* picture = mFigures.mTouch2DModelInteract.get()) picture->object().setActive(true);
        co_return;
    }
    engine::Ref<L2DModel>* slot = RoomSlot(scene);
    if (!slot) co_return;
    // Tried before loading, because another room may already have brought in the same character.
    if (!*slot) CheckDuplicateL2DModel(scene);
    if (!*slot) {
        co_yield LoadSceneL2D(mNowScene, false);
        if (!self) co_return;
    }
    mFigures.mLive2DCurrent = *slot;
    L2DModel* figure = slot->get();
    if (!figure) co_return;
    // Hidden a second time because another room's task may have shown its figure while this one
    // was loading. It also has to come before Visible(true), since two slots can hold the same
    // figure.
    HideAllL2DModel();
    figure->Visible(true);
    if (scene == mNowScene) {
        co_yield engine::seconds(UI_Home_Figures_cpp::kGreetDelay);
        if (!self) co_return;
        OnTouchEvent(256);
    } else {
        // The room changed while this task was waiting, so its figure is taken away again and a
        // fresh check is started for the room now open.
        HideAllL2DModel();
        SetLive2DCharVisibility(mNowScene);
    }
}

FrameTask UI_Home::LoadSceneL2D(EHomeScene scene, bool reload) {
    const engine::Ref<UI_Home> self(this);
    engine::Ref<L2DModel>* slot = RoomSlot(scene);
    if (!slot) co_return;
    const std::uint16_t group = RoomTalkGroup(scene);
    if (reload && *slot) {
        // The entry has to leave the dictionary while the slot still holds the pointer to search
        // for, as Unload empties the slot. If it stayed, the lookup below could hand back the very
        // figure being unloaded.
        TryRemoveModelFromDic(slot->get());
        UI_Home_Figures_cpp::Unload(*slot);
    }
    if (group == 0) co_return;
    const THometownTalkData talk = GFunction::GetHometownTalkDataById(group);
    // Figures are kept per character, not per room. If Main and Lounge both resolve to charId 12,
    // the second one takes over the first one's model without a load. An entry whose figure no
    // longer exists counts as a miss.
    if (const auto found = mFigures.mL2DDic.find(talk.charId); found != mFigures.mL2DDic.end() && found->second) {
        *slot = found->second;
        co_return;
    }
    // Taken only after the dictionary lookup, so reusing a figure never locks the screen.
    const UI_Home_Figures_cpp::ScreenLockScope lock;
    const std::string name = engine::text::toUtf8(GFunction::GetCharPicName(talk.charId));
    const ResObjPtr holder = std::make_shared<ResObj>();
    co_yield RMS::Inst()->LoadEx(name, holder, nullptr, nullptr);
    if (!self) co_return;
    if (holder->loadedObj && GFunction::ChkCharacterLive2D(talk.charId)) {
        if (L2DModel* model = UI_Home_Figures_cpp::MakeFigure(holder, mFigures.mLive2DRoot.get(), name)) {
            const engine::Ref<L2DModel> figure(model);
            co_yield model->Load(mFigures.mLive2DRender.get(), true);
            // The figure is tested apart from the screen: it can be destroyed during the load
            // while the screen lives on, and the raw model pointer would then dangle.
            if (!self || !figure) co_return;
            UI_Home_Figures_cpp::Place(model->object());
            model->Visible(false);
            mFigures.mL2DDic.try_emplace(talk.charId, figure);
            // The slot is looked up again: the room's slot may have been emptied meanwhile, never moved.
            *RoomSlot(scene) = figure;
        }
    } else if (!holder->loadedObj) {
        engine::logf(engine::LogLevel::Warning, UI_Home_Figures_cpp::kSender, "figure {} did not load", name);
    }
    holder->DelObj();
}

// Fills the room's slot from the dictionary without loading. On a miss the slot is left as it was,
// which tells CheckSceneL2D that a load is needed.
void UI_Home::CheckDuplicateL2DModel(EHomeScene scene) {
    engine::Ref<L2DModel>* slot = RoomSlot(scene);
    if (!slot) return;
    const THometownTalkData talk = GFunction::GetHometownTalkDataById(RoomTalkGroup(scene));
    if (const auto found = mFigures.mL2DDic.find(talk.charId); found != mFigures.mL2DDic.end() && found->second)
        *slot = found->second;
}

// Searches by model, since the caller knows the figure but not its key. At most one entry goes,
// and an entry under key 0 stays. The return right after the erase matters: the iterator is no
// longer valid for another step.
void UI_Home::TryRemoveModelFromDic(L2DModel* model) {
    if (!model) return;
    for (auto it = mFigures.mL2DDic.begin(); it != mFigures.mL2DDic.end(); ++it) {
        if (it->second.get() != model) continue;
        if (it->first != 0) mFigures.mL2DDic.erase(it);
        return;
    }
}

void UI_Home::HideAllL2DModel() {
    for (const engine::Ref<L2DModel>* slot :
         {&mFigures.mLive2DModelMain, &mFigures.mLive2DModelLounge, &mFigures.mLive2DModelInfoCenter,
          &mFigures.mLive2DModelLaboratory, &mFigures.mLive2DModelBiotechnology, &mFigures.mLive2DModelInteract})
        if (L2DModel* model = slot->get()) model->Visible(false);
    if (T2DModel* picture = mFigures.mTouch2DModelInteract.get()) picture->object().setActive(false);
}

// Walks the phases from the last to the first and keeps the lowest limit that still reaches the
// bond, which needs the list sorted by rising phaseLimit. With limits 10, 20, 30 and bond 15, it
// takes 30, then 20, and stops at 10, so phase 20 applies. A bond of exactly 20 gives the same
// phase. An empty list yields zero coordinates and expression 0.
void UI_Home::InteractPose(const TChatRoutineData& data, std::uint16_t bond, engine::Vec2& coord,
                           std::uint8_t& expression) {
    coord = {0.0f, 0.0f};
    expression = 0;
    const auto& list = data.coordList;
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (it->phaseLimit < bond) break;
        coord = it->coord;
        expression = it->defaultExp;
    }
    // A bond past every phase keeps the last phase's pose: the closest character is not sent back to the
    // neutral pose of a stranger.
    if (!list.empty() && list.back().phaseLimit < bond) {
        coord = list.back().coord;
        expression = list.back().defaultExp;
    }
}

// Owned by the screen, run inside the set-up.
FrameTask UI_Home::SetMoraleL2D() {
    const engine::Ref<UI_Home> self(this);
    // The previous character is cleared in both its forms before the card is checked, so a CardID
    // of 0 leaves the interaction room empty.
    UI_Home_Figures_cpp::Unload(mFigures.mLive2DModelInteract);
    if (T2DModel* picture = mFigures.mTouch2DModelInteract.get()) {
        picture->UnLoad();
        engine::scene::destroy(&picture->object());
    }
    mFigures.mTouch2DModelInteract = {};
    mFigures.mSkinshipAi = {};
    const std::uint16_t cardId = mInteractChar.CardID;
    if (cardId == 0) co_return;
    mInteractData = GFunction::GetMoraleTalkData(GFunction::GetBattleCharData(cardId).live2DActionId);
    engine::Vec2 coord;
    std::uint8_t expression = 0;
    InteractPose(mInteractData, GFunction::GetCardCollectData(mInteractChar.BattleData().npcID).kizuna, coord,
                 expression);
    const std::string name = engine::text::toUtf8(GFunction::GetT2DCharPicName(cardId));
    const ResObjPtr holder = std::make_shared<ResObj>();
    co_yield RMS::Inst()->LoadEx(name, holder, nullptr, nullptr);
    if (!self) co_return;
    if (!holder->loadedObj) {
        engine::logf(engine::LogLevel::Warning, UI_Home_Figures_cpp::kSender, "interaction character {} did not load",
                     name);
    } else if (GFunction::ChkCharacterLive2D(cardId)) {
        if (L2DModel* model = UI_Home_Figures_cpp::MakeFigure(holder, mFigures.mLive2DRoot.get(), name)) {
            const engine::Ref<L2DModel> figure(model);
            // Stored before the load, unlike the room figures, so hiding or a further set-up can
            // already reach this model while it is still loading.
            mFigures.mLive2DModelInteract = figure;
            co_yield model->Load(mFigures.mLive2DRender.get(), true);
            if (!self || !figure) co_return;
            UI_Home_Figures_cpp::Place(model->object());
            model->Visible(false);
            auto* ai = model->object().addComponent<L2DCharacterizedModel>();
            // The helper gets its model, effect parent and camera first, and only then does Init
            // receive the starting coordinates. The picture branch keeps the same order.
            mFigures.mSkinshipAi = ai;
            mFigures.mIsT2D = false;
            ai->mModel = figure;
            ai->mExpEfParent = &object();
            ai->mLive2DCamera = mFigures.mLive2DCamera;
            ai->mIsSkirt = model->IsSkirt();
            ai->Init(coord);
            model->PlayMotionQueue(0, 0, 0, expression, 0);
            model->BlushVal(0.0f);
            model->EyeLightVal(0.0f);
            model->YandereVal(0.0f);
        }
    } else {
        const auto prefab = holder->loadedObj.as<engine::assets::Prefab>();
        engine::SceneObject* made = prefab ? engine::assets::instantiate(*prefab, mFigures.mLive2DRoot.get()) : nullptr;
        if (!made) {
            engine::logf(engine::LogLevel::Error, UI_Home_Figures_cpp::kSender, "{} is not a picture template", name);
        } else {
            T2DModel* picture = made->getComponent<T2DModel>();
            // A picture template may come without the component, in which case it is added here.
            // MakeFigure, by contrast, rejects a template that lacks its model.
            if (!picture) picture = made->addComponent<T2DModel>();
            const engine::Ref<T2DModel> keep(picture);
            mFigures.mTouch2DModelInteract = keep;
            // Kept inactive through the load; CheckSceneL2D activates it when the interaction room
            // is shown.
            made->setActive(false);
            co_yield picture->Load(cardId);
            if (!self || !keep) co_return;
            engine::Transform& t = made->transform();
            // The template's own scale is overwritten here, whereas Place keeps it for live
            // figures.
            t.setLocalScale({UI_Home_Figures_cpp::kPictureScale, UI_Home_Figures_cpp::kPictureScale,
                             UI_Home_Figures_cpp::kPictureScale});
            t.setLocalPosition(UI_Home_Figures_cpp::kPicturePos);
            t.setLocalRotation(engine::Quat::identity);
            auto* ai = made->addComponent<L2DCharacterizedModel>();
            mFigures.mSkinshipAi = ai;
            mFigures.mIsT2D = true;
            ai->mIsT2D = true;
            ai->mT2DModel = keep;
            ai->mExpEfParent = &object();
            ai->mLive2DCamera = mFigures.mLive2DCamera;
            ai->Init(coord);
            co_yield ai->PreloadResource();
            if (!self) co_return;
        }
    }
    holder->DelObj();
}

// Nothing calls it yet; owned by the screen like the others.
FrameTask UI_Home::ReloadRandomL2D(std::uint16_t groupID) {
    const engine::Ref<UI_Home> self(this);
    // Zero asks for a random entry from the talk table, and an empty table ends the task before
    // anything is picked.
    if (groupID == 0) {
        const auto& table = GData::mHometownTalkData;
        if (table.empty()) co_return;
        auto it = table.begin();
        std::advance(it, engine::random().next(0, static_cast<int>(table.size())));
        groupID = it->second.groupId;
    }
    // Checked before the old figure is unloaded, so an unknown group leaves the present figure and
    // talk data alone.
    if (!GData::mHometownTalkData.contains(groupID)) co_return;
    if (L2DModel* old = mFigures.mLive2DModelInfirmary.get()) {
        // Unloaded, not just destroyed: the figure's model and its render hook go with it.
        (void)old;
        SetTalkBoxDisplay(false, 0.0f);
        UI_Home_Figures_cpp::Unload(mFigures.mLive2DModelInfirmary);
    }
    const THometownTalkData talk = GFunction::GetHometownTalkDataById(groupID);
    const std::string name = engine::text::toUtf8(GFunction::GetCharPicName(talk.charId));
    const ResObjPtr holder = std::make_shared<ResObj>();
    co_yield RMS::Inst()->LoadEx(name, holder, nullptr, nullptr);
    if (!self) co_return;
    mHomeData.biotechnologyL2DGroup = groupID;
    mFigureTalk.mTalkData = talk;
    mInteractCharNameCache = GFunction::GetCharName(talk.charId, false);
    if (holder->loadedObj && GFunction::ChkCharacterLive2D(talk.charId)) {
        if (L2DModel* model = UI_Home_Figures_cpp::MakeFigure(holder, mFigures.mLive2DRoot.get(), name)) {
            const engine::Ref<L2DModel> figure(model);
            mFigures.mLive2DModelInfirmary = figure;
            co_yield model->Load(mFigures.mLive2DRender.get(), true);
            if (!self || !figure) co_return;
            UI_Home_Figures_cpp::Place(model->object());
            model->Visible(true);
            mFigures.mLive2DCurrent = figure;
        }
    }
    holder->DelObj();
}

// Moves the shared root rather than single figures, so whatever hangs under it moves together. The
// jump happens only for a slide time of zero or less; with a slide-in time of 0.3, showing leaves
// the root where it is.
void UI_Home::SetLive2DCharDisplay(bool iShow) {
    engine::SceneObject* root = mFigures.mLive2DRoot.get();
    if (!root) return;
    if (iShow && mFigures.mL2DSlideInTime <= 0.0f) root->transform().setLocalPosition(mFigures.mL2DShowPos);
    if (!iShow && mFigures.mL2DSlideOutTime <= 0.0f) root->transform().setLocalPosition(mFigures.mL2DHidePos);
}
