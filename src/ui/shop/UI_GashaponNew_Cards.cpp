// The gacha page's card list: the machine's pick-ups as large entries, then every card under rarity headers.

#include "app/FrameTaskManager.h"
#include "data/GData.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/text/Format.h"
#include "engine/text/Utf.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "res/GTextureSys.h"
#include "rules/GFunction.h"
#include "rules/texts/GachaTexts.h"
#include "ui/kit/WidgetFind.h"
#include "ui/kit/WidgetSet.h"
#include "ui/shop/UI_GashaponNew.h"

#include <algorithm>
#include <string_view>

namespace UI_GashaponNew_Cards_cpp {

// The list grows downward, so the height and gap constants are negative and a running y moves to
// the next object by adding one of them.
constexpr float CHAR_BANNER_HEIGHT = -150.0f;
// Divides a label's printed height to get its line count; the layout then moves by
// CHAR_WORD_HEIGHT, 40 units, for each of those lines.
constexpr float CHAR_WORD_LINE_PIXEL = 34.0f;
constexpr float CHAR_WORD_HEIGHT = -40.0f;
constexpr float CHAR_LINE_NEXTOBJ_HEIGHT = -30.0f;
constexpr float CHAR_EQUIP_OBJ_HEIGHT = -210.0f;
constexpr float CHAR_NORMAL_STAR_HEIGHT = -18.0f;
constexpr float CHAR_NORMAL_OBJ_HEIGHT = -48.0f;
constexpr float kPickUpGap = -36.0f;

// Changes the height alone and keeps x and z. A null object is accepted, so the result of
// FindUnder can be passed in directly.
void SetY(engine::SceneObject* obj, float y) {
    if (!obj) return;
    const engine::Vec3 p = obj->transform().localPosition();
    obj->transform().setLocalPosition({p.x, y, p.z});
}

// Whole text lines of a label as printed.
float Lines(const engine::Label* label) {
    if (!label) return 0.0f;
    // The cast to int drops a started line: a printed height of 70 gives 70 / 34 = 2 lines, and
    // one of 33 gives 0.
    return static_cast<float>(static_cast<int>(label->printedSize().y / CHAR_WORD_LINE_PIXEL));
}

// The card widget of a piece: its reward kind, rarity and id; no name or count, a tap opens its details.
void ShowCard(engine::SceneObject* entry, std::uint8_t rewardKind, std::uint16_t id, std::uint8_t rarity) {
    GFunction::SetReward(FindUnder(entry, "Card"), rewardKind, id, 0, rarity, false, false, true, false, false);
}

// Shows the one info group of the entry's kind and answers it.
engine::SceneObject* ShowInfoGroup(engine::SceneObject* entry, const char* shown) {
    engine::SceneObject* group = nullptr;
    for (const char* name : {"WeaponInfo", "ArmorInfo", "ItemInfo"})
        if (engine::SceneObject* g = FindUnder(entry, name)) {
            // Wrapping the name in a string_view compares the characters; comparing the two const
            // char pointers would compare addresses. Groups of the other kinds are switched off in
            // the same pass.
            g->setActive(std::string_view(name) == shown);
            if (std::string_view(name) == shown) group = g;
        }
    return group;
}

}  // namespace UI_GashaponNew_Cards_cpp

// The id alone does not say what a card is, so the kind picks the lookup. A value outside the four
// cases falls out of the switch and gives an empty name.
std::string UI_GashaponNew::GetHireCardSprite(std::uint16_t cardID, EHireKind kind) {
    switch (kind) {
        case EHireKind::Character: return GFunction::GetCharacterProfessionPic(cardID);
        case EHireKind::Weapon: return GFunction::GetWeaponProfecionSpriteByID(cardID, 1);
        case EHireKind::Equip: return GFunction::GetDefSpriteNameByID(cardID);
        case EHireKind::Item: return GFunction::GetOtherSpriteNameByID(cardID);
    }
    return {};
}

std::u16string UI_GashaponNew::GetHireCardName(std::uint16_t cardID, EHireKind kind) {
    switch (kind) {
        case EHireKind::Character: return GFunction::GetCharName(cardID, false);
        case EHireKind::Weapon: return GFunction::GetWeaponName(cardID);
        case EHireKind::Equip: return GFunction::GetArmorName(cardID);
        case EHireKind::Item: return GFunction::GetItemName(cardID);
    }
    return {};
}

void UI_GashaponNew::SetWeaponPickUpObj(engine::SceneObject* entry, std::uint16_t weaponID) {
    const TWeapon w = GFunction::GetWeaponData(weaponID);
    // The reward kind is 14 for a weapon, against 15 in SetArmorPickUpObj and 6 in
    // SetItemPickUpObj.
    UI_GashaponNew_Cards_cpp::ShowCard(entry, 14, weaponID, w.rareVal);
    kit::SetText(entry, "Name", GFunction::GetWeaponName(weaponID));
    engine::SceneObject* info = UI_GashaponNew_Cards_cpp::ShowInfoGroup(entry, "WeaponInfo");
    if (!info) return;
    kit::SetText(info, "L_Type", GFunction::GetWeaponKindString_L(w.weaponKind));
    // Counts the non-zero attack ids. The loop below then reads that many from the front, so it
    // relies on the used ids standing first: {3, 5, 0, 0} gives 2, and slots 0 and 1 show ids 3
    // and 5.
    const auto orders =
        static_cast<std::size_t>(std::count_if(w.atkID.begin(), w.atkID.end(), [](auto a) { return a != 0; }));
    if (engine::SceneObject* skill = FindUnder(info, "Skill")) {
        const auto& slots = skill->children();
        for (std::size_t j = 0; j < slots.size(); ++j) {
            engine::SceneObject* slot = slots[j];
            const bool shown = j < orders && j < w.atkID.size();
            // Slots past the last attack are switched off rather than skipped, because the
            // template may have them visible.
            slot->setActive(shown);
            if (shown)
                if (engine::Sprite* s = ComponentOf<engine::Sprite>(slot))
                    s->setSpriteName(GFunction::GetWeaponAtkOrder(w.atkID[j]));
        }
    }
    kit::SetText(info, "L_Range", {});
    kit::SetText(info, "L_Atk", engine::text::format(u"{0}", w.baseAtk));
}

void UI_GashaponNew::SetArmorPickUpObj(engine::SceneObject* entry, std::uint16_t armorID) {
    const TArmor a = GFunction::GetArmorData(armorID);
    UI_GashaponNew_Cards_cpp::ShowCard(entry, 15, armorID, a.rareVal);
    kit::SetText(entry, "Name", GFunction::GetArmorName(armorID));
    engine::SceneObject* info = UI_GashaponNew_Cards_cpp::ShowInfoGroup(entry, "ArmorInfo");
    kit::SetText(info, "L_Type", GFunction::GetDefKindString(a.armorKind));
    kit::SetText(info, "L_Def", engine::text::format(u"{0}", a.baseDef));
}

void UI_GashaponNew::SetItemPickUpObj(engine::SceneObject* entry, std::uint16_t itemID) {
    const TItemData item = GFunction::GetItemDatabyCardID(itemID);
    UI_GashaponNew_Cards_cpp::ShowCard(entry, 6, itemID, item.Rarity2());
    kit::SetText(entry, "Name", GFunction::GetItemName(itemID));
    engine::SceneObject* info = UI_GashaponNew_Cards_cpp::ShowInfoGroup(entry, "ItemInfo");
    kit::SetText(info, "L_Type", GFunction::GetOtherKindString(item.KindItem()));
    // Only a battle item has a BP cost to show.
    const bool battleItem = item.KindItem() == 1;
    // Caption and value are switched together, so an item of another kind leaves no caption
    // without a number.
    for (const char* name : {"L_BPCaption", "L_BP"})
        if (engine::SceneObject* o = FindUnder(info, name)) o->setActive(battleItem);
    // The cost is read from a second record, GetItemData, and only for a battle item; rarity and
    // kind come from the record fetched at the top.
    if (battleItem) kit::SetText(info, "L_BP", engine::text::format(u"{0}", GFunction::GetItemData(itemID).consumeVal));
    kit::SetText(info, "L_Info", GFunction::GetItemInfo(itemID));
}

// Rows are reused between machines, so icon and name are both written on each fill and nothing of
// the previous card remains.
void UI_GashaponNew::SetCharNormalObj(engine::SceneObject* row, std::uint16_t cardID, EHireKind hireKind) {
    if (engine::Sprite* icon = FindUnder<engine::Sprite>(row, "Icon"))
        icon->setSpriteName(GetHireCardSprite(cardID, hireKind));
    kit::SetText(row, "Name", GetHireCardName(cardID, hireKind));
}

// Fills a character entry from top to bottom and answers its height as a negative number, which
// OpenCharPanel adds to its own y. With two lines of fatal text, no skills and three profile
// lines, the profile stands at -270, the end line at -390, and the result is -420.
std::int32_t UI_GashaponNew::SetCharPickUpObj(engine::SceneObject* entry, std::uint16_t charID) {
    const TBattleCharData c = GFunction::GetBattleCharData(charID);
    // D5 pads the number to five digits, so npcID 42 asks for the texture GC00042. The layout
    // below does not depend on the picture, as the banner has the fixed height CHAR_BANNER_HEIGHT.
    if (engine::TextureWidget* pic = FindUnder<engine::TextureWidget>(entry, "Banner"))
        FrameTaskManager::StartFrameTaskEx(
            GTextureSys::SetTexture(pic, engine::text::toUtf8(engine::text::format(u"GC{0:D5}", c.npcID))),
            FrameTaskManager::FrameTaskResNotify(), this);
    engine::Label* fatalName = FindUnder<engine::Label>(entry, "FatalName");
    engine::Label* fatalText = FindUnder<engine::Label>(entry, "FatalText");
    const std::uint16_t fatal = c.fatalSkillID.skillID;
    if (fatalName)
        fatalName->setText(GFunction::GetCommStr(GachaTexts::FatalSkill) + u"  " +
                           GFunction::GetSkillIntroNameStr(fatal));
    if (fatalText) fatalText->setText(GFunction::GetSkillIntroTextStr(fatal));
    // First free height under the fatal skill: the banner, one line for the skill's name, then the
    // lines of its text. The text has to be set before this point, since its printed size is
    // measured here.
    float y = UI_GashaponNew_Cards_cpp::Lines(fatalText) * UI_GashaponNew_Cards_cpp::CHAR_WORD_HEIGHT +
              UI_GashaponNew_Cards_cpp::CHAR_BANNER_HEIGHT + UI_GashaponNew_Cards_cpp::CHAR_WORD_HEIGHT;
    engine::Label* skillName = FindUnder<engine::Label>(entry, "SkillName");
    engine::Label* skillText = FindUnder<engine::Label>(entry, "SkillText");
    // With no skill at all the two labels are hidden, since the loop below would leave the
    // template's own text standing in them.
    const bool anySkill =
        std::any_of(c.charSkill.begin(), c.charSkill.end(), [](const TSkillUnlock& s) { return s.skillID != 0; });
    if (skillName) skillName->object().setActive(anySkill);
    if (skillText) skillText->object().setActive(anySkill);
    bool first = true;
    for (const TSkillUnlock& skill : c.charSkill) {
        const std::uint16_t id = skill.skillID;
        // An empty slot is skipped and does not end the loop, so a skill after a gap is still
        // listed.
        if (id == 0 || !skillName || !skillText) continue;
        engine::Label* n = skillName;
        engine::Label* t = skillText;
        // The first skill uses the labels already in the entry, and each later one gets a copy of
        // both. The copies start with the first skill's text and place, which are overwritten
        // below.
        if (!first) {
            engine::SceneObject* nc = engine::scene::instantiate(skillName->object(), skillName->object().parent());
            engine::SceneObject* tc = engine::scene::instantiate(skillText->object(), skillText->object().parent());
            n = ComponentOf<engine::Label>(nc);
            t = ComponentOf<engine::Label>(tc);
            if (!n || !t) break;
        }
        first = false;
        n->setText(GFunction::GetCommStr(GachaTexts::Skill) + u"  " + GFunction::GetSkillIntroNameStr(id));
        UI_GashaponNew_Cards_cpp::SetY(&n->object(), y);
        // The text goes in before Lines(t) is read, because the line count has to be that of this
        // skill.
        t->setText(GFunction::GetSkillIntroTextStr(id));
        UI_GashaponNew_Cards_cpp::SetY(&t->object(), y + UI_GashaponNew_Cards_cpp::CHAR_WORD_HEIGHT);
        // The two minus signs cancel into a downward step: 40 for the name and 40 for each text
        // line. From y = -270, a skill with two lines puts its name at -270 and its text at -310,
        // and leaves y at -390.
        y = y + UI_GashaponNew_Cards_cpp::CHAR_WORD_HEIGHT -
            UI_GashaponNew_Cards_cpp::Lines(t) * -UI_GashaponNew_Cards_cpp::CHAR_WORD_HEIGHT;
    }
    engine::Label* profile = FindUnder<engine::Label>(entry, "Profile");
    if (profile) {
        profile->setText(GFunction::GetGachaNpcStr(c.npcID));
        UI_GashaponNew_Cards_cpp::SetY(&profile->object(), y);
    }
    // Without a profile label Lines answers 0 and the end line moves up to y.
    y = y - UI_GashaponNew_Cards_cpp::Lines(profile) * -UI_GashaponNew_Cards_cpp::CHAR_WORD_HEIGHT;
    UI_GashaponNew_Cards_cpp::SetY(FindUnder(entry, "EndLine"), y);
    return static_cast<std::int32_t>(y + UI_GashaponNew_Cards_cpp::CHAR_LINE_NEXTOBJ_HEIGHT);
}

// Rebuilds the whole panel for one machine: clears the last contents, stacks the pick-ups, then
// lists the sorted cards below them. One y runs through both parts, and mCardRows records each
// header and card with the height given to it.
void UI_GashaponNew::OpenCharPanel(std::uint16_t gachaID) {
    const TGachaMachine m = GFunction::GetGachaMachine(gachaID);
    // Tested before the cast and before anything is cleared, so a machine with an unknown kind
    // leaves the panel as it was.
    if (m.HireKind > 3) {
        engine::logf(engine::LogLevel::Warning, "UI_GashaponNew", "machine {} gives kind {}", gachaID, m.HireKind);
        return;
    }
    const auto kind = static_cast<EHireKind>(m.HireKind);
    // The titles are consecutive text ids, one for each kind: HireKind 2 reads the id two after
    // CardListTitle.
    if (engine::Label* t = mCards.mCharTitle.get())
        t->setText(GFunction::GetCommStr(GachaTexts::CardListTitle + m.HireKind));
    // Pick-up entries are destroyed, not reused: their template depends on the kind, and
    // SetCharPickUpObj adds label copies to them that would pile up.
    for (const auto& o : mCards.mCharPickUpObjList)
        if (engine::SceneObject* obj = o.get()) engine::scene::destroy(obj);
    mCards.mCharPickUpObjList.clear();
    for (const auto& h : mCards.mCharRareObj)
        if (engine::SceneObject* o = h.get()) o->setActive(false);
    // Rows stay in the list, hidden, as a pool. After a machine with 50 cards, one with 30 shows
    // rows 0 to 29 again and leaves the other 20 hidden.
    for (const auto& r : mCards.mCharNormalObjList)
        if (engine::SceneObject* o = r.get()) o->setActive(false);
    mCards.mCardRows.clear();
    engine::SceneObject* charTempl = mCards.mCharPickUpTemplate.get();
    engine::SceneObject* equipTempl = mCards.mEquipPickUpTemplate.get();
    engine::SceneObject* rowTempl = mCards.mCharNormalTemplate.get();
    float y = charTempl ? charTempl->transform().localPosition().y : 0.0f;
    // The pick-ups are the first cards of CardAry. The smaller of the two numbers keeps the index
    // inside the array: TargetNum 5 with three cards gives 3.
    const std::size_t pickUps = std::min<std::size_t>(m.TargetNum, m.CardAry.size());
    for (std::size_t k = 0; k < pickUps; ++k) {
        const std::uint16_t card = m.CardAry[k];
        engine::SceneObject* templ = kind == EHireKind::Character ? charTempl : equipTempl;
        if (!templ) break;
        engine::SceneObject* copy = engine::scene::instantiate(*templ, templ->parent());
        if (!copy) break;
        copy->transform().setLocalScale(templ->transform().localScale());
        const engine::Vec3 p = templ->transform().localPosition();
        copy->setActive(true);
        // Listed before it is filled, so the next opening finds and destroys it.
        mCards.mCharPickUpObjList.emplace_back(copy);
        if (kind == EHireKind::Character) {
            copy->transform().setLocalPosition({p.x, y, p.z});
            mCards.mCardRows.push_back({false, -1, card, y});
            // The result is negative, so adding it moves y below this entry. Character entries
            // differ in height with their texts, which is why each one is measured.
            y += static_cast<float>(SetCharPickUpObj(copy, card));
        } else {
            // Equipment and item entries have a fixed height and are placed by index from their
            // own template: the third, k = 2, stands 420 below the first. y is moved by the same
            // 210 for the list that follows.
            copy->transform().setLocalPosition(
                {p.x, p.y + UI_GashaponNew_Cards_cpp::CHAR_EQUIP_OBJ_HEIGHT * static_cast<float>(k), p.z});
            mCards.mCardRows.push_back({false, -1, card, copy->transform().localPosition().y});
            if (kind == EHireKind::Weapon) SetWeaponPickUpObj(copy, card);
            if (kind == EHireKind::Equip) SetArmorPickUpObj(copy, card);
            if (kind == EHireKind::Item) SetItemPickUpObj(copy, card);
            y += UI_GashaponNew_Cards_cpp::CHAR_EQUIP_OBJ_HEIGHT;
        }
    }
    // A copy is sorted, as the order inside CardAry decides which cards are pick-ups. Those cards
    // appear a second time in this full list.
    std::vector<std::uint16_t> cards(m.CardAry.begin(), m.CardAry.end());
    // Higher rarity first, then lower occupation type, then lower id. Cards 12 (rarity 4, type 2),
    // 7 (rarity 5, type 3) and 9 (rarity 4, type 1) come out as 7, 9, 12.
    std::stable_sort(cards.begin(), cards.end(), [kind](std::uint16_t a, std::uint16_t b) {
        const auto ra = GFunction::GetCardRare(a, kind), rb = GFunction::GetCardRare(b, kind);
        if (ra != rb) return ra > rb;
        const auto oa = GFunction::GetCardOccuType(a, kind), ob = GFunction::GetCardOccuType(b, kind);
        if (oa != ob) return oa < ob;
        return a < b;
    });
    if (!mCards.mCharPickUpObjList.empty()) y += UI_GashaponNew_Cards_cpp::kPickUpGap;
    std::int32_t group = 0;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        // Keeps g - 1 between 0 and 4 as the header index, so a card of rarity 0 goes under the
        // first header. Since the cards are sorted by rarity, those clamped to the same group stay
        // together and a header is placed once.
        const std::int32_t g = std::clamp<std::int32_t>(GFunction::GetCardRare(cards[i], kind), 1, 5);
        // group starts at 0, which g cannot be, so the first card opens a header. The extra star
        // gap is left out above that first one. From y = -100, a header and two rows take -100,
        // -148 and -196, and the next header stands at -262.
        if (g != group) {
            if (group != 0) y += UI_GashaponNew_Cards_cpp::CHAR_NORMAL_STAR_HEIGHT;
            if (engine::SceneObject* h = mCards.mCharRareObj[static_cast<std::size_t>(g - 1)].get()) {
                h->setActive(true);
                UI_GashaponNew_Cards_cpp::SetY(h, y);
            }
            mCards.mCardRows.push_back({true, g, 0, y});
            y += UI_GashaponNew_Cards_cpp::CHAR_NORMAL_OBJ_HEIGHT;
        }
        // The pool grows only when this machine has more cards than earlier ones needed.
        if (i >= mCards.mCharNormalObjList.size() && rowTempl) {
            engine::SceneObject* copy = engine::scene::instantiate(*rowTempl, rowTempl->parent());
            if (!copy) break;
            copy->transform().setLocalScale(rowTempl->transform().localScale());
            copy->transform().setLocalPosition(rowTempl->transform().localPosition());
            mCards.mCharNormalObjList.emplace_back(copy);
        }
        if (i < mCards.mCharNormalObjList.size()) {
            engine::SceneObject* row = mCards.mCharNormalObjList[i].get();
            UI_GashaponNew_Cards_cpp::SetY(row, y);
            SetCharNormalObj(row, cards[i], kind);
            row->setActive(true);
        }
        // Recorded even when no row widget could be shown, so mCardRows follows the cards and not
        // the widgets.
        mCards.mCardRows.push_back({false, g, cards[i], y});
        group = g;
        y += UI_GashaponNew_Cards_cpp::CHAR_NORMAL_OBJ_HEIGHT;
    }
    if (engine::SceneObject* p = mCards.mCharPanel.get()) p->setActive(true);
}

// Only hides the panel; its entries and rows remain until OpenCharPanel clears or reuses them.
void UI_GashaponNew::CloseCharPanel(engine::SceneObject*) {
    if (engine::SceneObject* p = mCards.mCharPanel.get()) p->setActive(false);
}
