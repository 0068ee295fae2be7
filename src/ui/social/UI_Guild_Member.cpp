// The guild screen's three lists on one panel: members, applicants and the member chooser of the job setting;
// their pooled rows, what a row shows, the battle team pop-up with its actions by job, and the job changes.

#include "ui/social/UI_Guild.h"

#include "app/SceneObjectUtil.h"
#include "data/GData.h"
#include "engine/scene/World.h"
#include "engine/text/Decimal.h"
#include "engine/text/Format.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "packet/PacketData.h"
#include "res/GTextureSys.h"
#include "rules/GFunction.h"
#include "rules/texts/CommonTexts.h"
#include "rules/texts/FriendTexts.h"
#include "rules/texts/GuildTexts.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/kit/WidgetFind.h"
#include "ui/kit/WidgetSet.h"
#include "ui/versus/UI_TeamInfo.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string_view>
#include <utility>

namespace UI_Guild_Member_cpp {

// Local y of record 0 in the list; record i sits BOX_SPACING times i below it. SetList and
// ListOnDragEvent both place rows from this value, so the two have to stay in step.
constexpr float BOX_INIT_POS_Y = 455.0f;
// Number of members of rank 2 from which the chooser for rank 2 masks the rows of rank 0.
constexpr std::uint8_t SUB_MASTER_LIMIT = 4;

using EShowPage = UI_Guild::EShowPage;

// A row's texts are put together in one kept buffer and copied into their labels' own storage: a drag through the
// list refills a row for every row it passes, and texts built anew each time would cost the heap on every one.
std::u16string& Scratch() {
    // One buffer serves all callers, so each text has to reach its label before the next one is
    // put together. A reference kept across another call would read the later text.
    static std::u16string text;
    return text;
}

// A common text as the table holds it, without a copy; a missing one is reported as GetCommStr reports it.
std::u16string_view CommonText(std::int32_t id) {
    // The view points into the table's own string, so it is meant for copying at once and not for
    // keeping.
    const auto it = GData::mCommonStrDic.find(id);
    if (it != GData::mCommonStrDic.end()) return it->second.textStr.view();
    // Called only for its report of the missing id; the result is dropped and the caller goes on
    // with an empty text.
    GFunction::GetCommStr(id);
    return {};
}

// The text `textId` followed by the number.
void SetNumberText(const engine::Ref<engine::Label>& label, std::int32_t textId, std::int64_t n) {
    std::u16string& text = Scratch();
    text.assign(CommonText(textId));
    engine::text::appendDecimal(text, n);
    kit::AssignText(label, text);
}

// Whole days, hours and minutes of the time passed, each cut toward zero, written into out.
void WriteLastOnline(std::u16string& out, std::uint32_t lastOnline, double nowUnix) {
    // Only the largest unit that fits is shown. With 93784 seconds passed, days is 1, hours 2 and
    // minutes 3, and the text is 1 followed by the DaysAgo text.
    const auto elapsed = static_cast<std::int64_t>(std::trunc(nowUnix - static_cast<double>(lastOnline)));
    const std::int64_t days = elapsed / 86400;
    const std::int64_t hours = elapsed / 3600 % 24;
    const std::int64_t minutes = elapsed / 60 % 60;
    out.clear();
    // From 31 days on the text carries no number at all, so this case leaves before the count is
    // appended.
    if (days >= 31) {
        out.assign(CommonText(FriendTexts::LongAgo));
        return;
    }
    // Less than a minute counts as 1 minute. A lastOnline ahead of the clock gives a negative
    // time, which fails both tests above and ends among the minutes: 300 seconds ahead gives -5,
    // shown as 5.
    const auto [count, unit] = days >= 1 ? std::pair{days, FriendTexts::DaysAgo}
                               : hours >= 1
                                   ? std::pair{hours, FriendTexts::HoursAgo}
                                   : std::pair{std::max<std::int64_t>(std::llabs(minutes), 1), FriendTexts::MinutesAgo};
    engine::text::appendDecimal(out, count);
    out.append(CommonText(unit));
}

// For requests whose whole content is one player id; main and sub pick the message. Requests that
// carry more, such as the job change in B_GuildBox, build their own packet.
void SendPlayer(std::uint8_t main, std::uint8_t sub, std::uint32_t playerId) {
    auto request = std::make_shared<PacketData>();
    request->Push(playerId);
    GFunction::SendAndWait(request, main, sub, false);
}

}  // namespace UI_Guild_Member_cpp

// ---- rows ----

UI_Guild::TGuildMember::TGuildMember(engine::SceneObject* aRow) : guildMemberObj(aRow) {
    // The widgets are looked up by name once, when the row is made, so a refill during a drag only
    // writes to references already held.
    memberMask = FindUnder(aRow, "memberMask");
    rarityS = FindUnder<engine::Sprite>(aRow, "RaritySprite");
    professionS = FindUnder<engine::Sprite>(aRow, "Profession");
    cardLvL = FindUnder<engine::Label>(aRow, "L_CardLv");
    cardPic = FindUnder<engine::TextureWidget>(aRow, "MainPicture");
    memberRank = FindUnder<engine::Label>(aRow, "Class");
    memberPoint = FindUnder<engine::Label>(aRow, "Point");
    memberName = FindUnder<engine::Label>(aRow, "L_Name");
    memberLv = FindUnder<engine::Label>(aRow, "L_Lv");
    memberLastOnline = FindUnder<engine::Label>(aRow, "L_LastOnline");
}

// Builds the text in a string of its own, so the caller may keep it; the rows use the shared
// buffer instead.
std::u16string UI_Guild::LastOnlineText(std::uint32_t lastOnline, double nowUnix) {
    std::u16string text;
    UI_Guild_Member_cpp::WriteLastOnline(text, lastOnline, nowUnix);
    return text;
}

// Fills a row completely from one record. The same row object shows different records while the
// list moves, so a field left unwritten here would keep the value of the record before it.
void UI_Guild::TGuildMember::SetMemberData(const TGuildMemberData& memberData, EShowPage nowPage) {
    // B_GuildBox finds the tapped record through this id, so it has to change together with the
    // texts.
    playerId = memberData.playerId;
    kit::AssignText(memberName, memberData.playerName);
    UI_Guild_Member_cpp::SetNumberText(memberLv, CommonTexts::Level, memberData.playerLv);
    // The time goes into the shared buffer and must be copied into its label before the next
    // SetNumberText call overwrites it.
    UI_Guild_Member_cpp::WriteLastOnline(UI_Guild_Member_cpp::Scratch(), memberData.lastOnline,
                                         GFunction::GetUtcNowTimeUnix());
    kit::AssignText(memberLastOnline, UI_Guild_Member_cpp::Scratch());
    // Points and rank are blanked for applicants, otherwise the labels would show whatever text
    // the sample row carries.
    if (nowPage == EShowPage::APPLYLIST) {
        kit::AssignText(memberPoint, u"");
        kit::AssignText(memberRank, u"");
    } else {
        UI_Guild_Member_cpp::SetNumberText(memberPoint, GuildTexts::PointsHead, memberData.guildPoint);
        // Ranks 0 to 2 index JobNames; a higher value gives an empty text instead of reading the
        // table with an unchecked index.
        kit::AssignText(memberRank, memberData.guildRank < 3
                                        ? UI_Guild_Member_cpp::CommonText(GuildTexts::JobNames[memberData.guildRank])
                                        : std::u16string_view());
    }
    UI_Guild_Member_cpp::SetNumberText(cardLvL, CommonTexts::Level, memberData.leaderLv);
    if (engine::Sprite* s = rarityS.get()) s->setSpriteName(GFunction::GetCharacterRarityPic(memberData.leaderId));
    if (engine::Sprite* s = professionS.get())
        s->setSpriteName(GFunction::GetCharacterProfessionPic(memberData.leaderId));
    if (engine::TextureWidget* t = cardPic.get()) GTextureSys::SetCharHeadTexEX(t, memberData.leaderId);
}

// ---- the list ----

int UI_Guild::GetMemberRankCount(std::uint8_t sRank) const {
    // Counts over the guild's whole member table, not the list on show, so the result does not
    // depend on how SetList filtered the page.
    int n = 0;
    for (const auto& [id, member] : GData::mGuildMemberDataList)
        if (member && member->guildRank == sRank) ++n;
    return n;
}

// Rebuilds the list from nothing for the current page: old rows are destroyed, the records are
// gathered, and then at most SHOW_BOX_COUNT rows are made and filled. Any scroll position is lost,
// and mShowPage and mJobs.mSetRank must already be set.
void UI_Guild::SetList() {
    for (TGuildMember& row : mMembers.mGuildMemberObjList)
        if (engine::SceneObject* obj = row.guildMemberObj.get()) engine::scene::destroy(obj);
    mMembers.mGuildMemberObjList.clear();
    mMembers.mGuildMemberList.clear();
    mMembers.mGuildMemberIdx = 0;
    engine::Panel* panel = mMembers.mListPanel.get();
    if (panel) {
        // Position and clip offset go back together with mGuildMemberIdx. ListOnDragEvent derives
        // the first record from the clip offset, so an old offset would disagree with rows that
        // start at record 0.
        panel->object().transform().setLocalPosition({0.0f, 0.0f, 0.0f});
        panel->setClipOffset({0.0f, 0.0f});
    }
    const std::uint32_t self = GData::mPlayerLoginInfo.playerID;
    switch (mShowPage) {
        case EShowPage::APPLYLIST:
            // Empty entries are left out here and on the other pages, which is why the rows can
            // dereference the list's records without a test.
            for (const auto& [id, member] : GData::mGuildApplyMemberDataList)
                if (member) mMembers.mGuildMemberList.push_back(member);
            kit::SetText(mMembers.mGuildMemberListCountL, engine::text::toString(mMembers.mGuildMemberList.size()) +
                                                              u"/" + engine::text::toString(GUILD_LIST_MAX_COUNT));
            // Building the applicant list counts as having seen it, so the mark for new
            // applications is cleared here.
            GData::mIsNewApply = false;
            break;
        case EShowPage::MEMBERLIST:
            for (const auto& [id, member] : GData::mGuildMemberDataList)
                if (member) mMembers.mGuildMemberList.push_back(member);
            kit::SetText(
                mMembers.mGuildMemberListCountL,
                engine::text::toString(mMembers.mGuildMemberList.size()) + u"/" +
                    engine::text::toString(GData::mSelfGuildData ? GData::mSelfGuildData->guildMemberMaxCount : 0));
            break;
        case EShowPage::SETJOB_LIST:
            for (const auto& [id, member] : GData::mGuildMemberDataList) {
                // The player's own record is kept out of the chooser, so nobody can pick
                // themselves for a job change.
                if (!member || id == self) continue;
                // For job 2 the chooser holds everyone else except rank 1, so holders can be
                // dismissed and plain members appointed. For job 1 it holds only members of rank
                // 2.
                if ((mJobs.mSetRank == 2 && member->guildRank != 1) || (mJobs.mSetRank == 1 && member->guildRank == 2))
                    mMembers.mGuildMemberList.push_back(member);
            }
            kit::SetText(mMembers.mGuildMemberListCountL, u"");
            break;
        default: break;
    }
    const int n = static_cast<int>(mMembers.mGuildMemberList.size());
    const int rows = std::min(n, SHOW_BOX_COUNT);
    mMembers.mGuildMemberCount = n >= SHOW_BOX_COUNT ? n - SHOW_BOX_COUNT : n;
    // Once the list fills the pool, this object sits where record n would be, one spacing below
    // the last record. A shorter list leaves it at the height of record 0.
    if (engine::SceneObject* bottom = mMembers.mBottomObj.get())
        bottom->transform().setLocalPosition(
            {0.0f,
             n >= SHOW_BOX_COUNT ? UI_Guild_Member_cpp::BOX_INIT_POS_Y - BOX_SPACING * static_cast<float>(n)
                                 : UI_Guild_Member_cpp::BOX_INIT_POS_Y,
             0.0f});
    engine::SceneObject* sample = mMembers.mGuildmemberSample.get();
    // Without the panel or the sample no rows are made, yet the records and the count label are
    // already up to date.
    if (!panel || !sample) return;
    for (int i = 0; i < rows; ++i) {
        engine::SceneObject* row = engine::scene::instantiate(*sample, &panel->object());
        // The name is the index of the record the row shows. ListOnDragEvent compares it to tell
        // whether a row needs new content, so a row must not be renamed without being refilled.
        row->setName(std::to_string(i));
        row->transform().setLocalPosition(
            {0.0f, UI_Guild_Member_cpp::BOX_INIT_POS_Y - BOX_SPACING * static_cast<float>(i), 0.0f});
        row->setActive(true);
        BindClick(row, &UI_Guild::B_GuildBox);
        BindDrag(row, &UI_Guild::ListOnDragEvent);
        mMembers.mGuildMemberObjList.emplace_back(row);
    }
    // With four members of rank 2 no further one can be appointed: rows of rank 0 get the mask,
    // and B_GuildBox ignores a tap on a masked row. Rows of rank 2 stay open so that one can be
    // dismissed.
    const bool maskPlain = mShowPage == EShowPage::SETJOB_LIST && mJobs.mSetRank == 2 &&
                           GetMemberRankCount(2) >= static_cast<int>(UI_Guild_Member_cpp::SUB_MASTER_LIMIT);
    for (int i = 0; i < rows; ++i) {
        TGuildMember& row = mMembers.mGuildMemberObjList[static_cast<std::size_t>(i)];
        const TGuildMemberData& member = *mMembers.mGuildMemberList[static_cast<std::size_t>(i)];
        row.SetMemberData(member, mShowPage);
        SceneObjectUtil::SetGobjActive(row.memberMask, maskPlain && member.guildRank == 0);
    }
}

// Index of the record in the top row for a scroll distance. With a pitch of 100, an offset of 250
// gives 2 and an offset of -30 gives floor -1, clamped to 0. The upper limit count -
// SHOW_BOX_COUNT keeps the last row on a real record.
int UI_Guild::FirstRecordAt(float offset, float pitch, int count) {
    // A list that fits into the pool never scrolls its records, and a pitch of zero or less would
    // make the division meaningless.
    if (count <= SHOW_BOX_COUNT || pitch <= 0.0f) return 0;
    const float steps = std::floor(offset / pitch);
    return std::clamp(static_cast<int>(std::max(steps, -1.0f)), 0, count - SHOW_BOX_COUNT);
}

void UI_Guild::ListOnDragEvent(engine::SceneObject*, engine::Vec2) {
    engine::Panel* panel = mMembers.mListPanel.get();
    const int count = static_cast<int>(mMembers.mGuildMemberList.size());
    // The loop below indexes a full pool by remainder, so it must not run with fewer than
    // SHOW_BOX_COUNT rows.
    if (!panel || count <= SHOW_BOX_COUNT || mMembers.mGuildMemberObjList.size() < SHOW_BOX_COUNT) return;
    // The rows follow the clip offset, so a long drag or a list still coasting lands on the right entries.
    const int first = FirstRecordAt(-panel->clipOffset().y, mMembers.mMoveSpacing, count);
    if (first == mMembers.mGuildMemberIdx) return;
    mMembers.mGuildMemberIdx = first;
    const bool maskPlain = mShowPage == EShowPage::SETJOB_LIST && mJobs.mSetRank == 2 &&
                           GetMemberRankCount(2) >= static_cast<int>(UI_Guild_Member_cpp::SUB_MASTER_LIMIT);
    for (int r = first; r < first + SHOW_BOX_COUNT; ++r) {
        // Record r always uses pool row r % SHOW_BOX_COUNT. If the pool held 6 rows, moving from
        // first 0 to first 1 would need records 1 to 6: record 6 takes over row 0, and rows 1 to 5
        // keep theirs.
        TGuildMember& row = mMembers.mGuildMemberObjList[static_cast<std::size_t>(r % SHOW_BOX_COUNT)];
        engine::SceneObject* obj = row.guildMemberObj.get();
        if (!obj) continue;
        const TGuildMemberData& member = *mMembers.mGuildMemberList[static_cast<std::size_t>(r)];
        obj->transform().setLocalPosition(
            {0.0f, UI_Guild_Member_cpp::BOX_INIT_POS_Y - BOX_SPACING * static_cast<float>(r), 0.0f});
        const std::string name = std::to_string(r);
        // A row whose name already matches shows the right record, so texts and textures are
        // written only for rows that changed hands.
        if (obj->name() == name) continue;
        obj->setName(name);
        row.SetMemberData(member, mShowPage);
        SceneObjectUtil::SetGobjActive(row.memberMask, maskPlain && member.guildRank == 0);
    }
}

void UI_Guild::B_GuildBox(engine::SceneObject* aObj) {
    if (!aObj) return;
    // The row is matched by its object and the record by player id, not by position, because a
    // pool row stands for different records as the list moves.
    const auto row = std::find_if(mMembers.mGuildMemberObjList.begin(), mMembers.mGuildMemberObjList.end(),
                                  [aObj](const TGuildMember& m) { return m.guildMemberObj.get() == aObj; });
    if (row == mMembers.mGuildMemberObjList.end()) return;
    if (row->memberMask && row->memberMask->activeSelf()) return;
    const auto entry = std::find_if(mMembers.mGuildMemberList.begin(), mMembers.mGuildMemberList.end(),
                                    [id = row->playerId](const auto& m) { return m && m->playerId == id; });
    if (entry == mMembers.mGuildMemberList.end()) return;
    const TGuildMemberData member = **entry;
    mMembers.mChosenPlayerId = member.playerId;
    // The player's own team is held locally, so it needs neither the cache nor a request.
    if (member.playerId == GData::mPlayerLoginInfo.playerID) return OpenTeamInfo(member.playerId);
    if (mShowPage == EShowPage::SETJOB_LIST) {
        // The job sent depends on the chooser and the member's present rank. With mSetRank 2, a
        // member of rank 0 is appointed and gets 2, while one of rank 2 is dismissed and gets 0.
        // With mSetRank 1 the new job is 1.
        std::int32_t text = GuildTexts::AppointAsk;
        std::uint8_t newJob = 2;
        if (mJobs.mSetRank == 1) {
            text = GuildTexts::HandOverAsk;
            newJob = 1;
        } else if (member.guildRank == 2) {
            text = GuildTexts::DismissAsk;
            newJob = 0;
        }
        const std::uint32_t id = member.playerId;
        UI_MsgBox::Inst()->ShowTwoBtnMsg(GFunction::GetFormatCommStr(text, member.playerName),
                                         [id, newJob](const std::vector<std::int32_t>&) {
                                             // Runs only after the player confirms, so it holds id
                                             // and job by value; this call has long returned by
                                             // then. The id is pushed before the job.
                                             auto request = std::make_shared<PacketData>();
                                             request->Push(id);
                                             request->Push(newJob);
                                             GFunction::SendAndWait(request, 18, 41, false);
                                         },
                                         nullptr, true, {});
        return;
    }
    if (mShowPage != EShowPage::MEMBERLIST && mShowPage != EShowPage::APPLYLIST) return;
    // Each page has its own store of teams. A team already stored opens at once; otherwise it is
    // requested, and this call opens nothing.
    const auto& cache = mShowPage == EShowPage::MEMBERLIST ? mMembers.mMemberTeamDic : mMembers.mApplyTeamDic;
    if (cache.contains(member.playerId)) return OpenTeamInfo(member.playerId);
    UI_Guild_Member_cpp::SendPlayer(15, 26, member.playerId);
}

void UI_Guild::B_Master(engine::SceneObject*) {
    // Set before the page changes, because SetList reads it to choose the candidates and the mask.
    mJobs.mSetRank = 1;
    ShowUI(EShowPage::SETJOB_LIST);
}

void UI_Guild::B_SubMaster(engine::SceneObject*) {
    mJobs.mSetRank = 2;
    ShowUI(EShowPage::SETJOB_LIST);
}

// ---- the battle team pop-up ----

void UI_Guild::OpenTeamInfo(std::uint32_t playerId) {
    const std::uint32_t self = GData::mPlayerLoginInfo.playerID;
    // The own team comes from the local team data, and both buttons get no action, so the player
    // cannot expel or befriend themselves.
    if (mShowPage == EShowPage::MEMBERLIST && playerId == self) {
        const std::uint8_t t = GData::mRoleData.BattleMainTeam;
        // The team number is checked before it is used as an index; out of range it is logged and
        // no pop-up opens.
        if (t >= GData::BattleTeam.size()) {
            engine::logf(engine::LogLevel::Error, "UI_Guild", "main team {} is out of range", t);
            return;
        }
        UI_TeamInfo* info = UI_TeamInfo::Inst();
        info->SetData(GData::BattleTeam[t].friendIdx, GData::BattleTeam[t].leaderIdx, GFunction::GetTeamInfoList(t));
        info->ShowPlayerTeamInfo(GFunction::GetGuildMemberData(playerId).playerName, false,
                                 GFunction::GetCommStr(GuildTexts::Expel), nullptr, false,
                                 GFunction::GetCommStr(GuildTexts::AddFriend), nullptr);
        return;
    }
    const auto slots = mMembers.mTeamSlotDic.find(playerId);
    // 255 stands in for both slots when none are stored for this player.
    const std::uint8_t friendIdx = slots != mMembers.mTeamSlotDic.end() ? slots->second.first : 255;
    const std::uint8_t leaderIdx = slots != mMembers.mTeamSlotDic.end() ? slots->second.second : 255;
    if (mShowPage == EShowPage::MEMBERLIST) {
        const auto team = mMembers.mMemberTeamDic.find(playerId);
        if (team == mMembers.mMemberTeamDic.end()) return;
        const TGuildMemberData member = GFunction::GetGuildMemberData(playerId);
        const std::uint8_t other = member.guildRank;
        // Rank 1 may expel anyone not of rank 1, and rank 2 only members of rank 0. Otherwise
        // expel stays empty and the pop-up receives no action for that button.
        const bool mayExpel = (mSelfRank == 1 && other != 1) || (mSelfRank == 2 && other == 0);
        UI_TeamInfo::mBtnClickEvent expel;
        if (mayExpel)
            expel = [playerId, name = member.playerName](const std::vector<std::int32_t>&) {
                // Expelling asks once more and sends its request only on the confirmation; the
                // friend request below goes out directly.
                UI_MsgBox::Inst()->ShowTwoBtnMsg(
                    GFunction::GetFormatCommStr(GuildTexts::ExpelAsk, name),
                    [playerId](const std::vector<std::int32_t>&) { UI_Guild_Member_cpp::SendPlayer(18, 40, playerId); },
                    nullptr, true, {});
            };
        UI_TeamInfo* info = UI_TeamInfo::Inst();
        info->SetData(friendIdx, leaderIdx, team->second);
        info->ShowPlayerTeamInfo(
            member.playerName, false, GFunction::GetCommStr(GuildTexts::Expel), std::move(expel), false,
            GFunction::GetCommStr(GuildTexts::AddFriend),
            [playerId](const std::vector<std::int32_t>&) { UI_Guild_Member_cpp::SendPlayer(15, 3, playerId); });
        return;
    }
    if (mShowPage == EShowPage::APPLYLIST) {
        const auto team = mMembers.mApplyTeamDic.find(playerId);
        if (team == mMembers.mApplyTeamDic.end()) return;
        UI_TeamInfo* info = UI_TeamInfo::Inst();
        info->SetData(friendIdx, leaderIdx, team->second);
        info->ShowPlayerTeamInfo(
            GFunction::GetGuildApplyMemberData(playerId).playerName, true,
            GFunction::GetCommStr(FriendTexts::RefuseBtn),
            [playerId](const std::vector<std::int32_t>&) {
                // The callback may run after the guild screen is gone, and refusing needs the
                // screen to update its list, so it first checks that the screen exists.
                if (IsExist()) Inst()->RefuseApplicant(playerId);
            },
            false, GFunction::GetCommStr(GuildTexts::Accept),
            [playerId](const std::vector<std::int32_t>&) { UI_Guild_Member_cpp::SendPlayer(18, 37, playerId); });
    }
}

void UI_Guild::RefuseApplicant(std::uint32_t playerId) {
    // The server does not answer a refusal; the applicant leaves the list at once.
    PacketData request;
    request.Push(playerId);
    request.SendMsg(18, 38, false);
    // The applicant has to be out of the table before AfterApplicantLeft, which decides from that
    // table whether to rebuild the list or leave the page.
    GData::mGuildApplyMemberDataList.erase(playerId);
    if (UI_TeamInfo::IsExist()) UI_TeamInfo::Inst()->CloseTeamInfo();
    AfterApplicantLeft();
}

void UI_Guild::AfterApplicantLeft() {
    // An empty applicant list is not shown; the screen goes back instead. With applicants left,
    // SetList rebuilds the rows from the top.
    if (GData::mGuildApplyMemberDataList.empty())
        BackUI();
    else
        SetList();
}
