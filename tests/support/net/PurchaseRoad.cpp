/*
 * Plays the game server's part in a purchase on top of a ServerPeer. Install puts three handlers
 * on the peer, which run on its serving thread while the test sets the script and reads the
 * records from its own thread; mutex_ guards the script and the records they share. A credit
 * request takes from the ledger and builds its answer, while the two log requests are only
 * decoded, checked and stored.
 */
#include "support/net/PurchaseRoad.h"

#include "engine/text/Utf.h"

#include <fmt/format.h>

namespace peers {

PurchaseRoad::PurchaseRoad(Ledger& ledger) : ledger_(ledger) {}

void PurchaseRoad::Install(ServerPeer& game) {
    game_ = &game;
    game.on(14, 21, [this](const wire::ClientFrame& frame) { return OnCredit(frame); });
    game.on(14, 25, [this](const wire::ClientFrame& frame) { return OnStatusLog(frame); });
    game.on(2, 22, [this](const wire::ClientFrame& frame) { return OnEventLog(frame); });
}

void PurchaseRoad::SetSession(std::string account, int serverGroup) {
    SetSessionSource([account = std::move(account)](const wire::ClientFrame&) { return account; }, serverGroup);
}

// The source is called with mutex_ held, which is not recursive, so it must not call back into
// this road. Until one is set, credit requests leave the ledger alone.
void PurchaseRoad::SetSessionSource(std::function<std::string(const wire::ClientFrame&)> account, int serverGroup) {
    std::lock_guard lock(mutex_);
    account_ = std::move(account);
    serverGroup_ = serverGroup;
}

void PurchaseRoad::SetLog(std::function<void(const std::string&)> log) {
    std::lock_guard lock(mutex_);
    log_ = std::move(log);
}

void PurchaseRoad::SetCreditReplies(
    std::function<std::vector<ServerPeer::Reply>(const std::string&, std::uint32_t)> replies) {
    std::lock_guard lock(mutex_);
    creditReplies_ = std::move(replies);
}

void PurchaseRoad::SetAnswering(Answering answering) {
    std::lock_guard lock(mutex_);
    answering_ = answering;
}

void PurchaseRoad::CreditFromRequest(int k) {
    std::lock_guard lock(mutex_);
    creditFrom_ = k;
}

// The kept answers are swapped out first, so a second call does not send them again and the peer's
// lock is not taken while mutex_ is held. They go to the newest open connection, whichever one
// asked.
void PurchaseRoad::SendLate() {
    std::vector<ServerPeer::Reply> late;
    {
        std::lock_guard lock(mutex_);
        late.swap(late_);
    }
    for (const ServerPeer::Reply& reply : late)
        if (game_) game_->send(reply.main, reply.sub, reply.payload);
}

std::vector<ServerPeer::Reply> PurchaseRoad::OnCredit(const wire::ClientFrame& frame) {
    std::vector<ServerPeer::Reply> out;
    std::string account;
    std::function<std::vector<ServerPeer::Reply>(const std::string&, std::uint32_t)> creditReplies;
    Ledger::Taken taken;
    {
        std::lock_guard lock(mutex_);
        // Counted before the script is looked at, so an unanswered request counts too. After
        // CreditFromRequest(3), requests 1 and 2 keep the default Taken and the third is the first
        // to reach the ledger.
        ++creditRequests_;
        if (answering_ == Answering::Never) return {};
        if (creditRequests_ >= creditFrom_ && account_) {
            account = account_(frame);
            taken = ledger_.Take(account, serverGroup_);
        }
        const ServerPeer::Reply reply{14, 21, wire::Writer().u32(taken.point).u8(taken.first ? 1 : 0).bytes()};
        if (log_)
            log_(fmt::format("purchase road: (14,21) taken: point {}{}", taken.point, taken.first ? " first" : ""));
        // The ledger has been asked by now: Twice repeats one taking in both frames, and Late
        // postpones the sending, not the taking. Never has already returned above.
        switch (answering_) {
            case Answering::Late: late_.push_back(reply); break;
            case Answering::Twice: out = {reply, reply}; break;
            case Answering::AtOnce:
            case Answering::Never: out = {reply}; break;
        }
        // Stays empty when nothing was credited, so such an answer brings no extra frames.
        if (taken.point != 0) creditReplies = creditReplies_;
    }
    // Outside the lock: the replies come from another road, which takes its own.
    if (creditReplies) {
        // These go in front of the credit answer: one update under Twice gives update, answer,
        // answer. Under Late, out is still empty, so the update leaves at once and the answer
        // waits for SendLate.
        std::vector<ServerPeer::Reply> before = creditReplies(account, taken.point);
        out.insert(out.begin(), before.begin(), before.end());
    }
    return out;
}

std::vector<ServerPeer::Reply> PurchaseRoad::OnStatusLog(const wire::ClientFrame& frame) {
    wire::Reader r(frame.payload);
    StatusLog log;
    log.receiptId = r.text();
    log.productId = r.text();
    log.price = static_cast<std::uint32_t>(r.i32());
    log.platform = r.u8();
    log.status = r.u8();
    std::lock_guard lock(mutex_);
    // Checked once after all the reads. Leftover bytes count as malformed just as missing ones do,
    // and nothing of such a frame is stored.
    if (r.failed() || r.remaining() != 0) {
        ++malformed_;
        if (log_) log_("purchase road: (14,25) refused: cut short");
    } else {
        if (log_)
            log_(fmt::format("purchase road: (14,25) taken: {} status {}", engine::text::toUtf8(log.productId),
                             log.status));
        // Comes after the log line, which still reads the productId that this moves away.
        statusLogs_.push_back(std::move(log));
    }
    return {};
}

std::vector<ServerPeer::Reply> PurchaseRoad::OnEventLog(const wire::ClientFrame& frame) {
    wire::Reader r(frame.payload);
    EventLog log;
    // The values carry no count and run to the end of the payload: 9 bytes are the kind and two
    // values, while 10 leave one byte over and the frame counts as malformed.
    log.kind = r.u8();
    while (!r.failed() && r.remaining() >= 4) log.values.push_back(r.i32());
    std::lock_guard lock(mutex_);
    if (r.failed() || r.remaining() != 0) {
        ++malformed_;
        if (log_) log_("purchase road: (2,22) refused: cut short");
    } else {
        if (log_)
            log_(fmt::format("purchase road: (2,22) taken: kind {} values {}", log.kind, fmt::join(log.values, " ")));
        eventLogs_.push_back(std::move(log));
    }
    return {};
}

int PurchaseRoad::CreditRequests() const {
    std::lock_guard lock(mutex_);
    return creditRequests_;
}

std::vector<PurchaseRoad::StatusLog> PurchaseRoad::StatusLogs() const {
    std::lock_guard lock(mutex_);
    return statusLogs_;
}

std::vector<PurchaseRoad::EventLog> PurchaseRoad::EventLogs() const {
    std::lock_guard lock(mutex_);
    return eventLogs_;
}

int PurchaseRoad::MalformedLogs() const {
    std::lock_guard lock(mutex_);
    return malformed_;
}

}  // namespace peers
