#pragma once

#include <cstdint>

// Ids of the common text table (GFunction::GetCommStr) that the store shows: code names the text rather than its
// number.
namespace StoreTexts {

inline constexpr std::int32_t Coin = 1;                  // coins
inline constexpr std::int32_t Crystal = 2;               // crystals
inline constexpr std::int32_t TitleHome = 30001;         // the store's home page
inline constexpr std::int32_t TitlePrestige = 15091;     // the prestige shop
inline constexpr std::int32_t TitleShop = 15092;         // the item shop
inline constexpr std::int32_t TitleExpand = 15021;       // the expansions
inline constexpr std::int32_t TitleExchange = 30004;     // the exchange shops
inline constexpr std::int32_t PrestigeLevel = 15093;     // the player's prestige rank (format)
inline constexpr std::int32_t TimeLeft = 15017;          // before a product's time left
inline constexpr std::int32_t FloorLeft = 15123;         // caption of what is left of a floor of goods
inline constexpr std::int32_t Left = 15124;              // caption of what is left
inline constexpr std::int32_t RankQuantityRank = 15095;  // per-rank list: the rank (format)
inline constexpr std::int32_t RankQuantityNum = 15096;   // per-rank list: the quantity (format)
inline constexpr std::int32_t OverLimit = 15028;         // the purchase limit is reached
inline constexpr std::int32_t CoinCap = 15030;           // coins at their cap
inline constexpr std::int32_t ApFullTitle = 100004;      // action points full: title
inline constexpr std::int32_t ApFull = 100005;           // action points full: text
inline constexpr std::int32_t CharBagOver = 60003;       // the characters would not fit
inline constexpr std::int32_t ItemStackOver = 10072;     // an item would pass 9,999
inline constexpr std::int32_t LuckyBagOver = 15249;      // lucky bags would pass 200
inline constexpr std::int32_t WeaponBagOver = 60004;     // the weapons would not fit
inline constexpr std::int32_t ArmorBagOver = 60005;      // the armour would not fit
inline constexpr std::int32_t Confirm = 15027;           // buy {0} for {1}? (format)
inline constexpr std::int32_t CoinsHeld = 81000;         // before the coins held
inline constexpr std::int32_t Held = 15051;              // before the amount held
inline constexpr std::int32_t ExpandMore = 15022;        // buy 5 more places (seven arguments)
inline constexpr std::int32_t ExpandLimit = 15023;       // an expansion bought as often as it can be (format)
inline constexpr std::int32_t ExpandChoice = 15114;      // 5 places or the maximum (eight arguments)
inline constexpr std::int32_t ExpandNow = 15115;         // the current size (format: name, size)
inline constexpr std::int32_t ExpandBy = 15116;          // caption: add {0} places
inline constexpr std::int32_t Cancel = 50250;            // caption of the button that declines
inline constexpr std::int32_t CharPlaces = 20024;        // what grows: character places
inline constexpr std::int32_t WeaponPlaces = 20021;      // weapon places
inline constexpr std::int32_t ArmorPlaces = 20022;       // armour places
inline constexpr std::int32_t FriendPlaces = 30006;      // friend places
inline constexpr std::int32_t CostsLack = 10035;         // not enough of an exchange's costs
inline constexpr std::int32_t ExchangeLeft = 15034;      // before an exchange's count left
inline constexpr std::int32_t Attack = 20011;            // before a weapon's attack
inline constexpr std::int32_t Defence = 20012;           // before an armour's defence
inline constexpr std::int32_t UnitDays = 50089;          // an exchange's time left: days
inline constexpr std::int32_t UnitHours = 10057;         // hours
inline constexpr std::int32_t UnitMinutes = 50091;       // minutes
inline constexpr std::int32_t UnitSeconds = 10058;       // seconds

}  // namespace StoreTexts
