#pragma once

#include "data/TCommItemData.h"
#include "data/TStageMap.h"
#include "engine/Forward.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "ui/kit/Forward.h"
#include "ui/kit/RoleFollow.h"
#include "ui/kit/UISingleton.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

// The heads-up screen over the adventure board: the gauges, the stage name, the buffs and the items picked up, the
// board's chance events, and the exploration's panels (team, gear, stage information, menu) and its exit. Its
// layer that blocks input is up whenever the board animates or a panel is open; the board and the closing panels
// take it down.
class UI_Explore : public UISingleton<UI_Explore> {
    ENGINE_COMPONENT(UI_Explore, engine::Component)
    // The role's changes that this screen shows, while it is shown.
    void OnRoleChange(const TRoleChange& change);
    RoleFollow<UI_Explore> mRoleFollow{this, &UI_Explore::OnRoleChange};

public:
    static constexpr std::int32_t ITEM_BOX_LINE_MAX = 4;
    static constexpr std::int32_t EVTKIND_CHANCE = 0;
    static constexpr std::int32_t EVTKIND_SELCHANCE = 1;
    static constexpr std::int32_t EVTKIND_SELEVT = 2;
    static constexpr float RES_RUNOUT = 0.2f;
    static constexpr float RES_INUSE = 0.5f;
    static constexpr float kFlashRunOutSecs = 0.5f;
    static constexpr float kFlashInUseSecs = 1.0f;

    // The gauge refresh: food and water, coins, paid currency, level and experience, the stage name, the count of
    // items picked up, then the action points. Nothing while the updates are off.
    void UpdateUI();
    // Action points now and their bar, whether the updates are on or not.
    void UpdateAP();
    // Shows the layer that blocks the screen's input.
    void Lock();
    // Hides the layer that blocks the screen's input.
    void UnLock();
    bool IsLocked() const { return mIsLocked; }
    void EnableUpdate(bool isUpdate) { mEnableUpdate = isUpdate; }
    // While a request decides how the stage ends: no per-frame update and no input.
    void Freeze() {
        EnableUpdate(false);
        Lock();
    }
    bool IsUpdateEnabled() const { return mEnableUpdate; }
    // Releases the chance events' characters when the board unloads.
    void UnLoad();
    void PlayStageNameTween();

    // The menu row: each locks the view first; the panel it opens (or the exit box's no) unlocks it.
    void BtnExitClick(engine::SceneObject* = nullptr);
    void SureExitStage();
    void CancelExitStage();
    void BtnPartyClick(engine::SceneObject* = nullptr);
    void BtnGearClick(engine::SceneObject* = nullptr);
    void BtnInfoClick(engine::SceneObject* = nullptr);
    void BtnMenuClick(engine::SceneObject* = nullptr);
    // The buff panel and the item box: filled and slid in over the locked view, slid out and unlocked by their close.
    void BtnBuffClick(engine::SceneObject* = nullptr);
    void BtnCloseBuffClick(engine::SceneObject* = nullptr);
    void BtnItemBoxClick(engine::SceneObject* = nullptr);
    void BtnCloseItemBoxClick(engine::SceneObject* = nullptr);

    // The board's chance events (ui/explore/UI_Explore_Events.cpp): an outcome told by a member of the team, a
    // choice of options, and the question which of two buffs of one effect to keep. Each holds the board until the
    // player has dismissed it, then resumes it.
    struct TEvtSelItem {
        engine::Ref<engine::SceneObject> itemObj;
        engine::Ref<engine::Label> lblText;
    };
    void OpenChanceEvt(std::int32_t chanceID, std::int32_t isAdd, const TCommItemData& itemData);
    void OpenSelChanceEvt(const TClientBlockEvt& selEvt);
    void BtnChanceEvtOkClick(engine::SceneObject* = nullptr);
    void BtnSelBuff1Click(engine::SceneObject* = nullptr);
    void BtnSelBuff2Click(engine::SceneObject* = nullptr);
    void BtnSelBuffOkClick(engine::SceneObject* = nullptr);
    // An option's button: its index is the number after the underscore of the button's name.
    void BtnSelEvtClick(engine::SceneObject* btn);

    std::unordered_map<std::int32_t, engine::Ref<L2DModel>> mL2DModelDic;
    engine::Ref<L2DModel> mNowL2DModel;
    std::int32_t mNowChanceCharID = 0;
    std::array<TEvtSelItem, 3> mEvtSelAy;
    std::uint16_t mGetBuffID = 0;
    std::int32_t mSameEffBuffIdx = -1;
    bool mIsGoodBuff = false;
    TClientBlockEvt mTempSelChanceEvt;
    std::int32_t mSelEvtIdx = -1;
    std::int32_t mNowSelEvtType = EVTKIND_CHANCE;

    // The colour band of a gauge filled so far: running out, in use or full.
    static engine::Color ResBand(float fill);

    engine::Color ORICOLOR = engine::Color::white;
    engine::Vec2 cItemGap{};
    engine::Vec2 cItemStartPos{};
    std::int32_t mItemShowedNum = 0;

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void update() override;

private:
    // One resource gauge: its number, its maximum, its bar and the bar's flash.
    struct TResGauge {
        engine::Ref<engine::Label> lblNow, lblMax;
        engine::Ref<engine::Sprite> bar, flash;
        engine::Ref<engine::TweenAlpha> flashTween;
        void bind(const engine::SceneObject* group, const char* res);
        void Set(std::int32_t now, std::int32_t max, const engine::Color& normal);
    };
    // A panel that slides in on its position tween and out again, hidden at the end of the way out.
    struct TSlidePanel {
        engine::Ref<engine::SceneObject> obj;
        engine::Ref<engine::TweenPosition> tween;
        void bind(engine::SceneObject* panel);
        void Open();
        void Close(std::function<void()> ended);
    };

    // The chance panel and the member beside it, whose figure or picture stands in the character group.
    struct TChancePanel {
        TSlidePanel info;
        engine::Ref<engine::TweenPosition> charTween;
        engine::Ref<engine::Label> lblTitle, lblContent, lblStat;
        engine::Ref<engine::SceneObject> stat, item, charRoot;
        engine::Ref<engine::TextureWidget> charPic;
        bool closing = false;
        void bind(engine::SceneObject* chanceEvt);
    };
    // The question which buff of one effect to keep: the one held (button 1) or the new one (button 2).
    struct TBuffSelector {
        TSlidePanel panel;
        engine::Ref<engine::SceneObject> sel1, sel2;
        engine::Ref<engine::Label> info1, info2;
        bool closing = false;
        void bind(engine::SceneObject* selector);
    };

    void SetText(const engine::Ref<engine::Label>& label, std::u16string text);
    void BindEvents();
    FrameTask ChanceEvtTask(std::int32_t chanceID, std::int32_t isAdd, TCommItemData itemData);
    FrameTask ShowChanceChar(std::uint16_t charID);
    void ShowChanceFigure(bool isFigure);
    void CloseChanceEvtEnd();
    void CloseSelChanceEvtEnd();
    void StartChanceEvt(std::int32_t chanceID, std::int32_t isAdd, const TCommItemData& itemData);

    TResGauge mFood, mWater;
    engine::Ref<engine::Label> mLblCoin, mLblMoney, mLblLv, mLblExpP, mLblAP, mLblAPMax, mLblAPCD, mLblStageName,
        mLblItemNum, mLblBuffList, mLblDeBuffList;
    engine::Ref<engine::Sprite> mExpBar, mAPBar;
    engine::Ref<engine::TweenScale> mStageNameScale;
    engine::Ref<engine::TweenAlpha> mStageNameAlpha;
    engine::Ref<engine::SceneObject> mScreenLock, mItemTemplate;
    TSlidePanel mBuffPanel, mItemBox, mEvtSelector;
    engine::Ref<engine::Label> mLblEvtText;
    TChancePanel mChance;
    TBuffSelector mBuffSelector;
    engine::Ref<L2DRender> mL2DRender;
    bool mIsLocked = false;
    bool mEnableUpdate = false;
};
