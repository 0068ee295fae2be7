#include "engine/widgets/InputField.h"

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

InputField* g_currentInputField = nullptr;

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool isLower(char16_t c) { return c >= u'a' && c <= u'z'; }
bool isUpper(char16_t c) { return c >= u'A' && c <= u'Z'; }
bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Never let a cut split a surrogate pair.
std::size_t safeCut(const std::u16string& s, std::size_t n) {
    if (n >= s.size()) return s.size();
    if (n > 0 && isHighSurrogate(s[n - 1]) && isLowSurrogate(s[n])) --n;
    return n;
}

class CurrentScope {
public:
    explicit CurrentScope(InputField* f) : previous_(g_currentInputField) { g_currentInputField = f; }
    ~CurrentScope() { g_currentInputField = previous_; }

private:
    InputField* previous_;
};

}  // namespace

InputField* InputField::current() { return g_currentInputField; }

char16_t InputField::validate(const std::u16string& text, char16_t c) const {
    switch (validation) {
        case InputValidation::None: return c;
        case InputValidation::Integer:
            if (isDigit(c)) return c;
            return c == u'-' && text.empty() ? c : 0;
        case InputValidation::Float:
            if (isDigit(c)) return c;
            if (c == u'-' && text.empty()) return c;
            return c == u'.' && text.find(u'.') == std::u16string::npos ? c : 0;
        case InputValidation::Alphanumeric: return isDigit(c) || isLower(c) || isUpper(c) ? c : 0;
        case InputValidation::Username:
            if (isUpper(c)) return static_cast<char16_t>(c - u'A' + u'a');
            return isDigit(c) || isLower(c) || c == u'_' || c == u'-' ? c : 0;
        case InputValidation::Name: {
            // Letters, single spaces and apostrophes between them; each word starts upper case.
            const char16_t last = text.empty() ? u' ' : text.back();
            if (c == u' ' || c == u'\'') return !text.empty() && last != u' ' && last != u'\'' ? c : 0;
            if (isLower(c) || isUpper(c)) {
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
    std::u16string next(v);
    if (characterLimit > 0) next.resize(safeCut(next, static_cast<std::size_t>(characterLimit)));
    if (next == value_) {
        refreshLabel();
        return;
    }
    value_ = std::move(next);
    changed();
}

void InputField::changed() {
    refreshLabel();
    CurrentScope scope(this);
    onChange.execute(attached() ? &object() : nullptr);
}

void InputField::append(std::u16string_view typed) {
    std::u16string next = value_;
    for (char16_t c : typed) {
        // Line breaks submit rather than type; other control characters are dropped.
        if (c < 0x20 || c == 0x7F) continue;
        if (characterLimit > 0 && next.size() >= static_cast<std::size_t>(characterLimit)) break;
        if (isHighSurrogate(c) || isLowSurrogate(c)) {
            if (validation != InputValidation::None) continue;
            next.push_back(c);
            continue;
        }
        if (const char16_t ok = validate(next, c)) next.push_back(ok);
    }
    // A pair whose second half did not fit is not kept half.
    if (!next.empty() && isHighSurrogate(next.back())) next.pop_back();
    if (next == value_) return;
    value_ = std::move(next);
    changed();
}

bool InputField::isSelected() const { return attached() && widgets::eventSystem().selectedObject() == &object(); }

void InputField::setSelected(bool on) {
    if (!attached()) return;
    widgets::EventSystem& events = widgets::eventSystem();
    if (on) {
        events.setSelected(&object());
    } else if (events.selectedObject() == &object()) {
        events.setSelected(nullptr);
    }
    refreshLabel();
}

std::u16string InputField::displayText() const {
    if (value_.empty() && !isSelected()) return defaultText;
    if (inputType == InputType::Password) return std::u16string(value_.size(), u'*');
    return value_;
}

void InputField::refreshLabel() const {
    if (Label* l = label.get()) l->setText(displayText());
}

void InputField::start() {
    if (characterLimit > 0) value_.resize(safeCut(value_, static_cast<std::size_t>(characterLimit)));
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
        if (o->getComponent<Panel>()) screen = o;
    }
    std::vector<InputField*> fields = screen->getComponentsInChildren<InputField>();
    std::erase_if(fields, [this](const InputField* f) {
        const BoxCollider* box = f->object().getComponent<BoxCollider>();
        return f != this && (!f->isActiveAndEnabled() || (box && !box->isActiveAndEnabled()));
    });
    const auto at = std::find(fields.begin(), fields.end(), this);
    if (at == fields.end() || fields.size() < 2) return nullptr;
    return std::next(at) == fields.end() ? fields.front() : *std::next(at);
}

void InputField::onKeyboardInput(const Input& input) {
    Ref<InputField> self(this);
    if (input.keyDown(Key::Tab)) {
        if (InputField* next = nextField()) {
            next->setSelected(true);
            refreshLabel();
            return;
        }
    }
    const std::u16string& typed = input.typedText();
    const bool submitTyped = typed.find_first_of(u"\r\n") != std::u16string::npos;
    if (input.keyDown(Key::Backspace) && !value_.empty()) {
        std::size_t n = value_.size() - 1;
        if (n > 0 && isLowSurrogate(value_[n]) && isHighSurrogate(value_[n - 1])) --n;
        value_.resize(n);
        changed();
    }
    if (!self) return;
    append(typed);
    if (!self) return;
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
    sink.add<&InputField::value_>("value");
}
[[maybe_unused]] static const bool g_inputFieldFields = detail::registerFields<InputField>();

}  // namespace engine
