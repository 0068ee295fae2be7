#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/PointerHandler.h"

#include <functional>

// Long press on a widget: onLongClick once when the press is held mOnLongClick_Duration seconds, and
// onLongClick_Continued again and again while it is held (first after 1 second, then every 0.1 second, numbered
// 1, 2, 3, ...). Moving the pointer more than ErrorValue from the press breaks the hold. Times are real time, so a
// paused game still repeats. A hold that fired ends without the toolkit's click.
class Com_LongClick : public engine::Component, public engine::PointerHandler {
    ENGINE_COMPONENT(Com_LongClick, engine::Component)

public:
    using TouchFunction = std::function<void(engine::SceneObject*)>;
    using TouchFunction2 = std::function<void(engine::SceneObject*, int)>;

    float mOnLongClick_Duration = 0.3f;
    float _onLongClick_Continued_Duration = 0.5f;
    float _onLongClick_Continued_Again_Duration = 0.1f;
    float ATime = 0.0f;
    bool Run_onLongClick = false;
    bool Run_onLongClick_Continued = false;
    bool mCheck_FuncTrue = false;
    engine::Vec3 Pos;
    int onLongClick_Continued_Count = 0;
    int ErrorValue = 10;
    bool mIsEnable = true;
    TouchFunction onLongClick;
    TouchFunction2 onLongClick_Continued;

    void SetErrorValue(int value) { ErrorValue = value; }
    void SetOnLongClick_Duration(float seconds) { mOnLongClick_Duration = seconds; }
    bool IsEnable() const { return mIsEnable; }
    void IsEnable(bool on) { mIsEnable = on; }
    // The long click has fired since the last press: click handlers that must not act after a long press ask this.
    bool mCheckSuccess() const { return mCheck_FuncTrue; }

    void onPointerPress(bool pressed) override;

protected:
    void update() override;

private:
    static float RealNow();
    bool PointerMoved() const;
    // A call fired during this touch: its release must not click.
    bool mSuppressClick = false;
};

// The way screens reach an object's long press: one component per object, added on first use, so two screens
// wiring the same object share its hold state instead of firing twice.
class G_EventLongClick {
public:
    static Com_LongClick* Get(engine::SceneObject& object) {
        if (auto* existing = object.getComponent<Com_LongClick>()) return existing;
        return object.addComponent<Com_LongClick>();
    }
};
