#pragma once

#include "app/FrameTask.h"
#include "app/FrameTaskManager.h"
#include "data/TSocialData.h"
#include "data/TSocialReplies.h"
#include "engine/Forward.h"
#include "engine/assets/AssetRef.h"
#include "engine/core/Ref.h"
#include "ui/kit/Forward.h"
#include "ui/kit/ReplyFollow.h"
#include "ui/kit/UISingleton.h"

#include <cstdint>
#include <stack>
#include <string>
#include <unordered_map>
#include <vector>

// The guild page of a player without a guild: a menu of three buttons, the creation of a guild, the recommended
// guilds with a search by id, the guilds applied to, and one guild's page to apply or withdraw, with a back stack
// of its own inside the page.
class UI_GuildMenu : public UISingleton<UI_GuildMenu> {
    ENGINE_COMPONENT(UI_GuildMenu, engine::Component)

public:
    enum class EShowPage : std::int32_t { NONE = 0, MENU = 1, CREATE = 2, SEARCH = 3, CHECK = 4, APPLY = 5 };

    // One guild row: the copy of the sample row and its labels.
    struct TGuildBox {
        engine::Ref<engine::SceneObject> guildBox;
        engine::Ref<engine::Label> guildIdL, guildNameL, guildRankL, guildMemberL, guildPointL;
        engine::Ref<engine::Label> guildBaseLvL, guildAtkBaseLvL, guildDefBaseLvL, guildEnergyBaseLvL;
        engine::Ref<engine::TextureWidget> guildPic;
        engine::Ref<engine::SceneObject> guildBak;

        explicit TGuildBox(engine::SceneObject* aBox);
        void SetGuildBox(const TGuildData& gData);
        void SetFacilityData(const TGuildData& gData);
        // None clears the picture: a row keeps no emblem of the guild it showed before.
        void SetGuildPic(const engine::AssetRef<engine::render::Texture2D>& pic);
    };

    static constexpr int SHOW_BOX_COUNT = 7;
    static constexpr float SEARCH_BOX_START_Y = 170.0f;
    static constexpr float CHECK_BOX_START_Y = 460.0f;
    static constexpr float BOX_SPACING = 200.0f;
    static constexpr float APPLY_BOX_Y = 380.0f;
    static constexpr std::size_t GUILD_NAME_MIN = 2;
    static constexpr std::size_t GUILD_NAME_MAX = 12;
    static constexpr std::size_t SEARCH_MIN = 6;
    static constexpr float GET_FRIENDCHECK_SPACING_TIME = 5.0f;

    // The lists must be fetched again; cleared by a reply for 5 s, and they outlive the screen.
    inline static bool mIsNeedGetServerSearchData = true;
    inline static bool mIsNeedGetServerCheckData = true;
    static void ResetStatics() {
        mIsNeedGetServerSearchData = true;
        mIsNeedGetServerCheckData = true;
    }
    static FrameTask WaitListSpacingTime();
    static FrameTask WaitApplyListSpacingTime();

    // The most emblems the menu looks for, from G001 on.
    static constexpr std::uint16_t GUILD_PIC_MAX = 98;

    void OpenGuildMenu() { Show(true); }
    void OnLoadComplete() override;
    void onDestroy() override;
    void OnShow(bool isShow) override;
    void update() override;

    // ---- sub-pages ----
    void ShowUI(EShowPage showPage);
    void SetUI(EShowPage showPage);
    void BackUI();

    // ---- the menu, the lists and one guild ----
    void B_MenuEvt(engine::SceneObject* aBtn);
    void SendServerGetList(EShowPage showPage);
    void SetList();
    void ListOnDragEvent(engine::SceneObject* aObj, engine::Vec2 mPos);
    // The record the first pooled row shows for a list clipped `offset` down: the rows follow the clip offset, so
    // a long drag or a list still moving after the finger lifted lands on the right records.
    static int FirstRecordAt(float offset, float pitch, int count);
    void B_GuildBox(engine::SceneObject* aObj);
    void B_Search(engine::SceneObject* aObj);
    void GetGuildData(std::int32_t guildID);
    void SetApply();
    void B_Apply(engine::SceneObject* aObj);
    void B_Canel(engine::SceneObject* aObj);

    // ---- emblems ----
    // Preloads G001, G002, ... up to the first one missing, at most GUILD_PIC_MAX, into the cache.
    FrameTask PreLoadGuildPic();
    static std::u16string GetGuildResName(std::uint16_t picId);
    // The cached emblem of the id; none for an id not cached.
    engine::AssetRef<engine::render::Texture2D> GetGuildPic(std::uint16_t picId) const;
    // A row and its guild's emblem.
    void SetGuildRow(TGuildBox& box, const TGuildData& gData) const;
    std::size_t CachedPicCount() const { return mCachePicDic.size(); }

    // ---- creation ----
    void SetBuild();
    void SetPicBtn();
    void B_SwitchGuildPic(engine::SceneObject* aBtn);
    void I_GuildNameInput();
    void B_CreateGuild(engine::SceneObject* aObj);
    void SendCreateGuild();
    // The cost label's text for the table's cost and the coins held: red when the coins fall short.
    static std::u16string CostLabelText(std::int32_t cost, std::uint32_t coins);
    // The amount and unit of a waiting time before a guild may be founded again.
    static std::pair<std::int32_t, std::int32_t> WaitingTime(std::int32_t seconds);

    // ---- replies ----
    void ReciveCheckList(std::vector<std::shared_ptr<TGuildData>> list);
    void ReciveSearchList(std::vector<std::shared_ptr<TGuildData>> list);
    void ReciveCancelApply(std::uint8_t result);
    void ReciveApply(std::uint8_t result);
    void ReciveCreateGuild(const TGuildCreateAnswer& answer);
    // Another guild's details (with its message), for the application page.
    void ReciveGuildData(TGuildData guild);
    // A one-button box whose OK goes back a sub-page.
    void ShowThenBack(const std::u16string& text);

    EShowPage mShowPage = EShowPage::NONE;
    EShowPage mBackPage = EShowPage::NONE;
    std::stack<EShowPage> mBeforePage;
    engine::Ref<engine::SceneObject> mMenu, mBuild, mApply, mSearch;
    // The emblems, from id 1 without a gap, that the rows and the creation page can show.
    std::unordered_map<std::uint16_t, engine::AssetRef<engine::render::Texture2D>> mCachePicDic;
    FrameTaskManager::FrameTaskExPtr mPreLoadPicTask;
    // The creation page's emblem is shown once the preload has it.
    void ShowBuildPic();

    // For tests, which read the panels' widgets and state.
    std::vector<TGuildBox>& GuildBoxDic() { return mGuilds.mGuildBoxDic; }
    const engine::Ref<engine::InputField>& SearchInput() const { return mGuilds.mSearchInput; }
    const engine::Ref<engine::Panel>& ListPanel() const { return mGuilds.mListPanel; }
    const engine::Ref<engine::SceneObject>& SampleGuildBox() const { return mGuilds.mSampleGuildBox; }
    const engine::Ref<engine::SceneObject>& BottomObj() const { return mGuilds.mBottomObj; }
    int BoxCount() const { return mGuilds.mBoxCount; }
    int BoxIdx() const { return mGuilds.mBoxIdx; }
    TGuildData& ChosenGuild() { return mApplyPage.mChosenGuild; }
    std::int32_t& BoxGuildId() { return mApplyPage.mBoxGuildId; }
    const engine::Ref<engine::Label>& GuildApplyInfo() const { return mApplyPage.mGuildApplyInfo; }
    const engine::Ref<engine::Label>& GuildMessage() const { return mApplyPage.mGuildMessage; }
    const engine::Ref<engine::InputField>& GuildNameInput() const { return mCreate.mGuildNameInput; }
    const engine::Ref<engine::TextureWidget>& GuildPic() const { return mCreate.mGuildPic; }
    const engine::Ref<engine::SceneObject>& LeftBtn() const { return mCreate.mLeftBtn; }
    const engine::Ref<engine::SceneObject>& RightBtn() const { return mCreate.mRightBtn; }
    const engine::Ref<engine::Label>& CostMoneyL() const { return mCreate.mCostMoneyL; }
    std::uint16_t& GuildPicID() { return mCreate.mGuildPicID; }

private:
    // The recommended and applied-to guilds (ui/social/UI_GuildMenu.cpp): the search page's input and button, the
    // clipping list with its sample, top and bottom rows, the drag box, the guilds shown, their pooled rows, the
    // first row shown and the count. bind() finds them in the layout and binds the search and the drag.
    struct GuildListPanel {
        engine::Ref<engine::InputField> mSearchInput;
        engine::Ref<engine::SceneObject> mSearchBtn;
        engine::Ref<engine::Panel> mListPanel;
        engine::Ref<engine::SceneObject> mSampleGuildBox, mTopObj, mBottomObj, mDragBox;
        std::vector<TGuildData> mCacheGuildData;
        std::vector<TGuildBox> mGuildBoxDic;
        int mBoxCount = 0;
        int mBoxIdx = 0;
        float mMoveSpacing = BOX_SPACING;
        void bind(UI_GuildMenu& screen, engine::SceneObject* root, engine::SceneObject* search);
    };
    GuildListPanel mGuilds;

    // One guild's page (ui/social/UI_GuildMenu.cpp): its withdraw and apply buttons, the row it shows, its texts,
    // the guild with its id and whether the player applied to it. bind() finds them on the page and binds the
    // buttons.
    struct ApplyPanel {
        engine::Ref<engine::SceneObject> mCancelBtn, mApplyBtn, mApplyGuildBoxObj;
        engine::Ref<engine::Label> mGuildApplyInfo, mGuildMessage;
        // The guild of the guild page.
        TGuildData mChosenGuild;
        std::int32_t mBoxGuildId = 0;
        bool mIsApply = false;
        void bind(UI_GuildMenu& screen, engine::SceneObject* apply);
    };
    ApplyPanel mApplyPage;

    // The creation page (ui/social/UI_GuildMenu.cpp): the name input, the emblem with its switch buttons, the
    // found button, the cost, the emblem chosen and the name sent. bind() finds them on the page and binds the
    // input's submit and the buttons.
    struct CreatePanel {
        engine::Ref<engine::InputField> mGuildNameInput;
        engine::Ref<engine::TextureWidget> mGuildPic;
        engine::Ref<engine::SceneObject> mLeftBtn, mRightBtn, mCreateGuildBtn;
        engine::Ref<engine::Label> mCostMoneyL;
        std::uint16_t mGuildPicID = 1;
        // The name the founding was sent with: the reply's texts name it, not what the input holds by then.
        std::u16string mCreateName;
        void bind(UI_GuildMenu& screen, engine::SceneObject* build);
    };
    CreatePanel mCreate;

    ReplyFollow<UI_GuildMenu, TGuildAppliedList> mAppliedFollow{
        this, [](UI_GuildMenu& s, const TGuildAppliedList& list) { s.ReciveCheckList(list.guilds); }};
    ReplyFollow<UI_GuildMenu, TGuildApplyCancelled> mCancelFollow{
        this, [](UI_GuildMenu& s, const TGuildApplyCancelled& answer) { s.ReciveCancelApply(answer.result); }};
    ReplyFollow<UI_GuildMenu, TGuildSearchList> mSearchFollow{
        this, [](UI_GuildMenu& s, const TGuildSearchList& list) { s.ReciveSearchList(list.guilds); }};
    ReplyFollow<UI_GuildMenu, TGuildMenuDetails> mDetailsFollow{
        this, [](UI_GuildMenu& s, const TGuildMenuDetails& details) { s.ReciveGuildData(details.guild); }};
    ReplyFollow<UI_GuildMenu, TGuildApplySent> mApplyFollow{
        this, [](UI_GuildMenu& s, const TGuildApplySent& answer) { s.ReciveApply(answer.result); }};
    ReplyFollow<UI_GuildMenu, TGuildCreateAnswer> mCreateFollow{this, &UI_GuildMenu::ReciveCreateGuild};
};
