#pragma once

#include "engine/assets/DelegateList.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/widgets/PointerHandler.h"

#include <string>
#include <vector>

namespace engine {

class Label;

// A list of texts that drops down under its object when clicked. The drop-down is a generated child "DropDown"
// (placed at dropDownOffset each time it opens) holding one clickable label per item, "Item0", "Item1", ...;
// clicking one selects it and closes the list, touching anything else closes it. Layout keys: items, value,
// label, fontSize, itemHeight, dropDownOffset, onChange.
class PopupList : public Component, public PointerHandler {
    ENGINE_COMPONENT(PopupList, Component)

public:
    std::vector<std::u16string> items;
    // Shows the value when set.
    Ref<Label> label;
    int fontSize = 24;
    int itemHeight = 40;
    Vec3 dropDownOffset;
    assets::DelegateList onChange;

    // The list whose onChange list is running, else null.
    static PopupList* current();

    void clear();
    void addItem(std::u16string item);

    const std::u16string& value() const { return value_; }
    // onChange runs when the value changed.
    void setValue(std::u16string v);
    // The value's position in items, or -1.
    int index() const;
    // An index outside items is ignored. Closes the list.
    void select(int i);

    void open();
    void close();
    bool isOpen() const { return static_cast<bool>(dropDown_); }
    SceneObject* dropDown() const { return dropDown_.get(); }

    void start() override;
    void onDisable() override;
    void onPointerClick() override;
    void onPointerSelect(bool selected) override;

private:
    void showValue() const;

    std::u16string value_;
    Ref<SceneObject> dropDown_;

    friend void engineDeclareFields_(const PopupList*, detail::FieldSink&);
};

}  // namespace engine
