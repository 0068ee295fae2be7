#pragma once

#include "app/FrameTask.h"
#include "data/GData.h"
#include "data/GRobTargets.h"
#include "data/TBoardData.h"
#include "data/TClientRecords.h"
#include "data/TCommItemData.h"
#include "data/TFacilityData.h"
#include "data/TSearchTeamReplies.h"
#include "data/TVersusReplies.h"
#include "engine/Forward.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "ui/kit/Forward.h"
#include "ui/kit/ReplyFollow.h"
#include "ui/kit/RoleFollow.h"
#include "ui/kit/UISingleton.h"
#include "ui/versus/tower/TowerRing.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The robbery page: three pages of exchange entries (weapons, armour, other items), the material window of one entry
// with its exchange, the target list of a missing material, the robbery battle's start and return, the robbery
// energy and the shield. The screen object lives while its page is open; the target cache and the last material
// window outlive it.
class UI_Fight : public UISingleton<UI_Fight> {
    ENGINE_COMPONENT(UI_Fight, engine::Component)
    // The role's changes that this screen shows, while it is shown.
    void OnRoleChange(const TRoleChange& change);
    RoleFollow<UI_Fight> mRoleFollow{this, &UI_Fight::OnRoleChange};

public:
    enum class ERobPage : std::uint8_t { None = 0, Weapon = 1, Armor = 2, Other = 3 };

    static constexpr const char* PAGE_SPRITE_ON = "UIbak_004a";
    static constexpr const char* PAGE_SPRITE_OFF = "UIbak_004b";
    static constexpr float ITEM_HIGH = 210.0f;
    static constexpr float LOADING_TIME = 0.5f;
    static constexpr std::uint32_t NPC_PLAYER_ID = TRobPlayer::kFirstPlayerId;
    static constexpr double REFRESH_PLAYER_COUNT = GRobTargets::kFreshFor;
    static constexpr std::size_t MATERIAL_SLOTS = 6;
    static constexpr std::size_t TARGET_ROWS = 4;
    // Row objects the entry list is drawn with: the 860-high view shows six rows of 210 at most, and the ring
    // keeps two above it.
    static constexpr int ROW_RING = 8;
    // MAT_POS[n - 1] holds the places of cards 0 to n - 1 of an entry with n materials.
    static const std::array<std::array<engine::Vec2, 6>, 6> MAT_POS;

    // ---- entry points of other code ----
    void refreshPage();
    void updateRobberyEnergy();
    // (8,20) result 0: the targets holding the material, kept for the material; the page shows them.
    void getRobPlayer(const TRobTargets& found);
    // (8,20) result 5: nobody holds the material.
    void getRobPlayer(std::uint16_t matID);
    // (8,23) with one byte 0: the held materials.
    static void sendToGetRobItem();
    // The exchange's reward: the page up plays its loading first, then the lucky bag opens on it; with no page
    // up the lucky bag opens at once.
    static void OpenExchangedItem(const TCommItemData& item);
    void robBattleFinish(bool isWin, std::uint16_t matID);
    // The battle screen goes and the robbery page opens on the settled robbery held in data.
    static void OpenRobberyPageAfterBattle();
    void showExchangeItem(const TCommItemData& item);
    // The page opened the usual way: both bars, the current page not kept, one page closed on leaving.
    static void OpenRobberyPage();

    // ---- the screen's own handlers ----
    void openWeapon(engine::SceneObject* = nullptr) { OpenPage(ERobPage::Weapon); }
    void openArmor(engine::SceneObject* = nullptr) { OpenPage(ERobPage::Armor); }
    void openOther(engine::SceneObject* = nullptr);
    void clickSortSelectBtn(engine::SceneObject* = nullptr);
    void closeMaterial(engine::SceneObject* = nullptr);
    void closeBattleList(engine::SceneObject* = nullptr);
    void clickStopBtn(engine::SceneObject* = nullptr);
    void ClickHelp();
    void ClickSetting();
    void ClickReport();
    void openMaterial(const std::u16string& name, std::uint16_t robID);
    void clickEmptyMaterial(std::uint16_t robID, std::uint16_t matID);
    void checkBattleList(std::uint16_t robID, std::uint16_t matID);
    void openBattleList(std::uint16_t matID);
    void clickRobBtn(std::uint32_t playerID, std::uint16_t matID);
    void startRobBattle(std::uint32_t playerID, std::uint16_t matID);
    void clickBattleEndOK();
    void clickExchangeBtn(std::uint16_t robID);
    void updateRobStopTime();
    static TRobbery GetNoviceRobberyData();
    // The difficulty text of a target `d` levels above the player.
    static std::int32_t DifficultyText(std::int32_t d);

    // ---- class fields: they outlive the screen object ----
    // The targets by material, held by GRobTargets.
    inline static GData::Dic<std::uint16_t, TRobPlayerList>& mRobPlayerList = GRobTargets::mRobPlayerList;
    inline static std::u16string mLastItemName;
    inline static std::uint16_t mLastRobID = 0;
    // Puts the class fields back to their start, for tests.
    static void ResetStatic();

    // ---- state a test reads ----
    ERobPage mPage = ERobPage::None;
    std::vector<std::uint16_t> mWeaponList, mArmorList, mOtherList;
    std::vector<std::uint16_t> mItemList;
    // The pooled row objects, min(entries, ROW_RING) of them; row slot o shows the entries o, o + ROW_RING, ...
    // and is named after the entry it shows.
    std::vector<engine::Ref<engine::SceneObject>> mObjList;
    TowerRing<ROW_RING> mRowRing;
    TSortFilterDataSave mWeaponSortSelect, mArmorSortSelect, mOtherSortSelect;
    bool mIsComplete = false;

    engine::Ref<engine::SceneObject> mWeaponPageObj, mArmorPageObj, mOtherPageObj;
    engine::Ref<engine::Label> mSortSelectText;
    engine::Ref<engine::ScrollView> mScrollView;
    engine::Ref<engine::Panel> mListPanel;
    // Spans the rows of every entry, first to last, so that the view scrolls over the whole list whichever
    // entries the pooled rows show.
    engine::Ref<engine::Sprite> mScrollExtent;
    engine::Ref<engine::SceneObject> mNoItemTextObj;
    engine::Ref<engine::SceneObject> mItemObj;
    engine::Ref<engine::SceneObject> mMatWindowObj;
    engine::Ref<engine::Label> mItemNameLabel;
    std::array<engine::Ref<engine::SceneObject>, MATERIAL_SLOTS> mMatCardObj;
    engine::Ref<engine::SceneObject> mOkBtn;
    engine::Ref<engine::SceneObject> mMatWindowMask;
    engine::Ref<engine::SceneObject> mLoadingObj;
    engine::Ref<engine::SceneObject> mBattleWindowObj;
    engine::Ref<engine::Label> mEnergyLabel;
    std::array<engine::Ref<engine::SceneObject>, TARGET_ROWS> mPlayerObj;
    engine::Ref<engine::SceneObject> mStopBtn;
    engine::Ref<engine::Label> mStopTimeLabel;
    engine::Ref<engine::Label> mAPTimeLabel;
    engine::Ref<engine::Sprite> mApSprite;

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void update() override;
    void onDestroy() override;

private:
    void OpenPage(ERobPage page);
    void setAllPageObj(ERobPage page);
    std::vector<std::uint16_t> setInitList(std::uint8_t kind) const;
    void setSortSelectList(ERobPage page);
    void showItemList();
    void clearObjList();
    // A new pooled row, its taps bound once to whatever entry its slot shows when tapped.
    engine::SceneObject* makeRow(engine::SceneObject& tmpl, engine::SceneObject* parent, int slot);
    // Row slot `slot` shows list entry `entry` (-1 hides it).
    void fillRow(int slot, int entry);
    // The entry id row slot `slot` shows, -1 for none.
    std::int32_t rowRobID(int slot) const;
    void setItem(engine::SceneObject* row, std::uint16_t robID);
    void setMaterial(engine::SceneObject* obj, std::uint16_t matID, std::uint16_t robID);
    // The material's picture and count; true while the tutorial teaches the page (a hold shows no detail then).
    bool setMaterialView(engine::SceneObject* obj, std::uint16_t matID);
    void setPlayerInfo(std::uint32_t playerID, std::uint16_t matID, std::size_t row, std::uint16_t cardID,
                       const std::u16string& name, std::uint16_t lv, bool isNpc);
    void switchRobStopBtn(bool isOpen);
    void robApEmpty();
    void showLoading();
    void showLoadingEnd();
    void clickExchange(engine::SceneObject*);
    static FrameTask openLastPage(bool isWin, std::uint16_t matID);
    static TRobbery EntryOf(std::uint16_t robID);
    static bool isStopRob();
    static std::u16string getRobApTime();

    // The material window's entry, for its exchange button.
    std::uint16_t mMatRobID = 0;
    // What a countdown text was last formatted from. update() runs every frame and formats the energy and shield
    // texts again only when this changes, that is once a whole second (or when the energy itself changes).
    struct ShownClock {
        std::int64_t a = -1, b = -1, secondsLeft = -1;
        bool operator==(const ShownClock&) const = default;
    };
    ShownClock mShownEnergy, mShownStop;
    // The countdowns' texts are written into these, kept with their room, so that a new second allocates nothing.
    std::u16string mApTitle, mTimeText, mEnergyText, mCountText;
    // Targets kept for a material open the target list, unless it is already up.
    void showTargets(std::uint16_t matID);
    ReplyFollow<UI_Fight, TRobTargetsStored> mRobTargetsFollow{
        this, [](UI_Fight& s, const TRobTargetsStored& kept) { s.showTargets(kept.matID); }};
    ReplyFollow<UI_Fight, TRobMaterialsStored> mRobMaterialsFollow{
        this, [](UI_Fight& s, const TRobMaterialsStored&) { s.refreshPage(); }, EFollowWhen::Shown};
};
