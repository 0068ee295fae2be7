#pragma once

#include "app/ComponentSingleton.h"
#include "engine/core/Math.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace engine::render {
class Texture2D;
}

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

// The full-screen transition, painted in the screen overlay over everything: fades, venetian blinds and curtains
// that move a fade value between clear (0) and fully covered (1) over a given time, then call back. An "Out" kind
// leaves the screen covered until another transition lowers the cover. Its object outlives scene loads and is not
// a screen, so clearing the screens leaves it alone.
class CameraEff : public ComponentSingleton<CameraEff> {
    ENGINE_COMPONENT(CameraEff, engine::Component)

public:
    // Strips stepped; the blinds draw the first kBlindStrips of them.
    static constexpr int kStripCount = 16;
    static constexpr int kBlindStrips = 10;

    CameraEff() = default;
    CameraEff(const CameraEff&) = delete;
    CameraEff& operator=(const CameraEff&) = delete;

    // A black transition. effTime <= 0 means 1 s. The callback (may be empty) runs in the frame the transition
    // ends, and again at the end of a later start that keeps the callbacks. A start replaces a running transition
    // at once, and the callback it brings replaces the old one, which is then never called.
    void StartEff(ENewCamEffect effType, float effTime, std::function<void()> endFunc);
    void StartEff(ENewCamEffect effType, float effTime, std::function<void(std::int32_t)> endFunc,
                  std::int32_t funcPra);
    void StartEff(ENewCamEffect effType, float effTime, std::function<void(std::int32_t, std::int32_t)> endFunc,
                  std::int32_t funcPra1, std::int32_t funcPra2);
    // In rectClr (its alpha is not used); endFunc gets funcPra.
    void StartEffWithColor(ENewCamEffect effType, float effTime, engine::Color rectClr,
                           std::function<void(std::int32_t)> endFunc, std::int32_t funcPra);
    // Keeps the colour and the callbacks of the previous start.
    void StartEff(ENewCamEffect effType, float effTime);

    // A transition runs, or the cover is still up (a finished "Out" keeps it true).
    bool IsEffing() const { return mIsStart || mFadeValue > 0.0f; }
    // The picture is fully covered.
    bool IsNoScreen() const { return mFadeValue >= 1.0f; }
    void InitOut();
    void InitIn();
    // The 1 x 1 texture every rectangle is painted with, made on first use.
    const engine::render::Texture2D* WhiteTex();

    float Cover() const { return mFadeValue; }
    ENewCamEffect Effect() const { return mEffType; }
    engine::Color RectColor() const { return mEffColor; }
    bool IsRunning() const { return mIsStart; }
    // Strip i's value (0 to 1); 0 outside the strips.
    float StripValue(int i) const;
    // The covered area in screen pixels (origin bottom left): one pixel past the 2D UI camera's viewport.
    engine::Rect CoverArea();

    // Out kinds cover the screen, In kinds uncover it.
    static bool IsOutEffect(ENewCamEffect effType);
    static bool IsInEffect(ENewCamEffect effType);

protected:
    void Init() override;
    void update() override;
    void onOverlay() override;

private:
    void Begin(ENewCamEffect effType, float effTime);
    void StepStrips(float delta);
    void CallEnd();
    void DrawRect(float left, float width, const engine::Color& color);

    float mNowTime = 0.0f;
    float mEffTime = 1.0f;
    ENewCamEffect mEffType = ENewCamEffect::None;
    engine::Color mWhiteColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color mBlackColor{0.0f, 0.0f, 0.0f, 1.0f};
    engine::Color mEffColor{0.0f, 0.0f, 0.0f, 1.0f};
    std::shared_ptr<engine::render::Texture2D> mWhiteTex;
    bool mIsStart = false;
    bool mIsUpdateEffValAy = false;
    float mFadeValue = 0.0f;
    float mFadeTo = 1.0f;
    float mFadeFrom = 0.0f;
    float mGap = 0.0f;
    engine::Rect mOffset{};
    bool mHasOffset = false;
    std::array<float, kStripCount> mEffTimeAy{};
    std::array<float, kStripCount> mEffValAy{};
    float mGapTime = 0.0f;
    float mNowGapTime = 0.0f;
    std::int32_t mCountFrom = 0;
    std::int32_t mCountTo = 0;
    std::uint8_t mEndFuncType = 0;
    std::function<void()> mFuncEndFade;
    std::function<void(std::int32_t)> mFuncEndFade1;
    std::function<void(std::int32_t, std::int32_t)> mFuncEndFade2;
    std::int32_t mPra1 = 0;
    std::int32_t mPra2 = 0;
};
