// The crusade page's figure: the act's boss for the level of the boss that last appeared to the player, as its
// figure or, for a character without one, as its picture.

#include "app/FrameTaskManager.h"
#include "engine/render/Camera.h"
#include "engine/widgets/TextureWidget.h"
#include "live2d/L2DModel.h"
#include "live2d/L2DRender.h"
#include "live2d/T2DModel.h"
#include "rules/GFunction.h"
#include "ui/kit/FigureLoad.h"
#include "ui/versus/crusade/UI_Crusade.h"

#include <memory>

namespace UI_Crusade_Figure_cpp {

inline const FigureLoad::FigureStand kStand{"UI_Crusade", {0.0f, 0.0f, 0.0f}, {0.0f, -0.09f, 0.0f}, 0.00025f, true};

}  // namespace UI_Crusade_Figure_cpp

void UI_Crusade::FigurePanel::bind(UI_Crusade& screen) {
    mLive2DCamera = screen.FindInLayout<engine::Camera>("Live2DCamera");
    engine::Camera* camera = mLive2DCamera.get();
    if (camera) mLive2DRender = camera->object().getOrAddComponent<L2DRender>();
    mLive2DRoot = screen.FindInLayout("Live2DCamera/Live2DRoot");
    // The camera draws into the picture the page shows where the figure stands.
    mLive2DTexture = FigureLoad::DrawInto(camera, screen.FindInLayout<engine::TextureWidget>("Live2DScene"));
}

void UI_Crusade::RemoveFigure() { FigureLoad::RemoveFigure(mFigure.mLive2DModel, mFigure.mTouch2DModel); }

void UI_Crusade::SetCharL2D(std::uint16_t iCharId) {
    const TBattleCharData row = GFunction::GetBattleCharData(iCharId);
    // The same figure stays: no reload.
    if (row.live2DActionId == mFigure.mTalkData.groupId) return;
    RemoveFigure();
    mFigure.mTalkData = GFunction::GetHometownTalkDataById(row.live2DActionId);
    if (mFigure.mTalkData.groupId == 0) return;
    ++mFigure.mFigureLoads;
    FrameTaskManager::StartFrameTaskEx(LoadL2D(engine::Ref<UI_Crusade>(this), mFigure.mTalkData), {}, this);
}

FrameTask UI_Crusade::LoadL2D(engine::Ref<UI_Crusade> self, THometownTalkData talkData) {
    const THometownTalkData talk = talkData.Clone();
    engine::Ref<L2DModel> figure;
    engine::Ref<T2DModel> picture;
    for (FrameTask t = FigureLoad::LoadFigure(self, talk.charId, mFigure.mLive2DRoot, mFigure.mLive2DRender,
                                              UI_Crusade_Figure_cpp::kStand, figure, picture);
         t.MoveNext();)
        co_yield t.TakeYielded();
    if (!self) co_return;
    // Another boss was asked for meanwhile: this one goes.
    if (mFigure.mTalkData.groupId != talk.groupId) {
        if (L2DModel* model = figure.get()) FrameTaskManager::StartFrameTaskEx(model->SafeUnLoadAndDestroy());
        if (T2DModel* p = picture.get()) FrameTaskManager::StartFrameTaskEx(p->SafeUnLoadAndDestroy());
        co_return;
    }
    mFigure.mLive2DModel = figure;
    mFigure.mTouch2DModel = picture;
}
