// Every reward kind in one table: how it is pictured, framed, named, priced and counted among the player's own.

#include "app/GConst.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/text/Utf.h"
#include "rules/GFunction.h"

#include <array>
#include <string>

namespace {

// The picture of a reward: "UIr_{kind:D3}" with what follows it.
enum class ERewardPic : std::uint8_t {
    Base,        // the base name alone
    BaseZero,    // base + "_0"; the small form has its own picture
    BaseOne,     // base + "_1"
    BasePra1,    // base + "_" + pra1
    BasicRes,    // base + "_" + pra1; the small form by pra1
    CharHead,    // the character's head
    ItemHead,    // the item's head
    WeaponHead,  // the weapon's head
    ArmorHead,   // the armour's head
    LuckyBag,    // base + "_" + the lucky bag's picture id
};

// The display name of a reward.
enum class ERewardName : std::uint8_t {
    None,
    CommKind,   // common text of the kind's own number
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
    ByRarity,
    Fixed,
    Pra1Is1Then4Else5,     // pra1 1: _04, else _05
    Pra1Is1Then3Is2Then4,  // pra1 1: _03, 2: _04, else _05
};

// How much of it the player owns.
enum class ERewardOwned : std::uint8_t {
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

struct TRewardKind {
    const char* name;
    ERewardPic pic;
    ERewardName rewardName;
    std::int32_t nameArg;
    // The rarity it is drawn with; -1 the reward's own, -2 pra1 1 gives 4 and any other 5.
    std::int8_t rarity;
    ERewardFrame frame;
    const char* frameName;
    ERewardOwned owned;
    // The name of a cost or gift reference (GetCommItemName), where it differs from the reward's.
    ERewardName itemName;
    std::int32_t itemNameArg;
};

using RPic = ERewardPic;
using RName = ERewardName;
using RFrame = ERewardFrame;
using ROwned = ERewardOwned;

constexpr const char* kNs = "00_Ns";
constexpr const char* kNs3 = "00_Ns_03";
constexpr const char* kNs4 = "00_Ns_04";
constexpr const char* kNs5 = "00_Ns_05";

// One row per ECommItmKind value, in order.
constexpr std::array<TRewardKind, 37> kRewardKinds{{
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

const TRewardKind& RewardKindRow(std::uint8_t kind) {
    return kind < kRewardKinds.size() ? kRewardKinds[kind] : kUnknownKind;
}

std::u16string RewardNamed(ERewardName rule, std::int32_t arg, std::uint8_t kind, std::int32_t pra1,
                           std::int32_t pra2) {
    switch (rule) {
        case RName::None: return {};
        case RName::CommKind: return GFunction::GetCommStr(kind);
        case RName::CommPra1: return GFunction::GetCommStr(arg + pra1);
        case RName::CommFixed: return GFunction::GetCommStr(arg);
        case RName::CharName: return GFunction::GetCharName(static_cast<std::uint16_t>(pra1), false);
        case RName::ItemName: return GFunction::GetItemName(pra1);
        case RName::LuckyBag: return GFunction::GetLuckyBagTitleStr(static_cast<std::uint16_t>(pra1));
        case RName::GachaTicket: return GFunction::GetGachaStr(pra1) + GFunction::GetCommStr(15004);
        case RName::EnergyCharge: return GFunction::GetCommStr(12) + u" +" + engine::text::toString(pra2, u"#,0");
        case RName::WeaponName: return GFunction::GetWeaponName(pra1);
        case RName::ArmorName: return GFunction::GetArmorName(pra1);
        case RName::PublicOrder: return GFunction::GetFormatCommStr(15010 + pra1, std::u16string());
        case RName::PrivateOrder: return GFunction::GetFormatCommStr(arg, GFunction::GetGachaStr(pra1));
        case RName::LuckyChar: return GFunction::GetGachaName(static_cast<std::uint16_t>(pra1));
        case RName::Heraldic: return GFunction::GetExchangeName(pra1);
        case RName::ConsumeItem:
            if (pra1 == 1) return GFunction::GetCommStr(10079);
            if (pra1 == 2) return GFunction::GetCommStr(10080);
            return {};
    }
    return {};
}

}  // namespace

std::string GFunction::GetRewardPicName(std::uint8_t rwdKind, std::int32_t rwdPra1, bool isSmall) {
    const std::string base = engine::text::format8(GConst::REWARD_PIC_STR, rwdKind);
    const std::string pra1 = std::to_string(rwdPra1);
    switch (RewardKindRow(rwdKind).pic) {
        case RPic::Base:
            if (rwdKind == 21 && isSmall) return "UIp_074";
            return base;
        case RPic::BaseZero:
            if (isSmall) return std::string(GConst::REWARD_SMALLPIC_AY[rwdKind == 1 ? 0 : 1]);
            return base + "_0";
        case RPic::BaseOne: return base + "_1";
        case RPic::BasePra1: return base + "_" + pra1;
        case RPic::BasicRes:
            if (isSmall) {
                // Only pra1 0 and 1 have a small picture.
                if (rwdPra1 < 0 || rwdPra1 + 2 >= static_cast<std::int32_t>(GConst::REWARD_SMALLPIC_AY.size()))
                    return base;
                return std::string(GConst::REWARD_SMALLPIC_AY[static_cast<std::size_t>(rwdPra1 + 2)]);
            }
            return base + "_" + pra1;
        case RPic::CharHead: return engine::text::toUtf8(GetCharHeadPicName(static_cast<std::uint16_t>(rwdPra1)));
        case RPic::ItemHead: return GetItemHeadPicName(rwdPra1);
        case RPic::WeaponHead: return GetWeaponHeadPicName(static_cast<std::uint16_t>(rwdPra1));
        case RPic::ArmorHead: return GetArmorHeadPicName(static_cast<std::uint16_t>(rwdPra1));
        case RPic::LuckyBag:
            return base + "_" + std::to_string(GetLuckyBagData(static_cast<std::uint16_t>(rwdPra1)).luckyBagPicId);
    }
    return base;
}

std::u16string GFunction::GetRewardName(std::uint8_t rwdKind, std::int32_t rwdPra1, std::int32_t rwdPra2) {
    const TRewardKind& row = RewardKindRow(rwdKind);
    return RewardNamed(row.rewardName, row.nameArg, rwdKind, rwdPra1, rwdPra2);
}

std::uint8_t GFunction::GetRarityValue(std::uint8_t rewardKind, std::uint8_t rarityVal, std::int32_t rewardPra1) {
    const std::int8_t rule = RewardKindRow(rewardKind).rarity;
    if (rule == -1) return rarityVal;
    if (rule == -2) return rewardPra1 == 1 ? 4 : 5;
    return static_cast<std::uint8_t>(rule);
}

std::string GFunction::GetRarityFrame(std::uint8_t rewardKind, std::uint8_t rarityVal, std::int32_t rewardPra1) {
    const TRewardKind& row = RewardKindRow(rewardKind);
    switch (row.frame) {
        case RFrame::Fixed: return row.frameName;
        case RFrame::Pra1Is1Then4Else5: return rewardPra1 == 1 ? kNs4 : kNs5;
        case RFrame::Pra1Is1Then3Is2Then4: return rewardPra1 == 1 ? kNs3 : rewardPra1 == 2 ? kNs4 : kNs5;
        case RFrame::ByRarity: break;
    }
    switch (rarityVal) {
        case 3: return kNs3;
        case 4: return kNs4;
        case 5:
        case 6: return kNs5;
        default: return kNs;
    }
}

std::u16string GFunction::GetMinusRewardStr(std::uint8_t rewardKind, std::int32_t rewardPra1, std::int32_t rewardPra2) {
    std::int32_t k = rewardKind;
    if (rewardKind == 4 && rewardPra1 != 0) k = 5;
    return GetFormatCommStr(10008, GetCommStr(k), rewardPra2);
}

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

std::uint32_t GFunction::GetCommItemPossessValue(const TCommItemData& commItemData) {
    const std::int32_t p0 = commItemData.Param(0);
    const TRoleData& role = GData::mRoleData;
    auto byPra = [p0](std::initializer_list<std::uint32_t> values) -> std::uint32_t {
        if (p0 < 1 || static_cast<std::size_t>(p0) > values.size()) return 0;
        return values.begin()[p0 - 1];
    };
    auto gachaSave = [p0] {
        const auto it = GData::mGachaSaveDic.find(static_cast<std::uint16_t>(p0));
        return it != GData::mGachaSaveDic.end() ? it->second : TGachaSave{};
    };
    const TRewardKind& row = RewardKindRow(commItemData.itemKind);
    switch (row.owned) {
        case ROwned::Coin: return role.gameCoin;
        case ROwned::Money: return role.realMoney();
        case ROwned::ItemCount: {
            std::uint32_t count = 0;
            for (const TItemData& item : GData::PlayerItemBag)
                if (item.ItemId == p0) return item.ItemCount;
            return count;
        }
        case ROwned::GachaTicket: return gachaSave().Ticket;
        case ROwned::RefineTicket: return byPra({role.NormalRefineTicket, role.RareRefineTicket});
        case ROwned::WeaponCount: {
            std::uint32_t n = 0;
            for (const TWeaponData& w : GData::PlayerWeaponBag) n += w.EquipmentID == p0;
            return n;
        }
        case ROwned::ArmorCount: {
            std::uint32_t n = 0;
            for (const TArmorData& a : GData::PlayerEquipmentBag) n += a.EquipmentID == p0;
            return n;
        }
        case ROwned::PublicOrder: return byPra({role.NormalOrderTicket, role.RareOrderTicket});
        case ROwned::PrivateNormalOrder: return gachaSave().NormalOrderTicket;
        case ROwned::PrivateRareOrder: return gachaSave().RareOrderTicket;
        case ROwned::Heraldic: return byPra({role.Medal1, role.Medal2, role.Medal3, role.StarDust, role.GuildPoint});
        case ROwned::FriendPoint: return role.FriendPoint;
        case ROwned::Resurrection: return role.rebornWater;
        case ROwned::ConsumeItem: return byPra({role.ticket_EqEnhanceBless, role.ticket_WpReorder});
        case ROwned::InstructionTicket: return role.InstructionTicket;
        case ROwned::CrusadeEnergyDrink:
            return byPra(
                {GData::mPlayerCrusadeData.crusadeEnergyDrink1, GData::mPlayerCrusadeData.crusadeEnergyDrink2});
        case ROwned::StageKey: return byPra({role.stageKey1, role.stageKey2});
        case ROwned::EnhanceStone:
            return byPra({role.Equip_Enhance_Stone[0], role.Equip_Enhance_Stone[1], role.Equip_Enhance_Stone[2]});
        case ROwned::DefendAPPotion: return role.DefendWater;
        case ROwned::Unknown: break;
    }
    engine::logf(engine::LogLevel::Info, "GFunction", "{} not define in get possess value function",
                 row.name[0] != '\0' ? std::string(row.name) : std::to_string(commItemData.itemKind));
    return 0;
}

bool GFunction::CheckCommItemPossessEnough(const TCommItemData& commItemData, std::int32_t num) {
    // Worked out in 64 bits: a need that does not fit 32 bits is still a need, never a wrapped negative one.
    const std::int64_t need = static_cast<std::int64_t>(num) * commItemData.Param(1);
    return need < 0 || static_cast<std::int64_t>(GetCommItemPossessValue(commItemData)) >= need;
}

std::u16string GFunction::GetCommItemName(const TCommItemData& commItemData) {
    const TRewardKind& row = RewardKindRow(commItemData.itemKind);
    const std::int32_t p0 = commItemData.Param(0);
    // A public order names only its two tickets.
    if (row.itemName == RName::PublicOrder && p0 != 1 && p0 != 2) return {};
    return RewardNamed(row.itemName, row.itemNameArg, commItemData.itemKind, p0, commItemData.Param(1));
}
