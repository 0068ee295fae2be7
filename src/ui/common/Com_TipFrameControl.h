#pragma once

#include "engine/Forward.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <functional>
#include <string>

// A tip frame of a layout: a title, a content text and a confirm button ("Title", "Content", "YesButton") that
// hides the frame.
class Com_TipFrameControl : public engine::Component {
    ENGINE_COMPONENT(Com_TipFrameControl, engine::Component)

public:
    using Finish = std::function<void(engine::SceneObject*)>;

    engine::Ref<engine::Label> _Title;
    engine::Ref<engine::Label> _Content;
    engine::Ref<engine::SceneObject> YesButton;
    Finish onFinish;
    bool SetReady = false;

    void SetData(const std::u16string& title, const std::u16string& content);
    // Titled "Tip".
    void SetData(const std::u16string& content);
    // The button runs onFinish with the frame's object before hiding it. The flag is not read.
    Com_TipFrameControl* SetData(const std::u16string& title, const std::u16string& content, bool withFinish);

protected:
    void update() override;

private:
    void Bind();
    void SetTexts(const std::u16string& title, const std::u16string& content);
    void OnYes(bool runFinish);
};
