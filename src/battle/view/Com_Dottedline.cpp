/*
 * Stretches and turns a sprite from its object to the pointer. update measures the distance in
 * world units, converts it to the sprite's length and hands it to ApplyLength; SetStartPos and
 * SetStartLocalPos set the length back to 0 and move the object.
 */
#include "battle/view/Com_Dottedline.h"
#include "battle/BattleScreenCalls.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/widgets/Sprite.h"

#include <algorithm>

void Com_Dottedline::FindSprite() {
    // A failed look-up leaves SetReady false, so a later call tries again.
    if (SetReady) return;
    ThisSprite = object().getComponent<engine::Sprite>();
    SetReady = static_cast<bool>(ThisSprite);
}

void Com_Dottedline::start() { FindSprite(); }

// The sprite runs from the object's own point to the right, centred on it in height.
void Com_Dottedline::ApplyLength() {
    engine::Sprite* sprite = ThisSprite.get();
    if (!sprite) return;
    const engine::Vec3 local = transform().localPosition();
    const auto height = static_cast<float>(sprite->height());
    sprite->setRect(local.x, local.y - height / 2.0f, Lengh, height);
}

void Com_Dottedline::update() {
    if (!SetReady) return;
    const engine::Camera* camera = BattleScreenCalls::MainCamera();
    // Without a battle camera the line keeps its last length and direction.
    if (!camera) return;
    const engine::Vec2 pointer = engine::input().pointerPosition();
    MousePos = camera->screenToWorldPoint({pointer.x, pointer.y, 0.0f});
    MousePos.z = 0.0f;
    MPos = transform().position();
    MPos.z = 0.0f;
    const float scale = camera->transform().lossyScale().x;
    const float distance = engine::Vec3::distance(MousePos, MPos);
    // The camera's scale is divided out: a distance of 300 at scale 0.5 gives a length of 600. A
    // scale of 0 gives kMaxLength instead of a division by zero.
    Lengh = std::min(scale != 0.0f ? distance / scale : kMaxLength, kMaxLength);
    ApplyLength();
    // With the pointer exactly on the start point there is no direction to turn to, so the old one
    // stays.
    if (distance > 0.0f) transform().setRight(MousePos - MPos);
}

void Com_Dottedline::SetStartPos(const engine::Vec3& StartPos) {
    // This can be called before start has run, so the sprite is looked up here as well.
    FindSprite();
    Lengh = 0.0f;
    ApplyLength();
    transform().setPosition(StartPos);
}

void Com_Dottedline::SetStartLocalPos(const engine::Vec3& StartLocalPos) {
    FindSprite();
    Lengh = 0.0f;
    ApplyLength();
    transform().setLocalPosition(StartLocalPos);
}
