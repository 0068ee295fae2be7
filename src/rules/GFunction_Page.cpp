// Page titles, crusade and skill texts, and the effect texts of skills, items, beads and decorations.

#include "app/EnumUtil.h"
#include "app/ScreenCalls.h"
#include "data/GData.h"
#include "engine/text/Utf.h"
#include "rules/EPage.h"
#include "rules/GFunction.h"
#include "rules/texts/BagTexts.h"
#include "rules/texts/DebuffTexts.h"
#include "rules/texts/StageTexts.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace {

// Marks a skill or item that stands for the ones its parameters name.
constexpr std::uint16_t kCompositeEffect = 254;

// Pages whose title is one common text.
constexpr auto kCommonTitles = std::to_array<std::pair<EPage, std::int32_t>>({
    {EPage::GLOBAL, 30000},
    {EPage::HIRE, 15001},
    {EPage::MENU, 30002},
    {EPage::HELP, 31805},
    {EPage::COLLECT, 30005},
    {EPage::FRIEND, 30006},
    {EPage::FRIEND_LIST, 50022},
    {EPage::FRIEND_CECKLIST, 50020},
    {EPage::MAIL, 30008},
    {EPage::MAIL_CONTENT, 30008},
    {EPage::MAIL_WRITE, 30008},
    {EPage::SETTING, 30009},
    {EPage::Maker, 31301},
    {EPage::BATTLE_SETTING, 31102},
    {EPage::CHARACTER_INFO, 30010},
    {EPage::CHARACTER_STRENGTHEN, 30015},
    {EPage::CHARACTER_STARUP, 30016},
    {EPage::BAG_CHARACTER, 31101},
    {EPage::BAG_ALL_ITEM, 31305},
    {EPage::BAG_SELECT_CHARACTER, 30017},
    {EPage::BAG_SELECT_WEAPON, 30011},
    {EPage::BAG_SELECT_ARMOR, 30012},
    {EPage::BAG_SELECT_ITEM, 30014},
    {EPage::BAG_SELL_CHARACTER, 31106},
    {EPage::BAG_SELL_WAO, 31306},
    {EPage::BAG_SELECT_EQUIP, 10015},
    {EPage::BAG_SELECT_WEAPONSEL, 10019},
    {EPage::BAG_SELECT_MORALE, 31105},
    {EPage::SET_PARTNER, 30013},
    {EPage::FRIEND_SELECT_MAIL_WRITE, 31710},
    {EPage::EQUIP_ENHANCE, 10014},
    {EPage::EQUIP_MACHINING, 10018},
    {EPage::PVP_CLASS_REWARD_MENU, 31803},
    {EPage::PVP_CLASS_REWARD_LIST, 31803},
    {EPage::PVP_CLASS_CHALLENGE, 30018},
    {EPage::PVP_CLASS_RANK_BOARD, 31804},
    {EPage::PVP_CLASS_ENTERANCE, 31203},
    {EPage::PVP_REPORT, 31802},
    {EPage::PVP_ROBBERY, 31820},
    {EPage::EQUIP_FORGING, 10025},
    {EPage::EQUIP_FORGINGSEL, 10026},
    {EPage::CHAT, 30032},
    {EPage::PLAYER_INFO, 92001},
    {EPage::SERIALCODE, 31824},
    {EPage::CONNECT_BATTLE_OPEN, 30019},
    {EPage::CONNECT_BATTLE_SEARCH, 30020},
    {EPage::CONNECT_BATTLE_JOIN, 30023},
    {EPage::CONNECT_SELECT_STAGE, 30021},
    {EPage::CONNECT_WAIT_MEMBER, 30022},
    {EPage::CONNECT_BATTLE_MODIFY, 30033},
    {EPage::CONNECT_INVITE_OTHER, 30024},
    {EPage::INVITE, 30024},
    {EPage::CONNECT_GET_INVITE, 30034},
    {EPage::QUEST, 15063},
    {EPage::GUILD, 50167},
    {EPage::GUILDNENU, 50167},
    {EPage::GUILD_MAIL, 50220},
    {EPage::DEFENCE_MAP, 30025},
    {EPage::DEFENCE_STAGE, 30025},
    {EPage::DEFENCE_RANK_GUILD, 30026},
    {EPage::DEFENCE_RANK_PLAYER, 30027},
    {EPage::DEFENCE_RANK_PAST, 30031},
    {EPage::FRONTIER_INFO, 50186},
    {EPage::EVENT_ENTRANCE, 60097},
    {EPage::LV_PRESENT, 30028},
    {EPage::MISSION, 10050},
    {EPage::ROLLET, 60116},
    {EPage::ROLLETREWARD, 60117},
    {EPage::SET_HELPER, 60122},
    {EPage::CRUSADE_INFO, 60167},
    {EPage::INFINITY_, 10091},
    {EPage::INFINITY_RANK, 10092},
    {EPage::VIP, 30030},
    {EPage::SEARCH_TEAM, 31202},
    {EPage::NEW_PAYBAG, 60186},
    {EPage::NEW_PAYBAGEXPLAIN, 60186},
    {EPage::NOVICE_PAYBAG, 50308},
    {EPage::ACC_BINDING, 60185},
    {EPage::CARD_PAYBAG, 50310},
    {EPage::GENE_UNLOCK, 31834},
    {EPage::POTENTIAL, 50313},
    {EPage::TOWER, 10171},
    {EPage::TOWER_RANK, 10172},
    {EPage::SHOP, 30001},
});

// Pages whose title is a UI text.
constexpr auto kUITitles = std::to_array<std::pair<EPage, std::int32_t>>({
    {EPage::MEMORY, 8030},
    {EPage::BAG_SELECT_BEAD, 20038},
    {EPage::TOWER_REWARD, 90006},
});

// The result points into the table itself, which is why the loop binds by reference: a copied pair
// would be gone on return. Null means the page has no entry. If a page were listed twice, the
// first entry would win.
template <std::size_t N>
const std::int32_t* Find(const std::array<std::pair<EPage, std::int32_t>, N>& table, EPage page) {
    for (const auto& [p, id] : table)
        if (p == page) return &id;
    return nullptr;
}

// A composite's parameters up to the first 0 name what it stands for; anything else stands for itself.
std::vector<std::uint16_t> Expand(std::uint16_t id, std::uint16_t effectID, std::span<const std::uint16_t> params) {
    // An ordinary id comes back as a list of one, so callers treat both cases alike. The named ids
    // are not expanded in turn: a composite named by another is taken as it stands.
    if (effectID != kCompositeEffect) return {id};
    std::vector<std::uint16_t> ids;
    for (const std::uint16_t p : params) {
        // The first 0 ends the list, so {12, 15, 0} gives 12 and 15, while {12, 0, 15} gives only
        // 12. A leading 0 gives an empty list.
        if (p == 0) break;
        ids.push_back(p);
    }
    return ids;
}

// The group's effect with its own range (values 1 to 3), or with one rolled value in place of both bounds.
std::u16string DecorationGroupText(const std::array<std::uint16_t, 4>& group, std::span<const std::uint16_t> rolled,
                                   std::size_t rolledIndex) {
    std::array<std::uint16_t, 3> params = {group[1], group[2], group[3]};
    // Both groups index the rolled values, with 0 or 1, so at least two are needed; with fewer the
    // group's own range is shown. For group {7, 10, 50, 3} and rolled values {40, 55}, index 1
    // gives the parameters {55, 55, 3}.
    if (rolled.size() > 1) params = {rolled[rolledIndex], rolled[rolledIndex], group[3]};
    return GFunction::GetEffectParseStr(group[0], params);
}

}  // namespace

// Pages whose title depends on the game's state are tried first, then the two tables, then the
// name of the enum value. A case that finds nothing special breaks out of the switch and goes on
// to the tables.
std::u16string GFunction::getPageTitle(EPage page) {
    switch (page) {
        case EPage::SHOP:
            // The title is filled in by the call and used only when that returns true. Otherwise
            // the shop falls back to its entry in the common table.
            if (std::u16string title; ScreenCalls::StoreTitle(title)) return title;
            break;
        // This returns at once, so the tables are not consulted for this page even when the name
        // is empty.
        case EPage::CRUSADE: return GetCrusadeTextData(GData::mPlayerCrusadeData.crusadeActId()).actName.str();
        case EPage::EVENT_SQUARE: {
            const std::int32_t stage = GData::mBattleReturnEventStageID;
            // Without a stage to return to there is no group to name, and no text to look up.
            const std::u16string title = stage < 1 ? std::u16string() : GetActStr(GetActStageGroupId(stage));
            // Both a missing stage and a group without a name end in the general event text, so
            // this page has a fallback of its own and needs no table entry.
            return title.empty() ? GetCommStr(StageTexts::EventSquare) : title;
        }
        default: break;
    }
    // The UI table is searched first, so a page entered in both tables would show its UI text. The
    // two kinds of id belong to different text lookups and must not be mixed.
    if (const std::int32_t* id = Find(kUITitles, page)) return GetUIStr(*id);
    if (const std::int32_t* id = Find(kCommonTitles, page)) return GetCommStr(*id);
    // A page with no table entry shows its identifier, and a value without an identifier shows its
    // number, so a new page still gets some title before its text is entered.
    if (const auto name = EnumUtil::GetName(page)) return engine::text::toUtf16(*name);
    return engine::text::format(u"{0}", static_cast<std::int32_t>(page));
}

TCrusadeTextData GFunction::GetCrusadeTextData(std::uint16_t actId) {
    return FindOr(GData::mCrusadeTextDataDic, actId);
}

std::u16string GFunction::GetSixDeBuffStr(std::int32_t effID) {
    // Effects outside this list give an empty text, which a caller can take as having no text of
    // this kind.
    switch (effID) {
        case 30: return GetCommStr(DebuffTexts::Effect30);
        case 138: return GetCommStr(DebuffTexts::Effect138);
        case 59: return GetCommStr(DebuffTexts::Effect59);
        case 67: return GetCommStr(DebuffTexts::Effect67);
        case 68: return GetCommStr(DebuffTexts::Effect68);
        case 79: return GetCommStr(DebuffTexts::Effect79);
        default: return {};
    }
}

std::u16string GFunction::GetEffectParseStr(std::uint16_t effID, std::span<const std::uint16_t> praAy) {
    // GetEquipmentSkill takes three parameters, so missing ones are passed as 0 and those after
    // the third are ignored. Without any parameter the text is empty and the effect is not looked
    // up.
    switch (praAy.size()) {
        case 0: return {};
        case 1: return GetEquipmentSkill(effID, praAy[0], 0, 0);
        case 2: return GetEquipmentSkill(effID, praAy[0], praAy[1], 0);
        default: return GetEquipmentSkill(effID, praAy[0], praAy[1], praAy[2]);
    }
}

std::u16string GFunction::GetSkillEffectStr(std::uint16_t skillID) {
    const TSkill skill = GetSkillData(skillID);
    // An id of 0 in the record marks an unknown skill; it is left here before its effect fields
    // are read.
    if (skill.skillID == 0) return {};
    const std::vector<std::uint16_t> ids = Expand(skillID, skill.skillEffID, skill.skillPar);
    std::u16string text;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // The line break goes between parts only, so two parts give one break and a single skill
        // gives none.
        if (i > 0) text += u"\n";
        // An ordinary skill is looked up a second time here under its own id, which lets single
        // and composite skills share one path.
        const TSkill part = GetSkillData(ids[i]);
        text += GetEffectParseStr(part.skillEffID, part.skillPar);
    }
    return text;
}

std::vector<std::u16string> GFunction::GetItemEffectStr(std::uint16_t itemID) {
    const TItem item = GetItemData(itemID);
    std::vector<std::u16string> texts;
    // A composite item gives one text for each item it names, in the order of its parameters, and
    // an ordinary item gives one text. A composite whose first parameter is 0 gives an empty list.
    for (const std::uint16_t id : Expand(itemID, item.skillEffID, item.skillPar)) {
        const TItem part = GetItemData(id);
        // The subject texts lie in one run of ids, so effSubject is an offset: 2 picks the text
        // two after the base. New subjects must continue that run. The three parameters are read
        // directly, so skillPar must hold at least three.
        texts.push_back(GetCommStr(BagTexts::ItemEffectSubjectBase + part.effSubject) +
                        GetEquipmentSkill(part.skillEffID, part.skillPar[0], part.skillPar[1], part.skillPar[2]));
    }
    return texts;
}

std::vector<std::u16string> GFunction::GetBeadEffectStr(std::uint16_t itemID) {
    const TBeadItem bead = GetBeadItem(itemID);
    std::vector<std::u16string> texts;
    // Slot 0 of a group is the effect id and the other slots are its parameters. A 0 there marks
    // an unused group, but the second group is still looked at, so the position of a text in the
    // result does not tell which group it came from.
    for (const auto* group : {&bead.effGrp0, &bead.effGrp1})
        if ((*group)[0] != 0) texts.push_back(GetEffectParseStr((*group)[0], std::span(*group).subspan(1)));
    return texts;
}

std::u16string GFunction::GetDecorationEffectStr(std::uint16_t itemID, std::u16string_view splitStr,
                                                 std::span<const std::uint16_t> praAy) {
    const TBeadItem bead = GetBeadItem(itemID);
    // A record that does not carry the requested id means that the lookup did not find the item.
    if (bead.itemID != itemID) return {};
    // The last argument picks the rolled value: the first belongs to group 0 and the second to
    // group 1, so praAy must keep that order.
    const std::u16string text0 = bead.effGrp0[0] != 0 ? DecorationGroupText(bead.effGrp0, praAy, 0) : u"";
    // The separator is added only together with the second group, so a decoration with just its
    // first effect has no trailing separator.
    if (bead.effGrp1[0] == 0) return text0;
    return text0 + std::u16string(splitStr) + DecorationGroupText(bead.effGrp1, praAy, 1);
}

std::u16string GFunction::GetSkillIntroNameStr(std::uint16_t skillId) {
    return TextOf(GData::mSkillStrDic, skillId, &TTwoTextData::textStr1);
}

// Name and text share one row of the skill table: the first column is the name and this second one
// the description.
std::u16string GFunction::GetSkillIntroTextStr(std::uint16_t skillId) {
    return TextOf(GData::mSkillStrDic, skillId, &TTwoTextData::textStr2);
}

// getPageTitle uses this to turn the stage a player returns to into the group whose name becomes
// the title.
std::uint8_t GFunction::GetActStageGroupId(std::int32_t stageId) {
    return FindOr(GData::mActStageDic, stageId).groupId;
}
