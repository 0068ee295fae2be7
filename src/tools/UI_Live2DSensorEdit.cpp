/*
 * Shows one hometown character's figure and tries out which talk line a touch on it would give.
 * Initialize finds the camera and root in the layout, picks the town's talk data and starts
 * SetLive2DChar, which loads the figure over several frames. Until that task sets mLive2DModel,
 * both update and onOverlay return early. Afterwards update turns a new touch into a sensor index
 * and onOverlay does the same with buttons, and both paths meet in OnTouchEvent. The name and
 * label lists are filled together from the loaded figure, so one index serves both.
 */
#include "tools/UI_Live2DSensorEdit.h"

#include "app/FrameTaskManager.h"
#include "app/GConst.h"
#include "data/GData.h"
#include "engine/core/Log.h"
#include "engine/devgui/Gui.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/text/Utf.h"
#include "live2d/L2DModel.h"
#include "live2d/L2DRender.h"
#include "live2d/L2DTouch.h"
#include "rules/GFunction.h"
#include "tools/DevScene.h"
#include "ui/kit/FigureLoad.h"

#include <memory>

namespace ui_live2d_sensor_edit {

// The names of a figure's motion or expression files, as its buttons show them.
void Names(const std::vector<engine::AssetRef<engine::assets::TextAsset>>& files, std::vector<std::string>& names,
           std::vector<std::u16string>& labels) {
    // Emptied first, so a second figure's names replace the first one's. Both lists grow in step:
    // entry i of labels is the button for entry i of names.
    names.clear();
    labels.clear();
    for (const auto& file : files) {
        names.push_back(file.name());
        labels.push_back(engine::text::toUtf16(file.name()));
    }
}

// The position in this table is the sensor index that onOverlay hands to OnTouchEvent.
constexpr std::u16string_view kTouchLabels[UI_Live2DSensorEdit::kSensorCount] = {
    u"Touch Area 0", u"Touch Area 1", u"Touch Area 2", u"Touch Area 3",
    u"Touch Area 4", u"Touch Area 5", u"Touch Area 6", u"Touch Area 7"};

}  // namespace ui_live2d_sensor_edit

void UI_Live2DSensorEdit::OnLoadComplete() { Initialize(); }

void UI_Live2DSensorEdit::Initialize() {
    // Without this camera object the camera reference stays empty, and update then stops before
    // its hit test.
    if (engine::SceneObject* cam = FindInLayout("Live2DCamera")) {
        mLive2DCamera = cam->getComponent<engine::Camera>();
        mLive2DRender = cam->addComponent<L2DRender>();
    }
    mTouch = object().addComponent<L2DTouch>();
    if (engine::SceneObject* root = FindInLayout("Live2DCamera/Live2DRoot")) mLive2DRoot = &root->transform();
    // The root is looked for under the camera first and at the top of the layout only when it is
    // not there.
    if (!mLive2DRoot) {
        if (engine::SceneObject* root = FindInLayout("Live2DRoot")) mLive2DRoot = &root->transform();
    }
    // Set on the root, so a figure loaded beneath it takes on the scale. With no root the figure
    // hangs on this screen's own object and is not enlarged here.
    if (mLive2DRoot) mLive2DRoot->setLocalScale({400.0f, 400.0f, 400.0f});
    mTownId = 1;
    const auto found = GData::mHometownTalkData.find(mTownId);
    // A town without talk data gets a default entry: the task below still starts, with that
    // entry's charId.
    mTalkData = found != GData::mHometownTalkData.end() ? found->second.Clone() : THometownTalkData{};
    FrameTaskManager::StartFrameTaskEx(SetLive2DChar(mTalkData.charId), false);
}

FrameTask UI_Live2DSensorEdit::SetLive2DChar(std::uint16_t charId) {
    // The task is suspended between frames and the screen can be destroyed meanwhile. This
    // reference is what the check after the load tests before members are touched again.
    const engine::Ref<UI_Live2DSensorEdit> self(this);
    if (L2DModel* shown = mLive2DModel.get()) engine::scene::destroy(&shown->object());
    // Cleared before the load begins, so update and onOverlay skip the figure just destroyed while
    // the next one is on its way.
    mLive2DModel = nullptr;
    if (GFunction::ChkCharacterLive2D(charId)) {
        engine::SceneObject* root = mLive2DRoot ? &mLive2DRoot->object() : &object();
        bool isFigure = false;
        engine::Ref<L2DModel> figure;
        // Runs the inner task by hand and passes on whatever it yields, so this task waits exactly
        // as the loader asks.
        for (FrameTask t = FigureLoad::LoadNamedFigure(self, engine::text::toUtf8(GFunction::GetCharPicName(charId)),
                                                       engine::Ref<engine::SceneObject>(root), mLive2DRender,
                                                       "UI_Live2DSensorEdit", isFigure, figure);
             t.MoveNext();)
            co_yield t.TakeYielded();
        if (!self) co_return;
        // When the load gives no figure, mLive2DModel stays empty and the lists keep what they
        // held.
        if (L2DModel* model = figure.get()) {
            model->transform().setLocalRotation(engine::Quat::identity);
            mLive2DModel = model;
            ui_live2d_sensor_edit::Names(model->mIdleMtnFilesAy, mIdleStrAy, mIdleLabels);
            ui_live2d_sensor_edit::Names(model->mMainMtnFilesAy, mActStrAy, mActLabels);
            ui_live2d_sensor_edit::Names(model->mExpFilesAy, mEmoStrAy, mEmoLabels);
        }
    }
    // Set whether or not a figure came, so it only says that the attempt is over; update tests the
    // model as well.
    mInitailized = true;
}

TTalkMessage UI_Live2DSensorEdit::GetRandomTalkMessage(std::int32_t iSensorIdx) const {
    // Also keeps the index within the mask table read next.
    if (iSensorIdx < 0 || iSensorIdx > 7) return {};
    const std::uint16_t mask = GConst::WORD_CHECK[static_cast<std::size_t>(iSensorIdx)];
    // Holds positions in messageList, not messages. If messages 1 and 4 answer the sensor, hits is
    // {1, 4}, and a pick of 1 gives message 4.
    std::vector<std::size_t> hits;
    for (std::size_t i = 0; i < mTalkData.messageList.size(); ++i) {
        if (THometownTalkData::FindBySensor(mTalkData.messageList[i], mask)) hits.push_back(i);
    }
    if (hits.empty()) return {};
    const int pick = engine::ctx().random().next(0, static_cast<int>(hits.size()));
    // A pick outside the list falls back to the first hit; a negative one becomes a huge size_t in
    // the cast and is caught by the same test.
    return mTalkData.messageList[hits[static_cast<std::size_t>(pick) < hits.size() ? pick : 0]];
}

void UI_Live2DSensorEdit::OnTouchEvent(std::int32_t iSensorIdx) {
    const TTalkMessage line = GetRandomTalkMessage(iSensorIdx);
    engine::log(engine::LogLevel::Info, typeName(), engine::text::toUtf8(GFunction::GetLive2DTalkStr(line.messageId)));
}

void UI_Live2DSensorEdit::update() {
    L2DModel* model = mLive2DModel.get();
    if (!mInitailized || !model || !mTouch) return;
    // Comes before mCurrentTouch is read, so the test below sees this frame's touch.
    mTouch->ProcessTouches();
    const TouchDetail& touch = mTouch->mCurrentTouch;
    // Only the start of a touch counts, so a finger held down writes one line and not one per
    // frame.
    if (!touch.touchBegan || !mLive2DCamera) return;
    std::int32_t index = -1;
    if (model->GetTouchIndex(*mLive2DCamera, touch.pos.x, touch.pos.y, index)) OnTouchEvent(index);
}

void UI_Live2DSensorEdit::onOverlay() {
    L2DModel* model = mLive2DModel.get();
    if (!model) return;
    engine::devgui::Gui& g = engine::devgui::gui();
    std::int32_t touched = -1;
    // Each list's size stands for "no button pressed", as -1 does for the sensors. The presses are
    // only noted while the columns are laid out and acted on at the end, and an empty list can
    // never pass the checks there.
    std::size_t idle = mIdleStrAy.size(), act = mActStrAy.size(), emo = mEmoStrAy.size();
    // A row of columns, each an area of its own (a group in a row has no width to lay buttons out in).
    g.beginArea({10, DevScene::kPanelTop, 170, 420});
    for (std::int32_t i = 0; i < kSensorCount; ++i) {
        if (g.button(ui_live2d_sensor_edit::kTouchLabels[i], 0, 40)) touched = i;
    }
    g.endArea();
    g.beginArea({185, DevScene::kPanelTop, 170, 1000});
    for (std::size_t i = 0; i < mIdleLabels.size(); ++i) {
        if (g.button(mIdleLabels[i], 0, 40)) idle = i;
    }
    g.endArea();
    g.beginArea({360, DevScene::kPanelTop, 170, 1000});
    for (std::size_t i = 0; i < mActLabels.size(); ++i) {
        if (g.button(mActLabels[i], 0, 40)) act = i;
    }
    g.endArea();
    g.beginArea({535, DevScene::kPanelTop, 175, 1000});
    for (std::size_t i = 0; i < mEmoLabels.size(); ++i) {
        if (g.button(mEmoLabels[i], 0, 40)) emo = i;
    }
    g.endArea();
    // The face sliders, each a row of its end labels around it.
    const auto sliderRow = [&g](float top, std::u16string_view low, float value, float min, float max,
                                std::u16string_view high) {
        // Inner areas are placed relative to this one. With labels 30 wide, the slider starts at
        // 35 and is 700 - 70 = 630 wide, so it ends at 665, five short of the right label at 670.
        g.beginArea({10, top, 700, 40});
        g.beginArea({0, 0, kSliderLabelWidth, 40});
        g.label(low, kSliderLabelWidth);
        g.endArea();
        g.beginArea({kSliderLabelWidth + 5, 8, 700 - 2 * (kSliderLabelWidth + 5), 24});
        value = g.horizontalSlider(value, min, max);
        g.endArea();
        g.beginArea({700 - kSliderLabelWidth, 0, kSliderLabelWidth, 40});
        g.label(high, kSliderLabelWidth);
        g.endArea();
        g.endArea();
        return value;
    };
    const float blush = sliderRow(1180, u"0", model->BlushVal(), 0.0f, 1.0f, u"1");
    const float eyeLight = sliderRow(1225, u"-1", model->EyeLightVal(), -1.0f, 0.0f, u"0");
    // The slider returns the value it was given unless it is moved, so the model is written to
    // only on a change.
    if (blush != model->BlushVal()) model->BlushVal(blush);
    if (eyeLight != model->EyeLightVal()) model->EyeLightVal(eyeLight);
    if (touched >= 0) OnTouchEvent(touched);
    if (idle < mIdleStrAy.size()) model->PlayMotion(mIdleStrAy[idle], kIdleCheckMSec);
    if (act < mActStrAy.size()) model->PlayMotion(mActStrAy[act], kActionCheckMSec);
    if (emo < mEmoStrAy.size()) model->PlayExpression(mEmoStrAy[emo]);
}
