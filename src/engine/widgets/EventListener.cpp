/*
 * Looks up an object's EventListener or adds one, so repeated calls share it.
 */
#include "engine/widgets/EventListener.h"

#include "engine/scene/SceneObject.h"

namespace engine {

EventListener& EventListener::get(SceneObject& object) { return *object.getOrAddComponent<EventListener>(); }

}  // namespace engine
