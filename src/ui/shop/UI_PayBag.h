#pragma once

#include "data/GData.h"
#include "engine/Forward.h"
#include "engine/core/Ref.h"
#include "ui/kit/UISingleton.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The window of one timed offer: banner, price, purchases left, a running countdown and the items inside. Offers
// open one after another by themselves (GFunction::AutoOpenPayBag); each window's destruction opens the next.
class UI_PayBag : public UISingleton<UI_PayBag> {
    ENGINE_COMPONENT(UI_PayBag, engine::Component)

public:
    static constexpr int OPEN_PAYBAG_COUNT = 4;

    // Shows that offer. Every opening counts, a manual one too, so that the automatic openings go on after it.
    static void OpenPayBag(std::uint8_t paybagId);
    void B_Buy(engine::SceneObject* = nullptr);
    void B_Close(engine::SceneObject* = nullptr);

    std::uint8_t mPayBagID = 0;
    std::u16string mPayBagPid;
    bool mIsLoadComplete = false;
    // The reward slots of each group, by the count of rewards the group lays out.
    std::map<int, std::vector<engine::Ref<engine::SceneObject>>> mRewardList;
    // The group the rewards were shown in, and how many (0 when none).
    int ShownGroup() const { return mShownGroup; }
    // "H:MM:SS:mmm" of `leftMs` written into `buffer`: the countdown changes every frame, so it is written without
    // allocating.
    static std::u16string_view CountdownText(std::array<char16_t, 24>& buffer, std::int64_t leftMs);

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void onDestroy() override;
    void update() override;

private:
    void InitUI();
    void SetReward();
    void ClearReference();
    void UpdateTime();

    engine::Ref<engine::TextureWidget> mBackBanner;
    engine::Ref<engine::SceneObject> mBuyButton, mCloseButton;
    engine::Ref<engine::Label> mPrice, mTime, mBuyCount;
    int mShownGroup = 0;
    // The milliseconds the countdown shows (-1: nothing written since the window showed), and its text.
    std::int64_t mShownMs = -1;
    std::array<char16_t, 24> mTimeText{};
};
