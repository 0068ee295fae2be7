// The ways into the guild screen: the own guild's record is current for 3 s, the member list is fetched while its
// spacing allows, and the screen opens on its main page once both are in.

#include "ui/social/UI_Guild.h"

#include "data/GData.h"
#include "data/GTimes.h"
#include "engine/core/Log.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "ui/frame/EPage.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/home/UI_Home.h"

#include <memory>

namespace UI_Guild_StubsEntry_cpp {

constexpr double kSelfGuildDataSeconds = 3.0;

void OpenHome() {
    UI_MainBottom::Inst()->openLvAPage(
        EPage::HOME, [] { UI_Home::Inst()->Show(true); }, [] { UISingleton<UI_Home>::CloseAndDestroy(); },
        GFunction::GetHometownNameByStageClear(), true, 1, true, true);
}

}  // namespace UI_Guild_StubsEntry_cpp

void UI_Guild::ChkSelfGuildDataTime() {
    if (GData::mStaticSelfGuildDataTicks <= 0 || mIsNeedGetSelfGuildData) return;
    // The stamp counts on the real running time (see ReciveGuildData), so the age does too.
    if (GTimes::SecondsSinceRealTicks(GData::mStaticSelfGuildDataTicks) <=
        UI_Guild_StubsEntry_cpp::kSelfGuildDataSeconds)
        return;
    GData::mStaticSelfGuildDataTicks = -1;
    mIsNeedGetSelfGuildData = true;
}

FrameTask UI_Guild::GetGuildData(bool openUI) {
    mIsGoGuildPage = openUI;
    if (mIsNeedGetGuildMemberData) {
        auto request = std::make_shared<PacketData>();
        GFunction::SendAndWait(request, 18, 45, false);
    }
    while (GFunction::IsWaitServer()) co_yield nullptr;
    if (mIsNeedGetSelfGuildData) {
        auto request = std::make_shared<PacketData>();
        request->Push(GData::mRoleData.guildId);
        GFunction::SendAndWait(request, 18, 31, true, [] { UI_Guild_StubsEntry_cpp::OpenHome(); });
        co_return;
    }
    if (IsExist()) {
        Inst()->SetUI(EShowPage::MAIN);
        Inst()->SetMain();
        co_return;
    }
    if (!UI_MainBottom::IsExist()) co_return;
    mIsGoGuildPage = false;
    UI_MainBottom::Inst()->openLvAPage(
        EPage::GUILD, [] { Inst()->Show(true); }, [] { CloseAndDestroy(); }, u"", true, 1, true, true);
}
