/*
 * Stores finish actions under ids that count up, and runs a snapshot of them so that handlers may
 * add, remove or clear actions during the run.
 */
#include "engine/widgets/TweenHandlers.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <exception>

namespace engine {

FinishedHandlers::Id FinishedHandlers::set(std::function<void()> action) {
    clear();
    return add(std::move(action), true);
}

FinishedHandlers::Id FinishedHandlers::add(std::function<void()> action, bool oneShot) {
    const Id id = nextId_++;
    actions_.push_back({id, std::move(action), oneShot});
    return id;
}

bool FinishedHandlers::contains(Id id) const {
    return std::any_of(actions_.begin(), actions_.end(), [id](const Action& a) { return a.id == id; });
}

bool FinishedHandlers::remove(Id id) {
    return std::erase_if(actions_, [id](const Action& a) { return a.id == id; }) > 0;
}

void FinishedHandlers::clear() {
    delegates.clear();
    actions_.clear();
}

void FinishedHandlers::execute(std::string_view sender) {
    // An action removed by an earlier handler is still called in this run, and one added waits for
    // the next.
    const std::vector<Action> run = actions_;
    std::erase_if(actions_, [](const Action& a) { return a.oneShot; });
    for (const Action& a : run) {
        // Calling an empty std::function would throw and be logged as a failure.
        if (!a.run) continue;
        try {
            a.run();
        } catch (const std::exception& e) {
            logf(LogLevel::Error, sender, "finished handler failed: {}", e.what());
        } catch (...) {
            log(LogLevel::Error, sender, "finished handler failed");
        }
    }
    // The delegates are read only now, so an action that calls set() or clear() also drops them
    // from this run.
    assets::execute(delegates);
}

}  // namespace engine
