/*
 * Parses and prints JSON through nlohmann's library, turning its failures into return values.
 * Parsing first scans the raw text for bracket depth, so a document nested too deeply is refused
 * before a tree is built.
 */
#include "engine/codec/Json.h"

#include <charconv>
#include <cmath>

namespace engine::codec {

namespace {

// Counts bracket nesting outside strings. Cheaper than a failed parse and keeps the parser's
// recursion-free guarantee intact for whoever later walks the tree recursively.
bool nestingWithin(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // Skips the escaped character, so that an escaped quote does not end the string and
            // expose brackets in it to the count.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return false;
        } else if (c == ']' || c == '}') {
            // Surplus closers can take this below zero; such text is malformed and the parser
            // refuses it.
            --depth;
        }
    }
    return true;
}

}  // namespace

std::optional<Json> parseJson(std::string_view text) {
    if (!nestingWithin(text, kMaxJsonDepth)) return std::nullopt;
    try {
        Json j = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
        if (j.is_discarded()) return std::nullopt;
        return j;
    } catch (...) {  // allocation failure
        return std::nullopt;
    }
}

std::string dumpJson(const Json& json) {
    try {
        return json.dump(-1, ' ', false, Json::error_handler_t::replace);
    } catch (...) {
        // An empty string signals failure, as no JSON value prints as one.
        return {};
    }
}

double jsonFloat(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);
    char buf[32];
    auto written = std::to_chars(buf, buf + sizeof buf, value);
    double d = static_cast<double>(value);
    // d already holds the plainly widened value, which stands if the text conversion fails.
    if (written.ec == std::errc{}) std::from_chars(buf, written.ptr, d);
    return d;
}

}  // namespace engine::codec
