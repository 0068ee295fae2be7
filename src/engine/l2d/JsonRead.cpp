/*
 * Turns raw bytes into a checked JSON document and reads typed values out of it. Loaders call
 * parse once, then go down the tree with the readers, building a dotted path as they go. A broken
 * rule ends in fail, which throws FormatError with that path, so a reader that returns has a
 * usable value.
 */
#include "engine/l2d/JsonRead.h"

#include "engine/l2d/Runtime.h"

#include <cfloat>
#include <cmath>

namespace engine::l2d {

// The base is initialised before member_, so the message is built from member while it still holds
// its text; only then is it moved.
FormatError::FormatError(std::string member, const std::string& what)
    : std::runtime_error(member.empty() ? what : member + ": " + what), member_(std::move(member)) {}

namespace json {

void fail(const std::string& member, const std::string& what) { throw FormatError(member, what); }

// The size is checked before parsing so that an oversized file costs no parse time.
Json parse(std::span<const std::uint8_t> bytes, std::string_view format) {
    if (!isInitialized()) fail("", "the figure runtime is not initialised");
    if (bytes.size() > Limits::kMaxBytes) {
        fail("", "file of " + std::to_string(bytes.size()) + " bytes is over the limit of " +
                     std::to_string(Limits::kMaxBytes));
    }
    std::optional<Json> doc =
        codec::parseJson(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (!doc) fail("", "not JSON");
    if (!doc->is_object()) fail("", "not a JSON object");
    const Json& tag = member(*doc, "", "format");
    if (!tag.is_string() || tag.get_ref<const std::string&>() != format) {
        fail("format", "expected \"" + std::string(format) + "\"");
    }
    // Dereferencing the optional gives an lvalue, so without the move the whole tree would be
    // copied.
    return std::move(*doc);
}

std::string at(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

std::string at(const std::string& path, std::size_t index) { return path + "[" + std::to_string(index) + "]"; }

const Json& member(const Json& object, const std::string& path, std::string_view key) {
    const Json* found = optional(object, key);
    if (!found) fail(at(path, key), "missing");
    return *found;
}

// An explicit null counts as absent, and so does any key of a value that is not an object; member
// then reports that key as missing.
const Json* optional(const Json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

const Json& array(const Json& value, const std::string& path, std::size_t maxSize) {
    if (!value.is_array()) fail(path, "not an array");
    if (value.size() > maxSize) {
        fail(path, std::to_string(value.size()) + " entries, over the limit of " + std::to_string(maxSize));
    }
    return value;
}

const Json& arrayMember(const Json& object, const std::string& path, std::string_view key, std::size_t maxSize) {
    return array(member(object, path, key), at(path, key), maxSize);
}

float number(const Json& value, const std::string& path) {
    if (!value.is_number()) fail(path, "not a number");
    const double d = value.get<double>();
    // Checked as a double, because converting a value beyond float range is undefined.
    if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) fail(path, "number beyond float range");
    return static_cast<float>(d);
}

float numberMember(const Json& object, const std::string& path, std::string_view key, float fallback) {
    const Json* v = optional(object, key);
    return v ? number(*v, at(path, key)) : fallback;
}

std::int64_t integer(const Json& value, const std::string& path, std::int64_t lo, std::int64_t hi) {
    if (!value.is_number()) fail(path, "not a number");
    const double d = value.get<double>();
    // Written as a negated range test so that NaN fails too. 3.0 passes as 3, while 2.5 is
    // refused.
    if (!(d >= static_cast<double>(lo) && d <= static_cast<double>(hi)) || std::floor(d) != d) {
        fail(path, "not a whole number in " + std::to_string(lo) + ".." + std::to_string(hi));
    }
    return static_cast<std::int64_t>(d);
}

std::string string(const Json& value, const std::string& path) {
    if (!value.is_string()) fail(path, "not a string");
    return value.get<std::string>();
}

// The fallback goes through the same check, so a negative one throws as well.
float millis(const Json& object, const std::string& path, std::string_view key, float fallback) {
    const float v = numberMember(object, path, key, fallback);
    if (v < 0.0f) fail(at(path, key), "negative time");
    return v;
}

}  // namespace json
}  // namespace engine::l2d
