#pragma once

#include "engine/scene/Component.h"

#include <cstdint>
#include <functional>
#include <vector>

// Sits on a camera's object and raises its event after that camera has drawn; the figures draw themselves in
// that event, in the order their handlers were added.
class L2DRender : public engine::Component {
    ENGINE_COMPONENT(L2DRender, engine::Component)

public:
    using Handler = std::function<void(engine::Camera&)>;
    using Id = std::uint64_t;

    Id AddListener(Handler handler);
    // False when there was no such handler.
    bool RemoveListener(Id id);
    std::size_t ListenerCount() const { return mHandlers.size(); }
    // Nothing to draw without a figure listening: the camera's picture can be kept.
    bool drawsAfterRender() const override { return !mHandlers.empty(); }

protected:
    void onPostRender(engine::Camera& camera) override;

private:
    struct Entry {
        Id id = 0;
        Handler run;
    };
    std::vector<Entry> mHandlers;
    std::vector<Entry> mRunning;
    Id mNextId = 1;
};
