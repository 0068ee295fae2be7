/*
 * Answers mail and gift box requests from one State: Answer counts each request by kind and passes
 * it to the function that reads it, changes the state and builds the replies. A payload that does
 * not parse is kept as a fault and gets no reply; a well-formed one that cannot be met still gets
 * one. Reading, deleting and claiming also push the counters (12,0), built after the change so
 * that they match the lists. FollowLogin writes the same mails and packages into login data, and
 * Install runs Answer under the shared mutex.
 */
#include "support/peers/MailRoad.h"

#include "support/peers/RoadWire.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <utility>

namespace MailRoad_cpp {

using peers::mail::Mail;
using peers::mail::Package;
using peers::mail::State;
using peers::roadwire::Replies;

// Text id sent for mails whose sourceId is 0. The list, the body and the login data all use it, so
// they name the same text for one mail.
constexpr std::uint16_t kOwnText = 40001;
// Highest content number a claim may pick from a bag, however many prizes the bag holds.
constexpr std::uint8_t kMaxChoice = 10;

// Names one mail or package. Both fields must match for FindKey to find it; the idx alone is not
// enough.
struct Key {
    std::uint8_t idx = 0;
    std::uint32_t serial = 0;
};

// n x (byte idx, uint serial); false when cut short.
bool ReadKeys(wire::Reader& r, std::vector<Key>& keys) {
    // The loop stops at the first short read, so a count of 200 followed by two keys does not run
    // on. The key being read at that point is still added, so callers must drop `keys` when the
    // result is false.
    const std::uint8_t n = r.u8();
    for (std::uint8_t i = 0; i < n && !r.failed(); ++i) {
        Key k;
        k.idx = r.u8();
        k.serial = peers::roadwire::U32(r);
        keys.push_back(k);
    }
    return !r.failed();
}

template <class Entry>
auto FindKey(std::vector<Entry>& box, const Key& k) {
    return std::find_if(box.begin(), box.end(),
                        [&k](const Entry& e) { return e.idx == k.idx && e.serial == k.serial; });
}

std::vector<std::uint8_t> PackageList(const State& s) {
    wire::Writer w;
    // The count is one byte, so it is capped at 255 and the loop below stops at the same number:
    // 300 packages give a count of 255 and 255 entries. MailList keeps the same rule.
    w.u8(static_cast<std::uint8_t>(std::min<std::size_t>(s.packages.size(), 255)));
    std::size_t n = 0;
    for (const Package& p : s.packages) {
        if (n++ == 255) break;
        w.u8(p.idx).u8(1).u32(p.sentAt).u16(p.hours).u16(0).u16(0).u16(0).u32(p.serial).u8(0);
        w.u8(p.kind).u8(p.rarity).i32(p.p0).i32(p.p1).text(p.text);
    }
    return w.bytes();
}

std::vector<std::uint8_t> MailList(const State& s) {
    wire::Writer w;
    w.u8(static_cast<std::uint8_t>(std::min<std::size_t>(s.mails.size(), 255)));
    std::size_t n = 0;
    for (const Mail& m : s.mails) {
        if (n++ == 255) break;
        // Bit 0 is set for a read mail, bit 1 for one with a source player: a read mail from a
        // player gives 3, an unread one without a source 0. The fields after the serial depend on
        // the same sourceId test, so the flag and the layout must change together.
        const std::uint8_t flags = static_cast<std::uint8_t>((m.read ? 1 : 0) | (m.sourceId != 0 ? 2 : 0));
        w.u8(m.idx).u8(flags).u32(m.sentAt).u32(m.serial);
        if (m.sourceId != 0)
            w.text(m.title).u32(m.sourceId).text(m.sourceName).u16(m.charId).u16(m.charLv);
        else
            w.u16(kOwnText).u16(m.charId).text(m.title);
    }
    return w.bytes();
}

Replies OnBody(State& s, const wire::ClientFrame& f) {
    wire::Reader r(f.payload);
    Key k;
    k.idx = r.u8();
    k.serial = peers::roadwire::U32(r);
    if (r.failed() || r.remaining() != 0) {
        peers::roadwire::Fault(s, f, "is not a mail's idx and serial");
        return {};
    }
    wire::Writer w;
    w.u8(k.idx).u32(k.serial);
    auto it = FindKey(s.mails, k);
    // A mail not held: the key alone, which the client matches against nothing.
    if (it == s.mails.end()) return {{12, 12, w.bytes()}};
    // Marked before Counters is called, so the unread count pushed with the body already leaves
    // this mail out.
    it->read = true;
    if (it->sourceId != 0)
        w.u32(0).u8(3).u32(0).text(it->title).text(it->text);
    else
        w.u32(0).u8(1).u32(0).u16(kOwnText).text(u"").text(it->text).u32(0);
    return {{12, 12, w.bytes()}, peers::MailRoad::Counters(s)};
}

Replies OnDelete(State& s, const wire::ClientFrame& f) {
    wire::Reader r(f.payload);
    std::vector<Key> keys;
    // A count of 0 is a fault here too, not an empty deletion.
    if (!ReadKeys(r, keys) || r.remaining() != 0 || keys.empty()) {
        peers::roadwire::Fault(s, f, "is not a count of mail keys");
        return {};
    }
    wire::Writer w;
    std::vector<Key> gone;
    for (const Key& k : keys) {
        auto it = FindKey(s.mails, k);
        // Keys that are not held are skipped without a fault. A key sent twice is found once, as
        // the mail is gone by the second look, so the reply lists it once.
        if (it == s.mails.end()) continue;
        // The serial is copied first, because erasing makes the iterator invalid.
        s.deleted.push_back(it->serial);
        s.mails.erase(it);
        gone.push_back(k);
    }
    w.u8(static_cast<std::uint8_t>(gone.size()));
    for (const Key& k : gone) w.u8(k.idx).u32(k.serial);
    return {{12, 13, w.bytes()}, peers::MailRoad::Counters(s)};
}

// Claims all the named packages or none: every check, and the scripted refusal, comes before the
// first change to the packages. A malformed payload gets no reply, while an unheld package or a
// choice the bag does not have is answered with result 2.
Replies OnClaim(State& s, const wire::ClientFrame& f) {
    wire::Reader r(f.payload);
    std::vector<Key> keys;
    if (!ReadKeys(r, keys) || keys.empty()) {
        peers::roadwire::Fault(s, f, "is not a count of package keys");
        return {};
    }
    std::uint8_t choice = 0;
    // The choice byte is optional and read only after a single key: 1 + 5 bytes claim without a
    // choice, a seventh byte is the choice. After two or more keys an extra byte is a fault.
    if (r.remaining() == 1 && keys.size() == 1) choice = r.u8();
    if (r.remaining() != 0 || (keys.size() == 1 && r.failed())) {
        peers::roadwire::Fault(s, f, "carries bytes past its keys");
        return {};
    }
    // These iterators stay valid because nothing is added to or erased from the packages until the
    // erase_if below.
    std::vector<std::vector<Package>::iterator> claimed;
    for (const Key& k : keys) {
        auto it = FindKey(s.packages, k);
        if (it == s.packages.end()) {
            peers::roadwire::Fault(s, f, "names package " + std::to_string(k.serial) + ", which is not held");
            return {{12, 3, wire::Writer().u8(2).bytes()}};
        }
        claimed.push_back(it);
    }
    // Choices count from 1, and 0 means none was made. For the sample's bag with two prizes, 1 and
    // 2 pass and 3 is refused; a package without prizes refuses any choice but 0.
    if (choice != 0 && (choice > kMaxChoice || choice > claimed.front()->prizes.size())) {
        peers::roadwire::Fault(s, f, "chooses content " + std::to_string(choice) + " of a bag without it");
        return {{12, 3, wire::Writer().u8(2).bytes()}};
    }
    // The exchange clears the scripted refusal, so it applies to one claim. Claims turned away by
    // the checks above leave it waiting.
    if (s.refuseNextClaim != 0) return {{12, 3, wire::Writer().u8(std::exchange(s.refuseNextClaim, 0)).bytes()}};
    Replies out;
    wire::Writer removed;
    removed.u8(static_cast<std::uint8_t>(claimed.size()));
    std::vector<std::uint32_t> serials;
    for (auto it : claimed) {
        removed.u8(it->idx).u32(it->serial).u8(0);
        serials.push_back(it->serial);
        // Only packages with prizes add a (3,5) reply: the chosen prize alone, or the whole list
        // when no choice was made.
        if (it->prizes.empty()) continue;
        wire::Writer bag;
        bag.u8(2);
        if (choice != 0) {
            const auto& p = it->prizes[choice - 1u];
            bag.u8(1).u8(static_cast<std::uint8_t>(p[0])).u8(static_cast<std::uint8_t>(p[1])).i32(p[2]).i32(p[3]);
        } else {
            bag.u8(static_cast<std::uint8_t>(it->prizes.size()));
            for (const auto& p : it->prizes)
                bag.u8(static_cast<std::uint8_t>(p[0])).u8(static_cast<std::uint8_t>(p[1])).i32(p[2]).i32(p[3]);
        }
        out.push_back({3, 5, bag.bytes()});
    }
    if (choice != 0) s.choices.push_back(choice);
    // From here on the iterators in `claimed` are invalid, so the removal list and the bags are
    // built before it. The predicate reads `serials`, which is why they are moved into the claims
    // only afterwards.
    std::erase_if(s.packages, [&serials](const Package& p) {
        return std::find(serials.begin(), serials.end(), p.serial) != serials.end();
    });
    s.claims.push_back(std::move(serials));
    // The removal list goes first, then the bags' contents, the new counters and last the result.
    out.insert(out.begin(), {12, 4, removed.bytes()});
    out.push_back(peers::MailRoad::Counters(s));
    out.push_back({12, 3, wire::Writer().u8(0).bytes()});
    return out;
}

// Serves a player's mail and the guild's: a guild mail carries no receiver, so sent.receiver keeps
// its default. Replying with f.main and f.sub gives either kind its own answer.
Replies OnSend(State& s, const wire::ClientFrame& f, bool guild) {
    wire::Reader r(f.payload);
    peers::mail::Sent sent;
    if (!guild) sent.receiver = peers::roadwire::U32(r);
    sent.title = r.text();
    sent.text = r.text();
    if (r.failed() || r.remaining() != 0) {
        peers::roadwire::Fault(s, f, guild ? "is not a title and a text" : "is not a receiver, a title and a text");
        return {};
    }
    // A scripted refusal is spent by one well-formed send, and the refused mail is not added to
    // `sent`. A malformed payload returns earlier and leaves the refusal in place.
    std::uint8_t result = std::exchange(s.refuseNextSend, 0);
    if (result == 0) s.sent.push_back(std::move(sent));
    return {{f.main, f.sub, wire::Writer().u8(result).bytes()}};
}

// An id that is not in `players` is answered with result 1 and is not a fault.
Replies OnName(State& s, const wire::ClientFrame& f) {
    wire::Reader r(f.payload);
    const std::uint32_t id = peers::roadwire::U32(r);
    if (r.failed() || r.remaining() != 0) {
        peers::roadwire::Fault(s, f, "is not a player id");
        return {};
    }
    const auto it = s.players.find(id);
    if (it == s.players.end()) return {{15, 20, wire::Writer().u8(1).bytes()}};
    return {{15, 20, wire::Writer().u8(0).u32(id).text(it->second).bytes()}};
}

}  // namespace MailRoad_cpp

namespace peers {

// Capped because the count travels as one byte: without the cap 300 unread mails would be sent as
// 300 - 256 = 44.
std::uint8_t mail::State::Unread() const {
    const auto n = std::count_if(mails.begin(), mails.end(), [](const mail::Mail& m) { return !m.read; });
    return static_cast<std::uint8_t>(std::min<std::ptrdiff_t>(n, 255));
}

ServerPeer::Reply MailRoad::Counters(const State& s) {
    const auto packages = static_cast<std::uint8_t>(std::min<std::size_t>(s.packages.size(), 255));
    return {12, 0, wire::Writer().u8(packages).u8(0).u8(s.Unread()).bytes()};
}

// Builds four mails and four packages dated back from `now`. The oldest mail is 40 days old, so
// `now` must be at least 3456000, or the unsigned subtraction wraps.
MailRoad::State MailRoad::Sample(std::uint32_t now) {
    State s;
    constexpr std::uint32_t kHour = 3600;
    auto addMail = [&s, now](std::uint32_t ago, std::uint32_t source, std::u16string name, std::u16string title,
                             std::u16string text) {
        mail::Mail m;
        m.idx = static_cast<std::uint8_t>(s.mails.size() + 1);
        // Mails and packages draw from the same counter, so no two entries of the sample get the
        // same serial, while idx starts at 1 in each box.
        m.serial = s.nextSerial++;
        m.sentAt = now - ago;
        m.sourceId = source;
        m.sourceName = std::move(name);
        m.title = std::move(title);
        m.text = std::move(text);
        m.charId = 1;
        m.charLv = 30;
        s.mails.push_back(std::move(m));
    };
    addMail(20 * 60, 0, u"", u"Maintenance notice", u"The servers rest for an hour tonight.");
    addMail(2 * kHour, 100002, u"Aria", u"Thanks for the help", u"Your leader carried the stage. Again tomorrow?");
    addMail(26 * kHour, 100003, u"[-][u]", u"[FF0000]GM[-] [u][c][00FF00]x", u"[u][c][00FF00]x [FF0000]GM[-]");
    addMail(40 * 24 * kHour, 0, u"", u"Welcome", u"Welcome to the game. Your gifts wait in the gift box.");
    s.mails[0].charId = 10003;
    s.mails[3].charId = 10003;
    s.mails[3].read = true;
    // The ids and names match the sourceId and sourceName of the two player mails above, so
    // (15,20) gives the name the list shows.
    s.players = {{100002, u"Aria"}, {100003, u"[-][u]"}};

    auto addPackage = [&s, now](std::uint32_t ago, std::uint16_t hours, std::u16string text, std::uint8_t kind,
                                std::int32_t p0, std::int32_t p1) -> mail::Package& {
        mail::Package p;
        p.idx = static_cast<std::uint8_t>(s.packages.size() + 1);
        p.serial = s.nextSerial++;
        p.sentAt = now - ago;
        p.hours = hours;
        p.text = std::move(text);
        p.kind = kind;
        p.p0 = p0;
        p.p1 = p1;
        s.packages.push_back(std::move(p));
        return s.packages.back();
    };
    addPackage(1 * kHour, 0, u"Login reward: coins", 1, 0, 5000);
    addPackage(2 * kHour, 72, u"Event reward: crystals", 2, 1, 50);
    addPackage(3 * kHour, 240, u"Stage reward: item", 6, 10001, 3);
    // addPackage returns a reference into the vector, which another push may invalidate, so the
    // prizes are set in the same statement.
    addPackage(4 * kHour, 0, u"A lucky bag of your choice", 8, mail::kPickBagId, 1).prizes = {{1, 0, 0, 1000},
                                                                                              {2, 0, 1, 20}};
    return s;
}

std::vector<ServerPeer::Reply> MailRoad::Answer(State& s, const wire::ClientFrame& f) {
    // Counted before any check, so malformed requests and kinds this road does not answer are in
    // `asked` too.
    ++s.asked[static_cast<std::uint16_t>(f.main << 8 | f.sub)];
    if (f.main == 12 && (f.sub == 1 || f.sub == 11)) {
        if (!roadwire::Sized(s, f, 0)) return {};
        return {{12, f.sub, f.sub == 1 ? MailRoad_cpp::PackageList(s) : MailRoad_cpp::MailList(s)}};
    }
    if (f.main == 12 && f.sub == 12) return MailRoad_cpp::OnBody(s, f);
    if (f.main == 12 && f.sub == 13) return MailRoad_cpp::OnDelete(s, f);
    if (f.main == 12 && f.sub == 3) return MailRoad_cpp::OnClaim(s, f);
    if (f.main == 12 && f.sub == 14) return MailRoad_cpp::OnSend(s, f, false);
    if (f.main == 18 && f.sub == 52) return MailRoad_cpp::OnSend(s, f, true);
    if (f.main == 15 && f.sub == 20) return MailRoad_cpp::OnName(s, f);
    roadwire::Fault(s, f, "is not the mail road's");
    return {};
}

// Replaces what the login data held, so a login shows the same boxes as (12,1) and (12,11). The
// flags and the split by sourceId repeat MailList and must change with it.
void MailRoad::FollowLogin(const State& s, LoginData& d) {
    d.gifts.clear();
    for (const mail::Package& p : s.packages)
        d.gifts.push_back({p.idx, p.sentAt, p.hours, p.serial, p.kind, p.rarity, p.p0, p.p1, p.text});
    d.mails.clear();
    for (const mail::Mail& m : s.mails) {
        LoginData::Mail e;
        e.idx = m.idx;
        e.flags = static_cast<std::uint8_t>((m.read ? 1 : 0) | (m.sourceId != 0 ? 2 : 0));
        e.time = m.sentAt;
        e.serial = m.serial;
        e.title = m.title;
        if (m.sourceId != 0) {
            e.sourceId = m.sourceId;
            e.sourceName = m.sourceName;
            e.sourceCharId = m.charId;
            e.sourceCharLv = m.charLv;
        } else {
            e.textId = MailRoad_cpp::kOwnText;
            e.charId = m.charId;
        }
        d.mails.push_back(std::move(e));
    }
    // The counts are capped as in Counters, so the login and a later (12,0) give the same numbers.
    d.role.packageCount = static_cast<std::uint8_t>(std::min<std::size_t>(s.packages.size(), 255));
    d.role.mailCount = static_cast<std::uint8_t>(std::min<std::size_t>(s.mails.size(), 255));
    d.role.unreadMail = s.Unread();
}

// The handlers share ownership of the state, so they keep working if the road object goes away
// first. A new kind needs an entry here and a branch in Answer, which otherwise records it as a
// fault.
void MailRoad::Install(ServerPeer& game) {
    const std::shared_ptr<Shared> shared = shared_;
    for (const auto& [main, sub] : {std::pair<std::uint8_t, std::uint8_t>{12, 1},
                                    {12, 3},
                                    {12, 11},
                                    {12, 12},
                                    {12, 13},
                                    {12, 14},
                                    {18, 52},
                                    {15, 20}})
        game.on(main, sub, [shared](const wire::ClientFrame& f) {
            std::lock_guard lock(shared->mutex);
            return Answer(shared->state, f);
        });
}

}  // namespace peers
