#include "engine/text/PooledText.h"

#include "engine/text/Utf.h"
#include "engine/text/Utf8Decode.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <ostream>
#include <stdexcept>

namespace engine::text {

namespace detail {

TextBlock* newTextBlock(std::size_t capacity) {
    if (capacity > UINT32_MAX) throw std::length_error("text block too large");
    void* memory = ::operator new(sizeof(TextBlock) + capacity * sizeof(char16_t));
    auto* block = new (memory) TextBlock;
    block->refs.store(1, std::memory_order_relaxed);
    block->capacity = static_cast<std::uint32_t>(capacity);
    return block;
}

void deleteTextBlock(TextBlock* block) noexcept {
    block->~TextBlock();
    ::operator delete(block);
}

}  // namespace detail

namespace {

// A text of more than an eighth of the largest block gets a block of its own: sharing would waste too much of
// the block it no longer fits in.
constexpr std::size_t kOwnBlockUnits = TextPool::kMaxBlockUnits / 8;
// The smallest shared block; below it the header and the allocator's overhead dominate.
constexpr std::size_t kMinBlockUnits = 64;
// References a pool holds to its block: more than the texts a block can hold (each takes at least one unit), so
// the count cannot reach 0 while the pool holds it, and far from the counter's limit.
constexpr std::uint32_t kHold = 1u << 30;
static_assert(TextPool::kMaxBlockUnits < kHold);

}  // namespace

PooledText PooledText::ownCopy(std::u16string_view text) {
    if (text.empty()) return {};
    detail::TextBlock* block = detail::newTextBlock(text.size());
    std::memcpy(block->chars(), text.data(), text.size() * sizeof(char16_t));
    return PooledText(block, 0, static_cast<std::uint32_t>(text.size()));
}

void PrintTo(const PooledText& text, std::ostream* os) { *os << '"' << toUtf8(text.view()) << '"'; }

void TextPool::release() noexcept {
    detail::releaseTextBlock(block_, kHold - handed_);
    block_ = nullptr;
    used_ = 0;
    handed_ = 0;
}

char16_t* TextPool::room(std::size_t units, std::size_t hintUnits, detail::TextBlock*& own) {
    own = nullptr;
    if (block_ && block_->capacity - used_ >= units) return block_->chars() + used_;
    if (units > kOwnBlockUnits) {
        own = detail::newTextBlock(units);
        return own->chars();
    }
    const std::size_t capacity = std::clamp(std::max(hintUnits, units), kMinBlockUnits, kMaxBlockUnits);
    detail::TextBlock* fresh = detail::newTextBlock(capacity);
    fresh->refs.store(kHold, std::memory_order_relaxed);
    release();
    block_ = fresh;
    return block_->chars();
}

PooledText TextPool::commit(std::size_t units, detail::TextBlock* own) {
    if (own) {
        if (units == 0) {
            detail::releaseTextBlock(own);
            return {};
        }
        return PooledText(own, 0, static_cast<std::uint32_t>(units));
    }
    if (units == 0) return {};
    return handOut(static_cast<std::uint32_t>(units));
}

PooledText TextPool::make(std::u16string_view text, std::size_t hintUnits) {
    if (text.empty()) return {};
    detail::TextBlock* own = nullptr;
    char16_t* out = room(text.size(), hintUnits, own);
    std::memcpy(out, text.data(), text.size() * sizeof(char16_t));
    return commit(text.size(), own);
}

PooledText TextPool::fromUtf8Slow(std::span<const std::uint8_t> utf8, std::size_t hintUnits) {
    if (utf8.empty()) return {};
    detail::TextBlock* own = nullptr;
    if (utf8.size() <= kOwnBlockUnits) {
        // A text that fits a shared block is decoded in one pass into room for as many units as it has bytes (its
        // most); only the units written are taken from the block.
        char16_t* out = room(utf8.size(), hintUnits, own);
        if (const char16_t* end = detail::decodeUtf8Checked(utf8.data(), utf8.size(), out))
            return commit(static_cast<std::size_t>(end - out), own);
        detail::releaseTextBlock(own);
        return make(toUtf16(std::string_view(reinterpret_cast<const char*>(utf8.data()), utf8.size())), hintUnits);
    }
    // A large text gets a block of its own, of the size counted first.
    const std::size_t units = utf16UnitsOfUtf8(utf8.data(), utf8.size());
    char16_t* out = room(units, hintUnits, own);
    if (decodeUtf8IfWellFormed(utf8.data(), utf8.size(), out, units)) return commit(units, own);
    // Nothing was committed, so the partly written room is simply reused.
    detail::releaseTextBlock(own);
    return make(toUtf16(std::string_view(reinterpret_cast<const char*>(utf8.data()), utf8.size())), hintUnits);
}

PooledText TextPool::fromUtf16LeSlow(std::span<const std::uint8_t> bytes, std::size_t hintUnits) {
    if (bytes.empty()) return {};
    if (bytes.size() % 2 == 0) {
        const std::size_t units = bytes.size() / 2;
        detail::TextBlock* own = nullptr;
        char16_t* out = room(units, hintUnits, own);
        if (decodeUtf16LeIfWellFormed(bytes.data(), units, out)) return commit(units, own);
        detail::releaseTextBlock(own);
    }
    return make(text::fromUtf16Le(bytes), hintUnits);
}

}  // namespace engine::text
