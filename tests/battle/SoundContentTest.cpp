/*
 * Writes every sample sound bundle to its download path, enters only the chosen ones in the local
 * list, and checks that the battle's and a character's sounds load from them, play under their own
 * clip names and run out. PutOnDevice fills state that CreateSoundBox then draws on, so it runs
 * after the engine exists and before the first sound is asked for.
 */
#include "content/build/ResourceBuild.h"
#include "content/build/SoundContent.h"
#include "engine/audio/AudioSource.h"
#include "engine/io/Files.h"
#include "engine/testkit/TestEngine.h"
#include "present/AudioSys.h"
#include "present/SoundBox.h"
#include "res/RMS.h"
#include "res/RMSDownLoad.h"
#include "res/RMSGlobal.h"
#include "support/tables/SampleData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// The sample sound bundles as the downloads leave them on the device; only `downloaded` are in the local list.
void PutOnDevice(const std::vector<std::string>& downloaded) {
    content::ResourceTree tree;
    for (const auto& [path, bundle] : content::SoundBundles(support::sample::kSmall.characters)) {
        ASSERT_TRUE(tree.AddBundle(path, bundle, 1));
        const std::string file = RMSGlobal::GetDLFileSavePath(path);
        ASSERT_TRUE(engine::io::createDirectories(std::filesystem::path(file).parent_path().string()));
        ASSERT_TRUE(engine::io::writeAtomic(file, bundle.binary()));
    }
    // Leaving a path out here is what makes a bundle count as not downloaded, although its file
    // was written and indexed above.
    for (const std::string& path : downloaded) RMSDownLoad::UpdateLocalDataList(path, 1, "");
    RMS* rms = RMS::Inst();
    rms->RD.ResDataList = tree.Index();
    rms->mStartLoad = true;
    rms->mIsLoadOk = true;
}

TEST(SoundContentTest, TheBattlesAndTheCharactersSoundsPlayFromTheirDownloadedBundles) {
    engine::testkit::TestEngine t;
    PutOnDevice({"sound/sound1.pkg", "sound/sound3.pkg"});
    AudioSys* audio = AudioSys::Inst();
    std::vector<std::int32_t> ids = content::kSampleBattleSounds;
    // Character 3's sounds are numbered character * 100 + kind, so this adds 301 to 309.
    for (int kind = 1; kind <= 9; ++kind) ids.push_back(300 + kind);
    for (std::int32_t id : ids) {
        SCOPED_TRACE(id);
        bool ended = false;
        SoundBox* box = audio->CreateSoundBox(id, [&] { ended = true; });
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(t.stepUntil([&] { return box->IsPlaying(); }, 20));
        const engine::AudioSource& source = *box->Source();
        EXPECT_EQ(source.clip->name(), "SE" + std::to_string(id));
        EXPECT_GT(source.clip->length(), 0.2f);
        // Waiting for the end also keeps ended, which the callback holds by reference, in scope
        // until the callback has run.
        EXPECT_TRUE(t.stepUntil([&] { return ended; }, 30)) << "a tone runs out and frees its box";
    }
    EXPECT_EQ(audio->CreateSoundBox(201, nullptr), nullptr) << "character 2's bundle was never downloaded";
}

}  // namespace
