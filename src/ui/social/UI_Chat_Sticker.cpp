// The chat window's sticker panel: the grid of the stickers that could be loaded, drawn by twenty pooled objects
// as it scrolls, and the input bar that slides up to show it.

#include "ui/social/UI_Chat.h"

#include "app/SceneObjectUtil.h"
#include "engine/scene/World.h"
#include "engine/tween/Shortcuts.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/TextureWidget.h"
#include "ui/kit/WidgetFind.h"

#include <cmath>

// Prepares the sticker grid and opens or closes its panel. The template from the layout becomes
// cell 0 and is cloned for the other cells, all hidden and bound to B_SendSticker. The names are
// loaded by a frame task, and the grid is set up only when that task calls back. Without a
// template no cell gets an object, yet the load still starts.
void UI_Chat::BindStickers() {
    engine::SceneObject* bar = mStickers.bar.get();
    mStickers.FindGrid();
    engine::SceneObject* templ = FindUnder(bar, "StickerTemplate");
    if (engine::SceneObject* start = mStickers.start.get()) mStickers.topOffset = start->transform().localPosition().y;
    if (templ) {
        engine::SceneObject* parent = templ->transform().parent() ? &templ->transform().parent()->object() : nullptr;
        for (std::size_t i = 0; i < mStickers.cells.size(); ++i) {
            engine::SceneObject* obj = i == 0 ? templ : engine::scene::instantiate(*templ, parent);
            if (!obj) continue;
            if (i != 0) obj->transform().setLocalScale(templ->transform().localScale());
            StickerObject& s = mStickers.cells[i];
            s.StickerObj = engine::Ref<engine::SceneObject>(obj);
            s.SticketTexture = engine::Ref<engine::TextureWidget>(obj->getComponent<engine::TextureWidget>());
            s.CurrentIndex = -1;
            // The handler reads the object's name as a number from 0 to 255: "12" sends sticker
            // 12, while "StickerTemplate" sends nothing.
            BindClick(obj, &UI_Chat::B_SendSticker);
            s.Show(false);
        }
    }
    engine::Ref<UI_Chat> self(this);
    mPreLoadStickerTask = FrameTaskManager::StartFrameTaskEx(
        ChatCompose::PreLoadStickers(ChatCompose::StickerCount(FindInLayout("Block")), mStickers.names,
                                     [self] {
                                         if (self) self->mStickers.Setup();
                                     }),
        FrameTaskManager::FrameTaskResNotify(), this, 0.0f, false);
}

void UI_Chat::B_Sticker(engine::SceneObject*) { ShowSticker(!mStickers.on); }

// AddMyMsg and SetNotifiyMsg pass false here, so the panel closes after a confirmed send or a
// notice.
void UI_Chat::ShowSticker(bool isShow) {
    engine::Ref<UI_Chat> self(this);
    mStickers.Show(isShow, [self] {
        if (self) self->mStickers.KeepScroll();
    });
}
