// The draw's animation: the envelopes, their disguise, the reveals with their star-up steps and the skip.

#include "ui/shop/UI_GashaponAnime.h"

#include "data/GData.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tasks/Wait.h"
#include "engine/text/Format.h"
#include "engine/text/Utf.h"
#include "engine/time/FrameClock.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "engine/widgets/UITweener.h"
#include "live2d/L2DFigure.h"
#include "live2d/L2DModel.h"
#include "live2d/L2DRender.h"
#include "present/AudioSys.h"
#include "present/SoundBox.h"
#include "res/GTextureSys.h"
#include "res/RMS.h"
#include "rules/GFunction.h"
#include "ui/frame/QuickLoadingEff.h"
#include "ui/kit/WidgetFind.h"
#include "ui/kit/WidgetSet.h"

#include <algorithm>
#include <string>
#include <utility>

namespace UI_GashaponAnime_cpp {

constexpr const char* kSender = "UI_GashaponAnime";
constexpr std::int32_t kMusic = 31;
// The five star effects take their names from here: the format pads the number to five digits, so
// the first is "EF01011" and the last, for five stars, "EF01015".
constexpr std::int32_t kStarEffectFirst = 1011;

// The band of a rarity: 5 for above 4, 4 for 4, 1 below.
int Band(std::int32_t rare) { return rare > 4 ? 5 : rare == 4 ? 4 : 1; }

// Restarts an effect's tweens and particle animations, so a star effect shown again plays from its start.
void Restart(engine::SceneObject* effect) {
    if (!effect) return;
    for (engine::UITweener* tw : effect->getComponentsInChildren<engine::UITweener>(true)) {
        tw->resetToBeginning();
        tw->playForward();
    }
}

}  // namespace UI_GashaponAnime_cpp

// One roll decides between all outcomes, so the limits for a card of 5 add up: a roll of 7 shows
// 3, a roll of 15 shows 4 because it is under 10 + 20, and a roll of 30 keeps 5. A card of 4 shows
// 3 for a roll of 7 and stays 4 for a roll of 10.
std::int32_t UI_GashaponAnime::DisguisedRarity(std::int32_t rare, bool keepsTrueRarity) {
    if (keepsTrueRarity || rare < 4) return rare;
    const int r = GData::mRandomSeed.next(0, 100);
    if (rare >= 5) {
        if (r < STAR_UP_3_TO_5) return 3;
        if (r < STAR_UP_3_TO_5 + STAR_UP_4_TO_5) return 4;
        return rare;
    }
    return r < STAR_UP_3_TO_4 ? 3 : rare;
}

// Every field is stored before Show, because showing starts the task that reads them. The end
// action is kept until CloseUI runs it.
void UI_GashaponAnime::OpenUI(std::uint8_t hireKind, std::vector<TCommItemData> hireList,
                              const std::vector<std::uint16_t>& newNpcList, std::int32_t unStarUpIdx,
                              Action endAction) {
    mNewNpcDic.clear();
    // The flag tells whether the "new" effect has been shown for this character yet; a number
    // listed twice gives one entry.
    for (std::uint16_t npc : newNpcList) mNewNpcDic.emplace(npc, false);
    mHireKind = hireKind;
    mHireList = std::move(hireList);
    mUnStarUpIdx = unStarUpIdx;
    mUiEndAction = std::move(endAction);
    Show(true);
}

// Returns nullptr for a card whose picture or figure has no entry, so callers have to test the
// result.
engine::SceneObject* UI_GashaponAnime::CharObject(std::uint16_t cardID) const {
    const auto it = mCharObjDic.find(cardID);
    return it != mCharObjDic.end() ? it->second.get() : nullptr;
}

bool UI_GashaponAnime::NewEffectShown() const {
    const engine::SceneObject* o = mEf_New.get();
    return o && o->activeSelf();
}

// Puts the loading indicator up and leaves the slow work to a frame task. The skip button is bound
// here but stays hidden until StartAnime has the first card ready.
void UI_GashaponAnime::OnLoadComplete() {
    QuickLoadingEff::LoadingStart(u"");
    mIsLoadingShown = true;
    mParent = FindInLayout("Parent");
    kit::SetShown(mParent, false);
    mSkipBtn = FindInLayout("B_Skip");
    AddBtnEvent(mSkipBtn.get(), "ClickedSkip", 0);
    kit::SetShown(mSkipBtn, false);
    FrameTaskManager::StartFrameTaskEx(DoLoadComplete(engine::Ref<UI_GashaponAnime>(this)), {}, this);
}

// The screen may go away during any wait, so self is tested after each one before a member is
// touched again. mIsLoadComplete is set at the very end, and ShowWhenReady waits for it.
FrameTask UI_GashaponAnime::DoLoadComplete(engine::Ref<UI_GashaponAnime> self) {
    mEf_S4 = FindInLayout("Parent/Ef_S4");
    mEf_S5 = FindInLayout("Parent/Ef_S5");
    for (std::size_t i = 0; i < ENVELOPE_COUNT; ++i)
        mEnvelopeAry[i] = FindInLayout("Parent/Envelopes/OBJ (" + std::to_string(i) + ")");
    mEnvelopeExObj = FindInLayout("Parent/Envelopes/OBJ_Ex");
    mEf_New = FindInLayout("Parent/Ef_New");
    mTexture_StarUp = FindInLayout<engine::Sprite>("Parent/StarUp/Texture");
    mT_Wax_StarUP = FindInLayout<engine::Sprite>("Parent/StarUp/T_Wax");
    mCharName = FindInLayout<engine::Label>("Parent/CharInfo/L_Name");
    mProfSprite = FindInLayout<engine::Sprite>("Parent/CharInfo/S_Prof");
    mProfLabel = FindInLayout<engine::Label>("Parent/CharInfo/L_Prof");
    mStarRoot = FindInLayout("Parent/StarEffect");
    kit::SetShown(mEf_New, false);
    for (std::int32_t i = 0; i < 5; ++i) {
        const std::string name = engine::text::format8("EF{0:D5}", UI_GashaponAnime_cpp::kStarEffectFirst + i);
        // Each effect gets its own holder. Without a resource system it stays empty, and the
        // effect ends in the warning below like one that failed to load.
        const ResObjPtr holder = std::make_shared<ResObj>();
        if (RMS::IsExist()) {
            FrameTask load = RMS::Inst()->LoadEx(name, holder, nullptr, nullptr);
            co_yield std::move(load);
        }
        if (!self) co_return;
        const auto prefab = holder->loadedObj.as<engine::assets::Prefab>();
        if (engine::SceneObject* made = prefab ? engine::assets::instantiate(*prefab, mStarRoot.get()) : nullptr) {
            engine::Transform& t = made->transform();
            t.setLocalScale({1.0f, 1.0f, 1.0f});
            t.setLocalPosition({});
            t.setLocalRotation(engine::Quat::identity);
            // Effects wait hidden; SetCharShow turns on the one that fits the card's stars. Index
            // 0 is one star, index 4 five stars.
            made->setActive(false);
            mStarEffect[static_cast<std::size_t>(i)] = made;
        } else {
            engine::logf(engine::LogLevel::Warning, UI_GashaponAnime_cpp::kSender, "{} did not load", name);
        }
        // Given back whether or not the effect could be made; from here on only the instance is
        // used.
        holder->DelObj();
    }
    if (engine::SceneObject* cam = FindInLayout("Live2DCamera")) mL2DRender = cam->getOrAddComponent<L2DRender>();
    mL2DParent = FindInLayout("Live2DCamera/Live2DRoot");
    mTexParent = FindInLayout("Parent/CharRoot");
    mCharTexture = FindInLayout<engine::TextureWidget>("Parent/CharRoot/CharTexture");
    // This widget is only a template: StartAnime copies it for each character that has no Live2D
    // figure.
    if (mCharTexture) mCharTexture->object().setActive(false);
    if (engine::TextureWidget* bg = FindInLayout<engine::TextureWidget>("Live2DCamera/Backscene")) {
        FrameTask load = GTextureSys::SetTexture(bg, "BG0026");
        co_yield std::move(load);
    }
    if (!self) co_return;
    if (engine::TextureWidget* bg = FindInLayout<engine::TextureWidget>("Background")) {
        FrameTask load = GTextureSys::SetTexture(bg, "BG0050");
        co_yield std::move(load);
    }
    if (!self) co_return;
    // Bound after the loads, so the touch area gets its handler only when there is something to
    // advance.
    AddBtnEvent(FindInLayout("TouchArea"), "ClickedBack", 0);
    mIsLoadComplete = true;
}

void UI_GashaponAnime::OnShow(bool isShow) {
    if (!isShow) return;
    FrameTaskManager::StartFrameTaskEx(ShowWhenReady(engine::Ref<UI_GashaponAnime>(this)), {}, this);
}

// Loading and showing run as separate tasks. This one passes frame after frame until the load is
// done, then starts the music and the draw.
FrameTask UI_GashaponAnime::ShowWhenReady(engine::Ref<UI_GashaponAnime> self) {
    while (self && !mIsLoadComplete) co_yield nullptr;
    if (!self) co_return;
    AudioSys::Inst()->PlayMusic(UI_GashaponAnime_cpp::kMusic);
    FrameTask start = StartAnime(self);
    co_yield std::move(start);
}

// Works behind the loading indicator: dresses the envelopes, loads what the reveals need, then
// shows the first state and lifts the indicator last, so no half-built screen is seen.
FrameTask UI_GashaponAnime::StartAnime(engine::Ref<UI_GashaponAnime> self) {
    for (std::size_t i = 0; i < ENVELOPE_COUNT; ++i) {
        if (i < mHireList.size()) {
            const std::int32_t rare = mHireList[i].itemRarity;
            // The disguise is rolled once per card and kept, because NextAnime later compares it
            // with the card's true rarity to decide on a star-up.
            mEnvelopeRare[i] = DisguisedRarity(rare, static_cast<std::int32_t>(i) == mUnStarUpIdx);
            SetEnvelope(mEnvelopeAry[i].get(), mEnvelopeRare[i]);
        } else {
            mEnvelopeRare[i] = 0;
            // A draw of fewer than ten cards has no use for the spare envelopes; the reference is
            // cleared with the object.
            if (engine::SceneObject* env = mEnvelopeAry[i].get()) engine::scene::destroy(env);
            mEnvelopeAry[i] = nullptr;
        }
    }
    // Only kind 0 has reveals, so only its cards need pictures.
    if (mHireKind == 0) {
        for (const TCommItemData& card : mHireList) {
            const auto charID = static_cast<std::uint16_t>(card.Param(0));
            // Two cards of the same character share one object. One that failed to load has no
            // entry, so a second copy of the card tries again.
            if (mCharObjDic.contains(charID)) continue;
            if (GFunction::ChkCharacterLive2D(charID)) {
                const std::string name = engine::text::toUtf8(GFunction::GetT2DCharPicName(charID));
                const ResObjPtr holder = std::make_shared<ResObj>();
                if (RMS::IsExist()) {
                    FrameTask load = RMS::Inst()->LoadEx(name, holder, nullptr, nullptr);
                    co_yield std::move(load);
                }
                if (!self) co_return;
                bool isFigure = false;
                engine::Ref<L2DModel> figure;
                // The figure is built in steps driven by hand: whatever a step yields is passed on
                // to the frame task manager. isFigure and figure are filled by reference and live
                // in this coroutine across the waits.
                for (FrameTask make =
                         L2DMakeFigure(holder->loadedObj, mL2DParent.get(), mL2DRender.get(), isFigure, figure);
                     make.MoveNext();)
                    co_yield make.TakeYielded();
                // Released before the test below, so the holder is given back even when the screen
                // went away while the figure was being made.
                holder->DelObj();
                if (!self) co_return;
                if (L2DModel* m = figure.get()) {
                    // The figure is parked far outside the view instead of being hidden; a reveal
                    // only has to move it in.
                    m->transform().setLocalPosition(OUT_POS);
                    m->object().setActive(true);
                    mCharObjDic.insert_or_assign(charID, engine::Ref<engine::SceneObject>(&m->object()));
                } else {
                    // The draw goes on without the figure: CharObject finds no entry, and the
                    // reveal still shows name, class and stars.
                    engine::logf(engine::LogLevel::Warning, UI_GashaponAnime_cpp::kSender, "figure {} did not load",
                                 name);
                }
                continue;
            }
            engine::TextureWidget* templ = mCharTexture.get();
            engine::SceneObject* copy = templ ? engine::scene::instantiate(templ->object(), mTexParent.get()) : nullptr;
            engine::TextureWidget* tex = copy ? copy->getComponent<engine::TextureWidget>() : nullptr;
            // Without a template or a widget on the copy, the card is revealed without a picture.
            if (!tex) continue;
            copy->transform().setLocalPosition(OUT_POS);
            FrameTask load = GTextureSys::SetCharPic(tex, engine::text::toUtf8(GFunction::GetBigAttackPicture(charID)));
            co_yield std::move(load);
            if (!self) co_return;
            // The template is inactive, so its copy has to be switched on; this waits until the
            // picture task has finished.
            copy->setActive(true);
            mCharObjDic.insert_or_assign(charID, engine::Ref<engine::SceneObject>(copy));
        }
    }
    mIdx = 0;
    // NextAnime moves on from what is on screen. Claiming that a character was just shown makes
    // its first call play the envelope of card 0.
    mNowShowKind = EShowKind::Character;
    kit::SetShown(mParent, true);
    kit::SetShown(mSkipBtn, true);
    // The other kinds get no step from NextAnime, so their first envelope has to be put up here.
    if (mHireKind != 0) ShowEnvelopeOnly(mEnvelopeAry[0].get());
    NextAnime();
    EndLoading();
}

// The flag pairs one LoadingEnd with the LoadingStart of OnLoadComplete, although both StartAnime
// and onDestroy come through here.
void UI_GashaponAnime::EndLoading() {
    if (!mIsLoadingShown) return;
    mIsLoadingShown = false;
    QuickLoadingEff::LoadingEnd();
}

// Alternates between the two states of a card: after a character comes the envelope of card mIdx,
// after an envelope its character. PlayCharacter moves mIdx on, so the next envelope belongs to
// the next card.
void UI_GashaponAnime::NextAnime() {
    // Drops the timed steps the last card still had waiting. A click 1.1 seconds after an ordinary
    // reveal is past the 1.0 second lock but ahead of the voice at 1.3, so that voice is not
    // played over the next envelope.
    mActionWaitList.clear();
    // Weapons, armour and items have no reveal: their envelopes are only dressed, and the skip leaves.
    if (mHireKind != 0) return;
    if (mNowShowKind == EShowKind::Character) {
        PlayEnvelope();
        return;
    }
    // A star-up is due when the envelope shows less than the card holds, for instance 3 for a card
    // of 5. Cards past the tenth have no rarity stored here and get none.
    const bool starUp =
        mIdx < static_cast<std::int32_t>(ENVELOPE_COUNT) && mIdx < static_cast<std::int32_t>(mHireList.size()) &&
        mEnvelopeRare[static_cast<std::size_t>(mIdx)] < mHireList[static_cast<std::size_t>(mIdx)].itemRarity;
    PlayCharacter(starUp);
}

// Shows one envelope and hides the rest; nullptr hides them all, the extra one included.
void UI_GashaponAnime::ShowEnvelopeOnly(engine::SceneObject* env) {
    for (auto& e : mEnvelopeAry)
        if (engine::SceneObject* o = e.get()) o->setActive(o == env);
    if (engine::SceneObject* ex = mEnvelopeExObj.get()) ex->setActive(ex == env);
}

// Shows the sealed envelope of card mIdx, or ends the draw when no card is left. After the tenth
// reveal of a ten-card draw mIdx is 10, so the next click closes; an empty list closes on the
// first call.
void UI_GashaponAnime::PlayEnvelope() {
    mNowShowKind = EShowKind::Envelope;
    mLastPlayTime = GFunction::GetRealTimeTotalSecs();
    mClickLockTime = GACHA_LOCK_NORMAL_TIME;
    // The last character's voice must not run on into the next envelope or past the end of the
    // draw.
    if (SoundBox* box = mNowSound.get()) AudioSys::Inst()->StopSound(box);
    mNowSound = nullptr;
    if (mIdx >= static_cast<std::int32_t>(mHireList.size())) {
        CloseUI();
        return;
    }
    const auto idx = static_cast<std::size_t>(mIdx);
    std::int32_t shown = 0;
    if (idx < ENVELOPE_COUNT) {
        shown = mEnvelopeRare[idx];
        ShowEnvelopeOnly(mEnvelopeAry[idx].get());
    } else {
        // Cards from the eleventh on share the extra envelope, dressed anew each time and with the
        // true rarity.
        shown = mHireList[idx].itemRarity;
        SetEnvelope(mEnvelopeExObj.get(), shown);
        ShowEnvelopeOnly(mEnvelopeExObj.get());
    }
    for (auto& [card, obj] : mCharObjDic)
        if (engine::SceneObject* o = obj.get()) o->transform().setLocalPosition(OUT_POS);
    kit::SetShown(FindInLayout("Parent/CharInfo"), false);
    // The glow follows the rarity the envelope shows, so it doesn't give a disguised card away.
    SetEnvelopeShow(shown);
    Trigger(mIdx == 0 ? "Gasha" : "Tap");
}

// Needs mIdx to be inside the list. PlayEnvelope has checked that, since NextAnime comes here only
// after an envelope was put up.
void UI_GashaponAnime::PlayCharacter(bool isStarUp) {
    mNowShowKind = EShowKind::Character;
    mLastPlayTime = GFunction::GetRealTimeTotalSecs();
    mClickLockTime = GACHA_LOCK_NORMAL_TIME;
    const auto idx = static_cast<std::size_t>(mIdx);
    const TCommItemData card = mHireList[idx];
    const std::uint16_t npc = GFunction::GetBattleCharData(static_cast<std::uint16_t>(card.Param(0))).npcID;
    // The timed steps hold this reference and test it, so a step that fires after the screen is
    // gone does nothing.
    const engine::Ref<UI_GashaponAnime> self(this);
    SetCharShow(mIdx);
    if (isStarUp && idx < ENVELOPE_COUNT) {
        // The envelope stays in front of the character until the star-up has turned it to its true band.
        mClickLockTime = GACHA_LOCK_STAR_TIME;
        const std::int32_t rare = card.itemRarity;
        SetEnvelopeStarUp(rare);
        // Stored at once, ahead of the visible change: from now on the envelope counts as showing
        // its true rarity.
        mEnvelopeRare[idx] = rare;
        // The delays count from the click: the envelope is redressed under the star-up picture at
        // 3.0 seconds and taken away at 4.0. The lock of 5.0 seconds keeps clicks from clearing
        // these two steps.
        SetWaitAction(3.0f, [self, idx, rare] {
            if (UI_GashaponAnime* s = self.get()) {
                s->mSteps.push_back("dress");
                s->SetEnvelope(s->mEnvelopeAry[idx].get(), rare);
                s->SetEnvelopeShow(rare);
                kit::SetShown(s->FindInLayout("Parent/StarUp"), true);
            }
        });
        SetWaitAction(4.0f, [self] {
            if (UI_GashaponAnime* s = self.get()) {
                kit::SetShown(s->FindInLayout("Parent/StarUp"), false);
                s->ShowEnvelopeOnly(nullptr);
                s->Trigger("Tap");
            }
        });
        // The voice comes 1.3 seconds after the "Tap" at 4.0, the same gap as in an ordinary
        // reveal.
        SetWaitAction(5.3f, [self, npc] {
            if (UI_GashaponAnime* s = self.get()) s->PlayVoice(npc);
        });
        Trigger("Tap_StarUp");
    } else {
        ShowEnvelopeOnly(nullptr);
        Trigger("Tap");
        SetWaitAction(1.3f, [self, npc] {
            if (UI_GashaponAnime* s = self.get()) s->PlayVoice(npc);
        });
    }
    // Advanced last, because the steps above still address the present card; the queued ones carry
    // their own copy of the index.
    ++mIdx;
}

// The sound is remembered so that PlayEnvelope or CloseUI can stop it.
void UI_GashaponAnime::PlayVoice(std::uint16_t npcID) {
    mSteps.push_back("voice");
    mNowSound = AudioSys::Inst()->PlayCharSound(npcID, ECharSound::AddTeam);
}

// Only "Gasha" gets a running time, after which update turns the state to "Idle". Other states
// stay until the next trigger.
void UI_GashaponAnime::Trigger(const char* name) {
    mSteps.emplace_back(name);
    mAnimState = name;
    mAnimStateLeft = mAnimState == "Gasha" ? OPENING_TIME : 0.0f;
}

// Rarities 1 to 3 share a look: a 3 falls in band 1 and gets "EF_Gasha_1", "EF_Gasha_1_1" and
// "EF_Wax_1_256". Of the three wax effects only the band's own is left active.
void UI_GashaponAnime::SetEnvelope(engine::SceneObject* obj, std::int32_t rare) {
    if (!obj) return;
    const int band = UI_GashaponAnime_cpp::Band(rare);
    const std::string b = std::to_string(band);
    kit::SetSprite(obj, "Texture", ("EF_Gasha_" + b).c_str());
    kit::SetSprite(obj, "Texture_O", ("EF_Gasha_" + b + "_1").c_str());
    kit::SetSprite(obj, "T_Wax", ("EF_Wax_" + b + "_256").c_str());
    engine::SceneObject* wax = FindUnder(obj, "EF_Wax");
    for (int k : {5, 4, 1})
        if (engine::SceneObject* e = FindUnder(wax, "EF_Wax_" + std::to_string(k))) e->setActive(k == band);
}

// Dresses the star-up picture in front of the envelope, with the band the envelope is about to
// turn to.
void UI_GashaponAnime::SetEnvelopeStarUp(std::int32_t rare) {
    const std::string b = std::to_string(UI_GashaponAnime_cpp::Band(rare));
    if (engine::Sprite* s = mTexture_StarUp.get()) s->setSpriteName("EF_Gasha_" + b);
    if (engine::Sprite* s = mT_Wax_StarUP.get()) s->setSpriteName("EF_Wax_" + b + "_256");
}

void UI_GashaponAnime::SetEnvelopeShow(std::int32_t rare) {
    kit::SetShown(mEf_S4, rare == 4);
    kit::SetShown(mEf_S5, rare > 4);
}

void UI_GashaponAnime::SetCharShow(std::int32_t idx) {
    const auto i = static_cast<std::size_t>(idx);
    if (i >= mHireList.size()) return;
    const auto charID = static_cast<std::uint16_t>(mHireList[i].Param(0));
    const TBattleCharData c = GFunction::GetBattleCharData(charID);
    // Clamped so that one effect always fits: 0 stars shows the first, 7 the fifth.
    const std::int32_t stars = std::clamp<std::int32_t>(c.rareVal, 1, 5);
    for (std::size_t k = 0; k < mStarEffect.size(); ++k) {
        engine::SceneObject* e = mStarEffect[k].get();
        if (!e) continue;
        e->setActive(static_cast<std::int32_t>(k) + 1 == stars);
        if (static_cast<std::int32_t>(k) + 1 == stars) UI_GashaponAnime_cpp::Restart(e);
    }
    kit::SetShown(mEf_New, false);
    // Looked up by npcID, not by card. The flag is set on the first reveal, so a second copy in
    // the same draw shows no "new" effect.
    if (const auto it = mNewNpcDic.find(c.npcID); it != mNewNpcDic.end() && !it->second) {
        kit::SetShown(mEf_New, true);
        it->second = true;
    }
    // The previous card has to go out before the present one comes in. Two equal cards in a row
    // share one object, and the other order would leave it parked outside.
    if (idx >= 1)
        if (engine::SceneObject* prev = CharObject(static_cast<std::uint16_t>(mHireList[i - 1].Param(0))))
            prev->transform().setLocalPosition(OUT_POS);
    if (engine::SceneObject* now = CharObject(charID))
        now->transform().setLocalPosition(GFunction::ChkCharacterLive2D(charID) ? IN_L2D_POS : IN_TEX_POS);
    kit::SetShown(FindInLayout("Parent/CharInfo"), true);
    if (engine::Label* l = mCharName.get()) l->setText(GFunction::GetCharName(charID, false));
    if (engine::Sprite* s = mProfSprite.get()) s->setSpriteName(GFunction::GetProfessionPic(c.occuType));
    if (engine::Label* l = mProfLabel.get()) l->setText(GFunction::GetCharacterProfessionStr(c.occuType));
}

void UI_GashaponAnime::ClickedBack(engine::SceneObject*) {
    if (!mIsLoadComplete || mIsClosed) return;
    if (mAnimState == "Gasha") return;
    // The lock runs from the start of the current step: 1 second normally, 5 for a star-up.
    if (GFunction::GetRealTimeTotalSecs() - mLastPlayTime < mClickLockTime) return;
    NextAnime();
}

void UI_GashaponAnime::ClickedSkip(engine::SceneObject*) {
    if (!mIsLoadComplete) return;
    CloseUI();
}

void UI_GashaponAnime::CloseUI() {
    // The last envelope's step and a skip in the same frame must not end the draw twice.
    if (mIsClosed) return;
    mIsClosed = true;
    if (SoundBox* box = mNowSound.get()) AudioSys::Inst()->StopSound(box);
    mNowSound = nullptr;
    // The action is taken out of the member before it runs, and mIsClosed is already set, so an
    // action that calls CloseUI again can't run itself twice. It runs while the screen still
    // exists.
    Action end = std::move(mUiEndAction);
    mUiEndAction = nullptr;
    if (end) end();
    CloseAndDestroy();
}

void UI_GashaponAnime::update() {
    if (!mIsLoadComplete) return;
    const float dt = engine::clock().delta();
    if (mAnimStateLeft > 0.0f) {
        mAnimStateLeft -= dt;
        if (mAnimStateLeft <= 0.0f) mAnimState = "Idle";
    }
    // The actions may queue or clear others: run them from a copy of what is due.
    std::vector<Action> due;
    for (auto it = mActionWaitList.begin(); it != mActionWaitList.end();) {
        // A step fires in the frame that takes its time below zero. With 0.020 left and frames of
        // 0.016 it keeps 0.004 now and fires in the next frame.
        if (it->waitTime - dt < 0.0f) {
            due.push_back(std::move(it->endAction));
            it = mActionWaitList.erase(it);
        } else {
            it->waitTime -= dt;
            ++it;
        }
    }
    for (Action& a : due)
        if (a) a();
}

void UI_GashaponAnime::onDestroy() {
    // A screen gone while it still loaded takes its indicator with it, so nothing is left covering the page.
    EndLoading();
    mActionWaitList.clear();
    for (auto& e : mEnvelopeAry) e = nullptr;
    for (auto& e : mStarEffect) e = nullptr;
    mCharObjDic.clear();
    UISingleton<UI_GashaponAnime>::onDestroy();
}

// AddBtnEvent names its handlers by string, and both names it is given in this screen are listed
// here; a new click handler belongs in the list too.
ENGINE_METHODS(UI_GashaponAnime, ClickedBack, ClickedSkip)
