/*
 * Looks up a component's object and transform once and answers from the cached references until
 * those turn null.
 */
#include "app/ComponentEx.h"

engine::SceneObject& ComponentEx::sceneObject() const {
    if (engine::SceneObject* cached = cachedSceneObject.get()) return *cached;
    engine::SceneObject& fetched = object();
    cachedSceneObject = &fetched;
    return fetched;
}

engine::Transform& ComponentEx::transform() const {
    if (engine::Transform* cached = cachedTransform.get()) return *cached;
    // The qualified call reaches the base version; unqualified, this method would call itself
    // forever.
    engine::Transform& fetched = engine::Component::transform();
    cachedTransform = &fetched;
    return fetched;
}
