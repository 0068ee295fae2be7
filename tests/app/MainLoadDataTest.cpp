#include "start/Main.h"

#include "app/FrameTaskManager.h"
#include "content/build/ResourceBuild.h"
#include "data/DataLoadOrder.h"
#include "data/GData.h"
#include "engine/assets/BundleWriter.h"
#include "engine/io/Files.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testkit/TestEngine.h"
#include "res/RMS.h"
#include "res/RMSGlobal.h"
#include "support/app/StartupRig.h"
#include "support/tables/SampleData.h"
#include "ui/system/UI_Downloading.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::assets::AssetKind;
using support::app::ServerPath;
using support::app::StartupRig;

// The data load on its own: the sample tables in one bundle of the shipped data folder, the shipped index naming
// them, and a Main that has not started (its object is inactive), so only the routine under test runs.
class MainLoadDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        GData::ResetStore();
        tables = support::sample::sampleTables(support::sample::kSmall);
        engine::SceneObject* object = engine::scene::createObject("Main");
        object->setActive(false);
        main = object->addComponent<Main>();
    }
    void TearDown() override { GData::ResetStore(); }

    // Writes the bundle and the index, then runs the index load and the data load to their end.
    void RunDataLoad() {
        engine::assets::BundleWriter bundle;
        for (const auto& [name, bytes] : tables) ASSERT_TRUE(bundle.add(name, AssetKind::TextAsset, bytes));
        content::ResourceTree tree(RMSGlobal::GetVersionStr(), std::string(GConst::BUNDLE_VERSION));
        ASSERT_TRUE(tree.AddBundle("binarydata/maindata.pkg", bundle, 1));
        const std::string data = t.dataDir() + "/data/";
        ASSERT_TRUE(engine::io::createDirectories(data + "binarydata"));
        ASSERT_TRUE(engine::io::writeAtomic(data + "binarydata/maindata.pkg", bundle.binary()));
        ASSERT_TRUE(engine::io::writeAtomic(data + std::string(RMSGlobal::RESMAGDATA_FILE),
                                            content::ResIndexFile(tree.Index())));
        RunTask(RMS::Inst()->LoadRawRD());
        RunTask(main->DoLoadData());
    }

    void RunTask(FrameTask task) {
        auto handle = FrameTaskManager::StartFrameTaskEx(std::move(task));
        ASSERT_TRUE(t.stepUntil([&] { return !handle->IsRunning(); }, 20000));
    }

    engine::testkit::TestEngine t;
    support::sample::TableFiles tables;
    Main* main = nullptr;
};

TEST_F(MainLoadDataTest, AlreadyLoadedLoadsNothing) {
    GData::mIsLoaded = true;
    RunDataLoad();
    EXPECT_EQ(main->mPdata, nullptr);
    EXPECT_EQ(main->mResObj, nullptr);
    EXPECT_FALSE(UI_Downloading::Visible());
    EXPECT_FALSE(GData::NeedShowBulletin);
    EXPECT_TRUE(GData::mCommonStrDic.empty());
    EXPECT_TRUE(GData::mLegalText.empty());
}

TEST_F(MainLoadDataTest, FullListFillsTheStoreAndReplacesEarlierReads) {
    // A text read before (the pre-start's copy) that the full read must replace.
    GData::mCommonStrDic[987654] = TTextData{};
    RunDataLoad();

    EXPECT_TRUE(GData::mIsLoaded);
    EXPECT_TRUE(GData::NeedShowBulletin);
    EXPECT_FALSE(t.log().contains(engine::LogLevel::Error, "not loaded"));
    // The load counts its 107 tables itself: the bar is full after the last one, whatever the readers step.
    EXPECT_EQ(UI_Downloading::mNowProgress, 1.0f);
    ASSERT_EQ(UI_Downloading::mDownloadProgressLog.size(), gdata::kDataLoadOrder.size());
    EXPECT_EQ(UI_Downloading::mDownloadProgressLog.back(), 1.0f);
    EXPECT_NEAR(UI_Downloading::mDownloadProgressLog.front(), UI_Downloading::kLoadStep, 1e-6f);
    EXPECT_EQ(main->mPdata, nullptr);
    EXPECT_EQ(main->mResObj, nullptr);
    EXPECT_FALSE(GData::mCommonStrDic.contains(987654));
    EXPECT_FALSE(GData::mCommonStrDic.empty());
    EXPECT_FALSE(GData::mUserRuleText.empty());
    EXPECT_FALSE(GData::mLegalText.empty());

    // "EquipmentStr": weapons from the first block, armour from the second.
    const int weapons = support::sample::weaponIds(support::sample::kSmall);
    const int armours = support::sample::armourIds(support::sample::kSmall);
    ASSERT_EQ(GData::mWeaponStrDic.size(), static_cast<std::size_t>(weapons));
    ASSERT_EQ(GData::mArmorStrDic.size(), static_cast<std::size_t>(armours));
    EXPECT_EQ(GData::mWeaponStrDic.at(1).textStr1, u"Weapon 1");
    EXPECT_EQ(GData::mArmorStrDic.at(support::sample::armourId(1)).textStr1, u"Armour 1");
}

// A table whose resource is missing, and one whose bytes end early, are named, leave the store marked not
// loaded, and do not stop the list.
TEST_F(MainLoadDataTest, FailedTablesAreNamedAndTheListGoesOn) {
    ASSERT_EQ(tables.erase(std::string(GConst::FILE_NAME_BANNER_DATA)), 1u);
    auto& stages = tables.at(std::string(GConst::FILE_NAME_STAGE_DATA));
    ASSERT_GT(stages.size(), 1u);
    stages.pop_back();
    RunDataLoad();

    EXPECT_FALSE(GData::mIsLoaded);
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Error, "table Banner not loaded: resource not loaded"));
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Error, "table StageData_C not loaded: format error"));
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Error, "2 of 107 tables not loaded: StageData_C, Banner"));
    EXPECT_TRUE(GData::mBannerData.empty());
    // Later tables, up to the last, are read as usual.
    EXPECT_FALSE(GData::mWeaponStrDic.empty());
    EXPECT_FALSE(GData::mTowerStrDic.empty());
    EXPECT_FALSE(GData::mLegalText.empty());
    EXPECT_EQ(main->mPdata, nullptr);
    EXPECT_EQ(main->mResObj, nullptr);
}

// Bytes cut inside the last row, after the row's first fields, fail the table as a cut at a row's start does.
TEST_F(MainLoadDataTest, ATableCutInsideItsLastRowIsNotLoaded) {
    auto& texts = tables.at(std::string(GConst::FILE_NAME_UISTR_DATA));
    ASSERT_GT(texts.size(), 3u);
    texts.resize(texts.size() - 3);
    RunDataLoad();

    EXPECT_FALSE(GData::mIsLoaded);
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Error, "table UIStr not loaded: format error")) << t.log().dump();
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Error, "1 of 107 tables not loaded: UIStr"));
}

// A start after the tables are loaded checks the server again but reads no table.
TEST(MainLoadDataStartTest, SecondStartSkipsTheTables) {
    StartupRig rig;
    Main& main = rig.AddMain();
    ASSERT_TRUE(rig.StepUntil(&StartupRig::LoginShown));
    ASSERT_TRUE(GData::mIsLoaded);
    GData::mCommonStrDic[987654] = TTextData{};
    rig.Engine().log().clear();

    main.ReStart({});
    ASSERT_TRUE(rig.StepUntil([] { return !StartupRig::LoginShown(); }));
    ASSERT_TRUE(rig.StepUntil(&StartupRig::LoginShown));
    EXPECT_EQ(rig.Peer().Count(ServerPath(RMSGlobal::VERSION_FILE)), 2u);
    EXPECT_TRUE(GData::mCommonStrDic.contains(987654));
    EXPECT_FALSE(rig.Engine().log().contains(engine::LogLevel::Info, "(UI_Downloading) shown"));
    EXPECT_EQ(main.mPdata, nullptr);
    EXPECT_EQ(main.mResObj, nullptr);
}

}  // namespace
