/*
 * Sorts a chat record into an empty row, an invite, a line without a speaker id or a player's
 * line, and writes the matching strings, colour and tap target into a reusable look. The name is
 * settled before the kinds part, because the later branches extend the finished name string or
 * replace it. Stickers take a separate path: ShowSticker works on the widget directly and reads
 * nothing from the look.
 */
#include "ui/social/ChatRowLook.h"

#include "app/GConst.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Decimal.h"
#include "engine/widgets/TextureWidget.h"
#include "res/GTextureSys.h"
#include "rules/GFunction.h"

namespace ChatRowLook_cpp {

void AppendUnderlined(std::u16string& out, std::u16string_view text) {
    out += u"[u]";
    out += text;
    out += u"[/u]";
}

}  // namespace ChatRowLook_cpp

TChatRowLook TChatRowLook::Of(const TChatData& record) {
    TChatRowLook look;
    look.Fill(record);
    return look;
}

void TChatRowLook::Fill(const TChatData& record) {
    // The look may still hold an earlier record, so what only some branches write is set back
    // first; an invite's wide touch area would otherwise stay on the next row.
    colour = GConst::ENABLE_COLOR;
    invite = false;
    empty = false;
    touchCenter = {95.0f, 0.0f, 0.0f};
    touchSize = {200.0f, 50.0f, 0.0f};
    nameText.clear();
    content.clear();
    timeText.clear();
    const bool ownPrivate =
        record.RoomKind == kPrivateKind && record.SpeakerID != 0 && GFunction::IsMe(record.SpeakerID);
    if (ownPrivate) {
        // A private line of my own carries the receiver's name and id, since the speaker would be
        // myself.
        name.assign(GFunction::GetPlayerNameFromCache(record.ReceiverID, false));
        nameId = record.ReceiverID;
        nameText += u">";
    } else {
        if (record.SpeakerID == 0)
            name.assign(record.SpeakerName);
        else
            name.assign(GFunction::GetPlayerNameFromCache(record.SpeakerID, false));
        // A name the cache no longer holds is the one the record was drawn with last.
        if (name.empty()) name.assign(record.SpeakerName);
        nameId = record.SpeakerID;
    }
    ChatRowLook_cpp::AppendUnderlined(nameText, name);
    if (record.IsEmpty()) {
        // Only the drawn texts are blank on an empty row: name and nameId stay filled.
        empty = true;
        nameText.clear();
        return;
    }
    // "[MM/dd HH:mm]" in local time.
    const engine::DateTime local = GFunction::UtcUnixTimeToLocalDateTime(record.TimeUnix);
    timeText += u"[";
    engine::text::appendDecimal(timeText, local.month(), 2);
    timeText += u"/";
    engine::text::appendDecimal(timeText, local.day(), 2);
    timeText += u" ";
    engine::text::appendDecimal(timeText, local.hour(), 2);
    timeText += u":";
    engine::text::appendDecimal(timeText, local.minute(), 2);
    timeText += u"]";
    if (record.SpeakerID == kInviteSpeaker) {
        invite = true;
        colour = engine::Color{0.0f, 1.0f, 0.0f, 1.0f};
        nameText.clear();
        ChatRowLook_cpp::AppendUnderlined(nameText, record.ContentStr);
        nameText += u" ";
        nameId = record.ReceiverID;
        touchCenter = {215.0f, 0.0f, 0.0f};
        touchSize = {430.0f, 50.0f, 0.0f};
    } else if (record.SpeakerID == 0) {
        colour = record.ReceiverID != 0 ? GConst::TO_PLAYER_MSG_COLOR : GConst::SYSTEM_MSG_COLOR;
        // Without a speaker id the message joins the name string, and content stays empty.
        nameText += u" ";
        nameText += record.ContentStr;
    } else {
        content.assign(record.ContentStr);
        if (record.RoomKind == kPrivateKind)
            colour = ownPrivate ? GConst::TO_PLAYER_MSG_COLOR : GConst::PLAYER_MSG_COLOR;
    }
}

void TChatRowLook::ShowSticker(engine::TextureWidget* tex, const TChatData& record) {
    if (!tex) return;
    // Text wins over a sticker when a record has both.
    if (record.StickerID == kNoSticker || !record.ContentStr.empty()) {
        tex->mainTexture.reset();
        tex->object().setActive(false);
        return;
    }
    tex->object().setActive(true);
    // The chat preloads its stickers: a row refilled with one takes it from the store without a loading task.
    std::string name = GFunction::GetStickerName(record.StickerID + 1);
    // Sticker ids count from 0 and names from 1: id 0 asks for SI01, id 11 for SI12.
    if (!GTextureSys::SetStoredTexture(tex, name))
        FrameTaskManager::StartFrameTaskEx(GTextureSys::SetTexture(tex, std::move(name)));
}
