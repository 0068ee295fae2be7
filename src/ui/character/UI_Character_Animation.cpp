#include "ui/character/UI_Character_Animation.h"

#include <utility>

void UI_Character_Animation::Value_StrengthenAni_Open(const TCharacterData& before, const TCharacterData& after,
                                                      std::shared_ptr<std::vector<std::uint16_t>> costIds,
                                                      std::uint8_t successKind, Action backFunc) {
    mKind = EAniKind::Strengthen;
    mBeforeData = before.Copy();
    mAfterData = after.Copy();
    mCostIds = std::move(costIds);
    mSuccessKind = successKind;
    mBackFunc = std::move(backFunc);
    Show(true);
}

void UI_Character_Animation::Value_StarUpAni_Open(const TCharacterData& before, Action backFunc) {
    mKind = EAniKind::StarUp;
    mBeforeData = before.Copy();
    mAfterData = TCharacterData{};
    mCostIds.reset();
    mSuccessKind = 0;
    mBackFunc = std::move(backFunc);
    Show(true);
}

void UI_Character_Animation::Close() {
    // The back action destroys this screen: it runs from a copy.
    const Action back = mBackFunc;
    if (back) back();
}

const std::vector<std::uint16_t>& UI_Character_Animation::CostIds() const {
    static const std::vector<std::uint16_t> none;
    return mCostIds ? *mCostIds : none;
}
