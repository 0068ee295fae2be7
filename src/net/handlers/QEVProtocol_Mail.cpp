// Main 12: the gift box (packages with one reward each) and the mailbox. The mail screen sends every request; the
// lists live in the store and the screen hears of the answers only while it is shown.

#include "data/GData.h"
#include "data/ReplyNotice.h"
#include "data/TMailReplies.h"
#include "net/handlers/QEVProtocol.h"
#include "net/handlers/SocialMsg.h"
#include "rules/GFunction.h"
#include "ui/frame/GUIUpdate.h"

#include <utility>
#include <vector>

namespace QEVProtocol_Mail_cpp {

// Keeps the gift box and the mailbox in GData in step with the server. The counts (12,0) mark a
// list as needing an update, the list messages fill it, and later messages claim, open or delete
// single entries. Entries are found by index and serial number together. The handlers read what
// they need and check it before they touch a box. Ids from this constant on mean that the mail
// carries its own text instead of naming one in the tables.
constexpr std::uint16_t kOwnTextId = 40001;

struct TMailKey {
    std::uint8_t idx = 0;
    std::uint32_t serial = 0;
};

// n x (byte idx, uint serial), with `extra` unused bytes after each pair.
std::vector<TMailKey> ReadMailKeys(PacketData& pd, std::int32_t extra) {
    // A list cut short still returns what was read, so callers must check the packet before they
    // use the keys.
    return pd.ReadList<std::uint8_t>([extra](PacketData& p) {
        TMailKey key;
        key.idx = p.Get<std::uint8_t>();
        key.serial = p.Get<std::uint32_t>();
        // Skipping keeps the next pair aligned: with extra 1 an entry takes 6 bytes, with 0 it
        // takes 5.
        p.GetBytes(extra);
        return key;
    });
}

template <class Mail>
bool IsMailKey(const Mail& mail, const TMailKey& key) {
    return mail.idx == key.idx && mail.serialNum == key.serial;
}

// Removes the first entry with each key; keys of entries not in the box are skipped.
template <class Mail>
void RemoveFirstOfEach(std::vector<Mail>& box, const std::vector<TMailKey>& keys) {
    for (const TMailKey& key : keys) {
        for (auto it = box.begin(); it != box.end(); ++it) {
            if (!IsMailKey(*it, key)) continue;
            // Erasing invalidates the iterator, so the loop must end here. A key sent twice can
            // therefore remove two equal entries.
            box.erase(it);
            break;
        }
    }
}

}  // namespace QEVProtocol_Mail_cpp

void QEVProtocol::NetMsg_012_000(PacketData& pd) {
    const auto packages = pd.Get<std::uint8_t>();
    pd.Get<std::uint8_t>();
    const auto unread = pd.Get<std::uint8_t>();
    if (MsgCutShort(pd, "mail counts (12,0)")) return;
    // An unchanged count leaves the flag alone, so an update already due is not cancelled here.
    if (packages != GData::PlayerPackageCount) {
        GData::PlayerPackageNeedUpdate = true;
        GData::PlayerPackageCount = packages;
    }
    if (unread != GData::PlayerUnreadMailCount) {
        GData::PlayerMailNeedUpdate = true;
        GData::PlayerUnreadMailCount = unread;
    }
    GUIUpdate::UpdateUnreadMail();
}

void QEVProtocol::NetMsg_012_001(PacketData& pd) {
    if (!socialmsg::ReceivePackageWhole(pd)) socialmsg::Drop("gift box list (12,1)", "is cut short");
}

void QEVProtocol::NetMsg_012_003(PacketData& pd) {
    const auto result = pd.Get<std::uint8_t>();
    if (MsgCutShort(pd, "package claim (12,3)")) return;
    ReplyNotice<TMailPackageClaim>::Publish({result});
}

void QEVProtocol::NetMsg_012_004(PacketData& pd) {
    const std::vector<QEVProtocol_Mail_cpp::TMailKey> keys = QEVProtocol_Mail_cpp::ReadMailKeys(pd, 1);
    // A cut list removes nothing, not even the entries whose keys arrived whole.
    if (MsgCutShort(pd, "packages removed (12,4)")) return;
    QEVProtocol_Mail_cpp::RemoveFirstOfEach(GData::PlayerPackageBox, keys);
}

void QEVProtocol::NetMsg_012_011(PacketData& pd) {
    std::vector<TTextMail> mails = pd.ReadList<std::uint8_t>(GFunction::ReadTextMail);
    if (MsgCutShort(pd, "mail list (12,11)")) return;
    GData::PlayerMailBox = std::move(mails);
    GData::SortMailByTime();
    // The box now matches the server, so the update asked for by (12,0) is done.
    GData::PlayerMailNeedUpdate = false;
}

void QEVProtocol::NetMsg_012_012(PacketData& pd) {
    QEVProtocol_Mail_cpp::TMailKey key;
    key.idx = pd.Get<std::uint8_t>();
    key.serial = pd.Get<std::uint32_t>();
    if (MsgCutShort(pd, "mail body (12,12)")) return;
    bool inBox = false;
    for (const TTextMail& mail : GData::PlayerMailBox) inBox = inBox || QEVProtocol_Mail_cpp::IsMailKey(mail, key);
    // The rest of the layout is read just for a mail in the box; a body for a mail deleted
    // meanwhile is dropped.
    if (!inBox) return;

    pd.Get<std::uint32_t>();
    const auto flags = pd.Get<std::uint8_t>();
    pd.Get<std::uint32_t>();
    // Bit 1 marks a mail written by a player: flags 3 gives true, flags 1 gives false.
    const bool fromPlayer = (flags & 2) != 0;
    std::u16string title;
    std::u16string content;
    if (fromPlayer) {
        // Text typed by a player is escaped so that markup in it is shown as plain characters.
        title = GFunction::EscapeMarkup(pd.Get<std::u16string>());
        content = GFunction::EscapeMarkup(pd.Get<std::u16string>());
    } else {
        const auto textId = pd.Get<std::uint16_t>();
        // Id 40000 is looked up in the tables; 40001 takes the content from the message.
        if (textId < QEVProtocol_Mail_cpp::kOwnTextId) {
            content = GFunction::GetMailContentStr(textId);
        } else {
            // This string is not used, but it has to be read to reach the content behind it.
            pd.Get<std::u16string>();
            content = pd.Get<std::u16string>();
            pd.Get<std::uint32_t>();
        }
    }
    // This second check covers the part read after the key, so a half-read body never reaches the
    // box.
    if (MsgCutShort(pd, "mail body (12,12)")) return;
    for (TTextMail& mail : GData::PlayerMailBox) {
        if (!QEVProtocol_Mail_cpp::IsMailKey(mail, key)) continue;
        // Other mails keep the title they got with the list.
        if (fromPlayer) mail.titleText = title;
        if (!fromPlayer) mail.sourceId = 0;
        mail.contentText = content;
        // Only a mail opened for the first time was counted unread: opening a read mail again, or fetching its
        // body twice, must not take a count away from another unread mail.
        if (mail.isUnread && GData::PlayerUnreadMailCount > 0) --GData::PlayerUnreadMailCount;
        mail.isUnread = false;
        mail.isReceivedContent = true;
    }
}

void QEVProtocol::NetMsg_012_013(PacketData& pd) {
    const std::vector<QEVProtocol_Mail_cpp::TMailKey> keys = QEVProtocol_Mail_cpp::ReadMailKeys(pd, 0);
    if (MsgCutShort(pd, "mails deleted (12,13)")) return;
    QEVProtocol_Mail_cpp::RemoveFirstOfEach(GData::PlayerMailBox, keys);
    // The count is that of the keys sent, not of the mails removed: three keys with two in the box
    // give 3.
    ReplyNotice<TMailsDeleted>::Publish({static_cast<std::int32_t>(keys.size())});
}

void QEVProtocol::NetMsg_012_014(PacketData& pd) {
    const auto result = pd.Get<std::uint8_t>();
    if (MsgCutShort(pd, "mail sent (12,14)")) return;
    ReplyNotice<TMailSent>::Publish({result});
}

void QEVProtocol::NetMsg_018_052(PacketData& pd) {
    const auto result = pd.Get<std::uint8_t>();
    if (MsgCutShort(pd, "guild mail sent (18,52)")) return;
    ReplyNotice<TGuildMailSent>::Publish({result});
}
