/*
 * Presents one boss full screen with name, level and a figure rendered by its own camera into a
 * texture. SetInfo stores the boss and the callback in statics, so it has to come before the
 * window shows. OnShow hides the other screens, fills the labels and starts LoadChar, which loads
 * the figure over several frames. A touch destroys the window; hiding it brings the other screens
 * back, releases the figure and then runs the callback.
 */
#include "ui/versus/crusade/UI_Crusade_Boss.h"

#include "app/FrameTaskManager.h"
#include "app/TransformUtil.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/text/Format.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/TextureWidget.h"
#include "live2d/L2DModel.h"
#include "live2d/L2DRender.h"
#include "live2d/T2DModel.h"
#include "present/AudioSys.h"
#include "rules/GFunction.h"
#include "ui/kit/FigureLoad.h"
#include "ui/kit/StaticsReset.h"
#include "ui/kit/WidgetFind.h"
#include "ui/kit/WidgetUtil.h"

#include <array>
#include <string_view>

namespace UI_Crusade_Boss_cpp {

inline const FigureLoad::FigureStand kStand{
    "UI_Crusade_Boss", {0.0f, 0.0f, 0.0f}, {0.0f, -0.09f, 0.0f}, 0.00025f, true};
// The screens that stay while the view shows: the view itself, the connection overlay, effects and message boxes.
constexpr std::array<std::string_view, 5> kStays = {"UI_Crusade_Boss", "UI_Connect", "Effect", "UI_MsgBoxTitle",
                                                    "UI_MsgBox"};

// Names must match exactly. ShowOtherUI asks this both when hiding and when restoring, so a screen
// listed here is never switched by this view.
bool Stays(const engine::SceneObject& obj) {
    for (std::string_view name : kStays)
        if (obj.name() == name) return true;
    return false;
}

const StaticsReset kStaticsReset(&UI_Crusade_Boss::ResetStatics);

}  // namespace UI_Crusade_Boss_cpp

void UI_Crusade_Boss::ResetStatics() {
    mCharId = 0;
    mLevel = 0;
    mCallback = nullptr;
}

void UI_Crusade_Boss::SetInfo(std::uint16_t charId, std::uint16_t level, std::function<void()> callback) {
    mCharId = charId;
    mLevel = level;
    mCallback = std::move(callback);
}

void UI_Crusade_Boss::OnLoadComplete() {
    mL2DRoot = FindInLayout("Live2DCamera/Live2DRoot");
    mL2DCamera = FindInLayout<engine::Camera>("Live2DCamera");
    engine::Camera* camera = mL2DCamera.get();
    // The renderer sits on the camera's own object and is added if the layout lacks one; LoadChar
    // passes it on to the figure loader.
    if (camera) mL2DRender = camera->object().getOrAddComponent<L2DRender>();
    mCharTexture = FindInLayout<engine::TextureWidget>("CharacterTexture");
    // The camera draws the boss into the picture the view shows.
    mL2DTexture = FigureLoad::DrawInto(camera, mCharTexture.get());
    mTouchBtn = FindInLayout("OnClick_TouchSceen");
    BindClick(mTouchBtn.get(), &UI_Crusade_Boss::OnClick_TouchSceen);
    mNameLabel = FindInLayout<engine::Label>("Boss/Info/CharacterInfo/name");
    mLevelLabel = FindInLayout<engine::Label>("Boss/Info/Level/level");
}

void UI_Crusade_Boss::OnShow(bool isShow) {
    if (!isShow) {
        // The order matters to the callback: when it runs, the other screens are active again and
        // the figure has been given up.
        ShowOtherUI(true);
        ReleaseChar();
        if (mCallback) {
            // Moved out and cleared first, so a callback that calls SetInfo for another boss does
            // not have its new callback wiped afterwards.
            const std::function<void()> callback = std::move(mCallback);
            mCallback = nullptr;
            callback();
        }
        return;
    }
    ShowOtherUI(false);
    if (engine::Label* name = mNameLabel.get()) name->setText(GFunction::GetCharName(mCharId, true));
    if (engine::Label* level = mLevelLabel.get()) level->setText(engine::text::format(u"LV.{0}", mLevel));
    if (AudioSys::IsExist()) AudioSys::Inst()->PlaySound(kRevealSound);
    // The id is passed as a value, so a later SetInfo does not change which boss this load
    // fetches.
    FrameTaskManager::StartFrameTaskEx(LoadChar(engine::Ref<UI_Crusade_Boss>(this), mCharId), {}, this);
}

void UI_Crusade_Boss::ShowOtherUI(bool show) {
    if (show) {
        // Only screens this view switched off are switched on again. Those destroyed in the
        // meantime yield null and are skipped.
        for (const engine::Ref<engine::SceneObject>& obj : mOpenChildList)
            if (engine::SceneObject* o = obj.get(); o && !UI_Crusade_Boss_cpp::Stays(*o)) o->setActive(true);
        // With the list emptied, a second restore does nothing.
        mOpenChildList.clear();
        return;
    }
    engine::Camera* camera = WidgetUtil::CameraFor2DUI();
    if (!camera) return;
    mOpenChildList.clear();
    for (engine::SceneObject* child :
         TransformUtil::GetAllChild(engine::Ref<engine::SceneObject>(&camera->object()), true)) {
        if (!child || UI_Crusade_Boss_cpp::Stays(*child)) continue;
        // Remembered before being switched off, since this list is the sole record of what to
        // restore.
        mOpenChildList.emplace_back(child);
        child->setActive(false);
    }
}

// False until LoadChar has finished, and true for either kind of figure, the Live2D model or the
// picture.
bool UI_Crusade_Boss::HasChar() const { return mL2DModel.get() || mPicture.get(); }

void UI_Crusade_Boss::OnClick_TouchSceen(engine::SceneObject*) { CloseAndDestroy(); }

// Unloading continues in separate frame tasks, while the members are cleared at once. HasChar is
// therefore false immediately, and a second call finds nothing to release.
void UI_Crusade_Boss::ReleaseChar() {
    if (L2DModel* model = mL2DModel.get()) {
        // Hidden right away, because the unloading task may take longer than this frame.
        model->Visible(false);
        FrameTaskManager::StartFrameTaskEx(model->SafeUnLoadAndDestroy());
    }
    mL2DModel = nullptr;
    if (T2DModel* picture = mPicture.get()) FrameTaskManager::StartFrameTaskEx(picture->SafeUnLoadAndDestroy());
    mPicture = nullptr;
}

FrameTask UI_Crusade_Boss::LoadChar(engine::Ref<UI_Crusade_Boss> self, std::uint16_t charId) {
    ReleaseChar();
    engine::Ref<L2DModel> figure;
    engine::Ref<T2DModel> picture;
    // Steps the inner loading task by hand and passes on each of its waits. The two references it
    // fills live in this coroutine, so they survive the waits between steps.
    for (FrameTask t =
             FigureLoad::LoadFigure(self, charId, mL2DRoot, mL2DRender, UI_Crusade_Boss_cpp::kStand, figure, picture);
         t.MoveNext();)
        co_yield t.TakeYielded();
    // Tested before Visible(), which is a member call and needs the window to exist.
    if (!self) co_return;
    // Closed while the boss loaded: nothing of it stays.
    if (!Visible()) {
        if (L2DModel* model = figure.get()) FrameTaskManager::StartFrameTaskEx(model->SafeUnLoadAndDestroy());
        if (T2DModel* p = picture.get()) FrameTaskManager::StartFrameTaskEx(p->SafeUnLoadAndDestroy());
        co_return;
    }
    // The members are set only after a complete load in a visible window. From here on ReleaseChar
    // is responsible for the figure.
    mL2DModel = figure;
    mPicture = picture;
}
