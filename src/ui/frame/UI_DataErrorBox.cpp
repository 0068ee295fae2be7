/*
 * Builds a small modal box from engine widgets alone and runs one of two handed-in actions when a
 * button is pressed. Show logs the cause, makes sure the widgets exist, stores both actions and
 * activates the root; Build does its work once, and later showings reuse the same objects. A click
 * reaches PressButton, which hides the box, empties both stored actions and then runs the chosen
 * one. The state is mRoot, whose active flag says whether the box is up, and the two actions,
 * which last from Show until a press.
 */
#include "ui/frame/UI_DataErrorBox.h"

#include "engine/assets/AssetRef.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/widgets/EventListener.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/TextureWidget.h"
#include "engine/widgets/WidgetColliders.h"
#include "ui/kit/WidgetUtil.h"

#include <utility>

namespace UI_DataErrorBox_cpp {

// Above every screen's panel, the message box's and the tutorial's included.
constexpr int kPanelDepth = 5000;

// A new object stays on its parent's layer, so the UI layer that Build sets on the owner reaches
// every object of the box.
engine::SceneObject* Child(engine::SceneObject& parent, std::string name, engine::Vec3 at) {
    engine::SceneObject* child = engine::scene::createObject(std::move(name), &parent);
    child->setLayer(parent.layer());
    child->transform().setLocalPosition(at);
    return child;
}

// A plain quad of one colour: the engine's white texture tinted.
void Quad(engine::SceneObject& object, int width, int height, engine::Color color, int depth) {
    auto* quad = object.addComponent<engine::TextureWidget>();
    quad->mainTexture = engine::AssetRef<engine::render::Texture2D>::make("white", engine::render::Texture2D::white());
    quad->setSize(width, height);
    quad->setColor(color);
    quad->setDepth(depth);
    quad->fieldsChanged();
}

// ShrinkContent makes a text that is too big for width by height smaller instead of letting it run
// over the edge.
engine::Label* Text(engine::SceneObject& object, std::u16string_view text, int fontSize, int width, int height,
                    int depth) {
    auto* label = object.addComponent<engine::Label>();
    label->setFontSize(fontSize);
    label->setOverflow(engine::Overflow::ShrinkContent);
    label->setAlignment(engine::TextAlignment::Center);
    label->setSize(width, height);
    label->setDepth(depth);
    label->setText(std::u16string(text));
    return label;
}

}  // namespace UI_DataErrorBox_cpp

void UI_DataErrorBox::Init() { WidgetUtil::InitUISceneObject(&object()); }

void UI_DataErrorBox::Build() {
    // mRoot doubles as the "already built" mark, so a second Show adds no second set of widgets.
    if (mRoot) return;
    object().setLayer(engine::scene::layerFromName("UI"));
    engine::SceneObject* root = UI_DataErrorBox_cpp::Child(object(), "DataErrorBox", {0.0f, 0.0f, 0.0f});
    root->addComponent<engine::Panel>()->setDepth(UI_DataErrorBox_cpp::kPanelDepth);
    // The mask over the whole canvas takes every touch that misses the box.
    engine::SceneObject* mask = UI_DataErrorBox_cpp::Child(*root, "Mask", {0.0f, 0.0f, 0.0f});
    UI_DataErrorBox_cpp::Quad(*mask, 1440, 2560, engine::Color(0.0f, 0.0f, 0.0f, 0.7f), 0);
    engine::widgets::fitColliderToWidget(*mask);
    engine::SceneObject* frame = UI_DataErrorBox_cpp::Child(*root, "Frame", {0.0f, 0.0f, 0.0f});
    // Frame is 620 by 380 and Back 608 by 368 on the same centre, so a rim of 6 units of the
    // lighter colour shows on each side.
    UI_DataErrorBox_cpp::Quad(*frame, 620, 380, engine::Color(0.75f, 0.75f, 0.8f, 1.0f), 1);
    engine::SceneObject* back = UI_DataErrorBox_cpp::Child(*root, "Back", {0.0f, 0.0f, 0.0f});
    UI_DataErrorBox_cpp::Quad(*back, 608, 368, engine::Color(0.12f, 0.13f, 0.18f, 1.0f), 2);
    engine::SceneObject* message = UI_DataErrorBox_cpp::Child(*root, "Message", {0.0f, 60.0f, 0.0f});
    mLblMsg = UI_DataErrorBox_cpp::Text(*message, kMessage, 32, 540, 160, 3);

    // The click handlers hold this Ref and ask it for the box at each click; when it gives null,
    // the click does nothing.
    const engine::Ref<UI_DataErrorBox> self(this);
    const auto button = [&](std::string name, float x, std::u16string_view caption, EButton which,
                            engine::Ref<engine::Label>& label) {
        // At 220 wide, the buttons centred on -140 and 140 span -250 to -30 and 30 to 250, which
        // leaves 60 units between them.
        engine::SceneObject* obj = UI_DataErrorBox_cpp::Child(*root, std::move(name), {x, -100.0f, 0.0f});
        UI_DataErrorBox_cpp::Quad(*obj, 220, 84, engine::Color(0.25f, 0.42f, 0.7f, 1.0f), 3);
        engine::widgets::fitColliderToWidget(*obj);
        engine::SceneObject* text = UI_DataErrorBox_cpp::Child(*obj, "Label", {0.0f, 0.0f, 0.0f});
        label = UI_DataErrorBox_cpp::Text(*text, caption, 32, 200, 70, 4);
        engine::EventListener::get(*obj).onClick = [self, which](engine::SceneObject*) {
            if (UI_DataErrorBox* box = self.get()) box->PressButton(which);
        };
        return engine::Ref<engine::SceneObject>(obj);
    };
    mBtnQuit = button("BtnQuit", -140.0f, kQuit, EButton::Quit, mLblQuit);
    mBtnRetry = button("BtnRetry", 140.0f, kRetry, EButton::Retry, mLblRetry);
    mRoot = root;
}

void UI_DataErrorBox::Show(std::string_view unread, std::function<void()> retry, std::function<void()> quit) {
    engine::logf(engine::LogLevel::Error, typeName(), "the game data could not be read: {}", unread);
    // This has to come before mRoot is used below, since mRoot is empty until the first build.
    Build();
    mRetry = std::move(retry);
    mQuit = std::move(quit);
    mRoot->setActive(true);
    engine::log(engine::LogLevel::Info, typeName(), "shown");
}

bool UI_DataErrorBox::IsShown() const { return mRoot && mRoot->activeSelf(); }

void UI_DataErrorBox::Hide() {
    if (mRoot) mRoot->setActive(false);
}

bool UI_DataErrorBox::PressButton(EButton button) {
    // A press on a hidden box is refused, so a second press after the first one cannot run an
    // action again.
    if (!IsShown()) return false;
    // Hiding comes before the action runs; the other way round, a box shown again by the action
    // would be closed at once.
    Hide();
    // Taken out first: the action may show the box again with actions of its own.
    std::function<void()> action = std::move(button == EButton::Retry ? mRetry : mQuit);
    // Both are emptied, the one not chosen too, so whatever it captured is released and nothing is
    // left over for a later showing.
    mRetry = nullptr;
    mQuit = nullptr;
    engine::log(engine::LogLevel::Info, typeName(), button == EButton::Retry ? "retry" : "quit");
    if (action) action();
    return true;
}

std::u16string UI_DataErrorBox::MessageText() const { return mLblMsg ? mLblMsg->text() : std::u16string(); }

std::u16string UI_DataErrorBox::ButtonText(EButton button) const {
    const engine::Label* label = (button == EButton::Retry ? mLblRetry : mLblQuit).get();
    return label ? label->text() : std::u16string();
}

engine::SceneObject* UI_DataErrorBox::ButtonObject(EButton button) const {
    return (button == EButton::Retry ? mBtnRetry : mBtnQuit).get();
}
