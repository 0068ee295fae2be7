/*
 * Draws the strengthen page and carries a choice from the bag to the server and back. OnShow turns
 * the pending back state into a change of the class-wide selection, then Open_MainPage redraws
 * everything from MainCharIndex and SpendMemberIndex. Both choosing buttons leave through the bag,
 * whose result is read at the next OnShow. OK passes through Info_OkFrame_Open, the message box,
 * CheckCoinEnough and Send_Server, which stores the before card and material IDs for the
 * presentation. PlayStrengthenAni later uses them and sets up the state with which the page
 * returns, so a new way back to the page has to set UIState_Back before showing it.
 */
#include "ui/character/UI_CharacterStrengthen.h"
#include "rules/texts/BagTexts.h"
#include "rules/texts/CharacterTexts.h"
#include "ui/character/CharacterInfoParts.h"

#include "app/GConst.h"
#include "app/SceneObjectUtil.h"
#include "data/GData.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/text/Format.h"
#include "engine/widgets/TextureWidget.h"
#include "net/QEVSocket.h"
#include "packet/PacketData.h"
#include "res/GTextureSys.h"
#include "res/RMS.h"
#include "res/RMSPreLoadMgr.h"
#include "rules/GFunction.h"
#include "ui/bag/UI_Bag2.h"
#include "ui/character/UI_Character_Animation.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/kit/WidgetFind.h"
#include "ui/kit/WidgetSet.h"
#include "ui/system/UI_Help.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <algorithm>
#include <string>
#include <utility>

namespace UI_CharacterStrengthen_cpp {

// Requests go out as the pair (kMain, sub): (5,19) for the success-up question and (5,20) for the
// strengthening.
constexpr std::uint8_t kMain = 5;
constexpr std::uint8_t kSubSuccessUp = 19;
constexpr std::uint8_t kSubStrengthen = 20;
// Colour tags placed in front of label text: kLight is the normal colour, kRaised marks a
// previewed value that will rise, and kRanked marks the cap of a card that already has ranks.
constexpr const char16_t* kLight = u"[D2FEFE]";
constexpr const char16_t* kRaised = u"[ff8086]";
constexpr const char16_t* kRanked = u"[FFF799]";

std::u16string Num(std::int64_t value) { return engine::text::format(u"{0}", value); }

// A slot holds the bag index of the worn item, and indices start at 1, so 0 or a negative value
// means the slot is empty.
bool HasEquipment(const TCharacterData& card) {
    return std::any_of(card.EquipmentIndex.begin(), card.EquipmentIndex.end(), [](std::int32_t i) { return i >= 1; });
}

// The bag's choosing modes keep the selection the page reads back when it shows again.
void BagChooseMain(UI_Bag2& bag, std::int32_t mainIndex) { bag.Value_Strengthen_Character1(mainIndex); }
void BagChooseMaterials(UI_Bag2& bag, std::int32_t mainIndex, const std::vector<std::int32_t>& materials) {
    bag.Value_Strengthen_Character2(mainIndex, materials);
}

}  // namespace UI_CharacterStrengthen_cpp

// ---- class-wide entry points ----

void UI_CharacterStrengthen::Send_ServerSuccessUp() {
    // The request has no body. Its answer arrives through mChanceUpFollow, which updates
    // SuccessUpSprite.
    auto request = std::make_shared<PacketData>();
    request->SendMsg(UI_CharacterStrengthen_cpp::kMain, UI_CharacterStrengthen_cpp::kSubSuccessUp, false);
}

// ---- layout and cycle ----

void UI_CharacterStrengthen::OnLoadComplete() {
    engine::SceneObject* root = LayoutRoot();
    // SuccessUp is class-wide and may have been set before this page object existed, so the sprite
    // takes its state at load instead of waiting for a reply.
    SuccessUpSprite = FindUnder(root, "ChancesUp");
    if (SuccessUpSprite) SuccessUpSprite->setActive(SuccessUp);
    MainPage = FindInLayout("MainPage");
    engine::SceneObject* mainCharacter = FindUnder(root, "MainCharacter");
    MainNullLabel = FindUnder(mainCharacter, "TopLabel");
    Main_BaseAble = FindUnder(mainCharacter, "MemberObject");
    Main_Level = FindUnder<engine::Label>(root, "Lv_Text1");
    Main_Hp = FindUnder<engine::Label>(Main_BaseAble.get(), "Hp_Num");
    Main_Atk = FindUnder<engine::Label>(Main_BaseAble.get(), "Atk_Num");
    Main_Def = FindUnder<engine::Label>(Main_BaseAble.get(), "Def_Num");
    // The order of the children is the order of the ranks: RankCountSet treats entry 0 as rank 1.
    // Children beyond the five entries are ignored, and entries without a child stay null, which
    // RankCountSet skips.
    if (engine::SceneObject* marks = FindUnder(root, "BreakUpBox")) {
        std::size_t i = 0;
        for (engine::SceneObject* child : marks->children()) {
            if (i >= Main_RankUpSprite.size()) break;
            Main_RankUpSprite[i++] = ComponentOf<engine::Sprite>(child);
        }
    }
    MainHeadBox = FindUnder(root, "CardObject");
    MainFrameButton = FindUnder(root, "FramButton");
    ExpNowBar = FindUnder<engine::Sprite>(root, "Bar");
    ExpAddBar = FindUnder<engine::Sprite>(root, "Bar2");
    // Cleared first so that a second load cannot append the same boxes twice.
    SpendMemberBoxObject.clear();
    engine::SceneObject* spend = FindUnder(root, "SpendMember");
    // The layout decides how many material boxes there are, and box i shows SpendMemberIndex[i].
    // Materials beyond the last box are not drawn but still count for experience, cost and the
    // request.
    if (spend)
        for (engine::SceneObject* child : spend->children()) SpendMemberBoxObject.emplace_back(child);
    engine::SceneObject* money = FindUnder(root, "SpendingMoney");
    CostDollarS = FindUnder<engine::Label>(FindUnder(money, "Spend"), "Need_Text");
    HaveDollarS = FindUnder<engine::Label>(FindUnder(money, "Have"), "Need_Text");
    OK_Button = FindUnder(root, "B_Ok");
    mImgAddIcon = FindUnder<engine::Sprite>(FindUnder(root, "AddIconS"), "addicon");
    engine::SceneObject* info = FindUnder(root, "InfoText");
    mLblEmptyInfo = FindUnder<engine::Label>(info, "L_Info");
    mLblSelNum = FindUnder<engine::Label>(info, "L_SelNum");
    engine::SceneObject* boxes = FindUnder(root, "Info");
    Info_MsgBox = FindUnder(boxes, "UI_MsgBox");
    Info_MsgBox_Title = FindUnder(boxes, "UI_MsgBoxTitle");
    mHelpBtn = FindUnder(root, "B_Help");
    // Both boxes start hidden and all four buttons lead to the same handler, which tells yes from
    // no by the button's name alone. The names B_Left and B_Right therefore have to stay the same
    // in both boxes.
    for (engine::SceneObject* box : {Info_MsgBox.get(), Info_MsgBox_Title.get()}) {
        if (!box) continue;
        box->setActive(false);
        AddBtnEvent(FindUnder(box, "B_Left"), "Info_MsgFunction", 0);
        AddBtnEvent(FindUnder(box, "B_Right"), "Info_MsgFunction", 0);
    }
    AddBtnEvent(MainFrameButton.get(), "Onclick_MainCharButton", 0);
    AddBtnEvent(spend, "Onclick_SpendCharButton", 0);
    AddBtnEvent(mHelpBtn.get(), "OnClickHelpBtn", 0);
    AddBtnEvent(OK_Button.get(), "Info_OkFrame_Open", 0);
}

// Hiding only releases the preloaded resources; the selection stays, because the page is also
// hidden while the bag is open.
void UI_CharacterStrengthen::OnShow(bool isShow) {
    if (!isShow) {
        RMSPreLoadMgr::ClearResObjs();
        return;
    }
    // The back state is good for one showing. It is copied and reset to None at once, so a later
    // showing without a ChangeState keeps the selection as it is.
    mUIState_Back = UIState_Back;
    UIState_Back = CharStrengthenState_Back::None;
    switch (mUIState_Back) {
        // A newly chosen main card drops the materials, since they were picked for the previous
        // one. PlayStrengthenAni uses this same case to return with the card kept and the
        // materials gone.
        case CharStrengthenState_Back::BagBack_MainChar:
            SpendMemberIndex.clear();
            MainCharIndex = UI_Bag2::Get_SelectIndex;
            break;
        // The bag's list replaces the old materials instead of being added to them. It is sorted
        // here, so drawing, warnings and the request all follow the same order.
        case CharStrengthenState_Back::BagBack_SpendChar:
            SpendMemberIndex = UI_Bag2::Get_SelectIndexS;
            SortMaterials(SpendMemberIndex);
            break;
        // A fresh entry: besides emptying the selection, it asks the server again for the
        // success-up state.
        case CharStrengthenState_Back::CleanState:
            Send_ServerSuccessUp();
            MainCharIndex = -1;
            SpendMemberIndex.clear();
            break;
        case CharStrengthenState_Back::CleanSpend: SpendMemberIndex.clear(); break;
        case CharStrengthenState_Back::None: break;
    }
    // Drawing comes after the switch because every draw step reads the selection that the switch
    // has just settled.
    Open_MainPage();
    if (mUIState_Back == CharStrengthenState_Back::CleanState) UI_NoviceTeaching::CheckFirstTimeTeachCompletion(207);
}

void UI_CharacterStrengthen::onDestroy() {
    SpendMemberBoxObject.clear();
    UISingleton<UI_CharacterStrengthen>::onDestroy();
}

// ---- drawing ----

void UI_CharacterStrengthen::Open_MainPage() {
    // Draws the whole page from the two class-wide selection values, so calling it again after any
    // change of selection is enough.
    MainCharDataP();
    // Boxes past the end of the selection get -1 and are hidden. With 3 materials and 10 boxes,
    // boxes 0 to 2 are filled and 3 to 9 disappear.
    for (std::size_t i = 0; i < SpendMemberBoxObject.size(); ++i)
        SpendMemberDataP(SpendMemberBoxObject[i].get(), i < SpendMemberIndex.size() ? SpendMemberIndex[i] : -1, true);
    SetDollorS();
    SetOkButton();
    SetSelNum();
}

void UI_CharacterStrengthen::SpendMemberDataP(engine::SceneObject* boxObject, std::int32_t index, bool isHide) {
    // The index -1 stands for no card and becomes card ID 0 without a bag lookup.
    const std::uint16_t charID = index == -1 ? 0 : GFunction::FindCharacterByIndex(index).CardID;
    SetCharBoxDataP(boxObject, charID, isHide);
}

void UI_CharacterStrengthen::SetCharBoxDataP(engine::SceneObject* boxObject, std::uint16_t charID, bool isHide) {
    if (!boxObject) return;
    // Card ID 0 is an empty box. Material boxes pass isHide as true and vanish, while the main
    // head box passes false and stays visible, drawn with ID 0.
    if (charID == 0 && isHide) {
        boxObject->setActive(false);
        return;
    }
    boxObject->setActive(true);
    CharacterInfoParts::FillCardBox(boxObject, charID);
}

void UI_CharacterStrengthen::MainCharDataP() {
    // Without a main card there is nothing to look up, so the page shows placeholders and returns
    // before any table or bag access.
    if (MainCharIndex == -1) {
        SceneObjectUtil::SetGobjActive(Main_BaseAble, false);
        SceneObjectUtil::SetGobjActive(MainNullLabel, true);
        SetCharBoxDataP(MainHeadBox.get(), 0, false);
        kit::SetText(Main_Level, u"[D2FEFE]- - /  - -");
        if (ExpNowBar) ExpNowBar->setFillAmount(0.0f);
        if (ExpAddBar) ExpAddBar->setFillAmount(0.0f);
        if (mImgAddIcon) mImgAddIcon->setAlpha(0.5f);
        if (mLblEmptyInfo) mLblEmptyInfo->setColor(engine::Color{0.5f, 0.5f, 0.5f, 1.0f});
        return;
    }
    const TCharacterData main = GFunction::FindCharacterByIndex(MainCharIndex);
    const TBattleCharData row = main.BattleData();
    SceneObjectUtil::SetGobjActive(Main_BaseAble, true);
    SceneObjectUtil::SetGobjActive(MainNullLabel, false);
    SetCharBoxDataP(MainHeadBox.get(), main.CardID, false);
    kit::SetText(Main_Hp, UI_CharacterStrengthen_cpp::Num(GFunction::GetCharData(0, row, main.Level, main.Rank)));
    kit::SetText(Main_Atk, UI_CharacterStrengthen_cpp::Num(GFunction::GetCharData(1, row, main.Level, main.Rank)));
    kit::SetText(Main_Def, UI_CharacterStrengthen_cpp::Num(GFunction::GetCharData(2, row, main.Level, main.Rank)));

    // The cap is taken at the rank the card will have, not the one it has now, so the previewed
    // experience can carry the level past today's cap. At rank 2 with a gain of 1, the cap is that
    // of rank 3.
    const std::int32_t total = TotalExp(MainCharIndex, SpendMemberIndex);
    const std::int32_t gain = RankGain(MainCharIndex, SpendMemberIndex);
    const std::int32_t cap = GFunction::GetCharLevelMax(row.rareVal, main.Rank + gain);
    const TCharacterData after = GetAddExpFinish(main, total, cap);

    // A level without a row fills nothing: the bar stays empty rather than dividing by the row's absence.
    auto fill = [](std::uint32_t exp, std::uint16_t level) {
        // The result is the share of the level's experience already filled: 30 of a row's 120
        // gives 0.25. A row with 0 experience is also treated as empty, which avoids a division by
        // zero.
        const auto it = GData::mCharLvDic.find(level);
        if (it == GData::mCharLvDic.end() || it->second.exp == 0) return 0.0f;
        return static_cast<float>(exp) / static_cast<float>(it->second.exp);
    };
    // When the level rises, the card's present experience belongs to a level already passed, so
    // the current bar is emptied and only the preview bar shows progress in the new level. At an
    // unchanged level both bars measure against the same row.
    const bool levelChanged = after.Level != main.Level;
    if (ExpNowBar) ExpNowBar->setFillAmount(levelChanged ? 0.0f : fill(main.Exp, main.Level));
    if (ExpAddBar) ExpAddBar->setFillAmount(fill(after.Exp, after.Level));

    const std::u16string levelColour =
        levelChanged ? UI_CharacterStrengthen_cpp::kRaised : UI_CharacterStrengthen_cpp::kLight;
    // A gained rank takes precedence over the colour for ranks already held, so a rising cap is
    // marked the same way as a rising level.
    const std::u16string capColour =
        gain > 0 ? UI_CharacterStrengthen_cpp::kRaised
                 : (main.Rank == 0 ? UI_CharacterStrengthen_cpp::kLight : UI_CharacterStrengthen_cpp::kRanked);
    kit::SetText(Main_Level, levelColour + UI_CharacterStrengthen_cpp::Num(after.Level) + u"[D2FEFE] / " + capColour +
                                 UI_CharacterStrengthen_cpp::Num(cap));
    // The second argument is the total after the gain, not the gain itself.
    RankCountSet(main.Rank, main.Rank + gain);
}

// Marks up to origCount show ranks already held, those from there to addCount show ranks to be
// gained, and the rest are blank. With 2 and 4, marks 1 and 2 use UIp_094b, 3 and 4 use UIp_095b,
// and 5 uses UIp_095a.
void UI_CharacterStrengthen::RankCountSet(std::int32_t origCount, std::int32_t addCount) {
    for (std::int32_t i = 1; i <= static_cast<std::int32_t>(Main_RankUpSprite.size()); ++i) {
        engine::Sprite* mark = Main_RankUpSprite[static_cast<std::size_t>(i - 1)].get();
        if (!mark) continue;
        mark->setSpriteName(i <= origCount ? "UIp_094b" : (i <= addCount ? "UIp_095b" : "UIp_095a"));
    }
}

void UI_CharacterStrengthen::SetDollorS() {
    const std::uint32_t coins = GData::mRoleData.gameCoin;
    kit::SetText(HaveDollarS, u"[c][D2FEFE]" + UI_CharacterStrengthen_cpp::Num(coins));
    if (MainCharIndex == -1) {
        kit::SetText(CostDollarS, u"[c][D2FEFE]0");
        return;
    }
    // The cost depends on the main card and the number of materials, not on which materials they
    // are. The count is narrowed to 8 bits, so the selection must stay at 255 or below.
    const std::uint32_t cost =
        GFunction::GetCharStrengthenCost(MainCharIndex, static_cast<std::uint8_t>(SpendMemberIndex.size()));
    // Having exactly the cost is enough: 500 coins against 500 keeps the normal colour, 499 turns
    // it red. The colour is only a hint; the coins are checked after the confirmation.
    kit::SetText(CostDollarS,
                 (coins >= cost ? u"[c][D2FEFE]" : u"[c][FF151E]") + UI_CharacterStrengthen_cpp::Num(cost));
}

void UI_CharacterStrengthen::SetOkButton() {
    if (!OK_Button) return;
    OK_Button->setActive(true);
    // One material is enough to enable the button. Coins, locks and possible gain are judged only
    // after the press, so the player is told the reason for a refusal.
    EnableBtn(OK_Button.get(), !SpendMemberIndex.empty());
}

void UI_CharacterStrengthen::SetSelNum() {
    // The hint and the counter are never both visible: alpha switches between them while both
    // objects stay active.
    if (SpendMemberIndex.empty()) {
        if (mLblEmptyInfo) mLblEmptyInfo->setAlpha(1.0f);
        if (mLblSelNum) mLblSelNum->setAlpha(0.0f);
        return;
    }
    if (mLblEmptyInfo) mLblEmptyInfo->setAlpha(0.0f);
    if (mLblSelNum) {
        mLblSelNum->setAlpha(1.0f);
        mLblSelNum->setText(GFunction::GetFormatCommStr(CharacterTexts::StrengthenChosen,
                                                        static_cast<std::int32_t>(SpendMemberIndex.size()),
                                                        GConst::STRENGTH_EAT_MAX));
    }
}

// ---- choosing ----

void UI_CharacterStrengthen::Onclick_MainCharButton(engine::SceneObject*) {
    UI_Bag2::Static_BagHighReset(E_BagKind::CharacterBag);
    // The callbacks capture nothing and read the class-wide selection when they run, so they do
    // not depend on this page object still existing while the bag is open.
    UI_MainBottom::Inst()->openLvAPage(
        EPage::BAG_SELECT_CHARACTER, [] { UI_CharacterStrengthen_cpp::BagChooseMain(*UI_Bag2::Inst(), MainCharIndex); },
        [] { UI_Bag2::CloseAndDestroy(); }, u"", true, 1, true, true);
}

void UI_CharacterStrengthen::Onclick_SpendCharButton(engine::SceneObject*) {
    // Materials need a main card first, because the experience, ranks and cost they bring are all
    // worked out against it.
    if (MainCharIndex == -1) return;
    UI_Bag2::Static_BagHighReset(E_BagKind::CharacterBag);
    UI_MainBottom::Inst()->openLvAPage(
        EPage::BAG_SELECT_CHARACTER,
        [] { UI_CharacterStrengthen_cpp::BagChooseMaterials(*UI_Bag2::Inst(), MainCharIndex, SpendMemberIndex); },
        [] { UI_Bag2::CloseAndDestroy(); }, u"", true, 1, true, true);
}

void UI_CharacterStrengthen::OnClickHelpBtn(engine::SceneObject*) { UI_Help::OpenAvgHelp(6, 601); }

// ---- OK: refusals, confirmation, coins, request ----

std::u16string UI_CharacterStrengthen::LockedMaterialNames() {
    std::u16string names;
    for (const std::int32_t index : SpendMemberIndex) {
        const TCharacterData material = GFunction::FindCharacterByIndex(index);
        for (std::size_t slot = 0; slot < material.EquipmentIndex.size(); ++slot) {
            const std::int32_t item = material.EquipmentIndex[slot];
            if (item < 1) continue;
            // Slot 0 holds a weapon and the other slots hold equipment. The two are looked up in
            // different lists, so the slot has to decide which lookup an index goes to.
            const bool locked =
                slot == 0 ? GFunction::FindWeaponByIndex(item).Lock : GFunction::FindEquipmentByIndex(item).Lock;
            if (!locked) continue;
            names += GFunction::GetCharName(material.CardID, false) + u"、";
            // One locked item is enough, so a card with several is named once for that entry.
            break;
        }
    }
    // Each name was followed by the separator, which is a single char16_t, so one pop_back removes
    // the last one. The check matters because pop_back on an empty string is undefined.
    if (!names.empty()) names.pop_back();
    return names;
}

bool UI_CharacterStrengthen::CannotGain() {
    const TCharacterData main = GFunction::FindCharacterByIndex(MainCharIndex);
    const std::int32_t cap = GFunction::GetCharLevelMax(main.BattleData().rareVal, main.Rank);
    // Below the cap any experience still counts. At the cap only a rank can help: a card already
    // at MAX_RANK gains nothing, and any other needs at least one material that GivesRank accepts.
    if (main.Level < cap) return false;
    if (main.Rank >= GConst::MAX_RANK) return true;
    return std::none_of(SpendMemberIndex.begin(), SpendMemberIndex.end(),
                        [](std::int32_t eat) { return GivesRank(MainCharIndex, eat); });
}

std::u16string UI_CharacterStrengthen::ConfirmText(bool& lineAdded) {
    const std::uint32_t cost =
        GFunction::GetCharStrengthenCost(MainCharIndex, static_cast<std::uint8_t>(SpendMemberIndex.size()));
    std::u16string content = GFunction::GetFormatCommStr(CharacterTexts::StrengthenAsk, cost);
    lineAdded = false;
    // At most one rarity line is added. The loop stops at the first material of rarity 3 or more,
    // and that card alone picks the text, so the order of the selection matters. For rarities 2,
    // 5, 7 the 5 decides and gives MaterialRarityWarning.
    for (const std::int32_t index : SpendMemberIndex) {
        const std::uint8_t rare = GFunction::FindCharacterByIndex(index).BattleData().rareVal;
        if (rare < 3) continue;
        content += u"\n" + GFunction::GetCommStr(rare >= 7 ? CharacterTexts::RareMaterialWarning
                                                           : CharacterTexts::MaterialRarityWarning);
        lineAdded = true;
        break;
    }
    // Counts cards, not items: a material wearing three pieces adds 1.
    const auto equipped = std::count_if(SpendMemberIndex.begin(), SpendMemberIndex.end(), [](std::int32_t index) {
        return UI_CharacterStrengthen_cpp::HasEquipment(GFunction::FindCharacterByIndex(index));
    });
    if (equipped >= 1) {
        content += u"\n" + GFunction::GetFormatCommStr(BagTexts::WornCardsWarning, static_cast<std::int32_t>(equipped));
        lineAdded = true;
    }
    return content;
}

void UI_CharacterStrengthen::Info_OkFrame_Open(engine::SceneObject*) {
    // Repeats the conditions for a valid request, since the steps below look up the main card and
    // assume at least one material.
    if (SpendMemberIndex.empty() || MainCharIndex == -1) return;
    const std::u16string locked = LockedMaterialNames();
    if (!locked.empty()) {
        UI_MsgBox::ShowOk(GFunction::GetFormatCommStr(CharacterTexts::MaterialsLocked, locked));
        return;
    }
    const std::u16string title = u"[c][C00000]" + GFunction::GetCommStr(CharacterTexts::WarningTitle);
    // This refusal comes before the question, so the player is never asked to pay for nothing.
    // With no actions given, the box has only its right button, which closes it.
    if (CannotGain()) {
        InfoMsgPrint(u"[c][D2FEFE]" + GFunction::GetCommStr(CharacterTexts::StrengthenNoGain), nullptr, nullptr, title);
        return;
    }
    bool lineAdded = false;
    const std::u16string content = ConfirmText(lineAdded);
    // The cost is taken again when the player says yes: the coins or the card may have changed meanwhile.
    Action yes = [this] {
        CheckCoinEnough(
            GFunction::GetCharStrengthenCost(MainCharIndex, static_cast<std::uint8_t>(SpendMemberIndex.size())));
    };
    // A warning line moves the question to the titled box. Each no action names the box it was
    // opened in, so box and title must be chosen together.
    if (!lineAdded) {
        InfoMsgPrint(
            content, std::move(yes), [this] { SceneObjectUtil::SetGobjActive(Info_MsgBox, false); }, u"");
    } else {
        InfoMsgPrint(
            content, std::move(yes), [this] { SceneObjectUtil::SetGobjActive(Info_MsgBox_Title, false); }, title);
    }
}

void UI_CharacterStrengthen::InfoMsgPrint(const std::u16string& content, Action yesFunction, Action noFunction,
                                          const std::u16string& title) {
    // The title alone selects the box; an empty one means the plain box, which has no title label
    // to fill.
    const bool titled = !title.empty();
    engine::SceneObject* box = titled ? Info_MsgBox_Title.get() : Info_MsgBox.get();
    if (!box) return;
    if (titled) kit::SetText(FindUnder<engine::Label>(box, "Top_Label"), title);
    box->setActive(true);
    // The stored actions outlive this call, so they hold their own Ref to the box instead of the
    // raw pointer.
    engine::Ref<engine::SceneObject> boxRef(box);
    auto hide = [boxRef] { SceneObjectUtil::SetGobjActive(boxRef, false); };
    if (engine::SceneObject* left = FindUnder(box, "B_Left")) {
        // Without a no action the left button is hidden, which turns the question into a plain
        // notice.
        left->setActive(static_cast<bool>(noFunction));
        mMsgNoFunction = noFunction ? Action([noFunction, hide] {
            noFunction();
            hide();
        })
                                    : Action(hide);
    }
    // The caller's action runs before the box is hidden. Without one, the button only closes the
    // box.
    mMsgYesFunction = yesFunction ? Action([yesFunction, hide] {
        yesFunction();
        hide();
    })
                                  : Action(hide);
    kit::SetText(FindUnder<engine::Label>(box, "L_Msg"), content);
}

void UI_CharacterStrengthen::Info_MsgFunction(engine::SceneObject* button) {
    // The action may replace itself (a new box from within): it runs from a copy.
    const Action run = button && button->name() == "B_Left" ? mMsgNoFunction : mMsgYesFunction;
    if (run) run();
}

void UI_CharacterStrengthen::CheckCoinEnough(std::uint32_t coin) {
    // The last check before sending; when the coins do not suffice, nothing is sent and the
    // selection stays.
    if (GFunction::IsCoinEnough(coin, nullptr)) Send_Server();
}

void UI_CharacterStrengthen::Send_Server() {
    // The main card and the material IDs are stored before sending because the presentation needs
    // them after the reply, when the bag has already changed. CostMemberId gets a new vector each
    // time, so a holder of the previous one keeps its contents.
    const TCharacterData main = GFunction::FindCharacterByIndex(MainCharIndex);
    BeforMember = main.Copy();
    CostMemberId = std::make_shared<std::vector<std::uint16_t>>();
    std::vector<TCharacterData> materials;
    materials.reserve(SpendMemberIndex.size());
    for (const std::int32_t index : SpendMemberIndex) {
        materials.push_back(GFunction::FindCharacterByIndex(index));
        CostMemberId->push_back(materials.back().CardID);
    }
    QEVSocket* socket = GData::mQEVSocket.get();
    // With no socket, or one still connecting, the request is dropped quietly; the player can
    // press OK again with the same selection.
    if (!socket || socket->NowIsConnecting()) return;
    auto request = std::make_shared<PacketData>();
    // The order and width of the fields are the wire format: bag order, bag index and card ID of
    // the main card, then an 8-bit count, then the same three fields for each material. Two
    // materials give 3 + 1 + 6 = 10 fields.
    request->Push(GFunction::GetCardBagOrder(MainCharIndex));
    request->Push(GFunction::GetCardBagIndex(MainCharIndex));
    request->Push(main.CardID);
    request->Push(static_cast<std::uint8_t>(SpendMemberIndex.size()));
    for (std::size_t i = 0; i < materials.size(); ++i) {
        request->Push(GFunction::GetCardBagOrder(SpendMemberIndex[i]));
        request->Push(GFunction::GetCardBagIndex(SpendMemberIndex[i]));
        request->Push(materials[i].CardID);
    }
    GFunction::SendAndWait(request, UI_CharacterStrengthen_cpp::kMain, UI_CharacterStrengthen_cpp::kSubStrengthen,
                           false);
}

// ---- the presentation ----

void UI_CharacterStrengthen::PlayStrengthenAni(std::uint8_t successKind) {
    mLastSuccessKind = successKind;
    // One back action for every presentation: the page comes back with the same card and no materials.
    static const Action back = [] {
        // The state and the bag's selected index must be set before Show(true), because OnShow
        // reads both. Without the second line the page would take whatever card the bag last had
        // selected as its main card.
        ChangeState(CharStrengthenState_Back::BagBack_MainChar);
        UI_Bag2::Get_SelectIndex = MainCharIndex;
        Inst()->Show(true);
        UI_Character_Animation::CloseAndDestroy();
        RMS::Inst()->DoClearUnusedObj();
    };
    // The presentation receives the stored before card, the server's after card and the material
    // IDs; it opens before this page hides.
    UI_Character_Animation::Inst()->Value_StrengthenAni_Open(BeforMember, AfterMember_, CostMemberId, successKind,
                                                             back);
    Show(false);
}

// These are the names OnLoadComplete passes to AddBtnEvent as strings, so renaming a handler means
// changing it in both places.
ENGINE_METHODS(UI_CharacterStrengthen, Onclick_MainCharButton, Onclick_SpendCharButton, Info_OkFrame_Open,
               Info_MsgFunction, OnClickHelpBtn)
