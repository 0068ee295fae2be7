/*
 * Runs the exploration screen's bars, buttons and two sliding panels. OnLoadComplete binds the
 * widgets and leaves the screen locked; UpdateUI then redraws from the role data, the stage calls
 * and the board state, and OnRoleChange picks how much to redraw for a changed field. The buttons
 * that open something call Lock first. The two sliding panels unlock when their closing slide has
 * ended, and the exit question unlocks when it is cancelled.
 */
#include "ui/explore/UI_Explore.h"

#include "app/StageCalls.h"
#include "data/GData.h"
#include "engine/scene/World.h"
#include "engine/text/Format.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TweenComponents.h"
#include "packet/PacketData.h"
#include "rules/AdvBoardState.h"
#include "rules/GFunction.h"
#include "rules/texts/StageTexts.h"
#include "ui/common/UI_Menu.h"
#include "ui/explore/UI_ItemGear.h"
#include "ui/explore/UI_StageInfo.h"
#include "ui/explore/UI_TeamChange.h"
#include "ui/frame/GUIUpdate.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/kit/WidgetFind.h"
#include "ui/kit/WidgetSet.h"

#include <string>

namespace UI_Explore_cpp {

// Colour of a stock's number while it is above the maximum, such as 120 of 100.
constexpr engine::Color kOverMax{0.0f, 1.0f, 0.0f, 1.0f};

std::u16string Num(std::int64_t v) { return engine::text::format(u"{0}", v); }

// The buff list's text: one line per buff with turns left; the panel's own "none" text when there are none.
std::u16string BuffLines(const std::vector<TStageBuff>& list) {
    std::u16string text;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].mNowTurn == 0) continue;
        text += GFunction::GetStageBuffIntroStr(static_cast<std::uint16_t>(list[i].mBuffSkillID), list[i].mNowTurn);
        if (i + 1 < list.size()) text += u"\n";
    }
    // Covers an empty list as well as one whose buffs have all run out of turns.
    return text.empty() ? GFunction::GetCommStr(StageTexts::NoBuff) : text;
}

}  // namespace UI_Explore_cpp

// Both limits belong to the lower band: a fill exactly at RES_RUNOUT still counts as running out.
// The lower limit has to be tested first, as its fills would pass the second test too.
engine::Color UI_Explore::ResBand(float fill) {
    if (fill <= RES_RUNOUT) return GConst::CLR_RUNOUT;
    if (fill <= RES_INUSE) return GConst::CLR_INUSE;
    return GConst::CLR_RESFULL;
}

// Builds the widget names from the resource name: "Food" finds L_Food, L_FoodMax and, under
// BarFood, Bar and ImgFlash. The flash sprite and its tween are two components of that one
// ImgFlash object.
void UI_Explore::TResGauge::bind(const engine::SceneObject* group, const char* res) {
    const std::string name(res);
    lblNow = engine::Ref<engine::Label>(FindUnder<engine::Label>(group, "L_" + name));
    lblMax = engine::Ref<engine::Label>(FindUnder<engine::Label>(group, "L_" + name + "Max"));
    engine::SceneObject* barGroup = FindUnder(group, "Bar" + name);
    bar = engine::Ref<engine::Sprite>(FindUnder<engine::Sprite>(barGroup, "Bar"));
    flash = engine::Ref<engine::Sprite>(FindUnder<engine::Sprite>(barGroup, "ImgFlash"));
    flashTween = engine::Ref<engine::TweenAlpha>(FindUnder<engine::TweenAlpha>(barGroup, "ImgFlash"));
}

// Writes the numbers and the fill at each call, but touches the flash only when the colour band
// changes.
void UI_Explore::TResGauge::Set(std::int32_t now, std::int32_t max, const engine::Color& normal) {
    if (engine::Label* l = lblNow.get()) {
        l->setText(UI_Explore_cpp::Num(now));
        l->setColor(now > max ? UI_Explore_cpp::kOverMax : normal);
    }
    if (engine::Label* l = lblMax.get()) l->setText(u"/" + UI_Explore_cpp::Num(max));
    // A board without a maximum has nothing to fill.
    const float fill = max > 0 ? static_cast<float>(now) / static_cast<float>(max) : 0.0f;
    // The bar's colour tells which band was drawn last, so without a bar the flash is left alone
    // too.
    engine::Sprite* b = bar.get();
    if (!b) return;
    b->setFillAmount(fill);
    const engine::Color band = ResBand(fill);
    // A steady band keeps its flash running as it is.
    if (b->color() == band) return;
    // This is the only record of the current band. Recolouring the bar elsewhere would make the
    // next Set take it for a band change and set the flash up again.
    b->setColor(band);
    engine::Sprite* f = flash.get();
    engine::TweenAlpha* tween = flashTween.get();
    if (band == GConst::CLR_RESFULL) {
        // Made transparent as well as stopped, or the flash could stay half lit where the tween
        // left it.
        if (f) f->setAlpha(0.0f);
        if (tween) tween->setEnabled(false);
        return;
    }
    if (f) {
        // Colour before alpha, since the band colour has an alpha of its own that could otherwise
        // undo the 0.
        f->setColor(band);
        f->setAlpha(0.0f);
    }
    if (tween) {
        // Only the two lower bands get here; each flashes at its own speed.
        tween->duration = band == GConst::CLR_RUNOUT ? kFlashRunOutSecs : kFlashInUseSecs;
        tween->setEnabled(true);
    }
}

void UI_Explore::TSlidePanel::bind(engine::SceneObject* panel) {
    obj = engine::Ref<engine::SceneObject>(panel);
    tween = engine::Ref<engine::TweenPosition>(ComponentOf<engine::TweenPosition>(panel));
}

void UI_Explore::TSlidePanel::Open() {
    kit::SetShown(obj.get(), true);
    if (engine::TweenPosition* t = tween.get()) {
        // Drops the callback of an earlier Close. If the panel is opened again while still sliding
        // out, that callback would otherwise hide it and run its action at the end of this opening
        // slide.
        t->setOnFinished([] {});
        t->playForward();
    }
}

// Slides the panel out, hides it and then runs `ended`. Without a tween both happen at once, so a
// caller that unlocks in `ended` is never left locked.
void UI_Explore::TSlidePanel::Close(std::function<void()> ended) {
    engine::TweenPosition* t = tween.get();
    if (!t) {
        kit::SetShown(obj.get(), false);
        if (ended) ended();
        return;
    }
    // Set before the tween starts, so it is in place whenever the slide finishes. It holds its own
    // Ref to the panel and not a pointer to this struct.
    t->setOnFinished([o = obj, ended = std::move(ended)] {
        kit::SetShown(o.get(), false);
        if (ended) ended();
    });
    t->playReverse();
}

void UI_Explore::OnLoadComplete() {
    engine::SceneObject* food = FindInLayout("G_Food");
    engine::SceneObject* water = FindInLayout("G_Water");
    mFood.bind(food, "Food");
    mWater.bind(water, "Water");
    // Read before the first Set can recolour the label. This one colour serves as the normal
    // colour of both the food and the water number.
    if (engine::Label* l = mFood.lblNow.get()) ORICOLOR = l->color();
    mLblCoin = FindInLayout<engine::Label>("G_Coin/L_Coin");
    mLblMoney = FindInLayout<engine::Label>("G_Money/L_Money");
    mLblLv = FindInLayout<engine::Label>("G_PlayerExp/L_PlayerLv");
    mLblExpP = FindInLayout<engine::Label>("G_PlayerExp/L_PlayerExpP");
    mExpBar = FindInLayout<engine::Sprite>("G_PlayerExp/S_ExpBar");
    mLblAP = FindInLayout<engine::Label>("G_AP/L_AP");
    mLblAPMax = FindInLayout<engine::Label>("G_AP/L_APMax");
    mAPBar = FindInLayout<engine::Sprite>("G_AP/S_APBar");
    mLblAPCD = FindInLayout<engine::Label>("G_AP/L_APCD");
    mLblStageName = FindInLayout<engine::Label>("L_StageName");
    mStageNameScale = FindInLayout<engine::TweenScale>("L_StageName");
    mStageNameAlpha = FindInLayout<engine::TweenAlpha>("L_StageName");
    mScreenLock = FindInLayout("ScreenLock");
    mLblItemNum = FindInLayout<engine::Label>("B_ItemBox/L_ItemNum");
    mLblBuffList = FindInLayout<engine::Label>("G_Buff/P_Buff/Buff/L_BuffList");
    mLblDeBuffList = FindInLayout<engine::Label>("G_Buff/P_Buff/DeBuff/L_DeBuffList");
    mBuffPanel.bind(FindInLayout("G_Buff"));
    mItemBox.bind(FindInLayout("G_ItemBox"));

    // The item box's cells are copies of the first, laid out on the distances its two neighbours show.
    engine::SceneObject* first = FindInLayout("G_ItemBox/P_ItemBox/G_Items1");
    engine::SceneObject* right = FindInLayout("G_ItemBox/P_ItemBox/G_Items2");
    engine::SceneObject* below = FindInLayout("G_ItemBox/P_ItemBox/G_Items3");
    mItemTemplate = engine::Ref<engine::SceneObject>(first);
    if (first) {
        // The layout's three sample cells give the grid: with the first at x -200 and its right
        // neighbour at -80 the column step is 120; with the first at y 100 and the one below at 0
        // the row step is -100. A missing neighbour leaves its step unchanged.
        const engine::Vec3 at = first->transform().localPosition();
        cItemStartPos = {at.x, at.y};
        if (right) cItemGap.x = right->transform().localPosition().x - at.x;
        if (below) cItemGap.y = below->transform().localPosition().y - at.y;
        // The samples stay hidden for good; BtnItemBoxClick activates its copies one by one.
        kit::SetShown(first, false);
    }
    kit::SetShown(right, false);
    kit::SetShown(below, false);

    BindClick(FindInLayout("G_MenuBtn/B_Exit"), &UI_Explore::BtnExitClick);
    BindClick(FindInLayout("G_MenuBtn/B_Party"), &UI_Explore::BtnPartyClick);
    BindClick(FindInLayout("G_MenuBtn/B_Gear"), &UI_Explore::BtnGearClick);
    BindClick(FindInLayout("G_MenuBtn/B_Info"), &UI_Explore::BtnInfoClick);
    BindClick(FindInLayout("G_MenuBtn/B_Menu"), &UI_Explore::BtnMenuClick);
    BindClick(FindInLayout("B_Buff"), &UI_Explore::BtnBuffClick);
    BindClick(FindInLayout("G_Buff/B_CloseBuff"), &UI_Explore::BtnCloseBuffClick);
    BindClick(FindInLayout("B_ItemBox"), &UI_Explore::BtnItemBoxClick);
    BindClick(FindInLayout("G_ItemBox/B_CloseItemBox"), &UI_Explore::BtnCloseItemBoxClick);
    BindEvents();
    // The screen starts locked and takes no part in unlocking itself here; an UnLock call has to
    // follow.
    Lock();
}

void UI_Explore::OnShow(bool isShow) {
    if (isShow) UpdateUI();
}

// The countdown text is asked for every frame, while SetText passes it to the label only when it
// differs.
void UI_Explore::update() {
    if (!IsLoaded()) return;
    SetText(mLblAPCD, GFunction::GetPlayerApTime());
}

void UI_Explore::SetText(const engine::Ref<engine::Label>& label, std::u16string text) {
    engine::Label* l = label.get();
    if (l && l->text() != text) l->setText(std::move(text));
}

// A flag and not a counter: after two Lock calls a single UnLock frees the screen.
void UI_Explore::Lock() {
    mIsLocked = true;
    kit::SetShown(mScreenLock.get(), true);
}

void UI_Explore::UnLock() {
    mIsLocked = false;
    kit::SetShown(mScreenLock.get(), false);
}

void UI_Explore::UpdateUI() {
    // A call refused here is not remembered, but nothing is lost, because the next accepted one
    // reads all values afresh.
    if (!mEnableUpdate || !IsLoaded()) return;
    mFood.Set(StageCalls::AdvResNow(EResKind::Food), StageCalls::AdvResMax(EResKind::Food), ORICOLOR);
    mWater.Set(StageCalls::AdvResNow(EResKind::Water), StageCalls::AdvResMax(EResKind::Water), ORICOLOR);
    const TRoleData& role = GData::mRoleData;
    SetText(mLblCoin, UI_Explore_cpp::Num(role.gameCoin));
    SetText(mLblMoney, UI_Explore_cpp::Num(role.realMoney()));
    SetText(mLblLv, UI_Explore_cpp::Num(role.roleLV));
    SetText(mLblExpP, GFunction::GetRoleExpPercentStr());
    SetText(mLblStageName, GFunction::GetStageName(StageCalls::StageID()));
    if (engine::Sprite* bar = mExpBar.get()) bar->setFillAmount(GFunction::GetRoleExpPercentage());
    SetText(mLblItemNum, UI_Explore_cpp::Num(static_cast<std::int64_t>(AdvBoardState::mItemGotList.size())));
    SetText(mLblAPMax, u"/" + UI_Explore_cpp::Num(role.maxAct));
    UpdateAP();
}

// Kept apart from UpdateUI so that a change of the action points alone redraws just their number
// and bar. The maximum's label is written by UpdateUI.
void UI_Explore::UpdateAP() {
    const TRoleData& role = GData::mRoleData;
    SetText(mLblAP, UI_Explore_cpp::Num(role.nowAct));
    // A maximum of 0 gives an empty bar instead of a division by zero.
    if (engine::Sprite* bar = mAPBar.get())
        bar->setFillAmount(role.maxAct > 0 ? static_cast<float>(role.nowAct) / static_cast<float>(role.maxAct) : 0.0f);
}

void UI_Explore::PlayStageNameTween() {
    if (engine::TweenScale* t = mStageNameScale.get()) {
        // A tween that has already played stands at its end, so it is rewound before it can play
        // again.
        t->resetToBeginning();
        t->playForward();
    }
    if (engine::TweenAlpha* t = mStageNameAlpha.get()) {
        t->resetToBeginning();
        t->playForward();
    }
}

// The first callback is the confirmation, the second the cancel. Both look the screen up again,
// since it may be gone by the time the player answers.
void UI_Explore::BtnExitClick(engine::SceneObject*) {
    Lock();
    UI_MsgBox::Inst()->ShowTwoBtnMsg(
        StageTexts::ExitAsk,
        [](const std::vector<std::int32_t>&) {
            if (UI_Explore::IsExist()) UI_Explore::Inst()->SureExitStage();
        },
        [](const std::vector<std::int32_t>&) {
            if (UI_Explore::IsExist()) UI_Explore::Inst()->CancelExitStage();
        },
        true, {});
}

// The lock taken by BtnExitClick stays on while the request is under way; only the cancel path
// releases it.
void UI_Explore::SureExitStage() {
    PacketData request;
    GFunction::SendAndWait(request, 7, 8);
}

void UI_Explore::CancelExitStage() { UnLock(); }

// The lock outlasts this handler, as it does for the gear, info and menu buttons.
void UI_Explore::BtnPartyClick(engine::SceneObject*) {
    Lock();
    UI_TeamChange::Inst()->OpenUI(0, -1);
}

void UI_Explore::BtnGearClick(engine::SceneObject*) {
    Lock();
    UI_ItemGear::Inst()->Show(true);
}

void UI_Explore::BtnInfoClick(engine::SceneObject*) {
    Lock();
    UI_StageInfo::OpenStageInfo(StageCalls::StageID());
}

void UI_Explore::BtnMenuClick(engine::SceneObject*) {
    Lock();
    UI_Menu::Inst()->OpenMenu(1);
}

void UI_Explore::BtnBuffClick(engine::SceneObject*) {
    Lock();
    // Called ahead of the two texts, so that they are built from the lists as it leaves them.
    StageCalls::AdvRefreshBuff();
    SetText(mLblBuffList, UI_Explore_cpp::BuffLines(AdvBoardState::mBuffList));
    SetText(mLblDeBuffList, UI_Explore_cpp::BuffLines(AdvBoardState::mDebuffList));
    mBuffPanel.Open();
}

void UI_Explore::BtnCloseBuffClick(engine::SceneObject*) {
    // Unlocks only after the panel has slid out, so the board takes no input during the slide. The
    // Ref covers a screen destroyed before then.
    mBuffPanel.Close([self = engine::Ref<UI_Explore>(this)] {
        if (UI_Explore* view = self.get()) view->UnLock();
    });
}

void UI_Explore::BtnItemBoxClick(engine::SceneObject*) {
    Lock();
    engine::SceneObject* tmpl = mItemTemplate.get();
    const std::vector<TStageGotReward>& got = AdvBoardState::mItemGotList;
    const auto count = static_cast<std::int32_t>(got.size());
    // Only what was picked up since the last opening gets a cell.
    for (std::int32_t i = mItemShowedNum; tmpl && tmpl->parent() && i < count; ++i) {
        engine::SceneObject* cell = engine::scene::instantiate(*tmpl, tmpl->parent(), false);
        // Index 0 becomes "G_Items1_got"; the suffix keeps a copy's name apart from the sample
        // with the same number.
        cell->setName("G_Items" + std::to_string(i + 1) + "_got");
        // The remainder gives the column and the quotient the row: if a line held 5 cells, index 7
        // would stand in column 2 of row 1, both counted from 0.
        const float x = cItemStartPos.x + cItemGap.x * static_cast<float>(i % ITEM_BOX_LINE_MAX);
        const float y = cItemStartPos.y + cItemGap.y * static_cast<float>(i / ITEM_BOX_LINE_MAX);
        cell->transform().setLocalPosition({x, y, 0.0f});
        cell->transform().setLocalScale({1.0f, 1.0f, 1.0f});
        GFunction::SetReward(cell, got[static_cast<std::size_t>(i)].itemReward, false, false, false, false, false);
        // The template is hidden, so the copy is switched on explicitly, once it is placed and
        // filled.
        cell->setActive(true);
    }
    // Without a template no cell was made, so the count stays and those rewards are still due at a
    // later opening.
    if (tmpl) mItemShowedNum = count;
    mItemBox.Open();
}

void UI_Explore::BtnCloseItemBoxClick(engine::SceneObject*) {
    // The cells are kept when the box closes, which is why the next opening adds only the newer
    // ones.
    mItemBox.Close([self = engine::Ref<UI_Explore>(this)] {
        if (UI_Explore* view = self.get()) view->UnLock();
    });
}

ENGINE_METHODS(UI_Explore, BtnExitClick, BtnPartyClick, BtnGearClick, BtnInfoClick, BtnMenuClick, BtnBuffClick,
               BtnCloseBuffClick, BtnItemBoxClick, BtnCloseItemBoxClick, BtnChanceEvtOkClick, BtnSelBuff1Click,
               BtnSelBuff2Click, BtnSelBuffOkClick, BtnSelEvtClick)

void UI_Explore::OnRoleChange(const TRoleChange& change) {
    // Sorts the fields by how much they affect: action points need only their own number and bar,
    // while experience, level and currencies redraw the whole set. Other fields are ignored.
    switch (change.field) {
        case ERoleField::NowAct:
        case ERoleField::ActRecTime:
            // BarsTake can turn a change down; the bars then keep what they show.
            if (GUIUpdate::BarsTake(change)) UpdateAP();
            return;
        case ERoleField::RoleExp:
        case ERoleField::RoleLV:
        case ERoleField::Coin:
        case ERoleField::Crystals:
            if (GUIUpdate::BarsTake(change)) UpdateUI();
            return;
        default: return;
    }
}
