/*
 * Runs the panel in which the player rearranges the battle team by dragging (mode 0) or taps a
 * member to use an item on (mode 1). OpenChangeMember copies the stored team into mTeamDataAy, and
 * the boxes are drawn from that copy. A press lifts a member, the release finds the box under the
 * pointer, and DropMember swaps the two records. Sure sends a changed arrangement, a tap sends the
 * item request, and the Receive methods act on the answers. Closing slides the panel out, hides it
 * and unlocks the exploration.
 */
#include "ui/explore/UI_TeamChange.h"

#include "app/BattleConst.h"
#include "app/GConst.h"
#include "data/GData.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/text/Parse.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "packet/PacketData.h"
#include "present/AudioSys.h"
#include "present/EffectManager.h"
#include "present/TweenUtil.h"
#include "res/GTextureSys.h"
#include "rules/GFunction.h"
#include "ui/explore/ExploreSlideOut.h"
#include "ui/explore/UI_Explore.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/kit/WidgetFind.h"
#include "ui/kit/WidgetSet.h"
#include "ui/kit/WidgetUtil.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

namespace UI_TeamChange_cpp {

constexpr std::int32_t kSoundMoved = 1;
constexpr std::int32_t kSoundRefused = 4;
// Compared with an item's skillEffID in ChkUseItemMask, not with its item id.
constexpr std::uint16_t kItemForTeamChange = 2001;
constexpr std::uint16_t kNoLifeColourNpc = 10001;
constexpr std::string_view kUseEffect = "09_06_03_000";
constexpr float kUseEffectY = -58.0f;
// The drop ray starts in front of the panel and runs into the screen.
constexpr float kRayStartZ = -5.0f;
// A slot number the stored team gives when it has no friend's card.
constexpr std::int32_t kNoSlot = 255;
// The refusals' texts are the game's own fixed lines, not entries of the text tables.
constexpr const char16_t* kTeamRefused = u"YOU SHALL NOT PASS !";
constexpr const char16_t* kItemRefused = u"Sectumsempra !";

// The range check that guards the slot arrays; -1 (no box) and 255 (no friend's card) both fail
// it.
bool InTeam(int slot) { return slot >= 0 && slot < UI_TeamChange::kSlots; }
// Slots from MAX_PEOPLE_NUM up to kSlots are the support slots; those below it are the fighters'.
bool IsSupport(int slot) { return slot >= BattleConst::MAX_PEOPLE_NUM; }
bool FriendOrLeader(const UI_TeamChange::TTeamChangeData& r) { return r.IsNpc || r.IsLeader; }

// A box's slot from its name; -1 for a name that is no slot of the panel.
int SlotOf(const engine::SceneObject* box) {
    if (!box) return -1;
    const std::optional<int> n = engine::text::parseInt<int>(box->name());
    return n && InTeam(*n) ? *n : -1;
}

// The chosen item, while the bag still holds it at its position.
const TItemData* ItemAt(std::int32_t bagIdx) {
    const std::vector<TItemData>& bag = GData::PlayerItemBag;
    if (bagIdx < 0 || static_cast<std::size_t>(bagIdx) >= bag.size()) return nullptr;
    return &bag[static_cast<std::size_t>(bagIdx)];
}

}  // namespace UI_TeamChange_cpp

// Decides whether the members of slots a and b may change places. A drop on no box arrives as b =
// -1 and a drop on the member's own box as a == b; both are refused, which makes DropMember put
// the member back. An empty target is allowed, and the swap then simply leaves slot a empty.
bool UI_TeamChange::CanMove(const TeamAy& team, int a, int b) {
    if (!UI_TeamChange_cpp::InTeam(a) || !UI_TeamChange_cpp::InTeam(b) || a == b) return false;
    const TTeamChangeData& from = team[static_cast<std::size_t>(a)];
    const TTeamChangeData& to = team[static_cast<std::size_t>(b)];
    // The friend's card and the leader fight: neither goes to the support slots, nor is pushed there by a swap.
    if (UI_TeamChange_cpp::FriendOrLeader(from) && UI_TeamChange_cpp::IsSupport(b)) return false;
    // The reverse case: dragging a support onto the leader would push the leader into the support
    // slot.
    if (UI_TeamChange_cpp::IsSupport(a) && UI_TeamChange_cpp::FriendOrLeader(to)) return false;
    return true;
}

// Marks the boxes where a drop from slot a would be refused, following the two role rules of
// CanMove; a change to those rules must be made in both places. An ordinary member in a fighting
// slot gets no marks, since it may go anywhere.
std::array<bool, UI_TeamChange::kSlots> UI_TeamChange::PressMasks(const TeamAy& team, int a) {
    std::array<bool, kSlots> shown{};
    if (!UI_TeamChange_cpp::InTeam(a)) return shown;
    if (UI_TeamChange_cpp::FriendOrLeader(team[static_cast<std::size_t>(a)])) {
        for (int s = BattleConst::MAX_PEOPLE_NUM; s < kSlots; ++s) shown[static_cast<std::size_t>(s)] = true;
    } else if (UI_TeamChange_cpp::IsSupport(a)) {
        for (int s = 0; s < kSlots; ++s)
            shown[static_cast<std::size_t>(s)] = UI_TeamChange_cpp::FriendOrLeader(team[std::size_t(s)]);
    }
    return shown;
}

// True means the item cannot be used on this slot: it holds the friend's card, it is empty, or the
// item's effect is kItemForTeamChange, which rules out every slot.
bool UI_TeamChange::ChkUseItemMask(const TTeamChangeData& slot, const TSpItem& item) {
    return slot.IsNpc || item.skillEffID == UI_TeamChange_cpp::kItemForTeamChange || slot.Index == -1;
}

// Gives the target's number counted from 1 with the friend's card left out. With the friend in
// slot 2, slots 0 and 1 become 1 and 2, and slots 3 and 4 stay 3 and 4. With no friend (255), each
// slot becomes slot + 1.
std::uint32_t UI_TeamChange::ItemTarget(std::int32_t friendIdx, std::int32_t slot) {
    return static_cast<std::uint32_t>(friendIdx >= slot ? slot + 1 : slot);
}

// Writes the arrangement as four leading bytes followed by one record per slot in slot order. The
// order and widths of the pushes are the message format, so they must not be changed on this side
// alone.
void UI_TeamChange::WriteTeamChange(PacketData& msg, std::uint8_t t, const TeamAy& team, std::int32_t friendIdx,
                                    std::int32_t leaderIdx) {
    msg.Push<std::uint8_t>(1);
    msg.Push<std::uint8_t>(static_cast<std::uint8_t>(t + 1));
    // Slots go out counted from 1. The value 255 for no friend's card becomes 256, which the cast
    // to one byte turns into 0.
    msg.Push<std::uint8_t>(static_cast<std::uint8_t>(friendIdx + 1));
    msg.Push<std::uint8_t>(static_cast<std::uint8_t>(leaderIdx + 1));
    for (const TTeamChangeData& slot : team) {
        // The friend's card gets no record; its place is told only by the friend byte above.
        if (slot.IsNpc) continue;
        // An empty slot still sends a record of zeros, the same four bytes as a filled one, so the
        // records after it keep their positions.
        if (slot.Index == -1) {
            msg.Push<std::uint8_t>(0);
            msg.Push<std::uint8_t>(0);
            msg.Push<std::uint16_t>(0);
            continue;
        }
        msg.Push<std::uint8_t>(GFunction::GetCardBagOrder(slot.Index));
        msg.Push<std::uint8_t>(GFunction::GetCardBagIndex(slot.Index));
        msg.Push<std::uint16_t>(slot.CardId);
    }
}

// Opens the panel; praVal is the item's position in the bag and matters in mode 1. The item's own
// Index is remembered as well, because the bag may shift while the panel is open and another item
// may come to stand at that position.
void UI_TeamChange::OpenUI(std::int32_t uiMode, std::int32_t praVal) {
    mUIMode = uiMode;
    mUseItemIdx = praVal;
    // Stays -1 when the position holds no item; TapMember then refuses every tap.
    mUseItemParseIdx = -1;
    if (const TItemData* item = UI_TeamChange_cpp::ItemAt(praVal)) mUseItemParseIdx = item->Index;
    Show(true);
}

void UI_TeamChange::OnLoadComplete() {
    engine::SceneObject* root = LayoutRoot();
    mMoveTrans = engine::Ref<engine::SceneObject>(FindUnder(root, "G_Move"));
    mImgBlackBack = engine::Ref<engine::Sprite>(FindUnder<engine::Sprite>(root, "S_BlackBack"));
    mDragMainPicture = engine::Ref<engine::TextureWidget>(FindUnder<engine::TextureWidget>(root, "Change_MainPicture"));
    mObjBtnClose = engine::Ref<engine::SceneObject>(FindUnder(root, "B_Close"));
    mObjBtnSure = engine::Ref<engine::SceneObject>(FindUnder(root, "B_Ok"));
    engine::SceneObject* boxes = FindUnder(root, "CharacterBox");
    for (int s = 0; s < kSlots; ++s) {
        // The boxes are named "0", "1" and so on, and SlotOf turns that name back into the slot,
        // so the layout's names must stay plain numbers.
        engine::SceneObject* box = FindUnder(boxes, std::to_string(s));
        mBattleTeamAy[static_cast<std::size_t>(s)] = engine::Ref<engine::SceneObject>(box);
        BindPress(box, &UI_TeamChange::OnPressBox);
        BindDrag(box, &UI_TeamChange::OnDragBox);
        BindClick(box, &UI_TeamChange::OnClickBox);
    }
    // Masks and icons are matched to slots by their order under the parent, not by name. The
    // smaller of the two counts is used, so a layout with fewer children leaves the remaining
    // references empty and one with more has the surplus ignored.
    auto children = [](engine::SceneObject* parent, std::array<engine::Ref<engine::SceneObject>, kSlots>& into) {
        if (!parent) return;
        const int n = std::min(static_cast<int>(into.size()), parent->transform().childCount());
        for (int i = 0; i < n; ++i)
            into[static_cast<std::size_t>(i)] =
                engine::Ref<engine::SceneObject>(&parent->transform().child(i)->object());
    };
    mChooseMaskParent = engine::Ref<engine::SceneObject>(FindUnder(root, "ChooseMaskS"));
    mUseIconParent = engine::Ref<engine::SceneObject>(FindUnder(root, "UseIcon"));
    children(mChooseMaskParent.get(), mChooseMaskAy);
    children(mUseIconParent.get(), mUseIconAy);
    BindClick(mObjBtnClose.get(), &UI_TeamChange::CloseOnClick);
    BindClick(mObjBtnSure.get(), &UI_TeamChange::SureOnClick);
    if (engine::Sprite* back = mImgBlackBack.get()) back->setAlpha(0.0f);
    if (engine::TextureWidget* drag = mDragMainPicture.get()) kit::SetShown(&drag->object(), false);
}

void UI_TeamChange::OnShow(bool isShow) {
    if (!isShow) return;
    // Cleared on each showing, so Sure sends nothing until a swap has been made.
    mChanged = false;
    OpenChangeMember();
}

// Rebuilds the panel from the stored team, dropping swaps that were not sent. ReOpen calls it too,
// so it also ends any running press and slides the panel in.
void UI_TeamChange::OpenChangeMember() {
    mPressSlot = -1;
    const std::size_t t = GData::mRoleData.BattleTeamUse;
    // A copy, with a default team when the stored number is out of range, so the code below always
    // has a team to read.
    const TBattleTeam team = t < GData::BattleTeam.size() ? GData::BattleTeam[t] : TBattleTeam{};
    if (t >= GData::BattleTeam.size())
        engine::logf(engine::LogLevel::Warning, typeName(), "no battle team {} to arrange", t);
    mFriendIdx = team.friendIdx;
    mLeaderIdx = team.leaderIdx;
    // A friend's or leader's slot outside the boxes marks no box; no friend's card is the usual case of that.
    if (!UI_TeamChange_cpp::InTeam(mFriendIdx) && mFriendIdx != UI_TeamChange_cpp::kNoSlot)
        engine::logf(engine::LogLevel::Warning, typeName(), "friend slot {} outside the team", mFriendIdx);
    if (!UI_TeamChange_cpp::InTeam(mLeaderIdx))
        engine::logf(engine::LogLevel::Warning, typeName(), "leader slot {} outside the team", mLeaderIdx);
    for (int j = 0; j < kSlots; ++j) {
        TTeamChangeData& r = mTeamDataAy[static_cast<std::size_t>(j)];
        r = TTeamChangeData{};
        r.Index = team.charIdx[static_cast<std::size_t>(j)];
        // An empty slot keeps its default record and gets no friend or leader mark, even if the
        // stored team names that slot.
        if (r.Index == -1) continue;
        r.IsNpc = j == mFriendIdx;
        r.IsLeader = j == mLeaderIdx;
        if (r.IsNpc) {
            // The friend's card is not looked up by index among the player's characters; its id is
            // kept separately in GData.
            r.CardId = GData::mTeamUseFriendCardID;
            r.Class = GFunction::GetBattleCharData(r.CardId).occuType;
        } else {
            r.CardId = GFunction::FindCharacterByIndex(r.Index).CardID;
            const TBattleCharData battle = GFunction::GetBattleCharData(r.CardId);
            r.Class = battle.occuType;
            r.NpcId = battle.npcID;
        }
    }
    for (int j = 0; j < kSlots; ++j) BoxDataUpdate(j);
    if (engine::TextureWidget* drag = mDragMainPicture.get()) kit::SetShown(&drag->object(), false);
    // The close button belongs to arranging only; in the item mode Sure does the closing.
    if (mUIMode == 0) {
        kit::SetShown(mObjBtnClose.get(), true);
        ShowMasks(nullptr);
        kit::SetShown(mUseIconParent.get(), false);
    } else {
        kit::SetShown(mObjBtnClose.get(), false);
        MemberUseItemMask();
    }
    SlideIn();
}

// Draws a slot's box from its record. It also undoes BoxDataClean after a refused drop, so
// whatever that method blanks has to be set again here.
void UI_TeamChange::BoxDataUpdate(int slot) {
    if (!UI_TeamChange_cpp::InTeam(slot)) return;
    engine::SceneObject* box = mBattleTeamAy[static_cast<std::size_t>(slot)].get();
    if (!box) return;
    const TTeamChangeData& r = mTeamDataAy[static_cast<std::size_t>(slot)];
    // Empty slots are blanked here, so callers can redraw any slot without checking it first.
    if (r.Index == -1) {
        BoxDataClean(slot);
        return;
    }
    if (auto* picture = FindUnder<engine::TextureWidget>(box, "MainPicture"))
        GTextureSys::SetCharHeadTexEX(picture, r.CardId);
    if (auto* life = FindUnder<engine::Label>(box, "Life")) {
        life->setText(u"");
        if (!r.IsNpc && r.NpcId != UI_TeamChange_cpp::kNoLifeColourNpc) {
            life->setColor(GConst::LIFE_FULL_CLR);
            life->setEffectColor(GConst::LIFE_FULL_EFFCLR);
        }
    }
    if (auto* prof = FindUnder<engine::Sprite>(box, "Profession")) {
        prof->setSpriteName(GFunction::GetProfessionPic(r.Class));
        prof->setAlpha(1.0f);
    }
    kit::SetShown(FindUnder(box, "Death"), false);
    if (auto* hp = FindUnder<engine::Sprite>(box, "HP")) hp->setFillAmount(1.0f);
}

// Blanks only the widgets of the box and leaves the record in mTeamDataAy alone. OnPressBox relies
// on this: the lifted member's box looks empty while its data stays ready for the drop.
void UI_TeamChange::BoxDataClean(int slot) {
    if (!UI_TeamChange_cpp::InTeam(slot)) return;
    engine::SceneObject* box = mBattleTeamAy[static_cast<std::size_t>(slot)].get();
    if (!box) return;
    if (auto* picture = FindUnder<engine::TextureWidget>(box, "MainPicture")) {
        // A picture still loading for this box must not land after the blanking.
        picture->wantedName.clear();
        picture->mainTexture = {};
        picture->material = nullptr;
    }
    if (auto* hp = FindUnder<engine::Sprite>(box, "HP")) hp->setFillAmount(0.0f);
    kit::SetShown(FindUnder(box, "Death"), false);
    if (auto* life = FindUnder<engine::Label>(box, "Life")) life->setText(u"");
    if (auto* prof = FindUnder<engine::Sprite>(box, "Profession")) prof->setSpriteName("0");
}

// A null pointer hides the marks and their parent; otherwise each mask follows its entry in the
// array.
void UI_TeamChange::ShowMasks(const std::array<bool, kSlots>* shown) {
    kit::SetShown(mChooseMaskParent.get(), shown != nullptr);
    for (std::size_t s = 0; s < mChooseMaskAy.size(); ++s) kit::SetShown(mChooseMaskAy[s].get(), shown && (*shown)[s]);
}

bool UI_TeamChange::MaskShown(int slot) const {
    if (!UI_TeamChange_cpp::InTeam(slot)) return false;
    const engine::SceneObject* mask = mChooseMaskAy[static_cast<std::size_t>(slot)].get();
    // Asks for the state in the hierarchy, so a mask under a hidden parent counts as not shown
    // whatever its own flag says.
    return mask && mask->activeInHierarchy();
}

bool UI_TeamChange::UseIconShown(int slot) const {
    if (!UI_TeamChange_cpp::InTeam(slot)) return false;
    const engine::SceneObject* icon = mUseIconAy[static_cast<std::size_t>(slot)].get();
    return icon && icon->activeInHierarchy();
}

void UI_TeamChange::MemberUseItemMask() {
    // Looked up again at each opening of the panel; with no item at that position neither marks
    // nor icons are shown, and TapMember refuses on its own check.
    const TItemData* item = UI_TeamChange_cpp::ItemAt(mUseItemIdx);
    if (!item) {
        ShowMasks(nullptr);
        kit::SetShown(mUseIconParent.get(), false);
        return;
    }
    // The parents come first: a child switched on under a hidden parent would stay invisible, and
    // MaskShown would report false.
    kit::SetShown(mChooseMaskParent.get(), true);
    kit::SetShown(mUseIconParent.get(), true);
    const TSpItem sp = GFunction::GetSpItemData(item->ItemId);
    for (int s = 0; s < kSlots; ++s) MaskSlot(s, sp);
}

// Shows either the mask or the use icon of a slot, never both. TapMember reads the mask back
// through MaskShown, so this also decides which taps are accepted.
void UI_TeamChange::MaskSlot(int slot, const TSpItem& item) {
    const bool refused = ChkUseItemMask(mTeamDataAy[static_cast<std::size_t>(slot)], item);
    kit::SetShown(mChooseMaskAy[static_cast<std::size_t>(slot)].get(), refused);
    kit::SetShown(mUseIconAy[static_cast<std::size_t>(slot)].get(), !refused);
}

// Uses the current touch if there is one and the last known touch position otherwise. Without a UI
// camera it gives a default vector.
engine::Vec3 UI_TeamChange::PointerWorld() const {
    const engine::widgets::EventSystem& events = engine::widgets::eventSystem();
    engine::Vec3 at = events.lastTouchPosition();
    if (const engine::widgets::TouchInfo* touch = events.currentTouch()) at = {touch->position.x, touch->position.y, 0};
    const engine::Camera* camera = WidgetUtil::CameraFor2DUI();
    return camera ? camera->screenToWorldPoint({at.x, at.y, 0.0f}) : engine::Vec3{};
}

// Finds the box at the pointer by casting a ray along z. Other objects may be hit as well, so only
// a child of CharacterBox that is the very object stored for its slot counts. The result -1 means
// a drop outside the boxes.
int UI_TeamChange::BoxUnderPointer() const {
    const engine::Vec3 at = PointerWorld();
    for (const engine::physics::Hit& hit :
         engine::physics::raycastAll(engine::Ray{{at.x, at.y, UI_TeamChange_cpp::kRayStartZ}, {0.0f, 0.0f, 1.0f}})) {
        const engine::SceneObject* over = hit.object;
        if (!over || !over->parent() || over->parent()->name() != "CharacterBox") continue;
        const int n = UI_TeamChange_cpp::SlotOf(over);
        if (n >= 0 && over == mBattleTeamAy[static_cast<std::size_t>(n)].get()) return n;
    }
    return -1;
}

// Handles both ends of a drag. The press moves the member's picture to the pointer, blanks the box
// and marks the refused targets; the release clears all that and hands both slots to DropMember.
void UI_TeamChange::OnPressBox(engine::SceneObject* box, bool isPressed) {
    const int a = UI_TeamChange_cpp::SlotOf(box);
    if (mUIMode != 0 || a < 0) return;
    if (isPressed) {
        // Reset before the empty check, so that pressing an empty box starts no drag and its
        // release is ignored.
        mPressSlot = -1;
        if (mTeamDataAy[static_cast<std::size_t>(a)].Index == -1) return;
        mPressSlot = a;
        if (engine::TextureWidget* drag = mDragMainPicture.get()) {
            engine::Vec3 at = PointerWorld();
            // Keeps the picture's own depth; only x and y follow the pointer.
            at.z = drag->object().transform().position().z;
            drag->object().transform().setPosition(at);
            const auto* from = FindUnder<engine::TextureWidget>(box, "MainPicture");
            // Reuses what the box already shows. If its picture has not loaded yet, the dragged
            // one is requested by card id instead.
            if (from && (from->mainTexture || from->material)) {
                drag->mainTexture = from->mainTexture;
                drag->material = from->material;
                drag->uvRect = from->uvRect;
            } else {
                GTextureSys::SetCharHeadTexEX(drag, mTeamDataAy[static_cast<std::size_t>(a)].CardId);
            }
            kit::SetShown(&drag->object(), true);
        }
        // Only after the dragged picture has taken its texture, since this clears the box's own.
        BoxDataClean(a);
        const std::array<bool, kSlots> masks = PressMasks(mTeamDataAy, a);
        ShowMasks(&masks);
        return;
    }
    // Ignores a release without a matching press, such as one on an empty box.
    if (mPressSlot != a) return;
    // The press ends before the drop is worked out, so a later drag event no longer moves the
    // picture.
    mPressSlot = -1;
    ShowMasks(nullptr);
    kit::SetShown(mUseIconParent.get(), false);
    if (engine::TextureWidget* drag = mDragMainPicture.get()) kit::SetShown(&drag->object(), false);
    DropMember(a, BoxUnderPointer());
}

void UI_TeamChange::OnDragBox(engine::SceneObject*, engine::Vec2) {
    if (mPressSlot < 0) return;
    if (engine::TextureWidget* drag = mDragMainPicture.get()) {
        engine::Vec3 at = PointerWorld();
        at.z = drag->object().transform().position().z;
        drag->object().transform().setPosition(at);
    }
}

// Swaps two members in the panel's copy, or restores box a when CanMove refuses. The stored team
// in GData is not touched.
void UI_TeamChange::DropMember(int a, int b) {
    if (mUIMode != 0 || !UI_TeamChange_cpp::InTeam(a)) return;
    if (!CanMove(mTeamDataAy, a, b)) {
        BoxDataUpdate(a);
        return;
    }
    if (AudioSys* audio = AudioSys::Inst()) audio->PlaySound(UI_TeamChange_cpp::kSoundMoved);
    std::swap(mTeamDataAy[static_cast<std::size_t>(a)], mTeamDataAy[static_cast<std::size_t>(b)]);
    // The friend and leader numbers must follow their cards, because WriteTeamChange and
    // ItemTarget use them. If the leader goes from slot 0 to slot 2, mLeaderIdx becomes 2; slot 0
    // now holds the other member and changes nothing.
    for (const int s : {a, b}) {
        const TTeamChangeData& r = mTeamDataAy[static_cast<std::size_t>(s)];
        if (r.IsNpc) mFriendIdx = s;
        if (r.IsLeader) mLeaderIdx = s;
    }
    BoxDataUpdate(a);
    BoxDataUpdate(b);
    // Set by any swap, so moving a member and then moving it back still counts as a change.
    mChanged = true;
}

void UI_TeamChange::OnClickBox(engine::SceneObject* box) {
    if (mUIMode != 1) return;
    const int s = UI_TeamChange_cpp::SlotOf(box);
    if (s >= 0) TapMember(s);
}

// Asks to use the chosen item on slot s. The tap is refused with a sound if the slot is masked,
// the item is used up, or the bag position no longer holds the item the panel was opened with.
void UI_TeamChange::TapMember(int s) {
    const TItemData* item = UI_TeamChange_cpp::ItemAt(mUseItemIdx);
    const bool taken = UI_TeamChange_cpp::InTeam(s) && !MaskShown(s) && item && item->Index != -1 &&
                       item->Index == mUseItemParseIdx && item->ItemCount != 0;
    if (!taken) {
        if (AudioSys* audio = AudioSys::Inst()) audio->PlaySound(UI_TeamChange_cpp::kSoundRefused);
        return;
    }
    // Kept for UseItem, which runs when the answer arrives and is not told the slot or the item.
    mUseMemberIdx = s;
    mUseItemID = static_cast<std::uint16_t>(item->ItemId);
    PacketData request;
    request.Push<std::uint8_t>(GFunction::GetCardBagOrder(item->Index));
    request.Push<std::uint8_t>(GFunction::GetCardBagIndex(item->Index));
    request.Push<std::uint16_t>(mUseItemID);
    request.Push<std::uint32_t>(ItemTarget(mFriendIdx, s));
    GFunction::SendAndWait(request, 7, 7);
}

void UI_TeamChange::SureOnClick(engine::SceneObject*) {
    if (mSliding) return;
    // Nothing to send in these cases, so the panel just closes. Otherwise it stays open until
    // ReceiveTeamChange brings the answer.
    if (mUIMode == 1 || !mChanged) {
        TweenClose();
        return;
    }
    auto request = std::make_shared<PacketData>();
    WriteTeamChange(*request, GData::mRoleData.BattleTeamUse, mTeamDataAy, mFriendIdx, mLeaderIdx);
    GFunction::SendAndWait(request, 5, 1, true);
}

// Closes without sending; swaps made so far are lost, because the next showing reads the stored
// team again.
void UI_TeamChange::CloseOnClick(engine::SceneObject*) {
    if (!mSliding) TweenClose();
}

void UI_TeamChange::ReceiveTeamChange(bool aRes) {
    if (aRes) {
        TweenClose();
        return;
    }
    // The panel stays open with the arrangement and mChanged as they were, so the player can alter
    // it or send it again.
    UI_MsgBox::ShowOk(std::u16string(UI_TeamChange_cpp::kTeamRefused));
}

void UI_TeamChange::ReceiveUseItem(bool aRes) {
    if (!aRes) {
        UI_MsgBox::ShowOk(std::u16string(UI_TeamChange_cpp::kItemRefused));
        return;
    }
    UseItem();
}

// Shows the result of an accepted item: plays the effect on the member's picture, then redraws the
// box and its mask.
void UI_TeamChange::UseItem() {
    const int s = mUseMemberIdx;
    if (!UI_TeamChange_cpp::InTeam(s)) return;
    if (mTeamDataAy[static_cast<std::size_t>(s)].IsNpc) return;
    engine::SceneObject* box = mBattleTeamAy[static_cast<std::size_t>(s)].get();
    if (engine::SceneObject* picture = FindUnder(box, "MainPicture"))
        EffectManager::PlayEft(UI_TeamChange_cpp::kUseEffect, picture, 0.0f, UI_TeamChange_cpp::kUseEffectY, nullptr);
    BoxDataUpdate(s);
    // Goes by the stored item id rather than the bag, where the item may already be used up.
    MaskSlot(s, GFunction::GetSpItemData(mUseItemID));
}

void UI_TeamChange::SlideIn() {
    if (engine::Sprite* back = mImgBlackBack.get())
        TweenUtil::FadeAlpha(*back, kBackAlpha, kSlideSecs, 0.0f, engine::tween::Ease::Linear, nullptr);
    if (engine::SceneObject* move = mMoveTrans.get())
        TweenUtil::LocalMove(move->transform(), {0.0f, 0.0f, 0.0f}, kSlideSecs, engine::tween::Ease::OutSine, nullptr);
}

// Slides out and then hides the panel instead of destroying it, so the references from
// OnLoadComplete serve the next showing. mSliding keeps both buttons from starting a second slide
// meanwhile.
void UI_TeamChange::TweenClose() {
    mSliding = true;
    // The slide outlasts this call, so the callback reaches the panel through a reference and does
    // nothing if that gives none.
    engine::Ref<UI_TeamChange> self(this);
    auto closed = [self] {
        UI_TeamChange* panel = self.get();
        if (!panel) return;
        panel->mSliding = false;
        panel->Show(false);
        if (UI_Explore::IsExist()) UI_Explore::Inst()->UnLock();
    };
    ExploreSlideOut(mImgBlackBack.get(), mMoveTrans.get(), kSlideSecs, kOutX, closed);
}

// Slides out, reloads the team and slides in again. Unlike TweenClose it neither hides the panel
// nor unlocks the exploration.
void UI_TeamChange::ReOpen() {
    engine::Ref<UI_TeamChange> self(this);
    auto back = [self] {
        if (UI_TeamChange* panel = self.get()) panel->OpenChangeMember();
    };
    ExploreSlideOut(mImgBlackBack.get(), mMoveTrans.get(), kSlideSecs, kOutX, back);
}

ENGINE_METHODS(UI_TeamChange, SureOnClick, CloseOnClick, OnClickBox)
