#pragma once

#include "app/FrameTask.h"
#include "data/TTextData.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/widgets/DragScrollView.h"
#include "engine/widgets/Grid.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "ui/kit/UISingleton.h"

#include <cstdint>
#include <string>
#include <vector>

// The help texts of the table: topic groups whose pages have a title, a text and up to two pictures. Three
// presentations: the full help page of the page stack (a collapsible list, page views through the page title),
// an overlay of selected groups for battle and mode screens (all open), and one page shown directly for story help.
// Pages whose id the keyword table names stay hidden until the stage it names is cleared.
class UI_Help : public UISingleton<UI_Help> {
    ENGINE_COMPONENT(UI_Help, engine::Component)

public:
    // NONE is the value before any opening; NORMAL is the full help page of the page stack.
    enum class EHelpType : std::int32_t { NONE = 0, NORMAL = 0, BATTLE = 1, AVG = 2 };
    // Which groups a list shows: bit b selects group b + 1; MAIN (0) selects every group.
    enum class EHelpShowData : std::int32_t {
        MAIN = 0,
        BATTLE = 1,
        EXPLORE = 3,
        LOUNGE = 32,
        EXPLORE_TEAM = 64,
        FIGHT = 128,
        RANK = 256,
        EQUIP = 512,
        ROLLET = 1024,
        DEFENCE = 2048,
        GACHA = 8192,
        CRUSADE = 32768,
        INFINTY = 65536,
        BATTLEAI = 262144,
        CONNECT_BATTLE = 1048576,
        TOWER = 2097152,
    };

    static constexpr const char* BTN_OPEN = "UIp_003c";
    static constexpr const char* BTN_CLOSE = "UIp_003b";
    static constexpr float BOX_SPACING = 70.0f;
    static constexpr int INT_BIT_LEN = 32;

    class THelpChildBtnObj {
    public:
        engine::Ref<engine::SceneObject> btnObj;
        engine::Ref<engine::Label> btnLabel;
        void SetBtnData(const std::u16string& titleStr);
    };
    class THelpBtnObj {
    public:
        THelpBtnObj(engine::SceneObject* aObj, int cLen);
        void SetBtnData(const std::u16string& titleStr);
        void SetChildBtn(engine::SceneObject* cObj, int cIdx);
        THelpChildBtnObj* GetChildBtn(int childIdx);
        void SetChildBtnData(int cIdx, const std::u16string& titleStr);
        void SetBtnState(bool isOpen);

        int childLen = 0;
        engine::Ref<engine::SceneObject> btnObj;
        engine::Ref<engine::SceneObject> childTabel;
        engine::Ref<engine::Sprite> childOpenS;
        engine::Ref<engine::Label> btnLabel;
        std::vector<THelpChildBtnObj> childBtnList;
    };

    static void OpenHelp(EHelpType openType, EHelpShowData showData);
    static void OpenAvgHelp(std::uint16_t groupId, std::uint16_t titleId);
    static void CloseHelp();

    // A page is shown unless the keyword table holds it back until its stage is cleared.
    static bool ChkKeywordControl(const THelpChildData& page);
    // The groups a show value selects, in the order they are shown.
    static std::vector<THelp> GroupsFor(EHelpType type, EHelpShowData showData, std::uint16_t avgGroup);

    void OpenChild(engine::SceneObject* button);
    void OpenInfo(engine::SceneObject* button);
    void BackBtnEvt(engine::SceneObject* obj);
    void BackUI();

    EHelpShowData HelpShowData = EHelpShowData::MAIN;
    // How the screen was opened.
    EHelpType HelpOpenType = EHelpType::NONE;

    // For tests.
    const std::vector<THelp>& ShowData() const { return mShowData; }
    const std::vector<THelpBtnObj>& HelpButtons() const { return mHelpBtnList; }
    const std::vector<bool>& OpenStates() const { return mNormalIsOpenState; }
    bool IsMoveTabel() const { return mIsMoveTabel; }
    engine::Label* InfoTitle() const { return mTitleL.get(); }
    engine::Label* InfoText() const { return mShowInfoL.get(); }
    engine::TextureWidget* TopTexture() const { return mTopT.get(); }
    engine::TextureWidget* BottomTexture() const { return mBottomT.get(); }
    engine::SceneObject* ListPanelObject() const { return mListPanel ? &mListPanel->object() : nullptr; }
    engine::SceneObject* InfoObject() const { return mInfo.get(); }
    engine::SceneObject* DragBoxObject() const { return mDragBox ? &mDragBox->object() : nullptr; }
    engine::Slider* InfoScrollBar() const { return mInfoScrollBar.get(); }

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void update() override;

private:
    void InitUI();
    void DragWith(const engine::Ref<engine::ScrollView>& view);
    void InitData();
    void SetHelpUI();
    void SetHelpData();
    void OpenAllChild();
    engine::SceneObject* CreateObj(engine::SceneObject* source, engine::SceneObject* parent, const std::string& name,
                                   const engine::Vec3& pos);
    static FrameTask SetContent(engine::Ref<UI_Help> self, int mainIdx, int childIdx);
    void ShowList();
    void RepositionTable();
    // The page's bar is a slider, which a scroll view does not drive: it is kept on the page's place each frame,
    // and a slide of it moves the page.
    void FollowInfoScroll();
    // The visible pages of shown group i, in order, with their index in the group.
    std::vector<int> VisiblePages(std::size_t groupIdx) const;

    std::uint16_t mGroupId = 0;
    std::uint16_t mChildId = 0;
    std::vector<THelp> mShowData;
    std::vector<THelpBtnObj> mHelpBtnList;
    std::vector<bool> mNormalIsOpenState;
    int mHelpBtnCount = 0;
    int mClickIdx = 0;
    bool mIsMoveTabel = false;
    engine::Ref<engine::SceneObject> mBattleHelp;
    engine::Ref<engine::SceneObject> mNormalHelp;
    engine::Ref<engine::Panel> mListPanel;
    engine::Ref<engine::Table> mTabel;
    engine::Ref<engine::ScrollView> mScrollView;
    engine::Ref<engine::SceneObject> mScrollBar;
    engine::Ref<engine::SceneObject> mSampleBtn;
    engine::Ref<engine::SceneObject> mSampleChildBtn;
    engine::Ref<engine::SceneObject> mBak;
    engine::Ref<engine::SceneObject> mBakFrame;
    engine::Ref<engine::BoxCollider> mDragBox;
    // The drag box passes drags and wheel steps to the list, or to the page's text while a page shows.
    engine::Ref<engine::DragScrollView> mDragScroll;
    engine::Ref<engine::ScrollView> mInfoScrollView;
    engine::Ref<engine::SceneObject> mInfo;
    engine::Ref<engine::Label> mTitleL;
    engine::Ref<engine::Label> mShowInfoL;
    engine::Ref<engine::Panel> mInfoPanel;
    engine::Ref<engine::TextureWidget> mTopT;
    engine::Ref<engine::TextureWidget> mBottomT;
    engine::Ref<engine::Slider> mInfoScrollBar;
    engine::Ref<engine::BoxCollider> mInfoScrollBarCollider;
    float mInfoBarShown = -1.0f;  // the value the bar was last given from the page, -1 before any
};
