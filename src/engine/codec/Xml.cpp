/*
 * Writes pugixml documents as text with a fixed prolog and parses text into them. Both directions
 * catch exceptions, so running out of memory gives an empty string or nullopt.
 */
#include "engine/codec/Xml.h"

namespace engine::codec {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Appends pugixml's output pieces to a string it only refers to, so that string must outlive the
// writer.
class StringWriter : public pugi::xml_writer {
public:
    explicit StringWriter(std::string& out) : out_(out) {}
    void write(const void* data, size_t size) override { out_.append(static_cast<const char*>(data), size); }

private:
    std::string& out_;
};

}  // namespace

std::string writeXml(const pugi::xml_document& doc) {
    std::string out;
    try {
        out.append(kBom);
        out.append("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n");
        StringWriter writer(out);
        for (pugi::xml_node child : doc.children()) {
            // The prolog is already written; printing this node too would put a second declaration
            // in the text.
            if (child.type() == pugi::node_declaration) continue;
            child.print(writer, "  ", pugi::format_indent, pugi::encoding_utf8);
        }
    } catch (...) {  // allocation failure
        return {};
    }
    return out;
}

std::optional<pugi::xml_document> parseXml(std::string_view text, std::string* error) {
    const std::size_t skipped = text.starts_with(kBom) ? kBom.size() : 0;
    text.remove_prefix(skipped);
    try {
        std::optional<pugi::xml_document> doc(std::in_place);
        pugi::xml_parse_result r = doc->load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
        if (r) return doc;
        if (error) {
            // The parser counts from after the BOM. Adding its 3 bytes back makes a parser offset
            // of 10 read as 13, the place in the caller's text.
            const auto at = r.offset + static_cast<std::ptrdiff_t>(skipped);
            *error = std::string(r.description()) + " at offset " + std::to_string(at);
        }
    } catch (...) {
        if (error) *error = "out of memory";
    }
    return std::nullopt;
}

}  // namespace engine::codec
