/*
 * Drives the rooms of the home screen: a main menu button switches to a room or opens a page, and
 * the function buttons then act according to the room in mNowScene. Two state tables decide which
 * buttons respond and how they are tinted, so clicks and colours stay in step. Pages go through a
 * local OpenPage helper that hands an open and a close callback to the bottom bar; whatever a page
 * needs reset is reset before that. The code also sets which side buttons each scene shows, binds
 * the buttons to their handlers by name, and runs the per-frame updates of banners, pay bags and
 * hints.
 */
#include "ui/home/UI_Home.h"

#include "app/BattleCalls.h"
#include "app/EnumUtil.h"
#include "app/FrameTaskManager.h"
#include "app/GConst.h"
#include "data/GData.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/text/Utf.h"
#include "engine/widgets/ButtonColor.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "present/TweenUtil.h"
#include "res/RMS.h"
#include "rules/GFunction.h"
#include "rules/texts/CharacterTexts.h"
#include "rules/texts/GuildTexts.h"
#include "rules/texts/HomeTexts.h"
#include "ui/bag/UI_Bag2.h"
#include "ui/bag/UI_EqEnhance.h"
#include "ui/bag/UI_EqForging.h"
#include "ui/bag/UI_EqMachining.h"
#include "ui/bag/UI_Maker.h"
#include "ui/character/UI_CharacterInfomation.h"
#include "ui/character/UI_CharacterStarUp.h"
#include "ui/character/UI_CharacterStrengthen.h"
#include "ui/character/UI_GeneUnlock.h"
#include "ui/explore/UI_QuestEntrance.h"
#include "ui/explore/UI_SearchTeam.h"
#include "ui/frame/UI_CommonUI.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/home/HomeLayoutPaths.h"
#include "ui/kit/WidgetSet.h"
#include "ui/shop/UI_Store.h"
#include "ui/social/UI_Guild.h"
#include "ui/social/UI_GuildMenu.h"
#include "ui/tutorial/UI_NoviceTeaching.h"
#include "ui/versus/pvp/UI_PvpReport.h"

#include <string>

namespace UI_Home_Facilities_cpp {

constexpr float kQuestSlideTime = 0.2f;

const engine::Color kUsable{1.0f, 1.0f, 1.0f, 1.0f};
const engine::Color kUnusable{0.5f, 0.5f, 0.5f, 1.0f};

// Any of the three may be null and is then skipped, which lets callers pass incomplete widget
// lists. The button's default colour is set along with the sprites, so that its own resting colour
// agrees with the tint.
void Paint(engine::SceneObject* button, engine::Sprite* background, engine::Sprite* icon, bool usable) {
    const engine::Color& c = usable ? kUsable : kUnusable;
    if (button)
        if (engine::ButtonColor* colour = button->getComponent<engine::ButtonColor>()) colour->setDefaultColor(c);
    if (background) background->setColor(c);
    if (icon) icon->setColor(c);
}

// A page of the bottom bar's stack with the facilities' usual options.
void OpenPage(EPage page, UI_MainBottom::Action open, UI_MainBottom::Action close, std::u16string title, bool bars) {
    // Only a log entry tells that the page was not opened; callers get no result and have already
    // done their resets by then.
    if (!UI_MainBottom::IsExist()) {
        engine::logf(engine::LogLevel::Warning, "UI_Home", "no bottom bar for page {}", static_cast<int>(page));
        return;
    }
    // Logged before the call below, since that one moves the title away.
    engine::logf(engine::LogLevel::Info, "UI_Home", "page {} \"{}\"", EnumUtil::GetName(page).value_or("?"),
                 engine::text::toUtf8(title));
    // bars fills both of the last two options, so they are either both on or both off for pages
    // opened from here.
    UI_MainBottom::Inst()->openLvAPage(page, std::move(open), std::move(close), std::move(title), true, 1, bars, bars);
}

void BagClose() { UISingleton<UI_Bag2>::CloseAndDestroy(); }

// Runs at the click, ahead of the page's open callback, so the bag page finds the listed bags
// already reset.
void ResetBags(std::initializer_list<E_BagKind> kinds) {
    for (E_BagKind kind : kinds) UI_Bag2::Static_BagHighReset(kind);
}

// The laboratory's pages list the weapons, the armour and the other items.
void ResetEquipmentBags() {
    ResetBags({E_BagKind::EquipmentBag_Atk, E_BagKind::EquipmentBag_Def, E_BagKind::OtherItemBag});
}

}  // namespace UI_Home_Facilities_cpp

// ---- states and colours ----

std::int32_t UI_Home::IsFacilityActive(EHomeScene iScene, std::int32_t iIdx) {
    // Returns the state stored for a button, or 0 for a negative or too large index and for a
    // scene without a table. The main menu handlers accept any value but 0, while the function
    // handlers and the colours ask for exactly 1.
    if (iIdx < 0) return 0;
    const auto i = static_cast<std::size_t>(iIdx);
    switch (iScene) {
        case EHomeScene::Main: return i < FACILITY_ACTIVE_STATE.size() ? FACILITY_ACTIVE_STATE[i] : 0;
        // Rows 0, 1 and 2 match the item numbers that the main menu passes to OpenFacilityRoom for
        // lounge, laboratory and biotechnology. UpdateActiveStateColor relies on this when it uses
        // mCurrentSelection as the row, so the numbering must change in both places.
        case EHomeScene::Lounge: return i < 7 ? FACILITY_FUNTION_ACTIVE_STATE[0][i] : 0;
        case EHomeScene::Laboratory: return i < 7 ? FACILITY_FUNTION_ACTIVE_STATE[1][i] : 0;
        // The two scenes share row 2: a state of 1 at index 1 enables the second button in both,
        // though it opens a battle setting in one and the store in the other.
        case EHomeScene::ExploreTeam:
        case EHomeScene::Biotechnology: return i < 7 ? FACILITY_FUNTION_ACTIVE_STATE[2][i] : 0;
        default: return 0;
    }
}

void UI_Home::UpdateActiveStateColor() {
    // The loop ends at the shorter of the button list and the table, and a missing sprite or icon
    // is passed as null for Paint to skip.
    for (std::size_t i = 0; i < mLeftMenus.mLeftMenuPanelAy.size() && i < FACILITY_ACTIVE_STATE.size(); ++i)
        UI_Home_Facilities_cpp::Paint(
            mLeftMenus.mLeftMenuPanelAy[i].get(),
            i < mLeftMenus.mLeftMenuSpriteAy.size() ? mLeftMenus.mLeftMenuSpriteAy[i].get() : nullptr,
            i < mLeftMenus.mLeftMenuIconAy.size() ? mLeftMenus.mLeftMenuIconAy[i].get() : nullptr,
            FACILITY_ACTIVE_STATE[i] == 1);
    // With no valid selection the function buttons keep the colours they had; the main menu above
    // has been painted by then.
    if (mCurrentSelection < 0 || mCurrentSelection > 4) return;
    const auto& row = FACILITY_FUNTION_ACTIVE_STATE[static_cast<std::size_t>(mCurrentSelection)];
    for (std::size_t i = 0; i < mLeftMenus.mLeftMenu0SpriteAy.size() && i < row.size(); ++i)
        UI_Home_Facilities_cpp::Paint(
            i < mLeftMenus.mLeftMenu0ButtonAy.size() ? mLeftMenus.mLeftMenu0ButtonAy[i].get() : nullptr,
            mLeftMenus.mLeftMenu0SpriteAy[i].get(),
            i < mLeftMenus.mLeftMenu0IconAy.size() ? mLeftMenus.mLeftMenu0IconAy[i].get() : nullptr, row[i] == 1);
}

// ---- the side buttons of a room ----

void UI_Home::UpdateExtraMenu() {
    // Refreshes the side buttons for the current scene, and does nothing when the home screen does
    // not exist, so a caller need not check first.
    if (IsExist()) Inst()->SetExtraMenuDisplay(Inst()->NowScene());
}

void UI_Home::SetExtraMenuDisplay(EHomeScene scene) {
    // Everything is hidden first and then shown again by scene, so no button of the previous scene
    // can stay behind. A new side button that depends on the scene belongs in this list as well.
    for (const engine::Ref<engine::SceneObject>* obj :
         {&mFacilities.mBannerRoot, &mFacilities.mInteractRoot, &mLeftMenus.mSkinshipMask,
          &mFacilities.mSkinshipHelpBtn, &mMarks.mFirstWeekBonusBtn, &mMarks.mEventEntryBtn, &mMarks.mBtnFirstChargeObj,
          &mMarks.mRotaryBtnObj, &mMarks.mNovicePayBagBtn, &mFacilities.mQuestBtn, &mMarks.mCardPayBagBtn,
          &mMarks.mNewPayBagBtn, &mMarks.mConnInviBtn})
        kit::SetShown(*obj, false);
    for (std::size_t i = 0; i < mMarks.mPayBagIcon.size(); ++i) UpdatePayBagUI(false, static_cast<std::int32_t>(i));
    kit::SetShown(mMarks.mLeftMenuHint[0], false);
    kit::SetShown(mMarks.mLeftMenuHint[1], false);
    kit::SetShown(mMarks.mLeftMenu0_4HintObj, false);
    // Shown here for the rooms as well as for the main scene; the interaction scene takes chat and
    // gift box away again below. For a novice the chat hint is not turned on.
    if (!GData::mIsNovice) kit::SetShown(mMarks.mChatHintObj, true);
    kit::SetShown(mMarks.mGiftBoxObj, true);
    if (scene == EHomeScene::Interact) {
        kit::SetShown(mMarks.mChatHintObj, false);
        kit::SetShown(mMarks.mGiftBoxObj, false);
        kit::SetShown(mFacilities.mInteractRoot, true);
        kit::SetShown(mLeftMenus.mSkinshipMask, true);
        kit::SetShown(mFacilities.mSkinshipHelpBtn, true);
    } else if (scene == EHomeScene::Main) {
        // Without banners the switch stays as SetupBanner left it. With some, the talk box switch
        // alone decides here, because the scene is already known to be the main one.
        if (mBanners.mCurrentBannerCount > 0) {
            mBannerSwitchDefault = true;
            kit::SetShown(mFacilities.mBannerRoot, mBannerSwitchTalkBox);
        }
        kit::SetShown(mMarks.mFirstWeekBonusBtn, mMarks.mIsShowFirstWeekBonus);
        kit::SetShown(mMarks.mEventEntryBtn, mMarks.mIsShowEventEntry);
        if (engine::SceneObject* quest = mFacilities.mQuestBtn.get()) {
            quest->setActive(true);
            // The old slide is stopped before the button is put at its hidden place; a tween still
            // running would go on moving it against the new one. Each entry to the main scene thus
            // plays the full slide of 0.2 seconds.
            mLeftMenus.mQuestTween.kill();
            quest->transform().setLocalPosition(QUEST_HIDE_POS);
            mLeftMenus.mQuestTween =
                TweenUtil::LocalMove(quest->transform(), QUEST_SHOW_POS, UI_Home_Facilities_cpp::kQuestSlideTime,
                                     TweenUtil::Ease::InQuad, nullptr);
        }
        ApplyPayBagUI();
        kit::SetShown(mMarks.mBtnFirstChargeObj, false);
        kit::SetShown(mMarks.mRotaryBtnObj, true);
        const bool notInReview = GData::mPlayerLoginInfo.NotInReview;
        // Needs both a remaining time of at least 1 and the NotInReview flag; the card pay bag
        // needs only the flag.
        kit::SetShown(mMarks.mNovicePayBagBtn, GData::mNovicePayBagTime >= 1 && notInReview);
        kit::SetShown(mMarks.mCardPayBagBtn, notInReview);
        // When the card button is hidden, the new pay bag button takes over its height. Only y is
        // copied, so x and z keep their values.
        if (!notInReview && mMarks.mCardPayBagBtn && mMarks.mNewPayBagBtn) {
            engine::Transform& t = mMarks.mNewPayBagBtn->transform();
            engine::Vec3 p = t.localPosition();
            p.y = mMarks.mCardPayBagBtn->transform().localPosition().y;
            t.setLocalPosition(p);
        }
        kit::SetShown(mMarks.mNewPayBagBtn, true);
        kit::SetShown(mMarks.mConnInviBtn, !GData::mConnBattStageList.empty());
    }
    // Comes last, after the buttons have been shown or hidden for the scene.
    LayOutRightIcons();
}

// ---- the main menu ----

void UI_Home::OpenFacilityRoom(std::int32_t item, EHomeScene room) {
    // Changes the room within the home screen and pushes no page: the main menu and talk box go
    // away, then background, character and side buttons follow the room, and the bottom bar only
    // gets a new title. The selection is stored as well because it picks the table row for the
    // button colours.
    mCurrentSelection = item;
    SetLeftMenuMainDisplay(false, item);
    SetTalkBoxDisplay(false, 0.0f);
    NowScene(room);
    SetHomeBg(room);
    SetLive2DChar(room);
    SetExtraMenuDisplay(room);
    if (UI_MainBottom::IsExist())
        UI_MainBottom::Inst()->changePageTitle(GetFacilityName(room), false, nullptr, nullptr, true);
}

void UI_Home::OnClickMenuMain0(engine::SceneObject*) {
    if (IsFacilityActive(mNowScene, 0) == 0) return;
    // The second tutorial step is tried only if the first check returns false, so one click never
    // passes both.
    if (GData::mIsNovice && !UI_NoviceTeaching::CheckNovice(203, 302)) UI_NoviceTeaching::CheckNovice(204, 403);
    OpenFacilityRoom(0, EHomeScene::Lounge);
}

void UI_Home::OnClickMenuMain1(engine::SceneObject*) {
    if (IsFacilityActive(mNowScene, 1) == 0) return;
    OpenFacilityRoom(1, EHomeScene::Laboratory);
}

void UI_Home::OnClickMenuMain2(engine::SceneObject*) {
    if (IsFacilityActive(mNowScene, 2) == 0) {
        // Unlike the first two buttons, which ignore a click on a closed facility, this one tells
        // the player.
        UI_MsgBox::ShowOk(HomeTexts::FacilityClosed);
        return;
    }
    OpenFacilityRoom(2, EHomeScene::Biotechnology);
}

void UI_Home::OnClickMenuMain3(engine::SceneObject*) {
    if (IsFacilityActive(mNowScene, 3) == 0) {
        UI_MsgBox::ShowOk(HomeTexts::FacilityClosed);
        return;
    }
    // One team with a member is enough to need the server's state. If no team has any, the page
    // opens directly and nothing is asked.
    bool anyMembers = false;
    for (const TSearchTeam& team : GData::mSearchTeam) anyMembers = anyMembers || team.hasMember;
    if (anyMembers) {
        // The reply opens the search-team page.
        GFunction::AskServerSeachTeamState(0);
        return;
    }
    UI_Home_Facilities_cpp::OpenPage(
        EPage::SEARCH_TEAM, [] { UI_SearchTeam::Inst()->OpenSearchTeam(); },
        [] { UISingleton<UI_SearchTeam>::CloseAndDestroy(); }, u"", true);
}

void UI_Home::OnClickMenuMain4(engine::SceneObject*) {
    if (IsFacilityActive(mNowScene, 4) == 0) {
        // The message is filled with the guild's opening level, so the player learns what is
        // needed and not just that the guild is closed.
        UI_MsgBox::Inst()->ShowOneBtnMsg(
            GFunction::GetFormatCommStr(GuildTexts::OpensAtLevel, static_cast<int>(GData::mGuildOpenLv)), nullptr, {});
        return;
    }
    NowScene(EHomeScene::Main);
    // Members have their guild data fetched by a task; players without a guild go to the guild
    // menu page at once.
    if (GFunction::ChkIsInGuild()) {
        UI_Guild::ChkSelfGuildDataTime();
        FrameTaskManager::StartFrameTaskEx(UI_Guild::GetGuildData(true));
        return;
    }
    UI_Home_Facilities_cpp::OpenPage(
        EPage::GUILDNENU, [] { UI_GuildMenu::Inst()->Show(true); },
        [] { UISingleton<UI_GuildMenu>::CloseAndDestroy(); }, u"", true);
}

// ---- the facilities' functions ----

void UI_Home::OnClickMenu0_0(engine::SceneObject*) {
    // One button serves several rooms, and mNowScene picks the function. The state is looked up
    // for that same scene, so a button open in one room may be closed in another.
    if (IsFacilityActive(mNowScene, 0) != 1) return;
    switch (mNowScene) {
        case EHomeScene::Lounge:
            // The result of the tutorial check is not used: the bag opens either way.
            UI_NoviceTeaching::CheckNovice(204, 406);
            UI_Home_Facilities_cpp::ResetBags({E_BagKind::CharacterBag});
            StopCurrentLive2DVoice();
            UI_Home_Facilities_cpp::OpenPage(
                EPage::BAG_CHARACTER,
                [] { UI_Bag2::Inst()->Value_OpenNomalBag_Character(UI_CharacterInfomation::EInfoPage::File); },
                UI_Home_Facilities_cpp::BagClose, u"", false);
            return;
        case EHomeScene::Laboratory:
            StopCurrentLive2DVoice();
            UI_Home_Facilities_cpp::ResetEquipmentBags();
            UI_Home_Facilities_cpp::OpenPage(
                EPage::BAG_ALL_ITEM, [] { UI_Bag2::Inst()->Value_OpenNomalBag_WAO(); },
                UI_Home_Facilities_cpp::BagClose, u"", false);
            return;
        case EHomeScene::Biotechnology:
            // Set to -1 before the page is requested, so a selection from an earlier visit is not
            // carried over.
            UI_GeneUnlock::SetSelectData(-1);
            StopCurrentLive2DVoice();
            UI_Home_Facilities_cpp::OpenPage(
                EPage::GENE_UNLOCK, [] { UI_GeneUnlock::Inst()->Show(true); }, [] { UI_GeneUnlock::CloseUI(); }, u"",
                true);
            return;
        default: return;
    }
}

void UI_Home::OnClickMenu0_1(engine::SceneObject*) {
    if (IsFacilityActive(mNowScene, 1) != 1) return;
    switch (mNowScene) {
        case EHomeScene::Lounge: {
            UI_NoviceTeaching::CheckNovice(204, 406);
            UI_Home_Facilities_cpp::ResetBags({E_BagKind::CharacterBag});
            StopCurrentLive2DVoice();
            // The page kind is the same as for the first lounge button, but the bag opens on Equip
            // and not on File. The title says so, built as the bag's name followed by the equip
            // page's name in brackets.
            std::u16string title = GFunction::GetCommStr(HomeTexts::CharacterBag) + u"(" +
                                   GFunction::GetCommStr(CharacterTexts::EquipPage) + u")";
            UI_Home_Facilities_cpp::OpenPage(
                EPage::BAG_CHARACTER,
                [] { UI_Bag2::Inst()->Value_OpenNomalBag_Character(UI_CharacterInfomation::EInfoPage::Equip); },
                UI_Home_Facilities_cpp::BagClose, std::move(title), false);
            return;
        }
        case EHomeScene::Laboratory:
            StopCurrentLive2DVoice();
            UI_Home_Facilities_cpp::OpenPage(
                EPage::EQUIP_ENHANCE, [] { UI_EqEnhance::Inst()->OpenUI(); },
                [] { UISingleton<UI_EqEnhance>::CloseAndDestroy(); }, u"", true);
            return;
        case EHomeScene::ExploreTeam:
            // The settings are cleared before the page opens, so it does not start from those of
            // an earlier battle. The lounge's third button opens the same page with the kind
            // Battle in place of Explore.
            BattleCalls::ClearBattleSetting();
            UI_Home_Facilities_cpp::OpenPage(
                EPage::BATTLE_SETTING, [] { BattleCalls::OpenBattleSetting(BattleCalls::BattleSettingKind::Explore); },
                [] { BattleCalls::CloseBattleSetting(); }, u"", true);
            StopCurrentLive2DVoice();
            return;
        // The store is opened through its own call and not through OpenPage, so no page is
        // requested here.
        case EHomeScene::Biotechnology: UI_Store::OpenStore(EEntryType::GeneExchange, nullptr); return;
        default: return;
    }
}

void UI_Home::OnClickMenu0_2(engine::SceneObject*) {
    if (IsFacilityActive(mNowScene, 2) != 1) return;
    switch (mNowScene) {
        case EHomeScene::Lounge:
            UI_NoviceTeaching::CheckNovice(203, 305);
            StopCurrentLive2DVoice();
            BattleCalls::ClearBattleSetting();
            UI_Home_Facilities_cpp::OpenPage(
                EPage::BATTLE_SETTING, [] { BattleCalls::OpenBattleSetting(BattleCalls::BattleSettingKind::Battle); },
                [] { BattleCalls::CloseBattleSetting(); }, u"", true);
            return;
        case EHomeScene::Laboratory:
            StopCurrentLive2DVoice();
            // Has to come before the page is requested, so that the machining page does not start
            // with what was left in it.
            UI_EqMachining::Reset();
            UI_Home_Facilities_cpp::OpenPage(
                EPage::EQUIP_MACHINING, [] { UI_EqMachining::Inst()->OpenUI(); },
                [] { UISingleton<UI_EqMachining>::CloseAndDestroy(); }, u"", true);
            return;
        case EHomeScene::ExploreTeam:
            UI_Home_Facilities_cpp::OpenPage(
                EPage::PVP_REPORT, [] { UI_PvpReport::Inst()->OpenPvpReport(2); },
                [] { UISingleton<UI_PvpReport>::CloseAndDestroy(); }, u"", true);
            StopCurrentLive2DVoice();
            return;
        case EHomeScene::Biotechnology:
            // Uses the bag page to choose a character for the potential table, which is why it
            // closes with BagClose like the other bag pages.
            UI_Home_Facilities_cpp::OpenPage(
                EPage::BAG_SELECT_CHARACTER, [] { UI_Bag2::Inst()->Value_PotentialTable_Character(); },
                UI_Home_Facilities_cpp::BagClose, u"", false);
            return;
        default: return;
    }
}

void UI_Home::OnClickMenu0_3(engine::SceneObject*) {
    if (IsFacilityActive(mNowScene, 3) != 1) return;
    switch (mNowScene) {
        case EHomeScene::Lounge:
            StopCurrentLive2DVoice();
            // The state is put back to CleanState before Show can run, so strengthening starts
            // afresh and not where it was last left.
            UI_CharacterStrengthen::ChangeState(UI_CharacterStrengthen::CharStrengthenState_Back::CleanState);
            UI_Home_Facilities_cpp::OpenPage(
                EPage::CHARACTER_STRENGTHEN, [] { UI_CharacterStrengthen::Inst()->Show(true); },
                [] { UI_CharacterStrengthen::DestroyInst(); }, u"", true);
            return;
        case EHomeScene::Laboratory:
            StopCurrentLive2DVoice();
            // Three bags are reset although the sale opens on the weapons.
            UI_Home_Facilities_cpp::ResetEquipmentBags();
            UI_Home_Facilities_cpp::OpenPage(
                EPage::BAG_SELL_WAO, [] { UI_Bag2::Inst()->Value_Sell_WAO(E_BagKind::EquipmentBag_Atk); },
                UI_Home_Facilities_cpp::BagClose, u"", true);
            return;
        default: return;
    }
}

void UI_Home::OnClickMenu0_4(engine::SceneObject*) {
    if (IsFacilityActive(mNowScene, 4) != 1) return;
    // The crafting page: no menu of the game names its opener, so it is the laboratory's fifth button, beside the
    // other pages that work on the player's equipment.
    if (mNowScene == EHomeScene::Laboratory) {
        StopCurrentLive2DVoice();
        UI_Home_Facilities_cpp::OpenPage(
            EPage::Maker, [] { UI_Maker::Inst()->Value_OpenMaker(); }, [] { UISingleton<UI_Maker>::CloseAndDestroy(); },
            u"", true);
        return;
    }
    if (mNowScene != EHomeScene::Lounge) return;
    StopCurrentLive2DVoice();
    // Same order as for strengthening: the state is cleared first, then the page that reads it is
    // requested.
    UI_CharacterStarUp::ChangeUIState(UI_CharacterStarUp::UIStarUpState::Clear);
    UI_Home_Facilities_cpp::OpenPage(
        EPage::CHARACTER_STARUP, [] { UI_CharacterStarUp::Inst()->Show(true); },
        [] { UI_CharacterStarUp::DestroyInst(); }, u"", true);
}

void UI_Home::OnClickMenu0_5(engine::SceneObject*) {
    // The sixth and seventh buttons do something only in the lounge; in other rooms a click ends
    // here even if the table says 1.
    if (IsFacilityActive(mNowScene, 5) != 1 || mNowScene != EHomeScene::Lounge) return;
    // The morale character is reset before the bag opens to pick one, so the choice starts empty.
    ResetMoraleChar();
    StopCurrentLive2DVoice();
    UI_Home_Facilities_cpp::OpenPage(
        EPage::BAG_SELECT_MORALE, [] { UI_Bag2::Inst()->Value_Morale(); }, UI_Home_Facilities_cpp::BagClose, u"", true);
}

void UI_Home::OnClickMenu0_6(engine::SceneObject*) {
    if (IsFacilityActive(mNowScene, 6) != 1 || mNowScene != EHomeScene::Lounge) return;
    StopCurrentLive2DVoice();
    UI_Home_Facilities_cpp::ResetBags({E_BagKind::CharacterBag});
    UI_Home_Facilities_cpp::OpenPage(
        EPage::BAG_SELL_CHARACTER, [] { UI_Bag2::Inst()->Value_Sell_Character(); }, UI_Home_Facilities_cpp::BagClose,
        u"", true);
}

// ---- the quest button ----

void UI_Home::OnClickQuest(engine::SceneObject*) {
    if (!UI_MainBottom::IsExist()) return;
    UI_MainBottom& bar = *UI_MainBottom::Inst();
    // Ignores the click while the bar is locked or its event animation still runs, so the quest
    // page cannot open in the middle of either.
    if (bar.isLockButton() || !bar.isEventAnimeDone()) return;
    UISingleton<UI_CommonUI>::CloseAndDestroy();
    UISingleton<UI_CharacterInfomation>::CloseAndDestroy();
    UI_EqForging::UIState = 0;
    // Comes after the two windows are closed and before the quest page is requested, so that the
    // clean-up can take in what they no longer use.
    RMS::Inst()->DoClearUnusedObj();
    UI_Home_Facilities_cpp::OpenPage(
        EPage::QUEST, [] { UI_QuestEntrance::Inst()->Show(true); },
        [] { UISingleton<UI_QuestEntrance>::CloseAndDestroy(); }, u"", true);
}

// ---- wiring and the per-frame step ----

void UI_Home::FacilitiesPanel::bind(UI_Home& screen) {
    mBannerRoot = screen.FindInLayout("Banner");
    mQuestBtn = screen.FindInLayout("B_Quest");
    mInteractRoot = screen.FindInLayout("MoraleRoot");
    // Recorded while binding, so the position given by the layout is still known after the root
    // has been moved.
    mInteractOriginalPos = mInteractRoot->transform().localPosition();
    for (const char* icon : {"ChatHint", "GiftBox", "EventHint", "FirstCharge", "FirstWeekBonus"})
        mRightIconList.emplace_back(screen.FindInLayout(icon));
    // Button and handler are tied by number: Button3 calls OnClickMenuMain3. The handler is found
    // by its name as text, so a renamed method needs its string changed here too.
    for (int i = 0; i < 5; ++i)
        screen.AddBtnEvent(screen.FindInLayout(HomeLayoutPaths::Indexed("MainMenu/Button", i)),
                           "OnClickMenuMain" + std::to_string(i), 0);
    // Seven buttons, matching the seven states per row that IsFacilityActive accepts. An eighth
    // button would need the table and that limit extended, or it would read as closed.
    for (int i = 0; i < 7; ++i)
        screen.AddBtnEvent(screen.FindInLayout(HomeLayoutPaths::Indexed("ClipPanel1/SlidePanel/Button0_", i)),
                           "OnClickMenu0_" + std::to_string(i), 0);
    for (int i = 0; i < 6; ++i)
        screen.AddBtnEvent(screen.FindInLayout(HomeLayoutPaths::Indexed("ClipPanel2/SlidePanel/Button1_", i)),
                           "OnClickMenu1_" + std::to_string(i), 0);
    screen.AddBtnEvent(mQuestBtn.get(), "OnClickQuest", 0);
    mSkinshipHelpBtn = screen.FindInLayout("B_Help");
}

// The step made for each frame. The first-week timer and the hint below run only while their flags
// ask for it, whereas the banner and pay bag updates are called each time; UpdateBanner decides
// for itself whether to count.
void UI_Home::UpdateFacilities() {
    UpdateBanner();
    if (mMarks.mIsUpdateFirstWeekBonus) UpdateFirstWeekBonusTime();
    UpdatePayBagTime();
    UpdateNovicePayBagTime();
    RotaryStep();
    // Set from the list each time, so the hint appears and disappears with the invitations and
    // needs no event of its own.
    if (engine::SceneObject* hint = mMarks.mConnInviHint.get()) hint->setActive(!GData::mConnGetInviList.empty());
    if (mLeftMenus.mIsUpdateDownHint) UpdateDownHint();
}
