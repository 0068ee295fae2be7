/*
 * Plays the chat server for one player: each request is read to its last byte, the state is
 * updated and the replies are returned. Install binds the four requests to Answer and holds the
 * lock around it; Answer takes no lock itself, so a direct caller must guard any state it shares.
 * Times come from the now passed in, not from a clock, so replies do not depend on when a test
 * runs.
 */
#include "support/peers/ChatRoad.h"

#include "support/net/WireCodec.h"

#include <mutex>

namespace peers {

namespace {

using Replies = std::vector<ServerPeer::Reply>;

constexpr std::uint8_t kMain = 110;

// The lobby log: speaker, name, time, kind, then the text or the sticker.
std::vector<std::uint8_t> LobbyLog(std::uint32_t now) {
    wire::Writer w;
    // The count must match the entries below, which run from oldest to newest: with now at 1000
    // they carry 400, 700 and 880. A now under 600 would wrap, being unsigned.
    w.u8(3);
    const CoopPartner::Script partner;
    w.u32(chat::kOtherId).text(chat::kOtherName).u32(now - 600).u8(1).text(partner.line);
    w.u32(chat::kMarkupId).text(chat::kMarkupName).u32(now - 300).u8(1).text(chat::kMarkupText);
    w.u32(chat::kOtherId).text(chat::kOtherName).u32(now - 120).u8(2).u8(partner.sticker);
    return w.bytes();
}

// (110,0) of a private text line from the other speaker.
std::vector<std::uint8_t> PrivateLine(std::uint32_t now, std::u16string_view text) {
    return wire::Writer().u32(now).u8(2).u32(chat::kOtherId).text(chat::kOtherName).u8(1).text(text).bytes();
}

// (110,0) of a guild text line from the guild mate.
std::vector<std::uint8_t> GuildLine(std::uint32_t now, std::u16string_view text) {
    return wire::Writer().u32(now).u8(3).u32(chat::kGuildMateId).text(chat::kGuildMateName).u8(1).text(text).bytes();
}

Replies Fault(chat::State& s, std::uint8_t sub, const char* what) {
    s.faults.push_back(what);
    return {{kMain, sub, wire::Writer().u8(2).bytes()}};
}

}  // namespace

Replies ChatRoad::Answer(State& s, const wire::ClientFrame& f, std::uint32_t now) {
    wire::Reader r(f.payload);
    switch (f.sub) {
        case 1: {
            chat::Line line;
            line.room = r.u8();
            // Only room 2 has a receiver on the wire; elsewhere it stays 0 and the kind follows
            // the room directly.
            if (line.room == 2) line.receiver = static_cast<std::uint32_t>(r.i32());
            line.kind = r.u8();
            if (line.kind == 1)
                line.text = r.text();
            else if (line.kind == 2)
                line.sticker = r.u8();
            // An unknown kind has read no body, so the range tests are needed besides the length
            // check.
            if (r.failed() || r.remaining() != 0 || line.room < 1 || line.room > 4 || line.kind < 1 || line.kind > 2)
                return Fault(s, 1, "(110,1) does not read as a chat message");
            s.sent.push_back(line);
            Replies out{{kMain, 1, wire::Writer().u8(0).bytes()}};
            // The acknowledgement goes first, then the line back. A sticker, or a private line to
            // someone else, gets the acknowledgement alone.
            if (line.room == 2 && line.receiver == chat::kOtherId && line.kind == 1)
                out.push_back({kMain, 0, PrivateLine(now, CoopPartner::Script{}.answer)});
            if (line.room == 3 && line.kind == 1) out.push_back({kMain, 0, GuildLine(now, chat::kGuildMateAnswer)});
            return out;
        }
        case 2: {
            const std::uint8_t lobby = r.u8();
            const std::uint8_t guild = r.u8();
            if (r.failed() || r.remaining() != 0) return Fault(s, 2, "(110,2) is not two filter bytes");
            s.filters = {lobby, guild};
            return {{kMain, 2, wire::Writer().u8(0).bytes()}};
        }
        case 3: {
            const std::uint16_t channel = r.u16();
            if (r.failed() || r.remaining() != 0) return Fault(s, 3, "(110,3) is not a channel");
            // A refusal, not a fault: 100 is accepted, while 101 is answered 1 and the channel
            // stays as it was.
            if (channel > 100) return {{kMain, 3, wire::Writer().u8(1).bytes()}};
            s.channel = channel;
            return {{kMain, 3, wire::Writer().u8(0).bytes()}};
        }
        case 4: {
            const std::uint8_t which = r.u8();
            if (r.failed() || r.remaining() != 0) return Fault(s, 4, "(110,4) is not a log kind");
            if (which == 0) return {{kMain, 4, LobbyLog(now)}};
            // Other logs are a single 0, in the place where the lobby log has its count.
            return {{kMain, 4, wire::Writer().u8(0).bytes()}};
        }
        default: return {};
    }
}

void ChatRoad::Install(ServerPeer& second, std::uint32_t now) {
    for (std::uint8_t sub : {1, 2, 3, 4}) {
        // The handler captures copies of shared_ and now, not this.
        second.on(kMain, sub, [shared = shared_, now](const wire::ClientFrame& f) {
            std::lock_guard lock(shared->mutex);
            return Answer(shared->state, f, now);
        });
    }
}

}  // namespace peers
