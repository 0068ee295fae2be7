#pragma once

#include "engine/Forward.h"
#include "engine/scene/Component.h"

#include <span>
#include <string>
#include <string_view>

// Labels whose layout text is a UI text id between two at signs ("@1203@") show that UI text. A scene that
// carries this component translates its active labels when the component is created; screens translate theirs
// through WidgetUtil::AutoTranslate when their layout has loaded.
class WidgetTranslateUtil : public engine::Component {
    ENGINE_COMPONENT(WidgetTranslateUtil, engine::Component)

public:
    // The UI text of a framed unsigned 32-bit decimal id (empty when the table lacks it); any other text as it is.
    static std::u16string Translate(std::u16string_view needTranslate);
    // Each label's text through Translate; null entries are skipped.
    static void TranslateLabel(std::span<engine::Label* const> labels);

protected:
    void awake() override;
};
