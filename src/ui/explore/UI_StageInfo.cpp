/*
 * Shows one stage's food and water figures and its terrain name in a dialog that slides in over a
 * darkened background. OpenStageInfo stores the stage id and shows the singleton; OnShow then
 * looks up the stage's current step and writes its numbers into the labels that OnLoadComplete
 * found. CloseStageInfo slides the panel out and destroys the dialog when the slide ends.
 */
#include "ui/explore/UI_StageInfo.h"

#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "present/TweenUtil.h"
#include "rules/GFunction.h"
#include "rules/texts/StageTexts.h"
#include "ui/explore/ExploreSlideOut.h"
#include "ui/explore/UI_Explore.h"

#include <string>

void UI_StageInfo::OpenStageInfo(std::int32_t stageId) {
    UI_StageInfo* dialog = Inst();
    // Set before Show, because OnShow takes the stage from this field.
    dialog->mStageId = stageId;
    dialog->Show(true);
}

void UI_StageInfo::OnLoadComplete() {
    mFoodTotalL = FindInLayout<engine::Label>("G_Move/Grp1/L1");
    mWaterTotalL = FindInLayout<engine::Label>("G_Move/Grp1/L2");
    mMoveFoodL = FindInLayout<engine::Label>("G_Move/Grp2/L1");
    mMoveWaterL = FindInLayout<engine::Label>("G_Move/Grp2/L2");
    mMapTypeL = FindInLayout<engine::Label>("G_Move/L_MapType");
    mMoveTrans = FindInLayout("G_Move");
    mImgBlackBack = FindInLayout<engine::Sprite>("Maskbak");
    BindClick(FindInLayout("G_Move/B_OK"), &UI_StageInfo::CloseStageInfo);
    // Starts transparent, so the fade in OnShow rises from 0 to kBackAlpha.
    if (engine::Sprite* back = mImgBlackBack.get()) back->setAlpha(0.0f);
}

void UI_StageInfo::OnShow(bool isShow) {
    if (!isShow) return;
    mClosing = false;
    if (engine::SceneObject* move = mMoveTrans.get())
        TweenUtil::LocalMove(move->transform(), {0.0f, 0.0f, 0.0f}, kSlideSecs, engine::tween::Ease::OutSine, nullptr);
    if (engine::Sprite* back = mImgBlackBack.get())
        TweenUtil::FadeAlpha(*back, kBackAlpha, kSlideSecs, 0.0f, engine::tween::Ease::Linear, nullptr);
    // A stage without a map keeps the layout's own texts.
    if (!GFunction::ChkStageHasMap(mStageId)) return;
    const TStageData& stage = GFunction::GetStageData(mStageId);
    // A stage with no clears uses step 0 without asking for its state. The state is an index into
    // the step data; one outside the array leaves the labels untouched.
    const std::int32_t state = stage.clearTimes != 0 ? GFunction::GetStageState(mStageId) : 0;
    if (state < 0 || static_cast<std::size_t>(state) >= stage.stageStepDataAy.size()) return;
    const TStageStepData& step = stage.stageStepDataAy[static_cast<std::size_t>(state)];
    auto put = [](const engine::Ref<engine::Label>& label, std::int32_t v) {
        if (engine::Label* l = label.get()) l->setText(engine::text::format(u"{0}", v));
    };
    put(mMoveFoodL, step.mapMoveCostAy[0]);
    put(mMoveWaterL, step.mapMoveCostAy[1]);
    put(mFoodTotalL, step.mapMoveQuotaAy[0]);
    put(mWaterTotalL, step.mapMoveQuotaAy[1]);
    if (engine::Label* terrain = mMapTypeL.get())
        terrain->setText(GFunction::GetCommStr(StageTexts::TerrainBase + step.terrianType));
}

void UI_StageInfo::CloseStageInfo(engine::SceneObject*) {
    // Drops further clicks during the slide, which would start a second slide and a second
    // destroy; OnShow resets the flag.
    if (mClosing) return;
    mClosing = true;
    engine::Ref<UI_StageInfo> self(this);
    auto closed = [self] {
        if (!self.get()) return;
        CloseAndDestroy();
        if (UI_Explore::ExistAndVisible()) UI_Explore::Inst()->UnLock();
    };
    ExploreSlideOut(mImgBlackBack.get(), mMoveTrans.get(), kSlideSecs, kOutX, closed);
}

ENGINE_METHODS(UI_StageInfo, CloseStageInfo)
