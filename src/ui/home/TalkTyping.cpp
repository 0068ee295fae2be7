#include "ui/home/TalkTyping.h"

#include <charconv>
#include <system_error>

namespace TalkTyping {

void UnescapeLine(std::u16string_view line, std::u16string& out) {
    out.clear();
    out.reserve(line.size());
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == u'\\' && i + 1 < line.size() && line[i + 1] == u'n') {
            out.push_back(u'\n');
            ++i;
        } else {
            out.push_back(line[i]);
        }
    }
}

void TakePauseTag(std::u16string& text, std::size_t at, float& stepTimer) {
    if (text.compare(at, 2, u"{*") != 0) return;
    const std::size_t end = text.find(u"*}", at + 2);
    if (end == std::u16string::npos) return;
    char digits[16];
    std::size_t count = 0;
    for (std::size_t i = at + 2; i < end; ++i) {
        const char16_t c = text[i];
        if (c > 0x7F || count == sizeof digits) return;
        digits[count++] = static_cast<char>(c);
    }
    int ms = 0;
    const auto [ptr, ec] = std::from_chars(digits, digits + count, ms);
    if (count == 0 || ec != std::errc() || ptr != digits + count) return;
    stepTimer = static_cast<float>(ms) / 1000.0f;
    text.erase(at, end + 2 - at);
}

}  // namespace TalkTyping
