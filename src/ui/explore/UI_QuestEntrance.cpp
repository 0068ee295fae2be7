/*
 * Fills the mode menu from the shared GData store and answers clicks on its entries. Once the
 * layout is loaded, the widget references sit in arrays indexed by EQuestKind, and the painting
 * methods read those arrays. Showing the menu reads the unlock flags, starts a task that sends the
 * state requests in turn, and paints what the store holds meanwhile. Replies come back through the
 * followers declared in the header and repaint single entries, except the infinity entry, which
 * the task repaints itself. A click decides again from the store and the unlock flags, not from
 * what is painted.
 */
#include "ui/explore/UI_QuestEntrance.h"

#include "data/GData.h"
#include "engine/text/Format.h"
#include "engine/text/Utf.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "rules/GFunction.h"
#include "rules/texts/ClassTexts.h"
#include "rules/texts/CommonTexts.h"
#include "rules/texts/DefenceTexts.h"
#include "rules/texts/GuildTexts.h"
#include "rules/texts/TeamFightTexts.h"
#include "rules/texts/TowerTexts.h"
#include "ui/explore/UI_Map_M.h"
#include "ui/explore/UI_WorldMap.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/tutorial/UI_NoviceTeaching.h"
#include "ui/versus/UI_Frontier.h"
#include "ui/versus/crusade/UI_Crusade.h"
#include "ui/versus/defence/UI_Defence.h"
#include "ui/versus/teamfight/UI_TeamFightMain.h"
#include "ui/versus/tower/UI_ChallengeTower.h"
#include "ui/versus/tower/UI_InFinity.h"
#include "ui/versus/tower/UI_InFinityRank.h"

#include <string>

namespace UI_QuestEntrance_cpp {

// The down hint shows while the list has not been pulled up past this.
constexpr float kDownHintMaxY = 200.0f;

// EQuestKind's values double as entry numbers: kind n, handler Bn and the widgets at index n
// belong together, so renumbering the enum would repaint the wrong entries.
std::size_t At(EQuestKind kind) { return static_cast<std::size_t>(kind); }

// One test serves the fight entry's visibility, the crusade entry's place, the down hint and the
// click in B7, so that these four agree.
bool HasFightStages() { return !GData::mConnBattStageList.empty(); }

}  // namespace UI_QuestEntrance_cpp

// Looks up the widgets once and keeps references; the painting methods test each for null before
// use.
void UI_QuestEntrance::OnLoadComplete() {
    mUIObj = LayoutRoot();
    using Handler = void (UI_QuestEntrance::*)(engine::SceneObject*);
    // The order must follow EQuestKind. If kEntryCount grew without a new handler here, the last
    // slot would be a null member pointer.
    static constexpr std::array<Handler, kEntryCount> kEntries = {
        &UI_QuestEntrance::B0, &UI_QuestEntrance::B1, &UI_QuestEntrance::B2,
        &UI_QuestEntrance::B3, &UI_QuestEntrance::B4, &UI_QuestEntrance::B5,
        &UI_QuestEntrance::B6, &UI_QuestEntrance::B7, &UI_QuestEntrance::B8};
    for (int n = 0; n < kEntryCount; ++n) {
        const auto i = static_cast<std::size_t>(n);
        // For n = 5 the paths are QuestList/B5, QuestList/B5/TitleSprite and so on, so the
        // layout's node names are part of the contract.
        const std::string entry = "QuestList/B" + std::to_string(n);
        mQuestBtn[i] = FindInLayout(entry);
        mTitleSprite[i] = FindInLayout<engine::Sprite>(entry + "/TitleSprite");
        mApSprite[i] = FindInLayout<engine::Sprite>(entry + "/EnergySprite");
        mMainTexture[i] = FindInLayout<engine::TextureWidget>(entry + "/MainTexture");
        BindClick(mQuestBtn[i].get(), kEntries[i]);
    }
    mFrontierTitleLabel = FindInLayout<engine::Label>("QuestList/B5/TitleLabel");
    // Stays blank until SetFrontierPeriod writes the period that the server sent.
    if (engine::Label* label = mFrontierTitleLabel.get()) label->setText(u"");
    mDownHint = FindInLayout("DownButton");
    if (engine::SceneObject* hint = mDownHint.get()) hint->setActive(false);
    mQuestListScrollView = FindInLayout<engine::ScrollView>("QuestList");
    if (engine::ScrollView* list = mQuestListScrollView.get()) {
        // The list keeps these callbacks, so they hold a Ref and test it instead of capturing this
        // directly.
        engine::Ref<UI_QuestEntrance> self(this);
        list->onDragStarted = [self] {
            if (UI_QuestEntrance* s = self.get()) s->mScrollDragging = true;
        };
        list->onDragFinished = [self] {
            if (UI_QuestEntrance* s = self.get()) s->mScrollDragging = false;
        };
    }
}

void UI_QuestEntrance::OnShow(bool isShow) {
    if (!isShow) return;
    // Must come first: AskServer and the class entry's colour both read the two flags set here.
    SetValiableFlag();
    FrameTaskManager::StartFrameTaskEx(AskServer(), FrameTaskManager::FrameTaskResNotify(), this);
    // Paints at once from the stored data, without waiting for the replies, which correct single
    // entries later.
    for (int k = 0; k < kEntryCount; ++k) SetQuestStatus(static_cast<EQuestKind>(k));
    // The second pair is tried only when the first check returns false, and neither is tried
    // outside the novice stage.
    if (GData::mIsNovice && !UI_NoviceTeaching::CheckNovice(205, 502)) UI_NoviceTeaching::CheckNovice(221, 221002);
}

// Once the arrays are emptied, the per-entry painting methods find null references and change
// nothing.
void UI_QuestEntrance::onDestroy() {
    mQuestBtn = {};
    mTitleSprite = {};
    mApSprite = {};
    mMainTexture = {};
    UISingleton<UI_QuestEntrance>::onDestroy();
}

// Takes a snapshot of the unlock state. AskServer, the class colour and B2 use the copies, so an
// unlock gained while the menu is open counts only after the next call.
void UI_QuestEntrance::SetValiableFlag() {
    mIsInfoCenterUnlock = GFunction::IsInfoCenterUnlock();
    mIsClassUnlock = GFunction::CheckQuestUnlock(EQuestKind::Class);
}

void UI_QuestEntrance::ShowUI(bool isShow) {
    if (engine::SceneObject* ui = mUIObj.get()) ui->setActive(isShow);
}

// A frame task: each co_yield hands control back until the task is resumed, so waiting for a reply
// does not block the game.
FrameTask UI_QuestEntrance::AskServer() {
    // Each request goes out once no reply is awaited on either server, so the answers come one at a time.
    while (GFunction::IsWaitServer()) co_yield nullptr;
    // Class info is asked for only when both locks are open, the same condition that colours the
    // class entry.
    if (mIsInfoCenterUnlock && mIsClassUnlock) GFunction::AskClassInfo();
    while (GFunction::IsWaitServer()) co_yield nullptr;
    GFunction::AskInfinityInfo();
    while (GFunction::IsWaitServer()) co_yield nullptr;
    // No follower in the header listens for the infinity reply, so the entry is repainted here,
    // after the wait has ended.
    UpdateInfinityStatus();
    GFunction::AskFrontierInfo();
    while (GFunction::IsWaitServer()) co_yield nullptr;
    // Read only after the wait, because the frontier reply may have changed it. The old period is
    // wiped before the new one is requested, so it does not show during the wait.
    if (GData::mIsFrontierOpen) {
        if (engine::Label* label = mFrontierTitleLabel.get()) label->setText(u"");
        GFunction::AskFrontierCloseDateTime();
        while (GFunction::IsWaitServer()) co_yield nullptr;
    }
    // Goes before the crusade request because the crusade entry's place and the down hint depend
    // on the fight stage list.
    GFunction::AskConnBattStage();
    while (GFunction::IsWaitServer()) co_yield nullptr;
    GFunction::AskCrusadeInfo();
    while (GFunction::IsWaitServer()) co_yield nullptr;
}

// Works only during a drag; after release the hint keeps the state it last got.
void UI_QuestEntrance::update() {
    if (!mScrollDragging) return;
    engine::SceneObject* hint = mDownHint.get();
    engine::ScrollView* list = mQuestListScrollView.get();
    if (!hint || !list) return;
    // The limit itself still counts: at y = 200 the hint may show, at 201 it goes off.
    const bool below = list->transform().localPosition().y <= UI_QuestEntrance_cpp::kDownHintMaxY;
    // The hint needs both entries that can be hidden. With either one missing it stays off,
    // matching the rule used when the crusade entry is painted.
    hint->setActive(below && EntryShown(EQuestKind::Fight) && EntryShown(EQuestKind::Crusade));
}

// An entry whose reference is null counts as hidden.
bool UI_QuestEntrance::EntryShown(EQuestKind kind) const {
    const engine::SceneObject* entry = mQuestBtn[UI_QuestEntrance_cpp::At(kind)].get();
    return entry && entry->activeSelf();
}

// ---- entry states ----

void UI_QuestEntrance::HideTitleObj(EQuestKind kind) {
    if (engine::Sprite* title = mTitleSprite[UI_QuestEntrance_cpp::At(kind)].get()) title->object().setActive(false);
}

void UI_QuestEntrance::ShowTitle(EQuestKind kind, std::string_view spriteName) {
    engine::Sprite* title = mTitleSprite[UI_QuestEntrance_cpp::At(kind)].get();
    if (!title) return;
    // The name is set before the sprite is activated, so the previous mark does not appear.
    title->setSpriteName(std::string(spriteName));
    title->object().setActive(true);
}

// Changes the tint only. A grey entry stays clickable, and its handler explains with a message why
// the mode cannot be entered. The title is tinted even while hidden, so it already has the right
// colour when it is shown later.
void UI_QuestEntrance::SetWidgetColor(EQuestKind kind, bool enable) {
    const std::size_t i = UI_QuestEntrance_cpp::At(kind);
    const engine::Color& color = enable ? SPRITE_ENABLE_COLOR : SPRITE_DISABLE_COLOR;
    if (engine::Sprite* title = mTitleSprite[i].get()) title->setColor(color);
    if (engine::Sprite* energy = mApSprite[i].get()) energy->setColor(color);
    if (engine::TextureWidget* picture = mMainTexture[i].get()) picture->setColor(color);
}

// Switches visibility without choosing a sprite; UpdateEnergy does both.
void UI_QuestEntrance::ShowEnergy(EQuestKind kind, bool show) {
    if (engine::Sprite* energy = mApSprite[UI_QuestEntrance_cpp::At(kind)].get()) energy->object().setActive(show);
}

void UI_QuestEntrance::SetQuestStatus(EQuestKind kind) {
    // Every repaint starts without a mark, and only some branches put one back. The class mark,
    // for one, returns through UpdateClassStatus and not from here.
    HideTitleObj(kind);
    engine::SceneObject* entry = mQuestBtn[UI_QuestEntrance_cpp::At(kind)].get();
    switch (kind) {
        case EQuestKind::Adventure:
            ShowEnergy(kind, false);
            SetWidgetColor(kind, true);
            // The dictionary key has 16 bits, so the id is narrowed for the lookup. An id of 65537
            // would narrow to 1 and -1 to 65535; the range test rejects such false matches.
            if (GData::mStoryCityDic.contains(static_cast<std::uint16_t>(GData::mNowStoryStageID)) &&
                GData::mNowStoryStageID >= 0 && GData::mNowStoryStageID <= 0xFFFF)
                ShowTitle(kind, NEW_STORY_SPRITE_NAME);
            break;
        case EQuestKind::Activity:
            ShowEnergy(kind, false);
            SetWidgetColor(kind, true);
            break;
        case EQuestKind::Class:
            UpdateEnergy(kind);
            SetWidgetColor(kind, mIsInfoCenterUnlock && mIsClassUnlock);
            break;
        case EQuestKind::Defence:
            UpdateEnergy(kind);
            SetWidgetColor(kind, GFunction::ChkIsInGuild());
            break;
        case EQuestKind::Infinity:
            ShowEnergy(kind, false);
            // Grey until UpdateInfinityStatus finds a running or ended event.
            SetWidgetColor(kind, false);
            break;
        case EQuestKind::Frontier: {
            // Three states: open gives colour, period label and open mark; the time before opening
            // gives colour and label but no mark; otherwise the entry is grey with the closed mark
            // and no label.
            const bool before = GFunction::ChkFrontierBeforeData();
            const bool open = GData::mIsFrontierOpen || before;
            if (engine::Label* label = mFrontierTitleLabel.get()) label->object().setActive(open);
            ShowEnergy(kind, false);
            SetWidgetColor(kind, open);
            if (GData::mIsFrontierOpen)
                ShowTitle(kind, OPEN_SPRITE_NAME);
            else if (!before)
                ShowTitle(kind, CLOSE_SPRITE_NAME);
            break;
        }
        case EQuestKind::Tower:
            ShowEnergy(kind, false);
            SetWidgetColor(kind, true);
            if (engine::Sprite* title = mTitleSprite[UI_QuestEntrance_cpp::At(kind)].get()) title->setSpriteName("");
            break;
        case EQuestKind::Fight:
            // Without stages the whole entry disappears instead of turning grey, which frees its
            // place for the crusade entry.
            if (UI_QuestEntrance_cpp::HasFightStages()) {
                ShowEnergy(kind, false);
                SetWidgetColor(kind, true);
                ShowTitle(kind, PERIOD_SPRITE_NAME);
                if (entry) entry->setActive(true);
            } else if (entry) {
                entry->setActive(false);
            }
            break;
        case EQuestKind::Crusade: {
            const std::uint8_t state = GData::mPlayerCrusadeData.crusadeState;
            // State 0 hides the entry and leaves its place and the hint as they were. State 1
            // shows the open mark, any other value the closed one.
            if (state == 0) {
                if (entry) entry->setActive(false);
                break;
            }
            ShowEnergy(kind, true);
            SetWidgetColor(kind, true);
            ShowTitle(kind, state == 1 ? OPEN_SPRITE_NAME : CLOSE_SPRITE_NAME);
            if (entry) entry->setActive(true);
            if (engine::SceneObject* hint = mDownHint.get()) hint->setActive(UI_QuestEntrance_cpp::HasFightStages());
            // Takes the ninth place when the fight entry is present and moves up to the eighth
            // when it is not. The test reads the stage list, not the fight entry's active flag, so
            // the order in which the two are painted does not matter.
            if (entry)
                entry->transform().setLocalPosition(UI_QuestEntrance_cpp::HasFightStages() ? NINETH_POSITION
                                                                                           : EIGHTH_POSITION);
            break;
        }
    }
}

// Picks the sprite that pictures the current energy and makes it visible. Its callers pass only
// Class, Defence and Crusade, the kinds that have a case here.
void UI_QuestEntrance::UpdateEnergy(EQuestKind kind) {
    engine::Sprite* energy = mApSprite[UI_QuestEntrance_cpp::At(kind)].get();
    if (!energy) return;
    std::u16string name;
    switch (kind) {
        case EQuestKind::Crusade:
            name =
                engine::text::format(CLASS_ENERGY_SPRITE_NAME_FORMAT, GData::mPlayerCrusadeData.crusadeEnergy() + 126);
            break;
        case EQuestKind::Defence:
            // Here the value is appended, not added: a defenceAP of 3 gives UI_103.
            name = engine::text::format(DEFENCE_ENERGY_SPRITE_NAME_FORMAT, GData::mGuildBattleData.defenceAP);
            break;
        case EQuestKind::Class:
            // Class and crusade share one numbered sprite series: an energy of 3 gives 3 + 126 =
            // 129 and the name UI_129.
            name = engine::text::format(CLASS_ENERGY_SPRITE_NAME_FORMAT, GData::mPvpData.classAP + 126);
            break;
        default: break;
    }
    energy->setSpriteName(engine::text::toUtf8(name));
    energy->object().setActive(true);
}

// ---- refreshes ----
// Each names itself in the log, so that a refresh whose effect is off the glass can still be followed.

void UI_QuestEntrance::UpdateClassStatus() {
    LogAction("UpdateClassStatus");
    // A locked class mode gets no mark, whatever the server says about its season.
    if (!mIsClassUnlock) return;
    ShowTitle(EQuestKind::Class, GData::mIsPvPClassOpen == 1 ? OPEN_SPRITE_NAME : CLOSE_SPRITE_NAME);
}

void UI_QuestEntrance::UpdateClassEnergy() {
    LogAction("UpdateClassEnergy");
    UpdateEnergy(EQuestKind::Class);
}

void UI_QuestEntrance::UpdateDefenceEnergy() {
    LogAction("UpdateDefenceEnergy");
    UpdateEnergy(EQuestKind::Defence);
}

void UI_QuestEntrance::SetFrontierInfo() {
    LogAction("SetFrontierInfo");
    SetQuestStatus(EQuestKind::Frontier);
}

void UI_QuestEntrance::SetFrontierPeriod() {
    LogAction("SetFrontierPeriod");
    if (engine::Label* label = mFrontierTitleLabel.get()) label->setText(GData::mFrontierDateTime);
}

void UI_QuestEntrance::UpdateFightInfo() {
    LogAction("UpdateFightInfo");
    SetQuestStatus(EQuestKind::Fight);
}

// SetQuestStatus only makes the crusade energy sprite visible; the second call chooses the picture
// that matches the stored energy.
void UI_QuestEntrance::UpdateCrusadeInfo() {
    LogAction("UpdateCrusadeInfo");
    SetQuestStatus(EQuestKind::Crusade);
    UpdateEnergy(EQuestKind::Crusade);
}

void UI_QuestEntrance::UpdateCrusadeEnergy() {
    LogAction("UpdateCrusadeEnergy");
    UpdateEnergy(EQuestKind::Crusade);
}

// A running event is marked open, and an ended one whose id is still stored is marked closed. With
// neither, the entry keeps the grey, unmarked look from SetQuestStatus.
void UI_QuestEntrance::UpdateInfinityStatus() {
    if (GData::mIsInFinity)
        ShowTitle(EQuestKind::Infinity, OPEN_SPRITE_NAME);
    else if (GData::mInFinityActID != 0)
        ShowTitle(EQuestKind::Infinity, CLOSE_SPRITE_NAME);
    else
        return;
    // Coloured for the closed case too, since B4 then still opens the ranking.
    SetWidgetColor(EQuestKind::Infinity, true);
}

// ---- entries ----

void UI_QuestEntrance::B0(engine::SceneObject*) {
    UI_MainBottom& bar = *UI_MainBottom::Inst();
    // Novices go straight to map 2, whatever page a battle would return to.
    if (GData::mIsNovice) {
        bar.openLvAPage(
            EPage::LOCAL, [] { UI_Map_M::OpenMapById(2); }, [] { UI_Map_M::CloseMap(); }, GFunction::GetMapName(2),
            true, 1, true, true);
        return;
    }
    const TPageUnit& back = UI_MainBottom::BattleReturnPage()[0];
    // Only a local map is reopened from the stored return page; any other page leads to the world
    // map below.
    if (back.Page == EPage::LOCAL) {
        bar.openLvAPage(back.Page, back.OpenFunc, back.CloseFunc, back.TitleStr, true, 1, back.isTop, back.isBottom);
        return;
    }
    bar.openLvAPage(
        EPage::GLOBAL, [] { UI_WorldMap::Inst()->OpenWorldMap(); }, [] { UI_WorldMap::CloseAndDestroy(); }, u"", true,
        1, true, true);
}

void UI_QuestEntrance::B1(engine::SceneObject*) { GFunction::AskServerActStageList(); }

void UI_QuestEntrance::B2(engine::SceneObject*) {
    if (mIsClassUnlock) {
        // While another reply is awaited the click is dropped without a message.
        if (!GFunction::IsWaitServer()) GFunction::AskClassRank();
    } else {
        UI_MsgBox::ShowOk(ClassTexts::Locked);
    }
    // The ranked mode is always unlocked, so the ranking is asked for even while the information centre is
    // locked; the player is told about the lock all the same.
    if (!mIsInfoCenterUnlock) UI_MsgBox::ShowOk(CommonTexts::NotOpenYet);
}

void UI_QuestEntrance::B3(engine::SceneObject*) {
    // Guild membership is tested first, so a player without a guild reads that reason even when
    // the defence is closed as well.
    if (!GFunction::ChkIsInGuild()) {
        UI_MsgBox::ShowOk(GuildTexts::NotInGuild);
        return;
    }
    if (!GFunction::ChkDefendOpen()) {
        UI_MsgBox::ShowOk(DefenceTexts::Closed);
        return;
    }
    UI_MainBottom::Inst()->openLvAPage(
        EPage::DEFENCE_MAP, [] { UI_WorldMap::sendToGetDefenceIcon(); }, [] { UI_WorldMap::CloseAndDestroy(); }, u"",
        true, 1, true, true);
}

void UI_QuestEntrance::B4(engine::SceneObject*) {
    // A reply still on its way may change the two fields read below, so the click is ignored until
    // it has arrived.
    if (GFunction::IsWaitServer()) return;
    if (GData::mIsInFinity) {
        UI_InFinity::Inst()->OpenUI();
        return;
    }
    // A closed event keeps its ranking viewable.
    if (GData::mInFinityActID != 0) {
        UI_InFinityRank::OpenTop100();
        return;
    }
    UI_MsgBox::ShowOk(TowerTexts::NoInfinity);
}

void UI_QuestEntrance::B5(engine::SceneObject*) {
    UI_MainBottom& bar = *UI_MainBottom::Inst();
    // Tests in the same order as the painting: open first, then the time before opening, then the
    // refusal.
    if (GData::mIsFrontierOpen) {
        bar.openLvAPage(
            EPage::FRONTIER_MAP, [] { UI_Map_M::OpenFrontierMap(); }, [] { UI_Map_M::CloseAndDestroy(); },
            GFunction::GetMapName(1), true, 1, true, true);
        return;
    }
    if (GFunction::ChkFrontierBeforeData()) {
        UI_Frontier::OpenFrontierPage();
        return;
    }
    UI_MsgBox::ShowOk(DefenceTexts::NoFrontier);
}

void UI_QuestEntrance::B6(engine::SceneObject*) { UI_ChallengeTower::OpenUI(); }

void UI_QuestEntrance::B7(engine::SceneObject*) {
    if (!UI_QuestEntrance_cpp::HasFightStages()) {
        UI_MsgBox::ShowOk(TeamFightTexts::NoFight);
        return;
    }
    UI_MainBottom::Inst()->openLvAPage(
        EPage::CONNECT_BATTLE_SEARCH, [] { UI_TeamFightMain::Inst()->Show(true); },
        [] { UI_TeamFightMain::CloseAndDestroy(); }, u"", true, 1, true, true);
}

void UI_QuestEntrance::B8(engine::SceneObject*) {
    // The request must precede the task: GetCrusadeInfo waits only while a reply is awaited, so
    // with nothing sent it would open the screen on old data.
    GFunction::AskCrusadeBossInfo();
    FrameTaskManager::StartFrameTaskEx(GetCrusadeInfo(), FrameTaskManager::FrameTaskResNotify(), this);
}

FrameTask UI_QuestEntrance::GetCrusadeInfo() {
    while (GFunction::IsWaitServer()) co_yield nullptr;
    UI_Crusade::ResetShowState();
    UI_Crusade::ShowAndCheckFirstOpen();
}

// Repaints only the energy concerned; changes to other role fields are ignored.
void UI_QuestEntrance::OnRoleChange(const TRoleChange& change) {
    switch (change.field) {
        case ERoleField::PvpClassAP:
        case ERoleField::PvpClassAPMax: UpdateClassEnergy(); return;
        // The defence screen, when it shows, shows the energy itself.
        case ERoleField::DefenceAP:
            if (!UI_Defence::ExistAndVisible()) UpdateDefenceEnergy();
            return;
        case ERoleField::CrusadeEnergy: UpdateCrusadeEnergy(); return;
        default: return;
    }
}
