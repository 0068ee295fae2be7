#pragma once

#include "engine/text/Utf8Decode.h"

#include <atomic>
#include <bit>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine::text {

namespace detail {

// A reference-counted run of UTF-16 units; the units follow the header in the same allocation.
struct TextBlock {
    std::atomic<std::uint32_t> refs;
    std::uint32_t capacity;

    char16_t* chars() { return reinterpret_cast<char16_t*>(this + 1); }
    const char16_t* chars() const { return reinterpret_cast<const char16_t*>(this + 1); }
};

TextBlock* newTextBlock(std::size_t capacity);
inline void retainTextBlock(TextBlock* block) noexcept {
    if (block) block->refs.fetch_add(1, std::memory_order_relaxed);
}
void deleteTextBlock(TextBlock* block) noexcept;
// Drops n references at once (a pool gives up its hold with one operation). Inline: every text of a table runs it
// when the table is emptied.
inline void releaseTextBlock(TextBlock* block, std::uint32_t n = 1) noexcept {
    if (block && block->refs.fetch_sub(n, std::memory_order_acq_rel) == n) deleteTextBlock(block);
}

}  // namespace detail

// An immutable UTF-16 text in 16 bytes, for the many texts that are read once and kept (data tables): the
// characters live in a block shared with other texts made by the same TextPool, so a table of names costs a few
// allocations rather than one per name. Copies share the block; the block lives while any text in it does, so a
// text copied out of a table stays valid after the table is cleared.
class PooledText {
public:
    using value_type = char16_t;
    using const_iterator = const char16_t*;

    PooledText() noexcept = default;
    // A text of its own (one exact allocation). Not a template over everything that converts to a view: the
    // record codec counts a record's fields by initialising them from a type that converts to anything.
    PooledText(std::u16string_view text) : PooledText(ownCopy(text)) {}
    PooledText(const std::u16string& text) : PooledText(ownCopy(text)) {}
    PooledText(const char16_t* text) : PooledText(ownCopy(text ? std::u16string_view(text) : std::u16string_view())) {}

    PooledText(const PooledText& other) noexcept : block_(other.block_), offset_(other.offset_), size_(other.size_) {
        detail::retainTextBlock(block_);
    }
    PooledText(PooledText&& other) noexcept
        : block_(std::exchange(other.block_, nullptr)),
          offset_(std::exchange(other.offset_, 0)),
          size_(std::exchange(other.size_, 0)) {}
    PooledText& operator=(PooledText other) noexcept {
        swap(other);
        return *this;
    }
    ~PooledText() { detail::releaseTextBlock(block_); }

    void swap(PooledText& other) noexcept {
        std::swap(block_, other.block_);
        std::swap(offset_, other.offset_);
        std::swap(size_, other.size_);
    }

    const char16_t* data() const noexcept { return block_ ? block_->chars() + offset_ : u""; }
    std::size_t size() const noexcept { return size_; }
    std::size_t length() const noexcept { return size_; }
    bool empty() const noexcept { return size_ == 0; }
    const_iterator begin() const noexcept { return data(); }
    const_iterator end() const noexcept { return data() + size_; }
    char16_t operator[](std::size_t i) const noexcept { return data()[i]; }

    std::u16string_view view() const noexcept { return {data(), size_}; }
    operator std::u16string_view() const noexcept { return view(); }
    std::u16string str() const { return std::u16string(view()); }

    friend bool operator==(const PooledText& a, std::u16string_view b) noexcept { return a.view() == b; }
    friend std::strong_ordering operator<=>(const PooledText& a, std::u16string_view b) noexcept {
        return a.view() <=> b;
    }

private:
    friend class TextPool;

    // Adopts one reference to `block`.
    PooledText(detail::TextBlock* block, std::uint32_t offset, std::uint32_t size) noexcept
        : block_(block), offset_(offset), size_(size) {}
    static PooledText ownCopy(std::u16string_view text);

    detail::TextBlock* block_ = nullptr;
    std::uint32_t offset_ = 0;
    std::uint32_t size_ = 0;
};

inline void swap(PooledText& a, PooledText& b) noexcept { a.swap(b); }
// For test output: the text as UTF-8.
void PrintTo(const PooledText& text, std::ostream* os);

// Makes PooledTexts one after another into shared blocks. A block is sized from the caller's hint of how much text
// may still follow (what a buffer's remaining bytes could hold), up to a fixed maximum, so a short message gets a
// short block and a table large ones; a text too large for a block gets a block of its own. Not thread-safe; the
// texts it makes are (their counts are atomic).
class TextPool {
public:
    // Units of one shared block at most (64 KiB).
    static constexpr std::size_t kMaxBlockUnits = 32 * 1024;

    TextPool() = default;
    // A copy starts with no block of its own.
    TextPool(const TextPool&) noexcept {}
    TextPool& operator=(const TextPool&) noexcept { return *this; }
    ~TextPool() { release(); }

    PooledText make(std::u16string_view text, std::size_t hintUnits = 0);
    // Decodes; ill-formed input is converted leniently (U+FFFD), as the engine's other converters do. Inline for
    // the common case of a well-formed text that fits the current block (every text of a data table but a block's
    // first): a table load makes hundreds of thousands of them, and three calls each were a good part of it.
    PooledText fromUtf8(std::span<const std::uint8_t> utf8, std::size_t hintUnits = 0) {
        if (block_ && !utf8.empty() && block_->capacity - used_ >= utf8.size()) {
            char16_t* out = block_->chars() + used_;
            const char16_t* end = detail::decodeUtf8Checked(utf8.data(), utf8.size(), out);
            if (end && end != out) return handOut(static_cast<std::uint32_t>(end - out));
        }
        return fromUtf8Slow(utf8, hintUnits);
    }
    PooledText fromUtf16Le(std::span<const std::uint8_t> bytes, std::size_t hintUnits = 0) {
        const std::size_t units = bytes.size() / 2;
        if (block_ && units != 0 && bytes.size() % 2 == 0 && block_->capacity - used_ >= units) {
            char16_t* out = block_->chars() + used_;
            // Copied as they stand; a text with a surrogate in it takes the checking path, which also mends it.
            if constexpr (std::endian::native == std::endian::little) {
                std::memcpy(out, bytes.data(), 2 * units);
            } else {
                for (std::size_t i = 0; i < units; ++i)
                    out[i] = static_cast<char16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
            }
            bool surrogates = false;
            for (std::size_t i = 0; i < units; ++i) surrogates |= (out[i] & 0xF800) == 0xD800;
            if (!surrogates) return handOut(static_cast<std::uint32_t>(units));
        }
        return fromUtf16LeSlow(bytes, hintUnits);
    }

    // Lets go of the current block; the texts made from it keep it.
    void release() noexcept;

private:
    // Room for `units` units at the end of the current block, starting a new one when it is short; a large text
    // gets a block of its own, handed back in `own`.
    char16_t* room(std::size_t units, std::size_t hintUnits, detail::TextBlock*& own);
    PooledText commit(std::size_t units, detail::TextBlock* own);
    // The next `units` (> 0) of the current block, written already, as a text.
    PooledText handOut(std::uint32_t units) noexcept {
        PooledText text(block_, used_, units);
        used_ += units;
        ++handed_;
        return text;
    }
    PooledText fromUtf8Slow(std::span<const std::uint8_t> utf8, std::size_t hintUnits);
    PooledText fromUtf16LeSlow(std::span<const std::uint8_t> bytes, std::size_t hintUnits);

    detail::TextBlock* block_ = nullptr;
    std::uint32_t used_ = 0;
    // The texts made from block_. The pool holds kHold references to its block and hands them out by counting,
    // without touching the atomic count per text; giving the block up returns those not handed out.
    std::uint32_t handed_ = 0;
};

}  // namespace engine::text

template <>
struct std::hash<engine::text::PooledText> {
    std::size_t operator()(const engine::text::PooledText& text) const noexcept {
        return std::hash<std::u16string_view>{}(text.view());
    }
};
