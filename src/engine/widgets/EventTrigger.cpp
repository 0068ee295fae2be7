/*
 * Forwards each pointer event to its matching delegate list, with the trigger's own object as
 * argument; press and release arrive through one method, split by its flag.
 */
#include "engine/widgets/EventTrigger.h"

#include "engine/scene/SceneObject.h"

namespace engine {

void EventTrigger::onPointerPress(bool pressed) { (pressed ? onPress : onRelease).execute(&object()); }

void EventTrigger::onPointerClick() { onClick.execute(&object()); }

void EventTrigger::onPointerDoubleClick() { onDoubleClick.execute(&object()); }

void EventTrigger::onPointerLongPress() { onLongPress.execute(&object()); }

ENGINE_FIELDS(EventTrigger, onClick, onLongPress, onPress, onRelease, onDoubleClick)

}  // namespace engine
