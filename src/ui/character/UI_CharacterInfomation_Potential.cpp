/*
 * Opens the potential table for the current card from the page's button. BindPotentialButton hooks
 * the click, OnClickPotential copies the card and opens a page, and that page's open callback
 * calls OpenPotentialTableOf, which picks the table's mode.
 */
#include "engine/widgets/EventListener.h"
#include "rules/GFunction.h"
#include "ui/character/UI_CharacterInfomation.h"
#include "ui/character/UI_PotentialTable.h"
#include "ui/frame/UI_MainBottom.h"

#include <vector>

void UI_CharacterInfomation::BindPotentialButton() {
    engine::SceneObject* button = mFile.mPotentialBtn.get();
    if (!button) return;
    // The handler is stored on the button, so it holds a checked reference and does nothing once
    // the screen is gone.
    engine::EventListener::get(*button).onClick =
        [self = engine::Ref<UI_CharacterInfomation>(this)](engine::SceneObject* obj) {
            if (self) self->OnClickPotential(obj);
        };
}

void UI_CharacterInfomation::OpenPotentialTableOf(const TCharacterData& card) {
    UI_PotentialTable* table = UI_PotentialTable::Inst();
    // The rarity mode is tested first and so wins over virtual data. The flags are read when the
    // page opens, not at the click.
    if (mHasRarityChange) {
        const auto& groups = GFunction::GetBattleCharData(card.CardID).potentialGroupID;
        table->OpenCollectPotential(std::vector<std::uint8_t>(groups.begin(), groups.end()));
    } else if (isVirtualData) {
        table->OpenFriendPotential(mVirtualCard.mPotentialData, card.CardID);
    } else {
        table->OpenViewPotential(card);
    }
}

void UI_CharacterInfomation::OnClickPotential(engine::SceneObject*) {
    if (mCurrentIdx < 0 || static_cast<std::size_t>(mCurrentIdx) >= mDataList.size()) return;
    // A copy, because the open callback runs on its own and the list may have changed by then.
    const TCharacterData card = mDataList[static_cast<std::size_t>(mCurrentIdx)];
    UI_MainBottom::Inst()->openLvAPage(
        EPage::POTENTIAL, [card] { OpenPotentialTableOf(card); }, [] { UI_PotentialTable::Inst()->ClosePotential(); },
        u"", true, 1, true, false);
}
