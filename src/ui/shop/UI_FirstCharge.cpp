#include "ui/shop/UI_FirstCharge.h"

#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/home/UI_Home.h"

namespace {

constexpr std::size_t FIRST_CHARGE_REWARD_NUM = 4;

}  // namespace

void UI_FirstCharge::ReceiveGetReward(PacketData& aMsg) {
    const auto result = aMsg.Get<std::uint8_t>();
    if (aMsg.HasReadError()) {
        engine::log(engine::LogLevel::Error, "UI_FirstCharge", "the first-purchase claim answer is cut short; dropped");
        return;
    }
    if (result != 0) {
        UI_MsgBox::Inst()->ShowOneBtnMsg(60083, nullptr, {});
        return;
    }
    GFunction::SetBit0_7(GData::mRoleData.playerFlag2, 6, 1);
    UI_MsgBox::Inst()->ShowOneBtnMsg(60007, [](const std::vector<std::int32_t>&) { CloseAndDestroy(); }, {});
    if (UI_Home::ExistAndVisible()) {
        UI_Home::Inst()->UpdateFirstCharge();
        UI_Home::Inst()->UpdateRightIconPosition();
    }
}

void UI_FirstCharge::ReceiveRewardList(PacketData& aMsg) {
    // The screen has room for four tiers of four; what lies beyond is read past.
    std::vector<std::vector<TCommItemData>> tiers;
    const auto tierCount = aMsg.Get<std::uint8_t>();
    for (int t = 0; t < tierCount && !aMsg.HasReadError(); ++t) {
        std::vector<TCommItemData> tier;
        const auto itemCount = aMsg.Get<std::uint8_t>();
        for (int i = 0; i < itemCount && !aMsg.HasReadError(); ++i) {
            const auto item = aMsg.Get<TCommItemData>();
            if (static_cast<std::size_t>(i) < FIRST_CHARGE_REWARD_NUM) tier.push_back(item);
        }
        if (static_cast<std::size_t>(t) < FIRST_CHARGE_REWARD_NUM) tiers.push_back(std::move(tier));
    }
    const auto buyers = aMsg.Get<std::int32_t>();
    std::vector<std::pair<std::uint32_t, std::u16string>> names;
    const auto nameCount = aMsg.Get<std::uint8_t>();
    for (int i = 0; i < nameCount && !aMsg.HasReadError(); ++i) {
        const auto id = aMsg.Get<std::uint32_t>();
        names.emplace_back(id, aMsg.Get<std::u16string>());
    }
    if (aMsg.HasReadError()) {
        engine::log(engine::LogLevel::Error, "UI_FirstCharge", "the first-purchase list is cut short; dropped");
        return;
    }
    mRewardTiers = std::move(tiers);
    mBuyerCount = buyers;
    mBroadcastStr.clear();
    for (std::size_t i = 0; i < names.size(); ++i) {
        GFunction::SetPlayerNameToCache(names[i].first, names[i].second);
        if (i != 0) mBroadcastStr += u'\n';
        mBroadcastStr += GFunction::GetFormatCommStr(10084, GFunction::EscapeMarkup(names[i].second));
    }
    Show(true);
}
