#pragma once

#include "engine/widgets/Widget.h"

#include <string>

namespace engine {

// A widget that shows a text.
class Label : public Widget {
    ENGINE_COMPONENT(Label, Widget)

public:
    std::u16string text;
};

}  // namespace engine
