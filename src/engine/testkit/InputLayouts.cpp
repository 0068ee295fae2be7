/*
 * Builds layout components by chaining setters on component(type). Each call returns a fresh value
 * that the caller can extend before adding it to an object. Strings and numbers are passed on as
 * given, with no check against the values listed in the header.
 */
#include "engine/testkit/InputLayouts.h"

namespace engine::testkit {

LayoutComponent boxCollider(float width, float height) {
    return component("BoxCollider").vec("size", Vec3{width, height, 0.0f});
}

LayoutComponent button(std::string target, std::string method) {
    LayoutComponent c = component("Button");
    // Without a method the target is ignored and no onClick key is written. With one, "self" goes
    // along as the delegate's argument.
    if (!method.empty()) c.delegate("onClick", std::move(target), std::move(method), "self");
    return c;
}

LayoutComponent eventTrigger() { return component("EventTrigger"); }

LayoutComponent scrollView(std::string movement, std::string dragEffect) {
    return component("ScrollView").set("movement", std::move(movement)).set("dragEffect", std::move(dragEffect));
}

LayoutComponent dragScrollView() { return component("DragScrollView"); }

LayoutComponent centerOnChild(float springStrength) {
    return component("CenterOnChild").set("springStrength", springStrength);
}

LayoutComponent toggle(int group, bool value) { return component("Toggle").set("group", group).set("value", value); }

LayoutComponent slider(float value, int numberOfSteps) {
    return component("Slider").set("value", value).set("numberOfSteps", numberOfSteps);
}

LayoutComponent progressBar(float value) { return component("ProgressBar").set("value", value); }

LayoutComponent inputField(std::string labelPath, int characterLimit) {
    return component("InputField").ref("label", std::move(labelPath), "Label").set("characterLimit", characterLimit);
}

LayoutComponent popupList(std::vector<std::string> items) { return component("PopupList").set("items", items); }

}  // namespace engine::testkit
