#pragma once

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/widgets/LabelMetrics.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Input;
}
namespace engine::render {
class Texture2D;
}

// The developer GUI: immediate-mode controls that a component declares anew in every onOverlay, drawn over every
// camera through the overlay. Rectangles are GUI pixels: origin at the screen's top left, y down (a window at
// (140, 1) sits near the top edge). Controls inside a window, area or group stack top to bottom (left to right in a
// horizontal group); a button reports true in the pass in which the pointer was released over it. Each pass also
// records its controls as a tree (kind, text, rectangle), which is all there is to see headless.
namespace engine::devgui {

struct Style {
    int fontSize = 16;
    enum class Anchor : std::uint8_t { MiddleCenter, MiddleLeft, UpperLeft } alignment = Anchor::MiddleCenter;
    bool richText = false;
    Color normalBackground{0.25f, 0.25f, 0.25f, 0.85f};
};

struct Skin {
    Style button{28, Style::Anchor::MiddleCenter, false, {0.32f, 0.32f, 0.32f, 0.9f}};
    Style box{24, Style::Anchor::MiddleLeft, false, {0.1f, 0.1f, 0.1f, 0.7f}};
    Style textField{24, Style::Anchor::MiddleLeft, false, {0.05f, 0.05f, 0.05f, 0.9f}};
    Style label{16, Style::Anchor::UpperLeft, false, {0, 0, 0, 0}};
    Style window{16, Style::Anchor::MiddleCenter, false, {0.12f, 0.12f, 0.12f, 0.8f}};
    float verticalScrollbarWidth = 16.0f;
};

enum class Kind : std::uint8_t {
    Window,
    Area,
    Horizontal,
    Vertical,
    ScrollView,
    Button,
    ImageButton,
    Label,
    TextField,
    Slider
};
const char* kindName(Kind kind);

// One control of a pass: its parent (-1 for a root), its text, where it was laid out (GUI pixels, before clipping),
// the part of that which shows and, for a slider, its value.
struct Node {
    Kind kind = Kind::Label;
    int parent = -1;
    std::u16string text;
    Rect rect;
    Rect shown;
    float value = 0.0f;
};

class Gui {
public:
    Skin skin;
    // Tints every control's text (content) and background; white at the start of each pass.
    Color contentColor{1, 1, 1, 1};
    Color backgroundColor{1, 1, 1, 1};

    // A window whose content `fn` declares; the whole window is a drag handle after its content. Returns the
    // rectangle moved by a drag and its height grown to the content; the caller stores it back.
    template <class F>
    Rect window(int id, Rect rect, std::u16string_view title, F&& fn) {
        beginWindow(id, rect, title);
        fn();
        return endWindow();
    }
    // A fixed rectangle, in the coordinates of the window or area it is in.
    void beginArea(Rect rect);
    void endArea();
    void beginHorizontal();
    void endHorizontal();
    void beginVertical();
    void endVertical();
    // A view of the rest of its container's height whose content `fn` declares, clipped and scrolled to `pos`;
    // returns the position after a drag, the wheel or the scroll bar.
    template <class F>
    Vec2 scrollView(Vec2 pos, F&& fn) {
        beginScrollView(pos);
        fn();
        return endScrollView();
    }
    // Width 0 takes the container's width (in a horizontal group: the text's width and padding).
    bool button(std::u16string_view text, float width, float height);
    // The picture left of the text; a null texture gives the text alone.
    bool imageButton(const render::Texture2D* texture, std::u16string_view text, float height = 60.0f);
    // A label wrapped to `maxWidth` (0: its container's width) in the label style.
    void label(std::u16string_view text, float maxWidth = 0.0f);
    // One-line field: a tap selects it, typed text and Backspace edit it, Return leaves it.
    std::u16string textField(std::u16string_view text, float height);
    float horizontalSlider(float value, float min, float max);

    // The engine's frame: input and screen size, then the controls of the overlay pass.
    void beginPass(const Input& input, int screenWidth, int screenHeight);
    void endPass();

    // Whether a control of the last pass shows under this screen point (pixels, y up): a touch that begins there is
    // the developer GUI's, not the screens' below it. A window's empty part, areas and groups take nothing.
    bool covers(Vec2 screenPoint) const;

    // Where a person would press a control of the last pass: the middle of the shown part of the first control
    // whose text begins with `prefix` (buttons, labels; for `field` the n-th text field whatever it holds), as a
    // screen point (pixels, y up). None while no such control shows.
    std::optional<Vec2> pointOf(std::u16string_view prefix) const;
    std::optional<Vec2> fieldPoint(int n) const;

    // The controls of the last pass, parents before children.
    const std::vector<Node>& tree() const { return tree_; }
    std::size_t nodeCount() const { return used_; }
    // The tree as indented text lines ("Button \"FPS : 60.0\" 140,1 230x60"), for assertions and failures.
    std::string dump() const;

    // Test support (testkit::FakeGui): the next pass reports a press of the button with this text, and gives the
    // n-th text field of the pass (0-based) this text.
    void pressNext(std::u16string_view text) { pressText_.assign(text); }
    void setFieldNext(int index, std::u16string_view text);

private:
    struct Frame {
        Kind kind;
        int node;
        Rect rect;     // content rectangle, GUI pixels on screen
        Vec2 cursor;   // where the next control goes
        Rect clip;     // what shows
        float extent;  // the farthest a child reached (y for vertical stacks, x for horizontal)
        int id;
    };
    void beginWindow(int id, Rect rect, std::u16string_view title);
    Rect endWindow();
    void beginScrollView(Vec2 pos);
    Vec2 endScrollView();

    int add(Kind kind, std::u16string_view text, Rect rect);
    Rect place(float width, float height);
    void paintRect(const Rect& guiRect, const Color& color);
    void paintTexture(const Rect& guiRect, const render::Texture2D* texture);
    void paintText(std::u16string_view text, const Rect& guiRect, const Style& style, float wrapWidth);
    float textWidth(std::u16string_view text, int size);
    bool hit(const Rect& r) const;
    bool pressed(int control, const Rect& r, std::u16string_view text);

    const Input* input_ = nullptr;
    int screenW_ = 0;
    int screenH_ = 0;
    Vec2 pointer_;  // GUI pixels
    bool down_ = false, up_ = false, held_ = false;

    std::vector<Node> tree_;
    std::size_t used_ = 0;
    std::vector<Frame> stack_;
    int control_ = 0;  // control number within the pass; stable while the pass declares the same controls
    int fieldIndex_ = 0;

    // Interaction across passes.
    int active_ = -1;      // control under a press
    int dragWindow_ = -1;  // window id being dragged
    Vec2 dragFrom_;
    int focus_ = -1;       // selected text field
    int scrollDrag_ = -1;  // scroll view being dragged (its control number)
    bool scrollThumb_ = false;
    std::u16string pressText_;
    std::u16string pressing_;  // pressText_ taken for this pass
    struct FieldSet {
        int index;
        std::u16string text;
    };
    std::vector<FieldSet> fieldSets_;
    std::vector<FieldSet> fieldsNow_;
    std::u16string fieldOut_;

    widgets::TextLayout layout_;
    std::vector<render::GlyphQuad> glyphs_;
    // What each control's text came to in the last pass, by its node: a control that shows the same text in the same
    // place, style and colour again is painted from these glyphs without laying the text out again, so an overlay
    // standing still lays out nothing.
    struct PaintedText {
        std::u16string text;
        const void* font = nullptr;
        Rect rect;
        Rect clip;
        float wrap = 0.0f;
        int fontSize = 0;
        Style::Anchor alignment = Style::Anchor::MiddleCenter;
        bool richText = false;
        Color content;
        int screenH = 0;
        float measured = 0.0f;  // a label's wrapped height, by the width it was measured at (`wrap`)
        std::vector<render::GlyphQuad> glyphs;
    };
    std::vector<PaintedText> painted_;
    std::vector<PaintedText> measured_;
    std::vector<Vec2> scrollContent_;  // per open scroll view: content size
};

// The running engine's developer GUI; throws engine::Error when none runs. Use it only inside onOverlay.
Gui& gui();
// gui().covers(screenPoint), false while no engine runs.
bool coversPoint(Vec2 screenPoint);
void startGui();
void stopGui();

}  // namespace engine::devgui
