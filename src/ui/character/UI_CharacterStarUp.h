#pragma once

#include "data/TBattleCharData.h"
#include "data/TCharacterData.h"
#include "data/TGrowthReplies.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Label.h"
#include "ui/kit/ReplyFollow.h"
#include "ui/kit/UISingleton.h"

#include <cstdint>
#include <functional>
#include <vector>

// The star-up page: one card, chosen through the bag, becomes the card its star-up row names, for the row's
// material items and coins. OK is offered only with a card and every count held; it asks, checks the coins and
// sends (5,21). The reply hands the card as it was to the presentation and hides the page, which comes back empty.
// Long presses show the card, the card it becomes and the materials in detail. The chosen card and the re-entry
// state are class-wide and outlive the page object.
class UI_CharacterStarUp : public UISingleton<UI_CharacterStarUp> {
    ENGINE_COMPONENT(UI_CharacterStarUp, engine::Component)

public:
    enum class UIStarUpState : std::uint8_t { Clear = 0, Back_Main = 1, None = 2 };
    using Action = std::function<void()>;

    inline static UIStarUpState UI_State = UIStarUpState::Clear;
    inline static std::int32_t MainCharIndex = -1;

    static void ChangeUIState(UIStarUpState stateA) { UI_State = stateA; }
    // The server accepted the star-up: the presentation takes over.
    void Value_PlayAni() { PlayAni(); }

    // ---- buttons and long presses ----
    void Onclick_BaseCard(engine::SceneObject* obj);
    void Onclick_StarupOk(engine::SceneObject* obj);
    void OnLongClick_CharacterDetail(engine::SceneObject* obj);
    void OnLongClick_CharacterDetailStarUp(engine::SceneObject* obj);
    void OnClick_OpenDetail(engine::SceneObject* box);
    void OnClickHelpBtn(engine::SceneObject* obj);

    // The small information panel for a card, and for the card at mainIndex as it will be.
    static void ShowCharData(const TCharacterData& mainData);
    static void ShowStartUpData(std::int32_t mainIndex);

    // For tests.
    bool OkEnabled() const { return mOkEnabled; }
    const std::vector<engine::Ref<engine::SceneObject>>& MaterialBoxes() const { return SpendObjectS; }

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void onDestroy() override;

private:
    void Open_MainPage();
    void MainCharDataP();
    bool SpendItemDataP();
    bool SetDollorS();
    void SetOkButton(bool swi);
    static void SetCharBoxDataP(engine::SceneObject* boxObject, std::uint16_t charID);
    static void SetItemBoxDataP(engine::SceneObject* boxObject, std::uint16_t itemID);
    static void SetSpendCount(engine::SceneObject* boxObject, std::int32_t haveCount, std::int32_t needCount);
    void CheckCoinEnough(std::uint32_t coin);
    void Send_Server();
    void PlayAni();

    TCharacterData mBeforMemberData;
    engine::Ref<engine::SceneObject> MainHeadBox;
    engine::Ref<engine::SceneObject> MainHeadBox2;
    engine::Ref<engine::Label> Main_Level;
    engine::Ref<engine::Label> Main_Level2;
    std::vector<engine::Ref<engine::SceneObject>> SpendObjectS;
    engine::Ref<engine::Label> CostDollarS;
    engine::Ref<engine::Label> HaveDollarS;
    engine::Ref<engine::SceneObject> OK_Button;
    engine::Ref<engine::SceneObject> mHelpBtn;
    bool mOkEnabled = false;
    ReplyFollow<UI_CharacterStarUp, TStarUpDone> mStarUpFollow{
        this, [](UI_CharacterStarUp& s, const TStarUpDone&) { s.Value_PlayAni(); }, EFollowWhen::Shown};
};
