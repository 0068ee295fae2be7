/*
 * Runs the home screen, whose current room in mNowScene decides the background, the menu, the
 * figure and the side buttons. OnLoadComplete checks the layout, binds the parts and calls
 * Initialize, which starts SetUpHome; that task waits for the server, builds the room and then
 * lets update() begin. A change of room goes through NowScene first, since the display calls after
 * it read the rooms it records. The saved room and the chosen interaction character outlast a
 * visit until ResetState clears them. Background changes run over frames, shared between
 * SetHomeBg, which starts the fade out, UpdateBackground, which counts, and LoadBgTexture, which
 * supplies a missing picture.
 */
#include "ui/home/UI_Home.h"

#include "app/FrameTaskManager.h"
#include "app/GConst.h"
#include "app/ScreenCalls.h"
#include "data/GData.h"
#include "data/GPageStates.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/FrameClock.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/TextureWidget.h"
#include "live2d/L2DCharacterizedModel.h"
#include "live2d/L2DModel.h"
#include "live2d/L2DRender.h"
#include "live2d/L2DTouch.h"
#include "net/QEVSocket.h"
#include "packet/PacketData.h"
#include "present/AudioSys.h"
#include "res/RMS.h"
#include "rules/GFunction.h"
#include "rules/texts/HomeTexts.h"
#include "ui/frame/QuickLoadingEff.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/home/HomeLayoutPaths.h"
#include "ui/shop/UI_PayBag.h"
#include "ui/social/UI_Mail.h"

#include <algorithm>

namespace UI_Home_cpp {

constexpr const char* kSender = "UI_Home";

// Waits while the game or the second server owes a reply.
FrameTask WaitServer() {
    while (GFunction::IsWaitServer()) co_yield nullptr;
}

// The interaction figure's sweet point shows its effect on this screen while it is open.
[[maybe_unused]] const bool kSweetPointHooked = (
    L2DCharacterizedModel::onSweetPointEffect =
        [](bool on, const engine::Vec3& position) {
            // The hook is set at program start and stays, so it can fire while no home exists.
            if (UI_Home::IsExist()) UI_Home::Inst()->SetSweetPointEf(on, position);
        },
    true);

// A connection's wait that the player leaves resets what the home keeps between visits.
[[maybe_unused]] const bool kHomeResetHooked = (ScreenCalls::sResetHome = &UI_Home::ResetState, true);

// The day change refreshes the shown home: its interactions and side buttons, then, once the day's purchases are
// cleared, the roulette.
[[maybe_unused]] const bool kHomeNewDayHooked = (
    ScreenCalls::sHomeNewDay =
        [](bool purchasesCleared) {
            // A hidden home skips the refresh.
            if (!UI_Home::ExistAndVisible()) return;
            // One call does one half: with true the roulette alone, with false the interactions
            // and the side buttons. A full day change therefore takes two calls.
            if (purchasesCleared) {
                UI_Home::UpdateRotary();
                return;
            }
            UI_Home::UpdateInteractCount();
            UI_Home::UpdateExtraMenu();
        },
    true);

// A dropped co-op invitation refreshes the shown home's mark.
[[maybe_unused]] const bool kHomeCoopInvitesHooked = (
    ScreenCalls::sRefreshHomeCoopInvites =
        [] {
            if (UI_Home::ExistAndVisible()) UI_Home::Inst()->UpdateConnectInviteHint();
        },
    true);

}  // namespace UI_Home_cpp

// Each flag is the true at the end of a comma expression, so this is true once the static
// initialisers above have run, and false before that. The sweet point hook is not part of the
// answer.
bool UI_Home::ScreenCallsSet() {
    return UI_Home_cpp::kHomeResetHooked && UI_Home_cpp::kHomeNewDayHooked && UI_Home_cpp::kHomeCoopInvitesHooked;
}

ENGINE_METHODS(UI_Home, OnClickMenuBack,
               // the facilities
               OnClickMenuMain0, OnClickMenuMain1, OnClickMenuMain2, OnClickMenuMain3, OnClickMenuMain4, OnClickMenu0_0,
               OnClickMenu0_1, OnClickMenu0_2, OnClickMenu0_3, OnClickMenu0_4, OnClickMenu0_5, OnClickMenu0_6,
               OnClickMenu1_0, OnClickMenu1_1, OnClickMenu1_2, OnClickMenu1_3, OnClickMenu1_4, OnClickMenu1_5,
               OnClickQuest, OnClickBannerTab, OnClickBanner, ClickPayBag, ClickNovicePayBag, ClickNewPayBag,
               ClickCardPayBag, OnClickGiftBox, OnClickChatBtn, OnClickEventEntry, OnBtnFirstChargeClick,
               OnClickFirstWeekBonus, OnClickRotary, OnClickdConnectInvite,
               // the interaction
               OnClickInteractStartBtn, OnClickSkinshipHelpBtn, OnClickInteractScreenBtn)

// ---- rooms ----

void UI_Home::NowScene(EHomeScene value) {
    // The old room must be copied before it is overwritten. Going from Main to Lounge leaves Main
    // as the last room and Lounge as both the current and the saved one. A second call with the
    // same room makes last and current equal.
    mLastScene = mNowScene;
    mNowScene = value;
    mStateSave = value;
}

// The main room is named after the player's stage progress, the others by fixed texts. A room not
// listed, such as ExploreTeam or None, gives an empty title.
std::u16string UI_Home::GetFacilityName(EHomeScene iScene) {
    switch (iScene) {
        case EHomeScene::Main: return GFunction::GetHometownNameByStageClear();
        case EHomeScene::Lounge: return GFunction::GetCommStr(HomeTexts::SceneLounge);
        case EHomeScene::Laboratory: return GFunction::GetCommStr(HomeTexts::SceneLaboratory);
        case EHomeScene::Interact: return GFunction::GetCommStr(HomeTexts::SceneInteract);
        case EHomeScene::Biotechnology: return GFunction::GetCommStr(HomeTexts::SceneBiotechnology);
        default: return {};
    }
}

void UI_Home::ResetState() {
    // With None saved, the next SetUpHome opens the main room.
    mStateSave = EHomeScene::None;
    mInteractChar = TCharacterData{};
}

// The result says whether the back step was used up here. Before the set-up has finished, or in
// the main room, it is false and the caller has to deal with it.
bool UI_Home::EscBack() {
    LogAction("EscBack");
    if (!mInitailized || mNowScene == EHomeScene::Main) return false;
    OnClickMenuBack();
    return true;
}

void UI_Home::BackToMain() {
    if (mNowScene == EHomeScene::Main) return;
    // Through None, so that the back below treats the room as an ordinary facility, also the interaction room.
    NowScene(EHomeScene::None);
    // The back step now finds None as the current room and records it as the last one, so
    // SetHomeBg starts a full fade out, as for a first picture.
    OnClickMenuBack();
}

void UI_Home::OnClickMenuBack() {
    // From the interaction room the way back leads to the lounge, not to the main room. Nothing is
    // redrawn here: the saved room is now Lounge, and that is what the next set-up opens.
    if (mNowScene == EHomeScene::Interact) {
        NowScene(EHomeScene::Lounge);
        mInteractChar = TCharacterData{};
        // The character bag in interaction-choice mode; its page closes the home, which is built again on return.
        LogAction("OnClickMenuBack: character bag");
        return;
    }
    // -1 stands for no entry selected, at both menu levels.
    mCurrentSelection = -1;
    mCurrentSelection0 = -1;
    SetLeftMenu0Display(false);
    SetTalkBoxDisplay(false, 0.0f);
    // Must come before the calls below: SetHomeBg looks at the room just left, and the end of its
    // fade takes the picture of the current room.
    NowScene(EHomeScene::Main);
    SetHomeBg(EHomeScene::Main);
    SetLive2DChar(EHomeScene::Main);
    SetExtraMenuDisplay(EHomeScene::Main);
    if (UI_MainBottom::IsExist())
        UI_MainBottom::Inst()->changePageTitle(GetFacilityName(EHomeScene::Main), false, nullptr, nullptr, false);
}

// ---- backgrounds ----

void UI_Home::SetHomeBg(EHomeScene iScene) {
    (void)iScene;  // the picture is the room's when the fade out ends
    // No room came before, as after Initialize or through BackToMain: the fade out starts at its
    // full length whatever the timers hold.
    if (mLastScene == EHomeScene::None) {
        mBackgrounds.mBackgroundOutTimer = BG_FADE_TIME;
    } else if (mBackgrounds.mBackgroundOutTimer >= 0.0f) {
        // The running fade picks up the new room when it ends.
    } else if (mBackgrounds.mBackgroundInTimer >= 0.0f) {
        mBackgrounds.mBackgroundOutTimer = mBackgrounds.mBackgroundInTimer;
        mBackgrounds.mBackgroundInTimer = -1.0f;
    } else {
        mBackgrounds.mBackgroundOutTimer = BG_FADE_TIME;
    }
}

// Both timers count down, and a negative value means that fade is idle. The fade out ends by
// asking for the new picture, and the fade in begins once that picture is there, so a slow load
// simply leaves the background dark.
void UI_Home::UpdateBackground() {
    engine::TextureWidget* bg = mFigures.mBackground.get();
    const float dt = engine::clock().delta();
    auto brightness = [bg](float k) {
        // The last step usually carries a timer below zero, which would put the factor outside 0
        // to 1. The factor goes into all four channels, so the picture fades in alpha as well as
        // in brightness.
        k = std::clamp(k, 0.0f, 1.0f);
        if (bg) bg->setColor({k, k, k, k});
    };
    if (mBackgrounds.mBackgroundInTimer >= 0.0f) {
        mBackgrounds.mBackgroundInTimer -= dt;
        // With a BG_FADE_TIME of 0.5 and 0.1 left, this gives (0.5 - 0.1) / 0.5 = 0.8. The fade
        // out below runs the other way: 0.1 left gives 0.2.
        brightness((BG_FADE_TIME - mBackgrounds.mBackgroundInTimer) / BG_FADE_TIME);
    }
    if (mBackgrounds.mBackgroundOutTimer >= 0.0f) {
        mBackgrounds.mBackgroundOutTimer -= dt;
        brightness(mBackgrounds.mBackgroundOutTimer / BG_FADE_TIME);
        // Takes the room as it is now, not as it was when the fade began. If the player moved from
        // Lounge on to Laboratory during the fade, the laboratory's picture is the one shown.
        if (mBackgrounds.mBackgroundOutTimer < 0.0f) SetHomeBgTexture(mNowScene);
    }
}

// The result points into this screen's own members and must not be used once the screen is gone. A
// room without a picture slot, such as None, gives null.
engine::AssetRef<engine::render::Texture2D>* UI_Home::BgCache(EHomeScene scene) {
    switch (scene) {
        case EHomeScene::Main: return &mBackgrounds.mMainBg;
        // The interaction room shows the lounge's picture: one cache for both.
        case EHomeScene::Lounge:
        case EHomeScene::Interact: return &mBackgrounds.mLoungeBg;
        case EHomeScene::Laboratory: return &mBackgrounds.mLaboratoryBg;
        case EHomeScene::ExploreTeam: return &mBackgrounds.mInfoCenterBg;
        case EHomeScene::Biotechnology: return &mBackgrounds.mBiotechnologyBg;
        default: return nullptr;
    }
}

// Has to group the rooms as BgCache does: rooms that share a slot there need the same id here, or
// the picture would depend on which of them was entered first. An id of 0 means no picture.
std::uint16_t UI_Home::BgId(EHomeScene scene) const {
    switch (scene) {
        case EHomeScene::Main: return mHomeData.mainMenuBg;
        case EHomeScene::Lounge:
        case EHomeScene::Interact: return mHomeData.loungeBg;
        case EHomeScene::Laboratory: return mHomeData.laboratoryBg;
        case EHomeScene::ExploreTeam: return mHomeData.infoCenterBg;
        case EHomeScene::Biotechnology: return mHomeData.biotechnologyBg;
        default: return 0;
    }
}

void UI_Home::SetHomeBgTexture(EHomeScene iScene) {
    engine::TextureWidget* bg = mFigures.mBackground.get();
    // No room means no picture, and no fade in is started either.
    if (iScene == EHomeScene::None) {
        if (bg) bg->mainTexture = {};
        return;
    }
    engine::AssetRef<engine::render::Texture2D>* cache = BgCache(iScene);
    if (!cache) return;
    // A picture loaded earlier is shown at once. Otherwise the task below loads it and then does
    // the same two steps, picture and fade in.
    if (*cache) {
        mBackgrounds.mBackgroundInTimer = BG_FADE_TIME;
        if (bg) bg->mainTexture = *cache;
        return;
    }
    FrameTaskManager::StartFrameTaskEx(LoadBgTexture(iScene), FrameTaskManager::FrameTaskResNotify(), this);
}

// Owned by the screen: a screen destroyed meanwhile ends the task at its next resume, untouched.
FrameTask UI_Home::LoadBgTexture(EHomeScene scene) {
    const engine::Ref<UI_Home> self(this);
    engine::AssetRef<engine::render::Texture2D>* cache = BgCache(scene);
    if (!cache) co_return;
    // Read before the wait, so the id belongs to the room the task was started for even if the
    // player moves on meanwhile.
    const std::uint16_t id = BgId(scene);
    const ResObjPtr holder = std::make_shared<ResObj>();
    if (id != 0) {
        co_yield RMS::Inst()->LoadEx(GFunction::GetBgPicFileName(id), holder, nullptr, nullptr);
        // The cache pointer leads into the screen, so after the wait it may be followed only if
        // the screen still exists.
        if (!self) co_return;
        // A failed load leaves the slot empty and only logs, so the next visit to the room tries
        // again.
        if (auto texture = holder->loadedObj.as<engine::render::Texture2D>()) {
            *cache = texture;
        } else {
            engine::logf(engine::LogLevel::Warning, UI_Home_cpp::kSender, "room picture {} did not load",
                         GFunction::GetBgPicFileName(id));
        }
    }
    holder->DelObj();
    // Slots are compared, not rooms. A picture loaded for the lounge still counts when the player
    // is in the interaction room, which shares its slot. If the player went to the main room
    // instead, the picture stays cached and the background is left alone.
    if (BgCache(mNowScene) != cache) co_return;
    mBackgrounds.mBackgroundInTimer = BG_FADE_TIME;
    // The fade in runs even if nothing was loaded: the widget then gets an empty texture rather
    // than keeping the last room's picture.
    if (engine::TextureWidget* bg = mFigures.mBackground.get()) bg->mainTexture = *cache;
}

// ---- menus ----

void UI_Home::LockMenu(bool iLock) {
    // The lock is a plain switch, not a count: a single LockMenu(false) undoes any number of
    // locks. Entries, back panels and the back button change together, and empty references are
    // passed over.
    mMenuLocked = iLock;
    for (auto* list :
         {&mLeftMenus.mLeftMenuColliderAy, &mLeftMenus.mLeftMenu0ColliderAy, &mLeftMenus.mLeftMenu1ColliderAy})
        for (const auto& c : *list)
            if (engine::Collider* collider = c.get()) collider->setEnabled(!iLock);
    for (const auto* c :
         {&mLeftMenus.mLeftMenu0BackPanel, &mLeftMenus.mLeftMenu1BackPanel, &mLeftMenus.mLeftMenuBackCollider})
        if (engine::Collider* collider = c->get()) collider->setEnabled(!iLock);
}

// ---- life cycle ----

const std::vector<std::string>& UI_Home::RequiredObjects() {
    // Built once, on the first call, and shared afterwards. Code that uses a looked-up object
    // without a test, as HideUntilSetUp does, relies on its path being in this list.
    static const std::vector<std::string> paths = [] {
        std::vector<std::string> p = {"Live2DCamera",
                                      "Live2DCamera/Background",
                                      "Live2DCamera/Live2DRoot",
                                      "Live2DCamera/Live2DHidePos",
                                      "UpTalk",
                                      "UpTalk/L1",
                                      "UpTalk/L2",
                                      "GiftBox",
                                      "GiftBox/MsgObj",
                                      "GiftBox/MsgObj/Label",
                                      "B_Quest",
                                      "BackAnchor/BackButtonPanel",
                                      "BackAnchor/BackButtonPanel/Button0_B",
                                      "BackAnchor/BackButtonPanel/Button0_B/Background",
                                      "ClipPanel1/SlidePanel",
                                      "ClipPanel1/BackPanel",
                                      "ClipPanel2/SlidePanel",
                                      "ClipPanel2/BackPanel",
                                      "ClipPanel1/SlidePanel/Button0_4/Hint",
                                      "MoraleRoot",
                                      "MoraleRoot/L_Name",
                                      "MoraleRoot/L_1Text",
                                      "MoraleRoot/L_Num",
                                      "MoraleRoot/B_ScreenClick",
                                      "MoraleRoot/Info_Talk/B_Right",
                                      "SearchTimeLabel",
                                      "SkinshipInfo",
                                      "SkinshipInfo/TimeLabel",
                                      "SkinshipInfo/FavorableBar/Bar",
                                      "SkinshipSprite",
                                      "B_Help",
                                      "ChatHint",
                                      "ChatHint/MsgObj",
                                      "ChatHint/MsgObj/Label",
                                      "EF01901",
                                      "EF01902",
                                      "EF01903",
                                      "EF01904",
                                      "EF01905",
                                      "EF_SweetPoint",
                                      "Banner",
                                      "Banner/ClipPanel/SlidePanel",
                                      "Banner/ClipPanel/SlidePanel/MainPicture-1",
                                      "Banner/ClipPanel/SlidePanel/MainPicture8",
                                      "FirstWeekBonus",
                                      "FirstWeekBonus/GetHint",
                                      "FirstWeekBonus/TimeLeft",
                                      "FirstWeekBonus/L_Day",
                                      "FirstWeekBonus/Background",
                                      "FirstWeekBonus/BackgroundMove",
                                      "EventHint",
                                      "EventHint/MsgObj",
                                      "EventHint/Background",
                                      "EventHint/BackgroundMove",
                                      "FirstCharge",
                                      "FirstCharge/MsgObj",
                                      "PayBagParent",
                                      "PayBagParent/PayBag",
                                      "B_Tifa",
                                      "B_Tifa/TimeLeft",
                                      "B_Preferential",
                                      "B_PB",
                                      "B_RotaryTable",
                                      "B_RotaryTable/Hint",
                                      "B_RotaryTable/TimeLeft",
                                      "TeamFightHint",
                                      "TeamFightHint/MsgObj",
                                      "DownButton"};
        for (int i = 0; i < 5; ++i) {
            const std::string b = HomeLayoutPaths::Indexed("MainMenu/Button", i);
            p.insert(p.end(), {b, b + "/Background", b + "/S1"});
            // Button2 has no Hint object, and HideUntilSetUp leaves out the same index. The two
            // must stay in step.
            if (i != 2) p.push_back(b + "/Hint");
        }
        for (int i = 0; i < 7; ++i) {
            const std::string b = HomeLayoutPaths::Indexed("ClipPanel1/SlidePanel/Button0_", i);
            p.insert(p.end(), {b, b + "/Background", b + "/S1"});
        }
        // One loop serves two sets of eight: the entries of the second menu and the banner's
        // pictures 0 to 7 with their progress marks. The pictures at either end, -1 and 8, are
        // named in the fixed part above.
        for (int i = 0; i < 8; ++i) {
            const std::string b = HomeLayoutPaths::Indexed("ClipPanel2/SlidePanel/Button1_", i);
            p.insert(p.end(), {b, b + "/Background", b + "/S1"});
            p.push_back(HomeLayoutPaths::Indexed("Banner/ClipPanel/SlidePanel/MainPicture", i));
            p.push_back(HomeLayoutPaths::Indexed("Banner/Background/Progress/Progress", i) + "/S_Progress");
        }
        return p;
    }();
    return paths;
}

void UI_Home::OnLoadComplete() {
    // Stays false until the end of SetUpHome, and for good if the layout turns out incomplete.
    GData::mIsHomeInitialized = false;
    mFacilities.mRightIconList.clear();
    // A layout without one of the objects the screen works with is a broken build: every missing one is named
    // and the screen stays inert (no set-up, no per-frame step) rather than half wired.
    bool complete = true;
    for (const std::string& path : RequiredObjects()) {
        if (!FindInLayout(path)) {
            engine::log(engine::LogLevel::Error, UI_Home_cpp::kSender, "layout: no " + path);
            complete = false;
        }
    }
    // Leaving before Initialize keeps mInitailized unset, and both update() and EscBack test it
    // first.
    if (!complete) return;

    mFigures.bind(*this);
    mTalkBox.bind(*this);
    HideUntilSetUp();
    mLeftMenus.bind(*this);
    mFacilities.bind(*this);
    mBanners.bind(*this);
    mMarks.bind(*this);
    SetPayBagObject();
    SetPaybagRightIcon();
    mInteract.bind(*this);
    // Comes last, because it already works on the talk box and the menus bound above.
    Initialize();
}

// The layout's parts that show only once the set-up or a room asks for them.
void UI_Home::HideUntilSetUp() {
    // The lookups here are used without a null test, which holds because OnLoadComplete has found
    // every path of RequiredObjects by now. A name added here has to be added there too.
    for (int i = 0; i < 5; ++i)
        if (i != 2) FindInLayout(HomeLayoutPaths::Indexed("MainMenu/Button", i) + "/Hint")->setActive(false);
    FindInLayout("GiftBox/MsgObj")->setActive(false);
    FindInLayout("GiftBox")->setActive(false);
    FindInLayout("B_Quest")->setActive(false);
    // Tested, unlike the rest: the layout check proves that the object exists, not that it carries
    // a collider.
    if (engine::Collider* screenClick = FindInLayout<engine::Collider>("MoraleRoot/B_ScreenClick"))
        screenClick->setEnabled(false);
    // The time label and the bar are switched off in their own right as well as their parent, so
    // showing SkinshipInfo later does not bring them up with it.
    for (const char* hidden :
         {"SkinshipInfo/TimeLabel", "SkinshipInfo/FavorableBar/Bar", "SkinshipInfo", "SkinshipSprite", "B_Help",
          "ChatHint", "Banner", "FirstWeekBonus", "EventHint", "FirstCharge", "PayBagParent/PayBag", "B_Tifa",
          "B_Preferential", "B_PB", "B_RotaryTable", "TeamFightHint", "DownButton"})
        FindInLayout(hidden)->setActive(false);
}

void UI_Home::Initialize() {
    // Written directly and not through NowScene, which would also overwrite mStateSave, and
    // SetUpHome still needs that to reopen the saved room.
    mLastScene = EHomeScene::None;
    mNowScene = EHomeScene::None;
    mMenuLocked = false;
    mCurrentSelection = mCurrentSelection0 = mCurrentSelection1 = -1;
    mFigureTalk.mCurrentTalkMessage = TTalkMessage{};
    // -1 marks these timers as idle; 0 would count as running in UpdateBackground.
    mBackgrounds.mBackgroundInTimer = mBackgrounds.mBackgroundOutTimer = mTalkBox.mTalkDisplayTimer = -1.0f;
    mFigureTalk.ResetTimers(true);
    SetTalkBoxDisplay(false, 0.0f);
    ResetLeftMenu();
    FrameTaskManager::StartFrameTaskEx(SetUpHome(GFunction::GetHometownIdByStageClear()),
                                       FrameTaskManager::FrameTaskResNotify(), this);
}

// Owned by the screen (see LoadBgTexture): a page change mid-set-up ends it at its next resume.
FrameTask UI_Home::SetUpHome(std::uint16_t iHomeId) {
    // Reopens the room the player was in. The last room stays None here, so the SetHomeBg call
    // further down treats the background as a first picture.
    if (mStateSave != EHomeScene::None && mStateSave != EHomeScene::Main) {
        // Written directly: the room left and the saved room stay as they are.
        mNowScene = mStateSave;
        if (UI_MainBottom::IsExist()) UI_MainBottom::Inst()->changePageTitleNoEff(GetFacilityName(mStateSave));
    } else {
        mNowScene = EHomeScene::Main;
    }
    mHomeData = GFunction::GetHometownDataById(iHomeId);
    // Each entry switches one facility. The lounge is open when the home's table row has a picture
    // for it, the second is always open, and the last two depend on the player's level.
    FACILITY_ACTIVE_STATE[0] = mHomeData.loungeBg != 0;
    FACILITY_ACTIVE_STATE[1] = 1;
    // The information centre's picture decides facility 2, as the table has it.
    FACILITY_ACTIVE_STATE[2] = mHomeData.infoCenterBg != 0;
    // The interaction figure has to be in place before the rest of the set-up goes on, so the task
    // waits for it behind the loading indicator.
    if (mNowScene == EHomeScene::Interact) {
        QuickLoadingEff::LoadingStart(u"");
        co_yield SetMoraleL2D();
    }
    FACILITY_ACTIVE_STATE[3] = GData::mRoleData.roleLV >= GConst::SEARCHTEAM_LIMIT_LV[0];
    if (FACILITY_ACTIVE_STATE[3]) UpdateSearchTeamHint();
    FACILITY_ACTIVE_STATE[4] = GData::mRoleData.roleLV >= GData::mGuildOpenLv;
    if (FACILITY_ACTIVE_STATE[4]) FindInLayout("MainMenu/Button4/Hint")->setActive(GData::mIsNewApply);
    // Asked and awaited here because the pay bag steps further down, from the automatic opening
    // on, work with the data. A novice skips the request and the wait.
    if (!GData::mIsNovice) {
        GFunction::AskServerNewPaybagData();
        co_yield UI_Home_cpp::WaitServer();
    }
    if (!GData::mIsNovice && !GData::mIsInFirstTime && !GData::PlayerPackageReminder) mIsCheckPackage = true;
    SendServerGuildData();
    // If SendServerGuildData had nothing to ask and no other reply is owed, this wait ends at
    // once.
    co_yield UI_Home_cpp::WaitServer();
    if (GData::PlayerPackageNeedUpdate || GData::PlayerMailNeedUpdate) co_yield UI_Mail::UpdateDataFromServer();

    switch (mNowScene) {
        case EHomeScene::None:
        case EHomeScene::Main:
            mCurrentSelection = -1;
            SetLeftMenuMainDisplay(true);
            break;
        case EHomeScene::Lounge:
        case EHomeScene::Laboratory:
        case EHomeScene::Biotechnology:
            // The menu's first level counts the rooms in this order: lounge 0, laboratory 1,
            // biotechnology 2.
            mCurrentSelection = mNowScene == EHomeScene::Lounge ? 0 : mNowScene == EHomeScene::Laboratory ? 1 : 2;
            SetLeftMenu0Display(true);
            break;
        case EHomeScene::Interact:
            // The interaction room lies beneath the lounge, so the first level is marked as for
            // the lounge and the second holds entry 6.
            mCurrentSelection = 0;
            mCurrentSelection0 = 6;
            SetLeftMenu1Display(true);
            break;
        default: break;
    }
    // The pay bag opens by itself in the main room alone, not during a login reward run and not
    // without data. The test stands after the waits because they may have filled that data.
    if (!GLoginRewardRun::IsRunLoginReward() && mNowScene == EHomeScene::Main && !GData::mNowPayBagData.empty())
        GFunction::AutoOpenPayBag();
    UpdateHint();
    // the facilities
    UpdateFirstWeekBonus();
    UpdateEventEntry();
    UpdateFirstCharge();
    UpdatePayBagUI();
    SetupBanner();
    SetNovicePayBag();
    UpdateInteractInfo();
    UpdateInteractCount();
    SetHomeBg(mNowScene);
    SetLive2DChar(mNowScene);
    SetExtraMenuDisplay(mNowScene);
    // Set after the room is built, so the first update() finds the menus, the fade and the figure
    // already started.
    mInitailized = true;
    UpdateMsgNum();
    QuickLoadingEff::LoadingEnd();
    // The counterpart of the reset in OnLoadComplete: other code can now see that the home is
    // complete.
    GData::mIsHomeInitialized = true;
}

void UI_Home::SendServerGuildData() {
    // A player without a guild gets a fresh, empty record instead of a null pointer, which also
    // drops the data of a guild that was left.
    if (!GFunction::ChkIsInGuild()) {
        GData::mSelfGuildData = std::make_shared<TGuildData>();
        return;
    }
    // Guild data already held is not asked for again. The empty record has id 0 and does not
    // count, so a player who has joined a guild since then gets a request.
    if (GData::mSelfGuildData && GData::mSelfGuildData->guildID != 0) return;
    auto request = std::make_shared<PacketData>();
    request->Push(static_cast<std::uint32_t>(GData::mRoleData.guildId));
    GFunction::SendAndWait(request, 18, 31, false);
}

void UI_Home::Show(bool isShow) {
    // The figure's voice fades with the screen rather than breaking off.
    if (!isShow && mFigures.mLive2DRoot) {
        for (L2DModel* model : mFigures.mLive2DRoot->getComponentsInChildren<L2DModel>(false))
            if (model->Visible()) model->FadeVoice(0.0f, 0.5f);
    }
    UISingleton::Show(isShow);
}

void UI_Home::OnShow(bool isShow) {
    // Showing the screen starts the home music; hiding it does not stop anything here.
    if (isShow && AudioSys::IsExist()) AudioSys::Inst()->PlayMusic(HOME_BGM);
}

void UI_Home::update() {
    if (!mInitailized) return;
    // The interaction room has its own touch handling and figure routine, so the ordinary pair is
    // left out there. Its touches count only while mIsInSkinship is set, with one handler for T2D
    // figures and another for the rest.
    if (mNowScene != EHomeScene::Interact) {
        UpdateTouch();
        UpdateLive2DExpression();
    } else {
        UpdateSkinshipInfo();
        UpdateActionRoutine();
        if (mInteract.mIsInSkinship) mFigures.mIsT2D ? UpdateSkinshipTouchT2D() : UpdateSkinshipTouch();
    }
    UpdateTalkBox();
    UpdateLeftMenuMainDisplay();
    UpdateLeftMenu0Pos();
    UpdateLeftMenu1Pos();
    // Comes after the touch and menu steps, so a room changed in this frame already starts its
    // fade here.
    UpdateBackground();
    UpdateFacilities();
    // The rooms' back button stands over the title strip's own back arrow; while a page of the second level is open
    // over the home, the strip's arrow is the one a finger must reach.
    if (engine::SceneObject* back = mLeftMenus.mLeftMenuBackPanel.get(); back && back->parent()) {
        const bool covered = UI_MainBottom::IsExist() && UI_MainBottom::Inst()->isLvBPageOpenned();
        // Equal values mean the button is in the wrong state: shown while covered, or hidden while
        // free. It is therefore switched only on a change, not in each frame.
        if (back->parent()->activeSelf() == covered) back->parent()->setActive(!covered);
    }
    // The flag keeps this to one log entry, although Settled() may hold for many frames.
    if (!mSettledLogged && Settled()) {
        mSettledLogged = true;
        engine::log(engine::LogLevel::Info, "UI_Home", "settled");
    }
}

void UI_Home::onDestroy() {
    // These lists and the figure table are emptied before the base class tears the screen down, so
    // they hold no entries for its objects afterwards.
    mFacilities.mRightIconList.clear();
    mLeftMenus.mLeftMenuPanelAy.clear();
    mLeftMenus.mLeftMenu0ButtonAy.clear();
    mLeftMenus.mLeftMenu1ButtonAy.clear();
    mFigures.mL2DDic.clear();
    UISingleton::onDestroy();
}

void UI_Home::OnRoleChange(const TRoleChange& change) {
    // Other role changes are ignored here; this one touches the roulette's hint and not the whole
    // button.
    if (change.field == ERoleField::RotaryRoulette) UpdateRotaryHint();
}
