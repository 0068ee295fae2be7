// Writes every layout file (*.layout.json) below the given folders in the one layout format, so that layouts read
// alike and a change shows as the lines it changes:
//
//   {"format": "layout/1",
//    "presets": {
//      "outlined": {"color": "FFFFFFFF", "effectStyle": "outline"}},
//    "root":
//     {"name": "UI_Box", "layer": "UI", "pos": [0, 40, 0],
//      "components": [
//        {"type": "Panel", "depth": 10}],
//      "children": [
//        {"name": "L_Title",
//         "components": [
//           {"type": "Label", "preset": "outlined", "text": "", "fontSize": 24}]}]}}
//
// An object's own keys stand on its first line, each component on a line of its own, each child below; keys keep
// their order, except that an object's components and children come after its other keys. Values are written
// compactly with a space after each colon and comma; numbers and texts as the JSON library writes them, texts in
// UTF-8.
//
// layout_format [--check] FOLDER...  rewrites the files that differ; with --check it changes nothing, names each
// file that differs and fails when there is one (CI runs the check through scripts/format-layouts).
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace layout_format {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

constexpr std::string_view kEnding = ".layout.json";

std::string scalar(const Json& v) { return v.dump(-1, ' ', false, Json::error_handler_t::strict); }

// One value on one line: {"a": 1, "b": [1, 2]}.
void inlineValue(const Json& v, std::string& out) {
    if (v.is_object()) {
        out += '{';
        bool first = true;
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (!first) out += ", ";
            first = false;
            out += scalar(Json(it.key()));
            out += ": ";
            inlineValue(it.value(), out);
        }
        out += '}';
    } else if (v.is_array()) {
        out += '[';
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (i > 0) out += ", ";
            inlineValue(v[i], out);
        }
        out += ']';
    } else {
        out += scalar(v);
    }
}

std::string spaces(std::size_t n) { return std::string(n, ' '); }

// An object of the tree whose opening brace stands at column `at`.
void node(const Json& obj, std::size_t at, std::string& out) {
    if (!obj.is_object()) {
        inlineValue(obj, out);
        return;
    }
    out += '{';
    bool first = true;
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        if (it.key() == "components" || it.key() == "children") continue;
        if (!first) out += ", ";
        first = false;
        out += scalar(Json(it.key()));
        out += ": ";
        inlineValue(it.value(), out);
    }
    for (const char* list : {"components", "children"}) {
        auto it = obj.find(list);
        if (it == obj.end()) continue;
        if (!first) out += ',';
        out += '\n' + spaces(at + 1) + scalar(Json(list)) + ": ";
        first = false;
        if (!it->is_array() || it->empty()) {
            inlineValue(*it, out);
            continue;
        }
        out += '[';
        for (std::size_t i = 0; i < it->size(); ++i) {
            if (i > 0) out += ',';
            out += '\n' + spaces(at + 3);
            if (list == std::string_view("children")) {
                node((*it)[i], at + 3, out);
            } else {
                inlineValue((*it)[i], out);
            }
        }
        out += ']';
    }
    out += '}';
}

std::string format(const Json& doc) {
    std::string out = "{";
    bool first = true;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (!first) out += ",\n ";
        first = false;
        out += scalar(Json(it.key())) + ":";
        const Json& v = it.value();
        if (it.key() == "root") {
            out += "\n  ";
            node(v, 2, out);
        } else if (it.key() == "roots" && v.is_array() && !v.empty()) {
            out += " [";
            for (std::size_t i = 0; i < v.size(); ++i) {
                if (i > 0) out += ',';
                out += "\n  ";
                node(v[i], 2, out);
            }
            out += ']';
        } else if (it.key() == "presets" && v.is_object() && !v.empty()) {
            out += " {";
            bool firstPreset = true;
            for (auto s = v.begin(); s != v.end(); ++s) {
                if (!firstPreset) out += ',';
                firstPreset = false;
                out += "\n   " + scalar(Json(s.key())) + ": ";
                inlineValue(s.value(), out);
            }
            out += '}';
        } else {
            out += ' ';
            inlineValue(v, out);
        }
    }
    out += "}\n";
    return out;
}

bool readAll(const fs::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

}  // namespace layout_format

int main(int argc, char** argv) {
    using namespace layout_format;
    bool check = false;
    std::vector<fs::path> folders;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--check") {
            check = true;
        } else {
            folders.emplace_back(arg);
        }
    }
    if (folders.empty()) {
        std::cerr << "usage: layout_format [--check] FOLDER...\n";
        return 2;
    }
    std::vector<fs::path> files;
    for (const fs::path& folder : folders) {
        std::error_code ec;
        for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            if (it->is_regular_file() && name.size() > kEnding.size() && name.ends_with(kEnding))
                files.push_back(it->path());
        }
        if (ec) {
            std::cerr << "layout_format: cannot read " << folder.string() << ": " << ec.message() << "\n";
            return 2;
        }
    }
    std::sort(files.begin(), files.end());
    int differing = 0, failed = 0;
    for (const fs::path& file : files) {
        std::string text;
        if (!readAll(file, text)) {
            std::cerr << "layout_format: cannot read " << file.string() << "\n";
            ++failed;
            continue;
        }
        const Json doc = Json::parse(text, nullptr, false);
        if (doc.is_discarded() || !doc.is_object()) {
            std::cerr << "layout_format: " << file.string() << " is not a JSON object\n";
            ++failed;
            continue;
        }
        const std::string formatted = format(doc);
        // The format moves lines and keys, never values: what it writes must read back as the same document.
        if (nlohmann::json::parse(formatted, nullptr, false) != nlohmann::json::parse(text, nullptr, false)) {
            std::cerr << "layout_format: " << file.string() << " would not read back the same; left as it is\n";
            ++failed;
            continue;
        }
        if (formatted == text) continue;
        ++differing;
        if (check) {
            std::cout << "layout_format: " << file.string()
                      << " differs from the layout format (run scripts/format-layouts)\n";
            continue;
        }
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << formatted;
        if (!out) {
            std::cerr << "layout_format: cannot write " << file.string() << "\n";
            ++failed;
        }
    }
    if (failed > 0) return 2;
    return check && differing > 0 ? 1 : 0;
}
