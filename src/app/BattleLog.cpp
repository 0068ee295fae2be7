/*
 * Turns battle events into stored entries and reads them back as lists, counts, a digest or text.
 * BattleLog::record stamps an event with the current frame and moves it into the attached sink,
 * whose vector keeps arrival order. The sink's readers walk that vector from the front and leave
 * it unchanged, so the order of appends shapes both digest and dump.
 */
#include "app/BattleLog.h"

#include "engine/runtime/Engine.h"

#include <fmt/format.h>
#include <bit>

namespace BattleLog_cpp {

constexpr std::uint64_t kFnvOffset = 1469598103934665603ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

// Takes the eight bytes lowest first by shifting, so the result does not depend on the machine's
// byte order. 0x0102 feeds 0x02, 0x01 and then six zeros, and each zero still multiplies the hash.
void mix(std::uint64_t& hash, std::uint64_t value) {
    for (int i = 0; i < 8; ++i) {
        hash ^= (value >> (8 * i)) & 0xFFu;
        hash *= kFnvPrime;
    }
}

// An empty name matches every entry of the kind, so entries whose own name is empty cannot be
// singled out.
bool matches(const BattleLogEntry& entry, BattleLogKind kind, std::string_view name) {
    return entry.kind == kind && (name.empty() || entry.name == name);
}

}  // namespace BattleLog_cpp

std::string_view battleLogKindName(BattleLogKind kind) {
    switch (kind) {
        case BattleLogKind::BattlePhase: return "BattlePhase";
        case BattleLogKind::CharPhase: return "CharPhase";
        case BattleLogKind::ScreenPort: return "ScreenPort";
        case BattleLogKind::ModelPlay: return "ModelPlay";
        case BattleLogKind::Dash: return "Dash";
        case BattleLogKind::Pause: return "Pause";
        case BattleLogKind::Sound: return "Sound";
        case BattleLogKind::Music: return "Music";
        case BattleLogKind::Effect: return "Effect";
        case BattleLogKind::Preload: return "Preload";
        case BattleLogKind::Packet: return "Packet";
        case BattleLogKind::Call: return "Call";
    }
    // Reached only by a value that is none of the enumerators, such as one cast from an integer.
    return "?";
}

void BattleLog::record(BattleLogKind kind, std::string_view name, std::initializer_list<double> numbers) {
    BattleLogEntry entry;
    entry.frame = engine::hasEngine() ? engine::clock().frameCount() : 0;
    entry.kind = kind;
    entry.name = std::string(name);
    entry.numbers.assign(numbers.begin(), numbers.end());
    // sink_ is not null here: add, the only caller, tests it first.
    sink_->append(std::move(entry));
}

std::vector<BattleLogEntry> BattleLogSink::ofKind(BattleLogKind kind, std::string_view name) const {
    std::vector<BattleLogEntry> out;
    for (const auto& entry : entries_)
        if (BattleLog_cpp::matches(entry, kind, name)) out.push_back(entry);
    return out;
}

std::size_t BattleLogSink::count(BattleLogKind kind, std::string_view name) const {
    std::size_t n = 0;
    for (const auto& entry : entries_)
        if (BattleLog_cpp::matches(entry, kind, name)) ++n;
    return n;
}

std::uint64_t BattleLogSink::digest() const {
    std::uint64_t hash = BattleLog_cpp::kFnvOffset;
    for (const auto& entry : entries_) {
        BattleLog_cpp::mix(hash, static_cast<std::uint64_t>(entry.frame));
        BattleLog_cpp::mix(hash, static_cast<std::uint64_t>(entry.kind));
        // The lengths keep ("ab", {}) apart from ("a", {'b'}).
        BattleLog_cpp::mix(hash, entry.name.size());
        // Without the unsigned cast a negative char would be sign-extended, and byte 0xE9 would
        // enter as 0xFFFFFFFFFFFFFFE9.
        for (char c : entry.name) BattleLog_cpp::mix(hash, static_cast<unsigned char>(c));
        BattleLog_cpp::mix(hash, entry.numbers.size());
        // +0.0 for -0.0, so that a sign nobody sees does not change the digest.
        for (double n : entry.numbers) BattleLog_cpp::mix(hash, std::bit_cast<std::uint64_t>(n + 0.0));
    }
    return hash;
}

std::string BattleLogSink::dump() const {
    std::string out;
    for (const auto& entry : entries_) {
        // An empty name leaves two spaces between the kind and the first number.
        out += fmt::format("{} {} {}", entry.frame, battleLogKindName(entry.kind), entry.name);
        for (double n : entry.numbers) out += fmt::format(" {}", n);
        out += '\n';
    }
    return out;
}
