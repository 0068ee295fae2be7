#pragma once

#include "app/FrameTask.h"
#include "data/TAccountReplies.h"
#include "data/TCharacterData.h"
#include "data/THomeData.h"
#include "data/THomeReplies.h"
#include "data/TOfferReplies.h"
#include "data/TRewardData.h"
#include "data/TShopData.h"
#include "data/TSocialReplies.h"
#include "data/TVersusReplies.h"
#include "engine/Forward.h"
#include "engine/assets/AssetRef.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/widgets/TextureWidget.h"
#include "ui/character/CharacterFigureTalk.h"
#include "ui/home/TalkTyping.h"
#include "ui/kit/Forward.h"
#include "ui/kit/ReplyFollow.h"
#include "ui/kit/RoleFollow.h"
#include "ui/kit/UISingleton.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The home screen: the hub the player comes back to. A room at a time (the main hall or a facility) over its
// background picture, the room's figure, the left menus, the right column of marks and offers, the banners and
// the talk box.
//
// Leaving the home page destroys the screen and every return builds it anew; the room and the chosen interaction
// character live in statics so that the next build opens where the player was.
//
// Drawing: the background and the figures sit under "Live2DCamera", a camera of its own far from the menus that
// draws before the UI camera (depth -1 against the UI camera's clear of depth only), so the menus, the bars and
// the talk box always lie over the room.
class UI_Home : public UISingleton<UI_Home> {
    ENGINE_COMPONENT(UI_Home, engine::Component)
    // The role's changes that this screen shows, while it is shown.
    void OnRoleChange(const TRoleChange& change);
    RoleFollow<UI_Home> mRoleFollow{this, &UI_Home::OnRoleChange};

public:
    // True once this file has set its calls in app/ScreenCalls.h (a left wait resets the home's kept state).
    static bool ScreenCallsSet();
    // The rooms of the home.
    enum class EHomeScene : std::int32_t {
        None = 0,
        Main = 1,
        Lounge = 2,
        Laboratory = 4,
        Infirmary = 5,
        ExploreTeam = 9,
        Interact = 10,
        Biotechnology = 11,
    };

    static constexpr int BANNER_COUNT = 8;
    static constexpr float AUTO_SCROLL_SECS = 3.0f;
    static constexpr float MESSAGE_STEP_GAP = TalkTyping::TypedLine::kStepGap;
    // Both background fades.
    static constexpr float BG_FADE_TIME = 0.15f;
    // The music of the home.
    static constexpr std::int32_t HOME_BGM = 2;

    inline static const engine::Vec3 QUEST_HIDE_POS{1000.0f, -333.0f, 0.0f};
    inline static const engine::Vec3 QUEST_SHOW_POS{280.0f, -333.0f, 0.0f};
    inline static const engine::Vec3 BACK_HIDE_POS{-450.0f, 541.0f, 0.0f};
    inline static const engine::Vec3 BACK_SHOW_POS{-297.0f, 541.0f, 0.0f};
    inline static const engine::Vec3 MENU_HIDE_POS{-350.0f, 0.0f, 0.0f};

    // Whether each facility of the main menu is open; entries 0 to 4 are rewritten by every set-up.
    inline static std::array<std::uint8_t, 5> FACILITY_ACTIVE_STATE = {1, 1, 1, 1, 1};

    // The room the next build opens in, and the character chosen for the interaction room.
    inline static EHomeScene mStateSave = EHomeScene::None;
    inline static TCharacterData mInteractChar;

    // The room shown. Setting it remembers the room left and saves the new one for the next build.
    EHomeScene NowScene() const { return mNowScene; }
    void NowScene(EHomeScene value);

    // The room's name as the home page's title: the home town in the main view, an empty text for rooms that
    // have no name of their own.
    static std::u16string GetFacilityName(EHomeScene iScene);
    // The next build opens in the main hall with no interaction character.
    static void ResetState();
    static void SetState(EHomeScene scene) { mStateSave = scene; }

    // The interactions left today, on the interaction panel of the home when it exists.
    static void UpdateInteractCount();
    // The day change: the side buttons of the room shown, and the roulette's countdown.
    static void UpdateExtraMenu();
    static void UpdateRotary();

    void Show(bool isShow) override;
    // The back key's share of the home: leaves a facility; false before the set-up ends or in the main hall.
    bool EscBack();
    // The bottom bar's home button while the home is shown.
    void BackToMain();
    // The left menu's back button (and the two above).
    void OnClickMenuBack();
    // Starts a change of background through black; the picture is the room's at the end of the fade out.
    void SetHomeBg(EHomeScene iScene);
    void LockMenu(bool iLock);

    // The gift box's count of packages and unread mails.
    void UpdateHint();
    // The chat badge and the co-op invitation badge.
    void UpdateMsgNum();
    void UpdateConnectInviteHint();
    void UpdateRotaryHint();
    void UpdateSearchTeamHint();
    // The new-applicant marker of the guild button, from GData::mIsNewApply.
    void UpdateGuildHint();
    // The offer icons: the pay bags after a new list, their counts after a purchase, the first-purchase icon, and
    // the column of icons on the right.
    void ResetPayBag();
    void UpdatePayBagUI();
    void UpdatePayBagUI(bool isShowBtn, std::int32_t idx);
    void UpdateFirstCharge();
    void UpdateRightIconPosition();
    // Takes the player to the gift box.
    static void GoToGiftBox();
    // In a guild whose record is not known yet, asks for it.
    static void SendServerGuildData();

    // ---- the rooms' figures ----
    // The interaction room opens with this character on the next build.
    static void SetMoraleChar(const TCharacterData& charData);
    static void ResetMoraleChar() { mInteractChar = TCharacterData{}; }
    // Makes the room's character the current one.
    void SetLive2DChar(EHomeScene iScene);
    // Shows the current room's figure (loading it first when needed) and greets; nothing in the tutorial.
    void SetLive2DCharVisibility(EHomeScene iScene);
    FrameTask CheckSceneL2D(EHomeScene scene);
    FrameTask LoadSceneL2D(EHomeScene scene, bool reload);
    void CheckDuplicateL2DModel(EHomeScene scene);
    void TryRemoveModelFromDic(L2DModel* model);
    void HideAllL2DModel();
    FrameTask SetMoraleL2D();
    FrameTask ReloadRandomL2D(std::uint16_t groupID);
    void SetLive2DCharDisplay(bool iShow);
    void UpdateL2DCharPos() {}
    // The interaction character's pose and expression for a bond: the first phase (in ascending limits) whose
    // limit the bond has not passed; past the last phase, the last one.
    static void InteractPose(const TChatRoutineData& data, std::uint16_t bond, engine::Vec2& coord,
                             std::uint8_t& expression);

    // The first-run tutorial has ended: the room's character comes (once the set-up has run; before, the set-up
    // sees the tutorial over itself) and the marks it held back are refreshed.
    void SetOnNoviceFinish();

    // ---- the left menus ----
    // Whether each facility function shows (<= 1) and acts (1).
    inline static const std::array<std::array<std::uint8_t, 7>, 5> FACILITY_FUNTION_ACTIVE_STATE = {{
        {1, 1, 1, 1, 1, 1, 1},
        {1, 1, 1, 1, 1, 7, 7},
        {1, 1, 1, 7, 7, 7, 7},
        {7, 7, 7, 7, 7, 7, 7},
        {7, 7, 7, 7, 7, 7, 7},
    }};
    // A level's display state.
    static constexpr std::int32_t MENU_SHOWN = 0;
    static constexpr std::int32_t MENU_HIDING = 1;
    static constexpr std::int32_t MENU_HIDDEN = 2;
    static constexpr std::int32_t MENU_SHOWING = 3;

    // Each starts a level sliding in or out from the left; hiding the main menu stores the item chosen.
    void SetLeftMenuMainDisplay(bool iShow, std::int32_t iSelection = -1);
    void SetLeftMenu0Display(bool iShow, std::int32_t iSelection = -1);
    void SetLeftMenu1Display(bool iShow, std::int32_t iSelection = -1);
    void UpdateLeftMenuMainDisplay();
    void UpdateLeftMenu0Pos();
    void UpdateLeftMenu1Pos();
    // Parks every level off-screen.
    void ResetLeftMenu();
    void UpdateBtnNames();
    void OnLeftMenuScrollStart() { mLeftMenus.mIsUpdateDownHint = true; }
    void OnLeftMenuScrollEnd() { mLeftMenus.mIsUpdateDownHint = false; }
    void CenterOnLeftMenu0_3();
    // The buttons' colours by their facility states.
    void UpdateActiveStateColor();
    std::int32_t MenuState() const { return mLeftMenus.mMenuState; }
    std::int32_t Menu0State() const { return mLeftMenus.mMenu0State; }
    std::int32_t Menu1State() const { return mLeftMenus.mMenu1State; }
    std::int32_t ActiveBtnCount() const { return mLeftMenus.mActiveBtnCount; }
    std::int32_t StartTweenIndex() const { return mLeftMenus.mStartTweenIndex; }
    std::int32_t CurrentSelection1() const { return mCurrentSelection1; }
    void SetSelectionsForTest(std::int32_t s, std::int32_t s0, std::int32_t s1) {
        mCurrentSelection = s;
        mCurrentSelection0 = s0;
        mCurrentSelection1 = s1;
    }
    const std::vector<engine::Ref<engine::SceneObject>>& LeftMenuButtons(int level) const {
        return level == 0   ? mLeftMenus.mLeftMenuPanelAy
               : level == 1 ? mLeftMenus.mLeftMenu0ButtonAy
                            : mLeftMenus.mLeftMenu1ButtonAy;
    }
    engine::SceneObject* LeftMenuBackPanel() const { return mLeftMenus.mLeftMenuBackPanel.get(); }
    engine::ScrollView* LeftMenu0List() const;
    engine::SceneObject* InteractRoot() const { return mFacilities.mInteractRoot.get(); }
    // The interaction's intro, once sub-menu 1 has left for it.
    FrameTask DoSkinshipStartFrameTask();

    // ---- the interaction ----
    static constexpr float SKINSHIP_TIME = 30.0f;
    // The sweet point's effect at a world point of the figures' camera; off hides it.
    void SetSweetPointEf(bool on, const engine::Vec3& position);
    bool SweetPointEfShown() const { return mInteract.mSweetPointEfShown; }
    const engine::Vec3& SweetPointEfPosition() const { return mInteract.mSweetPointEfPosition; }
    // Interactions left today: the lounge level's allowance and those bought, less those used.
    static std::int32_t InteractCountLeft();
    void UpdateInteractInfo();
    void OnClickInteractStartBtn(engine::SceneObject* obj);
    void OnClickSkinshipHelpBtn(engine::SceneObject* obj);
    void OnClickInteractScreenBtn(engine::SceneObject* obj);
    // Replies: (2,16) the start, (2,18) the end, (14,14) a bought interaction (it starts at once).
    void OnSendInteractStartProtocolResult(std::uint8_t res);
    void OnSendInteractEndProtocolResult(std::uint8_t res);
    void OnSendInteractCountRestoreProtocolResult();
    void RequestStoreInfo();
    void ConfirmRestoreInteractCount();
    void CheckCrystalEnough(const std::vector<std::int32_t>& pra);
    void SendInteractCountRestoreProtocol();
    void SendInteractStartProtocol();
    void SendInteractEndProtocol(std::uint8_t res);
    void DoSkinshipStart();
    FrameTask DoSkinshipSuccFrameTask();
    FrameTask DoSkinshipEndFrameTask();
    void UpdateSkinshipInfo();
    void UpdateSkinshipTouch();
    void UpdateSkinshipTouchT2D();
    // Feedback at a point of the home screen: count > 0 happy particles, else -count unhappy ones, each kind's sound
    // at most every 1.0 s (happy) or 0.5 s (unhappy) of real time.
    void HappyEffect(const engine::Vec3& pos, std::int32_t count);
    void SkinshipEffect(const engine::Vec3& pos, float add) { HappyEffect(pos, FeedbackCount(add)); }
    // The particles of a gain: 2 above 3, 1 above 0, -1 down to -3, -2 below.
    static std::int32_t FeedbackCount(float add);
    // Closes an interaction: the start button, sub-menu 1, the bars and the help back, the figure at its pose.
    void OnSkinshipEnd();
    void CheckKizunaLvUp();
    void ShowStageUnlockHint(const std::vector<std::int32_t>& pra);
    // ---- the chat routines after an interaction ----
    void StartActionRoutineRange(std::int32_t min, std::int32_t max);
    void StartActionRoutine(std::int32_t idx);
    void PlayActionRoutine(const TActionRoutineData& routineData);
    void ResetActionRoutine();
    void UpdateActionRoutine();
    void SetActionRoutineAnchorNextPoint();
    void OnActionRoutineEnd();
    // For tests.
    bool IsInSkinship() const { return mInteract.mIsInSkinship; }
    float SkinshipTimer() const { return mInteract.mSkinshipTimer; }
    std::uint8_t SkinshipResSave() const { return mInteract.mSkinshipResSave; }
    std::uint16_t CachedNpcID() const { return mInteract.mCachedNpcID; }
    std::uint16_t CachedKizuna() const { return mInteract.mCachedKizuna; }
    const std::vector<TActionRoutineItem>& ActionRoutine() const { return mInteract.mActionRoutine; }
    float ActionRoutineTimer() const { return mInteract.mActionRoutineTimer; }
    const TChatRoutineData& InteractData() const { return mInteractData; }
    void SetInteractDataForTest(const TChatRoutineData& data) { mInteractData = data; }
    // The particles of the last feedback (negative: unhappy) and the feedback sounds played so far.
    std::int32_t LastFeedbackCount() const { return mInteract.mLastFeedbackCount; }
    std::int32_t HappySoundCount() const { return mInteract.mHappySoundCount; }
    std::int32_t NoSoundCount() const { return mInteract.mNoSoundCount; }
    engine::Collider* InteractStartBtn() const;
    engine::Collider* InteractScreenBtn() const;
    engine::SceneObject* SkinshipInfoRoot() const { return mInteract.mSkinshipInfoRoot.get(); }
    engine::Label* SkinshipTimeLabel() const;
    engine::Sprite* SkinshipSatisfyBar() const;
    engine::Label* InteractCountLabel() const;
    engine::Label* KizunaLvLabel() const;

    // ---- touch talk and the talk box ----
    void UpdateTouch();
    // True when no other screen's widget lies over this world point of the figures' camera.
    bool IsUIOnTop(const engine::Vec3& worldPos);
    void OnTouchEvent(std::int32_t iSensorIdx);
    TTalkMessage GetRandomTalkMessage(std::int32_t iSensorIdx) const;
    bool IsHaveEasterEgg() const;
    void UpdateLive2DExpression();
    void UpdateTalkBox();
    void SetTalkBoxDisplay(bool iShow, float iTimePlus);
    void SetTalkBoxName(const std::u16string& iName);
    void SetTalkBoxMessage(const std::u16string& iMsg);
    void SetTalkBox(const std::u16string& iName, const std::u16string& iMsg) {
        SetTalkBoxName(iName);
        SetTalkBoxMessage(iMsg);
    }
    void PlayCurrentLive2DVoice(std::int32_t SoundID);
    void StopCurrentLive2DVoice();
    bool IsCurrentLive2DTalking() const;

    // ---- the facilities ----
    // The links of the banners, by the banner row's functionType.
    enum class EBannerLink : std::int32_t {
        Gacha = 1,
        City = 2,
        Store = 3,
        Fight = 4,
        Rank = 5,
        Rob = 6,
        Defence = 7,
        Frontier = 8,
        Infinity = 9,
        Square = 10,
        MoneyEvent = 11,
    };
    // An offer icon of the right column, found in its copy of the template.
    struct TPayBagIcon {
        std::array<engine::Ref<engine::SceneObject>, 3> iconEff;
        engine::Ref<engine::SceneObject> paybagIcon;
        engine::Ref<engine::Sprite> paybagIconSpr;
        engine::Ref<engine::Label> paybagName;
        engine::Ref<engine::Label> paybagTime;
        void SetPayBagIcon(const TPayBag& data);
    };
    static constexpr float BANNER_SPACING = 540.0f;

    // The state byte of item iIdx in room iScene: the main menu's facilities, or a facility's functions.
    static std::int32_t IsFacilityActive(EHomeScene iScene, std::int32_t iIdx);
    // The side buttons the room shows.
    void SetExtraMenuDisplay(EHomeScene scene);
    void OnClickMenuMain0(engine::SceneObject*);
    void OnClickMenuMain1(engine::SceneObject*);
    void OnClickMenuMain2(engine::SceneObject*);
    void OnClickMenuMain3(engine::SceneObject*);
    void OnClickMenuMain4(engine::SceneObject*);
    void OnClickMenu0_0(engine::SceneObject*);
    void OnClickMenu0_1(engine::SceneObject*);
    void OnClickMenu0_2(engine::SceneObject*);
    void OnClickMenu0_3(engine::SceneObject*);
    void OnClickMenu0_4(engine::SceneObject*);
    void OnClickMenu0_5(engine::SceneObject*);
    void OnClickMenu0_6(engine::SceneObject*);
    // Sub-menu 1 frames the interaction panel; its buttons do nothing.
    void OnClickMenu1_0(engine::SceneObject*) {}
    void OnClickMenu1_1(engine::SceneObject*) {}
    void OnClickMenu1_2(engine::SceneObject*) {}
    void OnClickMenu1_3(engine::SceneObject*) {}
    void OnClickMenu1_4(engine::SceneObject*) {}
    void OnClickMenu1_5(engine::SceneObject*) {}
    void OnClickQuest(engine::SceneObject*);

    // The banner row of the main hall.
    void SetupBanner();
    void UpdateBanner();
    void OnClickBannerTab(engine::SceneObject* tab);
    void OnClickBanner(engine::SceneObject* banner);
    void OnBannerMoveStart();
    void OnBannerDragEnd(engine::SceneObject* centred);
    void OnBannerMoveEnd();
    static std::int32_t SortBanner(const TBannerData& a, const TBannerData& b);
    void OnAutoScrollBanner(bool toRight);
    void SetTabDisplayOn(std::int32_t idx);
    void SetBannerCenterOn(std::int32_t idx);
    void SetBannerTo(std::int32_t idx);
    std::int32_t CurrentBannerCount() const { return mBanners.mCurrentBannerCount; }
    std::int32_t CurrentBannerIdx() const { return mBanners.mCurrentBannerIdx; }
    float AutoScrollTimer() const { return mBanners.mAutoScrollTimer; }
    bool IsBannerWrap() const { return mBanners.mIsWrap; }
    bool IsBannerMoving() const { return mBanners.mIsBannerScrollViewMoving; }
    bool BannerSwitchDefault() const { return mBannerSwitchDefault; }
    const std::vector<TBannerData>& BannerDataList() const { return mBanners.mBannerDataList; }
    engine::SceneObject* BannerRoot() const { return mFacilities.mBannerRoot.get(); }
    engine::SceneObject* BannerSlot(std::int32_t i) const;
    engine::SceneObject* BannerTab(std::int32_t i) const;
    engine::SceneObject* BannerLeftWrap() const;
    engine::SceneObject* BannerRightWrap() const;

    // Marks, offers and shortcuts.
    void SetPayBagObject();
    void SetPaybagRightIcon();
    void UpdatePayBagTime();
    void UpdateNovicePayBagTime();
    void SetNovicePayBag();
    void UpdateFirstWeekBonus();
    void UpdateFirstWeekBonusTime();
    void UpdateEventEntry();
    void UpdateDownHint();
    void ClickPayBag(engine::SceneObject* obj);
    void ClickNovicePayBag(engine::SceneObject*);
    void ClickNewPayBag(engine::SceneObject*);
    void ClickCardPayBag(engine::SceneObject*);
    void OnClickGiftBox(engine::SceneObject*);
    void OnClickChatBtn(engine::SceneObject*);
    void OnClickEventEntry(engine::SceneObject*);
    void OnBtnFirstChargeClick(engine::SceneObject*);
    void OnClickFirstWeekBonus(engine::SceneObject*);
    void OnClickRotary(engine::SceneObject*);
    void OnClickdConnectInvite(engine::SceneObject*);
    const std::vector<TPayBagIcon>& PayBagIcons() const { return mMarks.mPayBagIcon; }
    const std::vector<engine::Ref<engine::SceneObject>>& RightIconList() const { return mFacilities.mRightIconList; }
    bool IsShowFirstWeekBonus() const { return mMarks.mIsShowFirstWeekBonus; }
    bool IsUpdateFirstWeekBonus() const { return mMarks.mIsUpdateFirstWeekBonus; }
    bool IsShowEventEntry() const { return mMarks.mIsShowEventEntry; }

    // ---- what tests look at ----
    // The state the set-up leaves, in that room, for tests that drive the screen without its layout.
    void SetUpDoneForTest(EHomeScene room) {
        mNowScene = room;
        mInitailized = true;
    }
    bool Initialized() const { return mInitailized; }
    // The set-up has ended, the room's picture has faded in, and the room's figure (when it has one outside the
    // tutorial) has been drawn with its greeting typed out.
    bool Settled() const;
    bool IsCheckPackage() const { return mIsCheckPackage; }
    bool MenuLocked() const { return mMenuLocked; }
    EHomeScene LastScene() const { return mLastScene; }
    const THometownData& HomeData() const { return mHomeData; }
    float BackgroundOutTimer() const { return mBackgrounds.mBackgroundOutTimer; }
    float BackgroundInTimer() const { return mBackgrounds.mBackgroundInTimer; }
    engine::TextureWidget* Background() const { return mFigures.mBackground.get(); }
    std::int32_t CurrentSelection() const { return mCurrentSelection; }
    std::int32_t CurrentSelection0() const { return mCurrentSelection0; }
    // The layout's objects the screen works with, by path under its root; a build that misses one stays inert.
    static const std::vector<std::string>& RequiredObjects();
    L2DModel* CurrentFigure() const;
    L2DModel* RoomFigure(EHomeScene scene) const;
    L2DModel* InteractFigure() const;
    T2DModel* InteractPicture() const;
    L2DCharacterizedModel* SkinshipAi() const;
    std::size_t FigureCount() const { return mFigures.mL2DDic.size(); }
    const THometownTalkData& TalkData() const { return mFigureTalk.mTalkData; }
    const TTalkMessage& CurrentTalkMessage() const { return mFigureTalk.mCurrentTalkMessage; }
    const std::u16string& TalkName() const { return mInteractCharNameCache; }
    const std::u16string& StringToShow() const { return mTalkBox.mTyping.text; }
    std::int32_t StringNowShowIndex() const { return mTalkBox.mTyping.showIndex; }
    std::int32_t StringNowStartIndex() const { return mTalkBox.mTyping.startIndex; }
    float StringStepTimer() const { return mTalkBox.mTyping.stepTimer; }
    bool SkipStepping() const { return mTalkBox.mTyping.skipStepping; }
    float TalkDisplayTimer() const { return mTalkBox.mTalkDisplayTimer; }
    float BlushTimer() const { return mFigureTalk.mL2DBlushTimer; }
    float ForcePlayTime() const { return mFigureTalk.mL2DForcePlayTime; }
    float Voice2Timer() const { return mFigureTalk.mVoice2Timer; }
    std::int32_t ContinueTouchCount() const { return mFigureTalk.OppaiContinueTouchCount; }
    engine::Camera* Live2DCamera() const;
    engine::Label* TalkWord() const;
    engine::SceneObject* TalkPanel() const;
    // How many characters a label of the talk box keeps after fitting.
    static std::size_t FittedLength(const engine::Label& label);

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void update() override;
    void onDestroy() override;

private:
    void Initialize();
    void HideUntilSetUp();
    FrameTask SetUpHome(std::uint16_t iHomeId);
    void SetHomeBgTexture(EHomeScene iScene);
    FrameTask LoadBgTexture(EHomeScene scene);
    void UpdateBackground();
    // The room's cached picture; null for rooms without one.
    engine::AssetRef<engine::render::Texture2D>* BgCache(EHomeScene scene);
    std::uint16_t BgId(EHomeScene scene) const;
    engine::Ref<L2DModel>* RoomSlot(EHomeScene scene);
    std::uint16_t RoomTalkGroup(EHomeScene scene) const;

    bool mMenuLocked = false;
    bool mInitailized = false;
    bool mBannerSwitchTalkBox = true;
    bool mIsCheckPackage = false;
    EHomeScene mLastScene = EHomeScene::None;
    EHomeScene mNowScene = EHomeScene::None;
    THometownData mHomeData;
    std::int32_t mCurrentSelection = -1;
    std::int32_t mCurrentSelection0 = -1;
    std::int32_t mCurrentSelection1 = -1;

    // The rooms' figures (ui/home/UI_Home_Figures.cpp): the figures' camera, its render and touch, the background
    // widget, the root the figures stand under with its slide in and out, and the figures themselves, one per
    // character and shared by the rooms that show it. bind() finds them in the screen's layout and adds the render
    // and the touch.
    struct FiguresPanel {
        engine::Ref<engine::Camera> mLive2DCamera;
        engine::Ref<L2DRender> mLive2DRender;
        engine::Ref<L2DTouch> mTouch;
        engine::Ref<engine::TextureWidget> mBackground;
        engine::Ref<engine::SceneObject> mLive2DRoot;
        engine::Vec3 mL2DShowPos;
        engine::Vec3 mL2DHidePos;
        float mL2DSlideInTime = 0.0f;
        float mL2DSlideOutTime = 0.0f;
        std::map<std::uint16_t, engine::Ref<L2DModel>> mL2DDic;
        engine::Ref<L2DModel> mLive2DModelMain;
        engine::Ref<L2DModel> mLive2DModelLounge;
        engine::Ref<L2DModel> mLive2DModelLaboratory;
        engine::Ref<L2DModel> mLive2DModelInfoCenter;
        engine::Ref<L2DModel> mLive2DModelBiotechnology;
        engine::Ref<L2DModel> mLive2DModelInfirmary;
        engine::Ref<L2DModel> mLive2DCurrent;
        engine::Ref<L2DModel> mLive2DModelInteract;
        engine::Ref<T2DModel> mTouch2DModelInteract;
        engine::Ref<L2DCharacterizedModel> mSkinshipAi;
        bool mIsT2D = false;
        void bind(UI_Home& screen);
    };
    FiguresPanel mFigures;
    TChatRoutineData mInteractData;
    std::u16string mInteractCharNameCache;

    // The room figure's talk record, its current line, blush, lock and second voice, as the character screens keep
    // them; the home adds its talk box.
    CharacterFigureTalk mFigureTalk;
    // The talk box over the room (ui/home/UI_Home_Talk.cpp): its name and line labels, the line typing in, how long
    // it still shows, and whether talk shows at all. bind() finds it in the screen's layout.
    struct TalkBoxPanel {
        engine::Ref<engine::SceneObject> mTalkPanel;
        engine::Ref<engine::Label> mTalkPanelName;
        engine::Ref<engine::Label> mTalkPanelWord;
        TalkTyping::TypedLine mTyping;
        float mTalkDisplayTimer = -1.0f;
        bool mTalkBoxFunction = true;
        void bind(UI_Home& screen);
    };
    TalkBoxPanel mTalkBox;
    bool mBannerSwitchDefault = true;

    // The rooms' pictures (ui/home/UI_Home.cpp), loaded once a room first shows and kept while the screen lives,
    // and the two halves of the fade through black between them (each counting down, -1 when not running). The
    // widget they are drawn on belongs to the figures' panel.
    struct RoomBackgrounds {
        engine::AssetRef<engine::render::Texture2D> mMainBg;
        engine::AssetRef<engine::render::Texture2D> mLoungeBg;
        engine::AssetRef<engine::render::Texture2D> mLaboratoryBg;
        engine::AssetRef<engine::render::Texture2D> mInfoCenterBg;
        engine::AssetRef<engine::render::Texture2D> mBiotechnologyBg;
        engine::AssetRef<engine::render::Texture2D> mInfirmaryBg;
        float mBackgroundInTimer = -1.0f;
        float mBackgroundOutTimer = -1.0f;
    };
    RoomBackgrounds mBackgrounds;

    // Said once in the log, for scripts that wait on the room being on the glass.
    bool mSettledLogged = false;

    // ---- the left menus ----
    // One frame of a level's schedule: which of its elements start their slides, and the completion once over.
    void StepMenuLevel(int level);
    void CompleteMenuLevel(int level, bool shown);
    void SlideButton(int level, std::size_t i, bool show);
    void SlideBack(bool show);
    void SlideInteract(bool show);
    void HideSubMenu(int level);
    void ShowSubMenuButtons(int level);
    void SetDownHint(bool show);
    void CheckPackageReminder(bool mainMenu);
    // The left menus (ui/home/UI_Home_Menus.cpp): the main menu's five buttons and the two sliding sub-menus, each
    // button's place, collider, background, icon and slide, the back button, the scroll hint and each level's
    // schedule. bind() finds them in the screen's layout and binds the back button and the sub-menus' scrolls to
    // the screen's handlers.
    struct LeftMenuPanel {
        std::vector<engine::Ref<engine::SceneObject>> mLeftMenuPanelAy;
        std::vector<engine::Vec3> mLeftMenuOriginalPosAy;
        std::vector<engine::Ref<engine::Collider>> mLeftMenuColliderAy;
        std::vector<engine::Ref<engine::SceneObject>> mLeftMenu0ButtonAy;
        std::vector<engine::Vec3> mLeftMenu0OriginalPosAy;
        std::vector<engine::Ref<engine::Collider>> mLeftMenu0ColliderAy;
        std::vector<engine::Ref<engine::SceneObject>> mLeftMenu1ButtonAy;
        std::vector<engine::Vec3> mLeftMenu1OriginalPosAy;
        std::vector<engine::Ref<engine::Collider>> mLeftMenu1ColliderAy;
        engine::Ref<engine::SceneObject> mLeftMenuBackButton;
        engine::Ref<engine::Collider> mLeftMenuBackCollider;
        engine::Ref<engine::Collider> mLeftMenu0BackPanel;
        engine::Ref<engine::Collider> mLeftMenu1BackPanel;
        std::vector<engine::Ref<engine::Sprite>> mLeftMenuSpriteAy;
        std::vector<engine::Ref<engine::Sprite>> mLeftMenuIconAy;
        std::vector<engine::tween::Tween> mLeftMenuTweenAy;
        std::vector<engine::Ref<engine::Sprite>> mLeftMenu0SpriteAy;
        std::vector<engine::Ref<engine::Sprite>> mLeftMenu0IconAy;
        std::vector<engine::tween::Tween> mLeftMenu0TweenAy;
        std::vector<engine::Ref<engine::Sprite>> mLeftMenu1SpriteAy;
        std::vector<engine::Ref<engine::Sprite>> mLeftMenu1IconAy;
        std::vector<engine::tween::Tween> mLeftMenu1TweenAy;
        engine::Ref<engine::ScrollView> mLeftMenu0Panel;
        engine::Ref<engine::ScrollView> mLeftMenu1Panel;
        engine::Ref<engine::SceneObject> mLeftMenuBackPanel;
        engine::Ref<engine::Sprite> mLeftMenuBackSprite;
        engine::tween::Tween mLeftMenuBackTween;
        engine::tween::Tween mQuestTween;
        engine::tween::Tween mInteractTween;
        engine::Ref<engine::SceneObject> mDownHint;
        engine::Ref<engine::ScrollView> mActiveScrollView;
        bool mIsUpdateDownHint = false;
        std::int32_t mActiveBtnCount = 0;
        engine::Ref<engine::SceneObject> mSearchTimeL;
        engine::Ref<engine::SceneObject> mSkinshipMask;
        std::int32_t mMenuState = 0;
        float mMenuDisplayTimer = 0.0f;
        std::int32_t mMenu0State = 2;
        float mMenu0SlideTimer = 0.0f;
        std::int32_t mMenu1State = 2;
        float mMenu1SlideTimer = 0.0f;
        std::int32_t mStartTweenIndex = -1;
        std::int32_t mStartTweenIndex1 = -1;
        void bind(UI_Home& screen);
    };
    LeftMenuPanel mLeftMenus;

    // ---- the interaction ----
    void SetStartButton(bool on);
    FrameTask DoSkinshipOutro(bool success);
    // A world point of the figures' camera as a point of the home screen's own space.
    engine::Vec3 FiguresToScreen(const engine::Vec3& world) const;
    void FeedbackAt(const engine::Vec3& world);
    void LookAtTouch(const engine::Vec3& world);
    void StopRoutineVoice();
    // The interaction panel (ui/home/UI_Home_Interact.cpp): its labels and buttons, the touch session's timer,
    // counts and sounds, its effects, the chat routine under way and the replies that start and end a session.
    // bind() finds the widgets in the screen's layout, binds the buttons to the screen's handlers and starts the
    // state; the replies are followed from the screen's construction.
    struct InteractPanel {
        explicit InteractPanel(UI_Home* screen);
        bool mSweetPointEfShown = false;
        engine::Vec3 mSweetPointEfPosition;
        bool mIsInSkinship = false;
        std::uint8_t mSkinshipResSave = 0;
        std::uint16_t mCachedNpcID = 0;
        std::uint16_t mCachedKizuna = 0;
        double mHappyEfSoundPlayTime = -1.0e9;
        double mNoEfSoundPlayTime = -1.0e9;
        float mSkinshipTimer = 0.0f;
        std::u16string mSkinshipTimeText;
        std::int32_t mLastFeedbackCount = 0;
        std::int32_t mHappySoundCount = 0;
        std::int32_t mNoSoundCount = 0;
        engine::Ref<engine::Collider> mInteractStartBtn;
        engine::Ref<engine::Collider> mInteractScreenBtn;
        engine::Ref<engine::Label> mInteractCharNameLabel;
        engine::Ref<engine::Label> mKizunaLvLabel;
        engine::Ref<engine::Label> mInteractCountLabel;
        engine::Ref<engine::Label> mSkinshipTimeLabel;
        engine::Ref<engine::Sprite> mSkinshipSatisfyBar;
        engine::Ref<engine::SceneObject> mSkinshipInfoRoot;
        engine::Ref<engine::ParticleSystem> mHappyEf;
        engine::Ref<engine::ParticleSystem> mNoEf;
        engine::Ref<engine::ParticleSystem> mSkinshipStartEf;
        engine::Ref<engine::ParticleSystem> mSkinshipEndEf;
        engine::Ref<engine::ParticleSystem> mSkinshipSuccEf;
        engine::Ref<engine::ParticleSystem> mSkinshipSweetPointEf;
        std::vector<TActionRoutineItem> mActionRoutine;
        float mActionRoutineTimer = 0.0f;
        // The interaction's lock, bars and menus come back with the reply even when the home is hidden behind a
        // screen.
        ReplyFollow<UI_Home, TInteractStart> mInteractStartFollow;
        ReplyFollow<UI_Home, TInteractEnd> mInteractEndFollow;
        ReplyFollow<UI_Home, TInteractCountRestored> mCountRestoredFollow;
        void bind(UI_Home& screen);
    };
    InteractPanel mInteract{this};

    // ---- the facilities ----
    void RotaryStep();
    // Once per frame: the banners' auto-scroll, the countdowns and the marks.
    void UpdateFacilities();
    void LayOutRightIcons();
    void ApplyPayBagUI();
    void ApplyBannerVisibility();
    void SetBannerCollidersEnabled(bool on);
    void OpenFacilityRoom(std::int32_t item, EHomeScene room);
    void OpenMailPage();
    FrameTask BannerToFrontierRoutine();
    FrameTask BannerToInfinity();
    // The banner row (ui/home/UI_Home_Banners.cpp): its slots and tabs, the two wrap copies at its ends, the
    // banners shown and the auto-scroll. bind() finds its widgets in the screen's layout and binds their taps and
    // the row's drag and centring to the screen's handlers.
    struct BannerPanel {
        engine::Ref<engine::ScrollView> mBannerScrollView;
        engine::Ref<engine::CenterOnChild> mBannerCenter;
        std::array<engine::Ref<engine::SceneObject>, BANNER_COUNT> mBannerTabAy;
        std::array<engine::Ref<engine::Sprite>, BANNER_COUNT> mBannerTabSpriteAy;
        std::array<engine::Ref<engine::TextureWidget>, BANNER_COUNT> mBannerScrollViewContentAy;
        std::array<engine::Ref<engine::Collider>, BANNER_COUNT> mBannerScrollViewContentColliderAy;
        engine::Ref<engine::TextureWidget> mBannerScrollViewContentLeftWrap;
        engine::Ref<engine::TextureWidget> mBannerScrollViewContentRightWrap;
        std::int32_t mCurrentBannerCount = 0;
        std::int32_t mCurrentBannerIdx = 0;
        bool mIsWrap = false;
        bool mIsBannerScrollViewMoving = false;
        float mAutoScrollTimer = 0.0f;
        std::vector<TBannerData> mBannerDataList;
        void bind(UI_Home& screen);
    };
    BannerPanel mBanners;

    // The facilities' buttons (ui/home/UI_Home_Facilities.cpp): the quest button, the interaction panel's root
    // and its place at rest, the interaction's help button, the banner row's root and the right column's icons in
    // their order. bind() finds them in the screen's layout, binds the main and sub-menu buttons' clicks and the
    // quest button, and binds the banners and the marks.
    struct FacilitiesPanel {
        engine::Ref<engine::SceneObject> mQuestBtn;
        engine::Ref<engine::SceneObject> mInteractRoot;
        engine::Vec3 mInteractOriginalPos;
        engine::Ref<engine::SceneObject> mSkinshipHelpBtn;
        engine::Ref<engine::SceneObject> mBannerRoot;
        std::vector<engine::Ref<engine::SceneObject>> mRightIconList;
        void bind(UI_Home& screen);
    };
    FacilitiesPanel mFacilities;

    // The right column's marks and offers (ui/home/UI_Home_Marks.cpp): the gift box, chat, event, first purchase,
    // first-week bonus, bundle and roulette buttons with their hints and counts, and the left menu's hints, with the
    // records that change them. bind() finds them in the screen's layout and binds their taps to the screen's
    // handlers; the records are followed from the screen's construction.
    struct MarksPanel {
        explicit MarksPanel(UI_Home* screen);
        engine::Ref<engine::SceneObject> mFirstWeekBonusBtn;
        engine::Ref<engine::SceneObject> mEventEntryBtn;
        engine::Ref<engine::SceneObject> mBtnFirstChargeObj;
        engine::Ref<engine::SceneObject> mFirstChargeHintObj;
        engine::Ref<engine::SceneObject> mRotaryBtnObj;
        engine::Ref<engine::SceneObject> mNovicePayBagBtn;
        engine::Ref<engine::Label> mNovicePayBagTimeL;
        engine::Ref<engine::SceneObject> mCardPayBagBtn;
        engine::Ref<engine::SceneObject> mNewPayBagBtn;
        engine::Ref<engine::SceneObject> mConnInviBtn;
        engine::Ref<engine::SceneObject> mConnInviHint;
        engine::Ref<engine::SceneObject> mGiftBoxObj;
        engine::Ref<engine::Collider> mGiftBoxCollider;
        engine::Ref<engine::SceneObject> mGiftBoxHint;
        engine::Ref<engine::Label> mGiftBoxHintLabel;
        engine::Ref<engine::SceneObject> mChatHintObj;
        engine::Ref<engine::SceneObject> mChatMsgObj;
        engine::Ref<engine::Label> mMsgNumLabel;
        engine::Ref<engine::SceneObject> mFirstWeekBonusHint;
        engine::Ref<engine::Label> mFirstWeekBonusHintLabel;
        engine::Ref<engine::Label> mFirstWeekBonusDayLabel;
        engine::Ref<engine::SceneObject> mFirstWeekBonusBox1;
        engine::Ref<engine::SceneObject> mFirstWeekBonusBox2;
        bool mIsUpdateFirstWeekBonus = false;
        bool mIsShowFirstWeekBonus = false;
        engine::Ref<engine::SceneObject> mEventEntryHint;
        engine::Ref<engine::SceneObject> mEventEntry1;
        engine::Ref<engine::SceneObject> mEventEntry2;
        bool mIsShowEventEntry = false;
        engine::Ref<engine::Label> mRotaryCountabel;
        engine::Ref<engine::SceneObject> mRotaryHintObj;
        std::array<engine::Ref<engine::SceneObject>, 5> mLeftMenuHint;
        engine::Ref<engine::SceneObject> mLeftMenu0_4HintObj;
        engine::Ref<engine::SceneObject> mPayBagParent;
        engine::Ref<engine::SceneObject> mPayBagBtn;
        std::vector<TPayBagIcon> mPayBagIcon;
        ReplyFollow<UI_Home, TSearchTeamsStored> mSearchTeamsFollow;
        ReplyFollow<UI_Home, TPayBagCountChanged> mPayBagCountFollow;
        ReplyFollow<UI_Home, TPayBagListStored> mPayBagListFollow;
        ReplyFollow<UI_Home, TCoopInviteHintChanged> mCoopInviteFollow;
        ReplyFollow<UI_Home, TGuildApplicantsStored> mApplicantsFollow;
        void bind(UI_Home& screen);
    };
    MarksPanel mMarks{this};
};

// Whatever includes this screen links the file that sets its calls, and so gets them set.
inline const bool kUI_HomeScreenCallsLinked = UI_Home::ScreenCallsSet();
