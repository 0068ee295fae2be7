// Inline tags of story and talk texts, the dirty-word table, and random names.

#include "app/PresentCalls.h"
#include "app/StringUtil.h"
#include "data/GData.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/text/Culture.h"
#include "engine/text/Parse.h"
#include "engine/text/Utf.h"
#include "rules/GFunction.h"

#include <string>
#include <vector>

namespace {

// Tags() also matches this mark. GetParseText leaves it in place because its key is unknown there,
// but GetAndClearParseText removes it, so a text must be cut into pages before its tags are
// cleared.
constexpr std::u16string_view kPageBreak = u"<p/>";
// GetRandomAlphaNumericStr draws an index from 0 to 35 into these 36 characters, so the string and
// that range have to change together.
constexpr std::u16string_view kAlphaNumeric = u"abcdefghijklmnopqrstuvwxyz0123456789";
// Words from this id on apply to names only; the last id never applies.
constexpr std::uint16_t kNameOnlyWordsFrom = 10000;
constexpr std::uint16_t kNoWord = 65535;

// Every "<" + one or more characters other than "/" and ">" + "/>", left to right without overlaps.
std::vector<std::u16string> Tags(std::u16string_view text) {
    std::vector<std::u16string> tags;
    std::size_t i = 0;
    while ((i = text.find(u'<', i)) != std::u16string_view::npos) {
        std::size_t j = i + 1;
        while (j < text.size() && text[j] != u'/' && text[j] != u'>') ++j;
        // At least one character must stand between "<" and "/", so "</>" is no tag. The size test
        // comes before the reads at j and j + 1, which keeps an unfinished tag at the end of the
        // text from being read past its end.
        if (j > i + 1 && j + 1 < text.size() && text[j] == u'/' && text[j + 1] == u'>') {
            tags.emplace_back(text.substr(i, j + 2 - i));
            i = j + 2;
        } else {
            // After a failed match the search moves on by a single character, so a later tag is
            // still found: in "<b><n/>" the first "<" fails at ">" and the second yields "<n/>".
            ++i;
        }
    }
    return tags;
}

namespace GFunction_Markup_cpp {
// The search goes on behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, since an empty one is found at every
// position; tags have at least four characters.
void ReplaceAll(std::u16string& text, std::u16string_view from, std::u16string_view to) {
    for (std::size_t at = text.find(from); at != std::u16string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}
}  // namespace GFunction_Markup_cpp

// Empty parts are kept, so n separators give n + 1 parts: "s=" gives "s" and an empty part. Even
// an empty text gives one part, which is why GetParseText can read parts[0] unchecked. The parts
// are views into the text, which must outlive them.
std::vector<std::u16string_view> Split(std::u16string_view text, char16_t sep) {
    std::vector<std::u16string_view> parts;
    std::size_t from = 0;
    while (true) {
        const std::size_t at = text.find(sep, from);
        parts.push_back(text.substr(from, at == std::u16string_view::npos ? std::u16string_view::npos : at - from));
        if (at == std::u16string_view::npos) return parts;
        from = at + 1;
    }
}

// The words that apply to a name, or to any other text, in the table's order.
template <class Fn>
void ForEachDirtyWord(bool isName, Fn&& fn) {
    // Id 10000 is thus checked for names and skipped for other texts, while id 9999 applies to
    // both.
    const std::uint16_t limit = isName ? kNoWord : kNameOnlyWordsFrom;
    for (const auto& [id, row] : GData::mDirtyStrDic) {
        // Skipping instead of stopping means the table does not have to be sorted by id.
        if (id >= limit) continue;
        const std::u16string word = row.textStr.str();
        if (word.empty()) continue;
        // The callback decides how far the walk goes: true ends it, false moves to the next word.
        if (fn(word)) return;
    }
}

// The member pointer picks the column of the row. A row number that is not in the table gives an
// empty text, so a name built from it just lacks that piece.
std::u16string RowText(std::uint16_t row, engine::text::PooledText TTriStrData::*field) {
    const auto it = GData::mRandomNameStrDic.find(row);
    return it != GData::mRandomNameStrDic.end() ? (it->second.*field).str() : std::u16string();
}

}  // namespace

std::u16string GFunction::GetParseText(std::u16string_view oriText, std::int32_t aPra1) {
    (void)aPra1;
    std::u16string text(oriText);
    // The tags are taken from the original text, so a role name that looks like a new tag is not
    // parsed. A tag that occurs twice is also handled twice: the first round replaces both places,
    // yet the second still runs, so a repeated "s" tag plays its sound twice.
    for (const std::u16string& tag : Tags(oriText)) {
        // The leading "<" and the closing "/>" are cut off: "<s=12/>" has 7 characters, so 4 are
        // taken from position 1, giving "s=12".
        const std::u16string_view inner = std::u16string_view(tag).substr(1, tag.size() - 3);
        // Everything from the first comma on is ignored, and lower-casing makes "<N/>" the same as
        // "<n/>". The string is kept in a variable because the parts below are views into it.
        const std::u16string head = engine::text::toLowerRoot(inner.substr(0, inner.find(u',')));
        const std::vector<std::u16string_view> parts = Split(head, u'=');
        if (parts.size() >= 3) {
            engine::log(engine::LogLevel::Error, "GFunction", "First token has problem:" + engine::text::toUtf8(head));
            // A head with two or more "=" signs, such as "s=1=2", is logged and its tag stays
            // visible in the text.
            continue;
        }
        const std::u16string_view key = parts[0];
        // A missing or unreadable value leaves 0, and the tag is still handled with it.
        std::int32_t param = 0;
        if (parts.size() == 2) {
            if (const auto value = engine::text::parseInt<std::int32_t>(parts[1]))
                param = *value;
            else
                engine::log(
                    engine::LogLevel::Error, "GFunction",
                    "Parse label value error:" + engine::text::toUtf8(key) + " :" + engine::text::toUtf8(oriText));
        }
        std::u16string replacement;
        if (key == u"n") {
            replacement = GData::mRoleData.roleName;
        } else if (key == u"s") {
            // The sound starts while the text is being parsed, so parsing the same text again
            // plays it again. The replacement stays empty, which removes the tag.
            PresentCalls::PlaySound(param);
        } else {
            continue;
        }
        GFunction_Markup_cpp::ReplaceAll(text, tag, replacement);
    }
    return text;
}

// All tags go, whatever their key, and no sound is played, so this suits a text that is needed
// without side effects.
std::u16string GFunction::GetAndClearParseText(std::u16string_view oriText) {
    std::u16string text(oriText);
    for (const std::u16string& tag : Tags(oriText)) GFunction_Markup_cpp::ReplaceAll(text, tag, u"");
    return text;
}

std::vector<std::u16string> GFunction::GetPageText(std::u16string_view oriText) {
    std::vector<std::u16string> pages;
    std::size_t from = 0;
    // The limit includes the size itself because a text may end in a page break; the start then
    // equals the size, which substr allows, and the empty page is dropped. "A<p/><p/>B" gives "A",
    // an empty page that is dropped, and "B".
    while (from <= oriText.size()) {
        const std::size_t at = oriText.find(kPageBreak, from);
        const std::u16string_view page =
            oriText.substr(from, at == std::u16string_view::npos ? std::u16string_view::npos : at - from);
        if (!page.empty()) pages.emplace_back(page);
        if (at == std::u16string_view::npos) break;
        from = at + kPageBreak.size();
    }
    return pages;
}

float GFunction::GetTalkTimeDemo(std::int32_t textID) {
    const auto it = GData::mTextDataDic.find(textID);
    if (it == GData::mTextDataDic.end()) return 0.0f;
    // A time set in the table is in milliseconds and wins over the estimate: 1500 gives 1.5. Only
    // a 0 falls through to a time worked out from the text's length, in which tags count too.
    if (it->second.talkTime != 0) return static_cast<float>(it->second.talkTime) / 1000.0f;
    return GetTalkTime(static_cast<std::int32_t>(it->second.textStr.str().size()));
}

// Codes up to 128 and code 255 are one column wide, others two, so two Latin letters and one
// Chinese character give 4. A character stored as a surrogate pair counts as 4.
std::int32_t GFunction::GetStrLength(std::u16string_view tempStr) {
    std::int32_t width = 0;
    for (const char16_t c : tempStr) width += (c <= 128 || c == 255) ? 1 : 2;
    return width;
}

bool GFunction::ContainsDirtyWord(std::u16string_view sourceStr, bool isName) {
    // An empty name counts as not allowed, while any other empty text passes.
    if (sourceStr.empty()) return isName;
    bool found = false;
    ForEachDirtyWord(isName, [&](const std::u16string& word) {
        found = StringUtil::Include(sourceStr, word, GData::mCompareOpt);
        // Returning the result ends the walk at the first hit.
        return found;
    });
    return found;
}

std::u16string GFunction::ReplaceDirtyWord(std::u16string_view sourceStr, bool isName) {
    std::u16string text(sourceStr);
    if (text.empty()) return text;
    ForEachDirtyWord(isName, [&](const std::u16string& word) {
        if (StringUtil::Include(text, word, GData::mCompareOpt))
            text = StringUtil::Replace(text, word, std::u16string(word.size(), u'*'), GData::mCompareOpt);
        return false;
    });
    return text;
}

// A suggestion on the screen, so it draws on the engine's presentation generator. Rows are numbered 1 to n and
// every one of them can be drawn, the last included.
std::u16string GFunction::GetRandomName() {
    engine::RandomSource& random = engine::random();
    // The upper bound is excluded, so r runs from 0 to 99: 50 and up joins columns 1 and 2, 10 to
    // 49 takes column 3 alone, and 0 to 9 joins columns 1 and 3. That is 50, 40 and 10 percent.
    const std::int32_t r = random.next(0, 100);
    const auto rows = static_cast<std::int32_t>(GData::mRandomNameStrDic.size());
    const auto draw = [&] { return static_cast<std::uint16_t>(random.next(1, rows + 1)); };
    if (r >= 50) {
        // The first piece is drawn in a statement of its own because C++ does not fix which
        // operand of + is evaluated first; the order of draws would otherwise be open.
        std::u16string first = RowText(draw(), &TTriStrData::textStr1);
        return first + RowText(draw(), &TTriStrData::textStr2);
    }
    if (r >= 10) return RowText(draw(), &TTriStrData::textStr3);
    std::u16string first = RowText(draw(), &TTriStrData::textStr1);
    return first + RowText(draw(), &TTriStrData::textStr3);
}

// These draws come from GData's own generator, not the one GetRandomName uses, and advance it once
// per character. A length of 0 or less gives an empty string and draws nothing.
std::u16string GFunction::GetRandomAlphaNumericStr(std::int32_t len) {
    std::u16string out;
    for (std::int32_t i = 0; i < len; ++i)
        out.push_back(kAlphaNumeric[static_cast<std::size_t>(GData::mRandomSeed.next(0, 36))]);
    return out;
}
