#pragma once

#include "engine/l2d/Model.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine::l2d {

// What a motion queue plays: a motion or an expression. Times are milliseconds of the user clock.
class Playable {
public:
    virtual ~Playable() = default;
    float fadeInMs() const { return fadeIn_; }
    float fadeOutMs() const { return fadeOut_; }
    // Applies the state `elapsedMs` after the entry's start with the entry's weight.
    virtual void apply(Model& model, float elapsedMs, float weight) const = 0;
    // Whether an entry started at 0 has ended by itself at `elapsedMs` (loops and expressions never do).
    virtual bool endsAt(float elapsedMs, bool loop) const = 0;
    // Whether entries started now loop, and over how long.
    virtual bool loops() const { return false; }
    virtual float durationMs() const { return 0.0f; }

protected:
    float fadeIn_ = 0.0f;
    float fadeOut_ = 0.0f;
};

class Motion : public Playable {
public:
    // Throws FormatError.
    static std::shared_ptr<Motion> load(std::span<const std::uint8_t> bytes);
    static std::shared_ptr<Motion> load(std::string_view text);

    float durationMs() const override { return duration_; }
    bool loops() const override { return loop_; }
    // Taken by the entries started afterwards.
    void setLoop(bool loop) { loop_ = loop; }

    void apply(Model& model, float elapsedMs, float weight) const override;
    bool endsAt(float elapsedMs, bool loop) const override;

private:
    struct Curve {
        bool part = false;
        bool step = false;
        std::string id;
        std::vector<float> times;
        std::vector<float> values;
        float valueAt(float t) const;
    };
    std::vector<Curve> curves_;
    float duration_ = 0.0f;
    bool loop_ = false;
};

class Expression : public Playable {
public:
    enum class Calc : std::uint8_t { Add, Multiply, Set };

    static std::shared_ptr<Expression> load(std::span<const std::uint8_t> bytes);
    static std::shared_ptr<Expression> load(std::string_view text);

    void apply(Model& model, float elapsedMs, float weight) const override;
    bool endsAt(float, bool) const override { return false; }

private:
    struct Item {
        std::string id;
        float value = 0.0f;
        Calc calc = Calc::Add;
    };
    std::vector<Item> items_;
};

// Entries fade in when started and out when replaced; weights are sin-eased fade-in × fade-out progress.
// Every call reads the user clock when it is made.
class MotionQueue {
public:
    using Entry = std::uint64_t;

    // Fades out every running entry from now; the new entry's number (from 1, one more each start).
    Entry start(std::shared_ptr<const Playable> playable);
    bool isFinished() const;
    // An entry that has ended, or was never started, reads finished.
    bool isFinished(Entry entry) const;
    // Drops the ended entries and applies the rest in start order.
    void apply(Model& model);
    void stopAll();
    // Room for this many entries running at once (the fading ones included), made now rather than at a start.
    void reserve(std::size_t entries) { running_.reserve(entries); }

    // The weight an entry has now (0 for a finished one), for tests and diagnostics.
    float weight(Entry entry) const;

private:
    struct Running {
        Entry no = 0;
        std::shared_ptr<const Playable> playable;
        std::int64_t start = 0;
        std::int64_t fadeEnd = 0;
        bool fadingOut = false;
        bool loop = false;
    };
    bool ended(const Running& r, std::int64_t now) const;
    float weightOf(const Running& r, std::int64_t now) const;

    std::vector<Running> running_;
    Entry last_ = 0;
};

}  // namespace engine::l2d
