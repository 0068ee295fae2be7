#pragma once

#include "app/ComponentSingleton.h"

// The receiver object of the iOS plug-in messages; it has no behaviour of its own.
class Com_IOSMsgListener : public ComponentSingleton<Com_IOSMsgListener> {
    ENGINE_COMPONENT(Com_IOSMsgListener, engine::Component)
};
