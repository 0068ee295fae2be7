#pragma once

#include "engine/assets/AssetRef.h"
#include "engine/core/Math.h"
#include "engine/core/StringMap.h"
#include "engine/render/Texture2D.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Figures: textured meshes deformed by named parameters, read from the JSON files described in FORMAT.md.
namespace engine::l2d {

// A file the runtime cannot take. `member()` names the place in the document ("drawables[2].triangles[7]"); the
// message says what is wrong with it. Nothing of a file that throws is kept.
class FormatError : public std::runtime_error {
public:
    FormatError(std::string member, const std::string& what);
    const std::string& member() const { return member_; }

private:
    std::string member_;
};

// Limits of one file, so that a hostile document cannot ask for unbounded memory or time.
struct Limits {
    static constexpr std::size_t kMaxBytes = 8u << 20;
    static constexpr std::size_t kMaxParameters = 512;
    static constexpr std::size_t kMaxParts = 512;
    static constexpr std::size_t kMaxDrawables = 1024;
    static constexpr std::size_t kMaxVerticesPerDrawable = 4096;
    static constexpr std::size_t kMaxVertices = 65536;  // over all drawables
    static constexpr std::size_t kMaxKeysPerAxis = 16;
    static constexpr std::size_t kMaxTextures = 16;
    static constexpr std::size_t kMaxCurves = 1024;
    static constexpr std::size_t kMaxCurveKeys = 4096;
};

// Looked up by string_view, so reads by id never build a string.
using IdMap = StringMap<int>;

// What one draw() hands on: kept by the headless record and turned into triangles when a backend draws.
struct DrawRecord {
    const class Model* model = nullptr;
    Mat4 matrix;
    std::vector<int> drawables;  // shown ones, in draw order
    Color baseColor;             // r, g, b, a
};

class Model {
public:
    // Throws FormatError for anything it cannot take, and while the runtime is not initialised.
    static std::unique_ptr<Model> load(std::span<const std::uint8_t> bytes);
    static std::unique_ptr<Model> load(std::string_view text);
    ~Model();

    float canvasWidth() const { return canvasWidth_; }
    float canvasHeight() const { return canvasHeight_; }

    // Textures by number; a number no drawable uses is kept but warned about.
    void setTexture(int no, AssetRef<render::Texture2D> texture);
    const render::Texture2D* texture(int no) const;
    int textureCount() const { return static_cast<int>(textures_.size()); }

    void setBaseColor(float a, float r, float g, float b) { baseColor_ = {r, g, b, a}; }
    const Color& baseColor() const { return baseColor_; }

    // A snapshot of every parameter value; restoring one never allocates.
    void saveParams();
    void loadParams();

    int paramIndex(std::string_view id) const;
    // Unknown ids read 0 and change nothing; results are clamped to the parameter's range; NaN is ignored.
    float param(std::string_view id) const;
    void setParam(std::string_view id, float value, float weight = 1.0f);
    void addParam(std::string_view id, float value, float weight = 1.0f);
    void multParam(std::string_view id, float value, float weight = 1.0f);
    float paramAt(int index) const;
    void setParamAt(int index, float value, float weight = 1.0f);
    void addParamAt(int index, float value, float weight = 1.0f);
    void multParamAt(int index, float value, float weight = 1.0f);
    int paramCount() const { return static_cast<int>(params_.size()); }

    int partIndex(std::string_view id) const;
    // Unknown ids read 0; opacities are clamped to 0..1.
    float partOpacity(std::string_view id) const;
    void setPartOpacity(std::string_view id, float value);
    float partOpacityAt(int index) const;
    void setPartOpacityAt(int index, float value);
    const std::string& partId(int index) const;
    int partCount() const { return static_cast<int>(parts_.size()); }

    // Evaluates every drawable from the current parameters and part opacities.
    void update();

    int drawableIndex(std::string_view id) const;
    int drawableCount() const { return static_cast<int>(drawables_.size()); }
    const std::string& drawableId(int index) const;
    // Current order (0 for a bad index).
    int drawOrder(int index) const;
    float drawableOpacity(int index) const;
    int drawableTexture(int index) const;
    // Canvas x, y pairs of the last update; none for a bad index or while the drawable is not shown.
    std::optional<std::span<const float>> transformedPoints(int index) const;
    std::span<const float> uvs(int index) const;
    std::span<const std::uint32_t> triangles(int index) const;
    // Shown drawables by ascending order, ties by index.
    std::span<const int> drawList() const { return drawList_; }

    // Column-major, translation in entries 12 to 14.
    void setMatrix(const float values[16]);
    void setMatrix(const Mat4& m) { matrix_ = m; }
    const Mat4& matrix() const { return matrix_; }

    // Draws the shown drawables of the last update in draw order. In a camera's onPostRender they go to that
    // camera over its list, in call order; in onRenderObject to the camera being rendered when it sees the
    // object's layer; anywhere else nowhere (logged once). Each becomes world-space triangles (matrix × canvas
    // point) tinted by the base colour with its opacity; a drawable whose texture number has no texture is
    // skipped (logged once). Every draw that goes somewhere is recorded (drawRecords), headless too.
    void draw();

    // Frees the meshes; the model draws and updates nothing afterwards.
    void release();

private:
    friend struct ModelLoader;
    Model();

    struct Param {
        std::string id;
        float min = 0.0f;
        float max = 0.0f;
        float value = 0.0f;
    };
    struct Part {
        std::string id;
        float opacity = 1.0f;
    };
    // Key values per axis; grid point k of a two-parameter grid is (axis0[k % n0], axis1[k / n0]).
    struct Keyforms {
        int paramCount = 0;
        int params[2] = {-1, -1};
        std::vector<float> axes[2];
        std::vector<float> offsets;  // points × vertexFloats
        std::vector<float> orders;
        std::vector<float> opacities;
    };
    struct Drawable {
        std::string id;
        int part = -1;
        int texture = 0;
        float order = 0.0f;
        float opacity = 1.0f;
        std::vector<float> vertices;
        std::vector<float> uvs;
        std::vector<std::uint32_t> triangles;
        Keyforms keyforms;
        std::vector<float> current;
        int currentOrder = 0;
        float currentOpacity = 1.0f;
        bool shown = true;
    };

    void evaluate(Drawable& d);

    float canvasWidth_ = 0.0f;
    float canvasHeight_ = 0.0f;
    std::vector<Param> params_;
    std::vector<float> saved_;
    std::vector<Part> parts_;
    std::vector<Drawable> drawables_;
    std::vector<int> drawList_;
    IdMap paramIds_;
    IdMap partIds_;
    IdMap drawableIds_;
    std::vector<AssetRef<render::Texture2D>> textures_;
    std::vector<bool> textureUsed_;
    Color baseColor_{1.0f, 1.0f, 1.0f, 1.0f};
    Mat4 matrix_;
    // What the drawables were last evaluated from (the parameter values, then the part opacities): an update that
    // finds them so has nothing to evaluate, and the shape keeps its revision, so a figure standing still redraws
    // nothing.
    std::vector<float> evaluatedFrom_;
    bool evaluated_ = false;
    std::uint64_t shapeRevision_ = 0;
    bool released_ = false;
    // Draw storage kept from frame to frame, and the faults already logged.
    struct DrawScratch;
    // Makes the items of one draw after those the frame's earlier draws made, and says so in `made`.
    template <class Made>
    void makeDrawItems(DrawScratch& s, Made& made);
    std::unique_ptr<DrawScratch> scratch_;
    std::uint32_t missingTextureLogged_ = 0;
    bool outsideDrawLogged_ = false;
};

// The draws of the current frame, headless or not, in call order (a new frame starts an empty list). Their
// storage is kept from frame to frame.
std::span<const DrawRecord> drawRecords();
void clearDrawRecords();

}  // namespace engine::l2d
