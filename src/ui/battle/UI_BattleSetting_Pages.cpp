/*
 * Builds the team pages of the battle setting window, fills them with cards, and moves between
 * them. A page is cloned from a sample the first time its team is needed, then filled from
 * mTeamData; it lies at team number times the spacing inside one list object, and the list slides
 * the opposite way to bring it into view. A button press or a finished drag starts a tween, and
 * only its arrival callback changes mNowTeamNumber and refreshes labels and buttons. Filling a
 * page also overwrites the leader and friend in mChoices, so these can briefly belong to a
 * neighbour team and are read again on arrival.
 */
#include "app/FrameTaskManager.h"
#include "data/GData.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/text/Utf.h"
#include "engine/widgets/EventListener.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "present/TweenUtil.h"
#include "res/GTextureSys.h"
#include "rules/GFunction.h"
#include "rules/texts/BattleTexts.h"
#include "ui/battle/UI_BattleSetting.h"
#include "ui/battle/UI_ExploreSetting.h"
#include "ui/common/Com_LongClick.h"

#include <algorithm>
#include <string>

namespace UI_BattleSetting_Pages_cpp {

// The pages lie side by side this far apart; a drag past DRAG_TEAM_MOVECOUNT turns the page.
constexpr float TEAM_OBJ_SPACING = 610.0f;
constexpr float DRAG_TEAM_MOVECOUNT = 175.0f;
// The friend slot's picture.
constexpr const char* FRIEND_ICON_ID = "CS10000";

using Ease = engine::tween::Ease;

constexpr float kSwitchSeconds = 0.5f;
constexpr float kSnapSeconds = 0.4f;

bool ValidTeam(std::int32_t t) { return t >= 0 && t < UI_BattleSetting::TEAM_COUNT; }

// Changes x alone and keeps y and z, so pages and list stay on their row. A null object is
// ignored.
void MoveX(engine::SceneObject* obj, float x) {
    if (!obj) return;
    engine::Vec3 p = obj->transform().localPosition();
    p.x = x;
    obj->transform().setLocalPosition(p);
}

// A null object reads as 0, which is also the home of page 0, so the result alone does not tell a
// missing page from the first one.
float XOf(const engine::SceneObject* obj) { return obj ? obj->transform().localPosition().x : 0.0f; }

// A marker of a page on the card of slot aIdx (1 to 10), lowered by half the card's rarity frame; a slot the
// server sent outside the page shows no marker.
void PlaceMarker(engine::SceneObject* marker, std::int32_t aIdx, const UI_BattleSetting::TTeam& page,
                 const char* what) {
    if (!marker) return;
    if (aIdx < 1 || aIdx > UI_BattleSetting::SLOT_COUNT) {
        engine::logf(engine::LogLevel::Warning, "UI_BattleSetting", "{} slot {} is no team slot", what, aIdx - 1);
        marker->setActive(false);
        return;
    }
    const UI_BattleSetting::TMember& card = page.teamMember[static_cast<std::size_t>(aIdx - 1)];
    // Without a card object there is nothing to stand on: the marker keeps its place and its
    // visibility. Otherwise a rarity frame 40 high, for example, puts it 20 below the card's own
    // position.
    if (!card.MemberObj) return;
    engine::Vec3 pos = card.MemberObj->transform().localPosition();
    if (const engine::Sprite* rare = card.RareSprite.get()) pos.y -= static_cast<float>(rare->height()) * 0.5f;
    marker->transform().setLocalPosition(pos);
    marker->setActive(true);
}

}  // namespace UI_BattleSetting_Pages_cpp

// Wraps a single step past either end: -1 gives the last team and TEAM_COUNT gives 0. It does not
// count round, so -3 gives the last team too.
std::int32_t UI_BattleSetting::CheckTeamNumber(std::int32_t tNum) {
    if (tNum < 0) return TEAM_COUNT - 1;
    if (tNum >= TEAM_COUNT) return 0;
    return tNum;
}

// Null when the number names no team, when the page list is too short, or when the page has not
// been built yet; callers have to test it. The pointer leads into mPages.mTeam, whose entry
// SetTeamObj assigns anew when it builds a page.
UI_BattleSetting::TTeam* UI_BattleSetting::ShownPage() {
    if (!UI_BattleSetting_Pages_cpp::ValidTeam(mNowTeamNumber) ||
        static_cast<std::size_t>(mNowTeamNumber) >= mPages.mTeam.size())
        return nullptr;
    TTeam& page = mPages.mTeam[static_cast<std::size_t>(mNowTeamNumber)];
    return page.Exists() ? &page : nullptr;
}

// ---- pages ----

void UI_BattleSetting::SetTeamObj(std::int32_t teamNum) {
    if (teamNum < 0 || teamNum >= TEAM_COUNT || mPages.mCreateMemberCount >= TEAM_COUNT ||
        static_cast<std::size_t>(teamNum) >= mPages.mTeam.size()) {
        engine::logf(engine::LogLevel::Warning, typeName(), "page {} refused ({} built)", teamNum,
                     mPages.mCreateMemberCount);
        return;
    }
    engine::SceneObject* sample = mPages.mTeamSampleObj.get();
    engine::SceneObject* list = mPages.mTeamList.get();
    if (!sample || !list) return;
    engine::SceneObject* pageObj = engine::scene::instantiate(*sample, list, false);
    pageObj->setName("TeamClone");
    pageObj->setActive(true);
    TTeam page(pageObj);
    engine::Ref<UI_BattleSetting> self(this);
    for (std::int32_t n = 1; n <= SLOT_COUNT; ++n) {
        // Card objects are named from 1 and slots count from 0, so Card_1 becomes teamMember[0]. A
        // card the sample lacks leaves an empty member in its slot, and the others keep their
        // numbers.
        engine::Transform* found = pageObj->transform().find("Card_" + std::to_string(n));
        if (!found) continue;
        engine::SceneObject* card = &found->object();
        page.teamMember[static_cast<std::size_t>(n - 1)] = TMember(card);
        engine::EventListener& listener = engine::EventListener::get(*card);
        listener.onDragStart = [self](engine::SceneObject* obj) {
            if (self) self->DragMemberStart(obj);
        };
        listener.onDrag = [self](engine::SceneObject* obj, engine::Vec2) {
            if (self) self->OnDragMember(obj);
        };
        listener.onDragEnd = [self](engine::SceneObject* obj) {
            if (self) self->DragMemberEnd(obj);
        };
        G_EventLongClick::Get(*card)->onLongClick = [self](engine::SceneObject* obj) {
            if (self) self->GoToCharacterInfo(obj);
        };
        AddBtnEvent(card, "GoToCharacterBag", 0);
    }
    // The place comes from the team number and not from the order of building, since pages are
    // made on demand: team 2 lies at 1220 even when it is the first one built.
    pageObj->transform().setLocalPosition(
        {static_cast<float>(teamNum) * UI_BattleSetting_Pages_cpp::TEAM_OBJ_SPACING, 0.0f, 0.0f});
    mPages.mTeam[static_cast<std::size_t>(teamNum)] = std::move(page);
    ++mPages.mCreateMemberCount;
}

// Creates and fills a page on first use and leaves an existing one as it is. The second Exists()
// test is needed because SetTeamObj can refuse. When a page is filled here, mChoices takes over
// that team's leader and friend although mNowTeamNumber still names the page shown.
void UI_BattleSetting::EnsurePage(std::int32_t teamNum) {
    if (!UI_BattleSetting_Pages_cpp::ValidTeam(teamNum) || static_cast<std::size_t>(teamNum) >= mPages.mTeam.size())
        return;
    if (mPages.mTeam[static_cast<std::size_t>(teamNum)].Exists()) return;
    SetTeamObj(teamNum);
    if (mPages.mTeam[static_cast<std::size_t>(teamNum)].Exists()) PreSetTeamData(teamNum);
}

// Puts the list at the negative x of the shown page without a tween, so that the two cancel out: a
// page at 1220 needs the list at -1220. The page must have been built before.
void UI_BattleSetting::InitTeamPos() {
    TTeam* page = ShownPage();
    if (!page || !mPages.mTeamList) return;
    UI_BattleSetting_Pages_cpp::MoveX(mPages.mTeamList.get(), -UI_BattleSetting_Pages_cpp::XOf(page->teamObj.get()));
}

// Shows the character with index value, or empties the card when value is below 1. The sprites are
// switched on again here because a slot may have had them hidden, as PreSetTeamData does with the
// profession sprite of the friend slot.
void UI_BattleSetting::SetCardDisplay(TMember& card, std::int32_t value) {
    if (value < 1) {
        card.Clear();
        return;
    }
    const std::uint16_t cardId = GFunction::FindCharacterByIndex(value).CardID;
    if (card.ProfSprite) {
        card.ProfSprite->object().setActive(true);
        card.ProfSprite->setSpriteName(GFunction::GetCharacterProfessionPic(cardId));
    }
    if (card.RareSprite) {
        card.RareSprite->object().setActive(true);
        card.RareSprite->setSpriteName(GFunction::GetCharacterRarityPic(cardId));
    }
    GTextureSys::SetCharHeadTexEX(card.CardTexture.get(), cardId);
}

// Chooses the masks by setting type and moment, and reads the friend slot from mChoices, which
// must therefore already hold this page's team. Slots from TEAM_SUP_NUMBER on count as bench. Some
// combinations leave a card's mask as it was.
void UI_BattleSetting::SetTeamMask(TTeam& page, MaskMoment moment) {
    const bool filled = moment == MaskMoment::Filled;
    for (std::int32_t s = 0; s < SLOT_COUNT; ++s) {
        TMember& card = page.teamMember[static_cast<std::size_t>(s)];
        const bool bench = s >= TEAM_SUP_NUMBER;
        const bool isFriend = s == mChoices.mFriend;
        switch (mSettingType) {
            case SettingType::RANK_TEAM:
            case SettingType::FIGHT_TEAM:
                // Bench and friend are masked at every moment. The remaining slots are unmasked
                // except after a drop, when they keep what they have.
                if (bench || isFriend)
                    card.SetMask(true, true);
                else if (moment != MaskMoment::AfterDrop)
                    card.SetMask(false, true);
                break;
            case SettingType::REFUGE_TEAM: card.SetMask(isFriend, true); break;
            case SettingType::EXPLORE_TEAM:
                // Confirmation lets the mask follow the friend slot alone, bench included. At the
                // other moments the bench is masked and the front slots are not touched.
                if (moment == MaskMoment::Confirmed)
                    card.SetMask(isFriend, false);
                else if (bench)
                    card.SetMask(true, true);
                break;
            default:
                // Filling the page changes no mask here; confirmation goes by the friend slot, and
                // any other moment unmasks the card.
                if (moment == MaskMoment::Confirmed)
                    card.SetMask(isFriend, false);
                else if (!filled)
                    card.SetMask(false, true);
                break;
        }
    }
}

// Redraws a whole page from mTeamData. All cards are cleared first, so nothing of an earlier
// line-up stays in a slot that is now empty. The choices are set next, because the card loop, the
// markers and SetTeamMask at the end read them.
void UI_BattleSetting::PreSetTeamData(std::int32_t teamNum) {
    if (!UI_BattleSetting_Pages_cpp::ValidTeam(teamNum) || static_cast<std::size_t>(teamNum) >= mPages.mTeam.size())
        return;
    TTeam& page = mPages.mTeam[static_cast<std::size_t>(teamNum)];
    if (!page.Exists()) return;
    const TBattleTeam team = mTeamData[static_cast<std::size_t>(teamNum)];
    for (TMember& card : page.teamMember) card.Clear();
    mChoices.mLeader = team.leaderIdx;
    mChoices.mFriend = team.friendIdx;
    // The friend slot is left out because it shows a fixed picture and the default rarity further
    // down instead of a character of the player.
    for (std::int32_t s = 0; s < SLOT_COUNT; ++s)
        if (s != mChoices.mFriend) SetCardDisplay(page.teamMember[static_cast<std::size_t>(s)], team.charIdx[s]);
    // Markers take slots counted from 1, while the team data counts from 0: friend slot 4 is
    // passed as 5. A slot number beyond the page ends in a hidden marker, and the range test below
    // then skips the friend picture as well.
    SetFriendPos(mChoices.mFriend + 1, page);
    SetLeaderPos(mChoices.mLeader + 1, page);
    if (mChoices.mFriend >= 0 && mChoices.mFriend < SLOT_COUNT) {
        TMember& card = page.teamMember[static_cast<std::size_t>(mChoices.mFriend)];
        if (engine::TextureWidget* pic = card.CardTexture.get())
            FrameTaskManager::StartFrameTaskEx(
                GTextureSys::SetTexture(pic, UI_BattleSetting_Pages_cpp::FRIEND_ICON_ID));
        if (card.ProfSprite) {
            card.ProfSprite->setSpriteName("");
            card.ProfSprite->object().setActive(false);
        }
        if (card.RareSprite) {
            card.RareSprite->object().setActive(true);
            card.RareSprite->setSpriteName(DEFAULT_RARE_STR);
        }
    }
    for (std::int32_t s = 0; s < SLOT_COUNT; ++s)
        page.teamMember[static_cast<std::size_t>(s)].SetRange(
            isInRange(team.charIdx[s], static_cast<std::int16_t>(s), teamNum));
    SetTeamMask(page, MaskMoment::Filled);
}

void UI_BattleSetting::SetLeaderPos(std::int32_t aIdx, TTeam& aTeam) {
    UI_BattleSetting_Pages_cpp::PlaceMarker(aTeam.teamLeader.get(), aIdx, aTeam, "leader");
}

void UI_BattleSetting::SetFriendPos(std::int32_t aIdx, TTeam& aTeam) {
    UI_BattleSetting_Pages_cpp::PlaceMarker(aTeam.teamFriend.get(), aIdx, aTeam, "friend");
}

// Reads leader and friend of the shown team back into mChoices, which PreSetTeamData may have left
// at those of another page.
void UI_BattleSetting::UpdateLeaderAndFriend() {
    if (!UI_BattleSetting_Pages_cpp::ValidTeam(mNowTeamNumber)) return;
    const TBattleTeam& team = mTeamData[static_cast<std::size_t>(mNowTeamNumber)];
    mChoices.mLeader = team.leaderIdx;
    mChoices.mFriend = team.friendIdx;
}

// ---- labels and button states of the page shown ----

void UI_BattleSetting::SetTeamNumLebal(std::int32_t tNum) {
    engine::Label* label = mPages.mNowTeamNumL.get();
    if (!label || !UI_BattleSetting_Pages_cpp::ValidTeam(tNum)) return;
    label->setText(GFunction::GetCommStr(BattleTexts::BattleTeamBase + tNum));
}

void UI_BattleSetting::SetChallengeDefendTeamLabel() {
    if (mButtons.mChallengeL)
        mButtons.mChallengeL->setColor(mNowTeamNumber == mChoices.mChallengeNumber
                                           ? ButtonsPanel::RANK_TEXT_OPEN_COLOR
                                           : ButtonsPanel::RANK_TEXT_CLOSE_COLOR);
    if (mButtons.mDefendL)
        mButtons.mDefendL->setColor(mNowTeamNumber == mChoices.mDefendNumber ? ButtonsPanel::RANK_TEXT_OPEN_COLOR
                                                                             : ButtonsPanel::RANK_TEXT_CLOSE_COLOR);
}

void UI_BattleSetting::SetRefugeTeamLabel() {
    if (mButtons.mRefugeL)
        mButtons.mRefugeL->setColor(mNowTeamNumber == mChoices.mRefugeNumber ? ButtonsPanel::RANK_TEXT_OPEN_COLOR
                                                                             : ButtonsPanel::RANK_TEXT_CLOSE_COLOR);
}

// A button is open only while the shown team does not hold that role yet; on the team that does,
// there is nothing to set.
void UI_BattleSetting::ChkAtkDefBtnState() {
    mButtons.mChallengBtn.SetBtnState(mNowTeamNumber != mChoices.mChallengeNumber, true);
    mButtons.mDefendBtn.SetBtnState(mNowTeamNumber != mChoices.mDefendNumber, true);
}

void UI_BattleSetting::ChkRefugeBtnState() {
    mButtons.mRefugeBtn.SetBtnState(mNowTeamNumber != mChoices.mRefugeNumber, true);
}

// Besides the button, this recolours the leader label on the page itself: the main team gets its
// own outline and text colour. The colour goes in front of mLeaderStr as part of the text, so the
// string has to be set anew along with it.
void UI_BattleSetting::ChkMainBtnState() {
    const bool open = mNowTeamNumber != mstaticMainTeamNumber;
    mButtons.mSetMain.SetBtnState(open, true);
    TTeam* page = ShownPage();
    engine::Label* label = page ? page->leaderL.get() : nullptr;
    if (!label) return;
    label->setEffectColor(open ? ChoicesPanel::ORI_EFFECT_COLOR : ChoicesPanel::MAIN_EFFECT_COLOR);
    label->setText((open ? ChoicesPanel::ORI_COLOR_STR : ChoicesPanel::MAIN_LEADER_COLOR_STR) + mChoices.mLeaderStr);
}

// Adds up the battle values of the first fightSlots slots, without the friend and without empty
// slots. With five fighting slots and the friend in one of them, at most four values count. The
// sum is 64 bits wide, and a team with no one to count shows 0.
void UI_BattleSetting::SetFightPoint() {
    if (!UI_BattleSetting_Pages_cpp::ValidTeam(mNowTeamNumber)) return;
    const TBattleTeam& team = mTeamData[static_cast<std::size_t>(mNowTeamNumber)];
    std::int64_t sum = 0;
    for (std::int32_t s = 0; s < Rule().fightSlots && s < SLOT_COUNT; ++s) {
        const std::int32_t v = team.charIdx[static_cast<std::size_t>(s)];
        if (s == mChoices.mFriend || v < 1) continue;
        sum += GFunction::GetCharBattleVal(GFunction::FindCharacterByIndex(v));
    }
    if (engine::Label* label = mButtons.mFightNum.get()) label->setText(engine::text::toUtf16(std::to_string(sum)));
}

// ---- switching pages ----

void UI_BattleSetting::SwitchTeam(engine::SceneObject* aBtn) {
    if (IsBusy() || !aBtn || !mPages.mTeamList) return;
    const bool left = aBtn->name() == "L";
    // Set before the tween and cleared only by ArrivalTargetPos, so each path from here on must
    // start the move, or the flag would stay set.
    mPages.mIsTeamMoving = true;
    const std::int32_t t = CheckTeamNumber(mNowTeamNumber + (left ? -1 : 1));
    EnsurePage(t);
    float aim = UI_BattleSetting_Pages_cpp::XOf(mPages.mTeam[static_cast<std::size_t>(t)].teamObj.get());
    // Going round the end, the target page's home is far away, so it is laid beside the current
    // one for the slide. From page 0 to the left, the last page goes to -610 and the list moves to
    // 610. Reaching an end page from its neighbour gives its home again: from page 1 to the left,
    // 610 - 610 is 0.
    if (t == 0 || t == TEAM_COUNT - 1) {
        aim = static_cast<float>(mNowTeamNumber) * UI_BattleSetting_Pages_cpp::TEAM_OBJ_SPACING +
              (left ? -UI_BattleSetting_Pages_cpp::TEAM_OBJ_SPACING : UI_BattleSetting_Pages_cpp::TEAM_OBJ_SPACING);
        UI_BattleSetting_Pages_cpp::MoveX(mPages.mTeam[static_cast<std::size_t>(t)].teamObj.get(), aim);
    }
    // True only when the step went round the end, for then the page stands away from its home and
    // has to be put back on arrival.
    const bool resetPos = left ? t == TEAM_COUNT - 1 : t == 0;
    engine::Vec3 end = mPages.mTeamList->transform().localPosition();
    end.x = -aim;
    engine::Ref<UI_BattleSetting> self(this);
    engine::Ref<engine::SceneObject> btn(aBtn);
    TweenUtil::LocalMove(mPages.mTeamList->transform(), end, UI_BattleSetting_Pages_cpp::kSwitchSeconds,
                         UI_BattleSetting_Pages_cpp::Ease::InOutQuart, [self, btn, resetPos] {
                             if (self) self->ArrivalTargetPos(btn.get(), resetPos);
                         });
}

// Follows the finger: a drag to the right uncovers the previous team, one to the left the next.
// The neighbour is built during the drag, before it comes into view.
void UI_BattleSetting::OnDragTeam(engine::SceneObject* aObj, engine::Vec2 dragVec) {
    (void)aObj;
    if (IsBusy() || !mPages.mTeamList) return;
    const bool previous = dragVec.x > 0.0f;
    const std::int32_t t = CheckTeamNumber(mNowTeamNumber + (previous ? -1 : 1));
    EnsurePage(t);
    if (t == 0 || t == TEAM_COUNT - 1) {
        const float want =
            static_cast<float>(mNowTeamNumber) * UI_BattleSetting_Pages_cpp::TEAM_OBJ_SPACING +
            (previous ? -UI_BattleSetting_Pages_cpp::TEAM_OBJ_SPACING : UI_BattleSetting_Pages_cpp::TEAM_OBJ_SPACING);
        engine::SceneObject* pageObj = mPages.mTeam[static_cast<std::size_t>(t)].teamObj.get();
        // Comparing for equality works because the x values are whole multiples of 610, which a
        // float holds exactly; it spares moving the page again at every drag event.
        if (UI_BattleSetting_Pages_cpp::XOf(pageObj) != want) UI_BattleSetting_Pages_cpp::MoveX(pageObj, want);
    }
    // The full distance is counted but the list moves only half of it. A drag of 40 adds 40 and
    // shifts the list by 20, so the limit of 175 is passed when the list has moved a little over
    // 87.
    mPages.mDragMoveCount += dragVec.x;
    UI_BattleSetting_Pages_cpp::MoveX(mPages.mTeamList.get(),
                                      UI_BattleSetting_Pages_cpp::XOf(mPages.mTeamList.get()) + dragVec.x * 0.5f);
}

// Turns the page when the counted drag lies beyond the limit in either direction, and otherwise
// slides back; exactly 175 still slides back. For a step round the end the aim is the place beside
// the current page, where OnDragTeam laid the neighbour.
void UI_BattleSetting::DragTeamEnd() {
    if (mPages.mIsTeamMoving || !mPages.mTeamList) return;
    mPages.mIsTeamMoving = true;
    std::int32_t t = mNowTeamNumber;
    engine::SceneObject* btn = nullptr;
    float aim = 0.0f;
    if (mPages.mDragMoveCount > UI_BattleSetting_Pages_cpp::DRAG_TEAM_MOVECOUNT) {
        t = CheckTeamNumber(mNowTeamNumber - 1);
        EnsurePage(t);
        aim = t == TEAM_COUNT - 1
                  ? static_cast<float>(mNowTeamNumber) * UI_BattleSetting_Pages_cpp::TEAM_OBJ_SPACING -
                        UI_BattleSetting_Pages_cpp::TEAM_OBJ_SPACING
                  : UI_BattleSetting_Pages_cpp::XOf(mPages.mTeam[static_cast<std::size_t>(t)].teamObj.get());
        btn = mPages.mSwitchTeamLBtn.get();
    } else if (mPages.mDragMoveCount < -UI_BattleSetting_Pages_cpp::DRAG_TEAM_MOVECOUNT) {
        t = CheckTeamNumber(mNowTeamNumber + 1);
        EnsurePage(t);
        aim = t == 0 ? static_cast<float>(mNowTeamNumber) * UI_BattleSetting_Pages_cpp::TEAM_OBJ_SPACING +
                           UI_BattleSetting_Pages_cpp::TEAM_OBJ_SPACING
                     : UI_BattleSetting_Pages_cpp::XOf(mPages.mTeam[static_cast<std::size_t>(t)].teamObj.get());
        btn = mPages.mSwitchTeamRBtn.get();
    } else {
        // No button is chosen here, which tells ArrivalTargetPos to stay on the same team. Without
        // a page, the aim is the list's present position negated, so the tween ends where it
        // began.
        const TTeam* page = ShownPage();
        aim = page ? UI_BattleSetting_Pages_cpp::XOf(page->teamObj.get())
                   : -UI_BattleSetting_Pages_cpp::XOf(mPages.mTeamList.get());
    }
    // Wider than in SwitchTeam, as it also holds for an end page reached from its neighbour;
    // putting that page home then changes nothing. After sliding back it has no effect, because
    // the reset needs a button.
    const bool resetPos = t == 0 || t == TEAM_COUNT - 1;
    engine::Vec3 end = mPages.mTeamList->transform().localPosition();
    end.x = -aim;
    engine::Ref<UI_BattleSetting> self(this);
    engine::Ref<engine::SceneObject> button(btn);
    TweenUtil::LocalMove(mPages.mTeamList->transform(), end, UI_BattleSetting_Pages_cpp::kSnapSeconds,
                         UI_BattleSetting_Pages_cpp::Ease::OutQuart, [self, button, resetPos] {
                             if (self) self->ArrivalTargetPos(button.get(), resetPos);
                         });
}

// Ends both kinds of move. The button's name gives the step, and a null button means the team
// stays. The number has to change first, since the label and button updates after it compare
// against mNowTeamNumber.
void UI_BattleSetting::ArrivalTargetPos(engine::SceneObject* aObj, bool resetPos) {
    if (aObj && (aObj->name() == "L" || aObj->name() == "R")) {
        mNowTeamNumber = CheckTeamNumber(mNowTeamNumber + (aObj->name() == "L" ? -1 : 1));
        SetTeamNumLebal(mNowTeamNumber);
        SetChallengeDefendTeamLabel();
        SetRefugeTeamLabel();
        ChkAtkDefBtnState();
        ChkRefugeBtnState();
        SetFightPoint();
        ChkMainBtnState();
        if (resetPos) {
            if (TTeam* page = ShownPage()) {
                // Page and list jump by opposite amounts, so the picture stands still. After going
                // left from page 0, the page at -610 and the list at 610 add up to 0, and so do
                // the page's home and its negative.
                const float x = static_cast<float>(mNowTeamNumber) * UI_BattleSetting_Pages_cpp::TEAM_OBJ_SPACING;
                UI_BattleSetting_Pages_cpp::MoveX(page->teamObj.get(), x);
                UI_BattleSetting_Pages_cpp::MoveX(mPages.mTeamList.get(), -x);
            }
        }
    }
    const TBattleTeam& team = mTeamData[static_cast<std::size_t>(mNowTeamNumber)];
    // A drag can build and fill a neighbour and then slide back, which leaves the neighbour's
    // leader and friend in mChoices.
    if (mChoices.mLeader != team.leaderIdx || mChoices.mFriend != team.friendIdx) UpdateLeaderAndFriend();
    // The range test must come first because the leader slot is used as an index; a slot outside
    // the team counts as having no leader.
    const bool hasLeader = team.leaderIdx < SLOT_COUNT && team.charIdx[team.leaderIdx] != -1;
    mButtons.mSetLeader.SetBtnState(hasLeader, true);
    mPages.mIsTeamMoving = false;
    mPages.mDragMoveCount = 0.0f;
}

// ---- reach ----

bool UI_BattleSetting::isInRange(std::int32_t charIdx, std::int16_t standIdx, std::int32_t teamNum) const {
    if (charIdx < 1 || standIdx < 3 || standIdx > 5) return true;
    const TCharacterData card = GFunction::FindCharacterByIndex(charIdx);
    const TBattleCharData battle = card.BattleData();
    if (battle.atkRange >= 2) return true;
    // An equipped weapon replaces the character's own one, wpID, which counts only when the
    // equipment id is 0.
    const std::uint16_t equipped = GFunction::FindWeaponByIndex(card.EquipmentIndex[0]).EquipmentID;
    const TWeapon weapon = GFunction::GetWeaponData(equipped != 0 ? equipped : battle.wpID);
    if (std::any_of(weapon.equipEft.begin(), weapon.equipEft.end(),
                    [](const TEquipEft& e) { return e.skillEftID == UI_ExploreSetting::BACK_ATTACK_EFT_ID; }))
        return true;
    if (UI_ExploreSetting::CheckCharSkill(charIdx, UI_ExploreSetting::BACK_ATTACK_EFT_ID)) return true;
    if (!UI_BattleSetting_Pages_cpp::ValidTeam(teamNum)) {
        engine::logf(engine::LogLevel::Warning, typeName(), "reach check of team {}: no such team", teamNum);
        return true;
    }
    // The slot in front is three lower: slot 4 looks at slot 1. The rule decides what counts as
    // empty: with frontBlocksFromOne a 0 in front leaves the way open, without it only -1 does.
    const std::int32_t front = mTeamData[static_cast<std::size_t>(teamNum)].charIdx[standIdx - 3];
    return Rule().frontBlocksFromOne ? front < 1 : front == -1;
}

// After a change in one slot, checks the slot in the other row that shares its column: 1 and 4
// belong together. Slots past 5 have no partner. teamData must be the shown team's, since
// isInRange reads mTeamData under mNowTeamNumber.
void UI_BattleSetting::ChkOtherMemberRange(const TBattleTeam& teamData, std::int32_t memIdx) {
    if (memIdx < 0 || memIdx > 5) return;
    const std::int32_t partner = memIdx < 3 ? memIdx + 3 : memIdx - 3;
    const std::int32_t v = teamData.charIdx[static_cast<std::size_t>(partner)];
    const bool atkDef = mSettingType == SettingType::RANK_TEAM || mSettingType == SettingType::FIGHT_TEAM;
    // For rank and fight teams a partner value of 0 goes on and isInRange reports it as in reach;
    // for other types its mark is left alone.
    if (atkDef ? v < 0 : v < 1) return;
    TTeam* page = ShownPage();
    if (!page) return;
    page->teamMember[static_cast<std::size_t>(partner)].SetRange(
        isInRange(v, static_cast<std::int16_t>(partner), mNowTeamNumber));
}

// Updates the slot and then its partner, because filling or emptying a front slot changes the
// reach of the one behind it.
void UI_BattleSetting::RefreshRange(std::int32_t slot) {
    TTeam* page = ShownPage();
    if (!page || slot < 0 || slot >= SLOT_COUNT) return;
    const TBattleTeam& team = mTeamData[static_cast<std::size_t>(mNowTeamNumber)];
    page->teamMember[static_cast<std::size_t>(slot)].SetRange(
        isInRange(team.charIdx[static_cast<std::size_t>(slot)], static_cast<std::int16_t>(slot), mNowTeamNumber));
    ChkOtherMemberRange(team, slot);
}
