/*
 * Keeps functions and delegates in one ordered list and runs them in a way that lets handlers
 * change, rerun or destroy that list. Entries sit behind shared pointers: execute copies the
 * pointers into a snapshot for its nesting depth, walks that, and afterwards removes finished
 * entries from the live list by id. The state of the runs lives in a shared Runs block, which the
 * destructor marks so that a run under way knows to stop.
 */
#include "engine/assets/DelegateList.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <exception>

namespace engine::assets {

namespace {

constexpr std::string_view kDelegateListSender = "DelegateList";

bool isFunction(const DelegateList::Entry& e) { return static_cast<bool>(e.call); }

// A function entry is never dead, as it has no target to check.
bool dead(const DelegateList::Entry& e) { return !isFunction(e) && !e.delegate.isValid(); }

}  // namespace

struct DelegateList::Runs {
    bool alive = true;
    std::size_t depth = 0;
    std::vector<Entries> snapshots;
};

// Copies the entries themselves, not just the pointers, so that retargeting a delegate in one list
// leaves the other alone.
DelegateList::Entries DelegateList::copyOf(const Entries& entries) {
    Entries copy;
    copy.reserve(entries.size());
    for (const std::shared_ptr<Entry>& e : entries) copy.push_back(std::make_shared<Entry>(*e));
    return copy;
}

DelegateList::DelegateList(std::initializer_list<Delegate> delegates) {
    for (const Delegate& d : delegates) add(d);
}

DelegateList::Id DelegateList::nextId() {
    // Main thread only, like every list; ids never repeat within a process.
    static Id next = 0;
    // The first id is 1, which leaves 0 free to mean "no entry" or "give me an id".
    return ++next;
}

DelegateList::Id DelegateList::append(Entry entry) {
    if (entry.id == 0) entry.id = nextId();
    const Id id = entry.id;
    entries_.push_back(std::make_shared<Entry>(std::move(entry)));
    return id;
}

DelegateList::Id DelegateList::add(std::function<void()> call, bool oneShot) {
    if (!call) return 0;
    return append({{}, std::move(call), 0, oneShot});
}

// Takes a delegate that is not bound yet; if it is still not valid at the next execute, it is
// dropped there.
DelegateList::Id DelegateList::add(Delegate delegate, bool oneShot) {
    return append({std::move(delegate), {}, 0, oneShot});
}

DelegateList::Id DelegateList::addOnce(Delegate delegate, bool oneShot) {
    for (const std::shared_ptr<Entry>& e : entries_) {
        // The entry already present keeps its own oneShot; the one passed in is ignored.
        if (!isFunction(*e) && e->delegate == delegate) return e->id;
    }
    return add(std::move(delegate), oneShot);
}

DelegateList::Id DelegateList::addOnce(Id id, std::function<void()> call, bool oneShot) {
    if (!call) return 0;
    // An id of 0 matches nothing by rule, so such a call always appends and gets a new id.
    if (id != 0 && contains(id)) return id;
    return append({{}, std::move(call), id, oneShot});
}

DelegateList::Id DelegateList::set(std::function<void()> call, bool oneShot) {
    // Clears first, so an empty function leaves the list empty and returns 0.
    entries_.clear();
    return add(std::move(call), oneShot);
}

DelegateList::Id DelegateList::set(Delegate delegate, bool oneShot) {
    entries_.clear();
    return add(std::move(delegate), oneShot);
}

bool DelegateList::contains(Id id) const {
    return std::any_of(entries_.begin(), entries_.end(), [id](const auto& e) { return e->id == id; });
}

bool DelegateList::contains(const Delegate& delegate) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const auto& e) { return !isFunction(*e) && e->delegate == delegate; });
}

bool DelegateList::remove(Id id) {
    return std::erase_if(entries_, [id](const auto& e) { return e->id == id; }) > 0;
}

bool DelegateList::remove(const Delegate& delegate) {
    return std::erase_if(entries_, [&](const auto& e) { return !isFunction(*e) && e->delegate == delegate; }) > 0;
}

void DelegateList::resizeForLoader(std::size_t count) {
    if (count < entries_.size()) entries_.resize(count);
    while (entries_.size() < count) entries_.push_back(std::make_shared<Entry>());
    for (const std::shared_ptr<Entry>& e : entries_) {
        // Entries made by the loader need ids too, since execute removes finished entries by id.
        if (e->id == 0) e->id = nextId();
    }
}

DelegateList::~DelegateList() {
    if (runs_) runs_->alive = false;
}

int DelegateList::execute(SceneObject* object) {
    std::erase_if(entries_, [](const std::shared_ptr<Entry>& e) { return dead(*e); });
    if (entries_.empty()) return 0;
    if (!runs_) runs_ = std::make_shared<Runs>();
    // Held here so that a handler destroying the list leaves this run its snapshot and the news.
    const std::shared_ptr<Runs> runs = runs_;
    // The outermost run gets depth 0, a run started by one of its handlers gets 1, and so on.
    const std::size_t depth = runs->depth++;
    if (runs->snapshots.size() <= depth) runs->snapshots.emplace_back();
    runs->snapshots[depth].assign(entries_.begin(), entries_.end());
    // A handler may run this list again, which takes the next depth's snapshot (and may move this one's holder).
    struct Unwind {
        Runs& runs;
        std::size_t depth;
        // Runs on each way out, the early return included. It touches only the Runs block, which
        // the local pointer keeps alive even when the list is gone.
        ~Unwind() {
            runs.snapshots[depth].clear();
            --runs.depth;
        }
    } unwind{*runs, depth};

    std::vector<Id> done;
    int ran = 0;
    // Looks the snapshot up by index each time, because a nested run may grow the outer vector and
    // move it.
    for (std::size_t i = 0; i < runs->snapshots[depth].size(); ++i) {
        const Entry& e = *runs->snapshots[depth][i];
        if (dead(e)) {
            done.push_back(e.id);
            continue;
        }
        try {
            if (isFunction(e)) {
                e.call();
                ++ran;
            } else if (e.delegate.execute(object)) {
                ++ran;
            }
        } catch (const std::exception& ex) {
            logf(LogLevel::Error, kDelegateListSender, "a handler failed: {}", ex.what());
        } catch (...) {
            log(LogLevel::Error, kDelegateListSender, "a handler failed");
        }
        // Must come before anything that touches entries_, which no longer exists once the list is
        // destroyed.
        if (!runs->alive) return ran;
        // Reached after a failed handler as well, so a one-shot entry gets one try, not one
        // success.
        if (e.oneShot) done.push_back(e.id);
    }
    if (!done.empty()) {
        std::erase_if(entries_, [&](const std::shared_ptr<Entry>& e) {
            return dead(*e) || std::find(done.begin(), done.end(), e->id) != done.end();
        });
    }
    return ran;
}

}  // namespace engine::assets
