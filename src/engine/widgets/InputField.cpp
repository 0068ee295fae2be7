/*
 * Turns key presses, typed text and touches into edits of a single-line value, and shows the
 * result through a label, a caret and a selection tint. Edits go through insert(),
 * eraseSelection() or setValue(), which write value_, caret_ and anchor_ and end in changed();
 * that refreshes the label and then runs onChange. refreshLabel() settles scroll_ before
 * displayText() and layoutCaret() read it, so the order matters. Focus is not stored here but
 * asked of the event system each time, and a file-wide pointer holds the field whose list is
 * running.
 */
#include "engine/widgets/InputField.h"

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Font.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/text/Utf.h"
#include "engine/time/FrameClock.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/LabelMetrics.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/TextureWidget.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace engine {

namespace {

InputField* g_currentInputField = nullptr;

bool isLower(char16_t c) { return c >= u'a' && c <= u'z'; }
bool isUpper(char16_t c) { return c >= u'A' && c <= u'Z'; }
namespace InputField_cpp {
bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
}  // namespace InputField_cpp

// Never let a cut split a surrogate pair.
std::size_t safeCut(const std::u16string& s, std::size_t n) {
    if (n >= s.size()) return s.size();
    // s[n] can be read because n is below the size here. With a limit of 3 and "ab" followed by a
    // pair, s[2] and s[3] are its two halves, so the cut moves back to 2.
    if (n > 0 && InputField_cpp::isHighSurrogate(s[n - 1]) && InputField_cpp::isLowSurrogate(s[n])) --n;
    return n;
}

// One character back or on from index i: a surrogate pair is one step.
std::size_t prevIndex(const std::u16string& s, std::size_t i) {
    if (i == 0) return 0;
    --i;
    // With "a" and then a pair, index 3 goes to 2, finds the second half there and steps on to 1.
    // nextIndex() makes the same jump from 1 to 3.
    if (i > 0 && InputField_cpp::isLowSurrogate(s[i]) && InputField_cpp::isHighSurrogate(s[i - 1])) --i;
    return i;
}
std::size_t nextIndex(const std::u16string& s, std::size_t i) {
    if (i >= s.size()) return s.size();
    ++i;
    if (i < s.size() && InputField_cpp::isLowSurrogate(s[i]) && InputField_cpp::isHighSurrogate(s[i - 1])) ++i;
    return i;
}
std::size_t boundaryAt(const std::u16string& s, std::size_t i) {
    i = std::min(i, s.size());
    // An index in the middle of a pair moves back to its first half, never forward. Both ends of
    // the string count as boundaries and need no look at the neighbours.
    if (i > 0 && i < s.size() && InputField_cpp::isLowSurrogate(s[i]) && InputField_cpp::isHighSurrogate(s[i - 1])) --i;
    return i;
}

// The x of every UTF-16 index of one line of plain text, from its start, by the labels' metric rule.
std::vector<float> indexEdges(const std::u16string& text, const Label& label) {
    // Markup and escaped newlines are off so that each typed unit is measured as it stands,
    // brackets and backslashes included. The label's own overflow and width are left out: the
    // edges describe the whole line, and the callers cut it to the view.
    widgets::TextSettings st;
    st.fontSize = label.fontSize();
    st.spacingX = label.spacingX();
    st.overflow = Overflow::ResizeFreely;
    st.markup = false;
    st.escapedNewlines = false;
    st.font = render::installedFont();
    widgets::TextLayout layout;
    layoutText(text, st, layout);
    // One entry more than the text has units, so that edges[text.size()] is the end of the line
    // and an empty text still has edges[0].
    std::vector<float> edges(text.size() + 1, 0.0f);
    float end = 0.0f;
    std::size_t filled = 0;
    for (const widgets::PlacedGlyph& g : layout.glyphs) {
        // Indexes without a glyph of their own take the x of the next glyph. With glyphs from
        // sources 0 and 2 at x 0 and 10, edges[0] is 0 while edges[1] and edges[2] are both 10.
        for (; filled <= g.source && filled < edges.size(); ++filled) edges[filled] = g.x;
        end = std::max(end, g.x + g.advance);
    }
    for (; filled < edges.size(); ++filled) edges[filled] = end;
    return edges;
}

// How wide the text in view may be: the label's width, unbounded for a label that grows with its text.
float viewWidth(const Label& label) {
    // Infinity makes every width comparison succeed, so such a label shows the whole value and
    // scroll_ goes back to 0.
    if (label.overflow() == Overflow::ResizeFreely || label.width() <= 0) return std::numeric_limits<float>::infinity();
    return static_cast<float>(label.width());
}

// Sets the current field for one run of a list and puts back the one before it. Restoring the
// earlier field rather than null matters when a list changes another field: its onChange runs
// nested, and the outer field is current again afterwards.
class CurrentScope {
public:
    explicit CurrentScope(InputField* f) : previous_(g_currentInputField) { g_currentInputField = f; }
    ~CurrentScope() { g_currentInputField = previous_; }

private:
    InputField* previous_;
};

}  // namespace

InputField* InputField::current() { return g_currentInputField; }

// `text` is what stands before the character: insert() passes the value up to the insertion point
// plus what it has already accepted. The result can differ from the character typed, so callers
// must store the result.
char16_t InputField::validate(const std::u16string& text, char16_t c) const {
    switch (validation) {
        case InputValidation::None: return c;
        case InputValidation::Integer:
            if (text::isAsciiDigit(c)) return c;
            return c == u'-' && text.empty() ? c : 0;
        case InputValidation::Float:
            if (text::isAsciiDigit(c)) return c;
            if (c == u'-' && text.empty()) return c;
            return c == u'.' && text.find(u'.') == std::u16string::npos ? c : 0;
        case InputValidation::Alphanumeric: return text::isAsciiDigit(c) || isLower(c) || isUpper(c) ? c : 0;
        case InputValidation::Username:
            if (isUpper(c)) return static_cast<char16_t>(c - u'A' + u'a');
            return text::isAsciiDigit(c) || isLower(c) || c == u'_' || c == u'-' ? c : 0;
        case InputValidation::Name: {
            // Letters, single spaces and apostrophes between them; each word starts upper case.
            const char16_t last = text.empty() ? u' ' : text.back();
            if (c == u' ' || c == u'\'') return !text.empty() && last != u' ' && last != u'\'' ? c : 0;
            if (isLower(c) || isUpper(c)) {
                // Only a space, or the start of the text, begins a word. "aNN lEE" becomes "Ann
                // Lee", and "o'neil" becomes "O'neil" because an apostrophe does not start one.
                const bool wordStart = last == u' ';
                if (wordStart && isLower(c)) return static_cast<char16_t>(c - u'a' + u'A');
                if (!wordStart && isUpper(c)) return static_cast<char16_t>(c - u'A' + u'a');
                return c;
            }
            return 0;
        }
    }
    return 0;
}

void InputField::setValue(std::u16string_view v) {
    // The copy is made before anything is written, so `v` may be a view of value_ itself. Only the
    // limit is applied to it; validate() is for typed text.
    std::u16string next(v);
    if (characterLimit > 0) next.resize(safeCut(next, static_cast<std::size_t>(characterLimit)));
    // An equal value does not run onChange, so a listener that sets the same value again does not
    // loop. The label is still refreshed, as its settings may have changed meanwhile.
    if (next == value_) {
        refreshLabel();
        return;
    }
    value_ = std::move(next);
    caret_ = anchor_ = value_.size();
    changed();
}

// The label is refreshed first, so listeners find it already showing the new value. Callers do
// this last and touch no member afterwards, since a listener may change the field again or remove
// it.
void InputField::changed() {
    refreshLabel();
    CurrentScope scope(this);
    onChange.execute(attached() ? &object() : nullptr);
}

void InputField::insert(std::u16string_view typed) {
    const std::size_t from = std::min(caret_, anchor_);
    const std::size_t to = std::max(caret_, anchor_);
    // What stays of the value around the insertion, and what of the typed text goes in.
    const std::size_t kept = value_.size() - (to - from);
    std::u16string before = value_.substr(0, from);
    const std::size_t start = before.size();
    for (char16_t c : typed) {
        // Line breaks submit rather than type; other control characters are dropped.
        if (c < 0x20 || c == 0x7F) continue;
        if (characterLimit > 0 && kept + (before.size() - start) >= static_cast<std::size_t>(characterLimit)) break;
        // Halves of a pair arrive one at a time and cannot be judged alone, so they are let in
        // unchecked here and the steps after the loop remove those left without a partner. Every
        // validation other than None refuses them.
        if (InputField_cpp::isHighSurrogate(c) || InputField_cpp::isLowSurrogate(c)) {
            if (validation != InputValidation::None) continue;
            before.push_back(c);
            continue;
        }
        if (const char16_t ok = validate(before, c)) before.push_back(ok);
    }
    // A pair whose second half did not fit is not kept half, nor a half that came alone.
    if (before.size() > start && InputField_cpp::isHighSurrogate(before.back())) before.pop_back();
    for (std::size_t i = start; i < before.size(); ++i) {
        const bool pairHigh = InputField_cpp::isHighSurrogate(before[i]) && i + 1 < before.size() &&
                              InputField_cpp::isLowSurrogate(before[i + 1]);
        if (pairHigh) {
            ++i;
        } else if (InputField_cpp::isHighSurrogate(before[i]) || InputField_cpp::isLowSurrogate(before[i])) {
            before.erase(i, 1);
            // Cancels the loop's increment so that the unit which moved into the gap is looked at
            // too. At index 0 the unsigned value wraps and the increment brings it back to 0.
            --i;
        }
    }
    // Nothing typed got through: the selection stays as it was.
    if (before.size() == start) return;
    const std::size_t at = before.size();
    value_ = before + value_.substr(to);
    caret_ = anchor_ = at;
    restartBlink();
    changed();
}

void InputField::eraseSelection() {
    const std::size_t from = std::min(caret_, anchor_);
    const std::size_t to = std::max(caret_, anchor_);
    if (from == to) return;
    value_.erase(from, to - from);
    caret_ = anchor_ = from;
    restartBlink();
    changed();
}

void InputField::moveCaret(std::size_t index, bool extend) {
    // Only the caret moves when extending; the anchor stays where the selection began, so the
    // selection can shrink and turn round to the other side of it.
    caret_ = boundaryAt(value_, index);
    if (!extend) anchor_ = caret_;
    restartBlink();
    refreshLabel();
}

TextureWidget* InputField::caretWidget() const { return caretWidget_.get(); }
TextureWidget* InputField::selectionWidget() const { return selectionWidget_.get(); }

void InputField::restartBlink() { blinkFrom_ = clock().unscaledTime(); }

bool InputField::isSelected() const { return attached() && widgets::eventSystem().selectedObject() == &object(); }

void InputField::setSelected(bool on) {
    if (!attached()) return;
    widgets::EventSystem& events = widgets::eventSystem();
    if (on) {
        // A field that gains the focus starts with its caret at the end and nothing selected. One
        // that already has it keeps its caret, so selecting it again does not undo a caret placed
        // by touch.
        if (events.selectedObject() != &object()) caret_ = anchor_ = value_.size();
        events.setSelected(&object());
    } else if (events.selectedObject() == &object()) {
        events.setSelected(nullptr);
    }
    restartBlink();
    refreshLabel();
}

std::u16string InputField::shownValue() const {
    // One star per unit keeps the indexes of the stars and of value_ the same, so caret_, anchor_
    // and scroll_ can be used on either string.
    if (inputType == InputType::Password) return std::u16string(value_.size(), u'*');
    return value_;
}

std::u16string InputField::displayText() const {
    if (value_.empty() && !isSelected()) return defaultText;
    const std::u16string shown = shownValue();
    const Label* l = label.get();
    if (!l) return shown;
    // The part from the scroll on that fits the label's width.
    const std::vector<float> edges = indexEdges(shown, *l);
    const std::size_t from = std::min(scroll_, shown.size());
    const float width = viewWidth(*l);
    std::size_t to = from;
    // Takes whole characters while they fit. With edges 0, 10, 20, 30, 40, a width of 25 and
    // scroll 1, index 3 fits at 20 and index 4 does not at 30, so units 1 and 2 are shown. At the
    // end nextIndex() returns the same index, and `i > to` stops the loop.
    for (std::size_t i = nextIndex(shown, from); i > to && edges[i] - edges[from] <= width; i = nextIndex(shown, i))
        to = i;
    return shown.substr(from, to - from);
}

void InputField::refreshLabel() {
    Label* l = label.get();
    if (!l) return;
    // Typed text is shown as it stands: a bracket typed is not colour markup.
    const bool showingValue = !(value_.empty() && !isSelected());
    if (showingValue) {
        const std::u16string shown = shownValue();
        const std::vector<float> edges = indexEdges(shown, *l);
        const float width = viewWidth(*l);
        const std::size_t caret = std::min(caret_, shown.size());
        // The caret may be left of the view, and then the view starts at it. Otherwise the start
        // moves right until the caret fits: with edges 0, 10, 20, 30, 40, a width of 25 and the
        // caret at 4, scroll_ goes from 0 to 2.
        scroll_ = std::min(scroll_, caret);
        while (scroll_ < caret && edges[caret] - edges[scroll_] > width) scroll_ = nextIndex(shown, scroll_);
        // Room on the right after a deletion brings the text back in.
        while (scroll_ > 0 && edges[shown.size()] - edges[prevIndex(shown, scroll_)] <= width)
            scroll_ = prevIndex(shown, scroll_);
        if (!isSelected() && edges[shown.size()] <= width) scroll_ = 0;
        // The label's markup setting is remembered before it is switched off, and given back once
        // the default text shows again. A false reading is not stored, as it may come from this
        // very switch.
        if (l->markup()) labelMarkup_ = true;
        l->setMarkup(false);
    } else {
        scroll_ = 0;
        l->setMarkup(labelMarkup_);
    }
    l->setText(displayText());
    layoutCaret();
}

void InputField::layoutCaret() {
    Label* l = label.get();
    if (!l || !l->attached()) return;
    const bool selected = isSelected();
    // The two rectangles are made on the first selection, so a field that is never selected has no
    // extra objects. Once they exist, this also runs for an unselected field, to hide them.
    if (!selected && !caretWidget_) return;
    auto make = [&](Ref<TextureWidget>& slot, const char* name, int depthAbove, const Color& color) {
        if (slot) return;
        SceneObject* o = scene::createObject(name, &l->object());
        o->setLayer(l->object().layer());
        auto* w = o->addComponent<TextureWidget>();
        w->mainTexture = AssetRef<render::Texture2D>::make("white", render::Texture2D::white());
        w->setDepth(l->depth() + depthAbove);
        w->setColor(color);
        slot = w;
    };
    // The tint lies one depth above the text and is partly transparent so that the text shows
    // through. The caret lies above both.
    make(selectionWidget_, "Selection", 1, Color{0.25f, 0.55f, 1.0f, 0.45f});
    make(caretWidget_, "Caret", 2, Color{l->color().r, l->color().g, l->color().b, 1.0f});
    const std::u16string shown = shownValue();
    const std::vector<float> edges = indexEdges(shown, *l);
    const std::size_t from = std::min(scroll_, shown.size());
    const std::u16string visible = displayText();
    // For an unselected empty field displayText() is the default text, which can be longer than
    // the value, so the end is held to the edges that exist.
    const std::size_t to = std::min(from + visible.size(), shown.size());
    const Rect r = l->localRect();
    const float lineWidth = edges[to] - edges[from];
    float left = r.x;
    if (l->alignment() == TextAlignment::Center) left += std::round((r.width - lineWidth) * 0.5f);
    if (l->alignment() == TextAlignment::Right) left += r.width - lineWidth;
    // Indexes outside the view are drawn at its nearer end. With units 2 to 5 in view and 0 to 4
    // selected, the tint starts at 2. A selection wholly out of view gets zero width and is hidden
    // below.
    auto xOf = [&](std::size_t i) { return left + edges[std::clamp(i, from, to)] - edges[from]; };
    const auto height = static_cast<float>(l->effectiveFontSize());
    const float bottom = r.y + (r.height - height) * 0.5f;
    const std::size_t selFrom = std::min(caret_, anchor_);
    const std::size_t selTo = std::max(caret_, anchor_);
    const bool showsValue = selected;
    const float selLeft = xOf(selFrom);
    const float selRight = xOf(selTo);
    if (TextureWidget* sel = selectionWidget_.get()) {
        const bool on = showsValue && selTo > selFrom && selRight > selLeft;
        sel->object().setActive(on);
        if (on) sel->setRect(selLeft, bottom, selRight - selLeft, height);
    }
    if (TextureWidget* caret = caretWidget_.get()) {
        caret->object().setActive(showsValue && caretShown());
        caret->setRect(xOf(caret_) - 1.0f, bottom, 2.0f, height);
    }
}

bool InputField::caretShown() const {
    const double t = clock().unscaledTime() - blinkFrom_;
    // The first half of each period shows the caret: with 0.5 s per half, 0.3 s is shown, 0.7 s
    // hidden and 1.2 s shown again. A negative time counts as 0.
    return std::fmod(std::max(t, 0.0), 2.0 * kCaretBlinkSeconds) < kCaretBlinkSeconds;
}

void InputField::update() {
    TextureWidget* caret = caretWidget_.get();
    if (!caret) return;
    const bool on = isSelected() && caretShown();
    if (caret->object().activeSelf() != on) caret->object().setActive(on);
}

bool InputField::touchIndex(std::size_t& out) const {
    const Label* l = label.get();
    Vec3 world;
    if (!l || !widgets::touchOnPlane(*l, world)) return false;
    const Vec3 local = l->transform().inverseTransformPoint(world);
    const std::u16string shown = shownValue();
    const std::vector<float> edges = indexEdges(shown, *l);
    const std::size_t from = std::min(scroll_, shown.size());
    const std::size_t to = std::min(from + displayText().size(), shown.size());
    const Rect r = l->localRect();
    const float lineWidth = edges[to] - edges[from];
    // The start of the line is worked out as in layoutCaret(). The two must stay alike, or a touch
    // would land beside the place where the caret is drawn.
    float left = r.x;
    if (l->alignment() == TextAlignment::Center) left += std::round((r.width - lineWidth) * 0.5f);
    if (l->alignment() == TextAlignment::Right) left += r.width - lineWidth;
    std::size_t best = from;
    float bestDistance = std::fabs(local.x - left);
    for (std::size_t i = nextIndex(shown, from); i <= to && i > from; i = nextIndex(shown, i)) {
        const float d = std::fabs(local.x - (left + edges[i] - edges[from]));
        // The strict comparison keeps the left index on a tie. With edges 0, 10, 20, a touch at 14
        // gives index 1, and so does one at 15.
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
        }
        // nextIndex() stays at the end of the text, so without this the loop would not finish when
        // the view reaches that end.
        if (i == shown.size()) break;
    }
    out = best;
    return true;
}

void InputField::onPointerPress(bool pressed) {
    if (!pressed) return;
    const bool extend = input().key(Key::Shift);
    if (std::size_t at = 0; touchIndex(at)) moveCaret(at, extend);
}

void InputField::onPointerDrag(Vec2) {
    if (std::size_t at = 0; touchIndex(at)) moveCaret(at, true);
}

void InputField::start() {
    // A value set through its declared field has not passed setValue(), so the limit is applied
    // here. onChange does not run for it.
    if (characterLimit > 0) value_.resize(safeCut(value_, static_cast<std::size_t>(characterLimit)));
    caret_ = anchor_ = value_.size();
    if (const Label* l = label.get()) labelMarkup_ = l->markup();
    refreshLabel();
}

void InputField::onDisable() {
    if (isSelected()) widgets::eventSystem().setSelected(nullptr);
}

void InputField::onPointerSelect(bool) { refreshLabel(); }

// The fields of one screen: those below the outermost panel above this field.
InputField* InputField::nextField() const {
    const SceneObject* screen = &object();
    for (const SceneObject* o = &object(); o; o = o->parent()) {
        // The walk goes on to the root, so the last panel found, the outermost, wins. Without a
        // panel only this object and its children are searched.
        if (o->getComponent<Panel>()) screen = o;
    }
    std::vector<InputField*> fields = screen->getComponentsInChildren<InputField>();
    std::erase_if(fields, [this](const InputField* f) {
        const BoxCollider* box = f->object().getComponent<BoxCollider>();
        // This field stays in the list even when inactive, because its place is needed to find the
        // one after it. With A, a hidden B and C, Tab goes from A to C and from C round to A.
        return f != this && (!f->isActiveAndEnabled() || (box && !box->isActiveAndEnabled()));
    });
    const auto at = std::find(fields.begin(), fields.end(), this);
    if (at == fields.end() || fields.size() < 2) return nullptr;
    return std::next(at) == fields.end() ? fields.front() : *std::next(at);
}

void InputField::onKeyboardInput(const Input& input) {
    // Listeners run inside the edits below and may destroy this field. The reference then tests
    // false, and it is checked after each step that can run a list.
    Ref<InputField> self(this);
    if (input.keyDown(Key::Tab)) {
        if (InputField* next = nextField()) {
            next->setSelected(true);
            refreshLabel();
            return;
        }
    }
    const std::u16string& typed = input.typedText();
    // insert() drops line breaks, so a paste of "ab", a break and "cd" goes in as "abcd" and is
    // then submitted once.
    const bool submitTyped = typed.find_first_of(u"\r\n") != std::u16string::npos;
    const bool shift = input.key(Key::Shift);
    if (input.keyDown(Key::Backspace)) {
        // With nothing selected, the character before the caret is made the selection and erased
        // like any other. At index 0 both ends are equal and eraseSelection() does nothing.
        if (!hasSelection()) anchor_ = prevIndex(value_, caret_);
        eraseSelection();
    }
    if (!self) return;
    if (input.keyDown(Key::Delete)) {
        if (!hasSelection()) anchor_ = nextIndex(value_, caret_);
        eraseSelection();
    }
    if (!self) return;
    // Without Shift an arrow ends a selection at its own side.
    if (input.keyDown(Key::LeftArrow))
        moveCaret(hasSelection() && !shift ? std::min(caret_, anchor_) : prevIndex(value_, caret_), shift);
    if (input.keyDown(Key::RightArrow))
        moveCaret(hasSelection() && !shift ? std::max(caret_, anchor_) : nextIndex(value_, caret_), shift);
    if (input.keyDown(Key::Home)) moveCaret(0, shift);
    if (input.keyDown(Key::End)) moveCaret(value_.size(), shift);
    if (!typed.empty()) insert(typed);
    if (!self) return;
    // Submitting comes after the insertion, so text typed in the same frame as Return is already
    // in the value that onSubmit sees.
    if (input.keyDown(Key::Return) || submitTyped) {
        {
            CurrentScope scope(this);
            onSubmit.execute(&object());
        }
        if (self) removeFocus();
    }
}

void engineDeclareFields_(const InputField*, detail::FieldSink& sink) {
    sink.add<&InputField::label>("label");
    sink.add<&InputField::defaultText>("defaultText");
    sink.add<&InputField::characterLimit>("characterLimit");
    sink.add<&InputField::inputType>("inputType");
    sink.add<&InputField::validation>("validation");
    sink.add<&InputField::onChange>("onChange");
    sink.add<&InputField::onSubmit>("onSubmit");
    // Bound to the member itself, not to setValue(), so writing it this way neither cuts the value
    // nor runs onChange.
    sink.add<&InputField::value_>("value");
}
[[maybe_unused]] static const bool g_inputFieldFields = detail::registerFields<InputField>();

}  // namespace engine
