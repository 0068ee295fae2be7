/*
 * Adds up points per account and server group until they are taken, with each call under one
 * mutex.
 */
#include "support/billing/Ledger.h"

namespace peers {

void Ledger::Credit(const std::string& account, int serverGroup, std::uint32_t point) {
    std::lock_guard lock(mutex_);
    entries_[{account, serverGroup}].pending += point;
    ++credits_;
}

// Credits of 100 and 50 come back as 150 with first true; a second call gives 0, and a later
// credit gives first false.
Ledger::Taken Ledger::Take(const std::string& account, int serverGroup) {
    std::lock_guard lock(mutex_);
    const auto it = entries_.find({account, serverGroup});
    // An empty take leaves everTaken unset, so it does not use up "first".
    if (it == entries_.end() || it->second.pending == 0) return {};
    Taken taken{it->second.pending, !it->second.everTaken};
    it->second.pending = 0;
    it->second.everTaken = true;
    return taken;
}

std::uint32_t Ledger::Pending(const std::string& account, int serverGroup) const {
    std::lock_guard lock(mutex_);
    const auto it = entries_.find({account, serverGroup});
    return it == entries_.end() ? 0 : it->second.pending;
}

int Ledger::Credits() const {
    std::lock_guard lock(mutex_);
    return credits_;
}

}  // namespace peers
