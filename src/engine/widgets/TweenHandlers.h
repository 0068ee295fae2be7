#pragma once

#include "engine/assets/Delegate.h"
#include "engine/core/Fields.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace engine {

// The "finished" handlers of the tween components and the animation runner: the delegates a layout authors
// (target, method, argument) and the actions code adds, each of which may be one-shot. Authored in layouts as a
// list of delegates.
class FinishedHandlers {
public:
    using Id = std::uint64_t;

    // Replaces every handler, authored ones included, with one that runs once.
    Id set(std::function<void()> action);
    Id add(std::function<void()> action, bool oneShot = false);
    bool contains(Id id) const;
    bool remove(Id id);
    void clear();
    bool empty() const { return delegates.empty() && actions_.empty(); }

    // Runs the actions, then the delegates. One-shot actions leave the list first, so that a handler may set
    // the handlers of the next run; delegates whose target died are dropped. Exceptions are logged with `sender`.
    void execute(std::string_view sender);

    std::vector<assets::Delegate> delegates;

private:
    struct Action {
        Id id = 0;
        std::function<void()> run;
        bool oneShot = false;
    };

    std::vector<Action> actions_;
    Id nextId_ = 1;
};

template <>
struct FieldTraits<FinishedHandlers> {
    static const FieldType& type() {
        static const FieldType t = [] {
            FieldType f;
            f.kind = FieldKind::Array;
            f.element = &FieldTraits<assets::Delegate>::type();
            f.size = [](const void* v) { return static_cast<const FinishedHandlers*>(v)->delegates.size(); };
            f.resize = [](void* v, std::size_t n) { static_cast<FinishedHandlers*>(v)->delegates.resize(n); };
            f.at = [](void* v, std::size_t i) -> void* { return &static_cast<FinishedHandlers*>(v)->delegates[i]; };
            return f;
        }();
        return t;
    }
};

}  // namespace engine
