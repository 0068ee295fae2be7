#include "ui/shop/UI_NovicePayBag.h"

#include "packet/PacketData.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/shop/UI_NewPayBagExplain.h"

namespace {

constexpr std::int32_t kPayBagUnavailableText = 60079;

}  // namespace

void UI_NovicePayBag::RecivePayBag(PacketData& aMsg) {
    const auto paybagId = aMsg.Get<std::uint8_t>();
    const auto result = aMsg.Get<std::uint8_t>();
    if (aMsg.CutShort("UI_NovicePayBag", "the pay-bag answer")) return;
    if (result != 1) {
        UI_MsgBox::Inst()->ShowOneBtnMsg(kPayBagUnavailableText, nullptr, {});
        return;
    }
    mExplainedPayBag = paybagId;
    UI_NewPayBagExplain::Inst()->Show(true);
}
