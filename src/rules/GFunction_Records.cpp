// The purchase and exchange counters the game server keeps for the player.

#include "rules/GFunction.h"

namespace {

// The save of id, or a fresh one of that id.
template <class Dic, class Id>
typename Dic::mapped_type SaveOf(const Dic& dic, std::uint16_t id, Id Dic::mapped_type::*idField) {
    const auto it = dic.find(id);
    if (it != dic.end()) return it->second;
    // An id without a stored entry gives a save with default fields, and the lookup adds nothing
    // to the dictionary.
    typename Dic::mapped_type save{};
    save.*idField = id;
    return save;
}

// One field of the save replaced, the whole save stored back under its id.
template <class Dic, class Id, class Field, class V>
void UpdateSave(Dic& dic, std::uint16_t id, Id Dic::mapped_type::*idField, Field Dic::mapped_type::*field, V value) {
    // Starting from the stored save keeps the other fields: after UpdateProductBought(7, 2),
    // UpdateProductSecs(7, 100) stores both 2 and 100 under id 7. Building a new save here would
    // reset the bought count.
    typename Dic::mapped_type save = SaveOf(dic, id, idField);
    save.*field = value;
    // Covers both cases, the first record of an id and the replacement of an earlier one.
    dic.insert_or_assign(id, save);
}

}  // namespace

// The result is a copy, so changing it does not touch the stored counters; the Update methods do
// that. HasProductSave tells a stored record from the default one made here.
TProductSave GFunction::GetProductSave(std::uint16_t productID) {
    return SaveOf(GData::mProductSaveDic, productID, &TProductSave::ProductID);
}

void GFunction::UpdateProductBought(std::uint16_t productID, std::uint8_t boughtNum) {
    UpdateSave(GData::mProductSaveDic, productID, &TProductSave::ProductID, &TProductSave::Bought, boughtNum);
}

void GFunction::UpdateProductSecs(std::uint16_t productID, std::uint32_t timeSecs) {
    UpdateSave(GData::mProductSaveDic, productID, &TProductSave::ProductID, &TProductSave::Secs, timeSecs);
}

// Works as GetProductSave does, on the exchange dictionary; HasExchangeSave tells a stored record
// from a default one.
TExchangeSave GFunction::GetExchangeSave(std::uint16_t exchangeID) {
    return SaveOf(GData::mExchangeSaveDic, exchangeID, &TExchangeSave::ExchangeID);
}

void GFunction::UpdateExchangedNum(std::uint16_t exchangeID, std::uint8_t exchangedNum) {
    UpdateSave(GData::mExchangeSaveDic, exchangeID, &TExchangeSave::ExchangeID, &TExchangeSave::ExchangeNum,
               exchangedNum);
}

void GFunction::UpdateExchangeSecs(std::uint16_t exchangeID, std::uint32_t timeSecs) {
    UpdateSave(GData::mExchangeSaveDic, exchangeID, &TExchangeSave::ExchangeID, &TExchangeSave::Secs, timeSecs);
}

bool GFunction::HasProductSave(std::uint16_t productID) { return GData::mProductSaveDic.contains(productID); }

bool GFunction::HasExchangeSave(std::uint16_t exchangeID) { return GData::mExchangeSaveDic.contains(exchangeID); }

// Title and content share one row of the mail texts: textStr1 is the title, textStr2 the content.
std::u16string GFunction::GetMailTitleStr(std::uint16_t strID) {
    return TextOf(GData::mMailStrDic, strID, &TMailTextData::textStr1);
}

std::u16string GFunction::GetMailContentStr(std::uint16_t strID) {
    return TextOf(GData::mMailStrDic, strID, &TMailTextData::textStr2);
}

std::uint16_t GFunction::GetMailSourceCharId(std::uint16_t strID) { return FindOr(GData::mMailStrDic, strID).charId; }
