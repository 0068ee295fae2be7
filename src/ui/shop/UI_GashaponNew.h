#pragma once

#include "data/TCommItemData.h"
#include "data/TOfferReplies.h"
#include "data/TShopData.h"
#include "data/TShopSaveData.h"
#include "data/TStoreReplies.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/time/DateTime.h"
#include "ui/kit/ReplyFollow.h"
#include "ui/kit/RoleFollow.h"
#include "ui/kit/UISingleton.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class CenterOnChild;
class Label;
class ScrollView;
class Sprite;
class TextureWidget;
}  // namespace engine

// The gacha page: a banner strip of the machines of one tab, the machine's prices, currency and close time, and
// its draw buttons, whose taps check the cost and send the draw.
class UI_GashaponNew : public UISingleton<UI_GashaponNew> {
    ENGINE_COMPONENT(UI_GashaponNew, engine::Component)
    // The role's changes that this screen shows, while it is shown.
    void OnRoleChange(const TRoleChange& change);
    RoleFollow<UI_GashaponNew> mRoleFollow{this, &UI_GashaponNew::OnRoleChange};

public:
    enum class EGachaKind : std::int32_t { Unused = 0, Friend = 1, Character = 2, Equipment = 3, Step = 4 };
    enum class EBtnHireKind : std::int32_t {
        Rookie = 0,
        Step = 1,
        StepFriend = 2,
        StepCrusadeCoin = 3,
        StepOther = 4,
        CrystalChar = 5,
        CrystalCharTen = 6,
        FriendFree = 7,
        Friend = 8,
        FriendTen = 9,
        CrusadeCoin = 10,
        CrusadeCoinTen = 11,
        OtherOne = 12,
        OtherTen = 13,
        CrystalEquip = 14,
        CrystalEquipTen = 15,
        FriendEquip = 16,
        FriendEquipTen = 17,
        CrusadeCoinEquip = 18,
        CrusadeCoinEquipTen = 19,
        OtherEquipOne = 20,
        OtherEquipTen = 21,
        CrystalOneTimeChar = 22,
        FriendOneTimeChar = 23,
        CrusadeCoinOneTimeChar = 24,
        OtherOneTimeChar = 25,
        CrystalOneTimeEquip = 26,
        FriendOneTimeEquip = 27,
        CrusadeCoinOneTimeEquip = 28,
        OtherOneTimeEquip = 29,
        PrivateNormal = 30,
        PrivateRare = 31,
        PublicNormal = 32,
        PublicRare = 33,
        NormalRefine = 34,
        RareRefine = 35,
    };
    enum class ERecuritType : std::uint8_t {
        Step = 0,
        OneGacha = 1,
        TenGacha = 10,
        PrivateNormal = 11,
        PrivateRare = 12,
        PublicNormal = 13,
        PublicRare = 14,
        NormalRefine = 15,
        RareRefine = 16,
    };

    inline static const engine::Vec3 OBJ_POS_IN{0.0f, 0.0f, 0.0f};
    inline static const engine::Vec3 OBJ_POS_OUT{-10000.0f, -10000.0f, 0.0f};
    static constexpr int BANNER_OBJ_MAX = 5;
    // The tutorial draws only from its own machine.
    static constexpr std::uint16_t TUTORIAL_GACHA_ID = 10500;

    // The machine and the tab the page opens on; the home's gacha banner sets them before opening the page.
    inline static std::uint16_t mNowGachaID = 0;
    inline static EGachaKind mGachaListKind = EGachaKind::Unused;
    std::uint16_t NowGachaID() const { return mNowGachaID; }

    static void SetGachaID(std::uint16_t gachaID) {
        mNowGachaID = gachaID;
        mGachaListKind = GetGachaKind(gachaID);
    }
    static EGachaKind GetGachaKind(std::uint16_t gachaID);

    // ---- entry points of the handlers and setters ----
    void RefreshGacha();
    void MarkDirty() { mIsDirty = true; }
    void ReceiveServerTime(std::uint32_t servTime, std::uint16_t firstPrice, std::uint16_t secondPrice,
                           std::uint16_t thirdPrice);
    // The gacha's time and prices, and a machine's state stored anew: taken unless the meeting page stands in front.
    void ReceiveGachaTimes(const TGachaTimes& times);
    void ReceiveGachaState(const TGachaStateStored&);
    void UpdateTopInfo();
    // A draw's cards, shuffled into the order shown, played by the draw animation, then the new characters, then
    // the result grid; the extra rewards open as lucky bags when the grid closes.
    void ReceiveHireResult(std::uint8_t hireKind, std::vector<std::uint16_t> hireList,
                           std::vector<TCommItemData> rewardList);

    // ---- prices (also the draw flow's) ----
    std::uint16_t GetGachaRecuritPrice(std::uint16_t gachaID, ERecuritType kind) const;
    static std::int32_t GetRookieHireTime();
    std::int32_t GetRookieHirePrice(std::int32_t remainHire) const;
    // The step record a step machine's next draw uses; an empty record (and a log line) for a machine without steps.
    static TGachaStep NextStep(const TGachaMachine& machine, const TGachaSave& save);
    static bool CheckFriendFree();
    // What the single-draw button asks for on that machine.
    static ERecuritType SingleDrawKind(std::uint16_t gachaID);
    static ERecuritType ThirdDrawKind(std::uint16_t gachaID);
    bool IsConsumeEnough(std::uint16_t gachaID, ERecuritType kind);
    std::u16string GetRecuritMsg(std::uint16_t gachaID, ERecuritType kind) const;
    std::u16string GetGachaStepMsg(std::uint16_t gachaID) const;
    std::u16string GetGachaRecuritMsg(std::uint16_t gachaID, ERecuritType kind) const;
    static bool IsBagMayNotEnough(std::uint16_t gachaID, ERecuritType kind);
    void ClickedBtnHire(std::uint16_t gachaID, ERecuritType kind);
    void AskHire(std::uint16_t gachaID, ERecuritType kind);
    void ConfirmBuyTicket(std::uint16_t gachaID, ERecuritType kind, std::uint32_t usedCrystal);

    // ---- what a test or a road reads ----
    const std::vector<std::uint16_t>& ShowList() const { return mGachaShowList; }
    std::vector<std::int32_t> BannerIndexes() const;
    engine::SceneObject* BannerAt(int slot) const;
    engine::SceneObject* HireButton(int which) const;
    EBtnHireKind ButtonKind(int which) const { return mMachine.mBtnKinds[static_cast<std::size_t>(which)]; }
    engine::DateTime GetServTime() const;
    void SetTimeBar(std::uint16_t gachaID, const engine::DateTime& now);
    // (14,0) changed the machines while the page was hidden: the next close of the result panel refreshes.
    bool mIsDirty = false;
    // ---- draw results ----
    // The server's ids in the order shown: the first ten shuffled by the game's generator, the rest as sent, and the
    // shown position of the server's first id (-1 when no draw put it anywhere).
    static std::vector<std::uint16_t> ShuffleHireList(const std::vector<std::uint16_t>& hireList,
                                                      std::int32_t& firstIdx);
    // The draw as the server gave it: the card kind, the cards in the order shown and the extra rewards.
    std::uint8_t mResultKind = 0;
    std::vector<TCommItemData> mResultHireList;
    std::vector<TCommItemData> mResultRewardList;
    // The result grid's panel, template, scroll and items, and the presentation's new characters, music, star-up
    // index and lucky bags. bind() finds the widgets, hides them and binds the close button.
    struct ResultPanel {
        engine::Ref<engine::SceneObject> mResultPanel, mResultTemplate;
        engine::Ref<engine::ScrollView> mResultView;
        std::vector<std::uint16_t> mResultNewNpcList;
        std::int32_t mNowBgmID = 0;
        std::int32_t mUnStarUpIdx = -1;
        bool mIsLuckyBag = false;
        // The grid's scroll reset, waiting for its view to be shown.
        bool mResetResultView = false;
        std::vector<engine::Ref<engine::SceneObject>> mResultObjList;
        void bind(UI_GashaponNew& screen);
    };

    ResultPanel mResult;
    void OnAnimeFinish();
    void OnMeetFinish();
    void OpenResult();
    void ResetResultViewWhenShown();

    // ---- card list panel ----
    void OpenCharPanel(std::uint16_t gachaID);
    void CloseCharPanel(engine::SceneObject* = nullptr);
    // The local y of the rows and headers the panel last placed, top to bottom, for tests.
    struct CardRowPos {
        bool header;
        std::int32_t rarity;
        std::uint16_t cardID;
        float y;
    };
    const std::vector<CardRowPos>& CardRows() const { return mCards.mCardRows; }
    // The height of a character pick-up entry; its labels' heights decide it.
    std::int32_t SetCharPickUpObj(engine::SceneObject* entry, std::uint16_t charID);
    // The equipment pick-up entries: the card widget, the name and the info group of the piece's kind.
    void SetWeaponPickUpObj(engine::SceneObject* entry, std::uint16_t weaponID);
    void SetArmorPickUpObj(engine::SceneObject* entry, std::uint16_t armorID);
    void SetItemPickUpObj(engine::SceneObject* entry, std::uint16_t itemID);
    void SetCharNormalObj(engine::SceneObject* row, std::uint16_t cardID, EHireKind hireKind);
    // A card's name and its class or kind sprite, by what the machine gives; the rate list names its rows so too.
    static std::u16string GetHireCardName(std::uint16_t cardID, EHireKind hireKind);
    static std::string GetHireCardSprite(std::uint16_t cardID, EHireKind hireKind);

    // ---- buttons ----
    void ClickedHelp(engine::SceneObject*);
    void ClickedBtnFriend(engine::SceneObject*) { ClickedTab(EGachaKind::Friend); }
    void ClickedBtnChar(engine::SceneObject*) { ClickedTab(EGachaKind::Character); }
    void ClickedBtnEquip(engine::SceneObject*) { ClickedTab(EGachaKind::Equipment); }
    void ClickedBtnStep(engine::SceneObject*) { ClickedTab(EGachaKind::Step); }
    void ClickedBannerLeft(engine::SceneObject*);
    void ClickedBannerRight(engine::SceneObject*);
    void ClickedBtnPropShow(engine::SceneObject*);
    void ClickedBtnCharShow(engine::SceneObject*) { OpenCharPanel(mNowGachaID); }
    void ClickedBtnHireOne(engine::SceneObject*);
    void ClickedBtnHireTen(engine::SceneObject*);
    void ClickedBtnHireStep(engine::SceneObject*);
    void CloseResultPanel(engine::SceneObject* = nullptr);

    void BannerCenter(engine::SceneObject* centred);
    void update() override;

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void onDestroy() override;

private:
    struct HireButtonObj {
        engine::Ref<engine::SceneObject> obj;
        engine::Ref<engine::Sprite> costSprite, titleSprite, background, specialMark, oneTimeMark;
        engine::Ref<engine::Label> costLabel, stepLabel, content;
        engine::Ref<engine::SceneObject> friendMark, stepMark;
        void bind(engine::SceneObject* root);
    };
    struct TopObj {
        engine::Ref<engine::SceneObject> obj;
        engine::Ref<engine::Sprite> sprite;
        engine::Ref<engine::Label> count;
        void bind(engine::SceneObject* root);
        void set(const std::string& spriteName, std::uint32_t n);
    };

    void RefreshUI();
    void SetTopBtnPos();
    void SetGachaShowList(EGachaKind kind);
    void SetBannerList();
    void UpdateBannerIconOnOff(std::int32_t on);
    void SetBannerIconList();
    void UpdateGacha(std::uint16_t gachaID);
    void ClickedTab(EGachaKind kind);
    void SetHireBtn(const TGachaMachine& machine, const TGachaSave& save);
    void SetHireButton(int which, EBtnHireKind showKind, const std::string& spriteName, std::uint16_t cost,
                       bool isSpecial, std::uint8_t stepGachaNum, const std::u16string& btnText);
    void SetChance(std::int32_t chanceCount);
    void ShowEmptyTab();
    void LoadBannerTexture(engine::SceneObject* banner, std::int32_t idx);
    std::int32_t FixedGachaIdx(std::int32_t idx) const;
    static std::int32_t BannerIdx(const engine::SceneObject* banner);

    engine::Ref<engine::SceneObject> mRoot;
    std::array<engine::Ref<engine::SceneObject>, 4> mTabs;  // Friend, Character, Equipment, Step

    // The strip of the tab's machines: its scroll and centring, the banner and dot templates, the arrows and drag
    // area, the banners and dots made from them and the machine count the dots were built for. bind() finds them,
    // takes the banner template out of the strip, hides the dot template and binds the arrows and the centring.
    struct BannerPanel {
        engine::Ref<engine::SceneObject> mBannerTemplate, mSlidePanel, mBannerLeft, mBannerRight, mDragArea;
        engine::Ref<engine::ScrollView> mBannerView;
        engine::Ref<engine::CenterOnChild> mBannerCenter;
        engine::Ref<engine::SceneObject> mBannerIconTemplate;
        std::vector<engine::Ref<engine::SceneObject>> mBannerList;
        std::vector<engine::Ref<engine::SceneObject>> mBannerIconList;
        std::int32_t mBannerCount = -1;
        void bind(UI_GashaponNew& screen);
    };

    // The shown machine: its close time, the rate and card list buttons, the chance bar, the three currencies at
    // the top, the draw buttons with the kinds they show, and the minutes the time bar last showed. bind() finds
    // them and binds the buttons to the screen's handlers.
    struct MachinePanel {
        engine::Ref<engine::Label> mTimeLabel, mPropLabel, mCharShowLabel;
        engine::Ref<engine::SceneObject> mTimeBar, mPropBtn, mCharShowBtn;
        engine::Ref<engine::SceneObject> mChanceObj;
        engine::Ref<engine::Sprite> mChanceBar;
        TopObj mTopMain, mTopNormal, mTopRare;
        std::array<HireButtonObj, 3> mHireBtns;  // one, ten, step
        std::array<EBtnHireKind, 3> mBtnKinds{};
        std::int32_t mShownMinutes = -1;
        void bind(UI_GashaponNew& screen);
    };

    // The machine's card list: its templates, rarity headers, the entries made from them and the rows last placed.
    // bind() finds them, hides the templates and headers and binds the close button.
    struct CardListPanel {
        engine::Ref<engine::SceneObject> mCharPanel, mCharPickUpTemplate, mEquipPickUpTemplate, mCharNormalTemplate;
        engine::Ref<engine::Label> mCharTitle;
        std::array<engine::Ref<engine::SceneObject>, 5> mCharRareObj;
        std::vector<engine::Ref<engine::SceneObject>> mCharPickUpObjList, mCharNormalObjList;
        std::vector<CardRowPos> mCardRows;
        void bind(UI_GashaponNew& screen);
    };

    BannerPanel mBanner;
    MachinePanel mMachine;
    CardListPanel mCards;
    void PlayAnime();

    std::vector<std::uint16_t> mGachaShowList;
    std::array<std::uint16_t, 3> mRookiePrice{};
    double mServDistTime = 0.0;
    double mLastRefreshTime = -1000.0;
    bool mIsLoadComplete = false;
    ReplyFollow<UI_GashaponNew, TGachaTimes> mTimesFollow{this, &UI_GashaponNew::ReceiveGachaTimes, EFollowWhen::Shown};
    ReplyFollow<UI_GashaponNew, TGachaStateStored> mStateFollow{this, &UI_GashaponNew::ReceiveGachaState};
    ReplyFollow<UI_GashaponNew, TGachaDrawn> mDrawnFollow{this,
                                                          [](UI_GashaponNew& s, const TGachaDrawn& draw) {
                                                              s.ReceiveHireResult(draw.drawKind, draw.drawn,
                                                                                  draw.rewards);
                                                          },
                                                          EFollowWhen::Shown};
};
