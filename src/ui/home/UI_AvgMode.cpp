/*
 * Plays a story script as a loop over an event index. A start request loads or copies the script
 * into mTempAvgData, preloads its figures and pictures, and then DoPlay resets the state and
 * forces the first advance. DoAvgEff runs events one after another until one has to wait; the end
 * of that command's animation comes back through CommGoNext, which moves the index and enters the
 * loop again. IsPlaying, mIsStoping and mIsLoadingData decide which requests and completions are
 * accepted. Past the last event the story is cleared, unused resources are released, and control
 * returns by mAvgType.
 */
#include "ui/home/UI_AvgMode.h"

#include "data/GData.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/text/Utf.h"
#include "engine/widgets/TextureWidget.h"
#include "packet/PacketData.h"
#include "present/AudioSys.h"
#include "present/CameraEff.h"
#include "present/EffectPos.h"
#include "present/SoundBox.h"
#include "present/TweenUtil.h"
#include "res/RMS.h"
#include "res/RMSData.h"
#include "res/RMSPreLoadMgr.h"
#include "rules/GFunction.h"
#include "ui/character/UI_CharacterInfomation.h"
#include "ui/character/UI_Meet.h"
#include "ui/explore/UI_Chapter.h"
#include "ui/frame/QuickLoadingEff.h"
#include "ui/home/UI_AvgModeBg.h"
#include "ui/home/UI_Memories.h"
#include "ui/tutorial/UI_NoviceTeaching.h"
#include "ui/versus/crusade/UI_Crusade.h"

#include <memory>
#include <string>
#include <utility>

namespace UI_AvgMode_cpp {

constexpr std::string_view kSender = "UI_AvgMode";

// The fewest parameters each command reads; a shorter event is skipped.
std::size_t MinParams(EAvgEffType eff) {
    switch (eff) {
        case EAvgEffType::Talk: return 4;
        case EAvgEffType::ShowActor: return 3;
        case EAvgEffType::Emotion: return 1;
        case EAvgEffType::ParticleEffect: return 2;
        // Just the number of choices is required here; RunEvent checks the jump targets behind it
        // once a choice is made.
        case EAvgEffType::Select: return 1;
        case EAvgEffType::GoToEvent: return 1;
        case EAvgEffType::ChangeAvg: return 1;
        case EAvgEffType::SpecialPic: return 1;
        case EAvgEffType::ChangeBgPic: return 2;
        case EAvgEffType::ChangeBgm: return 1;
        case EAvgEffType::SoundEffect: return 1;
        // The kind alone is enough: PlayCameraEff takes the other three values as zero when they
        // are missing.
        case EAvgEffType::CameraEff: return 1;
        case EAvgEffType::L2DSpParts: return 3;
        case EAvgEffType::Movement: return 5;
        // Zero stands for a command without an entry, and RunEvent skips such an event whatever
        // its parameters.
        default: return 0;
    }
}

std::string Utf8(const std::u16string& s) { return engine::text::toUtf8(s); }

}  // namespace UI_AvgMode_cpp

// ---- playing ----

FrameTask UI_AvgMode::PlayAvg(std::uint16_t avgID, EAvgType avgType, bool isPlayChapter) {
    // Counted before the checks in DoPlayAvg, so a request that is then ignored still shows up in
    // both statics.
    mLastAvgID = avgID;
    ++mPlayAvgCount;
    return Inst()->DoPlayAvg(avgID, avgType, isPlayChapter);
}

// The script travels by value into the coroutine's own parameter, which lives in its frame, so the
// caller need not keep its data alive across the yields.
FrameTask UI_AvgMode::PlayAvgData(TAvgData avgData, EAvgType avgType, std::int32_t startIdx) {
    return Inst()->DoPlayAvgData(std::move(avgData), avgType, startIdx);
}

FrameTask UI_AvgMode::DoPlayAvg(std::uint16_t avgID, EAvgType avgType, bool isPlayChapter) {
    engine::logf(engine::LogLevel::Info, UI_AvgMode_cpp::kSender, "story {} kind {} chapter {}", avgID, int(avgType),
                 isPlayChapter);
    if (mIsLoadingData) {
        engine::logf(engine::LogLevel::Info, UI_AvgMode_cpp::kSender, "story {} ignored: another one is being loaded",
                     avgID);
        co_return;
    }
    // A second start would mix two casts and drop the first story's continuation: the story on screen goes on.
    if (IsPlaying || mIsStoping) {
        engine::logf(engine::LogLevel::Warning, UI_AvgMode_cpp::kSender, "story {} ignored: story {} is on screen",
                     avgID, mTempAvgData.avgID);
        co_return;
    }
    // Both refusals above return before this line, so a request that is ignored leaves no loading
    // to be ended.
    QuickLoadingEff::LoadingStart(u"");
    mAvgType = avgType;
    co_yield LoadAvg(avgID);
    co_yield DoPreLoad();
    // A reply still awaited (the stage start's, say) is given at most 100 frames before the story begins.
    for (int c = 1; GFunction::IsWaitServer() && c <= MAX_SERVER_WAIT_FRAMES; ++c) co_yield nullptr;
    if (isPlayChapter) {
        // DoPlay is left to the callback handed to the chapter card. This task does not wait for
        // it and ends its own loading below; the reference covers a player destroyed in between.
        UI_Chapter::OpenUI([self = engine::Ref<UI_AvgMode>(this)] {
            if (self) self->DoPlay();
        });
    } else {
        DoPlay();
    }
    QuickLoadingEff::LoadingEnd();
}

FrameTask UI_AvgMode::DoPlayAvgData(TAvgData avgData, EAvgType avgType, std::int32_t startIdx) {
    if (mIsLoadingData || IsPlaying || mIsStoping) {
        engine::logf(engine::LogLevel::Warning, UI_AvgMode_cpp::kSender,
                     "story {} from memory ignored: another one runs", avgData.avgID);
        co_return;
    }
    QuickLoadingEff::LoadingStart(u"");
    mAvgType = avgType;
    mTempAvgData.Clear();
    // startIdx is used up by this copy: DoInit still sets the running index to 0, which is an
    // index into mTempAvgData and not into the caller's script.
    mTempAvgData.CopyFrom(avgData, startIdx);
    co_yield DoPreLoad();
    for (int c = 1; GFunction::IsWaitServer() && c <= MAX_SERVER_WAIT_FRAMES; ++c) co_yield nullptr;
    DoPlay();
    QuickLoadingEff::LoadingEnd();
}

FrameTask UI_AvgMode::LoadAvg(std::uint16_t avgID) {
    // Cleared before the load, so that a file that cannot be loaded does not leave the previous
    // story's events in place.
    mTempAvgData.Clear();
    const std::string name = UI_AvgMode_cpp::Utf8(GFunction::GetAvgFileName(avgID));
    auto holder = std::make_shared<ResObj>();
    co_yield RMS::Inst()->LoadEx(name, holder, nullptr, nullptr);
    const engine::AssetRef<engine::assets::TextAsset> text = holder->loadedObj.as<engine::assets::TextAsset>();
    if (text) {
        PacketData packet;
        // The packet reads from the text asset, so `text` has to stay referenced until the parse
        // is over and the packet released.
        packet.ReadInPlace(text.get());
        GData::LoadAvgData(packet, &mTempAvgData);
        packet.Release();
    } else {
        // The story then has no event: its end runs at the first advance.
        engine::logf(engine::LogLevel::Warning, UI_AvgMode_cpp::kSender, "story file {} not loaded", name);
    }
    holder->DelObj();
}

FrameTask UI_AvgMode::DoPreLoad() {
    // Up across all the yields below: meanwhile new play requests are turned away and an unforced
    // Next does nothing.
    mIsLoadingData = true;
    // A start music of 0 leaves the music as it is.
    if (mTempAvgData.initBgmID != 0) AudioSys::Inst()->PlayMusic(mTempAvgData.initBgmID);
    UI_AvgModeBg* stage = UI_AvgModeBg::Inst();
    // Figures are awaited one at a time in cast order, because PreLoadActor appends to the stage's
    // list and events address that list by actor number minus 10: number 12 is cast entry 2.
    for (std::size_t i = 0; i < mTempAvgData.actorAy.size(); ++i)
        co_yield stage->PreLoadActor(mTempAvgData.actorAy[i], static_cast<std::int32_t>(i));
    co_yield RMSPreLoadMgr::PreLoadObj(GFunction::GetBgPicFileName(mTempAvgData.initBgPicID));
    // The loop holds references into avgEventAy while it waits, so the script must not be replaced
    // before this task is through.
    for (const TAvgEvent& evt : mTempAvgData.avgEventAy) {
        std::string name;
        const auto& p = evt.praAy;
        switch (static_cast<EAvgEffType>(evt.effID)) {
            case EAvgEffType::ParticleEffect:
                // Lengths are tested here as well, since this scan meets short events before
                // RunEvent gets to skip them. An effect id of 0 ends an effect and has nothing to
                // load.
                if (p.size() > 1 && p[1] != 0) name = GFunction::GetParticleEffName(p[1]);
                break;
            case EAvgEffType::SpecialPic:
                if (!p.empty() && p[0] != 0) name = GFunction::GetAvgItemName(p[0]);
                break;
            case EAvgEffType::ChangeBgPic:
                if (!p.empty()) name = GFunction::GetBgPicFileName(p[0]);
                break;
            default: break;
        }
        // A name already held, such as a background used by two events, is not requested again.
        if (!name.empty() && !RMSPreLoadMgr::ChkResObj(name)) co_yield RMSPreLoadMgr::PreLoadObj(name);
    }
    mIsLoadingData = false;
}

void UI_AvgMode::DoPlay() {
    UI_AvgModeBg::Inst()->Show(true);
    Show(true);
    // Has to come before Next: it sets IsPlaying and puts the index at 0, and without IsPlaying
    // the loop would leave at once.
    DoInit();
    // The fade-in first: a camera effect among the first events then replaces it instead of losing its end.
    CameraEff::Inst()->StartEff(ENewCamEffect::FadeIn, 0.0f, std::function<void()>{});
    // Forced, because the unforced advance refuses while a server reply is awaited, and one may
    // still be outstanding after the 100 frames.
    Next(true);
}

void UI_AvgMode::DoInit() {
    // The first background is set as it stands: nothing is on screen yet, and nothing moves the story on.
    UI_AvgModeBg::Inst()->ChangeBgPic(mTempAvgData.initBgPicID, 0, false);
    mTalkNowPage = 0;
    mAvgNowStep = 0;
    mAvgNowSubStep = 0;
    IsPlaying = true;
    mIsStoping = false;
    mNextClickLock = false;
    // -1 means that no choice has been made; a Select event shows its choices on this value and
    // jumps on any other.
    mSelID = -1;
    mGoNextPending = false;
    mTalkText.clear();
    if (mGObjPanSelect) mGObjPanSelect->setActive(false);
    if (mImgSpecial) mImgSpecial->setAlpha(0.0f);
    if (mNextTalkEff) mNextTalkEff->setAlpha(0.0f);
}

void UI_AvgMode::Next(bool isForce) {
    // The index is not moved here: the loop runs the event at mAvgNowStep as it stands, which is
    // how a Select gets its second run after a choice.
    if (!isForce && (!IsPlaying || mIsLoadingData || mIsStoping || GFunction::IsWaitServer())) return;
    mBtnNextLockTick = NEXT_LOCK_SECS;
    DoAvgEff();
}

void UI_AvgMode::CommGoNext() {
    // Drops completions that arrive late, from an effect that was still running when the story was
    // stopped or changed.
    if (!IsPlaying || mIsStoping) return;
    // A completion that arrives while the loop runs (a command that ends at once) moves the loop on instead of
    // starting a second one.
    if (mInAvgEff) {
        // A flag and not a count: two completions during one event still move the story a single
        // step.
        mGoNextPending = true;
        return;
    }
    ++mAvgNowStep;
    DoAvgEff();
}

void UI_AvgMode::CommGoNext(int) { CommGoNext(); }

// Runs events until one has to wait. Take a sound, a show of a missing actor and then a talk: the
// sound moves the index from 0 to 1 and chains; the failed show calls CommGoNext, which raises
// mGoNextPending, so the index goes to 2; the talk returns false, and unless a completion came in
// meanwhile the loop ends there.
void UI_AvgMode::DoAvgEff() {
    if (mInAvgEff) return;
    mInAvgEff = true;
    for (;;) {
        if (!IsPlaying || mIsStoping) break;
        if (mAvgNowStep < 0 || static_cast<std::size_t>(mAvgNowStep) >= mTempAvgData.avgEventAy.size()) {
            // This way out skips the reset at the bottom, so the flag is lowered here; left up, it
            // would make the next story's loop return at once.
            mInAvgEff = false;
            DoStop();
            return;
        }
        mGoNextPending = false;
        const std::int32_t stepBefore = mAvgNowStep;
        // A copy, because LoadAvg clears the list when the story changes, and a reference into it
        // would not outlive that.
        const TAvgEvent evt = mTempAvgData.avgEventAy[static_cast<std::size_t>(mAvgNowStep)];
        const bool chain = RunEvent(evt);
        // The command itself may have stopped the story or begun a change to another one, and then
        // the index must not be touched any more.
        if (!IsPlaying || mIsStoping) break;
        if (chain) continue;
        // If the command has already moved the index itself, the pending completion must not add a
        // second step.
        if (mGoNextPending && mAvgNowStep == stepBefore) {
            ++mAvgNowStep;
            continue;
        }
        break;
    }
    mGoNextPending = false;
    mInAvgEff = false;
}

bool UI_AvgMode::RunEvent(const TAvgEvent& evt) {
    const EAvgEffType eff = static_cast<EAvgEffType>(evt.effID);
    const std::vector<std::int32_t>& p = evt.praAy;
    if (eff == EAvgEffType::EndAvg) {
        // The end command ends the story as the end of the list does.
        mAvgNowStep = static_cast<std::int32_t>(mTempAvgData.avgEventAy.size());
        return true;
    }
    // EndAvg has to be handled above this, since MinParams gives 0 for it and it would be skipped
    // as unknown.
    const std::size_t need = UI_AvgMode_cpp::MinParams(eff);
    if (need == 0 || p.size() < need) {
        engine::logf(engine::LogLevel::Warning, UI_AvgMode_cpp::kSender,
                     "story {} event {}: command {} with {} parameters skipped", mTempAvgData.avgID, mAvgNowStep + 1,
                     evt.effID, p.size());
        ++mAvgNowStep;
        return true;
    }
    UI_AvgModeBg* stage = UI_AvgModeBg::Inst();
    switch (eff) {
        case EAvgEffType::Talk: DoTalkEvent(evt); return false;
        case EAvgEffType::ShowActor:
            mNextClickLock = true;
            // An actor that cannot be shown moves nothing: the story goes on rather than waiting for it.
            if (!stage->SetPeopleShow(p[0], p[1], p[2])) CommGoNext();
            return false;
        case EAvgEffType::Emotion:
            mNextClickLock = true;
            stage->SetPeopleEmotion(p);
            // An emotion is not waited for: the index moves on here and the next event runs in the
            // same pass. Particles, music, sounds and special parts below work the same way.
            ++mAvgNowStep;
            return true;
        case EAvgEffType::ParticleEffect: {
            mNextClickLock = true;
            const std::int32_t anchor = p[0];
            // Anchor 0 is the stage's own effect position, 1 to 10 are this layout's. Another
            // number, or an empty slot, plays nothing and the story still goes on.
            if (anchor == 0) {
                stage->PlayParticleEff(p[1]);
            } else if (anchor > 0 && anchor < EFFECT_POS_COUNT) {
                if (EffectPos* pos = mEffPosAy[static_cast<std::size_t>(anchor)].get()) {
                    if (p[1] != 0)
                        pos->PlayEff(p[1]);
                    else
                        pos->EndEff();
                }
            }
            ++mAvgNowStep;
            return true;
        }
        // Runs twice for one choice. The first pass finds mSelID at -1, shows the choices and
        // waits with the index unchanged; the second finds the choice and jumps.
        case EAvgEffType::Select: {
            if (mSelID == -1) {
                ShowAvgSelect(p[0]);
                return false;
            }
            // The choice is spent before the jump, so that a Select reached through it shows its own choices.
            const std::size_t target = 2 + 2 * static_cast<std::size_t>(mSelID);
            mSelID = -1;
            // Targets stand at every second place from p[2] on: choice 0 reads p[2], choice 1
            // reads p[4]. A 9 found there is event number 9, so the index becomes 8.
            if (target < p.size()) {
                mAvgNowStep = p[target] - 1;
                return true;
            }
            return false;
        }
        // Event numbers count from 1: a target of 5 becomes index 4. A target of 0 gives -1, which
        // DoAvgEff takes as the end of the story.
        case EAvgEffType::GoToEvent: mAvgNowStep = p[0] - 1; return true;
        case EAvgEffType::ChangeAvg: {
            mNextClickLock = true;
            const int id = p[0];
            // The change waits for the end of the fade-out, so the old stage is taken down behind
            // it.
            CameraEff::Inst()->StartEff(ENewCamEffect::FadeOut, 0.0f, [self = engine::Ref<UI_AvgMode>(this), id] {
                if (self) self->DoChangeAvg(id);
            });
            return false;
        }
        case EAvgEffType::SpecialPic:
            mNextClickLock = true;
            PlaySpecialPic(p[0]);
            return false;
        case EAvgEffType::ChangeBgPic:
            mNextClickLock = true;
            // The stage reports back through CommGoNext. For a plain cut that happens before this
            // call returns, which is the case mGoNextPending covers.
            stage->ChangeBgPic(p[0], p[1]);
            return false;
        case EAvgEffType::ChangeBgm:
            mNextClickLock = true;
            AudioSys::Inst()->PlayMusic(p[0]);
            ++mAvgNowStep;
            return true;
        case EAvgEffType::SoundEffect:
            mNextClickLock = true;
            PlaySoundEvent(p[0]);
            ++mAvgNowStep;
            return true;
        case EAvgEffType::CameraEff:
            mNextClickLock = true;
            stage->PlayCameraEff(p);
            return false;
        case EAvgEffType::L2DSpParts:
            mNextClickLock = true;
            stage->SetL2DPeopleSpParts(p[0], p[1], p[2]);
            ++mAvgNowStep;
            return true;
        case EAvgEffType::Movement:
            mNextClickLock = true;
            // False means that no movement was started, so no completion can be counted on and the
            // story is moved on here.
            if (!stage->SetPeopleMovement(p[0], p[1], p[2], p[3], p[4])) CommGoNext();
            return false;
        default: ++mAvgNowStep; return true;
    }
}

void UI_AvgMode::PlaySoundEvent(std::int32_t soundID) {
    AudioSys* audio = AudioSys::Inst();
    // A sound that is not a voice is started and forgotten; voices replace one another, so one is
    // kept at a time.
    if (!GFunction::ChkSEVoice(soundID)) {
        audio->PlaySound(soundID);
        return;
    }
    if (mPlayingVoice) {
        SoundBox* old = mPlayingVoice;
        // Let go of before the stop, so that nothing run by StopSound finds the old box still kept
        // here.
        mPlayingVoice = nullptr;
        if (old->IsPlaying()) old->StopSound();
    }
    // Only the stop of the voice still kept lets go of it.
    const std::uint32_t token = ++mVoiceToken;
    // If voice 1 reports its end after voice 2 has started, it carries token 1 against a
    // mVoiceToken of 2, and the pointer to voice 2 stays.
    SoundBox* box = audio->PlayL2DVoice(soundID, [self = engine::Ref<UI_AvgMode>(this), token] {
        if (self && self->mVoiceToken == token) self->mPlayingVoice = nullptr;
    });
    mPlayingVoice = box;
}

void UI_AvgMode::PlaySpecialPic(std::int32_t picID) {
    engine::TextureWidget* img = mImgSpecial.get();
    auto done = [self = engine::Ref<UI_AvgMode>(this)] {
        if (self) self->CommGoNext();
    };
    // Without the image no tween would ever report back, so the event completes at once.
    if (!img) {
        CommGoNext();
        return;
    }
    if (picID != 0) {
        // Made invisible before the texture is exchanged, so that the new picture does not appear
        // at the old one's alpha.
        img->setAlpha(0.0f);
        // Not preloaded: the picture fades in without a texture.
        img->mainTexture = RMSPreLoadMgr::GetResObj(GFunction::GetAvgItemName(picID)).as<engine::render::Texture2D>();
        TweenUtil::FadeAlpha(*img, 0.0f, 1.0f, 0.2f, 0.0f, engine::tween::Ease::Linear, done);
    } else {
        TweenUtil::FadeAlpha(*img, 0.0f, 0.2f, 0.0f, engine::tween::Ease::Linear, done);
    }
}

// A plain function for the fade's callback, which cannot yield; the work runs as a frame task of
// its own.
void UI_AvgMode::DoChangeAvg(int avgID) {
    FrameTaskManager::StartFrameTaskEx(DoChangeToNewAvg(static_cast<std::uint16_t>(avgID)));
}

// Swaps stories without running the continuation. mAvgType is not touched, so the last story of a
// chain hands control back for the kind the first was started with.
FrameTask UI_AvgMode::DoChangeToNewAvg(std::uint16_t avgID) {
    QuickLoadingEff::LoadingStart(u"");
    // IsPlaying stays true through the change, so this flag is what drops completions and taps
    // that still refer to the old script.
    mIsStoping = true;
    CameraEff::Inst()->StartEff(ENewCamEffect::FadeIn, 0.0f, std::function<void()>{});
    // Has to precede ClearUnusedObj: figures and pictures are let go of first, so that their
    // resources can count as unused.
    ClearStory();
    co_yield RMS::Inst()->ClearUnusedObj();
    co_yield LoadAvg(avgID);
    co_yield DoPreLoad();
    mIsStoping = false;
    DoPlay();
    QuickLoadingEff::LoadingEnd();
}

void UI_AvgMode::StopAvg() { DoStop(); }

void UI_AvgMode::DoStop() {
    // Makes a second stop harmless. The flag is raised here, ahead of the task, so the
    // continuation cannot be started twice.
    if (mIsStoping) return;
    mIsStoping = true;
    FrameTaskManager::StartFrameTaskEx(DoUnLoad());
}

// Shared by the end of a story and the change to another, so it touches neither the flags nor the
// script; RunContinuation still logs the id from mTempAvgData.
void UI_AvgMode::ClearStory() {
    RMSPreLoadMgr::ClearResObjs();
    DestroyChats();
    if (UI_AvgModeBg::IsExist()) UI_AvgModeBg::Inst()->Close();
    Show(false);
    AudioSys::Inst()->StopAllSound();
    mPlayingVoice = nullptr;
    mTalkText.clear();
}

FrameTask UI_AvgMode::DoUnLoad() {
    QuickLoadingEff::LoadingStart(u"");
    mIsStoping = true;
    ClearStory();
    co_yield RMS::Inst()->ClearUnusedObj();
    // Both flags are lowered before the continuation runs, since it may start another story and
    // DoPlayAvg would refuse that one otherwise.
    mIsStoping = false;
    IsPlaying = false;
    RunContinuation();
}

void UI_AvgMode::RunContinuation() {
    engine::logf(engine::LogLevel::Info, UI_AvgMode_cpp::kSender, "story {} ended, kind {}", mTempAvgData.avgID,
                 int(mAvgType));
    // The loading begun by DoUnLoad is ended in here. StageStory and the novice branch call out
    // with it still running; the other branches end it before handing over.
    switch (mAvgType) {
        case EAvgType::Normal:
            if (!GData::mIsNovice) {
                QuickLoadingEff::LoadingEnd();
            } else if (!UI_NoviceTeaching::CheckNovice(-1, 100)) {
                UI_NoviceTeaching::CheckNovice(-1, 102);
            }
            break;
        case EAvgType::StageStory:
            if (sStageStoryEnded) sStageStoryEnded();
            break;
        case EAvgType::CollectReplay:
            QuickLoadingEff::LoadingEnd();
            // The screen that started the replay may have been closed meanwhile; then there is
            // nobody to tell.
            if (UI_CharacterInfomation::IsExist()) UI_CharacterInfomation::Inst()->OnAvgEnd();
            break;
        case EAvgType::Meet:
            QuickLoadingEff::LoadingEnd();
            if (UI_Meet::IsExist()) UI_Meet::Inst()->OnAvgEnd();
            break;
        case EAvgType::Memory:
            QuickLoadingEff::LoadingEnd();
            if (UI_Memories::IsExist()) UI_Memories::Inst()->OnAvgEnd();
            break;
        case EAvgType::Crusade:
            QuickLoadingEff::LoadingEnd();
            UI_Crusade::ShowUI();
            break;
    }
}

// With a cast of two, 3 gives character 3, 11 gives the second cast entry, and 15 lies past the
// cast and gives character 5.
std::uint16_t UI_AvgMode::GetActorCharID(std::int32_t actorID) const {
    if (actorID >= 0 && actorID < 10) return static_cast<std::uint16_t>(actorID);
    const std::int32_t i = actorID - 10;
    if (i >= 0 && static_cast<std::size_t>(i) < mTempAvgData.actorAy.size())
        return mTempAvgData.actorAy[static_cast<std::size_t>(i)];
    return static_cast<std::uint16_t>(i);
}

// Null has two meanings: a number outside 0 to 10, or a slot the layout has not filled.
EffectPos* UI_AvgMode::EffPos(int i) const {
    return i >= 0 && i < EFFECT_POS_COUNT ? mEffPosAy[static_cast<std::size_t>(i)].get() : nullptr;
}

void UI_AvgMode::update() {
    // Runs the lock set by Next down in frame time and stops it at exactly 0, so it never goes
    // negative.
    if (mBtnNextLockTick > 0.0f) {
        mBtnNextLockTick -= engine::clock().delta();
        if (mBtnNextLockTick < 0.0f) mBtnNextLockTick = 0.0f;
    }
}
