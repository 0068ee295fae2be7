/*
 * Fills the shared parts of the character pages from card data: stat labels, bonuses, limit-break
 * marks, card boxes, the skill preview and the background. Labels are found once by
 * PageLabels::bind and then addressed by their layout path, and a path the layout lacks is skipped
 * silently. SetStatPages drives the stat side: it gathers one TBonusStats and passes it to the
 * file page and then to the resistance page. For the preview, SkillPreview::bind records where the
 * models start, the Make functions create them, SetPreviewCharDisplay shows or stops the card's
 * model, and ReleasePreview destroys both.
 */
#include "ui/character/CharacterInfoParts.h"

#include "app/BattleConst.h"
#include "data/TCharacterData.h"
#include "data/TVirtualCardGear.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/text/Format.h"
#include "engine/text/Utf.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollBar.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "live2d/L2DFigure.h"
#include "live2d/L2DModel.h"
#include "live2d/L2DRender.h"
#include "live2d/T2DModel.h"
#include "present/ModelAnimController.h"
#include "res/GTextureSys.h"
#include "res/MMS.h"
#include "res/RMS.h"
#include "res/TModelInfo.h"
#include "rules/GFunction.h"
#include "rules/texts/CharacterTexts.h"
#include "ui/kit/WidgetFind.h"

#include <cmath>

namespace CharacterInfoParts_cpp {

constexpr std::uint8_t kPreviewTargetStand = 7;

std::u16string Num(std::int64_t v) { return engine::text::format(u"{0}", v); }

// Floor division, so that a negative bonus in basis points rounds down as a whole percent does (-150 -> -2).
std::int32_t FloorHundredth(std::int32_t v) {
    // Integer division would cut towards zero and give -1 for -150.
    return static_cast<std::int32_t>(std::floor(static_cast<double>(v) / 100.0));
}

ModelAnimController* MakePreviewModel(MMS* mms, std::uint16_t cardId, std::uint16_t weaponId,
                                      engine::SceneObject* stand, const engine::Vec3& at, engine::SceneObject* root) {
    if (!mms || !stand) return nullptr;
    TModelInfo request(cardId, weaponId, stand, at, {}, {1.0f, 1.0f, 1.0f}, nullptr, nullptr);
    // Without a root the request keeps the world transform it was constructed with.
    if (root) request.mWorldTransform = &root->transform();
    request.mSyncSortOrder = true;
    return mms->InitNewInGameModel(request);
}

}  // namespace CharacterInfoParts_cpp

namespace CharacterInfoParts {

void SetPageLabel(const LabelMap& labels, std::string_view path, const std::u16string& text) {
    // The map compares std::string keys, so the view has to be copied into a string for the
    // lookup.
    const auto it = labels.find(std::string(path));
    if (it == labels.end()) return;
    // An entry may exist while its Ref gives null, so the pointer is tested apart from the lookup.
    if (engine::Label* label = it->second.get()) label->setText(text);
}

void SetBonusLabel(const LabelMap& labels, std::string_view path, std::int32_t value) {
    const auto it = labels.find(std::string(path));
    if (it == labels.end()) return;
    engine::Label* label = it->second.get();
    if (!label) return;
    // The label's object is switched both ways, so a label hidden by an earlier 0 comes back with
    // the next bonus. At 0 the old text stays in place, unseen.
    label->object().setActive(value != 0);
    if (value == 0) return;
    const std::u16string fmt = GFunction::GetCommStr(CharacterTexts::BonusFormat);
    label->setText(engine::text::toString(engine::text::FormatArg(static_cast<std::int64_t>(value)), fmt));
}

engine::SceneObject* InLayout(const engine::SceneObject* root, std::string_view path) {
    engine::Transform* found = root ? root->transform().find(path) : nullptr;
    return found ? &found->object() : nullptr;
}

void PageLabels::bind(const engine::SceneObject* root, std::span<const char* const> ownPaths) {
    // The shared stat paths come first, then the page's own; a path in both lists ends up as one
    // entry.
    for (std::span<const char* const> paths : {std::span<const char* const>(kStatLabelPaths), ownPaths})
        for (const char* path : paths)
            if (engine::Label* label = ComponentOf<engine::Label>(InLayout(root, path)))
                mPageLabels.insert_or_assign(path, label);
}

engine::Label* PageLabels::Find(std::string_view path) const {
    const auto it = mPageLabels.find(std::string(path));
    return it == mPageLabels.end() ? nullptr : it->second.get();
}

void SetBaseStats(const LabelMap& labels, const TCharacterData& card, const TBattleCharData& row) {
    using CharacterInfoParts_cpp::Num;
    // The row holds the card's base values; level, rarity and rank turn them into the shown
    // number. The critical rate and attack range below are shown straight from the row.
    SetPageLabel(labels, "Info_File/L_HpNum", Num(GFunction::GetCharHp(row.hp, card.Level, row.rareVal, card.Rank)));
    SetPageLabel(labels, "Info_File/L_StrNum", Num(GFunction::GetCharAtk(row.atk, card.Level, row.rareVal, card.Rank)));
    SetPageLabel(labels, "Info_File/L_DefNum", Num(GFunction::GetCharDef(row.def, card.Level, row.rareVal, card.Rank)));
    SetPageLabel(labels, "Info_File/L_CritNum", Num(row.critical) + u"%");
    // The constant is in hundredths of a percent and is shown as a whole percent. It is the same
    // for every card, as is the flying damage below.
    SetPageLabel(labels, "Info_File/L_Crit%Num", Num(BattleConst::CRITICAL_DAMAGE_UP / 100) + u"%");
    SetPageLabel(labels, "Info_File/L_SkyNum", Num(BattleConst::FLY_DAMAGE_UP / 100) + u"%");
    SetPageLabel(labels, "Info_File/L_AtkNum", Num(row.atkRange));
}

void SetFileBonuses(const LabelMap& labels, std::int32_t battleVal, const TBonusStats& bonus) {
    using CharacterInfoParts_cpp::FloorHundredth;
    // The fight value has two possible places in a layout; whichever labels were bound receive it.
    SetPageLabel(labels, "Info_File/S10/L_FightNum", CharacterInfoParts_cpp::Num(battleVal));
    SetPageLabel(labels, "Info_File/FightInfo/L_FightNum", CharacterInfoParts_cpp::Num(battleVal));
    SetBonusLabel(labels, "Info_File/L_StrNumPlus", bonus.atk);
    SetBonusLabel(labels, "Info_File/L_DefNumPlus", bonus.def);
    SetBonusLabel(labels, "Info_File/L_HpNumPlus", bonus.hpMax);
    // These three bonuses come in hundredths of a percent, and the rounding happens before the
    // test for 0: a bonus of 50 becomes 0 and hides its label, while -50 becomes -1 and is shown.
    SetBonusLabel(labels, "Info_File/L_CritNumPlus", FloorHundredth(bonus.critical));
    SetBonusLabel(labels, "Info_File/L_Crit%NumPlus", FloorHundredth(bonus.criticalDamage));
    SetBonusLabel(labels, "Info_File/L_SkyNumPlus", FloorHundredth(bonus.flyDamage));
}

void SetResistances(const LabelMap& labels, const TBattleCharData& row, const TBonusStats& bonus) {
    using CharacterInfoParts_cpp::Num;
    SetPageLabel(labels, "Info_Patience/L_FireNum", Num(row.fireResist));
    SetPageLabel(labels, "Info_Patience/L_IceNum", Num(row.coldResist));
    SetPageLabel(labels, "Info_Patience/L_ControlNum", Num(row.mindResist));
    SetPageLabel(labels, "Info_Patience/L_FearNum", Num(row.fearResist));
    SetPageLabel(labels, "Info_Patience/L_ParalysisNum", Num(row.palsyResist));
    SetPageLabel(labels, "Info_Patience/L_DisabledNum", Num(row.disableResist));
    SetBonusLabel(labels, "Info_Patience/L_FireNumPlus", bonus.fireResist);
    SetBonusLabel(labels, "Info_Patience/L_IceNumPlus", bonus.coldResist);
    // The doubled "L_" belongs to the path. It has to match the entry in kStatLabelPaths exactly,
    // or the bonus is silently not shown.
    SetBonusLabel(labels, "Info_Patience/L_L_ControlNumPlus", bonus.mindResist);
    SetBonusLabel(labels, "Info_Patience/L_FearNumPlus", bonus.fearResist);
    SetBonusLabel(labels, "Info_Patience/L_ParalysisNumPlus", bonus.palsyResist);
    SetBonusLabel(labels, "Info_Patience/L_DisabledNumPlus", bonus.disableResist);
}

void SetStatPages(const LabelMap& labels, std::span<const engine::Ref<engine::Sprite>> limitBreaks,
                  const TCharacterData& card, const TBattleCharData& row, const TVirtualCardGear* gear,
                  const StatPagesWay& way) {
    SetBaseStats(labels, card, row);
    // Starts at zero, so bonuses that the rules do not fill in stay hidden.
    TBonusStats bonus{};
    std::int32_t battleVal = 0;
    if (gear) {
        const std::vector<TArmorData> armors = gear->Armors();
        // A virtual card that came without its table brings no potential skills.
        const std::vector<std::uint16_t> potential =
            gear->mHasPotentialData ? GFunction::GetPotentialSkillIDList(card.CardID, gear->mPotentialData)
                                    : std::vector<std::uint16_t>{};
        // Kept as a lambda because it runs at one of two points below. Exactly one of the two
        // tests on fightValueFirst passes, so the value is counted once and takes its random draws
        // once.
        const auto fightValue = [&] {
            return GFunction::GetCharBattleVal(card, gear->mCharSkillState, gear->mWeaponData, armors, potential);
        };
        if (way.fightValueFirst) battleVal = fightValue();
        // The collection bonus is counted without the card's skill state and potential skills; the
        // fight value uses both in either case.
        if (way.collectionBonus)
            GFunction::GetCharCollectBonus(card, gear->mWeaponData, armors, bonus);
        else
            GFunction::GetCharEquipBonus(card, gear->mCharSkillState, gear->mWeaponData, armors, potential, bonus);
        if (!way.fightValueFirst) battleVal = fightValue();
    } else {
        battleVal = GFunction::GetCharBattleVal(card);
        GFunction::GetCharEquipBonus(card, bonus);
    }
    SetFileBonuses(labels, battleVal, bonus);
    // A rank past the marks is only logged: with five marks and rank 6, all five are lit and the
    // page is still filled.
    if (way.rankLogSender && card.Rank > limitBreaks.size())
        engine::logf(engine::LogLevel::Warning, way.rankLogSender, "rank {} of card {} is past the five marks",
                     card.Rank, card.CardID);
    // Rank 2 lights marks 0 and 1 and sets the others to the unlit sprite, so marks left from a
    // card shown before are cleared too.
    for (std::size_t i = 0; i < limitBreaks.size(); ++i)
        if (engine::Sprite* mark = limitBreaks[i].get()) mark->setSpriteName(i < card.Rank ? "UIp_094b" : "UIp_094a");
    // Uses the same bonus as the file page, so it has to come after the bonus has been counted
    // above.
    SetResistances(labels, row, bonus);
}

void ResetScroll(engine::ScrollView* view) {
    if (!view) return;
    if (engine::ScrollBar* bar = view->verticalScrollBar.get()) bar->setValue(0.0f);
    // Only the vertical part goes back to 0; the horizontal offset is kept, as are x and z of the
    // view's position below.
    if (engine::Panel* panel = view->panel()) panel->setClipOffset({panel->clipOffset().x, 0.0f});
    const engine::Vec3 at = view->transform().localPosition();
    view->transform().setLocalPosition({at.x, 0.0f, at.z});
    view->resetPosition();
}

void FillCardBox(engine::SceneObject* box, std::uint16_t charID) {
    if (!box) return;
    engine::Sprite* profession = FindUnder<engine::Sprite>(box, "Profession");
    engine::Sprite* rarity = FindUnder<engine::Sprite>(box, "RaritySprite");
    engine::SceneObject* picture = FindUnder(box, "MainPicture");
    // An empty box shows no profession, as a character head does; a card shows it again.
    if (profession) profession->object().setActive(charID != 0);
    // Card 0 leaves before the table lookup. Its rarity frame is the empty one and the picture is
    // hidden, so nothing of a card shown earlier remains.
    if (charID == 0) {
        if (rarity) rarity->setSpriteName(GFunction::GetRarityFrame(0, false));
        if (picture) picture->setActive(false);
        return;
    }
    const TBattleCharData row = GFunction::GetBattleCharData(charID);
    if (profession) profession->setSpriteName(GFunction::GetProfessionPic(row.occuType));
    if (rarity) rarity->setSpriteName(GFunction::GetRarityFrame(row.rareVal, true));
    if (picture) {
        // Switched on again, since an empty box shown before has hidden it.
        picture->setActive(true);
        if (auto* texture = picture->getComponent<engine::TextureWidget>())
            GTextureSys::SetCharHeadTexEX(texture, charID);
    }
}

void ReleasePreview(engine::Ref<ModelAnimController>& model, engine::Ref<ModelAnimController>& target) {
    // Goes over pointers to the caller's own refs, so both are null afterwards and a second call
    // does nothing.
    for (auto* ref : {&model, &target}) {
        if (ModelAnimController* m = ref->get()) engine::scene::destroy(&m->object());
        *ref = nullptr;
    }
}

void SetPreviewCharDisplay(const engine::Ref<engine::SceneObject>& root, ModelAnimController* model,
                           const engine::Vec3& startPos, bool show) {
    engine::SceneObject* r = root.get();
    // A call that changes nothing returns here, so showing a preview that is already shown does
    // not restart its animation.
    if (!r || r->activeSelf() == show) return;
    r->setActive(show);
    // The root is switched even when no model has been made yet.
    if (!model) return;
    // Tweens are stopped in both cases, and before the position is set below; one still running
    // could move the model away from its start again.
    model->StopAllTween();
    if (!show) {
        model->StopAnimation();
        return;
    }
    model->transform().setLocalPosition(startPos);
    model->Rotation({0.0f, 180.0f, 0.0f});
    model->Play(ESkillAnimation::Ready);
}

void PageLabels::SetIntroduction(std::string_view folder, const TCharacterData& card) const {
    const TCharStrData str = card.StringData();
    // The labels' paths are made by plain joining, so "Page/" gives "Page/L_Text1"; without the
    // final slash no label would match.
    const std::string at(folder);
    Set(at + "L_Text1", str.charInfo.str());
    Set(at + "L_Designer", GFunction::GetCommStr(CharacterTexts::Illustrator) + u" ： " + str.illustName.str());
    Set(at + "L_Cv", GFunction::GetCommStr(CharacterTexts::Voice) + u" ： " + str.vocalName.str());
}

void SkillPreview::bind(const engine::SceneObject* root) {
    mSkillPreviewRoot = InLayout(root, "PreviewSkillRoot");
    mSkillPreviewCharStand = InLayout(root, "PreviewSkillRoot/Stand/CharStand");
    mSkillPreviewTargetStand = InLayout(root, "PreviewSkillRoot/Stand/TargetStand");
    // The stands must be found first, since this reads their places and then moves them. Binding
    // again while a stand is still at the origin would record the origin as its start.
    TakePreviewStand(mSkillPreviewCharStand.get(), mSkillPreviewCharOriginalPos);
    TakePreviewStand(mSkillPreviewTargetStand.get(), mSkillPreviewTargetOriginalPos);
}

void SkillPreview::Release() { ReleasePreview(mSkillPreviewChar, mSkillPreviewTarget); }

void SkillPreview::SetCharDisplay(bool show) const {
    SetPreviewCharDisplay(mSkillPreviewRoot, mSkillPreviewChar.get(), mSkillPreviewCharOriginalPos, show);
}

void TakePreviewStand(engine::SceneObject* stand, engine::Vec3& startPos) {
    if (!stand) return;
    // Must be read before the next line overwrites it.
    startPos = stand->transform().localPosition();
    stand->transform().setLocalPosition({});
}

ModelAnimController* MakePreviewChar(MMS* mms, std::uint16_t cardId, std::uint16_t weaponId, engine::SceneObject* stand,
                                     const engine::Vec3& at, engine::SceneObject* root, const char* sender) {
    ModelAnimController* model = CharacterInfoParts_cpp::MakePreviewModel(mms, cardId, weaponId, stand, at, root);
    // The stand or the model manager may be absent, or the manager may return no model; each case
    // ends in the same warning and a null result.
    if (!model) {
        engine::logf(engine::LogLevel::Warning, sender, "no preview model for card {}", cardId);
        return nullptr;
    }
    // The half turn about the vertical axis is put on the model's root point when it has one.
    if (engine::Transform* point = model->RootTransform()) point->setLocalEulerAngles({0.0f, 180.0f, 0.0f});
    model->Play(ESkillAnimation::Ready);
    return model;
}

ModelAnimController* MakePreviewTarget(MMS* mms, std::uint16_t cardId, std::uint16_t weaponId,
                                       engine::SceneObject* stand, const engine::Vec3& at, engine::SceneObject* root) {
    ModelAnimController* target = CharacterInfoParts_cpp::MakePreviewModel(mms, cardId, weaponId, stand, at, root);
    if (!target) return nullptr;
    target->mStandIdx = CharacterInfoParts_cpp::kPreviewTargetStand;
    // The target is created at once but kept invisible, and unlike the card's model it is given no
    // animation here.
    target->ShowModel(false);
    return target;
}

// A coroutine that waits for the load. Its refs and the name are taken by value, so they stay
// valid across the wait; sender is a bare pointer, so its text must outlive the task.
FrameTask LoadBackground(engine::Ref<engine::Component> owner, std::string name, engine::Ref<engine::TextureWidget> bg,
                         const char* sender) {
    const ResObjPtr holder = std::make_shared<ResObj>();
    // Without the resource system nothing is loaded, the holder stays empty and the warning below
    // is logged.
    if (RMS::IsExist()) {
        FrameTask load = RMS::Inst()->LoadEx(name, holder, nullptr, nullptr);
        co_yield std::move(load);
    }
    // The owner may have been destroyed during the wait; then neither the picture nor the warning
    // is wanted any more.
    if (!owner) co_return;
    if (auto texture = holder->loadedObj.as<engine::render::Texture2D>()) {
        // The widget may be gone although the owner still lives; the loaded picture is then simply
        // not shown.
        if (engine::TextureWidget* shown = bg.get()) shown->mainTexture = texture;
    } else {
        engine::logf(engine::LogLevel::Warning, sender, "background {} did not load", name);
    }
    // Comes last, after the widget has been given the texture.
    holder->DelObj();
}

}  // namespace CharacterInfoParts
