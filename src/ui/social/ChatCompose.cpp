/*
 * Turns a typed text or a picked sticker into a request and a pending record, holds back sends
 * that come too fast, and lays out a scrolling sticker grid from a small pool of cells. A send
 * runs through SendAdmitted: Admit checks the flood state, Message builds the request and record,
 * Send hands the request over, and Sent notes the time for the next check. The grid needs FindBar
 * before FindGrid, and its names filled before Setup; Lay then follows the scroll position. Flood
 * state, receiver, channel and cells belong to the callers, which pass them in.
 */
#include "ui/social/ChatCompose.h"

#include "app/FrameTaskManager.h"
#include "app/SceneObjectUtil.h"
#include "data/GData.h"
#include "data/GPlayerPrefs.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/text/Utf.h"
#include "engine/tween/Shortcuts.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/TextureWidget.h"
#include "packet/PacketData.h"
#include "res/GTextureSys.h"
#include "res/RMSPreLoadMgr.h"
#include "rules/GFunction.h"
#include "rules/texts/FriendTexts.h"
#include "ui/kit/WidgetFind.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace ChatCompose_cpp {

// A whole decimal number and nothing else; false for anything else, signs included.
template <class N>
bool ParseWhole(std::string_view text, N& out) {
    // Read out only after true: "12a" returns false, yet from_chars has already stored 12 in it. A
    // number too large for N also fails instead of wrapping.
    if (text.empty() || text.front() == '-' || text.front() == '+') return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace ChatCompose_cpp

// ---- the flood rule ----

bool TChatFlood::Admit(double now) {
    if (forbidden) return false;
    // The front is the oldest of the last five sends. With sends at 0, 1, 2, 3 and 4, an attempt
    // at 4.5 starts the mute, while one at 5.0 passes because the comparison is strict.
    if (sent.size() >= FORBIDDEN_SENDS && now - sent.front() < FORBIDDEN_RULE) {
        forbidden = true;
        startTicks = now;
        sent.clear();
        return false;
    }
    return true;
}

void TChatFlood::Sent(double now) {
    // Keeps at most five times, so the front stays the send that Admit must measure from. Call it
    // only for a send that went out; refused attempts are not counted.
    if (sent.size() >= FORBIDDEN_SENDS) sent.pop_front();
    sent.push_back(now);
}

std::int32_t TChatFlood::SecondsLeft(double now) const {
    // Means something only while forbidden is set. With a mute started at 10 and now at 12.4, 27.6
    // rounds to 28.
    return static_cast<std::int32_t>(std::round(FORBIDDEN_SECONDS - (now - startTicks)));
}

void TChatFlood::Tick(double now) {
    // Admit never lifts a mute by itself, so without this call every later send stays refused.
    if (forbidden && now - startTicks > FORBIDDEN_SECONDS) forbidden = false;
}

// ---- pooled sticker cells ----

void TChatSticker::SetSticker(std::int32_t index, const engine::Vec3& position, bool isShow) {
    // The index counts from 0 and sticker names from 1, so index 0 loads sticker 1. Hiding leaves
    // CurrentIndex, name and position as they were, which is why LayStickers records the index of
    // a hidden cell itself.
    if (isShow) {
        if (engine::TextureWidget* t = SticketTexture.get())
            FrameTaskManager::StartFrameTaskEx(GTextureSys::SetTexture(t, GFunction::GetStickerName(index + 1)));
        CurrentIndex = index;
        if (engine::SceneObject* o = StickerObj.get()) {
            o->setName(std::to_string(index));
            o->transform().setLocalPosition(position);
        }
    }
    Show(isShow);
}

void TChatSticker::Show(bool isShow) { SceneObjectUtil::SetGobjActive(StickerObj, isShow); }

// ---- records and messages ----

TChatData ChatCompose::FreshRecord() {
    TChatData row;
    row.isRead = false;
    row.StickerID = kNoSticker;
    return row;
}

TChatData ChatCompose::Notice(ENotifyKind kind, std::u16string text) {
    TChatData notice = FreshRecord();
    if (kind == ENotifyKind::System) {
        notice.SpeakerName = GFunction::GetCommStr(FriendTexts::SystemSpeaker);
    } else {
        // The notify kinds share their numbers with the channel kinds that Message writes: Guild
        // is 3 here, and page Guild is 2 + 1. A System notice leaves RoomKind at the record's
        // default.
        notice.RoomKind = static_cast<std::uint8_t>(kind);
        notice.SpeakerName = GFunction::GetCommStr(FriendTexts::NoticeSpeaker);
    }
    notice.ContentStr = std::move(text);
    notice.TimeUnix = GFunction::GetUtcNowFixedServerUnix();
    notice.isRead = true;
    return notice;
}

std::u16string ChatCompose::MutedText(std::int32_t secondsLeft) {
    return GFunction::GetFormatCommStr(FriendTexts::ChatMuted, engine::text::toString(secondsLeft));
}

ChatCompose::TOutgoing ChatCompose::Message(EChatPage page, EMsgKind kind, std::uint8_t sticker, std::u16string typed,
                                            std::uint32_t receiver, std::uint16_t channel) {
    const auto channelKind = static_cast<std::uint8_t>(static_cast<std::int32_t>(page) + 1);
    TOutgoing out{std::make_shared<PacketData>(true), FreshRecord()};
    TChatData& rec = out.pending;
    rec.TimeUnix = GFunction::GetUtcNowFixedServerUnix();
    rec.SpeakerID = GData::mPlayerLoginInfo.playerID;
    rec.RoomKind = channelKind;
    // The order of the pushes is the layout of the request: channel kind, receiver for a private
    // page only, message kind, then the sticker or text. The lobby channel is kept on the record
    // and is not pushed.
    out.request->Push(channelKind);
    switch (page) {
        case EChatPage::Guild:
        case EChatPage::Fight: rec.SpeakerName = GData::mRoleData.roleName; break;
        case EChatPage::Private:
            rec.ReceiverID = receiver;
            rec.SpeakerName = GFunction::GetPlayerNameFromCache(receiver, false);
            out.request->Push(receiver);
            break;
        case EChatPage::All:
            rec.ChannelID = channel;
            rec.SpeakerName = GData::mRoleData.roleName;
            break;
    }
    out.request->Push(static_cast<std::uint8_t>(kind));
    if (kind == EMsgKind::Sticker) {
        rec.StickerID = sticker;
        out.request->Push(sticker);
    } else if (kind == EMsgKind::TextMsg) {
        // Cleaning comes before the escaped copy is made, so record and request both lose newlines
        // and dirty words and differ only in the escaping.
        std::erase(typed, u'\n');
        typed = GFunction::ReplaceDirtyWord(typed, false);
        // The own line is shown as everybody else's are, escaped; the server gets it as typed.
        rec.ContentStr = GFunction::EscapeMarkup(typed);
        out.request->Push(typed);
    }
    return out;
}

void ChatCompose::Send(const TOutgoing& out) { GFunction::SendLURAndWait(out.request, kMain, kSendSub, true); }

void ChatCompose::SendChangeChannel(std::uint16_t channel) {
    auto request = std::make_shared<PacketData>(true);
    request->Push(channel);
    GFunction::SendLURAndWait(request, kMain, kChannelSub, true);
}

std::optional<TChatData> ChatCompose::SendAdmitted(TChatFlood& flood, double now, EChatPage page, EMsgKind kind,
                                                   std::uint8_t sticker, const engine::InputField* input,
                                                   std::uint32_t receiver, std::uint16_t channel) {
    // A refused attempt returns before anything is built or sent. A null input gives an empty
    // text, which does not matter for a sticker because Message ignores the typed text there.
    if (!flood.Admit(now)) return std::nullopt;
    TOutgoing out = Message(page, kind, sticker, input ? input->value() : std::u16string(), receiver, channel);
    Send(out);
    flood.Sent(now);
    return std::move(out.pending);
}

// The callback is taken by value so that it lives in the coroutine across the yields; whatever it
// captures by reference must last as long. It learns that the wait is over, not what the answer
// was.
FrameTask ChatCompose::AfterServer(std::function<void()> then) {
    while (GFunction::IsWaitServer()) co_yield nullptr;
    then();
}

void ChatCompose::ChannelChanged(engine::InputField* in, std::uint16_t& channelID,
                                 const std::function<void(const std::u16string&)>& notify) {
    if (!in) return;
    std::uint16_t channel = 0;
    if (ParseChannel(in->value(), channel)) {
        channelID = channel;
        GPlayerPrefs::ChannelID(channel);
        notify(GFunction::GetFormatCommStr(FriendTexts::ChatChannelNow, engine::text::toString(channel)));
    }
    // Runs after a failed parse too: with channel 5 in force, typing "101" puts "5" back. A valid
    // "007" is shown as "7".
    in->setValue(engine::text::toString(channelID));
}

ChatCompose::EReceiver ChatCompose::TakeReceiver(std::uint32_t& receiverID, const engine::InputField* subject,
                                                 bool& waitForSend, std::uint32_t& waitForSendID) {
    if (receiverID != 0) return EReceiver::Chosen;
    const std::uint32_t id = subject ? GFunction::GetShortId(subject->value()) : 0;
    if (id == 0) return EReceiver::Missing;
    // Message takes the private speaker name from this same cache, so an id is adopted only once
    // its name is there. Until then receiverID stays 0 and a later call reads the subject field
    // again.
    if (GFunction::GetPlayerNameFromCache(id, true).empty()) {
        waitForSend = true;
        waitForSendID = id;
        return EReceiver::Waiting;
    }
    receiverID = id;
    return EReceiver::Typed;
}

bool ChatCompose::ParseChannel(const std::u16string& text, std::uint16_t& out) {
    // 70000 does not fit the 16-bit type and fails in the parse, while 101 parses and fails the
    // limit, leaving 101 in out.
    return ChatCompose_cpp::ParseWhole(engine::text::toUtf8(text), out) && out <= kMaxChannel;
}

std::uint32_t ChatCompose::IdOfName(const engine::SceneObject* obj) {
    std::uint32_t id = 0;
    // The result 0 covers a null object, a name that is not a number, and the name "0", which
    // SetSticker gives to the first sticker.
    if (!obj || !ChatCompose_cpp::ParseWhole(std::string_view(obj->name()), id)) return 0;
    return id;
}

// ---- the sticker grid ----

std::int32_t ChatCompose::StickerCount(const engine::SceneObject* block) {
    // The default applies only when there is no child to read. A first child whose name is
    // negative or not a plain number gives 0 stickers instead.
    if (!block || block->transform().childCount() == 0) return DEFAULT_STICKER_COUNT;
    std::int32_t n = 0;
    const std::string& name = block->transform().child(0)->object().name();
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
    return ec == std::errc() && end == name.data() + name.size() && n >= 0 ? n : 0;
}

std::int32_t ChatCompose::StickerRows(std::int32_t stickerCount) {
    // Rounds up so that a part-filled row counts: 13 stickers give (13 + 3) / 4 = 4 rows, 12 give
    // 3.
    return stickerCount <= 0 ? 0 : (stickerCount + STICKER_PER_ROW - 1) / STICKER_PER_ROW;
}

FrameTask ChatCompose::PreLoadStickers(std::int32_t count, std::vector<std::string>& loaded,
                                       std::function<void()> done) {
    // The vector is held by reference across the yields and must outlive the task. It grows while
    // loading, so its size is final only when done runs.
    loaded.clear();
    for (std::int32_t k = 1; k <= count; ++k) {
        const std::string name = GFunction::GetStickerName(k);
        co_yield RMSPreLoadMgr::PreLoadObj(name);
        if (RMSPreLoadMgr::ChkResObj(name)) loaded.push_back(name);
    }
    if (done) done();
}

std::int32_t ChatCompose::LayStickers(std::span<TChatSticker> cells, std::int32_t available, float topOffset, float y,
                                      std::int32_t currentStartRow, bool force) {
    // An empty pool has to stop here, since the ring below takes k modulo the pool size.
    if (cells.empty()) return currentStartRow;
    std::int32_t first = std::max(0, static_cast<std::int32_t>(std::floor(y / STICKER_HEIGHT)));
    if (first == currentStartRow && !force) return currentStartRow;
    const std::int32_t rows = StickerRows(available);
    if (rows > STICKER_ROW_COUNT) {
        // Keeps the window of five rows inside the grid. With 8 rows and a scroll to row 4, row 9
        // would be needed, so a forced call starts at row 3 and an unforced one leaves the cells
        // as they are.
        if (rows < first + STICKER_ROW_COUNT) {
            if (!force) return currentStartRow;
            first = rows - STICKER_ROW_COUNT;
        }
    } else {
        if (currentStartRow == 0 && !force) return currentStartRow;
        first = 0;
    }
    const auto pool = static_cast<std::int32_t>(cells.size());
    // The pool is a ring: the range covers as many consecutive indexes as there are cells, so each
    // cell is visited once. Moving from row 2 to row 3 changes the range from 8–27 to 12–31; only
    // cells 8 to 11 get new stickers, 28 to 31, and the rest are skipped.
    for (std::int32_t k = first * STICKER_PER_ROW; k < first * STICKER_PER_ROW + pool; ++k) {
        TChatSticker& s = cells[static_cast<std::size_t>(k % pool)];
        if (s.CurrentIndex == k && !force) continue;
        // Columns fall at x -249, -83, 83 and 249, centred on 0. Sticker 5 is in column 1 of row
        // 1, at x -83 and y topOffset - 216.
        const engine::Vec3 at{static_cast<float>(k % STICKER_PER_ROW) * STICKER_WIDTH - 249.0f,
                              topOffset - 72.0f - static_cast<float>(k / STICKER_PER_ROW) * STICKER_HEIGHT, 0.0f};
        const bool shown = k < available;
        s.SetSticker(k, at, shown);
        // A hidden object still owns its place in the ring, so a later scroll redraws it only when it changes.
        if (!shown) s.CurrentIndex = k;
    }
    return first;
}

void ChatCompose::TStickerPanel::FindBar(engine::SceneObject* inputBar) {
    bar = engine::Ref<engine::SceneObject>(inputBar);
    // Call this while the bar rests closed, as the position read here is where Show slides it back
    // to.
    if (inputBar) barClosed = inputBar->transform().localPosition();
    mask = FindUnder(inputBar, "Mask");
    SceneObjectUtil::SetGobjActive(mask, false);
}

void ChatCompose::TStickerPanel::FindGrid() {
    view = FindUnder<engine::ScrollView>(bar.get(), "StickerPanel");
    engine::SceneObject* grid = view ? &view->object() : nullptr;
    start = FindUnder(grid, "StartObject");
    end = FindUnder(grid, "EndObject");
    back = FindUnder(bar.get(), "StickerBack");
}

void ChatCompose::TStickerPanel::Setup() {
    const std::int32_t rows = StickerRows(static_cast<std::int32_t>(names.size()));
    if (engine::SceneObject* s = start.get()) s->transform().setLocalPosition({0.0f, topOffset, 0.0f});
    // The end mark is set from the row count, not from the cells: 2 rows still put it 432 below
    // topOffset, 5 rows put it 720 below.
    if (engine::SceneObject* e = end.get())
        e->transform().setLocalPosition(
            {0.0f, topOffset - static_cast<float>(std::max(rows, MAX_ROW_COUNT)) * STICKER_HEIGHT, 0.0f});
    currentStartRow = -1;
    Lay(true);
    if (engine::ScrollView* v = view.get()) {
        v->invalidateBounds();
        v->resetPosition();
    }
}

void ChatCompose::TStickerPanel::Lay(bool force) {
    // Without a view the scroll counts as 0 and the cells are laid from the first row.
    const float y = view ? view->transform().localPosition().y : 0.0f;
    currentStartRow = LayStickers(cells, static_cast<std::int32_t>(names.size()), topOffset, y, currentStartRow, force);
}

void ChatCompose::TStickerPanel::Show(bool open, engine::tween::Callback onMove) {
    on = open;
    SceneObjectUtil::SetGobjActive(mask, open);
    // Closed, the grid sits below the screen's edge, where it must not draw over the bar beneath it.
    if (view) view->object().setActive(open);
    SceneObjectUtil::SetGobjActive(back, open);
    // Stops a slide still under way, so that two tweens do not move the bar at once. The open flag
    // and the visibility above change even when there is no bar to slide.
    tween.kill();
    engine::SceneObject* b = bar.get();
    if (!b) return;
    const engine::Vec3 to = open ? engine::Vec3{barClosed.x, STICKER_OPEN_Y, barClosed.z} : barClosed;
    tween = engine::tween::localMove(b->transform(), to, STICKER_TWEEN_SECONDS).onUpdate(std::move(onMove));
}

void ChatCompose::TStickerPanel::KeepScroll() {
    engine::ScrollView* v = view.get();
    if (!on || !v) return;
    // The scroll amount is read before the bounds are invalidated and put back afterwards; in the
    // other order it could be measured against the changed bounds.
    const engine::Vec2 amount = v->dragAmount();
    v->invalidateBounds();
    v->setDragAmount(amount.x, amount.y, false);
}
