#include "live2d/L2DRender.h"

#include <algorithm>

L2DRender::Id L2DRender::AddListener(Handler handler) {
    const Id id = mNextId++;
    mHandlers.push_back({id, std::move(handler)});
    return id;
}

bool L2DRender::RemoveListener(Id id) {
    return std::erase_if(mHandlers, [id](const Entry& e) { return e.id == id; }) > 0;
}

void L2DRender::onPostRender(engine::Camera& camera) {
    // Over a copy: a figure may stop listening while it draws.
    const std::vector<Entry> handlers = mHandlers;
    for (const Entry& entry : handlers) {
        if (entry.run) entry.run(camera);
    }
}
