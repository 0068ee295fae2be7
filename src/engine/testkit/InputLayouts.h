#pragma once

#include "engine/testkit/LayoutBuilder.h"

#include <string>
#include <vector>

// Layout-builder helpers for the pointer-driven components, writing the same keys as hand-written layouts.
namespace engine::testkit {

// A flat box collider of w x h around its object's origin.
LayoutComponent boxCollider(float width, float height);
// A button whose click calls `method` on `target` ("~Type", a path, or "" for itself) with the button's object.
LayoutComponent button(std::string target = {}, std::string method = {});
LayoutComponent eventTrigger();
// movement: "horizontal", "vertical", "unrestricted"; dragEffect: "none", "spring", "momentumAndSpring".
LayoutComponent scrollView(std::string movement = "vertical", std::string dragEffect = "momentumAndSpring");
LayoutComponent dragScrollView();
LayoutComponent centerOnChild(float springStrength = 8.0f);
LayoutComponent toggle(int group = 0, bool value = false);
LayoutComponent slider(float value = 1.0f, int numberOfSteps = 0);
LayoutComponent progressBar(float value = 1.0f);
LayoutComponent inputField(std::string labelPath, int characterLimit = 0);
LayoutComponent popupList(std::vector<std::string> items);

}  // namespace engine::testkit
