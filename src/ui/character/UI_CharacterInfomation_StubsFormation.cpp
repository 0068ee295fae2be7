/*
 * Stores the given cards and the index without checking either.
 */
#include "ui/character/UI_CharacterInfomation.h"

#include <utility>

void UI_CharacterInfomation::SetData(std::vector<TCharacterData> cards, std::int32_t index) {
    mCardList = std::move(cards);
    mCardListIndex = index;
}
