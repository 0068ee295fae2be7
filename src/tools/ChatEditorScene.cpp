/*
 * Previews one character playing a chat routine. The panel's buttons lead to SetChar, which starts
 * LoadL2D as a frame task, and to PlayPanelRoutine, which copies a routine into mActionRoutine.
 * From then on update drives two clocks: UpdateActionRoutine works through the queue one step at a
 * time, and UpdateTalkBox types the step's text and counts down to closing the box. Both stand
 * still while mIsLoading is set or neither a figure nor a picture is held. The chat routine table
 * in GData is only read here, so it has to be filled before a routine can be found.
 */
#include "tools/ChatEditorScene.h"

#include "app/FrameTaskManager.h"
#include "app/SceneObjectUtil.h"
#include "data/GData.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/devgui/Gui.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/text/Format.h"
#include "engine/text/Parse.h"
#include "engine/text/Utf.h"
#include "engine/time/FrameClock.h"
#include "engine/widgets/Label.h"
#include "live2d/L2DModel.h"
#include "live2d/L2DRender.h"
#include "live2d/T2DModel.h"
#include "packet/PacketData.h"
#include "res/GResNames.h"
#include "res/RMS.h"
#include "res/RMSData.h"
#include "tools/DevScene.h"
#include "ui/kit/FigureLoad.h"

#include <algorithm>
#include <memory>
#include <string>

namespace chat_editor_scene {

engine::SceneObject* Child(engine::SceneObject& root, std::string_view name) {
    return SceneObjectUtil::FindChildSceneObjectByName(engine::Ref<engine::SceneObject>(&root), std::string(name));
}

}  // namespace chat_editor_scene

void ChatEditorScene::awake() {
    using chat_editor_scene::Child;
    mInitialized = false;
    sInst = this;
    mActionRoutine.clear();
    mTalkDisplayTimer = -1.0f;
    if (engine::SceneObject* cam = Child(object(), "Live2DCamera")) {
        mLive2DCamera = cam->getComponent<engine::Camera>();
        L2DRender* render = cam->getComponent<L2DRender>();
        // A renderer already on the camera is reused; one is added only where there is none.
        mLive2DRender = render ? render : cam->addComponent<L2DRender>();
    }
    if (engine::SceneObject* root = Child(object(), "Live2DRoot")) mLive2DRoot = &root->transform();
    if (engine::SceneObject* box = Child(object(), "UpTalk")) {
        mTalkPanel = box;
        if (engine::SceneObject* name = Child(*box, "L1")) mTalkPanelName = name->getComponent<engine::Label>();
        if (engine::SceneObject* word = Child(*box, "L2")) mTalkPanelWord = word->getComponent<engine::Label>();
    }
    // Set even when some children were not found, so the users of these references test them for
    // null or have a fallback.
    mInitialized = true;
}

void ChatEditorScene::onDestroy() {
    // Only the instance still registered clears the pointer; a scene that has since taken its
    // place stays reachable.
    if (sInst.get() == this) sInst = nullptr;
}

void ChatEditorScene::SetChar(std::int32_t id) {
    ResetActionRoutine();
    FrameTaskManager::StartFrameTaskEx(LoadL2D(id), false);
}

void ChatEditorScene::ResetActionRoutine() {
    mActionRoutine.clear();
    mActionRoutineTimer = 0.0f;
}

void ChatEditorScene::PlayActionRoutine(const TActionRoutineData& routineData) {
    ResetActionRoutine();
    // The queue needs its own items, because UpdateActionRoutine marks them as playing and erases
    // them, while the routine handed in stays untouched for the next play.
    for (const TActionRoutineItem& step : routineData.routineItems) mActionRoutine.push_back(step.Clone());
}

void ChatEditorScene::update() {
    if (!mInitialized || mIsLoading || (!mLive2DModel && !mTouch2DModel)) return;
    UpdateTalkBox();
    UpdateActionRoutine();
}

void ChatEditorScene::UpdateActionRoutine() {
    if (mActionRoutine.empty()) return;
    TActionRoutineItem& step = mActionRoutine.front();
    // A step takes two phases: its first visit starts it and sets isPlaying, and later frames only
    // add up time. With a time of 2.0 and frames of 0.5 s, the timer reads 2.0 on the fourth
    // frame, which is not yet greater, so the step is erased on the fifth and the next one starts
    // the frame after. The overshoot is dropped, not carried over.
    if (step.isPlaying) {
        mActionRoutineTimer += engine::clock().delta();
        if (mActionRoutineTimer > step.time) {
            // The erase invalidates the step reference, so nothing may read it after this line.
            mActionRoutine.erase(mActionRoutine.begin());
            mActionRoutineTimer = 0.0f;
        }
        return;
    }
    // Motions need a figure; a picture gets only the voice and the text. A step with all four
    // values at zero leaves the current motion alone.
    if (L2DModel* figure = mLive2DModel.get()) {
        if (step.act != 0 || step.emo != 0 || step.actA != 0 || step.emoA != 0)
            figure->PlayMotionQueue(step.act, step.emo, step.actA, step.emoA, 1);
    }
    FigureLoad::PlayStepVoice(mLive2DModel.get(), mTouch2DModel.get(), step);
    if (step.textId > 0) {
        // The preview shows the id itself, not a looked-up text.
        TalkTyping::SetName(mTalkPanelName.get(), {});
        SetTalkBoxMessage(engine::text::toString(step.textId));
        SetTalkBoxDisplay(true, 0.0f);
    }
    step.isPlaying = true;
}

void ChatEditorScene::SetTalkBoxDisplay(bool iShow, float iTimePlus) {
    engine::SceneObject* box = mTalkPanel.get();
    if (mTalkBoxFunction) {
        if (box && box->activeSelf() != iShow) box->setActive(iShow);
        // Showing restarts the countdown at 10.5 s plus the extra time, even if the box is already
        // up. Hiding leaves the timer as it is. With mTalkBoxFunction off, the box can only be
        // hidden and the countdown is never started here.
        if (iShow) mTalkDisplayTimer = iTimePlus + TALK_DISPLAY_TIME;
    } else if (box && box->activeSelf()) {
        box->setActive(false);
    }
}

void ChatEditorScene::SetTalkBoxMessage(const std::u16string& iMsg) { mTyping.Start(iMsg, mTalkPanelWord.get()); }

void ChatEditorScene::UpdateTalkBox() {
    // A negative timer means that no box is being timed, which is also the state awake sets.
    if (mTalkDisplayTimer < 0.0f) return;
    const float dt = engine::clock().delta();
    const bool typed = mTyping.Typed();
    // A line still typing keeps its box: run out mid-line, the box would stay up with half a line, never closing.
    mTalkDisplayTimer = typed ? mTalkDisplayTimer - dt : std::max(mTalkDisplayTimer - dt, 0.0f);
    if (typed) {
        const L2DModel* figure = mLive2DModel.get();
        // Once the line is typed and no voice is running, time drains six times as fast: one dt
        // above and five here. A line that took 3 s to type has 7.5 s left, which then lasts 1.25
        // s.
        if (!figure || !figure->IsTalking()) mTalkDisplayTimer -= 5.0f * dt;
        if (mTalkDisplayTimer < 0.0f) SetTalkBoxDisplay(false, 0.0f);
        return;
    }
    mTyping.Step(dt, mTalkPanelWord.get());
}

void ChatEditorScene::ReleaseChar() {
    if (L2DModel* figure = mLive2DModel.get()) {
        figure->StopVoice();
        FrameTaskManager::StartFrameTaskEx(figure->SafeUnLoadAndDestroy(), true);
    }
    // The reference is dropped at once although the unloading runs on as a frame task, so update
    // no longer drives the outgoing figure.
    mLive2DModel = nullptr;
    if (T2DModel* picture = mTouch2DModel.get()) {
        picture->UnLoad();
        engine::scene::destroy(&picture->object());
    }
    mTouch2DModel = nullptr;
}

FrameTask ChatEditorScene::LoadL2D(std::int32_t id) {
    // The scene can be destroyed while the task is suspended, so self is tested after the waits
    // before a member is touched again.
    const engine::Ref<ChatEditorScene> self(this);
    mIsLoading = true;
    ReleaseChar();
    auto holder = std::make_shared<ResObj>();
    co_yield RMS::Inst()->LoadEx("Character_C", holder, nullptr, nullptr);
    if (!self) co_return;
    {
        PacketData buffer;
        buffer.ReadInPlace(holder->loadedObj.as<engine::assets::TextAsset>().get());
        if (holder->loadedObj) GData::LoadBattleCharData(buffer);
        // The buffer was given the loaded asset to read from, so it is released before the holder
        // lets go of that asset.
        buffer.Release();
        holder->DelObj();
    }
    // Clamping comes before the narrowing cast: 70000 becomes 65535, where the bare cast would
    // wrap to 4464 and pick another character.
    const auto charId = static_cast<std::uint16_t>(std::clamp(id, 0, 0xFFFF));
    const std::string name = engine::text::toUtf8(GResNames::GetT2DCharPicName(charId));
    engine::SceneObject* root = mLive2DRoot ? &mLive2DRoot->object() : &object();
    if (GResNames::ChkCharacterLive2D(charId)) {
        bool isFigure = false;
        engine::Ref<L2DModel> figure;
        // The inner task is stepped by hand and each value it yields is passed on, so this task
        // waits on whatever the inner one waits on. Its results arrive through isFigure and
        // figure, which therefore have to outlive it.
        for (FrameTask t = FigureLoad::LoadNamedFigure(self, name, engine::Ref<engine::SceneObject>(root),
                                                       mLive2DRender, "ChatEditorScene", isFigure, figure);
             t.MoveNext();)
            co_yield t.TakeYielded();
        if (!self) co_return;
        if (L2DModel* model = figure.get()) {
            model->transform().setLocalRotation(engine::Quat::identity);
            mLive2DModel = model;
        }
        mIsLoading = false;
        co_return;
    }
    co_yield RMS::Inst()->LoadEx(name, holder, nullptr, nullptr);
    if (!self) co_return;
    if (holder->loadedObj) {
        engine::SceneObject* made = engine::scene::createObject("T2DModel");
        T2DModel* picture = made->addComponent<T2DModel>();
        made->transform().setParent(&root->transform(), false);
        made->setLayer(std::max(0, engine::scene::layerFromName("Default")));
        // The picture can go away during its own load even if the scene remains, so it is watched
        // separately from self.
        const engine::Ref<T2DModel> kept(picture);
        co_yield picture->Load(charId);
        if (!self || !kept) co_return;
        made->setLayer(std::max(0, engine::scene::layerFromName("UI")));
        // The picture is shrunk to scene units: a width of 1000 becomes 0.25.
        made->transform().setLocalScale({0.00025f, 0.00025f, 0.00025f});
        made->transform().setLocalPosition({0.0f, -0.12f, 0.0f});
        made->transform().setLocalRotation(engine::Quat::identity);
        made->setActive(true);
        mTouch2DModel = picture;
    }
    holder->DelObj();
    mIsLoading = false;
}

// The scene's own controls: a character by id, and a routine of the character's chat routines by its number.
void ChatEditorScene::onOverlay() {
    engine::devgui::Gui& g = engine::devgui::gui();
    g.beginArea({10, DevScene::kPanelTop, 300, 400});
    g.label(u"Char ID", 0);
    mCharIdStr = g.textField(mCharIdStr, 40);
    const bool load = g.button(u"SetChar", 0, 50);
    g.label(u"Routine ID / Index", 0);
    mRoutineIdStr = g.textField(mRoutineIdStr, 40);
    mRoutineIndexStr = g.textField(mRoutineIndexStr, 40);
    const bool play = g.button(u"PlayActionRoutine", 0, 50);
    g.endArea();
    // The clicks are acted on after the area is closed, so the work they start does not run in the
    // middle of the layout.
    if (load) {
        if (const auto id = engine::text::parseInt<std::int32_t>(mCharIdStr)) SetChar(*id);
    }
    if (play) PlayPanelRoutine();
}

void ChatEditorScene::PlayPanelRoutine() {
    const auto id = engine::text::parseInt<std::int32_t>(mRoutineIdStr);
    // An empty index field means the first routine, whereas text that is not a number ends the
    // call silently two lines below.
    const auto index = mRoutineIndexStr.empty() ? std::optional<std::int32_t>(0)
                                                : engine::text::parseInt<std::int32_t>(mRoutineIndexStr);
    if (!id || !index) return;
    const auto found = GData::mMoraleRoutineDataDic.find(*id);
    // The entry is tested first, as found may only be dereferenced if the id exists. With three
    // routines, indices 0 to 2 pass; others are logged and leave the current routine playing.
    if (found == GData::mMoraleRoutineDataDic.end() || *index < 0 ||
        static_cast<std::size_t>(*index) >= found->second.actionList.size()) {
        engine::logf(engine::LogLevel::Warning, "ChatEditorScene", "no routine {} of chat routine {}", *index, *id);
        return;
    }
    PlayActionRoutine(found->second.actionList[static_cast<std::size_t>(*index)]);
}
