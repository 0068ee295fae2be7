#pragma once

#include "engine/codec/Json.h"
#include "engine/l2d/Model.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The figure loaders' reading rules, shared so that every file refuses the same things with the same messages.
namespace engine::l2d::json {

using codec::Json;

// The bytes of a text, for the loaders' text overloads.
inline std::span<const std::uint8_t> textBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

[[noreturn]] void fail(const std::string& member, const std::string& what);

// The document, after the size limit, the parse and its "format" tag.
Json parse(std::span<const std::uint8_t> bytes, std::string_view format);

std::string at(const std::string& path, std::string_view key);
std::string at(const std::string& path, std::size_t index);

// A member that must be there.
const Json& member(const Json& object, const std::string& path, std::string_view key);
// Null when absent.
const Json* optional(const Json& object, std::string_view key);

const Json& array(const Json& value, const std::string& path, std::size_t maxSize);
const Json& arrayMember(const Json& object, const std::string& path, std::string_view key, std::size_t maxSize);
// A finite number within float range.
float number(const Json& value, const std::string& path);
float numberMember(const Json& object, const std::string& path, std::string_view key, float fallback);
// A whole number in [lo, hi].
std::int64_t integer(const Json& value, const std::string& path, std::int64_t lo, std::int64_t hi);
std::string string(const Json& value, const std::string& path);
// A time in milliseconds, at least 0.
float millis(const Json& object, const std::string& path, std::string_view key, float fallback);

}  // namespace engine::l2d::json
