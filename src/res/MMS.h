#pragma once

#include "app/ComponentSingleton.h"
#include "app/FrameTask.h"
#include "app/FrameTaskManager.h"
#include "data/TEquipment.h"
#include "data/TSkill.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetRef.h"
#include "engine/core/Ref.h"
#include "res/TModelInfo.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class ModelAnimController;

enum class ELoadState : std::uint8_t { Error = 0, Loading = 1, Done = 2 };

// One cache entry, shared by reference.
class SourceData {
public:
    explicit SourceData(engine::AssetRef<> obj = {})
        : mSourceObj(std::make_shared<engine::AssetRef<>>(std::move(obj))) {}

    ELoadState mLoadState = ELoadState::Loading;
    // The holder of the loaded object; the object itself belongs to the engine.
    std::shared_ptr<engine::AssetRef<>> mSourceObj;
    std::uint16_t mObjCount = 0;

    engine::AssetRef<> Obj() const { return mSourceObj ? *mSourceObj : engine::AssetRef<>(); }
};
using SourceDataPtr = std::shared_ptr<SourceData>;

// Loads, caches, trims and hands out the models, weapons, effects and clips that battles and character views are
// built from, and builds character models on request.
class MMS : public ComponentSingleton<MMS> {
    ENGINE_COMPONENT(MMS, engine::Component)

public:
    static constexpr int MAX_MODELANIM_WEAPON_NUM = 30;
    static constexpr int MAX_PARTICLE_ANIMA_NUM = 50;
    // Common text of the preload failure message.

    using NameList = std::vector<std::string>;

    std::unordered_map<std::string, SourceDataPtr> mSourceDataDic;
    NameList mWeaponObjNameList;
    NameList mParticleObjNameList;
    NameList mClipObjNameList;
    NameList mModelObjNameList;
    // Sounds a battle may play, loaded with its batch; let go of when the battle releases its sources.
    NameList mSoundObjNameList;
    NameList mLoadQueue;

    inline static const std::array<engine::Vec3, 24>& POS_FIELD_AY = TModelInfo::POS_FIELD_AY;
    inline static const std::array<engine::Vec3, 3>& POS_BACK_AY = TModelInfo::POS_BACK_AY;
    // The model built last; null after Clear.
    inline static engine::Ref<ModelAnimController> mLoadedCtrl;
    inline static engine::AssetRef<engine::anim::AnimatorController> mRunTimeCtrl;
    inline static engine::AssetRef<engine::anim::AnimatorController> mParentCtrl;
    // Loads of the current batch that have not answered yet.
    inline static std::int32_t mNeeded = 0;
    inline static bool mErrorDected = false;

    std::string ResName() const override { return "MMS"; }

    // ---- queued requests: they only record names and return at once ----
    void PreLoadAsync(std::uint16_t charID, std::uint16_t weaponID);
    void PreLoadItemEffectAsync(std::uint16_t itemID);
    void PreLoadParticleAsync(const std::string& effStr);
    void PreLoadParticleAsync(std::uint16_t effID);
    // A sound the resource index holds joins the batch (and its progress); one that then fails to load only stays
    // silent, as it would have when played, and does not stop the batch.
    void PreLoadSoundAsync(std::int32_t soundID);
    // The effects of the character's skill timelines and their hits, as its weapon rewrites them.
    void PreLoadSkillEffectAsync(std::uint16_t charID, std::uint16_t weaponID);

    // ---- the batch: loads the whole queue, one start per frame, and ends when every started load answered ----
    FrameTask WaitPreLoadAsync();

    // ---- step-by-step routines ----
    FrameTask PreLoadPreviewClip(TCharSkillData iSkillData);
    FrameTask PreLoadPreviewClip(std::string resname);
    FrameTask PreLoadFatalSkillPreviewEft(TCharSkillData iSkillData);
    FrameTask PreLoadWeapon(TWeapon weaponData);
    FrameTask PreLoadClip(TCharSkillData skillData);
    FrameTask PreLoadEffect(TCharSkillData skillData);
    FrameTask PreLoadModel(TModelInfo modelInfo);
    // Loads one name into its entry (created Loading when absent); recorded in nameList when it succeeds.
    FrameTask LoadSourceDataSync(std::string resname, NameList* nameList);

    // ---- cache access ----
    bool HasSourceData(const std::string& resName, bool fullCheck) const;
    // Some routine is loading the resource into its entry now.
    bool IsSourceLoading(const std::string& resName) const;
    engine::AssetRef<> GetResObj(const std::string& resName) const;
    engine::AssetRef<engine::anim::AnimationClip> GetClip(const std::string& clipName) const;
    void SetClip(const std::string& clipName, engine::AssetRef<> obj);
    void SetParticle(const std::string& effName, engine::AssetRef<> obj);
    // A new instance of the cached weapon model "WP" + modelID when that is loaded; else wpObj stays as it was.
    void SetWeapon(engine::SceneObject*& wpObj, std::int32_t modelID);

    // ---- release ----
    void PartialRelease(bool isHalf);
    void Clear();
    void ClearModelSource();
    void ClearWeaponSource();
    void ClearClipSource();
    void ClearParticleSource();
    void ClearSoundSource();
    void ClearSourceData();
    void Release();

    // ---- data load ----
    FrameTask InitData();
    FrameTask LoadAnimatorController();

    // ---- model instantiation ----
    FrameTask LoadModel(TModelInfo modInfo, bool isPreLoad);
    FrameTask LoadModel(std::uint16_t charID, std::uint16_t weaponID, engine::SceneObject* parentTarget,
                        TModelInfo::SysAct sysAct);
    FrameTask PreLoadModel(std::uint16_t charID, std::uint16_t weaponID);
    FrameTask LoadSimpleModel(std::uint16_t charID, std::uint16_t weaponID, engine::SceneObject* parentTarget,
                              bool allClip, bool isPreLoad, TModelInfo::SysAct sysAct);
    ModelAnimController* InitNewInGameModel(const TModelInfo& modInfo);

    // The weapon model names of a weapon: one, or a left and a right piece under skeleton rule 2.
    static NameList WeaponModelNames(const TWeapon& weapon);

private:
    void PreLoadWeaponAsync(const TWeapon& weaponData);
    void PreLoadClipAsync(const TCharSkillData& skillData);
    void PreLoadModelAsync(const TModelInfo& modelInfo);
    void PreLoadParticleAsync(const TCharSkillData& skillData, std::uint16_t weaponId);
    FrameTask SortAndPreLoad();
    void LoadSourceDataAsync(const std::string& resName);
    void LoadSourceDataAnonymous(const std::string& resName, NameList* nameList);

    SourceDataPtr GetSourceData(const std::string& resName) const;
    SourceDataPtr NewSourceData(const std::string& resName);
    void AddSourceData(const std::string& resName, engine::AssetRef<> obj, NameList* nameList);
    void DelSourceData(const std::string& resName);
    void RemoveStringListContent(NameList& list, int maxCount, int needCount);
    void ClearList(NameList& list);

    void BackToStart(const std::string& msgStr);
    void FrameTaskResultNotify(const FrameTaskManager::FrameTaskExPtr& task, CrNotifyKind kind);

    FrameTask ModelStep(TModelInfo modInfo, bool isPreLoad);
    // Loads every name missing from the cache in turn.
    FrameTask LoadMissing(NameList names, NameList* list);
    // One load through the resource loader; the holder stays empty when it fails.
    static FrameTask LoadRes(std::string name, std::shared_ptr<engine::AssetRef<>> out);

    // Answers of loads started by an earlier batch do not count against the current one.
    std::uint64_t mBatch = 0;
};
