// The room's chat list: the lines and stickers of the page shown, drawn by a pool of 16 rows as the list scrolls.

#include "app/GConst.h"
#include "data/GData.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/TextureWidget.h"
#include "rules/GFunction.h"
#include "ui/frame/WidgetFind.h"
#include "ui/social/ChatRowLook.h"
#include "ui/versus/UI_TeamFightRoom.h"

#include <algorithm>
#include <cmath>

namespace UI_TeamFightRoom_Chat_cpp {

// Labels the row template lacks are left alone, so callers need no check of their own.
void SetLabel(const engine::Ref<engine::Label>& label, std::u16string text, const engine::Color& colour) {
    if (engine::Label* l = label.get()) {
        l->setText(std::move(text));
        l->setColor(colour);
    }
}

// The touch area sits on the name label's own object; null when the row has no name label or the
// label has no box collider.
engine::BoxCollider* NameTouch(const UI_TeamFightRoom::TChatRow& row) {
    engine::Label* name = row.mName.get();
    return name ? name->object().getComponent<engine::BoxCollider>() : nullptr;
}

}  // namespace UI_TeamFightRoom_Chat_cpp

// Builds the row pool by cloning the layout's template. Without a template it returns before
// mIsChatInitialized is set, and the layout methods then do nothing.
void UI_TeamFightRoom::BindChat() {
    mChatView = FindInLayout("ChatPanel");
    mChatTemplate = FindInLayout("ChatPanel/ChatTemplate");
    mChatEndObject = FindInLayout("ChatPanel/ChatEndObject");
    engine::SceneObject* tmpl = mChatTemplate.get();
    if (!tmpl) return;
    // The template's height is the origin of the list: record k is placed at this y minus 25 * k.
    mChatObjInitPosY = tmpl->transform().localPosition().y;
    for (TChatRow& row : mChatRows) {
        engine::SceneObject* obj = engine::scene::instantiate(*tmpl, tmpl->parent(), false);
        obj->transform().setLocalScale(tmpl->transform().localScale());
        obj->transform().setLocalPosition(tmpl->transform().localPosition());
        row.mObj = obj;
        row.mContent = FindUnder<engine::Label>(obj, "ContentLabel");
        row.mName = FindUnder<engine::Label>(obj, "NameLabel");
        row.mTime = FindUnder<engine::Label>(obj, "TimeLabel");
        row.mSticker = FindUnder<engine::TextureWidget>(obj, "StickerTexture");
        // -1 matches no record index, so the first layout pass draws the row whatever its index.
        row.mCurrentIndex = -1;
        obj->setActive(false);
    }
    tmpl->setActive(false);
    mIsChatInitialized = true;
}

// The page is clamped to 0..3 before it indexes the lists. The result is the shared list itself,
// not a copy, so what SetChat writes to a record stays in GData.
std::vector<TChatData>& UI_TeamFightRoom::ChatList() const {
    return GData::mChatDataListAy[static_cast<std::size_t>(std::clamp(mChatPage, 0, 3))];
}

void UI_TeamFightRoom::UpdateChatPanel(std::int32_t channelKind) {
    LogAction("UpdateChatPanel " + std::to_string(channelKind));
    if (channelKind == mChatPage + 1) ResetChatPanel();
}

// With reset the page is laid out again even when it is already the one shown.
void UI_TeamFightRoom::SetChatPage(int page, bool reset) {
    if (!reset && page == mChatPage) return;
    mChatPage = page;
    ResetChatPanel();
}

// One record above the scroll position is kept laid out. For y = 80, 80 / 25 gives 3 and the start
// is 2; anything below 50, negative positions included, gives 0.
std::int32_t UI_TeamFightRoom::ChatStartIndex(float scrollY) {
    const auto y = static_cast<std::int32_t>(std::lround(scrollY));
    return std::max(0, y / static_cast<std::int32_t>(CHAT_OBJECT_GAP) - 1);
}

// Lays the page out anew after its list or the page itself changed. The end marker moves first,
// then the scroll bounds are invalidated and the list is dragged to its place, and the rows are
// filled last from the resulting position.
void UI_TeamFightRoom::ResetChatPanel() {
    if (!mIsChatInitialized) return;
    const auto count = static_cast<std::int32_t>(ChatList().size());
    if (engine::SceneObject* end = mChatEndObject.get()) {
        engine::Vec3 p = end->transform().localPosition();
        // The marker stands where the last record belongs, as the 16 rows alone do not span a
        // longer list: with 20 records it is 19 * 25 = 475 below the first. An empty list puts it
        // at the first line.
        p.y = mChatObjInitPosY - CHAT_OBJECT_GAP * static_cast<float>(std::max(0, count - 1));
        end->transform().setLocalPosition(p);
    }
    if (engine::SceneObject* view = mChatView.get())
        if (auto* scroll = view->getComponent<engine::ScrollView>()) {
            scroll->invalidateBounds();
            // A short list stays at its top; a longer one shows its newest lines.
            scroll->setDragAmount(0.0f, count <= CHAT_SHOW_COUNT ? 0.0f : 1.0f, true);
        }
    // Forced, because the same indices may now stand for other records.
    UpdateChatObject(true);
}

void UI_TeamFightRoom::UpdateChatObject(bool force) {
    if (!mIsChatInitialized) return;
    const float y = mChatView ? mChatView->transform().localPosition().y : 0.0f;
    std::int32_t start = ChatStartIndex(y);
    if (start == mCurrentStartIndex && !force) return;
    const auto count = static_cast<std::int32_t>(ChatList().size());
    // The window of 16 would run past the end of a longer list. With 20 records and start 10, a
    // forced pass falls back to start 4 and shows records 4 to 19; an unforced one leaves the rows
    // as they are.
    if (count > CHAT_OBJECT_COUNT && count < start + CHAT_OBJECT_COUNT) {
        if (!force) return;
        start = count - CHAT_OBJECT_COUNT;
    }
    mCurrentStartIndex = start;
    for (std::int32_t k = start; k < start + CHAT_OBJECT_COUNT; ++k) {
        // Sixteen consecutive indices meet each row exactly once. When the start goes from 4 to 5,
        // only row 4 is redrawn, passing from record 4 to record 20.
        TChatRow& row = mChatRows[static_cast<std::size_t>(k % CHAT_OBJECT_COUNT)];
        if (row.mCurrentIndex == k && !force) continue;
        if (k < count) {
            SetChat(row, k);
        } else {
            // The index is noted for a hidden row too, so unforced passes skip it until the window
            // moves.
            row.mCurrentIndex = k;
            if (engine::SceneObject* o = row.mObj.get()) o->setActive(false);
        }
    }
}

void UI_TeamFightRoom::SetChat(TChatRow& row, std::int32_t index) {
    using namespace UI_TeamFightRoom_Chat_cpp;
    row.mCurrentIndex = index;
    auto& list = ChatList();
    engine::SceneObject* obj = row.mObj.get();
    if (!obj) return;
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
        obj->setActive(false);
        return;
    }
    TChatData& record = list[static_cast<std::size_t>(index)];
    obj->setName(std::to_string(index));
    engine::Vec3 p = obj->transform().localPosition();
    p.y = mChatObjInitPosY - CHAT_OBJECT_GAP * static_cast<float>(index);
    obj->transform().setLocalPosition(p);

    TChatRowLook::ShowSticker(row.mSticker.get(), record);
    TChatRowLook look = TChatRowLook::Of(record);
    if (engine::SceneObject* nameObj = row.mName ? &row.mName->object() : nullptr)
        nameObj->setName(std::to_string(look.nameId));
    engine::BoxCollider* touch = NameTouch(row);
    // A pooled row still holds its previous record, so the texts and the touch area are cleared
    // explicitly. The row itself stays active, and the record is not marked read.
    if (look.empty) {
        SetLabel(row.mName, {}, GConst::ENABLE_COLOR);
        SetLabel(row.mContent, {}, GConst::ENABLE_COLOR);
        SetLabel(row.mTime, {}, GConst::ENABLE_COLOR);
        if (touch) touch->setEnabled(false);
        obj->setActive(true);
        return;
    }
    if (touch) {
        touch->center = look.touchCenter;
        touch->size = look.touchSize;
    }
    SetLabel(row.mName, std::move(look.nameText), look.colour);
    SetLabel(row.mContent, std::move(look.content), look.colour);
    SetLabel(row.mTime, std::move(look.timeText), look.colour);
    if (touch) touch->setEnabled(true);
    // Drawing a record is what marks it read, in the shared list; the resolved speaker name is
    // kept there as well.
    record.isRead = true;
    record.SpeakerName = std::move(look.name);
    obj->setActive(true);
}

void UI_TeamFightRoom::update() {
    // Rows follow the list as it is dragged; the pool only changes when the first record laid out does.
    if (mIsChatInitialized) UpdateChatObject(false);
}
