#include "tools/DevScene.h"

#include "app/FrameTaskManager.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "present/UICamera.h"
#include "res/RMS.h"
#include "res/RMSData.h"
#include "tools/ChatEditorScene.h"
#include "tools/Collider2DDebugLine.h"
#include "tools/FatalSkillEditorScene.h"
#include "tools/Live2DSensorEditScene.h"
#include "tools/ParticleViewer.h"

#include <array>
#include <memory>

namespace dev_scene {

constexpr std::array<std::string_view, 5> kNames = {"fatal-skill", "live2d-touch", "chat-routine", "particles",
                                                    "colliders"};

engine::SceneObject* SceneCamera(engine::SceneObject* parent, float size) {
    engine::SceneObject* object = engine::scene::createObject("Camera", parent);
    object->transform().setLocalPosition({0.0f, 0.0f, -10.0f});
    engine::Camera* camera = object->addComponent<engine::Camera>();
    camera->orthographicSize = size;
    camera->backgroundColor = {0.15f, 0.15f, 0.2f, 1.0f};
    // Below the 2D UI camera, which the start-up has made before: the scene's screens and models draw over it.
    camera->depth = -1.0f;
    return object;
}

// The chat preview's layout carries its camera, figure root and talk box; the scene entry goes on the copy.
FrameTask ChatScene(engine::Ref<engine::SceneObject> root) {
    auto holder = std::make_shared<ResObj>();
    co_yield RMS::Inst()->LoadEx("ChatEditorScene", holder, nullptr, nullptr);
    const auto prefab = holder->loadedObj.as<engine::assets::Prefab>();
    // Its talk box is a widget: the copy goes below the 2D UI camera, as the screens do.
    engine::Camera* ui = UICamera::CameraFor2DUI();
    engine::SceneObject* parent = ui ? &ui->object() : root.get();
    engine::SceneObject* made = prefab && parent ? engine::assets::instantiate(*prefab, parent) : nullptr;
    holder->DelObj();
    if (!made) {
        engine::log(engine::LogLevel::Error, "DevScene", "the layout ChatEditorScene did not load");
        co_return;
    }
    made->addComponent<ChatEditorScene>();
}

// The developer scenes run without the game's start-up, so the resource index a run has downloaded is read first.
FrameTask Boot(engine::Ref<engine::SceneObject> root, std::string_view name) {
    co_yield RMS::Inst()->ReLoadRD();
    engine::SceneObject* r = root.get();
    if (!r) co_return;
    if (name == "fatal-skill") {
        SceneCamera(r, 640.0f);
        r->addComponent<FatalSkillEditorScene>();
    } else if (name == "live2d-touch") {
        r->addComponent<Live2DSensorEditScene>();
    } else if (name == "chat-routine") {
        co_yield ChatScene(root);
    } else if (name == "particles") {
        // The viewer plays at "Camera/effPos", a path from the top of the scene.
        engine::SceneObject* camera = SceneCamera(nullptr, 640.0f);
        // Right of the list and below it, clear of the panel.
        engine::scene::createObject("effPos", camera)->transform().setLocalPosition({180.0f, -200.0f, 10.0f});
        r->addComponent<ParticleViewer>();
    } else if (name == "colliders") {
        SceneCamera(r, 5.0f);
        engine::SceneObject* box = engine::scene::createObject("Box", r);
        box->transform().setLocalPosition({-1.5f, 0.0f, 0.0f});
        box->addComponent<engine::BoxCollider2D>()->size = {2.0f, 1.0f};
        box->addComponent<Collider2DDebugLine>();
        engine::SceneObject* circle = engine::scene::createObject("Circle", r);
        circle->transform().setLocalPosition({1.5f, 0.5f, 0.0f});
        circle->addComponent<engine::CircleCollider2D>()->radius = 0.75f;
        circle->addComponent<Collider2DDebugLine>();
    }
}

}  // namespace dev_scene

std::span<const std::string_view> DevScene::Names() { return dev_scene::kNames; }

bool DevScene::Start(std::string_view name, engine::SceneObject& root) {
    const auto known = std::find(dev_scene::kNames.begin(), dev_scene::kNames.end(), name);
    if (known == dev_scene::kNames.end()) return false;
    engine::logf(engine::LogLevel::Info, "DevScene", "developer scene {}", name);
    FrameTaskManager::StartFrameTaskEx(dev_scene::Boot(engine::Ref<engine::SceneObject>(&root), *known), false);
    return true;
}
