/*
 * Shares text or a picture by opening addresses of the messenger's own scheme on the device. Both
 * kinds of share go through PostAddress, which halves doubled braces, and then Post, which
 * percent-encodes the address and hands it to the device. A picture is first loaded through a
 * callback and written to disk, so its address is opened only once the file exists. Nothing is
 * kept between calls; the one static step is setting two PlatformCalls entries at start-up.
 */
#include "platform/LineShare.h"

#include "app/PlatformCalls.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/render/Texture2D.h"
#include "engine/text/Utf.h"
#include "res/RMS.h"

#include <fmt/format.h>

#include <cctype>

namespace LineShare_cpp {

constexpr std::string_view kSender = "LineShare";

// Characters a URI may hold as they stand (RFC 3986: unreserved, reserved).
bool UriChar(unsigned char c) {
    if (std::isalnum(c) != 0) return true;
    // "%" is missing from this list on purpose: NormaliseUri has to look at the two characters
    // after it before it can tell an escape from a lone sign.
    return std::string_view("-._~:/?#[]@!$&'()*+,;=").find(static_cast<char>(c)) != std::string_view::npos;
}

bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

void PostAddress(std::u16string address) {
    // The whole address is checked, not just the caller's text: "a{{b}}" goes on as "a{b}", while
    // "a{b" is logged and dropped.
    const std::optional<std::u16string> plain = LineShare::UnescapeBraces(address);
    if (!plain) {
        engine::log(engine::LogLevel::Warning, kSender, "an address with a lone brace is not opened");
        return;
    }
    LineShare::Post(engine::text::toUtf8(*plain));
}

// Replaces the whole file: a shorter picture must not keep the tail of the one before.
bool WriteWhole(const std::string& path, const engine::codec::Bytes& bytes) {
    const std::size_t slash = path.rfind('/');
    // A bare file name has no folder to create. A folder that could not be made shows up as a
    // failed write below.
    if (slash != std::string::npos) engine::io::createDirectories(path.substr(0, slash));
    return engine::io::writeAll(path, bytes);
}

// The screens below the platform reach the messenger through the calls set here.
[[maybe_unused]] const bool kPlatformCallsSet = (PlatformCalls::sIsLineInstalled = &LineShare::IsLineInstalled,
                                                 PlatformCalls::sLinePostText = &LineShare::PostText, true);

}  // namespace LineShare_cpp

// The header's inline constant calls this, which ties every includer to this object file. Without
// that reference a linker could leave it out of a static library, and the two calls would stay
// unset.
bool LineShare::PlatformCallsSet() { return LineShare_cpp::kPlatformCallsSet; }

bool LineShare::IsLineInstalled() {
    engine::device::Device& device = engine::device::device();
    const bool android = device.platform() == engine::device::Platform::Android;
    return device.share().isAppInstalled(android ? ANDROID_PACKAGE : IPHONE_SCHEME);
}

std::optional<std::u16string> LineShare::UnescapeBraces(std::u16string_view address) {
    std::u16string out;
    out.reserve(address.size());
    for (std::size_t i = 0; i < address.size(); ++i) {
        const char16_t c = address[i];
        if (c == u'{' || c == u'}') {
            // The length test comes first, so a brace at the very end counts as lone. "{{{" fails
            // too: the first two make a pair and the third has no partner.
            if (i + 1 >= address.size() || address[i + 1] != c) return std::nullopt;
            ++i;
        }
        out.push_back(c);
    }
    return out;
}

std::optional<std::string> LineShare::NormaliseUri(std::string_view address) {
    const std::size_t colon = address.find(':');
    if (colon == std::string_view::npos || colon == 0 || std::isalpha(static_cast<unsigned char>(address[0])) == 0)
        return std::nullopt;
    // The first character was already checked to be a letter, so the scan starts at 1 and stops
    // before the colon.
    for (std::size_t i = 1; i < colon; ++i) {
        const unsigned char c = static_cast<unsigned char>(address[i]);
        if (std::isalnum(c) == 0 && c != '+' && c != '-' && c != '.') return std::nullopt;
    }
    std::string out;
    out.reserve(address.size());
    for (std::size_t i = 0; i < address.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(address[i]);
        // An escape already in the address stays one; a lone "%" is encoded itself.
        const bool escape = c == '%' && i + 2 < address.size() && LineShare_cpp::IsHex(address[i + 1]) &&
                            LineShare_cpp::IsHex(address[i + 2]);
        // For an escape only the "%" is copied here; its two hex digits follow as ordinary
        // characters in the next rounds. "a b%20%" becomes "a%20b%20%25".
        if (LineShare_cpp::UriChar(c) || escape) {
            out.push_back(static_cast<char>(c));
        } else {
            out += fmt::format("%{:02X}", c);
        }
    }
    return out;
}

void LineShare::Post(std::string_view address) {
    const std::optional<std::string> uri = NormaliseUri(address);
    if (!uri) {
        engine::logf(engine::LogLevel::Warning, LineShare_cpp::kSender, "not an absolute address: {}", address);
        return;
    }
    engine::device::device().openUrl(*uri);
}

void LineShare::PostText(std::u16string_view text) {
    LineShare_cpp::PostAddress(engine::text::toUtf16(IPHONE_SCHEME) + u"msg/text/" + std::u16string(text));
}

void LineShare::PostImage(std::string resourceName) {
    RMS::Inst()->LoadEx(
        std::move(resourceName),
        [](const engine::AssetRef<>& loaded) {
            const auto texture = loaded.as<engine::render::Texture2D>();
            const engine::codec::Bytes png = texture ? texture->encodePng() : engine::codec::Bytes();
            // A failed load, a resource that is no texture and a failed encoding all end here,
            // before the previous picture is overwritten.
            if (png.empty()) return;
            const std::string path = engine::io::paths().persistent() + "/" + std::string(IMAGE_FILE);
            if (!LineShare_cpp::WriteWhole(path, png)) return;
            LineShare_cpp::PostAddress(engine::text::toUtf16(IPHONE_SCHEME) + u"msg/image/" +
                                       engine::text::toUtf16(path));
        },
        [](const std::string&) {});
}
