#pragma once

#include "app/ComponentSingleton.h"
#include "app/FrameTask.h"
#include "app/FrameTaskManager.h"
#include "engine/assets/AssetRef.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/widgets/EventListener.h"
#include "res/RMS.h"
#include "res/RMSData.h"
#include "ui/kit/UIWidgetOps.h"
#include "ui/kit/WidgetUtil.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

// Base of every screen, dialog and overlay: one component singleton on an object of its own below the 2D UI
// camera. The first Show(true) loads the layout named ResName (the class name) through RMS, places a copy of it
// under the screen object (named ResName as well), translates its text-id labels, runs OnLoadComplete once, and
// then shows the screen as the last request wanted it. From then on showing and hiding only switch the screen
// object and call OnShow.
//
// The visibility asked for is kept from the moment it is asked: ExistAndVisible reads true while the layout is
// still loading, and stays true for a screen whose layout failed to load (it shows nothing until a later
// Show(true) loads it). Callers that need the screen on the glass test IsLoaded as well.
//
// T is the deriving class, registered with ENGINE_COMPONENT(T, engine::Component); its button handlers are
// registered with ENGINE_METHODS so that AddBtnEvent can bind them by name. A screen that overrides onDestroy
// calls UISingleton<T>::onDestroy from it.
//
// Named children and buttons: OnLoadComplete looks each named child up once, through FindInLayout<C>(path) (the
// object, or its component C), and keeps what it found. Buttons are bound in code, there, by AddBtnEvent on the
// object already found (not a second lookup by path); a screen's layout carries no click lists for the screen's
// handlers. A list that a layout does carry is data that the screen takes over, as the bottom bar takes the
// title bar's. A screen whose widgets answer through the event listener (press and drag as well as click) binds
// them with the typed twins BindClick, BindPress and BindDrag, by member pointer rather than by name.
template <class T>
class UISingleton : public ComponentSingleton<T>, public UIWidgetOps {
public:
    // The singleton exists and was last asked to show (also while its layout loads).
    static bool ExistAndVisible() {
        T* live = ComponentSingleton<T>::mInst.get();
        return live && static_cast<const UISingleton&>(*live).mVisible;
    }
    // When the singleton exists: Show(false), then the screen object is destroyed (at the next destroy flush, so
    // IsExist stays true until then). Creates nothing when there is none.
    static void CloseAndDestroy() {
        T* live = ComponentSingleton<T>::mInst.get();
        if (!live) return;
        static_cast<UISingleton&>(*live).Show(false);
        ComponentSingleton<T>::DestroyInst();
    }

    // Asks for the screen shown or hidden. With the layout loaded this happens at once and OnShow follows, on
    // every call (a second Show(true) refreshes an open screen). Before that, the first request to show starts
    // the load; the request is remembered and applied when the load ends.
    virtual void Show(bool isShow) {
        const bool wasVisible = mVisible;
        mVisible = isShow;
        if (isShow && !wasVisible) engine::log(engine::LogLevel::Info, this->typeName(), "shown");
        // The flag, not mResObj: the layout copy is what is shown, and it stays even if its resource is unloaded
        // from under the screen, which must not make the screen build a second copy.
        if (mIsLoaded) {
            if (!this->attached()) return;
            this->object().setActive(isShow);
            OnShow(isShow);
            return;
        }
        if (isShow && !mIsLoading) {
            // Loading from the request on: a load waiting in the task queue is not started twice. The screen owns
            // the task, so that a screen destroyed before the queue reaches it is never loaded; and a load that
            // ends without a layout (stopped, failed) leaves the next request free to load again.
            mIsLoading = true;
            T* screen = static_cast<T*>(this);
            auto loadEnded = [self = engine::Ref<T>(screen)](const FrameTaskManager::FrameTaskExPtr&, CrNotifyKind) {
                UISingleton* live = self.get();
                if (live && !live->mIsLoaded) live->mIsLoading = false;
            };
            FrameTaskManager::StartFrameTaskEx(LoadUI(), std::move(loadEnded), screen, 0.0f, false);
        }
    }

    // The load routine. It loads unconditionally: a caller that loads a screen in advance checks IsExist first
    // and runs it nested inside its own task. The screen is held by a weak reference from the call on, so that
    // a task that runs it later finds a destroyed screen gone.
    FrameTask LoadUI() { return LoadLayout(engine::Ref<engine::Component>(this)); }

private:
    template <class... A>
    void BindListener(engine::SceneObject* gObj,
                      engine::ListenerSlot<engine::SceneObject*, A...> engine::EventListener::*slot,
                      void (T::*handler)(engine::SceneObject*, A...)) {
        if (!gObj) return;
        engine::Ref<T> self(static_cast<T*>(this));
        engine::EventListener::get(*gObj).*slot = [self, handler](engine::SceneObject* o, A... a) {
            if (T* s = self.get()) (s->*handler)(o, a...);
        };
    }

    FrameTask LoadLayout(const engine::Ref<engine::Component> self) {
        if (!self) co_return;
        const std::string resName = this->ResName();
        mIsLoading = true;
        auto holder = std::make_shared<ResObj>();
        co_yield RMS::Inst()->LoadEx(resName, holder, nullptr, nullptr);

        // Destroyed while loading (a successor may have taken its place): the result is dropped.
        if (!self || !this->attached() || !ComponentSingleton<T>::IsExist()) {
            holder->DelObj();
            co_return;
        }
        const engine::AssetRef<engine::assets::Prefab> prefab = holder->loadedObj.as<engine::assets::Prefab>();
        engine::SceneObject* copy = prefab ? engine::assets::instantiate(*prefab, &this->object()) : nullptr;
        if (!copy) {
            holder->DelObj();
            engine::log(engine::LogLevel::Info, this->typeName(), "layout " + resName + " not loaded");
            OnLoadError();
            mIsLoaded = false;
            mIsLoading = false;
            co_return;
        }
        copy->transform().setLocalPosition({0.0f, 0.0f, 0.0f});
        copy->transform().setLocalScale({1.0f, 1.0f, 1.0f});
        copy->setName(resName);
        WidgetUtil::CorrectCamera(copy);
        mResObj = holder->loadedObj;
        holder->DelObj();
        WidgetUtil::AutoTranslate(copy);
        OnLoadComplete();
        if (!self) co_return;
        mIsLoaded = true;
        mIsLoading = false;
        Show(mVisible);
    }

public:
    bool IsLoaded() const { return mIsLoaded; }
    bool Visible() const { return mVisible; }
    bool IsLoading() const { return mIsLoading; }
    // The layout resource as loaded; empty until then.
    const engine::AssetRef<>& ResObject() const { return mResObj; }

    // Binds the screen's method funcStr (registered with ENGINE_METHODS) to the click (evtType 0) or long-touch
    // (1) list of the event trigger on the object at pathStr, replacing what was bound there; a method that takes
    // an object gets the trigger's object. A path that finds nothing logs "Can not find <path>" and binds nothing.
    void AddBtnEvent(std::string_view pathStr, std::string_view funcStr, int evtType) {
        BindMethod(*this, pathStr, funcStr, evtType);
    }
    void AddBtnEvent(engine::SceneObject* gObj, std::string_view funcStr, int evtType) {
        BindMethod(*this, gObj, funcStr, evtType);
    }
    void AddBtnEvent(engine::EventTrigger* uiEvt, std::string_view funcStr, int evtType) {
        BindMethod(*this, uiEvt, funcStr, evtType);
    }

    // AddBtnEvent's twin for the event listener of gObj (added when it has none): the screen's method handler
    // answers its click, its press and release, or its drag, replacing what was bound there. The screen is held
    // weakly, so a widget that outlives it calls nothing. Nothing for a null object.
    void BindClick(engine::SceneObject* gObj, void (T::*handler)(engine::SceneObject*)) {
        BindListener(gObj, &engine::EventListener::onClick, handler);
    }
    void BindPress(engine::SceneObject* gObj, void (T::*handler)(engine::SceneObject*, bool)) {
        BindListener(gObj, &engine::EventListener::onPress, handler);
    }
    void BindDrag(engine::SceneObject* gObj, void (T::*handler)(engine::SceneObject*, engine::Vec2)) {
        BindListener(gObj, &engine::EventListener::onDrag, handler);
    }

    ~UISingleton() override = default;

protected:
    UISingleton() = default;
    // A copy is a new screen: it loads its own layout.
    UISingleton(const UISingleton& other) : ComponentSingleton<T>(other), UIWidgetOps() {}

    // Puts the screen object under the 2D UI camera.
    void Init() override { WidgetUtil::InitUISceneObject(&this->object()); }
    void onDestroy() override {
        mResObj.reset();
        ComponentSingleton<T>::onDestroy();
    }

    // After every visibility change of a loaded screen.
    virtual void OnShow(bool isShow) { (void)isShow; }
    // Once, when the layout copy is in place and before the first OnShow: find the widgets, bind the buttons.
    virtual void OnLoadComplete() {}
    virtual void OnLoadError() {}

    // The one Info line of an action whose effect cannot be seen yet.
    void LogAction(std::string_view action) const { engine::log(engine::LogLevel::Info, this->typeName(), action); }

    // The layout root: the copy named ResName below the screen object; null before the load.
    engine::SceneObject* LayoutRoot() const {
        if (!this->attached()) return nullptr;
        engine::Transform* root = this->transform().find(this->ResName());
        return root ? &root->object() : nullptr;
    }
    // The object at `path` below the layout root, active or not, or with C the component C on it; null when
    // either is absent.
    template <class C = engine::SceneObject>
    C* FindInLayout(std::string_view path) const {
        engine::SceneObject* root = LayoutRoot();
        engine::Transform* found = root ? root->transform().find(path) : nullptr;
        if (!found) return nullptr;
        if constexpr (std::is_same_v<C, engine::SceneObject>) {
            return &found->object();
        } else {
            return found->object().template getComponent<C>();
        }
    }

    engine::AssetRef<> mResObj;
    bool mIsLoading = false;
    bool mIsLoaded = false;
    bool mVisible = false;
};
