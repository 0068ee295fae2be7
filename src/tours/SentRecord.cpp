/*
 * Keeps the two kinds of each reported request in one shared list, filled through a global hook
 * between Start and Stop.
 */
#include "tours/SentRecord.h"

#include "net/SentHook.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace tours {

namespace {

std::vector<std::pair<int, int>>& sent() {
    static std::vector<std::pair<int, int>> record;
    return record;
}

void onSent(std::uint8_t mainKind, std::uint8_t subKind) { sent().emplace_back(mainKind, subKind); }

}  // namespace

void SentRecord::Start() {
    sent().clear();
    gOnRequestSent = &onSent;
}

// The list stays, so Sent still answers until the next Start clears it.
void SentRecord::Stop() { gOnRequestSent = nullptr; }

bool SentRecord::Sent(int mainKind, int subKind) {
    return std::find(sent().begin(), sent().end(), std::pair(mainKind, subKind)) != sent().end();
}

}  // namespace tours
