/*
 * Percent-encodes text for URLs, byte by byte over UTF-8; the UTF-16 overloads convert first and
 * then take the same path. A whole URL is consumed from left to right, with one position marking
 * how far scheme and authority have been copied, and the remainder goes through the same escaping
 * routine as the authority's parts. Escaping a data string is stricter: it has no structure to
 * preserve, so delimiters and '%' are encoded as well.
 */
#include "engine/text/Uri.h"

#include "engine/text/Utf.h"

namespace engine::text {

namespace {

constexpr bool isAlpha(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
constexpr bool isHex(unsigned char c) { return isAsciiDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
constexpr char toLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

constexpr bool isUnreserved(unsigned char c) {
    return isAlpha(c) || isAsciiDigit(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

constexpr bool isReserved(unsigned char c) {
    switch (c) {
        case ':':
        case '/':
        case '?':
        case '#':
        case '[':
        case ']':
        case '@':
        case '!':
        case '$':
        case '&':
        case '\'':
        case '(':
        case ')':
        case '*':
        case '+':
        case ',':
        case ';':
        case '=': return true;
        default: return false;
    }
}

void appendEncoded(std::string& out, unsigned char c) {
    constexpr char hex[] = "0123456789ABCDEF";
    out.push_back('%');
    // The high four bits come first: byte 0xE9 becomes "%E9".
    out.push_back(hex[c >> 4]);
    out.push_back(hex[c & 0xF]);
}

// Escapes s[begin, end) into out; `lower` lower-cases ASCII letters on the way (the host).
void appendEscaped(std::string& out, std::string_view s, std::size_t begin, std::size_t end, bool lower = false) {
    for (std::size_t i = begin; i < end; ++i) {
        // The cast keeps bytes from 0x80 up positive; a negative value would index outside the hex
        // table in appendEncoded.
        const auto c = static_cast<unsigned char>(s[i]);
        if (c == '%') {
            // Both digits must lie before `end`, not merely inside s. Only the '%' is copied here,
            // and the digits follow as ordinary characters in the next rounds. So "%2f" stays as
            // it is, while "100%" becomes "100%25", which a second pass leaves alone.
            if (i + 2 < end && isHex(static_cast<unsigned char>(s[i + 1])) &&
                isHex(static_cast<unsigned char>(s[i + 2])))
                out.push_back('%');
            else
                appendEncoded(out, c);
        } else if (isUnreserved(c) || isReserved(c)) {
            out.push_back(lower ? toLower(static_cast<char>(c)) : static_cast<char>(c));
        } else {
            appendEncoded(out, c);
        }
    }
}

// Length of a scheme ("http") at the start of s when it is followed by ':', else 0.
std::size_t schemeLength(std::string_view s) {
    if (s.empty() || !isAlpha(static_cast<unsigned char>(s[0]))) return 0;
    std::size_t i = 1;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (!(isAlpha(c) || isAsciiDigit(c) || c == '+' || c == '-' || c == '.')) break;
        ++i;
    }
    // The ':' alone decides, so "Localhost:80" counts as having the scheme "Localhost"; escapeUri
    // then lower-cases it and escapes "80" as the rest.
    return i < s.size() && s[i] == ':' ? i : 0;
}

}  // namespace

std::string escapeUri(std::string_view url) {
    std::string out;
    out.reserve(url.size() + 8);
    std::size_t pos = 0;
    const std::size_t scheme = schemeLength(url);
    if (scheme > 0) {
        for (std::size_t i = 0; i < scheme; ++i) out.push_back(toLower(url[i]));
        out.push_back(':');
        pos = scheme + 1;
        if (url.substr(pos, 2) == "//") {
            out += "//";
            pos += 2;
            std::size_t authorityEnd = url.find_first_of("/?#", pos);
            if (authorityEnd == std::string_view::npos) authorityEnd = url.size();
            // user-info@host:port; only the host is lower-cased.
            const std::size_t at = url.rfind('@', authorityEnd == 0 ? 0 : authorityEnd - 1);
            std::size_t hostBegin = pos;
            // The last '@' before the path ends the user info, so an earlier '@' stays part of it.
            // Its letters keep their case, as user names and passwords may depend on it.
            if (at != std::string_view::npos && at >= pos && at < authorityEnd) {
                appendEscaped(out, url, pos, at + 1);
                hostBegin = at + 1;
            }
            std::size_t hostEnd = authorityEnd;
            if (hostBegin < authorityEnd && url[hostBegin] == '[') {
                const std::size_t close = url.find(']', hostBegin);
                if (close != std::string_view::npos && close < authorityEnd) hostEnd = close + 1;
            }
            const std::size_t colon = url.find(':', hostEnd == authorityEnd ? hostBegin : hostEnd);
            if (colon != std::string_view::npos && colon < authorityEnd) hostEnd = colon;
            appendEscaped(out, url, hostBegin, hostEnd, true);
            appendEscaped(out, url, hostEnd, authorityEnd);
            pos = authorityEnd;
            if (pos == url.size() || url[pos] != '/') out.push_back('/');
        }
    }
    appendEscaped(out, url, pos, url.size());
    return out;
}

std::string escapeUri(std::u16string_view url) { return escapeUri(toUtf8(url)); }

// Unlike escapeUri, this is not repeatable: "a&b" gives "a%26b", and a second call gives
// "a%2526b". A space becomes "%20", not '+'.
std::string escapeDataString(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (isUnreserved(c))
            out.push_back(ch);
        else
            appendEncoded(out, c);
    }
    return out;
}

std::string escapeDataString(std::u16string_view text) { return escapeDataString(toUtf8(text)); }

}  // namespace engine::text
