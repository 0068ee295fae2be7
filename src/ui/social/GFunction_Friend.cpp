// Public player ids, friend slots, the friend, request and partner lists, the player name cache and the throttles
// of the friend screens' fetches.

#include "data/GData.h"
#include "data/GTimes.h"
#include "engine/tasks/Wait.h"
#include "engine/text/Format.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/social/UI_Friend.h"
#include "ui/social/UI_FriendList.h"

#include <algorithm>
#include <memory>

namespace {

// Two digits of server group followed by seven of player id. GetLongId pads to this length and
// GetShortId accepts no other once the commas are out.
constexpr std::size_t kLongIdLength = 9;
// A partner list older than this is fetched again.
constexpr double kPartnerListLifeSeconds = 60.0;
constexpr float kCheckListSpacingSeconds = 5.0f;

TFriendData NoFriend() {
    TFriendData none;
    none.friendType = 0;
    none.isGetFriendPoint = 0;
    return none;
}

// The whole list is walked, so of several entries with one id the last wins. The pointer leads
// into the list and holds only until that list changes.
const TFriendData* LastWithId(const std::vector<TFriendData>& list, std::uint32_t friendId) {
    const TFriendData* found = nullptr;
    for (const TFriendData& f : list)
        if (f.friendId == friendId) found = &f;
    return found;
}

// Callers get their own copy, which outlives a refetch of the list. An unknown id gives an entry
// with friendType 0 instead of an error.
TFriendData CopyOrNone(const TFriendData* found) { return found ? *found : NoFriend(); }

// Holds the flag down for five seconds. The last line is what raises it again here, so a task
// stopped during the wait leaves it false.
FrameTask CheckListSpacing() {
    UI_Friend::mIsNeedGetFriendChkList = false;
    // A throttle of the player's requests: real seconds, so that a paused battle or time scale 0 cannot hold the
    // list back for ever.
    co_yield engine::realSeconds(kCheckListSpacingSeconds);
    UI_Friend::mIsNeedGetFriendChkList = true;
}

}  // namespace

std::u16string GFunction::GetLongId() {
    return GetLongId(GData::mPlayerLoginInfo.playerID, GData::mPlayerLoginInfo.serverGroupID);
}

// Group 3 and player 12345 give "03" and "12345", seven characters, so two zeros go between them:
// 030012345. A player id above seven digits gets no zeros and is not cut, which makes the text
// longer than nine.
std::u16string GFunction::GetLongId(std::uint32_t playerId, std::uint32_t gsgroupId) {
    const std::u16string group =
        gsgroupId <= 9 ? engine::text::format(u"0{0}", gsgroupId) : engine::text::format(u"{0}", gsgroupId);
    const std::u16string player = engine::text::format(u"{0}", playerId);
    const std::size_t used = group.size() + player.size();
    const std::size_t zeros = used < kLongIdLength ? kLongIdLength - used : 0;
    return group + std::u16string(zeros, u'0') + player;
}

// The way back from GetLongId, with or without the commas of SwitchLongIdFormat; 0 means the text
// is no long id.
std::uint32_t GFunction::GetShortId(std::u16string_view idStr) {
    std::u16string text(idStr);
    // Commas are taken out only of a text above nine characters: 030,012,345 has eleven and
    // shrinks to nine. A nine-character text with a comma in it fails the digit test below.
    if (text.size() > kLongIdLength) std::erase(text, u',');
    if (text.size() != kLongIdLength) return 0;
    if (!std::all_of(text.begin(), text.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; })) return 0;
    std::uint32_t id = 0;
    // Starts behind the two group digits, so 030012345 gives 12345. Seven digits reach 9999999 at
    // most, which cannot overflow the id.
    for (std::size_t i = 2; i < text.size(); ++i) id = id * 10 + static_cast<std::uint32_t>(text[i] - u'0');
    return id;
}

std::u16string GFunction::SwitchLongIdFormat(std::u16string_view idStr) {
    std::u16string text(idStr);
    if (text.size() >= 3) text.insert(3, u",");
    // This position already counts the first comma: 030012345 becomes 030,012345 and then
    // 030,012,345.
    if (text.size() >= 7) text.insert(7, u",");
    return text;
}

std::int32_t GFunction::GetFriendMaxCountForLevel(std::int32_t Level) {
    return GetPlayerUpperLimitData(Level).friendMax + 5 * GData::mRoleData.mFriendExpandCount;
}

// A count of 0 means "not given", and the limit is then worked out from the player's own level and
// expansions.
std::int32_t GFunction::GetFriendMaxCount(std::int32_t fCount) {
    return fCount != 0 ? fCount : GetFriendMaxCountForLevel(GData::mRoleData.roleLV);
}

bool GFunction::ChkIsFriend(std::uint32_t friendId) { return LastWithId(GData::mFriendDataList, friendId) != nullptr; }

TFriendData GFunction::GetFriendDataFromId(std::uint32_t friendId) {
    return CopyOrNone(LastWithId(GData::mFriendDataList, friendId));
}

TFriendData GFunction::GetChkFriendDataFromId(std::uint32_t friendId) {
    return CopyOrNone(LastWithId(GData::mChkFriendDataList, friendId));
}

TFriendData GFunction::GetParnterDataFromId(std::uint32_t friendId) {
    return CopyOrNone(LastWithId(GData::mParnterDataList, friendId));
}

std::u16string GFunction::GetFriendName(std::uint32_t friendId) {
    const TFriendData* found = LastWithId(GData::mFriendDataList, friendId);
    if (!found) found = LastWithId(GData::mParnterDataList, friendId);
    return found ? found->friendName : std::u16string();
}

// Names are escaped on the way in and a newer name replaces the older one. Id 0 is no player: chat
// records use it for lines without a speaker id.
void GFunction::SetPlayerNameToCache(std::uint32_t playerID, std::u16string_view playerName) {
    if (playerID == 0) return;
    GData::mPlayerNameCacheDic.insert_or_assign(playerID, EscapeMarkup(playerName));
}

bool GFunction::ChkIsNeedGetPartnerList() {
    if (GData::mStaticChkPantnerTicks <= 0) return true;
    if (GTimes::SecondsSinceRealTicks(GData::mStaticChkPantnerTicks) > kPartnerListLifeSeconds) {
        // Dropping the stamp keeps the answer at true on later calls, until StampPartnerList sets
        // a new one. At exactly 60 seconds the list still counts as fresh.
        GData::mStaticChkPantnerTicks = -1;
        return true;
    }
    return false;
}

// Real running time, like every other throttle: a changed device clock neither blocks nor hurries the fetch. A stamp
// taken in the first tick of the run would read as "none"; it is moved on by one tick.
void GFunction::StampPartnerList() {
    GData::mStaticChkPantnerTicks = std::max<std::int64_t>(GTimes::GetRealTimeTicks(), 1);
}

void GFunction::GetParnterList() {
    SendAndWait(std::make_shared<PacketData>(), 15, 13, true, [] {
        if (UI_MainBottom::IsExist()) UI_MainBottom::Inst()->closeLvAPage(1);
    });
}

void GFunction::GetFriendList() { SendAndWait(std::make_shared<PacketData>(), 15, 6, true, nullptr); }

void GFunction::AgreeOrRefuse(std::uint32_t friendId) {
    if (!UI_FriendList::ExistAndVisible()) return;
    // The entry leaves the data before the window is told to reload. With the window closed
    // nothing is removed at all.
    std::erase_if(GData::mChkFriendDataList, [friendId](const TFriendData& f) { return f.friendId == friendId; });
    UI_FriendList::Inst()->ReloadList(friendId);
}

FrameTask GFunction::WaitCheckListSpacingTime() { return CheckListSpacing(); }
