#pragma once

#include "app/FrameTask.h"
#include "engine/Forward.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "ui/kit/Forward.h"
#include "ui/kit/UIWidgetOps.h"
#include "ui/kit/WidgetFind.h"

#include <array>
#include <cstddef>
#include <span>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class MMS;
struct TBattleCharData;
struct TBonusStats;
struct TCharacterData;
struct TVirtualCardGear;
// Small pieces the character screens share: the information page and its small panel build their pages from them,
// the growth screens their card boxes.
namespace CharacterInfoParts {

using LabelMap = std::map<std::string, engine::Ref<engine::Label>>;

template <class R>
void Place(const R& ref, const engine::Vec3& at) {
    if (auto* part = ref.get()) part->transform().setLocalPosition(at);
}

inline float HeightOf(const engine::Ref<engine::Label>& label) {
    const engine::Label* l = label.get();
    return l ? static_cast<float>(l->height()) : 0.0f;
}

// The page's label at path, when the layout has it.
void SetPageLabel(const LabelMap& labels, std::string_view path, const std::u16string& text);
// A bonus in the bonus format, hidden at 0.
void SetBonusLabel(const LabelMap& labels, std::string_view path, std::int32_t value);

// The object at path below root (a layout root, paths as UISingleton::FindInLayout takes them), active or not; null
// when either is absent.
engine::SceneObject* InLayout(const engine::SceneObject* root, std::string_view path);

// The labels of the file and resistance pages, which both character pages fill alike, by their paths below the
// layout root.
inline constexpr auto kStatLabelPaths = std::to_array<const char*>({"Info_File/L_Class2",
                                                                    "Info_File/L_LvNum",
                                                                    "Info_File/L_HpNum",
                                                                    "Info_File/L_StrNum",
                                                                    "Info_File/L_DefNum",
                                                                    "Info_File/L_HpNumPlus",
                                                                    "Info_File/L_StrNumPlus",
                                                                    "Info_File/L_DefNumPlus",
                                                                    "Info_File/L_CritNum",
                                                                    "Info_File/L_CritNumPlus",
                                                                    "Info_File/L_Crit%Num",
                                                                    "Info_File/L_Crit%NumPlus",
                                                                    "Info_File/L_SkyNum",
                                                                    "Info_File/L_SkyNumPlus",
                                                                    "Info_File/L_AtkNum",
                                                                    "Info_File/FightInfo/L_FightNum",
                                                                    "Info_File/S10/L_FightNum",
                                                                    "Info_Patience/L_FireNum",
                                                                    "Info_Patience/L_IceNum",
                                                                    "Info_Patience/L_ControlNum",
                                                                    "Info_Patience/L_FearNum",
                                                                    "Info_Patience/L_ParalysisNum",
                                                                    "Info_Patience/L_DisabledNum",
                                                                    "Info_Patience/L_FireNumPlus",
                                                                    "Info_Patience/L_IceNumPlus",
                                                                    "Info_Patience/L_L_ControlNumPlus",
                                                                    "Info_Patience/L_FearNumPlus",
                                                                    "Info_Patience/L_ParalysisNumPlus",
                                                                    "Info_Patience/L_DisabledNumPlus"});

// A character page's labels, found once below its layout root: the stat labels above and the page's own.
struct PageLabels {
    LabelMap mPageLabels;

    // The labels of kStatLabelPaths and of ownPaths that the layout has.
    void bind(const engine::SceneObject* root, std::span<const char* const> ownPaths);
    void Set(std::string_view path, const std::u16string& text) const { SetPageLabel(mPageLabels, path, text); }
    void SetBonus(std::string_view path, std::int32_t value) const { SetBonusLabel(mPageLabels, path, value); }
    // The card's introduction and its illustrator and voice credits, in the labels L_Text1, L_Designer and L_Cv of
    // folder (a path ending in "/").
    void SetIntroduction(std::string_view folder, const TCharacterData& card) const;
    // The label at path, or null.
    engine::Label* Find(std::string_view path) const;
};

// A character page's tabs: tab i is "Tabs/B0<i+1>" below the layout root, with its picture and its caption "L1".
template <std::size_t N>
struct PageTabs {
    std::array<engine::Ref<engine::SceneObject>, N> mTabObjAy{};
    std::array<engine::Ref<engine::Sprite>, N> mTabAy{};
    std::array<engine::Ref<engine::Label>, N> mTabTextAy{};

    // Finds the tabs below root and binds the tap of tab i to the screen's method handlers[i].
    template <class Screen>
    void bind(Screen& screen, const engine::SceneObject* root, const std::array<const char*, N>& handlers) {
        for (std::size_t i = 0; i < N; ++i) {
            engine::SceneObject* tab = InLayout(root, "Tabs/B0" + std::to_string(i + 1));
            mTabObjAy[i] = tab;
            mTabAy[i] = ComponentOf<engine::Sprite>(tab);
            mTabTextAy[i] = FindUnder<engine::Label>(tab, "L1");
            screen.AddBtnEvent(tab, handlers[i], 0);
        }
    }
    // Tab i shown as chosen or not.
    void Select(std::size_t i, bool chosen) const { UIWidgetOps::SelTab(mTabAy[i].get(), mTabTextAy[i].get(), chosen); }
    // Tab i shown as not to be chosen.
    void Disable(std::size_t i) const { UIWidgetOps::EnableBtn(mTabAy[i].get(), mTabTextAy[i].get(), false); }
};

// The file page's own values of a card: HP, attack and defence at its level and rank, critical rate, critical and
// flying damage, attack range.
void SetBaseStats(const LabelMap& labels, const TCharacterData& card, const TBattleCharData& row);
// The fight value and the equipment bonuses beside the file page's values.
void SetFileBonuses(const LabelMap& labels, std::int32_t battleVal, const TBonusStats& bonus);
// The resistance page: the card's own resistances and their bonuses.
void SetResistances(const LabelMap& labels, const TBattleCharData& row, const TBonusStats& bonus);
// Where the two character pages count a card's stat pages differently.
struct StatPagesWay {
    // A virtual card gets the collection's bonus in place of its gear's.
    bool collectionBonus = false;
    // A virtual card's fight value is counted before its bonus. Ranged bonuses draw from the game's shared random
    // generator, so the order decides which count gets which draw.
    bool fightValueFirst = false;
    // Who logs a rank past the marks there are (null: nobody).
    const char* rankLogSender = nullptr;
};
// The file and resistance pages of a card as both character pages fill them: its own values, its fight value and
// the bonuses beside them, and its rank as lit limit-break marks. A virtual card counts with its gear; the player's
// own card (gear null) with what it wears from the bag.
void SetStatPages(const LabelMap& labels, std::span<const engine::Ref<engine::Sprite>> limitBreaks,
                  const TCharacterData& card, const TBattleCharData& row, const TVirtualCardGear* gear,
                  const StatPagesWay& way);
// A page's scroll back at its top: the bar, the clip offset and the view's own place. Nothing without the view.
void ResetScroll(engine::ScrollView* view);

// A skill preview stand found in the layout: its place there becomes startPos, where the model starts, and the
// stand itself moves to its parent's origin. Nothing without the stand.
void TakePreviewStand(engine::SceneObject* stand, engine::Vec3& startPos);
// A card's box on the growth screens: its profession, rarity frame and head picture (its children "Profession",
// "RaritySprite", "MainPicture"); card 0 shows the empty box. Nothing without box.
void FillCardBox(engine::SceneObject* box, std::uint16_t charID);

// The battle model and its hidden target go with their scene objects.
void ReleasePreview(engine::Ref<ModelAnimController>& model, engine::Ref<ModelAnimController>& target);
// The skill preview's battle model of a card on stand at `at`, kept in root's world; null without the model
// manager or a stand. The card's own faces the viewer, ready (a log line from sender when it could not be made);
// its target stands hidden.
ModelAnimController* MakePreviewChar(MMS* mms, std::uint16_t cardId, std::uint16_t weaponId, engine::SceneObject* stand,
                                     const engine::Vec3& at, engine::SceneObject* root, const char* sender);
ModelAnimController* MakePreviewTarget(MMS* mms, std::uint16_t cardId, std::uint16_t weaponId,
                                       engine::SceneObject* stand, const engine::Vec3& at, engine::SceneObject* root);
// Shown again, the model stands where it started, facing the viewer, ready; hidden, it stops.
void SetPreviewCharDisplay(const engine::Ref<engine::SceneObject>& root, ModelAnimController* model,
                           const engine::Vec3& startPos, bool show);

// A page's skill preview: the root under which it plays, the stands of the card's battle model and of its target
// with the places the two models start from, and the two models once made.
struct SkillPreview {
    engine::Ref<engine::SceneObject> mSkillPreviewRoot;
    engine::Ref<engine::SceneObject> mSkillPreviewCharStand, mSkillPreviewTargetStand;
    engine::Vec3 mSkillPreviewCharOriginalPos, mSkillPreviewTargetOriginalPos;
    engine::Ref<ModelAnimController> mSkillPreviewChar, mSkillPreviewTarget;

    // Finds the root "PreviewSkillRoot" and its two stands below the layout root, and takes the stands' places
    // (TakePreviewStand).
    void bind(const engine::SceneObject* root);
    // The two models go (ReleasePreview).
    void Release();
    // The card's model shown where it starts, or stopped (SetPreviewCharDisplay).
    void SetCharDisplay(bool show) const;
};

// Loads the background picture name into bg, logging one that did not load; stepped in place as FigureLoad::LoadFigure
// is.
FrameTask LoadBackground(engine::Ref<engine::Component> owner, std::string name, engine::Ref<engine::TextureWidget> bg,
                         const char* sender);

}  // namespace CharacterInfoParts
