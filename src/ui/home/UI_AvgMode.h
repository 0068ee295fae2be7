#pragma once

#include "app/FrameTask.h"
#include "data/TAvgData.h"
#include "engine/Forward.h"
#include "engine/core/Ref.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/TextureWidget.h"
#include "engine/widgets/Widget.h"
#include "ui/kit/Forward.h"
#include "ui/kit/UISingleton.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// What a story script is played for; its end hands control back by this.
enum class EAvgType : std::uint8_t { Normal = 0, StageStory = 1, CollectReplay = 2, Meet = 3, Memory = 4, Crusade = 5 };

// The command of a story event.
enum class EAvgEffType : std::uint16_t {
    None = 0,
    Talk = 1,
    ShowActor = 2,
    Emotion = 3,
    ParticleEffect = 4,
    Select = 5,
    GoToEvent = 6,
    ChangeAvg = 7,
    SpecialPic = 8,
    ChangeBgPic = 9,
    ChangeBgm = 10,
    SoundEffect = 11,
    CameraEff = 12,
    L2DSpParts = 13,
    Movement = 14,
    EndAvg = 65535
};

// The balloon a Talk line opens with.
enum class EAvgBallonKind : std::int32_t { Normal = 0, Shake = 1, Shock = 2 };

// The story player: loads a script, preloads its cast and pictures, runs its events one by one over the story
// stage (UI_AvgModeBg), types its lines into chat bubbles and hands control back by the story's type at its end.
// Its layout is loaded at start-up and stays hidden between stories; its name lets it survive a full UI clear.
class UI_AvgMode : public UISingleton<UI_AvgMode> {
    ENGINE_COMPONENT(UI_AvgMode, engine::Component)

public:
    static constexpr float TALK_DEFAULT_CPS = 0.05f;
    static constexpr std::int32_t CHAT_ANCHOR_ABS = -6;
    static constexpr std::uint16_t AVG_HELP_GROUP_ID = 32;
    static constexpr float NEXT_LOCK_SECS = 0.3f;
    static constexpr std::int64_t AUTO_NEXT_MSEC = 1000;
    static constexpr int MAX_SERVER_WAIT_FRAMES = 100;
    static constexpr int EFFECT_POS_COUNT = 11;
    static constexpr int SELECT_COUNT = 3;

    // ---- playing ----
    // Loads story avgID and plays it; with isPlayChapter the chapter card comes first. Ignored while a preload
    // runs or while a story is on screen.
    static FrameTask PlayAvg(std::uint16_t avgID, EAvgType avgType, bool isPlayChapter);
    // Plays a copy of a script held in memory from event startIdx on.
    static FrameTask PlayAvgData(TAvgData avgData, EAvgType avgType, std::int32_t startIdx);
    // Stops the story at once, whatever runs.
    void StopAvg();
    // The end of a command's animation: the next event runs.
    void CommGoNext();
    void CommGoNext(int unUse);
    void Lock() { mNextClickLock = true; }
    void UnLock() { mNextClickLock = false; }
    // The guarded advance of taps and the auto mode; with isForce it always advances.
    void Next(bool isForce);

    bool IsLoadingAvg() const { return mIsLoadingData; }
    std::uint16_t PlayingAvgID() const { return mTempAvgData.avgID; }
    bool IsStoping() const { return mIsStoping; }
    bool IsClickLocked() const { return mNextClickLock; }
    const TAvgData& AvgData() const { return mTempAvgData; }
    std::int32_t NowStep() const { return mAvgNowStep; }
    std::int32_t NowSubStep() const { return mAvgNowSubStep; }
    std::int32_t TalkNowPage() const { return mTalkNowPage; }
    std::int32_t SelID() const { return mSelID; }
    EAvgType AvgType() const { return mAvgType; }
    float BtnNextLockTick() const { return mBtnNextLockTick; }
    SoundBox* PlayingVoice() const { return mPlayingVoice; }
    // The character of an actor number: itself for 0 to 9, the cast entry for 10 + i inside the cast, else i.
    std::uint16_t GetActorCharID(std::int32_t actorID) const;

    // ---- text (ui/home/UI_AvgMode_Text.cpp) ----
    // The name-plate text of an actor number.
    std::u16string GetActorName(std::int32_t actorID, std::int32_t showNameID) const;
    void ShakeEnd(int unUse);
    void ShowAvgSelect(std::int32_t selNum);
    void AvgSelect(std::int32_t selID);
    // Shows one line in a new bubble.
    void Talk(std::u16string textStr, std::int32_t talkActor, std::int32_t showNameID, bool isInstant,
              std::int32_t textIDDemo);
    // Types the next step of the line, or with isEndUpdate finishes it.
    void UpdateTalk(bool isEndUpdate);
    const std::u16string& TalkText() const { return mTalkText; }
    float TextDisplaySpeed() const { return mTextDisplaySpeed; }
    std::int64_t AutoAvgNextTick() const { return mAutoAvgNextTick; }
    engine::Label* ChatLabel() const { return mLblChat.get(); }
    engine::Label* TalkerNameLabel() const { return mLblTalkerName.get(); }
    engine::SceneObject* NamePlate() const { return mGObjName.get(); }
    engine::SceneObject* SelectPanel() const { return mGObjPanSelect.get(); }
    const std::vector<engine::Ref<engine::SceneObject>>& ChatObjects() const { return mChatGObjList; }
    engine::Widget* NextTalkEff() const { return mNextTalkEff.get(); }
    engine::TextureWidget* SpecialImage() const { return mImgSpecial.get(); }
    EffectPos* EffPos(int i) const;

    // The auto mode: shared by all stories, never saved.
    inline static bool mIsAutoAvg = false;
    // What a stage's story ends into: the stage goes on. The stages set it (stage/GStageMgr.cpp), which play
    // those stories from above this screen.
    inline static void (*sStageStoryEnded)() = nullptr;
    // Test and developer reset of the statics.
    static void ResetState() { mIsAutoAvg = false; }

    // Handlers (bound in OnLoadComplete).
    void NextStepClick();
    void BtnSkipClick();
    void BtnAutoClick();
    void BtnSelectClick(engine::SceneObject* obj);
    void BtnLabelChatClick(engine::SceneObject* obj);

protected:
    void OnLoadComplete() override;
    void fixedUpdate() override;
    void update() override;

private:
    FrameTask DoPlayAvg(std::uint16_t avgID, EAvgType avgType, bool isPlayChapter);
    FrameTask DoPlayAvgData(TAvgData avgData, EAvgType avgType, std::int32_t startIdx);
    FrameTask LoadAvg(std::uint16_t avgID);
    FrameTask DoPreLoad();
    FrameTask DoChangeToNewAvg(std::uint16_t avgID);
    FrameTask DoUnLoad();
    void DoPlay();
    void DoInit();
    void DoAvgEff();
    void DoChangeAvg(int avgID);
    void DoStop();
    void ClearStory();
    void RunContinuation();
    // One event; true when the loop goes on with the next.
    bool RunEvent(const TAvgEvent& evt);
    void PlaySoundEvent(std::int32_t soundID);
    void PlaySpecialPic(std::int32_t picID);

    // text side
    void DoTalkEvent(const TAvgEvent& evt);
    void GetNextTalkLabel();
    void ChkTextDisplaySpeed();
    void StartBalloon(std::int32_t kind);
    void DestroyChats();

    TAvgData mTempAvgData;
    std::int32_t mAvgNowStep = 0;
    std::int32_t mAvgNowSubStep = 0;
    std::int32_t mTalkNowPage = 0;
    bool mIsStoping = false;
    bool mIsLoadingData = false;
    std::int32_t mSelID = -1;
    bool mNextClickLock = false;
    float mBtnNextLockTick = 0.0f;
    EAvgType mAvgType = EAvgType::Normal;
    SoundBox* mPlayingVoice = nullptr;
    std::uint32_t mVoiceToken = 0;
    // DoAvgEff runs inside a command's completion: a completion that arrives inside the loop only moves the
    // index on, so that chained commands never nest.
    bool mInAvgEff = false;
    bool mGoNextPending = false;

    std::array<engine::Ref<EffectPos>, EFFECT_POS_COUNT> mEffPosAy{};
    engine::Ref<engine::TextureWidget> mImgSpecial;
    std::vector<engine::Ref<engine::SceneObject>> mChatGObjList;

    std::u16string mTalkText;
    std::int32_t mTalkTextIdx = 0;
    std::int32_t mNextSpeedTextIdx = -1;
    float mTextDisplayTick = 0.0f;
    float mTextDisplaySpeed = TALK_DEFAULT_CPS;
    std::int64_t mAutoAvgNextTick = 0;
    engine::Ref<VibrateEff> mBallonVibrateEff;
    engine::Ref<engine::SceneObject> mPanChat;
    engine::Ref<engine::ScrollView> mDragPanChat;
    engine::Ref<engine::SceneObject> mTempGObjChat;
    engine::Ref<engine::SceneObject> mNextGObjChat;
    engine::Ref<engine::SceneObject> mNowGObjChat;
    engine::Ref<engine::SceneObject> mNextGObjMask;
    engine::Ref<engine::SceneObject> mNowGObjMask;
    engine::Ref<engine::SceneObject> mGObjName;
    engine::Ref<engine::Label> mLblTalkerName;
    engine::Ref<engine::Label> mLblChat;
    engine::Ref<engine::SceneObject> mGObjPanSelect;
    std::array<engine::Ref<engine::SceneObject>, SELECT_COUNT> mGobjBtnSelAy{};
    std::array<engine::Ref<engine::Label>, SELECT_COUNT> mLblSelAy{};
    engine::Ref<engine::Widget> mNextTalkEff;
    engine::Ref<engine::Sprite> mImgAuto;

public:
    // A story is on screen (the app frame holds reconnects back meanwhile).
    bool IsPlaying = false;
    // Every PlayAvg asked for, and the last id asked.
    inline static std::uint16_t mLastAvgID = 0;
    inline static int mPlayAvgCount = 0;
};
