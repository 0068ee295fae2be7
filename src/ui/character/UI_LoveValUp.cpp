/*
 * Steps through a list of affection level-ups, one entry at a time. OpenUI stores the list and the
 * end action and shows the page; OnShow sorts the list and ShowUI fills the texts and starts
 * SetCharPic, which brings in the figure or picture. Taps and the stage driver both end in
 * Advance, which is blocked by IsCharLoading until SetCharPic finishes. After the last entry
 * Advance runs the end action and closes the page.
 */
#include "ui/character/UI_LoveValUp.h"

#include "app/SceneObjectUtil.h"
#include "app/StageCalls.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/text/Format.h"
#include "engine/text/Utf.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/TextureWidget.h"
#include "live2d/L2DModel.h"
#include "live2d/L2DRender.h"
#include "present/AudioSys.h"
#include "res/GTextureSys.h"
#include "rules/GFunction.h"
#include "rules/texts/CharacterTexts.h"
#include "ui/kit/FigureLoad.h"
#include "ui/kit/WidgetFind.h"
#include "ui/kit/WidgetSet.h"

#include <algorithm>
#include <utility>

namespace UI_LoveValUp_cpp {

constexpr const char* kSender = "UI_LoveValUp";
constexpr std::int32_t kLoveUpSound = 104;

}  // namespace UI_LoveValUp_cpp

// The list and the end action must be in place before Show(true), because OnShow builds the first
// entry from them. mLastShowList keeps the caller's order, while mShowList is sorted later.
void UI_LoveValUp::OpenUI(const std::vector<TKizunaShow>& showList, std::function<void()> endAction) {
    mLastShowList = showList;
    ++mOpenCount;
    engine::logf(engine::LogLevel::Info, UI_LoveValUp_cpp::kSender, "{} affection levels", showList.size());
    UI_LoveValUp* self = Inst();
    self->mShowIdx = 0;
    self->mShowList = showList;
    self->mEndAction = std::move(endAction);
    self->Show(true);
}

L2DModel* UI_LoveValUp::Figure() const { return mL2DModel.get(); }

// Fetches the widgets that the later steps fill; the effect stays hidden until SetCharPic has a
// character to show it with.
void UI_LoveValUp::OnLoadComplete() {
    engine::SceneObject* root = LayoutRoot();
    if (engine::SceneObject* cam = FindUnder(root, "Live2DCamera")) mL2DRender = cam->getOrAddComponent<L2DRender>();
    mLive2DRoot = FindUnder(root, "Live2DRoot");
    engine::SceneObject* objCamera = FindUnder(root, "ObjCamera");
    mTopObj = FindUnder(objCamera, "Top");
    mTopName = FindUnder<engine::Label>(mTopObj.get(), "L_Title");
    mTopStory = FindUnder<engine::Label>(mTopObj.get(), "L_Story");
    mDownObj = FindUnder(objCamera, "Down");
    mDownName = FindUnder<engine::Label>(mDownObj.get(), "L_Text");
    mDownRewardObj = FindUnder(mDownObj.get(), "RewardObj");
    mEffectObj = FindUnder(root, "EF_LoveUp");
    kit::SetShown(mEffectObj, false);
    mCharTexture = FindUnder<engine::TextureWidget>(root, "MainTexture");
    AddBtnEvent(FindUnder(root, "Mask"), "ClickedBack", 0);
}

void UI_LoveValUp::OnShow(bool isShow) {
    if (isShow) InitUI();
}

void UI_LoveValUp::InitUI() {
    // Sorts by order first, then by value within one order: (2,10), (1,50), (1,20) becomes (1,20),
    // (1,50), (2,10). Full ties keep the caller's order.
    std::stable_sort(mShowList.begin(), mShowList.end(), [](const TKizunaShow& a, const TKizunaShow& b) {
        return a.order != b.order ? a.order < b.order : a.kizunaVal < b.kizunaVal;
    });
    mShowIdx = 0;
    ShowUI();
}

void UI_LoveValUp::ShowUI() {
    // Reached with an empty list. During a stage round ClickedBack does nothing, so the page then
    // waits for ClickNextStep to end it.
    if (mShowIdx >= static_cast<std::int32_t>(mShowList.size())) {
        ClickedBack();
        return;
    }
    const TKizunaShow entry = mShowList[static_cast<std::size_t>(mShowIdx)];
    const std::uint16_t npc = GFunction::GetBattleCharData(entry.charID).npcID;
    const std::u16string name = GFunction::GetCharName(entry.charID, false);
    const std::u16string story = GFunction::GetCharKizunaStoryName(npc, entry.kizunaVal);
    // Story and reward are independent: a level may bring either, both or neither, and the half
    // without content is hidden.
    kit::SetShown(mTopObj, !story.empty());
    if (!story.empty()) {
        if (engine::Label* l = mTopName.get())
            l->setText(engine::text::format(GFunction::GetCommStr(CharacterTexts::BondStoryOpens), name));
        if (engine::Label* l = mTopStory.get()) l->setText(story);
    }
    const TCommItemData reward = GFunction::GetCharKizunaReward(npc, entry.kizunaVal);
    kit::SetShown(mDownObj, reward.itemKind != 0);
    if (reward.itemKind != 0) {
        if (engine::Label* l = mDownName.get())
            l->setText(engine::text::format(GFunction::GetCommStr(CharacterTexts::BondRewardGot), name));
        if (mDownRewardObj) GFunction::SetReward(mDownRewardObj.get(), reward, true, false, false, false, false);
    }
    FrameTaskManager::StartFrameTaskEx(SetCharPic(engine::Ref<UI_LoveValUp>(this), entry.charID), {}, this);
}

// Destroys the figure's whole scene object, not just its component, and forgets the id so that the
// character is loaded anew next time.
void UI_LoveValUp::DestroyFigure() {
    if (L2DModel* m = mL2DModel.get()) engine::scene::destroy(&m->object());
    mL2DModel = {};
    mL2DCharID = 0;
}

FrameTask UI_LoveValUp::SetCharPic(engine::Ref<UI_LoveValUp> self, std::uint16_t charID) {
    IsCharLoading = true;
    auto showTex = [this](bool on) {
        if (engine::TextureWidget* t = mCharTexture.get()) t->object().setActive(on);
    };
    if (GFunction::ChkCharacterLive2D(charID)) {
        showTex(false);
        // Consecutive entries of one character reuse the figure. The id alone is not enough: after
        // a load that gave no figure the id is set but mL2DModel is empty, and the load is tried
        // again.
        if (!(mL2DCharID == charID && mL2DModel)) {
            DestroyFigure();
            mL2DCharID = charID;
            bool isFigure = false;
            engine::Ref<L2DModel> figure;
            for (FrameTask t =
                     FigureLoad::LoadFigureKeepingScale(self, charID, mLive2DRoot, mL2DRender, isFigure, figure);
                 t.MoveNext();)
                co_yield t.TakeYielded();
            // The page may have been destroyed while the load yielded; no member may be touched
            // before this check.
            if (!self) co_return;
            if (isFigure) ++mFigureLoads;
            if (figure) mL2DModel = figure;
        }
    } else {
        DestroyFigure();
        if (mTexCharID != charID || !mCharTexture || !mCharTexture->object().activeSelf()) {
            mTexCharID = charID;
            showTex(true);
            if (mCharTexture) {
                FrameTask pic = GTextureSys::SetCharPic(mCharTexture.get(),
                                                        engine::text::toUtf8(GFunction::GetBigAttackPicture(charID)));
                co_yield std::move(pic);
            }
        }
    }
    if (!self) co_return;
    // Switching off and then on activates the effect afresh for an entry that follows another,
    // where it is still on.
    kit::SetShown(mEffectObj, false);
    kit::SetShown(mEffectObj, true);
    AudioSys::Inst()->PlaySound(UI_LoveValUp_cpp::kLoveUpSound);
    IsCharLoading = false;
}

void UI_LoveValUp::ClickedBack() {
    if (StageCalls::IsNowStageRound()) return;
    Advance();
}

void UI_LoveValUp::ClickNextStep() { Advance(); }

void UI_LoveValUp::Advance() {
    if (IsCharLoading) return;
    // With three entries, indexes 0 and 1 move on and 2 falls through to the end. The size is cast
    // to signed first, so an empty list gives -1 and ends at once.
    if (mShowIdx < static_cast<std::int32_t>(mShowList.size()) - 1) {
        ++mShowIdx;
        ShowUI();
        return;
    }
    // The end action may open the next screen (or this pop-up again): it runs from a copy.
    const std::function<void()> end = std::move(mEndAction);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly and cannot
    // run twice.
    mEndAction = nullptr;
    if (end) end();
    CloseAndDestroy();
}

ENGINE_METHODS(UI_LoveValUp, ClickedBack)
