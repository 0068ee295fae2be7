#pragma once

#include "engine/assets/DelegateList.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/widgets/PointerHandler.h"
#include "engine/widgets/Widget.h"

namespace engine {

// An on/off switch. Toggles that share a group number other than 0 are exclusive: switching one on switches the
// others off, and clicking the one that is on leaves it on. The active sprite shows the state by its alpha.
// Layout keys: value, group, activeSprite, onChange.
class Toggle : public Component, public PointerHandler {
    ENGINE_COMPONENT(Toggle, Component)

public:
    int group = 0;
    Ref<Widget> activeSprite;
    assets::DelegateList onChange;

    // The toggle whose onChange list is running, else null.
    static Toggle* current();

    bool value() const { return value_; }
    // Setting the value it already has does nothing and raises no event.
    void setValue(bool on);

    void start() override;
    void onPointerClick() override;

private:
    void show() const;

    bool value_ = false;

    friend void engineDeclareFields_(const Toggle*, detail::FieldSink&);
};

}  // namespace engine
