#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

// Writers of the five figure files (model, motion, expression, physics, pose) in the runtime's JSON, so that tests
// and the sample content state only what matters to them. A drawable is a rectangle on a region of a texture:
//     testkit::FigureBuilder fig(1000, 1500);
//     fig.param("PARAM_ANGLE_X", -30, 30).part("PARTS_01_FACE")
//        .rect("D_FACE", "PARTS_01_FACE", {300, 200, 400, 400}, {0, 0, 0.5f, 0.5f}, 500);
namespace engine::testkit {

struct FigureRect {
    float x = 0.0f;  // canvas, origin top left, y down
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

// A key of a one- or two-parameter grid: the parameter values, the shift of every vertex, the order and opacity.
struct FigureKey {
    std::vector<float> at;
    float dx = 0.0f;
    float dy = 0.0f;
    std::optional<int> order = std::nullopt;
    std::optional<float> opacity = std::nullopt;
};

class FigureBuilder {
public:
    FigureBuilder(float canvasWidth, float canvasHeight);

    FigureBuilder& param(const std::string& id, float min, float max, float defaultValue = 0.0f);
    FigureBuilder& part(const std::string& id, float opacity = 1.0f);
    // A rectangle (corners top left, top right, bottom right, bottom left; two triangles) showing `uv` (u0, v0,
    // u1, v1 with v from the texture's top) of texture `texture`.
    FigureBuilder& rect(const std::string& id, const std::string& part, FigureRect r, FigureRect uv, int order,
                        int texture = 0, float opacity = 1.0f);
    // A drawable along an outline (canvas x, y pairs), triangulated as a fan from the first point: the form touch
    // areas take, whose points are their polygon.
    FigureBuilder& outline(const std::string& id, const std::string& part, std::vector<float> xy, int order,
                           int texture = 0, FigureRect uv = {0, 0, 1, 1});
    // Keyforms of the last drawable added.
    FigureBuilder& keys(std::vector<std::string> params, std::vector<FigureKey> keys);

    std::string json() const;

private:
    struct Drawable {
        std::string id;
        std::string part;
        int texture = 0;
        int order = 0;
        float opacity = 1.0f;
        std::vector<float> vertices;
        std::vector<float> uvs;
        std::vector<int> triangles;
        std::vector<std::string> keyParams;
        std::vector<FigureKey> keys;
    };
    float width_;
    float height_;
    std::vector<std::string> params_;
    std::vector<std::string> parts_;
    std::vector<Drawable> drawables_;
};

struct FigureCurve {
    std::string id;
    std::vector<std::pair<float, float>> keys;  // time in ms, value
    bool part = false;
    bool step = false;
};
std::string figureMotion(const std::vector<FigureCurve>& curves, float fadeInMs = 0.0f, float fadeOutMs = 0.0f,
                         std::optional<float> durationMs = std::nullopt);

struct FigureExpressionItem {
    std::string id;
    float value = 0.0f;
    std::string calc = "add";  // add, multiply, set
};
std::string figureExpression(const std::vector<FigureExpressionItem>& items, float fadeInMs = 0.0f,
                             float fadeOutMs = 0.0f);

struct FigureLink {
    std::string id;
    std::string type = "angle";  // inputs: x or angle; outputs: angle
    float scale = 1.0f;
    float weight = 1.0f;
};
struct FigurePendulum {
    float length = 20.0f;
    float damping = 0.5f;
    float mass = 1.0f;
    std::vector<FigureLink> inputs;
    std::vector<FigureLink> outputs;
};
std::string figurePhysics(const std::vector<FigurePendulum>& pendulums);

struct FigurePoseMember {
    std::string id;
    std::vector<std::string> links = {};
};
std::string figurePose(const std::vector<std::vector<FigurePoseMember>>& groups, float fadeInMs = 0.0f);

}  // namespace engine::testkit
