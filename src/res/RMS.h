#pragma once

#include "app/ComponentSingleton.h"

// The resource manager. For now only what the frame-task manager needs; resource loading fills it in.
// Header-only until src/res/ has a library of its own.
class RMS : public ComponentSingleton<RMS> {
    ENGINE_COMPONENT(RMS, engine::Component)

public:
    // An asset-bundle load is under way; the unused-object clean-up does nothing while it is set.
    bool IsAbLoading = false;
};
