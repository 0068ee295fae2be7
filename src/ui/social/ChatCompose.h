#pragma once

// What the chat screen and the co-op room's chat send by alike: the flood mute, the pending record and the message of a
// text or a sticker, the notice lines, the lobby channel and its change, a name's number and a private send's
// receiver, and the sticker panel. Each chat owns its sticker panel; its other state and widgets it keeps itself and
// passes to these.

#include "app/FrameTask.h"
#include "data/TSocialData.h"
#include "engine/Forward.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "ui/kit/Forward.h"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The chat's pages; a page's channel kind (the records' room kind, the first byte sent) is its value + 1.
enum class EChatPage : std::int32_t { All = 0, Private = 1, Guild = 2, Fight = 3 };
enum class EMsgKind : std::uint8_t { TextMsg = 1, Sticker = 2, FiveStar = 3, GuildMsg = 4, ConnectInvite = 5 };
enum class ENotifyKind : std::int32_t {
    Unknown = 0,
    AllNotify = 1,
    PrivateNotify = 2,
    Guild = 3,
    Fight = 4,
    System = 5,
};

// Five sends within the rule's seconds are let through; the sixth attempt mutes for the mute's seconds, and the
// times kept start empty after it. Times are on one monotonic clock the caller reads.
struct TChatFlood {
    static constexpr double FORBIDDEN_RULE = 5.0;
    static constexpr double FORBIDDEN_SECONDS = 30.0;
    static constexpr std::size_t FORBIDDEN_SENDS = 5;

    std::deque<double> sent;
    bool forbidden = false;
    double startTicks = 0.0;

    // Whether a send may go now; false when muted, the mute starting with this attempt when it is one too many.
    bool Admit(double now);
    void Sent(double now);
    // The mute's seconds left, rounded half away from zero.
    std::int32_t SecondsLeft(double now) const;
    // Each frame: the mute ends once its seconds passed.
    void Tick(double now);
};

// One pooled sticker of a grid.
struct TChatSticker {
    engine::Ref<engine::SceneObject> StickerObj;
    engine::Ref<engine::TextureWidget> SticketTexture;
    std::int32_t CurrentIndex = -1;

    void SetSticker(std::int32_t index, const engine::Vec3& position, bool isShow);
    void Show(bool isShow);
};

namespace ChatCompose {

constexpr std::uint8_t kMain = 110;
constexpr std::uint8_t kSendSub = 1;
constexpr std::uint8_t kChannelSub = 3;
constexpr std::uint8_t kNoSticker = 255;
constexpr std::int32_t kMaxChannel = 100;
constexpr float STICKER_HEIGHT = 144.0f;
constexpr float STICKER_WIDTH = 166.0f;
constexpr int STICKER_PER_ROW = 4;
constexpr int STICKER_ROW_COUNT = 5;
constexpr int STICKER_COUNT = 20;
constexpr int DEFAULT_STICKER_COUNT = 12;
constexpr int MAX_ROW_COUNT = 3;
constexpr float STICKER_OPEN_Y = 235.0f;
constexpr float STICKER_TWEEN_SECONDS = 0.3f;

// A record that has not been drawn, without sticker.
TChatData FreshRecord();
// A notice line of that kind (read already: a chat's own notices never light a badge).
TChatData Notice(ENotifyKind kind, std::u16string text);
// The mute notice's text for so many seconds left.
std::u16string MutedText(std::int32_t secondsLeft);

// What a send on that page puts on the wire, and the pending record it becomes once the server confirms it: the
// text without newlines and with dirty words replaced (kept escaped on the record, as typed on the wire).
struct TOutgoing {
    std::shared_ptr<PacketData> request;
    TChatData pending;
};
TOutgoing Message(EChatPage page, EMsgKind kind, std::uint8_t sticker, std::u16string typed, std::uint32_t receiver,
                  std::uint16_t channel);
// Sends it on the second socket and waits, kept for a resend after a reconnect.
void Send(const TOutgoing& out);
// The message typed in input (none without one), sent when the flood rule lets it through at now and counted; its
// pending record, or nothing and nothing sent when the send is one too many.
std::optional<TChatData> SendAdmitted(TChatFlood& flood, double now, EChatPage page, EMsgKind kind,
                                      std::uint8_t sticker, const engine::InputField* input, std::uint32_t receiver,
                                      std::uint16_t channel);
void SendChangeChannel(std::uint16_t channel);
// Runs then once the server answered what was sent.
FrameTask AfterServer(std::function<void()> then);
// The server answered a channel change: a channel typed right becomes the lobby's, kept for the next login, and its
// notice text goes to notify; the field shows the channel in force either way.
void ChannelChanged(engine::InputField* in, std::uint16_t& channelID,
                    const std::function<void(const std::u16string&)>& notify);

// Who a private send goes to: the receiver chosen, or the short id typed once its name is known. Missing when
// nothing names one; Waiting when the name is still to come, the id kept for the send that follows it.
enum class EReceiver : std::uint8_t { Chosen, Typed, Missing, Waiting };
EReceiver TakeReceiver(std::uint32_t& receiverID, const engine::InputField* subject, bool& waitForSend,
                       std::uint32_t& waitForSendID);

// A lobby channel: a whole number from 0 to 100, nothing else.
bool ParseChannel(const std::u16string& text, std::uint16_t& out);
// The id a row's name object or a sticker carries in its name; 0 when the name is not one.
std::uint32_t IdOfName(const engine::SceneObject* obj);

// The number of stickers a layout offers: the number naming the first child of its "Block", 12 without one.
std::int32_t StickerCount(const engine::SceneObject* block);
// Rows of the grid for that many stickers.
std::int32_t StickerRows(std::int32_t stickerCount);
// Preloads stickers 1 to count and keeps the names that loaded, then runs done.
FrameTask PreLoadStickers(std::int32_t count, std::vector<std::string>& loaded, std::function<void()> done);
// Sticker k in cell k mod 20, for the grid's scroll position y; the first row laid out, or currentStartRow when
// nothing had to move.
std::int32_t LayStickers(std::span<TChatSticker> cells, std::int32_t available, float topOffset, float y,
                         std::int32_t currentStartRow, bool force);

// The sticker panel a chat opens over its input bar: the grid with its marks, mask and back, its pooled cells and the
// names of the stickers loaded, and the bar's slide up above it.
struct TStickerPanel {
    engine::Ref<engine::SceneObject> bar, mask, back, start, end;
    engine::Ref<engine::ScrollView> view;
    engine::Vec3 barClosed{};
    engine::tween::Tween tween;
    std::array<TChatSticker, STICKER_COUNT> cells;
    std::vector<std::string> names;
    std::int32_t currentStartRow = -1;
    float topOffset = 0.0f;
    bool on = false;

    // The input bar where it rests closed, and its mask, hidden.
    void FindBar(engine::SceneObject* inputBar);
    // The grid, its marks and its back, found under the bar.
    void FindGrid();
    // A fresh grid for the names loaded: its end mark below at least three rows, every cell laid out, scrolled to
    // the top.
    void Setup();
    // The cells for the grid's scroll position as it stands; force redraws every one.
    void Lay(bool force);
    // Opens or closes it, the bar sliding to its place; onMove runs on each step of the slide.
    void Show(bool open, engine::tween::Callback onMove);
    // While the bar slides with the panel open, the grid's bounds follow it and its scroll stays where it was.
    void KeepScroll();
};

}  // namespace ChatCompose
