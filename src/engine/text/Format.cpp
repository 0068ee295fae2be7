/*
 * Expands composite format strings such as "{0,5:N2}" into UTF-16 text. formatArgsInto copies
 * plain text and doubled braces, parsePlaceholder reads each placeholder, and appendValue hands
 * the argument to the number, date or duration writer. Rounding and layout of floating-point
 * values work on Decimal, a string of decimal digits, so no binary arithmetic error creeps in
 * between. Bad input does not stop the output: a malformed placeholder is copied as it stands, an
 * unknown standard format falls back to a default layout, and one Warner per call logs the first
 * such problem.
 */
#include "engine/text/Format.h"

#include "engine/core/Log.h"
#include "engine/text/Utf.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

// The formatting culture is fixed whatever the device says: group separator ",", decimal point ".", percent
// "n%", negative "-n", English month and day names, "AM" / "PM".

namespace engine::text {

namespace {

// A larger width makes the placeholder malformed. The limit also bounds the padding a text can ask
// for and keeps the width from overflowing int while it is parsed.
constexpr int MaxAlignment = 99'999;
// Longer indexes are rejected as malformed, so the running index cannot overflow.
constexpr std::size_t MaxIndexDigits = 6;

// Reports the first problem of one formatting call; later ones stay quiet so that a broken downloaded text
// does not flood the log.
class Warner {
public:
    // Keeps only a view, so the format text has to outlive the Warner.
    explicit Warner(std::u16string_view format) : format_(format) {}

    void warn(std::string_view what, std::u16string_view piece) {
        if (warned_) return;
        warned_ = true;
        constexpr std::size_t shown = 120;
        std::string fmt = toUtf8(format_.substr(0, shown));
        if (format_.size() > shown) fmt += "...";
        logf(LogLevel::Warning, "Format", "{} \"{}\" in \"{}\"", what, toUtf8(piece), fmt);
    }

private:
    std::u16string_view format_;
    bool warned_ = false;
};

void appendAscii(std::u16string& out, std::string_view s) {
    out.reserve(out.size() + s.size());
    // Goes through unsigned char so that a negative char is not sign-extended into a high code
    // unit.
    for (char c : s) out.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
}

// `width` is a minimum: 7 with width 3 gives "007", and longer numbers are written whole. Zero or
// a negative width pads nothing, which lets callers pass an absent precision of -1 straight in.
void appendPadded(std::u16string& out, std::uint64_t value, int width) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    const int len = static_cast<int>(r.ptr - buf);
    for (int i = len; i < width; ++i) out.push_back(u'0');
    appendAscii(out, std::string_view(buf, static_cast<std::size_t>(len)));
}

// ---------------------------------------------------------------------------------------------------------
// Exact decimal numbers

// A non-negative magnitude 0.d1d2d3... x 10^point with a sign; `digits` has no leading or trailing zeros and
// is empty for zero.
struct Decimal {
    // 123.45 is held as digits "12345" with point 3, and 0.00123 as "123" with point -2.
    bool negative = false;
    std::string digits;
    int point = 0;

    bool isZero() const { return digits.empty(); }

    // Removing a leading zero lowers `point` to keep the value; removing a trailing one needs no
    // adjustment. 0.0123 arrives as "00123" with point 1 and leaves as "123" with point -1. The
    // sign is kept even for zero.
    void normalize() {
        std::size_t lead = 0;
        while (lead < digits.size() && digits[lead] == '0') ++lead;
        if (lead == digits.size()) {
            digits.clear();
            point = 0;
            return;
        }
        digits.erase(0, lead);
        point -= static_cast<int>(lead);
        while (!digits.empty() && digits.back() == '0') digits.pop_back();
    }

    // Keeps `decimals` digits after the point (negative: rounds to tens, hundreds, ...), half away from zero.
    // The digits are exact, so a 5 or more at the first dropped place means at least half.
    void roundAt(int decimals) {
        // `keep` is the number of stored digits that survive. For 123.45 at one decimal it is 3 +
        // 1 = 4: "1234" stays, the dropped 5 rounds it up, and the result is 123.5.
        const long keep = static_cast<long>(point) + decimals;
        if (keep >= static_cast<long>(digits.size())) return;
        // The value is then below a tenth of the rounding unit and can only become zero. With
        // `keep` at exactly 0 the first digit still decides, so 0.5 rounds to 1.
        if (keep < 0) {
            digits.clear();
            point = 0;
            return;
        }
        const bool up = digits[static_cast<std::size_t>(keep)] >= '5';
        digits.resize(static_cast<std::size_t>(keep));
        if (up) {
            // Carries through trailing nines. 9.99 at one decimal keeps "99", which turns into
            // "00"; a 1 is put in front and `point` goes from 1 to 2, giving 10.
            std::size_t i = digits.size();
            while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
            if (i == 0) {
                digits.insert(digits.begin(), '1');
                ++point;
            } else {
                ++digits[i - 1];
            }
        }
        normalize();
    }

    // Digit `index` of the expansion 0.d0d1d2...: digitAt(point - 1) is the units digit. Zero outside the digits.
    char digitAt(long index) const {
        // Reading zeros on both sides lets the writers pad simply by asking for more digits than
        // are stored.
        if (index < 0 || index >= static_cast<long>(digits.size())) return '0';
        return digits[static_cast<std::size_t>(index)];
    }
};

// Parses the output of std::to_chars in fixed notation ("123.4500").
Decimal parseFixed(std::string_view text, bool negative) {
    Decimal d;
    d.negative = negative;
    d.digits.reserve(text.size());
    int intLen = -1;
    for (char c : text) {
        if (c == '.')
            intLen = static_cast<int>(d.digits.size());
        else
            d.digits.push_back(c);
    }
    // Without a decimal point in the text, every digit belongs to the integer part.
    d.point = intLen < 0 ? static_cast<int>(d.digits.size()) : intLen;
    d.normalize();
    return d;
}

Decimal decimalFromUnsigned(std::uint64_t value, bool negative) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return parseFixed(std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)), negative);
}

// Number of fractional decimal digits of a finite double's exact value: m * 2^e with m odd has -e of them.
int exactFractionDigits(double a) {
    // Takes the IEEE 754 fields apart: 52 mantissa bits below an 11-bit exponent. The argument
    // must be finite and non-negative, as the callers ensure.
    const auto bits = std::bit_cast<std::uint64_t>(a);
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
    // Subnormals use this fixed exponent and have no implied leading bit; the branch below handles
    // the normal ones, which do.
    int e = -1074;
    if (biased != 0) {
        m |= std::uint64_t{1} << 52;
        e = biased - 1075;
    }
    if (m == 0) return 0;
    // Moving the trailing zero bits into the exponent makes m odd. 0.375 is 3 x 2^-3 and therefore
    // needs exactly three fraction digits.
    e += std::countr_zero(m);
    return e < 0 ? -e : 0;
}

Decimal fixedChars(double a, int precision, bool negative) {
    // Up to 309 integer digits and 1074 fractional ones.
    char buf[1500];
    auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::fixed, precision);
    // If the conversion fails, the result is a plain zero.
    if (r.ec != std::errc()) return Decimal{};
    return parseFixed(std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)), negative);
}

// The exact value of a finite double.
Decimal exactDecimal(double v) {
    const double a = std::fabs(v);
    // signbit also sees the sign of negative zero, which a comparison with 0 would miss.
    return fixedChars(a, exactFractionDigits(a), std::signbit(v));
}

// A finite double rounded half away from zero to `decimals` places. std::to_chars rounds correctly but breaks
// ties to even; a tie needs the exact expansion to end exactly one place further (with a 5), and then the exact
// digits are rounded here instead.
Decimal roundedDecimal(double v, int decimals) {
    const double a = std::fabs(v);
    const bool negative = std::signbit(v);
    const int exact = exactFractionDigits(a);
    // 2.5 at no decimals has exactly one fraction digit, so it takes this path and gives 3, where
    // std::to_chars would give 2. Negative `decimals` come here too, because std::to_chars cannot
    // round to tens or hundreds.
    if (decimals < 0 || exact == decimals + 1) {
        Decimal d = fixedChars(a, exact, negative);
        d.roundAt(decimals);
        return d;
    }
    // Asking for no more digits than the value has keeps a large precision from overrunning the
    // buffer. The missing places read as zeros later through digitAt.
    return fixedChars(a, std::min(exact, decimals), negative);
}

// Shortest text that reads back as the same value; floats use their own precision (0.1f is "0.1").
Decimal shortestDecimal(double v, bool isFloat) {
    char buf[64];
    // Narrowing back to float is what makes 0.1f come out as "0.1"; the widened double would show
    // the digits of 0.10000000149.
    std::to_chars_result r =
        isFloat ? std::to_chars(buf, buf + sizeof buf, std::fabs(static_cast<float>(v)), std::chars_format::scientific)
                : std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific);
    Decimal d;
    d.negative = std::signbit(v);
    if (r.ec != std::errc()) return d;
    const std::string_view s(buf, static_cast<std::size_t>(r.ptr - buf));
    const std::size_t ePos = s.find('e');
    if (ePos == std::string_view::npos) return d;
    for (char c : s.substr(0, ePos))
        if (c != '.') d.digits.push_back(c);
    int exponent = 0;
    std::string_view expText = s.substr(ePos + 1);
    // std::from_chars does not accept a leading plus sign, but the exponent is written with one.
    if (!expText.empty() && expText.front() == '+') expText.remove_prefix(1);
    std::from_chars(expText.data(), expText.data() + expText.size(), exponent);
    // Scientific notation has one digit before its point and Decimal has none, hence the extra
    // one: 1.2345e+02 becomes "12345" with point 3.
    d.point = exponent + 1;
    d.normalize();
    return d;
}

// Integer part with optional grouping, then exactly `decimals` fraction digits.
void appendFixed(std::u16string& out, const Decimal& d, int decimals, bool group) {
    // A value that rounded to zero loses its sign, so -0.001 at two decimals reads "0.00".
    if (d.negative && !d.isZero()) out.push_back(u'-');
    const long intDigits = d.point > 0 ? d.point : 0;
    if (intDigits == 0) out.push_back(u'0');
    for (long i = 0; i < intDigits; ++i) {
        out.push_back(static_cast<char16_t>(d.digitAt(i)));
        const long fromRight = intDigits - 1 - i;
        // Counts the integer digits still to come, so 1234567 gets its commas after the 1 and the
        // 4 and none at the end.
        if (group && fromRight > 0 && fromRight % 3 == 0) out.push_back(u',');
    }
    if (decimals <= 0) return;
    out.push_back(u'.');
    // For 0.05 the digits are "5" with point -1: index -1 reads as '0' and index 0 gives the 5.
    for (int j = 0; j < decimals; ++j) out.push_back(static_cast<char16_t>(d.digitAt(static_cast<long>(d.point) + j)));
}

// General layout: positional, or d.dddE+xx when the decimal exponent is >= `maxExponent` or below -5.
void appendGeneral(std::u16string& out, const Decimal& d, int maxExponent) {
    // Unlike appendFixed, this keeps the sign of zero, so a negative zero is written "-0".
    if (d.negative) out.push_back(u'-');
    if (d.isZero()) {
        out.push_back(u'0');
        return;
    }
    const int exponent = d.point - 1;
    const long n = static_cast<long>(d.digits.size());
    // With the default limit of 15, 1e14 is written out in full and 1e15 becomes "1E+15". At the
    // small end 0.00001 stays positional and 0.000001 becomes "1E-06".
    if (exponent >= maxExponent || exponent < -5) {
        out.push_back(static_cast<char16_t>(d.digits[0]));
        if (n > 1) {
            out.push_back(u'.');
            for (long i = 1; i < n; ++i) out.push_back(static_cast<char16_t>(d.digitAt(i)));
        }
        out.push_back(u'E');
        out.push_back(exponent < 0 ? u'-' : u'+');
        appendPadded(out, static_cast<std::uint64_t>(exponent < 0 ? -exponent : exponent), 2);
        return;
    }
    // A point of -2 means two zeros between the decimal point and the first digit: "123" gives
    // 0.00123.
    if (d.point <= 0) {
        out += u"0.";
        for (int i = d.point; i < 0; ++i) out.push_back(u'0');
        for (char c : d.digits) out.push_back(static_cast<char16_t>(c));
        return;
    }
    // Running to the larger of the two fills up large integers: "12" with point 4 gives "1200".
    // The decimal point is reached only when digits remain beyond it.
    for (long i = 0; i < std::max<long>(n, d.point); ++i) {
        if (i == d.point) out.push_back(u'.');
        out.push_back(static_cast<char16_t>(d.digitAt(i)));
    }
}

// ---------------------------------------------------------------------------------------------------------
// Numbers

struct Number {
    // The kind says which one of `i`, `u` and `d` holds the value; the other two stay zero.
    enum class Kind { Signed, Unsigned, Floating } kind;
    std::int64_t i = 0;
    std::uint64_t u = 0;
    double d = 0;
    bool isFloat = false;  // a float widened to double
    // Size of the original integer type, which hexadecimal output needs to cut the sign extension
    // off.
    int bytes = 8;

    // Negative zero does not count as negative here, so it is treated as zero when a custom
    // section is chosen.
    bool negative() const { return kind == Kind::Signed ? i < 0 : kind == Kind::Floating ? d < 0 : false; }
    std::uint64_t magnitude() const {
        if (kind == Kind::Unsigned) return u;
        // Negating in unsigned arithmetic gives the smallest 64-bit integer a magnitude too; `-i`
        // would overflow.
        return i < 0 ? ~static_cast<std::uint64_t>(i) + 1 : static_cast<std::uint64_t>(i);
    }
    // Exact for integers; for doubles rounded half away from zero at `decimals` places.
    Decimal rounded(int decimals) const {
        if (kind == Kind::Floating) return roundedDecimal(d, decimals);
        Decimal r = decimalFromUnsigned(magnitude(), negative());
        r.roundAt(decimals);
        return r;
    }
    Decimal exact() const {
        if (kind == Kind::Floating) return exactDecimal(d);
        return decimalFromUnsigned(magnitude(), negative());
    }
};

std::optional<Number> toNumber(const FormatArg& arg) {
    Number n{Number::Kind::Floating};
    switch (arg.type()) {
        case FormatArg::Type::Signed:
            n.kind = Number::Kind::Signed;
            n.i = arg.asSigned();
            n.bytes = arg.bytes();
            return n;
        case FormatArg::Type::Unsigned:
            n.kind = Number::Kind::Unsigned;
            n.u = arg.asUnsigned();
            n.bytes = arg.bytes();
            return n;
        case FormatArg::Type::Float:
            n.d = static_cast<double>(arg.asFloat());
            n.isFloat = true;
            return n;
        case FormatArg::Type::Double: n.d = arg.asDouble(); return n;
        // No value for text, booleans, characters, dates and durations.
        default: return std::nullopt;
    }
}

// NaN and the infinities read the same under every format.
bool appendNonFinite(std::u16string& out, const Number& n) {
    // Has to be asked before any digits are taken, because the Decimal conversions assume a finite
    // value. Returns true when it has written the text and the caller is finished.
    if (n.kind != Number::Kind::Floating || std::isfinite(n.d)) return false;
    if (std::isnan(n.d))
        out += u"NaN";
    else
        out += n.d < 0 ? u"-Infinity" : u"Infinity";
    return true;
}

void appendDefaultNumber(std::u16string& out, const Number& n) {
    if (appendNonFinite(out, n)) return;
    if (n.kind == Number::Kind::Floating) {
        // Floating values use their shortest round-trip digits, so 0.1 stays "0.1" and does not
        // show its binary expansion.
        appendGeneral(out, shortestDecimal(n.d, n.isFloat), 15);
        return;
    }
    if (n.negative()) out.push_back(u'-');
    appendPadded(out, n.magnitude(), 0);
}

struct StandardSpec {
    char16_t letter;
    int precision;  // -1: not given
};

// A letter followed by up to three digits (a precision up to 999) is a standard format; anything else is custom.
std::optional<StandardSpec> parseStandard(std::u16string_view spec) {
    // "N2" and "F999" qualify. "N1000" has five characters and is therefore read as a custom
    // pattern.
    if (spec.empty() || spec.size() > 4 || !isAsciiAlpha(spec[0])) return std::nullopt;
    int precision = -1;
    for (std::size_t i = 1; i < spec.size(); ++i) {
        if (!isAsciiDigit(spec[i])) return std::nullopt;
        // The first digit replaces the -1 marker, so "D0" gives an explicit 0 that differs from
        // plain "D".
        precision = (precision < 0 ? 0 : precision * 10) + (spec[i] - u'0');
    }
    return StandardSpec{spec[0], precision};
}

void appendHex(std::u16string& out, std::uint64_t value, int digits, bool upper) {
    const char* alphabet = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    char buf[16];
    int len = 0;
    // Runs at least once so that zero gives a digit. Sixteen characters cover 64 bits at four bits
    // each.
    do {
        buf[len++] = alphabet[value & 0xF];
        value >>= 4;
    } while (value != 0);
    for (int i = len; i < digits; ++i) out.push_back(u'0');
    while (len > 0) out.push_back(static_cast<char16_t>(buf[--len]));
}

// ---- custom numeric formats ----

struct Section {
    // For "#,##0.0##" the counts are four integer placeholders with the first '0' at index 3, and
    // three fraction placeholders with the last '0' at 1. So at least one digit is written on each
    // side of the point.
    std::u16string_view text;
    int intCount = 0;       // digit placeholders before the point
    int firstIntZero = -1;  // index among them of the first '0'
    int fracCount = 0;      // digit placeholders after the point
    int lastFracZero = 0;   // 1-based index among them of the last '0'
    bool grouping = false;
    int shift = 0;  // powers of ten applied by '%', per-mille and scaling commas
};

// Walks a section's characters with quoting and escapes resolved; `visit(c, literal)` gets each one.
template <class Visit>
void walkSection(std::u16string_view s, Visit&& visit) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char16_t c = s[i];
        if (c == u'\\') {
            // A backslash at the very end has nothing to escape and produces no character.
            if (i + 1 < s.size()) visit(s[++i], true);
        } else if (c == u'\'' || c == u'"') {
            std::size_t j = i + 1;
            while (j < s.size() && s[j] != c) visit(s[j++], true);
            i = j;  // at the closing quote, or the end when unterminated
        } else {
            visit(c, false);
        }
    }
}

Section analyzeSection(std::u16string_view text) {
    Section sec;
    sec.text = text;
    bool afterPoint = false;
    // What a comma means is known only from what follows it. Another integer digit placeholder
    // makes it a thousands separator; the point or the end of the section makes it a division by a
    // thousand. "#,##0,," therefore groups and also divides by a million.
    int pendingCommas = 0;
    walkSection(text, [&](char16_t c, bool literal) {
        if (literal) return;
        if (c == u'0' || c == u'#') {
            if (afterPoint) {
                ++sec.fracCount;
                if (c == u'0') sec.lastFracZero = sec.fracCount;
            } else {
                if (pendingCommas > 0) sec.grouping = true;
                pendingCommas = 0;
                if (c == u'0' && sec.firstIntZero < 0) sec.firstIntZero = sec.intCount;
                ++sec.intCount;
            }
        } else if (c == u'.') {
            if (!afterPoint) {
                afterPoint = true;
                sec.shift -= 3 * pendingCommas;
                pendingCommas = 0;
            }
        } else if (c == u',') {
            // Commas before the first digit placeholder or after the point have no effect.
            if (!afterPoint && sec.intCount > 0) ++pendingCommas;
        } else if (c == u'%') {
            sec.shift += 2;
        } else if (c == u'\u2030') {
            sec.shift += 3;
        }
    });
    // Commas at the end of a section without a point scale as well. If there was a point, the
    // count is already back at zero.
    sec.shift -= 3 * pendingCommas;
    return sec;
}

// Splits at semicolons outside quotes and escapes, and must follow the same quoting rules as
// walkSection. The result holds at least one section, possibly empty, so callers may read the
// first without checking. The sections are views into `spec`.
std::vector<std::u16string_view> splitSections(std::u16string_view spec) {
    std::vector<std::u16string_view> out;
    std::size_t start = 0;
    for (std::size_t i = 0; i < spec.size(); ++i) {
        const char16_t c = spec[i];
        if (c == u'\\') {
            ++i;
        } else if (c == u'\'' || c == u'"') {
            std::size_t j = i + 1;
            while (j < spec.size() && spec[j] != c) ++j;
            i = j;
        } else if (c == u';') {
            out.push_back(spec.substr(start, i - start));
            start = i + 1;
        }
    }
    out.push_back(spec.substr(std::min(start, spec.size())));
    if (out.size() > 3) out.resize(3);  // sections past the third are ignored
    return out;
}

Decimal roundForSection(const Number& n, const Section& sec) {
    // Rounds before scaling, at the place that will be the last one shown. "0.0%" has one fraction
    // digit and a shift of 2, so 0.12345 is rounded to 0.123 and shown as 12.3%. With "0," the
    // shift is -3, so 1500 rounds to 2000 and shows as 2.
    Decimal d = n.rounded(sec.fracCount + sec.shift);
    // Scaling only moves the point, which keeps the digits exact. Zero keeps its point at 0, as
    // Decimal requires.
    if (!d.isZero()) d.point += sec.shift;
    return d;
}

void appendSection(std::u16string& out, const Section& sec, const Decimal& d, bool withMinus) {
    // The sign goes before the whole section, ahead of any literal prefix.
    if (withMinus && !d.isZero()) out.push_back(u'-');

    // Integer digits, at least as many as the placeholders from the first '0' on.
    std::string intDigits;
    // A value below 1 has no integer digits at all, so "#.##" writes 0.5 as ".5".
    for (long i = 0; i < d.point; ++i) intDigits.push_back(d.digitAt(i));
    const int minInt = sec.firstIntZero < 0 ? 0 : sec.intCount - sec.firstIntZero;
    if (static_cast<int>(intDigits.size()) < minInt) intDigits.insert(0, minInt - intDigits.size(), '0');

    std::string frac;
    // Trailing zeros are then cut back as far as the last '0' placeholder. With "0.0##", 1.5 gives
    // "500", which shrinks to "5".
    for (int j = 0; j < sec.fracCount; ++j) frac.push_back(d.digitAt(static_cast<long>(d.point) + j));
    while (static_cast<int>(frac.size()) > sec.lastFracZero && frac.back() == '0') frac.pop_back();

    const long total = static_cast<long>(intDigits.size());
    auto emitInt = [&](long pos) {  // pos counted from the right, 0 = units
        out.push_back(static_cast<char16_t>(intDigits[static_cast<std::size_t>(total - 1 - pos)]));
        if (sec.grouping && pos > 0 && pos % 3 == 0) out.push_back(u',');
    };
    auto emitLeading = [&](long fromPos) {  // every digit at or left of fromPos
        for (long pos = total - 1; pos >= fromPos; --pos) emitInt(pos);
    };

    int intSeen = 0;
    int fracSeen = 0;
    bool afterPoint = false;
    walkSection(sec.text, [&](char16_t c, bool literal) {
        if (literal) {
            out.push_back(c);
            return;
        }
        if ((c == u'0' || c == u'#') && !afterPoint) {
            // The place, counted from the units, that this placeholder stands for. The first one
            // also writes all digits further left: 12345 in "00-00" starts at place 3, puts the
            // surplus 1 in front and gives "123-45".
            const long pos = sec.intCount - 1 - intSeen;
            if (intSeen == 0) emitLeading(pos + 1);
            // A '#' to the left of the highest digit writes nothing. For '0' the digits were
            // already padded far enough.
            if (pos < total) emitInt(pos);
            ++intSeen;
        } else if (c == u'0' || c == u'#') {
            if (fracSeen < static_cast<int>(frac.size())) out.push_back(static_cast<char16_t>(frac[fracSeen]));
            ++fracSeen;
        } else if (c == u'.') {
            if (afterPoint) return;
            afterPoint = true;
            // With no placeholder before the point, the integer part is still written: 12.5 in
            // ".00" gives "12.50".
            if (sec.intCount == 0) emitLeading(0);
            // The point appears only when fraction digits are left, so 3 in "0.##" is plain "3".
            if (!frac.empty()) out.push_back(u'.');
        } else if (c == u',') {
            // grouping or scaling, already applied
        } else {
            // The percent and per-mille signs are written here like any other character; their
            // scaling is already in the digits.
            out.push_back(c);
        }
    });
}

void appendCustomNumber(std::u16string& out, const Number& n, std::u16string_view spec) {
    if (appendNonFinite(out, n)) return;
    const std::vector<std::u16string_view> parts = splitSections(spec);
    const bool negative = n.negative();
    const bool zero = n.kind == Number::Kind::Floating ? n.d == 0 : n.magnitude() == 0;

    // The sections stand for positive, negative and zero values in that order. An absent or empty
    // one falls back to the first.
    std::size_t index = 0;
    if (negative && parts.size() >= 2 && !parts[1].empty())
        index = 1;
    else if (zero && parts.size() >= 3 && !parts[2].empty())
        index = 2;
    // The negative section is expected to show the sign in its own way: -5 in "0;(0)" gives "(5)".
    // Only the first section gets an automatic minus.
    const bool withMinus = negative && index == 0;

    Section sec = analyzeSection(parts[index]);
    Decimal d = roundForSection(n, sec);
    // With "0;-0;none", 0.3 rounds to zero in the first section and is written as "none".
    if (d.isZero() && !zero && parts.size() >= 3 && !parts[2].empty()) {
        // Nonzero but rounds to zero: written by the zero section.
        sec = analyzeSection(parts[2]);
        d = roundForSection(n, sec);
        appendSection(out, sec, d, false);
        return;
    }
    appendSection(out, sec, d, withMinus);
}

void appendNumber(std::u16string& out, const Number& n, std::u16string_view spec, Warner& warner) {
    if (spec.empty()) {
        appendDefaultNumber(out, n);
        return;
    }
    // Standard formats are tried first, so a lone letter is never taken as a custom pattern.
    const std::optional<StandardSpec> standard = parseStandard(spec);
    if (!standard) {
        appendCustomNumber(out, n, spec);
        return;
    }
    const bool integer = n.kind != Number::Kind::Floating;
    const int p = standard->precision;
    if (n.kind == Number::Kind::Floating && appendNonFinite(out, n)) return;
    switch (standard->letter) {
        case u'D':
        case u'd':
            // Leaving the switch leads to the warning and the default layout at the end.
            if (!integer) break;
            if (n.negative()) out.push_back(u'-');
            // The precision counts digits without the sign: -42 as D5 gives "-00042".
            appendPadded(out, n.magnitude(), p);
            return;
        case u'X':
        case u'x': {
            if (!integer) break;
            std::uint64_t bits = n.kind == Number::Kind::Signed ? static_cast<std::uint64_t>(n.i) : n.u;
            // A negative 32-bit value was widened to 64 bits, and the mask brings -1 back to
            // FFFFFFFF. Eight-byte values skip it because shifting by 64 bits is undefined.
            if (n.bytes < 8) bits &= (std::uint64_t{1} << (8 * n.bytes)) - 1;
            appendHex(out, bits, p, standard->letter == u'X');
            return;
        }
        case u'F':
        case u'f':
        case u'N':
        case u'n': {
            const int decimals = p < 0 ? 2 : p;
            const bool group = standard->letter == u'N' || standard->letter == u'n';
            appendFixed(out, n.rounded(decimals), decimals, group);
            return;
        }
        case u'P':
        case u'p': {
            const int decimals = p < 0 ? 2 : p;
            // Two extra places are kept because the multiplication by 100 follows as a move of the
            // point: 0.12345 as P1 is rounded to 0.123 and becomes "12.3%".
            Decimal d = n.rounded(decimals + 2);
            if (!d.isZero()) d.point += 2;
            appendFixed(out, d, decimals, true);
            out.push_back(u'%');
            return;
        }
        case u'G':
        case u'g':
        case u'R':
        case u'r': {
            // Without a positive precision, and for R with any precision, the shortest round-trip
            // form is used.
            if (p <= 0 || standard->letter == u'R' || standard->letter == u'r') {
                appendDefaultNumber(out, n);
                return;
            }
            Decimal d = n.exact();
            // Turns significant digits into decimal places. 1234.5 as G3 has point 4, so it is
            // rounded at -1 to 1230; its exponent 3 then reaches the limit of 3 and the text is
            // "1.23E+03".
            if (!d.isZero()) d.roundAt(p - d.point);
            appendGeneral(out, d, p);
            return;
        }
        default: break;
    }
    warner.warn(integer ? "unknown numeric format" : "integer-only format on a non-integer", spec);
    // The value still appears, in its default form, so a bad format does not lose it.
    appendDefaultNumber(out, n);
}

// ---------------------------------------------------------------------------------------------------------
// Dates and durations

constexpr const char16_t* MonthNames[] = {u"January", u"February", u"March",     u"April",   u"May",      u"June",
                                          u"July",    u"August",   u"September", u"October", u"November", u"December"};
// Indexed directly by dayOfWeek(), so the order matters.
constexpr const char16_t* DayNames[] = {u"Sunday",   u"Monday", u"Tuesday", u"Wednesday",
                                        u"Thursday", u"Friday", u"Saturday"};

// Needs i inside the text and returns at least 1, which keeps the pattern loops moving.
std::size_t repeatCount(std::u16string_view s, std::size_t i) {
    std::size_t j = i;
    while (j < s.size() && s[j] == s[i]) ++j;
    return j - i;
}

// Fraction of a second, `count` digits (at most 7) of the ticks; `trim` drops trailing zeros.
void appendFraction(std::u16string& out, std::int64_t fractionTicks, std::size_t count, bool trim) {
    const std::size_t n = std::min<std::size_t>(count, 7);
    std::int64_t value = fractionTicks;
    // Cuts the surplus digits off without rounding: 1299999 ticks at two digits give "12". The
    // fraction is treated as a seven-digit number, so leading zeros survive.
    for (std::size_t k = n; k < 7; ++k) value /= 10;
    char buf[8];
    for (std::size_t k = n; k > 0; --k) {
        buf[k - 1] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    std::size_t len = n;
    if (trim) {
        while (len > 0 && buf[len - 1] == '0') --len;
        // With no digits left, a point already written before them goes too, so "ss.FFF" on a
        // whole second ends after the seconds.
        if (len == 0 && !out.empty() && out.back() == u'.') out.pop_back();
    }
    appendAscii(out, std::string_view(buf, len));
}

// The parts of a date or span pattern that stand for themselves: a quoted text, an escaped character, and the
// '%' that lets one letter pass as a custom pattern ("%d"). Writes what it stands for and steps i past it; false,
// with i unchanged, at any other character.
bool appendPatternLiteral(std::u16string& out, std::u16string_view f, std::size_t& i) {
    const char16_t c = f[i];
    switch (c) {
        case u'\'':
        case u'"': {
            std::size_t j = i + 1;
            while (j < f.size() && f[j] != c) out.push_back(f[j++]);
            // An unterminated quote takes the rest of the pattern; the limit keeps i from passing
            // the end.
            i = std::min(j + 1, f.size());
            return true;
        }
        case u'\\':
            if (i + 1 < f.size()) out.push_back(f[i + 1]);
            // After a trailing backslash i lies one past the end, which the callers' `i <
            // f.size()` loops accept.
            i += 2;
            return true;
        case u'%': i += 1; return true;
        default: return false;
    }
}

void appendCustomDate(std::u16string& out, const DateTime& t, std::u16string_view f) {
    const int year = t.year(), month = t.month(), day = t.day(), hour = t.hour();
    const std::int64_t fraction = t.ticks() % TimeSpan::TicksPerSecond;
    for (std::size_t i = 0; i < f.size();) {
        // Literals are handled before letters are counted, so quoted text is never read as a
        // pattern.
        if (appendPatternLiteral(out, f, i)) continue;
        const char16_t c = f[i];
        const std::size_t n = repeatCount(f, i);
        switch (c) {
            case u'y':
                // One or two letters use the last two digits of the year, so 2005 is "5" under "y"
                // and "05" under "yy". Longer runs write the full year, padded to the run length
                // up to nine.
                if (n <= 2)
                    appendPadded(out, static_cast<std::uint64_t>(year % 100), static_cast<int>(n));
                else
                    appendPadded(out, static_cast<std::uint64_t>(year), static_cast<int>(std::min<std::size_t>(n, 9)));
                break;
            case u'M':
                if (n <= 2)
                    appendPadded(out, static_cast<std::uint64_t>(month), static_cast<int>(n));
                else if (n == 3)
                    out.append(std::u16string_view(MonthNames[month - 1]).substr(0, 3));
                else
                    out.append(MonthNames[month - 1]);
                break;
            case u'd':
                if (n <= 2)
                    appendPadded(out, static_cast<std::uint64_t>(day), static_cast<int>(n));
                else if (n == 3)
                    out.append(std::u16string_view(DayNames[t.dayOfWeek()]).substr(0, 3));
                else
                    out.append(DayNames[t.dayOfWeek()]);
                break;
            case u'H': appendPadded(out, static_cast<std::uint64_t>(hour), n >= 2 ? 2 : 1); break;
            case u'h':
                // The twelve-hour clock has no zero: hours 0 and 12 both show 12, and 13 shows 1.
                appendPadded(out, static_cast<std::uint64_t>(hour % 12 == 0 ? 12 : hour % 12), n >= 2 ? 2 : 1);
                break;
            case u'm': appendPadded(out, static_cast<std::uint64_t>(t.minute()), n >= 2 ? 2 : 1); break;
            case u's': appendPadded(out, static_cast<std::uint64_t>(t.second()), n >= 2 ? 2 : 1); break;
            case u'f': appendFraction(out, fraction, n, false); break;
            case u'F': appendFraction(out, fraction, n, true); break;
            case u't':
                if (n == 1)
                    out.push_back(hour < 12 ? u'A' : u'P');
                else
                    out += hour < 12 ? u"AM" : u"PM";
                break;
            // Other characters, separators included, are copied as they stand.
            default: out.append(f.substr(i, n)); break;
        }
        i += n;
    }
}

// An empty result tells appendDate that the letter is unknown. The quotes in the patterns mark
// text that must not be read as letters, such as the T between date and time.
std::u16string_view standardDatePattern(char16_t letter) {
    switch (letter) {
        case u'd': return u"MM/dd/yyyy";
        case u'D': return u"dddd, dd MMMM yyyy";
        case u'f': return u"dddd, dd MMMM yyyy HH:mm";
        case u'F': return u"dddd, dd MMMM yyyy HH:mm:ss";
        case u'g': return u"MM/dd/yyyy HH:mm";
        case u'G': return u"MM/dd/yyyy HH:mm:ss";
        case u'M':
        case u'm': return u"MMMM dd";
        case u'Y':
        case u'y': return u"yyyy MMMM";
        case u't': return u"HH:mm";
        case u'T': return u"HH:mm:ss";
        case u's': return u"yyyy'-'MM'-'dd'T'HH':'mm':'ss";
        case u'u': return u"yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
        case u'o':
        case u'O': return u"yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffff";
        case u'R':
        case u'r': return u"ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
        default: return {};
    }
}

void appendDate(std::u16string& out, const DateTime& t, std::u16string_view spec, Warner& warner) {
    if (spec.empty()) spec = u"G";
    // A single character is always looked up as a standard format; a custom pattern of one letter
    // has to be written as "%d".
    if (spec.size() == 1) {
        const std::u16string_view pattern = standardDatePattern(spec[0]);
        if (pattern.empty()) {
            warner.warn("unknown date format", spec);
            appendCustomDate(out, t, standardDatePattern(u'G'));
            return;
        }
        appendCustomDate(out, t, pattern);
        // The suffix depends on the value's kind and so cannot be part of the pattern. Other kinds
        // get none.
        if ((spec[0] == u'o' || spec[0] == u'O') && t.kind() == DateTimeKind::Utc) out.push_back(u'Z');
        return;
    }
    appendCustomDate(out, t, spec);
}

// Works on the magnitude, so the caller is responsible for the sign. Days are the full total,
// while hours, minutes and seconds are what remains below the next larger unit.
void appendCustomSpan(std::u16string& out, std::uint64_t ticks, std::u16string_view f) {
    const std::uint64_t days = ticks / TimeSpan::TicksPerDay;
    const std::uint64_t hours = ticks / TimeSpan::TicksPerHour % 24;
    const std::uint64_t minutes = ticks / TimeSpan::TicksPerMinute % 60;
    const std::uint64_t seconds = ticks / TimeSpan::TicksPerSecond % 60;
    const auto fraction = static_cast<std::int64_t>(ticks % TimeSpan::TicksPerSecond);
    for (std::size_t i = 0; i < f.size();) {
        if (appendPatternLiteral(out, f, i)) continue;
        const char16_t c = f[i];
        const std::size_t n = repeatCount(f, i);
        switch (c) {
            case u'd': appendPadded(out, days, static_cast<int>(std::min<std::size_t>(n, 8))); break;
            case u'h': appendPadded(out, hours, n >= 2 ? 2 : 1); break;
            case u'm': appendPadded(out, minutes, n >= 2 ? 2 : 1); break;
            case u's': appendPadded(out, seconds, n >= 2 ? 2 : 1); break;
            case u'f': appendFraction(out, fraction, n, false); break;
            case u'F': appendFraction(out, fraction, n, true); break;
            default: out.append(f.substr(i, n)); break;
        }
        i += n;
    }
}

void appendSpan(std::u16string& out, const TimeSpan& span, std::u16string_view spec, Warner& warner) {
    const std::int64_t t = span.ticks();
    // Unsigned negation, so that the smallest tick count has a magnitude as well.
    const std::uint64_t mag = t < 0 ? ~static_cast<std::uint64_t>(t) + 1 : static_cast<std::uint64_t>(t);
    const std::uint64_t days = mag / TimeSpan::TicksPerDay;
    const bool hasFraction = mag % TimeSpan::TicksPerSecond != 0;
    // An empty format is treated like 'c'.
    char16_t letter = u'c';
    if (spec.size() == 1) {
        letter = spec[0];
    } else if (!spec.empty()) {
        // Custom patterns write no sign: a negative duration reads the same as its positive
        // counterpart.
        appendCustomSpan(out, mag, spec);
        return;
    }
    switch (letter) {
        case u'c':
        case u't':
        case u'T': break;
        case u'g':
            if (t < 0) out.push_back(u'-');
            // Days appear only when there are any. One day, two hours, three minutes and four
            // seconds is "1:2:03:04" here and "1.02:03:04" under 'c'.
            if (days) appendCustomSpan(out, mag, u"d':'");
            appendCustomSpan(out, mag, u"h':'mm':'ss");
            if (hasFraction) appendCustomSpan(out, mag, u"'.'FFFFFFF");
            return;
        case u'G':
            if (t < 0) out.push_back(u'-');
            appendCustomSpan(out, mag, u"d':'hh':'mm':'ss'.'fffffff");
            return;
        // After the warning, the 'c' layout below is used.
        default: warner.warn("unknown duration format", spec); break;
    }
    if (t < 0) out.push_back(u'-');
    if (days) appendCustomSpan(out, mag, u"d'.'");
    appendCustomSpan(out, mag, u"hh':'mm':'ss");
    if (hasFraction) appendCustomSpan(out, mag, u"'.'fffffff");
}

// ---------------------------------------------------------------------------------------------------------

void appendValue(std::u16string& out, const FormatArg& arg, std::u16string_view spec, Warner& warner) {
    // Only numbers, dates and durations look at `spec`; booleans, characters and strings ignore it
    // without a warning.
    switch (arg.type()) {
        case FormatArg::Type::Signed:
        case FormatArg::Type::Unsigned:
        case FormatArg::Type::Float:
        // toNumber returns a value for exactly these four types, so the result can be dereferenced
        // unchecked.
        case FormatArg::Type::Double: appendNumber(out, *toNumber(arg), spec, warner); return;
        case FormatArg::Type::Bool: out += arg.asBool() ? u"True" : u"False"; return;
        case FormatArg::Type::Char: out.push_back(arg.asChar()); return;
        case FormatArg::Type::Utf16: out += arg.asUtf16(); return;
        case FormatArg::Type::Utf8: out += toUtf16(arg.asUtf8()); return;
        case FormatArg::Type::DateTime: appendDate(out, arg.asDateTime(), spec, warner); return;
        case FormatArg::Type::TimeSpan: appendSpan(out, arg.asTimeSpan(), spec, warner); return;
    }
}

struct Placeholder {
    std::size_t index = 0;
    int alignment = 0;
    std::u16string_view spec;
    std::size_t end = 0;  // just after the closing brace
};

// Parses "{index[,alignment][:format]}" at `start` (a '{' not followed by another). On failure returns nothing
// and sets `skipTo` to the end of the text to copy through: the closing brace, or the next '{' or the end when
// there is none first.
std::optional<Placeholder> parsePlaceholder(std::u16string_view f, std::size_t start, std::size_t& skipTo) {
    const std::size_t n = f.size();
    {
        // Worked out before anything is parsed, so that every early return below leaves `skipTo`
        // set. For "{abc} x" it points just after the brace, and "{abc}" is copied through.
        std::size_t j = start + 1;
        while (j < n && f[j] != u'}' && f[j] != u'{') ++j;
        skipTo = j < n && f[j] == u'}' ? j + 1 : j;
    }
    Placeholder p;
    std::size_t i = start + 1;
    std::size_t digits = 0;
    while (i < n && isAsciiDigit(f[i])) {
        if (++digits > MaxIndexDigits) return std::nullopt;
        p.index = p.index * 10 + static_cast<std::size_t>(f[i] - u'0');
        ++i;
    }
    if (digits == 0) return std::nullopt;
    while (i < n && f[i] == u' ') ++i;
    if (i < n && f[i] == u',') {
        ++i;
        while (i < n && f[i] == u' ') ++i;
        bool negative = false;
        if (i < n && f[i] == u'-') {
            negative = true;
            ++i;
        }
        int width = 0;
        std::size_t widthDigits = 0;
        while (i < n && isAsciiDigit(f[i])) {
            width = width * 10 + (f[i] - u'0');
            // Tested after every digit, before the width can grow past what int holds.
            if (width > MaxAlignment) return std::nullopt;
            ++widthDigits;
            ++i;
        }
        // A comma promises a width, so "{0,}" is malformed.
        if (widthDigits == 0) return std::nullopt;
        p.alignment = negative ? -width : width;
        while (i < n && f[i] == u' ') ++i;
    }
    if (i < n && f[i] == u':') {
        const std::size_t specStart = ++i;
        while (i < n && f[i] != u'}' && f[i] != u'{') ++i;
        // The format part ends at the first closing brace and has no escape for braces; an opening
        // brace inside it makes the placeholder malformed.
        if (i >= n || f[i] != u'}') return std::nullopt;
        p.spec = f.substr(specStart, i - specStart);
    }
    if (i >= n || f[i] != u'}') return std::nullopt;
    p.end = i + 1;
    return p;
}

// A positive alignment pads on the left and a negative one on the right: "42" at 5 gets three
// spaces in front. The width counts UTF-16 units, and a longer value is written whole.
void appendAligned(std::u16string& out, std::u16string_view value, int alignment) {
    const std::size_t width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
    const std::size_t pad = width > value.size() ? width - value.size() : 0;
    if (alignment > 0) out.append(pad, u' ');
    out += value;
    if (alignment < 0) out.append(pad, u' ');
}

}  // namespace

std::u16string formatArgs(std::u16string_view f, std::span<const FormatArg> args) {
    std::u16string out;
    // Only an estimate, to save reallocations; the text may grow beyond it.
    out.reserve(f.size() + 8 * args.size());
    formatArgsInto(out, f, args);
    return out;
}

void formatArgsInto(std::u16string& out, std::u16string_view f, std::span<const FormatArg> args) {
    // Earlier content is discarded but the string can be reused between calls. Neither the format
    // nor a text argument may be a view into `out`, since it is overwritten here.
    out.clear();
    Warner warner(f);
    std::u16string value;
    const std::size_t n = f.size();
    std::size_t i = 0;
    while (i < n) {
        std::size_t j = i;
        while (j < n && f[j] != u'{' && f[j] != u'}') ++j;
        out.append(f, i, j - i);
        i = j;
        if (i >= n) break;
        if (f[i] == u'}') {
            // A doubled brace stands for one. A lone one is written as well, but reported.
            if (i + 1 >= n || f[i + 1] != u'}') warner.warn("unmatched closing brace", f.substr(i, 1));
            out.push_back(u'}');
            i += i + 1 < n && f[i + 1] == u'}' ? 2 : 1;
            continue;
        }
        if (i + 1 < n && f[i + 1] == u'{') {
            out.push_back(u'{');
            i += 2;
            continue;
        }
        std::size_t skipTo = i + 1;
        const std::optional<Placeholder> p = parsePlaceholder(f, i, skipTo);
        // An index beyond the arguments is treated like a parse failure: the placeholder stays
        // visible in the output and scanning goes on after it.
        if (!p || p->index >= args.size()) {
            const std::size_t end = p ? p->end : skipTo;
            warner.warn(p ? "placeholder without argument" : "malformed placeholder", f.substr(i, end - i));
            out.append(f, i, end - i);
            i = end;
            continue;
        }
        // Without alignment the value goes straight into the output. Otherwise its length must be
        // known before padding, so it is built in `value` first, which is reused from one
        // placeholder to the next.
        if (p->alignment == 0) {
            appendValue(out, args[p->index], p->spec, warner);
        } else {
            value.clear();
            appendValue(value, args[p->index], p->spec, warner);
            appendAligned(out, value, p->alignment);
        }
        i = p->end;
    }
}

std::string format8Args(std::string_view format, std::span<const FormatArg> args) {
    // Formats in UTF-16 and converts at both ends, so alignment widths count UTF-16 units here
    // too, not bytes.
    return toUtf8(formatArgs(toUtf16(format), args));
}

// `format` is the bare part after the colon, without braces: 5 with "D3" gives "005".
std::u16string toString(const FormatArg& value, std::u16string_view format) {
    std::u16string out;
    Warner warner(format);
    appendValue(out, value, format, warner);
    return out;
}

}  // namespace engine::text
