#pragma once

#include "data/TSocialData.h"
#include "data/TSocialReplies.h"
#include "engine/Forward.h"
#include "engine/core/Ref.h"
#include "ui/kit/Forward.h"
#include "ui/kit/ReplyFollow.h"
#include "ui/kit/UISingleton.h"

#include <cstdint>

// The card of one guild: emblem, name, id, members and the four facility levels; the own guild from its stored
// record, any other from the server. Destroyed when closed.
class UI_GuildInfo : public UISingleton<UI_GuildInfo> {
    ENGINE_COMPONENT(UI_GuildInfo, engine::Component)

public:
    // Another guild's details (without its message), then the dialog shows.
    void getGuildInfo(TGuildData guild);
    // The own guild from its stored record at once; another guild through askGuildInfo.
    static void openGuildInfo(std::int32_t guildId);
    // Asks for another guild's details (18,31), kept for a resend; the reply shows the dialog. While a reply is
    // awaited nothing is asked and the dialog goes.
    static void askGuildInfo(std::int32_t guildId);

    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void showGuildInfo();
    void clickedClose(engine::SceneObject* obj);

    TGuildData mGuildData;
    engine::Ref<engine::TextureWidget> mTexture;
    engine::Ref<engine::Label> mNameLabel, mIDLabel, mMemberLabel, mBaseLabel, mAtkLabel, mDefLabel, mEnergyLabel;
    ReplyFollow<UI_GuildInfo, TGuildInfoDetails> mDetailsFollow{
        this, [](UI_GuildInfo& s, const TGuildInfoDetails& details) { s.getGuildInfo(details.guild); }};
};
