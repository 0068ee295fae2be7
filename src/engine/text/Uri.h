#pragma once

#include <string>
#include <string_view>

namespace engine::text {

// Makes a URL safe to send as it is: the scheme and host are lower-cased; in the rest, every byte outside
// RFC 3986's unreserved and reserved sets, and every '%' not followed by two hex digits, is percent-encoded with
// upper-case hex (non-ASCII text as its UTF-8 bytes). Nothing is unescaped, so escaping twice changes nothing.
// An empty path after the authority becomes "/". Text without "scheme://" is escaped as a path.
std::string escapeUri(std::string_view url);
std::string escapeUri(std::u16string_view url);

// Percent-encodes every byte outside the unreserved set, for one query value or path segment.
std::string escapeDataString(std::string_view text);
std::string escapeDataString(std::u16string_view text);

}  // namespace engine::text
