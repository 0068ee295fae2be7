#pragma once

#include "data/TCommItemData.h"
#include "data/TOfferReplies.h"
#include "engine/Forward.h"
#include "engine/core/Ref.h"
#include "ui/kit/Forward.h"
#include "ui/kit/ReplyFollow.h"
#include "ui/kit/UISingleton.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class Com_TextMove;
// The first-purchase rewards: four tiers of up to four items, the tier the player may claim with its claim button,
// the count of players who bought and a scrolling line of their names, all sent by the server with (14, 9).
class UI_FirstCharge : public UISingleton<UI_FirstCharge> {
    ENGINE_COMPONENT(UI_FirstCharge, engine::Component)

public:
    static constexpr std::size_t REWARD_NUM = 4;
    static constexpr float CLICK_INTERVAL = 0.5f;

    // The claim's answer: byte result; 0 lists what was claimed and refreshes home, anything else is refused. The
    // handler has marked the reward taken by then.
    void ReceiveGetReward(std::uint8_t result);
    // The reward tiers, the number of buyers and the latest buyers; shows the screen.
    void ReceiveRewardList(TFirstChargeList list);
    void Refresh();
    void BtnGetRewardClick(engine::SceneObject* = nullptr);
    void BtnCloseClick(engine::SceneObject* = nullptr);
    // The home's first-purchase button calls it; the window opens only when the server sends (14, 9), which no
    // request asks for.
    static void OpenUI() { engine::log(engine::LogLevel::Info, "UI_FirstCharge", "OpenUI"); }

    // The tiers as the last message sent them, each cut to four items.
    std::vector<std::vector<TCommItemData>> mRewardTiers;
    // Row = tier (0 for tier 1), column = item; cells no message named keep what they held.
    std::array<std::array<TCommItemData, REWARD_NUM>, REWARD_NUM> mRewardDataAy{};
    std::int32_t mBuyerCount = 0;
    std::u16string mBroadcastStr;
    float mClickTime = 0.0f;

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void update() override;

private:
    void SetUI();
    static void FillSlot(engine::SceneObject* slot, const TCommItemData& item);

    std::array<std::array<engine::Ref<engine::SceneObject>, REWARD_NUM>, REWARD_NUM> mRewardObjAy{};
    std::array<engine::Ref<engine::SceneObject>, REWARD_NUM> mAvilableRewardObjAy{};
    engine::Ref<engine::SceneObject> mFlame1, mFlame2;
    engine::Ref<engine::Label> mLblPlayerNum;
    engine::Ref<Com_TextMove> mLblBroadcom;
    ReplyFollow<UI_FirstCharge, TFirstPurchaseChanged> mChangedFollow{
        this, [](UI_FirstCharge& s, const TFirstPurchaseChanged&) { s.Refresh(); }, EFollowWhen::Shown};
    ReplyFollow<UI_FirstCharge, TFirstChargeClaim> mClaimFollow{
        this, [](UI_FirstCharge& s, const TFirstChargeClaim& claim) { s.ReceiveGetReward(claim.result); }};
};
