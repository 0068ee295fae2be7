// The battle screen's messages and panels: the fighter panel (HP, name, profession and buffs of the fighter the
// player last looked at), the co-op partners' lock marks and support banner, the talk line, and closing every window.

#include "app/GConst.h"
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/text/Utf.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "present/ModelAnimController.h"
#include "res/GTextureSys.h"
#include "rules/GFunction.h"
#include "ui/battle/UI_Battle.h"
#include "ui/battle/UI_BattleAuto.h"

#include <algorithm>

namespace UI_Battle_Message_cpp {

// The co-op support banner shows this long.
constexpr float Time_ConnectAttackSupTime = 1.0f;

// Gives null until the screen exists and its mSetReady is set, so the functions below can be
// called at any moment of the battle and simply draw nothing. IsExist has to be asked before
// Inst() is followed.
UI_Battle* Screen() { return UI_Battle::IsExist() && UI_Battle::Inst()->mSetReady ? UI_Battle::Inst() : nullptr; }

// The record of fighter idx: my side by stand, the enemy's by team slot; null for an index that names none.
const TCharacter_BattleData* Fighter(std::uint8_t idx) {
    // This bound covers both sides, because one index range holds my seats first and the enemy's
    // after them. It has to come before the two lookups, which are given idx as it is.
    if (idx >= BattleConst::ENEMY_MAX_PEOPLE) return nullptr;
    if (idx < BattleConst::MAX_PEOPLE_NUM) return &BattleSys::BattleTeam[idx];
    // An enemy index is not a position in EnemyTeam, so it is translated first. The slot is then
    // checked against the team's size, and one beyond it gives null.
    const std::uint8_t slot = BattleSys::modelToTeamIdx(idx);
    return slot < BattleSys::EnemyTeam.size() ? &BattleSys::EnemyTeam[slot] : nullptr;
}

// Redraws HP, name and profession from rec, skipping a widget that isn't there. It doesn't look at
// whether rec holds a card; both callers turn away a CardId of 0 before they come here.
void Draw(UI_Battle& s, std::uint8_t idx, const TCharacter_BattleData& rec) {
    if (engine::Sprite* bar = s.mBossPanel.mBossState_Bar.get()) {
        const std::int32_t max = BattleSys::getCharMaxHp(idx);
        // The casts matter: as whole numbers, 350 of 1000 would divide to 0, while here it fills
        // 0.35. A maximum of 0 or less gives an empty bar instead of a division by zero.
        bar->setFillAmount(max > 0 ? float(rec.Hp_Now) / float(max) : 0.0f);
    }
    // In the modes against the computer the names are the player's own; elsewhere the opponent's.
    const std::uint32_t owner = BattleSys::isPveMode() ? GData::mPlayerLoginInfo.playerID : BattleSys::battleSN();
    if (engine::Label* name = s.mBossPanel.mBossState_Name.get())
        name->setText(GFunction::GetCharNameOfPlayer(rec.CardId, owner));
    if (engine::Sprite* prof = s.mBossPanel.mBossState_Profession.get())
        prof->setSpriteName(GFunction::GetCharacterProfessionPic(rec.CardId));
}

}  // namespace UI_Battle_Message_cpp

// Looks the parts up by name, each below an object found earlier, so the lines can't be reordered
// freely. "L_Name" is searched only within "AvgObject", and the texture and text below the whole
// talk box.
void UI_BattleMessagePanel::bind(UI_Battle& screen) {
    engine::SceneObject* info = screen.mInfoS.get();
    mSimpleAvg_Object = FindUnder(info, "Info_SimpleAVG");
    mSimpleAvg_MainSprite = FindUnder<engine::TextureWidget>(mSimpleAvg_Object.get(), "MainTexture");
    mSimpleAvg_Text = FindUnder<engine::Label>(mSimpleAvg_Object.get(), "AvgText");
    mSimpleAvg_Name = FindUnder<engine::Label>(FindUnder(mSimpleAvg_Object.get(), "AvgObject"), "L_Name");
    // The support display's parts sit below an intermediate child of "EF30001".
    ConnectAttackSup = {};
    ConnectAttackSup.rootObject = FindUnder(info, "Info_Start7");
    engine::SceneObject* card = FindUnder(ConnectAttackSup.rootObject.get(), "EF30001");
    ConnectAttackSup.backSprite = FindUnder<engine::Sprite>(card, "T1");
    engine::SceneObject* cardObject = FindUnder(FindUnder(card, "G1"), "CardObject");
    ConnectAttackSup.name = FindUnder<engine::Label>(cardObject, "PlayName");
    ConnectAttackSup.content = FindUnder<engine::Label>(cardObject, "Support");
    ConnectAttackSup.mamberHeadTexture = FindUnder<engine::TextureWidget>(cardObject, "MainPicture");
    ConnectAttackSup.rarFrame = FindUnder<engine::Sprite>(cardObject, "RaritySprite");
}

// Chooses which fighter the panel follows. The two refreshers below act only on the fighter chosen
// here, so this is the one that moves BossState_NowIndex to a new fighter.
void UI_Battle::Info_BossState_DataSet_forciblyChange(std::uint8_t Index, bool forciblyChange) {
    UI_Battle* s = UI_Battle_Message_cpp::Screen();
    if (!s || (Index == BossState_NowIndex && !forciblyChange)) return;
    const TCharacter_BattleData* rec = UI_Battle_Message_cpp::Fighter(Index);
    // A card id of 0 counts as an empty seat. Leaving before anything is changed keeps the panel
    // on the fighter it already showed.
    if (!rec || rec->CardId == 0) return;
    if (s->mBossPanel.mInfo_BossStateBox) s->mBossPanel.mInfo_BossStateBox->setActive(true);
    // Must be set before the buffs are drawn, since Info_BossState_StateSet returns at once for an
    // index other than the current one.
    BossState_NowIndex = Index;
    UI_Battle_Message_cpp::Draw(*s, Index, *rec);
    Info_BossState_StateSet(Index, true);
}

// Refreshes the panel after a fighter's figures change. It may be called for a fighter who isn't
// shown, which draws nothing. Buffs are left alone; they go through Info_BossState_StateSet.
void UI_Battle::Info_BossState_BaseData(std::uint8_t idx) {
    Port("Info_BossState_BaseData", {double(idx)});
    UI_Battle* s = UI_Battle_Message_cpp::Screen();
    const TCharacter_BattleData* rec = UI_Battle_Message_cpp::Fighter(idx);
    if (!s || idx != BossState_NowIndex || !rec || rec->CardId == 0) return;
    UI_Battle_Message_cpp::Draw(*s, idx, *rec);
}

void UI_Battle::Info_BossState_StateSet(std::uint8_t stand, bool forciblyChange) {
    Port("Info_BossState_StateSet", {double(stand), forciblyChange ? 1.0 : 0.0});
    UI_Battle* s = UI_Battle_Message_cpp::Screen();
    const TCharacter_BattleData* rec = UI_Battle_Message_cpp::Fighter(stand);
    if (!s || stand != BossState_NowIndex || !rec || rec->CardId == 0) return;
    // A buff update for the chosen fighter also brings a hidden box back. After BossStateClose the
    // index is reset, so updates for the fighter shown before no longer reopen it.
    if (s->mBossPanel.mInfo_BossStateBox && !s->mBossPanel.mInfo_BossStateBox->activeSelf())
        s->mBossPanel.mInfo_BossStateBox->setActive(true);
    // The list is taken back to front, so the last entry of BuffState comes first: A, B, C becomes
    // C, B, A. The panel keeps this list of its own, so buffs added later appear only when this
    // runs again.
    s->mBossPanel.mBossState_StateData.assign(rec->BuffState.rbegin(), rec->BuffState.rend());
    s->BossStateControl();
}

// Passes true from seven entries up and false for six or fewer. It counts the panel's own list,
// which therefore has to be filled before this is called.
void UI_Battle::BossStateControl() { BossState_ReStart(mBossPanel.mBossState_StateData.size() >= 7); }

void UI_Battle::BossStateClose() {
    Port("BossStateClose");
    UI_Battle* s = UI_Battle_Message_cpp::Screen();
    if (s && s->mBossPanel.mInfo_BossStateBox && s->mBossPanel.mInfo_BossStateBox->activeSelf())
        s->mBossPanel.mInfo_BossStateBox->setActive(false);
    // Done even when no screen is ready. Without the reset, choosing the same fighter again after
    // closing would be taken as no change and the box would stay hidden.
    BossState_NowIndex = BattleConst::STAND_IDX_NULL;
}

// ---- co-op marks and the support banner ----

std::u16string UI_Battle::ConnectColorText(int colorKind, std::u16string_view text) {
    const auto& colors = BattleConst::CONNECT_COLOR;
    // A colour outside the table falls back to entry 0. The test for negatives comes before the
    // cast, which would turn -1 into a huge index.
    const std::size_t kind = colorKind >= 0 && colorKind < int(colors.size()) ? std::size_t(colorKind) : 0;
    // Only the text itself is escaped. The colour codes around it must stay unescaped to work as
    // markup.
    return std::u16string(GConst::COLOR_ORIGIN) + engine::text::toUtf16(colors[kind]) + GFunction::EscapeMarkup(text) +
           std::u16string(GConst::COLOR_END);
}

void UI_Battle::UIport_ConnectLock(int colorKind, std::uint8_t idx) {
    Port("UIport_ConnectLock", {double(colorKind), double(idx)});
    UI_Battle* s = UI_Battle_Message_cpp::Screen();
    if (!s) return;
    // The checks that follow run left to right: the iterator is compared with end() before it is
    // followed, and the controller must be there and attached before its object is used.
    const auto it = BattleSys::mMecaCtrlDic.find(idx);
    if (colorKind < 0 || colorKind >= int(BattleConst::CONNECT_COLOR.size()) || it == BattleSys::mMecaCtrlDic.end() ||
        !it->second || !it->second->attached()) {
        engine::logf(engine::LogLevel::Warning, "UI_Battle", "co-op lock of colour {} on {} not shown", colorKind, idx);
        return;
    }
    engine::SceneObject& model = it->second->object();
    // The collider's centre is added to move the mark from the model's origin to its body: a model
    // at (2, 0, 5) with a centre of (0, 1, 0) is marked at (2, 1, 5). Without a box collider the
    // position is used alone.
    engine::Vec3 p = model.transform().localPosition();
    if (const auto* box = model.getComponent<engine::BoxCollider>()) p += box->center;
    s->LockTarget(colorKind, p);
}

void UI_Battle::UIport_ConnectAttackSup(int colorKind, std::uint16_t cardId, const std::u16string& name,
                                        const std::u16string& content) {
    // Only the rarity is looked up here; the screen and colour checks are left to the function
    // called.
    SetConnectAttackSup_Character(colorKind, cardId, GFunction::GetBattleCharData(cardId).rareVal, name, content);
}

void UI_Battle::SetConnectAttackSup_Character(int colorKind, std::uint16_t charID, std::uint8_t rarity,
                                              const std::u16string& name, const std::u16string& content) {
    Port("SetConnectAttackSup_Character", {double(colorKind), double(charID), double(rarity)});
    UI_Battle* s = UI_Battle_Message_cpp::Screen();
    if (!s) return;
    // Refused before anything is touched, so a banner already up keeps its contents and its
    // remaining time.
    if (colorKind < 0 || colorKind >= int(BattleConst::CONNECT_COLOR.size())) {
        engine::logf(engine::LogLevel::Warning, "UI_Battle", "support banner of colour {} not shown", colorKind);
        return;
    }
    CharacterBoxContent& b = s->mMessagePanel.ConnectAttackSup;
    // StepMessages counts this down and hides the banner. A second support during that time starts
    // the full second again instead of adding to it.
    UI_BattleMessagePanel::mConnectAttackSupTime = UI_Battle_Message_cpp::Time_ConnectAttackSupTime;
    if (b.rootObject) b.rootObject->setActive(true);
    if (engine::Sprite* back = b.backSprite.get())
        back->setSpriteName(std::string(BattleConst::CONNECT_ATK_BUFF_SPRITE_PREFIX) + std::to_string(colorKind));
    if (engine::Label* l = b.name.get()) l->setText(ConnectColorText(colorKind, name));
    if (engine::Label* l = b.content.get()) l->setText(ConnectColorText(colorKind, content));
    if (engine::Sprite* frame = b.rarFrame.get()) frame->setSpriteName(GFunction::GetRarityFrame(rarity, false));
    GTextureSys::SetCharHeadTexEX(b.mamberHeadTexture.get(), charID);
}

// ---- the talk line ----

void UI_Battle::UIport_PrintSimpleAvg(std::uint16_t CardId, const std::u16string& Text, float time) {
    Port("UIport_PrintSimpleAvg", {double(CardId), double(time)});
    UI_Battle* s = UI_Battle_Message_cpp::Screen();
    if (!s) return;
    if (s->mMessagePanel.mSimpleAvg_Object) s->mMessagePanel.mSimpleAvg_Object->setActive(true);
    GTextureSys::SetCharHeadTexEX(s->mMessagePanel.mSimpleAvg_MainSprite.get(), CardId);
    if (engine::Label* name = s->mMessagePanel.mSimpleAvg_Name.get())
        name->setText(GFunction::GetCharName(CardId, false));
    if (engine::Label* text = s->mMessagePanel.mSimpleAvg_Text.get()) text->setText(Text);
    // With a time of 0 or less no countdown runs, and the line stays until PrintSimpleAvg_Close is
    // called or a later line brings a time. A new line replaces whatever time the last one had
    // left.
    s->mMessagePanel.mSimpleAvgCloseTime = time;
}

void UI_Battle::PrintSimpleAvg_Close() {
    UI_Battle* s = UI_Battle_Message_cpp::Screen();
    if (s && s->mMessagePanel.mSimpleAvg_Object) s->mMessagePanel.mSimpleAvg_Object->setActive(false);
}

// Runs the two countdowns independently. Each hides its object once, on the step where its time
// reaches zero or passes it: 1.0 with steps of 0.3 goes 0.7, 0.4, 0.1, -0.2 and hides on the
// fourth. After that the outer test skips it.
void UI_Battle::StepMessages(float deltaTime) {
    if (UI_BattleMessagePanel::mConnectAttackSupTime > 0.0f) {
        UI_BattleMessagePanel::mConnectAttackSupTime -= deltaTime;
        if (UI_BattleMessagePanel::mConnectAttackSupTime <= 0.0f && mMessagePanel.ConnectAttackSup.rootObject)
            mMessagePanel.ConnectAttackSup.rootObject->setActive(false);
    }
    if (mMessagePanel.mSimpleAvgCloseTime > 0.0f) {
        mMessagePanel.mSimpleAvgCloseTime -= deltaTime;
        if (mMessagePanel.mSimpleAvgCloseTime <= 0.0f) PrintSimpleAvg_Close();
    }
}

// ---- closing ----

void UI_Battle::UIport_CloseAllWindow() {
    Port("UIport_CloseAllWindow");
    UIport_CloseAllInfo();
}

// Hides the change, tip, menu and chat windows. The fighter panel, the talk line and the support
// banner are not in the list and stay as they are.
void UI_Battle::UIport_CloseAllInfo() {
    if (UI_Battle* s = UI_Battle_Message_cpp::Screen()) {
        for (engine::SceneObject* obj : {s->mChangePanel.mInfo_Change.get(), s->mTipWindow.mInfoTipWindow.get(),
                                         s->mMenuPanel.mMenu1_Object.get(), s->mChatPanel.mChatWindowObj.get()})
            if (obj) obj->setActive(false);
    }
    // Kept outside the screen test, so the auto-battle window closes even when the battle screen
    // isn't ready.
    if (UI_BattleAuto::ExistAndVisible()) UI_BattleAuto::Inst()->CloseUI(false);
}
