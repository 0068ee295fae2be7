#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace engine::assets {

// Kind 1: a file's bytes as they are (tables, story scripts, JSON, any binary data).
class TextAsset {
public:
    TextAsset(std::string name, std::vector<std::uint8_t> bytes) : name_(std::move(name)), bytes_(std::move(bytes)) {}

    const std::string& name() const { return name_; }
    std::span<const std::uint8_t> bytes() const { return bytes_; }
    // The bytes as UTF-8 without a leading BOM; malformed sequences become U+FFFD.
    std::u16string text() const;
    // The same as clean UTF-8.
    std::string textUtf8() const;

private:
    std::string name_;
    std::vector<std::uint8_t> bytes_;
};

}  // namespace engine::assets
