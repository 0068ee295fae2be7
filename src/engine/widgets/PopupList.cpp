/*
 * Shows a list of texts as a drop-down and keeps the chosen text as its value. A click on the list
 * builds a child object with one row per item; a click on a row goes through select() to
 * setValue(), which updates the label and runs onChange, and then closes the drop-down. The open
 * list holds the input focus, and losing it to an object outside its subtree also closes it.
 */
#include "engine/widgets/PopupList.h"

#include "engine/physics/Collider.h"
#include "engine/scene/World.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/WidgetColliders.h"

#include <algorithm>

namespace engine {

namespace {

PopupList* g_currentPopupList = nullptr;

// One clickable item of an open drop-down.
class PopupItem : public Component, public PointerHandler {
    ENGINE_COMPONENT(PopupItem, Component)

public:
    Ref<PopupList> list;
    int index = 0;

    void onPointerClick() override {
        if (PopupList* l = list.get()) l->select(index);
    }
};

// Walks up the parents, so an object counts as inside itself. A null object gives false, which
// makes a cleared focus count as outside.
bool inside(const SceneObject* o, const SceneObject* root) {
    for (; o; o = o->parent()) {
        if (o == root) return true;
    }
    return false;
}

}  // namespace

PopupList* PopupList::current() { return g_currentPopupList; }

void PopupList::clear() {
    // The value stays as it was, so index() gives -1 until a matching item is added.
    items.clear();
    if (isOpen()) close();
}

void PopupList::addItem(std::u16string item) { items.push_back(std::move(item)); }

int PopupList::index() const {
    // Finds the first match: with items A, B, A, selecting position 2 gives index 0.
    const auto it = std::find(items.begin(), items.end(), value_);
    return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

void PopupList::showValue() const {
    if (Label* l = label.get()) l->setText(value_);
}

void PopupList::setValue(std::u16string v) {
    if (v == value_) return;
    value_ = std::move(v);
    showValue();
    // Saved and put back because a handler may set the value of another list, whose run would
    // otherwise leave current() wrong for the outer one.
    PopupList* previous = g_currentPopupList;
    g_currentPopupList = this;
    onChange.execute(attached() ? &object() : nullptr);
    g_currentPopupList = previous;
}

void PopupList::select(int i) {
    if (i < 0 || i >= static_cast<int>(items.size())) return;
    // An onChange handler may destroy this list, so close() runs only if the reference still
    // holds.
    Ref<PopupList> self(this);
    setValue(items[static_cast<std::size_t>(i)]);
    if (self) close();
}

void PopupList::open() {
    if (isOpen() || !isActiveAndEnabled()) return;
    SceneObject* drop = scene::createObject("DropDown", &object());
    drop->setLayer(object().layer());
    drop->transform().setLocalPosition(dropDownOffset);
    for (std::size_t i = 0; i < items.size(); ++i) {
        SceneObject* row = scene::createObject("Item" + std::to_string(i), drop);
        row->setLayer(object().layer());
        // Rows stack downwards: with itemHeight 40, row 2 sits at y = -80.
        row->transform().setLocalPosition({0.0f, -static_cast<float>(i) * static_cast<float>(itemHeight), 0.0f});
        auto* text = row->addComponent<Label>();
        text->setFontSize(fontSize);
        text->setOverflow(Overflow::ResizeFreely);
        text->setText(items[i]);
        // Comes after the font size, overflow and text, which decide the size the collider is
        // fitted to.
        widgets::fitColliderToWidget(*row);
        auto* item = row->addComponent<PopupItem>();
        item->list = this;
        item->index = static_cast<int>(i);
    }
    dropDown_ = drop;
    // Holding the focus, the list hears when a touch lands anywhere else.
    widgets::eventSystem().setSelected(&object());
}

void PopupList::close() {
    if (SceneObject* drop = dropDown_.get()) scene::destroy(drop);
    // Cleared at once, so isOpen() is false as soon as close() returns.
    dropDown_ = nullptr;
}

void PopupList::start() {
    // Assigned directly rather than through setValue(), so the default choice does not run
    // onChange.
    if (value_.empty() && !items.empty()) value_ = items.front();
    showValue();
}

void PopupList::onDisable() { close(); }

void PopupList::onPointerClick() {
    if (isOpen()) {
        close();
    } else {
        open();
    }
}

void PopupList::onPointerSelect(bool selected) {
    // The focus went somewhere outside the list and its drop-down.
    if (!selected && isOpen() && !inside(widgets::eventSystem().selectedObject(), &object())) close();
}

void engineDeclareFields_(const PopupList*, detail::FieldSink& sink) {
    sink.add<&PopupList::items>("items");
    sink.add<&PopupList::label>("label");
    sink.add<&PopupList::fontSize>("fontSize");
    sink.add<&PopupList::itemHeight>("itemHeight");
    sink.add<&PopupList::dropDownOffset>("dropDownOffset");
    sink.add<&PopupList::onChange>("onChange");
    sink.add<&PopupList::value_>("value");
}
[[maybe_unused]] static const bool g_popupFields = detail::registerFields<PopupList>();

}  // namespace engine
