/*
 * Shows another player's team in six card slots and lets the viewer open a card's details or press
 * up to two buttons supplied by the opener. SetData and ShowPlayerTeamInfo only store what they
 * are given; OnShow then draws from those members, so both must run before the pop-up appears. The
 * friend's slot is drawn with a fixed icon and has no entry to open. Clicks go through ClickSide
 * or B_Card, and closing plays a short tween whose end destroys the screen, with mIsClosing
 * holding off further card clicks and closes meanwhile.
 */
#include "ui/versus/UI_TeamInfo.h"

#include "app/FrameTaskManager.h"
#include "app/SceneObjectUtil.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "present/TweenUtil.h"
#include "res/GTextureSys.h"
#include "rules/GFunction.h"
#include "ui/character/UI_CharacterInfomationMini.h"
#include "ui/kit/WidgetFind.h"

#include <string>
#include <utility>

namespace UI_TeamInfo_cpp {

// The player's own avatar character: the team's owner, so it carries the owner's name.
constexpr std::uint16_t kAvatarNpc = 10001;

}  // namespace UI_TeamInfo_cpp

void UI_TeamInfo::SetData(std::uint8_t friendIdx, std::uint8_t leaderIdx, std::vector<TTeamInfoData> teamData) {
    mFrinedIdx = friendIdx;
    mLeaderIdx = leaderIdx;
    mTeamData = std::move(teamData);
}

// Show comes last because OnShow reads the members set here. Clearing mIsClosing makes the cards
// and the close button answer again if an earlier close had set it.
void UI_TeamInfo::ShowPlayerTeamInfo(std::u16string playerName, bool isLClickClose, std::u16string setbtnLStr,
                                     mBtnClickEvent btnLEvent, bool isRClickClose, std::u16string setbtnRStr,
                                     mBtnClickEvent btnREvent) {
    mPlayerName = std::move(playerName);
    mIsCloseClickLeft = isLClickClose;
    mLBtnStr = std::move(setbtnLStr);
    mCallBackLeft = std::move(btnLEvent);
    mIsCloseClickRight = isRClickClose;
    mRBtnStr = std::move(setbtnRStr);
    mCallBackRight = std::move(btnREvent);
    mIsClosing = false;
    Show(true);
}

// Resolves the widgets by layout path and binds the handlers by name. The strings given to
// AddBtnEvent must match the methods listed in ENGINE_METHODS at the end.
void UI_TeamInfo::OnLoadComplete() {
    mTeamInfo = FindInLayout("TeamInfo");
    mMask = FindInLayout<engine::Sprite>("Mask");
    mPlayerNameL = FindInLayout<engine::Label>("TeamInfo/Label_PlayerName");
    mCloseBtn = FindInLayout("TeamInfo/CloseButton");
    mLeaderObj = FindInLayout("TeamInfo/Leader");
    mFriendObj = FindInLayout("TeamInfo/Friend");
    const auto bindButton = [this](TButton& btn, const char* path) {
        btn.mBtnObj = FindInLayout(path);
        btn.mBtnBak = FindUnder<engine::Sprite>(btn.mBtnObj.get(), "Background");
        btn.mBtnLabel = FindUnder<engine::Label>(btn.mBtnObj.get(), "Label");
    };
    bindButton(mLeftBtn, "TeamInfo/B_Left");
    bindButton(mRightBtn, "TeamInfo/B_Right");
    AddBtnEvent(mLeftBtn.mBtnObj.get(), "B_Left", 0);
    AddBtnEvent(mRightBtn.mBtnObj.get(), "B_Right", 0);
    AddBtnEvent(mCloseBtn.get(), "B_ClostTeamInfo", 0);
    for (std::size_t i = 0; i < kSlotCount; ++i) {
        TMemberTeam& slot = mTeam[i];
        // Layout names count from 1 and slots from 0: Card_1 is slot 0 and Card_6 is slot 5.
        // B_Card undoes this shift.
        slot.cardObj = FindInLayout("TeamInfo/Card_" + std::to_string(i + 1));
        engine::SceneObject* card = slot.cardObj.get();
        slot.rarityS = FindUnder<engine::Sprite>(card, "RaritySprite");
        slot.professionS = FindUnder<engine::Sprite>(card, "Profession");
        slot.cardLvL = FindUnder<engine::Label>(card, "L_CardLv");
        slot.cardPic = FindUnder<engine::TextureWidget>(card, "MainPicture");
        AddBtnEvent(card, "B_Card", 0);
    }
}

// Brings a slot to its empty look: no picture, no profession and the default frame. It does not
// touch the enabled flags of the sprites, which OnShow sets itself.
void UI_TeamInfo::ClearSlot(TMemberTeam& slot) {
    if (engine::TextureWidget* pic = slot.cardPic.get()) pic->mainTexture = {};
    if (engine::Sprite* prof = slot.professionS.get()) prof->setSpriteName("");
    if (engine::Sprite* rare = slot.rarityS.get()) rare->setSpriteName(DEFAULT_RARE_STR);
    // The level is not this pop-up's to show.
    if (engine::Label* lv = slot.cardLvL.get()) lv->setText(u"");
}

void UI_TeamInfo::PlaceMark(engine::SceneObject* mark, std::uint8_t slot) {
    if (!mark) return;
    // No such slot (255 is none): no mark, rather than a mark on a card that is not the one meant.
    if (slot >= kSlotCount || !mTeam[slot].cardObj) {
        mark->setActive(false);
        return;
    }
    mark->setActive(true);
    // The marks and the cards are both direct children of TeamInfo, so a card's local position can
    // be given to a mark as it is. Half the frame's height is then taken off: a frame 100 high
    // puts the mark 50 below the card's position.
    engine::Vec3 pos = mTeam[slot].cardObj->transform().localPosition();
    if (const engine::Sprite* frame = mTeam[slot].rarityS.get()) pos.y -= static_cast<float>(frame->height()) * 0.5f;
    mark->transform().setLocalPosition(pos);
}

// Draws the whole pop-up from the stored data. The mask and the panel are activated and tweened
// back to full first, since CloseTeamInfo leaves the mask inactive and the panel at size 0.
void UI_TeamInfo::OnShow(bool isShow) {
    if (!isShow) return;
    if (engine::Sprite* mask = mMask.get()) {
        mask->object().transform().setLocalScale({1.0f, 1.0f, 1.0f});
        mask->object().setActive(true);
        TweenUtil::FadeAlpha(*mask, kMaskAlpha, kFadeSecs, 0.0f, TweenUtil::Ease::Linear, nullptr);
    }
    if (engine::SceneObject* root = mTeamInfo.get()) {
        root->setActive(true);
        TweenUtil::LocalSize(root->transform(), 1.0f, kFadeSecs, TweenUtil::Ease::Linear, nullptr, 0.0f);
    }
    // A button without an action is hidden; its text is set either way.
    const auto setButton = [](TButton& btn, const mBtnClickEvent& callback, const std::u16string& text) {
        SceneObjectUtil::SetGobjActive(btn.mBtnObj, static_cast<bool>(callback));
        if (engine::Label* label = btn.mBtnLabel.get()) label->setText(text);
    };
    setButton(mLeftBtn, mCallBackLeft, mLBtnStr);
    setButton(mRightBtn, mCallBackRight, mRBtnStr);
    if (engine::Label* name = mPlayerNameL.get()) name->setText(mPlayerName);

    // Slots without an entry would otherwise keep the cards of a team shown earlier.
    for (TMemberTeam& slot : mTeam) ClearSlot(slot);
    for (const TTeamInfoData& entry : mTeamData) {
        // Slots come from the server: one outside the pop-up's six is not drawn anywhere.
        if (entry.cardIdx >= kSlotCount || entry.cardIdx == mFrinedIdx) continue;
        // When two entries name the same slot, the later one overwrites the earlier; EntryOfSlot
        // picks the last match too, so a click opens the card that is seen.
        TMemberTeam& slot = mTeam[entry.cardIdx];
        if (engine::Sprite* prof = slot.professionS.get()) {
            // Enabled again because the friend branch below may have switched this sprite off in
            // an earlier showing.
            prof->setEnabled(true);
            prof->setSpriteName(GFunction::GetCharacterProfessionPic(entry.cardId));
        }
        if (engine::Sprite* rare = slot.rarityS.get()) {
            rare->setEnabled(true);
            rare->setSpriteName(GFunction::GetCharacterRarityPic(entry.cardId));
        }
        GTextureSys::SetCharHeadTexEX(slot.cardPic.get(), entry.cardId);
    }
    // The friend's slot takes the default frame and the fixed icon instead of a card. The value
    // 255 fails this test, so a team without a friend skips the branch.
    if (mFrinedIdx < kSlotCount) {
        TMemberTeam& slot = mTeam[mFrinedIdx];
        if (engine::Sprite* prof = slot.professionS.get()) {
            prof->setEnabled(false);
            prof->setSpriteName("");
        }
        if (engine::Sprite* rare = slot.rarityS.get()) {
            rare->setEnabled(true);
            rare->setSpriteName(DEFAULT_RARE_STR);
        }
        if (engine::TextureWidget* pic = slot.cardPic.get())
            FrameTaskManager::StartFrameTaskEx(GTextureSys::SetTexture(pic, FRIEND_ICON_ID));
    }
    PlaceMark(mLeaderObj.get(), mLeaderIdx);
    PlaceMark(mFriendObj.get(), mFrinedIdx);
}

// A second call during the tween is ignored, so the destruction is not queued twice. Without a
// loaded layout or a panel there is nothing to animate, and the screen is destroyed at once.
void UI_TeamInfo::CloseTeamInfo() {
    if (mIsClosing) return;
    engine::SceneObject* root = mTeamInfo.get();
    if (!IsLoaded() || !root) {
        CloseAndDestroy();
        return;
    }
    mIsClosing = true;
    // Lets go of the card widgets before the tween; the objects themselves still shrink with the
    // panel.
    for (TMemberTeam& slot : mTeam) slot = TMemberTeam{};
    if (engine::Sprite* mask = mMask.get()) {
        // The callback holds the mask's object rather than this pop-up, as the shrink started
        // below lasts equally long and destroys the screen at its end.
        engine::Ref<engine::SceneObject> maskObj(&mask->object());
        TweenUtil::FadeAlpha(*mask, 0.0f, kFadeSecs, 0.0f, TweenUtil::Ease::Linear,
                             [maskObj] { SceneObjectUtil::SetGobjActive(maskObj, false); });
    }
    TweenUtil::LocalSize(
        root->transform(), 0.0f, kFadeSecs, TweenUtil::Ease::Linear, [] { CloseAndDestroy(); }, 0.0f);
}

// An action runs at most once for each time it is set: a second click finds it empty and can only
// close. isClose is a copy, so it keeps the setting from the moment of the click even if the
// action sets new ones.
void UI_TeamInfo::ClickSide(mBtnClickEvent& callback, bool isClose) {
    if (callback) {
        // Forgotten before it runs: the action may open this pop-up anew with actions of its own.
        mBtnClickEvent run = std::move(callback);
        callback = nullptr;
        run({});
    }
    if (isClose) CloseTeamInfo();
}

void UI_TeamInfo::B_Left(engine::SceneObject*) { ClickSide(mCallBackLeft, mIsCloseClickLeft); }

void UI_TeamInfo::B_Right(engine::SceneObject*) { ClickSide(mCallBackRight, mIsCloseClickRight); }

void UI_TeamInfo::B_ClostTeamInfo(engine::SceneObject*) { CloseTeamInfo(); }

// Applies the same limits as OnShow. The slot is signed so that the -1 B_Card gets from a number
// of 0 is rejected here.
const TTeamInfoData* UI_TeamInfo::EntryOfSlot(std::int32_t slot) const {
    if (slot < 0 || slot >= static_cast<std::int32_t>(kSlotCount) || slot == mFrinedIdx) return nullptr;
    const TTeamInfoData* found = nullptr;
    for (const TTeamInfoData& entry : mTeamData)
        if (entry.cardIdx == slot) found = &entry;
    return found;
}

void UI_TeamInfo::B_Card(engine::SceneObject* obj) {
    if (!obj || mIsClosing) return;
    // The slot is read back from the object's name: Card_3 gives 3, hence slot 2.
    const std::int32_t number = SceneObjectUtil::GetIDFromObjName(engine::Ref<engine::SceneObject>(obj));
    const TTeamInfoData* entry = EntryOfSlot(number - 1);
    if (!entry || entry->cardId == 0) return;
    // The avatar's card goes under the team owner's name; other characters use their own.
    const std::u16string charName = GFunction::GetBattleCharData(entry->cardId).npcID == UI_TeamInfo_cpp::kAvatarNpc
                                        ? mPlayerName
                                        : GFunction::GetCharName(entry->cardId, false);
    // The page state is reset before the new card is set, and the panel is shown once it has its
    // data. Only the low byte of the level is passed on, which leaves levels up to 255 unchanged.
    UI_CharacterInfomationMini::ResetPageState();
    UI_CharacterInfomationMini::SetData(entry->cardId, static_cast<std::uint8_t>(entry->cardLv & 0xFF),
                                        entry->breakcount, entry->cardSkillState, charName);
    UI_CharacterInfomationMini::Inst()->Show(true);
}

ENGINE_METHODS(UI_TeamInfo, B_Left, B_Right, B_ClostTeamInfo, B_Card)
