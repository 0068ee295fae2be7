#pragma once

#include "app/FrameTaskManager.h"
#include "data/GData.h"
#include "data/TBattleCharData.h"
#include "engine/assets/Assets.h"
#include "engine/io/Files.h"
#include "engine/testkit/BundleBuilder.h"
#include "engine/testkit/LayoutBuilder.h"
#include "engine/testkit/TestEngine.h"
#include "res/MMS.h"
#include "res/RMS.h"
#include "res/RMSData.h"
#include "support/res/BundleSet.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

// A test world for the model manager: table rows are written into the store, and every resource is loaded by RMS
// from an index and bundles written to the data folder (Publish). A name listed as broken is in the index but
// missing from its bundle, so its load fails.
class MMSFixture : public ::testing::Test {
protected:
    using Content = testres::BundleSet::Content;

    void SetUp() override { GData::ResetStore(); }
    void TearDown() override { GData::ResetStore(); }

    // The bundle at "folder/name"; what is added to it joins the index under that path.
    Content& Bundle(const std::string& path) { return bundles.Bundle(path); }
    Content& AddText(const std::string& path, const std::string& name, std::string_view bytes) {
        return bundles.AddText(path, name, bytes);
    }
    void AddBroken(const std::string& name) { broken.push_back(name); }

    // Writes the index and the bundles, then loads the index.
    void Publish() {
        AddText("pack/broken", "placeholder", "x");
        RMSData::Map missing;
        for (const std::string& n : broken) missing.emplace(n, ResData("broken", "pack"));
        ASSERT_TRUE(bundles.Write(Local(""), missing));
        Run(RMS::Inst()->ReLoadRD());
        ASSERT_FALSE(RMS::Inst()->FindBundlePath("placeholder").empty());
    }

    // From now on a load of name gives obj, whatever the bundles hold (the loader's object cache).
    void Provide(const std::string& name, engine::AssetRef<> obj) {
        RMS::Inst()->mIsUseObjCache = true;
        RMS::Inst()->mObjectCacheDic[name] = ObjCache{1, std::move(obj)};
    }

    // Runs a routine as a frame task until it ends.
    void Run(FrameTask task, int maxFrames = 200) {
        bool ended = false;
        FrameTaskManager::StartFrameTaskEx(std::move(task), [&ended](const auto&, CrNotifyKind) { ended = true; });
        ASSERT_TRUE(t.stepUntil([&] { return ended; }, maxFrames));
    }

    std::string Local(const std::string& file) const { return t.persistentDir() + "/data/" + file; }

    engine::testkit::TestEngine t;
    testres::BundleSet bundles;
    std::vector<std::string> broken;
};

// A character whose model is "CM" + picID, acting with the skill record of actionID.
inline void AddChar(std::uint16_t charID, std::uint16_t picID, std::uint16_t actionID = 0) {
    TBattleCharData row;
    row.charID = charID;
    row.picID = picID;
    row.actionID = actionID;
    GData::mBattleCharDic[charID] = row;
}

inline void AddWeapon(std::int32_t weaponID, std::uint16_t modelID, std::uint8_t weaponKind, std::u16string effect) {
    TWeapon row;
    row.weaponID = static_cast<std::uint16_t>(weaponID);
    row.modelID = modelID;
    row.weaponKind = weaponKind;
    row.effectName = std::move(effect);
    GData::mWeaponDic[weaponID] = row;
}

struct EventRow {
    std::int32_t type;
    std::u16string clip;
    std::u16string effect;
    std::u16string onHit;
};

// One timeline of the given events, as the skill record of actionID.
inline void AddSkill(std::int32_t actionID, const std::vector<EventRow>& events) {
    TFatalSkillData timeline;
    for (const EventRow& e : events) {
        TFatalSkillEvent ev;
        ev.eventType = e.type;
        ev.clipName = e.clip;
        ev.effectName = e.effect;
        ev.onHitEffectName = e.onHit;
        timeline.eventAy.push_back(ev);
    }
    TCharSkillData record;
    record.charId = actionID;
    record.skillAy.push_back(timeline);
    GData::mCharSkillDataDic[actionID] = record;
}
