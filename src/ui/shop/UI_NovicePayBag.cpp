#include "ui/shop/UI_NovicePayBag.h"

#include "packet/PacketData.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/shop/UI_NewPayBagExplain.h"

namespace UI_NovicePayBag_cpp {

constexpr std::int32_t kUnavailableText = 60079;

}  // namespace UI_NovicePayBag_cpp

void UI_NovicePayBag::RecivePayBag(PacketData& aMsg) {
    const auto paybagId = aMsg.Get<std::uint8_t>();
    const auto result = aMsg.Get<std::uint8_t>();
    if (aMsg.CutShort("UI_NovicePayBag", "the pay-bag answer")) return;
    if (result != 1) {
        UI_MsgBox::Inst()->ShowOneBtnMsg(UI_NovicePayBag_cpp::kUnavailableText, nullptr, {});
        return;
    }
    mExplainedPayBag = paybagId;
    UI_NewPayBagExplain::Inst()->Show(true);
}
