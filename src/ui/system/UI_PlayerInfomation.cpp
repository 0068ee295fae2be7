/*
 * Fills the player's profile dialog from the data in GData and carries out the two edits it
 * offers, the comment and the name. OnLoadComplete binds the widgets; after that, each show runs
 * StartSetData, which rewrites the values and refills the resource list. Both edits share one
 * input box, whose Yes action is set when it opens. A comment goes through the SendComment frame
 * task, which stores it once the wait for the server is over. A name is kept in the static
 * mNewName while it passes the product check, the confirmation and buyChangeName, and it takes
 * effect in changeNameSuccess.
 */
#include "ui/system/UI_PlayerInfomation.h"

#include "app/SceneObjectUtil.h"
#include "data/GData.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/text/Format.h"
#include "engine/text/Utf.h"
#include "engine/widgets/ScrollView.h"
#include "net/QEVSocket.h"
#include "packet/PacketData.h"
#include "res/GTextureSys.h"
#include "rules/EProductType.h"
#include "rules/GFunction.h"
#include "rules/texts/FriendTexts.h"
#include "rules/texts/SystemTexts.h"
#include "ui/event/UI_PrestigeNew.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/home/UI_SetHelper.h"
#include "ui/kit/WidgetSet.h"
#include "ui/shop/UI_Store.h"
#include "ui/system/UI_CharacterCreate.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The layout's own rows are numbered 0 to 7; GetDataText makes further ones by copying.
constexpr int kInfoLayoutRows = 8;

// Null passes through, so a node missing from the layout ends up as an empty Ref instead of a
// crash during binding.
engine::Label* InfoLabel(engine::SceneObject* obj) { return obj ? obj->getComponent<engine::Label>() : nullptr; }

// Takes 64 bits so that the summed money fits; the smaller unsigned counts widen without loss.
std::u16string InfoNumber(std::uint64_t value) { return engine::text::format(u"{0}", value); }

void InfoRemoveNewlines(std::u16string& text) { std::erase(text, u'\n'); }

// Besides the ASCII white space this covers the full-width space U+3000 and the no-break space
// U+00A0, so a name cannot begin or end with one of them.
bool InfoIsSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == u'\u3000' ||
           c == u'\u00A0';
}

}  // namespace

// Binds a row by the fixed child names "Text", "Icon" and "IconInfo". A row without an icon child
// keeps a null imgObj, which SetResourceRow checks before use.
void UI_PlayerInfomation::mPlayerDataText::setObjReference(engine::SceneObject* obj) {
    rootObj = obj;
    content = InfoLabel(SceneObjectUtil::FindChildSceneObjectByName(obj, "Text"));
    engine::SceneObject* icon = SceneObjectUtil::FindChildSceneObjectByName(obj, "Icon");
    imgObj = icon ? icon->getComponent<engine::Sprite>() : nullptr;
    lblName = InfoLabel(SceneObjectUtil::FindChildSceneObjectByName(obj, "IconInfo"));
}

// ---- binding and filling ----

void UI_PlayerInfomation::OnLoadComplete() {
    mPlayerSay = InfoLabel(FindInLayout("MsgBox/InfoText"));
    mPlayerName = InfoLabel(FindInLayout("TopLabel"));
    mPlayerCharDraw = FindInLayout<engine::TextureWidget>("MainPictureTexture");
    mImgHeadRarity = FindInLayout<engine::Sprite>("CharPic/RaritySprite");
    mImgHead = FindInLayout<engine::TextureWidget>("CharPic/MainPicture");

    mButton_ChangeName = FindInLayout("B_name");
    mButton_ChangeContent = FindInLayout("B_content");
    engine::SceneObject* helper = FindInLayout("B_helper");
    if (helper) mButton_ChangeHelper = helper->getComponent<engine::BoxCollider>();
    AddBtnEvent(FindInLayout("CloseButton"), "OnClickCloseUIBtn", 0);
    AddBtnEvent(mButton_ChangeName.get(), "OnClick_ChangeName", 0);
    AddBtnEvent(mButton_ChangeContent.get(), "OnClick_ChangeContent", 0);
    AddBtnEvent(helper, "OnClick_ChangeHelper", 0);
    // The helper button is hidden while the helper screen itself is up, so that screen is not
    // asked for a second time from here.
    if (helper && UI_SetHelper::ExistAndVisible()) helper->setActive(false);

    mText_Id.setObjReference(FindInLayout("DataInfo/Grp_Id"));
    // Level and experience share the row Grp_Lv. The level's value is the child "LvText", so it is
    // bound by hand, while the experience takes the usual "Text" child through setObjReference.
    mText_Lv.rootObj = FindInLayout("DataInfo/Grp_Lv");
    mText_Lv.content = InfoLabel(FindInLayout("DataInfo/Grp_Lv/LvText"));
    mText_Exp.setObjReference(mText_Lv.rootObj.get());
    mText_Bag.setObjReference(FindInLayout("DataInfo/Grp_Bag"));
    mText_BP.setObjReference(FindInLayout("DataInfo/Grp_Bp"));
    mText_Food.setObjReference(FindInLayout("DataInfo/Grp_Icon1"));
    mText_Water.setObjReference(FindInLayout("DataInfo/Grp_Icon2"));
    mText_Money.setObjReference(FindInLayout("DataInfo/Grp_Crs"));
    mText_Coin.setObjReference(FindInLayout("DataInfo/Grp_Coin"));

    mImgVipLv = FindInLayout<engine::Sprite>("B_Prestige/Background");
    mImgVipExpBar = FindInLayout<engine::Sprite>("PrestigeExp/ExpBar");
    mLblVipExp = InfoLabel(FindInLayout("PrestigeExp/Text"));

    mSelfResourceWindow = FindInLayout("ItemList");
    // Emptied first, because the loop appends: entry i has to stay the row named Grp_Icon_i. For
    // the same reason the loop stops at the first missing number instead of skipping it.
    mResourceTextList.clear();
    for (int i = 0; i < kInfoLayoutRows; ++i) {
        engine::SceneObject* row = FindInLayout("ItemList/InfoGrp/Grp_Icon_" + std::to_string(i));
        if (!row) break;
        mResourceTextList.emplace_back().setObjReference(row);
    }
    if (!mResourceTextList.empty()) {
        const engine::Transform& first = mResourceTextList[0].rootObj->transform();
        cResListTopPos = first.localPosition();
        // The gap is signed. With row 0 at y 100 and row 1 at y 60 it is -40, so adding multiples
        // of it moves down the list. With a single row it stays 0.
        if (mResourceTextList.size() > 1)
            cResListGapY = mResourceTextList[1].rootObj->transform().localPosition().y - cResListTopPos.y;
    }
    AddBtnEvent(FindInLayout("B_list"), "OnClickSelfResourceOpen", 0);
    AddBtnEvent(FindInLayout("B_Prestige"), "OnClickVipBtn", 0);
    AddBtnEvent(FindInLayout("ItemList/CloseButton"), "OnClickSelfResourceClose", 0);

    mInfo_InputBox = FindInLayout("InputBox");
    mInputBox_InputObject = FindInLayout<engine::InputField>("InputBox/Input");
    mInputBox_TopTip = InfoLabel(FindInLayout("InputBox/TopLabel"));
    mInputBox_InputLabel = InfoLabel(FindInLayout("InputBox/Input/InputLabel"));
    mInputBox_Button_Yes = FindInLayout("InputBox/B_OK");
    mInputBox_Button_No = FindInLayout("InputBox/B_NO");
    AddBtnEvent(mInputBox_Button_Yes.get(), "OnClickInputYes", 0);
    AddBtnEvent(mInputBox_Button_No.get(), "OnClickInputNo", 0);

    mCrystalInfoObj = FindInLayout("CrsInfo");
    mLblFreeCrystalNum = InfoLabel(FindInLayout("CrsInfo/L2_Num"));
    mLblPayCrystalNum = InfoLabel(FindInLayout("CrsInfo/L1_Num"));
    AddBtnEvent(FindInLayout("DataInfo/B_Crs"), "OnClickCrystalBtn", 0);
    // The panel has the same handler as the button, so a tap on the open panel closes it again.
    AddBtnEvent(mCrystalInfoObj.get(), "OnClickCrystalBtn", 0);

    SceneObjectUtil::SetGobjActive(mInfo_InputBox, false);
    SceneObjectUtil::SetGobjActive(mSelfResourceWindow, false);
}

// The data is read at each show and not while loading, so a screen shown again picks up what has
// changed in GData since.
void UI_PlayerInfomation::OnShow(bool isShow) {
    if (isShow) StartSetData();
}

// The comparison comes before the subtraction because both values are unsigned: 1200 against 950
// gives 250, while 1200 against 1300 gives 0.
std::uint32_t UI_PlayerInfomation::ExpToNextLevel(std::uint32_t levelUpExp, std::uint32_t roleExp) {
    return levelUpExp > roleExp ? levelUpExp - roleExp : 0;
}

// A rank at or beyond the size of the table has no further mark to reach, so its bar is full. With
// five entries that starts at rank 5. Below that, 250 points against an upVal of 1000 fill 0.25,
// and points above the mark are held at 1.
float UI_PlayerInfomation::VipFill(std::uint8_t vipRank, std::uint32_t vipPoint) {
    if (vipRank >= GData::mVipDataList.size()) return 1.0f;
    // Rank 0 has no row of its own: with nothing to measure against, the bar stays empty rather than dividing by 0.
    const std::uint32_t upVal = GFunction::GetVipData(vipRank).upVal;
    if (upVal == 0) return 0.0f;
    return std::clamp(static_cast<float>(vipPoint) / static_cast<float>(upVal), 0.0f, 1.0f);
}

// Uses the same rank test as VipFill, so a full bar at the top goes with the top-rank text. Lower
// ranks read like "250/1000".
std::u16string UI_PlayerInfomation::VipText(std::uint8_t vipRank, std::uint32_t vipPoint) {
    if (vipRank >= GData::mVipDataList.size())
        return InfoNumber(vipPoint) + u"/" + GFunction::GetCommStr(SystemTexts::VipTop);
    return InfoNumber(vipPoint) + u"/" + InfoNumber(GFunction::GetVipData(vipRank).upVal);
}

void UI_PlayerInfomation::StartSetData() {
    const TRoleData& role = GData::mRoleData;
    kit::SetText(mPlayerName.get(), role.roleName);
    kit::SetText(mText_Id.content.get(), GFunction::GetLongId());
    kit::SetText(mText_Lv.content.get(), InfoNumber(role.roleLV));
    kit::SetText(mText_Exp.content.get(),
                 InfoNumber(ExpToNextLevel(GFunction::GetRoleLvUpExp(role.roleLV), role.roleExp)) + u" " +
                     GFunction::GetCommStr(SystemTexts::ExpToNext));
    kit::SetText(mText_Bag.content.get(), InfoNumber(GData::PlayerCharacterBag.size()) + u" / " +
                                              engine::text::format(u"{0}", GData::PlayerCharacterBagCountMax));
    // Summed wide: two counts near the top of their range must not wrap.
    kit::SetText(mText_Money.content.get(),
                 InfoNumber(static_cast<std::uint64_t>(role.freeMoney) + static_cast<std::uint64_t>(role.payMoney)));
    kit::SetText(mLblFreeCrystalNum.get(), InfoNumber(role.freeMoney));
    kit::SetText(mLblPayCrystalNum.get(), InfoNumber(role.payMoney));
    kit::SetText(mText_Coin.content.get(), InfoNumber(role.gameCoin));
    // One record for the player's level supplies all three limits; food and water show the same
    // resourceUp percentage.
    const TPlayerLvData lvData = GFunction::GetPlayerUpperLimitData(role.roleLV);
    kit::SetText(mText_BP.content.get(), InfoNumber(lvData.bp));
    kit::SetText(mText_Food.content.get(), InfoNumber(lvData.resourceUp) + u"%");
    kit::SetText(mText_Water.content.get(), InfoNumber(lvData.resourceUp) + u"%");

    SetResourceList();
    Update_ContentPrint(role.roleIntroduction);

    // The leader of the main team; the team and leader numbers come from the server and are checked.
    std::uint16_t cardId = 0;
    if (role.BattleMainTeam < GData::BattleTeam.size()) {
        // Three checks guard the lookup: the team number, the leader's slot, and a character index
        // that is not negative. If one fails, cardId stays 0.
        const TBattleTeam& team = GData::BattleTeam[role.BattleMainTeam];
        if (team.leaderIdx < team.charIdx.size() && team.charIdx[team.leaderIdx] >= 0)
            cardId = GFunction::FindCharacterByIndex(team.charIdx[team.leaderIdx]).CardID;
    }
    // Without a leader the pictures and the rarity frame are left as they are.
    if (cardId != 0) {
        if (engine::TextureWidget* pic = mPlayerCharDraw.get())
            FrameTaskManager::StartFrameTaskEx(
                GTextureSys::SetCharPic(pic, engine::text::toUtf8(GFunction::GetBigAttackPicture(cardId))));
        if (engine::TextureWidget* head = mImgHead.get()) GTextureSys::SetCharHeadTexEX(head, cardId);
        if (engine::Sprite* frame = mImgHeadRarity.get())
            frame->setSpriteName(GFunction::GetRarityFrame(GFunction::GetBattleCharData(cardId).rareVal, false));
    }

    if (engine::Sprite* badge = mImgVipLv.get())
        badge->setSpriteName(engine::text::toUtf8(GFunction::GetVipSpriteName(role.vipRank)));
    if (engine::Sprite* bar = mImgVipExpBar.get()) bar->setFillAmount(VipFill(role.vipRank, role.vipPoint));
    kit::SetText(mLblVipExp.get(), VipText(role.vipRank, role.vipPoint));
}

// Fills the row at rowIdx and moves the index on, even when no row could be had, so the caller's
// count follows the items and not the widgets. The row may have been hidden by an earlier, shorter
// fill, so it is switched on at the end.
void UI_PlayerInfomation::SetResourceRow(int& rowIdx, std::uint8_t kind, std::int32_t parameter, std::uint32_t amount) {
    // The pointer is good only until the next GetDataText call, which may grow the vector and move
    // its elements.
    mPlayerDataText* found = GetDataText(rowIdx);
    ++rowIdx;
    if (!found) return;
    mPlayerDataText& row = *found;
    if (engine::Sprite* icon = row.imgObj.get())
        icon->setSpriteName(GFunction::GetRewardPicName(kind, parameter, false));
    kit::SetText(row.lblName.get(), GFunction::GetRewardName(kind, parameter, 0));
    kit::SetText(row.content.get(), InfoNumber(amount));
    SceneObjectUtil::SetGobjActive(row.rootObj, true);
}

// Fills the rows from the top in a fixed order: the special codes that are owned, the regular
// codes even at 0, then the order tickets and the refine tickets that are owned. The index r is
// shared by all these steps, so skipped items leave no gaps.
void UI_PlayerInfomation::SetResourceList() {
    int r = 0;
    auto listCode = [this, &r](std::int32_t code, bool onlyOwned) {
        // Code 21 is kind 21 with parameter 0; code 272 is kind 27 with parameter 2. The parameter
        // is a single digit, so a value of 10 or more cannot be written in this form.
        const auto kind = static_cast<std::uint8_t>(code < 100 ? code : code / 10);
        const std::int32_t parameter = code < 100 ? 0 : code % 10;
        const std::uint32_t owned = GFunction::GetCommItemPossessValue(kind, parameter, 0);
        if (!onlyOwned || owned != 0) SetResourceRow(r, kind, parameter, owned);
    };
    for (const std::int32_t code : mSpResourceKindAy) listCode(code, true);
    for (const std::int32_t code : mResourceKindAy) listCode(code, false);
    for (const std::int32_t parameter : {1, 2})
        listCode(static_cast<std::int32_t>(ECommItmKind::PublicOrder) * 10 + parameter, true);
    // The gacha tickets skip listCode, since their parameter is a GachaID that need not fit in one
    // digit. Two passes over the same map put all the normal tickets before the rare ones.
    for (const auto& [id, save] : GData::mGachaSaveDic)
        if (save.NormalOrderTicket != 0)
            SetResourceRow(r, static_cast<std::uint8_t>(ECommItmKind::PrivateNormalOrder), save.GachaID,
                           save.NormalOrderTicket);
    for (const auto& [id, save] : GData::mGachaSaveDic)
        if (save.RareOrderTicket != 0)
            SetResourceRow(r, static_cast<std::uint8_t>(ECommItmKind::PrivateRareOrder), save.GachaID,
                           save.RareOrderTicket);
    for (const std::int32_t parameter : {1, 2})
        listCode(static_cast<std::int32_t>(ECommItmKind::RefineTicket) * 10 + parameter, true);
    // A refill that lists fewer items than before must not leave the rows of used-up items showing.
    for (std::size_t i = static_cast<std::size_t>(r); i < mResourceTextList.size(); ++i)
        SceneObjectUtil::SetGobjActive(mResourceTextList[i].rootObj, false);
    // Kept apart from the size of mResourceTextList, which does not shrink when a later fill needs
    // fewer rows.
    mUsedResourceRows = r;
}

// Returns an existing row, or copies the first one and appends the copy. A new row goes to the
// back whatever dataIdx says, so indexes have to be asked for in rising order without gaps, as
// SetResourceList does.
UI_PlayerInfomation::mPlayerDataText* UI_PlayerInfomation::GetDataText(int dataIdx) {
    const auto idx = static_cast<std::size_t>(dataIdx);
    if (idx < mResourceTextList.size()) return &mResourceTextList[idx];
    engine::SceneObject* first = mResourceTextList.empty() ? nullptr : mResourceTextList[0].rootObj.get();
    if (!first) return nullptr;
    engine::Transform* parent = first->transform().parent();
    engine::SceneObject* copy = engine::scene::instantiate(*first, parent ? &parent->object() : nullptr);
    if (!copy) return nullptr;
    // The name carries on the layout's numbering: after the eight rows 0 to 7, the first copy is
    // Grp_Icon_8.
    copy->setName("Grp_Icon_" + std::to_string(dataIdx));
    copy->transform().setLocalScale({1.0f, 1.0f, 1.0f});
    // The position is worked out from the first row and the gap. With the top at y 100 and a gap
    // of -40, index 8 lands at 100 + 8 * -40 = -220.
    copy->transform().setLocalPosition(
        {cResListTopPos.x, cResListTopPos.y + static_cast<float>(dataIdx) * cResListGapY, cResListTopPos.z});
    mResourceTextList.emplace_back().setObjReference(copy);
    return &mResourceTextList.back();
}

// Changes the label only. The placeholder shown for an empty comment is not written to the role
// data, so the stored text still tells whether there is a comment.
void UI_PlayerInfomation::Update_ContentPrint(const std::u16string& content) {
    kit::SetText(mPlayerSay.get(), content.empty() ? GFunction::GetCommStr(FriendTexts::NoComment) : content);
}

// ---- the input box ----

void UI_PlayerInfomation::OpenInputBox(std::int32_t captionId, const std::u16string& value, std::size_t limit,
                                       std::function<void()> yes) {
    // The comment and the name use the same box, so each opening sets the caption, limit, value
    // and Yes action anew and leaves nothing of the previous use.
    SceneObjectUtil::SetGobjActive(mInfo_InputBox, true);
    kit::SetText(mInputBox_TopTip.get(), GFunction::GetCommStr(captionId));
    if (engine::InputField* input = mInputBox_InputObject.get()) {
        // The limit goes in before the value, so the text is set under this use's limit (29 for
        // the comment, 8 for the name) and not the last one's.
        input->characterLimit = static_cast<int>(limit);
        input->setValue(value);
    }
    kit::SetText(mInputBox_InputLabel.get(), value);
    // The Yes action does not close the box by itself. It has to call HideInputBox when it is
    // done, which lets a refused text stay open for correction.
    mInputBox_YesFunction = std::move(yes);
    mInputBox_NoFunction = [this] { HideInputBox(); };
}

void UI_PlayerInfomation::HideInputBox() { SceneObjectUtil::SetGobjActive(mInfo_InputBox, false); }

void UI_PlayerInfomation::OnClickInputYes(engine::SceneObject*) {
    if (mInputBox_YesFunction) {
        // A copy is run, so the action stays alive to its end even if the stored one is replaced
        // during the call.
        const std::function<void()> yes = mInputBox_YesFunction;
        yes();
    }
}

void UI_PlayerInfomation::OnClickInputNo(engine::SceneObject*) {
    if (mInputBox_NoFunction) {
        const std::function<void()> no = mInputBox_NoFunction;
        no();
    }
}

// ---- the comment ----

void UI_PlayerInfomation::OnClick_ChangeContent(engine::SceneObject*) {
    // The stored comment, not the label: with no comment the label shows the placeholder text, which must not be
    // offered for sending as if the player had written it.
    OpenInputBox(SystemTexts::CommentCaption, GData::mRoleData.roleIntroduction, kCommentLimit, [this] {
        // The field is read when Yes is pressed. A missing field gives an empty text, which
        // InputBox_ChangeContent treats as no change.
        const engine::InputField* input = mInputBox_InputObject.get();
        const std::u16string value = input ? input->value() : std::u16string();
        // A refused comment returns with the box still open, so the player can edit the text
        // instead of typing it again.
        if (GFunction::ContainsDirtyWord(value, false)) {
            UI_MsgBox::ShowOk(SystemTexts::CommentRefused);
            return;
        }
        InputBox_ChangeContent(value);
    });
}

// Works on its own copy of the text, from which the line breaks are taken before the comparisons;
// a text that differs from the stored one only by added line breaks therefore counts as unchanged.
void UI_PlayerInfomation::InputBox_ChangeContent(std::u16string content) {
    InfoRemoveNewlines(content);
    const bool placeholder =
        GData::mRoleData.roleIntroduction.empty() && content == GFunction::GetCommStr(FriendTexts::NoComment);
    // Nothing is sent for an empty text, for the placeholder while no comment is stored, or for an
    // unchanged comment; the box just closes. An empty entry therefore does not erase a stored
    // comment.
    if (content.empty() || placeholder || content == GData::mRoleData.roleIntroduction) {
        HideInputBox();
        return;
    }
    FrameTaskManager::StartFrameTaskEx(SendComment(engine::Ref<UI_PlayerInfomation>(this), std::move(content)));
}

// Both parameters are taken by value, because the coroutine runs on over later frames, when the
// caller's variables are gone.
FrameTask UI_PlayerInfomation::SendComment(engine::Ref<UI_PlayerInfomation> self, std::u16string content) {
    QEVSocket* game = GData::mQEVSocket.get();
    // Another reply is awaited: its end must not be taken for this one's, so nothing is sent and the box stays.
    if (!game || game->IsWaitServer()) {
        engine::log(engine::LogLevel::Info, "UI_PlayerInfomation", "the comment waits for the connection");
        co_return;
    }
    auto request = std::make_shared<PacketData>();
    // The flag is shared between the coroutine and the callback, so it stays valid for whichever
    // of the two lasts longer.
    request->Push(content);
    // The comment counts as saved only when the server has answered; a wait the player gives up changes nothing.
    auto left = std::make_shared<bool>(false);
    GFunction::SendAndWait(request, 15, 1, true, [left] { *left = true; });
    while (GFunction::IsWaitServer()) co_yield nullptr;
    if (*left) co_return;
    // The role data is updated even if the screen was closed during the wait. The screen's Ref is
    // tested only afterwards, for the label and the box.
    GData::mRoleData.roleIntroduction = content;
    if (UI_PlayerInfomation* screen = self.get()) {
        screen->Update_ContentPrint(content);
        screen->HideInputBox();
    }
}

// ---- the name ----

void UI_PlayerInfomation::OnClick_ChangeName(engine::SceneObject*) {
    // Both times are seconds on the same clock. With mChangeNameTime at 1000 and now at 939.5, the
    // player is told of 60 seconds left. The cast to unsigned is sound because the difference is
    // positive inside this branch.
    const double now = GFunction::GetRealTimeTotalSecs();
    if (GData::mChangeNameTime > now) {
        const auto remaining = static_cast<std::uint32_t>(std::floor(GData::mChangeNameTime - now));
        UI_MsgBox::ShowOk(GFunction::GetFormatCommStr(SystemTexts::RenameWait, GFunction::GetExtraTime(remaining)));
        return;
    }
    // The box opens with the name on the label, or with the stored name when the layout has no
    // such label.
    const engine::Label* name = mPlayerName.get();
    OpenInputBox(SystemTexts::NameCaption, name ? name->text() : GData::mRoleData.roleName, kNameInputLimit, [this] {
        const engine::InputField* input = mInputBox_InputObject.get();
        InputBox_ChangeName(input ? input->value() : std::u16string());
    });
}

void UI_PlayerInfomation::InputBox_ChangeName(std::u16string Name) {
    // Only the ends are trimmed: "  Ann Lee " becomes "Ann Lee". A name made of nothing but spaces
    // becomes empty, as begin then meets end. Line breaks inside the name are taken out
    // afterwards.
    std::size_t begin = 0;
    std::size_t end = Name.size();
    while (begin < end && InfoIsSpace(Name[begin])) ++begin;
    while (end > begin && InfoIsSpace(Name[end - 1])) --end;
    Name = Name.substr(begin, end - begin);
    InfoRemoveNewlines(Name);

    // The same rules as a new character's name, whatever the input field let through.
    std::u16string error;
    if (UI_CharacterCreate::NameRefused(Name, error)) {
        UI_MsgBox::ShowOk(GFunction::GetCommStr(SystemTexts::NameRejected) + error);
        return;
    }
    // Stored in the static because the remaining steps are static functions that may run when this
    // screen is already closed; the question, the request and the success step all read it from
    // here.
    mNewName = Name;
    if (mNewName == GData::mRoleData.roleName) {
        HideInputBox();
        return;
    }
    // The question is asked from the callback, since it needs the product's price from the store
    // data.
    GFunction::CheckAskProduct(EProductType::ChangeName, [] { showBuyChangeNameMsg(); });
}

void UI_PlayerInfomation::showBuyChangeNameMsg() {
    // Without store data for the product there is no price to show, so no question is asked and
    // the input box stays open.
    if (!GFunction::HasStoreSave(EProductType::ChangeName)) return;
    const TStoreSave save = GFunction::GetStoreSave(EProductType::ChangeName);
    UI_MsgBox::Inst()->ShowTwoBtnMsg(GFunction::GetFormatCommStr(SystemTexts::RenameAsk, save.Price, mNewName),
                                     [](const std::vector<std::int32_t>& a) { buyChangeName(a); }, nullptr, true, {});
    // The box closes as soon as the question is up, before the player has answered it. The
    // instance is tested because this static function can be reached without a screen.
    if (UI_PlayerInfomation* screen = ComponentSingleton<UI_PlayerInfomation>::mInst.get()) screen->HideInputBox();
}

void UI_PlayerInfomation::buyChangeName(const std::vector<std::int32_t>&) {
    // The price is read again when the player agrees, and the same value is used for the crystal
    // check and for the request.
    const std::uint32_t price = GFunction::GetStoreSave(EProductType::ChangeName).Price;
    // Not enough crystals: the crystal store has been offered, and nothing is bought.
    if (!GFunction::IsCrystalEnough(price, nullptr, nullptr, nullptr, EProductType::All, u"")) return;
    auto request = std::make_shared<PacketData>();
    // The fields are pushed in the order product, price, name. The product constant is 16 bits
    // wide and the price 32, so changing either type could change the request.
    request->Push(kChangeNameProduct);
    request->Push(price);
    request->Push(mNewName);
    GFunction::SendAndWait(request, 14, 14, true);
}

// Called by mNameChangedFollow when a TNameChanged reply arrives. The stored name changes first
// and regardless of the screen; the label is touched only when the screen is visible.
void UI_PlayerInfomation::changeNameSuccess() {
    GData::mRoleData.roleName = mNewName;
    if (ExistAndVisible())
        if (UI_PlayerInfomation* screen = ComponentSingleton<UI_PlayerInfomation>::mInst.get())
            kit::SetText(screen->mPlayerName.get(), mNewName);
    UI_MsgBox::ShowOk(SystemTexts::NameChanged);
}

// ---- other buttons ----

void UI_PlayerInfomation::OnClickCloseUIBtn(engine::SceneObject*) { CloseAndDestroy(); }

void UI_PlayerInfomation::OnClick_ChangeHelper(engine::SceneObject*) { UI_SetHelper::AskHelperPreserved(); }

void UI_PlayerInfomation::OnClickSelfResourceOpen(engine::SceneObject*) {
    SceneObjectUtil::SetGobjActive(mSelfResourceWindow, true);
    if (engine::SceneObject* grp = FindInLayout("ItemList/InfoGrp"))
        if (engine::ScrollView* view = grp->getComponent<engine::ScrollView>()) {
            // Rows may have been copied or hidden since the list was last open, so the old bounds
            // are dropped before the view is moved back to its start.
            view->invalidateBounds();
            view->setDragAmount(0.0f, 0.0f, true);
        }
}

void UI_PlayerInfomation::OnClickSelfResourceClose(engine::SceneObject*) {
    SceneObjectUtil::SetGobjActive(mSelfResourceWindow, false);
}

void UI_PlayerInfomation::OnClickCrystalBtn(engine::SceneObject*) {
    if (engine::SceneObject* info = mCrystalInfoObj.get()) info->setActive(!info->activeSelf());
}

void UI_PlayerInfomation::OnClickVipBtn(engine::SceneObject*) {
    // The first action opens the prestige page, hides the store's back button if the store is up
    // and destroys this dialog; the second closes the page and brings the button back. Neither
    // captures this, since the dialog no longer exists after the first has run.
    UI_MainBottom::Inst()->openLvBPage(
        EPage::VIP,
        [] {
            UI_PrestigeNew::Inst()->Show(true);
            if (UI_Store::ExistAndVisible()) UI_Store::Inst()->TweenBackBtn(false, 0.0f);
            CloseAndDestroy();
        },
        [] {
            UI_PrestigeNew::CloseAndDestroy();
            if (UI_Store::ExistAndVisible()) UI_Store::Inst()->TweenBackBtn(true, 0.0f);
        },
        u"", true, true);
}

// AddBtnEvent refers to its handlers by name, so each handler bound in OnLoadComplete is listed
// here too; a renamed one has to change in both places.
ENGINE_METHODS(UI_PlayerInfomation, OnClickCloseUIBtn, OnClick_ChangeName, OnClick_ChangeContent, OnClick_ChangeHelper,
               OnClickSelfResourceOpen, OnClickSelfResourceClose, OnClickVipBtn, OnClickCrystalBtn, OnClickInputYes,
               OnClickInputNo)
