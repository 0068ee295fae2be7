#pragma once

#include "engine/assets/DelegateList.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/widgets/PointerHandler.h"

#include <cstdint>
#include <string>

namespace engine {

class Label;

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
// takes the typed text of each frame, Backspace removes the last character, Return submits (onSubmit, then
// the focus goes) and Tab moves the focus to the next shown field of the same screen (in layout order, round). The
// label shows the value, one '*' per UTF-16 unit for passwords, or the default text while the value is empty and the
// field not selected. Layout keys: label, value, defaultText, characterLimit, inputType, validation, onChange,
// onSubmit.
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

    // What the label shows now.
    std::u16string displayText() const;

    void start() override;
    void onDisable() override;
    void onPointerSelect(bool selected) override;
    void onKeyboardInput(const Input& input) override;

private:
    // The typed character as the validation lets it through (0: refused), given the text so far.
    char16_t validate(const std::u16string& text, char16_t c) const;
    void append(std::u16string_view typed);
    void refreshLabel() const;
    void changed();
    InputField* nextField() const;

    std::u16string value_;

    friend void engineDeclareFields_(const InputField*, detail::FieldSink&);
};

}  // namespace engine
