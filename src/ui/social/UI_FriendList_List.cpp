// The friend list's pooled rows: made from the page's sample, filled from the records, moved round the ring as the
// list scrolls, the running message of each row, the slides of the whole list, and the way back from a tapped
// object to its record.

#include "ui/social/UI_FriendList.h"

#include "app/SceneObjectUtil.h"
#include "data/GData.h"
#include "engine/scene/World.h"
#include "engine/text/Format.h"
#include "engine/tween/Ease.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "present/TweenUtil.h"
#include "res/GTextureSys.h"
#include "rules/GFunction.h"
#include "rules/texts/CommonTexts.h"
#include "rules/texts/FriendTexts.h"
#include "ui/common/Com_LongClick.h"
#include "ui/kit/WidgetFind.h"
#include "ui/kit/WidgetSet.h"
#include "ui/social/UI_Friend.h"

#include <string>

namespace UI_FriendList_List_cpp {

// Into the label's own storage: rows are refilled while the list scrolls.

const std::u16string& Level(std::u16string& out, std::uint32_t lv) {
    // The returned reference is the caller's own buffer, so it must be used before that buffer is
    // written again.
    engine::text::formatInto(out, u"{0}{1}", GFunction::CommStrView(CommonTexts::Level), lv);
    return out;
}

}  // namespace UI_FriendList_List_cpp

// ---- one row ----

UI_FriendList::TFriendObject::TFriendObject(engine::SceneObject* aObj) {
    // A null object leaves every reference empty, which is also how a cleared slot looks. The
    // child names below must match the sample's spelling exactly, odd ones such as
    // "L_AttrakDistance" included.
    friendObj = aObj;
    if (!aObj) return;
    agreeBtn = TButton(aObj, "B_Ok");
    refuseBtn = TButton(aObj, "B_NO");
    friendCardObj = FindUnder(aObj, "CardObject");
    labelPanel = FindUnder(aObj, "LabelPanel");
    normalPoint = FindUnder(aObj, "NormalPoint");
    guestPoint = FindUnder(aObj, "GuestPoint");
    normalBak = FindUnder(aObj, "Normal");
    guestBak = FindUnder(aObj, "Guestbak");
    // The next five parts are searched under the card, so friendCardObj has to be found before
    // them.
    const engine::SceneObject* card = friendCardObj.get();
    stateBar = FindUnder(card, "StateBar");
    raritySprite = FindUnder<engine::Sprite>(card, "RaritySprite");
    professionSprite = FindUnder<engine::Sprite>(card, "Profession");
    charHeadPic = FindUnder<engine::TextureWidget>(card, "MainPicture");
    leaderLvL = FindUnder<engine::Label>(card, "L_CardLv");
    friendNameL = FindUnder<engine::Label>(aObj, "L_Name");
    friendLvL = FindUnder<engine::Label>(aObj, "L_Lv");
    lastOnlineL = FindUnder<engine::Label>(aObj, "L_LastOnline");
    friendMessageL = FindUnder<engine::Label>(aObj, "L_Message");
    skillTitleL = FindUnder<engine::Label>(aObj, "L_SkillTitle");
    skillTextL = FindUnder<engine::Label>(aObj, "L_SkillText");
    atkRangeL = FindUnder<engine::Label>(aObj, "L_AttrakDistance");
}

// Names the one label that may run in the current show type. SetFriendBox therefore stores the
// type before asking, and RestartRunText gets the same label later.
engine::Label* UI_FriendList::TFriendObject::MoveTextLabel() const {
    return friendObjShowType == EFriendShowType::TypeB ? skillTextL.get() : friendMessageL.get();
}

void UI_FriendList::TFriendObject::SetFriendData(const TFriendData& friendData, std::u16string_view leaderValue) {
    const std::u16string_view message = friendData.friendMessage.empty()
                                            ? GFunction::CommStrView(FriendTexts::NoComment)
                                            : std::u16string_view(friendData.friendMessage);
    kit::AssignText(friendMessageL, message);
    // Drops the callback of the record shown before; SetFriendBox supplies a new one if the new
    // text has to run.
    action = nullptr;
    kit::AssignText(friendNameL, friendData.friendName);
    // The level and the last-online text share textScratch, so each is put into its label before
    // the next one is written over it.
    kit::AssignText(friendLvL, UI_FriendList_List_cpp::Level(textScratch, friendData.friendLv));
    UI_Friend::WriteLastOnline(textScratch, GFunction::GetUtcNowTimeUnix(), friendData.lastOnline);
    kit::AssignText(lastOnlineL, textScratch);
    kit::AssignText(leaderLvL, leaderValue);
    SetFriendIcon(friendData.friendLeaderId);
}

void UI_FriendList::TFriendObject::SetNpcData(const std::u16string& charName, const std::u16string& messageStr,
                                              std::uint8_t charLv, std::uint16_t cardId, const std::u16string& skillStr,
                                              const std::u16string& skillTitleStr) {
    // SetFriendBox depends on this flag, so it has to be set before that call; only replacing the
    // whole row object clears it.
    isNpc = true;
    kit::AssignText(friendNameL, charName);
    kit::AssignText(leaderLvL, UI_FriendList_List_cpp::Level(textScratch, charLv));
    kit::AssignText(friendMessageL, messageStr);
    kit::AssignText(skillTextL, skillStr);
    kit::AssignText(skillTitleL, skillTitleStr);
    SetFriendIcon(cardId);
}

void UI_FriendList::TFriendObject::SetFriendIcon(std::uint16_t cardId) {
    if (engine::Sprite* rare = raritySprite.get()) rare->setSpriteName(GFunction::GetCharacterRarityPic(cardId));
    if (engine::Sprite* prof = professionSprite.get())
        prof->setSpriteName(GFunction::GetCharacterProfessionPic(cardId));
    GTextureSys::SetCharHeadTexEX(charHeadPic.get(), cardId);
}

// Decides which parts of a row are visible and starts its running text. Pooled rows are refilled
// with other records, so each optional part is switched off first and then switched on only where
// this record needs it.
void UI_FriendList::TFriendObject::SetFriendBox(EFriendShowType aShowType, EFriendListTpye listPage,
                                                std::uint8_t friendType, bool isPoint, std::function<void()> callBack) {
    // Rows of the request page keep the sample's own look and get no running text.
    if (listPage == EFriendListTpye::FRIEND_CHECK_LIST) return;
    action = nullptr;
    friendObjShowType = aShowType;
    const bool typeA = aShowType == EFriendShowType::TypeA;
    kit::SetShown(skillTextL, !typeA);
    kit::SetShown(skillTitleL, !typeA);
    kit::SetShown(friendMessageL, typeA);
    kit::SetShown(friendNameL, typeA);
    kit::SetShown(lastOnlineL, !isNpc && typeA);
    kit::SetShown(friendLvL, !isNpc && typeA);
    // Marks left from the record this row showed before would otherwise stay visible.
    for (const auto& hidden : {normalPoint, guestPoint, stateBar, guestBak})
        SceneObjectUtil::SetGobjActive(hidden, false);
    SceneObjectUtil::SetGobjActive(normalBak, true);
    kit::SetShown(atkRangeL, false);
    // The comparison relies on the helper pages standing next to each other in the enum, the
    // defence page between these two; a page inserted among them would be taken for a helper page.
    const bool helperPage = listPage >= EFriendListTpye::PARTNER_LIST && listPage <= EFriendListTpye::CRUSAGE_PARTNER;
    if (isNpc) {
        kit::SetShown(atkRangeL, typeA);
    } else if (helperPage) {
        kit::SetShown(atkRangeL, typeA);
        // The defence page gives no friend points.
        const bool points = isPoint && listPage != EFriendListTpye::DEFEND_PARTNET;
        // Type 1 gets the normal point mark, type 0 the guest background and guest mark, and other
        // types neither. A type 0 helper on the defence page thus shows the guest background
        // without a point mark, even when isPoint is true.
        if (friendType == 1) {
            SceneObjectUtil::SetGobjActive(normalPoint, points && typeA);
        } else if (friendType == 0) {
            SceneObjectUtil::SetGobjActive(guestBak, true);
            SceneObjectUtil::SetGobjActive(guestPoint, points && typeA);
        }
    }
    if (engine::Label* label = MoveTextLabel()) {
        engine::tween::pauseAll(label->object().transform());
        SetRunText(label, std::move(callBack));
    }
}

// Has to follow SetFriendBox, which hides the state bar. The bar is the sign that the helper does
// not reach, so it appears when isEnough is false.
void UI_FriendList::TFriendObject::SetRange(bool isEnough, std::int32_t rangeValue, bool helperPage) {
    if (!helperPage) return;
    kit::AssignText(atkRangeL, GFunction::GetCommStr(FriendTexts::AttackRange) + u"\uFF1A" +
                                   engine::text::format(u"{0}", rangeValue));
    SceneObjectUtil::SetGobjActive(stateBar, !isEnough);
}

void UI_FriendList::TFriendObject::SetRunText(engine::Label* lab, std::function<void()> callBack) {
    // Stops the previous run even when there is no label, so that an old tween cannot go on moving
    // a refilled row.
    mMoveTween.kill();
    if (!lab) return;
    lab->transform().setLocalPosition(StartPos());
    // A default that stands only for text that fits; a long text replaces it below with an end
    // computed from its printed width.
    mEndPos.x = END_POS_X;
    const std::optional<float> end = UI_Friend::RunTextEndX(lab->printedSize().x);
    // A greeting too long for its card runs across it, drawn from one kept image of its outlined run.
    lab->setRunning(end.has_value());
    if (!end) return;
    // Stored only for text that runs, so a row with a short message keeps an empty action.
    action = std::move(callBack);
    mEndPos.x = *end;
    // The first pass waits one second so the start of the text can be read; RestartRunText begins
    // later passes without a wait.
    MoveSkillText(1.0f, lab);
}

void UI_FriendList::TFriendObject::MoveSkillText(float delaySecs, engine::Label* moveLab) {
    if (!moveLab) return;
    // The row lives in the pool vector, which only changes when rows are made or destroyed; those kill this tween.
    std::function<void()>* done = &action;
    mMoveTween =
        TweenUtil::LocalMove(moveLab->transform(), mEndPos, TWEEN_SPEED, delaySecs, TweenUtil::Ease::Linear, [done] {
            // The action is looked up when the move ends, not when it starts, so a refill that has
            // emptied it in the meantime ends the loop here.
            if (*done) (*done)();
        });
}

// Closes the loop of a running text: the finished move calls the row's action, which comes here,
// puts the label at its restart position and starts the next move to the mEndPos that SetRunText
// worked out. The index is a pool slot, and one that no longer exists is ignored.
void UI_FriendList::RestartRunText(int objIdx) {
    if (objIdx < 0 || objIdx >= static_cast<int>(mFriendObjList.size())) return;
    TFriendObject& row = mFriendObjList[static_cast<std::size_t>(objIdx)];
    engine::Label* label = row.MoveTextLabel();
    if (!label) return;
    label->transform().setLocalPosition(RestartPos());
    row.MoveSkillText(0.0f, label);
}

// ---- the list ----

void UI_FriendList::ShowList() {
    // Tested first, so a stage with its own helpers never asks for player candidates.
    if (ChkStageHasParPartner()) {
        SetNpc();
        return;
    }
    if (ChkPartnerList()) {
        // When the candidates have to be fetched, no rows are built now; that is left to a later
        // call.
        if (GFunction::ChkIsNeedGetPartnerList()) {
            GFunction::GetParnterList();
            return;
        }
        // SetList sizes the ring from mFriendDataList, so the records have to be in place before
        // it runs.
        GetFriendData();
    }
    SetList(mSampleObj.get());
}

engine::SceneObject* UI_FriendList::CreateObject(const engine::SceneObject* mObj, engine::SceneObject* parentObj,
                                                 int idx, float spacing, float startYPos) {
    if (!mObj) return nullptr;
    engine::SceneObject* copy = engine::scene::instantiate(*mObj, parentObj, false);
    if (!copy) return nullptr;
    // The copy hangs under another parent, so scale and position are set outright.
    copy->transform().setLocalScale(mObj->transform().localScale());
    // The name is data: ChooseHelper parses it to find the NPC, so it must stay the plain index.
    copy->setName(std::to_string(idx));
    // Rows go downwards: with start 0 and spacing 100, index 2 lands at -200.
    copy->transform().setLocalPosition({0.0f, startYPos - static_cast<float>(idx) * spacing, 0.0f});
    copy->setActive(true);
    return copy;
}

// Builds the pool in a fixed order: the ring works out the row positions, the objects are made,
// then the records are written into them. It appends to the pool, so the old rows must have been
// removed, or slot numbers and ring positions would no longer agree.
void UI_FriendList::SetList(engine::SceneObject* friendObj) {
    if (engine::SceneObject* bottom = mBottomObj.get()) bottom->transform().setLocalPosition({0.0f, 0.0f, 0.0f});
    mSortBtn.SetBtnLabel(GetSortStr());
    mChangeSort.SetBtnLabel(GetSortHTOLStr());
    mChangeSort.SetBtnBgFlip(mFriendSortData.SortHTOL);
    mTempSortList.clear();
    const bool checkPage = mPage == EFriendListTpye::FRIEND_CHECK_LIST;
    const float pitch = checkPage ? FRIEND_CHECK_SPACING : BOX_SPACING;
    const float startY = checkPage ? FRIEND_CHECK_ORI_POSITION_Y : 0.0f;
    // The wanted top index survives the rebuild: a reload that keeps the view moves the rows there afterwards.
    const int wanted = mRing.mFriendidx;
    // The ring is given the count of all records, while the number of row objects made below
    // follows rowY, so a long list is shown by a few reused rows.
    const float endY = mRing.Build(static_cast<int>(mFriendDataList.size()), pitch, startY);
    mRing.mFriendidx = wanted;
    if (engine::SceneObject* bottom = mBottomObj.get()) bottom->transform().setLocalPosition({0.0f, endY, 0.0f});
    engine::SceneObject* parent = mFriendPanel ? &mFriendPanel->object() : nullptr;
    mFriendObjList.reserve(SHOW_BOX_COUNT);
    for (int idx = 0; idx < static_cast<int>(mRing.rowY.size()); ++idx) {
        engine::SceneObject* row = CreateObject(friendObj, parent, idx, pitch, startY);
        // Ends with a shorter pool; the loops that use the pool check its real size.
        if (!row) break;
        TFriendObject& rec = mFriendObjList.emplace_back(row);
        if (checkPage) {
            // Request rows answer only to their two buttons; on the other pages the whole row and
            // its card can be tapped.
            BindClick(rec.agreeBtn.mBtnObj.get(), &UI_FriendList::B_Agree);
            BindClick(rec.refuseBtn.mBtnObj.get(), &UI_FriendList::B_Refuse);
        } else {
            BindClick(row, &UI_FriendList::B_FriendBox);
            if (engine::SceneObject* card = rec.friendCardObj.get()) {
                BindClick(card, &UI_FriendList::B_FriendBox);
                engine::Ref<UI_FriendList> self(this);
                G_EventLongClick::Get(*card)->onLongClick = [self](engine::SceneObject* o) {
                    if (self) self->GoToCharacterInfo(o);
                };
            }
        }
    }
    // Measured from the placed rows: the first y minus the second gives a positive step, for
    // example 0 - (-100) = 100. With fewer than two rows the ring keeps the spacing it has.
    if (mFriendObjList.size() >= 2)
        mRing.mMoveSpacing = mFriendObjList[0].friendObj->transform().localPosition().y -
                             mFriendObjList[1].friendObj->transform().localPosition().y;
    // Filled only after all rows exist, so no running text holds a slot's address while the vector
    // may still grow.
    SetFriendListData(mFriendSortData.SortKind);
    UpdateBtnState();
    UpdateCountArea();
    // A slide under way is not started afresh. The callback tests its reference to the list, which
    // may be gone when the slide ends.
    if (!mIsListMoving) {
        engine::Ref<UI_FriendList> self(this);
        ListMoveTween(LIST_ORI_POSITION_Y, true, [self] {
            if (self) self->EndSlide();
        });
    }
}

void UI_FriendList::SetFriendListData(std::uint8_t kind) {
    for (int i = 0; i < static_cast<int>(mFriendObjList.size()); ++i) {
        mFriendObjList[static_cast<std::size_t>(i)].friendObjShowType = EFriendShowType::TypeA;
        PreSetFriendListData(i, i, kind);
    }
}

// Writes record dataIdx into pool slot objIdx. The two are equal only on the first fill; after
// scrolling, slot 0 may hold a record far down the list. An index out of range changes nothing, so
// the slot keeps its earlier content.
void UI_FriendList::PreSetFriendListData(int dataIdx, int objIdx, std::uint8_t kind) {
    if (objIdx < 0 || objIdx >= static_cast<int>(mFriendObjList.size())) return;
    if (dataIdx < 0 || dataIdx >= static_cast<int>(mFriendDataList.size())) return;
    const TFriendData& r = mFriendDataList[static_cast<std::size_t>(dataIdx)];
    TFriendObject& row = mFriendObjList[static_cast<std::size_t>(objIdx)];
    ++mRowFills;
    // Ties the row to its record. Taps are resolved through this id, so a refill that left it out
    // would pick the previous player.
    row.friendId = r.friendId;
    // One shared buffer serves all rows; SetFriendData puts it into the label before the next fill
    // overwrites it.
    WriteLeaderValue(mLeaderValueText, r, kind);
    row.SetFriendData(r, mLeaderValueText);
    row.SetFriendBox(row.friendObjShowType, mPage, r.friendType, r.isGetFriendPoint == 1,
                     [this, objIdx] { RestartRunText(objIdx); });
    if (ChkPartnerList()) {
        mSetRangeValue = GetRangeValue(r);
        row.SetRange(ChkFriendRange(r), mSetRangeValue, true);
    }
}

void UI_FriendList::UpdateObjList() {
    const std::uint8_t kind = mFriendSortData.SortKind;
    // The ring reports pool slot first and record second, the reverse of the order
    // PreSetFriendListData takes.
    mRing.UpdateObjList([this, kind](int pool, int data) { PreSetFriendListData(data, pool, kind); });
    // Bounded by both sizes because the pool can be shorter than the ring if making a row failed.
    for (std::size_t i = 0; i < mFriendObjList.size() && i < mRing.rowY.size(); ++i)
        if (engine::SceneObject* obj = mFriendObjList[i].friendObj.get())
            obj->transform().setLocalPosition({0.0f, mRing.rowY[i], 0.0f});
}

// Marks the list as moving and blocks scrolling for the length of the slide. Neither is undone
// here, so actFunc has to do it.
void UI_FriendList::ListMoveTween(float offsetY, bool isEnter, std::function<void()> actFunc) {
    mIsListMoving = true;
    if (engine::ScrollView* scroll = mScrollView.get()) scroll->setEnabled(false);
    engine::Panel* panel = mFriendPanel.get();
    if (!panel) {
        // Without a panel there is no tween to wait for, so the callback runs at once and the
        // caller's closing step still happens.
        if (actFunc) actFunc();
        return;
    }
    // Entering goes from the outer to the inner x position and leaving goes back; y stays at
    // offsetY throughout.
    const float from = isEnter ? LIST_TWEEN_OUT_POSITION_X : LIST_TWEEN_ENTER_POSITION_X;
    const float to = isEnter ? LIST_TWEEN_ENTER_POSITION_X : LIST_TWEEN_OUT_POSITION_X;
    panel->transform().setLocalPosition({from, offsetY, 0.0f});
    mListTween = TweenUtil::LocalMove(panel->transform(), {to, offsetY, 0.0f}, LIST_TWEEN_SPEED,
                                      TweenUtil::Ease::OutQuad, std::move(actFunc));
}

// Lets go of the rows without destroying their objects. The tweens are killed first because their
// callbacks point into the slots that are about to be reset.
void UI_FriendList::ClearReference() {
    for (TFriendObject& row : mFriendObjList) {
        row.mMoveTween.kill();
        row = TFriendObject{};
    }
    mFriendObjList.clear();
}

void UI_FriendList::RemoveFriendObjList() {
    for (TFriendObject& row : mFriendObjList) {
        // The tween moves a label inside this object, so it is stopped before the object is
        // destroyed.
        row.mMoveTween.kill();
        if (engine::SceneObject* obj = row.friendObj.get()) engine::scene::destroy(obj);
    }
    ClearReference();
}

// Leaves the pool and the records empty, the state SetList and SetNpc need before they append
// rows. The clip offset goes back to its stored value so that an earlier scroll does not carry
// over.
void UI_FriendList::ClearFriendList() {
    if (engine::Panel* panel = mFriendPanel.get()) panel->setClipOffset(mPanelOffset);
    mRing.Clear();
    RemoveFriendObjList();
    mFriendDataList.clear();
}

// Accepts either the row or its card, since both are bound to the same handlers. The search goes
// through the id and not the slot number, as scrolling changes which record a slot shows. An
// object in no row leaves id 0 and yields the empty record.
TFriendData UI_FriendList::FindFriendDataForList(const engine::SceneObject* targetObj) const {
    std::uint32_t id = 0;
    if (targetObj)
        for (const TFriendObject& row : mFriendObjList)
            if (row.friendObj.get() == targetObj || row.friendCardObj.get() == targetObj) {
                id = row.friendId;
                break;
            }
    return FindFriendDataForListId(id);
}

// Returns a copy, so the caller's record stays valid after the list is cleared or sorted. Callers
// tell failure by friendId being 0.
TFriendData UI_FriendList::FindFriendDataForListId(std::uint32_t friendId) const {
    // An id the rows do not hold finds nothing, and player id 0 is never a record.
    if (friendId == 0) return TFriendData{0, 0, {}, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, {}, 0, 0, 0, 0, 0};
    for (const TFriendData& f : mFriendDataList)
        if (f.friendId == friendId) return f;
    // Reached when a row still carries the id of a player whose record has left the list.
    return TFriendData{0, 0, {}, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, {}, 0, 0, 0, 0, 0};
}
