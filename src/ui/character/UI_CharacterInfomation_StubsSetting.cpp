/*
 * Moves the cards into the page and notes the index.
 */
#include "ui/character/UI_CharacterInfomation.h"

void UI_CharacterInfomation::SetData(std::vector<TCharacterData> cards, std::int32_t index) {
    mCards = std::move(cards);
    mCardIndex = index;
}
