#pragma once

#include "engine/Forward.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

// A drum-like picker: rows 60 units apart under a clipping panel on the parent object; dragging moves the list,
// and on release it glides to the nearest row, which becomes the selection.
class Com_GridScrollList : public engine::Component {
    ENGINE_COMPONENT(Com_GridScrollList, engine::Component)

public:
    static constexpr float SPACING = 60.0f;

    bool isDoLerp = false;
    std::vector<engine::Ref<engine::Label>> mContentObjectList;
    int mSelectIndex = 0;
    int mContentCount = 0;
    engine::Ref<engine::SceneObject> mContentTemplate;

    void Initialize();
    void SetData(const std::vector<std::u16string>& contents);
    // -1 without rows.
    int SelectedIndex() const { return mContentCount < 1 ? -1 : mSelectIndex; }
    void SelectedIndex(int index);
    void OnClick_MoveTarget(engine::SceneObject& row);

    // One snapping step towards the row nearest to height h; instant jumps there.
    void SnapTo(float h, bool instant);

protected:
    void update() override;

private:
    std::vector<engine::Ref<engine::SceneObject>> mRows;
};
