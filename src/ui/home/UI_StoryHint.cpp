/*
 * Opening copies the store's pending hints into a static queue, and showing the pop-up takes the
 * first one from its front. After that, each tap on the mask takes one more, until a tap that
 * finds the queue empty runs the caller's callback and destroys the pop-up. With two hints, the
 * first tap shows the second hint and the second tap closes.
 */
#include "ui/home/UI_StoryHint.h"

#include "data/GData.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "res/GTextureSys.h"
#include "rules/GFunction.h"

void UI_StoryHint::Value_OpenMsg(std::function<void()> backFunction) {
    ++mOpenCount;
    mLastHintCount = GData::mStageUnlockHintList.size();
    UI_StoryHint* hint = Inst();
    hint->mBackFunction = std::move(backFunction);
    MsgA.clear();
    MsgA.insert(MsgA.end(), GData::mStageUnlockHintList.begin(), GData::mStageUnlockHintList.end());
    // The queue has to be filled before this, because OnShow takes its first message from it and
    // would close the pop-up on an empty one.
    hint->Show(true);
    GData::mStageUnlockHintList.clear();
}

void UI_StoryHint::OnLoadComplete() {
    engine::SceneObject* card = FindInLayout("StoryHint/CardObject");
    mStory_CharHeadBox.RootObject = card;
    if (card) {
        mStory_CharHeadBox.CharHeadTexture = FindInLayout<engine::TextureWidget>("StoryHint/CardObject/MainPicture");
        mStory_CharHeadBox.RarityFrame = FindInLayout<engine::Sprite>("StoryHint/CardObject/RaritySprite");
    }
    mStory_Content = FindInLayout<engine::Label>("StoryHint/InfoText");
    mTouchMask = FindInLayout("TouchMask");
    AddBtnEvent(mTouchMask.get(), "TouchMaskClick", 0);
}

void UI_StoryHint::OnShow(bool isShow) {
    if (isShow) OpenStoryMsg(1);
}

// mTouchKind is 0 until a message has been printed, and OpenStoryMsg ignores that kind, so a tap
// before then does nothing.
void UI_StoryHint::TouchMaskClick() { OpenStoryMsg(mTouchKind); }

void UI_StoryHint::OpenStoryMsg(std::uint8_t MsgKind) {
    if (MsgKind != 1) return;
    if (MsgA.empty()) {
        // Moved out and cleared first, so a further tap cannot run the callback a second time.
        std::function<void()> back = std::move(mBackFunction);
        mBackFunction = nullptr;
        if (back) back();
        CloseAndDestroy();
        return;
    }
    const StoryHintContent first = MsgA.front();
    PrintStoryMsg(mStory_CharHeadBox, first.charId, first.content);
    MsgA.erase(MsgA.begin());
    // The mask's tap shows the next message of the same kind.
    mTouchKind = MsgKind;
}

void UI_StoryHint::PrintStoryMsg(const CharHead& rootObject, std::uint16_t CharId, const std::u16string& Content) {
    if (rootObject.CharHeadTexture) GTextureSys::SetCharHeadTexEX(rootObject.CharHeadTexture.get(), CharId);
    if (rootObject.RarityFrame) rootObject.RarityFrame->setSpriteName(GFunction::GetCharacterRarityPic(CharId));
    if (mStory_Content) mStory_Content->setText(Content);
}

ENGINE_METHODS(UI_StoryHint, TouchMaskClick)
