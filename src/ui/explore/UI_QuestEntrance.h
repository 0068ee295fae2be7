#pragma once

#include "data/TClassReplies.h"
#include "data/TVersusReplies.h"
#include "engine/Forward.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "rules/EQuestKind.h"
#include "ui/kit/ReplyFollow.h"
#include "ui/kit/RoleFollow.h"
#include "ui/kit/UISingleton.h"

#include <array>
#include <cstdint>
#include <string_view>

// The mode menu, from which every mode is entered: a scrolling list of the nine entries B0 to B8, each with its
// open or closed mark, its picture and, for three modes, its energy. Opening it asks the servers for the modes'
// states; their replies refresh single entries through the operations below.
class UI_QuestEntrance : public UISingleton<UI_QuestEntrance> {
    ENGINE_COMPONENT(UI_QuestEntrance, engine::Component)
    // The role's changes that this screen shows, while it is shown.
    void OnRoleChange(const TRoleChange& change);
    RoleFollow<UI_QuestEntrance> mRoleFollow{this, &UI_QuestEntrance::OnRoleChange};

public:
    static constexpr int kEntryCount = ACT_NUM;
    static constexpr int kFightEntry = static_cast<int>(EQuestKind::Fight);

    static constexpr std::string_view PERIOD_SPRITE_NAME = "UIw_28a";
    static constexpr std::string_view NEW_STORY_SPRITE_NAME = "UIw_28c";
    static constexpr std::string_view OPEN_SPRITE_NAME = "UIw_28d";
    static constexpr std::string_view CLOSE_SPRITE_NAME = "UIw_28e";
    static constexpr std::u16string_view CLASS_ENERGY_SPRITE_NAME_FORMAT = u"UI_{0}";
    static constexpr std::u16string_view DEFENCE_ENERGY_SPRITE_NAME_FORMAT = u"UI_10{0}";
    inline static const engine::Color SPRITE_ENABLE_COLOR{1.0f, 1.0f, 1.0f, 1.0f};
    inline static const engine::Color SPRITE_DISABLE_COLOR{0.5f, 0.5f, 0.5f, 1.0f};
    inline static const engine::Vec3 EIGHTH_POSITION{160.0f, -350.0f, 0.0f};
    inline static const engine::Vec3 NINETH_POSITION{-160.0f, -600.0f, 0.0f};

    // The refreshes the replies and the energy clocks call while the menu shows.
    void UpdateClassStatus();
    void UpdateClassEnergy();
    void UpdateDefenceEnergy();
    void SetFrontierInfo();
    void SetFrontierPeriod();
    void UpdateFightInfo();
    void UpdateCrusadeInfo();
    void UpdateCrusadeEnergy();
    void UpdateInfinityStatus();
    void SetValiableFlag();
    void ShowUI(bool isShow);

    // The entries, one per mode.
    void B0(engine::SceneObject* = nullptr);
    void B1(engine::SceneObject* = nullptr);
    void B2(engine::SceneObject* = nullptr);
    void B3(engine::SceneObject* = nullptr);
    void B4(engine::SceneObject* = nullptr);
    void B5(engine::SceneObject* = nullptr);
    void B6(engine::SceneObject* = nullptr);
    void B7(engine::SceneObject* = nullptr);
    void B8(engine::SceneObject* = nullptr);

    // Sets entry k's mark, colours and energy from the store.
    void SetQuestStatus(EQuestKind kind);

    bool mIsInfoCenterUnlock = false;
    bool mIsClassUnlock = false;
    bool mScrollDragging = false;

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void update() override;
    void onDestroy() override;

private:
    // Asks for the modes' states one after the other, each once no reply is awaited.
    FrameTask AskServer();
    FrameTask GetCrusadeInfo();
    void UpdateEnergy(EQuestKind kind);
    void HideTitleObj(EQuestKind kind);
    void ShowTitle(EQuestKind kind, std::string_view spriteName);
    void SetWidgetColor(EQuestKind kind, bool enable);
    void ShowEnergy(EQuestKind kind, bool show);
    bool EntryShown(EQuestKind kind) const;

    std::array<engine::Ref<engine::SceneObject>, kEntryCount> mQuestBtn{};
    std::array<engine::Ref<engine::Sprite>, kEntryCount> mTitleSprite{};
    std::array<engine::Ref<engine::Sprite>, kEntryCount> mApSprite{};
    std::array<engine::Ref<engine::TextureWidget>, kEntryCount> mMainTexture{};
    engine::Ref<engine::Label> mFrontierTitleLabel;
    engine::Ref<engine::SceneObject> mDownHint;
    engine::Ref<engine::ScrollView> mQuestListScrollView;
    engine::Ref<engine::SceneObject> mUIObj;
    ReplyFollow<UI_QuestEntrance, TClassStateStored> mClassStateFollow{
        this, [](UI_QuestEntrance& s, const TClassStateStored&) { s.UpdateClassStatus(); }, EFollowWhen::Shown};
    ReplyFollow<UI_QuestEntrance, TFrontierStateStored> mFrontierFollow{
        this, [](UI_QuestEntrance& s, const TFrontierStateStored&) { s.SetFrontierInfo(); }, EFollowWhen::Shown};
    ReplyFollow<UI_QuestEntrance, TFrontierPeriodStored> mPeriodFollow{
        this, [](UI_QuestEntrance& s, const TFrontierPeriodStored&) { s.SetFrontierPeriod(); }, EFollowWhen::Shown};
    ReplyFollow<UI_QuestEntrance, TCoopStagesStored> mCoopFollow{
        this, [](UI_QuestEntrance& s, const TCoopStagesStored&) { s.UpdateFightInfo(); }, EFollowWhen::Shown};
    ReplyFollow<UI_QuestEntrance, TCrusadeStateStored> mCrusadeFollow{
        this, [](UI_QuestEntrance& s, const TCrusadeStateStored&) { s.UpdateCrusadeInfo(); }, EFollowWhen::Shown};
};
