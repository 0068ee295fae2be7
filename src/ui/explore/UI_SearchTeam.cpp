// The search-team screen's model: the working copy of the teams, the timers and preview lines, the course and
// reward texts, the requests (8,10) and the answers to its buttons. The panels, map list and report are drawn in
// UI_SearchTeam_View.cpp.

#include "ui/explore/UI_SearchTeam.h"

#include "app/GConst.h"
#include "data/GData.h"
#include "data/GTexts.h"
#include "data/GTimes.h"
#include "engine/text/Format.h"
#include "engine/time/FrameClock.h"
#include "engine/widgets/Label.h"
#include "packet/PacketData.h"
#include "rules/EProductType.h"
#include "rules/GFunction.h"
#include "rules/texts/StageTexts.h"
#include "ui/bag/UI_Bag2.h"
#include "ui/frame/EPage.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"

#include <cmath>
#include <memory>

namespace UI_SearchTeam_cpp {

// These three values share one request byte with the search length in hours, which SendSearch
// sends to start a search. A length must therefore never equal 0, 254 or 255.
constexpr std::uint8_t kStopAction = 0;
constexpr std::uint8_t kCollectAction = 254;
constexpr std::uint8_t kQuickAction = 255;
// Rewards of this kind are summed into mReportExp by GetRewardList and do not appear in the list
// it returns.
constexpr std::uint8_t kCharExpKind = 22;
// One event falls every half hour. PreviewText and GetSearchCourse write the same step as 1800
// seconds and 30 minutes, so a change has to reach them too.
constexpr double kStepSecs = 1800.0;
constexpr char16_t kDash[] = u"\u2014";

// Remaining seconds cut to whole seconds, as every count of steps and minutes reads them.
std::int64_t WholeSecs(double remaining) { return static_cast<std::int64_t>(std::trunc(remaining)); }

// Only the minute is padded: five past nine reads 9:05.
std::u16string ClockText(const engine::DateTime& at) {
    return engine::text::format(u"{0}:{1:D2}", at.hour(), at.minute());
}

// A member card index as the request carries it: bag order, index in the bag and the card's id.
void PushMember(PacketData& pd, std::int32_t c) {
    const TCharacterData card = GFunction::FindCharacterByIndex(c);
    // An index packs both parts as bag * 1000 + place: 1004 is place 4 in bag 1. An empty slot is
    // negative and sends zeros, so each member takes up the same three fields.
    pd.Push(static_cast<std::uint8_t>(c < 0 ? 0 : c / 1000));
    pd.Push(static_cast<std::uint8_t>(c < 0 ? 0 : c % 1000));
    pd.Push(static_cast<std::uint16_t>(c < 0 ? 0 : card.CardID));
}

// Returns null when the store has no events for the team. The pointer leads into the store's
// dictionary, so use it at once and do not keep it across a reply that may replace the events.
const std::vector<TSearchEvtData>* Events(std::uint8_t t) {
    const auto it = GData::mSearchTeamEvtDic.find(t);
    return it == GData::mSearchTeamEvtDic.end() ? nullptr : &it->second;
}

// The amount is read from itemPraAy[1], the same field that MergeReward adds up.
std::u16string RewardText(const TCommItemData& item) {
    return GFunction::GetCommItemName(item) + u" +" + engine::text::format(u"{0}", item.itemPraAy[1]);
}

// Merges item into list as the report lists rewards: kinds that stack by kind, or by kind and id, add up into the
// first entry that matches; anything else is an entry of its own.
void MergeReward(std::vector<TCommItemData>& list, const TCommItemData& item) {
    // Stacking by kind ignores the id in itemPraAy[0]; stacking by id needs both to match. Two
    // items of one such kind with amounts 2 and 3 become a single entry of 5.
    const bool byKind = GFunction::ChkCommItemKindStack(item.itemKind);
    const bool byId = GFunction::ChkCommItemIDStack(item.itemKind);
    if (byKind || byId)
        for (TCommItemData& held : list)
            if (held.itemKind == item.itemKind && (byKind || held.itemPraAy[0] == item.itemPraAy[0])) {
                held.itemPraAy[1] += item.itemPraAy[1];
                return;
            }
    list.push_back(item);
}

}  // namespace UI_SearchTeam_cpp

// ---- opening and per-frame work ----

void UI_SearchTeam::OpenSearchTeam() {
    // The working copies must be filled before the task that goes on to open the screen is
    // started.
    SetData();
    FrameTaskManager::StartFrameTaskEx(WaitPreLoadMap(), FrameTaskManager::FrameTaskResNotify(), this);
}

void UI_SearchTeam::SetData() {
    // The store's teams start as zero records until the login data fills them; the screen makes five empty ones.
    const TSearchTeam& first = GData::mSearchTeam[0];
    // Only team 0 is examined; if it is still all zeros, every team is taken to be uncreated.
    const bool neverCreated = first.mapId == 0 && !first.hasMember && first.startTimeStamp == 0 &&
                              first.charIdx == std::array<std::int32_t, 5>{};
    if (neverCreated)
        for (std::size_t t = 0; t < GData::mSearchTeam.size(); ++t) {
            // Zero would be wrong in both places: a member index of 0 names a card while negative
            // means an empty slot, and a clock of 0 means a finished search waiting to be
            // collected while -1 means idle.
            GData::mSearchTeam[t].charIdx.fill(-1);
            GData::mNowSearchTime[t] = -1;
        }
    // The screen edits clones, so a map chosen but not yet sent leaves the store untouched.
    for (std::size_t t = 0; t < mSearchTeamAy.size(); ++t) mSearchTeamAy[t] = GData::mSearchTeam[t].Clone();
}

// Advances the clock of each searching team, refreshes its preview line when a half-hour step is
// due, then updates the buttons of all teams.
void UI_SearchTeam::update() {
    if (!mIsLoadCompleted) return;
    const double dt = engine::clock().delta();
    bool anyStarted = false;
    for (std::uint8_t t = 0; t < kTeamCount; ++t) {
        if (!GFunction::ChkIsStartSearch(t)) continue;
        anyStarted = true;
        const double s = GFunction::UpdateSearchTime(t);
        // An over team reads -1 here and its zero below: showing both would flip its label and its duration list
        // every frame.
        if (s >= 0) mSearchList[t].SetSearchTime(s, nullptr);
        // A countdown to the next event. When it drops below zero the preview is rewritten and the
        // countdown is set again from the search clock, so frame-time errors do not add up from
        // step to step.
        if (mUpdateInfoTime[t] < 0) {
            UpdateSearchEvtInfo(t);
            mUpdateInfoTime[t] = CheckUpdateInfoTime(s, t);
        } else {
            mUpdateInfoTime[t] -= dt;
        }
        // Shows the stored clock of a team that is over, the zero that the test above held back.
        if (s <= 0) ResetTimeDisplay(t);
    }
    // The panel's title shows one team's clock: once a frame, after every clock has moved.
    if (anyStarted) UpdateInfoTime();
    // A separate loop, because idle teams are skipped above but their buttons need a state too.
    // Quick finish is enabled only while time remains.
    for (std::uint8_t t = 0; t < kTeamCount; ++t) {
        SearchBtnState(t);
        mSearchList[t].quickSearchBtn.SetBtnState(GData::mNowSearchTime[t] > 0);
    }
    UpdateRewardList();
}

// Seconds until the next half-hour step. With a 2-hour search and 5000 seconds left, 2200 have
// passed, or 1.22 steps; the missing 0.78 of a step is 1400 seconds. Exactly on a step the result
// is a full 1800.
double UI_SearchTeam::CheckUpdateInfoTime(double remaining, std::uint8_t t) const {
    const double hours = GFunction::GetSearchTime(mSearchTeamAy[t].statekind);
    const auto f = static_cast<float>((hours * 3600.0 - static_cast<double>(UI_SearchTeam_cpp::WholeSecs(remaining))) /
                                      UI_SearchTeam_cpp::kStepSecs);
    return (1.0 - (f - std::floor(f))) * UI_SearchTeam_cpp::kStepSecs;
}

// ---- texts ----

std::optional<std::u16string> UI_SearchTeam::PreviewText(std::uint8_t t) const {
    // Gives the newest line of the search course. A team that is not searching gets the no-search
    // text, as does any team while the store holds no events at all.
    if (!GFunction::ChkIsStartSearch(t) || GData::mSearchTeamEvtDic.empty())
        return GFunction::GetCommStr(StageTexts::NoSearch);
    const TSearchTeam& team = mSearchTeamAy[t];
    const double hours = GFunction::GetSearchTime(team.statekind);
    // Counts the half hours completed, rounded down: 7200 - 5000 = 2200 seconds gives n = 1, the
    // event dated 30 minutes after the start.
    const std::int64_t n =
        static_cast<std::int64_t>(hours * 3600.0 -
                                  static_cast<double>(UI_SearchTeam_cpp::WholeSecs(GData::mNowSearchTime[t]))) /
        1800;
    const engine::DateTime start = GFunction::UnixTimeToSystemDateTime(team.startTimeStamp);
    const std::vector<TSearchEvtData>* events = UI_SearchTeam_cpp::Events(t);
    // Before the first half hour is over, or when the team has no events, the line tells of the
    // departure to the map.
    if (n < 1 || !events || events->empty())
        return UI_SearchTeam_cpp::ClockText(start) + UI_SearchTeam_cpp::kDash +
               GFunction::GetFormatCommStr(StageTexts::SearchAt,
                                           GFunction::GetSearchMapName(GData::mSearchTeam[t].mapId));
    // More steps have passed than there are events. The empty result tells UpdateSearchEvtInfo to
    // leave the displayed line alone.
    if (events->size() < static_cast<std::size_t>(n)) return std::nullopt;
    // Event n sits at index n - 1; the test for n < 1 above keeps this index from going negative.
    const TSearchEvtData& e = (*events)[static_cast<std::size_t>(n - 1)];
    return UI_SearchTeam_cpp::ClockText(start.addMinutes(30.0 * static_cast<double>(n))) + UI_SearchTeam_cpp::kDash +
           GFunction::GetChanceEvtContent(e.evtStrId) + u" " + UI_SearchTeam_cpp::RewardText(e.commItem);
}

// The log line comes before the range check, so a bad team number can still be found in the log.
void UI_SearchTeam::UpdateSearchEvtInfo(std::uint8_t t) {
    Note("UpdateSearchEvtInfo", t);
    if (t >= kTeamCount) return;
    const std::optional<std::u16string> text = PreviewText(t);
    if (!text) return;
    TSearchInfo& info = mSearchList[t];
    info.ResetPreviewLabel();
    engine::Ref<UI_SearchTeam> self(this);
    // The callback holds a Ref and looks the screen up when it runs, since the text may finish
    // running later.
    info.SetPreviewSearchInfo(*text, [self, t] {
        if (UI_SearchTeam* s = self.get()) s->OnSearchInfoRunText(t);
    });
}

// Builds the whole course as text: a departure line, then one line per event with its time and
// coloured reward. The start comes from the caller, not from the team record.
std::u16string UI_SearchTeam::GetSearchCourse(std::uint8_t t, std::int32_t startTime, bool isShowAll) const {
    if (GData::mSearchTeamEvtDic.empty()) return GFunction::GetCommStr(StageTexts::NoSearch);
    const std::vector<TSearchEvtData>* found = UI_SearchTeam_cpp::Events(t);
    // A team without an entry is treated as having no events, leaving just the departure line.
    const std::vector<TSearchEvtData> events = found ? *found : std::vector<TSearchEvtData>{};
    std::size_t shown = events.size();
    if (!isShowAll) {
        const std::int64_t hours = mSearchList[t].SearchTime();
        // Minutes passed, from which the events to show follow. A 2-hour search with 5000 seconds
        // left gives 120 - 83 = 37 minutes and one event. Counting starts at minute 31, so at
        // minute 30 none is shown.
        const std::int64_t m = hours * 60 - UI_SearchTeam_cpp::WholeSecs(GData::mNowSearchTime[t]) / 60;
        shown = m >= 31 ? static_cast<std::size_t>(m / 30) : 0;
    }
    const engine::DateTime start = GFunction::UnixTimeToSystemDateTime(startTime);
    std::u16string text =
        UI_SearchTeam_cpp::ClockText(start) + UI_SearchTeam_cpp::kDash +
        GFunction::GetFormatCommStr(StageTexts::SearchAt, GFunction::GetSearchMapName(GData::mSearchTeam[t].mapId)) +
        u"\n";
    // The second bound matters when more half hours have passed than there are events.
    for (std::size_t k = 1; k <= shown && k <= events.size(); ++k) {
        const TSearchEvtData& e = events[k - 1];
        text += UI_SearchTeam_cpp::ClockText(start.addMinutes(30.0 * static_cast<double>(k))) +
                UI_SearchTeam_cpp::kDash + GFunction::GetChanceEvtContent(e.evtStrId) + u" [c][FFF799FF]" +
                UI_SearchTeam_cpp::RewardText(e.commItem) + u"[-][/c]\n";
    }
    return text;
}

// Besides returning the merged rewards, this recomputes mReportExp, which MemberLevelledUp reads.
// It has to run for the reported team before that question is asked.
std::vector<TCommItemData> UI_SearchTeam::GetRewardList(std::uint8_t t) {
    mReportExp = 0;
    std::vector<TCommItemData> list;
    if (const std::vector<TSearchEvtData>* events = UI_SearchTeam_cpp::Events(t))
        for (const TSearchEvtData& e : *events) {
            const TCommItemData item = e.commItem;
            if (item.itemKind == UI_SearchTeam_cpp::kCharExpKind) {
                mReportExp += item.itemPraAy[1];
                continue;
            }
            UI_SearchTeam_cpp::MergeReward(list, item);
        }
    return list;
}

// Unlike GetRewardList, this keeps experience among the rewards and leaves mReportExp alone, so it
// can be called without disturbing an open report.
std::u16string UI_SearchTeam::GetAllReward(std::uint8_t t) const {
    std::vector<TCommItemData> list;
    if (const std::vector<TSearchEvtData>* events = UI_SearchTeam_cpp::Events(t))
        for (const TSearchEvtData& e : *events) UI_SearchTeam_cpp::MergeReward(list, e.commItem);
    std::u16string text = u"[c][FFF799FF]";
    for (const TCommItemData& item : list) text += UI_SearchTeam_cpp::RewardText(item) + u"\n";
    return text;
}

// Compares the level and experience saved by CacheMemberLv with the report's experience. If the
// level needs 500 and the member had 450, a gain of 50 leaves 0 and counts as a level gained; a
// gain of 49 leaves 1 and does not.
bool UI_SearchTeam::MemberLevelledUp(std::size_t i) const {
    if (i >= mOldMemberLv.size()) return false;
    const TCacheLvExp& old = mOldMemberLv[i];
    const std::int64_t left =
        static_cast<std::int64_t>(GFunction::GetCharLevelExp(old.charLv)) - old.charExp - mReportExp;
    return left < 1;
}

// ---- from the handler ----
// Each names itself and its team in the log, so that a reply's refreshes can be followed.

void UI_SearchTeam::Note(const char* action, std::uint8_t t) const {
    engine::logf(engine::LogLevel::Info, typeName(), "{} {}", action, t);
}

// Replaces the whole working copy, so a map picked on the screen but not yet sent is lost for this
// team.
void UI_SearchTeam::UpdateTeam(std::uint8_t t) {
    Note("UpdateTeam", t);
    if (t < kTeamCount) mSearchTeamAy[t] = GData::mSearchTeam[t].Clone();
}

void UI_SearchTeam::UpdateSearchInfoTime(std::uint8_t t) {
    Note("UpdateSearchInfoTime", t);
    ResetTimeDisplay(t);
}

void UI_SearchTeam::ResetTimeDisplay(std::uint8_t t) {
    if (t >= kTeamCount) return;
    engine::Ref<UI_SearchTeam> self(this);
    // Unlike the per-frame call in update, this one also passes a callback that reports the
    // player's choice of duration.
    mSearchList[t].SetSearchTime(GData::mNowSearchTime[t], [self, t] {
        if (UI_SearchTeam* s = self.get()) s->OnSearchTimeSelect(t);
    });
}

// Saves the members' level and experience for the report. It must run before the search's
// experience is written to the cards, or MemberLevelledUp would count the gain twice.
void UI_SearchTeam::CacheMemberLv(std::uint8_t t) {
    Note("CacheMemberLv", t);
    if (t >= kTeamCount) return;
    for (std::size_t i = 0; i < mOldMemberLv.size(); ++i) {
        const TCharacterData member = GFunction::FindCharacterByIndex(mSearchTeamAy[t].charIdx[i]);
        mOldMemberLv[i] = {static_cast<std::uint8_t>(member.Level), static_cast<std::int32_t>(member.Exp)};
    }
}

void UI_SearchTeam::ReceiveTeamAnswer(const TSearchTeamAnswer& answer) {
    // The report comes first, while mSearchTeamAy has not yet been overwritten by the next line.
    // The copy must then precede the preview, because PreviewText takes the duration and start
    // time from it.
    if (answer.finished) RecieveSearchFinish(answer.team, answer.startTime);
    UpdateTeam(answer.team);
    UpdateSearchTeamUI(answer.team);
    UpdateSearchInfoTime(answer.team);
    UpdateSearchEvtInfo(answer.team);
}

// Records the report even when the screen is not loaded yet; only opening the panel requires a
// loaded screen and a valid team number.
void UI_SearchTeam::RecieveSearchFinish(std::uint8_t t, std::int32_t startTime) {
    mReportTeamIdx = t;
    mReportStartTime = startTime;
    ++mReportCount;
    engine::logf(engine::LogLevel::Info, typeName(), "report of team {}", t);
    if (IsLoaded() && t < kTeamCount) OpenSearchReport(t, startTime);
}

// ---- buttons ----

void UI_SearchTeam::B_ClickTeamSetting(std::int32_t t) {
    // Members cannot be changed while the team is out; the search target below keeps the same
    // rule.
    if (t < 0 || t >= kTeamCount || GFunction::ChkIsStartSearch(static_cast<std::uint8_t>(t))) return;
    UI_Bag2::Static_BagHighReset(E_BagKind::CharacterBag);
    // The bag gets a snapshot taken at the click, so it does not see later changes to the working
    // copy.
    const TSearchTeam team = mSearchTeamAy[static_cast<std::size_t>(t)];
    engine::Ref<UI_SearchTeam> self(this);
    UI_MainBottom::Inst()->openLvAPage(
        EPage::BAG_CHARACTER,
        [team, t, self] {
            UI_Bag2::Inst()->Value_SearchTeamBag(team, t, [self](std::int32_t idx) {
                if (UI_SearchTeam* s = self.get()) s->OnSearchTeamRecieveCallback(idx);
            });
        },
        [] { UI_Bag2::CloseAndDestroy(); }, u"", true, 1, true, true);
}

// Takes only the members from the store. Copying the whole record, as UpdateTeam does, would
// discard a map chosen here but not yet sent.
void UI_SearchTeam::OnSearchTeamRecieveCallback(std::int32_t t) {
    if (t < 0 || t >= kTeamCount) return;
    TSearchTeam& copy = mSearchTeamAy[static_cast<std::size_t>(t)];
    copy.charIdx = GData::mSearchTeam[static_cast<std::size_t>(t)].charIdx;
    copy.hasMember = true;
    Show(true);
}

void UI_SearchTeam::B_ClickSearchTarget(std::int32_t t) {
    if (t < 0 || t >= kTeamCount || GFunction::ChkIsStartSearch(static_cast<std::uint8_t>(t))) return;
    // Remembers which team the map list is for; B_ChooseMap reads it when a map is clicked.
    mNowSetTeamNum = t;
    OpenSearchTarget();
}

// Recovers the map's position in mSearchTeamDataList from the button's object name, which is
// MAP_NAME_STR followed by digits; a suffix of 12 means index 12.
void UI_SearchTeam::B_ChooseMap(engine::SceneObject* mapObj) {
    if (!mapObj) return;
    const std::string& name = mapObj->name();
    const std::string prefix(MAP_NAME_STR);
    std::size_t k = 0;
    bool ok = name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0;
    if (ok) {
        const std::string digits = name.substr(prefix.size());
        // The length limit and the digit test keep std::stoul from throwing. The name is longer
        // than the prefix, so there is at least one digit.
        ok = digits.size() <= 4 && digits.find_first_not_of("0123456789") == std::string::npos;
        if (ok) k = static_cast<std::size_t>(std::stoul(digits));
    }
    if (!ok || k >= GData::mSearchTeamDataList.size() || mNowSetTeamNum < 0 || mNowSetTeamNum >= kTeamCount) {
        engine::logf(engine::LogLevel::Warning, typeName(), "map button {} names no map; ignored", name);
        return;
    }
    const std::uint8_t mapId = GData::mSearchTeamDataList[k].mapId;
    const auto t = static_cast<std::size_t>(mNowSetTeamNum);
    mSearchList[t].searchTarget.SetTarget(GetSearchMap(mapId));
    // Changes the working copy only; the server learns of the map when SendSearch runs.
    mSearchTeamAy[t].mapId = mapId;
    if (engine::SceneObject* list = mMap.mSearchMap.get()) list->setActive(false);
}

// One button with three uses, chosen by the team's clock: start when it is negative, recall while
// it is above zero, collect at zero.
void UI_SearchTeam::B_ClickSearch(std::int32_t t) {
    if (t < 0 || t >= kTeamCount) return;
    const auto team = static_cast<std::uint8_t>(t);
    const std::u16string text =
        GFunction::ChkIsStartSearch(team)
            ? GFunction::GetCommStr(StageTexts::SearchStopAsk)
            : GFunction::GetFormatCommStr(StageTexts::SearchStartAsk, t + 1,
                                          GFunction::GetSearchMapName(mSearchTeamAy[team].mapId),
                                          int(mSearchList[team].SearchTime()));
    engine::Ref<UI_SearchTeam> self(this);
    // Shared by the confirmed and the direct path. SendSearch reads the clock again, so a search
    // that ends while the question is open is collected, not recalled.
    const auto send = [self, team](const std::vector<std::int32_t>&) {
        if (UI_SearchTeam* s = self.get()) {
            s->SearchBtnState(team);
            s->SendSearch(team, false);
        }
    };
    // Collecting costs the player nothing to confirm, so a finished search is sent without a
    // question.
    if (GData::mNowSearchTime[team] != 0) {
        UI_MsgBox::Inst()->ShowTwoBtnMsg(text, send, nullptr, true, {});
        return;
    }
    send({});
}

// One crystal for each 12 minutes begun, after cutting the time to whole minutes: 5000 seconds are
// 83 minutes, 6 full blocks and a rest of 11, so 7. Less than one minute comes to 0.
std::uint32_t UI_SearchTeam::QuickCost(double remaining) {
    if (remaining <= 0) return 0;
    const std::int64_t minutes = UI_SearchTeam_cpp::WholeSecs(remaining) / 60;
    return static_cast<std::uint32_t>(minutes / 12 + (minutes % 12 > 0 ? 1 : 0));
}

void UI_SearchTeam::B_ClickQuickSearch(std::int32_t t) {
    if (t < 0 || t >= kTeamCount) return;
    const auto team = static_cast<std::uint8_t>(t);
    // Nothing is left to shorten for an idle or finished team, so only the button's state is
    // checked again.
    if (GData::mNowSearchTime[team] <= 0) {
        ChkQuickSearchBtnState(team);
        return;
    }
    engine::Ref<UI_SearchTeam> self(this);
    UI_MsgBox::Inst()->ShowTwoBtnMsg(
        GFunction::GetFormatCommStr(StageTexts::SearchQuickAsk, QuickCost(GData::mNowSearchTime[team])),
        [self, team](const std::vector<std::int32_t>&) {
            // The time ran on while the question showed: the cost is what remains now.
            const double left = GData::mNowSearchTime[team];
            if (left <= 0) {
                UI_MsgBox::ShowOk(StageTexts::QuickSearchTooLate);
                return;
            }
            // Tested with the cost at the moment of consent. A question opened at 3660 seconds
            // quotes 6; answered at 3599 seconds, 59 minutes remain and the cost is 5.
            if (!GFunction::IsCrystalEnough(QuickCost(left), nullptr, nullptr, nullptr, EProductType::All, u"")) return;
            if (UI_SearchTeam* s = self.get()) s->SendSearch(team, true);
        },
        nullptr, true, {});
}

// Builds the request for all four actions: quick finish, recall, collect and start. The first is
// chosen by the flag, the others by the sign of the clock.
void UI_SearchTeam::SendSearch(std::int32_t t, bool isQuickFinish) {
    if (t < 0 || t >= kTeamCount) return;
    const auto team = static_cast<std::size_t>(t);
    const TSearchTeam& copy = mSearchTeamAy[team];
    const double left = GData::mNowSearchTime[team];
    std::uint8_t action = 0;
    if (isQuickFinish)
        action = UI_SearchTeam_cpp::kQuickAction;
    else if (left > 0)
        action = UI_SearchTeam_cpp::kStopAction;
    else if (left == 0)
        action = UI_SearchTeam_cpp::kCollectAction;
    else
        action = mSearchList[team].SearchTime();
    // True only for a start, the one action whose request also carries the members.
    const bool duration = !isQuickFinish && left < 0;
    auto request = std::make_shared<PacketData>();
    // Teams count from 1 in the request and from 0 in the arrays. Starting team 0 for 4 hours
    // sends 1, the map id, 4 and then the members; recalling it sends 1, the map id and 0.
    request->Push(static_cast<std::uint8_t>(t + 1));
    request->Push(copy.mapId);
    request->Push(action);
    if (duration)
        for (std::int32_t c : copy.charIdx) UI_SearchTeam_cpp::PushMember(*request, c);
    // The store keeps what the server confirmed: the reply writes it, so a refused start changes nothing.
    GFunction::SendAndWait(request, 8, 10, false, nullptr);
}

// Reads the clock's sign as SendSearch does, so the caption names the action that a click will
// send.
void UI_SearchTeam::SearchBtnState(std::uint8_t t) {
    const double left = GData::mNowSearchTime[t];
    const std::int32_t id = left < 0   ? StageTexts::SearchIdle
                            : left > 0 ? StageTexts::SearchRecall
                                       : StageTexts::SearchCollect;
    // Asked every frame, the caption changes only with the team's state: it is compared with the table's text in
    // place and copied only when it differs.
    TButton& button = mSearchList[t].searchBtn;
    const auto it = GData::mCommonStrDic.find(id);
    if (const engine::Label* label = button.mBtnLabel.get();
        label && it != GData::mCommonStrDic.end() && label->text() == it->second.textStr.view())
        return;
    button.SetBtnLabel(GFunction::GetCommStr(id));
}

void UI_SearchTeam::B_CloseInfomation(engine::SceneObject*) {
    // Cleared along with hiding the panel, so the screen no longer counts any information panel as
    // open.
    mInfoKind = EInfoKind::None;
    if (engine::SceneObject* panel = mInfo.mSearchInfomation.get()) panel->setActive(false);
}

void UI_SearchTeam::B_CloseReport(engine::SceneObject*) {
    if (engine::SceneObject* report = mReport.mSearchReport.get()) report->setActive(false);
}

void UI_SearchTeam::B_Reward(const TReward& reward) {
    constexpr std::uint8_t kCharacter = 5;
    constexpr std::uint8_t kLuckyBag = 8;
    constexpr std::uint8_t kLuckyChar = 19;
    const std::uint8_t kind = reward.itemData.itemKind;
    // These three kinds open no detail window; a click on them does nothing.
    if (kind == kCharacter || kind == kLuckyBag || kind == kLuckyChar) return;
    GFunction::OpenRewardDetail(reward.itemData, 499);
}
