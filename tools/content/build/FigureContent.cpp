/*
 * Draws the sample figure's texture, builds its model and writes the motions, expressions, physics
 * and pose that move it. drawTexture paints a square atlas region by region, and model() cuts its
 * rectangles from the same Region constants, so moving a region changes both. The parameter and
 * part names declared in model() are the link to the other files: the motions, expressions,
 * physics and pose refer to them as plain strings. makeSampleFigure gathers the results by asset
 * name, and sampleFigureBundle packs a finished figure.
 */
#include "content/build/FigureContent.h"

#include "engine/assets/TextureAsset.h"
#include "engine/testkit/FigureBuilder.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace content {

namespace figure_content {

using engine::testkit::FigureBuilder;
using engine::testkit::FigureKey;
using engine::testkit::FigureRect;

// Side of the atlas in pixels. Regions have to fit inside it, because drawing is checked against
// the clip and not against the buffer.
constexpr int kSide = 512;

// Alpha defaults to opaque. The cheeks pass 150 to let the face show through, and erasing passes
// 0.
struct Rgba {
    std::uint8_t r, g, b, a = 255;
};

// The atlas drawn top row first; turned into texture rows at the end.
struct Canvas {
    std::vector<std::uint8_t> px = std::vector<std::uint8_t>(static_cast<std::size_t>(kSide * kSide * 4), 0);
    // Drawing stays inside the region being drawn, so no shape spills into its neighbour's.
    int clipX0 = 0, clipY0 = 0, clipX1 = kSide, clipY1 = kSide;

    // A template because Region is declared further down. Each call replaces the previous clip and
    // does not intersect with it.
    template <class R>
    void clipTo(const R& r) {
        clipX0 = r.x;
        clipY0 = r.y;
        clipX1 = r.x + r.w;
        clipY1 = r.y + r.h;
    }
    // Overwrites the pixel, alpha included, without blending. That is why a colour with alpha 0
    // erases what was drawn before.
    void put(int x, int y, Rgba c) {
        if (x < clipX0 || y < clipY0 || x >= clipX1 || y >= clipY1) return;
        std::uint8_t* p = &px[(static_cast<std::size_t>(y) * kSide + static_cast<std::size_t>(x)) * 4];
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        p[3] = c.a;
    }
    void rect(int x0, int y0, int w, int h, Rgba c) {
        for (int y = y0; y < y0 + h; ++y) {
            for (int x = x0; x < x0 + w; ++x) put(x, y, c);
        }
    }
    // The ellipse inside the box, with a darker rim of `rim` pixels.
    void ellipse(int x0, int y0, int w, int h, Rgba c, int rim = 0, Rgba rimColour = {0, 0, 0}) {
        const float cx = static_cast<float>(x0) + static_cast<float>(w) * 0.5f;
        const float cy = static_cast<float>(y0) + static_cast<float>(h) * 0.5f;
        const float rx = static_cast<float>(w) * 0.5f;
        const float ry = static_cast<float>(h) * 0.5f;
        for (int y = y0; y < y0 + h; ++y) {
            for (int x = x0; x < x0 + w; ++x) {
                // Measured from the pixel's centre, hence the half, and scaled so that the
                // ellipse's edge lies at distance 1.
                const float dx = (static_cast<float>(x) + 0.5f - cx) / rx;
                const float dy = (static_cast<float>(y) + 0.5f - cy) / ry;
                const float d = dx * dx + dy * dy;
                if (d > 1.0f) continue;
                // The rim is a share of the smaller radius. For the back hair (radii 80 and 110,
                // rim 4) inner is 0.95, so the rim is 4 pixels at the sides and 5.5 at top and
                // bottom. Squaring inner matches d, which is a squared distance.
                const float inner = 1.0f - static_cast<float>(rim) / std::min(rx, ry);
                put(x, y, rim > 0 && d > inner * inner ? rimColour : c);
            }
        }
    }
};

// Atlas regions in pixels (x, y from the top left, width, height) and their texture coordinates.
struct Region {
    int x, y, w, h;
    // Coordinates are fractions of the atlas measured from its top: kFace spans u 0.3125 to about
    // 0.547 and v 0 to about 0.293.
    FigureRect uv() const {
        const float s = static_cast<float>(kSide);
        return {static_cast<float>(x) / s, static_cast<float>(y) / s, static_cast<float>(x + w) / s,
                static_cast<float>(y + h) / s};
    }
};

// clang-format off
constexpr Region kHairBack{0, 0, 160, 220};
constexpr Region kFace{160, 0, 120, 150};
constexpr Region kDress{280, 0, 120, 240};
constexpr Region kArmA{400, 0, 50, 200};
constexpr Region kArmB{450, 0, 50, 200};
constexpr Region kEye{0, 220, 40, 24};
constexpr Region kPupil{40, 220, 20, 20};
constexpr Region kMouth{60, 220, 40, 10};
constexpr Region kMouthOpen{100, 220, 40, 24};
constexpr Region kCheek{140, 220, 40, 20};
// Starts at row 250 because it shares columns 280 to 340 with the dress, which reaches down to row
// 240.
constexpr Region kHairFront{180, 250, 160, 80};
// Stays fully transparent. The touch outlines take their texture from here, which is what makes
// them invisible.
constexpr Region kClear{496, 496, 16, 16};
// clang-format on

FigureTexture drawTexture() {
    const Rgba hair{92, 52, 44};
    const Rgba hairDark{62, 32, 28};
    // Tinted in FigureCharacters.cpp recognises skin by red over 200, green over 160 and blue over
    // 140. Both skin tones must stay above those limits or the characters' skin gets recoloured.
    const Rgba skin{250, 222, 204};
    const Rgba skinShade{222, 180, 160};
    const Rgba dress{72, 92, 172};
    Canvas c;
    c.clipTo(kHairBack);
    c.ellipse(kHairBack.x, kHairBack.y, kHairBack.w, kHairBack.h, hair, 4, hairDark);
    c.clipTo(kFace);
    c.ellipse(kFace.x, kFace.y, kFace.w, kFace.h, skin, 2, skinShade);
    // The dress: a bodice widening into a skirt, with a white collar and a dark hem.
    c.clipTo(kDress);
    for (int y = 0; y < kDress.h; ++y) {
        const float t = static_cast<float>(y) / static_cast<float>(kDress.h);
        // Widens with the square of the height, from 30 at the top. The cap of 60, half the
        // region, is reached at row 170, so the skirt is straight below that.
        const int half = std::min(static_cast<int>(30.0f + 60.0f * t * t), kDress.w / 2);
        const int mid = kDress.x + kDress.w / 2;
        const Rgba colour = y < 14 ? Rgba{242, 242, 250} : (y > kDress.h - 10 ? Rgba{50, 66, 140} : dress);
        c.rect(mid - half, kDress.y + y, 2 * half, 1, colour);
    }
    // Arms: a sleeve a shade darker than the dress (so one in front of it shows), then the hand.
    c.clipTo(kArmA);
    c.rect(kArmA.x + 10, kArmA.y, 30, 150, {52, 68, 140});
    // The hand starts 5 pixels above the sleeve's end and is drawn after it, so no gap shows at
    // the wrist.
    c.ellipse(kArmA.x + 8, kArmA.y + 145, 34, 50, skin, 2, skinShade);
    c.clipTo(kArmB);
    // The raised arm is upside down compared with the other: the hand is at the top and the sleeve
    // runs down from row 50.
    c.rect(kArmB.x + 10, kArmB.y + 50, 30, 150, {200, 80, 92});
    c.ellipse(kArmB.x + 8, kArmB.y + 5, 34, 50, skin, 2, skinShade);
    c.clipTo(kEye);
    c.ellipse(kEye.x, kEye.y, kEye.w, kEye.h, {255, 255, 255}, 2, {60, 40, 40});
    c.clipTo(kPupil);
    c.ellipse(kPupil.x, kPupil.y, kPupil.w, kPupil.h, {44, 70, 140}, 3, {20, 30, 70});
    c.clipTo(kMouth);
    c.ellipse(kMouth.x, kMouth.y, kMouth.w, kMouth.h, {196, 60, 72});
    c.clipTo(kMouthOpen);
    c.ellipse(kMouthOpen.x, kMouthOpen.y, kMouthOpen.w, kMouthOpen.h, {120, 24, 40}, 3, {196, 60, 72});
    c.clipTo(kCheek);
    c.ellipse(kCheek.x, kCheek.y, kCheek.w, kCheek.h, {255, 120, 140, 150});
    // The fringe: a rounded cap over the brow, its lower edge cut into three locks.
    c.clipTo(kHairFront);
    // The ellipse is 130 pixels high in a region of 80, and the clip cuts off the rest. Only the
    // rounded top is wanted here.
    c.ellipse(kHairFront.x, kHairFront.y, kHairFront.w, kHairFront.h * 2 - 30, hair, 3, hairDark);
    // The lower half is narrowed to and erased before the locks are drawn. Their ellipses are as
    // high as the region, so only their rounded lower ends appear, 53 pixels wide each.
    c.clipTo(Region{kHairFront.x, kHairFront.y + kHairFront.h / 2, kHairFront.w, kHairFront.h / 2});
    c.rect(kHairFront.x, kHairFront.y + kHairFront.h / 2, kHairFront.w, kHairFront.h / 2, {0, 0, 0, 0});
    for (int lock = 0; lock < 3; ++lock) {
        c.ellipse(kHairFront.x + lock * kHairFront.w / 3, kHairFront.y, kHairFront.w / 3, kHairFront.h, hair, 3,
                  hairDark);
    }
    c.clipTo(kClear);
    c.rect(kClear.x, kClear.y, kClear.w, kClear.h, {0, 0, 0, 0});

    FigureTexture tex;
    tex.width = kSide;
    tex.height = kSide;
    tex.rgba.resize(c.px.size());
    const std::size_t row = static_cast<std::size_t>(kSide) * 4;
    // Texture rows run from the bottom up, so canvas row 0 becomes row 511.
    for (int y = 0; y < kSide; ++y) {
        std::copy_n(c.px.data() + static_cast<std::size_t>(y) * row, row,
                    tex.rgba.data() + static_cast<std::size_t>(kSide - 1 - y) * row);
    }
    return tex;
}

// A rigid piece that shifts with the head: on a 3 × 3 grid of ANGLE_X and ANGLE_Y.
std::vector<FigureKey> followHead(float perX, float perY, int order) {
    // Nine keys with the first parameter changing fastest, the order the other grids here use too.
    // Model y grows downward, so dy is negated and a positive ANGLE_Y lifts the piece: with
    // factors 1.5 and 1.0, the key (30, 30) shifts it by (45, -30).
    std::vector<FigureKey> keys;
    for (float y : {-30.0f, 0.0f, 30.0f}) {
        for (float x : {-30.0f, 0.0f, 30.0f}) keys.push_back({{x, y}, x * perX, -y * perY, order});
    }
    return keys;
}

// On a grid of one parameter (0..1 or its range) and ANGLE_X: opacity follows the first, the shift the second.
std::vector<FigureKey> fadeWithHead(float lo, float hi, float perX, int order, bool fade) {
    std::vector<FigureKey> keys;
    for (float x : {-30.0f, 0.0f, 30.0f}) {
        // With `fade` set, the piece is invisible at `lo` and opaque at `hi`, while the shift is
        // the same in both keys.
        keys.push_back({{lo, x}, x * perX, 0, order, fade ? 0.0f : 1.0f});
        keys.push_back({{hi, x}, x * perX, 0, order, 1.0f});
    }
    return keys;
}

// Lays the pieces out in a space of 1000 by 1500 units, centred on x 500. The order number decides
// what covers what: back hair 100, body 300, face 500, eyes 600, front hair 700.
std::string model() {
    FigureBuilder fig(1000, 1500);
    // clang-format off
    fig.param("PARAM_ANGLE_X", -30, 30).param("PARAM_ANGLE_Y", -30, 30).param("PARAM_ANGLE_Z", -30, 30)
       .param("PARAM_BODY_ANGLE_X", -10, 10).param("PARAM_BODY_ANGLE_Z", -10, 10)
       .param("PARAM_EYE_BALL_X", -1, 1).param("PARAM_EYE_BALL_Y", -1, 1)
       .param("PARAM_MOUTH_OPEN_Y", 0, 1).param("PARAM_CHEEK", 0, 1).param("PARAM_Eye_light", -1, 0)
       .param("PARAM_YANDERE", 0, 1).param("PARAM_SKIRT_UP", 0, 1)
       .param("PARAM_HAIR_FRONT", -30, 30).param("PARAM_ARM_L_FRONT", 0, 1).param("VISIBLE:PARTS_ARM_B", 0, 1);
    fig.part("PARTS_01_HAIR_BACK").part("PARTS_01_BODY").part("PARTS_ARM_A").part("PARTS_ARM_A2")
       .part("PARTS_ARM_B").part("PARTS_01_FACE").part("PARTS_01_HAIR_FRONT").part("PARTS_01_REF");
    // clang-format on
    fig.rect("D_HAIR_BACK", "PARTS_01_HAIR_BACK", {270, 110, 460, 640}, kHairBack.uv(), 100)
        .keys({"PARAM_ANGLE_X"}, {{{-30}, -30, 0}, {{0}, 0, 0}, {{30}, 30, 0}});
    // The left arm: behind the body, or brought in front of it by its order key.
    fig.rect("D_ARM_A_L", "PARTS_ARM_A", {250, 700, 110, 480}, kArmA.uv(), 200)
        .keys({"PARAM_ARM_L_FRONT"}, {{{0}, 0, 0, 200}, {{1}, 150, -80, 450}});
    // Uses the same atlas region as the left arm but its own part, which the pose ties to
    // PARTS_ARM_A.
    fig.rect("D_ARM_A_R", "PARTS_ARM_A2", {640, 700, 110, 480}, kArmA.uv(), 200);
    fig.rect("D_ARM_B_L", "PARTS_ARM_B", {190, 330, 110, 480}, kArmB.uv(), 250);
    // The chest outline D_REF.02 has the same keys, so the touch area stays on the body as it
    // sways.
    fig.rect("D_BODY", "PARTS_01_BODY", {300, 620, 400, 840}, kDress.uv(), 300)
        .keys({"PARAM_BODY_ANGLE_X"}, {{{-10}, -20, 0}, {{0}, 0, 0}, {{10}, 20, 0}});
    fig.rect("D_FACE", "PARTS_01_FACE", {340, 180, 320, 420}, kFace.uv(), 500)
        .keys({"PARAM_ANGLE_X", "PARAM_ANGLE_Y"}, followHead(1.5f, 1.0f, 500));
    // The eyes shift by 2.2 per degree and the face by 1.5: at ANGLE_X 30 that is 66 against 45.
    // The difference makes the head look turned and not just moved.
    for (const auto& [id, x] : {std::pair{"D_EYE_L", 395.0f}, std::pair{"D_EYE_R", 525.0f}}) {
        fig.rect(id, "PARTS_01_FACE", {x, 350, 80, 48}, kEye.uv(), 600)
            .keys({"PARAM_ANGLE_X", "PARAM_ANGLE_Y"}, followHead(2.2f, 1.3f, 600));
    }
    for (const auto& [id, x] : {std::pair{"D_PUPIL_L", 415.0f}, std::pair{"D_PUPIL_R", 545.0f}}) {
        std::vector<FigureKey> keys;
        for (float ball : {-1.0f, 1.0f}) {
            // The first term follows the eye exactly and the second is the gaze. The pupil has 20
            // units free on either side within the eye, so a gaze shift of 16 keeps it inside.
            for (float ax : {-30.0f, 0.0f, 30.0f}) keys.push_back({{ax, ball}, ax * 2.2f + ball * 16.0f, 0, 610});
        }
        fig.rect(id, "PARTS_01_FACE", {x, 354, 40, 40}, kPupil.uv(), 610)
            .keys({"PARAM_ANGLE_X", "PARAM_EYE_BALL_X"}, keys);
    }
    fig.rect("D_MOUTH", "PARTS_01_FACE", {465, 490, 70, 14}, kMouth.uv(), 600)
        .keys({"PARAM_ANGLE_X", "PARAM_ANGLE_Y"}, followHead(2.0f, 1.2f, 600));
    // Order 605 puts the open mouth over the closed one at 600, which it covers as it fades in.
    fig.rect("D_MOUTH_OPEN", "PARTS_01_FACE", {465, 480, 70, 40}, kMouthOpen.uv(), 605)
        .keys({"PARAM_MOUTH_OPEN_Y", "PARAM_ANGLE_X"}, fadeWithHead(0, 1, 2.0f, 605, true));
    // Order 590 keeps the blush above the face and below the eyes.
    for (const auto& [id, x] : {std::pair{"D_CHEEK_L", 375.0f}, std::pair{"D_CHEEK_R", 555.0f}}) {
        fig.rect(id, "PARTS_01_FACE", {x, 430, 70, 36}, kCheek.uv(), 590)
            .keys({"PARAM_CHEEK", "PARAM_ANGLE_X"}, fadeWithHead(0, 1, 2.0f, 590, true));
    }
    {
        std::vector<FigureKey> keys;
        for (float ax : {-30.0f, 0.0f, 30.0f}) {
            for (float hairAngle : {-30.0f, 30.0f})
                keys.push_back({{hairAngle, ax}, hairAngle * 1.2f + ax * 1.6f, 0, 700});
        }
        fig.rect("D_HAIR_FRONT", "PARTS_01_HAIR_FRONT", {320, 140, 360, 190}, kHairFront.uv(), 700)
            .keys({"PARAM_HAIR_FRONT", "PARAM_ANGLE_X"}, keys);
    }
    // Touch areas: invisible outlines whose points are their polygons.
    const FigureRect clear = kClear.uv();
    // Uses the face's factors, 1.5 and 1.0, so the touch area follows the drawn face.
    fig.outline("D_REF.00", "PARTS_01_REF",
                {400, 180, 600, 180, 660, 300, 660, 480, 600, 600, 400, 600, 340, 480, 340, 300}, 1000, 0, clear)
        .keys({"PARAM_ANGLE_X", "PARAM_ANGLE_Y"}, followHead(1.5f, 1.0f, 1000));
    fig.outline("D_REF.02", "PARTS_01_REF", {370, 640, 630, 640, 640, 900, 360, 900}, 1000, 0, clear)
        .keys({"PARAM_BODY_ANGLE_X"}, {{{-10}, -20, 0}, {{0}, 0, 0}, {{10}, 20, 0}});
    // Has no keys, so the skirt area stays where it is when the body sways.
    fig.outline("D_REF.25", "PARTS_01_REF", {340, 1000, 660, 1000, 700, 1440, 300, 1440}, 1000, 0, clear);
    return fig.json();
}

}  // namespace figure_content

SampleFigure makeSampleFigure() {
    using engine::testkit::FigureCurve;
    using engine::testkit::figureExpression;
    using engine::testkit::figureMotion;
    SampleFigure f;
    f.texture = figure_content::drawTexture();
    f.files[kSampleFigureModel] = figure_content::model();
    // clang-format off
    f.files["I01.mtn"] = figureMotion({{"PARAM_ANGLE_X", {{0, 0}, {1500, 8}, {3000, 0}}},
                                       {"PARAM_BODY_ANGLE_X", {{0, 0}, {1500, 3}, {3000, 0}}}}, 500, 500);
    // The idle curves start and end at 0, so one idle can follow another without a jump.
    f.files["I02.mtn"] = figureMotion({{"PARAM_ANGLE_Y", {{0, 0}, {1500, -6}, {3000, 0}}},
                                       {"PARAM_EYE_BALL_X", {{0, 0}, {1000, 0.6f}, {2000, -0.6f}, {3000, 0}}}}, 500, 500);
    f.files["I03.mtn"] = figureMotion({{"PARAM_ANGLE_Z", {{0, 0}, {1250, 10}, {2500, 0}}},
                                       {"PARAM_ANGLE_X", {{0, 0}, {1250, -10}, {2500, 0}}}}, 500, 500);
    // The action raises the other arm: the pose follows its visibility parameter.
    f.files["A01.mtn"] = figureMotion({{"VISIBLE:PARTS_ARM_B", {{0, 1}, {2000, 1}}, false, true},
                                       {"PARAM_ANGLE_Y", {{0, 0}, {500, 10}, {1500, 10}, {2000, 0}}}}, 300, 300);
    // The mouth is shut again at the end, so repeats join up.
    f.files[kSampleFigureTalk] = figureMotion({{"PARAM_MOUTH_OPEN_Y", {{0, 0}, {200, 1}, {400, 0}}}}, 0, 0);
    f.files["F01.exp"] = figureExpression({{"PARAM_CHEEK", 1, "set"}, {"PARAM_EYE_BALL_Y", 0.2f, "add"}}, 300, 300);
    // Multiplying by 0 removes the blush whatever value it had.
    f.files["F02.exp"] = figureExpression({{"PARAM_YANDERE", 1, "set"}, {"PARAM_Eye_light", -1, "add"},
                                           {"PARAM_CHEEK", 0, "multiply"}}, 300, 300);
    // The head's X and Z angles go in and PARAM_HAIR_FRONT comes out. None of the motions sets
    // that parameter, so the fringe's swing comes from here.
    f.files[kSampleFigurePhysics] = engine::testkit::figurePhysics(
        {{300, 4, 1, {{"PARAM_ANGLE_X", "x", 10, 1}, {"PARAM_ANGLE_Z", "angle", 1, 1}},
          {{"PARAM_HAIR_FRONT", "angle", 1, 1}}}});
    // Two alternatives: the lowered arm, with its right counterpart linked to it, or the raised
    // arm.
    f.files[kSampleFigurePose] = engine::testkit::figurePose({{{"PARTS_ARM_A", {"PARTS_ARM_A2"}}, {"PARTS_ARM_B"}}}, 300);
    // clang-format on
    return f;
}

engine::assets::BundleWriter sampleFigureBundle(const SampleFigure& figure) {
    using engine::assets::AssetKind;
    engine::assets::BundleWriter bundle;
    auto add = [&bundle](const std::string& name, AssetKind kind, engine::codec::Bytes bytes) {
        std::string error;
        if (!bundle.add(name, kind, std::move(bytes), &error)) {
            throw std::logic_error("sample figure: cannot add " + name + ": " + error);
        }
    };
    engine::assets::TextureHeader header;
    header.width = figure.texture.width;
    header.height = figure.texture.height;
    header.formatCode = 4;
    header.wrap = 1;
    // The texture is stored under the sample's fixed name, whichever figure is passed in.
    add(kSampleFigureTexture, AssetKind::Texture2D, engine::assets::encodeTexture(header, figure.texture.rgba));
    for (const auto& [name, text] : figure.files) {
        add(name, AssetKind::TextAsset, engine::codec::Bytes(text.begin(), text.end()));
    }
    return bundle;
}

}  // namespace content
