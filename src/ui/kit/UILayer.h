#pragma once

#include "engine/scene/Component.h"

#include <cstdint>
#include <vector>

// Sits on the root object of an overlapping UI layer and keeps the layers of one kind in depth order: the layer
// pressed last (or created or enabled last) comes in front of the others of its kind. Each kind owns a band of
// local z (smaller is nearer the viewer) and layers stand 4 apart inside it. Layout field: "mPK" (0 Normal,
// 1 Bottom, 2 Top).
class UILayer : public engine::Component {
    ENGINE_COMPONENT(UILayer, engine::Component)

public:
    enum class LayerKind : std::int32_t { Normal = 0, Bottom = 1, Top = 2 };

    static constexpr float TOP_KIND_TOP = -50.0f;
    static constexpr float TOP_KIND_BOTTOM = -30.0f;
    static constexpr float NORMAL_KIND_TOP = -30.0f;
    static constexpr float NORMAL_KIND_BOTTOM = 30.0f;
    static constexpr float BOTTOM_KIND_TOP = 30.0f;
    static constexpr float BOTTOM_KIND_BOTTOM = 50.0f;
    static constexpr float EDITOR_INTERVAL = 4.0f;

    LayerKind Kind() const { return mPK; }
    // A new kind rearranges the layer in its new band.
    void SetKind(LayerKind kind);

    // Brings this layer in front of the active layers of its kind.
    void UpdateUILayer();
    // Puts this layer 4 in front of the frontmost of `layers` (this one may be among them); when the band has no
    // room left in front, every other layer goes to the back and this one just in front of them.
    void ArrangeLayer(const std::vector<UILayer*>& layers, float top, float bottom);

    float Z() const;

    LayerKind mPK = LayerKind::Normal;

protected:
    void start() override;
    void onEnable() override;
    void update() override;

private:
    void SetZ(float z);

    bool mIsStarted = false;
    bool mIsLastFocus = false;
};
