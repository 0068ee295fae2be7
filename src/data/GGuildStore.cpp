#include "data/GGuildStore.h"

#include "app/FrameTaskManager.h"
#include "data/GData.h"
#include "data/GTimes.h"
#include "data/ReplyNotice.h"
#include "data/TSocialReplies.h"
#include "engine/tasks/Wait.h"

#include <memory>
#include <utility>

void GGuildStore::SetSelfGuild(TGuildData guild) {
    // The stamp of the own guild's arrival counts on the real running time, as every other fetch stamp does, so
    // a changed device clock cannot make the data look fresh or stale.
    GData::mStaticSelfGuildDataTicks = GTimes::GetRealTimeTicks();
    mIsNeedGetSelfGuildData = false;
    // Written through: whoever holds the own guild's record sees the new data.
    if (!GData::mSelfGuildData) GData::mSelfGuildData = std::make_shared<TGuildData>();
    *GData::mSelfGuildData = std::move(guild);
    ReplyNotice<TSelfGuildStored>::Publish({});
}

void GGuildStore::SetMembers(TGuildMemberList members) {
    GData::mGuildMemberDataList = std::move(members);
    FrameTaskManager::StartFrameTaskEx(WaitMemberListSpacing(), false);
}

FrameTask GGuildStore::WaitListSpacing(bool& flag, float seconds) {
    flag = false;
    // A throttle of the player's requests: real seconds, as the friend lists' throttle counts them.
    co_yield engine::realSeconds(seconds);
    flag = true;
}
