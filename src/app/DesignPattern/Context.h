#pragma once

#include <memory>
#include <stdexcept>
#include <utility>

namespace Quillmoss::DesignPattern {

class Context;

// One state of a Context; it may replace itself through Context::State.
class IState {
public:
    virtual ~IState() = default;
    virtual void Handle(Context& context) = 0;
};

// Hands requests to an exchangeable state.
class Context {
public:
    Context() = default;
    explicit Context(std::shared_ptr<IState> state) : state(std::move(state)) {}

    const std::shared_ptr<IState>& State() const { return state; }
    void State(std::shared_ptr<IState> newState) { state = std::move(newState); }

    // A context without a state refuses the request with std::logic_error.
    void Request() {
        // Held here, so that a state which replaces itself lives until its Handle returns.
        const std::shared_ptr<IState> current = state;
        if (!current) throw std::logic_error("Context::Request without a state");
        current->Handle(*this);
    }

private:
    std::shared_ptr<IState> state;
};

}  // namespace Quillmoss::DesignPattern
