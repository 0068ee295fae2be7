#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/widgets/PointerHandler.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class SceneObject;

// A multicast slot of plain functions: `=` replaces every handler, `+=` adds one, clear() drops them all.
// Calling it runs the handlers it held when the call began, so a handler may change the slot.
template <class... Args>
class ListenerSlot {
public:
    using Fn = std::function<void(Args...)>;

    ListenerSlot() = default;
    // A copy (an instantiated object's listener) copies the handlers themselves, as a list of them would be copied:
    // references they hold into the copied subtree are then pointed at the copies.
    ListenerSlot(const ListenerSlot& other) : fns_(copyOf(other.fns_)) {}
    ListenerSlot& operator=(const ListenerSlot& other) {
        if (this != &other) fns_ = copyOf(other.fns_);
        return *this;
    }
    ListenerSlot(ListenerSlot&&) noexcept = default;
    ListenerSlot& operator=(ListenerSlot&&) noexcept = default;

    ListenerSlot& operator=(Fn fn) {
        if (!fn) {
            fns_.reset();
            return *this;
        }
        auto next = std::make_shared<std::vector<Fn>>();
        next->push_back(std::move(fn));
        fns_ = std::move(next);
        return *this;
    }
    ListenerSlot& operator+=(Fn fn) {
        if (!fn) return *this;
        auto next = fns_ ? std::make_shared<std::vector<Fn>>(*fns_) : std::make_shared<std::vector<Fn>>();
        next->push_back(std::move(fn));
        fns_ = std::move(next);
        return *this;
    }
    void clear() { fns_.reset(); }
    bool empty() const { return !fns_ || fns_->empty(); }
    std::size_t size() const { return fns_ ? fns_->size() : 0; }

    // The functions set when the call began all run, even if one of them sets the slot anew: the list is never
    // changed in place, so the call holds on to the one it started with (a drag calls every frame, without copying).
    void operator()(Args... args) const {
        if (!fns_) return;
        const std::shared_ptr<const std::vector<Fn>> held = fns_;
        for (const Fn& f : *held) f(args...);
    }

private:
    static std::shared_ptr<const std::vector<Fn>> copyOf(const std::shared_ptr<const std::vector<Fn>>& fns) {
        if (!fns) return nullptr;
        return std::make_shared<std::vector<Fn>>(*fns);
    }

    std::shared_ptr<const std::vector<Fn>> fns_;
};

// Code-side pointer handlers of one object, each told which object it is on.
class EventListener : public Component, public PointerHandler {
    ENGINE_COMPONENT(EventListener, Component)

public:
    // The object's listener, added when it has none.
    static EventListener& get(SceneObject& object);
    static EventListener& get(SceneObject* object) { return get(*object); }

    ListenerSlot<SceneObject*> onClick;
    ListenerSlot<SceneObject*> onDoubleClick;
    ListenerSlot<SceneObject*, bool> onPress;
    ListenerSlot<SceneObject*, Vec2> onDrag;
    ListenerSlot<SceneObject*> onDragStart;
    ListenerSlot<SceneObject*> onDragEnd;
    ListenerSlot<SceneObject*, SceneObject*> onDragOver;
    ListenerSlot<SceneObject*, SceneObject*> onDragOut;
    ListenerSlot<SceneObject*, SceneObject*> onDrop;
    ListenerSlot<SceneObject*> onLongPress;
    ListenerSlot<SceneObject*, bool> onSelect;

    void onPointerPress(bool pressed) override { onPress(self(), pressed); }
    void onPointerClick() override { onClick(self()); }
    void onPointerDoubleClick() override { onDoubleClick(self()); }
    void onPointerLongPress() override { onLongPress(self()); }
    void onPointerDragStart() override { onDragStart(self()); }
    void onPointerDrag(Vec2 delta) override { onDrag(self(), delta); }
    void onPointerDragEnd() override { onDragEnd(self()); }
    void onPointerDragOver(SceneObject* dragged) override { onDragOver(self(), dragged); }
    void onPointerDragOut(SceneObject* dragged) override { onDragOut(self(), dragged); }
    void onPointerDrop(SceneObject* dragged) override { onDrop(self(), dragged); }
    void onPointerSelect(bool selected) override { onSelect(self(), selected); }

private:
    SceneObject* self() { return &object(); }
};

}  // namespace engine
