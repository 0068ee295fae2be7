// The guild card: the own guild from its record, any other guild from one request, shown when its data is in.

#include "ui/social/UI_GuildInfo.h"

#include "data/GData.h"
#include "engine/text/Format.h"
#include "engine/text/Utf.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/TextureWidget.h"
#include "packet/PacketData.h"
#include "res/GTextureSys.h"
#include "rules/GFunction.h"
#include "rules/texts/FriendTexts.h"
#include "rules/texts/GuildTexts.h"
#include "ui/kit/WidgetFind.h"
#include "ui/kit/WidgetSet.h"

#include <memory>

// Fills one dialog with a guild's data along two paths that meet in mGuildData. The own guild is
// copied from its stored record and shown at once; for another guild a request goes out, and
// getGuildInfo stores the answer before showing. Show leads to OnShow and showGuildInfo, which
// read only mGuildData, so the data has to be set before Show is called.
void UI_GuildInfo::openGuildInfo(std::int32_t guildId) {
    // The sign is tested before the cast, since -1 would turn into 4294967295 and be compared as a
    // real id.
    if (guildId >= 0 && static_cast<std::uint32_t>(guildId) == GData::mRoleData.guildId) {
        UI_GuildInfo* info = Inst();
        // A copy, so the card keeps its values if the record changes later; with no record loaded
        // the card shows an empty guild.
        info->mGuildData = GData::mSelfGuildData ? *GData::mSelfGuildData : TGuildData{};
        info->Show(true);
        return;
    }
    askGuildInfo(guildId);
}

void UI_GuildInfo::askGuildInfo(std::int32_t guildId) {
    if (GFunction::IsWaitServer()) {
        CloseAndDestroy();
        return;
    }
    // The reply reaches the dialog only while it exists.
    Inst();
    auto request = std::make_shared<PacketData>();
    request->Push(guildId);
    GFunction::SendAndWait(request, 18, 31, true);
}

void UI_GuildInfo::getGuildInfo(TGuildData guild) {
    mGuildData = std::move(guild);
    Show(true);
}

void UI_GuildInfo::OnLoadComplete() {
    engine::SceneObject* card = FindUnder(LayoutRoot(), "GuildSample");
    mTexture = FindUnder<engine::TextureWidget>(card, "MainPicture");
    mNameLabel = FindUnder<engine::Label>(card, "L_Name");
    mIDLabel = FindUnder<engine::Label>(card, "L_Id");
    mMemberLabel = FindUnder<engine::Label>(card, "L_Member");
    mBaseLabel = FindUnder<engine::Label>(card, "L_Base");
    mAtkLabel = FindUnder<engine::Label>(card, "L_AtkBase");
    mDefLabel = FindUnder<engine::Label>(card, "L_DefBase");
    mEnergyLabel = FindUnder<engine::Label>(card, "L_EnergyBase");
    BindClick(FindUnder(card, "Close"), &UI_GuildInfo::clickedClose);
}

void UI_GuildInfo::OnShow(bool isShow) {
    if (isShow) showGuildInfo();
}

// The emblem is set by a frame task of its own, so the labels do not wait for it.
void UI_GuildInfo::showGuildInfo() {
    if (engine::TextureWidget* t = mTexture.get())
        FrameTaskManager::StartFrameTaskEx(
            GTextureSys::SetTexture(t, engine::text::toUtf8(GFunction::GetGuildResName(mGuildData.guildPicId))));
    kit::SetText(mNameLabel, mGuildData.guildName);
    kit::SetText(mIDLabel, GFunction::GetCommStr(FriendTexts::IdPrefix) + engine::text::toString(mGuildData.guildID));
    kit::SetText(mMemberLabel, GFunction::GetCommStr(GuildTexts::MemberCount) +
                                   engine::text::toString(mGuildData.guildMemberCount) + u"/" +
                                   engine::text::toString(mGuildData.guildMemberMaxCount));
    // Levels, labels and FacilityNames share one order: index 1 joins guildAtkBaseLv, mAtkLabel
    // and FacilityNames[1]. A change to one needs the same change in the others.
    const std::uint16_t levels[] = {mGuildData.guildBaseLv, mGuildData.guildAtkBaseLv, mGuildData.guildDefBaseLv,
                                    mGuildData.guildEnergyBaseLv};
    const engine::Ref<engine::Label>* labels[] = {&mBaseLabel, &mAtkLabel, &mDefLabel, &mEnergyLabel};
    for (int k = 0; k < 4; ++k)
        kit::SetText(*labels[k],
                     GFunction::GetCommStr(GuildTexts::FacilityNames[k]) + engine::text::toString(levels[k]));
}

void UI_GuildInfo::clickedClose(engine::SceneObject*) { DestroyInst(); }
