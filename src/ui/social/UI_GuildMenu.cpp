// What the guild messages hand the guild menu and the guild information dialog: the guild lists, one guild's
// details and the answers to applying, cancelling and creating.

#include "ui/social/UI_GuildMenu.h"

#include "data/GData.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "rules/texts/CommonTexts.h"
#include "rules/texts/GuildTexts.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/social/UI_Guild.h"
#include "ui/social/UI_GuildInfo.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace UI_GuildMenu_cpp {

constexpr std::int32_t kSecondsPerDay = 86400;
constexpr std::int32_t kSecondsPerHour = 3600;

void Box(std::int32_t textId) { UI_MsgBox::Inst()->ShowOneBtnMsg(textId, {}, {}); }
void Box(const std::u16string& text) { UI_MsgBox::Inst()->ShowOneBtnMsg(text, {}, {}); }

// n guild entries of the list form; false when the list is cut short, and the list is kept.
bool ReadGuildList(PacketData& pd, std::vector<std::shared_ptr<TGuildData>>& list, std::string_view what) {
    std::vector<std::shared_ptr<TGuildData>> read = pd.ReadList<std::uint8_t>([&](PacketData& p) {
        auto guild = std::make_shared<TGuildData>();
        GFunction::ReadGuildEntry(p, *guild, true, false, false);
        return guild;
    });
    if (pd.CutShort("UI_GuildMenu", what)) return false;
    list = std::move(read);
    return true;
}

std::u16string GuildNameOf(const TGuildData& guild) { return guild.guildName; }

// The waiting time before a new guild may be made: whole days (plus one), hours or minutes, with the unit.
std::u16string WaitingTime(std::int32_t seconds) {
    if (seconds > kSecondsPerDay)
        return engine::text::format(u"{0}{1}", seconds / kSecondsPerDay + 1, GFunction::GetCommStr(CommonTexts::Days));
    if (seconds > kSecondsPerHour)
        return engine::text::format(u"{0}{1}", seconds / kSecondsPerHour, GFunction::GetCommStr(CommonTexts::Hours));
    return engine::text::format(u"{0}{1}", std::max(seconds, 0) / 60, GFunction::GetCommStr(CommonTexts::Minutes));
}

}  // namespace UI_GuildMenu_cpp

FrameTask UI_GuildMenu::WaitListSpacingTime() { return UI_Guild::WaitListSpacing(mIsNeedGetSearchList); }
FrameTask UI_GuildMenu::WaitApplyListSpacingTime() { return UI_Guild::WaitListSpacing(mIsNeedGetCheckList); }

void UI_GuildMenu::ReciveCheckList(PacketData& pd) {
    if (!UI_GuildMenu_cpp::ReadGuildList(pd, GData::mCheckGuildDataList, "applied-to list (18,0)")) return;
    FrameTaskManager::StartFrameTaskEx(WaitApplyListSpacingTime(), false);
    mPage = 2;
    LogAction("ShowCheckPage");
}

void UI_GuildMenu::ReciveSearchList(PacketData& pd) {
    if (!UI_GuildMenu_cpp::ReadGuildList(pd, GData::mSearchGuildDataList, "guild search (18,30)")) return;
    FrameTaskManager::StartFrameTaskEx(WaitListSpacingTime(), false);
    mPage = 1;
    LogAction("ShowSearchPage");
}

void UI_GuildMenu::ReciveCancelApply(PacketData& pd) {
    const auto result = pd.Get<std::uint8_t>();
    if (pd.CutShort("UI_GuildMenu", "application cancelled (18,1)")) return;
    if (result == 1) UI_GuildMenu_cpp::Box(50124);
    if (result != 0) return;
    const std::int32_t id = mChosenGuild.guildID;
    std::erase_if(GData::mCheckGuildDataList, [id](const auto& g) { return g && g->guildID == id; });
    UI_GuildMenu_cpp::Box(
        GFunction::GetFormatCommStr(GuildTexts::ApplyCancelled, UI_GuildMenu_cpp::GuildNameOf(mChosenGuild)));
}

void UI_GuildMenu::ReciveApply(PacketData& pd) {
    const auto result = pd.Get<std::uint8_t>();
    if (pd.CutShort("UI_GuildMenu", "application sent (18,33)")) return;
    static constexpr std::int32_t kTexts[] = {0, 50124, 50122, 50117, 50123, 50209, 50118, 50208};
    if (result == 0)
        UI_GuildMenu_cpp::Box(
            GFunction::GetFormatCommStr(GuildTexts::ApplySent, UI_GuildMenu_cpp::GuildNameOf(mChosenGuild)));
    else if (result < std::size(kTexts))
        UI_GuildMenu_cpp::Box(kTexts[result]);
}

void UI_GuildMenu::ReciveCreateGuild(PacketData& pd) {
    const auto result = pd.Get<std::uint8_t>();
    const std::int32_t seconds = result == 6 ? pd.Get<std::int32_t>() : 0;
    if (pd.CutShort("UI_GuildMenu", "guild created (18,34)")) return;
    const std::u16string name = GFunction::EscapeMarkup(mCreateName);
    switch (result) {
        case 0: UI_GuildMenu_cpp::Box(GFunction::GetFormatCommStr(GuildTexts::GuildCreated, name)); return;
        case 1: UI_GuildMenu_cpp::Box(50124); return;
        case 2: UI_GuildMenu_cpp::Box(50125); return;
        case 3: UI_GuildMenu_cpp::Box(50113); return;
        case 4: UI_GuildMenu_cpp::Box(50114); return;
        case 5: UI_GuildMenu_cpp::Box(GFunction::GetFormatCommStr(GuildTexts::CreateResult5, name)); return;
        case 6:
            UI_GuildMenu_cpp::Box(
                GFunction::GetFormatCommStr(GuildTexts::CreateWait, UI_GuildMenu_cpp::WaitingTime(seconds)));
            return;
        case 7: UI_GuildMenu_cpp::Box(50208); return;
        default: return;
    }
}

void UI_GuildMenu::ReciveGuildData(PacketData& pd, std::int32_t guildId) {
    TGuildData guild;
    guild.guildID = guildId;
    GFunction::ReadGuildEntry(pd, guild, false, true, false);
    if (pd.CutShort("UI_GuildMenu", "guild details (18,31)")) return;
    mChosenGuild = std::move(guild);
    mPage = 3;
    LogAction("ShowApplyPage");
}

void UI_GuildInfo::openGuildInfo(std::int32_t guildId) {
    // The reply reaches the dialog only while it exists.
    Inst();
    auto request = std::make_shared<PacketData>();
    request->Push(static_cast<std::uint32_t>(guildId));
    GFunction::SendAndWait(request, 18, 31, false);
}

void UI_GuildInfo::getGuildInfo(PacketData& pd, std::int32_t guildId) {
    TGuildData guild;
    guild.guildID = guildId;
    GFunction::ReadGuildEntry(pd, guild, false, false, false);
    if (pd.CutShort("UI_GuildMenu", "guild details (18,31)")) return;
    mGuildData = std::move(guild);
    Show(true);
}
