#include "content/build/UiArt.h"

#include "content/build/ArtText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_set>

namespace content {

namespace {

constexpr int kAtlasWidth = 512;
// Clear pixels kept between sprites and along the atlas's edges, so that filtering at a sprite's
// edge does not pick up its neighbour.
constexpr int kPad = 2;

std::string lower(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which a plain char can hold.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool has(const std::string& s, std::string_view word) { return s.find(word) != std::string::npos; }

// A star, not the start of something ("fightstart" is a banner, not an icon).
bool hasStar(const std::string& s) {
    // The search goes on after a rejected match, so "fightstart_star" still counts: its first
    // "star" is followed by a t, its second ends the name.
    for (std::size_t at = s.find("star"); at != std::string::npos; at = s.find("star", at + 1))
        if (at + 4 >= s.size() || s[at + 4] != 't') return true;
    return false;
}

// The rarity frames of cards and rewards ("00_Ns", "04_SSRs", "00_Ns_03"), drawn over their pictures: two digits,
// the rarity's letters ending in "s", and an optional number.
bool isRarityFrame(const std::string& s) {
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (s.size() < 5 || !digit(s[0]) || !digit(s[1]) || s[2] != '_') return false;
    std::size_t i = 3;
    while (i < s.size() && (s[i] == 'n' || s[i] == 'r' || s[i] == 's')) ++i;
    // At least two letters are needed after the underscore, the last an s: "00_ns" stops at i = 5
    // and passes. The letters are compared in lower case, so the caller has to lower the name
    // first.
    if (i < 5 || s[i - 1] != 's') return false;
    if (i == s.size()) return true;
    // An underscore with nothing after it is refused; "00_ns_03" passes because 0 and 3 are both
    // digits.
    return s[i] == '_' && i + 1 < s.size() &&
           std::all_of(s.begin() + static_cast<std::ptrdiff_t>(i) + 1, s.end(), digit);
}

// FNV-1a in 32 bits, where the product is meant to wrap. The colours and symbols hang on this
// value, so any change here repaints the art. The cast keeps bytes above 127 from being
// sign-extended.
std::uint32_t fnv(std::string_view s) {
    std::uint32_t h = 2166136261u;
    for (char c : s) h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
    return h;
}

struct Rgb {
    float r, g, b;
};

// A pleasant saturated colour from the name's hash.
Rgb hueOf(std::string_view name) {
    // The hue as a place from 0 up to 6 on the colour wheel, one unit for each sixth. A remainder
    // of 90 gives h = 1.5 and x = 0.5, so case 1 picks {0.5, 1, 0} and the result is {0.55, 0.85,
    // 0.25}.
    const float h = static_cast<float>(fnv(name) % 360u) / 60.0f;
    const float x = 1.0f - std::fabs(std::fmod(h, 2.0f) - 1.0f);
    Rgb c{0, 0, 0};
    switch (static_cast<int>(h)) {
        case 0: c = {1, x, 0}; break;
        case 1: c = {x, 1, 0}; break;
        case 2: c = {0, 1, x}; break;
        case 3: c = {0, x, 1}; break;
        case 4: c = {x, 0, 1}; break;
        default: c = {1, 0, x}; break;
    }
    // Squeezes the channels into 0.25 to 0.85, which leaves room for the darker and lighter tones
    // shade derives.
    return {0.25f + 0.6f * c.r, 0.25f + 0.6f * c.g, 0.25f + 0.6f * c.b};
}

struct Size {
    int w, h, border;
};

// Sizes for sprites without a caption. The borders are at least as wide as the corner radius shade
// uses for the same shape (14 against 10 for a panel), so the two have to be changed together. The
// last return repeats the tile's size for a value outside the enum.
Size sizeOf(ArtShape s) {
    switch (s) {
        case ArtShape::Panel: return {48, 48, 14};
        case ArtShape::Button: return {96, 40, 14};
        case ArtShape::Frame: return {48, 48, 12};
        case ArtShape::Bar: return {48, 20, 8};
        case ArtShape::BarFill: return {48, 20, 8};
        case ArtShape::Icon: return {64, 64, 0};
        case ArtShape::Tile: return {40, 40, 10};
        case ArtShape::Points: return {100, 40, 0};
        case ArtShape::Pointer: return {64, 64, 0};
    }
    return {40, 40, 10};
}

// Signed distance from a pixel centre to a rounded rectangle inset by `inset` (negative inside).
float roundedDistance(float px, float py, float w, float h, float radius, float inset) {
    // The shape is centred, so one quarter is worked out and fabs mirrors it. For a 48 by 48 panel
    // with radius 10 and no inset, the pixel at (0.5, 24.5) has qx = 9.5 and qy = -13.5, which
    // gives -0.5, just inside; the corner pixel at (0.5, 0.5) gives about 3.4, well outside.
    const float hx = w * 0.5f - inset, hy = h * 0.5f - inset;
    const float qx = std::fabs(px - w * 0.5f) - (hx - radius);
    const float qy = std::fabs(py - h * 0.5f) - (hy - radius);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Turns a distance into a soft edge one pixel wide: 1 at -0.5, a half on the outline, 0 at 0.5.
float coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

// Colour is kept unmultiplied by alpha, and a new pixel starts fully clear.
struct Pixel {
    float r = 0, g = 0, b = 0, a = 0;
};

// Paints `top` over `p` with the given coverage.
void over(Pixel& p, Rgb c, float alpha) {
    const float a = alpha + p.a * (1.0f - alpha);
    // Both layers are clear here, and going on would divide by zero.
    if (a <= 0.0f) return;
    // Dividing by the new alpha keeps the colour whole: a half-covering layer over a clear pixel
    // gives its own colour at alpha 0.5, not a darkened one.
    p.r = (c.r * alpha + p.r * p.a * (1.0f - alpha)) / a;
    p.g = (c.g * alpha + p.g * p.a * (1.0f - alpha)) / a;
    p.b = (c.b * alpha + p.b * p.a * (1.0f - alpha)) / a;
    p.a = a;
}

// x and y are pixel centres within the sprite, measured from its lower left corner. hash and
// captioned matter to icons alone, and points to the Points shape.
Pixel shade(ArtShape shape, Rgb hue, std::uint32_t hash, int points, bool captioned, float x, float y, float w,
            float h) {
    Pixel p;
    const Rgb dark{hue.r * 0.35f, hue.g * 0.35f, hue.b * 0.35f};
    const Rgb light{0.5f + hue.r * 0.5f, 0.5f + hue.g * 0.5f, 0.5f + hue.b * 0.5f};
    switch (shape) {
        case ArtShape::Panel:
            over(p, light, coverage(roundedDistance(x, y, w, h, 10, 0)));
            over(p, dark, 0.9f * coverage(roundedDistance(x, y, w, h, 8, 3)));
            break;
        case ArtShape::Button: {
            over(p, dark, coverage(roundedDistance(x, y, w, h, 12, 0)));
            const float t = y / h;  // lighter at the top
            const Rgb face{hue.r * (0.7f + 0.3f * t), hue.g * (0.7f + 0.3f * t), hue.b * (0.7f + 0.3f * t)};
            over(p, face, coverage(roundedDistance(x, y, w, h, 10, 2)));
            break;
        }
        case ArtShape::Frame:
            // The outer shape times what lies outside the inner one leaves a band four pixels
            // wide, with a clear middle through which the framed thing shows.
            over(p, light,
                 coverage(roundedDistance(x, y, w, h, 8, 0)) * (1.0f - coverage(roundedDistance(x, y, w, h, 5, 4))));
            break;
        case ArtShape::Bar:
            over(p, {0.1f, 0.1f, 0.12f}, coverage(roundedDistance(x, y, w, h, 8, 0)));
            over(p, {0.25f, 0.25f, 0.3f}, coverage(roundedDistance(x, y, w, h, 6, 2)));
            break;
        case ArtShape::BarFill:
            // The inset of 1 leaves a clear pixel all round the fill.
            over(p, light, coverage(roundedDistance(x, y, w, h, 8, 1)));
            over(p, hue, coverage(roundedDistance(x, y, w, h, 6, 3)));
            break;
        case ArtShape::Icon: {
            // A disc with one of four symbols in it, picked by the name.
            const float cx = w * 0.5f, cy = h * 0.5f;
            const float d = std::hypot(x - cx, y - cy);
            // At a width of 64 the dark disc has radius 31 and the coloured one 28, so a rim three
            // pixels wide remains.
            over(p, dark, coverage(d - (w * 0.5f - 1)));
            over(p, hue, coverage(d - (w * 0.5f - 4)));
            // From here the place is measured from the disc's centre, with 1 at the sprite's edge,
            // so the symbols scale with the sprite.
            const float u = (x - cx) / (w * 0.5f), v = (y - cy) / (h * 0.5f);
            float inside = 0.0f;
            switch (hash % 4) {
                case 0: inside = std::fabs(u) + std::fabs(v) < 0.5f ? 1.0f : 0.0f; break;  // diamond
                case 1:
                    inside = std::fabs(u) < 0.14f || std::fabs(v) < 0.14f
                                 ? (std::fabs(u) < 0.5f && std::fabs(v) < 0.5f ? 1.0f : 0.0f)
                                 : 0.0f;
                    break;                                                                             // plus
                case 2: inside = u * u + v * v < 0.16f && u * u + v * v > 0.06f ? 1.0f : 0.0f; break;  // ring
                // The base lies at v = -0.35, where the half width is 0.8 / 1.6 = 0.5, and the
                // sides meet at v = 0.45.
                default: inside = v > -0.35f && v < 0.45f - std::fabs(u) * 1.6f ? 1.0f : 0.0f; break;  // triangle
            }
            // A captioned icon goes without its symbol, because the words are drawn over the same
            // middle.
            if (inside > 0.0f && !captioned) over(p, {1, 1, 1}, 0.95f);
            break;
        }
        case ArtShape::Tile:
            over(p, dark, coverage(roundedDistance(x, y, w, h, 4, 0)));
            over(p, hue, coverage(roundedDistance(x, y, w, h, 3, 2)));
            break;
        case ArtShape::Points: {
            // Five places at least, so that a count reads against the places left empty.
            const int places = std::max(5, points);
            // Three points on a 100 by 40 sprite give five places 20 pixels apart with radius 7.6.
            // A pixel at x = 50.5 belongs to place 2 and is filled; one at x = 70.5 belongs to
            // place 3 and gets just a ring two pixels wide.
            const float pitch = w / static_cast<float>(places);
            const float radius = std::min(h * 0.32f, pitch * 0.38f);
            over(p, {0.1f, 0.1f, 0.12f}, 0.85f * coverage(roundedDistance(x, y, w, h, h * 0.5f, 0)));
            const int i = std::clamp(static_cast<int>(x / pitch), 0, places - 1);
            const float d = std::hypot(x - pitch * (static_cast<float>(i) + 0.5f), y - h * 0.5f);
            if (i < points)
                over(p, light, coverage(d - radius));
            else
                over(p, dark, coverage(d - radius) * (1.0f - coverage(d - (radius - 2.0f))));
            break;
        }
        case ArtShape::Pointer: {
            // A head over a shaft, in a warm yellow with a dark rim that reads over the dark mask and light screens.
            const float u = std::fabs(x - w * 0.5f) / (w * 0.5f), v = y / h;
            const auto inArrow = [&](float rim) {
                // The head is as wide as the sprite at v = 0.45 and narrows to its tip at v = 1,
                // so the arrow points up. The shaft runs on to 0.5, past the head's lower edge, so
                // no gap opens between them.
                const bool head = v >= 0.45f - rim && v <= 1.0f - rim * 0.5f && u <= (1.0f - v) / 0.55f - rim * 2.0f;
                const bool shaft = v >= rim && v <= 0.5f && u <= 0.28f - rim;
                return head || shaft;
            };
            // Both layers are opaque, so the dark one has to come first or it would hide the
            // yellow.
            if (inArrow(0.0f)) over(p, {0.12f, 0.08f, 0.02f}, 1.0f);
            if (inArrow(0.07f)) over(p, {1.0f, 0.85f, 0.2f}, 1.0f);
            break;
        }
    }
    return p;
}

}  // namespace

int pointsOfName(std::string_view name) {
    const std::string n = lower(name);
    // The length is tested first, which makes n[5] a valid index. "UI_103" gives 3 and "UI_100"
    // gives 0, a real count; "UI_10" is too short and gives -1.
    if (n.size() != 6 || !n.starts_with("ui_10") || n[5] < '0' || n[5] > '9') return -1;
    return n[5] - '0';
}

// The first match wins, so the order of the tests is the rule: "btn_icon" is an icon and "btn_bg"
// a button. The count names come first because their "ui_" would otherwise make them panels. The
// words match anywhere in the name, whatever its case.
ArtShape shapeForName(std::string_view name) {
    if (pointsOfName(name) >= 0) return ArtShape::Points;
    const std::string n = lower(name);
    if (n.starts_with("guide_arrow")) return ArtShape::Pointer;
    // A frame named after what it holds ("frame_item_bak") is still a frame: drawn as an icon and stretched, its
    // symbol would stand out behind whatever the frame holds.
    if (n.starts_with("frame") || n.starts_with("border")) return ArtShape::Frame;
    if (has(n, "icon") || has(n, "ico_") || has(n, "item") || hasStar(n) || has(n, "mark")) return ArtShape::Icon;
    // The moving part is tested before the bar it runs in, so that "slider_fill" becomes a fill
    // and not a second trough.
    if (has(n, "fill") || has(n, "fore") || has(n, "fg") || has(n, "thumb")) return ArtShape::BarFill;
    if (has(n, "bar") || has(n, "slider") || has(n, "progress") || has(n, "gauge")) return ArtShape::Bar;
    if (has(n, "btn") || has(n, "button") || has(n, "tab")) return ArtShape::Button;
    if (has(n, "frame") || has(n, "border") || has(n, "line") || has(n, "select") || isRarityFrame(n))
        return ArtShape::Frame;
    if (has(n, "bg") || has(n, "panel") || has(n, "window") || has(n, "back") || has(n, "board") || has(n, "ui_"))
        return ArtShape::Panel;
    return ArtShape::Tile;
}

// Compares the exact spelling, case included, unlike the choice of shape. The pointer leads into
// sprites, so it holds only while that vector is left unchanged; an unknown name gives null.
const ArtSprite* UiAtlasArt::find(std::string_view name) const {
    for (const ArtSprite& s : sprites)
        if (s.name == name) return &s;
    return nullptr;
}

// Works in two passes, since the atlas's height is known only once the last row is placed. The
// sprites keep the order of the names, so another order gives another layout.
UiAtlasArt makeUiAtlasArt(const std::vector<std::string>& names,
                          const std::map<std::string, ArtCaption, std::less<>>& captions) {
    UiAtlasArt art;
    art.width = kAtlasWidth;
    std::unordered_set<std::string> seen;
    int x = kPad, y = kPad, rowHeight = 0;
    for (const std::string& name : names) {
        // Empty names and repeats are passed over, so each name has one sprite.
        if (name.empty() || !seen.insert(name).second) continue;
        ArtSprite s;
        s.name = name;
        s.shape = shapeForName(name);
        const auto caption = captions.find(name);
        // A captioned sprite takes the caption's size and no border. The width stops at 508, the
        // widest that fits a row with its padding: 2 + 508 + 2 = 512.
        const Size size = caption == captions.end() ? sizeOf(s.shape)
                                                    : Size{std::clamp(caption->second.width, 8, kAtlasWidth - 2 * kPad),
                                                           std::clamp(caption->second.height, 8, kAtlasWidth), 0};
        // Buttons 96 wide start at x = 2, 100, 198, 296 and 394. A sixth would need 492 + 96 + 2 =
        // 590, so it opens a new row at y = 2 + 40 + 2 = 44.
        if (x + size.w + kPad > kAtlasWidth) {
            x = kPad;
            y += rowHeight + kPad;
            rowHeight = 0;
        }
        s.x = x;
        s.y = y;
        s.width = size.w;
        s.height = size.h;
        std::fill(std::begin(s.border), std::end(s.border), size.border);
        x += size.w + kPad;
        rowHeight = std::max(rowHeight, size.h);
        art.sprites.push_back(std::move(s));
    }
    // The height is the next power of two that holds the rows and the last padding: one row of
    // buttons needs 44 and gets 64.
    int height = 1;
    while (height < y + rowHeight + kPad) height *= 2;
    art.height = height;
    // Starting from zero leaves the padding and the unused space fully clear.
    art.rgba.assign(static_cast<std::size_t>(art.width) * static_cast<std::size_t>(art.height) * 4, 0);
    for (const ArtSprite& s : art.sprites) {
        const Rgb hue = hueOf(s.name);
        // The shift brings other bits into play. 4 divides 360, so without it the symbol would
        // follow from the hue and icons of one colour would share one symbol.
        const std::uint32_t hash = fnv(s.name) >> 9;
        const int points = pointsOfName(s.name);
        const auto caption = captions.find(s.name);
        const bool captioned = caption != captions.end();
        for (int j = 0; j < s.height; ++j)
            for (int i = 0; i < s.width; ++i) {
                const Pixel p =
                    shade(s.shape, hue, hash, points, captioned, static_cast<float>(i) + 0.5f,
                          static_cast<float>(j) + 0.5f, static_cast<float>(s.width), static_cast<float>(s.height));
                std::uint8_t* out =
                    art.rgba.data() + (static_cast<std::size_t>(s.y + j) * static_cast<std::size_t>(art.width) +
                                       static_cast<std::size_t>(s.x + i)) *
                                          4;
                out[0] = static_cast<std::uint8_t>(std::lround(std::clamp(p.r, 0.0f, 1.0f) * 255.0f));
                out[1] = static_cast<std::uint8_t>(std::lround(std::clamp(p.g, 0.0f, 1.0f) * 255.0f));
                out[2] = static_cast<std::uint8_t>(std::lround(std::clamp(p.b, 0.0f, 1.0f) * 255.0f));
                out[3] = static_cast<std::uint8_t>(std::lround(std::clamp(p.a, 0.0f, 1.0f) * 255.0f));
            }
        if (captioned) {
            // Inside a disc the words keep to its middle; a face of any other shape gives them all but its rim.
            const bool disc = s.shape == ArtShape::Icon;
            // A disc 64 wide gives an inset of 5 and letters up to 19 high; a button of 96 by 40
            // gives 6 and 24.
            const int inset = disc ? s.width / 12 : std::min(6, s.width / 8);
            const int maxSize = disc ? s.height * 3 / 10 : std::min(28, s.height * 6 / 10);
            // Has to follow the pixel loops, which would overwrite the words.
            drawCaption(art.rgba, art.width, s.x + inset, s.y, s.width - 2 * inset, s.height, caption->second.text,
                        maxSize);
        }
    }
    return art;
}

BackgroundArt makeBackgroundArt(std::string_view name) {
    BackgroundArt art;
    art.rgba.resize(static_cast<std::size_t>(BackgroundArt::kWidth) * BackgroundArt::kHeight * 4);
    const Rgb sky = hueOf(name);
    // The suffix gives the ground a hash of its own, so its colour is not bound to the sky's.
    const Rgb ground = hueOf(std::string(name) + "/ground");
    const std::uint32_t hash = fnv(name);
    // Lies between 0.42 and 0.50. With the waves below, the hills stay under 0.58, so the sky's
    // division by 1 - hills never comes near zero.
    const float horizon = 0.42f + static_cast<float>(hash % 9u) * 0.01f;  // share of the height, from the bottom
    // From 0 to 6.27, nearly a full turn of the sine, so the hills shift from name to name.
    const float phase = static_cast<float>((hash >> 8) % 628u) * 0.01f;
    for (int y = 0; y < BackgroundArt::kHeight; ++y)
        for (int x = 0; x < BackgroundArt::kWidth; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / BackgroundArt::kWidth;
            const float v = (static_cast<float>(y) + 0.5f) / BackgroundArt::kHeight;
            const float hills = horizon + 0.05f * std::sin(u * 9.0f + phase) + 0.03f * std::sin(u * 23.0f + phase);
            Rgb c;
            if (v > hills) {
                // The sky pales toward the horizon.
                const float t = std::clamp((v - hills) / (1.0f - hills), 0.0f, 1.0f);
                c = {sky.r * (0.55f + 0.45f * t) + 0.35f * (1.0f - t), sky.g * (0.55f + 0.45f * t) + 0.35f * (1.0f - t),
                     sky.b * (0.55f + 0.45f * t) + 0.35f * (1.0f - t)};
            } else if (v > horizon - 0.02f) {
                c = {ground.r * 0.45f, ground.g * 0.45f, ground.b * 0.45f};  // the hills' dark line
            } else {
                // The ground darkens toward the bottom, with faint furrows.
                const float t = v / horizon;
                // Cuts the height into 40 bands and darkens the odd ones by six hundredths.
                const float furrow = (static_cast<int>(v * 40.0f) % 2) != 0 ? 0.94f : 1.0f;
                const float k = (0.45f + 0.4f * t) * furrow;
                c = {ground.r * k, ground.g * k, ground.b * k};
            }
            std::uint8_t* out = art.rgba.data() + (static_cast<std::size_t>(y) * BackgroundArt::kWidth + x) * 4;
            out[0] = static_cast<std::uint8_t>(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255.0f));
            out[1] = static_cast<std::uint8_t>(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255.0f));
            out[2] = static_cast<std::uint8_t>(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255.0f));
            out[3] = 255;
        }
    return art;
}

CutInArt makeCutInArt(std::string_view name) {
    CutInArt art;
    constexpr int n = CutInArt::kSide;
    art.rgb.resize(static_cast<std::size_t>(n) * n * 4);
    // Both pictures have the same size, so one offset serves for writing to either.
    art.alpha.resize(art.rgb.size());
    const Rgb body = hueOf(name);
    const Rgb light = {0.5f + 0.5f * body.r, 0.5f + 0.5f * body.g, 0.5f + 0.5f * body.b};
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / n - 0.5f;
            const float v = (static_cast<float>(y) + 0.5f) / n;
            // A head over shoulders that widen toward the bottom edge.
            const float hu = u / 0.17f;
            const float hv = (v - 0.68f) / 0.19f;
            const bool head = hu * hu + hv * hv <= 1.0f;
            // The half width grows from 0.18 at mid-height to 0.48 at the bottom. The head reaches
            // down to 0.49, just below the shoulders' top, which keeps the two joined.
            const bool shoulders = v < 0.5f && std::fabs(u) < 0.18f + (0.5f - v) * 0.6f;
            // Taking fabs of u twice mirrors one eye at 0.06 to both sides of the middle.
            const bool eye = head && std::fabs(std::fabs(u) - 0.06f) < 0.02f && std::fabs(v - 0.71f) < 0.025f;
            const std::size_t at = (static_cast<std::size_t>(y) * n + x) * 4;
            // The body colour also fills the ground outside the figure, so smoothing at the
            // outline meets that colour and not black; the cut-out itself is left to the alpha
            // picture.
            const Rgb c = eye ? Rgb{0.1f, 0.1f, 0.15f} : head ? light : body;
            art.rgb[at + 0] = static_cast<std::uint8_t>(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255.0f));
            art.rgb[at + 1] = static_cast<std::uint8_t>(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255.0f));
            art.rgb[at + 2] = static_cast<std::uint8_t>(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255.0f));
            art.rgb[at + 3] = 255;
            const std::uint8_t a = head || shoulders ? 255 : 0;
            // The mask goes into all four channels, so it reads the same from whichever one is
            // sampled.
            for (int k = 0; k < 4; ++k) art.alpha[at + static_cast<std::size_t>(k)] = a;
        }
    return art;
}

// Copies whole rows in reverse order: in an atlas 64 high, row 0 lands in row 63. The art itself
// is untouched, so its sprites' y values still count from the bottom.
std::vector<std::uint8_t> topDownRows(const UiAtlasArt& art) {
    std::vector<std::uint8_t> out(art.rgba.size());
    const std::size_t row = static_cast<std::size_t>(art.width) * 4;
    for (int y = 0; y < art.height; ++y)
        std::memcpy(out.data() + static_cast<std::size_t>(art.height - 1 - y) * row,
                    art.rgba.data() + static_cast<std::size_t>(y) * row, row);
    return out;
}

}  // namespace content
