// The chat window's sticker panel: the grid of the stickers that could be loaded, drawn by twenty pooled objects
// as it scrolls, and the input bar that slides up to show it.

#include "ui/social/UI_Chat.h"

#include "app/SceneObjectUtil.h"
#include "engine/scene/World.h"
#include "engine/tween/Shortcuts.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/TextureWidget.h"
#include "res/RMSPreLoadMgr.h"
#include "ui/frame/WidgetFind.h"

#include <charconv>
#include <cmath>

namespace UI_Chat_Sticker_cpp {

// The number a name holds; 0 when it is not a whole number.
std::int32_t NumberOfName(std::string_view name) {
    std::int32_t n = 0;
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
    return ec == std::errc() && end == name.data() + name.size() && n >= 0 ? n : 0;
}

}  // namespace UI_Chat_Sticker_cpp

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
    mPreLoadStickerTask = FrameTaskManager::StartFrameTaskEx(PreLoadSticker(StickerCountOfLayout()),
                                                             FrameTaskManager::FrameTaskResNotify(), this, 0.0f, false);
}

std::int32_t UI_Chat::StickerCountOfLayout() const {
    engine::SceneObject* block = FindInLayout("Block");
    if (!block || block->transform().childCount() == 0) return DEFAULT_STICKER_COUNT;
    return UI_Chat_Sticker_cpp::NumberOfName(block->transform().child(0)->object().name());
}

FrameTask UI_Chat::PreLoadSticker(std::int32_t stickerCount) {
    mStickerList.clear();
    for (std::int32_t k = 1; k <= stickerCount; ++k) {
        const std::string name = GFunction::GetStickerName(k);
        co_yield RMSPreLoadMgr::PreLoadObj(name);
        if (RMSPreLoadMgr::ChkResObj(name)) mStickerList.push_back(name);
    }
    SetupScrollView();
}

std::int32_t UI_Chat::StickerRows(std::int32_t stickerCount) {
    return stickerCount <= 0 ? 0 : (stickerCount + STICKER_PER_ROW - 1) / STICKER_PER_ROW;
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
    std::int32_t first = std::max(0, static_cast<std::int32_t>(std::floor(y / STICKER_HEIGHT)));
    if (first == mCurrentStartRow && !forceUpdate) return;
    const auto available = static_cast<std::int32_t>(mStickerList.size());
    const std::int32_t rows = StickerRows(available);
    if (rows > STICKER_ROW_COUNT) {
        if (rows < first + STICKER_ROW_COUNT) {
            if (!forceUpdate) return;
            first = rows - STICKER_ROW_COUNT;
        }
    } else {
        if (mCurrentStartRow == 0 && !forceUpdate) return;
        first = 0;
    }
    mCurrentStartRow = first;
    for (std::int32_t k = first * STICKER_PER_ROW; k < first * STICKER_PER_ROW + STICKER_COUNT; ++k) {
        StickerObject& s = mStickerObjList[static_cast<std::size_t>(k % STICKER_COUNT)];
        if (s.CurrentIndex == k && !forceUpdate) continue;
        const engine::Vec3 at{static_cast<float>(k % STICKER_PER_ROW) * STICKER_WIDTH - 249.0f,
                              mTopOffset - 72.0f - static_cast<float>(k / STICKER_PER_ROW) * STICKER_HEIGHT, 0.0f};
        const bool shown = k < available;
        s.SetSticker(k, at, shown);
        // A hidden object still owns its place in the ring, so a later scroll redraws it only when it changes.
        if (!shown) s.CurrentIndex = k;
    }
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
