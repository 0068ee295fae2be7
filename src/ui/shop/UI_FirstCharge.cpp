#include "ui/shop/UI_FirstCharge.h"

#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "rules/texts/ShopTexts.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/home/UI_Home.h"

namespace UI_FirstCharge_cpp {

constexpr std::int32_t kRefusedText = 60083;
constexpr std::int32_t kClaimedText = 60007;

constexpr std::size_t FIRST_CHARGE_REWARD_NUM = 4;

}  // namespace UI_FirstCharge_cpp

void UI_FirstCharge::ReceiveGetReward(PacketData& aMsg) {
    const auto result = aMsg.Get<std::uint8_t>();
    if (aMsg.CutShort("UI_FirstCharge", "the first-purchase claim answer")) return;
    if (result != 0) {
        UI_MsgBox::Inst()->ShowOneBtnMsg(UI_FirstCharge_cpp::kRefusedText, nullptr, {});
        return;
    }
    GFunction::SetBit0_7(GData::mRoleData.playerFlag2, 6, 1);
    UI_MsgBox::Inst()->ShowOneBtnMsg(UI_FirstCharge_cpp::kClaimedText,
                                     [](const std::vector<std::int32_t>&) { CloseAndDestroy(); }, {});
    if (UI_Home::ExistAndVisible()) {
        UI_Home::Inst()->UpdateFirstCharge();
        UI_Home::Inst()->UpdateRightIconPosition();
    }
}

void UI_FirstCharge::ReceiveRewardList(PacketData& aMsg) {
    // The screen has room for four tiers of four; what lies beyond is read past.
    std::vector<std::vector<TCommItemData>> tiers = aMsg.ReadList<std::uint8_t>([](PacketData& p) {
        std::vector<TCommItemData> tier = p.ReadList<std::uint8_t, TCommItemData>();
        if (tier.size() > UI_FirstCharge_cpp::FIRST_CHARGE_REWARD_NUM)
            tier.resize(UI_FirstCharge_cpp::FIRST_CHARGE_REWARD_NUM);
        return tier;
    });
    if (tiers.size() > UI_FirstCharge_cpp::FIRST_CHARGE_REWARD_NUM)
        tiers.resize(UI_FirstCharge_cpp::FIRST_CHARGE_REWARD_NUM);
    const auto buyers = aMsg.Get<std::int32_t>();
    const auto names = aMsg.ReadList<std::uint8_t, std::pair<std::uint32_t, std::u16string>>();
    if (aMsg.CutShort("UI_FirstCharge", "the first-purchase list")) return;
    mRewardTiers = std::move(tiers);
    mBuyerCount = buyers;
    mBroadcastStr.clear();
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::u16string name = GFunction::EscapeMarkup(names[i].second);
        GFunction::SetPlayerNameToCache(names[i].first, name);
        if (i != 0) mBroadcastStr += u'\n';
        mBroadcastStr += GFunction::GetFormatCommStr(ShopTexts::FirstChargeBroadcast, name);
    }
    Show(true);
}
