/*
 * Builds a figure from its JSON document and recomputes its deformed meshes whenever its inputs
 * change. ModelLoader reads parameters and parts first, because drawables refer to them by id and
 * store the index found. Callers then change parameters and part opacities, which are only stored
 * until update runs. update compares them with the values last used, evaluates each drawable by
 * blending the key shapes around the current parameter values, and sorts the shown ones into the
 * draw list. The geometry getters return views into the model's own storage.
 */
#include "engine/l2d/Model.h"

#include "engine/core/Log.h"
#include "engine/l2d/JsonRead.h"
#include "engine/render/ItemRevisions.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine::l2d {

namespace model_file {

using json::Json;

// emplace leaves an existing entry alone and reports it, so a repeated id is refused instead of
// redirecting lookups to the later item.
void addId(IdMap& ids, const std::string& id, int index, const std::string& path) {
    if (id.empty()) json::fail(path, "empty id");
    if (!ids.emplace(id, index).second) json::fail(path, "duplicate id \"" + id + "\"");
}

std::vector<float> floats(const Json& value, const std::string& path, std::size_t maxSize) {
    const Json& a = json::array(value, path, maxSize);
    std::vector<float> out;
    out.reserve(a.size());
    for (std::size_t i = 0; i < a.size(); ++i) out.push_back(json::number(a[i], json::at(path, i)));
    return out;
}

// The -1 for an unknown id is what the index-based getters and setters treat as out of range, so
// lookups by id need no check of their own.
int find(const IdMap& ids, std::string_view id) {
    auto it = ids.find(id);
    return it == ids.end() ? -1 : it->second;
}

// Strictly ascending key values of one axis.
void checkAscending(const std::vector<float>& axis, const std::string& path) {
    // Equal neighbours are refused as well: locate divides by the difference of two adjacent keys,
    // which must not be zero.
    for (std::size_t i = 1; i < axis.size(); ++i) {
        if (!(axis[i] > axis[i - 1])) json::fail(path, "key grid does not match: values not strictly ascending");
    }
}

// Index of the segment that holds v and the position in it, clamped at both ends of the axis.
void locate(const std::vector<float>& axis, float v, std::size_t& i, float& t) {
    const std::size_t n = axis.size();
    // An axis with a single key ends here as well, so i is 0 and t is 0 and the caller must not
    // read key i + 1. The negated comparison also sends NaN to the first key.
    if (n < 2 || !(v > axis.front())) {
        i = 0;
        t = 0.0f;
        return;
    }
    // Past the end, the last segment is used at its far end, so i + 1 is still a valid key.
    if (v >= axis.back()) {
        i = n - 2;
        t = 1.0f;
        return;
    }
    // upper_bound finds the first key above v, and the one before it starts the segment. With keys
    // 0, 10, 30 and v = 15 it finds index 2, so i = 1 and t = (15 - 10) / (30 - 10) = 0.25.
    i = static_cast<std::size_t>(std::upper_bound(axis.begin(), axis.end(), v) - axis.begin()) - 1;
    t = (v - axis[i]) / (axis[i + 1] - axis[i]);
}

}  // namespace model_file

// Fills a Model's private members, which it reaches as a friend. The model under construction is
// held by a unique_ptr in read, so a FormatError thrown at any depth destroys it and the caller
// gets nothing half-read.
struct ModelLoader {
    using Json = json::Json;

    // Needs the drawable's vertices, order and opacity to be read already: the vertices fix the
    // length of each offset row, and the other two are the fallbacks for keys without their own
    // values.
    static void readKeyforms(Model& m, Model::Drawable& d, const Json& k, const std::string& path) {
        Model::Keyforms& kf = d.keyforms;
        // The limit of 2 matches the fixed size of kf.params and kf.axes, so the loop below cannot
        // write past them.
        const Json& params = json::arrayMember(k, path, "params", 2);
        if (params.empty()) json::fail(json::at(path, "params"), "one or two parameters expected");
        kf.paramCount = static_cast<int>(params.size());
        for (std::size_t i = 0; i < params.size(); ++i) {
            const std::string p = json::at(json::at(path, "params"), i);
            const std::string id = json::string(params[i], p);
            const int index = m.paramIndex(id);
            if (index < 0) json::fail(p, "unknown parameter \"" + id + "\"");
            kf.params[i] = index;
        }
        const std::size_t maxPoints =
            kf.paramCount == 1 ? Limits::kMaxKeysPerAxis : Limits::kMaxKeysPerAxis * Limits::kMaxKeysPerAxis;
        const std::string keysPath = json::at(path, "keys");
        const Json& keys = json::arrayMember(k, path, "keys", maxPoints);
        if (keys.empty()) json::fail(keysPath, "no keys");
        std::vector<std::vector<float>> points;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            points.push_back(model_file::floats(keys[i], json::at(keysPath, i), 2));
            // Each point needs one value per parameter; the grid code below reads points[i][1] on
            // the strength of this.
            if (points.back().size() != params.size()) {
                json::fail(json::at(keysPath, i), "expected " + std::to_string(params.size()) + " values");
            }
        }
        // The first axis runs fastest: its values are the leading points that share the second value.
        std::size_t n0 = points.size();
        if (kf.paramCount == 2) {
            // Counts the leading points that share the first point's second value. For (0,0) (1,0)
            // (0,5) (1,5) it stops at n0 = 2, giving a grid of 2 by 2. Point 0 matches itself, so
            // n0 is at least 1 and the divisions by it are valid.
            n0 = 0;
            while (n0 < points.size() && points[n0][1] == points[0][1]) ++n0;
            if (points.size() % n0 != 0) json::fail(keysPath, "key grid does not match: not a full grid");
        }
        if (n0 > Limits::kMaxKeysPerAxis) json::fail(keysPath, "over the limit of keys per parameter");
        const std::size_t n1 = points.size() / n0;
        for (std::size_t i = 0; i < n0; ++i) kf.axes[0].push_back(points[i][0]);
        model_file::checkAscending(kf.axes[0], keysPath);
        if (kf.paramCount == 2) {
            // The second axis takes one value from the start of each row of n0 points.
            for (std::size_t j = 0; j < n1; ++j) kf.axes[1].push_back(points[j * n0][1]);
            model_file::checkAscending(kf.axes[1], keysPath);
            // The axes came from the first row and first column only, so each point is compared
            // with the grid position its index stands for. evaluate finds corners by index alone
            // and would blend the wrong shapes if a point were out of place.
            for (std::size_t p = 0; p < points.size(); ++p) {
                if (points[p][0] != kf.axes[0][p % n0] || points[p][1] != kf.axes[1][p / n0]) {
                    json::fail(json::at(keysPath, p), "key grid does not match: point off the grid");
                }
            }
        }
        const std::size_t floatsPerKey = d.vertices.size();
        const std::string offPath = json::at(path, "offsets");
        const Json& offsets = json::arrayMember(k, path, "offsets", points.size());
        if (offsets.size() != points.size()) json::fail(offPath, "expected one entry per key");
        // The rows are stored end to end, so key i starts at i * floatsPerKey; evaluate computes
        // its offsets the same way. They are displacements from the rest vertices, not positions.
        kf.offsets.reserve(points.size() * floatsPerKey);
        for (std::size_t i = 0; i < offsets.size(); ++i) {
            std::vector<float> o = model_file::floats(offsets[i], json::at(offPath, i), floatsPerKey);
            if (o.size() != floatsPerKey) json::fail(json::at(offPath, i), "expected one x, y pair per vertex");
            kf.offsets.insert(kf.offsets.end(), o.begin(), o.end());
        }
        // Returns exactly one value per key, either from the file or the drawable's own value
        // repeated. evaluate indexes the result by grid corner without a bounds check, so a
        // shorter list has to be refused here.
        auto perKey = [&](std::string_view key, float fallback, bool unit) {
            const std::string p = json::at(path, key);
            std::vector<float> out(points.size(), fallback);
            if (const Json* v = json::optional(k, key)) {
                out = model_file::floats(*v, p, points.size());
                if (out.size() != points.size()) json::fail(p, "expected one entry per key");
                for (std::size_t i = 0; i < out.size(); ++i) {
                    if (unit && (out[i] < 0.0f || out[i] > 1.0f)) json::fail(json::at(p, i), "not in 0..1");
                }
            }
            return out;
        };
        kf.orders = perKey("orders", d.order, false);
        kf.opacities = perKey("opacities", d.opacity, true);
    }

    // Appends one drawable to the model. Its part id is resolved at once, so the parts must
    // already be loaded, and totalVertices carries the running sum from one drawable to the next.
    static void readDrawable(Model& m, const Json& j, const std::string& path, std::size_t& totalVertices) {
        Model::Drawable d;
        d.id = json::string(json::member(j, path, "id"), json::at(path, "id"));
        // Without a part the index stays -1, and evaluate then uses a part opacity of 1.
        if (const Json* part = json::optional(j, "part")) {
            const std::string id = json::string(*part, json::at(path, "part"));
            d.part = m.partIndex(id);
            if (d.part < 0) json::fail(json::at(path, "part"), "unknown part \"" + id + "\"");
        }
        if (const Json* tex = json::optional(j, "texture")) {
            d.texture = static_cast<int>(
                json::integer(*tex, json::at(path, "texture"), 0, static_cast<std::int64_t>(Limits::kMaxTextures) - 1));
        }
        // Whole numbers up to a million are exact in a float, so nothing is lost by storing the
        // order as one for blending.
        d.order = static_cast<float>(
            json::integer(json::member(j, path, "order"), json::at(path, "order"), -1000000, 1000000));
        d.opacity = json::numberMember(j, path, "opacity", 1.0f);
        if (d.opacity < 0.0f || d.opacity > 1.0f) json::fail(json::at(path, "opacity"), "not in 0..1");

        const std::string vPath = json::at(path, "vertices");
        d.vertices = model_file::floats(json::member(j, path, "vertices"), vPath, Limits::kMaxVerticesPerDrawable * 2);
        // Coordinates are x, y pairs in one flat list, so 8 floats make 4 vertices.
        if (d.vertices.size() % 2 != 0) json::fail(vPath, "odd number of coordinates");
        const std::size_t count = d.vertices.size() / 2;
        totalVertices += count;
        if (totalVertices > Limits::kMaxVertices) json::fail(vPath, "over the limit of vertices of a model");

        const std::string uvPath = json::at(path, "uvs");
        d.uvs = model_file::floats(json::member(j, path, "uvs"), uvPath, d.vertices.size());
        if (d.uvs.size() != d.vertices.size()) json::fail(uvPath, "expected one u, v pair per vertex");

        const std::string tPath = json::at(path, "triangles");
        const Json& tris = json::arrayMember(j, path, "triangles", Limits::kMaxVerticesPerDrawable * 6);
        if (tris.size() % 3 != 0) json::fail(tPath, "not a whole number of triangles");
        d.triangles.reserve(tris.size());
        for (std::size_t i = 0; i < tris.size(); ++i) {
            // Indices must name a vertex of this drawable. With no vertices the range is 0..-1,
            // which refuses every index, so only an empty triangle list passes.
            const std::int64_t index =
                json::integer(tris[i], json::at(tPath, i), 0, static_cast<std::int64_t>(count) - 1);
            d.triangles.push_back(static_cast<std::uint32_t>(index));
        }
        if (const Json* k = json::optional(j, "keyforms")) readKeyforms(m, d, *k, json::at(path, "keyforms"));
        // Gives current its final size. evaluate writes into it in place without resizing, and for
        // a drawable without keyforms it never touches it, so these rest positions are what gets
        // shown.
        d.current = d.vertices;
        d.currentOrder = static_cast<int>(d.order);
        d.currentOpacity = d.opacity;
        // The index is the position the drawable is about to take, so the id must be registered
        // before the push.
        model_file::addId(m.drawableIds_, d.id, static_cast<int>(m.drawables_.size()), json::at(path, "id"));
        m.drawables_.push_back(std::move(d));
    }

    static std::unique_ptr<Model> read(std::span<const std::uint8_t> bytes) {
        const Json doc = json::parse(bytes, "l2d-model/1");
        // Model's constructor is private, so make_unique could not call it; this friend can.
        std::unique_ptr<Model> m(new Model());

        const Json& canvas = json::arrayMember(doc, "", "canvas", 2);
        if (canvas.size() != 2) json::fail("canvas", "expected [width, height]");
        m->canvasWidth_ = json::number(canvas[0], "canvas[0]");
        m->canvasHeight_ = json::number(canvas[1], "canvas[1]");
        if (!(m->canvasWidth_ > 0.0f) || !(m->canvasHeight_ > 0.0f)) json::fail("canvas", "sides must be positive");

        // The uv origin: "top" (v grows downwards, as the canvas does) or "bottom".
        bool flipV = true;
        if (const Json* origin = json::optional(doc, "uv_origin")) {
            const std::string o = json::string(*origin, "uv_origin");
            if (o != "top" && o != "bottom") json::fail("uv_origin", "expected \"top\" or \"bottom\"");
            // For "top", and when the key is absent, v is turned into 1 - v after each drawable is
            // read; "bottom" is kept as written.
            flipV = o == "top";
        }

        if (const Json* params = json::optional(doc, "parameters")) {
            json::array(*params, "parameters", Limits::kMaxParameters);
            for (std::size_t i = 0; i < params->size(); ++i) {
                const std::string path = json::at("parameters", i);
                const Json& p = (*params)[i];
                Model::Param param;
                param.id = json::string(json::member(p, path, "id"), json::at(path, "id"));
                param.min = json::numberMember(p, path, "min", 0.0f);
                param.max = json::numberMember(p, path, "max", 1.0f);
                // The setters pass these bounds to std::clamp, which requires that the lower one
                // is not above the upper.
                if (!(param.min <= param.max)) json::fail(path, "min above max");
                // Without a default the value is 0, or min when the range starts above 0. A range
                // that lies wholly below 0, such as -10..-5, must state its default, since 0 fails
                // the check that follows.
                param.value = json::numberMember(p, path, "default", param.min > 0.0f ? param.min : 0.0f);
                if (param.value < param.min || param.value > param.max) {
                    json::fail(json::at(path, "default"), "outside min..max");
                }
                // The id maps to its position in the list, so each entry must be pushed in file
                // order with none skipped.
                model_file::addId(m->paramIds_, param.id, static_cast<int>(i), json::at(path, "id"));
                m->params_.push_back(std::move(param));
            }
        }
        if (const Json* parts = json::optional(doc, "parts")) {
            json::array(*parts, "parts", Limits::kMaxParts);
            for (std::size_t i = 0; i < parts->size(); ++i) {
                const std::string path = json::at("parts", i);
                Model::Part part;
                part.id = json::string(json::member((*parts)[i], path, "id"), json::at(path, "id"));
                part.opacity = json::numberMember((*parts)[i], path, "opacity", 1.0f);
                if (part.opacity < 0.0f || part.opacity > 1.0f) json::fail(json::at(path, "opacity"), "not in 0..1");
                model_file::addId(m->partIds_, part.id, static_cast<int>(i), json::at(path, "id"));
                m->parts_.push_back(std::move(part));
            }
        }
        const Json& drawables = json::arrayMember(doc, "", "drawables", Limits::kMaxDrawables);
        std::size_t totalVertices = 0;
        std::size_t maxTexture = 0;
        for (std::size_t i = 0; i < drawables.size(); ++i) {
            readDrawable(*m, drawables[i], json::at("drawables", i), totalVertices);
            Model::Drawable& d = m->drawables_.back();
            if (flipV) {
                for (std::size_t k = 1; k < d.uvs.size(); k += 2) d.uvs[k] = 1.0f - d.uvs[k];
            }
            // Ends as the highest texture number plus one. Drawables using 0 and 3 give 4 slots,
            // with 1 and 2 marked as unused.
            maxTexture = std::max(maxTexture, static_cast<std::size_t>(d.texture) + 1);
        }
        m->textures_.resize(maxTexture);
        m->textureUsed_.assign(maxTexture, false);
        for (const Model::Drawable& d : m->drawables_) m->textureUsed_[static_cast<std::size_t>(d.texture)] = true;
        // Reserved up front so that saving parameters and updating need not grow these vectors
        // later.
        m->saved_.reserve(m->params_.size());
        m->evaluatedFrom_.reserve(m->params_.size() + m->parts_.size());
        m->drawList_.reserve(m->drawables_.size());
        // Evaluates once from the default values, so the draw list and current shapes are ready as
        // soon as load returns.
        m->update();
        return m;
    }
};

std::unique_ptr<Model> Model::load(std::span<const std::uint8_t> bytes) { return ModelLoader::read(bytes); }

std::unique_ptr<Model> Model::load(std::string_view text) { return load(json::textBytes(text)); }

// The model holds the reference until the slot is replaced or the model is released or destroyed.
// A number that no drawable uses is still stored, after a warning.
void Model::setTexture(int no, AssetRef<render::Texture2D> texture) {
    if (no < 0 || static_cast<std::size_t>(no) >= Limits::kMaxTextures) {
        logf(LogLevel::Warning, "l2d", "texture number {} is outside 0..{}; ignored", no, Limits::kMaxTextures - 1);
        return;
    }
    const auto n = static_cast<std::size_t>(no);
    if (n >= textureUsed_.size() || !textureUsed_[n]) {
        logf(LogLevel::Warning, "l2d", "texture number {} is used by no drawable", no);
    }
    // Only the texture list grows here. textureUsed_ keeps its size from loading, which is why the
    // test above compares the number with that size before indexing.
    if (n >= textures_.size()) textures_.resize(n + 1);
    textures_[n] = std::move(texture);
}

const render::Texture2D* Model::texture(int no) const {
    if (no < 0 || static_cast<std::size_t>(no) >= textures_.size()) return nullptr;
    return textures_[static_cast<std::size_t>(no)].get();
}

// There is a single snapshot, and each call overwrites the one before. Part opacities are not
// included.
void Model::saveParams() {
    saved_.resize(params_.size());
    for (std::size_t i = 0; i < params_.size(); ++i) saved_[i] = params_[i].value;
}

void Model::loadParams() {
    // Before the first save the snapshot is empty, so loading it changes nothing. The restored
    // values were within range when saved and need no clamping.
    const std::size_t n = std::min(saved_.size(), params_.size());
    for (std::size_t i = 0; i < n; ++i) params_[i].value = saved_[i];
}

int Model::paramIndex(std::string_view id) const { return model_file::find(paramIds_, id); }
int Model::partIndex(std::string_view id) const { return model_file::find(partIds_, id); }
int Model::drawableIndex(std::string_view id) const { return model_file::find(drawableIds_, id); }

float Model::paramAt(int index) const {
    return index >= 0 && index < paramCount() ? params_[static_cast<std::size_t>(index)].value : 0.0f;
}

// Moves the value towards the target by weight: from 2 towards 10 with 0.25 gives 2 * 0.75 + 10 *
// 0.25 = 4, and a weight of 1 replaces it. The meshes follow only at the next update.
void Model::setParamAt(int index, float value, float weight) {
    if (index < 0 || index >= paramCount() || std::isnan(value) || std::isnan(weight)) return;
    Param& p = params_[static_cast<std::size_t>(index)];
    p.value = std::clamp(p.value * (1.0f - weight) + value * weight, p.min, p.max);
}

// The weight scales the amount added: 2 plus 10 at weight 0.25 gives 4.5, before clamping to the
// range.
void Model::addParamAt(int index, float value, float weight) {
    if (index < 0 || index >= paramCount() || std::isnan(value) || std::isnan(weight)) return;
    Param& p = params_[static_cast<std::size_t>(index)];
    p.value = std::clamp(p.value + value * weight, p.min, p.max);
}

void Model::multParamAt(int index, float value, float weight) {
    if (index < 0 || index >= paramCount() || std::isnan(value) || std::isnan(weight)) return;
    Param& p = params_[static_cast<std::size_t>(index)];
    // The weight fades the factor between 1 and value, so value 3 at weight 0.5 multiplies by 2,
    // and weight 0 leaves the parameter as it is.
    const float result = p.value * (1.0f + (value - 1.0f) * weight);
    // Infinite inputs can still produce NaN, for instance 0 times infinity. clamp would let it
    // through, so the old value is kept instead.
    if (!std::isnan(result)) p.value = std::clamp(result, p.min, p.max);
}

float Model::param(std::string_view id) const { return paramAt(paramIndex(id)); }
void Model::setParam(std::string_view id, float value, float weight) { setParamAt(paramIndex(id), value, weight); }
void Model::addParam(std::string_view id, float value, float weight) { addParamAt(paramIndex(id), value, weight); }
void Model::multParam(std::string_view id, float value, float weight) { multParamAt(paramIndex(id), value, weight); }

float Model::partOpacityAt(int index) const {
    return index >= 0 && index < partCount() ? parts_[static_cast<std::size_t>(index)].opacity : 0.0f;
}

void Model::setPartOpacityAt(int index, float value) {
    if (index < 0 || index >= partCount() || std::isnan(value)) return;
    parts_[static_cast<std::size_t>(index)].opacity = std::clamp(value, 0.0f, 1.0f);
}

float Model::partOpacity(std::string_view id) const { return partOpacityAt(partIndex(id)); }
void Model::setPartOpacity(std::string_view id, float value) { setPartOpacityAt(partIndex(id), value); }

const std::string& Model::partId(int index) const {
    // The function returns a reference, so a bad index needs an empty string that outlives the
    // call.
    static const std::string none;
    return index >= 0 && index < partCount() ? parts_[static_cast<std::size_t>(index)].id : none;
}

// Blends the key shapes around the current parameter values into d.current, and the draw order and
// opacity with the same weights. It reads parameters and parts but changes only this drawable.
void Model::evaluate(Drawable& d) {
    const Keyforms& kf = d.keyforms;
    const float partOpacity = d.part >= 0 ? parts_[static_cast<std::size_t>(d.part)].opacity : 1.0f;
    // Without keyforms the points never change, so only the order and opacity need setting.
    if (kf.paramCount == 0) {
        d.currentOrder = static_cast<int>(d.order);
        d.currentOpacity = d.opacity * partOpacity;
        d.shown = d.currentOpacity > 0.0f;
        return;
    }
    // Up to four grid corners with their weights.
    std::size_t corner[4] = {0, 0, 0, 0};
    float weight[4] = {1.0f, 0.0f, 0.0f, 0.0f};
    int corners = 1;
    std::size_t i0 = 0;
    float t0 = 0.0f;
    // A parameter outside the key range is clamped by locate, so the shape of the first or last
    // key holds there and nothing is extrapolated.
    model_file::locate(kf.axes[0], paramAt(kf.params[0]), i0, t0);
    const std::size_t n0 = kf.axes[0].size();
    const bool span0 = n0 > 1;
    if (kf.paramCount == 1) {
        corner[0] = i0;
        weight[0] = 1.0f - t0;
        // With one key t0 is 0, so that key keeps the full weight and there is no second corner to
        // read.
        if (span0) {
            corner[1] = i0 + 1;
            weight[1] = t0;
            corners = 2;
        }
    } else {
        std::size_t i1 = 0;
        float t1 = 0.0f;
        model_file::locate(kf.axes[1], paramAt(kf.params[1]), i1, t1);
        const bool span1 = kf.axes[1].size() > 1;
        // Steps to the neighbouring key on each axis: 1 along the first, a full row of n0 along
        // the second. A single-key axis steps by 0, so its extra corners stay inside the grid, and
        // they weigh nothing because t is 0 there.
        const std::size_t a = span0 ? 1 : 0;
        const std::size_t b = span1 ? n0 : 0;
        corner[0] = i1 * n0 + i0;
        corner[1] = corner[0] + a;
        corner[2] = corner[0] + b;
        corner[3] = corner[0] + a + b;
        // Bilinear weights, which add up to 1. With n0 = 3, i0 = 1, i1 = 0, t0 = 0.25 and t1 =
        // 0.5, corners 1, 2, 4 and 5 get 0.375, 0.125, 0.375 and 0.125.
        weight[0] = (1.0f - t0) * (1.0f - t1);
        weight[1] = t0 * (1.0f - t1);
        weight[2] = (1.0f - t0) * t1;
        weight[3] = t0 * t1;
        corners = 4;
    }
    const std::size_t n = d.vertices.size();
    // Starts again from the rest positions, since the offsets are added below and would otherwise
    // pile up from one update to the next.
    for (std::size_t v = 0; v < n; ++v) d.current[v] = d.vertices[v];
    float order = 0.0f;
    float opacity = 0.0f;
    for (int c = 0; c < corners; ++c) {
        const float w = weight[c];
        // Corners with no weight are skipped, so a parameter exactly on a key does not pay for its
        // neighbour's offsets.
        if (w == 0.0f) continue;
        const float* off = kf.offsets.data() + corner[c] * n;
        for (std::size_t v = 0; v < n; ++v) d.current[v] += off[v] * w;
        order += kf.orders[corner[c]] * w;
        opacity += kf.opacities[corner[c]] * w;
    }
    // Half to even under the default rounding mode.
    d.currentOrder = static_cast<int>(std::nearbyint(order));
    // The part's opacity is multiplied in after the clamp, so a part at 0 hides its drawables
    // whatever their keys say.
    d.currentOpacity = std::clamp(opacity, 0.0f, 1.0f) * partOpacity;
    d.shown = d.currentOpacity > 0.0f;
}

void Model::update() {
    if (released_) return;
    const std::size_t inputs = params_.size() + parts_.size();
    // Evaluation may be skipped only if there was an earlier one over the same number of inputs
    // and itemRevisionsUsed() is true; otherwise every call evaluates afresh.
    bool same = evaluated_ && evaluatedFrom_.size() == inputs && render::itemRevisionsUsed();
    // Compares bits, not values: 0.0 and -0.0 count as different, which costs one extra evaluation
    // but never misses a change.
    for (std::size_t i = 0; same && i < params_.size(); ++i)
        same = std::memcmp(&evaluatedFrom_[i], &params_[i].value, sizeof(float)) == 0;
    for (std::size_t i = 0; same && i < parts_.size(); ++i)
        same = std::memcmp(&evaluatedFrom_[params_.size() + i], &parts_[i].opacity, sizeof(float)) == 0;
    if (same) return;
    evaluatedFrom_.resize(inputs);
    // Parameter values come first and part opacities after them; the comparison above relies on
    // this layout.
    for (std::size_t i = 0; i < params_.size(); ++i) evaluatedFrom_[i] = params_[i].value;
    for (std::size_t i = 0; i < parts_.size(); ++i) evaluatedFrom_[params_.size() + i] = parts_[i].opacity;
    evaluated_ = true;
    // Raised only when the drawables are evaluated again, so an unchanged revision means unchanged
    // shapes.
    ++shapeRevision_;
    // Clearing keeps the capacity reserved at load, so refilling the list does not allocate.
    drawList_.clear();
    for (std::size_t i = 0; i < drawables_.size(); ++i) {
        evaluate(drawables_[i]);
        if (drawables_[i].shown) drawList_.push_back(static_cast<int>(i));
    }
    std::sort(drawList_.begin(), drawList_.end(), [this](int a, int b) {
        const int oa = drawables_[static_cast<std::size_t>(a)].currentOrder;
        const int ob = drawables_[static_cast<std::size_t>(b)].currentOrder;
        // std::sort may reorder equal elements, so the index decides ties and drawables of equal
        // order cannot swap places between updates.
        return oa != ob ? oa < ob : a < b;
    });
}

const std::string& Model::drawableId(int index) const {
    static const std::string none;
    return index >= 0 && index < drawableCount() ? drawables_[static_cast<std::size_t>(index)].id : none;
}

int Model::drawOrder(int index) const {
    return index >= 0 && index < drawableCount() ? drawables_[static_cast<std::size_t>(index)].currentOrder : 0;
}

float Model::drawableOpacity(int index) const {
    return index >= 0 && index < drawableCount() ? drawables_[static_cast<std::size_t>(index)].currentOpacity : 0.0f;
}

int Model::drawableTexture(int index) const {
    return index >= 0 && index < drawableCount() ? drawables_[static_cast<std::size_t>(index)].texture : -1;
}

// A shown drawable without vertices gives an empty span, which is not the same as no result. The
// span views d.current, so the next evaluation changes the numbers under a caller that keeps it,
// and release ends its life.
std::optional<std::span<const float>> Model::transformedPoints(int index) const {
    if (index < 0 || index >= drawableCount()) return std::nullopt;
    const Drawable& d = drawables_[static_cast<std::size_t>(index)];
    if (!d.shown) return std::nullopt;
    return std::span<const float>(d.current);
}

// The v values are those left by the loader, already flipped where the file's origin asked for it.
// Unlike the points, uvs and triangles are returned for hidden drawables too.
std::span<const float> Model::uvs(int index) const {
    if (index < 0 || index >= drawableCount()) return {};
    return drawables_[static_cast<std::size_t>(index)].uvs;
}

std::span<const std::uint32_t> Model::triangles(int index) const {
    if (index < 0 || index >= drawableCount()) return {};
    return drawables_[static_cast<std::size_t>(index)].triangles;
}

void Model::setMatrix(const float values[16]) {
    // Entries are copied in the order given, without transposing, so the caller must supply 16
    // floats in the matrix's own layout.
    for (std::size_t i = 0; i < 16; ++i) matrix_.m[i] = values[i];
}

// Clearing the drawables makes drawableCount 0, so the drawable getters treat every index as out
// of range, and spans handed out earlier must no longer be used. Parameters and parts stay and can
// still be read and set, but released_ makes update return before evaluating anything.
void Model::release() {
    released_ = true;
    drawables_ = {};
    drawList_ = {};
    drawableIds_ = {};
    textures_ = {};
    textureUsed_ = {};
}

}  // namespace engine::l2d
