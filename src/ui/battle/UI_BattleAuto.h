#pragma once

#include "app/BattleConst.h"
#include "app/EAiType.h"
#include "data/TClassReplies.h"
#include "engine/core/Ref.h"
#include "ui/kit/ReplyFollow.h"
#include "ui/kit/UISingleton.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace engine {
class Panel;
class Sprite;
}  // namespace engine
class QEVSocket;

// The auto-battle settings dialog: an AI type for each of the six team positions, rush, automatic battle on at
// the start, fatal attacks and fast automatic battle. Its three modes keep the choices in three places: the
// player's local settings for PvE and for PvP attacks, and the server for the PvP defence team (request (8,7)),
// whose reply closes the dialog. Every opening builds a new dialog; every close destroys it.
class UI_BattleAuto : public UISingleton<UI_BattleAuto> {
    ENGINE_COMPONENT(UI_BattleAuto, engine::Component)

public:
    using Action = std::function<void()>;
    enum class EOpenMode : std::int32_t { Pve = 0, PvpAtk = 1, PvpDef = 2 };
    using AiTypes = std::array<EAiType, BattleConst::MAX_PEOPLE_NUM>;

    using TClassTeams = ::TClassTeams;

    // Set before showing.
    EOpenMode mOpenMode = EOpenMode::Pve;
    Action mEndAction;
    std::int32_t mDepth = 1;

    AiTypes mAiTypeAry{EAiType::Attack, EAiType::Attack, EAiType::Attack,
                       EAiType::Attack, EAiType::Attack, EAiType::Attack};
    bool mAiRush = false;
    bool mAiOn = false;
    bool mAiFatal = false;
    bool mAiTwice = false;

    // Set the mode, the depth and the action run after the close, and show.
    static void OpenForPve(std::int32_t depth, Action endAct);
    static void OpenForPvpAtk(std::int32_t depth, Action endAct);
    static void OpenForPvpDef(std::int32_t depth, Action endAct);

    // With isSet the choices are kept in the mode's places first; the end action runs either way, then the dialog
    // goes.
    void CloseUI(bool isSet);
    // The server stored the defence choices.
    void RecieveClassAi();
    // Sends the defence team's choices with the class teams chosen on the team formation screen and waits.
    void SendClassAi();

    // The class-team request (8,7): attack and defence team + 1, the six AI types, rush. Every sender goes through
    // here, so that the reply commits the teams that were asked for, whatever the statics hold by then.
    static void SendClassTeams(TClassTeams teams, const AiTypes& aiTypes, bool rush, bool waitReply);
    // For the reply: the teams of the oldest request still unanswered, none when nothing was asked.
    static std::optional<TClassTeams> TakeSentClassTeams();

    void ClickedTeamBtn(engine::SceneObject* obj);
    void ClickedRush();
    void ClickedAiOn();
    void ClickedAiFatal();
    void ClickedAiTwice();
    void ClickedHelp();
    void ClickedClose();
    void ClickedCancel();

    // Attack, Critical, Defend, FatalDef, Attack; any other value becomes Attack.
    static EAiType NextAiType(EAiType type);

    static constexpr std::int32_t SOUND_REFUSED = 4;

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void onDestroy() override;

private:
    static void Open(EOpenMode mode, std::int32_t depth, Action endAct);
    // The battle screen is up with a co-op battle: fast automatic battle is never used there.
    static bool InCoopBattle();
    void LoadChoices();
    void KeepChoices() const;
    void Refresh();

    std::array<engine::Ref<engine::Sprite>, BattleConst::MAX_PEOPLE_NUM> mTeamBtnAry;
    engine::Ref<engine::Panel> mPanel;
    engine::Ref<engine::SceneObject> mRushOnObj;
    engine::Ref<engine::SceneObject> mAiOnBtn;
    engine::Ref<engine::SceneObject> mAiOnObj;
    engine::Ref<engine::SceneObject> mAiFatalBtn;
    engine::Ref<engine::SceneObject> mAiFatalObj;
    engine::Ref<engine::SceneObject> mAiTwiceBtn;
    engine::Ref<engine::SceneObject> mAiTwiceObj;
    ReplyFollow<UI_BattleAuto, TClassTeamsStored> mClassTeamsFollow{
        this, [](UI_BattleAuto& s, const TClassTeamsStored&) { s.RecieveClassAi(); }, EFollowWhen::Shown};
};
