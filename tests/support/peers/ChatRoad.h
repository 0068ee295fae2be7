#pragma once

#include "support/net/CoopPartner.h"
#include "support/net/ServerPeer.h"
#include "support/peers/RecordingRoad.h"

#include <cstdint>
#include <string>
#include <vector>

// The second server's side of the chat for one player: the lobby log another player has already written to (a
// line, a line whose name and text are markup, a sticker), the player's own messages (110,1) answered 0, a private
// line to that other player answered by a line back from them, a guild line answered by a guild mate, the filters
// (110,2) and the lobby channel (110,3). Every request is read with this road's own codec and checked byte for byte:
// one that does not match is kept in faults and answered 2, as a server that neither sends nor refuses it.
namespace peers {
namespace chat {

// The other speaker is the co-op partner, with the lines of its script: it said its line and sent its sticker in the
// lobby before the player came, and answers a private line as it answers one in a room.
inline constexpr std::uint32_t kOtherId = partner::kId;
inline constexpr const char16_t* kOtherName = partner::kName;
// A speaker whose name and line are markup.
inline constexpr std::uint32_t kMarkupId = 100004;
inline constexpr char16_t kMarkupName[] = u"[FF0000]GM[-]";
inline constexpr char16_t kMarkupText[] = u"[u][c][00FF00]x";
// The guild mate who answers a guild line: the guild road's player who joins a guild the player founds.
inline constexpr std::uint32_t kGuildMateId = 200001;
inline constexpr char16_t kGuildMateName[] = u"Aster";
inline constexpr char16_t kGuildMateAnswer[] = u"On my way to the base!";

struct Line {
    std::uint8_t room = 0;
    std::uint32_t receiver = 0;  // private lines only
    std::uint8_t kind = 0;       // 1 text, 2 sticker
    std::u16string text;
    std::uint8_t sticker = 0;
};

struct State {
    std::vector<Line> sent;
    std::uint16_t channel = 1;
    std::vector<std::uint8_t> filters;  // the last (110,2): lobby, guild
    std::vector<std::string> faults;
};

}  // namespace chat

class ChatRoad : public RecordingRoad<chat::State> {
public:
    using State = chat::State;
    // The lines carry `now` (Unix seconds) as their time.
    void Install(ServerPeer& second, std::uint32_t now);
    static std::vector<ServerPeer::Reply> Answer(State& s, const wire::ClientFrame& f, std::uint32_t now);
};

}  // namespace peers
