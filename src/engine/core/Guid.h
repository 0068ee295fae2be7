#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// 16 bytes, written in order as lower-case hex "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx".
struct Guid {
    std::array<std::uint8_t, 16> bytes{};

    bool isEmpty() const;
    std::string toString() const;
    // Accepts the 8-4-4-4-12 form in either case, optionally in braces; nullopt for anything else.
    static std::optional<Guid> parse(std::string_view text);

    friend bool operator==(const Guid&, const Guid&) = default;
    friend auto operator<=>(const Guid&, const Guid&) = default;
};

class GuidSource {
public:
    virtual ~GuidSource() = default;
    virtual Guid next() = 0;
};

// Deterministic: the n-th GUID holds n, big-endian, in its last eight bytes, starting from `first`
// ("00000000-0000-0000-0000-000000000001" by default).
class CounterGuidSource final : public GuidSource {
public:
    explicit CounterGuidSource(std::uint64_t first = 1) : next_(first) {}
    Guid next() override;
    void reset(std::uint64_t first = 1) { next_ = first; }

private:
    std::uint64_t next_;
};

// Version-4 GUIDs from the operating system's random device, for the real app.
class RandomGuidSource final : public GuidSource {
public:
    RandomGuidSource();
    ~RandomGuidSource() override;
    Guid next() override;

private:
    struct Device;
    std::unique_ptr<Device> device_;
};

// A GUID from the engine's current source (a counter in tests). Defined by the runtime.
Guid newGuid();

}  // namespace engine

template <>
struct std::hash<engine::Guid> {
    std::size_t operator()(const engine::Guid& g) const noexcept {
        std::uint64_t h = 1469598103934665603ULL;
        for (std::uint8_t b : g.bytes) h = (h ^ b) * 1099511628211ULL;
        return static_cast<std::size_t>(h);
    }
};
