/*
 * Drives a battle on the road frame by frame, each frame a rig step followed by an exchange. LogIn
 * must come before Frame, Load and Fight, because they use client_, which is empty until then.
 */
#include "support/battle/SeededRoadBattle.h"

#include "data/GData.h"
#include "support/battle/SampleBattle.h"
#include "support/peers/SampleTeams.h"
#include "support/tables/SampleData.h"
#include "ui/battle/UI_Battle.h"

namespace battlerig {

SeededRoadBattle::SeededRoadBattle(bool withScreens) {
    support::sample::loadIntoStore(support::sample::sampleTables(support::sample::kSmall));
    ready_ = InstallSampleContent(rig.engine(), withScreens);
}

peers::BattleRoadClient& SeededRoadBattle::LogIn(std::uint64_t seed) {
    client_.emplace(rig.engine(), road);
    client_->LogIn(peers::SixCardPlayer(u"Ann"));
    // Seeded after the login, so rolls drawn during it cannot shift the battle's.
    GData::mRandomSeed.seed(seed);
    rig.engine().engineRandom().seed(0);
    rig.SetDeltas(22222, 22222);
    return *client_;
}

SeededRoadBattle::Replies SeededRoadBattle::Frame() {
    rig.Step();
    return client_->Exchange();
}

bool SeededRoadBattle::Load() {
    const auto loaded = [] {
        return UI_Battle::IsExist() && UI_Battle::Inst()->IsLoaded() && UI_Battle::isLoadComplete;
    };
    for (int f = 0; f < kLoadFrames && !loaded(); ++f) Frame();
    return loaded();
}

void SeededRoadBattle::Fight(const std::function<bool()>& ended, int settle, const std::function<void()>& act,
                             const std::function<void(const Replies&)>& read) {
    for (int f = 0; f < kBattleFrames && !ended(); ++f) {
        rig.Step();
        // Runs between the step and the exchange, so what it sends can go out in the same frame.
        if (act) act();
        const Replies replies = client_->Exchange();
        if (read) read(replies);
    }
    // These frames run even when the battle hit the frame limit, and without act.
    for (int f = 0; f < settle; ++f) {
        const Replies replies = Frame();
        if (read) read(replies);
    }
}

}  // namespace battlerig
