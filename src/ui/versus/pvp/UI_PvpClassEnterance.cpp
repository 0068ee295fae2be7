/*
 * Runs the class ladder's home page and keeps two kinds of display apart: labels drawn from the
 * player's ladder data in GData, and a board of rows cloned from one layout row. Showing the
 * screen redraws both; after that a stored class state or a role change refreshes only labels, and
 * update keeps the recovery time running. The rows and the player ids behind them are parallel
 * lists, filled by OpenRankBoard and read when a row is tapped. Buttons either open a page through
 * one shared helper, send a request unless one is already awaited, or ask for confirmation first.
 */
#include "ui/versus/pvp/UI_PvpClassEnterance.h"

#include "app/BattleCalls.h"
#include "app/FrameTaskManager.h"
#include "app/SceneObjectUtil.h"
#include "data/GData.h"
#include "engine/physics/Collider.h"
#include "engine/scene/World.h"
#include "engine/text/Format.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollBar.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "packet/PacketData.h"
#include "present/AudioSys.h"
#include "res/GTextureSys.h"
#include "rules/EProductType.h"
#include "rules/GFunction.h"
#include "rules/texts/ClassTexts.h"
#include "ui/explore/UI_QuestEntrance.h"
#include "ui/frame/QuickLoadingEff.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/kit/WidgetFind.h"
#include "ui/kit/WidgetSet.h"
#include "ui/system/UI_Help.h"
#include "ui/tutorial/UI_NoviceTeaching.h"
#include "ui/versus/UI_RankList.h"
#include "ui/versus/UI_TeamInfo.h"
#include "ui/versus/pvp/UI_PvpClass.h"
#include "ui/versus/pvp/UI_PvpReport.h"

#include <string>

namespace UI_PvpClassEnterance_cpp {

constexpr std::int32_t kFirstVisitHook = 215;
constexpr std::int32_t kClassMusic = 2;

// Takes 64 bits so that the signed and unsigned 16- and 32-bit values passed in all widen without
// loss; an unsigned 4000000000 does not turn negative.
std::u16string Num(std::int64_t v) { return engine::text::format(u"{0}", v); }

// Every page of the ladder opens the same way: the current page kept, both bars shown.
void OpenPage(EPage page, std::function<void()> open, std::function<void()> close) {
    // The callbacks belong together: close has to take down whatever open brought up, so a new
    // page must supply both.
    UI_MainBottom::Inst()->openLvAPage(page, std::move(open), std::move(close), u"", true, 1, true, true);
}

}  // namespace UI_PvpClassEnterance_cpp

// ---- rows ----

void UI_PvpClassEnterance::SetCardInfo(engine::SceneObject* card, std::uint16_t cardID) {
    // A row without a card object is passed here as null and leaves nothing to draw. Each of the
    // three child widgets is optional too, so differently built cards can share this method.
    if (!card) return;
    const TBattleCharData data = GFunction::GetBattleCharData(cardID);
    if (engine::Sprite* rare = FindUnder<engine::Sprite>(card, "RaritySprite"))
        rare->setSpriteName(GFunction::GetRarityFrame(data.rareVal, true));
    if (engine::Sprite* prof = FindUnder<engine::Sprite>(card, "Profession"))
        prof->setSpriteName(GFunction::GetProfessionPic(data.occuType));
    if (engine::TextureWidget* pic = FindUnder<engine::TextureWidget>(card, "MainPicture"))
        GTextureSys::SetCharHeadTexEX(pic, cardID);
}

void UI_PvpClassEnterance::SetPlayerInfo(engine::SceneObject* row, std::uint32_t, std::uint16_t cardID,
                                         const std::u16string& name, std::int32_t point, std::int32_t rank,
                                         std::uint16_t winVal, std::uint16_t loseVal, std::int32_t level,
                                         std::int32_t battleVal) {
    // Works on children found by name, so any row object with these names can be filled, whether
    // it comes from the board or from elsewhere.
    if (!row) return;
    kit::SetText(row, "L_Name", name);
    // Level and battle value default to -1, which is what the leader board passes by leaving them
    // out. The label is then written as empty text rather than skipped, because a clone starts
    // with whatever text its template showed.
    kit::SetText(row, "L_Lv", level < 0 ? std::u16string() : u"Lv." + UI_PvpClassEnterance_cpp::Num(level));
    kit::SetText(row, "L_Point",
                 point < 0 ? std::u16string()
                           : GFunction::GetCommStr(ClassTexts::Points) + u" " + UI_PvpClassEnterance_cpp::Num(point));
    kit::SetText(row, "L_WinText",
                 GFunction::GetCommStr(ClassTexts::Wins) + u" " + UI_PvpClassEnterance_cpp::Num(winVal));
    kit::SetText(row, "L_LoseText",
                 GFunction::GetCommStr(ClassTexts::Losses) + u" " + UI_PvpClassEnterance_cpp::Num(loseVal));
    kit::SetText(row, "L_FightPoint", battleVal < 0 ? std::u16string() : UI_PvpClassEnterance_cpp::Num(battleVal));
    const std::u16string rankFmt = GFunction::GetCommStr(ClassTexts::ChallengerRank);
    // A rank below 1 means no place and is written as a dash in the same format.
    kit::SetText(row, "L_Rank", rank < 1 ? engine::text::format(rankFmt, u'-') : engine::text::format(rankFmt, rank));
    // Number and sprite overlap on purpose of these two ranges: places 1 to 3 show only the
    // sprite, 4 and 5 show both, 6 and beyond only the number, and below 1 neither.
    kit::SetText(row, "RankLabel", rank >= 4 ? UI_PvpClassEnterance_cpp::Num(rank) : std::u16string());
    if (engine::SceneObject* rankSprite = FindUnder(row, "RankSprite")) {
        const bool shown = rank >= 1 && rank <= 5;
        // Set in both directions, because a reused row may have held a place with a sprite before.
        // The sprite name is asked for only within 1 to 5.
        rankSprite->setActive(shown);
        if (engine::Sprite* s = rankSprite->getComponent<engine::Sprite>(); s && shown)
            s->setSpriteName(GFunction::GetRankSpriteName(rank));
    }
    SetCardInfo(FindUnder(row, "CardObject"), cardID);
}

// ---- the screen ----

void UI_PvpClassEnterance::OnLoadComplete() {
    mWinLabel = FindInLayout<engine::Label>("Info/WinLabel");
    mLoseLabel = FindInLayout<engine::Label>("Info/LoseLabel");
    mTimeLabel = FindInLayout<engine::Label>("Info/TimeLabel");
    mRankLabel = FindInLayout<engine::Label>("Info/RankLabel");
    mTitleLabel = FindInLayout<engine::Label>("Info/TitleLabel");
    mLevelLabel = FindInLayout<engine::Label>("Info/LevelLabel");
    mPointLabel = FindInLayout<engine::Label>("Info/PointLabel");
    mAPLabel = FindInLayout<engine::Label>("Info/APLabel");
    mAPTimeLabel = FindInLayout<engine::Label>("Info/APTimeLabel");
    mLeaderboard = FindInLayout("Leaderboard");
    mSlideBar = FindInLayout<engine::ScrollBar>("Leaderboard/SlideBar");
    // Drops rows left from an earlier load. It has to run before the template is added below,
    // since it empties the list that the template goes into.
    Release();
    if (engine::SceneObject* row = FindInLayout("Leaderboard/List/Grp")) {
        // Element 0 is both the first visible row and the model for all the others, so it must
        // stay at the front.
        mPlayerRankObj.emplace_back(row);
        // Clones copy the binding: every row answers with its own object.
        if (row->getComponent<engine::BoxCollider>()) BindClick(row, &UI_PvpClassEnterance::RowTapped);
    }
    // The second argument is the handler's name as text. Each name used here also stands in the
    // ENGINE_METHODS list further down, and the two must be changed together; note that B_Help is
    // bound to ClickHelp.
    AddBtnEvent(FindInLayout("Buttons/B_Setting"), "B_Setting", 0);
    AddBtnEvent(FindInLayout("Buttons/B_Reward"), "B_Reward", 0);
    AddBtnEvent(FindInLayout("Buttons/B_Report"), "B_Report", 0);
    AddBtnEvent(FindInLayout("Buttons/B_Fight"), "B_Fight", 0);
    AddBtnEvent(FindInLayout("Buttons/B_Help"), "ClickHelp", 0);
    AddBtnEvent(FindInLayout("Buttons/B_TopRank"), "B_TopRank", 0);
    AddBtnEvent(FindInLayout("Buttons/B_AroundRank"), "B_AroundRank", 0);
    AddBtnEvent(FindInLayout("Buttons/B_Exercise"), "B_Exercise", 0);
}

// Hiding changes nothing: the rows stay and are filled again at the next show. Labels and board
// are drawn before the loading effect is ended, so the player does not see the old content first.
void UI_PvpClassEnterance::OnShow(bool isShow) {
    if (!isShow) return;
    SetPvPClassInfo();
    OpenRankBoard();
    UI_NoviceTeaching::CheckFirstTimeTeachCompletion(UI_PvpClassEnterance_cpp::kFirstVisitHook);
    if (QuickLoadingEff::NowIsLoading()) QuickLoadingEff::LoadingEnd();
    if (AudioSys::IsExist()) AudioSys::Inst()->PlayMusic(UI_PvpClassEnterance_cpp::kClassMusic);
}

// Runs every frame, but only while class action points are below their maximum, since at the
// maximum nothing is recovering.
void UI_PvpClassEnterance::update() {
    if (GData::mPvpData.classAP < GData::mPvpData.classMaxAP) UpdateClassTimeLabel();
}

// The team window can have been opened from a board row, so it is closed with this screen. The own
// objects go before the base class does its part.
void UI_PvpClassEnterance::onDestroy() {
    if (UI_TeamInfo::ExistAndVisible()) UI_TeamInfo::Inst()->CloseTeamInfo();
    Release();
    UISingleton<UI_PvpClassEnterance>::onDestroy();
}

// Destroys the template along with its clones, so OpenRankBoard has nothing to build from until
// OnLoadComplete registers a row again. References that no longer give an object are passed over.
// Both lists are emptied together because they share their indices.
void UI_PvpClassEnterance::Release() {
    for (engine::Ref<engine::SceneObject>& row : mPlayerRankObj)
        if (engine::SceneObject* obj = row.get()) engine::scene::destroy(obj);
    mPlayerRankObj.clear();
    mRowPlayerIds.clear();
}

void UI_PvpClassEnterance::UpdateClassAPLabel() { kit::SetText(mAPLabel, GFunction::GetClassAPString()); }

// Reached from three sides: each frame from update, with every full redraw, and when the role's
// recovery time changes.
void UI_PvpClassEnterance::UpdateClassTimeLabel() { kit::SetText(mAPTimeLabel, GFunction::GetClassApTimeString()); }

// Redraws the labels only; the leader-board rows stay as OnShow built them.
void UI_PvpClassEnterance::ReceiveClassState(const TClassStateStored&) {
    if (!UI_QuestEntrance::ExistAndVisible()) SetPvPClassInfo();
}

void UI_PvpClassEnterance::SetPvPClassInfo() {
    LogAction("SetPvPClassInfo");
    const TPvpData& pvp = GData::mPvpData;
    UpdateClassAPLabel();
    UpdateClassTimeLabel();
    kit::SetText(mLevelLabel,
                 GFunction::GetCommStr(ClassTexts::ClassLevel) + u" " + UI_PvpClassEnterance_cpp::Num(pvp.classVal));
    kit::SetText(mTitleLabel, GFunction::GetCommStr(ClassTexts::Title));
    // Both dates are needed for the season line. While either is empty the class info is asked for
    // and the label is left alone, so each redraw in that state asks again.
    if (GData::mClassOpenDate.empty() || GData::mClassCloseDate.empty())
        GFunction::AskClassInfo();
    else
        kit::SetText(mTimeLabel, GData::mClassOpenDate + u" ~ " + GData::mClassCloseDate);
    kit::SetText(mRankLabel, GFunction::GetCommStr(ClassTexts::Rank) + u" " + UI_PvpClassEnterance_cpp::Num(pvp.rank));
    kit::SetText(mPointLabel,
                 GFunction::GetCommStr(ClassTexts::Points) + u" " + UI_PvpClassEnterance_cpp::Num(pvp.point));
    kit::SetText(mWinLabel, GFunction::GetCommStr(ClassTexts::Wins) + u" " + UI_PvpClassEnterance_cpp::Num(pvp.winVal));
    // Losses are not read but derived: 12 played and 7 won give 5. The casts keep the subtraction
    // signed.
    kit::SetText(mLoseLabel, GFunction::GetCommStr(ClassTexts::Losses) + u" " +
                                 UI_PvpClassEnterance_cpp::Num(static_cast<std::int32_t>(pvp.playVal) -
                                                               static_cast<std::int32_t>(pvp.winVal)));
}

// Fills the rows from GData's ranking list, making clones only when the board is longer than any
// before. The board is hidden during the work and stays hidden if there is no template row to
// start from.
void UI_PvpClassEnterance::OpenRankBoard() {
    SceneObjectUtil::SetGobjActive(mLeaderboard, false);
    if (mPlayerRankObj.empty() || !mPlayerRankObj[0]) return;
    // This points to the object and not into the vector, so it stays valid when emplace_back below
    // moves the vector's elements.
    engine::SceneObject* tmpl = mPlayerRankObj[0].get();
    const engine::Vec3 p = tmpl->transform().localPosition();
    engine::SceneObject* parent = tmpl->transform().parent() ? &tmpl->transform().parent()->object() : nullptr;
    const std::vector<TClassBoard>& board = GData::mPlayerRankList;
    // Sized to the board and not to the rows, which can be more after a longer board; RowTapped
    // relies on this.
    mRowPlayerIds.assign(board.size(), 0);
    for (std::size_t i = 0; i < board.size(); ++i) {
        // The index rises by one and each pass adds at most one row, so equality is enough to
        // notice that a row is lacking.
        if (i == mPlayerRankObj.size()) {
            engine::SceneObject* row = engine::scene::instantiate(*tmpl, parent);
            row->transform().setLocalScale({1.0f, 1.0f, 1.0f});
            // Rows are placed downward from the template: with a height of 170 the third row, i =
            // 2, lies 340 below it. Reused rows keep the position they got here.
            row->transform().setLocalPosition({p.x, p.y - PLAYER_RANK_OBJ_HIGH * static_cast<float>(i), p.z});
            mPlayerRankObj.emplace_back(row);
        }
        engine::SceneObject* row = mPlayerRankObj[i].get();
        row->setActive(true);
        const TClassBoard& entry = board[i];
        mRowPlayerIds[i] = entry.playerID;
        // The list's order is the ranking, so the place is the index plus one and is not read from
        // the entry.
        SetPlayerInfo(row, entry.playerID, entry.headPicID, entry.name, entry.point, static_cast<std::int32_t>(i + 1),
                      entry.winVal, entry.loseVal);
    }
    // Rows beyond a shorter board (a redraw) and the template of an empty one are not shown.
    for (std::size_t i = board.size(); i < mPlayerRankObj.size(); ++i)
        SceneObjectUtil::SetGobjActive(mPlayerRankObj[i], false);
    if (engine::ScrollBar* bar = mSlideBar.get()) bar->setValue(0.0f);
    // Back to the list's rest place (the layout's), so the first row shows whole under the panel's top edge.
    if (parent)
        if (engine::Panel* panel = parent->getComponent<engine::Panel>()) {
            // The spring is stopped before the panel is moved, otherwise a scroll still settling
            // could carry it away again. Position and clip offset are then zeroed together, so
            // that the visible window and the content line up.
            if (engine::ScrollView* scroll = parent->getComponent<engine::ScrollView>()) scroll->disableSpring();
            panel->object().transform().setLocalPosition({0.0f, 0.0f, 0.0f});
            panel->setClipOffset({0.0f, 0.0f});
        }
    SceneObjectUtil::SetGobjActive(mLeaderboard, true);
}

// Finds the tapped object's index and takes the id at the same index. The loop ends at the shorter
// list: with ten rows made and a board of six, only the first six have ids. An object that is not
// a row does nothing.
void UI_PvpClassEnterance::RowTapped(engine::SceneObject* row) {
    for (std::size_t i = 0; i < mPlayerRankObj.size() && i < mRowPlayerIds.size(); ++i)
        if (mPlayerRankObj[i].get() == row) return sendToAskAtkTeamInfo(mRowPlayerIds[i]);
}

void UI_PvpClassEnterance::sendToAskAtkTeamInfo(std::uint32_t playerID) {
    // Holds for the player's own team as well, although that branch sends nothing.
    if (GFunction::IsWaitServer()) return;
    if (playerID != GData::mPlayerLoginInfo.playerID) {
        PacketData msg(false);
        msg.Push<std::uint32_t>(playerID);
        GFunction::SendAndWait(msg, 15, 27);
        return;
    }
    const std::uint8_t t = GData::mPvpData.atkTeamIdx;
    // The index comes from stored data and is used to address BattleTeam, so it is checked first;
    // a bad one is logged and no window opens.
    if (t >= GData::BattleTeam.size()) {
        engine::logf(engine::LogLevel::Error, "UI_PvpClassEnterance", "attack team {} is not a team", int(t));
        return;
    }
    const TBattleTeam& team = GData::BattleTeam[t];
    // The own team's slots are checked as a received team's are: a slot outside the five and the friend's place
    // shows no mark rather than a wrong one.
    GFunction::TTeamViewHeader header;
    header.playerId = playerID;
    header.leaderIdx = team.leaderIdx;
    header.friendIdx = team.friendIdx;
    // Only the header's three fields matter for this check. If it fails, the window is not opened
    // and no message is shown.
    if (!GFunction::ChkTeamViewSlots(header, 5)) return;
    UI_TeamInfo* info = UI_TeamInfo::Inst();
    info->SetData(team.friendIdx, team.leaderIdx, GFunction::GetTeamInfoList(t));
    info->ShowPlayerTeamInfo(GData::mRoleData.roleName, true, u"", nullptr, true, u"", nullptr);
}

void UI_PvpClassEnterance::OpenPvpRank(std::uint8_t kind) {
    // The kind is captured by value because the callback may run after this call has returned. The
    // list itself is read only when the page opens, so it shows what is stored at that moment.
    UI_PvpClassEnterance_cpp::OpenPage(
        EPage::PVP_CLASS_RANK_BOARD,
        [kind] {
            UI_RankList::Inst()->OpenPvpRankList(kind == 1 ? GData::mClassBoardTopList : GData::mClassBoardNearList);
        },
        [] { UI_RankList::CloseAndDestroy(); });
}

// ---- buttons ----

void UI_PvpClassEnterance::B_Setting(engine::SceneObject*) {
    // Cleared before the page is requested, so the setting page does not open on what an earlier
    // use left behind.
    BattleCalls::ClearBattleSetting();
    UI_PvpClassEnterance_cpp::OpenPage(
        EPage::BATTLE_SETTING, [] { BattleCalls::OpenBattleSetting(BattleCalls::BattleSettingKind::Rank); },
        [] { BattleCalls::CloseBattleSetting(); });
}

void UI_PvpClassEnterance::B_Reward(engine::SceneObject*) {
    UI_PvpClassEnterance_cpp::OpenPage(
        EPage::PVP_CLASS_REWARD_MENU, [] { UI_PvpClass::Inst()->openPvpClass(UI_PvpClass::EClassPage::RewardMenu); },
        [] { UI_PvpClass::CloseAndDestroy(); });
}

void UI_PvpClassEnterance::B_Report(engine::SceneObject*) {
    UI_PvpClassEnterance_cpp::OpenPage(
        EPage::PVP_REPORT,
        [] { UI_PvpReport::Inst()->OpenPvpReport(static_cast<std::int32_t>(UI_PvpReport::EReportType::RANK_TYPE)); },
        [] { UI_PvpReport::CloseAndDestroy(); });
}

// Goes through three cases in order: a closed season only gives a message, points left lead to a
// confirmation naming their number, and zero points lead to the purchase. Only the purchase checks
// for a pending request here; the fight does so after the confirmation.
void UI_PvpClassEnterance::B_Fight(engine::SceneObject*) {
    if (GData::mIsPvPClassOpen != 1) {
        UI_MsgBox::ShowOk(ClassTexts::Closed);
        return;
    }
    if (GData::mPvpData.classAP != 0) {
        UI_MsgBox::Inst()->ShowTwoBtnMsg(
            engine::text::format(GFunction::GetCommStr(ClassTexts::Fight), GData::mPvpData.classAP), ClickFightYes, {},
            true, {});
        return;
    }
    if (!GFunction::IsWaitServer()) ConfirmBuyClassAp();
}

void UI_PvpClassEnterance::ClickFightYes(const std::vector<std::int32_t>&) {
    // Checked at this point and not before the box was shown, because a request may have started
    // while the box was open.
    if (GFunction::IsWaitServer()) return;
    PacketData msg(false);
    msg.Push<std::uint8_t>(0);
    GFunction::SendAndWait(msg, 8, 4);
}

// The product is checked first and the offer made in the callback, so the price is read after that
// check. The callback captures nothing and therefore does not depend on this screen still
// existing.
void UI_PvpClassEnterance::ConfirmBuyClassAp() {
    GFunction::CheckAskProduct(EProductType::PvPAP, [] {
        GFunction::BuyStoreProduct(EProductType::PvPAP,
                                   engine::text::format(GFunction::GetCommStr(ClassTexts::BuyAp),
                                                        GFunction::GetStoreSave(EProductType::PvPAP).Price),
                                   nullptr, nullptr);
    });
}

void UI_PvpClassEnterance::ClickHelp(engine::SceneObject*) {
    UI_Help::OpenHelp(UI_Help::EHelpType::BATTLE, UI_Help::EHelpShowData::RANK);
}

void UI_PvpClassEnterance::B_TopRank(engine::SceneObject*) {
    if (GFunction::IsWaitServer()) return;
    PacketData msg(false);
    // The kind byte goes first and the stored id second; the order of the pushes is the order in
    // the packet. B_AroundRank sends the same request with kind 2 and its own id, and OpenPvpRank
    // likewise takes 1 for the top list.
    msg.Push<std::uint8_t>(1);
    msg.Push<std::uint32_t>(GData::mClassBoardTopID);
    GFunction::SendAndWait(msg, 8, 8);
}

void UI_PvpClassEnterance::B_AroundRank(engine::SceneObject*) {
    if (GFunction::IsWaitServer()) return;
    PacketData msg(false);
    msg.Push<std::uint8_t>(2);
    msg.Push<std::uint32_t>(GData::mClassBoardNearID);
    GFunction::SendAndWait(msg, 8, 8);
}

void UI_PvpClassEnterance::B_Exercise(engine::SceneObject*) {
    UI_MsgBox::Inst()->ShowTwoBtnMsg(ClassTexts::Practice, ClickExercise, {}, true, {});
}

// Unlike a ladder fight, this asks for neither an open season nor action points and pushes no
// packet here. The main bar is closed and the battle system and training are started before the
// load task begins, so loading finds them set.
void UI_PvpClassEnterance::ClickExercise(const std::vector<std::int32_t>&) {
    UI_MainBottom::Inst()->closeMain();
    BattleCalls::BattleSysStart();
    BattleCalls::setPvpTrainStart();
    FrameTaskManager::StartFrameTaskEx(BattleCalls::LoadBattle(false));
}

// Holds the handlers that are bound by name. ClickFightYes and ClickExercise are absent because
// the message box receives them directly as functions.
ENGINE_METHODS(UI_PvpClassEnterance, B_Setting, B_Reward, B_Report, B_Fight, ClickHelp, B_TopRank, B_AroundRank,
               B_Exercise)

void UI_PvpClassEnterance::OnRoleChange(const TRoleChange& change) {
    // Follows only the action points, their maximum and the recovery time. Class, rank, points and
    // wins are redrawn through ReceiveClassState instead.
    switch (change.field) {
        case ERoleField::PvpClassAP:
        case ERoleField::PvpClassAPMax: UpdateClassAPLabel(); return;
        case ERoleField::PvpClassResTime: UpdateClassTimeLabel(); return;
        default: return;
    }
}
