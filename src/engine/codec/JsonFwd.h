#pragma once

// The JSON type by name only, for headers that pass documents by reference or declare functions that return one:
// the whole library is parsed by the sources that build or read a document, not by every unit that includes them.
#include <nlohmann/json_fwd.hpp>

namespace engine::codec {

// Members keep their insertion order, on output and after parsing.
using Json = nlohmann::ordered_json;

}  // namespace engine::codec
