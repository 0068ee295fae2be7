#pragma once

#include "data/TCashFlowData.h"
#include "data/TCommItemData.h"
#include "data/THomeData.h"
#include "data/TOfferReplies.h"
#include "data/TShopData.h"
#include "data/TSocialReplies.h"
#include "data/TStoreReplies.h"
#include "engine/Forward.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "live2d/L2DModel.h"
#include "live2d/L2DRender.h"
#include "live2d/L2DTouch.h"
#include "rules/EProductType.h"
#include "ui/character/CharacterFigureTalk.h"
#include "ui/frame/UI_FilterSortCommon.h"
#include "ui/home/TalkTyping.h"
#include "ui/kit/ReplyFollow.h"
#include "ui/kit/UISingleton.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

// The store: one page of the bottom bar's stack holding the home page of shop buttons, the prestige and item shops,
// the expansions, the exchange shops and the crystal shop, with the shop keeper beside them.
class UI_Store : public UISingleton<UI_Store> {
    ENGINE_COMPONENT(UI_Store, engine::Component)

public:
    using Action = std::function<void()>;

    enum class EStorePage : std::int32_t {
        Home = 0,
        Prestige = 1,
        Shop = 3,
        Expand = 5,
        ExchangeTopic = 6,
        ExchangeContent = 7,
        Crystal = 8
    };
    enum class EPageMark : std::int32_t { Crystal = 0, Coin = 1, None = 2 };
    enum class EConsumeType : std::uint8_t {
        Crystal = 0,
        PrestigeCrystal = 1,
        PrestigeCoin = 2,
        ShopCrystal = 3,
        ShopCoin = 4
    };

    static constexpr float ITEM_INIT_Y = 270.0f;
    static constexpr float ITEM_HEIGHT = 220.0f;
    static constexpr float ITEM_GAP = 5.0f;
    static constexpr int STORE_ITEM_PER_VIEW = 4;
    static constexpr float PRESTIGE_BAK_INIT_POS_Y = 380.0f;
    static constexpr float FLOOR_GAP = 10.0f;
    static constexpr float FLOOR_FRAME_HEIGHT = 20.0f;
    static constexpr const char16_t* ENOUGH_COLOR = u"[D2FEFE]{0}[-]";
    static constexpr const char16_t* LACK_COLOR = u"[FF5858]{0}[-]";

    // One row of an item page, built on a pooled row object.
    struct StoreItem {
        engine::Ref<engine::SceneObject> StoreObj, CardObj, OriginTextObj, MaskObj, PrestigeInfoBtn;
        engine::Ref<engine::Label> NameLabel, TimeLimitLabel, NumLabel, PriceLabel, DiscountLabel, OriginPriceLabel,
            SoldOutLabel, TodayLeftLabel, NextLvLabel, NextNumLabel;
        engine::Ref<engine::Sprite> CurrencySprite, DeleteSprite, BackgroundSprite;
        bool HasTimeLimit = false;
        std::uint32_t TimeSecs = 0;
        std::int64_t StartTicks = 0;
        std::int64_t mShownSecs = -1;  // the whole seconds the time label was last written for

        void bind(engine::SceneObject* row);
        void SetItem(const TStoreData& storeData, std::int64_t nowTicks, float posY);
    };

    // The panel in which the player picks how many to buy.
    struct ItemQuantity {
        engine::Ref<engine::SceneObject> ItemQuantityObj, TargetObj, PriceObj, AddButtonObj, ReduceButtonObj, YesButton,
            NoButton;
        engine::Ref<engine::Label> NameLabel, CountLabel, PriceLabel;
        engine::Ref<engine::Sprite> CurrencySprite, AddButtonSprite, ReduceButtonSprite;
        engine::Ref<engine::Slider> QuantitySlider;
        bool IsExchange = false;
        int Count = 1;
        std::uint16_t DataID = 0;
        std::uint8_t MaxCount = 0;
        TCommItemData ExchangeItemData{};
        bool mSettingSlider = false;  // the panel moves the slider itself: its change is not the player's

        void bind(engine::SceneObject* panel);
        void Show(bool isShow);
        bool Active() const;
        std::uint8_t SelectionNum() const { return static_cast<std::uint8_t>(Count); }
        std::uint16_t TargetID() const { return DataID; }
        void SetItemQuantity(const TStoreData& storeData);
        void Add();
        void Reduce();
        void AddContinue(engine::SceneObject* obj, int addCount);
        void ReduceContinue(engine::SceneObject* obj, int reduceCount);
        void UpdateSliderBar();
        void UpdateCountLabel();
        void OnQuantitySliderChange();
        // A count of one out of maxCount, the slider shown at its start when there is more than one to choose.
        void StartCount(std::uint8_t maxCount);
        static bool IsCrystalEnough(std::uint32_t needNum, std::uint8_t typeID);
        // The panel for an exchange: the target, a count up to what the limit and the costs held allow, no price.
        void SetExchangeQuantity(const TExchangeData& data);
        const TCommItemData& ExchangeItem() const { return ExchangeItemData; }
    };

    static constexpr int EXCHANGE_TOPIC_PER_VIEW = 4;
    static constexpr int EXCHANGE_CONTENT_PER_VIEW = 4;
    static constexpr std::uint8_t GENE_GROUP = 201;

    // A group's banner on the exchange topic page.
    struct ExchangeTopic {
        static constexpr float POS_X = -18.0f;
        static constexpr float INIT_Y = 330.0f;
        static constexpr float TOPIC_GAP = 150.0f;
        engine::Ref<engine::SceneObject> TopicObj;

        void SetTopic(std::uint8_t groupID, int posIdx);
        void SetActive(bool on);
    };
    // One exchange's row on the content page.
    struct ExchangeContent {
        static constexpr float INIT_Y = 205.0f;
        static constexpr float ITEM_GAP = 225.0f;
        engine::Ref<engine::SceneObject> ContentObj, TargetObj;
        engine::Ref<engine::Label> NameLabel, TimeLeftLabel, NumLabel;
        std::array<engine::Ref<engine::SceneObject>, 6> NeedObj;
        std::array<engine::Ref<engine::Label>, 6> RequireLabel;
        bool HasTimeLimit = false;
        std::uint32_t TimeSecs = 0;
        std::int64_t StartTicks = 0;
        std::int64_t mShownSecs = -1;  // the whole seconds the time label was last written for

        void bind(engine::SceneObject* row);
        void SetExchange(const TExchangeData& data, std::int64_t nowTicks, int posIdx);
        void SetActive(bool on);
    };
    // The detail of one exchange, opened from its row: the target, the six costs against what is held, what is left.
    struct ExchangeInfo {
        engine::Ref<engine::SceneObject> ExchangeInfoObj, TargetObj;
        engine::Ref<engine::Label> NameLabel, EqInfoLabel, NumLabel;
        std::array<engine::Ref<engine::SceneObject>, 6> NeedObj;
        std::array<engine::Ref<engine::Label>, 6> PossessLabel;
        TExchangeData CurrentExchangeData{};

        void bind(engine::SceneObject* panel);
        void SetExchangeInfo(const TExchangeData& data);
        void Show(bool isShow);
        bool Active() const;
        const TExchangeData& ExchangeData() const { return CurrentExchangeData; }
    };
    // One owned currency on the bar above the rows.
    struct ExchangePossess {
        engine::Ref<engine::SceneObject> PossessObj;
        engine::Ref<engine::Label> NumberLabel;

        void bind(engine::SceneObject* entry);
        void SetPossess(int posIdx, std::uint8_t itemKind, std::uint16_t praOne);
        void Show(bool on);
    };

    // One crystal pack's row on the crystal page.
    struct CrystalItem {
        static constexpr float INIT_Y = 327.0f;
        static constexpr float ITEM_GAP = 150.0f;
        static constexpr float LEFTS_GAP = 20.5f;
        engine::Ref<engine::SceneObject> CrystalObj, DoubleHintObj, FeedbackLeftObj, FreeSpriteObj, PaidSpriteObj;
        engine::Ref<engine::Label> NumLabel, BonusLabel, PlusLabel, FeedbackLeftLabel;
        engine::Ref<engine::Sprite> CrystalPriceSprite;
        // The price in figures over its picture, for the packs whose price has no picture in the atlas.
        engine::Ref<engine::Label> PriceLabel;

        void bind(engine::SceneObject* row);
        // runningCards: how many of the card counters run, each moving the rows down by LEFTS_GAP.
        void SetCrystal(const TCashFlowData& product, int posIdx, int runningCards);
        void Show(bool on);
        static std::u16string GetProductKey(const std::u16string& productID);
    };

    // ---- entry points ----
    // Opens the store at the entry's page; callBack runs once when the store closes (null clears an earlier one).
    static void OpenStore(EEntryType entryType, Action callBack);
    void OpenPage(EEntryType entryType, bool inStore);
    EEntryType EntryType() const { return mEntryType; }
    const std::u16string& CurrentProductID() const { return mCurProductID; }
    std::u16string GetTitleStr() const;
    void TweenBackBtn(bool isIn, float delaySecs);
    static void CallBack(const std::vector<std::int32_t>& praAy);
    // Starts the purchase of a bag or friend-list expansion; callBack runs once after it, cancelBack (or callBack
    // when there is none) once when the player declines or the expansion cannot be bought.
    static void BuyProduct(EProductType kind, Action callBack, Action cancelBack);
    // An expansion's own callbacks: kept apart from the close callback, so neither runs the other's.
    inline static Action mBuyCallBack, mBuyCancelBack;
    // The expansion dialogs for a product at the bag's size; strID names what grows.
    static void BuyExpand(std::uint16_t productID, std::int32_t bagCount, std::int32_t strID);
    // The dialogs' answers; praAy = {product id, current size, name text id}.
    static void ConfirmNoMax(const std::vector<std::int32_t>& praAy);
    static void ExpandToMax(const std::vector<std::int32_t>& praAy);
    static void BuyProduct(const std::vector<std::int32_t>& praAy);
    static std::uint16_t GetMaxExpandProductID(std::uint16_t productID);
    // Runs the expansion's callback, or its cancel one when declined, once; both slots are cleared.
    static void EndExpand(bool bought);
    void OnResult();
    // The exchange's box answered: the lucky-bag notice of the item still selected.
    void ReceiveExchangeSeen(const TExchangeSeen&);
    // The guild is gone: the guild exchange shown says so.
    void TakeGuildLeft(const TGuildLeft& left);
    void RefreshCrystalList(std::uint16_t firstMonthly, std::uint16_t secondMonthly, std::uint16_t weekly);
    void AskBonus();
    void AskExchange();
    // The item of the last exchange set-up.
    TCommItemData CurrentTargetItem{};

    // ---- the frame ----
    void SetPage(EStorePage page);
    void RefreshStore();
    void AskProduct();
    void AskItem(EStorePage page);
    void RefreshStoreSave();
    void CloseAllUnit();
    void OpenExpandList(bool isOpen);
    void SetPageMarkBtn(EStorePage page);
    void ActivePageBtn(EPageMark pageMark, bool hasCoin, bool hasCrystal);
    void B_Page0(engine::SceneObject*);
    void B_Page1(engine::SceneObject*);
    void B_Back(engine::SceneObject*);
    void B_BuyCrystal(engine::SceneObject*) { AskBonus(); }
    void B_BuyPrestige(engine::SceneObject*) { AskItem(EStorePage::Prestige); }
    void B_BuyShop(engine::SceneObject*) { AskItem(EStorePage::Shop); }
    void B_BuySpace(engine::SceneObject*) { SetPage(EStorePage::Expand); }
    void B_Exchange(engine::SceneObject*) { AskExchange(); }
    void B_NewPackage(engine::SceneObject*);
    void B_LvPresent(engine::SceneObject*);
    void B_BuyCharSpace(engine::SceneObject*) { ExpandClicked(EProductType::CharExpand); }
    void B_BuyWeaponSpace(engine::SceneObject*) { ExpandClicked(EProductType::WeaponExpand); }
    void B_BuyEquipSpace(engine::SceneObject*) { ExpandClicked(EProductType::EquipExpand); }
    void B_BuyFriendSpace(engine::SceneObject*) { ExpandClicked(EProductType::FriendExpand); }
    static std::u16string TitleOf(EStorePage page);
    static EStorePage PageOfEntry(EEntryType entryType);
    static int GetSortPageByStorePage(EStorePage page);
    void SetSortData(EStorePage page);
    void OnSetFilter();

    // ---- the item shop ----
    static std::vector<TStoreData> GetItemList(EStorePage page, EPageMark mark);
    // A row's time left as GTimes::GetSimpleTime writes it ("m:ss", or "h:mm:ss" from an hour), appended in place:
    // the timers rewrite their labels every second without a heap allocation once the text's storage has grown.
    static void AppendTimeLeft(std::u16string& out, std::uint32_t secs);
    bool ResetItem(EPageMark pageMark, bool forceReset);
    void SetItemList(const std::vector<TStoreData>& list);
    void LoadItem(const TStoreData& storeData, float posY);
    void RecycleItem();
    static bool HasTimeLimitItem(EStorePage page);
    void UpdateStoreTimer();
    static std::uint32_t GetStoreItemPrice(const TStoreData& storeData, int countNum);
    static std::int32_t GetStoreItemPriceShown(const TStoreData& storeData, bool isDiscount);
    static std::uint16_t GetInstructPrice(std::uint16_t productID);
    static std::uint16_t GetInstructNum(std::uint16_t productID);
    static bool IsConsumeCrystal(std::uint8_t typeID) { return typeID == 0 || typeID == 1 || typeID == 3; }
    static std::uint8_t GetConsumeTypeID(EStorePage page, EPageMark mark);
    static std::int32_t GetItemAvailableNum(const TStoreData& storeData);
    static std::int32_t GetPrestigeBoughtNum(std::uint16_t prestigeID);
    void SetPrestigeFloor(const std::vector<TStoreData>& list);
    void DeployPrestigeFloor(float posY, int widgetHeight);
    void RecyclePrestigeFloor();
    void OnClickPrestigeInfo(engine::SceneObject* obj);
    static std::u16string GetSpace(int rankLv);
    // "% OFF" of a discounted price: 100 - discount / price * 100 in single precision, shortest text.
    static std::u16string DiscountText(std::uint16_t price, std::uint16_t discount);

    // ---- the exchange pages ----
    void RefreshExchangeSave();
    static bool HasTimeLimitExchange();
    void SetGroupIDList();
    bool CheckResetGroupList(int listCount, bool isNext);
    void LoadExchangeTopic();
    void LoadTopic(std::uint8_t groupID, int posIdx);
    void RecycleTopic();
    void LoadExchangeContent(bool isNext);
    void LoadGuildExchangeContent();
    void LoadGeneExchangeContent();
    static std::vector<TExchangeData> GetContentList(std::uint8_t groupID);
    static std::vector<TExchangeData> GetGuildContentList();
    static std::vector<TExchangeData> GetGeneContentList();
    void LoadContent(const TExchangeData& data, int posIdx);
    void RecycleContent();
    void SetPossess(const std::vector<TExchangeData>& list);
    void LoadPossess(int posIdx, std::uint8_t itemKind, std::uint16_t paraOne);
    void RecyclePossess();
    void UpdatePossessArrow();
    void UpdateExchangeTimer();
    void B_OpenExchangeContent(engine::SceneObject* obj);
    void B_NextGroup(engine::SceneObject*);
    void B_PreviousGroup(engine::SceneObject*);
    void B_ExchangeDetail(engine::SceneObject* obj);
    void B_CloseExchangeDetail(engine::SceneObject*) { mExchangeInfo.Show(false); }
    void B_OpenExchangeItemQuantity(engine::SceneObject*);
    void B_DoExchange(engine::SceneObject*);
    static bool CanExchange(std::uint16_t exchangeID);
    // Whether every cost of the exchange in the detail panel is held countNum times over.
    bool IsPossessEnough(int countNum) const { return IsPossessEnough(mExchangeInfo.CurrentExchangeData, countNum); }
    static bool IsPossessEnough(const TExchangeData& data, int countNum);
    static bool IsExchangeOverLimit(const TCommItemData& itemData, int buyNum);
    static std::int32_t GetExchangeAvailableNum(const TExchangeData& data);
    static std::uint8_t GetExchangeRarity(const TExchangeData& data);
    static int ExchangePosLowToHigh(const TExchangeData& a, const TExchangeData& b);
    static int ExchangeRarityHighToLow(const TExchangeData& a, const TExchangeData& b);
    static int ExchangeRarityLowToHigh(const TExchangeData& a, const TExchangeData& b);
    ExchangeInfo mExchangeInfo;
    static std::u16string GetExchangeGroupStr(std::uint8_t groupID);
    static std::u16string GetExchangeItemStr(std::uint16_t exchangeID);

    // ---- the crystal page ----
    void SetCrystalView();
    void SetCrystalView(const std::vector<TCashFlowData>& list);
    static std::vector<TCashFlowData> GetCashFlowDataList();
    void RecycleCrystal();
    void TweenLegalMessage();
    void B_Prepaid(engine::SceneObject* obj);

    // ---- the purchase ----
    void B_BuyStoreItem(engine::SceneObject* obj);
    void ConfirmBuyStoreItem(std::uint16_t productID);
    void ConfirmBuyStoreItemQuantity(std::uint16_t productID);
    void BuyStoreItem(const std::vector<std::int32_t>& praAy);
    void CancelStoreItem(const std::vector<std::int32_t>& praAy);
    static bool CanBuyItem(const TStoreData& storeData);
    static bool IsStoreOverLimit(const TStoreData& storeData, int buyNum);
    static bool IsCurrencyEnough(const TStoreData& storeData, int buyNum);
    static bool CanRecoverAP();
    static std::u16string GetConfirmMessage(const TStoreData& storeData, int buyNum);
    void B_AddQuantity(engine::SceneObject*) { mItemQuantity.Add(); }
    void B_ReduceQuantity(engine::SceneObject*) { mItemQuantity.Reduce(); }
    void B_CloseItemQuantity(engine::SceneObject*) { mItemQuantity.Show(false); }
    // The panel's one Yes button: an exchange set-up exchanges, a product set-up buys.
    void B_BuyStoreItemQuantity(engine::SceneObject* obj) {
        if (mItemQuantity.IsExchange)
            B_DoExchange(obj);
        else
            ConfirmBuyStoreItemQuantity(mItemQuantity.DataID);
    }

    // ---- the shop keeper ----
    static constexpr float TALK_DISPLAY_TIME = 10.5f;
    // How long the keeper's voice takes to fade out when the store is hidden.
    static constexpr float KEEPER_VOICE_FADE_SECS = 0.5f;
    static constexpr float MESSAGE_STEP_GAP = TalkTyping::TypedLine::kStepGap;
    // The greeting of a store opened at its home: the first greeting event.
    static constexpr std::int32_t kGreeting = 256;
    FrameTask SetUpTalk();
    void UpdateTouch();
    void UpdateLive2DExpression();
    void UpdateTalkBox();
    void OnTouchEvent(std::int32_t iSensorIdx);
    TTalkMessage GetTalkMessage(std::int32_t sensorIdx) const {
        return mKeeper.mFigureTalk.GetRandomTalkMessage(sensorIdx);
    }
    void SetTalkBox(const std::u16string& speakerName, const std::u16string& msgContent);
    void SetTalkBoxName(const std::u16string& name);
    void SetTalkBoxMessage(const std::u16string& msgContent);
    void SetTalkBoxDisplay(bool isShow, float timePlus);
    void PlayCurrentLive2DVoice(std::int32_t SoundID);
    bool IsCurrentLive2DTalking() const;
    void StopCurrentLive2DVoice();
    // The keeper's default face: its first expression, no blush, the eyes' light on.
    void ResetLive2DFace();

    // ---- state the tests and the other store parts read ----
    EStorePage mStorePage = EStorePage::Home;
    EPageMark mPageMark = EPageMark::None;
    bool mIsInStore = false;
    bool mIsHideTitleEff = false;
    bool mInitailized = false;
    std::u16string mCurTitleStr;
    float mScrollValue = 0.0f;
    std::u16string mCurProductID;
    std::map<EStorePage, TSortFilterDataSave> mSortDataDic;
    ItemQuantity mItemQuantity;

    // For tests and benchmarks, which read the pages' rows and widgets.
    const std::vector<StoreItem>& StoreItemList() const { return mItems.mStoreItemList; }
    const std::vector<engine::Ref<engine::SceneObject>>& PresFloorSpriteList() const {
        return mItems.mPresFloorSpriteList;
    }
    const engine::Ref<engine::Label>& PrestigeLvLabel() const { return mItems.mPrestigeLvLabel; }
    const engine::Ref<engine::Panel>& ItemPanel() const { return mItems.mItemPanel; }
    const engine::Ref<engine::ScrollView>& ItemScrollView() const { return mItems.mItemScrollView; }
    const engine::Ref<engine::SceneObject>& BackBtn() const { return mPages.mBackBtn; }
    const engine::Ref<engine::SceneObject>& ExpandListParent() const { return mPages.mExpandListParent; }
    std::vector<std::uint8_t>& GroupIDList() { return mTopics.mGroupIDList; }
    const std::vector<ExchangeTopic>& ExchangeTopicList() const { return mTopics.mExchangeTopicList; }
    const engine::Ref<engine::SceneObject>& ExchangeTopicListObj() const { return mTopics.mExchangeTopicListObj; }
    const engine::Ref<engine::Label>& ExchangeTitleLabel() const { return mTopics.mExchangeTitleLabel; }
    int CurGroupIdx() const { return mTopics.mCurGroupIdx; }
    const std::vector<ExchangeContent>& ExchangeContentList() const { return mContents.mExchangeContentList; }
    const engine::Ref<engine::SceneObject>& ExchangeContentListObj() const { return mContents.mExchangeContentListObj; }
    const std::vector<ExchangePossess>& PossessList() const { return mContents.mPossessList; }
    const std::vector<CrystalItem>& CrystalItemList() const { return mCrystal.mCrystalItemList; }
    CharacterFigureTalk& FigureTalk() { return mKeeper.mFigureTalk; }
    std::u16string& TalkCharName() { return mKeeper.mTalkCharName; }
    const TalkTyping::TypedLine& Typing() const { return mKeeper.mTyping; }
    float TalkDisplayTimer() const { return mKeeper.mTalkDisplayTimer; }
    const engine::Ref<L2DModel>& Live2DModel() const { return mKeeper.mLive2DModel; }
    const engine::Ref<engine::SceneObject>& TalkPanel() const { return mKeeper.mTalkPanel; }
    const engine::Ref<engine::Label>& TalkPanelName() const { return mKeeper.mTalkPanelName; }
    const engine::Ref<engine::Label>& TalkPanelWord() const { return mKeeper.mTalkPanelWord; }

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void onDestroy() override;
    void update() override;

private:
    inline static Action mCallBack;
    // A list just filled: back at its top, then scrolled to where mScrollValue keeps it (where it was when its row
    // was tapped), its bar shown only for more rows than the view holds. mScrollValue is spent.
    void ReturnListScroll(engine::Panel* panel, engine::ScrollView* scroll, std::size_t rows);
    std::uint16_t mLastBoughtID = 0;  // the product of the last purchase sent
    EEntryType mEntryType = EEntryType::Store;
    void ShowExchangeList(const std::vector<TExchangeData>& list, std::u16string title);
    engine::SceneObject* TakePooled(std::vector<engine::Ref<engine::SceneObject>>& pool,
                                    const engine::Ref<engine::SceneObject>& templ,
                                    const engine::Ref<engine::SceneObject>& under);
    // TakePooled's counterpart: each row's object hidden and back in the pool for the next list, and the rows gone.
    template <class Row>
    static void RecyclePooled(std::vector<Row>& rows, engine::Ref<engine::SceneObject> Row::*obj,
                              std::vector<engine::Ref<engine::SceneObject>>& pool) {
        for (Row& row : rows) {
            engine::SceneObject* o = (row.*obj).get();
            if (!o) continue;
            o->setActive(false);
            pool.push_back(row.*obj);
        }
        rows.clear();
    }

    FrameTask WaitForServerResponse(Action onResponse);
    void StartWait(void (UI_Store::*then)());
    void ExpandClicked(EProductType kind);
    static void BuyProduct(EProductType kind, Action callBack, Action cancelBack, bool asked);
    void BindItemQuantity();

    // The home page of shop buttons with the expansions' list in its place, and the back button sliding in
    // (ui/shop/UI_Store.cpp). bind() finds them in the screen's layout and binds the buttons to the screen's
    // handlers.
    struct PagesPanel {
        engine::Ref<engine::SceneObject> mProductParent, mProductBtnParent, mExpandListParent, mBackBtn;
        engine::tween::Tween mBackBtnTweener;
        void bind(UI_Store& screen);
    };
    PagesPanel mPages;

    // The shop keeper (ui/shop/UI_Store_Keeper.cpp): the figure on its camera with its touch, the background, the
    // talk box, the talk data, the line typed and how long it stays. bind() finds them in the screen's layout and
    // adds the figure's renderer and touch.
    struct KeeperPanel {
        THometownData mHomeData{};
        // The talk data, the line chosen and the face, lock and lead-in timers.
        CharacterFigureTalk mFigureTalk;
        std::u16string mTalkCharName;
        TalkTyping::TypedLine mTyping;
        float mTalkDisplayTimer = -1.0f;
        engine::Ref<L2DModel> mLive2DModel;
        engine::Ref<L2DRender> mLive2DRender;
        engine::Ref<L2DTouch> mTouch;
        engine::Ref<engine::Camera> mLive2DCameraComp;
        engine::Ref<engine::SceneObject> mTalkPanel, mLive2DCamera, mLive2DRoot, mBackgroundTexture;
        engine::Ref<engine::Label> mTalkPanelName, mTalkPanelWord;
        void bind(UI_Store& screen);
    };
    KeeperPanel mKeeper;

    // The prestige and item shops' list (ui/shop/UI_Store_Items.cpp): the rows on the scroll and their pool, the
    // prestige floors between them, the coin and crystal page buttons, the prestige level and the timers' text.
    // bind() finds them in the screen's layout, pools the templates and binds the page buttons to the screen's
    // handlers.
    struct ItemListPanel {
        std::vector<StoreItem> mStoreItemList;
        std::vector<std::pair<std::uint16_t, int>> mPresFloorValueDic;  // prestige id, rows; in order of appearance
        std::vector<engine::Ref<engine::SceneObject>> mPresFloorSpriteList;
        engine::Ref<engine::SceneObject> mItemParent, mItemListParent, mItemTemplate, mPrestigeFloorTemplate;
        std::array<engine::Ref<engine::SceneObject>, 2> mPageBtn;
        engine::Ref<engine::Label> mPrestigeLvLabel;
        engine::Ref<engine::Panel> mItemPanel;
        engine::Ref<engine::ScrollView> mItemScrollView;
        std::vector<engine::Ref<engine::SceneObject>> mItemObjQueue;
        std::vector<engine::Ref<engine::SceneObject>> mPresFloorObjQueue;
        // The row asked for the product states once it ran out: no second request until the list is rebuilt.
        bool mExpiredAsked = false;
        // The timers' text, rebuilt in place each second.
        std::u16string mTimeLeftPrefix, mTimeLeftText;
        void bind(UI_Store& screen);
    };
    ItemListPanel mItems;

    // The exchange pages' frame and title, and the topic page's group banners with their pool and the group shown
    // (ui/shop/UI_Store_Exchange.cpp). bind() finds them in the screen's layout and pools the banner template.
    struct ExchangeTopicPanel {
        engine::Ref<engine::SceneObject> mExchangeParent, mTopicParent, mExchangeTopicListObj, mExchangeTopicTemplate;
        engine::Ref<engine::Label> mExchangeTitleLabel;
        std::vector<std::uint8_t> mGroupIDList;
        int mCurGroupIdx = 0;
        std::vector<ExchangeTopic> mExchangeTopicList;
        std::vector<engine::Ref<engine::SceneObject>> mExchangeTopicObjQueue;
        void bind(UI_Store& screen);
    };
    ExchangeTopicPanel mTopics;

    // The exchange content page (ui/shop/UI_Store_Exchange.cpp): the exchanges' rows, the bar of owned currencies
    // with its arrows, their pools and the timers' words and text. bind() finds them in the screen's layout and
    // pools the hidden templates.
    struct ExchangeContentPanel {
        engine::Ref<engine::SceneObject> mContentParent, mExchangeContentListObj, mExchangeContentTemplate,
            mPossessParent, mPossessTemplate, mPossessRightObj, mPossessLeftObj;
        std::vector<ExchangeContent> mExchangeContentList;
        std::vector<ExchangePossess> mPossessList;
        float mCurPossessListPosX = -1.0f;
        std::vector<engine::Ref<engine::SceneObject>> mExchangeContentObjQueue, mPossessObjQueue;
        // The rows asked for the exchange times once one ran out: no second request until the list is rebuilt.
        bool mExchangeExpiredAsked = false;
        // The exchange timers' unit names, looked up at the first timed row, and their text rebuilt in place.
        bool mExchangeTimeWordsRead = false;
        std::array<std::u16string, 4> mExchangeTimeUnits;
        std::u16string mExchangeTimePrefix, mExchangeTimeText;
        void bind(UI_Store& screen);
    };
    ExchangeContentPanel mContents;

    // The crystal page (ui/shop/UI_Store_Crystal.cpp): the packs' rows and their pool, the monthly and weekly
    // cards' counts and the legal notice sliding by. bind() finds them in the screen's layout and pools the
    // template.
    struct CrystalPanel {
        engine::Ref<engine::SceneObject> mCrystalParent, mCrystalListParent, mCrystalTemplate;
        engine::Ref<engine::Label> mLegalLabel;
        engine::tween::Tween mLegalLabelTween;
        std::uint16_t mMonthOneLefts = 0, mMonthTwoLefts = 0, mWeekLefts = 0;
        std::vector<CrystalItem> mCrystalItemList;
        std::vector<engine::Ref<engine::SceneObject>> mCrystalObjQueue;
        void bind(UI_Store& screen);
    };
    CrystalPanel mCrystal;
    ReplyFollow<UI_Store, TCrystalList> mCrystalFollow{
        this,
        [](UI_Store& s, const TCrystalList& list) {
            s.RefreshCrystalList(list.days.firstMonthly, list.days.secondMonthly, list.days.weekly);
        },
        EFollowWhen::Shown};
    ReplyFollow<UI_Store, TExchangeSeen> mExchangeSeenFollow{this, &UI_Store::ReceiveExchangeSeen, EFollowWhen::Shown};
    ReplyFollow<UI_Store, TGuildLeft> mGuildLeftFollow{this, &UI_Store::TakeGuildLeft, EFollowWhen::Shown};
    ReplyFollow<UI_Store, TStoreItemAnswered> mItemAnsweredFollow{
        this, [](UI_Store& s, const TStoreItemAnswered&) { s.OnResult(); }, EFollowWhen::Shown};
    ReplyFollow<UI_Store, TStoreBonusChanged> mBonusFollow{
        this, [](UI_Store& s, const TStoreBonusChanged&) { s.AskBonus(); }, EFollowWhen::Shown};
};
