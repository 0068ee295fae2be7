/*
 * Switches between two background pictures by alpha and moves the visible one. OpenBg has to store
 * both numbers before Show(true), because OnShow takes its whole decision from those fields;
 * OnLoadComplete fills the references that OnShow tests before use.
 */
#include "ui/frame/UI_BackGround.h"

#include "app/FrameTaskManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "res/GTextureSys.h"
#include "rules/GFunction.h"

void UI_BackGround::OpenBg(std::int32_t openKind, std::int32_t bgID) {
    mOpenKind = openKind;
    mBgID = bgID;
    Show(true);
}

void UI_BackGround::OnLoadComplete() {
    if (engine::SceneObject* bg = FindInLayout("imgBg")) {
        mTransBg = bg;
        mImgBg = bg->getComponent<engine::TextureWidget>();
    }
    if (engine::SceneObject* manual = FindInLayout("imgBgManual")) {
        mTransBgManual = manual;
        mImgBgManual = manual->getComponent<engine::TextureWidget>();
    }
}

void UI_BackGround::OnShow(bool isShow) {
    if (!isShow) return;
    if (mOpenKind == 0 || mOpenKind == 1) {
        const float x = mOpenKind == 0 ? 0.0f : KIND1_X;
        const bool own = mBgID == 0;
        if (engine::TextureWidget* w = mImgBg.get()) w->setAlpha(own ? 1.0f : 0.0f);
        if (engine::TextureWidget* w = mImgBgManual.get()) w->setAlpha(own ? 0.0f : 1.0f);
        if (engine::SceneObject* shown = (own ? mTransBg : mTransBgManual).get()) {
            // Only x changes; y and z stay as the layout placed them.
            engine::Vec3 p = shown->transform().localPosition();
            p.x = x;
            shown->transform().setLocalPosition(p);
        }
    }
    // Independent of the placement kind: with openKind 2 and bgID 7 the block above is skipped,
    // yet picture 7 is still loaded.
    if (mBgID != 0 && mImgBgManual) {
        FrameTaskManager::StartFrameTaskEx(
            GTextureSys::SetTexture(mImgBgManual.get(), GFunction::GetBgPicFileName(mBgID)), false);
    }
}
