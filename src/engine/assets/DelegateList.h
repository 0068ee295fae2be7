#pragma once

#include "engine/assets/Delegate.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine::assets {

// A handler list of buttons, triggers, tweens, sliders and pop-ups. An entry is either a function (known by
// the id add() gives back, or one the caller chose) or a Delegate (known by its target and method); either may be
// one-shot. Lists are values: a caller can take over a trigger's click list and run it later.
//
// In layouts a list is written as an array of delegates, the same as std::vector<Delegate>.
class DelegateList {
public:
    using Id = std::uint64_t;

    struct Entry {
        Delegate delegate;
        std::function<void()> call;  // set for function entries
        Id id = 0;
        bool oneShot = false;
    };

    DelegateList() = default;
    DelegateList(std::initializer_list<Delegate> delegates);
    // A copy or a move takes the entries only: a run of the source stays tied to the source. A copy owns entries of
    // its own (a copied tree's delegates are retargeted in place).
    DelegateList(const DelegateList& other) : entries_(copyOf(other.entries_)) {}
    DelegateList(DelegateList&& other) noexcept : entries_(std::move(other.entries_)) {}
    DelegateList& operator=(const DelegateList& other) {
        if (this != &other) entries_ = copyOf(other.entries_);
        return *this;
    }
    DelegateList& operator=(DelegateList&& other) noexcept {
        entries_ = std::move(other.entries_);
        return *this;
    }
    ~DelegateList();

    // Appends; returns the entry's id.
    Id add(std::function<void()> call, bool oneShot = false);
    Id add(Delegate delegate, bool oneShot = false);
    // Appends unless the list already holds that delegate (same target and method) or that id; returns the id of
    // the entry that is now in the list.
    Id addOnce(Delegate delegate, bool oneShot = false);
    Id addOnce(Id id, std::function<void()> call, bool oneShot = false);
    // Replaces every entry with this one.
    Id set(std::function<void()> call, bool oneShot = false);
    Id set(Delegate delegate, bool oneShot = false);

    bool contains(Id id) const;
    bool contains(const Delegate& delegate) const;
    // False when there was no such entry.
    bool remove(Id id);
    bool remove(const Delegate& delegate);
    void clear() { entries_.clear(); }

    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }

    // Runs every entry in order over a snapshot of the list, so that handlers may change the list. Entries whose target
    // is gone are skipped and dropped; one-shot entries are dropped after they ran. A handler that destroys the list
    // (its tween or button destroyed at once) ends the run there: the entries after it do not run. `object` goes to
    // delegate methods that take an object and were given no argument of their own. Returns how many ran. An exception
    // from a function entry is logged and the rest still run.
    int execute(SceneObject* object = nullptr);

    // For the layout loader, which sees the list as an array of delegates.
    void resizeForLoader(std::size_t count);
    Delegate* delegateAt(std::size_t index) { return &entries_[index]->delegate; }

private:
    // Each entry is held once; a run's snapshot shares it, so a run copies no handler and, after the first runs,
    // allocates nothing.
    using Entries = std::vector<std::shared_ptr<Entry>>;
    // The snapshots of the runs under way, one per nesting depth, kept between runs. Made by the first run and told
    // when the list goes, so that a run outliving its list stops.
    struct Runs;

    static Id nextId();
    static Entries copyOf(const Entries& entries);
    Id append(Entry entry);

    Entries entries_;
    std::shared_ptr<Runs> runs_;
};

}  // namespace engine::assets

namespace engine {
template <>
struct FieldTraits<assets::DelegateList> {
    static const FieldType& type() {
        static const FieldType t = [] {
            FieldType f;
            f.kind = FieldKind::Array;
            f.element = &FieldTraits<assets::Delegate>::type();
            f.size = [](const void* v) { return static_cast<const assets::DelegateList*>(v)->size(); };
            f.resize = [](void* v, std::size_t n) { static_cast<assets::DelegateList*>(v)->resizeForLoader(n); };
            f.at = [](void* v, std::size_t i) -> void* { return static_cast<assets::DelegateList*>(v)->delegateAt(i); };
            return f;
        }();
        return t;
    }
};
}  // namespace engine
