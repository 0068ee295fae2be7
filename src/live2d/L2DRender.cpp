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
    // Over a copy, kept from frame to frame so that drawing allocates nothing: a figure may stop listening while
    // it draws.
    mRunning.assign(mHandlers.begin(), mHandlers.end());
    for (const Entry& entry : mRunning) {
        if (entry.run) entry.run(camera);
    }
}
