// What the forging screen shows once the server forged: the animation from the old weapon's model to the new one,
// then the new weapon's details, from where it goes on to machining.

#include "app/FrameTaskManager.h"
#include "app/GConst.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/text/Format.h"
#include "engine/widgets/UITweener.h"
#include "present/AudioSys.h"
#include "present/CameraEff.h"
#include "present/SoundBox.h"
#include "res/GTextureSys.h"
#include "res/RMS.h"
#include "res/RMSData.h"
#include "res/RMSPreLoadMgr.h"
#include "rules/GFunction.h"
#include "rules/texts/EquipTexts.h"
#include "ui/bag/UI_EqForging.h"
#include "ui/bag/UI_EqMachining.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MainTop.h"
#include "ui/kit/WidgetSet.h"

#include <cstdio>
#include <string>

namespace UI_EqForging_Result_cpp {

// Seconds counted from the moment PlayForgAnimation shows the page, after both models have loaded,
// until a click may close it.
constexpr float FORGANI_CLOSABLE_TIME = 1.0f;
constexpr float FADE_TIME = 0.2f;
constexpr std::int32_t SOUND_FORGE = 415;
constexpr std::int32_t MUSIC_FORGE = 25;
constexpr std::int32_t MUSIC_AFTER = 2;
constexpr const char* IMG_BASIC = "UIp_014";
constexpr const char* IMG_SP = "UIp_014a";

constexpr std::int32_t kBgForging = 47;
// PlayAudio takes sounds and music through one number: ids from this mark upward are music, so
// music 25 travels as 1000025. Sound ids must stay below it.
constexpr std::int32_t kMusicMark = 1000000;

}  // namespace UI_EqForging_Result_cpp

// Looks up the animation page's objects once, so the methods that play it work on stored
// references. The anchors bound here are where LoadWeaponModel hangs the models.
void UI_EqForging::ForgAniPanel::bind(UI_EqForging& screen) {
    const std::string ani = "P_EQAnimation";
    mForgAniObj = screen.FindInLayout(ani);
    mAniBgPic = screen.FindInLayout<engine::TextureWidget>(ani + "/P_bgpic/Texture");
    mAniGroupObj = screen.FindInLayout(ani + "/G_ALL");
    // The animated group's longest tween is the length of the clip.
    if (mAniGroupObj)
        for (engine::UITweener* tw : mAniGroupObj->getComponents<engine::UITweener>())
            FORGANI_TIME = std::max(FORGANI_TIME, tw->delay + tw->duration);
    const std::string anchors = ani + "/G_ALL/G_EQPosition/G_float/G_Wp";
    // Weapon kinds index the array directly and slot 0 stays empty. Kind 3 is formatted as "03"
    // and finds G_Wp03. Kind 2 is skipped because it has two anchors of its own, bound below.
    for (std::size_t kind = 1; kind < mWpPosTrans.size(); ++kind) {
        if (kind == 2) continue;
        char two[3];
        std::snprintf(two, sizeof two, "%02d", static_cast<int>(kind));
        mWpPosTrans[kind] = screen.FindInLayout(anchors + two);
    }
    mWpDualPosTrans[0] = screen.FindInLayout(anchors + "02/G_Wp2_1");
    mWpDualPosTrans[1] = screen.FindInLayout(anchors + "02/G_Wp2_2");
    // The whole animation page acts as the close button. Clicks arrive from the start, and
    // mIsCanCloseAni decides whether they count.
    screen.AddBtnEvent(mForgAniObj.get(), "BtnCloseAniClick", 0);
}

void UI_EqForging::DetailPanel::bind(UI_EqForging& screen) {
    const std::string info = "G_Details/G_Info";
    mDetailObj = screen.FindInLayout("G_Details");
    mImgWpKind = screen.FindInLayout<engine::Sprite>(info + "/Kind/S_WpKind");
    mLblWpKind = screen.FindInLayout<engine::Label>(info + "/Kind/L_WpKind");
    for (std::size_t i = 0; i < mImgOrderAy.size(); ++i)
        mImgOrderAy[i] = screen.FindInLayout<engine::Sprite>(info + "/SkillOrder/S_Order" + std::to_string(i));
    mLblWpRange = screen.FindInLayout<engine::Label>(info + "/Range/L_Range");
    mLblAtt = screen.FindInLayout<engine::Label>(info + "/Attack/L_Attack");
    mWhoWieldObj = screen.FindInLayout(info + "/TopDetails/G_WhoWield");
    mLblWhoWieldName = screen.FindInLayout<engine::Label>(info + "/TopDetails/G_WhoWield/L_CharName");
    mLblWpName = screen.FindInLayout<engine::Label>(info + "/TopDetails/L_WpName");
    mDetailWeaponObj = screen.FindInLayout(info + "/TopDetails/G_Weapon");
    for (std::size_t i = 0; i < mContentAy.size(); ++i) {
        const std::string at = info + "/G_SkillContent" + std::to_string(i);
        mContentAy[i].itemObj = screen.FindInLayout(at);
        mContentAy[i].lblContent = screen.FindInLayout<engine::Label>(at + "/L_Content");
        mContentAy[i].imgContent = screen.FindInLayout<engine::Sprite>(at + "/L_Content/S_Content");
    }
    mBtnReform = screen.FindInLayout("G_Details/B_Reform");
    mLblBtnReform = screen.FindInLayout<engine::Label>("G_Details/B_Reform/L_Right");
    screen.AddBtnEvent(screen.FindInLayout("G_Details/B_Recast"), "BtnRecastClick", 0);
    screen.AddBtnEvent(mBtnReform.get(), "BtnReformClick", 0);
    screen.AddBtnEvent(screen.FindInLayout("G_Details/B_Close"), "BtnCloseDetailClick", 0);
    // The details stay hidden until SureCloseAniClick shows them.
    kit::SetShown(mDetailObj, false);
}

// The animation's page is hidden after the details, as the layout was first bound.
void UI_EqForging::LoadResultLayout() {
    mAni.bind(*this);
    mDetail.bind(*this);
    kit::SetShown(mAni.mForgAniObj, false);
}

void UI_EqForging::onDestroy() {
    mList.mForgItemList.clear();
    // The models were instantiated by this screen, so it destroys them. An entry whose object is
    // already gone tests false and is skipped.
    for (const auto& obj : mAni.mTempGObjList)
        if (obj) engine::scene::destroy(obj.get());
    mAni.mTempGObjList.clear();
    // The looping sound is merely paused when the animation closes, so it is still held here and
    // has to be stopped for good. If the audio system has already gone, the box stops itself. The
    // reference is cleared before the base class finishes the teardown.
    if (SoundBox* loop = mAni.mForgAniSound.get()) {
        if (AudioSys::IsExist())
            AudioSys::Inst()->StopSound(loop);
        else
            loop->StopSound();
    }
    mAni.mForgAniSound = nullptr;
    UISingleton<UI_EqForging>::onDestroy();
}

// ---- details ----

void UI_EqForging::SetDetail(const TWeaponData& wpData) {
    const TWeapon row = GFunction::GetWeaponData(wpData.EquipmentID);
    if (mDetail.mImgWpKind)
        mDetail.mImgWpKind->setSpriteName(GFunction::GetWeaponSpriteNameByKind(row.weaponKind, false));
    kit::SetText(mDetail.mLblWpKind, GFunction::GetWeaponKindString_L(row.weaponKind));
    for (std::size_t i = 0; i < mDetail.mImgOrderAy.size(); ++i)
        if (mDetail.mImgOrderAy[i]) mDetail.mImgOrderAy[i]->setSpriteName(GFunction::GetWeaponAtkOrder(row.atkID[i]));
    kit::SetText(mDetail.mLblWpRange, u"");
    kit::SetText(mDetail.mLblAtt, engine::text::format(u"{0}", wpData.Atk()));
    // A User_Index of -1 means that no character wields the weapon, so the name is not looked up.
    if (wpData.User_Index == -1) {
        kit::SetShown(mDetail.mWhoWieldObj, false);
    } else {
        kit::SetShown(mDetail.mWhoWieldObj, true);
        kit::SetText(mDetail.mLblWhoWieldName, GFunction::FindCharacterByIndex(wpData.User_Index).Name());
    }
    kit::SetText(mDetail.mLblWpName, wpData.Name());
    if (mDetail.mDetailWeaponObj) GFunction::SetCard(mDetail.mDetailWeaponObj.get(), wpData);

    std::size_t used = 0;
    // Takes the next free content row, so the order of the calls is the order on screen. Texts
    // beyond the last row are dropped. The row is shown again each time because an earlier weapon
    // with fewer effects may have left it hidden.
    const auto fill = [&](const std::u16string& text, bool special) {
        if (used >= mDetail.mContentAy.size()) return;
        TContentItem& item = mDetail.mContentAy[used++];
        kit::SetShown(item.itemObj, true);
        if (item.lblContent) {
            item.lblContent->setText(text);
            item.lblContent->setColor(special ? GConst::CLR_SP_CONTENT : GConst::CLR_BASIC_CONTENT);
            item.lblContent->setEffectColor(special ? GConst::CLR_SP_CONTENT_OUTLINE
                                                    : GConst::CLR_BASIC_CONTENT_OUTLINE);
        }
        if (item.imgContent)
            item.imgContent->setSpriteName(special ? UI_EqForging_Result_cpp::IMG_SP
                                                   : UI_EqForging_Result_cpp::IMG_BASIC);
    };
    // Basic effects go first and take the upper rows; an effect id of 0 marks an empty entry and
    // uses no row.
    for (const TEquipEft& eft : row.equipEft)
        if (eft.skillEftID != 0)
            fill(GFunction::GetEquipmentSkill(eft.skillEftID, eft.parms[0], eft.parms[1], eft.parms[2]), false);
    // Rarity sets the number of decoration sockets: up to 2 gives none, 3 and 4 give one, 5 and
    // above give two.
    const std::size_t slots = row.rareVal <= 2 ? 0 : row.rareVal <= 4 ? 1 : 2;
    for (std::size_t k = 0; k < slots; ++k) {
        // Each socket owns four entries of AddAble: the bead id, then its two values at the next
        // two places. Socket 1 therefore reads entries 4, 5 and 6. A bead id of 0 is an empty
        // socket, which still gets a row saying so.
        const std::uint16_t bead = wpData.AddAble[4 * k];
        if (bead == 0) {
            fill(GFunction::GetCommStr(EquipTexts::NoDecorationEffect), true);
        } else {
            const std::array<std::uint16_t, 2> vals{wpData.AddAble[4 * k + 1], wpData.AddAble[4 * k + 2]};
            fill(GFunction::GetDecorationEffectStr(bead, u"\n", vals), true);
        }
    }
    // Rows not used this time are hidden, or they would keep the lines of the weapon shown before.
    for (std::size_t i = used; i < mDetail.mContentAy.size(); ++i) kit::SetShown(mDetail.mContentAy[i].itemObj, false);
    // Same limit as the socket count above: a weapon of rarity 2 or less has no socket to
    // decorate.
    EnableBtn(mDetail.mBtnReform.get(), row.rareVal > 2);
}

// ---- the animation ----

FrameTask UI_EqForging::LoadWeaponModel(std::int32_t wpID) {
    // The screen can be destroyed while a load is pending. This reference then tests false, and it
    // has to be checked after each co_yield before a member is touched.
    const engine::Ref<UI_EqForging> self(this);
    const TWeapon row = GFunction::GetWeaponData(wpID);
    const std::uint8_t kind = row.WeaponKind_L();
    std::vector<std::pair<std::int32_t, engine::SceneObject*>> pieces;
    if (kind == 2) {
        // A dual weapon has a model for each hand, numbered from the base id: modelID 12 gives
        // models 121 and 122. Other kinds use modelID as it is, and a kind without an anchor adds
        // no piece.
        pieces.emplace_back(row.modelID * 10 + 1, mAni.mWpDualPosTrans[0].get());
        pieces.emplace_back(row.modelID * 10 + 2, mAni.mWpDualPosTrans[1].get());
    } else if (kind < mAni.mWpPosTrans.size() && mAni.mWpPosTrans[kind]) {
        pieces.emplace_back(row.modelID, mAni.mWpPosTrans[kind].get());
    }
    for (const auto& [model, anchorAtStart] : pieces) {
        const std::string name = GFunction::GetWeaponResName(model);
        auto holder = std::make_shared<ResObj>();
        // A preloaded model is used at once; otherwise the task waits until the load has filled
        // the holder.
        if (engine::AssetRef<> preloaded = RMSPreLoadMgr::GetResObj(name))
            holder->loadedObj = preloaded;
        else
            co_yield RMS::Inst()->LoadEx(name, holder, nullptr, nullptr);
        if (!self) co_return;
        const auto prefab = holder->loadedObj.as<engine::assets::Prefab>();
        engine::SceneObject* anchor = anchorAtStart;
        engine::SceneObject* made = prefab && anchor ? engine::assets::instantiate(*prefab, anchor) : nullptr;
        holder->DelObj();
        // A piece that fails to load is logged and left out, so the animation still runs with the
        // pieces that did load.
        if (!made) {
            engine::logf(engine::LogLevel::Warning, "UI_EqForging", "weapon model {} did not load", name);
            continue;
        }
        engine::Transform& t = made->transform();
        t.setLocalPosition({0.0f, 0.0f, 0.0f});
        t.setLocalScale({1.0f, 1.0f, 1.0f});
        t.setLocalRotation(engine::Quat::identity);
        // Instances start hidden, since the new weapon must not appear before the change.
        made->setActive(false);
        mAni.mTempGObjList.emplace_back(made);
    }
}

// Prepares everything first and swaps the pages last, so the forging page stays visible while the
// background and the models load. ChangeWeapon, EnableCloseAni and PlayForgAniSound then follow on
// timers.
FrameTask UI_EqForging::PlayForgAnimation(std::int32_t oldID, std::int32_t newID) {
    const engine::Ref<UI_EqForging> self(this);
    // Cleared before the first wait, so a flag left from an earlier animation cannot let a click
    // close this one.
    mAni.mIsCanCloseAni = false;
    mAni.mNewWeaponShown = false;
    // The background is fetched just once; later forgings find the texture already set.
    if (mAni.mAniBgPic && !mAni.mAniBgPic->mainTexture) {
        co_yield GTextureSys::SetTexture(mAni.mAniBgPic.get(),
                                         GFunction::GetBgPicFileName(UI_EqForging_Result_cpp::kBgForging));
        if (!self) co_return;
    }
    co_yield LoadWeaponModel(oldID);
    if (!self) co_return;
    // Marks the border in the shared list. With a dual old weapon and a single new one, the list
    // holds three pieces and mOldCnt is 2: pieces 0 and 1 show first, piece 2 after the change. It
    // counts pieces really made, so failed loads do not shift it.
    mAni.mOldCnt = static_cast<std::int32_t>(mAni.mTempGObjList.size());
    co_yield LoadWeaponModel(newID);
    if (!self) co_return;
    for (std::size_t i = 0; i < mAni.mTempGObjList.size(); ++i)
        kit::SetShown(mAni.mTempGObjList[i], static_cast<std::int32_t>(i) < mAni.mOldCnt);
    if (UI_MainBottom::IsExist()) UI_MainBottom::Inst()->Show(false);
    if (UI_MainTop::IsExist()) UI_MainTop::Inst()->Show(false);
    kit::SetShown(mMain.mMainPageObj, false);
    SetUI();
    kit::SetShown(mAni.mForgAniObj, true);
    if (mAni.mAniGroupObj)
        for (engine::UITweener* tw : mAni.mAniGroupObj->getComponents<engine::UITweener>()) {
            // Tweens that ran for an earlier forging stand at their end, so each is rewound before
            // it plays.
            tw->resetToBeginning();
            tw->play(true);
        }
    PlayAudio(UI_EqForging_Result_cpp::SOUND_FORGE);
    PlayAudio(UI_EqForging_Result_cpp::kMusicMark + UI_EqForging_Result_cpp::MUSIC_FORGE);
    // All three delays count from the same moment. A click may close the page before the later
    // ones are due, which is why SureCloseAniClick cancels them.
    invoke("ChangeWeapon", FORGANI_CHANGE_TIME);
    invoke("EnableCloseAni", UI_EqForging_Result_cpp::FORGANI_CLOSABLE_TIME);
    invoke("PlayForgAniSound", mAni.FORGANI_TIME);
    LogAction("forging animation");
}

// Negative ids stop a sound: -415 stops sound 415. The id is recorded before the audio system is
// looked for, so the record is complete even without one.
void UI_EqForging::PlayAudio(std::int32_t id) {
    mPlayedAudio.push_back(id);
    if (!AudioSys::IsExist()) return;
    if (id >= UI_EqForging_Result_cpp::kMusicMark)
        AudioSys::Inst()->PlayMusic(id - UI_EqForging_Result_cpp::kMusicMark);
    else if (id < 0)
        AudioSys::Inst()->StopSound(-id);
    else
        AudioSys::Inst()->PlaySound(id);
}

// Turns the visibility around at mOldCnt: the old weapon's pieces hide and the new one's show.
void UI_EqForging::ChangeWeapon() {
    for (std::size_t i = 0; i < mAni.mTempGObjList.size(); ++i)
        kit::SetShown(mAni.mTempGObjList[i], static_cast<std::int32_t>(i) >= mAni.mOldCnt);
    mAni.mNewWeaponShown = true;
    LogAction("forging: the new weapon shows");
}

void UI_EqForging::EnableCloseAni() { mAni.mIsCanCloseAni = true; }

void UI_EqForging::PlayForgAniSound() {
    // A box kept from an earlier forging was paused on close, so it is resumed instead of starting
    // a second loop.
    if (SoundBox* held = mAni.mForgAniSound.get()) {
        held->Resume();
        mPlayedAudio.push_back(SOUND_FORGE_LOOP);
        return;
    }
    mPlayedAudio.push_back(SOUND_FORGE_LOOP);
    if (!AudioSys::IsExist()) return;
    if (SoundBox* box = AudioSys::Inst()->PlaySound(SOUND_FORGE_LOOP)) {
        mAni.mForgAniSound = box;
        box->Loop(true);
    }
}

void UI_EqForging::BtnCloseAniClick(engine::SceneObject*) {
    if (!mAni.mIsCanCloseAni) return;
    // Cleared at once, so a second click during the fade cannot run the closing steps twice.
    mAni.mIsCanCloseAni = false;
    const engine::Ref<UI_EqForging> self(this);
    // The fade calls this later, when the screen may be gone, so it holds a checked reference
    // instead of a bare this.
    const auto sure = [self] {
        if (UI_EqForging* live = self.get()) live->SureCloseAniClick();
    };
    if (CameraEff::IsExist())
        CameraEff::Inst()->StartEff(ENewCamEffect::FadeOut, UI_EqForging_Result_cpp::FADE_TIME,
                                    std::function<void()>(sure));
    else
        sure();
}

// Runs once the screen has faded out, so the change from animation to details happens unseen; the
// fade in starts after the pages are swapped.
void UI_EqForging::SureCloseAniClick() {
    // Must come first: a pending PlayForgAniSound would otherwise start the loop again over the
    // details.
    cancelInvoke();
    kit::SetShown(mAni.mForgAniObj, false);
    for (const auto& obj : mAni.mTempGObjList)
        if (obj) engine::scene::destroy(obj.get());
    mAni.mTempGObjList.clear();
    if (UI_MainBottom::IsExist()) UI_MainBottom::Inst()->Show(true);
    if (UI_MainTop::IsExist()) UI_MainTop::Inst()->Show(true);
    kit::SetShown(mMain.mMainPageObj, true);
    if (SoundBox* held = mAni.mForgAniSound.get()) held->Pause();
    PlayAudio(-UI_EqForging_Result_cpp::SOUND_FORGE);
    kit::SetShown(mDetail.mDetailObj, true);
    if (CameraEff::IsExist())
        CameraEff::Inst()->StartEff(ENewCamEffect::FadeIn, UI_EqForging_Result_cpp::FADE_TIME, std::function<void()>());
    PlayAudio(UI_EqForging_Result_cpp::kMusicMark + UI_EqForging_Result_cpp::MUSIC_AFTER);
    LogAction("forging: details");
}

// The main page was already shown again when the animation closed, so hiding the details is enough
// to return to it.
void UI_EqForging::BtnCloseDetailClick(engine::SceneObject*) { kit::SetShown(mDetail.mDetailObj, false); }

void UI_EqForging::OpenMachining(bool reform) {
    if (reform)
        UI_EqMachining::SetUIKindDecoration();
    else
        UI_EqMachining::Reset();
    // The page kind has to be set before this call, because SetEquip uses it to pick which index
    // it stores. The -1 says that no armour is chosen.
    UI_EqMachining::SetEquip(mForgedWpIdx, -1);
    // The callbacks capture nothing and go through static calls, so they stay valid after this
    // screen is destroyed below.
    UI_MainBottom::Inst()->openLvAPage(
        EPage::EQUIP_MACHINING, [] { UI_EqMachining::Inst()->OpenUI(); }, [] { UI_EqMachining::CloseAndDestroy(); },
        u"", false, 1, true, true);
    CloseAndDestroy();
}

void UI_EqForging::BtnRecastClick(engine::SceneObject*) { OpenMachining(false); }
void UI_EqForging::BtnReformClick(engine::SceneObject*) { OpenMachining(true); }

// Timers and button events name their methods as strings, and those names are listed here.
// Renaming such a method means changing both places.
ENGINE_METHODS(UI_EqForging, SetUI, SetBtn, ChangeWeapon, EnableCloseAni, PlayForgAniSound, BtnBaseWpClick,
               BtnMainWpClick, BtnListClick, BtnForgOkClick, BtnHelpClick, BtnBaseWpLongClick, BtnMainWpLongClick,
               BtnListWpLongClick, BtnMaterialLongClick, BtnCloseAniClick, BtnCloseDetailClick, BtnRecastClick,
               BtnReformClick)
