#include "engine/render/Font.h"

#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_ADVANCES_H

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <map>

namespace engine::render {

namespace {

constexpr const char* kSender = "Font";
constexpr int kPageSide = 512;
// Larger boxes reuse a bitmap of this height, stretched; the pages stay small.
constexpr int kMaxRenderHeight = 256;
// The glyph table's first size (a power of two): half of it, the glyphs cached before it first grows.
constexpr std::size_t kFirstGlyphSlots = 4096;

FT_Library lib(void* p) { return static_cast<FT_Library>(p); }
FT_Face face(void* p) { return static_cast<FT_Face>(p); }

constexpr std::int32_t kUnmeasured = -2;

std::shared_ptr<GlyphCache>& installedSlot() {
    static std::shared_ptr<GlyphCache> font;
    return font;
}

}  // namespace

void installFont(std::shared_ptr<GlyphCache> font) {
    if (font && !font->hasFace()) font.reset();
    installedSlot() = std::move(font);
}

GlyphCache* installedFont() { return installedSlot().get(); }

bool isBlankGlyph(char32_t c) {
    return c < 0x21 || (c >= 0x7F && c < 0xA1) || c == 0x3000 || (c >= 0x2000 && c <= 0x200F) || c == 0x2028 ||
           c == 0x2029 || c == 0x202F || c == 0x205F || c == 0xFEFF;
}

struct GlyphCache::Page {
    std::shared_ptr<Texture2D> texture;
    int x = 1;
    int y = 1;
    int shelf = 0;
};

std::string GlyphCache::findSystemFont() {
    std::string file;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return file;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=zh-tw"));
    if (pattern) {
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
            FcChar8* path = nullptr;
            FcCharSet* chars = nullptr;
            // Only a font that really has Chinese glyphs will do: fontconfig always matches something.
            const bool cjk = FcPatternGetCharSet(match, FC_CHARSET, 0, &chars) == FcResultMatch &&
                             FcCharSetHasChar(chars, 0x4E2D) && FcCharSetHasChar(chars, 0x3042);
            if (cjk && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
                file = reinterpret_cast<const char*>(path);
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
    }
    FcConfigDestroy(config);
    return file;
}

std::shared_ptr<GlyphCache> GlyphCache::open(const std::string& fontFile) {
    // Every engine of the process (one per test) shares the face and its rendered glyphs.
    static std::map<std::string, std::shared_ptr<GlyphCache>, std::less<>> opened;
    auto it = opened.find(fontFile);
    if (it == opened.end()) {
        auto cache = fontFile.empty() ? nullptr : std::make_shared<GlyphCache>(fontFile);
        if (cache && !cache->hasFace()) cache.reset();
        it = opened.emplace(fontFile, std::move(cache)).first;
    }
    return it->second;
}

std::shared_ptr<GlyphCache> GlyphCache::shared() {
    static std::shared_ptr<GlyphCache> cache = [] {
        std::FILE* probe = std::fopen(kDefaultFontFile, "rb");
        if (probe) std::fclose(probe);
        std::shared_ptr<GlyphCache> font = probe ? open(kDefaultFontFile) : nullptr;
        if (font) return font;
        const std::string file = findSystemFont();
        if (file.empty()) log(LogLevel::Warning, kSender, "no font with Chinese glyphs found; text is drawn as boxes");
        if (std::shared_ptr<GlyphCache> system = open(file)) return system;
        return std::make_shared<GlyphCache>(std::string());
    }();
    return cache;
}

GlyphCache::GlyphCache(const std::string& fontFile, int faceIndex) : file_(fontFile) {
    static std::atomic<std::uint64_t> made{0};
    serial_ = ++made;
    if (fontFile.empty()) return;
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) {
        log(LogLevel::Error, kSender, "FreeType did not start; text is drawn as boxes");
        return;
    }
    library_ = l;
    FT_Face f = nullptr;
    if (FT_New_Face(l, fontFile.c_str(), faceIndex, &f) != 0 || !FT_IS_SCALABLE(f)) {
        if (f) FT_Done_Face(f);
        logf(LogLevel::Warning, kSender,
             "cannot use the font {}; its text is measured by the fallback rule and drawn as boxes", fontFile);
        return;
    }
    FT_Select_Charmap(f, FT_ENCODING_UNICODE);
    face_ = f;
    // The span from descent to ascent is centred in the line box: its middle, (ascent - descent) / 2 above the
    // baseline, lies at half the box.
    const float em = static_cast<float>(f->units_per_EM);
    const float ascent = static_cast<float>(f->ascender);
    const float descent = -static_cast<float>(f->descender);
    if (em > 0.0f && ascent > 0.0f && descent >= 0.0f) baselineShare_ = 0.5f - (ascent - descent) / (2.0f * em);
    bmpAdvances_.assign(0x10000, kUnmeasured);
}

std::int32_t GlyphCache::advanceUnits(char32_t codePoint) const {
    std::int32_t* slot = nullptr;
    if (codePoint < 0x10000) {
        slot = &bmpAdvances_[codePoint];
    } else {
        slot = &otherAdvances_.try_emplace(codePoint, kUnmeasured).first->second;
    }
    if (*slot == kUnmeasured) {
        FT_Face f = face(face_);
        const FT_UInt index = FT_Get_Char_Index(f, codePoint);
        FT_Fixed units = 0;
        *slot = index != 0 && FT_Get_Advance(f, index, FT_LOAD_NO_SCALE, &units) == 0
                    ? static_cast<std::int32_t>(std::clamp<FT_Fixed>(units, 0, 0xFFFFFF))
                    : -1;
    }
    return *slot;
}

int GlyphCache::advance64(char32_t codePoint, int size) const {
    if (!face_ || size <= 0) return -1;
    const std::int32_t units = advanceUnits(codePoint);
    if (units < 0) return -1;
    // As FreeType scales an unhinted advance: units x (size in 26.6 / units per em), in 16.16.
    const FT_Face f = face(face_);
    const FT_Fixed scale = FT_DivFix(static_cast<FT_Long>(size) * 64, f->units_per_EM);
    return static_cast<int>(FT_MulFix(units, scale));
}

GlyphCache::~GlyphCache() {
    if (face_) FT_Done_Face(face(face_));
    if (library_) FT_Done_FreeType(lib(library_));
}

const GlyphImage* GlyphCache::find(char32_t codePoint, int boxWidth, int boxHeight, std::uint8_t style) {
    if (!face_) return nullptr;
    boxWidth = std::clamp(boxWidth, 1, 4 * kMaxRenderHeight);
    boxHeight = std::clamp(boxHeight, 1, 4 * kMaxRenderHeight);
    // Oversized boxes share the bitmap of the largest rendered size at the same aspect.
    if (boxHeight > kMaxRenderHeight) {
        boxWidth = std::max(1, boxWidth * kMaxRenderHeight / boxHeight);
        boxHeight = kMaxRenderHeight;
    }
    const std::uint64_t key = (std::uint64_t(codePoint) & 0x1FFFFF) | (std::uint64_t(style & 3) << 21) |
                              (std::uint64_t(boxWidth) << 24) | (std::uint64_t(boxHeight) << 40);
    if (glyphs_.empty()) glyphs_.resize(kFirstGlyphSlots);
    GlyphSlot* slot = &slotOf(key);
    if (slot->key == key) return &slot->image;
    // A glyph that cannot be rendered is cached too, as empty.
    const GlyphImage image = render(codePoint, boxWidth, boxHeight, style);
    if ((glyphCount_ + 1) * 2 > glyphs_.size()) {
        std::vector<GlyphSlot> old(glyphs_.size() * 2);
        old.swap(glyphs_);
        for (const GlyphSlot& s : old)
            if (s.key != 0) slotOf(s.key) = s;
        slot = &slotOf(key);
    }
    slot->key = key;
    slot->image = image;
    ++glyphCount_;
    return &slot->image;
}

GlyphCache::GlyphSlot& GlyphCache::slotOf(std::uint64_t key) {
    // Fibonacci hashing: the key's low bits (the code point) and its high bits (the box) both spread.
    const std::size_t mask = glyphs_.size() - 1;
    std::size_t i = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;
    while (glyphs_[i].key != 0 && glyphs_[i].key != key) i = (i + 1) & mask;
    return glyphs_[i];
}

bool GlyphCache::place(int w, int h, Page*& page, int& x, int& y) {
    if (w + 2 > kPageSide || h + 2 > kPageSide) return false;
    Page* p = pages_.empty() ? nullptr : pages_.back().get();
    if (p && p->x + w + 1 > kPageSide) {
        p->x = 1;
        p->y += p->shelf + 1;
        p->shelf = 0;
    }
    if (!p || p->y + h + 1 > kPageSide) {
        auto fresh = std::make_unique<Page>();
        fresh->texture = Texture2D::create(kPageSide, kPageSide, static_cast<int>(TextureFormat::Alpha8), false);
        fresh->texture->setName("glyphs");
        fresh->texture->setWrapMode(TextureWrapMode::Clamp);
        fresh->texture->setFilterMode(FilterMode::Point);
        pages_.push_back(std::move(fresh));
        p = pages_.back().get();
    }
    page = p;
    x = p->x;
    y = p->y;
    p->x += w + 1;
    p->shelf = std::max(p->shelf, h);
    return true;
}

GlyphImage GlyphCache::render(char32_t codePoint, int boxWidth, int boxHeight, std::uint8_t style) {
    GlyphImage out;
    if (isBlankGlyph(codePoint)) return out;
    FT_Face f = face(face_);
    // The box is one line of the label's size: the em spans its height.
    const int pixelSize = boxHeight;
    if (FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(pixelSize)) != 0) return out;
    if (FT_Load_Char(f, codePoint, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) != 0) return out;
    FT_GlyphSlot slot = f->glyph;
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        if (style & Bold) FT_Outline_Embolden(&slot->outline, std::max<FT_Pos>(64, pixelSize * 64 / 24));
        if (style & Italic) {
            FT_Matrix shear{0x10000, 0x3800, 0, 0x10000};  // about 12 degrees
            FT_Outline_Transform(&slot->outline, &shear);
        }
    }
    const float advance = static_cast<float>(slot->advance.x) / 64.0f;
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return out;
    ++rendered_;
    const FT_Bitmap& bm = slot->bitmap;
    const int w = static_cast<int>(bm.width);
    const int h = static_cast<int>(bm.rows);
    if (w == 0 || h == 0) return out;
    Page* page = nullptr;
    int px = 0, py = 0;
    if (!place(w, h, page, px, py)) return out;
    std::uint8_t* dst = page->texture->rawData().data();
    for (int r = 0; r < h; ++r) {
        const std::uint8_t* src = bm.buffer + static_cast<std::ptrdiff_t>(r) * bm.pitch;
        std::uint8_t* row = dst + static_cast<std::size_t>(py + h - 1 - r) * kPageSide + static_cast<std::size_t>(px);
        std::copy(src, src + w, row);
    }
    page->texture->apply();

    // Centred on its advance (the box is the advance, up to the rounding of the box to whole pixels), narrowed when
    // its advance is wider than the box by more than that rounding; standing on the box's baseline. Ink keeps the
    // font's side bearings and reaches past the box where the font draws it so (descenders, a wide italic).
    const float bw = static_cast<float>(boxWidth);
    const float bh = static_cast<float>(boxHeight);
    const float iw = static_cast<float>(w);
    const float ih = static_cast<float>(h);
    const float squeeze = advance > bw + 1.0f ? bw / advance : 1.0f;
    const float inkW = iw * squeeze;
    const float left = (bw - advance * squeeze) * 0.5f + static_cast<float>(slot->bitmap_left) * squeeze;
    const float inkH = ih;
    const float bottom = baselineShare_ * bh + static_cast<float>(slot->bitmap_top) - ih;
    out.page = page->texture.get();
    out.uv =
        Rect(static_cast<float>(px) / kPageSide, static_cast<float>(py) / kPageSide, iw / kPageSide, ih / kPageSide);
    out.box = Rect(left / bw, bottom / bh, inkW / bw, inkH / bh);
    return out;
}

}  // namespace engine::render
