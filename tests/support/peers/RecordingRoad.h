#pragma once

#include <memory>
#include <mutex>

// What a scripted road of the game server shares with the test that drives it: one state, behind one lock, that
// its handlers change as they answer and record what they were asked. The handlers hold the shared part, so the
// road object itself may move once installed.
namespace peers {

template <class State>
class RecordingRoad {
public:
    // A copy of the state as it is now; Change runs under the road's lock.
    State Now() const {
        std::lock_guard lock(shared_->mutex);
        return shared_->state;
    }
    template <class F>
    void Change(F f) {
        std::lock_guard lock(shared_->mutex);
        f(shared_->state);
    }

protected:
    struct Shared {
        mutable std::mutex mutex;
        State state;
    };
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
};

}  // namespace peers
