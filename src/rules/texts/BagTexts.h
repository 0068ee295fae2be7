#pragma once

#include <cstdint>

// The bag screen's texts: the marks on its cells, its tips and its sale warnings.
// Ids of the common text table (GFunction::GetCommStr): code names the text it shows rather than its number.
namespace BagTexts {

inline constexpr std::int32_t InBattleTeam = 20051;            // the card stands in a battle team
inline constexpr std::int32_t Chosen = 20052;                  // already chosen in this mode
inline constexpr std::int32_t ChosenToCarry = 20053;           // an item already chosen to carry into battle
inline constexpr std::int32_t WornNow = 20054;                 // the piece the character wears now
inline constexpr std::int32_t NoEvolution = 20055;             // the card has no evolution
inline constexpr std::int32_t NotSellable = 20056;             // a card that cannot be sold or spent
inline constexpr std::int32_t OutOfRange = 50066;              // the card cannot reach from the back row
inline constexpr std::int32_t SearchTeam = 50033;              // "search team" before its number
inline constexpr std::int32_t ForgingItem = 10070;             // a forging material
inline constexpr std::int32_t EvolutionItem = 10073;           // an evolution material
inline constexpr std::int32_t EnhanceAtMax = 10016;            // enhanced as far as it goes
inline constexpr std::int32_t DecorationRarityTooLow = 10029;  // too rare-low to decorate
inline constexpr std::int32_t DecorationLevelTooLow = 10106;   // too low a level to decorate
inline constexpr std::int32_t NotForgingBase = 10028;          // no forging base
inline constexpr std::int32_t SellHint = 20113;                // the sale bar's hint
inline constexpr std::int32_t SellHintCards = 20111;           // the sale bar's hint on the card page
inline constexpr std::int32_t SpecialCell = 20201;             // the special cell's text
inline constexpr std::int32_t LeaderStays = 20135;             // the leader cannot leave the team
inline constexpr std::int32_t SameCardInTeam = 20136;          // the same card is in the team
inline constexpr std::int32_t SelectedCount = 20143;           // the count of chosen cards or items
inline constexpr std::int32_t LockedEquipOnSale = 15205;       // chosen cards wear locked equipment (format)
inline constexpr std::int32_t SellRare7Warning = 50321;        // cards of rarity 7 and up among the sold (format)
inline constexpr std::int32_t SellRare3Warning = 20131;        // cards of rarity 3 and up among the sold (format)
inline constexpr std::int32_t WornCardsWarning = 15204;        // cards to sell or to feed that wear equipment (format)
inline constexpr std::int32_t SellRareWeaponWarning = 20132;   // rare weapons among the sold (format)
inline constexpr std::int32_t SellRareArmorWarning = 20133;    // rare armour among the sold (format)
inline constexpr std::int32_t SellRareItemWarning = 20134;     // rare items among the sold (format)
inline constexpr std::int32_t SelectCount = 55008;             // now of most (format)
inline constexpr std::int32_t BagKind1 = 20024;                // bag kind 1
inline constexpr std::int32_t BagKind2 = 20021;                // bag kind 2
inline constexpr std::int32_t BagKind3 = 20022;                // bag kind 3
inline constexpr std::int32_t BagKind4 = 15020;                // bag kind 4
inline constexpr std::int32_t MemberCountCards = 20101;        // the count of cards held
inline constexpr std::int32_t MemberCountOther = 20102;        // the count of equipment or items held
inline constexpr std::int32_t SaleAskCards = 20138;            // sell the chosen cards? (format)
inline constexpr std::int32_t SaleAskOther = 20139;            // sell the chosen pieces or items? (format)

inline constexpr std::int32_t UiWeaponValue = 9001;           // UI table: a weapon's value caption
inline constexpr std::int32_t UiArmorValue = 9002;            // UI table: an armour's value caption
inline constexpr std::int32_t FullExpand = 15021;             // the full bag's expand button
inline constexpr std::int32_t ItemEffectSubjectBase = 40000;  // plus an item effect's subject: whom it acts on

inline constexpr std::int32_t SaleDone = 20142;      // the sale is done, with what it brought (format)
inline constexpr std::int32_t UiRankUpHint = 40013;  // UI table: the card can rank up the one chosen

inline constexpr std::int32_t MakerBagFull = 81001;  // the bag is too full to make the piece

}  // namespace BagTexts
