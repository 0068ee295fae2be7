// The room's chat list: the lines and stickers of the page shown, drawn by a pool of 16 rows as the list scrolls.

#include "app/GConst.h"
#include "data/GData.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/text/Format.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/TextureWidget.h"
#include "res/GTextureSys.h"
#include "rules/GFunction.h"
#include "ui/frame/WidgetFind.h"
#include "ui/versus/UI_TeamFightRoom.h"

#include <algorithm>
#include <cmath>

namespace UI_TeamFightRoom_Chat_cpp {

constexpr std::uint32_t kInviteSpeaker = 0xFFFFFFFF;
constexpr std::uint8_t kNoSticker = 255;
constexpr std::uint8_t kPrivateKind = 2;

std::u16string Underlined(const std::u16string& name) { return u"[u]" + name + u"[/u]"; }

void SetLabel(const engine::Ref<engine::Label>& label, std::u16string text, const engine::Color& colour) {
    if (engine::Label* l = label.get()) {
        l->setText(std::move(text));
        l->setColor(colour);
    }
}

engine::BoxCollider* NameTouch(const UI_TeamFightRoom::TChatRow& row) {
    engine::Label* name = row.mName.get();
    return name ? name->object().getComponent<engine::BoxCollider>() : nullptr;
}

}  // namespace UI_TeamFightRoom_Chat_cpp

void UI_TeamFightRoom::BindChat() {
    mChatView = FindInLayout("ChatPanel");
    mChatTemplate = FindInLayout("ChatPanel/ChatTemplate");
    mChatEndObject = FindInLayout("ChatPanel/ChatEndObject");
    engine::SceneObject* tmpl = mChatTemplate.get();
    if (!tmpl) return;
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
        row.mCurrentIndex = -1;
        obj->setActive(false);
    }
    tmpl->setActive(false);
    mIsChatInitialized = true;
}

std::vector<TChatData>& UI_TeamFightRoom::ChatList() const {
    return GData::mChatDataListAy[static_cast<std::size_t>(std::clamp(mChatPage, 0, 3))];
}

void UI_TeamFightRoom::UpdateChatPanel(std::int32_t channelKind) {
    LogAction("UpdateChatPanel " + std::to_string(channelKind));
    if (channelKind == mChatPage + 1) ResetChatPanel();
}

void UI_TeamFightRoom::SetChatPage(int page, bool reset) {
    if (!reset && page == mChatPage) return;
    mChatPage = page;
    ResetChatPanel();
}

std::int32_t UI_TeamFightRoom::ChatStartIndex(float scrollY) {
    const auto y = static_cast<std::int32_t>(std::lround(scrollY));
    return std::max(0, y / static_cast<std::int32_t>(CHAT_OBJECT_GAP) - 1);
}

void UI_TeamFightRoom::ResetChatPanel() {
    if (!mIsChatInitialized) return;
    const auto count = static_cast<std::int32_t>(ChatList().size());
    if (engine::SceneObject* end = mChatEndObject.get()) {
        engine::Vec3 p = end->transform().localPosition();
        p.y = mChatObjInitPosY - CHAT_OBJECT_GAP * static_cast<float>(std::max(0, count - 1));
        end->transform().setLocalPosition(p);
    }
    if (engine::SceneObject* view = mChatView.get())
        if (auto* scroll = view->getComponent<engine::ScrollView>()) {
            scroll->invalidateBounds();
            // A short list stays at its top; a longer one shows its newest lines.
            scroll->setDragAmount(0.0f, count <= CHAT_SHOW_COUNT ? 0.0f : 1.0f, true);
        }
    UpdateChatObject(true);
}

void UI_TeamFightRoom::UpdateChatObject(bool force) {
    if (!mIsChatInitialized) return;
    const float y = mChatView ? mChatView->transform().localPosition().y : 0.0f;
    std::int32_t start = ChatStartIndex(y);
    if (start == mCurrentStartIndex && !force) return;
    const auto count = static_cast<std::int32_t>(ChatList().size());
    if (count > CHAT_OBJECT_COUNT && count < start + CHAT_OBJECT_COUNT) {
        if (!force) return;
        start = count - CHAT_OBJECT_COUNT;
    }
    mCurrentStartIndex = start;
    for (std::int32_t k = start; k < start + CHAT_OBJECT_COUNT; ++k) {
        TChatRow& row = mChatRows[static_cast<std::size_t>(k % CHAT_OBJECT_COUNT)];
        if (row.mCurrentIndex == k && !force) continue;
        if (k < count) {
            SetChat(row, k);
        } else {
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

    if (engine::TextureWidget* tex = row.mSticker.get()) {
        if (record.StickerID == kNoSticker || !record.ContentStr.empty()) {
            tex->mainTexture.reset();
            tex->object().setActive(false);
        } else {
            tex->object().setActive(true);
            FrameTaskManager::StartFrameTaskEx(
                GTextureSys::SetTexture(tex, GFunction::GetStickerName(record.StickerID + 1)));
        }
    }

    const bool ownPrivate =
        record.RoomKind == kPrivateKind && record.SpeakerID != 0 && GFunction::IsMe(record.SpeakerID);
    engine::SceneObject* nameObj = row.mName ? &row.mName->object() : nullptr;
    std::u16string name;
    std::u16string nameText;
    if (ownPrivate) {
        name = GFunction::GetPlayerNameFromCache(record.ReceiverID, false);
        if (nameObj) nameObj->setName(std::to_string(record.ReceiverID));
        nameText = u">" + Underlined(name);
    } else {
        name = record.SpeakerID == 0 ? record.SpeakerName : GFunction::GetPlayerNameFromCache(record.SpeakerID, false);
        // A name the cache no longer holds is the one the record was drawn with last.
        if (name.empty()) name = record.SpeakerName;
        if (nameObj) nameObj->setName(std::to_string(record.SpeakerID));
        nameText = Underlined(name);
    }

    engine::BoxCollider* touch = NameTouch(row);
    if (record.IsEmpty()) {
        SetLabel(row.mName, {}, GConst::ENABLE_COLOR);
        SetLabel(row.mContent, {}, GConst::ENABLE_COLOR);
        SetLabel(row.mTime, {}, GConst::ENABLE_COLOR);
        if (touch) touch->setEnabled(false);
        obj->setActive(true);
        return;
    }
    const engine::DateTime local = GFunction::UtcUnixTimeToLocalDateTime(record.TimeUnix);
    std::u16string timeText = u"[" + engine::text::format(u"{0:MM/dd HH:mm}", local) + u"]";
    if (touch) {
        touch->center = {95.0f, 0.0f, 0.0f};
        touch->size = {200.0f, 50.0f, 0.0f};
    }
    engine::Color colour = GConst::ENABLE_COLOR;
    std::u16string content = record.ContentStr;
    if (record.SpeakerID == kInviteSpeaker) {
        colour = engine::Color{0.0f, 1.0f, 0.0f, 1.0f};
        nameText = Underlined(record.ContentStr) + u" ";
        content.clear();
        if (nameObj) nameObj->setName(std::to_string(record.ReceiverID));
        if (touch) {
            touch->center = {215.0f, 0.0f, 0.0f};
            touch->size = {430.0f, 50.0f, 0.0f};
        }
    } else if (record.SpeakerID == 0) {
        colour = record.ReceiverID != 0 ? GConst::TO_PLAYER_MSG_COLOR : GConst::SYSTEM_MSG_COLOR;
        nameText = Underlined(name) + u" " + record.ContentStr;
        content.clear();
    } else if (record.RoomKind == kPrivateKind) {
        colour = ownPrivate ? GConst::TO_PLAYER_MSG_COLOR : GConst::PLAYER_MSG_COLOR;
    }
    SetLabel(row.mName, std::move(nameText), colour);
    SetLabel(row.mContent, std::move(content), colour);
    SetLabel(row.mTime, std::move(timeText), colour);
    if (touch) touch->setEnabled(true);
    record.isRead = true;
    record.SpeakerName = name;
    obj->setActive(true);
}

void UI_TeamFightRoom::update() {
    // Rows follow the list as it is dragged; the pool only changes when the first record laid out does.
    if (mIsChatInitialized) UpdateChatObject(false);
}
