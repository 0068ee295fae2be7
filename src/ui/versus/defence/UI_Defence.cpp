/*
 * Runs the defence event's screen, where one instance shows either the main page or a ranking
 * board, chosen by mOpenPage. The open functions store the city or event in GDefenceEvent, set
 * mOpenPage and call ShowWhenFresh, which shows the screen at once if the board held in GData is
 * recent and otherwise asks the server and waits. OnShow then draws the chosen page from GData, so
 * the page must be chosen before the screen is shown. The boards share BoardFrame, and the main
 * page's ranking buttons open them through UI_MainBottom as pages of their own, which destroy the
 * instance on closing. Time left, action points and rewards are worked out locally from stored
 * data.
 */
#include "ui/versus/defence/UI_Defence.h"

#include "app/FrameTaskManager.h"
#include "data/GData.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/World.h"
#include "engine/text/Format.h"
#include "engine/text/Utf.h"
#include "engine/widgets/EventListener.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollBar.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "net/QEVSocket.h"
#include "packet/PacketData.h"
#include "present/AudioSys.h"
#include "res/GTextureSys.h"
#include "rules/GFunction.h"
#include "rules/texts/DefenceTexts.h"
#include "ui/common/UI_CommonRewardList.h"
#include "ui/frame/EPage.h"
#include "ui/frame/QuickLoadingEff.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/kit/StaticsReset.h"
#include "ui/kit/WidgetFind.h"
#include "ui/kit/WidgetSet.h"
#include "ui/shop/UI_ApAdd.h"
#include "ui/social/UI_FriendList.h"
#include "ui/social/UI_GuildInfo.h"
#include "ui/system/UI_Help.h"
#include "ui/versus/UI_TeamInfo.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace UI_Defence_cpp {

constexpr std::int32_t kBattleMusic = 2;
constexpr std::int32_t kClickSound = 1;

std::u16string Str(std::int32_t id) { return GFunction::GetCommStr(id); }

std::u16string Decimal(std::int32_t v) { return engine::text::format(u"{0}", v); }

// The page a button of the main page opens: a fresh screen on the board, destroyed when the page closes.
void OpenBoardPage(EPage page, std::function<void()> open) {
    UI_MainBottom::Inst()->openLvAPage(
        page, std::move(open), [] { UI_Defence::DestroyInst(); }, u"", true, 1, false, false);
}

const StaticsReset kStaticsReset(&UI_Defence::ResetStatics);

}  // namespace UI_Defence_cpp

void UI_Defence::ResetStatics() { GDefenceEvent::Reset(); }

// The server's remaining time minus what has passed since it arrived. With 3600 seconds received
// at 1000, the result at 1600 is 3000. It goes below zero once the event is over, which
// clickBattle relies on.
double UI_Defence::RealResTime() {
    return GDefenceEvent::GetResTime() - (GFunction::GetRealTimeTotalSecs() - GDefenceEvent::GetInfoTime());
}

void UI_Defence::setDefenceMain(std::uint8_t cityID, std::uint16_t defenceID, double resTime) {
    // The moment of arrival is stored together with the remaining time; RealResTime can't count
    // down without it.
    GDefenceEvent::SetDefenceMain(cityID, defenceID, resTime, GFunction::GetRealTimeTotalSecs());
}

void UI_Defence::openDefenceMain() {
    // The main page lists the top three guilds, so it waits for the guild board, not the personal
    // one.
    mOpenPage = EDefencePage::Main;
    ShowWhenFresh(false);
}

void UI_Defence::openDefenceGuildBoard(std::uint8_t cityID) {
    // The city is set first because ShowWhenFresh compares it with the board held and sends it in
    // the request.
    GDefenceEvent::SetCityID(cityID);
    mOpenPage = EDefencePage::RankGuild;
    ShowWhenFresh(false);
}

void UI_Defence::openDefencePersonBoard(std::uint16_t defenceID) {
    // The event is set first, so that ShowWhenFresh can tell whether the personal board held
    // belongs to it.
    GDefenceEvent::SetDefenceID(defenceID);
    mOpenPage = EDefencePage::RankPerson;
    ShowWhenFresh(true);
}

// Shows the screen now if the right board is held and young enough, otherwise after a reply.
// personal selects which of the two boards, with its own id and time of arrival, is looked at.
void UI_Defence::ShowWhenFresh(bool personal) {
    // Taken before the request is sent, so that a board stamped at this time or later can be
    // recognised as the answer to it.
    const double now = GFunction::GetRealTimeTotalSecs();
    const bool sameOne = personal ? GDefenceEvent::DefenceID() == GData::mDefenceSelfID
                                  : GDefenceEvent::CityID() == GData::mDefenceGuildCity;
    const double received = personal ? GData::mDefenceSelfBoardTime : GData::mDefenceGuildBoardTime;
    // An arrival time of 0 means no board was ever received, and without that test the early
    // seconds of the clock could pass it off as recent. If the refresh time were 60, a board from
    // 500 would serve up to and including 560.
    if (sameOne && received != 0 && now <= received + BOARD_RANK_REFRESH_TIME) {
        Show(true);
        return;
    }
    // The loading display ends in OnShow when the page opens, or in the callback below when no
    // fresh board came.
    QuickLoadingEff::LoadingStart(u"");
    if (personal)
        sendToGetPlayerPoint();
    else
        sendToGetGuildRank();
    QEVSocket* socket = GData::mQEVSocket.get();
    if (!socket) return;
    // Only a board of this city or event that arrived after the ask opens the page: a reply cut short, or one for
    // another board, leaves the page closed rather than drawing what was held before.
    socket->WaitServerResponse([personal, now, city = GDefenceEvent::CityID(), defence = GDefenceEvent::DefenceID()] {
        // The screen may have been destroyed while waiting. The callback therefore holds copies of
        // the values and not this, and the city and event stay those of the ask even if others are
        // chosen meanwhile.
        if (!UI_Defence::IsExist()) return;
        const bool fresh = personal ? GData::mDefenceSelfID == defence && GData::mDefenceSelfBoardTime >= now
                                    : GData::mDefenceGuildCity == city && GData::mDefenceGuildBoardTime >= now;
        if (!fresh) {
            QuickLoadingEff::LoadingEnd();
            engine::log(engine::LogLevel::Warning, "UI_Defence", "no fresh board came back: the page stays closed");
            return;
        }
        UI_Defence::Inst()->Show(true);
    });
}

void UI_Defence::sendToGetGuildRank() {
    auto request = std::make_shared<PacketData>();
    request->Push(GDefenceEvent::CityID());
    GFunction::SendAndWait(request, 19, 3, false);
}

void UI_Defence::sendToGetPlayerPoint() {
    auto request = std::make_shared<PacketData>();
    // The server knows the player's event; the request names none.
    request->Push(std::uint8_t{0});
    GFunction::SendAndWait(request, 19, 5, false);
}

void UI_Defence::sendToAskMainTeamInfo(std::int32_t playerID) {
    if (GFunction::IsWaitServer()) return;
    // The sign is tested before the cast, because -1 would otherwise turn into 4294967295 and be
    // compared as a real id. The player's own team is shown from local data without a request.
    if (playerID >= 0 && static_cast<std::uint32_t>(playerID) == GData::mPlayerLoginInfo.playerID) {
        const std::uint8_t t = GData::mRoleData.BattleMainTeam;
        // The team number is used as an index several times below, so a number outside the list is
        // logged and nothing opens.
        if (t >= GData::BattleTeam.size()) {
            engine::logf(engine::LogLevel::Error, "UI_Defence", "main team {} is out of range", t);
            return;
        }
        UI_TeamInfo* info = UI_TeamInfo::Inst();
        info->SetData(GData::BattleTeam[t].friendIdx, GData::BattleTeam[t].leaderIdx, GFunction::GetTeamInfoList(t));
        info->ShowPlayerTeamInfo(GData::mRoleData.roleName, true, u"", nullptr, true, u"", nullptr);
        return;
    }
    auto request = std::make_shared<PacketData>();
    request->Push(static_cast<std::uint32_t>(playerID));
    GFunction::SendAndWait(request, 15, 26, false);
}

void UI_Defence::showGuildInfo(std::int32_t guildID) {
    // Taps on a guild row are ignored while another answer is still awaited.
    if (GFunction::IsWaitServer()) return;
    UI_GuildInfo::openGuildInfo(guildID);
}

// ---- rows ----

void UI_Defence::setRankObj(engine::SceneObject* rankObj, std::int32_t rank, const std::u16string& name,
                            std::int32_t point, std::function<void()> clickFunc) {
    if (!rankObj) return;
    // A rank counts only together with points: rank 2 with 0 points is shown as unranked.
    const bool ranked = rank >= 1 && point > 0;
    if (auto* sprite = FindUnder<engine::Sprite>(rankObj, "Rank")) {
        // Ranks 1 to 5 get a sprite. The object is switched in both directions, since the main
        // page's rows are filled again and may have shown one before.
        const bool shown = rank >= 1 && rank <= 5 && point >= 1;
        sprite->object().setActive(shown);
        if (shown) sprite->setSpriteName(GFunction::GetRankSpriteName(rank));
    }
    // Unranked rows show a dash and ranks 1 to 3 leave the number to the sprite. Rank 4 with 120
    // points gets both its sprite and a 4; from rank 6 on there is only the number.
    if (auto* label = FindUnder<engine::Label>(rankObj, "RankNumber"))
        label->setText(!ranked ? u"-" : rank <= 3 ? u"" : UI_Defence_cpp::Decimal(rank));
    if (auto* label = FindUnder<engine::Label>(rankObj, "GuildName")) label->setText(name);
    if (auto* label = FindUnder<engine::Label>(rankObj, "PtLabel"))
        label->setText(UI_Defence_cpp::Decimal(point) + u" " + UI_Defence_cpp::Str(DefenceTexts::Points));
    // A row reacts to taps only if it was given an action and has a collider. The main page passes
    // no action, so no handler is set on its rows here.
    if (clickFunc && rankObj->getComponent<engine::BoxCollider>())
        engine::EventListener::get(*rankObj).onClick = [f = std::move(clickFunc)](engine::SceneObject*) { f(); };
}

// Orders a personal board by this event's points or the past ones, highest first, and numbers it
// anew. Equal points keep their order but get different ranks: 50, 80, 50 becomes 80 as 1, the
// first 50 as 2, the other as 3.
void UI_Defence::SortPersonBoard(std::vector<TDefenceBoard>& board, bool byOldPoint) {
    std::stable_sort(board.begin(), board.end(), [byOldPoint](const TDefenceBoard& a, const TDefenceBoard& b) {
        return byOldPoint ? a.oldPoint > b.oldPoint : a.nowPoint > b.nowPoint;
    });
    for (std::size_t i = 0; i < board.size(); ++i) board[i].rank = static_cast<std::int32_t>(i + 1);
}

// An index outside 0 to 2 gives null.
engine::SceneObject* UI_Defence::MainRow(int i) const {
    return i >= 0 && i < 3 ? mMainOtherRankObj[static_cast<std::size_t>(i)].get() : nullptr;
}

// ---- the screen ----

void UI_Defence::OnLoadComplete() {
    mMainObj = FindInLayout("InfoFlame");
    mMainTitleLabel = FindInLayout<engine::Label>("InfoFlame/Title/ChLabel");
    mMainClickObj = FindInLayout("InfoFlame/UpFlame");
    mMainTimeLabel = FindInLayout<engine::Label>("InfoFlame/UpFlame/TimeLeft");
    mMainTexture = FindInLayout<engine::TextureWidget>("InfoFlame/UpFlame/MainPicture/MainPictureTexture");
    mMainApSprite = FindInLayout<engine::Sprite>("InfoFlame/UpFlame/Energy/S1");
    // The sample in the layout serves as the first row and is copied for the other two, so all
    // three look alike.
    if (engine::SceneObject* sample = FindInLayout("InfoFlame/Grp_List/ListSample")) {
        mMainOtherRankObj[0] = sample;
        const engine::Vec3 at = sample->transform().localPosition();
        for (std::size_t i = 1; i < 3; ++i) {
            engine::SceneObject* row = engine::scene::instantiate(*sample, sample->parent(), false);
            row->transform().setLocalScale(sample->transform().localScale());
            // Only the height comes from the table; entry 0 is not used because the sample stays
            // where the layout put it.
            row->transform().setLocalPosition({at.x, MAIN_RANK_OBJ_HIGH[i], at.z});
            mMainOtherRankObj[i] = row;
        }
    }
    mMainSelfRankObj = FindInLayout("InfoFlame/Grp_List/PlayerGuild");
    // The handlers are bound by name. Each string must match a method listed in ENGINE_METHODS at
    // the end of the file, and the compiler does not check that a renamed one still does.
    AddBtnEvent(FindInLayout("InfoFlame/B_RankList"), "clickedRankBtn", 0);
    AddBtnEvent(FindInLayout("InfoFlame/B_Reward"), "clickedRewardBtn", 0);
    AddBtnEvent(FindInLayout("InfoFlame/B_Point"), "clickedPointBtn", 0);
    AddBtnEvent(FindInLayout("InfoFlame/B_Help"), "clickedHelpBtn", 0);
    AddBtnEvent(FindInLayout("InfoFlame/UpFlame"), "clickBattle", 0);

    mBoardObj = FindInLayout("RankList");
    mBoardTitleLabel = FindInLayout<engine::Label>("RankList/GuildFlame/Title/Label1");
    mBoardGuildTexture = FindInLayout<engine::TextureWidget>("RankList/GuildFlame/MainPicture");
    mBoardNameLabel = FindInLayout<engine::Label>("RankList/GuildFlame/L_GuildName");
    mBoardPointLabel = FindInLayout<engine::Label>("RankList/GuildFlame/L_Pt");
    mBoardInfoLabel = FindInLayout<engine::Label>("RankList/GuildFlame/L_Rank");
    mBoardPanel = FindInLayout<engine::Panel>("RankList/Grp_List");
    mBoardOtherRankObj = FindInLayout("RankList/Grp_List/ListSample");
    mBoardSelfRankObj = FindInLayout("RankList/Grp_List/PlayerSample");
    // The two board samples are only templates. They stay hidden, and BoardFrame switches on the
    // copies it makes of them.
    if (engine::SceneObject* o = mBoardOtherRankObj.get()) o->setActive(false);
    if (engine::SceneObject* o = mBoardSelfRankObj.get()) o->setActive(false);
    mBoardRankBtn = FindInLayout("RankList/B_Rank");
    mBoardRankBtnLabel = FindInLayout<engine::Label>("RankList/B_Rank/L_Right");
    AddBtnEvent(FindInLayout("RankList/B_Rank"), "ClickedBoardRankBtn", 0);
    mBoardScrollBar = FindInLayout<engine::ScrollBar>("RankList/SlideBar");
}

void UI_Defence::OnShow(bool isShow) {
    if (!isShow) return;
    // Ends the loading display that ShowWhenFresh started. It also runs when the board was recent
    // and nothing was loaded.
    QuickLoadingEff::LoadingEnd();
    if (AudioSys::IsExist()) AudioSys::Inst()->PlayMusic(UI_Defence_cpp::kBattleMusic);
    // The past board draws nothing here, because it is reached only through the button on the
    // current personal board, which draws it directly.
    switch (mOpenPage) {
        case EDefencePage::Main: openMain(); break;
        case EDefencePage::RankGuild: openGuildBoard(); break;
        case EDefencePage::RankPerson: openPersonBoard(); break;
        case EDefencePage::RankPersonPast: break;
    }
}

void UI_Defence::onDestroy() {
    // The row copies are destroyed and the references dropped before the base class takes the
    // screen down.
    clearBoardRankObj();
    for (auto& row : mMainOtherRankObj) row = nullptr;
    UISingleton<UI_Defence>::onDestroy();
}

void UI_Defence::update() {
    // The countdown is refreshed each frame, but only while the main page is visible; the boards
    // have no time label.
    if (engine::SceneObject* main = mMainObj.get(); main && main->activeInHierarchy()) updateStageResTime();
}

void UI_Defence::updateStageResTime() {
    // Whole seconds, never below zero: 12.7 becomes 12, and -3 after the end becomes 0.
    const double left = std::max(0.0, std::floor(RealResTime()));
    // The cap is the largest 32-bit value. Converting a larger double to this type would be
    // undefined behaviour.
    const auto secs = static_cast<std::uint32_t>(std::min(left, 4294967295.0));
    kit::SetText(mMainTimeLabel, UI_Defence_cpp::Str(DefenceTexts::TimeLeft) + u" " + GFunction::GetExtraTime(secs));
}

void UI_Defence::updateDefenceAP() {
    // Said in the log, so that a refresh from the player's state can be traced to the screen.
    engine::log(engine::LogLevel::Debug, "UI_Defence", "updateDefenceAP");
    // Action points can change while a board is open. That change is skipped here, as openMain
    // calls this again when the main page is drawn.
    if (mOpenPage != EDefencePage::Main) return;
    // The sprite is named after the points plus 100, written with at least three digits: 0 points
    // give UI_100 and 3 give UI_103.
    if (engine::Sprite* s = mMainApSprite.get())
        s->setSpriteName(
            engine::text::toUtf8(engine::text::format(u"UI_{0:D3}", GData::mGuildBattleData.defenceAP + 100)));
}

void UI_Defence::openMain() {
    if (engine::SceneObject* o = mMainObj.get()) o->setActive(true);
    if (engine::SceneObject* o = mBoardObj.get()) o->setActive(false);
    kit::SetText(mMainTitleLabel, GFunction::GetDefenceStageTitle(GDefenceEvent::DefenceID()));
    updateStageResTime();
    updateDefenceAP();
    if (engine::TextureWidget* tex = mMainTexture.get())
        FrameTaskManager::StartFrameTaskEx(GTextureSys::SetCharPic(
            tex, engine::text::toUtf8(
                     GFunction::GetAvgCharPicName(GFunction::GetDefenceData(GDefenceEvent::DefenceID()).picID))));
    const std::vector<TDefenceBoard>& board = GData::mDefenceGuildBoard;
    // All three rows are always written. With only two guilds on the board, the third is set to
    // rank 0 without a name, so it shows a dash and not what stood there before.
    for (std::size_t i = 0; i < 3; ++i) {
        if (i < board.size())
            setRankObj(mMainOtherRankObj[i].get(), board[i].rank, board[i].name, board[i].nowPoint, nullptr);
        else
            setRankObj(mMainOtherRankObj[i].get(), 0, u"", 0, nullptr);
    }
    // The player's own guild is filled from the battle data and not from the board, so it appears
    // even when it is not among the rows received.
    setRankObj(mMainSelfRankObj.get(), GData::mGuildBattleData.defenceRank, GData::mSelfGuildData->guildName,
               GData::mGuildBattleData.defenceGuidePoint, nullptr);
}

void UI_Defence::clickBattle(engine::SceneObject*) {
    if (AudioSys::IsExist()) AudioSys::Inst()->PlaySound(UI_Defence_cpp::kClickSound);
    // The unclamped time is used here: the label stops at zero, so only a negative value tells
    // that the event has ended.
    if (RealResTime() < 0) {
        UI_MsgBox::ShowOk(DefenceTexts::EventOver);
        return;
    }
    if (GData::mGuildBattleData.defenceAP != 0) {
        // The event is stored before the partner page opens, because the partner list is opened
        // without arguments.
        UI_FriendList::SetDefendData(GDefenceEvent::DefenceID());
        UI_MainBottom::Inst()->openLvAPage(
            EPage::SET_PARTNER, [] { UI_FriendList::OpenDefendPartnerList(); },
            [] {
                if (UI_FriendList::IsExist()) UI_FriendList::Inst()->CloseFriendList();
            },
            u"", true, 1, true, true);
        return;
    }
    UI_ApAdd::openDefendAdd(nullptr, nullptr);
}

void UI_Defence::clickedRankBtn(engine::SceneObject*) {
    UI_Defence_cpp::OpenBoardPage(EPage::DEFENCE_RANK_GUILD,
                                  [] { UI_Defence::Inst()->openDefenceGuildBoard(CityID()); });
}

void UI_Defence::clickedPointBtn(engine::SceneObject*) {
    // The event is copied when the button is tapped, so the page opens for that event even if its
    // opening function runs later.
    UI_Defence_cpp::OpenBoardPage(EPage::DEFENCE_RANK_PLAYER, [id = GDefenceEvent::DefenceID()] {
        UI_Defence::Inst()->openDefencePersonBoard(id);
    });
}

void UI_Defence::clickedHelpBtn(engine::SceneObject*) {
    UI_Help::OpenHelp(UI_Help::EHelpType::BATTLE, UI_Help::EHelpShowData::DEFENCE);
}

// ---- boards ----

void UI_Defence::BoardFrame(EDefencePage page) {
    // One frame serves all three boards: it sets the headline, sorts where needed, and builds one
    // row per entry. The main page is hidden first, since both live in the same screen.
    if (engine::SceneObject* o = mMainObj.get()) o->setActive(false);
    if (engine::SceneObject* o = mBoardObj.get()) o->setActive(true);
    const bool guild = page == EDefencePage::RankGuild;
    if (engine::Panel* panel = mBoardPanel.get()) {
        // Position and clip offset are set back together, so a list that was scrolled starts at
        // its top again. The personal boards get a window of 680 instead of 740.
        panel->object().transform().setLocalPosition({0.0f, 420.0f, 0.0f});
        panel->setClipOffset(guild ? engine::Vec2{0.0f, 0.0f} : engine::Vec2{0.0f, 30.0f});
        panel->setClipRegion(guild ? engine::Vec4{0.0f, -310.0f, 650.0f, 740.0f}
                                   : engine::Vec4{0.0f, -310.0f, 650.0f, 680.0f});
    }
    if (engine::SceneObject* b = mBoardRankBtn.get()) b->setActive(!guild);
    // The button names the board it leads to, not the one being shown.
    if (!guild)
        kit::SetText(mBoardRankBtnLabel,
                     UI_Defence_cpp::Str(page == EDefencePage::RankPerson ? DefenceTexts::ToPastBoard
                                                                          : DefenceTexts::ToNowBoard));
    kit::SetText(mBoardTitleLabel, UI_Defence_cpp::Str(guild ? DefenceTexts::GuildBoard : DefenceTexts::PersonBoard));
    // The guild data is dereferenced without a test here and in openMain, so it must be present
    // before the screen is drawn.
    const TGuildData& own = *GData::mSelfGuildData;
    if (engine::TextureWidget* tex = mBoardGuildTexture.get())
        FrameTaskManager::StartFrameTaskEx(
            GTextureSys::SetTexture(tex, engine::text::toUtf8(GFunction::GetGuildResName(own.guildPicId))));
    kit::SetText(mBoardNameLabel, own.guildName);

    const TGuildBattleData& battle = GData::mGuildBattleData;
    // The current and the past personal board are the same list seen by different points. The
    // reference is not const because that list is sorted in place below.
    std::vector<TDefenceBoard>& board = guild ? GData::mDefenceGuildBoard : GData::mDefenceSelfBoard;
    if (page == EDefencePage::RankPersonPast) {
        // The past totals are added up from the rows, as the battle data is used only for current
        // points. A player who is not on the board keeps 0 as the own result.
        std::int32_t total = 0, mine = 0;
        for (const TDefenceBoard& row : board) {
            total += row.oldPoint;
            if (row.id >= 0 && static_cast<std::uint32_t>(row.id) == GData::mPlayerLoginInfo.playerID)
                mine = row.oldPoint;
        }
        kit::SetText(mBoardPointLabel, engine::text::format(UI_Defence_cpp::Str(DefenceTexts::PastTotal), total));
        kit::SetText(mBoardInfoLabel, engine::text::format(UI_Defence_cpp::Str(DefenceTexts::PastOwn), mine));
    } else {
        kit::SetText(mBoardPointLabel,
                     engine::text::format(UI_Defence_cpp::Str(DefenceTexts::GuildPoints), battle.defenceGuidePoint));
        if (guild)
            kit::SetText(mBoardInfoLabel,
                         battle.defenceRank < 1
                             ? engine::text::format(UI_Defence_cpp::Str(DefenceTexts::GuildRank), u"-")
                             : engine::text::format(UI_Defence_cpp::Str(DefenceTexts::GuildRank), battle.defenceRank));
        else
            kit::SetText(mBoardInfoLabel,
                         engine::text::format(UI_Defence_cpp::Str(DefenceTexts::OwnPoints), battle.defenceSelfPoint));
    }
    // The guild board keeps the order and ranks it arrived with. A personal board is sorted each
    // time, because switching between now and past changes both, and it must happen before the
    // rows read their ranks.
    if (!guild) SortPersonBoard(board, page == EDefencePage::RankPersonPast);

    // The rows of the previous board go first; otherwise switching boards would leave the old
    // copies among the new ones.
    clearBoardRankObj();
    engine::SceneObject* other = mBoardOtherRankObj.get();
    if (other) {
        const engine::Vec3 at = other->transform().localPosition();
        for (std::size_t k = 0; k < board.size(); ++k) {
            const TDefenceBoard& row = board[k];
            const bool own =
                guild ? row.id == GData::mSelfGuildData->guildID
                      : row.id >= 0 && static_cast<std::uint32_t>(row.id) == GData::mPlayerLoginInfo.playerID;
            // The player's own row uses its own template if the layout has one. Parent, scale and
            // position still come from the common sample, so it lines up with the rest.
            engine::SceneObject* tmpl = own && mBoardSelfRankObj ? mBoardSelfRankObj.get() : other;
            engine::SceneObject* obj = engine::scene::instantiate(*tmpl, other->parent(), false);
            obj->transform().setLocalScale(other->transform().localScale());
            // Rows go downwards in equal steps from the sample's place: row 0 lies exactly on it
            // and row 2 two steps below.
            obj->transform().setLocalPosition({at.x, at.y - static_cast<float>(k) * BOARD_RANK_OBJ_HIGH, at.z});
            const std::int32_t point = page == EDefencePage::RankPersonPast ? row.oldPoint : row.nowPoint;
            // The id is copied for the tap handler. A reference to the row would point at another
            // entry after the next sort, or at nothing once the list is replaced.
            const std::int32_t id = row.id;
            std::function<void()> click;
            if (guild)
                click = [id] { UI_Defence::showGuildInfo(id); };
            else
                click = [id] { UI_Defence::sendToAskMainTeamInfo(id); };
            setRankObj(obj, row.rank, row.name, point, std::move(click));
            // The templates were switched off when the screen loaded, so each finished copy is
            // switched on here.
            obj->setActive(true);
            mBoardRankObjList.push_back(obj);
        }
    }
    if (engine::ScrollBar* bar = mBoardScrollBar.get()) bar->setValue(0.0f);
}

void UI_Defence::openGuildBoard() { BoardFrame(EDefencePage::RankGuild); }
void UI_Defence::openPersonBoard() { BoardFrame(EDefencePage::RankPerson); }
void UI_Defence::openPersonPastBoard() { BoardFrame(EDefencePage::RankPersonPast); }

void UI_Defence::clearBoardRankObj() {
    // A reference may already be empty if its object went away by other means; such rows are
    // skipped, and the list is emptied in any case.
    for (const engine::Ref<engine::SceneObject>& row : mBoardRankObjList)
        if (engine::SceneObject* obj = row.get()) engine::scene::destroy(obj);
    mBoardRankObjList.clear();
}

// Switches between the current and the past personal board without a request, since each entry
// carries both points. mOpenPage is changed along with the drawing, or the next tap would not know
// which way to go.
void UI_Defence::ClickedBoardRankBtn(engine::SceneObject*) {
    if (mOpenPage == EDefencePage::RankPersonPast) {
        mOpenPage = EDefencePage::RankPerson;
        openPersonBoard();
    } else if (mOpenPage == EDefencePage::RankPerson) {
        mOpenPage = EDefencePage::RankPersonPast;
        openPersonPastBoard();
    }
}

// ---- rewards ----

std::vector<TCommRewardGrp> UI_Defence::BuildRewardGroups(std::uint16_t defenceID) {
    // One reward id is the key into all three reward tables, so an event without entries there
    // still gets its three groups, only with empty lists.
    const std::uint16_t r = GFunction::GetDefenceData(defenceID).rewardID;
    const TGuildBattleData& battle = GData::mGuildBattleData;
    TCommRewardGrp rank;
    rank.btnName = UI_Defence_cpp::Str(DefenceTexts::RankRewards);
    rank.infoText = engine::text::format(UI_Defence_cpp::Str(DefenceTexts::RankRewardInfo), battle.defenceRank);
    rank.rewardTitleFormat = UI_Defence_cpp::Str(DefenceTexts::RankRewardTitle);
    if (const auto it = GData::mDefenceGuildRankDic.find(r); it != GData::mDefenceGuildRankDic.end()) {
        const auto& list = it->second;
        // Each entry holds the last rank of its tier, and the first rank follows from the entry
        // before. Bounds of 1, 3 and 10 give 1 to 1, 2 to 3 and 4 to 10. The first tier uses its
        // own bound for both ends.
        for (std::size_t i = 0; i < list.size(); ++i)
            rank.rewardList.push_back(
                {list[i].commItem, i == 0 ? list[0].parms : list[i - 1].parms + 1, list[i].parms, false});
    }
    // Point rewards: the highest bound first.
    const auto points = [&](const auto& dic, std::int32_t btn, std::int32_t info, std::int32_t value,
                            std::int32_t title) {
        // Shared by the guild's and the player's point rewards, which differ only in table, texts
        // and current value. A point reward has a single bound, so the second number stays 0.
        TCommRewardGrp grp;
        grp.btnName = UI_Defence_cpp::Str(btn);
        grp.infoText = engine::text::format(UI_Defence_cpp::Str(info), value);
        grp.rewardTitleFormat = UI_Defence_cpp::Str(title);
        if (const auto it = dic.find(r); it != dic.end())
            for (auto e = it->second.rbegin(); e != it->second.rend(); ++e)
                grp.rewardList.push_back({e->commItem, e->parms, 0, false});
        return grp;
    };
    return {rank,
            points(GData::mDefenceGuildPointDic, DefenceTexts::PointRewards, DefenceTexts::PointRewardInfo,
                   battle.defenceGuidePoint, DefenceTexts::PointRewardTitle),
            points(GData::mDefenceSelfPointDic, DefenceTexts::OwnRewards, DefenceTexts::OwnRewardInfo,
                   battle.defenceSelfPoint, DefenceTexts::OwnRewardTitle)};
}

void UI_Defence::clickedRewardBtn(engine::SceneObject*) {
    // The groups are built at the tap and kept inside the opening function, so the page shows the
    // rank and points of that moment.
    std::vector<TCommRewardGrp> groups = BuildRewardGroups(GDefenceEvent::DefenceID());
    UI_MainBottom::Inst()->openLvAPage(
        EPage::PVP_CLASS_REWARD_LIST,
        [groups = std::move(groups)] { UI_CommonRewardList::Inst()->OpenCommonRewardList(0, groups); },
        [] {
            if (UI_CommonRewardList::IsExist()) UI_CommonRewardList::Inst()->CloseUI();
        },
        u"", true, 1, true, true);
}

// Makes these methods known by name for the AddBtnEvent calls in OnLoadComplete. A new button
// handler has to be added here as well.
ENGINE_METHODS(UI_Defence, clickBattle, clickedRankBtn, clickedPointBtn, clickedRewardBtn, clickedHelpBtn,
               ClickedBoardRankBtn)

void UI_Defence::OnRoleChange(const TRoleChange& change) {
    // Of all the player's changes only the action points concern this screen; the other fields are
    // ignored.
    if (change.field == ERoleField::DefenceAP) updateDefenceAP();
}
