/*
 * Loads models, weapons, clips, effects and sounds by resource name, caches them in mSourceDataDic
 * and builds models from them. There are two ways in. The PreLoad...Async methods only queue
 * names; WaitPreLoadAsync then starts one task per name and waits until mNeeded has counted down.
 * The step-by-step routines load one name after another through LoadMissing and
 * LoadSourceDataSync. A list of names per kind records what was asked for or loaded, and the
 * release methods work from those lists. In a batch a failure other than a sound's goes to
 * BackToStart, which stops the tasks and empties the cache; the step-by-step way marks the entry
 * Error and goes on.
 */
#include "res/MMS.h"

#include "res/RMS.h"
#include "rules/texts/SystemTexts.h"

#include "app/GConst.h"
#include "app/ScreenCalls.h"
#include "data/GLookups.h"
#include "data/GTexts.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/World.h"
#include "engine/text/Utf.h"
#include "packet/PacketData.h"
#include "res/GResNames.h"

#include <fmt/format.h>
#include <algorithm>

namespace {

// These are static and outlive an instance. An mErrorDected left on would make BackToStart return
// at once and hide the next failure.
const engine::ResetHookId kReset = engine::addResetHook([] {
    MMS::mLoadedCtrl = nullptr;
    MMS::mRunTimeCtrl.reset();
    MMS::mParentCtrl.reset();
    MMS::mNeeded = 0;
    MMS::mErrorDected = false;
});

namespace MMS_cpp {
bool Contains(const MMS::NameList& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}
}  // namespace MMS_cpp

// A null list means the object is cached but listed nowhere, as for models loaded step by step. A
// name listed twice would make the release count one resource as two.
void AddUnique(MMS::NameList* list, const std::string& name) {
    if (list && !MMS_cpp::Contains(*list, name)) list->push_back(name);
}

std::string Utf8(std::u16string_view text) { return engine::text::toUtf8(text); }

// A finished load left its entry Done, or Error when the resource did not load.
bool LoadedWell(const SourceDataPtr& entry) { return entry && entry->mLoadState == ELoadState::Done; }
std::string EffName(std::u16string_view eff) { return "EF" + Utf8(eff); }
bool IsEffect(std::u16string_view eff) { return GResNames::CheckParticleEffID(eff); }

// The skill record of a character, through its action id.
TCharSkillData CharSkill(std::uint16_t charID) {
    return GLookups::GetCharSkillDataById(GLookups::GetBattleCharData(charID).actionID);
}

// Every event of every timeline, in order.
template <class F>
void ForEachEvent(const TCharSkillData& skill, F&& f) {
    for (const TFatalSkillData& fatal : skill.skillAy) {
        for (const TFatalSkillEvent& e : fatal.eventAy) f(e);
    }
}

// Skill animation (1) and move animation (5) name a clip.
bool IsClipEvent(const TFatalSkillEvent& e) { return e.eventType == 1 || e.eventType == 5; }

// Reads events of type 2 only and takes the names as written, without the weapon's rewrite. A name
// may repeat; LoadMissing passes over it once the first load has succeeded.
MMS::NameList SkillEffectNames(const TCharSkillData& skill) {
    MMS::NameList names;
    ForEachEvent(skill, [&](const TFatalSkillEvent& e) {
        if (e.eventType != 2) return;
        if (IsEffect(e.effectName)) names.push_back(EffName(e.effectName));
        if (IsEffect(e.onHitEffectName)) names.push_back(EffName(e.onHitEffectName));
    });
    return names;
}

MMS::NameList SkillClipNames(const TCharSkillData& skill, bool walkOnly) {
    MMS::NameList names;
    ForEachEvent(skill, [&](const TFatalSkillEvent& e) {
        if (!IsClipEvent(e)) return;
        // Matches "walk" anywhere in the clip name, in lower case only.
        if (walkOnly && e.clipName.view().find(u"walk") == std::u16string_view::npos) return;
        names.push_back(Utf8(e.clipName));
    });
    return names;
}

}  // namespace

// Callers make sure that modelID is not 0. Under skeleton rule 2 a weapon has two models: modelID
// 120 gives "WP1201" and "WP1202"; under other rules it gives "WP120".
MMS::NameList MMS::WeaponModelNames(const TWeapon& weapon) {
    (void)kReset;
    if (GLookups::GetWeaponSkeletonRule(weapon.WeaponKind_L()) == 2) {
        return {GResNames::GetWeaponResName(weapon.modelID * 10 + 1),
                GResNames::GetWeaponResName(weapon.modelID * 10 + 2)};
    }
    return {GResNames::GetWeaponResName(weapon.modelID)};
}

// ---- queued requests ----

void MMS::LoadSourceDataAnonymous(const std::string& resName, NameList* nameList) {
    // The name enters its kind's list when it is asked for, not when it is loaded, so a second
    // request stops here while the first is still waiting. The queue is tested apart from that,
    // because two lists may hold the same name.
    if (resName.empty() || !nameList || MMS_cpp::Contains(*nameList, resName)) return;
    nameList->push_back(resName);
    if (!MMS_cpp::Contains(mLoadQueue, resName)) mLoadQueue.push_back(resName);
}

void MMS::PreLoadWeaponAsync(const TWeapon& weaponData) {
    if (weaponData.modelID == 0) return;
    // Without the full check an entry in whatever state counts, so a name whose step-by-step load
    // ended in Error is not queued either.
    for (const std::string& name : WeaponModelNames(weaponData))
        if (!HasSourceData(name, false)) LoadSourceDataAnonymous(name, &mWeaponObjNameList);
    if (IsEffect(weaponData.effectName)) {
        const std::string eff = EffName(weaponData.effectName);
        if (!HasSourceData(eff, false)) LoadSourceDataAnonymous(eff, &mParticleObjNameList);
    }
}

void MMS::PreLoadClipAsync(const TCharSkillData& skillData) {
    for (const std::string& name : SkillClipNames(skillData, false))
        if (!HasSourceData(name, false)) LoadSourceDataAnonymous(name, &mClipObjNameList);
}

void MMS::PreLoadModelAsync(const TModelInfo& modelInfo) {
    const std::string& name = modelInfo.ModelName();
    if (!HasSourceData(name, false)) LoadSourceDataAnonymous(name, &mModelObjNameList);
}

// Covers the weapon with its own effect, the clips and the model. The effects of the character's
// skills are queued separately, by PreLoadSkillEffectAsync.
void MMS::PreLoadAsync(std::uint16_t charID, std::uint16_t weaponID) {
    PreLoadWeaponAsync(GLookups::GetWeaponData(weaponID));
    PreLoadClipAsync(CharSkill(charID));
    PreLoadModelAsync(TModelInfo(charID, weaponID, nullptr));
}

void MMS::PreLoadItemEffectAsync(std::uint16_t itemID) {
    const TItem item = GLookups::GetItemData(itemID);
    // A row whose itemID is 0 stands for an unknown item.
    if (item.itemID == 0 || !IsEffect(item.effectID)) return;
    const std::string eff = EffName(item.effectID);
    if (!HasSourceData(eff, false)) LoadSourceDataAnonymous(eff, &mParticleObjNameList);
}

void MMS::PreLoadParticleAsync(const std::string& effStr) {
    if (!IsEffect(engine::text::toUtf16(effStr))) return;
    const std::string eff = "EF" + effStr;
    if (!HasSourceData(eff, false)) LoadSourceDataAnonymous(eff, &mParticleObjNameList);
}

// The number is padded, so 42 asks for "EF00042", while the overload by text adds "EF" to the text
// as it stands. The two share a cache entry only when the text already has that padding.
void MMS::PreLoadParticleAsync(std::uint16_t effID) {
    if (effID == 0) return;
    const std::string name = GResNames::GetParticleEffName(effID);
    if (!HasSourceData(name, false)) LoadSourceDataAnonymous(name, &mParticleObjNameList);
}

void MMS::PreLoadSoundAsync(std::int32_t soundID) {
    if (soundID <= 0) return;
    const std::string name = GResNames::GetSoundFileName(soundID);
    const RMS* rms = RMS::Inst();
    // A sound the index lacks is dropped here, so it adds nothing to the batch count.
    if (HasSourceData(name, false) || !rms || rms->FindBundlePath(name).empty()) return;
    LoadSourceDataAnonymous(name, &mSoundObjNameList);
}

void MMS::PreLoadSkillEffectAsync(std::uint16_t charID, std::uint16_t weaponID) {
    PreLoadParticleAsync(CharSkill(charID), weaponID);
}

void MMS::PreLoadParticleAsync(const TCharSkillData& skillData, std::uint16_t weaponId) {
    const TWeaponEffectData effectData = GLookups::GetWeaponEffectData(weaponId);
    ForEachEvent(skillData, [&](const TFatalSkillEvent& e) {
        if (e.eventType != 2) return;
        auto queue = [&](const std::u16string& eff, bool over) {
            if (!IsEffect(eff)) return;
            // The rewritten name is the cache key, so whoever plays the effect must build the name
            // through GetOverwriteEffName with the same weapon's data to find it.
            const std::string name = over ? EffName(GResNames::GetOverwriteEffName(eff, effectData)) : EffName(eff);
            // A name the index lacks could not play either; it must not fail the whole batch.
            const RMS* rms = RMS::Inst();
            if (!rms || rms->FindBundlePath(name).empty()) return;
            if (!HasSourceData(name, false)) LoadSourceDataAnonymous(name, &mParticleObjNameList);
        };
        queue(e.effectName.str(), e.isEffectOverwritable);
        queue(e.onHitEffectName.str(), e.isOnHitEffectOverwritable);
    });
}

// The result goes through a shared holder because the caller goes on after this task has ended. An
// empty reference in the holder is how callers learn that the load failed.
FrameTask MMS::LoadRes(std::string name, std::shared_ptr<engine::AssetRef<>> out) {
    auto holder = std::make_shared<ResObj>();
    co_yield RMS::Inst()->LoadEx(std::move(name), holder, nullptr, nullptr);
    if (out) *out = holder->loadedObj;
}

// ---- the batch ----

FrameTask MMS::WaitPreLoadAsync() {
    // The instance may be destroyed during a wait, so self is tested before members are used
    // again.
    engine::Ref<MMS> self(this);
    {
        // Inline: the start steps cost no frames of their own.
        FrameTask inner = SortAndPreLoad();
        while (inner.MoveNext()) co_yield inner.TakeYielded();
    }
    co_yield nullptr;
    while (self && mNeeded > 0) co_yield nullptr;
    // Emptied only after the whole batch, because SortAndPreLoad reads the queue by index while it
    // starts the loads.
    if (self) self->mLoadQueue.clear();
}

// Sorts the queue by bundle path, so that names from one bundle are loaded next to each other,
// then starts one load per name. The paths are looked up once beforehand instead of at every
// comparison. The sort is stable: paths b, a, b put the a name first and keep the two b names in
// the order they were queued.
FrameTask MMS::SortAndPreLoad() {
    engine::Ref<MMS> self(this);
    RMS* rms = RMS::Inst();
    std::vector<std::pair<std::string, std::string>> keyed;
    keyed.reserve(mLoadQueue.size());
    for (const std::string& n : mLoadQueue) keyed.emplace_back(rms->FindBundlePath(n), n);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i) mLoadQueue[i] = std::move(keyed[i].second);

    // Raised before the loads start, since each load remembers the number. A load left over from
    // batch 3 that ends during batch 4 then leaves the new count alone.
    ++mBatch;
    // The full count stands before the first start, so early finishers cannot bring it to zero
    // while later names have yet to begin.
    mNeeded = static_cast<std::int32_t>(mLoadQueue.size());
    ScreenCalls::SetLoadingLongNeed(mNeeded);
    const std::size_t counted = mLoadQueue.size();
    // Goes by index and reads the size anew each time, because the queue can grow during the wait
    // below, which would invalidate iterators. A queue emptied by BackToStart ends the loop.
    for (std::size_t i = 0; self && i < self->mLoadQueue.size(); ++i) {
        // A name queued while the batch starts is loaded in it, and counted, so the wait covers it too.
        if (i >= counted) ++mNeeded;
        const std::string name = self->mLoadQueue[i];
        self->LoadSourceDataAsync(name);
        co_yield nullptr;
    }
}

// Starts a task of its own for one name and returns at once; the outcome shows only in the cache
// and in mNeeded. An entry is made on success alone, so a failed name leaves none behind.
void MMS::LoadSourceDataAsync(const std::string& resName) {
    engine::Ref<MMS> self(this);
    const std::uint64_t batch = mBatch;
    // A coroutine lambda reads its captures from the closure, not from its own frame. The closure
    // is therefore handed to MakeFrameTask instead of being called here, where it would die with
    // this call.
    auto body = [self, resName, batch]() -> FrameTask {
        auto holder = std::make_shared<engine::AssetRef<>>();
        co_yield LoadRes(resName, holder);
        MMS* mms = self.get();
        if (!mms) co_return;
        const bool counts = batch == mms->mBatch;
        if (*holder) {
            SourceDataPtr entry = mms->NewSourceData(resName);
            entry->mLoadState = ELoadState::Done;
            *entry->mSourceObj = *holder;
            if (counts) --mNeeded;
        } else {
            // A name absent from the index, or one that yields no object.
            engine::logf(engine::LogLevel::Warning, "MMS", "preload of {} failed", resName);
            // A failure counts down as well, or a missing sound would keep WaitPreLoadAsync
            // waiting for ever.
            if (counts) --mNeeded;
            // A battle can go on without a sound, so only other kinds of resource end the batch.
            if (!MMS_cpp::Contains(mms->mSoundObjNameList, resName)) mms->BackToStart(resName);
        }
    };
    FrameTaskManager::StartFrameTaskEx(MakeFrameTask(std::move(body)),
                                       [self](const FrameTaskManager::FrameTaskExPtr& task, CrNotifyKind kind) {
                                           if (MMS* mms = self.get()) mms->FrameTaskResultNotify(task, kind);
                                       });
}

void MMS::FrameTaskResultNotify(const FrameTaskManager::FrameTaskExPtr&, CrNotifyKind kind) {
    // The task itself was stopped or failed, so there is no resource name to report, and the
    // message carries the number of the notify kind.
    if (kind != CrNotifyKind::nkOk) BackToStart(fmt::format("{}", static_cast<int>(kind)));
}

void MMS::BackToStart(const std::string& msgStr) {
    if (mErrorDected) return;
    // Set before the tasks are stopped: their notifications come back through
    // FrameTaskResultNotify, and the test above must turn them away.
    mErrorDected = true;
    engine::logf(engine::LogLevel::Error, "MMS", "preload failed: {}", msgStr);
    // The tasks stop before the cache is emptied, or a load still running could put its object
    // back into it.
    FrameTaskManager::StopAllFrameTaskEx();
    mLoadQueue.clear();
    Clear();
    ScreenCalls::ShowOneBtnMsg(GTexts::GetCommStr(SystemTexts::PreloadError), [](const std::vector<std::int32_t>&) {
        ScreenCalls::HideLoadingLong();
        // Stays on until the player answers, so that several failures show one message. It goes
        // off before PreLoadErrorBack, so a preload started from there can report a failure of its
        // own.
        mErrorDected = false;
        ScreenCalls::PreLoadErrorBack();
    });
}

// ---- step-by-step ----

FrameTask MMS::LoadSourceDataSync(std::string resname, NameList* nameList) {
    engine::Ref<MMS> self(this);
    // The entry stands in the cache during the load, so ModelStep finds it for a second request
    // and does not load the model again.
    NewSourceData(resname);
    auto holder = std::make_shared<engine::AssetRef<>>();
    co_yield LoadRes(resname, holder);
    if (!self) co_return;
    // The entry may have been released meanwhile; the answer goes into the one that stands now.
    SourceDataPtr entry = NewSourceData(resname);
    if (!*holder) {
        // The Error entry stays. ModelStep answers null from it at once, while LoadMissing, which
        // wants a loaded object, tries the name again.
        entry->mLoadState = ELoadState::Error;
        co_return;
    }
    entry->mLoadState = ELoadState::Done;
    *entry->mSourceObj = *holder;
    AddUnique(nameList, resname);
}

// Loads strictly one after another and tests the cache just before each name, so a repeat in names
// is skipped once it has loaded. One failure does not stop the names after it. The names are taken
// by value because callers pass temporaries.
FrameTask MMS::LoadMissing(NameList names, NameList* list) {
    engine::Ref<MMS> self(this);
    for (const std::string& name : names) {
        if (!self) co_return;
        if (name.empty() || HasSourceData(name, true)) continue;
        FrameTask inner = LoadSourceDataSync(name, list);
        while (inner.MoveNext()) co_yield inner.TakeYielded();
    }
}

FrameTask MMS::PreLoadWeapon(TWeapon weaponData) {
    // A weapon without a model skips its effect too; LoadModel tests the two separately.
    if (weaponData.modelID == 0) co_return;
    {
        FrameTask models = LoadMissing(WeaponModelNames(weaponData), &mWeaponObjNameList);
        while (models.MoveNext()) co_yield models.TakeYielded();
    }
    if (IsEffect(weaponData.effectName)) {
        FrameTask eff = LoadMissing({EffName(weaponData.effectName)}, &mParticleObjNameList);
        while (eff.MoveNext()) co_yield eff.TakeYielded();
    }
}

FrameTask MMS::PreLoadClip(TCharSkillData skillData) {
    // Not a coroutine itself: the names are worked out at the call, and the routine returned holds
    // only those.
    return LoadMissing(SkillClipNames(skillData, false), &mClipObjNameList);
}

FrameTask MMS::PreLoadEffect(TCharSkillData skillData) {
    return LoadMissing(SkillEffectNames(skillData), &mParticleObjNameList);
}

FrameTask MMS::PreLoadPreviewClip(TCharSkillData iSkillData) { return PreLoadClip(std::move(iSkillData)); }

FrameTask MMS::PreLoadPreviewClip(std::string resname) { return LoadMissing({std::move(resname)}, &mClipObjNameList); }

FrameTask MMS::PreLoadFatalSkillPreviewEft(TCharSkillData iSkillData) { return PreLoadEffect(std::move(iSkillData)); }

FrameTask MMS::PreLoadModel(TModelInfo modelInfo) {
    engine::Ref<MMS> self(this);
    const std::string name = modelInfo.ModelName();
    if (name.empty() || HasSourceData(name, true)) co_return;
    for (FrameTask t = LoadSourceDataSync(name, nullptr); t.MoveNext();) co_yield t.TakeYielded();
    if (!self) co_return;
    // Only a failure is reported, as a null model; success shows in the cache alone.
    if (!LoadedWell(GetSourceData(name))) modelInfo.Notify(nullptr);
}

// ---- cache access ----

SourceDataPtr MMS::GetSourceData(const std::string& resName) const {
    auto it = mSourceDataDic.find(resName);
    return it != mSourceDataDic.end() ? it->second : nullptr;
}

// An entry that exists comes back with its old state and object, and the caller sets both. A new
// one is shared between the cache and whoever asked for it.
SourceDataPtr MMS::NewSourceData(const std::string& resName) {
    SourceDataPtr& slot = mSourceDataDic[resName];
    if (!slot) slot = std::make_shared<SourceData>();
    return slot;
}

// The quick check asks whether the name is known at all, which keeps it out of the queue. The full
// check asks whether it can be used now: Done, with a living object.
bool MMS::HasSourceData(const std::string& resName, bool fullCheck) const {
    SourceDataPtr e = GetSourceData(resName);
    if (!e) return false;
    if (!fullCheck) return true;
    return e->mLoadState == ELoadState::Done && static_cast<bool>(e->Obj());
}

bool MMS::IsSourceLoading(const std::string& resName) const {
    SourceDataPtr e = GetSourceData(resName);
    return e && e->mLoadState == ELoadState::Loading;
}

engine::AssetRef<> MMS::GetResObj(const std::string& resName) const {
    SourceDataPtr e = GetSourceData(resName);
    return e ? e->Obj() : engine::AssetRef<>();
}

engine::AssetRef<engine::anim::AnimationClip> MMS::GetClip(const std::string& clipName) const {
    SourceDataPtr e = GetSourceData(clipName);
    if (!e || e->mLoadState != ELoadState::Done) return {};
    return e->Obj().as<engine::anim::AnimationClip>();
}

void MMS::AddSourceData(const std::string& resName, engine::AssetRef<> obj, NameList* nameList) {
    // An empty object is ignored, so it cannot replace a good entry.
    if (!obj) return;
    SourceDataPtr e = NewSourceData(resName);
    e->mLoadState = ELoadState::Done;
    *e->mSourceObj = std::move(obj);
    AddUnique(nameList, resName);
}

void MMS::SetClip(const std::string& clipName, engine::AssetRef<> obj) {
    AddSourceData(clipName, std::move(obj), &mClipObjNameList);
}

void MMS::SetParticle(const std::string& effName, engine::AssetRef<> obj) {
    AddSourceData(effName, std::move(obj), &mParticleObjNameList);
}

// Leaves wpObj unchanged unless a new object was made. The id goes into the name directly, so for
// a weapon with two models the caller passes the part's own id, such as 1201 for the first part of
// model 120.
void MMS::SetWeapon(engine::SceneObject*& wpObj, std::int32_t modelID) {
    SourceDataPtr e = GetSourceData(GResNames::GetWeaponResName(modelID));
    if (!e || e->mLoadState != ELoadState::Done) return;
    auto prefab = e->Obj().as<engine::assets::Prefab>();
    if (!prefab) return;
    if (engine::SceneObject* made = engine::assets::instantiate(*prefab)) wpObj = made;
}

// Empties the entry before erasing it, because others may share the entry and would otherwise keep
// the resource loaded. A SourceDataPtr kept over a wait can therefore end up with a null
// mSourceObj, which is why LoadSourceDataSync asks for the entry again after its load.
void MMS::DelSourceData(const std::string& resName) {
    auto it = mSourceDataDic.find(resName);
    if (it == mSourceDataDic.end()) return;
    if (it->second && it->second->mSourceObj) it->second->mSourceObj->reset();
    if (it->second) it->second->mSourceObj.reset();
    mSourceDataDic.erase(it);
}

// ---- release ----

void MMS::RemoveStringListContent(NameList& list, int maxCount, int needCount) {
    if (static_cast<int>(list.size()) <= maxCount) return;
    const std::size_t drop = list.size() - static_cast<std::size_t>(std::max(needCount, 0));
    for (std::size_t i = 0; i < drop; ++i) DelSourceData(list[i]);
    list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(drop));
}

void MMS::PartialRelease(bool isHalf) {
    RemoveStringListContent(mModelObjNameList, MAX_MODELANIM_WEAPON_NUM, isHalf ? 15 : 30);
    RemoveStringListContent(mWeaponObjNameList, MAX_MODELANIM_WEAPON_NUM, isHalf ? 15 : 30);
    RemoveStringListContent(mParticleObjNameList, MAX_PARTICLE_ANIMA_NUM, isHalf ? 25 : 50);
    RemoveStringListContent(mClipObjNameList, MAX_PARTICLE_ANIMA_NUM, isHalf ? 25 : 50);
    // A battle's sounds are loaded again by the next battle that needs them.
    ClearSoundSource();
    // Comes last, when the cache has let go of its references.
    engine::assets::unloadUnused();
}

// A listed name may have no entry, when its load failed or has not ended; DelSourceData ignores
// it.
void MMS::ClearList(NameList& list) {
    for (const std::string& name : list) DelSourceData(name);
    list.clear();
}

void MMS::ClearModelSource() { ClearList(mModelObjNameList); }
void MMS::ClearWeaponSource() { ClearList(mWeaponObjNameList); }
void MMS::ClearClipSource() { ClearList(mClipObjNameList); }
void MMS::ClearParticleSource() { ClearList(mParticleObjNameList); }
void MMS::ClearSoundSource() { ClearList(mSoundObjNameList); }

// Also reaches entries that are in no list, which the clearing by kind passes over.
void MMS::ClearSourceData() {
    for (auto& [name, entry] : mSourceDataDic) {
        if (entry && entry->mSourceObj) entry->mSourceObj->reset();
        if (entry) entry->mSourceObj.reset();
    }
    mSourceDataDic.clear();
}

// Leaves mRunTimeCtrl and mParentCtrl loaded, so a new preload after BackToStart need not fetch
// them again; Release drops them as well.
void MMS::Clear() {
    mLoadedCtrl = nullptr;
    ClearModelSource();
    ClearWeaponSource();
    ClearClipSource();
    ClearParticleSource();
    ClearSoundSource();
    ClearSourceData();
}

void MMS::Release() {
    Clear();
    mRunTimeCtrl.reset();
    mParentCtrl.reset();
    // Ends the life of the instance, so no member may be touched after it.
    DestroyInst();
    engine::assets::unloadUnused();
}

// ---- data load ----

FrameTask MMS::InitData() {
    PacketData buffer;
    auto holder = std::make_shared<engine::AssetRef<>>();
    co_yield LoadRes("MotionData", holder);
    buffer.ReadInPlace(holder->as<engine::assets::TextAsset>().get());
    // Through the store's one table entry, which also gives the records' lists table memory.
    GData::LoadDataFile(GConst::FILE_NAME_MOTION_DATA, buffer);
    // Cleared before the holder lets go, since the buffer reads the asset's bytes in place.
    buffer.Clear();
    holder->reset();

    co_yield LoadRes("CharSkill", holder);
    buffer.ReadInPlace(holder->as<engine::assets::TextAsset>().get());
    GData::LoadDataFile(GConst::FILE_NAME_CHAR_SKILL_DATA, buffer);
    buffer.Release();
    holder->reset();

    FrameTask ctrl = LoadAnimatorController();
    while (ctrl.MoveNext()) co_yield ctrl.TakeYielded();
}

FrameTask MMS::LoadAnimatorController() {
    // Both are null until their loads end, so code that runs in between must expect that.
    mRunTimeCtrl.reset();
    mParentCtrl.reset();
    auto holder = std::make_shared<engine::AssetRef<>>();
    co_yield LoadRes("RuntimeController", holder);
    mRunTimeCtrl = holder->as<engine::anim::AnimatorController>();
    holder->reset();
    co_yield LoadRes("parentController", holder);
    mParentCtrl = holder->as<engine::anim::AnimatorController>();
    holder->reset();
}

// ---- model instantiation ----

FrameTask MMS::ModelStep(TModelInfo modInfo, bool isPreLoad) {
    engine::Ref<MMS> self(this);
    const std::string name = modInfo.ModelName();
    if (SourceDataPtr e = GetSourceData(name)) {
        if (isPreLoad) co_return;
        switch (e->mLoadState) {
            case ELoadState::Done: InitNewInGameModel(modInfo); co_return;
            case ELoadState::Loading:
                co_yield nullptr;
                if (self) self->InitNewInGameModel(modInfo);
                co_return;
            case ELoadState::Error: modInfo.Notify(nullptr); co_return;
        }
        co_return;
    }
    for (FrameTask t = LoadSourceDataSync(name, nullptr); t.MoveNext();) co_yield t.TakeYielded();
    if (!self) co_return;
    if (!LoadedWell(GetSourceData(name))) {
        modInfo.Notify(nullptr);
        co_return;
    }
    if (!isPreLoad) InitNewInGameModel(modInfo);
}

// Loads the weapon, its effect, then the clips and effects in the order of the skill's events, and
// the model last, so that all of them have been tried when the model is built. A missing one among
// them does not stop the model.
FrameTask MMS::LoadModel(TModelInfo modInfo, bool isPreLoad) {
    if (modInfo.ModelName().empty()) {
        engine::log(engine::LogLevel::Warning, "MMS", "Char ID invalid.");
        // The requester is told null rather than left waiting for a model that cannot come.
        modInfo.Notify(nullptr);
        co_return;
    }
    const TWeapon weapon = GLookups::GetWeaponData(modInfo.WeaponID());
    NameList names;
    if (weapon.modelID != 0) {
        FrameTask w = LoadMissing(WeaponModelNames(weapon), &mWeaponObjNameList);
        while (w.MoveNext()) co_yield w.TakeYielded();
    }
    if (IsEffect(weapon.effectName)) {
        FrameTask e = LoadMissing({EffName(weapon.effectName)}, &mParticleObjNameList);
        while (e.MoveNext()) co_yield e.TakeYielded();
    }
    const TCharSkillData skill = CharSkill(modInfo.CharID());
    // Gathered first and loaded afterwards, because the callback given to ForEachEvent is a plain
    // function and cannot wait for a load.
    std::vector<std::pair<std::string, bool>> skillNames;  // name, is a clip
    ForEachEvent(skill, [&](const TFatalSkillEvent& e) {
        if (IsClipEvent(e)) {
            skillNames.emplace_back(Utf8(e.clipName), true);
        } else if (e.eventType == 2) {
            if (IsEffect(e.effectName)) skillNames.emplace_back(EffName(e.effectName), false);
            if (IsEffect(e.onHitEffectName)) skillNames.emplace_back(EffName(e.onHitEffectName), false);
        }
    });
    for (const auto& [name, isClip] : skillNames) {
        FrameTask s = LoadMissing({name}, isClip ? &mClipObjNameList : &mParticleObjNameList);
        while (s.MoveNext()) co_yield s.TakeYielded();
    }
    // The last use of modInfo, so it can be moved; the weapon and character ids were read before.
    FrameTask m = ModelStep(std::move(modInfo), isPreLoad);
    while (m.MoveNext()) co_yield m.TakeYielded();
}

FrameTask MMS::LoadModel(std::uint16_t charID, std::uint16_t weaponID, engine::SceneObject* parentTarget,
                         TModelInfo::SysAct sysAct) {
    return LoadModel(TModelInfo(charID, weaponID, parentTarget, std::move(sysAct), nullptr), false);
}

FrameTask MMS::PreLoadModel(std::uint16_t charID, std::uint16_t weaponID) {
    // No parent is given, since a preload places nothing in the scene.
    return LoadModel(TModelInfo(charID, weaponID, nullptr), true);
}

// The light form of LoadModel: the weapon's models and the clips, but no effects. Without allClip
// only the walk clips are loaded.
FrameTask MMS::LoadSimpleModel(std::uint16_t charID, std::uint16_t weaponID, engine::SceneObject* parentTarget,
                               bool allClip, bool isPreLoad, TModelInfo::SysAct sysAct) {
    TModelInfo modInfo(charID, weaponID, parentTarget, std::move(sysAct), nullptr);
    const TWeapon weapon = GLookups::GetWeaponData(weaponID);
    if (weapon.modelID != 0) {
        FrameTask w = LoadMissing(WeaponModelNames(weapon), &mWeaponObjNameList);
        while (w.MoveNext()) co_yield w.TakeYielded();
    }
    {
        FrameTask c = LoadMissing(SkillClipNames(CharSkill(charID), !allClip), &mClipObjNameList);
        while (c.MoveNext()) co_yield c.TakeYielded();
    }
    // Tested after the weapon and clips, so those are cached even when the character has no model
    // name; LoadModel tests this first.
    if (modInfo.ModelName().empty()) {
        engine::log(engine::LogLevel::Warning, "MMS", "Char ID invalid.");
        modInfo.Notify(nullptr);
        co_return;
    }
    FrameTask m = ModelStep(std::move(modInfo), isPreLoad);
    while (m.MoveNext()) co_yield m.TakeYielded();
}
