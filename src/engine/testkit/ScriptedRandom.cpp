/*
 * Answers random calls from a queue of doubles and records each call. The public overloads name
 * the operation, list its arguments and set the valid range; takeInt or takeReal then pops one
 * value, checks it and records the outcome. A failed check does not stop the test, so a call still
 * returns a value and leaves a record.
 */
#include "engine/testkit/ScriptedRandom.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <utility>

namespace engine::testkit {

namespace {

std::string describe(const char* op, const std::vector<double>& args) {
    return fmt::format("{}({})", op, fmt::join(args, ", "));
}

}  // namespace

std::optional<double> ScriptedRandom::pop(const std::string& call) {
    if (queue_.empty()) {
        ADD_FAILURE() << "ScriptedRandom: " << call << " called with nothing queued";
        return std::nullopt;
    }
    double v = queue_.front();
    queue_.pop_front();
    return v;
}

// An empty or reversed range accepts just its minimum: next(5, 5) and next(5, 2) both take a
// queued 5 and reject anything else.
int ScriptedRandom::takeInt(const char* op, std::vector<double> args, int minInclusive, int maxExclusive) {
    // An empty range has exactly one valid result, its minimum.
    int high = maxExclusive > minInclusive ? maxExclusive - 1 : minInclusive;
    // Stays the answer when nothing is queued or the value is rejected. A rejected value is used
    // up all the same, so the next call gets the one after it.
    int result = minInclusive;
    std::string call = describe(op, args);
    if (std::optional<double> queued = pop(call)) {
        double v = *queued;
        // NaN fails here because it is unequal to itself, and an infinity fails the range check
        // below, so the cast to int only sees values that fit.
        if (v != std::floor(v)) {
            ADD_FAILURE() << "ScriptedRandom: " << call << " needs a whole number, queued " << v;
        } else if (v < minInclusive || v > high) {
            ADD_FAILURE() << "ScriptedRandom: " << call << " queued " << v << " outside [" << minInclusive << ", "
                          << high << "]";
        } else {
            result = static_cast<int>(v);
        }
    }
    calls_.push_back({op, std::move(args), static_cast<double>(result)});
    return result;
}

double ScriptedRandom::takeReal(const char* op, std::vector<double> args, double low, double high, bool highIncluded,
                                bool asFloat) {
    double result = low;
    std::string call = describe(op, args);
    if (std::optional<double> queued = pop(call)) {
        double v = *queued;
        // The float calls check and record the float the caller will see, so range(0.1f, 0.2f) accepts 0.1.
        if (asFloat) v = static_cast<float>(v);
        // Written as a test for being inside, so that NaN is rejected too. Float bounds arrive
        // widened to double: 0.1f is about 0.1000000015, and a queued 0.1 would fall below it
        // without the rounding above.
        bool inside = v >= low && (highIncluded ? v <= high : v < high);
        if (!inside) {
            ADD_FAILURE() << "ScriptedRandom: " << call << " queued " << v << " outside [" << low << ", " << high
                          << (highIncluded ? "]" : ")");
        } else {
            result = v;
        }
    }
    calls_.push_back({op, std::move(args), result});
    return result;
}

double ScriptedRandom::nextDouble() { return takeReal("nextDouble", {}, 0.0, 1.0, false, false); }

int ScriptedRandom::next(int minInclusive, int maxExclusive) {
    return takeInt("next", {double(minInclusive), double(maxExclusive)}, minInclusive, maxExclusive);
}

int ScriptedRandom::next(int maxExclusive) { return takeInt("next", {double(maxExclusive)}, 0, maxExclusive); }

// The upper bound is exclusive, so the largest value accepted is 2147483646.
int ScriptedRandom::next() { return takeInt("next", {}, 0, 2147483647); }

float ScriptedRandom::value() { return static_cast<float>(takeReal("value", {}, 0.0, 1.0, true, true)); }

float ScriptedRandom::range(float minInclusive, float maxInclusive) {
    // Either order of bounds is a valid range; the result lies between them.
    double low = std::fmin(minInclusive, maxInclusive);
    double high = std::fmax(minInclusive, maxInclusive);
    // The record keeps the bounds as passed while the check uses the sorted ones: range(3.0f,
    // 1.0f) records {3, 1}, accepts 1 to 3 and falls back to 1.
    return static_cast<float>(takeReal("range", {double(minInclusive), double(maxInclusive)}, low, high, true, true));
}

int ScriptedRandom::range(int minInclusive, int maxExclusive) {
    return takeInt("range", {double(minInclusive), double(maxExclusive)}, minInclusive, maxExclusive);
}

}  // namespace engine::testkit
