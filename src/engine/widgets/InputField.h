#pragma once

#include "engine/assets/DelegateList.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/widgets/PointerHandler.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

class Label;
class TextureWidget;

enum class InputType : std::uint8_t { Standard, Password };
enum class InputValidation : std::uint8_t { None, Integer, Float, Alphanumeric, Username, Name };

inline constexpr EnumName kInputTypeNames[] = {{"standard", 0}, {"password", 1}};
inline constexpr EnumName kInputValidationNames[] = {{"none", 0},         {"integer", 1},  {"float", 2},
                                                     {"alphanumeric", 3}, {"username", 4}, {"name", 5}};
template <>
struct FieldEnum<InputType> {
    static std::span<const EnumName> names() { return kInputTypeNames; }
};
template <>
struct FieldEnum<InputValidation> {
    static std::span<const EnumName> names() { return kInputValidationNames; }
};

// A text field. Touching it selects it (input focus), touching anything else deselects it; while selected it
// takes the typed text of each frame at its caret, Return submits (onSubmit, then the focus goes) and Tab moves the
// focus to the next shown field of the same screen (in layout order, round). The label shows the value, one '*' per
// UTF-16 unit for passwords, or the default text while the value is empty and the field not selected.
//
// Editing: a caret stands at the insertion point and blinks (kCaretBlinkSeconds shown, as long hidden, restarting
// at each edit or move). Left/Right move it by a character (a surrogate pair is one), Home/End to the ends, a
// touch in the text to the nearest character boundary; with Shift held, or by a drag, the caret moves and the text
// between it and where the selection began is selected and drawn under a tint. Typed text replaces the selection;
// Backspace and Delete remove the selection, else the character before or after the caret. The characterLimit
// holds for everything typed at once (a paste). Text wider than the label scrolls so that the caret stays in view.
// Layout keys: label, value, defaultText, characterLimit, inputType, validation, onChange, onSubmit.
class InputField : public Component, public PointerHandler {
    ENGINE_COMPONENT(InputField, Component)

public:
    Ref<Label> label;
    std::u16string defaultText;
    // In UTF-16 units; 0 means no limit.
    int characterLimit = 0;
    InputType inputType = InputType::Standard;
    InputValidation validation = InputValidation::None;
    assets::DelegateList onChange;
    assets::DelegateList onSubmit;

    // The field whose onChange or onSubmit list is running, else null.
    static InputField* current();

    const std::u16string& value() const { return value_; }
    // Cut to the limit; onChange runs when the value changed.
    void setValue(std::u16string_view v);

    bool isSelected() const;
    // False removes the focus from this field; true gives it the focus.
    void setSelected(bool on);
    void removeFocus() { setSelected(false); }

    // What the label shows now: the part of the text in view while it scrolls.
    std::u16string displayText() const;

    static constexpr double kCaretBlinkSeconds = 0.5;
    // The insertion point, and the other end of the selection (equal to it when nothing is selected), as UTF-16
    // indexes into value().
    std::size_t caret() const { return caret_; }
    std::size_t selectionAnchor() const { return anchor_; }
    bool hasSelection() const { return caret_ != anchor_; }
    // The caret at `index` (clamped, never inside a surrogate pair); with `extend` the selection grows to it.
    void moveCaret(std::size_t index, bool extend);
    // The first UTF-16 unit of the value in view.
    std::size_t scrollStart() const { return scroll_; }
    // The caret's and the selection's drawn rectangles this frame (children of the label); null before the field
    // was first selected.
    TextureWidget* caretWidget() const;
    TextureWidget* selectionWidget() const;

    void start() override;
    void update() override;
    void onDisable() override;
    void onPointerSelect(bool selected) override;
    void onPointerPress(bool pressed) override;
    void onPointerDrag(Vec2 delta) override;
    void onKeyboardInput(const Input& input) override;

private:
    // The typed character as the validation lets it through (0: refused), given the text so far.
    char16_t validate(const std::u16string& text, char16_t c) const;
    // Puts `typed` in place of the selection, at the caret, as the limit and the validation allow.
    void insert(std::u16string_view typed);
    void eraseSelection();
    void refreshLabel();
    void changed();
    InputField* nextField() const;
    // The shown text (value or stars), its glyph edges in label space and the scroll that keeps the caret in view.
    std::u16string shownValue() const;
    void layoutCaret();
    // The index nearest the current touch, or false when the touch is not on the field's plane.
    bool touchIndex(std::size_t& out) const;
    void restartBlink();
    bool caretShown() const;

    std::u16string value_;
    std::size_t caret_ = 0;
    std::size_t anchor_ = 0;
    std::size_t scroll_ = 0;
    double blinkFrom_ = 0.0;
    // The label's own markup setting, for the default text; the value itself is shown without markup.
    bool labelMarkup_ = false;
    Ref<TextureWidget> caretWidget_;
    Ref<TextureWidget> selectionWidget_;

    friend void engineDeclareFields_(const InputField*, detail::FieldSink&);
};

}  // namespace engine
