/*
 * Gives a file's raw bytes as text, without a leading byte order mark.
 */
#include "engine/assets/TextAsset.h"

#include "engine/text/Utf.h"

#include <string_view>

namespace engine::assets {

namespace {

// The view points into `bytes` and copies nothing, so it must not outlive them.
std::string_view withoutBom(std::span<const std::uint8_t> bytes) {
    std::string_view s(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (s.starts_with("\xEF\xBB\xBF")) s.remove_prefix(3);
    return s;
}

}  // namespace

std::u16string TextAsset::text() const { return text::toUtf16(withoutBom(bytes_)); }

// The detour through UTF-16 is what replaces malformed input.
std::string TextAsset::textUtf8() const { return text::toUtf8(text()); }

}  // namespace engine::assets
