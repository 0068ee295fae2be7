#pragma once

#include "engine/codec/JsonFwd.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace engine::codec {

// Nesting deeper than this is refused, so that walking or printing a document cannot run out of stack.
inline constexpr int kMaxJsonDepth = 512;

// Any white space and member order; nullopt for malformed text or too deep a nesting. Never throws.
std::optional<Json> parseJson(std::string_view text);

// Compact, no spaces. Invalid UTF-8 in strings is written as U+FFFD rather than failing.
std::string dumpJson(const Json& json);

// The double whose shortest text equals the float's shortest text, so 0.3f is written as 0.3 and not
// as 0.30000001192092896. Infinities and NaN pass through (JSON writes them as null).
double jsonFloat(float value);

}  // namespace engine::codec
