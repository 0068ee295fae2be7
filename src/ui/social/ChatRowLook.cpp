#include "ui/social/ChatRowLook.h"

#include "app/GConst.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/widgets/TextureWidget.h"
#include "res/GTextureSys.h"
#include "rules/GFunction.h"

namespace ChatRowLook_cpp {

std::u16string Underlined(const std::u16string& name) { return u"[u]" + name + u"[/u]"; }

}  // namespace ChatRowLook_cpp

TChatRowLook TChatRowLook::Of(const TChatData& record) {
    TChatRowLook look;
    look.colour = GConst::ENABLE_COLOR;
    const bool ownPrivate =
        record.RoomKind == kPrivateKind && record.SpeakerID != 0 && GFunction::IsMe(record.SpeakerID);
    if (ownPrivate) {
        look.name = GFunction::GetPlayerNameFromCache(record.ReceiverID, false);
        look.nameId = record.ReceiverID;
        look.nameText = u">" + ChatRowLook_cpp::Underlined(look.name);
    } else {
        look.name =
            record.SpeakerID == 0 ? record.SpeakerName : GFunction::GetPlayerNameFromCache(record.SpeakerID, false);
        // A name the cache no longer holds is the one the record was drawn with last.
        if (look.name.empty()) look.name = record.SpeakerName;
        look.nameId = record.SpeakerID;
        look.nameText = ChatRowLook_cpp::Underlined(look.name);
    }
    if (record.IsEmpty()) {
        look.empty = true;
        look.nameText.clear();
        return look;
    }
    const engine::DateTime local = GFunction::UtcUnixTimeToLocalDateTime(record.TimeUnix);
    look.timeText = u"[" + engine::text::format(u"{0:MM/dd HH:mm}", local) + u"]";
    look.content = record.ContentStr;
    if (record.SpeakerID == kInviteSpeaker) {
        look.invite = true;
        look.colour = engine::Color{0.0f, 1.0f, 0.0f, 1.0f};
        look.nameText = ChatRowLook_cpp::Underlined(record.ContentStr) + u" ";
        look.content.clear();
        look.nameId = record.ReceiverID;
        look.touchCenter = {215.0f, 0.0f, 0.0f};
        look.touchSize = {430.0f, 50.0f, 0.0f};
    } else if (record.SpeakerID == 0) {
        look.colour = record.ReceiverID != 0 ? GConst::TO_PLAYER_MSG_COLOR : GConst::SYSTEM_MSG_COLOR;
        look.nameText = ChatRowLook_cpp::Underlined(look.name) + u" " + record.ContentStr;
        look.content.clear();
    } else if (record.RoomKind == kPrivateKind) {
        look.colour = ownPrivate ? GConst::TO_PLAYER_MSG_COLOR : GConst::PLAYER_MSG_COLOR;
    }
    return look;
}

void TChatRowLook::ShowSticker(engine::TextureWidget* tex, const TChatData& record) {
    if (!tex) return;
    if (record.StickerID == kNoSticker || !record.ContentStr.empty()) {
        tex->mainTexture.reset();
        tex->object().setActive(false);
        return;
    }
    tex->object().setActive(true);
    FrameTaskManager::StartFrameTaskEx(GTextureSys::SetTexture(tex, GFunction::GetStickerName(record.StickerID + 1)));
}
