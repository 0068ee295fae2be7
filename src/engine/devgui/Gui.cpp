/*
 * Lays out, hit-tests and paints controls as they are declared, keeping a flat list of nodes and a
 * stack of open containers for the pass. beginPass turns the input into GUI coordinates and
 * empties both; each control then takes a rectangle from the innermost container, records a node,
 * paints itself clipped and tests the pointer. A press is remembered between passes by node index,
 * so its release is recognised only while the controls before it are declared in the same order.
 * Containers must be closed innermost first, since their end calls measure the content and hand
 * its size to the parent. endPass ends finished presses but keeps the nodes, which the queries go
 * on reading until the next pass.
 */
#include "engine/devgui/Gui.h"

#include "engine/core/Error.h"
#include "engine/input/Input.h"
#include "engine/render/Font.h"
#include "engine/render/Overlay.h"
#include "engine/render/Texture2D.h"
#include "engine/text/Utf.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace engine::devgui {

namespace gui_detail {
constexpr float kSpacing = 4.0f;
constexpr float kPadding = 6.0f;
constexpr float kTitleHeight = 22.0f;
// A press that moves this far inside a scroll view scrolls it instead of clicking what it began on.
constexpr float kDragSlop = 8.0f;
constexpr float kWheelStep = 40.0f;

// Everything but a horizontal group counts as a downward stack, windows, areas and scroll views
// included.
bool vertical(Kind k) { return k != Kind::Horizontal; }

Rect intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that do not meet give a zero size instead of a negative one, which the painters
    // and queries take as nothing to show.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
// The right and bottom edges are excluded, so touching rectangles never both claim a point and an
// empty one claims none.
bool inside(const Rect& r, Vec2 p) { return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height; }
Color times(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
bool same(const Color& a, const Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// The entry of node `node`, grown to hold it.
template <class Entry>
Entry& entryFor(std::vector<Entry>& entries, std::size_t node) {
    // Growing may move the entries, so a returned reference holds only until the next call that
    // enlarges the same vector.
    if (entries.size() <= node) entries.resize(node + 1);
    return entries[node];
}
}  // namespace gui_detail

using namespace gui_detail;

const char* kindName(Kind kind) {
    switch (kind) {
        case Kind::Window: return "Window";
        case Kind::Area: return "Area";
        case Kind::Horizontal: return "Horizontal";
        case Kind::Vertical: return "Vertical";
        case Kind::ScrollView: return "ScrollView";
        case Kind::Button: return "Button";
        case Kind::ImageButton: return "ImageButton";
        case Kind::Label: return "Label";
        case Kind::TextField: return "TextField";
        case Kind::Slider: return "Slider";
    }
    // Reached only by a value outside the enumeration; a new kind needs its own case above.
    return "?";
}

void Gui::beginPass(const Input& input, int screenWidth, int screenHeight) {
    input_ = &input;
    screenW_ = screenWidth;
    screenH_ = screenHeight;
    const Vec2 p = input.pointerPosition();
    // Input counts y upward and the GUI downward: on a 720 pixel high screen, an input y of 700
    // becomes 20.
    pointer_ = {p.x, static_cast<float>(screenHeight) - p.y};
    down_ = input.pointerDown(0);
    up_ = input.pointerUp(0);
    held_ = input.pointerHeld(0);
    // Only the count is reset. The nodes stay allocated and add overwrites them, so anything
    // walking tree_ must stop at used_.
    used_ = 0;
    stack_.clear();
    control_ = 0;
    fieldIndex_ = 0;
    contentColor = backgroundColor = Color(1, 1, 1, 1);
    // Requests made since the last pass become this pass's, and the emptied buffers collect those
    // for the next. A request made while controls are being declared therefore waits one pass.
    pressing_.swap(pressText_);
    pressText_.clear();
    fieldsNow_.swap(fieldSets_);
    fieldSets_.clear();
    // A new press drops whatever an earlier one left behind before any control can claim it.
    if (down_) {
        active_ = -1;
        scrollDrag_ = -1;
        scrollThumb_ = false;
        dragWindow_ = -1;
    }
}

void Gui::endPass() {
    // This has to wait until all controls have run, because pressed() needs active_ during the
    // pass in which the release arrives.
    if (up_ || !held_) {
        active_ = -1;
        dragWindow_ = -1;
        scrollDrag_ = -1;
        scrollThumb_ = false;
    }
    // A tap outside every field leaves the selected one.
    if (down_ && focus_ >= 0 && active_ != focus_) focus_ = -1;
    // A requested press or field text that met no matching control is dropped here, not carried
    // into later passes.
    pressing_.clear();
    fieldsNow_.clear();
    input_ = nullptr;
}

void Gui::setFieldNext(int index, std::u16string_view text) {
    // A second text for the same field replaces the first, so the last call before the pass wins.
    for (FieldSet& f : fieldSets_) {
        if (f.index == index) {
            f.text.assign(text);
            return;
        }
    }
    fieldSets_.push_back({index, std::u16string(text)});
}

// Records a node under the innermost open container and returns its index, which also serves as
// the control number. A container must be added before its own frame is pushed, or it would become
// its own parent and be clipped by itself.
int Gui::add(Kind kind, std::u16string_view text, Rect rect) {
    // Nodes of earlier passes are reused; the list grows only when a pass declares more than any
    // before it.
    if (used_ == tree_.size()) tree_.emplace_back();
    Node& n = tree_[used_];
    n.kind = kind;
    n.parent = stack_.empty() ? -1 : stack_.back().node;
    n.text.assign(text);
    n.rect = rect;
    n.shown = stack_.empty() ? rect : intersect(rect, stack_.back().clip);
    n.value = 0.0f;
    // Rises in step with used_, so control_ read just before add equals the index add returns.
    // textField and horizontalSlider rely on this.
    ++control_;
    return static_cast<int>(used_++);
}

// Hands out the next rectangle of the innermost container and moves its cursor past it plus 4
// pixels of spacing. With no container open, the rectangle sits at the screen's origin and nothing
// advances.
Rect Gui::place(float width, float height) {
    if (stack_.empty()) return {0, 0, width, height};
    Frame& f = stack_.back();
    Rect r;
    if (vertical(f.kind)) {
        // Zero width means the rest of the container: with content from x 10, 200 wide, and the
        // cursor at 10, the control gets 200.
        r = {f.cursor.x, f.cursor.y, width > 0.0f ? width : f.rect.x + f.rect.width - f.cursor.x, height};
        f.cursor.y += height + kSpacing;
        // The extent leaves out the trailing spacing, so a container's measured height ends at its
        // last child.
        f.extent = std::max(f.extent, r.y + r.height);
    } else {
        r = {f.cursor.x, f.cursor.y, width, height};
        f.cursor.x += width + kSpacing;
        // In a row too the extent is a y value, the lowest bottom edge: buttons 40 and 60 high
        // make it 60 below the row's top, and endHorizontal takes the height from it.
        f.extent = std::max(f.extent, r.y + r.height);
    }
    return r;
}

bool Gui::hit(const Rect& r) const {
    // Controls are tested against the clip of the container still open, so a button scrolled out
    // of view cannot be pressed. Call this before that container's frame is popped.
    const Rect clip = stack_.empty() ? r : intersect(r, stack_.back().clip);
    return inside(clip, pointer_);
}

// Reports a click when the press began on this control and the release falls on it too; both may
// come in the same pass. Sliding off before the release cancels it, and so does a scroll drag,
// which replaces active_.
bool Gui::pressed(int control, const Rect& r, std::u16string_view text) {
    if (!pressing_.empty() && pressing_ == text) {
        // Cleared on the first match, so of several buttons with this text only the first declared
        // reports the press.
        pressing_.clear();
        return true;
    }
    if (down_ && hit(r)) active_ = control;
    return up_ && active_ == control && hit(r);
}

// Drawing: GUI rectangles are cut to the clip and turned into the overlay's screen rectangles (y up).
void Gui::paintRect(const Rect& guiRect, const Color& color) {
    const Rect c = stack_.empty() ? guiRect : intersect(guiRect, stack_.back().clip);
    // A fully clipped rectangle costs no draw call.
    if (c.width <= 0.0f || c.height <= 0.0f) return;
    // The overlay wants the lower edge counted from the bottom: y 100 with height 20 on a 720
    // pixel screen becomes 600.
    render::overlay().drawTexture({c.x, static_cast<float>(screenH_) - c.y - c.height, c.width, c.height}, nullptr,
                                  color);
}

void Gui::paintTexture(const Rect& guiRect, const render::Texture2D* texture) {
    const Rect c = stack_.empty() ? guiRect : intersect(guiRect, stack_.back().clip);
    if (c.width <= 0.0f || c.height <= 0.0f) return;
    render::overlay().drawTexture({c.x, static_cast<float>(screenH_) - c.y - c.height, c.width, c.height}, texture,
                                  contentColor);
}

// Measures the text unwrapped and with markup off. It overwrites layout_, which paintText and
// label share, so no result may be kept there across this call.
float Gui::textWidth(std::u16string_view text, int size) {
    widgets::TextSettings st;
    st.fontSize = size;
    st.overflow = widgets::Overflow::ResizeFreely;
    st.markup = false;
    st.font = render::installedFont();
    layoutText(text, st, layout_);
    return layout_.printedWidth;
}

// Paints text for the node added last, reusing its stored glyphs while every input that shaped
// them is unchanged. The cache holds one entry per node, so a control should paint at most one
// text, and only after its add.
void Gui::paintText(std::u16string_view text, const Rect& guiRect, const Style& style, float wrapWidth) {
    if (text.empty() || used_ == 0) return;
    const Rect clip = stack_.empty() ? guiRect : intersect(guiRect, stack_.back().clip);
    if (clip.width <= 0.0f || clip.height <= 0.0f) return;
    PaintedText& last = entryFor(painted_, used_ - 1);
    const void* font = render::installedFont();
    // Anything new that affects the glyphs must join this comparison and the stores at the end, or
    // stale text would be painted. The background tint is absent because glyphs do not use it.
    if (last.text == text && last.font == font && last.rect == guiRect && last.clip == clip && last.wrap == wrapWidth &&
        last.fontSize == style.fontSize && last.alignment == style.alignment && last.richText == style.richText &&
        same(last.content, contentColor) && last.screenH == screenH_) {
        render::overlay().drawGlyphs(last.glyphs);
        return;
    }
    widgets::TextSettings st;
    st.fontSize = style.fontSize;
    st.width = static_cast<int>(wrapWidth);
    // A positive width wraps and lets the height grow; zero lets the text run on in one direction
    // without wrapping.
    st.overflow = wrapWidth > 0.0f ? widgets::Overflow::ResizeHeight : widgets::Overflow::ResizeFreely;
    st.markup = style.richText;
    st.font = render::installedFont();
    layoutText(text, st, layout_);
    const float size = static_cast<float>(layout_.size);
    float top = guiRect.y;
    float left = guiRect.x;
    // Both middle anchors centre vertically: a text 28 high in a rectangle 60 high starts 16 below
    // its top.
    if (style.alignment != Style::Anchor::UpperLeft) top += (guiRect.height - layout_.printedHeight) * 0.5f;
    if (style.alignment == Style::Anchor::MiddleLeft) left += kPadding;
    glyphs_.clear();
    const float h = static_cast<float>(screenH_);
    for (std::size_t li = 0; li < layout_.lines.size(); ++li) {
        const widgets::TextLine& line = layout_.lines[li];
        const float y = top + static_cast<float>(li) * size;
        // Lines outside the clip are not even looked at: the log page lays out a long text every pass.
        if (y + size <= clip.y) continue;
        if (y >= clip.y + clip.height) break;
        // A line cut by the clip's top or bottom edge is left out whole; glyphs are not trimmed.
        // The same goes for glyphs crossing a side edge below.
        if (y < clip.y || y + size > clip.y + clip.height) continue;
        const float x0 =
            style.alignment == Style::Anchor::MiddleCenter ? left + (guiRect.width - line.width) * 0.5f : left;
        for (std::uint32_t gi = line.firstGlyph; gi < line.firstGlyph + line.glyphCount; ++gi) {
            const widgets::PlacedGlyph& g = layout_.glyphs[gi];
            if (g.advance <= 0.0f) continue;
            const float x = x0 + g.x;
            if (x < clip.x || x + g.advance > clip.x + clip.width) continue;
            render::GlyphQuad q;
            q.codePoint = g.codePoint;
            // Corners are in screen space with y up: a line at y 100 and 20 high on a 720 pixel
            // screen spans 600 to 620.
            q.corners = {Vec3{x, h - y - size, 0}, Vec3{x, h - y, 0}, Vec3{x + g.advance, h - y, 0},
                         Vec3{x + g.advance, h - y - size, 0}};
            q.size = size;
            const Color markup = g.style < layout_.styles.size() ? layout_.styles[g.style].color : Color::white;
            // The tint multiplies the markup's colour, so a white contentColor leaves it
            // unchanged.
            q.color = Color32(times(markup, contentColor));
            glyphs_.push_back(q);
        }
    }
    render::overlay().drawGlyphs(glyphs_);
    last.text.assign(text);
    last.font = font;
    last.rect = guiRect;
    last.clip = clip;
    last.wrap = wrapWidth;
    last.fontSize = style.fontSize;
    last.alignment = style.alignment;
    last.richText = style.richText;
    last.content = contentColor;
    last.screenH = screenH_;
    // Stored after clipping, which is why the clip rectangle is part of the comparison.
    last.glyphs.assign(glyphs_.begin(), glyphs_.end());
}

void Gui::beginWindow(int id, Rect rect, std::u16string_view title) {
    // Moves by the pointer's travel since the last pass and then resets the start point. The shift
    // accumulates only if the caller passes the returned rectangle back in.
    if (dragWindow_ == id && held_) {
        rect.x += pointer_.x - dragFrom_.x;
        rect.y += pointer_.y - dragFrom_.y;
        dragFrom_ = pointer_;
    }
    const int node = add(Kind::Window, title, rect);
    // Content is inset 6 pixels at the sides and starts 22 below the top: a window at (140, 1),
    // 230 wide, lays out from (146, 23) with 218 pixels of width.
    const Rect content{rect.x + kPadding, rect.y + kTitleHeight, rect.width - 2 * kPadding,
                       rect.height - kTitleHeight - kPadding};
    const Rect screen{0, 0, static_cast<float>(screenW_), static_cast<float>(screenH_)};
    // The clip uses the height passed in, so content reaching further down shows only once the
    // caller supplies the grown rectangle.
    stack_.push_back({Kind::Window, node, content, {content.x, content.y}, intersect(rect, screen), content.y, id});
    // The window's own box and title; its height is settled at the end, so the box goes in now at the given size.
    paintRect(rect, times(skin.window.normalBackground, backgroundColor));
    paintText(title, {rect.x, rect.y, rect.width, kTitleHeight}, skin.window, 0.0f);
}

Rect Gui::endWindow() {
    Frame f = stack_.back();
    stack_.pop_back();
    Node& n = tree_[static_cast<std::size_t>(f.node)];
    Rect rect = n.rect;
    // Grows but never shrinks: with its top at 1 and content down to 83, the window needs 83 + 6 -
    // 1 = 88 pixels of height.
    rect.height = std::max(rect.height, f.extent + kPadding - rect.y);
    n.rect = rect;
    n.shown = intersect(rect, {0, 0, static_cast<float>(screenW_), static_cast<float>(screenH_)});
    // After its content the whole window is the drag handle: a press that no control took starts a drag.
    if (down_ && active_ < 0 && scrollDrag_ < 0 && inside(rect, pointer_)) {
        dragWindow_ = f.id;
        dragFrom_ = pointer_;
        // Matches no control index, so the release clicks nothing. It is still below zero, so a
        // window declared later under the same pointer takes the drag over.
        active_ = -2;
    }
    return rect;
}

void Gui::beginArea(Rect rect) {
    Rect origin = stack_.empty() ? Rect{} : tree_[static_cast<std::size_t>(stack_.back().node)].rect;
    // Coordinates count from the nearest enclosing window or area, skipping groups and scroll
    // views. They start at its outer corner, title included: an area at (10, 30) in a window at
    // (140, 1) lands at (150, 31).
    for (auto it = stack_.rbegin(); it != stack_.rend(); ++it) {
        if (it->kind == Kind::Window || it->kind == Kind::Area) {
            origin = tree_[static_cast<std::size_t>(it->node)].rect;
            break;
        }
    }
    const Rect r{origin.x + rect.x, origin.y + rect.y, rect.width, rect.height};
    const Rect clip = stack_.empty() ? r : intersect(r, stack_.back().clip);
    const int node = add(Kind::Area, u"", r);
    // The parent's cursor is untouched, so an area takes no room in the stack around it.
    stack_.push_back({Kind::Area, node, r, {r.x, r.y}, clip, r.y, control_});
}

void Gui::endArea() {
    // An end call that does not match the innermost container is ignored, so it cannot pop someone
    // else's frame.
    if (!stack_.empty() && stack_.back().kind == Kind::Area) stack_.pop_back();
}

void Gui::beginHorizontal() {
    Rect r = place(0.0f, 0.0f);
    if (!stack_.empty()) {
        // The group's own place is settled at its end, when its height is known.
        Frame& parent = stack_.back();
        // place already charged a spacing for this still empty group; it is taken back because
        // endHorizontal adds it after the real height.
        if (vertical(parent.kind)) parent.cursor.y -= kSpacing;
        r.width = parent.rect.x + parent.rect.width - r.x;
    }
    const Rect clip = stack_.empty() ? r : stack_.back().clip;
    const int node = add(Kind::Horizontal, u"", r);
    stack_.push_back({Kind::Horizontal, node, r, {r.x, r.y}, clip, r.y, control_});
}

void Gui::endHorizontal() {
    if (stack_.empty() || stack_.back().kind != Kind::Horizontal) return;
    const Frame f = stack_.back();
    stack_.pop_back();
    Node& n = tree_[static_cast<std::size_t>(f.node)];
    // The extent began at the group's top, so a group without children comes out with height 0.
    n.rect.height = f.extent - n.rect.y;
    // Drops the spacing after the last child: widths 50 and 30 from x 10 leave the cursor at 98,
    // and 98 - 4 - 10 = 84. The lower bound covers an empty group, which would give -4.
    n.rect.width = std::max(0.0f, f.cursor.x - kSpacing - n.rect.x);
    if (!stack_.empty()) {
        Frame& parent = stack_.back();
        parent.cursor.y = n.rect.y + n.rect.height + kSpacing;
        parent.extent = std::max(parent.extent, n.rect.y + n.rect.height);
    }
}

void Gui::beginVertical() {
    Rect r = place(0.0f, 0.0f);
    // As in beginHorizontal, the spacing is returned here and charged again by endVertical.
    if (!stack_.empty() && vertical(stack_.back().kind)) stack_.back().cursor.y -= kSpacing;
    if (!stack_.empty() && !vertical(stack_.back().kind)) r.width = 0.0f;
    const Rect clip = stack_.empty() ? r : stack_.back().clip;
    const int node = add(Kind::Vertical, u"", r);
    stack_.push_back({Kind::Vertical, node, r, {r.x, r.y}, clip, r.y, control_});
}

void Gui::endVertical() {
    if (stack_.empty() || stack_.back().kind != Kind::Vertical) return;
    const Frame f = stack_.back();
    stack_.pop_back();
    Node& n = tree_[static_cast<std::size_t>(f.node)];
    n.rect.height = f.extent - n.rect.y;
    if (!stack_.empty()) {
        Frame& parent = stack_.back();
        if (vertical(parent.kind)) {
            // The following sibling starts below the group's measured height, not below the empty
            // place taken at its beginning.
            parent.cursor.y = n.rect.y + n.rect.height + kSpacing;
        } else {
            parent.cursor.x = n.rect.x + n.rect.width + kSpacing;
        }
        parent.extent = std::max(parent.extent, n.rect.y + n.rect.height);
    }
}

void Gui::beginScrollView(Vec2 pos) {
    float height = 40.0f;
    if (!stack_.empty()) {
        const Frame& parent = stack_.back();
        // Takes what is left of the parent's height, but at least 40 pixels even when the parent
        // is already full.
        height = std::max(height, parent.rect.y + parent.rect.height - parent.cursor.y);
    }
    const Rect view = place(0.0f, height);
    const int node = add(Kind::ScrollView, u"", view);
    tree_[static_cast<std::size_t>(node)].value = pos.y;
    const float bar = skin.verticalScrollbarWidth;
    // Scrolling is just moving the content's origin: at position 100 the first child is laid out
    // 100 pixels above the view's top and clipped. endScrollView recovers the position from this
    // offset.
    const Rect content{view.x - pos.x, view.y - pos.y, std::max(0.0f, view.width - bar), view.height};
    const Rect viewClip{view.x, view.y, std::max(0.0f, view.width - bar), view.height};
    const Rect clip = stack_.empty() ? viewClip : intersect(viewClip, stack_.back().clip);
    stack_.push_back({Kind::ScrollView, node, content, {content.x, content.y}, clip, content.y, control_});
    // A press in the view may become a drag of its content; the control it lands on decides on release.
    if (down_ && inside(clip, pointer_)) {
        // An inner view opens later and overwrites this, so the innermost view under the pointer
        // gets the drag.
        scrollDrag_ = node;
        dragFrom_ = pointer_;
        scrollThumb_ = false;
    }
}

Vec2 Gui::endScrollView() {
    if (stack_.empty() || stack_.back().kind != Kind::ScrollView) return {};
    const Frame f = stack_.back();
    // Popped before painting because the view's own clip leaves out the scroll bar's column; the
    // bar must be clipped by the parent instead.
    stack_.pop_back();
    const Node& n = tree_[static_cast<std::size_t>(f.node)];
    const Rect view = n.rect;
    Vec2 pos{view.x - f.rect.x, view.y - f.rect.y};
    // Both values carry the same scroll offset, so their difference is the content's true height
    // at any position.
    const float contentHeight = f.extent - f.rect.y;
    const float maxScroll = std::max(0.0f, contentHeight - view.height);
    const float bar = skin.verticalScrollbarWidth;
    const Rect track{view.x + view.width - bar, view.y, bar, view.height};
    if (down_ && inside(track, pointer_)) {
        scrollDrag_ = f.node;
        scrollThumb_ = true;
    }
    // A positive step moves towards the top by 40 pixels; the clamp below catches overshoot.
    if (input_ && inside(view, pointer_) && input_->wheelSteps() != 0.0f) pos.y -= input_->wheelSteps() * kWheelStep;
    if (scrollDrag_ == f.node && held_) {
        if (scrollThumb_) {
            // The thumb follows the pointer: the track's height stands for the whole content.
            const float share = contentHeight > 0.0f ? contentHeight / view.height : 1.0f;
            pos.y += (pointer_.y - dragFrom_.y) * share;
            dragFrom_ = pointer_;
        } else if (active_ == -3 || std::abs(pointer_.y - dragFrom_.y) >= kDragSlop) {
            pos.y -= pointer_.y - dragFrom_.y;
            dragFrom_ = pointer_;
            active_ = -3;  // the press scrolls now; the control it began on does not click
        }
    }
    // Also pulls the position back when the content has become shorter. The result takes effect
    // when the caller passes it to the next pass.
    pos.y = std::clamp(pos.y, 0.0f, maxScroll);
    if (maxScroll > 0.0f) {
        paintRect(track, times(Color(0.2f, 0.2f, 0.2f, 0.8f), backgroundColor));
        // The thumb is to the view as the view is to the content: 250 of 1000 gives 62.5 pixels,
        // with a floor of 20 so it stays visible.
        const float thumbH = std::max(20.0f, view.height * view.height / contentHeight);
        const float thumbY = view.y + (view.height - thumbH) * (pos.y / maxScroll);
        paintRect({track.x + 2, thumbY, bar - 4, thumbH}, times(Color(0.6f, 0.6f, 0.6f, 0.9f), backgroundColor));
    }
    return pos;
}

bool Gui::button(std::u16string_view text, float width, float height) {
    if (width <= 0.0f && !stack_.empty() && !vertical(stack_.back().kind)) {
        // In a row there is no remaining width to fill, so the text decides: 60 pixels of text
        // make a button 80 wide.
        width = textWidth(text, skin.button.fontSize) + 2 * kPadding + 8.0f;
    }
    const Rect r = place(width, height);
    const int control = add(Kind::Button, text, r);
    paintRect(r, times(skin.button.normalBackground, backgroundColor));
    paintText(text, r, skin.button, 0.0f);
    return pressed(control, r, text);
}

bool Gui::imageButton(const render::Texture2D* texture, std::u16string_view text, float height) {
    const Rect r = place(0.0f, height);
    const int control = add(Kind::ImageButton, text, r);
    paintRect(r, times(skin.button.normalBackground, backgroundColor));
    float textLeft = r.x;
    if (texture) {
        // The picture is a square inset by the padding: a height of 60 gives a side of 48, and the
        // text's area starts 54 from the left edge.
        const float side = std::max(0.0f, height - 2 * kPadding);
        paintTexture({r.x + kPadding, r.y + kPadding, side, side}, texture);
        textLeft += side + kPadding;
    }
    paintText(text, {textLeft, r.y, r.x + r.width - textLeft, r.height}, skin.button, 0.0f);
    return pressed(control, r, text);
}

void Gui::label(std::u16string_view text, float maxWidth) {
    float width = maxWidth;
    if (!stack_.empty()) {
        const Frame& f = stack_.back();
        const float room = f.rect.x + f.rect.width - f.cursor.x;
        // In a vertical stack a maximum wider than the remaining room is cut to it; in a row an
        // explicit width is kept.
        if (width <= 0.0f || (vertical(f.kind) && room > 0.0f && room < width)) width = room;
    }
    const Style& style = skin.label;
    // The label's height is its text wrapped at its width: measured again only when one of them changes.
    PaintedText& measure = entryFor(measured_, used_);
    const void* font = render::installedFont();
    if (measure.text != text || measure.font != font || measure.wrap != width || measure.fontSize != style.fontSize ||
        measure.richText != style.richText) {
        widgets::TextSettings st;
        st.fontSize = style.fontSize;
        // The padding removed here must match what paintText receives as wrap width below, or the
        // measured height would not fit the painted lines.
        st.width = static_cast<int>(std::max(1.0f, width - 2 * kPadding));
        st.overflow = widgets::Overflow::ResizeHeight;
        st.markup = style.richText;
        st.font = render::installedFont();
        layoutText(text, st, layout_);
        measure.text.assign(text);
        measure.font = font;
        measure.wrap = width;
        measure.fontSize = style.fontSize;
        measure.richText = style.richText;
        measure.measured = layout_.printedHeight;
    }
    const float height = measure.measured + 2 * kPadding;
    const Rect r = place(width, height);
    add(Kind::Label, text, r);
    if (style.normalBackground.a > 0.0f) paintRect(r, times(style.normalBackground, backgroundColor));
    paintText(text, {r.x + kPadding, r.y + kPadding, r.width - 2 * kPadding, r.height - 2 * kPadding}, style,
              r.width - 2 * kPadding);
}

std::u16string Gui::textField(std::u16string_view text, float height) {
    const Rect r = place(0.0f, height);
    const int control = control_;
    const int node = add(Kind::TextField, text, r);
    const int index = fieldIndex_++;
    // A requested text replaces the caller's first and typing is applied after it, so both can act
    // in one pass.
    fieldOut_.assign(text);
    for (const FieldSet& f : fieldsNow_) {
        if (f.index == index) fieldOut_ = f.text;
    }
    if (down_ && hit(r)) {
        focus_ = control;
        active_ = control;
    }
    if (focus_ == control && input_) {
        if (input_->keyDown(Key::Backspace) && !fieldOut_.empty()) fieldOut_.pop_back();
        for (char16_t c : input_->typedText()) {
            // Control characters such as tab and line feed are dropped, which keeps the field to
            // one line.
            if (c >= u' ' && c != 0x7f) fieldOut_.push_back(c);
        }
        if (input_->keyDown(Key::Return)) focus_ = -1;
    }
    // add recorded the text as it came in; the node is updated so dump shows the edited one.
    tree_[static_cast<std::size_t>(node)].text = fieldOut_;
    paintRect(r, times(skin.textField.normalBackground, backgroundColor));
    if (focus_ == control) paintRect({r.x, r.y + r.height - 2, r.width, 2}, Color(0.9f, 0.9f, 0.3f, 1));
    paintText(fieldOut_, r, skin.textField, 0.0f);
    return fieldOut_;
}

float Gui::horizontalSlider(float value, float min, float max) {
    const Rect r = place(0.0f, 20.0f);
    const int control = control_;
    const int node = add(Kind::Slider, u"", r);
    if (down_ && hit(r)) active_ = control;
    if (active_ == control && held_ && r.width > 0.0f) {
        // The held slider follows the pointer even outside its rectangle, limited to the ends: 50
        // pixels into a width of 200 gives 0.25, or 2.5 on a range of 0 to 10.
        const float t = std::clamp((pointer_.x - r.x) / r.width, 0.0f, 1.0f);
        value = min + (max - min) * t;
    }
    // std::clamp is undefined when the lower bound exceeds the upper, so a reversed range skips
    // it.
    if (min <= max) value = std::clamp(value, min, max);
    tree_[static_cast<std::size_t>(node)].value = value;
    paintRect({r.x, r.y + r.height * 0.5f - 2, r.width, 4}, times(Color(0.4f, 0.4f, 0.4f, 1), backgroundColor));
    // An empty or reversed range puts the knob at the left and avoids dividing by zero.
    const float t = max > min ? (value - min) / (max - min) : 0.0f;
    // The knob is 12 wide, so it travels the width less 12 and stays inside the slider at both
    // ends.
    paintRect({r.x + t * (r.width - 12), r.y, 12, r.height}, times(Color(0.8f, 0.8f, 0.8f, 1), backgroundColor));
    return value;
}

std::string Gui::dump() const {
    std::string out;
    std::vector<int> depth(used_, 0);
    for (std::size_t i = 0; i < used_; ++i) {
        const Node& n = tree_[i];
        // Parents are recorded before their children, so the parent's depth is already known here.
        depth[i] = n.parent < 0 ? 0 : depth[static_cast<std::size_t>(n.parent)] + 1;
        out.append(static_cast<std::size_t>(depth[i]) * 2, ' ');
        out += kindName(n.kind);
        if (!n.text.empty()) out += " \"" + text::toUtf8(n.text) + "\"";
        out += ' ' + std::to_string(static_cast<int>(n.rect.x)) + ',' + std::to_string(static_cast<int>(n.rect.y)) +
               ' ' + std::to_string(static_cast<int>(n.rect.width)) + 'x' +
               std::to_string(static_cast<int>(n.rect.height));
        if (n.kind == Kind::Slider || n.kind == Kind::ScrollView) {
            out += " =" + std::to_string(static_cast<int>(n.value));
        }
        out += '\n';
    }
    return out;
}

bool Gui::covers(Vec2 screenPoint) const {
    const Vec2 p{screenPoint.x, static_cast<float>(screenH_) - screenPoint.y};
    for (std::size_t i = 0; i < used_; ++i) {
        switch (tree_[i].kind) {
            // A window's empty part is left to the screens below: the folded frame-rate window lies over the top
            // of every screen, and what shows beside its button must stay reachable.
            case Kind::Window:
            case Kind::Area:
            case Kind::Horizontal:
            case Kind::Vertical: break;
            default:
                // Tests the clipped rectangle, so parts scrolled away cover nothing. A scroll view
                // counts over its whole visible area, gaps between its controls included.
                if (inside(tree_[i].shown, p)) return true;
        }
    }
    return false;
}

std::optional<Vec2> Gui::pointOf(std::u16string_view prefix) const {
    for (std::size_t i = 0; i < used_; ++i) {
        const Node& n = tree_[i];
        if (n.kind == Kind::Window || n.kind == Kind::TextField || !n.text.starts_with(prefix)) continue;
        // A match that is clipped away is passed over, and a later one with the same prefix may
        // still be found.
        if (n.shown.width <= 0.0f || n.shown.height <= 0.0f) continue;
        return Vec2{n.shown.x + n.shown.width * 0.5f,
                    static_cast<float>(screenH_) - (n.shown.y + n.shown.height * 0.5f)};
    }
    return std::nullopt;
}

std::optional<Vec2> Gui::fieldPoint(int index) const {
    for (std::size_t i = 0; i < used_; ++i) {
        const Node& n = tree_[i];
        // The index counts down only on text fields, since the kind is tested first: for index 1
        // the first field lowers it to 0 and the second is chosen.
        if (n.kind != Kind::TextField || index-- != 0) continue;
        // A hidden field still keeps its number, so the answer is none rather than the next field.
        if (n.shown.width <= 0.0f || n.shown.height <= 0.0f) return std::nullopt;
        return Vec2{n.shown.x + n.shown.width * 0.5f,
                    static_cast<float>(screenH_) - (n.shown.y + n.shown.height * 0.5f)};
    }
    return std::nullopt;
}

namespace {
std::unique_ptr<Gui> g_gui;
}

bool coversPoint(Vec2 screenPoint) { return g_gui && g_gui->covers(screenPoint); }

Gui& gui() {
    if (!g_gui) throw Error("no engine is running");
    return *g_gui;
}
// Starting again replaces the instance, so references from gui() end here as they do in stopGui.
void startGui() { g_gui = std::make_unique<Gui>(); }
void stopGui() { g_gui.reset(); }

}  // namespace engine::devgui
