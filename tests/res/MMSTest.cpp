/*
 * Drives the MMS singleton through its preload requests, its batch wait and its releases, then
 * checks the queue, the per-kind name lists and the source data cache directly. Table rows go into
 * GData. Requests only queue names, and the loads start once WaitPreLoadAsync runs as a frame task
 * that the test engine steps forward. Tests that load from bundles must add their content before
 * Publish, which writes the index and loads it. Since MMS and GData are shared state, loops over
 * cases have to empty what the previous case left behind.
 */
#include "MMSTestSupport.h"
#include "data/TItem.h"

#include "engine/assets/TextAsset.h"
#include "support/TableWriter.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/system/UI_LoadingLong.h"

namespace {

using engine::assets::AssetKind;
using support::TableWriter;

// Turns literal text into the byte form addRaw takes for assets that are not plain text. The
// overload below goes the other way, so binary table bytes can be passed to AddText, with embedded
// zeros kept because the length comes from the iterators.
engine::codec::Bytes Text(std::string_view s) { return engine::codec::Bytes(s.begin(), s.end()); }
std::string Text(const TableWriter& w) { return std::string(w.bytes().begin(), w.bytes().end()); }

TEST_F(MMSFixture, QueuedRequestsRecordEachNameOnce) {
    AddWeapon(1, 12, 20, u"sword");  // kind 2: rule 2, a left and a right piece
    AddWeapon(2, 12, 30, u"");       // kind 3: one piece
    AddWeapon(3, 0, 20, u"lost");    // no model: not even the effect
    GData::mWeaponSkeletonDic[2] = 2;
    AddChar(5, 5, 50);
    // Only the clips of types 1 and 5 are expected in the queues below. The type 2 event's "boom"
    // and "hit" must stay out, because PreLoadAsync does not queue skill effects.
    AddSkill(50, {{1, u"c_walk", u"", u""}, {2, u"", u"boom", u"hit"}, {5, u"c_move", u"", u""}});
    TItem potion;
    potion.itemID = 40;
    potion.effectID = u"heal";
    GData::mItemDic[40] = potion;
    GData::mItemDic[41] = TItem{};  // a row without id: no effect
    GData::mItemDic[41].effectID = u"ghost";
    struct Case {
        std::function<void(MMS&)> request;
        std::vector<std::string> queued;
    };
    // Expected order is weapon pieces, weapon effect, skill clips, then character model. For
    // character 5 with weapon 1, model 12 gives "WP121" and "WP122", "sword" gives "EFsword", and
    // picID 5 gives "CM5". Weapon 2 has one piece and an empty effect, so only "WP12" comes from
    // it. Character 9 has no row, so no clips are queued for it.
    const Case cases[] = {
        {[](MMS& m) { m.PreLoadAsync(5, 1); }, {"WP121", "WP122", "EFsword", "c_walk", "c_move", "CM5"}},
        {[](MMS& m) { m.PreLoadAsync(5, 2); }, {"WP12", "c_walk", "c_move", "CM5"}},
        {[](MMS& m) { m.PreLoadAsync(9, 3); }, {"CM10003"}},
        {[](MMS& m) { m.PreLoadAsync(5, 1), m.PreLoadAsync(5, 1); },
         {"WP121", "WP122", "EFsword", "c_walk", "c_move", "CM5"}},
        {[](MMS& m) { m.PreLoadParticleAsync(std::string()), m.PreLoadParticleAsync("0"); }, {}},
        {[](MMS& m) { m.PreLoadParticleAsync(std::uint16_t{7}), m.PreLoadParticleAsync(std::uint16_t{0}); },
         {"EF00007"}},
        {[](MMS& m) { m.PreLoadItemEffectAsync(40), m.PreLoadItemEffectAsync(41), m.PreLoadItemEffectAsync(42); },
         {"EFheal"}},
    };
    for (const Case& c : cases) {
        MMS* m = MMS::Inst();
        // The name lists must be emptied along with the queue: a name still listed counts as
        // already requested, so a later case asking for it would queue nothing.
        m->mLoadQueue.clear();
        m->mWeaponObjNameList.clear();
        m->mParticleObjNameList.clear();
        m->mClipObjNameList.clear();
        m->mModelObjNameList.clear();
        c.request(*m);
        EXPECT_EQ(m->mLoadQueue, c.queued);
    }
    // State after the last case: of items 40, 41 and 42 only the first has both a row and an id,
    // so one effect name is recorded.
    EXPECT_EQ(MMS::Inst()->mParticleObjNameList, std::vector<std::string>{"EFheal"});
}

// Bundle paths are deliberately out of step with the ids: 1 and 3 are in "fx/z", 2 is in "fx/y".
// Sorting by path puts 2 first, while 1 and 3 keep the order they were requested in.
TEST_F(MMSFixture, BatchLoadsByBundleAndCountsEveryLoadItStarts) {
    AddText("fx/z", "EF00001", "x");
    AddText("fx/y", "EF00002", "x");
    AddText("fx/z", "EF00003", "x");
    AddText("fx/a", "EFlate", "x");
    Publish();
    MMS* m = MMS::Inst();
    for (std::uint16_t id : {1, 2, 3}) m->PreLoadParticleAsync(id);
    // Becomes true only when the wait finishes with nkOk, so a wait that ends any other way makes
    // the stepUntil below run out of frames and fail.
    bool ended = false;
    FrameTaskManager::StartFrameTaskEx(m->WaitPreLoadAsync(),
                                       [&](const auto&, CrNotifyKind k) { ended = k == CrNotifyKind::nkOk; });
    t.step();
    EXPECT_EQ(m->mLoadQueue, (std::vector<std::string>{"EF00002", "EF00001", "EF00003"})) << "by bundle path";
    // Queued while the batch is starting: loaded in it, and the wait covers it.
    m->PreLoadParticleAsync(std::string("late"));
    ASSERT_TRUE(t.stepUntil([&] { return ended; }, 60));
    for (const char* n : {"EF00001", "EF00002", "EF00003"}) EXPECT_TRUE(m->HasSourceData(n, true)) << n;
    EXPECT_TRUE(m->HasSourceData("EFlate", true)) << "the wait ended before a load it started answered";
    // The count of outstanding loads must return to zero, including the one for the late request.
    EXPECT_EQ(MMS::mNeeded, 0);
    EXPECT_TRUE(m->mLoadQueue.empty());
}

TEST_F(MMSFixture, FailuresShowOneMessageUntilItsButton) {
    AddText("fx/a", "EF00001", "x");
    Publish();
    MMS* m = MMS::Inst();
    // Neither 2 nor 3 is in the index, so the batch has two failures to report.
    m->PreLoadParticleAsync(std::uint16_t{2});
    m->PreLoadParticleAsync(std::uint16_t{3});
    UI_LoadingLong::OpenUI(true);
    FrameTaskManager::StartFrameTaskEx(m->WaitPreLoadAsync());
    ASSERT_TRUE(t.stepUntil([] { return UI_MsgBox::ExistAndVisible(); }, 30));
    // Extra frames after the box appears, so that a second report from the other failed load would
    // show up in the count.
    t.step(5);
    EXPECT_TRUE(MMS::mErrorDected);
    // Failed effects leave neither a cache entry nor a listed name, so the same names can be
    // requested again later.
    EXPECT_TRUE(m->mSourceDataDic.empty());
    EXPECT_TRUE(m->mParticleObjNameList.empty());
    EXPECT_EQ(t.log().count(engine::LogLevel::Error), 1) << "one report however many loads fail";
    // Pressing the button is what clears the error flag and closes the loading window; until then
    // both stay as the failure left them.
    ASSERT_TRUE(UI_MsgBox::Inst()->PressButton(UI_MsgBox::EButton::Ok));
    EXPECT_FALSE(MMS::mErrorDected);
    EXPECT_FALSE(UI_LoadingLong::ExistAndVisible());
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Info, "back after a failed preload"));

    // A second failing batch must report again, bringing the total to 2. This holds only if the
    // button really reset the error state.
    m->PreLoadParticleAsync(std::uint16_t{4});
    FrameTaskManager::StartFrameTaskEx(m->WaitPreLoadAsync());
    ASSERT_TRUE(t.stepUntil([] { return UI_MsgBox::ExistAndVisible(); }, 30));
    EXPECT_EQ(t.log().count(engine::LogLevel::Error), 2);
}

TEST_F(MMSFixture, SoundsJoinTheBatchAndOneThatFailsStaysSilentWithoutStoppingIt) {
    AddText("snd/a", "SE101", "x");
    AddText("fx/a", "EF00001", "x");
    // Being in the index, 102 is accepted into the queue and fails only at load time, unlike 103,
    // which is turned away when requested.
    AddBroken("SE102");
    Publish();
    MMS* m = MMS::Inst();
    // 103 is not in the index (it could not play either), 0 is no sound; 101 asked twice is loaded once.
    for (std::int32_t id : {101, 102, 103, 0, 101}) m->PreLoadSoundAsync(id);
    m->PreLoadParticleAsync(std::uint16_t{1});
    EXPECT_EQ(m->mLoadQueue, (std::vector<std::string>{"SE101", "SE102", "EF00001"}));
    UI_LoadingLong::OpenUI(true);
    bool ended = false;
    FrameTaskManager::StartFrameTaskEx(m->WaitPreLoadAsync(),
                                       [&](const auto&, CrNotifyKind k) { ended = k == CrNotifyKind::nkOk; });
    t.step();
    EXPECT_EQ(UI_LoadingLong::mNeedNum, 3) << "the sounds count in the loading bar";
    ASSERT_TRUE(t.stepUntil([&] { return ended; }, 60));
    EXPECT_FALSE(MMS::mErrorDected);
    EXPECT_FALSE(UI_MsgBox::ExistAndVisible());
    EXPECT_EQ(MMS::mNeeded, 0);
    EXPECT_TRUE(m->HasSourceData("SE101", true));
    EXPECT_TRUE(m->HasSourceData("EF00001", true));
    // The failed sound yields no object and logs a warning, yet the wait still ended with nkOk and
    // no message box opened.
    EXPECT_FALSE(m->GetResObj("SE102"));
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Warning, "SE102"));

    // The battle's end lets its sounds go; its effects stay under their cap.
    m->PartialRelease(false);
    EXPECT_FALSE(m->HasSourceData("SE101", false));
    EXPECT_TRUE(m->mSoundObjNameList.empty());
    EXPECT_TRUE(m->HasSourceData("EF00001", true));
    UI_LoadingLong::OpenUI(false);
}

TEST_F(MMSFixture, SkillEffectsAreQueuedAsTheWeaponRewritesThemAndOnlyWhenTheIndexHasThem) {
    AddText("fx/a", "EF3_07_02_04", "x");
    AddText("fx/a", "EFhit", "x");
    Publish();
    AddWeapon(1, 12, 30, u"");
    // With this row, the overwritable effect "3_01_02_04" is queued as "EF3_07_02_04": the second
    // part changes from 01 to 07 and the rest stays.
    GData::mWeaponEffectDic[1] = TWeaponEffectData{1, {{3, 7, 0}}};
    AddChar(5, 5, 50);
    AddSkill(50, {{2, u"", u"3_01_02_04", u"hit"}, {2, u"", u"gone", u""}, {1, u"c_walk", u"EFnot", u""}});
    // Set by hand because EventRow has no field for it. Only the first event is marked.
    GData::mCharSkillDataDic[50].skillAy[0].eventAy[0].isEffectOverwritable = true;
    MMS* m = MMS::Inst();
    m->PreLoadSkillEffectAsync(5, 1);
    // "EFgone" is not in the index, and a clip event names no effect.
    EXPECT_EQ(m->mLoadQueue, (std::vector<std::string>{"EF3_07_02_04", "EFhit"}));
    // Names are recorded at the moment of queueing, before anything is loaded.
    EXPECT_EQ(m->mParticleObjNameList, m->mLoadQueue);
}

TEST_F(MMSFixture, PartialReleaseTrimsTheOldestAboveTheCap) {
    struct Case {
        bool isHalf;
        int models;
        int clips;
        std::size_t modelsLeft;
        std::size_t clipsLeft;
        const char* firstModelLeft;
    };
    // 31 models exceed the cap of 30: a full release drops just M0, while a half release drops M0
    // to M15 and leaves 15. 20 models stay untouched even with isHalf, although that is more than
    // 15, so halving starts only above a higher limit. Clips are capped separately, 51 going down
    // to 50.
    const Case cases[] = {
        {true, 20, 0, 20, 0, "M0"},
        {true, 31, 0, 15, 0, "M16"},
        {false, 31, 51, 30, 50, "M1"},
    };
    for (const Case& c : cases) {
        MMS* m = MMS::Inst();
        m->Clear();
        // One empty asset serves under every name, since the trimming is checked by names and
        // entries, not by content.
        auto obj = engine::AssetRef<engine::assets::TextAsset>::make(
            "x", std::make_shared<engine::assets::TextAsset>("x", std::vector<std::uint8_t>{}));
        for (int i = 0; i < c.models; ++i) {
            m->SetClip("M" + std::to_string(i), obj);  // enter the cache...
            // SetClip lists the name as a clip, so it is taken off again; otherwise the models
            // would count toward the clip cap as well.
            m->mClipObjNameList.pop_back();
            m->mModelObjNameList.push_back("M" + std::to_string(i));  // ...as a model name
        }
        for (int i = 0; i < c.clips; ++i) m->SetClip("C" + std::to_string(i), obj);
        m->PartialRelease(c.isHalf);
        EXPECT_EQ(m->mModelObjNameList.size(), c.modelsLeft);
        EXPECT_EQ(m->mClipObjNameList.size(), c.clipsLeft);
        EXPECT_EQ(m->mModelObjNameList.front(), c.firstModelLeft);
        // Checks the last name dropped: M15 when halving 31, M0 otherwise. The model count is part
        // of the condition because with 20 models M15 rightly stays.
        EXPECT_FALSE(m->HasSourceData(c.isHalf ? "M15" : "M0", false) && c.models == 31);
        // Cache and name lists must shrink together, for example to 30 + 50 = 80 entries in the
        // last case.
        EXPECT_EQ(m->mSourceDataDic.size(), c.modelsLeft + c.clipsLeft);
    }
}

TEST_F(MMSFixture, RegistrationsAndLookupsOfFailedNames) {
    Content& clips = Bundle("anim/clips");
    clips.builder.addRaw("c_walk", AssetKind::AnimationClip, Text(R"({"format":"clip/1","length":1})"));
    clips.names.push_back("c_walk");
    AddText("anim/clips", "c_text", "x");
    AddBroken("c_fail");
    Publish();
    MMS* m = MMS::Inst();
    Run(m->PreLoadPreviewClip(std::string("c_fail")));
    Run(m->PreLoadPreviewClip(std::string("c_walk")));
    Run(m->PreLoadPreviewClip(std::string("c_text")));
    // A failed clip keeps an entry without an asset. HasSourceData with false accepts such an
    // entry; with true it requires a loaded asset.
    EXPECT_TRUE(m->HasSourceData("c_fail", false));
    EXPECT_FALSE(m->HasSourceData("c_fail", true));
    EXPECT_FALSE(m->GetClip("c_fail"));
    EXPECT_FALSE(m->GetResObj("c_fail"));
    EXPECT_TRUE(m->GetClip("c_walk"));
    EXPECT_FALSE(m->GetClip("c_text")) << "not a clip";
    EXPECT_TRUE(m->GetResObj("c_text"));
    // The failed name is not listed, while "c_text" is, even though GetClip refuses it for not
    // being a clip.
    EXPECT_EQ(m->mClipObjNameList, (std::vector<std::string>{"c_walk", "c_text"}));

    // An empty reference creates no entry, and setting a name that is already present replaces its
    // asset without listing it twice.
    m->SetClip("c_none", engine::AssetRef<>());
    EXPECT_FALSE(m->HasSourceData("c_none", false));
    m->SetClip("c_walk", m->GetResObj("c_text"));
    EXPECT_EQ(m->mClipObjNameList.size(), 2u);
    EXPECT_TRUE(m->GetResObj("c_walk") == m->GetResObj("c_text"));

    // A step-by-step routine tries a failed name again.
    Provide("c_fail", m->GetResObj("c_text"));
    Run(m->PreLoadPreviewClip(std::string("c_fail")));
    EXPECT_TRUE(m->HasSourceData("c_fail", true));
}

TEST_F(MMSFixture, InitDataLoadsBothTablesAndControllers) {
    // One model without clips; one character without timelines (file version 9).
    const TableWriter motion = TableWriter().u16(3).u16(7).u8(0);
    const TableWriter skill = TableWriter().i32(9).i32(1).i32(12).i32(0).i32(0);
    AddText("data/tables", "MotionData", Text(motion));
    AddText("data/tables", "CharSkill", Text(skill));
    Content& ctrl = Bundle("data/tables");
    ctrl.builder.addRaw("RuntimeController", AssetKind::AnimatorController,
                        Text(R"({"format":"controller/1","layers":[{"states":[{"name":"Base","clip":"idle"}]}]})"));
    ctrl.names.push_back("RuntimeController");
    AddText("data/tables", "parentController", "not a controller");
    Publish();
    // Were old rows kept, the skill dictionary would end up with two records instead of one.
    GData::mCharSkillDataDic[99] = TCharSkillData{};  // replaced by the file
    Run(MMS::Inst()->InitData());
    EXPECT_EQ(GData::mCharAniDataDic.size(), 1u);
    EXPECT_EQ(GData::mCharAniDataDic.begin()->second.modelID, 7);
    EXPECT_EQ(GData::mCharSkillDataDic.size(), 1u);
    EXPECT_TRUE(GData::mCharSkillDataDic.contains(12));
    EXPECT_TRUE(MMS::mRunTimeCtrl);
    // The name exists but holds text, so the parent controller stays empty, and InitData still
    // finishes with both tables filled.
    EXPECT_FALSE(MMS::mParentCtrl);
}

}  // namespace
