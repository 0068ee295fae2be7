#pragma once

#include "app/FrameTask.h"
#include "data/GData.h"
#include "data/TBattleCharData.h"
#include "data/TCharacterData.h"
#include "data/TEquipReplies.h"
#include "data/TEquipment.h"
#include "data/TSocialReplies.h"
#include "data/TVirtualCardGear.h"
#include "engine/Forward.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "ui/character/CharacterFigureTalk.h"
#include "ui/character/CharacterInfoParts.h"
#include "ui/kit/Forward.h"
#include "ui/kit/ReplyFollow.h"
#include "ui/kit/UISingleton.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The full page of one character (card): its file, resistances, skills, equipment, introduction and, in the
// collection view, its stories. Other screens fill the class-wide data (one card, a list with a start index, a
// card of another player, a collection preview) and then open the page; with a list, left and right step through
// it. A lock the player toggled reaches the server when the card is left.
class UI_CharacterInfomation : public UISingleton<UI_CharacterInfomation> {
    ENGINE_COMPONENT(UI_CharacterInfomation, engine::Component)

public:
    using TOtherCard = TOtherPlayerCard;

    enum class EInfoPage : std::int32_t { File = 1, Skill = 2, Equip = 3, Intro = 4, Resistance = 5, Story = 6 };

    static constexpr const char* SPRITE_LOCK_OFF = "UI_031";
    static constexpr const char* SPRITE_LOCK_ON = "UI_032";
    static constexpr const char* SPRITE_LOVE_OFF = "UI_033";
    static constexpr const char* SPRITE_LOVE_ON = "UI_034";
    static constexpr std::size_t kSlotCount = 6;

    // ---- class-wide data, set by the openers before the screen exists ----
    inline static EInfoPage mLastPage = EInfoPage::File;
    inline static std::vector<TCharacterData> mDataList;
    inline static std::int32_t mCurrentIdx = 0;
    inline static std::int32_t mToChangeIdx = 0;
    inline static bool isLock = false;
    inline static bool mIsMultiple = false;
    inline static bool isVirtualData = false;
    inline static bool isShowStory = false;
    inline static bool mHasRarityChange = false;
    // The gear of the virtual card shown (isVirtualData).
    inline static TVirtualCardGear mVirtualCard;
    inline static std::vector<std::uint16_t> RarityCharIDArray;
    // Set by every equipment write the server has not been told of yet (a one-key change, a quick wear); the
    // page reports the whole equipment of the card once the player is back on it.
    inline static bool mIsEquipmentChanged = false;

    static void SetData(TCharacterData iData);
    static void SetData(std::vector<TCharacterData> dataAy, std::int32_t idx);
    static void SetData(std::uint16_t cardId, std::uint8_t level, std::uint8_t rank, std::uint8_t charSkillState,
                        TWeaponData weapon, TArmorData head, TArmorData body, TArmorData pants, TArmorData hand,
                        TArmorData acc, bool hasPotentialData, TPotentialInfo potentialData, std::u16string name);
    static void SetPageState(EInfoPage setPage);
    static void ResetPageState();
    // Opens the page on another player's card as one message brought it: the page shows that card whenever it
    // becomes current, also when a later card arrived before the page opened, or was opened over it and left again.
    static void OpenOtherCard(const TOtherPlayerCard& card);
    // The collection view of one character: rareidAy[r - 1] is its card of rarity r (0: none), shown at the
    // highest rarity present.
    static void SetCollectView(std::vector<std::uint16_t> rareidAy, std::int32_t maxRarity);

    // The object under which the screen previews a skill animation; it carries the preview's camera control.
    engine::SceneObject* SkillPreviewRoot() const { return mSkill.mPreview.mSkillPreviewRoot.get(); }

    // ---- frame ----
    void SetPage(EInfoPage iPage);
    void CheckLoad();
    void SetLive2DDisplay(bool isShow);
    void SetPreviewCharDisplay(bool isShow);
    void RefreshDataList();
    // The shown entry, or null when the index is outside the list.
    TCharacterData* Current();

    void OnClickFileBtn();
    void OnClickSkillBtn();
    void OnClickEquipBtn();
    void OnClickIntroBtn();
    void OnClickResistBtn();
    void OnClickResistBackBtn();
    void OnClickLockIcon();
    void OnClickLeftBtn();
    void OnClickRightBtn();
    void OnClickCloseHint();
    void OnPressLoveIcon(bool pressed);
    void OnPressBattleInfo(bool pressed);
    void OnLoveIconDown() { OnPressLoveIcon(true); }
    void OnLoveIconUp() { OnPressLoveIcon(false); }
    void OnBattleInfoDown() { OnPressBattleInfo(true); }
    void OnBattleInfoUp() { OnPressBattleInfo(false); }

    // ---- equipment page ----
    void OnClickWeaponBtn();
    void OnClickHeadBtn();
    void OnClickBodyBtn();
    void OnClickPantsBtn();
    void OnClickHandBtn();
    void OnClickAccBtn();
    void OnClickArmorEvent(std::uint8_t kind);
    void OnLongClickWeaponBtn();
    void OnLongClickHeadBtn();
    void OnLongClickBodyBtn();
    void OnLongClickPantsBtn();
    void OnLongClickHandBtn();
    void OnLongClickAccBtn();
    void OnClickQuickBtn();
    void OnClickOneKeyEquip();
    void OnClickOneKeyUnEquip();
    void OneKeyEquip(const std::vector<std::int32_t>& praAy);
    void OneKeyUnEquip(const std::vector<std::int32_t>& praAy);
    void SetEquipBtnState(bool isEnabled);
    void UpdateEquipInfo();
    void UpdateEquipInfoVirtual();
    void UpdateBagCache();
    void SetCharPreview();

    // The coins it costs to unbind a piece of that table rarity at that enhance level; 0 for rarity 0 or a
    // price the table does not hold.
    static std::uint32_t GetCancelBindCost(std::int32_t rareVal, std::int32_t enLv) {
        if (rareVal < 1) return 0;
        const std::int64_t i = static_cast<std::int64_t>(rareVal - 1) * 11 + enLv;
        if (i < 0 || i >= static_cast<std::int64_t>(GData::mEqRemovePriceAy.size())) return 0;
        return GData::mEqRemovePriceAy[static_cast<std::size_t>(i)];
    }
    // Asks the player to confirm taking the held piece of slot eqPos off (wearKind 1: against its unbind cost, 2:
    // without) in favour of the bag piece eqIndex (-1: none), then sends the change.
    void CheckChangeEquipment(std::int32_t eqPos, std::int32_t eqIndex, std::int32_t wearKind);
    void SendChangeEquipment(std::int32_t eqPos, std::int32_t eqIndex, std::int32_t wearKind);
    // The server accepted the change last sent.
    void UpdateDataEquipmentIndex();
    // The server refused the change last sent.
    void ReceiveEquipmentRefused();
    void SetDataEquipmentIndex(std::int32_t equipmentPos, std::int32_t index);
    // Tells the server the shown card's whole equipment, as the page holds it now.
    void SendWholeEquipment();

    // ---- file and stats pages ----
    void SetCharInfo(const TCharacterData& iData);
    void SetCharStatsInfo(const TCharacterData& iData);
    void SetRarityStar(std::uint16_t charID, std::int32_t rareValue);
    void OnClickStar(engine::SceneObject* gObj);
    void OnClickStarInfo(engine::SceneObject* gObj);

    // ---- figure and touch talk ----
    void SetCharL2D(std::uint16_t iCharId);
    void LoadL2D(THometownTalkData talkData, std::uint16_t iCharId);
    void LoadBg();
    // A touched sensor area (0-255), an easter egg (17-19) or a greeting (256-271).
    void OnTouchEvent(std::int32_t iSensorIdx);
    TTalkMessage GetRandomTalkMessage(std::int32_t iSensorIdx) const;
    bool IsHaveEasterEgg(std::int32_t iIndex) const;
    void PlayCurrentLive2DVoice(std::int32_t SoundID);
    L2DModel* Live2DModel() const;
    T2DModel* Touch2DModel() const;
    const THometownTalkData& TalkData() const { return mFigure.mFigureTalk.mTalkData; }
    const TTalkMessage& CurrentTalkMessage() const { return mFigure.mFigureTalk.mCurrentTalkMessage; }
    float BlushTimer() const { return mFigure.mFigureTalk.mL2DBlushTimer; }
    float ForcePlayTime() const { return mFigure.mFigureTalk.mL2DForcePlayTime; }
    float Voice2Timer() const { return mFigure.mFigureTalk.mVoice2Timer; }
    std::int32_t ContinueTouchCount() const { return mFigure.mFigureTalk.OppaiContinueTouchCount; }
    bool IsLoadingFigure() const { return mFigure.mIsLoading; }
    bool IsLoadingBackground() const { return mFigure.mIsLoadingBg; }

    // ---- skill page ----
    // One row of the skill list: an active skill (index 0 to 2), the fatal skill (10) or a passive skill (30 + its
    // slot).
    struct TSkillInfoBox {
        engine::Ref<engine::SceneObject> mSkillTypeBtn;
        engine::Ref<engine::Label> mSkillName;
        engine::Ref<engine::Label> mSkillText;
        engine::Ref<engine::Label> mSkillType;
        engine::Ref<engine::Label> mSkillLeaderText;
        engine::Ref<engine::Sprite> mSkillTypeSprite;
        std::int32_t mSkillIndex = 0;

        void SetPos(const engine::Vec3& pos);
        // 0 empty, 1 active, 2 learned passive, 3 passive still to learn, 4 fatal; any other kind is empty.
        void SetType(std::int32_t type);
    };
    static constexpr std::size_t kSkillRowCount = 9;

    TSkillInfoBox CreateNewInfoBox();
    void OnClickSkillPreviewBtn(engine::SceneObject* obj);
    void OnClickSkillHintBtn(engine::SceneObject* obj);
    // What still stands between the player and a passive skill, by its learn state.
    void OnSkillHintMsg(std::int32_t res, std::int32_t stageId, std::uint16_t npcId);
    void OnSkillPreviewEnd();
    const std::array<TSkillInfoBox, kSkillRowCount>& SkillRows() const { return mSkill.mSkillInfoBoxAy; }
    ModelAnimController* PreviewChar() const;
    ModelAnimController* PreviewTarget() const;
    bool IsLoadingPreview() const { return mSkill.mIsLoadingChar; }

    // ---- story page ----
    static constexpr std::size_t kStoryRowCount = 6;
    void UpdateStoryInfo();
    void OnClickReplayBtn(engine::SceneObject* obj);
    void OnClickKizunaNoEnough(engine::SceneObject* obj);
    void OnClickLvNoEnough(engine::SceneObject* obj);
    void OnClickBothNoEnough(engine::SceneObject* obj);
    void OnClickPreStageNotClearBtn(engine::SceneObject* obj);
    void OnClickPointNotArriveBtn(engine::SceneObject* obj);
    void OnClickRedirectBtn(engine::SceneObject* obj);
    void OnClickArrowBtn(engine::SceneObject* obj);
    // The potential table of the card on show (bound in code: UI_CharacterInfomation_Potential.cpp).
    void OnClickPotential(engine::SceneObject* gObj);
    void BindPotentialButton();
    // The page's open action: the table view that fits the card (collection, another player's, own).
    static void OpenPotentialTableOf(const TCharacterData& card);
    bool IsMeet() const { return mStory.mIsMeet; }

    // ---- story replays ----
    void PlayMeetAvg(std::uint16_t avgId);
    void AnalyizeAvg(std::int32_t stageId);
    // The story player finished one story of a replay.
    void OnAvgEnd();
    const std::vector<std::uint16_t>& AvgList() const { return mStory.mAvgList; }

    // The lock request (2,20) of one card, as it goes on the wire.
    static std::shared_ptr<PacketData> LockRequest(const TCharacterData& card, bool lock);
    // The single-slot and the whole-equipment bodies of (5,2).
    static std::shared_ptr<PacketData> ChangeRequest(const TCharacterData& card, std::int32_t eqPos,
                                                     const TWeaponData& newWeapon, const TArmorData& newArmor,
                                                     std::int32_t wearKind);
    static std::shared_ptr<PacketData> WholeEquipmentRequest(const TCharacterData& card);

    // For tests and the per-frame figure work.
    bool Initialized() const { return mInitailized; }
    bool IsWaitProtocol() const { return mIsWaitProtocol; }
    bool IsLoadingIcon() const { return mEquip.mIsLoadingIcon; }
    bool L2DRequested() const { return mFigure.mIsL2DLoaded; }
    bool BgRequested() const { return mFigure.mIsBgLoaded; }
    bool PreviewRequested() const { return mSkill.mIsCharLoaded; }
    std::int32_t PendingSlot() const { return mEquip.mNowClickEqPos; }
    std::int32_t PendingIndex() const { return mEquip.mSetEqIndex; }
    bool WholeEquipmentPending() const { return mEquip.mIsWholeEquipmentSent; }
    const std::vector<TWeaponData>& WeaponBagCache() const { return mEquip.mPlayerWeaponBagCache; }
    const std::vector<TArmorData>& ArmorBagCache() const { return mEquip.mPlayerEquipmentBagCache; }
    // How many slot refreshes ran to their end since the screen was made.
    int EquipRefreshCount() const { return mEquip.mEquipRefreshCount; }
    bool EquipButtonsOn() const { return mEquip.mEquipBtnState; }

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void onDestroy() override;
    void update() override;

private:
    struct EquipSlot {
        engine::Ref<engine::SceneObject> root;
        engine::Ref<engine::BoxCollider> btn;
        engine::Ref<engine::Sprite> frame;
        engine::Ref<engine::TextureWidget> icon;
        engine::Ref<engine::Sprite> level;
        engine::Ref<engine::Sprite> type;
    };

    void SetPageDisplay(EInfoPage iPage, bool iShow);
    // The detail that shows while a button is held.
    void BindHold(engine::SceneObject* obj, const char* down, const char* up);
    FrameTask ChangeChar();
    void SendLockOnLeave(bool alsoListEntry);
    void OnClickSlot(std::int32_t pos);
    void OnLongClickSlot(std::int32_t pos);
    FrameTask EquipRefresh(engine::Ref<UI_CharacterInfomation> self);
    FrameTask EquipRefreshVirtual(engine::Ref<UI_CharacterInfomation> self);
    // Each slot's icon by name (none: the slot shows no icon), one texture load at a time, then the refresh is
    // over; stepped in place by the refreshes, and it stops when the screen goes.
    FrameTask LoadSlotIcons(engine::Ref<UI_CharacterInfomation> self,
                            std::array<std::optional<std::string>, kSlotCount> icons);
    void ShowSlot(std::size_t pos, std::int32_t rareVal, std::uint8_t level);
    void AfterOneKeyChange(bool changed);
    void StartReplay();
    void PlayCurrentAvg();
    void RemoveFigure();
    FrameTask LoadL2DRoutine(engine::Ref<UI_CharacterInfomation> self, THometownTalkData talkData,
                             std::uint16_t iCharId);
    FrameTask LoadBgRoutine(engine::Ref<UI_CharacterInfomation> self);
    void UpdateTouch();
    void UpdateTouch2D();
    void UpdateLive2DExpression();
    void UpdateLive2DTalk();
    void SetSkillInfo(const TBattleCharData& row);
    // A scroll view measures only the rows it can see, so a list filled while its page was hidden is set back to
    // its start again when the page shows.
    void ResetSkillScroll();
    void ResetStoryScroll();
    FrameTask LoadPreviewChar(engine::Ref<UI_CharacterInfomation> self);
    void ReleasePreview();
    // The row of a story row's collider or arrow, or -1.
    std::int32_t StoryRowOf(engine::SceneObject* obj, bool arrow) const;
    // The unlock entry a story row stands for, once the checks every locked-row handler makes have passed.
    const TCardCollectUnlockNeed* StoryEntryOf(engine::SceneObject* obj, bool arrow, std::int32_t* rowOut = nullptr);
    void SetStoryRow(std::size_t row, bool available, bool arrow, const char* handler);
    static void OpenStageMap(std::int32_t stageId);

    bool mInitailized = false;
    bool mIsWaitProtocol = false;

    // The card's header (ui/character/UI_CharacterInfomation.cpp): its name and rarity stars, the arrows through a
    // list and the details pop-up over the pages. bind() finds them, makes the stars from the layout's star (each
    // a button in the collection view) and binds the arrows and the pop-up's close to the screen's handlers.
    struct HeaderPanel {
        engine::Ref<engine::Label> mName;
        std::array<engine::Ref<engine::Sprite>, 6> mStarSpriteAy{};
        engine::Ref<engine::SceneObject> mLeftBtn, mRightBtn;
        engine::Ref<engine::SceneObject> mItemHintRootObject;
        void bind(UI_CharacterInfomation& screen);
    };

    // The file, resistance and intro pages (ui/character/UI_CharacterInfomation_File.cpp): their roots, the lock,
    // the affection heart and its note, the fight value's held detail, the limit breaks, the class picture, the
    // potential button with its rank, and the labels they fill. bind() finds them and binds the lock, the held
    // details, the resistance page's way in and out and the potential button to the screen's handlers.
    struct FilePanel {
        engine::Ref<engine::SceneObject> mInfoRoot, mResistRoot, mIntroRoot;
        engine::Ref<engine::SceneObject> mLockBtn;
        engine::Ref<engine::Sprite> mLockIcon;
        engine::Ref<engine::Sprite> mLoveIcon;
        engine::Ref<engine::SceneObject> mLoveInfoObj;
        engine::Ref<engine::SceneObject> mBattleInfoObj;
        std::array<engine::Ref<engine::Sprite>, 5> mLimitBreakAy{};
        engine::Ref<engine::SceneObject> mPotentialBtn;
        engine::Ref<engine::Label> mGeneRankL;
        engine::Ref<engine::Sprite> mClassSprite;
        engine::Ref<engine::SceneObject> mIntroSplitLine;
        CharacterInfoParts::PageLabels mLabels;
        void bind(UI_CharacterInfomation& screen);
    };

    // The equipment page (ui/character/UI_CharacterInfomation_Equip.cpp): its six slots, whether their buttons
    // take taps, the bag's weapons and armour as the page read them, the slot refresh under way and the change
    // sent to the server and not yet answered. bind() finds the slots and binds their taps, long taps and the
    // page's buttons to the screen's handlers.
    struct EquipPanel {
        engine::Ref<engine::SceneObject> mEquipRoot;
        std::array<EquipSlot, kSlotCount> mEquipSlots{};
        bool mEquipBtnState = false;
        std::vector<TWeaponData> mPlayerWeaponBagCache;
        std::vector<TArmorData> mPlayerEquipmentBagCache;
        bool mIsLoadingIcon = false;
        int mEquipRefreshCount = 0;
        std::int32_t mNowClickEqPos = -1;
        std::int32_t mSetEqIndex = -1;
        bool mIsWholeEquipmentSent = false;
        void bind(UI_CharacterInfomation& screen);
    };

    // The character's figure (ui/character/UI_CharacterInfomation_Figure.cpp): its camera and root, the Live2D
    // model and its touch areas, the background, what was asked and what is loading, and the touch talk.
    // bind() finds the camera, fits it to the 2D interface's view and adds the touch reader to the screen.
    struct FigurePanel {
        bool mIsL2DLoaded = false, mIsBgLoaded = false;
        bool mIsL2DneedReload = false, mIsBgNeedReload = false;
        bool mIsLoading = false, mIsLoadingBg = false;
        CharacterFigureTalk mFigureTalk;
        engine::Ref<engine::SceneObject> mL2DRoot;
        engine::Ref<engine::Camera> mLive2DCamera;
        engine::Ref<L2DRender> mLive2DRender;
        engine::Ref<engine::SceneObject> mLive2DRoot;
        engine::Ref<L2DModel> mLive2DModel;
        engine::Ref<T2DModel> mTouch2DModel;
        engine::Ref<L2DTouch> mTouch;
        engine::Ref<engine::TextureWidget> mBackground;
        void bind(UI_CharacterInfomation& screen);
    };

    // The skill page (ui/character/UI_CharacterInfomation_Skill.cpp): its rows made from the layout's row, the
    // scroll, and the skill preview's root, stands and battle models with their loading. bind() finds them and
    // makes the rows.
    struct SkillPanel {
        engine::Ref<engine::SceneObject> mSkillRoot;
        bool mIsCharLoaded = false, mIsCharNeedReload = false, mIsLoadingChar = false;
        std::array<TSkillInfoBox, kSkillRowCount> mSkillInfoBoxAy{};
        engine::Vec3 mSkillInfoStartPos;
        engine::Ref<engine::ScrollView> mSkillScrollView;
        engine::Ref<engine::SceneObject> mSkillNameTemplate, mSkillTextTemplate, mSkillTypeBtnTemplate,
            mSkillTypeTemplate, mSkillType2Template, mSkillTypeSpriteTemplate;
        CharacterInfoParts::SkillPreview mPreview;
        void bind(UI_CharacterInfomation& screen);
    };

    // The story page of the collection view (ui/character/UI_CharacterInfomation_Story.cpp): its rows with the
    // looks of an available and a locked row, the scroll, whether the character was met, and the stories of a
    // replay with the one playing. bind() finds the rows and binds their arrows to the screen's handler.
    struct StoryPanel {
        engine::Ref<engine::SceneObject> mStoryRoot;
        std::array<engine::Ref<engine::BoxCollider>, kStoryRowCount> mStoryBtnAy{};
        std::array<engine::Ref<engine::Sprite>, kStoryRowCount> mStoryBtnSpriteAy{};
        std::array<engine::Ref<engine::Label>, kStoryRowCount> mStoryBtnLabelAy{};
        std::array<engine::Ref<engine::BoxCollider>, kStoryRowCount> mStoryBtnArrowAy{};
        engine::Color mActiveSpriteColor, mActiveStoryLabelColor, mInactiveSpriteColor, mInactiveStoryLabelColor;
        engine::Ref<engine::ScrollView> mStoryScrollView;
        bool mIsMeet = false;
        std::vector<std::uint16_t> mAvgList;
        std::int32_t mCurrentAvgListIdx = 0;
        void bind(UI_CharacterInfomation& screen);
    };

    FigurePanel mFigure;
    CharacterInfoParts::PageTabs<4> mTabs;
    HeaderPanel mHeader;
    FilePanel mFile;
    SkillPanel mSkill;
    EquipPanel mEquip;
    StoryPanel mStory;
    // The page may be hidden under the bag's selection page, which the equipment answer closes.
    ReplyFollow<UI_CharacterInfomation, TEquipChangeAnswer> mEquipFollow{
        this, [](UI_CharacterInfomation& s, const TEquipChangeAnswer& answer) {
            answer.result == 0 ? s.UpdateDataEquipmentIndex() : s.ReceiveEquipmentRefused();
        }};
};
