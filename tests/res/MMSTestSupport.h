#pragma once

#include "app/FrameTaskManager.h"
#include "engine/assets/Assets.h"
#include "engine/testkit/BundleBuilder.h"
#include "engine/testkit/LayoutBuilder.h"
#include "engine/testkit/TestEngine.h"
#include "res/MMS.h"
#include "res/MMSTables.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

// A test world for the model manager: the tables it reads are scripted, and its loads come from one bundle opened
// for the test (a name in `failing` or absent from the bundle fails), each after one frame.
class MMSFixture : public ::testing::Test {
protected:
    void SetUp() override {
        auto& h = MMSTables::Get();
        h.weaponData = [this](std::int32_t id) {
            auto it = weapons.find(id);
            return it != weapons.end() ? it->second : MMSWeapon{};
        };
        h.weaponSkeletonRule = [this](std::uint8_t kind) -> std::uint8_t { return rules.count(kind) ? rules[kind] : 0; };
        h.charSkill = [this](std::uint16_t id) {
            auto it = skills.find(id);
            return it != skills.end() ? it->second : MMSCharSkill{};
        };
        h.charModelName = [](std::uint16_t id) { return MMSTables::ModelName(id, 0); };
        h.bundlePath = [this](const std::string& n) { return paths.count(n) ? paths[n] : std::string(); };
        h.load = [this](std::string name, std::shared_ptr<engine::AssetRef<>> out) { return Load(name, out); };
    }

    FrameTask Load(std::string name, std::shared_ptr<engine::AssetRef<>> out) {
        loads.push_back(name);
        co_yield nullptr;
        if (!failing.count(name) && bundle) *out = bundle->loadKind(name, engine::assets::AssetKind::None);
    }

    void OpenBundle(engine::testkit::BundleBuilder& b) {
        auto op = engine::assets::bundles().openAsync(b.write());
        ASSERT_TRUE(t.stepUntil([&] { return op->done(); }, 5));
        if (op->result()) bundle = *op->result();
        ASSERT_TRUE(bundle);
    }

    // Runs a routine as a frame task until it ends.
    void Run(FrameTask task, int maxFrames = 200) {
        bool ended = false;
        FrameTaskManager::StartFrameTaskEx(std::move(task), [&ended](const auto&, CrNotifyKind) { ended = true; });
        ASSERT_TRUE(t.stepUntil([&] { return ended; }, maxFrames));
    }

    engine::testkit::TestEngine t;
    engine::assets::BundleRef bundle;
    std::map<std::int32_t, MMSWeapon> weapons;
    std::map<std::uint8_t, std::uint8_t> rules;
    std::map<std::uint16_t, MMSCharSkill> skills;
    std::map<std::string, std::string> paths;
    std::set<std::string> failing;
    std::vector<std::string> loads;
};

inline MMSCharSkill SkillWith(std::vector<MMSSkillEvent> events) {
    MMSCharSkill s;
    s.hasSkillAy = true;
    s.skillAy.push_back({true, std::move(events)});
    return s;
}
