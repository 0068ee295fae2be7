// Wire readers of the mail, friend, guild and team-view records that several messages and screens share.

#include "data/GData.h"
#include "engine/core/Log.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"

namespace GFunction_Social_cpp {

// System mails from this text id on carry their sender and title themselves.
constexpr std::uint16_t kOwnTextMailId = 40001;
// Stands in as the sender when a mail with its own text names character 0.
constexpr std::int32_t kDefaultMailChar = 10003;

}  // namespace GFunction_Social_cpp

// The reads follow the wire order, and the flags byte picks between two layouts after the common
// part. Moving, adding or dropping a read shifts the fields behind it.
TTextMail GFunction::ReadTextMail(PacketData& aMsg) {
    TTextMail mail;
    mail.idx = aMsg.Get<std::uint8_t>();
    const auto flags = aMsg.Get<std::uint8_t>();
    mail.time = UnixTimeToSystemDateTime(aMsg.Get<std::uint32_t>());
    mail.serialNum = aMsg.Get<std::uint32_t>();
    // Bit 0 means already read, hence the inversion. Flags of 3 give a read mail that carries its
    // sender and title; flags of 0 give an unread one that goes on with a text id.
    mail.isUnread = (flags & 1) == 0;
    // Here the title and sender name come as free text, so both pass through EscapeMarkup before
    // they are stored.
    if (flags & 2) {
        mail.titleText = EscapeMarkup(aMsg.Get<std::u16string>());
        mail.sourceId = static_cast<std::int32_t>(aMsg.Get<std::uint32_t>());
        mail.sourceName = EscapeMarkup(aMsg.Get<std::u16string>());
        mail.sourceCharId = aMsg.Get<std::uint16_t>();
        mail.sourceCharLv = aMsg.Get<std::uint16_t>();
        return mail;
    }
    const auto textId = aMsg.Get<std::uint16_t>();
    // Text id 40001 is followed by a character id and a title. Id 40000 has neither on the wire,
    // and reading them would eat into the next data; its title and sender come from look-ups.
    if (textId >= GFunction_Social_cpp::kOwnTextMailId) {
        const auto charId = aMsg.Get<std::uint16_t>();
        mail.sourceCharId = charId != 0 ? charId : GFunction_Social_cpp::kDefaultMailChar;
        mail.titleText = aMsg.Get<std::u16string>();
    } else {
        mail.titleText = GetMailTitleStr(textId);
        mail.sourceCharId = GetMailSourceCharId(textId);
    }
    // This layout has no sender id, so it is set to 0, and the name is looked up from the
    // character settled above.
    mail.sourceId = 0;
    mail.sourceName = GetCharName(static_cast<std::uint16_t>(mail.sourceCharId), false);
    return mail;
}

// A fixed layout without optional parts. The widths matter as much as the order: level and HP take
// 32 bits where the leader's attack and defence take 16.
TFriendData GFunction::ReadFriendEntry(PacketData& aMsg) {
    TFriendData f;
    f.friendId = aMsg.Get<std::uint32_t>();
    f.friendName = EscapeMarkup(aMsg.Get<std::u16string>());
    f.friendLv = aMsg.Get<std::uint32_t>();
    f.lastOnline = aMsg.Get<std::uint32_t>();
    f.friendLeaderId = aMsg.Get<std::uint16_t>();
    f.friendLeaderLv = aMsg.Get<std::uint16_t>();
    f.friendLeaderHp = aMsg.Get<std::uint32_t>();
    f.friendLeaderAtk = aMsg.Get<std::uint16_t>();
    f.friendLeaderDef = aMsg.Get<std::uint16_t>();
    f.isOpenSkill = aMsg.Get<std::uint8_t>();
    f.wpID = aMsg.Get<std::uint16_t>();
    f.breakCount = aMsg.Get<std::uint8_t>();
    f.friendCritical = aMsg.Get<std::uint8_t>();
    f.friendCriticalDmg = aMsg.Get<std::uint16_t>();
    f.friendFlyDmg = aMsg.Get<std::uint16_t>();
    f.friendMessage = EscapeMarkup(aMsg.Get<std::u16string>());
    return f;
}

// Fills the caller's record in place, so a part whose flag is false keeps its earlier value. The
// flags must match the message being read, or the later fields are taken from the wrong bytes.
void GFunction::ReadGuildEntry(PacketData& aMsg, TGuildData& guild, bool withId, bool withMessage, bool withNeeds) {
    if (withId) guild.guildID = aMsg.Get<std::int32_t>();
    guild.guildName = EscapeMarkup(aMsg.Get<std::u16string>());
    guild.guildPicId = aMsg.Get<std::uint16_t>();
    guild.guildMemberCount = aMsg.Get<std::uint16_t>();
    guild.isOpenApply = aMsg.Get<std::uint8_t>();
    guild.guildBaseLv = aMsg.Get<std::uint16_t>();
    guild.guildAtkBaseLv = aMsg.Get<std::uint16_t>();
    guild.guildDefBaseLv = aMsg.Get<std::uint16_t>();
    guild.guildEnergyBaseLv = aMsg.Get<std::uint16_t>();
    // The level is the server's; the look-up gives 0 for a level its table lacks.
    guild.guildMemberMaxCount = GetGuildFacilityValue(1, guild.guildBaseLv);
    if (withMessage) guild.guildMessage = EscapeMarkup(aMsg.Get<std::u16string>());
    // The four needs come in the order of the four levels above: base, attack, defence, energy.
    // They are signed 32-bit values, while the levels are unsigned 16-bit.
    if (withNeeds) {
        guild.guildBaseNeedValue = aMsg.Get<std::int32_t>();
        guild.guildAtkBaseNeedValue = aMsg.Get<std::int32_t>();
        guild.guildDefBaseNeedValue = aMsg.Get<std::int32_t>();
        guild.guildEnergyBaseNeedValue = aMsg.Get<std::int32_t>();
    }
}

// Up to the message, the widths and order are the same as in ReadFriendEntry. A change to that
// shared wire layout has to be made in both readers.
TGuildMemberData GFunction::ReadGuildMemberEntry(PacketData& aMsg, bool withRank) {
    TGuildMemberData m;
    m.playerId = aMsg.Get<std::uint32_t>();
    m.playerName = EscapeMarkup(aMsg.Get<std::u16string>());
    m.playerLv = aMsg.Get<std::uint32_t>();
    m.lastOnline = aMsg.Get<std::uint32_t>();
    m.leaderId = aMsg.Get<std::uint16_t>();
    m.leaderLv = aMsg.Get<std::uint16_t>();
    m.leaderHp = aMsg.Get<std::uint32_t>();
    m.leaderAtk = aMsg.Get<std::uint16_t>();
    m.leaderDef = aMsg.Get<std::uint16_t>();
    m.isOpenSkill = aMsg.Get<std::uint8_t>();
    m.wpID = aMsg.Get<std::uint16_t>();
    m.breakCount = aMsg.Get<std::uint8_t>();
    m.leaderCritical = aMsg.Get<std::uint8_t>();
    m.leaderCriticalDmg = aMsg.Get<std::uint16_t>();
    m.leaderFlyDmg = aMsg.Get<std::uint16_t>();
    m.playerMessage = EscapeMarkup(aMsg.Get<std::u16string>());
    // Without the rank part, guildRank and guildPoint keep the defaults of TGuildMemberData.
    if (withRank) {
        m.guildRank = aMsg.Get<std::uint8_t>();
        m.guildPoint = aMsg.Get<std::int32_t>();
    }
    return m;
}

bool GFunction::ReadTeamViewHeader(PacketData& aMsg, std::int32_t memberCount, TTeamViewHeader& header) {
    header.playerId = aMsg.Get<std::uint32_t>();
    // Slots count from 1 on the wire and from 0 here, so 3 becomes 2. A wire value of 0 wraps to
    // 255 through the cast.
    header.leaderIdx = static_cast<std::uint8_t>(aMsg.Get<std::uint8_t>() - 1);
    header.friendIdx = static_cast<std::uint8_t>(aMsg.Get<std::uint8_t>() - 1);
    // The read error is tested first, so slots from a truncated message are neither judged nor
    // logged. On false the header is already filled but must not be used.
    return !aMsg.HasReadError() && ChkTeamViewSlots(header, memberCount);
}

bool GFunction::ChkTeamViewSlots(const TTeamViewHeader& header, std::int32_t memberCount) {
    // The members fill every slot but the friend's: a slot past them would move members to slots the team lacks.
    const auto slots = static_cast<std::uint32_t>(memberCount + 1);
    // 255 is a wire value of 0, which stands for no friend. With 4 members there are 5 slots, so 0
    // to 4 are valid as well.
    const bool friendOk = header.friendIdx == 255 || header.friendIdx < slots;
    // The leader gets no such exception: with 4 members a leader slot of 255 is refused.
    if (header.leaderIdx < slots && friendOk) return true;
    engine::logf(engine::LogLevel::Error, "GFunction",
                 "team view of player {}: leader slot {} or friend slot {} out of range", header.playerId,
                 int(header.leaderIdx), int(header.friendIdx));
    return false;
}
