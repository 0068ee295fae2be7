#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// What a battle did, in the order it did it, for tests and replays to compare. Only with a sink attached: without
// one every append returns at once and nothing is recorded or allocated, so the battle code calls it freely.
enum class BattleLogKind : std::uint8_t {
    BattlePhase,  // the battle-level phase changed: numbers {new phase, old phase}
    CharPhase,    // a fighter's phase changed: {model index, new phase, old phase}
    ScreenPort,   // a call into the battle screen (UIport_..., banners, timers): name, its arguments
    ModelPlay,    // a model animation started or ended: name "Play"/"End", {model index, action, time}
    Dash,         // a dash started or arrived: {model index, target stand, time}
    Pause,        // the battle paused or resumed: {1 on, 0 off}
    Sound,        // AudioSys sound: {sound id}
    Music,        // AudioSys music: {music id}
    Effect,       // EffectManager::PlayEft: name the effect, {model index}
    Preload,      // a model, motion or effect asked to preload: name, {id}
    Packet,       // a battle packet sent: {main, sub}
    Call,         // a forward call into a part of the battle that only stands in for now: name, its arguments
};

// The log line's kind name ("BattlePhase", ...).
std::string_view battleLogKindName(BattleLogKind kind);

struct BattleLogEntry {
    std::int64_t frame = 0;
    BattleLogKind kind = BattleLogKind::Call;
    std::string name;
    // Integers and single-precision values alike; both are held exactly.
    std::vector<double> numbers;

    bool operator==(const BattleLogEntry&) const = default;
};

// Where a battle's entries go. Attach one with BattleLog::attach; it stays the caller's.
class BattleLogSink {
public:
    const std::vector<BattleLogEntry>& entries() const { return entries_; }
    std::size_t size() const { return entries_.size(); }
    void clear() { entries_.clear(); }

    // The entries of one kind (and, when name is not empty, that name), in order.
    std::vector<BattleLogEntry> ofKind(BattleLogKind kind, std::string_view name = {}) const;
    // The number of entries of one kind (and name, when not empty).
    std::size_t count(BattleLogKind kind, std::string_view name = {}) const;
    // A 64-bit digest over every entry's frame, kind, name and numbers (their bit patterns), in order: two runs
    // that did the same things on the same frames have the same digest.
    std::uint64_t digest() const;
    // One line per entry ("frame kind name n1 n2 ..."), for a failing test to show.
    std::string dump() const;

    void append(BattleLogEntry entry) { entries_.push_back(std::move(entry)); }

private:
    std::vector<BattleLogEntry> entries_;
};

class BattleLog {
public:
    // Entries go to sink from now on (null: nowhere). The frame of an entry is the engine's frame count, or 0 when
    // no engine runs.
    static void attach(BattleLogSink* sink) { sink_ = sink; }
    static void detach() { sink_ = nullptr; }
    static bool on() { return sink_ != nullptr; }
    static BattleLogSink* sink() { return sink_; }

    static void add(BattleLogKind kind, std::string_view name, std::initializer_list<double> numbers = {}) {
        if (sink_ != nullptr) record(kind, name, numbers);
    }

    // The usual appends.
    static void battlePhase(int newPhase, int oldPhase) {
        add(BattleLogKind::BattlePhase, {}, {double(newPhase), double(oldPhase)});
    }
    static void charPhase(int idx, int newPhase, int oldPhase) {
        add(BattleLogKind::CharPhase, {}, {double(idx), double(newPhase), double(oldPhase)});
    }
    static void screen(std::string_view port, std::initializer_list<double> numbers = {}) {
        add(BattleLogKind::ScreenPort, port, numbers);
    }
    static void call(std::string_view what, std::initializer_list<double> numbers = {}) {
        add(BattleLogKind::Call, what, numbers);
    }

private:
    static void record(BattleLogKind kind, std::string_view name, std::initializer_list<double> numbers);

    inline static BattleLogSink* sink_ = nullptr;
};

// Attaches a sink for a scope and puts back the one before.
class BattleLogScope {
public:
    explicit BattleLogScope(BattleLogSink& sink) : previous_(BattleLog::sink()) { BattleLog::attach(&sink); }
    ~BattleLogScope() { BattleLog::attach(previous_); }
    BattleLogScope(const BattleLogScope&) = delete;
    BattleLogScope& operator=(const BattleLogScope&) = delete;

private:
    BattleLogSink* previous_;
};
