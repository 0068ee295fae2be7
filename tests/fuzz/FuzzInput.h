#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

namespace fuzz {

// A fuzz input read front to back; past its end every byte reads 0 and every run is empty.
class Input {
public:
    explicit Input(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    bool done() const { return at_ >= bytes_.size(); }
    std::uint8_t next() { return at_ < bytes_.size() ? bytes_[at_++] : 0; }
    // The next n bytes, or as many as are left.
    std::span<const std::uint8_t> take(std::size_t n) {
        const auto out = bytes_.subspan(at_, std::min(n, bytes_.size() - at_));
        at_ += out.size();
        return out;
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

}  // namespace fuzz
