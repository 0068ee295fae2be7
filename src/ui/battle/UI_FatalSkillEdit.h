#pragma once

#include "app/ComponentSingleton.h"

// The timeline editor of the developer tools. Until the tools land it is only the object whose camera control its
// preview shakes.
class UI_FatalSkillEdit : public ComponentSingleton<UI_FatalSkillEdit> {
    ENGINE_COMPONENT(UI_FatalSkillEdit, engine::Component)
};
