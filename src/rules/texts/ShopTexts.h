#pragma once

#include <cstdint>

// Texts of purchases and their entries.
// Ids of the common text table (GFunction::GetCommStr): code names the text it shows rather than its number.
namespace ShopTexts {

inline constexpr std::int32_t FirstChargeBroadcast = 10084;  // a player's first purchase (format)
inline constexpr std::int32_t EntryPrestige = 15091;         // entered from prestige
inline constexpr std::int32_t EntryShop = 15092;             // entered from the shop
inline constexpr std::int32_t EntryMenu = 30004;             // entered from the menu

// ---- the offer pages ----
inline constexpr std::int32_t CoinName = 1;                // coins
inline constexpr std::int32_t CrystalName = 2;             // crystals
inline constexpr std::int32_t PriceTitle = 50205;          // "price" before a real-money price
inline constexpr std::int32_t BundleLeft = 60176;          // purchases left (format)
inline constexpr std::int32_t BundleBuyQuestion = 60194;   // buy for {1} {0}? (format)
inline constexpr std::int32_t NotEnoughCoins = 50051;      // too few coins
inline constexpr std::int32_t NotEnoughCrystals = 15005;   // too few crystals, to the store? (format)
inline constexpr std::int32_t OfferUnavailable = 60079;    // not for sale: the server refused it, or the store lacks it
inline constexpr std::int32_t NoNoviceBundle = 50309;      // no novice bundle on offer
inline constexpr std::int32_t CardLeftMonthly = 15239;     // a monthly card's days left (format)
inline constexpr std::int32_t CardLeftWeekly = 15240;      // the weekly card's days left (format)
inline constexpr std::int32_t CardNameWeekly = 15243;      // weekly card
inline constexpr std::int32_t CardNameMonthly1 = 15245;    // monthly card 1
inline constexpr std::int32_t CardNameMonthly2 = 15244;    // monthly card 2
inline constexpr std::int32_t CardInfoWeekly = 31713;      // the weekly card's description
inline constexpr std::int32_t CardInfoMonthly1 = 15241;    // monthly card 1's description
inline constexpr std::int32_t CardInfoMonthly2 = 15242;    // monthly card 2's description
inline constexpr std::int32_t FirstChargeMessage = 10081;  // the first-purchase window's scrolling line
inline constexpr std::int32_t FirstChargePlayerName = 10082;   // the player's name (format)
inline constexpr std::int32_t FirstChargePlayerCount = 10083;  // players who bought (format)
inline constexpr std::int32_t FirstChargeToStore = 10068;      // not bought yet: to the crystal store?

inline constexpr std::int32_t PurchaseFailed = 15121;         // a purchase failed, with its code (format)
inline constexpr std::int32_t NoStoreAccount = 15122;         // no store account to buy with
inline constexpr std::int32_t PointsProductName = 15014;      // a product of crystals, by their count (format)
inline constexpr std::int32_t PayBagNameBase = 51200;         // first of the pay bags' names, by pay-bag id
inline constexpr std::int32_t NotEnoughPaidCrystals = 15203;  // too few paid crystals, with those held (format)
inline constexpr std::int32_t NotEnoughBlessings = 10105;     // too few blessing tickets, to the store?
inline constexpr std::int32_t ExchangeTopicTitle = 15094;     // the exchange page's title
inline constexpr std::int32_t ExchangeLeft = 15034;           // exchanges left, before the count
// ---- a lucky bag's contents, by the bag's type ----
inline constexpr std::int32_t LuckyCharCount = 60139;       // the lucky characters, by their count (format)
inline constexpr std::int32_t LuckyBagNote0 = 60025;        // a bag of type 0
inline constexpr std::int32_t LuckyBagNote1 = 60026;        // a bag of type 1
inline constexpr std::int32_t LuckyBagNote2 = 60131;        // a bag of type 2
inline constexpr std::int32_t LuckyBagNote3 = 60132;        // a bag of type 3
inline constexpr std::int32_t LuckyBagNote3Select = 60135;  // a bag of type 3 whose item is picked

inline constexpr std::int32_t StorePurchaseFailed = 15025;  // the store did not complete the purchase
inline constexpr std::int32_t PayFailed = 15026;            // the payment failed
inline constexpr std::int32_t NoCredit = 50326;             // the payment account has no credit
inline constexpr std::int32_t MoneyShort = 10012;           // not enough money
inline constexpr std::int32_t LuckyBagNotice = 60134;       // a lucky bag came with the purchase
inline constexpr std::int32_t CoinShort = 15044;            // not enough coins

inline constexpr std::int32_t PurchaseDone = 15029;       // the purchase is done
inline constexpr std::int32_t PayBagBought = 50300;       // the pay bag was bought
inline constexpr std::int32_t CreditFailed = 60175;       // the purchase was not credited
inline constexpr std::int32_t AdventureRefilled = 10013;  // both adventure resources are full again
inline constexpr std::int32_t DrawNothing = 15031;        // the draw gave nothing
inline constexpr std::int32_t Exchanged = 15036;          // the exchange is done

inline constexpr std::int32_t WaitCredit = 50325;           // paid, the crystals are still to come
inline constexpr std::int32_t StoreTitle = 30001;           // the store's home page
inline constexpr std::int32_t PrestigeLevel = 15093;        // the player's prestige rank (format)
inline constexpr std::int32_t FloorLeft = 15123;            // caption of what is left of a floor of goods
inline constexpr std::int32_t Left = 15124;                 // caption of what is left
inline constexpr std::int32_t RankQuantityRank = 15095;     // per-rank list: the rank (format)
inline constexpr std::int32_t RankQuantityNum = 15096;      // per-rank list: the quantity (format)
inline constexpr std::int32_t OverLimit = 15028;            // the purchase limit is reached
inline constexpr std::int32_t CoinCap = 15030;              // coins at their cap
inline constexpr std::int32_t CharBagOver = 60003;          // the characters would not fit
inline constexpr std::int32_t ItemStackOver = 10072;        // an item would pass 9,999
inline constexpr std::int32_t LuckyBagOver = 15249;         // lucky bags would pass 200
inline constexpr std::int32_t WeaponBagOver = 60004;        // the weapons would not fit
inline constexpr std::int32_t ArmorBagOver = 60005;         // the armour would not fit
inline constexpr std::int32_t BuyConfirm = 15027;           // buy {0} for {1}? (format)
inline constexpr std::int32_t Held = 15051;                 // before the amount held
inline constexpr std::int32_t ExpandMore = 15022;           // buy 5 more places (seven arguments)
inline constexpr std::int32_t ExpandLimit = 15023;          // an expansion bought as often as it can be (format)
inline constexpr std::int32_t ExpandChoice = 15114;         // 5 places or the maximum (eight arguments)
inline constexpr std::int32_t ExpandNow = 15115;            // the current size (format: name, size)
inline constexpr std::int32_t ExpandBy = 15116;             // caption: add {0} places
inline constexpr std::int32_t RotaryConfirmTicket = 60105;  // spin with {0} ticket(s)? (format)
inline constexpr std::int32_t RotaryConfirmChange = 60108;  // change the prizes for {0} coins? (format)
inline constexpr std::int32_t RotaryChangeRefused = 60117;  // the prizes cannot be changed now
inline constexpr std::int32_t RotaryEventChanged = 60119;   // the event changed: the wheel is read again
inline constexpr std::int32_t RotaryNoSpinLeft = 60120;     // no spin left
inline constexpr std::int32_t RotarySpinRefused3 = 60129;   // the spin was refused (3)
inline constexpr std::int32_t RotarySpinRefused4 = 60136;   // the spin was refused (4)

inline constexpr std::int32_t SaleEnded = 60191;  // the sale has ended
inline constexpr std::int32_t BagFull = 60192;    // the bag is full

}  // namespace ShopTexts
