// The chat window's sticker panel: the grid of the stickers that could be loaded, drawn by twenty pooled objects
// as it scrolls, and the input bar that slides up to show it.

#include "ui/social/UI_Chat.h"

#include "app/SceneObjectUtil.h"
#include "engine/scene/World.h"
#include "engine/tween/Shortcuts.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/TextureWidget.h"
#include "ui/frame/WidgetFind.h"

#include <cmath>

void UI_Chat::BindStickers() {
    engine::SceneObject* bar = mInputObj.get();
    mStickerScrollView = FindUnder<engine::ScrollView>(bar, "StickerPanel");
    engine::SceneObject* panel = mStickerScrollView ? &mStickerScrollView->object() : nullptr;
    mStickerStart = FindUnder(panel, "StartObject");
    mStickerEnd = FindUnder(panel, "EndObject");
    mStickerBack = FindUnder(bar, "StickerBack");
    engine::SceneObject* templ = FindUnder(bar, "StickerTemplate");
    if (engine::SceneObject* start = mStickerStart.get()) mTopOffset = start->transform().localPosition().y;
    if (templ) {
        engine::SceneObject* parent = templ->transform().parent() ? &templ->transform().parent()->object() : nullptr;
        for (std::size_t i = 0; i < mStickerObjList.size(); ++i) {
            engine::SceneObject* obj = i == 0 ? templ : engine::scene::instantiate(*templ, parent);
            if (!obj) continue;
            if (i != 0) obj->transform().setLocalScale(templ->transform().localScale());
            StickerObject& s = mStickerObjList[i];
            s.StickerObj = engine::Ref<engine::SceneObject>(obj);
            s.SticketTexture = engine::Ref<engine::TextureWidget>(obj->getComponent<engine::TextureWidget>());
            s.CurrentIndex = -1;
            BindClick(obj, &UI_Chat::B_SendSticker);
            s.Show(false);
        }
    }
    engine::Ref<UI_Chat> self(this);
    mPreLoadStickerTask = FrameTaskManager::StartFrameTaskEx(
        ChatCompose::PreLoadStickers(ChatCompose::StickerCount(FindInLayout("Block")), mStickerList,
                                     [self] {
                                         if (self) self->SetupScrollView();
                                     }),
        FrameTaskManager::FrameTaskResNotify(), this, 0.0f, false);
}

void UI_Chat::SetupScrollView() {
    mCurrentStartRow = -1;
    const std::int32_t rows = StickerRows(static_cast<std::int32_t>(mStickerList.size()));
    if (engine::SceneObject* start = mStickerStart.get()) start->transform().setLocalPosition({0.0f, mTopOffset, 0.0f});
    if (engine::SceneObject* end = mStickerEnd.get())
        end->transform().setLocalPosition(
            {0.0f, mTopOffset - static_cast<float>(std::max(rows, MAX_ROW_COUNT)) * STICKER_HEIGHT, 0.0f});
    UpdateStickerObj(true);
    if (engine::ScrollView* view = mStickerScrollView.get()) {
        view->invalidateBounds();
        view->resetPosition();
    }
}

void UI_Chat::UpdateStickerObj(bool forceUpdate) {
    const float y = mStickerScrollView ? mStickerScrollView->transform().localPosition().y : 0.0f;
    mCurrentStartRow = ChatCompose::LayStickers(mStickerObjList, static_cast<std::int32_t>(mStickerList.size()),
                                                mTopOffset, y, mCurrentStartRow, forceUpdate);
}

void UI_Chat::B_Sticker(engine::SceneObject*) { ShowSticker(!mIsStickerON); }

void UI_Chat::ShowSticker(bool isShow) {
    mIsStickerON = isShow;
    SceneObjectUtil::SetGobjActive(mMask, isShow);
    // Closed, the grid sits below the screen's edge, where it must not draw over the bottom bar.
    if (mStickerScrollView) mStickerScrollView->object().setActive(isShow);
    SceneObjectUtil::SetGobjActive(mStickerBack, isShow);
    mInputTween.kill();
    engine::SceneObject* bar = mInputObj.get();
    if (!bar) return;
    const engine::Vec3 to =
        isShow ? engine::Vec3{mInputObjInitPos.x, STICKER_OPEN_Y, mInputObjInitPos.z} : mInputObjInitPos;
    engine::Ref<UI_Chat> self(this);
    mInputTween = engine::tween::localMove(bar->transform(), to, STICKER_TWEEN_SECONDS).onUpdate([self] {
        if (self) self->OnTween();
    });
}

void UI_Chat::OnTween() {
    if (!mIsStickerON) return;
    if (engine::ScrollView* view = mStickerScrollView.get()) {
        const engine::Vec2 amount = view->dragAmount();
        view->invalidateBounds();
        view->setDragAmount(amount.x, amount.y, false);
    }
}
