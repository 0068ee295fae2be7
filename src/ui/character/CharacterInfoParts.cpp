#include "ui/character/CharacterInfoParts.h"

#include "battle/ModelAnimController.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/text/Format.h"
#include "rules/GFunction.h"

namespace CharacterInfoParts_cpp {

constexpr std::int32_t kBonusFormat = 60193;

}  // namespace CharacterInfoParts_cpp

namespace CharacterInfoParts {

void SetPageLabel(const LabelMap& labels, std::string_view path, const std::u16string& text) {
    const auto it = labels.find(std::string(path));
    if (it == labels.end()) return;
    if (engine::Label* label = it->second.get()) label->setText(text);
}

void SetBonusLabel(const LabelMap& labels, std::string_view path, std::int32_t value) {
    const auto it = labels.find(std::string(path));
    if (it == labels.end()) return;
    engine::Label* label = it->second.get();
    if (!label) return;
    label->object().setActive(value != 0);
    if (value == 0) return;
    const std::u16string fmt = GFunction::GetCommStr(CharacterInfoParts_cpp::kBonusFormat);
    label->setText(engine::text::toString(engine::text::FormatArg(static_cast<std::int64_t>(value)), fmt));
}

void ReleasePreview(engine::Ref<ModelAnimController>& model, engine::Ref<ModelAnimController>& target) {
    for (auto* ref : {&model, &target}) {
        if (ModelAnimController* m = ref->get()) engine::scene::destroy(&m->object());
        *ref = nullptr;
    }
}

void SetPreviewCharDisplay(const engine::Ref<engine::SceneObject>& root, ModelAnimController* model,
                           const engine::Vec3& startPos, bool show) {
    engine::SceneObject* r = root.get();
    if (!r || r->activeSelf() == show) return;
    r->setActive(show);
    if (!model) return;
    model->StopAllTween();
    if (!show) {
        model->StopAnimation();
        return;
    }
    model->transform().setLocalPosition(startPos);
    model->Rotation({0.0f, 180.0f, 0.0f});
    model->Play(ESkillAnimation::Ready);
}

}  // namespace CharacterInfoParts
