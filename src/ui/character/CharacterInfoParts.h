#pragma once

#include "app/FrameTask.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/widgets/Label.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class L2DRender;
class L2DModel;
class MMS;
class ModelAnimController;
class T2DModel;
struct TBattleCharData;
struct TBonusStats;
struct TCharacterData;
struct TPotentialInfo;
namespace engine {
class Component;
class SceneObject;
class TextureWidget;
}  // namespace engine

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

// The file page's own values of a card: HP, attack and defence at its level and rank, critical rate, critical and
// flying damage, attack range.
void SetBaseStats(const LabelMap& labels, const TCharacterData& card, const TBattleCharData& row);
// The fight value and the equipment bonuses beside the file page's values.
void SetFileBonuses(const LabelMap& labels, std::int32_t battleVal, const TBonusStats& bonus);
// The resistance page: the card's own resistances and their bonuses.
void SetResistances(const LabelMap& labels, const TBattleCharData& row, const TBonusStats& bonus);
// The potential skills a virtual card brings; none when it came without its table.
std::vector<std::uint16_t> VirtualPotentialSkills(std::uint16_t cardId, bool hasTable, const TPotentialInfo& table);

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

// Loads the background picture name into bg, logging one that did not load; stepped in place as FigureLoad::LoadFigure
// is.
FrameTask LoadBackground(engine::Ref<engine::Component> owner, std::string name, engine::Ref<engine::TextureWidget> bg,
                         const char* sender);

}  // namespace CharacterInfoParts
