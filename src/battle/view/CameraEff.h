#pragma once

#include "app/ComponentSingleton.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <functional>

enum class ENewCamEffect : std::int32_t {
    None = 0,
    FadeOut = 1,
    FadeIn = 2,
    VenetianBlindOut = 3,
    VenetianBlindIn = 4,
    SimpleBlackOut = 5,
    SimpleBlackIn = 6,
    SquareOut = 7,
    SquareIn = 8
};

// The full-screen transition: a cover of one colour that moves between clear (0) and fully covered (1). Its
// object outlives scene loads and is not a screen, so clearing the screens leaves it alone.
class CameraEff : public ComponentSingleton<CameraEff> {
    ENGINE_COMPONENT(CameraEff, engine::Component)

public:
    CameraEff() = default;
    CameraEff(const CameraEff&) = delete;
    CameraEff& operator=(const CameraEff&) = delete;

    // A black transition. effTime <= 0 means 1 s; endFunc (may be empty) runs once, in the frame the cover
    // reaches its end. A running transition is replaced and its callback dropped.
    void StartEff(ENewCamEffect effType, float effTime, std::function<void()> endFunc);
    // The same in rectClr; endFunc (may be empty) gets funcPra.
    void StartEffWithColor(ENewCamEffect effType, float effTime, engine::Color rectClr,
                           std::function<void(std::int32_t)> endFunc, std::int32_t funcPra);

    // The screen is fully covered: the cover has reached 1 and nothing has lowered it since.
    bool IsNoScreen() const { return mCover >= 1.0f; }

    float Cover() const { return mCover; }
    ENewCamEffect Effect() const { return mEffect; }
    engine::Color RectColor() const { return mRectColor; }
    // A transition is under way.
    bool IsRunning() const { return mRunning; }

    // Out kinds cover the screen, In kinds uncover it.
    static bool IsOutEffect(ENewCamEffect effType);
    static bool IsInEffect(ENewCamEffect effType);

protected:
    void Init() override;
    void update() override;

private:
    void Begin(ENewCamEffect effType, float effTime, engine::Color rectClr, std::function<void()> endFunc);

    ENewCamEffect mEffect = ENewCamEffect::None;
    float mEffTime = 1.0f;
    float mCover = 0.0f;
    bool mRunning = false;
    engine::Color mRectColor{0.0f, 0.0f, 0.0f, 1.0f};
    std::function<void()> mEndFunc;
};
