// The chat panel both chats hold: its tabs, the pooled rows over the page's records, touches on names and
// invitations, the lobby channel, the private receiver, sending under the flood rule, the notices and stickers.

#include "ui/social/ChatPanel.h"

#include "app/GConst.h"
#include "app/SceneObjectUtil.h"
#include "data/GData.h"
#include "data/GPlayerPrefs.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/text/Format.h"
#include "engine/text/Utf.h"
#include "engine/time/FrameClock.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollBar.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "res/RMS.h"
#include "rules/GFunction.h"
#include "rules/texts/FriendTexts.h"
#include "rules/texts/GuildTexts.h"
#include "ui/kit/UIWidgetOps.h"
#include "ui/kit/WidgetFind.h"
#include "ui/kit/WidgetSet.h"
#include "ui/social/ChatRowLook.h"
#include "ui/social/UI_Friend.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace ChatPanel_cpp {

// The look of the row being drawn, kept between rows so that its texts' room is reused.
TChatRowLook& RowLook() {
    // One look serves both chats' panels, since it is a function's static. SetChat calls Fill
    // before it reads anything from it, so rows must be drawn one after another and no reference
    // into the look may be kept past its row.
    static TChatRowLook look;
    return look;
}

// Null for an object at the top of the scene, and the copies made beside it then get a null
// parent.
engine::SceneObject* ParentOf(const engine::SceneObject& obj) {
    return obj.transform().parent() ? &obj.transform().parent()->object() : nullptr;
}

}  // namespace ChatPanel_cpp

// ---- pooled rows ----

void ChatPanel::ChatObject::Bind(engine::SceneObject* root) {
    // A missing child leaves its reference null, and SetChat tests the objects it uses directly.
    // CurrentIndex starts at -1, which is no record's index, so the first pass of UpdateChatObject
    // fills the row. JoinsRoom starts false because the row hook binds the player's handler to the
    // name first; BindRowTouch trusts the two to agree.
    ChatObj = engine::Ref<engine::SceneObject>(root);
    ContentLabel = FindUnder<engine::Label>(root, "ContentLabel");
    NameLabel = FindUnder<engine::Label>(root, "NameLabel");
    TimeLabel = FindUnder<engine::Label>(root, "TimeLabel");
    SticketTexture = FindUnder<engine::TextureWidget>(root, "StickerTexture");
    NameObj = engine::Ref<engine::SceneObject>(NameLabel ? &NameLabel->object() : nullptr);
    Collider = engine::Ref<engine::BoxCollider>(NameObj ? NameObj->getComponent<engine::BoxCollider>() : nullptr);
    CurrentIndex = -1;
    JoinsRoom = false;
}

void ChatPanel::ChatObject::ShowChatObj(bool isShow) { SceneObjectUtil::SetGobjActive(ChatObj, isShow); }

// ---- set-up ----

ChatPanel::ChatPanel(const TSettings& settings) : mSettings(settings) {
    // At least one row, whatever the settings say: UpdateChatObject takes record indices modulo
    // the pool's size, and a size of 0 would divide by zero.
    mChatObjList.resize(static_cast<std::size_t>(std::max(1, settings.rowCount)));
}

// The order matters, since the hooks read what was found just before them: tabs reads mPageObj,
// bar reads mStickers.bar and mStickers.mask, and row needs the name object that ChatObject::Bind
// finds. Moving a hook above its lookup would hand null to the binder.
void ChatPanel::BindWidgets(const Find& find, engine::Component& owner, const THooks& hooks) {
    mOwner = &owner;
    for (std::size_t i = 0; i < kPages; ++i) {
        const std::string n = std::to_string(i);
        mPageObj[i] = find("Page" + n);
        engine::SceneObject* tab = mPageObj[i].get();
        mPageLabel[i] = FindUnder<engine::Label>(tab, "Label" + n);
        mPageSprite[i] = FindUnder<engine::Sprite>(tab, "Sprite" + n);
        mPageHint[i] = FindUnder(tab, "Hint" + n);
        SceneObjectUtil::SetGobjActive(engine::Ref<engine::SceneObject>(FindUnder(tab, "Lock" + n)), false);
    }
    hooks.tabs();
    // The fight's own tab stays hidden: the room's page is reached through the room.
    SceneObjectUtil::SetGobjActive(mPageObj[3], false);
    // Outside a guild the tab is greyed and takes no touches. SetTab keeps that look, and
    // ClickPage refuses the page as well.
    if (!GFunction::ChkIsInGuild()) {
        UIWidgetOps::EnableBtn(mPageSprite[2].get(), mPageLabel[2].get(), false);
        UIWidgetOps::EnableCollider(mPageObj[2].get(), false);
    }
    if (hooks.afterTabs) hooks.afterTabs();

    mChannelInput = ComponentOf<engine::InputField>(find("I_Channel"));
    mChannelCountLabel = ComponentOf<engine::Label>(find("ChannelCountLabel"));
    kit::SetText(mChannelCountLabel, u"/" + engine::text::toString(ChatCompose::kMaxChannel));
    if (engine::InputField* in = mChannelInput.get()) hooks.channelSubmit(in);
    mSubjectInput = ComponentOf<engine::InputField>(find("I_Subject"));
    if (engine::InputField* in = mSubjectInput.get()) {
        in->defaultText = GFunction::GetUIStr(FriendTexts::UiChatReceiverHint);
        hooks.subjectSubmit(in);
    }
    // Comes before the text field's lookup and hooks.bar, as both search below the bar it finds.
    mStickers.FindBar(find("InputObj"));
    mChatInput = FindUnder<engine::InputField>(mStickers.bar.get(), "I_Chat");
    hooks.bar();
    mChatScrollView = ComponentOf<engine::ScrollView>(find("ChatPanel"));
    if (!mSettings.slideBarPath.empty()) mChatSlideBar = ComponentOf<engine::ScrollBar>(find(mSettings.slideBarPath));

    mChatTemplate = find(mSettings.templatePath);
    mChatEndObject = find(mSettings.endPath);
    if (engine::SceneObject* templ = mChatTemplate.get()) {
        // The template's place is the origin of the list: RowY counts down from it by 25 units a
        // record, so record 0 lies on it and record 3 lies 75 below.
        mChatObjInitPos = templ->transform().localPosition();
        const engine::Vec3 scale = templ->transform().localScale();
        engine::SceneObject* parent = ChatPanel_cpp::ParentOf(*templ);
        for (ChatObject& row : mChatObjList) {
            engine::SceneObject* copy = engine::scene::instantiate(*templ, parent);
            // A copy that could not be made leaves its row unbound but still in the pool, so the k
            // mod pool mapping is not disturbed.
            if (!copy) continue;
            copy->transform().setLocalScale(scale);
            copy->transform().setLocalPosition(mChatObjInitPos);
            row.Bind(copy);
            if (engine::SceneObject* name = row.NameObj.get()) hooks.row(name);
            // Rows stay hidden until UpdateChatObject gives them a record. The template itself is
            // turned off after the loop and never serves as a row, unlike the sticker template
            // below.
            row.ShowChatObj(false);
        }
        templ->setActive(false);
    }

    engine::SceneObject* bar = mStickers.bar.get();
    mStickers.FindGrid();
    if (mSettings.stickerTopFromClip) {
        engine::SceneObject* grid = mStickers.view ? &mStickers.view->object() : nullptr;
        if (engine::Panel* clip = grid ? grid->getComponent<engine::Panel>() : nullptr) {
            const engine::Vec4 region = clip->finalClipRegion();
            // The clip's upper edge is half its height above its centre, less the soft border.
            // With y at -20, w at 200 and a softness of 10 the top is 100 - 20 - 10 = 70.
            mStickers.topOffset = region.w * 0.5f + region.y - clip->clipSoftness().y;
        }
    } else if (engine::SceneObject* start = mStickers.start.get()) {
        mStickers.topOffset = start->transform().localPosition().y;
    }
    if (engine::SceneObject* templ = FindUnder(bar, "StickerTemplate")) {
        engine::SceneObject* parent = ChatPanel_cpp::ParentOf(*templ);
        for (std::size_t i = 0; i < mStickers.cells.size(); ++i) {
            // The template is itself cell 0, so one copy fewer than the number of cells is made,
            // and the template has to stay alive as long as the grid does.
            engine::SceneObject* obj = i == 0 ? templ : engine::scene::instantiate(*templ, parent);
            if (!obj) continue;
            if (i != 0) obj->transform().setLocalScale(templ->transform().localScale());
            TChatSticker& s = mStickers.cells[i];
            s.StickerObj = engine::Ref<engine::SceneObject>(obj);
            s.SticketTexture = engine::Ref<engine::TextureWidget>(obj->getComponent<engine::TextureWidget>());
            s.CurrentIndex = -1;
            hooks.sticker(obj);
            s.Show(false);
        }
    }
    // The callbacks below hold the panel as a bare pointer and the owner weakly. Testing the owner
    // protects the panel too, on condition that the panel lives as long as the screen that holds
    // it.
    engine::Ref<engine::Component> self(&owner);
    if (engine::ScrollView* view = mChatScrollView.get()) {
        view->onDragStarted = [self, this] {
            if (self) OnDragStart();
        };
        // Waits for the list to stop moving, not for the finger to lift, so Step keeps refilling
        // rows while the list still glides after a flick.
        view->onStoppedMoving = [self, this] {
            if (self) OnDragEnd();
        };
    }
    if (engine::ScrollBar* slide = mChatSlideBar.get()) {
        // Moving the scroll bar scrolls the list without a drag of the view, so the bar has to
        // raise the same dragging flag for the rows to follow.
        slide->onChange.add([self, this] {
            if (self) OnDragStart();
        });
        slide->onDragFinished = [self, this] {
            if (self) OnDragEnd();
        };
    }
    ChatCompose::TStickerPanel* stickers = &mStickers;
    // The task is kept so that Release can stop it. The grid is set up from mStickers.names in the
    // callback, which tests the owner first.
    mPreLoadStickerTask = FrameTaskManager::StartFrameTaskEx(
        ChatCompose::PreLoadStickers(ChatCompose::StickerCount(find("Block")), mStickers.names,
                                     [self, stickers] {
                                         if (self) stickers->Setup();
                                     }),
        FrameTaskManager::FrameTaskResNotify(), &owner, 0.0f, false);

    // Set once the rows and widgets are bound: Step, ResetChatPanel, UpdateChatObject and
    // UpdateChatPanel do nothing before it.
    mIsInitialized = true;
    const std::int32_t stored = GPlayerPrefs::ChannelID();
    // Checked before it is narrowed to 16 bits: a stored -1 would otherwise turn into 65535.
    // Anything outside 0 to kMaxChannel falls back to channel 1.
    mChannelID = stored >= 0 && stored <= ChatCompose::kMaxChannel ? static_cast<std::uint16_t>(stored) : 1;
}

// Runs once a frame. The unforced row update is cheap while the list rests, as it returns when the
// first visible index has not changed. The flood rule's clock has to advance here even when
// nothing is being sent.
void ChatPanel::Step() {
    if (!mIsInitialized) return;
    if (mSettings.rowsFollowEveryFrame || mIsDragging) UpdateChatObject(false);
    if (mStickers.on) mStickers.Lay(false);
    mFlood.Tick(DeviceNow());
}

void ChatPanel::Release() {
    // The sticker preload may stop in the middle of a load: the loader is told it is not loading any more.
    if (mPreLoadStickerTask) FrameTaskManager::StopCustomFrameTaskEx(mPreLoadStickerTask);
    mPreLoadStickerTask.reset();
    // Cleared here because a preload stopped halfway does not reach its own end.
    if (RMS::IsExist()) RMS::Inst()->IsAbLoading = false;
    // Stopped before the cells are dropped, so that the sticker panel's animation does not run on
    // into a released screen.
    mStickers.tween.kill();
    for (ChatObject& row : mChatObjList) {
        if (engine::SceneObject* obj = row.ChatObj.get(); obj && mSettings.destroyRows) engine::scene::destroy(obj);
        // A fresh row also forgets its index and its kind of touch, so a later Bind does not take
        // a new widget for one already filled or already bound. Lines still waiting for
        // confirmation are dropped next, while the flood state is left as it is.
        row = ChatObject{};
    }
    mPending.clear();
    for (TChatSticker& s : mStickers.cells) s = TChatSticker{};
    mPageObj = {};
    mPageHint = {};
    mPageLabel = {};
    mPageSprite = {};
    mBindNameTouch = nullptr;
    mIsInitialized = false;
}

// ---- pages ----

std::vector<TChatData>& ChatPanel::CurrentChatDataList() const {
    // This is the shared list in GData, not a copy: marking a record read or clearing the list
    // changes it for every reader. The clamp keeps the index inside the four pages.
    return GData::mChatDataListAy[static_cast<std::size_t>(std::clamp(static_cast<int>(mChatPage), 0, 3))];
}

engine::ScrollView* ChatPanel::ChatScrollView() const { return mChatScrollView.get(); }
engine::InputField* ChatPanel::ChatInput() const { return mChatInput.get(); }
engine::InputField* ChatPanel::ChannelInput() const { return mChannelInput.get(); }
engine::InputField* ChatPanel::SubjectInput() const { return mSubjectInput.get(); }

// Called with the channel a record arrived on, numbered as page + 1. The open page is laid out
// again; another page just lights its tab's mark. Kind 4 gives tab 3, the fight's, while kind 0
// gives -1 and lights nothing.
void ChatPanel::UpdateChatPanel(std::int32_t channelKind) {
    if (!mIsInitialized) return;
    if (channelKind == ChannelKind()) {
        ResetChatPanel();
        return;
    }
    const std::int32_t tab = channelKind - 1;
    if (tab >= 0 && tab < static_cast<std::int32_t>(kPages))
        SceneObjectUtil::SetGobjActive(mPageHint[static_cast<std::size_t>(tab)], true);
}

// Choosing the page already open does nothing unless isReset is set, which also recounts the
// unread marks. mChatPage has to change before ResetChatPanel, which takes its records from the
// current page.
void ChatPanel::SetPage(EChatPage page, bool isReset) {
    if (!isReset && page == mChatPage) return;
    mChatPage = page;
    SetTab(page, isReset);
    SetChannel(page);
    ResetChatPanel();
}

void ChatPanel::SetTab(EChatPage page, bool isReset) {
    const bool fightUnread = mSettings.fightUnread && FightOpen();
    for (std::size_t i = 0; i < kPages; ++i) {
        const auto tab = static_cast<EChatPage>(i);
        if (tab == page) {
            UIWidgetOps::SelTab(mPageSprite[i].get(), mPageLabel[i].get(), true);
            SceneObjectUtil::SetGobjActive(mPageHint[i], false);
            continue;
        }
        // Marks are counted from the records on a reset alone. An ordinary switch of tabs leaves
        // the other marks as UpdateChatPanel lit them and puts out the mark of the page being
        // opened.
        if (isReset) {
            SceneObjectUtil::SetGobjActive(mPageHint[i], false);
            if (tab != EChatPage::Fight || fightUnread) {
                const auto& list = GData::mChatDataListAy[i];
                const bool unread = std::any_of(list.begin(), list.end(), [](const TChatData& r) { return !r.isRead; });
                SceneObjectUtil::SetGobjActive(mPageHint[i], unread);
            }
        }
        // Outside a guild the guild tab keeps its disabled look, and the tab after it is left alone.
        if (tab == EChatPage::Guild && !GFunction::ChkIsInGuild()) break;
        UIWidgetOps::SelTab(mPageSprite[i].get(), mPageLabel[i].get(), false);
    }
}

// The channel field and its count label belong to the All page and the receiver field to the
// Private page; each is refilled from the panel's state when shown, so an unfinished edit does not
// come back. The receiver's name is taken from the cache without asking for it.
void ChatPanel::SetChannel(EChatPage page) {
    const bool all = page == EChatPage::All;
    const bool priv = page == EChatPage::Private;
    if (engine::InputField* in = mChannelInput.get()) {
        in->object().setActive(all);
        if (all) in->setValue(engine::text::toString(mChannelID));
    }
    if (engine::InputField* in = mSubjectInput.get()) {
        in->object().setActive(priv);
        if (priv) in->setValue(GFunction::GetPlayerNameFromCache(mReceiverID, false));
    }
    SceneObjectUtil::SetGobjActive(
        engine::Ref<engine::SceneObject>(mChannelCountLabel ? &mChannelCountLabel->object() : nullptr), all);
}

void ChatPanel::ClickPage(EChatPage page) {
    if (page == EChatPage::Guild && !GFunction::ChkIsInGuild()) return;
    if (page == EChatPage::Fight && !FightOpen()) return;
    SetPage(page, false);
}

// ---- rows ----

void ChatPanel::ResetChatPanel() {
    if (!mIsInitialized) return;
    const auto count = static_cast<std::int32_t>(CurrentChatDataList().size());
    // The end mark stretches the list's bounds to its full length, since the pooled rows alone
    // cover just a part of it. With 10 records and endBelowLast it lies at RowY(9) - 25, which is
    // 250 below the template. An empty list is placed as if it held one record.
    if (engine::SceneObject* end = mChatEndObject.get()) {
        engine::Vec3 p = end->transform().localPosition();
        if (mSettings.endBelowLast)
            p = {mChatObjInitPos.x, RowY(std::max(0, count - 1)) - CHAT_OBJECT_GAP, mChatObjInitPos.z};
        else
            p.y = RowY(std::max(0, count - 1));
        end->transform().setLocalPosition(p);
    }
    // A short list stays at its top; a longer one shows its newest lines.
    const float amount = count <= mSettings.showCount ? 0.0f : 1.0f;
    if (engine::ScrollView* view = mChatScrollView.get()) {
        // The end mark has just moved, so the old bounds must be dropped before the drag amount, a
        // fraction of them, is applied.
        view->invalidateBounds();
        if (engine::ScrollBar* bar = mChatSlideBar.get()) bar->setValue(amount);
        view->setDragAmount(0.0f, amount, true);
    }
    // Forced, because the first index may be the same as before while the records behind it belong
    // to another page or have grown by one.
    UpdateChatObject(true);
    FrameTaskManager::StartFrameTaskEx(UpdateScrollbar(), FrameTaskManager::FrameTaskResNotify(), mOwner, 0.0f, false);
}

// A press and release at the end of the frame lets the list settle inside its bounds after it was laid out.
FrameTask ChatPanel::UpdateScrollbar() {
    co_yield nullptr;
    if (engine::ScrollView* view = mChatScrollView.get()) {
        view->press(true);
        view->press(false);
    }
}

// The last pass is forced because unforced ones skip the tail of a long list, and the rows there
// would otherwise stay behind the scroll.
void ChatPanel::OnDragEnd() {
    mIsDragging = false;
    UpdateChatObject(true);
}

// Draws a window of records, one for each row of the pool, starting at the first index the scroll
// position gives. Record k always goes to row k mod pool, so a small scroll refills few rows: with
// 36 rows, moving the start from 5 to 6 changes row 5 alone, from record 5 to record 41. A forced
// pass redraws them all.
void ChatPanel::UpdateChatObject(bool forceUpdate) {
    if (!mIsInitialized) return;
    const float y = mChatScrollView ? mChatScrollView->transform().localPosition().y : 0.0f;
    std::int32_t start = mSettings.startIndex ? mSettings.startIndex(y) : 0;
    if (start == mCurrentStartIndex && !forceUpdate) return;
    const auto count = static_cast<std::int32_t>(CurrentChatDataList().size());
    const std::int32_t pool = static_cast<std::int32_t>(mChatObjList.size());
    // The window would run past the last record. An unforced pass leaves the rows as they are; a
    // forced one moves the window back until it ends on the last record. With 40 records, 36 rows
    // and a start of 10, it becomes 4 and covers records 4 to 39.
    if (count > pool && count < start + pool) {
        if (!forceUpdate) return;
        start = count - pool;
    }
    mCurrentStartIndex = start;
    for (std::int32_t k = start; k < start + pool; ++k) {
        ChatObject& row = mChatObjList[static_cast<std::size_t>(k % pool)];
        if (row.CurrentIndex == k && !forceUpdate) continue;
        if (k < count) {
            SetChat(row, k);
        } else {
            // A row past the end remembers its index too, so unforced passes skip it. A record
            // that later takes that index is therefore drawn by a forced pass, as ResetChatPanel
            // makes when one arrives.
            row.CurrentIndex = k;
            row.ShowChatObj(false);
        }
    }
}

// Rows are reused, so whatever an earlier record may have changed is set again here: text, colour,
// sticker, touch area and the long press.
void ChatPanel::SetChat(ChatObject& row, std::int32_t curIdx) {
    row.CurrentIndex = curIdx;
    auto& list = CurrentChatDataList();
    if (curIdx < 0 || curIdx >= static_cast<std::int32_t>(list.size())) {
        row.ShowChatObj(false);
        return;
    }
    TChatData& record = list[static_cast<std::size_t>(curIdx)];
    if (engine::SceneObject* o = row.ChatObj.get()) {
        o->setName(std::to_string(curIdx));
        o->transform().setLocalPosition({mChatObjInitPos.x, RowY(curIdx), mChatObjInitPos.z});
    }
    engine::SceneObject* nameObj = row.NameObj.get();
    Com_LongClick* longClick = nameObj ? G_EventLongClick::Get(*nameObj) : nullptr;
    // An invitation turns the long press off further down, and this same row may have held one
    // before.
    if (longClick) longClick->IsEnable(true);
    BindRowTouch(row, !record.IsEmpty() && record.SpeakerID == TChatRowLook::kInviteSpeaker);

    TChatRowLook::ShowSticker(row.SticketTexture.get(), record);
    TChatRowLook& look = ChatPanel_cpp::RowLook();
    look.Fill(record);
    // The object's name carries the id to the touch handlers: ClickPlayer, LongClickPlayer and
    // JoinRoom read it back through IdOfName. Renaming this object elsewhere would send touches to
    // the wrong player or room.
    if (nameObj) nameObj->setName(std::to_string(look.nameId));
    engine::BoxCollider* touch = row.Collider.get();
    kit::AssignText(row.NameLabel, look.nameText);
    kit::AssignText(row.ContentLabel, look.content);
    kit::AssignText(row.TimeLabel, look.timeText);
    for (const auto* l : {&row.NameLabel, &row.ContentLabel, &row.TimeLabel}) kit::SetColor(*l, look.colour);
    // An empty record still shows its row, but its name takes no touch.
    if (look.empty) {
        if (touch) touch->setEnabled(false);
        row.ShowChatObj(true);
        return;
    }
    if (look.invite && longClick) longClick->IsEnable(false);
    if (touch) {
        touch->center = look.touchCenter;
        touch->size = look.touchSize;
        touch->setEnabled(true);
    }
    // A record counts as read once a row draws it; SetTab looks for records without this flag when
    // it recounts the marks.
    record.isRead = true;
    if (record.SpeakerName != look.name) record.SpeakerName.assign(look.name);
    row.ShowChatObj(true);
}

// Bound again only when the row changes kind: a row refilled as the list scrolls keeps its listener.
void ChatPanel::BindRowTouch(ChatObject& row, bool joinsRoom) {
    if (row.JoinsRoom == joinsRoom) return;
    row.JoinsRoom = joinsRoom;
    if (mBindNameTouch) mBindNameTouch(row.NameObj.get(), joinsRoom);
}

// ---- touches on rows ----

void ChatPanel::ClickPlayer(engine::SceneObject* obj) {
    if (obj) {
        // The release that ends a long press arrives as a click too. Without this test, opening a
        // player's details would also choose that player as the receiver.
        if (Com_LongClick* hold = obj->getComponent<Com_LongClick>(); hold && hold->mCheckSuccess()) return;
    }
    const std::uint32_t id = ChatCompose::IdOfName(obj);
    if (id == 0 || GFunction::IsMe(id)) return;
    // Set before the page changes, since SetPage fills the receiver field from it through
    // SetChannel. When the private page is already open SetPage would return at once, so the name
    // is refreshed directly and, there, asked for if need be.
    mReceiverID = id;
    if (mChatPage == EChatPage::Private)
        ShowSubjectName(true);
    else
        SetPage(EChatPage::Private, false);
}

void ChatPanel::LongClickPlayer(engine::SceneObject* obj) {
    const std::uint32_t id = ChatCompose::IdOfName(obj);
    if (id == 0 || GFunction::IsMe(id)) return;
    UI_Friend::OpenFriendInfo(UI_Friend::EFriendInfoTpye::FRIEND_ADD_CHAT, id);
}

void ChatPanel::JoinRoom(engine::SceneObject* obj) {
    const std::uint32_t room = ChatCompose::IdOfName(obj);
    if (room == 0) return;
    // Both sides are widened to 64 bits, so a negative mConnRoomID cannot match a large unsigned
    // room number.
    if (mSettings.skipOwnRoom && static_cast<std::int64_t>(room) == static_cast<std::int64_t>(GData::mConnRoomID))
        return;
    GFunction::AskConnSearch(room);
}

void ChatPanel::ShowSubjectName(bool ask) {
    if (engine::InputField* in = mSubjectInput.get()) in->setValue(GFunction::GetPlayerNameFromCache(mReceiverID, ask));
}

// ---- channel and receiver ----

void ChatPanel::ChangeChannel() {
    engine::InputField* in = mChannelInput.get();
    if (!in) return;
    if (mChatPage == EChatPage::All) {
        std::uint16_t channel = 0;
        const std::u16string now = engine::text::toString(mChannelID);
        if (!ChatCompose::ParseChannel(in->value(), channel)) {
            Notify(ENotifyKind::AllNotify, GFunction::GetCommStr(FriendTexts::ChatChannelBad));
            in->setValue(now);
            if (mSettings.keepFocusOnRefusal) return;
        } else if (channel == mChannelID) {
            Notify(ENotifyKind::AllNotify, GFunction::GetFormatCommStr(FriendTexts::ChatChannelNow, now));
            in->setValue(now);
            if (mSettings.keepFocusOnRefusal) return;
        } else {
            ChatCompose::SendChangeChannel(channel);
            FrameTaskManager::StartFrameTaskEx(ChatCompose::AfterServer([this] { OnChangeChannel(); }),
                                               FrameTaskManager::FrameTaskResNotify(), mOwner, 0.0f, false);
        }
    }
    in->removeFocus();
}

void ChatPanel::OnChangeChannel() {
    ChatCompose::ChannelChanged(mChannelInput.get(), mChannelID,
                                [this](const std::u16string& text) { Notify(ENotifyKind::AllNotify, text); });
}

void ChatPanel::ChangeSubject() {
    engine::InputField* in = mSubjectInput.get();
    if (!in) return;
    if (mChatPage == EChatPage::Private && HasReceiver()) {
        // An id of 0 means no player could be read from the text. A valid id whose name is not
        // known yet leaves the old receiver in place; the name is asked for, and UpdatePlayerName
        // takes the player over when it arrives.
        const std::uint32_t id = GFunction::GetShortId(in->value());
        if (id != 0) {
            const std::u16string name = GFunction::GetPlayerNameFromCache(id, true);
            if (!name.empty()) {
                mReceiverID = id;
                in->setValue(name);
            }
        } else {
            Notify(ENotifyKind::PrivateNotify, GFunction::GetCommStr(FriendTexts::ChatNoReceiver));
            ShowSubjectName(mSettings.askNameOnBadSubject);
        }
    }
    in->removeFocus();
}

// ---- sending ----

// Decided for the whole chat: the flood rule measures sends and the mute on the engine's monotonic real-time
// clock, so that neither a changed device clock nor the server's time correction can lift a mute or fake a flood.
double ChatPanel::DeviceNow() { return engine::clock().realtimeSinceStartup(); }

void ChatPanel::SendText() {
    engine::InputField* in = mChatInput.get();
    const std::u16string text = in ? in->value() : std::u16string();
    if (text.empty()) {
        // ChannelKind is the page + 1, and the cast relies on ENotifyKind numbering its kinds the
        // same way, so that the notice lands on the open page.
        Notify(static_cast<ENotifyKind>(ChannelKind()), GFunction::GetCommStr(FriendTexts::ChatEmptyInput));
        return;
    }
    // A local command that is not sent: it empties the open page's records and its counter in
    // GData, then lays the page out again.
    if (text == u"clear") {
        CurrentChatDataList().clear();
        GData::mRealMsgAy[static_cast<std::size_t>(mChatPage)] = 0;
        if (in) in->setValue(u"");
        ResetChatPanel();
        return;
    }
    if (!HasReceiver()) return;
    if (mChatPage == EChatPage::Private) {
        // A typed or chosen receiver goes on to SendMsg. Waiting leaves the text in its field and
        // returns: UpdatePlayerName sends it when the name arrives, reading the field at that
        // moment.
        switch (ChatCompose::TakeReceiver(mReceiverID, mSubjectInput.get(), mIsWaitForSend, mWaitForSendID)) {
            case ChatCompose::EReceiver::Chosen: ShowSubjectName(true); break;
            case ChatCompose::EReceiver::Typed: break;
            case ChatCompose::EReceiver::Missing:
                Notify(ENotifyKind::PrivateNotify, GFunction::GetCommStr(FriendTexts::ChatNoReceiver));
                return;
            case ChatCompose::EReceiver::Waiting: return;
        }
    }
    SendMsg(EMsgKind::TextMsg, ChatCompose::kNoSticker);
}

void ChatPanel::SendSticker(engine::SceneObject* obj) {
    if (!obj) return;
    std::uint8_t index = 0;
    if (mSettings.stickerMustBeLoaded) {
        // Only a sticker the grid holds: a cell's name is its sticker's number.
        const std::uint32_t k = ChatCompose::IdOfName(obj);
        // With 20 stickers loaded, names 0 to 19 pass. The second test keeps out kNoSticker, the
        // value that marks a plain text, and numbers above it.
        if (k >= mStickers.names.size() || k >= ChatCompose::kNoSticker) {
            engine::logf(engine::LogLevel::Warning, "ChatPanel", "no sticker {} among the {} loaded", obj->name(),
                         mStickers.names.size());
            return;
        }
        index = static_cast<std::uint8_t>(k);
    } else {
        const std::string& name = obj->name();
        const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), index);
        // The whole name must be a number that fits a byte: "12" gives 12, while "300" is out of
        // range and "12a" stops before its end, and neither is sent.
        if (ec != std::errc() || end != name.data() + name.size()) return;
    }
    if (!HasReceiver()) return;
    SendMsg(EMsgKind::Sticker, index);
}

// Not a plain question: a refusal adds a notice, which also empties the text field and closes the
// stickers. For the private page it asks merely that the receiver field is not empty; SendText
// settles who is meant through TakeReceiver.
bool ChatPanel::HasReceiver() {
    switch (mChatPage) {
        case EChatPage::All: return true;
        case EChatPage::Private:
            if (mSubjectInput && !mSubjectInput->value().empty()) return true;
            Notify(ENotifyKind::PrivateNotify, GFunction::GetCommStr(FriendTexts::ChatNoReceiver));
            return false;
        case EChatPage::Guild:
            if (GFunction::ChkIsInGuild()) return true;
            Notify(ENotifyKind::Guild, GFunction::GetCommStr(GuildTexts::NotInGuild));
            return false;
        case EChatPage::Fight:
            if (FightOpen()) return true;
            Notify(ENotifyKind::Fight, GFunction::GetCommStr(FriendTexts::ChatNoRoom));
            return false;
    }
    return false;
}

void ChatPanel::SendMsg(EMsgKind msgKind, std::uint8_t stickerID) {
    // The flood rule decides first. An empty result means the send was refused, so nothing is
    // queued and the player is told how long the mute lasts.
    std::optional<TChatData> pending = ChatCompose::SendAdmitted(mFlood, DeviceNow(), mChatPage, msgKind, stickerID,
                                                                 mChatInput.get(), mReceiverID, mChannelID);
    if (!pending) {
        SendForbiddenMsg();
        return;
    }
    // With onePending the queue holds one line at most, and a second send before the first
    // confirmation replaces the first line. Otherwise lines queue up, and confirmations have to
    // come in the order of the sends, because AddMyMsg takes the oldest.
    if (mSettings.onePending) mPending.clear();
    mPending.push_back(std::move(*pending));
}

void ChatPanel::SendForbiddenMsg() {
    Notify(static_cast<ENotifyKind>(ChannelKind()), ChatCompose::MutedText(mFlood.SecondsLeft(DeviceNow())));
}

// A notice goes straight into the list: the lines sent and still waiting for their confirmation stay pending, so
// that each confirmation adds its line after all.
void ChatPanel::Notify(ENotifyKind notifyKind, const std::u16string& contentStr) {
    GFunction::AddChatData(ChatCompose::Notice(notifyKind, contentStr));
    // Typed text is lost with any notice, so callers that still need the field must read it before
    // they call Notify.
    if (mChatInput) mChatInput->setValue(u"");
    ShowSticker(false);
}

// A channel change is confirmed the same way and has no line of its own.
void ChatPanel::AddMyMsg() {
    // An empty queue is normal here, as a confirmation need not belong to a line. The player's own
    // line is marked read before it is added, so it does not light an unread mark.
    if (!mPending.empty()) {
        TChatData line = std::move(mPending.front());
        mPending.pop_front();
        line.isRead = true;
        GFunction::AddChatData(std::move(line));
    }
    if (mChatInput) mChatInput->setValue(u"");
    ShowSticker(false);
}

void ChatPanel::AddFailMsg(const std::u16string& failText) {
    // Kept even when no notice is shown, so LastFailText can give the reason before the panel is
    // bound.
    mLastFailText = failText;
    // What failed is the oldest line waiting: it is never shown, and a text waiting for a receiver's name that did
    // not come is dropped rather than sent to whoever is named next.
    if (!mPending.empty()) mPending.pop_front();
    mIsWaitForSend = false;
    mWaitForSendID = 0;
    if (mIsInitialized || mSettings.noticeBeforeBind) Notify(static_cast<ENotifyKind>(ChannelKind()), failText);
}

void ChatPanel::UpdatePlayerName(std::uint32_t playerId) {
    if (!mIsInitialized || mChatPage != EChatPage::Private) return;
    // A text waiting for its receiver goes only to the player it asked for.
    if (mIsWaitForSend && playerId != mWaitForSendID) return;
    // The player whose name arrived becomes the receiver, whether or not a text is waiting.
    mReceiverID = playerId;
    ShowSubjectName(true);
    if (mIsWaitForSend) {
        // The wait ends before the send, so another arrival of the same name does not send the
        // text twice.
        mIsWaitForSend = false;
        mWaitForSendID = 0;
        SendMsg(EMsgKind::TextMsg, ChatCompose::kNoSticker);
    }
}

// ---- stickers ----

void ChatPanel::ShowSticker(bool isShow) {
    // The callback may run after the screen is gone, so it tests the owner before it touches the
    // sticker panel, which is part of this object.
    engine::Ref<engine::Component> self(mOwner);
    ChatCompose::TStickerPanel* stickers = &mStickers;
    mStickers.Show(isShow, [self, stickers] {
        if (self) stickers->KeepScroll();
    });
}
