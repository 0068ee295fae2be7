#pragma once

#include "engine/codec/Bytes.h"

#include <pugixml.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace engine::codec {

// UTF-8 with a BOM, the declaration <?xml version="1.0" encoding="utf-8"?>, elements indented by two
// spaces, "\n" line ends. A declaration node held in the document is replaced by that one.
std::string writeXml(const pugi::xml_document& doc);

// A leading UTF-8 BOM is skipped. On failure nullopt, and `error` (when given) says what and where.
std::optional<pugi::xml_document> parseXml(std::string_view text, std::string* error = nullptr);
inline std::optional<pugi::xml_document> parseXml(ByteView bytes, std::string* error = nullptr) {
    return parseXml(asText(bytes), error);
}

}  // namespace engine::codec
