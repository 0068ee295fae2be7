#pragma once

#include "app/FrameTaskManager.h"
#include "content/build/FigureCharacters.h"
#include "data/GData.h"
#include "engine/assets/Prefab.h"
#include "engine/io/Files.h"
#include "engine/l2d/Model.h"
#include "engine/l2d/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testkit/TestEngine.h"
#include "live2d/L2DModel.h"
#include "live2d/L2DRender.h"
#include "res/RMS.h"
#include "res/RMSData.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

// The sample characters' bundles written as the data folder the resource loader reads, a camera with its figure
// layer, and the user clock stepped with the frames (as the app frame sets it).
class FigureFixture : public ::testing::Test {
protected:
    explicit FigureFixture(std::function<void(engine::EngineConfig&)> configure = nullptr)
        : t(configure ? std::move(configure) : [](engine::EngineConfig&) {}) {}

    void SetUp() override {
        GData::ResetStore();
        engine::l2d::initialize();
        Publish();
        camObj = engine::scene::createObject("FigureCamera");
        cam = camObj->addComponent<engine::Camera>();
        cam->orthographicSize = 1.6f;
        cam->nearClip = -10.0f;
        render = camObj->addComponent<L2DRender>();
    }
    void TearDown() override { GData::ResetStore(); }

    // `extra` joins the index as it is.
    void Publish(const RMSData::Map& extra = {}) {
        RMSData::Map index = extra;
        for (auto& [path, bundle] : content::figureCharacterBundles()) {
            std::string error;
            const std::string file = Local(path);
            engine::io::createDirectories(file.substr(0, file.rfind('/')));
            ASSERT_TRUE(bundle.writeBinary(file, error)) << error;
            const std::string stem = path.substr(0, path.size() - 4);
            const auto slash = stem.rfind('/');
            for (const auto& item : bundle.items())
                index.emplace(item.name, ResData(stem.substr(slash + 1), stem.substr(0, slash)));
        }
        ASSERT_TRUE(engine::io::writeAll(Local("ResMagData.txt"), RMSData::Encode(index)));
        Run(RMS::Inst()->ReLoadRD());
    }

    std::string Local(const std::string& file) const { return t.persistentDir() + "/data/" + file; }

    // One frame of `ms` milliseconds; the user clock moves first, as the app frame's update would have it.
    void Step(int ms = 20, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            nowMs += ms;
            engine::l2d::setUserTimeMSec(nowMs);
            t.setDelta(static_cast<std::int64_t>(ms) * 1000);
            t.step();
        }
    }

    void Run(FrameTask task, int maxFrames = 200) {
        bool ended = false;
        FrameTaskManager::StartFrameTaskEx(std::move(task), [&ended](const auto&, CrNotifyKind) { ended = true; });
        for (int i = 0; i < maxFrames && !ended; ++i) Step();
        ASSERT_TRUE(ended);
    }

    // An instance of character n's template under the camera, loaded.
    L2DModel* LoadFigure(int n, bool touch = true) {
        const ResObjPtr holder = std::make_shared<ResObj>();
        Run(RMS::Inst()->LoadEx("L2D" + std::to_string(n), holder, nullptr, nullptr));
        const auto prefab = holder->loadedObj.as<engine::assets::Prefab>();
        if (!prefab) return nullptr;
        engine::SceneObject* made = engine::assets::instantiate(*prefab, camObj);
        auto* model = made->getComponent<L2DModel>();
        Run(model->Load(render, touch));
        return model;
    }

    engine::testkit::TestEngine t;
    std::int64_t nowMs = 0;
    engine::SceneObject* camObj = nullptr;
    engine::Camera* cam = nullptr;
    L2DRender* render = nullptr;
};
