#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

// The points bought and not yet handed to the game, by account and server group: the billing peer and the
// payment fakes credit it, the game peer's crediting request (14,21) takes from it. Thread-safe.
namespace peers {

class Ledger {
public:
    struct Taken {
        std::uint32_t point = 0;  // 0 when nothing was pending
        bool first = false;       // the account's first credited purchase on that server group
    };

    void Credit(const std::string& account, int serverGroup, std::uint32_t point);
    // Everything pending, at once.
    Taken Take(const std::string& account, int serverGroup);
    std::uint32_t Pending(const std::string& account, int serverGroup) const;
    int Credits() const;

private:
    struct Entry {
        std::uint32_t pending = 0;
        bool everTaken = false;
    };
    mutable std::mutex mutex_;
    std::map<std::pair<std::string, int>, Entry> entries_;
    int credits_ = 0;
};

}  // namespace peers
