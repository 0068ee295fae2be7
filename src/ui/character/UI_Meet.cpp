/*
 * Presents obtained characters one after another, with stars, a mark for new ones and their
 * meeting story. SetChar fills a class-wide dictionary, Meet works out which characters are new
 * and shows the page, and CharInQuart then loads and slides in the entry after mCurDisplayIdx.
 * StarSteps gives the tap back when the slide is done; a tap plays a pending story or slides the
 * character out, which leads to CharInQuart again. Running out of entries goes through B_Skip,
 * which also serves the skip button, and ends in CloseUI, where the caller's callback runs and the
 * class-wide state is reset.
 */
#include "ui/character/UI_Meet.h"

#include "app/SceneObjectUtil.h"
#include "data/GData.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tasks/Wait.h"
#include "engine/text/Utf.h"
#include "engine/tween/Ease.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/TextureWidget.h"
#include "live2d/L2DFigure.h"
#include "live2d/L2DModel.h"
#include "live2d/L2DRender.h"
#include "packet/PacketData.h"
#include "present/AudioSys.h"
#include "present/CharPicPreload.h"
#include "present/SoundBox.h"
#include "present/TweenUtil.h"
#include "res/GTextureSys.h"
#include "res/RMS.h"
#include "res/RMSGlobal.h"
#include "res/RMSPreLoadMgr.h"
#include "rules/GFunction.h"
#include "ui/character/UI_CharacterInfomationMini.h"
#include "ui/home/UI_AvgMode.h"
#include "ui/home/UI_AvgModeBg.h"
#include "ui/kit/FigureLoad.h"
#include "ui/kit/WidgetFind.h"
#include "ui/kit/WidgetSet.h"
#include "ui/kit/WidgetUtil.h"

#include <algorithm>
#include <utility>

namespace UI_Meet_cpp {

constexpr const char* kSender = "UI_Meet";
constexpr std::int32_t kSlideSound = 8;
constexpr std::int32_t kTapSound = 28;
// The music that a closing presentation does not bring back.
constexpr std::int32_t kHomeMusic = 2;
// The slide moves along x alone: in from 600 to 0 and out to -600, with y held at 30000
// throughout.
constexpr float kSlideX = 600.0f;
constexpr float kSlideY = 30000.0f;
constexpr float kSlideTime = 0.5f;
constexpr float kSlideOutDelay = 0.5f;
// The two waits of StarSteps follow each other, so the tap comes back 0.3 + 0.7 = 1 second after
// the slide-in ends.
constexpr float kStarFirstStep = 0.3f;
constexpr float kStarSecondStep = 0.7f;
constexpr float kHiddenX = 10000.0f;

}  // namespace UI_Meet_cpp

// ---- class-wide ----

bool UI_Meet::Holds(const std::vector<std::uint16_t>& list, std::uint16_t id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// 0 and 30000 both stand for "no story" in the collection table.
std::uint32_t UI_Meet::MeetStoryOf(std::uint16_t npc) {
    const std::uint32_t id = GFunction::GetCardCollectInfo(npc).meetAVG;
    return id == 30000 ? 0 : id;
}

void UI_Meet::SetNewChar(std::uint16_t npcID) { CharPicPreload::QueueNewChar(npcID); }

// Uses the current size as the key, so the first three calls store under 0, 1 and 2. The display
// code counts through these keys and needs them without gaps. The same card given twice gets two
// entries.
void UI_Meet::SetChar(std::uint16_t charID) {
    const auto key = static_cast<std::int32_t>(mGetCharDic.size());
    if (mGetCharDic.contains(key)) return;
    if (!GNewCharQueue::Holds(GFunction::GetCharNpcID(charID))) CharPicPreload::PreloadPic(charID);
    mGetCharDic.emplace(key, charID);
}

// The player id is part of the path, so each account has its own list of characters already
// presented.
std::string UI_Meet::PlayedListPath() {
    return RMSGlobal::GetDLFileSavePath(std::to_string(GData::mPlayerLoginInfo.playerID) + "/" + PLAYED_FILE);
}

// The layout is a 32-bit count followed by 16-bit ids. The count is not relied on: with a count of
// 5 and 6 bytes left, room is 3 and three ids are read. Repeated ids are dropped.
std::vector<std::uint16_t> UI_Meet::ReadPlayedList(PacketData& pd) {
    const std::uint32_t count = pd.Get<std::uint32_t>();
    const std::int64_t room = std::max<std::int64_t>(0, (pd.Size() - pd.Index()) / 2);
    if (count > room)
        engine::logf(engine::LogLevel::Warning, UI_Meet_cpp::kSender,
                     "{} holds {} ids, not the {} it counts: the ids there are read", PLAYED_FILE, room, count);
    // The capped number also bounds the reserve below, so a damaged count cannot ask for a huge
    // allocation.
    const std::int64_t n = std::min<std::int64_t>(count, room);
    std::vector<std::uint16_t> list;
    list.reserve(static_cast<std::size_t>(n));
    for (std::int64_t i = 0; i < n; ++i) {
        const auto npc = pd.Get<std::uint16_t>();
        if (!Holds(list, npc)) list.push_back(npc);
    }
    return list;
}

std::vector<std::uint16_t> UI_Meet::LoadPlayedList() {
    PacketData pd;
    pd.ReadFromFile(PlayedListPath(), true);
    return ReadPlayedList(pd);
}

// Must write the same layout that ReadPlayedList expects; a change to one needs the same change in
// the other.
void UI_Meet::SavePlayedList(const std::vector<std::uint16_t>& list) {
    PacketData pd;
    pd.Push(static_cast<std::uint32_t>(list.size()));
    for (std::uint16_t npc : list) pd.Push(npc);
    // A failed write is logged by the buffer and keeps the previous file; the presentation goes on.
    pd.SaveToFile(PlayedListPath(), true);
}

// Characters come from SetChar beforehand, or, for kinds other than Gacha with queued new
// characters, from the item list. When neither branch below applies, the dictionary is shown as
// SetChar left it.
void UI_Meet::Meet(EMeetType meetType, Action callbackFunc, std::optional<std::vector<TCommItemData>> itemList) {
    ++mMeetCount;
    mMeetItems = itemList ? *itemList : std::vector<TCommItemData>{};
    engine::logf(engine::LogLevel::Info, UI_Meet_cpp::kSender, "meet kind {}: {} items", int(meetType),
                 mMeetItems.size());
    UI_Meet& self = *Inst();
    self.mIsSkip = false;
    OnClose = std::move(callbackFunc);
    mMeetType = meetType;
    self.mPlayedList = LoadPlayedList();
    self.mBGMID = AudioSys::Inst()->CurrentBGMID();

    if (mMeetType == EMeetType::Gacha) {
        // A draw takes over every queued new character and then adds those from the dictionary
        // that have a collection entry, are not yet collected and were not presented before.
        mFilterMeetList = mNewMeetList;
        mNewMeetList.clear();
        for (const auto& [key, charID] : mGetCharDic) {
            const std::uint16_t npc = GFunction::GetCharNpcID(charID);
            if (GFunction::GetCardCollectInfo(npc).charId == 0) continue;
            if (GData::mPlayerCollectData.contains(npc)) continue;
            if (Holds(self.mPlayedList, npc)) continue;
            if (!Holds(mFilterMeetList, npc)) mFilterMeetList.push_back(npc);
            // Joining the played list here also makes a second copy of the character in the same
            // draw fail the test above.
            self.mPlayedList.push_back(npc);
        }
    } else if (!mNewMeetList.empty() && itemList && !itemList->empty()) {
        // Items of kind 5 carry the card id in the low 16 bits of their first parameter:
        // 0x00021234 gives 0x1234. Each id is taken once.
        std::vector<std::uint16_t> ids;
        for (const TCommItemData& item : *itemList) {
            if (item.itemKind != 5) continue;
            const auto id = static_cast<std::uint16_t>(item.itemPraAy[0] & 0xFFFF);
            if (!Holds(ids, id)) ids.push_back(id);
        }
        mFilterMeetList.clear();
        // Holds one card for each new npc: when two cards share an npc, the first in item order is
        // shown.
        std::vector<std::uint16_t> shown;
        for (std::uint16_t id : ids) {
            const std::uint16_t npc = GFunction::GetBattleCharData(id).npcID;
            if (!Holds(mNewMeetList, npc) || Holds(self.mPlayedList, npc)) continue;
            if (!Holds(mFilterMeetList, npc)) {
                mFilterMeetList.push_back(npc);
                shown.push_back(id);
            }
            // Characters that the items do not name stay queued for a later call.
            std::erase(mNewMeetList, npc);
        }
        // The dictionary is rebuilt from the chosen cards with keys from 0, replacing whatever
        // SetChar had stored.
        mGetCharDic.clear();
        for (std::size_t i = 0; i < shown.size(); ++i) mGetCharDic.emplace(static_cast<std::int32_t>(i), shown[i]);
    }
    // Saved before anything is shown, so characters added by a draw count as played even when the
    // presentation is cut short.
    SavePlayedList(self.mPlayedList);

    // With nothing to present, the caller's callback still runs, and no effect is preloaded.
    if (mGetCharDic.empty()) {
        const Action close = std::move(OnClose);
        OnClose = nullptr;
        mMeetType = EMeetType::None;
        if (close) close();
        CloseAndDestroy();
        return;
    }
    FrameTaskManager::StartFrameTaskEx(PreLoadEffect());
    self.Show(true);
}

// Fetches the new mark and the star effects one after another, passing over those already held.
// The star ids are built as in StarSteps, base plus rarity, so both must change together.
FrameTask UI_Meet::PreLoadEffect() {
    std::vector<std::int32_t> ids{NEW_EFT_ID};
    for (std::int32_t r = 1; r <= STAR_EFT_COUNT; ++r) ids.push_back(INIT_STAR_EFT_ID + r);
    for (std::int32_t id : ids) {
        const std::string name = GFunction::GetParticleEffName(id);
        if (RMSPreLoadMgr::ChkResObj(name)) continue;
        FrameTask load = RMSPreLoadMgr::PreLoadObj(name);
        co_yield std::move(load);
    }
}

// ---- the screen ----

std::uint16_t UI_Meet::CharAt(std::int32_t idx) const {
    // Gives 0 for an index without an entry, such as the -1 that stands before the first
    // character.
    const auto it = mGetCharDic.find(idx);
    return it != mGetCharDic.end() ? it->second : 0;
}

L2DModel* UI_Meet::Figure() const { return mL2DModel.get(); }

std::uint8_t UI_Meet::GetMaxRarity() const {
    return mGetCharDic.empty() ? 0 : GFunction::GetCharacterRarity(mGetCharDic.begin()->second);
}

engine::SceneObject* UI_Meet::EffectObject(std::int32_t effID) const {
    const auto it = mParitcleObjDic.find(effID);
    return it != mParitcleObjDic.end() ? it->second.get() : nullptr;
}

// The bands were drawn for the portrait client; a ratio between two bands takes the full width.
std::array<float, 4> UI_Meet::ViewportForRatio(float ratio) { return FigureLoad::FigureViewport(ratio); }

void UI_Meet::OnLoadComplete() {
    engine::SceneObject* root = LayoutRoot();
    mSkipBtn = FindUnder(root, "B_Skip");
    mTouchBtn = FindUnder(root, "B_Touch");
    mEffectRoot = FindUnder(root, "EffectRoot");
    if (engine::SceneObject* name = FindUnder(root, "NameLabel")) mGachaNameLabel = name->getComponent<engine::Label>();
    if (engine::SceneObject* tex = FindUnder(root, "CharacterTexture"))
        mCharTexture = tex->getComponent<engine::TextureWidget>();
    AddBtnEvent(mSkipBtn.get(), "B_Skip", 0);
    AddBtnEvent(mTouchBtn.get(), "B_DisplayNext", 0);
    // The tap area stays hidden until StarSteps has finished with a character.
    kit::SetShown(mTouchBtn, false);
    FigureLoad::BindFigureCamera(FindUnder(root, "Live2DCamera"), mL2DCamera, mL2DRender);
    mL2DRoot = FindUnder(root, "Live2DRoot");
}

void UI_Meet::OnShow(bool isShow) {
    if (!isShow) return;
    mIsClose = false;
    // CharInQuart presents the index after this one, so -1 makes it begin with entry 0.
    mCurDisplayIdx = -1;
    kit::SetShown(mSkipBtn, mMeetType == EMeetType::Gacha);
    ShowOtherUI(false);
    CharInQuart();
}

// The slide is stopped before the base class tears the page down.
void UI_Meet::onDestroy() {
    KillSlide();
    mOpenChildList.clear();
    mParitcleObjDic.clear();
    mL2DModelDic.clear();
    UISingleton<UI_Meet>::onDestroy();
}

void UI_Meet::KillSlide() {
    if (mMoveTween.isActive()) mMoveTween.kill();
    mMoveTween = {};
}

void UI_Meet::HideEffect() {
    PlayEffect(mDisplayEftID, false);
    PlayEffect(NEW_EFT_ID, false);
}

void UI_Meet::ForceInQuart() {
    mIsTweening = true;
    kit::SetShown(mTouchBtn, false);
    CharInQuart();
}

// Prepares the entry after mCurDisplayIdx without moving the index; CharInQuart advances it
// afterwards. When there is no such entry, B_Skip decides how the presentation ends.
void UI_Meet::SetNextChar() {
    HideEffect();
    const std::int32_t next = mCurDisplayIdx + 1;
    if (!mGetCharDic.contains(next) || next >= static_cast<std::int32_t>(mGetCharDic.size())) {
        B_Skip();
        return;
    }
    // Once skipping, entries that are not new are passed over. From index 1 with the next new one
    // at 4, the index becomes 3, so that the step in CharInQuart lands on 4.
    if (mIsSkip) {
        std::int32_t found = -1;
        for (std::int32_t i = next; i < static_cast<std::int32_t>(mGetCharDic.size()); ++i)
            if (Holds(mFilterMeetList, GFunction::GetCharNpcID(CharAt(i)))) {
                found = i;
                break;
            }
        if (found < 0) {
            B_Skip();
            return;
        }
        mCurDisplayIdx = found - 1;
    }
    const std::uint16_t charID = CharAt(mCurDisplayIdx + 1);
    if (engine::Label* label = mGachaNameLabel.get()) label->setText(GFunction::GetCharName(charID, true));
    // A load still running for the previous character is stopped, so that it cannot put its figure
    // up late.
    if (mCharFrameTask) FrameTaskManager::StopCustomFrameTaskEx(mCharFrameTask);
    mCharFrameTask =
        FrameTaskManager::StartFrameTaskEx(LoadChar(engine::Ref<UI_Meet>(this), mCharTexture, charID), {}, this);
}

void UI_Meet::CharInQuart() {
    SetNextChar();
    // SetNextChar may have closed the page through B_Skip, or opened a story or the card page
    // instead; the two checks stop the slide in those cases.
    if (!attached()) return;
    if (mCurDisplayIdx + 1 >= static_cast<std::int32_t>(mGetCharDic.size()) || mIsClose) return;
    ++mCurDisplayIdx;
    mIsTweening = true;
    kit::SetShown(mTouchBtn, false);
    if (engine::SceneObject* root = mL2DRoot.get()) {
        KillSlide();
        engine::Transform& t = root->transform();
        t.setLocalPosition({UI_Meet_cpp::kSlideX, UI_Meet_cpp::kSlideY, 0.0f});
        // The tween may outlast the page, so its callback holds a reference and tests it rather
        // than using a bare pointer.
        engine::Ref<UI_Meet> self(this);
        mMoveTween = TweenUtil::LocalMove(t, {0.0f, UI_Meet_cpp::kSlideY, 0.0f}, UI_Meet_cpp::kSlideTime,
                                          engine::tween::Ease::InQuart, [self] {
                                              if (UI_Meet* me = self.get()) me->EndTweenIn();
                                          });
    } else {
        EndTweenIn();
    }
    AudioSys* audio = AudioSys::Inst();
    // The previous slide's sound is cut off, so that quick steps do not overlap.
    if (SoundBox* box = mSoundBox.get()) audio->StopSound(box);
    mSoundBox = audio->PlaySound(UI_Meet_cpp::kSlideSound);
}

// Runs when the slide-in ends, or early from B_Skip. A running star sequence is replaced, so two
// never compete for the tap area.
void UI_Meet::EndTweenIn() {
    if (!mGetCharDic.contains(mCurDisplayIdx)) return;
    if (mStarFrameTask) FrameTaskManager::StopCustomFrameTaskEx(mStarFrameTask);
    mStarFrameTask = FrameTaskManager::StartFrameTaskEx(StarSteps(engine::Ref<UI_Meet>(this)), {}, this);
}

// Shows the star effect and the new mark, waits, tidies up and then accepts taps. The page is
// tested after each wait, since it may have gone in the meantime.
FrameTask UI_Meet::StarSteps(engine::Ref<UI_Meet> self) {
    const TBattleCharData data = GFunction::GetBattleCharData(CharAt(mCurDisplayIdx));
    const bool isNew = Holds(mFilterMeetList, data.npcID);
    HideEffect();
    // A rarity of 3 selects the effect with the base id plus 3; a rarity of 0 shows no stars.
    if (data.rareVal != 0) {
        mDisplayEftID = INIT_STAR_EFT_ID + data.rareVal;
        PlayEffect(mDisplayEftID, true);
    }
    PlayEffect(NEW_EFT_ID, isNew);
    co_yield engine::Wait::seconds(UI_Meet_cpp::kStarFirstStep);
    if (!self) co_return;
    // An effect load begun for an earlier character may have finished during the wait, so every
    // star effect but the current one is hidden.
    for (auto& [id, obj] : mParitcleObjDic)
        if (id != NEW_EFT_ID && id != mDisplayEftID) kit::SetShown(obj, false);
    // The list is asked again instead of using isNew, because B_Skip may have removed the
    // character during the wait.
    if (!Holds(mFilterMeetList, data.npcID)) PlayEffect(NEW_EFT_ID, false);
    co_yield engine::Wait::seconds(UI_Meet_cpp::kStarSecondStep);
    if (!self) co_return;
    mIsTweening = false;
    kit::SetShown(mTouchBtn, true);
}

// A loaded effect is just switched on or off. One not loaded yet needs nothing to be hidden, and
// to be shown it is loaded first.
void UI_Meet::PlayEffect(std::int32_t effID, bool isPlay) {
    if (const auto it = mParitcleObjDic.find(effID); it != mParitcleObjDic.end()) {
        kit::SetShown(it->second, isPlay);
        return;
    }
    if (!isPlay || effID == 0) return;
    FrameTaskManager::StartFrameTaskEx(LoadEffect(engine::Ref<UI_Meet>(this), effID), {}, this);
}

// Uses the preloaded resource when there is one, otherwise loads it, and places one instance under
// the effect root for PlayEffect to switch from then on.
FrameTask UI_Meet::LoadEffect(engine::Ref<UI_Meet> self, std::int32_t effID) {
    const std::string name = GFunction::GetParticleEffName(effID);
    engine::AssetRef<> res = RMSPreLoadMgr::GetResObj(name);
    if (!res && RMS::IsExist()) {
        const ResObjPtr holder = std::make_shared<ResObj>();
        FrameTask load = RMS::Inst()->LoadEx(name, holder, nullptr, nullptr);
        co_yield std::move(load);
        res = holder->loadedObj;
        holder->DelObj();
    }
    // Two loads of one effect can overlap, as PlayEffect starts another while the first is still
    // running; the first to finish is kept.
    if (!self || !res || mParitcleObjDic.contains(effID)) co_return;
    RMSPreLoadMgr::AddResObj(name, res);
    const auto prefab = res.as<engine::assets::Prefab>();
    // A resource that is not a prefab yields null and leaves the effect out.
    engine::SceneObject* made = prefab ? engine::assets::instantiate(*prefab, mEffectRoot.get()) : nullptr;
    if (!made) co_return;
    engine::Transform& t = made->transform();
    t.setLocalPosition({});
    t.setLocalScale({1.0f, 1.0f, 1.0f});
    t.setLocalRotation(engine::Quat::identity);
    mParitcleObjDic.insert_or_assign(effID, engine::Ref<engine::SceneObject>(made));
}

// Takes the quickest way to the picture: the same character again just has its visibility set, a
// figure built earlier is shown from mL2DModelDic, and otherwise the figure or the flat picture is
// loaded.
FrameTask UI_Meet::LoadChar(engine::Ref<UI_Meet> self, engine::Ref<engine::TextureWidget> tex, std::uint16_t charID) {
    auto showTex = [&tex](bool on) {
        if (engine::TextureWidget* t = tex.get()) t->object().setActive(on);
    };
    const bool hasL2D = GFunction::ChkCharacterLive2D(charID);
    if (charID == mNowCharID) {
        if (L2DModel* m = mL2DModel.get()) m->Visible(hasL2D);
        showTex(!hasL2D);
    } else {
        // Set before the load starts, so that a load finishing later can tell whether its
        // character is still the one wanted.
        mNowCharID = charID;
        if (L2DModel* m = mL2DModel.get()) m->Visible(false);
        const auto cached = mL2DModelDic.find(charID);
        const std::string name = engine::text::toUtf8(GFunction::GetCharPicName(charID));
        if (cached != mL2DModelDic.end() && cached->second) {
            mL2DModel = cached->second;
            mL2DModel->Visible(true);
            showTex(false);
        } else if (hasL2D) {
            const ResObjPtr holder = std::make_shared<ResObj>();
            engine::AssetRef<> res = RMSPreLoadMgr::GetResObj(name);
            if (!res && RMS::IsExist()) {
                FrameTask load = RMS::Inst()->LoadEx(name, holder, nullptr, nullptr);
                co_yield std::move(load);
                res = holder->loadedObj;
            }
            // From here on members are used again, which needs the page to have survived the wait.
            if (!self) co_return;
            showTex(false);
            bool isFigure = false;
            engine::Ref<L2DModel> figure;
            for (FrameTask make = L2DMakeFigure(res, mL2DRoot.get(), mL2DRender.get(), isFigure, figure);
                 make.MoveNext();)
                co_yield make.TakeYielded();
            if (isFigure) {
                if (!self) co_return;
                if (figure) {
                    // A figure that arrives after the character has changed stays hidden, but it
                    // is kept in the dictionary for a later turn.
                    figure->Visible(mNowCharID == charID);
                    if (mNowCharID == charID) mL2DModel = figure;
                    mL2DModelDic.insert_or_assign(charID, figure);
                }
            } else {
                // A resource that holds no figure (or none at all): the picture stands in.
                engine::logf(engine::LogLevel::Error, UI_Meet_cpp::kSender, "{} is not a figure: the picture is shown",
                             name);
                showTex(true);
                if (tex) {
                    FrameTask pic = GTextureSys::SetCharPic(tex.get(), name);
                    co_yield std::move(pic);
                }
            }
            holder->DelObj();
        } else {
            showTex(true);
            if (tex) {
                FrameTask pic = GTextureSys::SetCharPic(tex.get(), name);
                co_yield std::move(pic);
            }
        }
    }
    if (!self) co_return;
    // When a flat picture is shown, mL2DModel may still refer to the previous, hidden figure; the
    // visibility test keeps that one from playing.
    if (L2DModel* m = mL2DModel.get(); m && m->Visible()) m->PlayEmo(1);
}

// Both callers have taken the character off mFilterMeetList first, so its story does not start a
// second time when the presentation resumes.
void UI_Meet::PlayMeetStory(std::uint16_t npc) {
    const std::uint32_t story = MeetStoryOf(npc);
    FrameTaskManager::StartFrameTaskEx(UI_AvgMode::PlayAvg(static_cast<std::uint16_t>(story), EAvgType::Meet, false));
    ShowUI(false);
    mIsTweening = true;
    // Parked off the screen under the story, the presentation offers no tap until it slides in again.
    kit::SetShown(mTouchBtn, false);
}

// The first tap on a new character with a story plays the story; OnAvgEnd then brings in the next
// character. Without a story the character simply slides out.
void UI_Meet::B_DisplayNext() {
    if (mIsTweening) return;
    AudioSys::Inst()->PlaySound(UI_Meet_cpp::kTapSound);
    if (!mFilterMeetList.empty() && mGetCharDic.contains(mCurDisplayIdx)) {
        const std::uint16_t npc = GFunction::GetCharNpcID(CharAt(mCurDisplayIdx));
        if (Holds(mFilterMeetList, npc)) {
            std::erase(mFilterMeetList, npc);
            if (MeetStoryOf(npc) != 0) {
                PlayMeetStory(npc);
                return;
            }
        }
    }
    CharOutQuart();
}

// The wait of 0.5 and the slide of 0.5 put the next character 1 second after the tap. Without a
// figure root there is nothing to slide, and the next one follows at once.
void UI_Meet::CharOutQuart() {
    mIsTweening = true;
    kit::SetShown(mTouchBtn, false);
    engine::SceneObject* root = mL2DRoot.get();
    if (!root) {
        CharInQuart();
        return;
    }
    KillSlide();
    engine::Ref<UI_Meet> self(this);
    mMoveTween = TweenUtil::LocalMove(root->transform(), {-UI_Meet_cpp::kSlideX, UI_Meet_cpp::kSlideY, 0.0f},
                                      UI_Meet_cpp::kSlideTime, UI_Meet_cpp::kSlideOutDelay,
                                      engine::tween::Ease::InQuart, [self] {
                                          if (UI_Meet* me = self.get()) me->CharInQuart();
                                      });
}

// Skipping still stops at every new character: the current one gets its story, then the next new
// one is sought, and only when none is left does the presentation end.
void UI_Meet::B_Skip() {
    mIsSkip = true;
    if (SoundBox* box = mSoundBox.get()) AudioSys::Inst()->StopSound(box);
    if (!mFilterMeetList.empty()) {
        const std::uint16_t npc = GFunction::GetCharNpcID(CharAt(mCurDisplayIdx));
        // Before the first character the index is -1 and CharAt gives 0, so the entry's existence
        // is tested before the npc counts.
        if (mGetCharDic.contains(mCurDisplayIdx) && Holds(mFilterMeetList, npc)) {
            // An interrupted slide is finished by hand: the stars start now and the figure is set
            // to x 0, where the tween would have left it.
            if (mIsTweening) {
                KillSlide();
                EndTweenIn();
                if (engine::SceneObject* root = mL2DRoot.get()) {
                    engine::Vec3 p = root->transform().localPosition();
                    p.x = 0.0f;
                    root->transform().setLocalPosition(p);
                }
            }
            std::erase(mFilterMeetList, npc);
            if (MeetStoryOf(npc) != 0) {
                mIsGoingToPlay = true;
                PlayMeetStory(npc);
                return;
            }
            // If a later new character is found below, KillSlide ends this slide-out and the jump
            // takes over.
            CharOutQuart();
        }
        if (mCurDisplayIdx >= 0) {
            for (std::int32_t i = mCurDisplayIdx + 1; i < static_cast<std::int32_t>(mGetCharDic.size()); ++i) {
                if (!Holds(mFilterMeetList, GFunction::GetCharNpcID(CharAt(i)))) continue;
                KillSlide();
                HideEffect();
                // One less than the target, as CharInQuart steps forward: from index 0 with a new
                // one at 3, the index is set to 2.
                mCurDisplayIdx = i - 1;
                mIsTweening = true;
                kit::SetShown(mTouchBtn, false);
                CharInQuart();
                return;
            }
        } else {
            // Nothing is on the screen yet, so the skip leaves just mIsSkip behind, which
            // SetNextChar reads to pass over characters that are not new.
            return;
        }
    }
    // A story started by a skip is still pending; closing waits until OnAvgEnd clears the flag.
    if (mIsGoingToPlay) return;
    mIsClose = true;
    // A draw of a single card ends on its card page, whose closing calls CloseUI. mIsClose, set
    // above, keeps CharInQuart from going on meanwhile.
    if (mMeetType == EMeetType::Gacha && mGetCharDic.size() == 1) {
        kit::SetShown(mSkipBtn, false);
        OpenCharInfo(mGetCharDic.begin()->second);
        return;
    }
    CloseUI();
}

// Brings back the music noted in Meet and the page, then moves on to the next character; with none
// left, CharInQuart ends the presentation.
void UI_Meet::OnAvgEnd() {
    AudioSys::Inst()->PlayMusic(mBGMID);
    mIsGoingToPlay = false;
    ShowUI(true);
    mIsTweening = true;
    kit::SetShown(mTouchBtn, false);
    CharInQuart();
}

void UI_Meet::OpenCharInfo(std::uint16_t charID) {
    HideEffect();
    UI_CharacterInfomationMini* mini = UI_CharacterInfomationMini::Inst();
    mini->ResetPageState();
    engine::Ref<UI_Meet> self(this);
    mini->SetData(GFunction::GenerateVirtualCharacterData(charID, 1, 0, 0), [self] {
        if (UI_Meet* me = self.get()) me->CloseUI();
    });
    mini->Show(true);
}

// The order matters: the tasks stop before what they use is released, and the callback and the
// music check come before UnLoad, which resets OnClose and mMeetType.
void UI_Meet::CloseUI() {
    if (mStarFrameTask) FrameTaskManager::StopCustomFrameTaskEx(mStarFrameTask);
    if (mCharFrameTask) FrameTaskManager::StopCustomFrameTaskEx(mCharFrameTask);
    mStarFrameTask = {};
    mCharFrameTask = {};
    AudioSys* audio = AudioSys::Inst();
    audio->StopMusicLoad();
    // The caller's end may open its next screen: it runs from a copy, before the presentation forgets it.
    const Action close = OnClose;
    if (close) close();
    ShowOtherUI(true);
    if (UI_AvgMode::ExistAndVisible()) UI_AvgMode::Inst()->Show(false);
    if (UI_AvgModeBg::ExistAndVisible()) UI_AvgModeBg::Inst()->Show(false);
    if (mMeetType != EMeetType::Gacha && mBGMID != UI_Meet_cpp::kHomeMusic) audio->PlayMusic(mBGMID);
    UnLoad();
    RMSPreLoadMgr::ClearResObjs();
    if (RMS::IsExist()) RMS::Inst()->DoClearUnusedObj();
    CloseAndDestroy();
}

// Resets the class-wide state, so that the next SetChar starts again at key 0. mNewMeetList is
// left alone, since characters still queued there wait for their own presentation.
void UI_Meet::UnLoad() {
    for (auto& [id, model] : mL2DModelDic)
        if (L2DModel* m = model.get()) m->UnLoad();
    mL2DModelDic.clear();
    if (engine::TextureWidget* tex = mCharTexture.get()) {
        tex->mainTexture = {};
        tex->material = nullptr;
    }
    OnClose = nullptr;
    mL2DModel = {};
    mCharTexture = {};
    mNowCharID = 0;
    mMeetType = EMeetType::None;
    mGetCharDic.clear();
    mFilterMeetList.clear();
}

// Hides the other active pages under the 2D camera and later shows exactly those again. Pages that
// were already inactive are not recorded, so they stay hidden.
void UI_Meet::ShowOtherUI(bool isShow) {
    auto kept = [this](const engine::SceneObject* o) {
        const std::string& n = o->name();
        return n == object().name() || n == "UI_Connect" || n == "Effect" || n == "UI_MsgBoxTitle" || n == "UI_MsgBox";
    };
    if (!isShow) {
        engine::Camera* cam = WidgetUtil::CameraFor2DUI();
        if (!cam) return;
        for (engine::SceneObject* child : cam->object().children()) {
            if (!child->activeSelf() || kept(child)) continue;
            mOpenChildList.emplace_back(child);
        }
        for (auto& obj : mOpenChildList) kit::SetShown(obj, false);
        return;
    }
    // A page destroyed in the meantime gives a null reference and is passed over.
    for (auto& obj : mOpenChildList)
        if (engine::SceneObject* o = obj.get(); o && !kept(o)) o->setActive(true);
    mOpenChildList.clear();
}

// The page is moved to x 10000 and back instead of being deactivated; the figure camera alone is
// switched off.
void UI_Meet::ShowUI(bool isShow) {
    HideEffect();
    if (engine::Camera* cam = mL2DCamera.get()) cam->object().setActive(isShow);
    if (attached()) {
        engine::Transform& t = transform();
        engine::Vec3 p = t.localPosition();
        p.x = isShow ? 0.0f : UI_Meet_cpp::kHiddenX;
        t.setLocalPosition(p);
    }
}

// These names must match the strings given to AddBtnEvent in OnLoadComplete.
ENGINE_METHODS(UI_Meet, B_Skip, B_DisplayNext)
