/*
 * Checks how a figure model is loaded from JSON text, posed through named parameters and read back
 * as points, draw orders and opacities. Tests write the model text with FigureBuilder, load it,
 * set parameters or part opacities, and call update() before they read results that depend on
 * them. The refusal test instead damages a small valid document and compares the text of the
 * FormatError. Loading depends on shared runtime state: it works after initialize() and is refused
 * after dispose(), while models already loaded go on working.
 */
#include "engine/codec/Json.h"
#include "engine/l2d/Model.h"
#include "engine/l2d/Motion.h"
#include "engine/l2d/Physics.h"
#include "engine/l2d/Runtime.h"
#include "engine/render/Texture2D.h"
#include "engine/testkit/FigureBuilder.h"
#include "engine/testkit/TestEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace engine {
namespace figure_model_test {

using codec::Json;
using l2d::FormatError;
using l2d::Model;

// Google Test builds a new fixture for each test, so a test starts with its own engine and log and
// with the l2d runtime initialized, whatever the test before it did.
class FigureModel : public ::testing::Test {
protected:
    // Members are built before this body runs, so the engine in t already exists when l2d is
    // initialized.
    FigureModel() { l2d::initialize(); }

    // One parameter, one part and a 100 × 100 square with a one-parameter key grid.
    static Json base() {
        // Built anew on each call and returned as an editable tree, so a test can damage its copy
        // without touching the next one.
        testkit::FigureBuilder fig(1000, 1500);
        fig.param("PARAM_ANGLE_X", -30, 30).part("PARTS_01_FACE");
        // Each key gives the parameter value, an x and y offset for the whole square, and the draw
        // order there. At -30 the square sits 10 units to the left with order 490, at 30 it sits
        // 10 to the right with order 510. The dispose test reads these two orders back.
        fig.rect("D_FACE", "PARTS_01_FACE", {0, 0, 100, 100}, {0, 0, 1, 1}, 500)
            .keys({"PARAM_ANGLE_X"}, {{{-30}, -10, 0, 490}, {{0}, 0, 0, 500}, {{30}, 10, 0, 510}});
        return *codec::parseJson(fig.json());
    }

    // Holds the log in which the texture test looks for its warnings.
    testkit::TestEngine t;
};

// The rules of the model file, a row each: what is broken, the member named, and the message.
TEST_F(FigureModel, RefusesEveryBrokenRuleNamingTheMember) {
    // breakIt edits a fresh base() in place. The message is the whole exception text, so a change
    // of wording in the loader fails the row too.
    struct Case {
        const char* rule;
        std::function<void(Json&)> breakIt;
        const char* message;
    };
    // The return type must stay a reference: a plain auto return would hand back a copy, and the
    // edits would never reach the document.
    auto drawable = [](Json& j) -> Json& { return j["drawables"][0]; };
    // Several rows use the first value past a limit: texture 16 against 0..15, index 4 against the
    // square's vertices 0..3, default 31 against a maximum of 30.
    const std::vector<Case> cases = {
        {"wrong format tag", [](Json& j) { j["format"] = "l2d-model/2"; }, "format: expected \"l2d-model/1\""},
        {"canvas missing", [](Json& j) { j.erase("canvas"); }, "canvas: missing"},
        {"canvas of one side", [](Json& j) { j["canvas"] = {1000}; }, "canvas: expected [width, height]"},
        {"canvas side zero",
         [](Json& j) {
             // One zero side is enough to be refused, though the other is positive.
             j["canvas"] = {0, 10};
         },
         "canvas: sides must be positive"},
        {"number beyond float", [](Json& j) { j["canvas"][0] = 1e39; }, "canvas[0]: number beyond float range"},
        {"duplicate parameter", [](Json& j) { j["parameters"].push_back(j["parameters"][0]); },
         "parameters[1].id: duplicate id \"PARAM_ANGLE_X\""},
        {"min above max",
         [](Json& j) {
             j["parameters"][0]["min"] = 5;
             j["parameters"][0]["max"] = 1;
         },
         "parameters[0]: min above max"},
        {"default outside the range", [](Json& j) { j["parameters"][0]["default"] = 31; },
         "parameters[0].default: outside min..max"},
        {"duplicate drawable", [&](Json& j) { j["drawables"].push_back(drawable(j)); },
         "drawables[1].id: duplicate id \"D_FACE\""},
        {"unknown part", [&](Json& j) { drawable(j)["part"] = "PARTS_X"; },
         "drawables[0].part: unknown part \"PARTS_X\""},
        {"texture number too high", [&](Json& j) { drawable(j)["texture"] = 16; },
         "drawables[0].texture: not a whole number in 0..15"},
        {"odd vertex list", [&](Json& j) { drawable(j)["vertices"].push_back(1); },
         "drawables[0].vertices: odd number of coordinates"},
        {"uvs of the wrong length", [&](Json& j) { drawable(j)["uvs"].erase(0); },
         "drawables[0].uvs: expected one u, v pair per vertex"},
        {"index past the vertices", [&](Json& j) { drawable(j)["triangles"][4] = 4; },
         "drawables[0].triangles[4]: not a whole number in 0..3"},
        {"broken triangle list", [&](Json& j) { drawable(j)["triangles"].erase(0); },
         "drawables[0].triangles: not a whole number of triangles"},
        {"unknown key parameter", [&](Json& j) { drawable(j)["keyforms"]["params"][0] = "PARAM_NONE"; },
         "drawables[0].keyforms.params[0]: unknown parameter \"PARAM_NONE\""},
        {"keys not ascending", [&](Json& j) { drawable(j)["keyforms"]["keys"][2][0] = -40; },
         "drawables[0].keyforms.keys: key grid does not match: values not strictly ascending"},
        {"offsets per key", [&](Json& j) { drawable(j)["keyforms"]["offsets"].erase(0); },
         "drawables[0].keyforms.offsets: expected one entry per key"},
        {"offsets per vertex", [&](Json& j) { drawable(j)["keyforms"]["offsets"][1].erase(0); },
         "drawables[0].keyforms.offsets[1]: expected one x, y pair per vertex"},
        {"orders per key", [&](Json& j) { drawable(j)["keyforms"]["orders"].erase(0); },
         "drawables[0].keyforms.orders: expected one entry per key"},
        {"two-parameter grid with a hole",
         [&](Json& j) {
             j["parameters"].push_back({{"id", "PARAM_ANGLE_Y"}, {"min", -30}, {"max", 30}});
             Json& k = drawable(j)["keyforms"];
             k["params"] = {"PARAM_ANGLE_X", "PARAM_ANGLE_Y"};
             // The first two keys fix the x values of the grid at -30 and 0. The fourth key would
             // have to be 0, 30 to complete the rectangle; 30, 30 lies off it, and the message
             // names that key by its index 3.
             k["keys"] = {{-30, 0}, {0, 0}, {-30, 30}, {30, 30}};
             // The base has three entries per list. All lists grow to four, one per key, so the
             // counts agree and the grid itself is what fails.
             k["offsets"] = {k["offsets"][0], k["offsets"][0], k["offsets"][0], k["offsets"][0]};
             k["orders"] = {500, 500, 500, 500};
             k["opacities"] = {1, 1, 1, 1};
         },
         "drawables[0].keyforms.keys[3]: key grid does not match: point off the grid"},
        {"opacity above 1", [&](Json& j) { drawable(j)["opacity"] = 1.5; }, "drawables[0].opacity: not in 0..1"},
        {"too many vertices",
         [&](Json& j) {
             // The limit is 4096 vertices, or 8192 coordinates. Two more make 8194, still an even
             // number, so the row meets the size limit and not the rule about odd lists.
             drawable(j)["vertices"] = Json(std::vector<float>(l2d::Limits::kMaxVerticesPerDrawable * 2 + 2));
         },
         "drawables[0].vertices: 8194 entries, over the limit of 8192"},
        {"drawables not a list", [](Json& j) { j["drawables"] = 3; }, "drawables: not an array"},
    };
    // ADD_FAILURE and EXPECT_EQ let the loop go on, so one bad row does not hide the others. Only
    // FormatError is caught; another exception type would end the test as failed.
    for (const Case& c : cases) {
        Json doc = base();
        c.breakIt(doc);
        try {
            Model::load(codec::dumpJson(doc));
            ADD_FAILURE() << c.rule << ": loaded";
        } catch (const FormatError& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.rule;
        }
    }
    // Text that breaks off and text one byte over the size limit must raise the same exception
    // type. Their messages are not compared.
    EXPECT_THROW(Model::load(std::string_view("{\"format\":")), FormatError);
    EXPECT_THROW(Model::load(std::string(l2d::Limits::kMaxBytes + 1, ' ')), FormatError);
}

TEST_F(FigureModel, KeyformsInterpolateClampAndRoundTheOrderHalfToEven) {
    testkit::FigureBuilder fig(1000, 1500);
    // The parameters reach past the grid, which ends at ±30.
    fig.param("PARAM_ANGLE_X", -60, 60).param("PARAM_ANGLE_Y", -60, 60).part("P");
    // The two sides of 0 differ: below it the order falls by 10 and the opacity to 0, above it the
    // order rises by 11 and y by 6. Halfway up the order is therefore 505.5, a tie for the
    // rounding.
    fig.rect("ONE", "P", {0, 0, 10, 10}, {0, 0, 1, 1}, 500)
        .keys({"PARAM_ANGLE_X"}, {{{-30}, -30, 0, 490, 0.0f}, {{0}, 0, 0, 500, 1.0f}, {{30}, 30, 6, 511, 1.0f}});
    // Four keys form a 2 × 2 grid, and the order grows by 2 along X and by 4 along Y. The point
    // -15, 0 is a quarter of the way along X and half along Y, so its order is 0.25·2 + 0.5·4 =
    // 2.5 before rounding.
    fig.rect("TWO", "P", {0, 0, 10, 10}, {0, 0, 1, 1}, 0)
        .keys({"PARAM_ANGLE_X", "PARAM_ANGLE_Y"},
              {{{-30, -30}, 0, 0, 0}, {{30, -30}, 60, 0, 2}, {{-30, 30}, 0, 60, 4}, {{30, 30}, 60, 60, 6}});
    std::unique_ptr<Model> m = Model::load(fig.json());
    const int one = m->drawableIndex("ONE");
    const int two = m->drawableIndex("TWO");
    struct Case {
        float x, y;
        float oneX, oneY;  // first vertex of ONE
        int oneOrder;
        float oneOpacity;
        float twoX, twoY;  // first vertex of TWO
        int twoOrder;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {0, 0,        0, 0,    500, 1.0f,   30, 30, 3},
        {-15, 0,    -15, 0,    495, 0.5f,   15, 30, 2},   // 2.5 rounds to 2
        {-30, -30,  -30, 0,    490, 0.0f,    0,  0, 0},   // opacity 0: not shown
        {15, 15,     15, 3,    506, 1.0f,   45, 45, 4},   // 505.5 rounds to 506, 4.5 to 4
        {45, 60,     30, 6,    511, 1.0f,   60, 60, 6},   // past the grid: its edge
        {7.5f, 0,   7.5f, 1.5f, 503, 1.0f, 37.5f, 30, 3}, // 502.75 → 503; 3.25 → 3
    };
    // clang-format on
    for (const Case& c : cases) {
        // Both parameters are set before the one update() whose results are read below.
        m->setParam("PARAM_ANGLE_X", c.x);
        m->setParam("PARAM_ANGLE_Y", c.y);
        m->update();
        const std::string at = "at " + std::to_string(c.x) + ", " + std::to_string(c.y);
        EXPECT_EQ(m->drawOrder(one), c.oneOrder) << at;
        EXPECT_FLOAT_EQ(m->drawableOpacity(one), c.oneOpacity) << at;
        auto pts = m->transformedPoints(one);
        // At opacity 0 the drawable gives no points at all, so the optional is checked before it
        // is opened. Its order and opacity can still be read.
        ASSERT_EQ(pts.has_value(), c.oneOpacity > 0.0f) << at;
        if (pts) {
            EXPECT_FLOAT_EQ((*pts)[0], c.oneX) << at;
            EXPECT_FLOAT_EQ((*pts)[1], c.oneY) << at;
            // Coordinates run x, y per vertex, so index 4 is the x of the third vertex, 10 units
            // to the right of the first. It must shift by the same offset.
            EXPECT_FLOAT_EQ((*pts)[4], c.oneX + 10) << at;
        }
        auto p2 = m->transformedPoints(two);
        ASSERT_TRUE(p2.has_value());
        EXPECT_FLOAT_EQ((*p2)[0], c.twoX) << at;
        EXPECT_FLOAT_EQ((*p2)[1], c.twoY) << at;
        EXPECT_EQ(m->drawOrder(two), c.twoOrder) << at;
    }
    // The valid indexes here are 0 and 1. One below and one past them give an empty result, not an
    // error. An unknown id reads as -1, which transformedPoints() accepts in the same way.
    EXPECT_FALSE(m->transformedPoints(-1).has_value());
    EXPECT_FALSE(m->transformedPoints(2).has_value());
    EXPECT_EQ(m->drawableIndex("NONE"), -1);
}

TEST_F(FigureModel, ParametersByIdWithWeightsClampsSnapshotsAndPartOpacity) {
    std::unique_ptr<Model> m = Model::load(base().dump());
    m->setParam("PARAM_ANGLE_X", 10);
    m->setParam("PARAM_ANGLE_X", 20, 0.5f);  // 10·0.5 + 20·0.5
    EXPECT_FLOAT_EQ(m->param("PARAM_ANGLE_X"), 15);
    // The weight scales what is added: 15 + 10·0.5 = 20.
    m->addParam("PARAM_ANGLE_X", 10, 0.5f);
    EXPECT_FLOAT_EQ(m->param("PARAM_ANGLE_X"), 20);
    m->multParam("PARAM_ANGLE_X", 3, 0.5f);  // 20·(1 + 2·0.5) = 40, clamped
    EXPECT_FLOAT_EQ(m->param("PARAM_ANGLE_X"), 30);
    // The snapshot holds the clamped 30, not the 40 that was computed.
    m->saveParams();
    // However the NaN is handled, it must not survive: the add that follows has to land on the
    // minimum of -30.
    m->setParam("PARAM_ANGLE_X", std::nanf(""));
    m->addParam("PARAM_ANGLE_X", -100);
    EXPECT_FLOAT_EQ(m->param("PARAM_ANGLE_X"), -30);
    m->loadParams();
    EXPECT_FLOAT_EQ(m->param("PARAM_ANGLE_X"), 30);
    // Writing to an unknown id does nothing that can be read back, and reading it gives 0. Neither
    // throws.
    m->setParam("PARAM_NONE", 5);
    EXPECT_EQ(m->param("PARAM_NONE"), 0.0f);

    // The opacity is set first, then update() works it into the drawables. After that both the
    // points and the draw list leave the drawable out.
    m->setPartOpacity("PARTS_01_FACE", 0.0f);
    m->update();
    EXPECT_FALSE(m->transformedPoints(0).has_value()) << "a hidden part hides its drawables";
    EXPECT_TRUE(m->drawList().empty());
    // Values above the range are cut, so 2 reads back as 1. An unknown part reads 0, just as an
    // unknown parameter does.
    m->setPartOpacity("PARTS_01_FACE", 2.0f);
    EXPECT_EQ(m->partOpacity("PARTS_01_FACE"), 1.0f);
    EXPECT_EQ(m->partOpacity("PARTS_NONE"), 0.0f);
}

TEST_F(FigureModel, CanvasPointsMapThroughTheModelMatrix) {
    // The figure's matrix puts the canvas width on -1..1 with y up and the canvas centre at the origin:
    // scale (2/W, -2/W), translation (-1, H/W).
    testkit::FigureBuilder fig(1000, 1500);
    // The rectangle covers the whole canvas, so its four vertices are the canvas corners.
    fig.rect("D_CORNER", "", {0, 0, 1000, 1500}, {0, 0, 1, 1}, 0);
    std::unique_ptr<Model> m = Model::load(fig.json());
    EXPECT_EQ(m->canvasWidth(), 1000.0f);
    EXPECT_EQ(m->canvasHeight(), 1500.0f);
    const float w = m->canvasWidth();
    const float h = m->canvasHeight();
    // The numbers go column by column, with the translation in the last four. The corner 1000,
    // 1500 becomes 2 - 1 = 1 and -3 + 1.5 = -1.5.
    float matrix[16] = {2 / w, 0, 0, 0, 0, -2 / w, 0, 0, 0, 0, -1, 0, -1, h / w, 0, 1};
    m->setMatrix(matrix);
    // No update() has run: points can be read straight after load. They are in canvas units even
    // with a matrix set, which is why the loop below multiplies them by it.
    auto pts = m->transformedPoints(0);
    ASSERT_TRUE(pts.has_value());
    struct Case {
        std::size_t vertex;
        Vec3 expected;
    };
    // The vertices run clockwise on the screen from the top left corner.
    const std::vector<Case> cases = {{0, {-1, 1.5f, 0}}, {1, {1, 1.5f, 0}}, {2, {1, -1.5f, 0}}, {3, {-1, -1.5f, 0}}};
    for (const Case& c : cases) {
        const Vec3 p = m->matrix().multiplyPoint3x4({(*pts)[2 * c.vertex], (*pts)[2 * c.vertex + 1], 0});
        EXPECT_NEAR(p.x, c.expected.x, 1e-5f) << c.vertex;
        EXPECT_NEAR(p.y, c.expected.y, 1e-5f) << c.vertex;
    }
}

TEST_F(FigureModel, InitTwiceLeavesLiveModelsAndDisposeStopsOnlyNewLoads) {
    std::unique_ptr<Model> m = Model::load(base().dump());
    m->setParam("PARAM_ANGLE_X", 30);
    // The parameter was set before this second call, so an initialize() that reset live models
    // would lose the 30 and the order 510 that goes with it.
    l2d::initialize();
    m->update();
    EXPECT_FLOAT_EQ(m->param("PARAM_ANGLE_X"), 30);
    EXPECT_EQ(m->drawOrder(0), 510);
    l2d::dispose();
    m->setParam("PARAM_ANGLE_X", -30);
    m->update();
    EXPECT_EQ(m->drawOrder(0), 490) << "a live model keeps working after dispose";
    // Models and motions depend on the same runtime state, and both loaders refuse with the
    // exception type that a malformed file raises.
    EXPECT_THROW(Model::load(base().dump()), FormatError);
    EXPECT_THROW(l2d::Motion::load(testkit::figureMotion({})), FormatError);
    // The stop is not final: another initialize() lets models load again.
    l2d::initialize();
    EXPECT_NO_THROW(Model::load(base().dump()));
}

TEST_F(FigureModel, TexturesByNumberWarnWhenUnused) {
    std::unique_ptr<Model> m = Model::load(base().dump());
    auto tex = AssetRef<render::Texture2D>::make("t", render::Texture2D::white());
    // Number 0 is the one the base drawable uses, so nothing is logged. The count has to be taken
    // here, before the calls below add their warnings.
    m->setTexture(0, tex);
    EXPECT_EQ(t.log().count(LogLevel::Warning), 0);
    // Two different warnings: 3 is in range but no drawable refers to it, while 99 is outside the
    // range and is not kept, so reading it back gives null.
    m->setTexture(3, tex);
    m->setTexture(99, tex);
    EXPECT_TRUE(t.log().contains(LogLevel::Warning, "texture number 3 is used by no drawable"));
    EXPECT_TRUE(t.log().contains(LogLevel::Warning, "texture number 99 is outside 0..15"));
    EXPECT_EQ(m->texture(0), tex.get());
    EXPECT_EQ(m->texture(99), nullptr);
}

}  // namespace figure_model_test
}  // namespace engine
