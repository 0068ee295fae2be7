/*
 * Turns pointer drags and button presses on the shown page into edits of the working team
 * mTeamData[mNowTeamNumber], redrawing the cards as it goes. A member drag runs start, move, end:
 * the held card's picture goes to a floating card, comes back on release, and the object under the
 * pointer then decides between removal, refusal, a plain move and an animated swap. Choosing a
 * leader is a mode of its own, entered by SetLeader and left by TeamOK, with the pick held in
 * mTempLeader in between. Slots count from 0 in the data and from 1 in SetMask, SetLeaderPos,
 * SetFriendPos and the copies' names.
 */
#include "data/GData.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/widgets/EventListener.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "present/TweenUtil.h"
#include "ui/bag/UI_ItemSetting.h"
#include "ui/battle/UI_BattleAuto.h"
#include "ui/battle/UI_BattleSetting.h"
#include "ui/common/Com_LongClick.h"
#include "ui/kit/WidgetSet.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <charconv>
#include <string>
#include <utility>

namespace UI_BattleSetting_Edit_cpp {

// A card's class and rarity while the leader is being chosen: the cards that may lead, and the others.
constexpr engine::Color OPEN_COLOR{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color CLOSE_COLOR{0.49f, 0.49f, 0.49f, 1.0f};

using Ease = engine::tween::Ease;

// Both halves of a swap use this same time, so the two cards arrive together.
constexpr float kSwapSeconds = 0.4f;
constexpr float kHitDistance = 100000.0f;
// The leader candidates' copies stack picture, rarity, class at 80, 81 and 82; SetLeader passes 83
// and 84 for the leader mark, which keeps it above them.
constexpr std::int32_t kDepthOfPicture = 80;
constexpr std::int32_t kDepthOfRarity = 81;
constexpr std::int32_t kDepthOfProfession = 82;

// A null object is ignored, so the hover handlers may run without a removal zone.
void SetScale(engine::SceneObject* obj, engine::Vec3 scale) {
    if (obj) obj->transform().setLocalScale(scale);
}

// Only the class and rarity sprites take the colour; the picture itself is left alone.
void Tint(UI_BattleSetting::TMember& card, const engine::Color& color) {
    if (card.ProfSprite) card.ProfSprite->setColor(color);
    if (card.RareSprite) card.RareSprite->setColor(color);
}

// The card looks lifted out: no picture, no class, the empty frame.
void Lift(UI_BattleSetting::TMember& card) {
    // Copying from a default member, which has no widgets, is how a picture is emptied here. The
    // class sprite is only switched off and keeps its name, while the rarity name is overwritten
    // and has to be put back from the floating card at the drop.
    card.CopyPicture(UI_BattleSetting::TMember{});
    if (card.ProfSprite) card.ProfSprite->object().setActive(false);
    if (card.RareSprite) card.RareSprite->setSpriteName(UI_BattleSetting::DEFAULT_RARE_STR);
}

// Input is switched through the collider, so the card stays visible and active while it no longer
// answers the pointer.
void SetTouch(engine::SceneObject* obj, bool on) {
    if (!obj) return;
    if (auto* collider = obj->getComponent<engine::Collider>()) collider->setEnabled(on);
}

// Reads the pointer in screen coordinates. When there is no current touch, the last known position
// stands in for it, so a caller gets a usable point either way.
engine::Vec2 PointerNow() {
    const engine::widgets::EventSystem& events = engine::widgets::eventSystem();
    if (const engine::widgets::TouchInfo* touch = events.currentTouch()) return touch->position;
    const engine::Vec3 last = events.lastTouchPosition();
    return {last.x, last.y};
}

}  // namespace UI_BattleSetting_Edit_cpp

// ---- dragging a member ----

void UI_BattleSetting::SetMask(std::int32_t slotNumber, bool isOpen) {
    // slotNumber counts from 1. Callers pass mLeader + 1 or mFriend + 1, so an unset -1 arrives as
    // 0 and is dropped by the range check instead of indexing the array.
    TTeam* page = ShownPage();
    if (!page || slotNumber < 1 || slotNumber > SLOT_COUNT) return;
    page->teamMember[static_cast<std::size_t>(slotNumber - 1)].SetMask(isOpen, true);
}

// Prepares the floating card and shows where the held card may not go. A page slide or a running
// swap blocks it, since both move the cards this drag would read.
void UI_BattleSetting::DragMemberStart(engine::SceneObject* card) {
    if (mPages.mIsTeamMoving || mDrag.mIsMemberMove) return;
    mDrag.mIsDragMember = true;
    // The page is marked as soon as a drag begins, before it is known whether anything will move.
    MarkShownChanged();
    const std::int32_t slot = SlotOfName(card);
    TTeam* page = ShownPage();
    if (slot < 0 || !page) return;
    // With a locked bench, slots 6 to 9 stop here, before anything is copied to the floating card.
    if (Rule().benchLocked && slot >= TEAM_SUP_NUMBER) return;
    TMember& member = page->teamMember[static_cast<std::size_t>(slot)];
    // The floating card's widgets are looked up once, at the first drag. That first time even an
    // empty slot is copied, so the later steps test HasPicture() and do not take mDragBuilt to
    // mean that a card is held.
    if (!mDrag.mDragBuilt) {
        mDrag.mDragMember = TMember(mDrag.mDragObj.get());
        mDrag.mDragBuilt = true;
        mDrag.mDragMember.SetDragObj(member);
    } else if (member.HasPicture() || slot == mChoices.mFriend) {
        mDrag.mDragMember.SetDragObj(member);
    } else {
        return;
    }
    // Takes the out-of-reach mark off while the card is held; RefreshRange works it out again when
    // the card lands or is refused.
    member.SetRange(true);
    if (member.HasPicture()) {
        kit::SetShown(mDrag.mOutHintObj.get(), true);
        kit::SetShown(mButtons.mOtherBtn.get(), false);
    }
    // The leader and the friend may not go to the bench, so cards 7 to 10 (slots 6 to 9) are
    // masked. The removal zone, shown just above for a card with a picture, is hidden again
    // because these two cannot be taken out of the team. A filled bench card gets the reverse
    // treatment: the leader and friend slots are masked.
    if (slot == mChoices.mLeader || slot == mChoices.mFriend) {
        for (std::int32_t n = TEAM_SUP_NUMBER + 1; n <= SLOT_COUNT; ++n) SetMask(n, true);
        kit::SetShown(mDrag.mOutHintObj.get(), false);
    } else if (slot >= TEAM_SUP_NUMBER && member.HasPicture()) {
        SetMask(mChoices.mFriend + 1, true);
        SetMask(mChoices.mLeader + 1, true);
    }
    // The friend's card is carried without a class sprite.
    if (mDrag.mDragMember.ProfSprite) mDrag.mDragMember.ProfSprite->object().setActive(slot != mChoices.mFriend);
}

void UI_BattleSetting::OnDragMember(engine::SceneObject* card) {
    if (mPages.mIsTeamMoving || mDrag.mIsMemberMove || !mDrag.mDragBuilt) return;
    // An empty slot, such as a friend slot without a picture, has nothing to carry, so the
    // floating card is hidden and the slot beneath stays as it is.
    if (!mDrag.mDragMember.HasPicture()) {
        kit::SetShown(mDrag.mDragObj.get(), false);
        if (mDrag.mDragMember.ProfSprite) mDrag.mDragMember.ProfSprite->object().setActive(false);
        if (mDrag.mDragMember.RareSprite) mDrag.mDragMember.RareSprite->object().setActive(false);
        return;
    }
    // From the first move on, the card in the slot looks empty while the floating card carries its
    // picture. The slot's object does not move, so it can still be hit by the ray at the drop.
    const std::int32_t slot = SlotOfName(card);
    if (TTeam* page = ShownPage(); page && slot >= 0)
        UI_BattleSetting_Edit_cpp::Lift(page->teamMember[static_cast<std::size_t>(slot)]);
    const engine::Camera* camera = mDrag.mMainCamera.get();
    engine::SceneObject* floating = mDrag.mDragObj.get();
    if (!camera || !floating) return;
    const engine::Vec2 at = UI_BattleSetting_Edit_cpp::PointerNow();
    engine::Vec3 world = camera->screenToWorldPoint({at.x, at.y, 0.0f});
    // The floating card keeps its own depth; the converted point has a z that comes from the
    // camera, not from the card's layer.
    world.z = floating->transform().position().z;
    floating->transform().setPosition(world);
}

void UI_BattleSetting::DragOverHint() {
    // The removal zone grows from its resting 1.2 to 1.35 while the pointer is over it;
    // DragOutHint sets it back.
    UI_BattleSetting_Edit_cpp::SetScale(mDrag.mOutHintObj.get(), {1.35f, 1.35f, 1.35f});
}

void UI_BattleSetting::DragOutHint() {
    UI_BattleSetting_Edit_cpp::SetScale(mDrag.mOutHintObj.get(), {1.2f, 1.2f, 1.0f});
}

// Finds the drop target under the pointer: the removal zone, a card of the shown page, or null for
// anything else.
engine::SceneObject* UI_BattleSetting::GetHitObj() const {
    const engine::Camera* camera = mDrag.mMainCamera.get();
    if (!camera) return nullptr;
    const engine::Vec2 at = UI_BattleSetting_Edit_cpp::PointerNow();
    const std::vector<engine::physics::Hit> hits = engine::physics::raycastAll(
        camera->screenPointToRay({at.x, at.y, 0.0f}), UI_BattleSetting_Edit_cpp::kHitDistance);
    // The zone is searched for through all hits before any card is considered, so it wins wherever
    // it overlaps a card, whatever the order of the hits.
    for (const engine::physics::Hit& hit : hits)
        if (hit.object && hit.object == mDrag.mOutHintObj.get()) return hit.object;
    const TTeam* page = const_cast<UI_BattleSetting*>(this)->ShownPage();
    if (!page) return nullptr;
    for (const engine::physics::Hit& hit : hits)
        for (const TMember& card : page->teamMember)
            if (hit.object && hit.object == card.MemberObj.get()) return hit.object;
    return nullptr;
}

void UI_BattleSetting::ChkDragEndMemberMask() {
    if (TTeam* page = ShownPage()) SetTeamMask(*page, MaskMoment::AfterDrop);
}

void UI_BattleSetting::EndDrop() {
    kit::SetShown(mDrag.mOutHintObj.get(), false);
    kit::SetShown(mButtons.mOtherBtn.get(), true);
    ChkDragEndMemberMask();
}

// Settles a drag in a fixed order: restore the lifted card, find the target, refuse what the rules
// forbid, then move or swap. Each refusal after the restore therefore leaves the team data as it
// was and the card back in its slot.
void UI_BattleSetting::DragMemberEnd(engine::SceneObject* card) {
    mDrag.mIsDragMember = false;
    // Without a built floating card there was no drag to settle. Without a picture nothing was
    // lifted and the other buttons were not hidden, so putting the zone away is enough.
    if (!mDrag.mDragBuilt) return;
    if (!mDrag.mDragMember.HasPicture()) {
        kit::SetShown(mDrag.mOutHintObj.get(), false);
        return;
    }
    TTeam* page = ShownPage();
    const std::int32_t n = SlotOfName(card);
    if (!page || n < 0) return;
    // Undoes the lift: picture and rarity name come back from the floating card, and the class
    // sprite, whose name was kept, is only switched on. This must come before the floating card is
    // emptied below, or the picture would be lost.
    TMember& dragged = page->teamMember[static_cast<std::size_t>(n)];
    dragged.CopyPicture(mDrag.mDragMember);
    if (dragged.RareSprite && mDrag.mDragMember.RareSprite)
        dragged.RareSprite->setSpriteName(mDrag.mDragMember.RareSprite->spriteName());
    if (dragged.ProfSprite) dragged.ProfSprite->object().setActive(true);
    if (dragged.RareSprite) dragged.RareSprite->object().setActive(true);
    mDrag.mDragMember.CopyPicture(TMember{});
    if (engine::SceneObject* floating = mDrag.mDragObj.get()) {
        floating->transform().setLocalPosition({10000.0f, 10000.0f, 0.0f});
        floating->setActive(false);
    }
    dragged.SetMask(false, true);

    engine::SceneObject* hit = GetHitObj();
    if (hit && hit == mDrag.mOutHintObj.get()) {
        // During the tutorial nothing leaves the team; the other buttons come back as after any drop.
        if (!GData::mIsNovice) CanelMember(card);
        EndDrop();
        return;
    }
    // Released over nothing: the card is already back, and only its reach mark, cleared at the
    // start of the drag, has to be worked out again.
    if (!hit) {
        RefreshRange(n);
        EndDrop();
        return;
    }
    kit::SetShown(hit, true);
    const std::int32_t h = SlotOfName(hit);
    if (h < 0) {
        EndDrop();
        return;
    }
    // The leader and the friend do not trade places with ordinary bench cards, in either
    // direction. With the leader in slot 2 and the friend in slot 9, dropping 2 on 7 or 7 on 2 is
    // refused, while 2 on 9 passes because both are key cards, and 7 on 8 passes because neither
    // is.
    const bool dragKeyCard = n == mChoices.mLeader || n == mChoices.mFriend;
    const bool hitKeyCard = h == mChoices.mLeader || h == mChoices.mFriend;
    if ((dragKeyCard && h >= TEAM_SUP_NUMBER && !hitKeyCard) ||
        (n >= TEAM_SUP_NUMBER && n != mChoices.mFriend && hitKeyCard)) {
        RefreshRange(n);
        RefreshRange(h);
        EndDrop();
        return;
    }
    // The target's mask is set after EndDrop, which lays out the masks of the whole page, so that
    // the locked slot is sure to end up masked.
    if (Rule().benchLocked && h >= TEAM_SUP_NUMBER) {
        RefreshRange(n);
        EndDrop();
        SetMask(h + 1, true);
        return;
    }
    // In the tutorial the one accepted move is from another slot onto slot 1, the second card.
    if (GData::mIsNovice && (h != 1 || n == 1)) {
        EndDrop();
        return;
    }
    // Blocks new drags until the exchange is finished. The empty-slot branch clears it at once; in
    // the swap the tweens' end callbacks do.
    mDrag.mIsMemberMove = true;
    const TMember& target = page->teamMember[static_cast<std::size_t>(h)];
    // The friend slot counts as occupied even when it has no picture, so a drop there is animated
    // like a swap with a filled card.
    if (target.HasPicture() || h == mChoices.mFriend) {
        MoveSwitchMember(card, hit, n + 1, h + 1);
    } else {
        // The marks are moved before SwitchMember, because it rewrites mLeader and mFriend and
        // these comparisons need the old slots. With the leader in slot 2 dropped on empty slot 4,
        // the mark goes to position 5, and SwitchMember then sets mLeader to 4.
        if (n == mChoices.mLeader)
            SetLeaderPos(h + 1, *page);
        else if (n == mChoices.mFriend)
            SetFriendPos(h + 1, *page);
        if (h == mChoices.mLeader)
            SetLeaderPos(n + 1, *page);
        else if (h == mChoices.mFriend)
            SetFriendPos(n + 1, *page);
        SwitchMember(card, hit);
        mDrag.mIsMemberMove = false;
    }
    EndDrop();
}

// Slides the two cards into each other's places, then puts both objects back home and exchanges
// their contents. A card object thus keeps its name and its position, which is what lets
// SlotOfName stand for a slot. The working team changes when the slide ends, not when it starts.
void UI_BattleSetting::MoveSwitchMember(engine::SceneObject* drop, engine::SceneObject* hit, std::int32_t dropIdx,
                                        std::int32_t hitIdx) {
    if (!drop || !hit) {
        mDrag.mIsMemberMove = false;
        return;
    }
    if (GData::mIsNovice) UI_NoviceTeaching::CheckNovice(203, 203012);
    const engine::Vec3 dropPos = drop->transform().localPosition();
    const engine::Vec3 hitPos = hit->transform().localPosition();
    // The callbacks run after this call has returned, when the screen or a card may already be
    // gone. They hold Refs and test them first, and do nothing if one is empty.
    engine::Ref<UI_BattleSetting> self(this);
    engine::Ref<engine::SceneObject> dropRef(drop);
    engine::Ref<engine::SceneObject> hitRef(hit);
    TweenUtil::LocalMove(drop->transform(), hitPos, UI_BattleSetting_Edit_cpp::kSwapSeconds,
                         UI_BattleSetting_Edit_cpp::Ease::OutCubic, [self, dropRef, hitRef, dropPos, dropIdx, hitIdx] {
                             UI_BattleSetting* screen = self.get();
                             if (!screen || !dropRef || !hitRef) return;
                             // Back home before the contents change, so the incoming picture
                             // appears where the other card has just arrived and no jump is seen.
                             dropRef->transform().setLocalPosition(dropPos);
                             if (TTeam* page = screen->ShownPage()) {
                                 // Taken as positions from 1 to match dropIdx and hitIdx, and
                                 // before SwitchMember changes them. The two ends are tested
                                 // separately, so when the leader and the friend trade places both
                                 // marks move.
                                 const std::int32_t l = screen->mChoices.mLeader + 1;
                                 const std::int32_t f = screen->mChoices.mFriend + 1;
                                 if (dropIdx == l)
                                     screen->SetLeaderPos(hitIdx, *page);
                                 else if (dropIdx == f)
                                     screen->SetFriendPos(hitIdx, *page);
                                 if (hitIdx == l)
                                     screen->SetLeaderPos(dropIdx, *page);
                                 else if (hitIdx == f)
                                     screen->SetFriendPos(dropIdx, *page);
                             }
                             screen->SwitchMember(dropRef.get(), hitRef.get());
                             // DragMemberEnd already set the masks when the slide began; they are
                             // set again now that the leader or the friend may sit elsewhere.
                             screen->ChkDragEndMemberMask();
                             screen->mDrag.mIsMemberMove = false;
                         });
    TweenUtil::LocalMove(hit->transform(), dropPos, UI_BattleSetting_Edit_cpp::kSwapSeconds,
                         UI_BattleSetting_Edit_cpp::Ease::OutCubic, [self, hitRef, hitPos] {
                             if (!self || !hitRef) return;
                             hitRef->transform().setLocalPosition(hitPos);
                             self->mDrag.mIsMemberMove = false;
                         });
}

// Exchanges two slots completely: picture, class, rarity, leader and friend positions and the
// character indices. Both the plain move and the end of the animated swap come through here. An
// empty slot is swapped like any other, its -1 going to the slot the card left.
void UI_BattleSetting::SwitchMember(engine::SceneObject* drop, engine::SceneObject* hit) {
    TTeam* page = ShownPage();
    const std::int32_t a = SlotOfName(drop);
    const std::int32_t b = SlotOfName(hit);
    if (!page || a < 0 || b < 0) return;
    TMember& one = page->teamMember[static_cast<std::size_t>(a)];
    TMember& two = page->teamMember[static_cast<std::size_t>(b)];
    // The picture of the first card is saved field by field because CopyPicture overwrites it
    // next. A copy of the TMember would not do: it holds Refs to the same widgets and would change
    // along with them.
    engine::AssetRef<engine::render::Texture2D> texOne = one.CardTexture ? one.CardTexture->mainTexture : nullptr;
    std::shared_ptr<engine::render::Material> matOne = one.CardTexture ? one.CardTexture->material : nullptr;
    std::string wantOne = one.CardTexture ? one.CardTexture->wantedName : std::string();
    one.CopyPicture(two);
    if (engine::TextureWidget* pic = two.CardTexture.get()) {
        pic->mainTexture = texOne;
        pic->material = matOne;
        pic->wantedName = wantOne;
        pic->setAlpha(1.0f);
    }
    if (one.ProfSprite && two.ProfSprite) {
        std::string name = one.ProfSprite->spriteName();
        one.ProfSprite->setSpriteName(two.ProfSprite->spriteName());
        two.ProfSprite->setSpriteName(std::move(name));
    }
    if (one.RareSprite && two.RareSprite) {
        std::string name = one.RareSprite->spriteName();
        one.RareSprite->setSpriteName(two.RareSprite->spriteName());
        two.RareSprite->setSpriteName(std::move(name));
    }
    // Either card may have had its sprites switched off by a lift, so both are switched on again.
    for (TMember* card : {&one, &two}) {
        if (card->ProfSprite) card->ProfSprite->object().setActive(true);
        if (card->RareSprite) card->RareSprite->object().setActive(true);
    }
    // The else matters. With the leader in slot 2 and a swap of 2 and 4, the first test sets
    // mLeader to 4; a second independent test would then match b and set it back to 2. The friend
    // follows the same pattern.
    if (a == mChoices.mLeader)
        mChoices.mLeader = b;
    else if (b == mChoices.mLeader)
        mChoices.mLeader = a;
    if (a == mChoices.mFriend)
        mChoices.mFriend = b;
    else if (b == mChoices.mFriend)
        mChoices.mFriend = a;
    // The data follows the cards, and the team's leader and friend are written after both were
    // updated. Reach and fight point come last so that they are worked out from the new order.
    TBattleTeam& team = mTeamData[static_cast<std::size_t>(mNowTeamNumber)];
    std::swap(team.charIdx[static_cast<std::size_t>(a)], team.charIdx[static_cast<std::size_t>(b)]);
    team.friendIdx = static_cast<std::uint8_t>(mChoices.mFriend);
    team.leaderIdx = static_cast<std::uint8_t>(mChoices.mLeader);
    RefreshRange(a);
    RefreshRange(b);
    SetFightPoint();
    if (GData::mIsNovice) UI_NoviceTeaching::CheckNovice(203, 311);
}

void UI_BattleSetting::CanelMember(engine::SceneObject* card) {
    const std::int32_t n = SlotOfName(card);
    TTeam* page = ShownPage();
    // The leader and the friend cannot be removed; the call returns and the card restored by
    // DragMemberEnd stays.
    if (!page || n < 0 || n == mChoices.mFriend || n == mChoices.mLeader) return;
    TBattleTeam& team = mTeamData[static_cast<std::size_t>(mNowTeamNumber)];
    // -1 marks an empty slot. It is written before the other members' reach is checked, so that
    // the check is given the team with the gap already in it.
    team.charIdx[static_cast<std::size_t>(n)] = -1;
    ChkOtherMemberRange(team, n);
    page->teamMember[static_cast<std::size_t>(n)].Clear();
    SetFightPoint();
}

// ---- leader choice ----

void UI_BattleSetting::SetMemberObj(std::int32_t slot) {
    TTeam* page = ShownPage();
    engine::SceneObject* holder = mChoices.mChangeLeader.get();
    if (!page || !holder) return;
    const TMember& card = page->teamMember[static_cast<std::size_t>(slot)];
    if (!card.MemberObj) return;
    // The copy goes under the holder with the card's own local position. SetLeader lines the
    // holder up with the page, so the copy lies exactly over its original.
    engine::SceneObject* copy = engine::scene::instantiate(*card.MemberObj, holder, false);
    // The name is the bare position, slot 0 becoming "1"; SetLeaderData reads it back to learn
    // which card was clicked.
    copy->setName(std::to_string(slot + 1));
    copy->transform().setLocalPosition(card.MemberObj->transform().localPosition());
    // The copy answers only the leader choice's click.
    if (auto* listener = copy->getComponent<engine::EventListener>()) copy->removeComponentImmediate(*listener);
    // The long press goes too, and at once, before SetLeader gives the copies their own click.
    if (auto* hold = copy->getComponent<Com_LongClick>()) copy->removeComponentImmediate(*hold);
    TMember made(copy);
    made.SetMemberObj(card);
    if (made.CardTexture) made.CardTexture->setDepth(UI_BattleSetting_Edit_cpp::kDepthOfPicture);
    if (made.RareSprite) made.RareSprite->setDepth(UI_BattleSetting_Edit_cpp::kDepthOfRarity);
    if (made.ProfSprite) made.ProfSprite->setDepth(UI_BattleSetting_Edit_cpp::kDepthOfProfession);
    made.SetMask(false, false);
    made.SetRange(true);
}

// Enters the leader choice: the page is dimmed and locked, and bright copies of the members who
// may lead are laid over it. The page must not change until TeamOK, which is why page turning and
// the drag box are switched off here.
void UI_BattleSetting::SetLeader() {
    TTeam* page = ShownPage();
    if (IsBusy() || !page) return;
    const TBattleTeam& team = mTeamData[static_cast<std::size_t>(mNowTeamNumber)];
    kit::SetShown(mButtons.mOKBtn.get(), true);
    // The pick starts from the current leader, so confirming without a click keeps the leader as
    // it was.
    mChoices.mTempLeader = team.leaderIdx;
    SetLeaderPos(mChoices.mTempLeader + 1, *page);
    mButtons.mSetMain.SetBtnState(false, true);
    mButtons.mSetLeader.SetBtnState(false, true);
    if (mDrag.mDragBox) mDrag.mDragBox->setEnabled(false);
    kit::SetShown(mPages.mSwitchTeamLBtn.get(), false);
    kit::SetShown(mPages.mSwitchTeamRBtn.get(), false);
    mButtons.mNormalAIBtn.IsShowBtn(false);
    mButtons.mItemSettingBtn.IsShowBtn(false);
    page->SetLeaderObjLayer(83, 84);
    if (mButtons.mLeaderDepth) mButtons.mLeaderDepth->setSortingOrder(0);
    if (mSettingType == SettingType::REFUGE_TEAM) mButtons.mRefugeBtn.IsShowBtn(false);
    if (Rule().atkDefChoice) {
        mButtons.mChallengAIBtn.IsShowBtn(false);
        mButtons.mClassAIBtn.IsShowBtn(false);
        mButtons.mDefendBtn.IsShowBtn(false);
        mButtons.mChallengBtn.IsShowBtn(false);
    }
    MarkShownChanged();
    // Reach marks are out of place in this mode, so each card is shown as in reach; TeamOK works
    // out the real state again.
    for (TMember& card : page->teamMember) card.SetRange(true);
    // The holder is created on first use and kept for later choices.
    if (!mChoices.mChangeLeader && mPages.mTeamList) {
        mChoices.mChangeLeader = engine::scene::createObject("ChangeLeader", mPages.mTeamList.get());
        mChoices.mChangeLeader->setLayer(mPages.mTeamList->layer());
        mChoices.mChangeLeader->transform().setLocalPosition({0.0f, 0.0f, 0.0f});
    }
    kit::SetShown(mChoices.mChangeLeader.get(), true);
    if (engine::SceneObject* holder = mChoices.mChangeLeader.get()) {
        engine::Vec3 p = holder->transform().localPosition();
        // Only x follows the page, since the holder is a sibling of the pages in the list and they
        // lie at different x positions.
        p.x = page->teamObj->transform().localPosition().x;
        holder->transform().setLocalPosition(p);
    }
    // The order within a slot matters: the copy is made before the original is tinted and masked,
    // so it stays bright. Candidates are the filled slots 0 to 5, leaving out the friend.
    for (std::int32_t s = 0; s < SLOT_COUNT; ++s) {
        TMember& card = page->teamMember[static_cast<std::size_t>(s)];
        UI_BattleSetting_Edit_cpp::SetTouch(card.MemberObj.get(), false);
        if (s < TEAM_SUP_NUMBER && s != mChoices.mFriend && team.charIdx[static_cast<std::size_t>(s)] != -1)
            SetMemberObj(s);
        UI_BattleSetting_Edit_cpp::Tint(card, UI_BattleSetting_Edit_cpp::CLOSE_COLOR);
        card.SetMask(true, false);
    }
    if (engine::SceneObject* holder = mChoices.mChangeLeader.get()) {
        for (int i = 0; i < holder->childCount(); ++i) {
            engine::SceneObject* copy = holder->child(i);
            AddBtnEvent(copy, "SetLeaderData", 0);
            // The originals' colliders were off when they were copied, so the copies' colliders
            // have to be switched on here to receive clicks.
            UI_BattleSetting_Edit_cpp::SetTouch(copy, true);
        }
    }
}

void UI_BattleSetting::SetLeaderData(engine::SceneObject* copy) {
    TTeam* page = ShownPage();
    if (!copy || !page) return;
    int n = 0;
    const std::string& name = copy->name();
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
    // The whole name must be a number from 1 to 6; "7" or "3x" is ignored and the earlier pick
    // stands.
    if (ec != std::errc() || end != name.data() + name.size() || n < 1 || n > TEAM_SUP_NUMBER) return;
    kit::SetShown(mButtons.mOKBtn.get(), true);
    mButtons.mClassAIBtn.IsShowBtn(false);
    mButtons.mChallengAIBtn.IsShowBtn(false);
    // Only the pick and the mark move here. mLeader and the team data wait for TeamOK, so another
    // candidate can still be clicked.
    mChoices.mTempLeader = n - 1;
    SetLeaderPos(n, *page);
}

// Leaves the leader choice: undoes what SetLeader hid, dimmed or locked, then commits the pick to
// mLeader and the working team.
void UI_BattleSetting::TeamOK() {
    TTeam* page = ShownPage();
    if (!page) return;
    page->SetLeaderObjLayer(6, 70);
    kit::SetShown(mButtons.mOKBtn.get(), false);
    mButtons.mChallengAIBtn.IsShowBtn(false);
    mButtons.mClassAIBtn.IsShowBtn(false);
    mButtons.mNormalAIBtn.IsShowBtn(true);
    mButtons.mItemSettingBtn.IsShowBtn(true);
    mButtons.mSetLeader.SetBtnState(true, true);
    // An explore team keeps its page-turn buttons hidden, and its main-team button is left in the
    // state SetLeader gave it.
    if (mSettingType != SettingType::EXPLORE_TEAM) {
        kit::SetShown(mPages.mSwitchTeamLBtn.get(), true);
        kit::SetShown(mPages.mSwitchTeamRBtn.get(), true);
        ChkMainBtnState();
    }
    kit::SetShown(mChoices.mChangeLeader.get(), false);
    if (mDrag.mDragBox) mDrag.mDragBox->setEnabled(true);
    if (mButtons.mLeaderDepth) mButtons.mLeaderDepth->setSortingOrder(6);
    if (mSettingType == SettingType::REFUGE_TEAM) {
        mButtons.mRefugeBtn.IsShowBtn(true);
        ChkRefugeBtnState();
    }
    // Runs after the general buttons were shown above and reverses part of that: with attack and
    // defence teams the class and attack AI buttons take the place of the normal AI and item
    // buttons.
    if (Rule().atkDefChoice) {
        mButtons.mClassAIBtn.IsShowBtn(true);
        mButtons.mChallengAIBtn.IsShowBtn(true);
        mButtons.mNormalAIBtn.IsShowBtn(false);
        mButtons.mItemSettingBtn.IsShowBtn(false);
        mButtons.mDefendBtn.IsShowBtn(true);
        mButtons.mChallengBtn.IsShowBtn(true);
        ChkAtkDefBtnState();
    }
    TBattleTeam& team = mTeamData[static_cast<std::size_t>(mNowTeamNumber)];
    for (std::int32_t s = 0; s < SLOT_COUNT; ++s) {
        TMember& card = page->teamMember[static_cast<std::size_t>(s)];
        UI_BattleSetting_Edit_cpp::Tint(card, UI_BattleSetting_Edit_cpp::OPEN_COLOR);
        UI_BattleSetting_Edit_cpp::SetTouch(card.MemberObj.get(), true);
        card.SetRange(
            isInRange(team.charIdx[static_cast<std::size_t>(s)], static_cast<std::int16_t>(s), mNowTeamNumber));
    }
    SetTeamMask(*page, MaskMoment::Confirmed);
    // Only slots 0 to 5 may lead. A pick outside that range leaves the leader unchanged, and the
    // mark is then placed from mLeader either way.
    if (mChoices.mTempLeader >= 0 && mChoices.mTempLeader < TEAM_SUP_NUMBER) {
        mChoices.mLeader = mChoices.mTempLeader;
        team.leaderIdx = static_cast<std::uint8_t>(mChoices.mTempLeader);
    }
    SetLeaderPos(mChoices.mLeader + 1, *page);
    if (engine::SceneObject* holder = mChoices.mChangeLeader.get())
        for (int i = 0; i < holder->childCount(); ++i) engine::scene::destroy(holder->child(i));
}

// ---- team choices, AI and items ----

void UI_BattleSetting::SetMain() {
    // Makes the shown team the main one in the class-wide number, which outlives the screen;
    // nothing is sent from here.
    if (mPages.mIsTeamMoving) return;
    const std::int32_t old = mstaticMainTeamNumber;
    // The old main team loses its highlight first, while its number is still known. It may be -1
    // when none was set, or name a page that has not been built, and then there is no label to
    // recolour.
    if (old >= 0 && old < TEAM_COUNT && static_cast<std::size_t>(old) < mPages.mTeam.size()) {
        if (engine::Label* label = mPages.mTeam[static_cast<std::size_t>(old)].leaderL.get()) {
            label->setEffectColor(ChoicesPanel::ORI_EFFECT_COLOR);
            label->setText(ChoicesPanel::ORI_COLOR_STR + mChoices.mLeaderStr);
        }
    }
    mstaticMainTeamNumber = mNowTeamNumber;
    ChkMainBtnState();
}

void UI_BattleSetting::SetChallengeTeam() {
    if (mPages.mIsTeamMoving) return;
    // Kept in the instance as a team index from 0 to 4, unlike the main team. SetClassAI and
    // SetChallengeAI copy it to the class-wide state when they leave for another screen.
    mChoices.mChallengeNumber = mNowTeamNumber;
    if (mButtons.mChallengeL) mButtons.mChallengeL->setColor(ButtonsPanel::RANK_TEXT_OPEN_COLOR);
    ChkAtkDefBtnState();
}

void UI_BattleSetting::SetDefend() {
    if (mPages.mIsTeamMoving) return;
    mChoices.mDefendNumber = mNowTeamNumber;
    if (mButtons.mDefendL) mButtons.mDefendL->setColor(ButtonsPanel::RANK_TEXT_OPEN_COLOR);
    ChkAtkDefBtnState();
}

void UI_BattleSetting::SetRefuge() {
    if (mPages.mIsTeamMoving) return;
    mChoices.mRefugeNumber = mNowTeamNumber;
    if (mButtons.mRefugeL) mButtons.mRefugeL->setColor(ButtonsPanel::RANK_TEXT_OPEN_COLOR);
    ChkRefugeBtnState();
}

void UI_BattleSetting::SetClassAI() {
    if (!Rule().atkDefChoice) return;
    // Both picks are saved before the AI screen opens, since the instance's own values would be
    // lost if this screen were destroyed meanwhile.
    mstaticChallengeNumber = mChoices.mChallengeNumber;
    mstaticDefendNumber = mChoices.mDefendNumber;
    UI_BattleAuto::OpenForPvpDef(151, nullptr);
}

void UI_BattleSetting::SetChallengeAI() {
    if (!Rule().atkDefChoice) return;
    mstaticChallengeNumber = mChoices.mChallengeNumber;
    mstaticDefendNumber = mChoices.mDefendNumber;
    UI_BattleAuto::OpenForPvpAtk(151, nullptr);
}

// There are no attack and defence picks to save here: TeamOK hides this button for the types that
// have them.
void UI_BattleSetting::SetNormalAI() { UI_BattleAuto::OpenForPve(151, nullptr); }

void UI_BattleSetting::SetItem() { UI_ItemSetting::Inst()->Show(true); }
