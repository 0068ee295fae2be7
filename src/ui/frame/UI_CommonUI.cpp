/*
 * Fills and shows one shared detail panel for an owned piece, a table piece or a reward, and
 * reports lock toggles to the server. An entry stores its arguments in the mSelect fields and
 * calls Show(true); OnShow then reports the previous piece's lock, hides the old content and runs
 * the builder for mInfoKind. Each builder starts with SetUp, which clears the rows, and then
 * passes a running position from row to row, so rows have to be added from top to bottom.
 * mIsOnShow blocks further entries until OnShow or OnLoadError clears it, and mLockChange marks a
 * toggle not yet sent.
 */
#include "ui/frame/UI_CommonUI.h"
#include "ui/kit/WidgetSet.h"

#include "app/FrameTaskManager.h"
#include "app/GConst.h"
#include "app/GDefine.h"
#include "app/SceneObjectUtil.h"
#include "app/TransformUtil.h"
#include "data/GData.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/text/Utf.h"
#include "engine/widgets/EventTrigger.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollBar.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "packet/PacketData.h"
#include "res/GTextureSys.h"
#include "rules/GFunction.h"
#include "rules/texts/EquipTexts.h"

#include <array>
#include <memory>
#include <string>
#include <utility>

namespace UI_CommonUI_cpp {

// Distance from one row to the next. Positions run downwards, so each row is placed at a smaller y
// than the one before.
constexpr float kRowStep = 36.0f;
constexpr float kBeadRowStep = 200.0f;
// Where the rows start below the top block; a weapon leaves room for its attack-order icons.
constexpr float kContentTop = -50.0f;
constexpr float kWeaponContentTop = -95.0f;
constexpr float kLevelBadgeY = 18.0f;
// These two names are also the lock state: Onclick_LockButton reads the sprite name back to tell
// which way to toggle, so the code that draws the lock and the code that reads it must share them.
constexpr const char* kLockedSprite = "UI_032";
constexpr const char* kUnlockedSprite = "UI_031";

std::u16string Number(std::int64_t v) { return engine::text::toUtf16(std::to_string(v)); }

// A copy of `templ` under `parent`, keeping the template's local placement.
engine::SceneObject* Copy(engine::SceneObject* templ, engine::SceneObject* parent) {
    // A missing template or parent gives null, which the row builders test before they touch the
    // copy.
    if (!templ || !parent) return nullptr;
    engine::SceneObject* copy = engine::scene::instantiate(*templ, parent, false);
    // The copy takes the template's name, whatever instantiate called it, so look-ups by name find
    // the same names in it.
    if (copy) copy->setName(templ->name());
    return copy;
}

// The two sources of an item, from the table of its kind.
std::pair<std::uint16_t, std::uint16_t> ItemSources(std::int32_t itemId) {
    // Generic because each kind has its own row type; they need only share the two obtainSource
    // fields.
    const auto of = [](const auto& r) {
        return std::pair<std::uint16_t, std::uint16_t>{r.obtainSource1, r.obtainSource2};
    };
    // Kind 6 and unknown kinds give two zeros, which makes Info_SetObtainSource hide the source
    // line.
    switch (GFunction::GetKindItem(itemId)) {
        case 1: return of(GFunction::GetItemData(itemId));
        case 2: return of(GFunction::GetMatItemData(itemId));
        case 3: return of(GFunction::GetSpItemData(itemId));
        case 4: return of(GFunction::GetPlusItemData(itemId));
        case 5: return of(GFunction::GetTrafficData(itemId));
        case 7: return of(GFunction::GetRobItemData(itemId));
        case 8: return of(GFunction::GetBeadItem(itemId));
        default: return {0, 0};
    }
}

// The stat row of a weapon or armour piece: the current value, with its breakdown once enhanced.
std::u16string StatText(bool owned, std::uint8_t level, std::int32_t nowVal, std::uint16_t val, std::uint8_t growKind,
                        std::uint16_t baseVal) {
    // A table piece has no level or rolled value, so just its base value is shown. An owned piece
    // at level 0 shows its current value alone. With a current value of 120, a own value of 100
    // and a level bonus of 20, the enhanced text reads 120 ( 100 + 20 ).
    if (!owned) return Number(baseVal);
    if (level == 0) return Number(nowVal);
    return u"[D2FEFEFF]" + Number(nowVal) + u"[c][F7EF66FF] ( " + Number(val) + u" + " +
           Number(GFunction::GetEquipLevelUpAddVal(growKind, baseVal, level)) + u" )";
}

// The effect rows and the decoration rows of a weapon or armour piece; addAble is null for a table piece.
engine::Vec3 EffectsAndSlots(engine::SceneObject* root, engine::Vec3 p, engine::SceneObject* templ,
                             const std::array<TEquipEft, 3>& effects, std::uint8_t rareVal,
                             const std::array<std::uint16_t, 8>* addAble) {
    // Unused effect slots have id 0 and take no row, so the used ones close up without gaps. The
    // position returned by each row is the start of the next.
    for (const TEquipEft& eft : effects) {
        if (eft.skillEftID == 0) continue;
        p = UI_CommonUI::Info_Details_AddContent(
            root, p, templ, 2, GFunction::GetEquipmentSkill(eft.skillEftID, eft.parms[0], eft.parms[1], eft.parms[2]),
            u"", 0);
    }
    // The rarity sets the number of decoration rows: up to 2 gives none, 3 gives one, 4 and above
    // give two.
    for (std::size_t j = 0; j < 2; ++j) {
        if (rareVal <= 2) break;
        if (j == 1 && rareVal < 4) break;
        std::u16string text;
        // The eight values form two groups of four: slot 0 reads its effect id at 0 and its
        // parameters at 1 and 2, slot 1 reads them at 4, 5 and 6. An id of 0 means an empty slot.
        if (addAble && (*addAble)[4 * j] != 0) {
            const std::array<std::uint16_t, 2> pra{(*addAble)[4 * j + 1], (*addAble)[4 * j + 2]};
            text = GFunction::GetDecorationEffectStr((*addAble)[4 * j], u"，", pra);
        } else {
            // An empty slot still gets a row with the placeholder text, so the player sees that
            // the slot exists. A table piece always ends up here, since it has no slot values.
            text = GFunction::GetCommStr(EquipTexts::NoDecorationEffect);
        }
        p = UI_CommonUI::Info_Details_AddContent(root, p, templ, 3, text, u"", 0);
    }
    return p;
}

// The picture, frame, type sprite and name of the top block, shared by owned and table things.
void TopFill(engine::SceneObject* rootObject, const std::string& picName, std::string typeSprite, std::u16string name,
             std::int32_t rarity, std::int32_t shownId) {
    // In debug mode the id follows the name, as in Name(1234).
    if (GDefine::_Debug) name += u"(" + Number(shownId) + u")";
    // The panel is reused, and a reward fill leaves MainSprite shown with MainTexture and S_Type
    // hidden. This fill has to turn all three round, or the earlier reward's picture would stay.
    kit::SetShown(SceneObjectUtil::FindChildSceneObjectByName(rootObject, "MainSprite"), false);
    engine::SceneObject* texObj = SceneObjectUtil::FindChildSceneObjectByName(
        SceneObjectUtil::FindChildSceneObjectByName(rootObject, "ObjectBox"), "MainTexture");
    kit::SetShown(texObj, true);
    // The picture is set by a frame task, so this function goes on to the frame and the name
    // without waiting for the task's result.
    if (engine::TextureWidget* tex = texObj ? texObj->getComponent<engine::TextureWidget>() : nullptr)
        FrameTaskManager::StartFrameTaskEx(GTextureSys::SetTexture(tex, picName));
    kit::SetSprite(rootObject, "RaritySprite", GFunction::GetRarityFrame(rarity, true));
    kit::SetShown(SceneObjectUtil::FindChildSceneObjectByName(rootObject, "S_Type"), true);
    kit::SetSprite(rootObject, "S_Type", std::move(typeSprite));
    kit::SetText(rootObject, "ObjectName", std::move(name));
}

// What the top block shows of an owned item, armour piece or weapon: its picture, type sprite, name and rarity.
struct TopLook {
    std::string picName, typeSprite;
    std::u16string name;
    std::int32_t rarity = 0;
};

// The three overloads reduce different record types to one TopLook, so that both top block updates
// can share TopFill. The sprite look-up takes a 16-bit id, hence the cast.
TopLook TopOf(const TItemData& r) {
    return {GFunction::GetItemHeadPicName(r.ItemId),
            GFunction::GetOtherSpriteNameByID(static_cast<std::uint16_t>(r.ItemId)), r.Name(), r.Rarity2()};
}

TopLook TopOf(const TArmorData& r) {
    return {GFunction::GetArmorHeadPicName(r.EquipmentID), GFunction::GetDefSpriteNameByID(r.EquipmentID), r.Name(),
            r.ArmorData().rareVal};
}

TopLook TopOf(const TWeaponData& r) {
    return {GFunction::GetWeaponHeadPicName(r.EquipmentID), GFunction::GetWeaponProfecionSpriteByID(r.EquipmentID, 1),
            r.Name(), r.WeaponData().rareVal};
}

}  // namespace UI_CommonUI_cpp

// ---- entries ----

void UI_CommonUI::Enter(EInfoKind infoKind, std::int32_t depth) {
    // Raises the busy flag before Show. OnShow drops it once the panel is filled and OnLoadError
    // drops it when the layout fails, so a new way out of the opening must clear it too. The depth
    // is applied to the panels in OnLoadComplete.
    mIsOnShow = true;
    mInfoKind = infoKind;
    mUIDepth = depth;
    Show(true);
}

void UI_CommonUI::Value_OpenDetail_Index(EItemHintKind kind, std::int32_t itemIndex, const TCharacterData& userData,
                                         BackFunc backfunc, std::int32_t depth) {
    // A request made while another opening is under way is dropped, not queued: nothing is stored
    // and its callback is never called. The test must come before the assignments, or the pending
    // opening would be filled with mixed values.
    if (mIsOnShow) return;
    mDetailKind = kind;
    mSelectIndex = itemIndex;
    mSelectIndex1 = userData.Index;
    // Stored by value, because OnShow uses it later and the caller's reference may no longer be
    // valid then.
    mSelectCharData = userData;
    mDetailBack_Func = std::move(backfunc);
    Enter(EInfoKind::OpenByIndex, depth);
}

void UI_CommonUI::Value_OpenDetail_Index(EItemHintKind kind, std::int32_t itemIndex, BackFunc backfunc,
                                         std::int32_t depth) {
    if (mIsOnShow) return;
    mDetailKind = kind;
    mSelectIndex = itemIndex;
    mSelectIndex1 = -99;
    // No character given: no wearer and no lit suit, rather than whoever an earlier opening named.
    mSelectCharData = TCharacterData{};
    mDetailBack_Func = std::move(backfunc);
    Enter(EInfoKind::OpenByIndex, depth);
}

void UI_CommonUI::Value_OpenDetail_ID(EItemHintKind kind, std::int32_t itemId, BackFunc backfunc, std::int32_t depth) {
    if (mIsOnShow) return;
    mDetailKind = kind;
    // Here mSelectIndex holds a table id, not a bag index. mInfoKind tells OnShow which meaning
    // applies, so the two must be set together.
    mSelectIndex = itemId;
    mDetailBack_Func = std::move(backfunc);
    Enter(EInfoKind::OpenByID, depth);
}

void UI_CommonUI::Value_OpenDetail_Reward(std::int32_t rewardKind, std::int32_t rewardPra1, std::int32_t rewardPra2,
                                          std::int32_t rarityValue, BackFunc backfunc, std::int32_t depth) {
    if (mIsOnShow) return;
    mDetailKind = EItemHintKind::Reward;
    // The mSelect fields are shared by all entries and change meaning with the opening: for a
    // reward they hold the kind, its two parameters and the rarity, in the order
    // Info_Detail_Open_Reward passes them on.
    mSelectIndex = rewardKind;
    mSelectIndex1 = rewardPra1;
    mSelectIndex2 = rewardPra2;
    mSelectIndex3 = rarityValue;
    mDetailBack_Func = std::move(backfunc);
    Enter(EInfoKind::Reward, depth);
}

void UI_CommonUI::Value_CloseAllInfoS() {
    // Closing goes through Show as well, so that OnShow reports a pending lock change before it
    // hides the content. Enter is not used because it would overwrite mUIDepth. The stored back
    // callback is not run on this path.
    if (mIsOnShow) return;
    mIsOnShow = true;
    mInfoKind = EInfoKind::CloseAll;
    Show(true);
}

// ---- screen cycle ----

void UI_CommonUI::OnLoadComplete() {
    InfoS = FindInLayout("InfoS");
    mInfo_Detail = FindInLayout("InfoS/Info_Details");
    mScrollBar = FindInLayout<engine::ScrollBar>("InfoS/Info_Details/Scroll Bar");
    if (engine::Panel* inner = FindInLayout<engine::Panel>("InfoS/Info_Details/Panel")) {
        // The inner panel sits one step above the root panel set below: with mUIDepth 50 the root
        // gets 50 and the inner panel 51, so the rows draw over the frame.
        inner->setDepth(mUIDepth + 1);
        inner->setSortingOrder(mUIDepth + 1);
    }
    if (engine::SceneObject* root = LayoutRoot()) mPanel = root->getComponent<engine::Panel>();
    if (mPanel) {
        mPanel->setDepth(mUIDepth);
        mPanel->setSortingOrder(mUIDepth);
    }
}

// A failed load must not leave the entries blocked for the life of the pop-up: the next entry tries again.
void UI_CommonUI::OnLoadError() {
    engine::log(engine::LogLevel::Error, typeName(), "layout UI_CommonUI failed to load; the detail is not shown");
    mIsOnShow = false;
}

void UI_CommonUI::OnShow(bool isShow) {
    // Hiding needs no work here: the lock is reported by the close callback, the next opening or
    // onDestroy.
    if (!isShow) return;
    // The piece shown before goes away now: its lock change is reported before the flag starts afresh.
    SendServerLock();
    mLockChange = false;
    // All content is hidden before the switch, so a kind that opens nothing, such as Store, leaves
    // an empty pop-up rather than the previous detail.
    CloseAllInfo();
    switch (mInfoKind) {
        case EInfoKind::CloseAll: CloseAllInfo(); break;
        case EInfoKind::OpenByID: Info_Detail_Open_ID(); break;
        case EInfoKind::OpenByIndex: Info_Detail_Open_Index(); break;
        case EInfoKind::Store: break;
        case EInfoKind::Reward: Info_Detail_Open_Reward(); break;
    }
    // Cleared only after the fill, so an entry called while the panel is being built is refused
    // instead of overwriting the mSelect fields in use.
    mIsOnShow = false;
}

// The back key and every other destruction of the pop-up still report a toggled lock.
void UI_CommonUI::onDestroy() {
    // Sent before the base class tears the pop-up down. If the close callback has already reported
    // the change, the flag is down and nothing is sent twice.
    SendServerLock();
    UISingleton<UI_CommonUI>::onDestroy();
}

void UI_CommonUI::CloseAllInfo() {
    // InfoS is null until the layout has loaded. Only its direct children are switched off; InfoS
    // itself stays as it is, so a later fill need only show its own panel.
    if (!InfoS) return;
    for (engine::SceneObject* child : InfoS->children())
        if (child->activeSelf()) child->setActive(false);
}

void UI_CommonUI::Info_Detail_Open_ID() {
    // This path leaves mLockKind and mLockIndex alone and binds no lock button: a table piece has
    // no bag record that could be locked, and its top block hides the button.
    UI_SetUpItemHint_Item_byID(mInfo_Detail.get(), mDetailKind, mSelectIndex, mDetailBack_Func);
    kit::SetShown(mInfo_Detail.get(), true);
}

void UI_CommonUI::Info_Detail_Open_Reward() {
    UI_SetUpItemHint_Item_byReward(mInfo_Detail.get(), mDetailKind, mSelectIndex, mSelectIndex1, mSelectIndex2,
                                   mSelectIndex3, mDetailBack_Func);
    kit::SetShown(mInfo_Detail.get(), true);
}

void UI_CommonUI::Info_Detail_Open_Index() {
    // The bag kind is needed by Info_Detail_LockFunc, which gets only the button and the new state
    // from the click.
    switch (mDetailKind) {
        case EItemHintKind::Weapon: mInfo_Detail_BagKind = EBagType::Weapon; break;
        case EItemHintKind::Armor: mInfo_Detail_BagKind = EBagType::Armor; break;
        case EItemHintKind::Item: mInfo_Detail_BagKind = EBagType::Other; break;
        default: break;
    }
    mInfo_Detail_CardIndex = mSelectIndex;
    // Kept apart from mDetailKind and mSelectIndex because the next entry overwrites those before
    // OnShow runs SendServerLock. Reading the mSelect fields there would report the new piece
    // instead of the one that was toggled.
    mLockKind = mDetailKind;
    mLockIndex = mSelectIndex;
    // The caller's callback first, then the lock report of this piece.
    const engine::Ref<engine::Component> self(this);
    // A copy of the callback, so that a later opening which replaces mDetailBack_Func cannot
    // change what this close button runs.
    BackFunc callerBack = mDetailBack_Func;
    // The pop-up is looked up through the reference after the caller's callback has run, since
    // that callback may have destroyed it. If the callback opened another detail instead, OnShow
    // has already sent the change and cleared the flag, and the second call does nothing.
    BackFunc closeBack = [self, callerBack] {
        if (callerBack) callerBack();
        if (auto* ui = static_cast<UI_CommonUI*>(self.get())) ui->SendServerLock();
    };
    UI_SetUpItemHint_Item(mInfo_Detail.get(), mDetailKind, mSelectIndex, mSelectCharData, std::move(closeBack));
    // The button is bound by method name, which has to match the one registered with
    // ENGINE_METHODS at the end of the file.
    if (engine::SceneObject* lock = SceneObjectUtil::FindChildSceneObjectByName(mInfo_Detail.get(), "Lock"))
        AddBtnEvent(lock, "Onclick_LockButton", 0);
    kit::SetShown(mInfo_Detail.get(), true);
    // The bar goes back to its start, or a long piece scrolled down earlier would leave the new
    // one opened part of the way through.
    if (mScrollBar) mScrollBar->setValue(0.0f);
}

// ---- lock ----

void UI_CommonUI::Onclick_LockButton(engine::SceneObject* obj) {
    // The current state is read from the button's sprite, not from the bag record. A sprite with
    // neither lock name is ignored, so the button does nothing until the top block has drawn it.
    engine::Sprite* sprite = obj ? obj->getComponent<engine::Sprite>() : nullptr;
    if (!sprite) return;
    if (sprite->spriteName() == UI_CommonUI_cpp::kLockedSprite)
        Info_Detail_LockFunc(obj, false);
    else if (sprite->spriteName() == UI_CommonUI_cpp::kUnlockedSprite)
        Info_Detail_LockFunc(obj, true);
}

void UI_CommonUI::Info_Detail_LockFunc(engine::SceneObject* obj, bool state) {
    // Flipped rather than set, so an even number of clicks cancels out: lock then unlock returns
    // the flag to false and no message is sent.
    mLockChange = !mLockChange;
    if (engine::Sprite* sprite = obj->getComponent<engine::Sprite>())
        sprite->setSpriteName(state ? UI_CommonUI_cpp::kLockedSprite : UI_CommonUI_cpp::kUnlockedSprite);
    // Writes the new state to the local record at once. SendServerLock later reads it back from
    // there, so without this call it would report the old state.
    GFunction::LockCard(mInfo_Detail_CardIndex, mInfo_Detail_BagKind, state);
}

void UI_CommonUI::SendServerLock() {
    // Called from the close callback, from OnShow and from onDestroy. The flag is cleared before
    // any work, so whichever comes first sends and the others return here.
    if (!mLockChange) return;
    mLockChange = false;
    const std::int32_t itemIndex = mLockIndex;
    // bagType 0 means that no record was found; it is set only once a matching card turns up, and
    // the check after the switch relies on that.
    std::uint8_t bagType = 0;
    std::uint16_t id = 0;
    std::uint8_t locked = 0;
    // Weapons and armour report the same fields from their own bags.
    const auto equipment = [&](const auto& card, EBagType bag) {
        // The look-ups return a record in every case, so the index is compared to tell the wanted
        // card from a record returned for a card the bag does not hold.
        if (card.Index != itemIndex) return;
        bagType = static_cast<std::uint8_t>(bag);
        id = card.EquipmentID;
        locked = card.Lock ? 1 : 0;
    };
    switch (mLockKind) {
        case EItemHintKind::Weapon: equipment(GFunction::FindWeaponByIndex(itemIndex), EBagType::Weapon); break;
        case EItemHintKind::Armor: equipment(GFunction::FindEquipmentByIndex(itemIndex), EBagType::Armor); break;
        case EItemHintKind::Item: {
            const TItemData item = GFunction::FindItemByIndex(itemIndex);
            if (item.Index != itemIndex) break;
            bagType = static_cast<std::uint8_t>(EBagType::Other);
            // The message has 16 bits for the id, so just the low half is kept: 70000 would go out
            // as 4464. An item has no lock state to report, and locked stays 0.
            id = static_cast<std::uint16_t>(item.ItemId & 0xFFFF);
            break;
        }
        default:
            engine::log(engine::LogLevel::Warning, typeName(), "a lock change of a reward has no bag; not sent");
            return;
    }
    // A card index the bag does not hold has nothing to report (the toggle could not write a record either).
    if (bagType == 0) {
        engine::log(engine::LogLevel::Warning, typeName(),
                    "lock change of card " + std::to_string(itemIndex) + ", which the bag does not hold; not sent");
        return;
    }
    // The fields go out in the order of the Push calls, with the types given here. Order and types
    // together make up the message, so neither can change without the receiving side.
    PacketData msg;
    msg.Push(std::uint16_t{1});
    msg.Push(bagType);
    msg.Push(GFunction::GetCardBagOrder(itemIndex));
    msg.Push(GFunction::GetCardBagIndex(itemIndex));
    msg.Push(id);
    msg.Push(locked);
    msg.SendMsg(2, 20, false);
}

// ---- rows, top block, sources ----

engine::Vec3 UI_CommonUI::Info_Details_AddContent(engine::SceneObject* rootObject, engine::Vec3 StartPos,
                                                  engine::SceneObject* detailsTemplates, std::uint8_t kind,
                                                  const std::u16string& label1, const std::u16string& label2,
                                                  std::uint16_t pra1) {
    // Copies the template for the kind into ContentS, fills it and returns where the next row
    // starts. A caller must pass that position on to the next call, or two rows land on the same
    // spot.
    const char* templName = nullptr;
    switch (kind) {
        case 1: templName = "Base_Numerical"; break;
        case 2: templName = "SkillContent"; break;
        case 3: templName = "SkillContent2"; break;
        case 4: templName = "ObjectCaption"; break;
        case 5: templName = "CutLine"; break;
        case 6: templName = "SkillContent3"; break;
        case 8: templName = "BeadSetKind"; break;
        // Kind 7 and unknown kinds add nothing and return y 0, which is the top of the list and
        // not StartPos.
        default: return {0.0f, 0.0f, 0.0f};
    }
    engine::SceneObject* row =
        UI_CommonUI_cpp::Copy(SceneObjectUtil::FindChildSceneObjectByName(detailsTemplates, templName),
                              SceneObjectUtil::FindChildSceneObjectByName(rootObject, "ContentS"));
    if (!row) {
        engine::log(engine::LogLevel::Warning, "UI_CommonUI", std::string("row template ") + templName + " missing");
        // Without a template the height stays where it was, so the next row moves up into the free
        // place and the rest of the panel is still built.
        return {0.0f, StartPos.y, 0.0f};
    }
    float step = UI_CommonUI_cpp::kRowStep;
    if (kind == 1) {
        kit::SetText(row, "Text", label1);
        kit::SetText(row, "Num", label2);
    } else if (kind == 8) {
        // The row has children named 0 to 9, and bit i of pra1 decides whether child i is lit.
        // With pra1 5, bits 0 and 2 are set, so digits 0 and 2 turn white and the other eight
        // dark.
        for (int i = 0; i < 10; ++i) {
            engine::SceneObject* digit = SceneObjectUtil::FindChildSceneObjectByName(row, std::to_string(i));
            if (!digit) continue;
            const bool lit = GFunction::GetBit0_15(pra1, i) == 1;
            // Passing true includes inactive sprites, so that they have the right colour if they
            // are switched on later.
            for (engine::Sprite* s : digit->getComponentsInChildren<engine::Sprite>(true))
                s->setColor(lit ? engine::Color{1.0f, 1.0f, 1.0f, 1.0f} : GConst::CLR_DARK);
        }
        step = UI_CommonUI_cpp::kBeadRowStep;
    } else if (kind != 5) {
        // The cut line, kind 5, has no text and skips this branch. For an effect row the height
        // counts in whole lines: a label 60 high gives 60 / 25 = 2 lines and a step of 72, while
        // the other text kinds keep the fixed 36.
        engine::Label* label = row->getComponentInChildren<engine::Label>(true);
        if (label) label->setText(label1);
        // An effect text may run over several lines; whole 25-pixel lines count, read after the text is set.
        if (kind == 2) step = UI_CommonUI_cpp::kRowStep * static_cast<float>(label ? label->height() / 25 : 0);
    }
    row->transform().setLocalPosition(StartPos);
    // Only y carries over, with x and z reset to 0. A plain row at y -36 returns -72.
    return {0.0f, StartPos.y - step, 0.0f};
}

void UI_CommonUI::Info_Details_TopDetailsUpdate(engine::SceneObject* rootObject, std::int32_t itemIndex,
                                                EItemHintKind kind, bool itemlock) {
    UI_CommonUI_cpp::TopLook top;
    // Level -1 stands for a kind without a level. Items keep it, so the test for a level above 0
    // hides their badge, just as it does for a piece at level 0.
    std::int32_t level = -1, shownId = 0;
    switch (kind) {
        case EItemHintKind::Item: {
            const TItemData r = GFunction::FindItemByIndex(itemIndex);
            top = UI_CommonUI_cpp::TopOf(r);
            shownId = r.ItemId;
            break;
        }
        case EItemHintKind::Armor: {
            const TArmorData r = GFunction::FindEquipmentByIndex(itemIndex);
            top = UI_CommonUI_cpp::TopOf(r);
            level = r.Level;
            shownId = r.EquipmentID;
            break;
        }
        case EItemHintKind::Weapon: {
            const TWeaponData r = GFunction::FindWeaponByIndex(itemIndex);
            top = UI_CommonUI_cpp::TopOf(r);
            level = r.Level;
            shownId = r.EquipmentID;
            break;
        }
        // Other kinds, such as a reward, leave the top block untouched.
        default: return;
    }
    UI_CommonUI_cpp::TopFill(rootObject, top.picName, std::move(top.typeSprite), std::move(top.name), top.rarity,
                             shownId);
    engine::SceneObject* levelObj = SceneObjectUtil::FindChildSceneObjectByName(rootObject, "LevelSprite");
    if (levelObj && level > 0) {
        TransformUtil::SetLocalPositionY(&levelObj->transform(), UI_CommonUI_cpp::kLevelBadgeY);
        kit::SetSprite(rootObject, "LevelSprite", GFunction::GetEquipmentLevelSp(static_cast<std::uint8_t>(level)));
    }
    // Has the last word on the badge: the owned builder shows LevelSprite before it calls this
    // method, and a level 0 piece gets it hidden again here.
    kit::SetShown(levelObj, level > 0);
    engine::SceneObject* lockObj = SceneObjectUtil::FindChildSceneObjectByName(rootObject, "Lock");
    kit::SetShown(lockObj, kind != EItemHintKind::Item);
    // The sprite drawn here is what Onclick_LockButton reads on the next click, so it has to agree
    // with the record's lock when the panel opens.
    if (kind != EItemHintKind::Item)
        kit::SetSprite(rootObject, "Lock",
                       itemlock ? UI_CommonUI_cpp::kLockedSprite : UI_CommonUI_cpp::kUnlockedSprite);
}

void UI_CommonUI::Info_Details_TopDetailsUpdate_ID(engine::SceneObject* rootObject, std::int32_t itemId,
                                                   EItemHintKind kind) {
    UI_CommonUI_cpp::TopLook top;
    // Record ids are 16 bits wide, so the id is cut once here for the look-ups. The debug text and
    // the rarity rows below still use the full itemId.
    const auto id16 = static_cast<std::uint16_t>(itemId);
    switch (kind) {
        case EItemHintKind::Item: top = UI_CommonUI_cpp::TopOf(GFunction::GetItemDatabyCardID(id16)); break;
        case EItemHintKind::Armor: {
            // A blank record with nothing but its id is enough, because TopOf looks up the
            // pictures and the name from that id. It keeps owned and table pieces on the same
            // path.
            TArmorData r;
            r.EquipmentID = id16;
            top = UI_CommonUI_cpp::TopOf(r);
            // The rarity of the table row of the id as given.
            top.rarity = GFunction::GetArmorData(itemId).rareVal;
            break;
        }
        case EItemHintKind::Weapon: {
            TWeaponData r;
            r.EquipmentID = id16;
            top = UI_CommonUI_cpp::TopOf(r);
            top.rarity = GFunction::GetWeaponData(itemId).rareVal;
            break;
        }
        default: return;
    }
    UI_CommonUI_cpp::TopFill(rootObject, top.picName, std::move(top.typeSprite), std::move(top.name), top.rarity,
                             itemId);
    // A table piece belongs to nobody, so it has neither level nor lock. Both must be hidden
    // explicitly, as the panel may still show those of an owned piece.
    kit::SetShown(SceneObjectUtil::FindChildSceneObjectByName(rootObject, "LevelSprite"), false);
    kit::SetShown(SceneObjectUtil::FindChildSceneObjectByName(rootObject, "Lock"), false);
}

void UI_CommonUI::Info_Details_TopDetailsUpdate_Reward(engine::SceneObject* rootObject, std::int32_t rewardKind,
                                                       std::int32_t rewardPra1, std::int32_t rewardRarity) {
    // The search is limited to the picture box. The reward's name lies outside this method; the
    // reward builder sets it.
    engine::SceneObject* box = SceneObjectUtil::FindChildSceneObjectByName(rootObject, "ObjectBox");
    // Switches off what an item or equipment fill may have left on: a reward is drawn with
    // MainSprite instead of the loaded MainTexture, and has no type mark, level or lock.
    for (const char* name : {"Lock", "S_Type", "MainTexture", "LevelSprite"})
        kit::SetShown(SceneObjectUtil::FindChildSceneObjectByName(box, name), false);
    const auto kind8 = static_cast<std::uint8_t>(rewardKind);
    kit::SetSprite(box, "RaritySprite",
                   GFunction::GetRarityFrame(kind8, static_cast<std::uint8_t>(rewardRarity), rewardPra1));
    kit::SetSprite(box, "MainSprite", GFunction::GetRewardPicName(kind8, rewardPra1, false));
    kit::SetShown(SceneObjectUtil::FindChildSceneObjectByName(box, "MainSprite"), true);
}

void UI_CommonUI::Info_SetObtainSource(engine::SceneObject* rootObject, std::uint16_t sourceOne,
                                       std::uint16_t sourceTwo) {
    engine::SceneObject* source = SceneObjectUtil::FindChildSceneObjectByName(rootObject, "Source");
    if (!source) return;
    // With no source at all the whole line is hidden, label and background together, instead of
    // showing an empty text.
    if (sourceOne == 0 && sourceTwo == 0) {
        kit::SetShown(source, false);
        return;
    }
    std::u16string text;
    bool first = true;
    // Each set bit adds the text numbered firstText plus the bit. A sourceOne of 5 has bits 0 and
    // 2 set and gives texts 15207 and 15209 with one separator between them. The first flag lives
    // outside the lambda, so the separator also appears between the last text of one word and the
    // first of the other.
    const auto addBits = [&](std::uint16_t bits, std::int32_t firstText) {
        for (int bit = 0; bit < 16; ++bit) {
            if (GFunction::GetBit0_15(bits, bit) != 1) continue;
            if (!first) text += u"；";
            text += GFunction::GetCommStr(firstText + bit);
            first = false;
        }
    };
    // The two words use adjoining ranges of sixteen texts: 15207 to 15222 for the first, 15223 to
    // 15238 for the second.
    addBits(sourceOne, 15207);
    addBits(sourceTwo, 15223);
    // Set bits may have empty texts. One such bit leaves the result empty, and two leave a lone
    // separator; both count as no source.
    if (text.empty() || text == std::u16string(u"；")) {
        kit::SetShown(source, false);
        return;
    }
    kit::SetShown(source, true);
    kit::SetText(source, "L_Text", text);
}

// ---- contents ----

namespace UI_CommonUI_cpp {

// What every builder does first: the panel shown, the rows cleared, the close button bound to this fill.
engine::SceneObject* SetUp(engine::SceneObject* root, UI_CommonUI::BackFunc backFunc, bool showKind) {
    kit::SetShown(root, true);
    // Old rows go first, since the builders only add. The y is reset too, because a weapon shown
    // earlier has moved the rows down to -95; WeaponHead must therefore run after this and not
    // before.
    if (engine::SceneObject* content = SceneObjectUtil::FindChildSceneObjectByName(root, "ContentS")) {
        TransformUtil::CleanAllChild(content);
        TransformUtil::SetLocalPositionY(&content->transform(), kContentTop);
    }
    if (engine::SceneObject* close = SceneObjectUtil::FindChildSceneObjectByName(root, "CloseButton")) {
        engine::EventTrigger* trigger = close->getOrAddComponent<engine::EventTrigger>();
        // The click comes later than the fill, so the panel is held by a reference that is tested
        // then, not by the raw pointer.
        const engine::Ref<engine::SceneObject> rootRef(root);
        trigger->onClick.set([rootRef, backFunc] {
            // Hide first: the callback may open the next detail at once.
            if (rootRef) rootRef->setActive(false);
            if (backFunc) backFunc();
        });
    }
    // The kind mark and its text make sense for items and equipment; the reward builder passes
    // false, as it fills neither.
    engine::SceneObject* kindObj = SceneObjectUtil::FindChildSceneObjectByName(root, "ObjectKind");
    kit::SetShown(SceneObjectUtil::FindChildSceneObjectByName(kindObj, "Sprite"), showKind);
    kit::SetShown(SceneObjectUtil::FindChildSceneObjectByName(kindObj, "WeponStyle"), showKind);
    engine::SceneObject* top = SceneObjectUtil::FindChildSceneObjectByName(root, "TopDetails");
    // Everything optional starts hidden, and later steps show what applies: Wearer brings back the
    // wearer's name, WeaponHead the attack order and the top block update the level.
    for (const char* name : {"LevelSprite", "EquipmentMaker", "EquipmentMakerL1"})
        kit::SetShown(SceneObjectUtil::FindChildSceneObjectByName(top, name), false);
    kit::SetShown(SceneObjectUtil::FindChildSceneObjectByName(root, "SkillNumber"), false);
    // May be null if the layout has no templates. Copy then returns null, and each row logs a
    // warning instead of stopping the fill.
    return SceneObjectUtil::FindChildSceneObjectByName(root, "ObjectTemplates");
}

void Wearer(engine::SceneObject* root, const TCharacterData& charData) {
    // Index -1 marks the absence of a wearer. SetUp has already hidden the name, so returning is
    // enough.
    if (charData.Index == -1) return;
    engine::SceneObject* top = SceneObjectUtil::FindChildSceneObjectByName(root, "TopDetails");
    kit::SetShown(SceneObjectUtil::FindChildSceneObjectByName(top, "EquipmentMaker"), true);
    kit::SetShown(SceneObjectUtil::FindChildSceneObjectByName(top, "EquipmentMakerL1"), true);
    kit::SetText(top, "EquipmentMaker", charData.Name());
}

// The item rows of both builders; `record` is the owned stack or the table item.
void ItemRows(engine::SceneObject* root, engine::SceneObject* templ, const TItemData& record) {
    kit::SetText(root, "TopName", GFunction::GetCommStr(EquipTexts::ItemTitle));
    engine::Vec3 p{0.0f, 0.0f, 0.0f};
    // The kind decides which rows exist: kind 1 has its consumption and carry limit, kind 8 its
    // digit row, and both have effect rows. Other kinds go straight to the cut line and the
    // explanation.
    const std::uint8_t itemKind = GFunction::GetKindItem(record.ItemId);
    if (itemKind == 1) {
        const TItem row = GFunction::GetItemData(record.ItemId);
        p = UI_CommonUI::Info_Details_AddContent(root, p, templ, 1, GFunction::GetCommStr(EquipTexts::ItemConsume),
                                                 Number(row.consumeVal), 0);
        p = UI_CommonUI::Info_Details_AddContent(root, p, templ, 1, GFunction::GetUIStr(130), Number(row.takeMax), 0);
    }
    engine::SceneObject* kindObj = SceneObjectUtil::FindChildSceneObjectByName(root, "ObjectKind");
    kit::SetSprite(kindObj, "Sprite", GFunction::GetOtherSpriteNameByKind(itemKind, false));
    kit::SetText(kindObj, "WeponStyle", GFunction::GetOtherKindString(itemKind));
    if (itemKind == 8) p = UI_CommonUI::Info_Details_AddContent(root, p, templ, 8, u"", u"", record.BeadSetKind());
    // Stays empty for kinds other than 1 and 8, so the loop below adds nothing for them.
    std::vector<std::u16string> effects;
    if (itemKind == 1) effects = GFunction::GetItemEffectStr(static_cast<std::uint16_t>(record.ItemId));
    if (itemKind == 8) effects = GFunction::GetBeadEffectStr(static_cast<std::uint16_t>(record.ItemId));
    for (const std::u16string& e : effects) p = UI_CommonUI::Info_Details_AddContent(root, p, templ, 2, e, u"", 0);
    p = UI_CommonUI::Info_Details_AddContent(root, p, templ, 5, u"", u"", 0);
    UI_CommonUI::Info_Details_AddContent(root, p, templ, 4, record.Explanation(), u"", 0);
}

// The suit of a weapon (slot 0) or armour piece (slot = its kind): the pieces block, the steps block under it, and
// the next row 36 below both. Only the first suit that holds the piece is shown.
engine::Vec3 SuitBlocks(engine::SceneObject* root, engine::Vec3 p, engine::SceneObject* templ, std::uint8_t slot,
                        std::uint16_t equipId, const TCharacterData& charData) {
    const std::vector<std::uint16_t> ids = GFunction::getSuitIdByEquipID(slot, equipId);
    // A piece without a suit returns the position unchanged, and the effect rows follow directly
    // under the stat row.
    if (ids.empty()) return p;
    const auto suit = GData::mSuitDic.find(ids[0]);
    if (suit == GData::mSuitDic.end()) return p;
    const engine::Vec3 p1 = UI_CommonUI::Info_Details_AddSuitContent(root, p, templ, 0, suit->second, charData);
    const engine::Vec3 p2 = UI_CommonUI::Info_Details_AddSuitContent(root, p1, templ, 1, suit->second, charData);
    // The first call returns a height within the list, the second one a height relative to its own
    // block, so they are added with one row step between them. From -36, two pieces give p1.y
    // -144; one single-line step gives p2.y -72; the next row starts at -144 - 36 - 72 = -252.
    return {0.0f, p1.y - kRowStep + p2.y, 0.0f};
}

// The rows of a weapon or armour piece from its stat down to its explanation; addAble is null for a table piece.
void EquipRows(engine::SceneObject* root, engine::SceneObject* templ, std::int32_t captionId,
               const std::u16string& statText, std::uint8_t slot, std::uint16_t equipId, const TCharacterData& charData,
               const std::array<TEquipEft, 3>& effects, std::uint8_t rareVal,
               const std::array<std::uint16_t, 8>* addAble, const std::u16string& explanation) {
    engine::Vec3 p{0.0f, 0.0f, 0.0f};
    // The stat row is always first and the explanation always last, since the explanation's own
    // height is not used to place anything below it.
    p = UI_CommonUI::Info_Details_AddContent(root, p, templ, 1, GFunction::GetCommStr(captionId), statText, 0);
    p = SuitBlocks(root, p, templ, slot, equipId, charData);
    p = EffectsAndSlots(root, p, templ, effects, rareVal, addAble);
    p = UI_CommonUI::Info_Details_AddContent(root, p, templ, 5, u"", u"", 0);
    UI_CommonUI::Info_Details_AddContent(root, p, templ, 4, explanation, u"", 0);
}

// A weapon's head: its title, the three attack-order marks with the rows moved down below them, its kind.
void WeaponHead(engine::SceneObject* root, engine::SceneObject* kindObj, const TWeapon& row, std::uint16_t weaponId,
                const std::array<std::uint8_t, 3>& orders) {
    kit::SetText(root, "TopName", GFunction::GetCommStr(EquipTexts::WeaponTitle));
    engine::SceneObject* skillNumber = SceneObjectUtil::FindChildSceneObjectByName(root, "SkillNumber");
    kit::SetShown(skillNumber, true);
    // SetUp put the rows at -50; this lowers them to -95 to make room for the attack-order marks
    // just shown.
    if (engine::SceneObject* content = SceneObjectUtil::FindChildSceneObjectByName(root, "ContentS"))
        TransformUtil::SetLocalPositionY(&content->transform(), kWeaponContentTop);
    // Stops at three marks even if the layout has more children, because orders holds three
    // values, and at fewer if the layout has fewer.
    if (skillNumber)
        for (int i = 0; i < skillNumber->childCount() && i < 3; ++i)
            if (auto* s = skillNumber->child(i)->getComponentInChildren<engine::Sprite>(true))
                s->setSpriteName(GFunction::GetWeaponAtkOrder(orders[static_cast<std::size_t>(i)]));
    kit::SetSprite(kindObj, "Sprite", GFunction::GetWeaponProfecionSpriteByID(weaponId, 2));
    kit::SetText(kindObj, "WeponStyle", GFunction::GetCharacterProfessionStr(row.occuType));
}

}  // namespace UI_CommonUI_cpp

void UI_CommonUI::UI_SetUpItemHint_Item(engine::SceneObject* rootObject, EItemHintKind kind, std::int32_t itemIndex,
                                        const TCharacterData& charData, BackFunc backFunc) {
    // Without a root nothing is built, and the callback is dropped without being called.
    if (!rootObject) return;
    // Must come before anything else in the builder: it clears the rows, hides the optional parts
    // and returns the templates that all rows are copied from.
    engine::SceneObject* templ = UI_CommonUI_cpp::SetUp(rootObject, std::move(backFunc), true);
    engine::SceneObject* kindObj = SceneObjectUtil::FindChildSceneObjectByName(rootObject, "ObjectKind");
    switch (kind) {
        case EItemHintKind::Item: {
            const TItemData record = GFunction::FindItemByIndex(itemIndex);
            UI_CommonUI_cpp::ItemRows(rootObject, templ, record);
            Info_Details_TopDetailsUpdate(rootObject, itemIndex, EItemHintKind::Item, false);
            // The source comes from the record's item id, not from itemIndex, which is just a
            // place in the bag.
            const auto [s1, s2] = UI_CommonUI_cpp::ItemSources(record.ItemId);
            Info_SetObtainSource(rootObject, s1, s2);
            // Leaves before Wearer, so an item never shows a wearer's name, even when a character
            // was given.
            return;
        }
        case EItemHintKind::Weapon: {
            const TWeaponData record = GFunction::FindWeaponByIndex(itemIndex);
            const TWeapon row = record.WeaponData();
            // An owned weapon carries its own attack order packed in AtkOrderVal, which is
            // unpacked here. The table builder passes the row's atkID instead.
            UI_CommonUI_cpp::WeaponHead(rootObject, kindObj, row, record.EquipmentID,
                                        GFunction::GetWeaponAtkOrderAry(record.AtkOrderVal));
            engine::SceneObject* top = SceneObjectUtil::FindChildSceneObjectByName(rootObject, "TopDetails");
            kit::SetShown(SceneObjectUtil::FindChildSceneObjectByName(top, "LevelSprite"), true);
            kit::SetSprite(top, "LevelSprite", GFunction::GetEquipmentLevelSp(record.Level));
            // Slot 0 selects the weapon place of a suit. Passing the address of AddAble marks the
            // piece as owned, so its decoration slots show their real contents.
            UI_CommonUI_cpp::EquipRows(rootObject, templ, 20011,
                                       UI_CommonUI_cpp::StatText(true, record.Level, record.NowAtk(), record.Atk(),
                                                                 row.powerUpGrowKind, row.baseAtk),
                                       0, record.EquipmentID, charData, row.equipEft, row.rareVal, &record.AddAble,
                                       record.Explanation());
            Info_Details_TopDetailsUpdate(rootObject, itemIndex, EItemHintKind::Weapon, record.Lock);
            const TWeapon srcRow = GFunction::GetWeaponData(record.EquipmentID);
            Info_SetObtainSource(rootObject, srcRow.obtainSource1, srcRow.obtainSource2);
            break;
        }
        case EItemHintKind::Armor: {
            const TArmorData record = GFunction::FindEquipmentByIndex(itemIndex);
            const TArmor row = record.ArmorData();
            kit::SetText(rootObject, "TopName", GFunction::GetCommStr(EquipTexts::ArmorTitle));
            kit::SetSprite(kindObj, "Sprite", GFunction::GetDefSpriteNameByKind(row.armorKind, false));
            kit::SetText(kindObj, "WeponStyle", GFunction::GetDefKindString(row.armorKind));
            engine::SceneObject* top = SceneObjectUtil::FindChildSceneObjectByName(rootObject, "TopDetails");
            kit::SetShown(SceneObjectUtil::FindChildSceneObjectByName(top, "LevelSprite"), true);
            kit::SetSprite(top, "LevelSprite", GFunction::GetEquipmentLevelSp(record.Level));
            // The armour kind doubles as the suit slot, so the suit is searched at the place this
            // piece would occupy.
            UI_CommonUI_cpp::EquipRows(rootObject, templ, 20012,
                                       UI_CommonUI_cpp::StatText(true, record.Level, record.NowDef(), record.Def(),
                                                                 row.powerUpGrowKind, row.baseDef),
                                       row.armorKind, record.EquipmentID, charData, row.equipEft, row.rareVal,
                                       &record.AddAble, record.Explanation());
            Info_Details_TopDetailsUpdate(rootObject, itemIndex, EItemHintKind::Armor, record.Lock);
            const TArmor srcRow = GFunction::GetArmorData(record.EquipmentID);
            Info_SetObtainSource(rootObject, srcRow.obtainSource1, srcRow.obtainSource2);
            break;
        }
        default: break;
    }
    // Equipment gets its wearer last; an opening without a character passes through here without
    // effect.
    UI_CommonUI_cpp::Wearer(rootObject, charData);
}

void UI_CommonUI::UI_SetUpItemHint_Item_byID(engine::SceneObject* rootObject, EItemHintKind kind, std::int32_t itemId,
                                             BackFunc backFunc) {
    if (!rootObject) return;
    engine::SceneObject* templ = UI_CommonUI_cpp::SetUp(rootObject, std::move(backFunc), true);
    engine::SceneObject* kindObj = SceneObjectUtil::FindChildSceneObjectByName(rootObject, "ObjectKind");
    const auto id16 = static_cast<std::uint16_t>(itemId);
    // No character is involved for a table piece, so the suit block is listed without any piece or
    // step lit.
    const TCharacterData nobody;
    switch (kind) {
        case EItemHintKind::Item: {
            const TItemData record = GFunction::GetItemDatabyCardID(id16);
            UI_CommonUI_cpp::ItemRows(rootObject, templ, record);
            Info_Details_TopDetailsUpdate_ID(rootObject, id16, EItemHintKind::Item);
            const auto [s1, s2] = UI_CommonUI_cpp::ItemSources(record.ItemId);
            Info_SetObtainSource(rootObject, s1, s2);
            break;
        }
        case EItemHintKind::Weapon: {
            // The record holds just the id, and its methods fetch the table row and the
            // explanation from it. The remaining fields mean nothing here, which is why StatText
            // is told that the piece is not owned and gets the base value.
            TWeaponData record;
            record.EquipmentID = id16;
            const TWeapon row = record.WeaponData();
            UI_CommonUI_cpp::WeaponHead(rootObject, kindObj, row, id16, row.atkID);
            UI_CommonUI_cpp::EquipRows(rootObject, templ, 20011,
                                       UI_CommonUI_cpp::StatText(false, 0, 0, 0, 0, row.baseAtk), 0, id16, nobody,
                                       row.equipEft, row.rareVal, nullptr, record.Explanation());
            Info_Details_TopDetailsUpdate_ID(rootObject, id16, EItemHintKind::Weapon);
            Info_SetObtainSource(rootObject, row.obtainSource1, row.obtainSource2);
            break;
        }
        case EItemHintKind::Armor: {
            TArmorData record;
            record.EquipmentID = id16;
            const TArmor row = record.ArmorData();
            kit::SetText(rootObject, "TopName", GFunction::GetCommStr(EquipTexts::ArmorTitle));
            kit::SetSprite(kindObj, "Sprite", GFunction::GetDefSpriteNameByKind(row.armorKind, false));
            kit::SetText(kindObj, "WeponStyle", GFunction::GetDefKindString(row.armorKind));
            // A null addAble makes the decoration rows show the placeholder text, one or two of
            // them depending on rarity.
            UI_CommonUI_cpp::EquipRows(rootObject, templ, 20012,
                                       UI_CommonUI_cpp::StatText(false, 0, 0, 0, 0, row.baseDef), row.armorKind, id16,
                                       nobody, row.equipEft, row.rareVal, nullptr, record.Explanation());
            Info_Details_TopDetailsUpdate_ID(rootObject, id16, EItemHintKind::Armor);
            Info_SetObtainSource(rootObject, row.obtainSource1, row.obtainSource2);
            break;
        }
        default: break;
    }
}

void UI_CommonUI::UI_SetUpItemHint_Item_byReward(engine::SceneObject* rootObject, EItemHintKind /*kind*/,
                                                 std::int32_t rewardKind, std::int32_t rewardPra1,
                                                 std::int32_t rewardPra2, std::int32_t rewardRarity,
                                                 BackFunc backFunc) {
    if (!rootObject) return;
    engine::SceneObject* templ = UI_CommonUI_cpp::SetUp(rootObject, std::move(backFunc), false);
    const auto kind8 = static_cast<std::uint8_t>(rewardKind);
    kit::SetText(rootObject, "ObjectName", GFunction::GetRewardName(kind8, rewardPra1, rewardPra2));
    kit::SetText(rootObject, "TopName", GFunction::GetCommStr(EquipTexts::ItemTitle));
    // The cut line sits at the top, and the explanation follows one step below at -36. There are
    // no stat or effect rows for a reward.
    engine::Vec3 p = Info_Details_AddContent(rootObject, {0.0f, 0.0f, 0.0f}, templ, 5, u"", u"", 0);
    // For the kinds listed below, one entry serves every value of rewardPra1, so it must not enter
    // the key. For the others it picks the entry.
    std::int32_t extra = rewardPra1;
    switch (static_cast<ECommItmKind>(kind8)) {
        case ECommItmKind::Coin:
        case ECommItmKind::EnergyCharge:
        case ECommItmKind::PrivateNormalOrder:
        case ECommItmKind::PrivateRareOrder:
        case ECommItmKind::FriendPoint:
        case ECommItmKind::CharExp:
        case ECommItmKind::VipPoint: extra = 0; break;
        default: break;
    }
    // One key serves both the source table and the explanation text. Kind 3 with rewardPra1 7
    // gives 50000 + 300 + 7 = 50307; a listed kind would drop the 7.
    const std::int32_t key = 50000 + rewardKind * 100 + extra;
    const auto source = GData::mCommItemSourceDic.find(key);
    if (source != GData::mCommItemSourceDic.end())
        Info_SetObtainSource(rootObject, source->second.obtainSource1, source->second.obtainSource2);
    else
        Info_SetObtainSource(rootObject, 0, 0);
    Info_Details_AddContent(rootObject, p, templ, 4, GFunction::GetItemInfo(key), u"", 0);
    Info_Details_TopDetailsUpdate_Reward(rootObject, rewardKind, rewardPra1, rewardRarity);
}

// ---- suit block ----

bool UI_CommonUI::ChkSuitEquipOpen(std::int32_t idx, const TSuit& suitData, const TCharacterData& charData) {
    // A suit has six places: 0 is the weapon, 1 to 5 are armour. Without a character no piece
    // counts as worn.
    if (charData.Index == -1 || idx < 0 || idx > 5) return false;
    const auto i = static_cast<std::size_t>(idx);
    const std::int32_t worn = charData.EquipmentIndex[i];
    // EquipmentIndex holds bag indexes, not table ids, so the worn card is looked up first and its
    // EquipmentID compared. Weapons and armour lie in separate bags, hence the choice by idx.
    const std::uint16_t id =
        idx == 0 ? GFunction::FindWeaponByIndex(worn).EquipmentID : GFunction::FindEquipmentByIndex(worn).EquipmentID;
    // Two zeros would match as well; Info_Details_AddSuitContent skips empty suit places before it
    // asks.
    return id == suitData.equipID[i];
}

bool UI_CommonUI::ChkSuitEffOpen(std::int32_t idx, const TSuit& suitData, const TCharacterData& charData) {
    // A suit has up to five steps, each with the number of worn pieces it needs.
    if (charData.Index == -1 || idx < 0 || idx > 4) return false;
    const std::int32_t need = suitData.suitEff[static_cast<std::size_t>(idx)].equipNum;
    std::int32_t count = 0;
    for (std::size_t i = 0; i < 6; ++i) {
        const std::int32_t worn = charData.EquipmentIndex[i];
        const std::uint16_t id =
            i == 0 ? GFunction::FindWeaponByIndex(worn).EquipmentID : GFunction::FindEquipmentByIndex(worn).EquipmentID;
        // The test for 0 keeps an empty place of the character from matching an empty place of the
        // suit, which would raise the count without a piece being worn.
        if (id != 0 && id == suitData.equipID[i]) ++count;
    }
    // Reaching a higher step keeps the lower ones lit: with four pieces worn, the steps for two
    // and for four are both open.
    return count >= need;
}

engine::Vec3 UI_CommonUI::Info_Details_AddSuitContent(engine::SceneObject* rootObject, engine::Vec3 StartPos,
                                                      engine::SceneObject* detailsTemplates, std::int32_t kind,
                                                      const TSuit& suitData, const TCharacterData& charData) {
    // Kind 0 uses SkillContent3 for the list of pieces, kind 1 uses SkillContent4 for the steps.
    const std::string templName = "SkillContent" + std::to_string(kind + 3);
    engine::SceneObject* block =
        UI_CommonUI_cpp::Copy(SceneObjectUtil::FindChildSceneObjectByName(detailsTemplates, templName),
                              SceneObjectUtil::FindChildSceneObjectByName(rootObject, "ContentS"));
    if (!block) {
        engine::log(engine::LogLevel::Warning, "UI_CommonUI", "row template " + templName + " missing");
        // Kind 0 returns a height within the list and kind 1 a height relative to its block, on
        // this early exit too. SuitBlocks adds the two and depends on the difference.
        return {0.0f, kind == 0 ? StartPos.y : 0.0f, 0.0f};
    }
    engine::SceneObject* contentObj = SceneObjectUtil::FindChildSceneObjectByName(block, "Content");
    engine::SceneObject* lineObj = SceneObjectUtil::FindChildSceneObjectByName(block, "Content2");
    engine::Label* content = contentObj ? contentObj->getComponent<engine::Label>() : nullptr;
    engine::Label* line = lineObj ? lineObj->getComponent<engine::Label>() : nullptr;
    // Content2 serves as a pattern for the lines and is never shown itself; each copy of it has to
    // be activated.
    kit::SetShown(lineObj, false);
    block->transform().setLocalScale({1.0f, 1.0f, 1.0f});
    block->transform().setLocalPosition(StartPos);
    if (!content || !line) return {0.0f, kind == 0 ? StartPos.y - UI_CommonUI_cpp::kRowStep : 0.0f, 0.0f};
    // The colours come from the layout: Content has the lit one and Content2 the unlit one, for
    // the pieces as well as for the steps.
    const engine::Color on = content->color();
    const engine::Color off = line->color();
    // Measured while Content still has the text from the layout. Kind 1 uses it as the height of a
    // single line, so it must be read before any text is set.
    const float h0 = content->printedSize().y;

    if (kind == 0) {
        content->setText(GFunction::getSuitName(suitData.suitID));
        float y = 0.0f;
        // n counts the lines added while i counts the suit places, so empty places leave no gap in
        // the list.
        int n = 0;
        for (std::int32_t i = 0; i < 6; ++i) {
            const std::uint16_t piece = suitData.equipID[static_cast<std::size_t>(i)];
            if (piece == 0) continue;
            engine::SceneObject* copy = UI_CommonUI_cpp::Copy(lineObj, block);
            copy->setActive(true);
            copy->setName("equipContent_" + std::to_string(n));
            // Relative to the block, whose first row is the suit name: the first piece is at -36,
            // the second at -72.
            y = -UI_CommonUI_cpp::kRowStep * static_cast<float>(n + 1);
            copy->transform().setLocalPosition({65.0f, y, 0.0f});
            ++n;
            auto* label = copy->getComponent<engine::Label>();
            label->setText(i == 0 ? GFunction::GetWeaponName(piece) : GFunction::GetArmorName(piece));
            label->setColor(ChkSuitEquipOpen(i, suitData, charData) ? on : off);
        }
        // With StartPos.y -36 and two pieces this gives -36 - 36 - 72 = -144. A suit without
        // pieces takes one row for its name.
        return {0.0f, StartPos.y - UI_CommonUI_cpp::kRowStep + y, 0.0f};
    }
    if (kind == 1) {
        float y = 0.0f;
        int n = 0;
        for (std::int32_t i = 0; i < 5; ++i) {
            const TSuitCoef& step = suitData.suitEff[static_cast<std::size_t>(i)];
            if (step.suitEffID == 0) continue;
            // Copied while Content is still shown, so the header is visible without being
            // activated.
            engine::SceneObject* header = UI_CommonUI_cpp::Copy(contentObj, block);
            header->setName("numContent_" + std::to_string(n));
            auto* headerLabel = header->getComponent<engine::Label>();
            headerLabel->setText(GFunction::GetFormatCommStr(EquipTexts::SuitStep, std::int32_t{step.equipNum}));
            header->transform().setLocalPosition({50.0f, y, 0.0f});
            engine::SceneObject* effLine = UI_CommonUI_cpp::Copy(lineObj, block);
            effLine->setActive(true);
            effLine->setName("effContent_" + std::to_string(n));
            auto* effLabel = effLine->getComponent<engine::Label>();
            effLabel->setText(GFunction::getSuitEffName(step.suitEffID));
            const bool lit = ChkSuitEffOpen(i, suitData, charData);
            headerLabel->setColor(lit ? on : off);
            effLabel->setColor(lit ? on : off);
            kit::SetSprite(header, "S2", lit ? "UIp_014b" : "UIp_014c");
            effLine->transform().setLocalPosition({65.0f, y - UI_CommonUI_cpp::kRowStep, 0.0f});
            // Read after the text is set, since a long effect wraps and grows in height.
            const float h = effLabel->printedSize().y;
            // A one-line effect takes the usual 36; a taller one takes its own height plus 5. With
            // the line at -36 and h0 24, a height of 24 puts the next header at -72 and a height
            // of 50 at -91.
            y = effLine->transform().localPosition().y + (h > h0 ? -5.0f - h : -UI_CommonUI_cpp::kRowStep);
            ++n;
        }
        // Hidden only after the loop. Doing it earlier would make the header copies start hidden,
        // and nothing switches them on.
        kit::SetShown(contentObj, false);
        return {0.0f, y, 0.0f};
    }
    return {0.0f, 0.0f, 0.0f};
}

// Makes the method reachable by its name, which AddBtnEvent uses in Info_Detail_Open_Index.
// Renaming it means changing that string as well.
ENGINE_METHODS(UI_CommonUI, Onclick_LockButton)
