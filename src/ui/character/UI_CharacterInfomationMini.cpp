/*
 * Runs a pop-up that shows one card's data across four pages, with a figure beside three of them
 * and a battle model on the skill page. Callers first store the card in class-wide data through a
 * SetData form, and OnShow then reads that data, so it must be in place before the panel is shown.
 * Layout widgets are looked up once in OnLoadComplete, where the missing stars and skill rows are
 * cloned from templates. OnShow fills every page in one go, after which SetPage only switches what
 * is visible. Hiding releases the figure and the preview, and the close callback runs once, from
 * the close button or from onDestroy.
 */
#include "ui/character/UI_CharacterInfomationMini.h"

#include "app/SceneObjectUtil.h"
#include "data/TSocialReplies.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/text/Format.h"
#include "engine/widgets/EventTrigger.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollView.h"
#include "res/RMS.h"
#include "rules/GFunction.h"
#include "rules/texts/CharacterTexts.h"
#include "rules/texts/GachaTexts.h"
#include "ui/character/CharacterInfoParts.h"
#include "ui/kit/WidgetFind.h"
#include "ui/kit/WidgetSet.h"

#include <cmath>
#include <utility>

namespace UI_CharacterInfomationMini_cpp {

// Sender name on this panel's log lines, also handed to the shared stat-page code for its rank
// message.
constexpr const char* kSender = "UI_CharacterInfomationMini";
// Vertical gap, in local layout units, between the introduction text, the dividing line and the
// two credits.
constexpr float kIntroGap = 18.0f;

std::u16string Num(std::int64_t v) { return engine::text::format(u"{0}", v); }

// Makes a sibling of the template under the same parent, then sets the template's local scale and
// position again on the copy. A null template gives null, so a widget absent from the layout
// leaves an empty reference in the cloned row instead of stopping the bind.
engine::SceneObject* Clone(engine::SceneObject* tmpl) {
    if (!tmpl) return nullptr;
    engine::Transform* parent = tmpl->transform().parent();
    engine::SceneObject* copy = engine::scene::instantiate(*tmpl, parent ? &parent->object() : nullptr);
    copy->transform().setLocalScale(tmpl->transform().localScale());
    copy->transform().setLocalPosition(tmpl->transform().localPosition());
    return copy;
}

using CharacterInfoParts::HeightOf;
using CharacterInfoParts::Place;

// The labels only the small panel fills, beside the stat labels both character pages have.
constexpr auto kOwnLabelPaths =
    std::to_array<const char*>({"Info_Introduction/SlidePanel/L_Text1", "Info_Introduction/SlidePanel/L_Designer",
                                "Info_Introduction/SlidePanel/L_Cv"});

// The class-wide data outlives the panel, not the engine: a new engine starts on the first page with no card.
void ResetClassData() {
    using C = UI_CharacterInfomationMini;
    C::mOnCloseCallback = nullptr;
    C::mLastPage = C::EInfoPage::File;
    C::mData = TCharacterData{};
    C::isVirtualData = false;
    C::mVirtualCard = TVirtualCardGear{};
    C::mCard = TMiniShownCard{};
}

// The comma expression registers the hook during static initialisation and yields true. The
// constant exists only for that side effect, which is why nothing reads it.
[[maybe_unused]] const bool kResetHooked = (engine::addResetHook(&ResetClassData), true);

}  // namespace UI_CharacterInfomationMini_cpp

// ---- class-wide entry points ----

void UI_CharacterInfomationMini::SetData(TCharacterData iData, std::function<void()> onCloseCallback) {
    // Works on a copy, so the panel does not share the caller's record. The virtual card's gear is
    // left as it was, because clearing isVirtualData is enough to have it ignored.
    mData = iData.Copy();
    isVirtualData = false;
    mOnCloseCallback = std::move(onCloseCallback);
}

// Builds a stand-alone record from card id, level and rank, for a card that has no character
// record to pass in. This form takes no close callback and leaves mOnCloseCallback untouched.
void UI_CharacterInfomationMini::SetData(std::uint16_t cardId, std::uint8_t level, std::uint8_t rank,
                                         std::uint8_t charSkillState, std::u16string name) {
    // The name is copied here and moved only further down, so this line has to stay ahead of the
    // move.
    mCard = TMiniShownCard{cardId, level, rank, charSkillState, name};
    mData = GFunction::GenerateVirtualCharacterData(cardId, level, 0, rank);
    // Starts from empty gear, so nothing of an earlier virtual card shows through; only the name
    // and skill state are then filled in.
    mVirtualCard = TVirtualCardGear{};
    mVirtualCard.mVirtualDataName = std::move(name);
    mVirtualCard.mCharSkillState = charSkillState;
    isVirtualData = true;
}

void UI_CharacterInfomationMini::SetData(std::uint16_t cardId, std::uint8_t level, std::uint8_t rank,
                                         std::uint8_t charSkillState, TWeaponData weapon, TArmorData head,
                                         TArmorData body, TArmorData pants, TArmorData hand, TArmorData acc,
                                         bool hasPotentialData, TPotentialInfo potentialData, std::u16string name) {
    // The short form must run first: it sets mCard, mData and isVirtualData but also resets
    // mVirtualCard, which would wipe the full gear if it were stored before this call. The name is
    // passed by copy here because the next statement moves it.
    SetData(cardId, level, rank, charSkillState, name);
    mVirtualCard = TVirtualCardGear::Of(charSkillState, weapon, head, body, pants, hand, acc, hasPotentialData,
                                        std::move(potentialData), std::move(name));
}

// The last page survives the panel, so an opener that wants to start on the file page calls this
// before showing.
void UI_CharacterInfomationMini::ResetPageState() { mLastPage = EInfoPage::File; }

void UI_CharacterInfomationMini::OpenOtherCard(const TOtherPlayerCard& card) {
    UI_CharacterInfomationMini* mini = Inst();
    // The page and the data are set before Show, because OnShow picks its page from mLastPage and
    // fills the labels from mData.
    ResetPageState();
    SetData(card.cardId, card.level, card.rank, card.charSkillState, card.name);
    mini->Show(true);
}

// ---- wiring ----

void UI_CharacterInfomationMini::OnLoadComplete() {
    // The close button and the four masks share one handler, so a press on any of them closes the
    // pop-up.
    for (const char* path : {"CloseButton", "MaskL", "MaskR", "MaskT", "MaskB"})
        AddBtnEvent(FindInLayout(path), "OnClickCloseBtn", 0);
    mFigure.bind(*this);
    // The order fixes the tab indices: 0 file, 1 skill, 2 introduction. SetPageDisplay selects
    // tabs by these numbers, so the two must change together.
    mTabs.bind(*this, LayoutRoot(), {"OnClickFileBtn", "OnClickSkillBtn", "OnClickIntroBtn"});
    mHeader.bind(*this);
    mFile.bind(*this);
    mSkill.bind(*this);
    // Set last, so Initialized() reports true only after every part has been bound.
    mInitailized = true;
}

void UI_CharacterInfomationMini::HeaderPanel::bind(UI_CharacterInfomationMini& screen) {
    mName = ComponentOf<engine::Label>(screen.FindInLayout("L_Name"));
    if (engine::SceneObject* tmpl = screen.FindInLayout("L_Name/S1")) {
        engine::SceneObject* parent = tmpl->transform().parent() ? &tmpl->transform().parent()->object() : nullptr;
        // Position and scale are read once from the template, and each star is offset from that
        // point. With a spacing of 38, star 0 lies exactly on the template and star 5 lies 190
        // units to its right.
        const engine::Vec3 at = tmpl->transform().localPosition();
        const engine::Vec3 scale = tmpl->transform().localScale();
        for (std::size_t k = 0; k < kStarCount; ++k) {
            engine::SceneObject* star = engine::scene::instantiate(*tmpl, parent);
            star->setName(std::to_string(k));
            star->transform().setLocalScale(scale);
            star->transform().setLocalPosition(at + engine::Vec3{kStarSpacing * static_cast<float>(k), 0.0f, 0.0f});
            mStarSpriteAy[k] = star->getComponent<engine::Sprite>();
        }
        // The template is only a pattern; left visible, it would show underneath star 0 whatever
        // SetRarityStar chose.
        tmpl->setActive(false);
    }
}

void UI_CharacterInfomationMini::FilePanel::bind(UI_CharacterInfomationMini& screen) {
    using namespace std::string_literals;
    mInfoRoot = screen.FindInLayout("Info_File");
    mClassSprite = screen.FindInLayout<engine::Sprite>("Info_File/S2");
    mBattleInfoObj = screen.FindInLayout("Info_File/FightInfo");
    // The fight details start hidden and are visible only while the button below is held: press
    // shows them, release hides them.
    SceneObjectUtil::SetGobjActive(mBattleInfoObj, false);
    if (engine::SceneObject* press = screen.FindInLayout("Info_File/S10")) {
        auto* trigger = press->getOrAddComponent<engine::EventTrigger>();
        trigger->onPress.set(engine::assets::Delegate(screen, "OnBattleInfoDown"));
        trigger->onRelease.set(engine::assets::Delegate(screen, "OnBattleInfoUp"));
    }
    // Layout names count from 1 and the array from 0, so S1 to S5 land in slots 0 to 4.
    for (std::size_t i = 0; i < kLimitBreakCount; ++i)
        mLimitBreakAy[i] = screen.FindInLayout<engine::Sprite>("Info_File/LvUp/S"s + std::to_string(i + 1));
    screen.AddBtnEvent(screen.FindInLayout("Info_File/B01"), "OnClickResistBtn", 0);

    mResistRoot = screen.FindInLayout("Info_Patience");
    screen.AddBtnEvent(screen.FindInLayout("Info_Patience/B01"), "OnClickResistBackBtn", 0);

    mIntroRoot = screen.FindInLayout("Info_Introduction");
    mIntroScrollView = screen.FindInLayout<engine::ScrollView>("Info_Introduction/SlidePanel");
    // Labels are later addressed by the same layout paths, so a path changed in the layout has to
    // change here and in SetCharInfo too.
    mLabels.bind(screen.LayoutRoot(), UI_CharacterInfomationMini_cpp::kOwnLabelPaths);
}

void UI_CharacterInfomationMini::SkillPanel::bind(UI_CharacterInfomationMini& screen) {
    mSkillRoot = screen.FindInLayout("Info_Skill");
    mSkillScrollView = screen.FindInLayout<engine::ScrollView>("Info_Skill/SlidePanel");
    // Row 0 is the layout's own set of widgets; rows 1 to 3 are clones of it. The clones lie on
    // top of row 0 until SetSkillInfo places them. The last row is kept for the fatal skill.
    TSkillRow first;
    first.name = screen.FindInLayout<engine::Label>("Info_Skill/SlidePanel/L_SkillName1");
    first.text = screen.FindInLayout<engine::Label>("Info_Skill/SlidePanel/L_Text1");
    first.typeBtn = screen.FindInLayout("Info_Skill/SlidePanel/B01");
    first.typeLabel = screen.FindInLayout<engine::Label>("Info_Skill/SlidePanel/B01/Label");
    first.typeSprite = screen.FindInLayout<engine::Sprite>("Info_Skill/SlidePanel/SpriteSkill");
    // Saved before anything is moved. SetSkillInfo repositions row 0 itself, so reading the start
    // from the widget at that point would make the list depend on the previous layout.
    if (engine::Label* name = first.name.get()) mSkillInfoStartPos = name->transform().localPosition();
    mSkillRows[0] = first;
    for (std::size_t r = 1; r < kSkillRowCount; ++r) {
        TSkillRow& row = mSkillRows[r];
        row.name = ComponentOf<engine::Label>(
            UI_CharacterInfomationMini_cpp::Clone(first.name ? &first.name->object() : nullptr));
        row.text = ComponentOf<engine::Label>(
            UI_CharacterInfomationMini_cpp::Clone(first.text ? &first.text->object() : nullptr));
        // The caption is a child of the button and is cloned along with it, so it is looked up
        // under the new button rather than cloned on its own.
        engine::SceneObject* btn = UI_CharacterInfomationMini_cpp::Clone(first.typeBtn.get());
        row.typeBtn = btn;
        row.typeLabel = FindUnder<engine::Label>(btn, "Label");
        row.typeSprite = ComponentOf<engine::Sprite>(
            UI_CharacterInfomationMini_cpp::Clone(first.typeSprite ? &first.typeSprite->object() : nullptr));
    }
    for (const TSkillRow& row : mSkillRows) screen.AddBtnEvent(row.typeBtn.get(), "OnClickSkillPreviewBtn", 0);

    // Passive rows have no button and no type picture: those two references stay empty, and the
    // caption is a plain label that must be cloned, placed and shown separately.
    TSkillRow passive;
    passive.name = screen.FindInLayout<engine::Label>("Info_Skill/SlidePanel/L_SkillName2");
    passive.text = screen.FindInLayout<engine::Label>("Info_Skill/SlidePanel/L_Text2");
    passive.typeLabel = screen.FindInLayout<engine::Label>("Info_Skill/SlidePanel/L_LeaderSkill");
    mPassiveRows[0] = passive;
    for (std::size_t r = 1; r < kPassiveRowCount; ++r) {
        TSkillRow& row = mPassiveRows[r];
        row.name = ComponentOf<engine::Label>(
            UI_CharacterInfomationMini_cpp::Clone(passive.name ? &passive.name->object() : nullptr));
        row.text = ComponentOf<engine::Label>(
            UI_CharacterInfomationMini_cpp::Clone(passive.text ? &passive.text->object() : nullptr));
        row.typeLabel = ComponentOf<engine::Label>(
            UI_CharacterInfomationMini_cpp::Clone(passive.typeLabel ? &passive.typeLabel->object() : nullptr));
    }

    mPreview.bind(screen.LayoutRoot());
}

void UI_CharacterInfomationMini::onDestroy() {
    // The opener hears of the end once, whether the panel was closed or went with its scene.
    if (mOnCloseCallback) {
        // The callback is moved out and the member cleared before the call. A moved-from
        // std::function has no guaranteed state, hence the explicit null, and a callback that
        // stores a new one through SetData does not have it wiped afterwards.
        std::function<void()> callback = std::move(mOnCloseCallback);
        mOnCloseCallback = nullptr;
        callback();
    }
    mTabs = {};
    mHeader.mStarSpriteAy = {};
    mFile.mLimitBreakAy = {};
    mSkill.mSkillRows = {};
    mSkill.mPassiveRows = {};
    mFile.mLabels = {};
    UISingleton<UI_CharacterInfomationMini>::onDestroy();
}

// ---- show, hide, close ----

void UI_CharacterInfomationMini::OnShow(bool isShow) {
    if (isShow) {
        mFigure.mFigureTalk.ResetTimers(true);
        // The page is chosen before the data is filled in. SetCharInfo then fills all pages,
        // including the hidden ones, so a later tab press needs no reload of the text.
        SetPage(mLastPage);
        SetCharInfo(mData);
        SetCharL2D(mData.CardID);
        SetCharPreview();
        return;
    }
    mFigure.mFigureTalk.ResetTimers(false);
    // Tasks are stopped before the figure is removed, and both come before DoClearUnusedObj, so
    // that what the panel held has been let go by the time that pass runs.
    StopFigureTasks();
    RemoveFigure();
    if (engine::TextureWidget* bg = mFigure.mBackground.get()) bg->mainTexture = {};
    ReleasePreview();
    if (RMS::IsExist()) RMS::Inst()->DoClearUnusedObj();
}

void UI_CharacterInfomationMini::OnClickCloseBtn() {
    // A preview model still loading would be built into a panel that is gone.
    if (mSkill.mIsLoadingChar) return;
    // Clearing the member here is what keeps onDestroy from calling the opener a second time. When
    // the press is ignored because of a load, the callback stays in place for the next press.
    if (mOnCloseCallback) {
        std::function<void()> callback = std::move(mOnCloseCallback);
        mOnCloseCallback = nullptr;
        callback();
    }
    CloseAndDestroy();
}

void UI_CharacterInfomationMini::OnBattleInfoDown() { SceneObjectUtil::SetGobjActive(mFile.mBattleInfoObj, true); }
void UI_CharacterInfomationMini::OnBattleInfoUp() { SceneObjectUtil::SetGobjActive(mFile.mBattleInfoObj, false); }

// ---- pages ----

void UI_CharacterInfomationMini::SetPage(EInfoPage page) {
    // Remembered class-wide, so the next show returns to this page unless ResetPageState is called
    // in between.
    mLastPage = page;
    switch (page) {
        case EInfoPage::File:
        case EInfoPage::Intro:
        case EInfoPage::Resistance:
            // The other pages are hidden before the chosen one is shown, and this order matters.
            // File, introduction and resistance share the figure's picture, and file and
            // resistance also share tab 0. Going from file to resistance, hiding file switches
            // both off and showing resistance switches them on again; the other way round, the
            // page would end up without its figure and with no tab selected.
            for (EInfoPage other : {EInfoPage::File, EInfoPage::Skill, EInfoPage::Intro, EInfoPage::Resistance})
                if (other != page) SetPageDisplay(other, false);
            SetPageDisplay(page, true);
            // A scroll view measures only what it can see: a list filled while its page was hidden starts again.
            if (page == EInfoPage::Intro) CharacterInfoParts::ResetScroll(mFile.mIntroScrollView.get());
            SetLive2DDisplay(true);
            SetPreviewCharDisplay(false);
            return;
        case EInfoPage::Skill:
            // The three pages that show the figure are switched off first; the skill page then
            // brings up its own preview picture and camera instead.
            SetPageDisplay(EInfoPage::File, false);
            SetPageDisplay(EInfoPage::Intro, false);
            SetPageDisplay(EInfoPage::Resistance, false);
            SetPageDisplay(EInfoPage::Skill, true);
            CharacterInfoParts::ResetScroll(mSkill.mSkillScrollView.get());
            SetLive2DDisplay(false);
            SetPreviewCharDisplay(true);
            return;
    }
}

// Switches one page's root, the picture beside it and its tab. It knows nothing of the other
// pages, so callers must hide before they show, as SetPage does. The default tab 0 serves both
// file and resistance, since resistance has no tab of its own.
void UI_CharacterInfomationMini::SetPageDisplay(EInfoPage page, bool show) {
    std::size_t tab = 0;
    switch (page) {
        case EInfoPage::File:
            SceneObjectUtil::SetGobjActive(mFile.mInfoRoot, show);
            kit::SetShown(mFigure.mL2DScene, show);
            break;
        case EInfoPage::Resistance:
            SceneObjectUtil::SetGobjActive(mFile.mResistRoot, show);
            kit::SetShown(mFigure.mL2DScene, show);
            break;
        case EInfoPage::Intro:
            SceneObjectUtil::SetGobjActive(mFile.mIntroRoot, show);
            kit::SetShown(mFigure.mL2DScene, show);
            tab = 2;
            break;
        case EInfoPage::Skill:
            SceneObjectUtil::SetGobjActive(mSkill.mSkillRoot, show);
            kit::SetShown(mFigure.mSkillPreviewSceneTexture, show);
            kit::SetShown(mFigure.mSkillPreviewSceneCamera, show);
            tab = 1;
            break;
        // A value outside the four pages returns before the tab call, so it cannot change tab 0 by
        // accident.
        default: return;
    }
    mTabs.Select(tab, show);
}

void UI_CharacterInfomationMini::SetCharInfo(const TCharacterData& iData) {
    const TBattleCharData row = iData.BattleData();
    mFile.mLabels.Set("Info_File/L_Class2", GFunction::GetCharacterProfessionStr(row.occuType));
    if (engine::Sprite* cls = mFile.mClassSprite.get()) cls->setSpriteName(GFunction::GetProfessionPic2(row.occuType));
    // The level cap depends on both rarity and rank, so it is worked out for this card rather than
    // read from a constant.
    const std::u16string cap = UI_CharacterInfomationMini_cpp::Num(GFunction::GetCharLevelMax(row.rareVal, iData.Rank));
    // The bracketed codes are inline colour tags and [-] ends one. Level 40 with cap 60 gives
    // "[D2FEFE]40 / [-]60" at rank 0; at any other rank the cap gets its own colour, "[D2FEFE]40 /
    // [-][FFF799]60[-]".
    mFile.mLabels.Set("Info_File/L_LvNum", u"[D2FEFE]" + UI_CharacterInfomationMini_cpp::Num(iData.Level) + u" / [-]" +
                                               (iData.Rank != 0 ? u"[FFF799]" + cap + u"[-]" : cap));
    SetCharStatsInfo(iData);

    std::u16string name = GFunction::GetCharName(iData.CardID, false);
    // A virtual card may carry its own name, which then replaces the card's standard one. An empty
    // name keeps the standard one, so the header is not blanked.
    if (isVirtualData && !mVirtualCard.mVirtualDataName.empty()) name = mVirtualCard.mVirtualDataName;
#ifndef NDEBUG
    // Builds without NDEBUG append the card id, so the label differs from the release text there.
    name += u"(" + UI_CharacterInfomationMini_cpp::Num(iData.CardID) + u")";
#endif
    if (engine::Label* label = mHeader.mName.get()) label->setText(name);

    mFile.mLabels.SetIntroduction("Info_Introduction/SlidePanel/", iData);
    // The credits follow the introduction's text, however long it runs.
    engine::Label* text = mFile.mLabels.Find("Info_Introduction/SlidePanel/L_Text1");
    engine::Label* designer = mFile.mLabels.Find("Info_Introduction/SlidePanel/L_Designer");
    engine::Label* cv = mFile.mLabels.Find("Info_Introduction/SlidePanel/L_Cv");
    if (text && designer && cv) {
        const engine::Vec3 at = text->transform().localPosition();
        // Y grows upwards, so each step down subtracts. With the text at -20 and 100 high, the
        // line goes to -20 - 100 - 18 = -138 and the designer to -156; a designer label 22 high
        // puts the voice credit at -156 - 22 - 18 = -196. The heights must be read after
        // SetIntroduction has filled the labels.
        const float below = at.y - static_cast<float>(text->height()) - UI_CharacterInfomationMini_cpp::kIntroGap;
        if (engine::SceneObject* line = FindInLayout("Info_Introduction/SlidePanel/S1"))
            line->transform().setLocalPosition({line->transform().localPosition().x, below, 0.0f});
        designer->transform().setLocalPosition(
            {designer->transform().localPosition().x, below - UI_CharacterInfomationMini_cpp::kIntroGap, 0.0f});
        cv->transform().setLocalPosition({cv->transform().localPosition().x,
                                          below - UI_CharacterInfomationMini_cpp::kIntroGap -
                                              static_cast<float>(designer->height()) -
                                              UI_CharacterInfomationMini_cpp::kIntroGap,
                                          0.0f});
    }
    // Done after the credits have moved, so the scroll starts again from the final content.
    CharacterInfoParts::ResetScroll(mFile.mIntroScrollView.get());
    SetSkillInfo(row);
}

void UI_CharacterInfomationMini::SetCharStatsInfo(const TCharacterData& iData) {
    const TBattleCharData row = iData.BattleData();
    SetRarityStar(iData.CardID, row.rareVal);
    CharacterInfoParts::StatPagesWay way;
    way.fightValueFirst = true;
    // The panel has five marks: a rank above five lights them all and no more.
    way.rankLogSender = UI_CharacterInfomationMini_cpp::kSender;
    // The gear is passed only for a virtual card. In the other case a null pointer goes in, so
    // gear left over from an earlier virtual card is not used.
    CharacterInfoParts::SetStatPages(mFile.mLabels.mPageLabels, mFile.mLimitBreakAy, iData, row,
                                     isVirtualData ? &mVirtualCard : nullptr, way);
}

void UI_CharacterInfomationMini::SetRarityStar(std::uint16_t charID, std::int32_t rareValue) {
    // The number of stars shown is the rarity the card can reach at its highest exceed stage,
    // limited to the six stars that exist.
    const std::int32_t slots = std::min<std::int32_t>(static_cast<std::int32_t>(kStarCount),
                                                      GFunction::GetMaxExceedBattleCharData(charID).rareVal);
    for (std::size_t k = 0; k < mHeader.mStarSpriteAy.size(); ++k) {
        engine::Sprite* star = mHeader.mStarSpriteAy[k].get();
        if (!star) continue;
        const auto at = static_cast<std::int32_t>(k);
        star->object().setActive(at < slots);
        if (at >= slots) continue;
        // Stars below the current rarity are filled, the rest up to the limit get the empty
        // picture. Rarity 3 with a maximum of 5 gives stars 0 to 2 as UIp_048, 3 and 4 as
        // UIp_048b, and star 5 switched off. From rarity 6 the filled ones use UIp_048a.
        if (at >= rareValue)
            star->setSpriteName("UIp_048b");
        else
            star->setSpriteName(rareValue >= 6 ? "UIp_048a" : "UIp_048");
    }
}

void UI_CharacterInfomationMini::SetSkillInfo(const TBattleCharData& row) {
    // One running position carries through active, fatal and passive rows in that order. A skipped
    // skill does not move it, so the list has no holes.
    engine::Vec3 cursor = mSkill.mSkillInfoStartPos;
    // Lays out one row and moves the cursor below it. With the cursor at 0, a name 24 high and a
    // text 60 high, the text goes to -24 - 7 = -31 and the next row starts at -31 - 60 - 34 =
    // -125. Because it measures the labels, their text must be set before this is called.
    auto place = [&](TSkillRow& r, bool withSprite) {
        UI_CharacterInfomationMini_cpp::Place(r.name, cursor);
        UI_CharacterInfomationMini_cpp::Place(
            r.text, cursor + engine::Vec3{0.0f, -UI_CharacterInfomationMini_cpp::HeightOf(r.name) - 7.0f, 0.0f});
        if (withSprite) {
            UI_CharacterInfomationMini_cpp::Place(r.typeBtn, cursor + engine::Vec3{-105.0f, 5.0f, 0.0f});
            UI_CharacterInfomationMini_cpp::Place(r.typeSprite, cursor + engine::Vec3{358.0f, 0.0f, 0.0f});
        } else {
            UI_CharacterInfomationMini_cpp::Place(r.typeLabel, cursor + engine::Vec3{-105.0f, 5.0f, 0.0f});
        }
        if (engine::Label* text = r.text.get())
            cursor = text->transform().localPosition() +
                     engine::Vec3{0.0f, -static_cast<float>(text->height()) - 34.0f, 0.0f};
    };
    // The caption is not switched here: on these rows it is a child of the button and follows the
    // button's state.
    auto show = [](TSkillRow& r, bool name, bool text, bool btn, bool sprite) {
        kit::SetShown(r.name, name);
        kit::SetShown(r.text, text);
        SceneObjectUtil::SetGobjActive(r.typeBtn, btn);
        kit::SetShown(r.typeSprite, sprite);
    };

    // Three active rows: a record with more skills than rows shows the first three (logged).
    std::size_t g = 0;
    for (std::size_t i = 0; i < row.skillConsumeAy.size(); ++i) {
        const TSkillConsume& skill = row.skillConsumeAy[i];
        if (skill.skillID == 0) continue;
        // The last row belongs to the fatal skill, so active skills may fill only the rows before
        // it.
        if (g >= kSkillRowCount - 1) {
            engine::logf(engine::LogLevel::Warning, UI_CharacterInfomationMini_cpp::kSender,
                         "skill {} of card row {} left out: no row for it", skill.skillID, row.charID);
            continue;
        }
        TSkillRow& r = mSkill.mSkillRows[g++];
        kit::SetText(r.name, GFunction::GetSkillIntroNameStr(skill.skillID));
        kit::SetText(r.text, GFunction::GetSkillIntroTextStr(skill.skillID));
        // The number comes from the skill's slot in the record, not from its row. Skills in slots
        // 0 and 2 fill rows 0 and 1 but are captioned 1 and 3.
        kit::SetText(r.typeLabel, GFunction::GetCommStr(CharacterTexts::ActiveSkillCaption) +
                                      UI_CharacterInfomationMini_cpp::Num(static_cast<std::int64_t>(i + 1)));
        if (engine::Sprite* icon = r.typeSprite.get())
            icon->setSpriteName(GFunction::GetSkillTypePic1(skill.skillType));
        place(r, true);
        show(r, true, true, true, true);
    }
    // Continues from the first unused row, clearing whatever a previous card left there.
    for (; g < kSkillRowCount - 1; ++g) show(mSkill.mSkillRows[g], false, false, false, false);

    TSkillRow& fatal = mSkill.mSkillRows[kSkillRowCount - 1];
    if (row.fatalSkillID.skillID != 0) {
        kit::SetText(fatal.name, GFunction::GetSkillIntroNameStr(row.fatalSkillID.skillID));
        kit::SetText(fatal.text, GFunction::GetSkillIntroTextStr(row.fatalSkillID.skillID));
        kit::SetText(fatal.typeLabel, GFunction::GetCommStr(GachaTexts::FatalSkill));
        place(fatal, true);
        // The picture is placed with the row but kept hidden, since no icon is set for the fatal
        // skill and a cloned one would show the template's.
        show(fatal, true, true, true, false);
    } else {
        show(fatal, false, false, false, false);
    }

    std::size_t p = 0;
    for (std::size_t i = 0; i < row.charSkill.size(); ++i) {
        const TSkillUnlock& skill = row.charSkill[i];
        if (skill.skillID == 0) continue;
        // Unlike the active rows, all five passive rows are available here; further skills are
        // logged and dropped.
        if (p >= kPassiveRowCount) {
            engine::logf(engine::LogLevel::Warning, UI_CharacterInfomationMini_cpp::kSender,
                         "passive skill {} of card row {} left out", skill.skillID, row.charID);
            continue;
        }
        TSkillRow& r = mSkill.mPassiveRows[p++];
        kit::SetText(r.name, GFunction::GetSkillIntroNameStr(skill.skillID));
        kit::SetText(r.text, GFunction::GetSkillIntroTextStr(skill.skillID));
        kit::SetText(r.typeLabel, GFunction::GetCommStr(GachaTexts::Skill) +
                                      UI_CharacterInfomationMini_cpp::Num(static_cast<std::int64_t>(i + 1)));
        // Without a sprite, the caption label takes the position the button has on active rows,
        // 105 to the left and 5 up.
        place(r, false);
        kit::SetShown(r.name, true);
        kit::SetShown(r.text, true);
        kit::SetShown(r.typeLabel, true);
    }
    // Passive captions stand alone, so each of the three labels has to be hidden by itself.
    for (; p < kPassiveRowCount; ++p) {
        kit::SetShown(mSkill.mPassiveRows[p].name, false);
        kit::SetShown(mSkill.mPassiveRows[p].text, false);
        kit::SetShown(mSkill.mPassiveRows[p].typeLabel, false);
    }
    // Comes last, when every row has its final place and visibility, so the scroll starts from the
    // finished list.
    CharacterInfoParts::ResetScroll(mSkill.mSkillScrollView.get());
}

// Lists the handlers that the bind code above names in strings. A handler renamed or added there
// must be matched here, with the same spelling.
ENGINE_METHODS(UI_CharacterInfomationMini, OnClickFileBtn, OnClickSkillBtn, OnClickIntroBtn, OnClickResistBtn,
               OnClickResistBackBtn, OnBattleInfoDown, OnBattleInfoUp, OnClickCloseBtn, OnClickSkillPreviewBtn)
