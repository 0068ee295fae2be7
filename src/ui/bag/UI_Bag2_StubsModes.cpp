// The set-ups of the choosing modes and the header texts: each mode fills its own in later; until then a set-up
// says in the log that it ran.

#include "app/SceneObjectUtil.h"
#include "engine/text/Utf.h"
#include "res/GTextureSys.h"
#include "rules/GFunction.h"
#include "ui/bag/UI_Bag2.h"

#include <string>

// The kind is kept twice, as the bag to show and as a plain number in mSellKind. Both are written
// before Show, so the page opens with them already set.
void UI_Bag2::Value_Sell_WAO(E_BagKind bagkind) {
    mSellKind = static_cast<std::int32_t>(bagkind);
    mBagKind = bagkind;
    mOutTaskIndex = 12;
    engine::logf(engine::LogLevel::Info, "UI_Bag2", "Value_Sell_WAO {}", mSellKind);
    Show(true);
}

// Takes no kind because it is fixed to characters; its task number, 11, keeps it apart from the 12
// of Value_Sell_WAO.
void UI_Bag2::Value_Sell_Character() {
    mSellKind = static_cast<std::int32_t>(E_BagKind::CharacterBag);
    mOutTaskIndex = 11;
    LogAction("Value_Sell_Character");
    Show(true);
}

// Apart from the log call, none of these bodies touches a member or shows the page, so bag, state
// and selection stay as the set-up left them.
void UI_Bag2::Do_BattleSettingBag() { LogAction("Do_BattleSettingBag"); }
void UI_Bag2::Do_SearchTeamSettingBag() { LogAction("Do_SearchTeamSettingBag"); }
void UI_Bag2::Do_SelectArmorBag() { LogAction("Do_SelectArmorBag"); }
void UI_Bag2::Do_SelectWeaponBag() { LogAction("Do_SelectWeaponBag"); }
void UI_Bag2::Do_SelectBattleItemBag() { LogAction("Do_SelectBattleItemBag"); }
void UI_Bag2::Do_SpeedWearBag() { LogAction("Do_SpeedWearBag"); }
void UI_Bag2::Do_Strengthen_Character1() { LogAction("Do_Strengthen_Character1"); }
void UI_Bag2::Do_Strengthen_Character2() { LogAction("Do_Strengthen_Character2"); }
void UI_Bag2::Do_Evolution() { LogAction("Do_Evolution"); }
void UI_Bag2::Do_GeneUnlock() { LogAction("Do_GeneUnlock"); }
void UI_Bag2::Do_PotentialTable() { LogAction("Do_PotentialTable"); }
void UI_Bag2::Do_SellCharacter() { LogAction("Do_SellCharacter"); }
void UI_Bag2::Do_SellWAO() { LogAction("Do_SellWAO"); }
void UI_Bag2::Do_EqSelectWA() { LogAction("Do_EqSelectWA"); }
void UI_Bag2::Do_WpRecastW() { LogAction("Do_WpRecastW"); }
void UI_Bag2::Do_Morale() { LogAction("Do_Morale"); }
void UI_Bag2::Do_BeadSelect() { LogAction("Do_BeadSelect"); }

// The sort kind's name over the grid; the direction arrow and the count come with the tabs.
void UI_Bag2::UI_SortKindTextUpdate() {
    // A missing layout node or a node without a label ends the update quietly, as the null checks
    // below turn both cases into a plain return.
    engine::SceneObject* order =
        SceneObjectUtil::FindChildSceneObjectByName(engine::Ref<engine::SceneObject>(LayoutRoot()), "Order_1");
    engine::Label* label = order ? order->getComponent<engine::Label>() : nullptr;
    if (!label) return;
    // Sort kinds 1 to 14 map to texts 120001 to 120014, so kind 3 reads 120003. A value outside
    // that range, 0 included, blanks the label instead of asking for a text that does not belong
    // to a sort kind.
    label->setText(mCardSort >= 1 && mCardSort <= 14 ? GFunction::GetCommStr(120000 + mCardSort) : u"");
}

void UI_Bag2::UI_MemberCountTextUpdate() {}

// ---- search-team member slots ----

UI_Bag2::TCard::TCard(engine::SceneObject* card) : cardObj(card) {
    // The widgets are looked up by child name once and kept, so SetCard and SetCardNull need no
    // search. A child that is not found is skipped and its reference is left as it was, which is
    // why the sprite updates below test their pointers.
    engine::Ref<engine::SceneObject> ref(card);
    auto find = [&](std::string_view name) { return SceneObjectUtil::FindChildSceneObjectByName(ref, name); };
    if (engine::SceneObject* o = find("MainPicture")) cardTexture = o->getComponent<engine::TextureWidget>();
    if (engine::SceneObject* o = find("RaritySprite")) cardRarity = o->getComponent<engine::Sprite>();
    if (engine::SceneObject* o = find("Profession")) cardProfession = o->getComponent<engine::Sprite>();
}

// idx is the character's own index, not a grid position. The record found under it supplies the
// CardID, and portrait, profession and rarity are all derived from that one id.
void UI_Bag2::TCard::SetCard(std::int32_t idx) {
    cardIndex = idx;
    const TCharacterData c = GFunction::FindCharacterByIndex(idx);
    GTextureSys::SetCharHeadTexEX(cardTexture.get(), c.CardID);
    if (engine::Sprite* s = cardProfession.get()) s->setSpriteName(GFunction::GetCharacterProfessionPic(c.CardID));
    if (engine::Sprite* s = cardRarity.get()) s->setSpriteName(GFunction::GetCharacterRarityPic(c.CardID));
}

// Marks the slot as empty with index -1 and undoes what SetCard put on show.
void UI_Bag2::TCard::SetCardNull() {
    cardIndex = -1;
    if (engine::TextureWidget* t = cardTexture.get()) {
        // The texture and the wanted name are cleared together, so that neither still refers to
        // the card shown before.
        t->mainTexture = nullptr;
        t->wantedName.clear();
    }
    if (engine::Sprite* s = cardProfession.get()) s->setSpriteName("");
    if (engine::Sprite* s = cardRarity.get()) s->setSpriteName("00_Ns");
}
