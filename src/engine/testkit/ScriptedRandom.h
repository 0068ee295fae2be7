#pragma once

#include "engine/core/Random.h"

#include <cstddef>
#include <deque>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace engine::testkit {

// A RandomSource that returns the results a test queued, in order, one per call, whatever the operation.
//
// A queued value is the result itself, not a raw draw: queue 3 to make next(0, 6) return 3, and 0.25 to make
// value() or nextDouble() return 0.25, or 7.5 for range(5.0f, 10.0f). The integer calls (next, range(int, int))
// need a whole number.
//
// The test fails (ADD_FAILURE, non-fatal) when the next value is not whole for an integer call, lies outside the
// call's range, or when the queue is empty; the call then returns the lowest valid value (the range's minimum,
// 0 for nextDouble and value). Every call is recorded with its arguments and what it returned.
class ScriptedRandom final : public RandomSource {
public:
    struct Call {
        std::string op;            // "next", "nextDouble", "value" or "range"
        std::vector<double> args;  // as passed: next(5) has {5}, next() has {}
        double result = 0.0;       // what the call returned

        friend bool operator==(const Call&, const Call&) = default;
    };

    ScriptedRandom() = default;
    ScriptedRandom(std::initializer_list<double> values) { push(values); }

    void push(double value) { queue_.push_back(value); }
    void push(std::initializer_list<double> values) { queue_.insert(queue_.end(), values.begin(), values.end()); }
    std::size_t remaining() const { return queue_.size(); }

    const std::vector<Call>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }

    double nextDouble() override;
    int next(int minInclusive, int maxExclusive) override;
    int next(int maxExclusive) override;
    int next() override;
    float value() override;
    float range(float minInclusive, float maxInclusive) override;
    int range(int minInclusive, int maxExclusive) override;

private:
    // The next queued value, or a test failure when nothing is queued.
    std::optional<double> pop(const std::string& call);
    int takeInt(const char* op, std::vector<double> args, int minInclusive, int maxExclusive);
    double takeReal(const char* op, std::vector<double> args, double low, double high, bool highIncluded, bool asFloat);

    std::deque<double> queue_;
    std::vector<Call> calls_;
};

}  // namespace engine::testkit
