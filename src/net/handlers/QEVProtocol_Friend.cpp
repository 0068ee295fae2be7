// Main 15: another player's leader card, friend requests and their answers, the friend, request and partner
// lists, a new friend, player names for the chat, the support friend and the views of other players' teams.

#include "battle/BattleSys.h"
#include "data/GData.h"
#include "data/GVersusPageStates.h"
#include "data/ReplyNotice.h"
#include "data/TSocialReplies.h"
#include "data/TVersusReplies.h"
#include "net/handlers/QEVProtocol.h"
#include "net/handlers/SocialMsg.h"
#include "rules/GFunction.h"
#include "rules/GMissionMgr.h"
#include "rules/texts/FriendTexts.h"
#include "ui/battle/UI_ExploreSetting.h"
#include "ui/character/UI_CharacterInfomation.h"
#include "ui/character/UI_CharacterInfomationMini.h"
#include "ui/frame/EPage.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/social/UI_Friend.h"
#include "ui/social/UI_FriendList.h"
#include "ui/social/UI_Guild.h"
#include "ui/versus/UI_TeamInfoFull.h"
#include "ui/versus/defence/UI_Defence.h"
#include "ui/versus/pvp/UI_PvpClassEnterance.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace QEVProtocol_Friend_cpp {

constexpr std::uint16_t kAvatarNpc = 10001;

template <class Equip>
Equip ReadFriendCardEquip(PacketData& pd) {
    Equip piece;
    piece.EquipmentID = pd.Get<std::uint16_t>();
    piece.Level = pd.Get<std::uint8_t>();
    for (std::size_t group = 0; group < 2; ++group)
        for (std::size_t k = 0; k < 3; ++k) piece.AddAble[4 * group + k] = pd.Get<std::uint16_t>();
    return piece;
}

// The name shown with a card: the player's own for the card standing for the player, else the character's.
std::u16string CardName(std::uint16_t cardId, std::uint32_t playerId) {
    if (GFunction::GetBattleCharData(cardId).npcID != kAvatarNpc) return GFunction::GetCharName(cardId, false);
    return GConnectTeamView::IsSelf() ? GFunction::GetFriendName(playerId)
                                      : GFunction::GetPlayerNameFromCache(playerId, true);
}

// n friend entries numbered from 1; with withKind each is preceded by its partner kind and friend-point byte.
bool ReadFriendList(PacketData& pd, std::uint8_t n, bool withKind, std::vector<TFriendData>& out) {
    std::vector<TFriendData> read = pd.ReadItems(n, [withKind](PacketData& p, int i) {
        const std::uint8_t type = withKind ? p.Get<std::uint8_t>() : 1;
        const std::uint8_t point = withKind ? p.Get<std::uint8_t>() : 1;
        TFriendData f = GFunction::ReadFriendEntry(p);
        f.friendType = type;
        f.isGetFriendPoint = point;
        f.friendIdx = static_cast<std::uint8_t>(i + 1);
        return f;
    });
    if (pd.HasReadError()) return false;
    out = std::move(read);
    return true;
}

void Box(std::int32_t textId, std::function<void()> then) {
    UI_MsgBox::MsgBoxEvt cb;
    if (then) cb = [then = std::move(then)](const std::vector<std::int32_t>&) { then(); };
    UI_MsgBox::Inst()->ShowOneBtnMsg(textId, std::move(cb), {});
}

// Result 0 of a team view: the header's slots are checked before any screen reads the packet, so that a hostile
// slot reaches none of them.
bool TeamViewReadable(const PacketData& pd, std::int32_t members, std::string_view what) {
    PacketData probe = pd;
    GFunction::TTeamViewHeader header;
    if (GFunction::ReadTeamViewHeader(probe, members, header)) return true;
    socialmsg::Drop(what, "names a slot the team lacks or is cut short");
    return false;
}

// A team view of members entries after its header (one entry for each slot but the friend's); nothing for a slot
// out of range or a view cut short.
std::optional<TTeamView> ReadTeamView(PacketData& pd, std::int32_t members, const char* reader, std::string_view what) {
    GFunction::TTeamViewHeader header;
    if (!GFunction::ReadTeamViewHeader(pd, members, header)) return std::nullopt;
    TTeamView view{header.playerId, header.leaderIdx, header.friendIdx, {}};
    view.team = GFunction::GetTeamInfoList(header.friendIdx, pd, members);
    if (pd.CutShort(reader, what)) return std::nullopt;
    return view;
}

}  // namespace QEVProtocol_Friend_cpp

void QEVProtocol::NetMsg_015_002(PacketData& pd) {
    const auto result = pd.Get<std::uint8_t>();
    const auto playerId = pd.Get<std::uint32_t>();
    if (MsgCutShort(pd, "leader card (15,2)") || result == 0) return;
    TOtherPlayerCard card;
    card.cardId = pd.Get<std::uint16_t>();
    card.level = pd.Get<std::uint8_t>();
    card.rank = pd.Get<std::uint8_t>();
    card.charSkillState = pd.Get<std::uint8_t>();
    pd.Get<std::uint8_t>();
    card.weapon = QEVProtocol_Friend_cpp::ReadFriendCardEquip<TWeaponData>(pd);
    for (TArmorData& armor : card.armors) armor = QEVProtocol_Friend_cpp::ReadFriendCardEquip<TArmorData>(pd);
    card.hasPotentialData = pd.Get<std::uint8_t>() != 0;
    if (card.hasPotentialData) card.potentialData = GFunction::ReceivePlayerPotentialData(pd, card.cardId);
    if (MsgCutShort(pd, "leader card (15,2)")) return;
    card.name = QEVProtocol_Friend_cpp::CardName(card.cardId, playerId);

    // Decided here for both places that choose the screen: while the guild screen exists the small pop-up is
    // used, whatever the team set-up shows; the full page is for the friend list and the stage's team set-up.
    const bool mini = UI_Guild::IsExist() ||
                      (UI_ExploreSetting::ExistAndVisible() && UI_ExploreSetting::Inst()->IsConnectBattleView());
    if (mini)
        UI_CharacterInfomationMini::OpenOtherCard(card);
    else
        UI_CharacterInfomation::OpenOtherCard(card);
}

// Byte result, uint player id.
void QEVProtocol::NetMsg_015_003(PacketData& pd) {
    const bool friendPage = UI_Friend::IsExist();
    if (!friendPage && !UI_Guild::IsExist()) return;
    TFriendRequestAnswer answer;
    answer.result = pd.Get<std::uint8_t>();
    answer.playerId = pd.Get<std::uint32_t>();
    if (pd.CutShort(friendPage ? "UI_Friend" : "UI_Guild", "friend request answer (15,3)")) return;
    ReplyNotice<TFriendRequestAnswer>::Publish(answer);
}

void QEVProtocol::NetMsg_015_004(PacketData& pd) {
    const auto result = pd.Get<std::uint8_t>();
    const auto playerId = pd.Get<std::uint32_t>();
    if (MsgCutShort(pd, "friend request answer (15,4)")) return;
    const std::u16string name = GFunction::GetChkFriendDataFromId(playerId).friendName;
    // Each box removes the request it was shown for, whichever answer came after it.
    const auto agree = [playerId] { GFunction::AgreeOrRefuse(playerId); };
    switch (result) {
        case 0: agree(); return;
        case 1: QEVProtocol_Friend_cpp::Box(50014, agree); return;
        case 2: UI_MsgBox::ShowOk(GFunction::GetFormatCommStr(FriendTexts::AgreeResult2, name)); return;
        case 3: QEVProtocol_Friend_cpp::Box(50304, nullptr); return;
        case 4:
            UI_MsgBox::Inst()->ShowOneBtnMsg(GFunction::GetFormatCommStr(FriendTexts::AgreeResult4, name),
                                             [agree](const std::vector<std::int32_t>&) { agree(); }, {});
            return;
        default: return;
    }
}

void QEVProtocol::NetMsg_015_005(PacketData& pd) {
    pd.Get<std::uint8_t>();
    const auto friendId = pd.Get<std::uint32_t>();
    pd.Get<std::uint8_t>();
    if (MsgCutShort(pd, "friend removed (15,5)")) return;
    auto& list = GData::mFriendDataList;
    const auto it =
        std::find_if(list.begin(), list.end(), [friendId](const TFriendData& f) { return f.friendId == friendId; });
    if (it != list.end()) list.erase(it);
    ReplyNotice<TFriendRemoved>::Publish({friendId});
}

void QEVProtocol::NetMsg_015_006(PacketData& pd) {
    pd.Get<std::uint8_t>();
    const auto n = pd.Get<std::uint8_t>();
    if (!QEVProtocol_Friend_cpp::ReadFriendList(pd, n, false, GData::mFriendDataList))
        socialmsg::Drop("friend list (15,6)", "is cut short");
}

// One friend entry (id 0: nobody found).
void QEVProtocol::NetMsg_015_007(PacketData& pd) {
    TFriendData found = GFunction::ReadFriendEntry(pd);
    if (pd.CutShort("UI_Friend", "search result (15,7)")) return;
    UI_Friend::OpenFoundPlayer(std::move(found));
}

void QEVProtocol::NetMsg_015_008(PacketData& pd) {
    const auto n = pd.Get<std::uint8_t>();
    std::vector<TFriendData> requests;
    if (!QEVProtocol_Friend_cpp::ReadFriendList(pd, n, false, requests))
        return socialmsg::Drop("friend requests (15,8)", "is cut short");
    GData::mChkFriendDataList.clear();
    GData::mUnreadFriendInviteCount = 0;
    ReplyNotice<TFriendRequestsStored>::Publish({});
    GData::mChkFriendDataList = std::move(requests);
    FrameTaskManager::StartFrameTaskEx(GFunction::WaitCheckListSpacingTime(), false);
    UI_MainBottom::Inst()->openLvAPage(
        EPage::FRIEND_CECKLIST, [] { UI_FriendList::Inst()->OpenFriendCheckList(); },
        [] { UI_FriendList::Inst()->CloseFriendList(); }, u"", true, 1, true, true);
}

void QEVProtocol::NetMsg_015_011(PacketData& pd) {
    const auto friendIdx = pd.Get<std::uint8_t>();
    TFriendData f = GFunction::ReadFriendEntry(pd);
    if (MsgCutShort(pd, "new friend (15,11)")) return;
    f.friendIdx = friendIdx;
    // A friend arriving again (with a new greeting, level or leader) replaces the entry of that player: one
    // player is one friend, so the list and the friend count never hold the player twice.
    std::erase_if(GData::mFriendDataList, [&f](const TFriendData& held) { return held.friendId == f.friendId; });
    GData::mFriendDataList.push_back(std::move(f));
    GMissionMgr::UpdateMissionCond(EMissionCond::FriendNum, 0,
                                   static_cast<std::uint32_t>(GData::mFriendDataList.size()));
}

void QEVProtocol::NetMsg_015_013(PacketData& pd) {
    const auto n = pd.Get<std::uint8_t>();
    if (!QEVProtocol_Friend_cpp::ReadFriendList(pd, n, true, GData::mParnterDataList))
        return socialmsg::Drop("partner list (15,13)", "is cut short");
    // A helper page left before the reply came keeps the list for its next visit.
    ReplyNotice<TPartnersStored>::Publish({});
}

void QEVProtocol::NetMsg_015_020(PacketData& pd) {
    const auto result = pd.Get<std::uint8_t>();
    if (MsgCutShort(pd, "player name (15,20)")) return;
    if (result != 0) {
        // The refusal goes where the name was asked for, as the name itself does: the room's chat holds a private
        // text for it as the chat screen does, and drops it here.
        ReplyNotice<TPlayerNameRefused>::Publish({});
        return;
    }
    const auto playerId = pd.Get<std::uint32_t>();
    const auto name = pd.Get<std::u16string>();
    if (MsgCutShort(pd, "player name (15,20)")) return;
    GFunction::SetPlayerNameToCache(playerId, name);
    ReplyNotice<TPlayerNameCached>::Publish({playerId});
}

void QEVProtocol::NetMsg_015_025(PacketData& pd) {
    const auto result = pd.Get<std::uint8_t>();
    if (MsgCutShort(pd, "support friend (15,25)") || result != 0) return;
    if (!BattleSys::getFriend(pd)) return;
    ReplyNotice<TSupportFriendTaken>::Publish({});
}

void QEVProtocol::NetMsg_015_026(PacketData& pd) {
    const auto result = pd.Get<std::uint8_t>();
    if (MsgCutShort(pd, "member team (15,26)") || result != 0) return;
    if (!QEVProtocol_Friend_cpp::TeamViewReadable(pd, 5, "member team (15,26)")) return;
    // Both read from the same packet in turn: the defence screen's view is what follows the guild screen's.
    if (UI_Guild::IsExist()) {
        if (auto view = QEVProtocol_Friend_cpp::ReadTeamView(pd, 5, "UI_Guild", "member team (15,26)"))
            ReplyNotice<TGuildMemberTeam>::Publish({std::move(*view)});
    }
    if (UI_Defence::ExistAndVisible()) {
        if (auto view = QEVProtocol_Friend_cpp::ReadTeamView(pd, 5, "UI_TeamInfo", "team view"))
            ReplyNotice<TDefenceMainTeam>::Publish({std::move(*view)});
    }
}

void QEVProtocol::NetMsg_015_027(PacketData& pd) {
    const auto result = pd.Get<std::uint8_t>();
    if (MsgCutShort(pd, "attacker team (15,27)") || result != 0) return;
    if (!QEVProtocol_Friend_cpp::TeamViewReadable(pd, 5, "attacker team (15,27)")) return;
    if (!UI_PvpClassEnterance::ExistAndVisible()) return;
    if (auto view = QEVProtocol_Friend_cpp::ReadTeamView(pd, 5, "UI_TeamInfo", "team view"))
        ReplyNotice<TAttackerTeam>::Publish({std::move(*view)});
}

void QEVProtocol::NetMsg_015_028(PacketData& pd) {
    const auto result = pd.Get<std::uint8_t>();
    if (MsgCutShort(pd, "full team (15,28)")) return;
    if (result != 0) return QEVProtocol_Friend_cpp::Box(FriendTexts::PlayerNotFound, nullptr);
    if (!QEVProtocol_Friend_cpp::TeamViewReadable(pd, 9, "full team (15,28)")) return;
    auto view = QEVProtocol_Friend_cpp::ReadTeamView(pd, 9, "UI_TeamInfo", "team view");
    if (!view) return;
    UI_TeamInfoFull::OpenTeam(std::move(*view));
}
