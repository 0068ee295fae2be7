#pragma once

namespace engine {

// Hands out a work list kept between calls (`shared`, with its `busy` flag, both thread-local at the caller), so
// that the common call allocates nothing; a call made from inside another one that holds the list (a hit test
// started by a collider's own test) gets an empty list of its own instead of writing into the outer one's.
template <class T>
class ScratchClaim {
public:
    ScratchClaim(T& shared, bool& busy) : shared_(shared), busy_(busy), mine_(!busy) { busy = true; }
    ~ScratchClaim() {
        if (mine_) busy_ = false;
    }
    ScratchClaim(const ScratchClaim&) = delete;
    ScratchClaim& operator=(const ScratchClaim&) = delete;

    T& get() { return mine_ ? shared_ : own_; }

private:
    T& shared_;
    bool& busy_;
    bool mine_;
    T own_;
};

}  // namespace engine
