// Every reward kind in one table: how it is pictured, framed, named, priced and counted among the player's own.

#include "app/GConst.h"
#include "engine/core/Log.h"
#include "engine/text/Decimal.h"
#include "engine/text/Format.h"
#include "engine/text/Utf.h"
#include "rules/GFunction.h"
#include "rules/texts/RewardTexts.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace GFunction_Reward_cpp {

// The picture of a reward: "UIr_{kind:D3}" with what follows it.
enum class ERewardPic : std::uint8_t {
    Base,        // the base name alone
    // Used by kinds 1 and 2, whose small forms are the first two entries of REWARD_SMALLPIC_AY.
    BaseZero,    // base + "_0"; the small form has its own picture
    BaseOne,     // base + "_1"
    BasePra1,    // base + "_" + pra1
    // The small forms follow those of BaseZero in REWARD_SMALLPIC_AY, so pra1 0 is entry 2 and
    // pra1 1 is entry 3.
    BasicRes,    // base + "_" + pra1; the small form by pra1
    CharHead,    // the character's head
    ItemHead,    // the item's head
    WeaponHead,  // the weapon's head
    ArmorHead,   // the armour's head
    // The picture id comes from the lucky bag's data row, so pra1 is the bag's id and not the
    // number in the name.
    LuckyBag,    // base + "_" + the lucky bag's picture id
};

// The display name of a reward.
enum class ERewardName : std::uint8_t {
    // Gives an empty text.
    None,
    CommKind,   // common text of the kind's own number
    // For kind 5 and pra1 7 with nameArg 100, the text number would be 107: the kind itself plays
    // no part.
    CommPra1,   // common text nameArg + pra1
    CommFixed,  // common text nameArg
    CharName,
    ItemName,
    LuckyBag,
    GachaTicket,   // the gacha's text, then common text 15004
    EnergyCharge,  // common text 12, " +", pra2 with thousands separators
    WeaponName,
    ArmorName,
    PublicOrder,   // common text 15010 + pra1 with one empty argument
    PrivateOrder,  // common text nameArg with the gacha's text
    LuckyChar,     // the gacha's name
    Heraldic,      // the exchange's name
    ConsumeItem,   // pra1 1 or 2: common text 10079 or 10080
};

// The frame without stars.
enum class ERewardFrame : std::uint8_t {
    // The only rule that looks at the rarity passed in; the others ignore it.
    ByRarity,
    Fixed,
    Pra1Is1Then4Else5,     // pra1 1: _04, else _05
    Pra1Is1Then3Is2Then4,  // pra1 1: _03, 2: _04, else _05
};

// How much of it the player owns.
enum class ERewardOwned : std::uint8_t {
    // Also the rule of kinds past the table. A cost in such a kind counts as not owned, so a
    // positive need for it is not met.
    Unknown,  // logged, 0
    Coin,
    Money,
    ItemCount,
    GachaTicket,
    RefineTicket,
    WeaponCount,
    ArmorCount,
    PublicOrder,
    PrivateNormalOrder,
    PrivateRareOrder,
    Heraldic,
    FriendPoint,
    Resurrection,
    ConsumeItem,
    InstructionTicket,
    CrusadeEnergyDrink,
    StageKey,
    EnhanceStone,
    DefendAPPotion,
};

// One row holds all the rules of a reward kind, and the methods below look the row up by kind and
// switch on its rules. A new rule needs both an enumerator and a case in the method that reads it.
struct TRewardKind {
    // Read only for the log line of GetCommItemPossessValue. It must not be null, as its first
    // character is tested there; an empty name makes the log fall back to the kind's number.
    const char* name;
    ERewardPic pic;
    ERewardName rewardName;
    // Used by CommPra1 as the base that pra1 is added to, and by CommFixed and PrivateOrder as the
    // text number itself. The other name rules ignore it.
    std::int32_t nameArg;
    // The rarity it is drawn with; -1 the reward's own, -2 pra1 1 gives 4 and any other 5.
    std::int8_t rarity;
    // Chosen apart from the rarity above: kind 12, for one, has rarity 3 but the fixed frame
    // 00_Ns_04.
    ERewardFrame frame;
    // Must be set in a row with the Fixed rule, because GetRarityFrame builds a std::string
    // straight from it and a null pointer there is undefined behaviour. Rows with another rule
    // leave it null, since it is not read for them.
    const char* frameName;
    ERewardOwned owned;
    // The name of a cost or gift reference (GetCommItemName), where it differs from the reward's.
    ERewardName itemName;
    // Plays the part of nameArg for itemName. Kind 32 uses both: as a reward with pra1 2 it is
    // common text 32 + 2 = 34, as a cost it is 50900 + 2 = 50902.
    std::int32_t itemNameArg;
};

using RPic = ERewardPic;
using RName = ERewardName;
using RFrame = ERewardFrame;
using ROwned = ERewardOwned;

// The frame for rarities outside 3 to 6, and the fixed frame of kind 35.
constexpr const char* kNs = "00_Ns";
constexpr const char* kNs3 = "00_Ns_03";
constexpr const char* kNs4 = "00_Ns_04";
constexpr const char* kNs5 = "00_Ns_05";

// One row per ECommItmKind value, in order.
constexpr std::array<TRewardKind, 37> kKinds{{
    {"None", RPic::Base, RName::None, 0, -1, RFrame::ByRarity, nullptr, ROwned::Unknown, RName::None, 0},
    {"Coin", RPic::BaseZero, RName::CommKind, 0, 4, RFrame::Fixed, kNs4, ROwned::Coin, RName::CommKind, 0},
    {"Money", RPic::BaseZero, RName::CommKind, 0, 5, RFrame::Fixed, kNs5, ROwned::Money, RName::CommKind, 0},
    {"PlayerExp", RPic::Base, RName::CommKind, 0, 3, RFrame::Fixed, kNs3, ROwned::Unknown, RName::None, 0},
    {"BasicRes", RPic::BasicRes, RName::CommPra1, 4, 3, RFrame::Fixed, kNs3, ROwned::Unknown, RName::None, 0},
    {"Character", RPic::CharHead, RName::CharName, 0, -1, RFrame::ByRarity, nullptr, ROwned::Unknown, RName::None, 0},
    {"Item", RPic::ItemHead, RName::ItemName, 0, -1, RFrame::ByRarity, nullptr, ROwned::ItemCount, RName::ItemName, 0},
    {"Buff", RPic::Base, RName::None, 0, -1, RFrame::ByRarity, nullptr, ROwned::Unknown, RName::None, 0},
    {"LuckyBag", RPic::LuckyBag, RName::LuckyBag, 0, -1, RFrame::ByRarity, nullptr, ROwned::Unknown, RName::None, 0},
    {"StageItem", RPic::Base, RName::None, 0, -1, RFrame::ByRarity, nullptr, ROwned::Unknown, RName::None, 0},
    {"CharSkill", RPic::Base, RName::None, 0, -1, RFrame::ByRarity, nullptr, ROwned::Unknown, RName::None, 0},
    {"GachaTicket", RPic::BasePra1, RName::GachaTicket, 0, 5, RFrame::Fixed, kNs5, ROwned::GachaTicket,
     RName::GachaTicket, 0},
    {"EnergyCharge", RPic::BaseOne, RName::EnergyCharge, 0, 3, RFrame::Fixed, kNs4, ROwned::Unknown, RName::None, 0},
    {"RefineTicket", RPic::BasePra1, RName::CommPra1, 15071, -1, RFrame::Pra1Is1Then4Else5, nullptr,
     ROwned::RefineTicket, RName::None, 0},
    {"Weapon", RPic::WeaponHead, RName::WeaponName, 0, -1, RFrame::ByRarity, nullptr, ROwned::WeaponCount, RName::None,
     0},
    {"Armor", RPic::ArmorHead, RName::ArmorName, 0, -1, RFrame::ByRarity, nullptr, ROwned::ArmorCount, RName::None, 0},
    {"PublicOrder", RPic::BasePra1, RName::PublicOrder, 0, -2, RFrame::Pra1Is1Then4Else5, nullptr, ROwned::PublicOrder,
     RName::PublicOrder, 0},
    {"PrivateNormalOrder", RPic::Base, RName::PrivateOrder, 15011, 5, RFrame::Fixed, kNs4, ROwned::PrivateNormalOrder,
     RName::PrivateOrder, 15011},
    {"PrivateRareOrder", RPic::Base, RName::PrivateOrder, 15012, 5, RFrame::Fixed, kNs5, ROwned::PrivateRareOrder,
     RName::PrivateOrder, 15012},
    {"LuckyChar", RPic::Base, RName::LuckyChar, 0, -1, RFrame::Fixed, kNs5, ROwned::Unknown, RName::None, 0},
    {"Heraldic", RPic::BasePra1, RName::Heraldic, 0, 4, RFrame::Pra1Is1Then3Is2Then4, nullptr, ROwned::Heraldic,
     RName::Heraldic, 0},
    {"FriendPoint", RPic::Base, RName::CommKind, 0, 3, RFrame::Fixed, kNs3, ROwned::FriendPoint, RName::CommKind, 0},
    {"CharExp", RPic::Base, RName::CommKind, 0, 3, RFrame::Fixed, kNs3, ROwned::Unknown, RName::CommKind, 0},
    {"CollectItem", RPic::Base, RName::ItemName, 0, -1, RFrame::ByRarity, nullptr, ROwned::Unknown, RName::None, 0},
    {"Resurrection", RPic::Base, RName::CommKind, 0, 5, RFrame::Fixed, kNs5, ROwned::Resurrection, RName::None, 0},
    {"EventPoint", RPic::BasePra1, RName::CommPra1, 51000, 3, RFrame::Fixed, kNs4, ROwned::Unknown, RName::None, 0},
    {"RotaryPass", RPic::BasePra1, RName::CommFixed, 60100, 5, RFrame::Fixed, kNs5, ROwned::Unknown, RName::None, 0},
    {"ConsumeItem", RPic::BasePra1, RName::ConsumeItem, 0, -1, RFrame::Fixed, kNs5, ROwned::ConsumeItem, RName::None,
     0},
    {"InstructionTicket", RPic::BasePra1, RName::CommFixed, 15082, -1, RFrame::ByRarity, nullptr,
     ROwned::InstructionTicket, RName::None, 0},
    {"RobStopItem", RPic::BasePra1, RName::CommPra1, 29, -1, RFrame::ByRarity, nullptr, ROwned::Unknown, RName::None,
     0},
    {"RobWater", RPic::BasePra1, RName::CommPra1, 30, -1, RFrame::Fixed, kNs4, ROwned::Unknown, RName::None, 0},
    {"CrusadeEnergyDrink", RPic::BasePra1, RName::CommPra1, 1310, -1, RFrame::Fixed, kNs4, ROwned::CrusadeEnergyDrink,
     RName::None, 0},
    {"StageKey", RPic::BasePra1, RName::CommPra1, 32, 5, RFrame::Fixed, kNs5, ROwned::StageKey, RName::CommPra1, 50900},
    {"VipPoint", RPic::Base, RName::CommFixed, 145009, -1, RFrame::Fixed, kNs5, ROwned::Unknown, RName::None, 0},
    {"EnhanceStone", RPic::BasePra1, RName::CommPra1, 10114, -1, RFrame::Pra1Is1Then3Is2Then4, nullptr,
     ROwned::EnhanceStone, RName::CommPra1, 10114},
    {"DefendAPPotion", RPic::BasePra1, RName::CommKind, 0, -1, RFrame::Fixed, kNs, ROwned::DefendAPPotion, RName::None,
     0},
    {"Live2D", RPic::Base, RName::None, 0, -1, RFrame::ByRarity, nullptr, ROwned::Unknown, RName::None, 0},
}};

// Kinds past the table are drawn and named as the kinds without a picture or a name of their own.
constexpr TRewardKind kUnknownKind{"",      RPic::Base,      RName::None, 0, -1, RFrame::ByRarity,
                                   nullptr, ROwned::Unknown, RName::None, 0};

// The kind is the index into kKinds, so rows must stay in the order of the kind values; a row put
// in the middle would shift the rules of all kinds after it. Kinds 0 to 36 have a row, and 37 and
// above get kUnknownKind, so callers need no range check of their own.
const TRewardKind& KindRow(std::uint8_t kind) { return kind < kKinds.size() ? kKinds[kind] : kUnknownKind; }

// Shared by GetRewardName and GetCommItemName, which pass different rule and argument columns of
// the same row. The meaning of pra1 depends on the rule: an offset to a text number, or the id of
// a character, item, weapon, armour, gacha or exchange.
std::u16string Named(ERewardName rule, std::int32_t arg, std::uint8_t kind, std::int32_t pra1, std::int32_t pra2) {
    switch (rule) {
        case RName::None: return {};
        // The common texts are numbered so that a kind's own number is also its name, for example
        // text 1 for kind 1.
        case RName::CommKind: return GFunction::GetCommStr(kind);
        // Kind 4 has nameArg 4, so pra1 0 gives text 4 and pra1 1 gives text 5.
        case RName::CommPra1: return GFunction::GetCommStr(arg + pra1);
        case RName::CommFixed: return GFunction::GetCommStr(arg);
        // Character ids are 16 bits wide, so a larger pra1 keeps only its low 16 bits: 65537
        // becomes 1. The same holds for the lucky bag and gacha name lookups below.
        case RName::CharName: return GFunction::GetCharName(static_cast<std::uint16_t>(pra1), false);
        case RName::ItemName: return GFunction::GetItemName(pra1);
        case RName::LuckyBag: return GFunction::GetLuckyBagTitleStr(static_cast<std::uint16_t>(pra1));
        case RName::GachaTicket: return GFunction::GetGachaStr(pra1) + GFunction::GetCommStr(RewardTexts::GachaTicket);
        case RName::EnergyCharge:
            // The amount is in pra2, not pra1: 1500 adds " +1,500" to the text.
            return GFunction::GetCommStr(RewardTexts::EnergyCharge) + u" +" + engine::text::toString(pra2, u"#,0");
        case RName::WeaponName: return GFunction::GetWeaponName(pra1);
        case RName::ArmorName: return GFunction::GetArmorName(pra1);
        case RName::PublicOrder:
            // The text has a slot to fill, and the empty argument fills it with nothing. The
            // private orders below put the gacha's text in that place.
            return GFunction::GetFormatCommStr(RewardTexts::PublicOrderBase + pra1, std::u16string());
        case RName::PrivateOrder: return GFunction::GetFormatCommStr(arg, GFunction::GetGachaStr(pra1));
        case RName::LuckyChar: return GFunction::GetGachaName(static_cast<std::uint16_t>(pra1));
        case RName::Heraldic: return GFunction::GetExchangeName(pra1);
        case RName::ConsumeItem:
            // Any pra1 other than 1 and 2 has no name and gives an empty text.
            if (pra1 == 1) return GFunction::GetCommStr(RewardTexts::RewardKind1);
            if (pra1 == 2) return GFunction::GetCommStr(RewardTexts::RewardKind2);
            return {};
    }
    // Reached only by a value that is not one of the enumerators.
    return {};
}

// A reward picture's name: the kind at three digits after the name's prefix, then "_" and a number for the kinds
// that have one picture per value. Written straight into the name, which a reward widget refilled on every
// scrolled row would otherwise build through the general formatter and its scratch texts each time.
constexpr std::string_view kPicPrefix = GConst::REWARD_PIC_STR.substr(0, GConst::REWARD_PIC_STR.find('{'));
// PicName writes the three-digit kind and nothing after it by hand, so it matches the format only
// while the rest of REWARD_PIC_STR is exactly this placeholder. A change to the format stops the
// build here rather than giving wrong picture names at run time.
static_assert(GConst::REWARD_PIC_STR.substr(kPicPrefix.size()) == "{0:D3}");

// With the prefix "UIr_", kind 11 and number 3 give "UIr_011_3", and kind 3 without a number gives
// "UIr_003". Number is optional because 0 is a real suffix: kind 1 with 0 gives "UIr_001_0". The
// 64-bit type takes every 32-bit parameter without loss.
std::string PicName(std::uint8_t kind, std::optional<std::int64_t> number = std::nullopt) {
    std::string name(kPicPrefix);
    // The width of 3 pads with zeros on the left, as D3 does. The number after the underscore
    // below is not padded.
    engine::text::appendDecimal(name, kind, 3);
    if (number) {
        name.push_back('_');
        engine::text::appendDecimal(name, *number);
    }
    return name;
}

}  // namespace GFunction_Reward_cpp

// The row's pic rule picks the form of the name, and rwdPra1 matters only to rules that use it.
// isSmall changes the result for kinds 1, 2, 4 and 21; other kinds return the same name for both
// sizes.
std::string GFunction::GetRewardPicName(std::uint8_t rwdKind, std::int32_t rwdPra1, bool isSmall) {
    using GFunction_Reward_cpp::PicName;
    switch (GFunction_Reward_cpp::KindRow(rwdKind).pic) {
        case GFunction_Reward_cpp::RPic::Base:
            // Among the kinds drawn by the base name alone, only kind 21 has a small picture of
            // its own, and that name does not follow the pattern of PicName.
            if (rwdKind == 21 && isSmall) return "UIp_074";
            return PicName(rwdKind);
        case GFunction_Reward_cpp::RPic::BaseZero:
            // Kinds 1 and 2 are the only rows with this rule, so the test picks entry 0 for kind 1
            // and entry 1 for kind 2. A third row with the rule would get the small picture of
            // kind 2.
            if (isSmall) return std::string(GConst::REWARD_SMALLPIC_AY[rwdKind == 1 ? 0 : 1]);
            return PicName(rwdKind, 0);
        case GFunction_Reward_cpp::RPic::BaseOne: return PicName(rwdKind, 1);
        case GFunction_Reward_cpp::RPic::BasePra1: return PicName(rwdKind, rwdPra1);
        case GFunction_Reward_cpp::RPic::BasicRes:
            if (isSmall) {
                // Only pra1 0 and 1 have a small picture.
                if (rwdPra1 < 0 || rwdPra1 + 2 >= static_cast<std::int32_t>(GConst::REWARD_SMALLPIC_AY.size()))
                    return PicName(rwdKind);
                // The first two entries belong to kinds 1 and 2, hence the offset: pra1 1 reads
                // entry 3. The range test above has to come first, as operator[] does not check
                // the index.
                return std::string(GConst::REWARD_SMALLPIC_AY[static_cast<std::size_t>(rwdPra1 + 2)]);
            }
            return PicName(rwdKind, rwdPra1);
        case GFunction_Reward_cpp::RPic::CharHead:
            // The head name comes as UTF-16 text, while picture names are returned as UTF-8.
            return engine::text::toUtf8(GetCharHeadPicName(static_cast<std::uint16_t>(rwdPra1)));
        case GFunction_Reward_cpp::RPic::ItemHead: return GetItemHeadPicName(rwdPra1);
        case GFunction_Reward_cpp::RPic::WeaponHead: return GetWeaponHeadPicName(static_cast<std::uint16_t>(rwdPra1));
        case GFunction_Reward_cpp::RPic::ArmorHead: return GetArmorHeadPicName(static_cast<std::uint16_t>(rwdPra1));
        case GFunction_Reward_cpp::RPic::LuckyBag:
            // Two bags with the same luckyBagPicId share one picture: id 4 gives "UIr_008_4" for
            // either.
            return PicName(rwdKind, GetLuckyBagData(static_cast<std::uint16_t>(rwdPra1)).luckyBagPicId);
    }
    return PicName(rwdKind);
}

// Uses the reward columns of the row; GetCommItemName is the counterpart for costs and gifts and
// can give another text for the same kind. Kinds without a name rule give an empty text.
std::u16string GFunction::GetRewardName(std::uint8_t rwdKind, std::int32_t rwdPra1, std::int32_t rwdPra2) {
    const GFunction_Reward_cpp::TRewardKind& row = GFunction_Reward_cpp::KindRow(rwdKind);
    return GFunction_Reward_cpp::Named(row.rewardName, row.nameArg, rwdKind, rwdPra1, rwdPra2);
}

// Returns the row's fixed rarity where it has one, so kind 1 gives 4 whatever rarityVal is. Rule
// -1 hands rarityVal back unchanged, and rule -2, used by kind 16, gives 4 for rewardPra1 1 and 5
// for any other value.
std::uint8_t GFunction::GetRarityValue(std::uint8_t rewardKind, std::uint8_t rarityVal, std::int32_t rewardPra1) {
    // The rule must stay signed, because its negative values are markers and not rarities. They
    // have to be handled before the cast below, which would turn -1 into 255.
    const std::int8_t rule = GFunction_Reward_cpp::KindRow(rewardKind).rarity;
    if (rule == -1) return rarityVal;
    if (rule == -2) return rewardPra1 == 1 ? 4 : 5;
    return static_cast<std::uint8_t>(rule);
}

// Takes the frame from the row's own rule first and falls to the rarity only for ByRarity. The
// rarityVal used is the one passed in, not the result of GetRarityValue.
std::string GFunction::GetRarityFrame(std::uint8_t rewardKind, std::uint8_t rarityVal, std::int32_t rewardPra1) {
    const GFunction_Reward_cpp::TRewardKind& row = GFunction_Reward_cpp::KindRow(rewardKind);
    switch (row.frame) {
        case GFunction_Reward_cpp::RFrame::Fixed: return row.frameName;
        case GFunction_Reward_cpp::RFrame::Pra1Is1Then4Else5:
            return rewardPra1 == 1 ? GFunction_Reward_cpp::kNs4 : GFunction_Reward_cpp::kNs5;
        case GFunction_Reward_cpp::RFrame::Pra1Is1Then3Is2Then4:
            // Kind 20 with rewardPra1 1, 2 and 3 gives 00_Ns_03, 00_Ns_04 and 00_Ns_05; values
            // past 3 keep the last frame.
            return rewardPra1 == 1   ? GFunction_Reward_cpp::kNs3
                   : rewardPra1 == 2 ? GFunction_Reward_cpp::kNs4
                                     : GFunction_Reward_cpp::kNs5;
        case GFunction_Reward_cpp::RFrame::ByRarity: break;
    }
    // Rarities 5 and 6 share a frame, and any value outside 3 to 6 gets the plain one.
    switch (rarityVal) {
        case 3: return GFunction_Reward_cpp::kNs3;
        case 4: return GFunction_Reward_cpp::kNs4;
        case 5:
        case 6: return GFunction_Reward_cpp::kNs5;
        default: return GFunction_Reward_cpp::kNs;
    }
}

// Fills the text with the name of what is taken and the amount, which is rewardPra2. The name is
// the common text of the kind's number, also for kinds whose reward name follows another rule.
std::u16string GFunction::GetMinusRewardStr(std::uint8_t rewardKind, std::int32_t rewardPra1, std::int32_t rewardPra2) {
    std::int32_t k = rewardKind;
    // Kind 4 covers more than one resource: rewardPra1 0 keeps text 4, and any other value takes
    // text 5.
    if (rewardKind == 4 && rewardPra1 != 0) k = 5;
    return GetFormatCommStr(RewardTexts::MinusReward, GetCommStr(k), rewardPra2);
}

// Kinds 1 to 4 each read one counter of the accumulated event data; an unknown kind reads as 0, as
// if nothing had been done yet.
std::uint32_t GFunction::GetMoneyEvtNowValByKind(std::int32_t evtKind) {
    const TMoneyEvtAccuData& accu = GData::mMoneyEvtAccuData;
    switch (evtKind) {
        case 1: return accu.totalRefill;
        case 2: return accu.refillDays;
        case 3: return accu.totalUseGamePt;
        case 4: return accu.newRefillDays;
        default: return 0;
    }
}

// The kind's row says where the amount is kept, and Param(0) says which one of that kind is meant.
// The amount asked for, Param(1), is not looked at here; CheckCommItemPossessEnough compares it.
std::uint32_t GFunction::GetCommItemPossessValue(const TCommItemData& commItemData) {
    const std::int32_t p0 = commItemData.Param(0);
    const TRoleData& role = GData::mRoleData;
    // Picks a value by its position counted from 1: with two stage keys, p0 2 gives stageKey2,
    // while p0 0 or 3 gives 0. The order of each list below must therefore follow the parameter's
    // numbering.
    auto byPra = [p0](std::initializer_list<std::uint32_t> values) -> std::uint32_t {
        if (p0 < 1 || static_cast<std::size_t>(p0) > values.size()) return 0;
        return values.begin()[p0 - 1];
    };
    // Uses find rather than operator[], so asking about a gacha without a save adds no entry; a
    // default save stands in for it. Wrapped in a lambda so that only the kinds that need the
    // lookup pay for it.
    auto gachaSave = [p0] {
        const auto it = GData::mGachaSaveDic.find(static_cast<std::uint16_t>(p0));
        return it != GData::mGachaSaveDic.end() ? it->second : TGachaSave{};
    };
    const GFunction_Reward_cpp::TRewardKind& row = GFunction_Reward_cpp::KindRow(commItemData.itemKind);
    switch (row.owned) {
        case GFunction_Reward_cpp::ROwned::Coin: return role.gameCoin;
        case GFunction_Reward_cpp::ROwned::Money: return role.realMoney();
        case GFunction_Reward_cpp::ROwned::ItemCount: {
            std::uint32_t count = 0;
            for (const TItemData& item : GData::PlayerItemBag)
                if (item.ItemId == p0) return item.ItemCount;
            // Reached only when no entry has the id, so it returns 0. The first entry with the id
            // gives the whole count; entries are not added up.
            return count;
        }
        case GFunction_Reward_cpp::ROwned::GachaTicket: return gachaSave().Ticket;
        case GFunction_Reward_cpp::ROwned::RefineTicket: return byPra({role.NormalRefineTicket, role.RareRefineTicket});
        case GFunction_Reward_cpp::ROwned::WeaponCount: {
            std::uint32_t n = 0;
            // Weapons are counted piece by piece, unlike items, which carry a count in their
            // entry. The comparison adds 1 for a match and 0 otherwise, and armour is counted the
            // same way below.
            for (const TWeaponData& w : GData::PlayerWeaponBag) n += w.EquipmentID == p0;
            return n;
        }
        case GFunction_Reward_cpp::ROwned::ArmorCount: {
            std::uint32_t n = 0;
            for (const TArmorData& a : GData::PlayerEquipmentBag) n += a.EquipmentID == p0;
            return n;
        }
        case GFunction_Reward_cpp::ROwned::PublicOrder: return byPra({role.NormalOrderTicket, role.RareOrderTicket});
        case GFunction_Reward_cpp::ROwned::PrivateNormalOrder: return gachaSave().NormalOrderTicket;
        case GFunction_Reward_cpp::ROwned::PrivateRareOrder: return gachaSave().RareOrderTicket;
        case GFunction_Reward_cpp::ROwned::Heraldic:
            return byPra({role.Medal1, role.Medal2, role.Medal3, role.StarDust, role.GuildPoint});
        case GFunction_Reward_cpp::ROwned::FriendPoint: return role.FriendPoint;
        case GFunction_Reward_cpp::ROwned::Resurrection: return role.rebornWater;
        case GFunction_Reward_cpp::ROwned::ConsumeItem:
            return byPra({role.ticket_EqEnhanceBless, role.ticket_WpReorder});
        case GFunction_Reward_cpp::ROwned::InstructionTicket: return role.InstructionTicket;
        case GFunction_Reward_cpp::ROwned::CrusadeEnergyDrink:
            // These two amounts are kept with the crusade data and not with the role data, as the
            // other tickets and potions are.
            return byPra(
                {GData::mPlayerCrusadeData.crusadeEnergyDrink1, GData::mPlayerCrusadeData.crusadeEnergyDrink2});
        case GFunction_Reward_cpp::ROwned::StageKey: return byPra({role.stageKey1, role.stageKey2});
        case GFunction_Reward_cpp::ROwned::EnhanceStone:
            return byPra({role.Equip_Enhance_Stone[0], role.Equip_Enhance_Stone[1], role.Equip_Enhance_Stone[2]});
        case GFunction_Reward_cpp::ROwned::DefendAPPotion: return role.DefendWater;
        case GFunction_Reward_cpp::ROwned::Unknown: break;
    }
    // Rows with the Unknown rule end here. Kinds past the table have an empty name, so their
    // number is logged instead: kind 40 is logged as "40".
    engine::logf(engine::LogLevel::Info, "GFunction", "{} not define in get possess value function",
                 row.name[0] != '\0' ? std::string(row.name) : std::to_string(commItemData.itemKind));
    return 0;
}

// Param(1) is the price of one and num how many are wanted: a price of 50 with num 3 needs 150.
bool GFunction::CheckCommItemPossessEnough(const TCommItemData& commItemData, std::int32_t num) {
    // Worked out in 64 bits: a need that does not fit 32 bits is still a need, never a wrapped negative one.
    const std::int64_t need = static_cast<std::int64_t>(num) * commItemData.Param(1);
    // A need of 0 is met with nothing owned. A negative need passes before the amount is looked
    // up, so it also logs nothing for a kind without a counter.
    return need < 0 || static_cast<std::int64_t>(GetCommItemPossessValue(commItemData)) >= need;
}

// Uses itemName and itemNameArg, not the reward columns. Many kinds have no name here even though
// they have one as a reward, such as kind 14, and give an empty text.
std::u16string GFunction::GetCommItemName(const TCommItemData& commItemData) {
    const GFunction_Reward_cpp::TRewardKind& row = GFunction_Reward_cpp::KindRow(commItemData.itemKind);
    const std::int32_t p0 = commItemData.Param(0);
    // A public order names only its two tickets.
    if (row.itemName == GFunction_Reward_cpp::RName::PublicOrder && p0 != 1 && p0 != 2) return {};
    // Param(1) goes in as pra2, the place where a reward carries its amount.
    return GFunction_Reward_cpp::Named(row.itemName, row.itemNameArg, commItemData.itemKind, p0, commItemData.Param(1));
}
