/*
 * Collects a figure's contents in memory and writes them, and four sibling formats, as JSON text.
 * FigureBuilder's chained calls only fill its lists, and json() reads them without changing them,
 * so it can be called midway and again after more calls. Parameters and parts are kept as finished
 * JSON strings and parsed back in json(), while drawables stay structs because keys() still edits
 * the last one. The free functions at the end hold no state and turn their arguments straight into
 * one document. Ids and references between entries are written as given, with no check.
 */
#include "engine/testkit/FigureBuilder.h"

#include "engine/codec/Json.h"

#include <algorithm>

namespace engine::testkit {

using codec::Json;
using codec::jsonFloat;

namespace figure_builder {

Json floats(const std::vector<float>& v) {
    Json a = Json::array();
    for (float f : v) a.push_back(jsonFloat(f));
    return a;
}

}  // namespace figure_builder

FigureBuilder::FigureBuilder(float canvasWidth, float canvasHeight) : width_(canvasWidth), height_(canvasHeight) {}

// Nothing is compared here: min, max and defaultValue go out as given, and a repeated id adds a
// second entry instead of replacing the first.
FigureBuilder& FigureBuilder::param(const std::string& id, float min, float max, float defaultValue) {
    params_.push_back(codec::dumpJson(
        Json{{"id", id}, {"min", jsonFloat(min)}, {"max", jsonFloat(max)}, {"default", jsonFloat(defaultValue)}}));
    return *this;
}

FigureBuilder& FigureBuilder::part(const std::string& id, float opacity) {
    parts_.push_back(codec::dumpJson(Json{{"id", id}, {"opacity", jsonFloat(opacity)}}));
    return *this;
}

FigureBuilder& FigureBuilder::rect(const std::string& id, const std::string& part, FigureRect r, FigureRect uv,
                                   int order, int texture, float opacity) {
    Drawable d;
    d.id = id;
    d.part = part;
    d.texture = texture;
    d.order = order;
    d.opacity = opacity;
    // Clockwise on a y-down canvas: {300, 200, 400, 400} gives (300, 200), (700, 200), (700, 600),
    // (300, 600). The uvs and triangle indices below rely on this order.
    d.vertices = {r.x, r.y, r.x + r.width, r.y, r.x + r.width, r.y + r.height, r.x, r.y + r.height};
    // uv.width and uv.height are the far corner itself, not a size, so nothing is added: {0.5, 0,
    // 1, 0.5} ends at u = 1, not 1.5.
    d.uvs = {uv.x, uv.y, uv.width, uv.y, uv.width, uv.height, uv.x, uv.height};
    d.triangles = {0, 1, 2, 0, 2, 3};
    drawables_.push_back(std::move(d));
    return *this;
}

FigureBuilder& FigureBuilder::outline(const std::string& id, const std::string& part, std::vector<float> xy, int order,
                                      int texture, FigureRect uv) {
    Drawable d;
    d.id = id;
    d.part = part;
    d.texture = texture;
    d.order = order;
    d.vertices = std::move(xy);
    // Texture coordinates spread over the outline's bounding box.
    float x0 = d.vertices.empty() ? 0.0f : d.vertices[0];
    float y0 = d.vertices.size() < 2 ? 0.0f : d.vertices[1];
    float x1 = x0;
    float y1 = y0;
    // The i + 1 bound steps over whole pairs, so an unpaired last float is never read as a point.
    for (std::size_t i = 0; i + 1 < d.vertices.size(); i += 2) {
        x0 = std::min(x0, d.vertices[i]);
        x1 = std::max(x1, d.vertices[i]);
        y0 = std::min(y0, d.vertices[i + 1]);
        y1 = std::max(y1, d.vertices[i + 1]);
    }
    // A box with no extent counts as 1 wide or high to keep the divisions below defined; its
    // points then land on uv.x or uv.y, as their distance from the box edge is 0.
    const float w = x1 > x0 ? x1 - x0 : 1.0f;
    const float h = y1 > y0 ? y1 - y0 : 1.0f;
    for (std::size_t i = 0; i + 1 < d.vertices.size(); i += 2) {
        // Linear map from the box to the uv corners: in a box from x = 100 to 300, x = 150 with u
        // from 0.5 to 1 gives 0.5 + 0.5 * 50 / 200 = 0.625.
        d.uvs.push_back(uv.x + (uv.width - uv.x) * (d.vertices[i] - x0) / w);
        d.uvs.push_back(uv.y + (uv.height - uv.y) * (d.vertices[i + 1] - y0) / h);
    }
    const int n = static_cast<int>(d.vertices.size() / 2);
    // Five points give {0, 1, 2}, {0, 2, 3} and {0, 3, 4}; fewer than three give none. The fan
    // matches the outline only if point 0 sees every other point, as in a convex shape.
    for (int i = 1; i + 1 < n; ++i) d.triangles.insert(d.triangles.end(), {0, i, i + 1});
    drawables_.push_back(std::move(d));
    return *this;
}

// Applies to the latest rect() or outline(), so it must come before the next one is added. A
// second call replaces the first one's keyforms, and a call before any drawable is dropped without
// a report.
FigureBuilder& FigureBuilder::keys(std::vector<std::string> params, std::vector<FigureKey> keys) {
    if (drawables_.empty()) return *this;
    drawables_.back().keyParams = std::move(params);
    drawables_.back().keys = std::move(keys);
    return *this;
}

std::string FigureBuilder::json() const {
    Json doc = {{"format", "l2d-model/1"}, {"canvas", {jsonFloat(width_), jsonFloat(height_)}}, {"uv_origin", "top"}};
    Json params = Json::array();
    // Each string was made by dumpJson in param(), so the parse result is dereferenced without a
    // test.
    for (const std::string& p : params_) params.push_back(*codec::parseJson(p));
    Json parts = Json::array();
    for (const std::string& p : parts_) parts.push_back(*codec::parseJson(p));
    doc["parameters"] = params;
    doc["parts"] = parts;
    Json drawables = Json::array();
    for (const Drawable& d : drawables_) {
        Json j = {{"id", d.id}};
        if (!d.part.empty()) j["part"] = d.part;
        j["texture"] = d.texture;
        j["order"] = d.order;
        j["opacity"] = jsonFloat(d.opacity);
        j["vertices"] = figure_builder::floats(d.vertices);
        j["uvs"] = figure_builder::floats(d.uvs);
        j["triangles"] = d.triangles;
        // The key list alone decides whether the block is written; parameter names with no keys
        // are left out too.
        if (!d.keys.empty()) {
            Json keys = Json::array();
            Json offsets = Json::array();
            Json orders = Json::array();
            Json opacities = Json::array();
            // Fills four lists in step: entry i of each belongs to key i, so they must grow
            // together.
            for (const FigureKey& k : d.keys) {
                keys.push_back(figure_builder::floats(k.at));
                std::vector<float> off;
                // The key's single shift is repeated for each vertex: a rect with dx = 10, dy = 0
                // writes the pair 10, 0 four times, matching the length of its vertices.
                for (std::size_t i = 0; i + 1 < d.vertices.size(); i += 2) off.insert(off.end(), {k.dx, k.dy});
                offsets.push_back(figure_builder::floats(off));
                // An unset order or opacity falls back to the drawable's own, so 500 stays 500 at
                // this key; an explicit 0 is kept, because the optional tells it from unset.
                orders.push_back(k.order.value_or(d.order));
                opacities.push_back(jsonFloat(k.opacity.value_or(d.opacity)));
            }
            j["keyforms"] = {{"params", d.keyParams},
                             {"keys", keys},
                             {"offsets", offsets},
                             {"orders", orders},
                             {"opacities", opacities}};
        }
        drawables.push_back(j);
    }
    doc["drawables"] = drawables;
    return codec::dumpJson(doc);
}

std::string figureMotion(const std::vector<FigureCurve>& curves, float fadeInMs, float fadeOutMs,
                         std::optional<float> durationMs) {
    Json doc = {{"format", "l2d-motion/1"}, {"fade_in", jsonFloat(fadeInMs)}, {"fade_out", jsonFloat(fadeOutMs)}};
    // The key is absent, not 0, when no duration is given, which keeps the two cases apart in the
    // file.
    if (durationMs) doc["duration"] = jsonFloat(*durationMs);
    Json list = Json::array();
    for (const FigureCurve& c : curves) {
        Json keys = Json::array();
        // Keys keep the caller's order, unsorted: {0, 0}, {500, 1} becomes [[0, 0], [500, 1]].
        for (const auto& [t, v] : c.keys) keys.push_back({jsonFloat(t), jsonFloat(v)});
        list.push_back({{"target", c.part ? "part" : "param"},
                        {"id", c.id},
                        {"keys", keys},
                        {"interp", c.step ? "step" : "linear"}});
    }
    doc["curves"] = list;
    return codec::dumpJson(doc);
}

std::string figureExpression(const std::vector<FigureExpressionItem>& items, float fadeInMs, float fadeOutMs) {
    Json list = Json::array();
    for (const FigureExpressionItem& i : items) {
        list.push_back({{"id", i.id}, {"value", jsonFloat(i.value)}, {"calc", i.calc}});
    }
    return codec::dumpJson(Json{{"format", "l2d-expression/1"},
                                {"fade_in", jsonFloat(fadeInMs)},
                                {"fade_out", jsonFloat(fadeOutMs)},
                                {"params", list}});
}

std::string figurePhysics(const std::vector<FigurePendulum>& pendulums) {
    // Inputs and outputs share one shape, so one lambda writes both; which types suit which list
    // is not checked here.
    auto links = [](const std::vector<FigureLink>& v) {
        Json a = Json::array();
        for (const FigureLink& l : v) {
            a.push_back(
                {{"id", l.id}, {"type", l.type}, {"scale", jsonFloat(l.scale)}, {"weight", jsonFloat(l.weight)}});
        }
        return a;
    };
    Json list = Json::array();
    for (const FigurePendulum& p : pendulums) {
        list.push_back({{"length", jsonFloat(p.length)},
                        {"damping", jsonFloat(p.damping)},
                        {"mass", jsonFloat(p.mass)},
                        {"inputs", links(p.inputs)},
                        {"outputs", links(p.outputs)}});
    }
    return codec::dumpJson(Json{{"format", "l2d-physics/1"}, {"hair", list}});
}

std::string figurePose(const std::vector<std::vector<FigurePoseMember>>& groups, float fadeInMs) {
    Json list = Json::array();
    for (const auto& g : groups) {
        Json group = Json::array();
        for (const FigurePoseMember& m : g) {
            Json j = {{"id", m.id}};
            // A member without links gets no link key, while a group without members still writes
            // an empty array and keeps its place in the list.
            if (!m.links.empty()) j["link"] = m.links;
            group.push_back(j);
        }
        list.push_back(group);
    }
    return codec::dumpJson(Json{{"format", "l2d-pose/1"}, {"fade_in", jsonFloat(fadeInMs)}, {"groups", list}});
}

}  // namespace engine::testkit
