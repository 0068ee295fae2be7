/*
 * Slides in a panel with a player's team, one card per slot, and opens the small character panel
 * for a clicked card. OnLoadComplete collects the card objects once; each OnShow empties them and
 * fills them from mMembers, noting in dataIdx which member a card shows. BtnCardClick follows that
 * index back to the member, so the stored names, members and marks must be set before showing.
 * Closing reverses the slide and destroys the screen when it ends.
 */
#include "ui/versus/UI_TeamInfoFull.h"

#include "app/SceneObjectUtil.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "present/TweenUtil.h"
#include "rules/GFunction.h"
#include "ui/character/UI_CharacterInfomationMini.h"

#include <string>

namespace UI_TeamInfoFull_cpp {

// Cards of this NPC are titled with mPlayerName in BtnCardClick.
constexpr std::uint16_t kAvatarNpc = 10001;

}  // namespace UI_TeamInfoFull_cpp

void UI_TeamInfoFull::OnLoadComplete() {
    mImgMask = FindInLayout<engine::Sprite>("Mask");
    mUIObj = FindInLayout("MoveObj");
    AddBtnEvent(FindInLayout("MoveObj/B_Close"), "BtnCloseClick", 0);
    // Emptied first so that the position in the list always equals the slot, Card_1 being element
    // 0; PlaceMark and the clicks index by it.
    mMemberObjAy.clear();
    for (std::size_t i = 0; i < kCardCount; ++i) {
        engine::SceneObject* card = FindInLayout("MoveObj/Card_" + std::to_string(i + 1));
        mMemberObjAy.emplace_back(engine::Ref<engine::SceneObject>(card));
        AddBtnEvent(card, "BtnCardClick", 0);
    }
    mLeaderTrans = FindInLayout("MoveObj/S_Leader");
    mFriendTrans = FindInLayout("MoveObj/S_Friend");
    mLblPlayerName = FindInLayout<engine::Label>("MoveObj/L_PlayerName");
}

void UI_TeamInfoFull::PlaceMark(engine::SceneObject* mark, std::uint8_t card) {
    if (!mark) return;
    // 255 is no such slot: the mark is hidden rather than put on a card that is not the one meant.
    if (card >= mMemberObjAy.size() || !mMemberObjAy[card].gObj) {
        mark->setActive(false);
        return;
    }
    mark->setActive(true);
    engine::Vec3 pos = mMemberObjAy[card].gObj->transform().localPosition();
    if (const engine::Sprite* frame = mMemberObjAy[card].imgRarity.get())
        pos.y -= static_cast<float>(frame->height()) * 0.5f;
    mark->transform().setLocalPosition(pos);
}

void UI_TeamInfoFull::OnShow(bool isShow) {
    if (!isShow) return;
    mIsClosing = false;
    if (engine::Sprite* mask = mImgMask.get())
        TweenUtil::FadeAlpha(*mask, 0.0f, kMaskAlpha, kSlideSecs, 0.0f, TweenUtil::Ease::Linear, nullptr);
    // A dataIdx of -1 means the card shows no member, so clicks on it are ignored.
    for (TCardItemObj& card : mMemberObjAy) {
        card.SetCharCard(0, 0);
        card.dataIdx = -1;
    }
    if (engine::Label* name = mLblPlayerName.get()) name->setText(mPlayerName);
    for (std::size_t n = 0; n < mMembers.size(); ++n) {
        const TTeamInfoData& entry = mMembers[n];
        if (entry.cardIdx >= mMemberObjAy.size()) continue;
        TCardItemObj& card = mMemberObjAy[entry.cardIdx];
        card.SetCharCard(entry.cardId, entry.cardLv);
        // The position in mMembers is kept, not the slot: if the first member sits in slot 4, card
        // 4 gets dataIdx 0. For two members in one slot the later wins.
        card.dataIdx = static_cast<std::int32_t>(n);
    }
    PlaceMark(mLeaderTrans.get(), mLeaderIdx);
    PlaceMark(mFriendTrans.get(), mFriendIdx);
    if (engine::SceneObject* panel = mUIObj.get()) {
        // Only x is moved; the panel keeps its height and depth from the layout.
        const engine::Vec3 at = panel->transform().localPosition();
        TweenUtil::LocalMove(panel->transform(), {0.0f, at.y, at.z}, kSlideSecs, nullptr);
    }
}

// Once the slide out has begun, further clicks are ignored. A panel that is not loaded is
// destroyed without a slide.
void UI_TeamInfoFull::BtnCloseClick() {
    if (mIsClosing) return;
    engine::SceneObject* panel = mUIObj.get();
    if (!IsLoaded() || !panel) {
        CloseAndDestroy();
        return;
    }
    mIsClosing = true;
    if (engine::Sprite* mask = mImgMask.get())
        TweenUtil::FadeAlpha(*mask, kMaskAlpha, 0.0f, kSlideSecs, 0.0f, TweenUtil::Ease::Linear, nullptr);
    const engine::Vec3 at = panel->transform().localPosition();
    TweenUtil::LocalMove(panel->transform(), {kOutX, at.y, at.z}, kSlideSecs, [] { CloseAndDestroy(); });
}

void UI_TeamInfoFull::BtnCardClick(engine::SceneObject* obj) {
    if (mIsClosing) return;
    const std::int32_t number = SceneObjectUtil::GetIDFromObjName(engine::Ref<engine::SceneObject>(obj));
    if (number < 1 || number > static_cast<std::int32_t>(mMemberObjAy.size())) return;
    const std::int32_t idx = mMemberObjAy[static_cast<std::size_t>(number - 1)].dataIdx;
    // Checked against the list as it is now, since mMembers may have become shorter after the
    // cards were drawn.
    if (idx < 0 || idx >= static_cast<std::int32_t>(mMembers.size())) return;
    const TTeamInfoData& entry = mMembers[static_cast<std::size_t>(idx)];
    if (entry.cardId == 0) return;
    const std::u16string charName = GFunction::GetBattleCharData(entry.cardId).npcID == UI_TeamInfoFull_cpp::kAvatarNpc
                                        ? mPlayerName
                                        : GFunction::GetCharName(entry.cardId, false);
    // Old page state goes first, then the card's data, then the showing.
    UI_CharacterInfomationMini::ResetPageState();
    UI_CharacterInfomationMini::SetData(entry.cardId, static_cast<std::uint8_t>(entry.cardLv & 0xFF), entry.breakcount,
                                        entry.cardSkillState, charName);
    UI_CharacterInfomationMini::Inst()->Show(true);
}

ENGINE_METHODS(UI_TeamInfoFull, BtnCloseClick, BtnCardClick)
