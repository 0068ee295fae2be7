#pragma once

#include "app/ComponentSingleton.h"
#include "app/FrameTask.h"
#include "engine/core/Log.h"

#include <string_view>
#include <vector>

// The live screens, so that the whole UI can be cleared at once (WidgetUtil::ClearAllUI). Every UISingleton adds
// itself when it is made and leaves when it is destroyed.
class UIScreenList {
public:
    UIScreenList() = delete;

    struct Entry {
        engine::Ref<engine::Component> screen;
        // Asks the screen whether a full clear spares it.
        bool (*keepOnClearAll)(const engine::Component&) = nullptr;
    };

    static void Add(engine::Component& screen, bool (*keepOnClearAll)(const engine::Component&));
    static void Remove(const engine::Component& screen);
    // The screens alive now, in creation order.
    static std::vector<Entry> Live();
};

// Base of every screen: one component singleton on an object of its own. The screen keeps whether it is loaded
// and shown; its layout fills it in later. T is the deriving class, registered with ENGINE_COMPONENT(T,
// engine::Component). A screen overriding onDestroy calls UISingleton<T>::onDestroy from it.
template <class T>
class UISingleton : public ComponentSingleton<T> {
public:
    // The singleton exists and the screen is shown.
    static bool ExistAndVisible() {
        T* live = ComponentSingleton<T>::mInst.get();
        return live && static_cast<const UISingleton&>(*live).IsVisible();
    }
    // When it exists: hides the screen, then destroys its object. The object goes at the next destroy flush, so
    // IsExist stays true until then.
    static void CloseAndDestroy() {
        T* live = ComponentSingleton<T>::mInst.get();
        if (!live) return;
        static_cast<UISingleton&>(*live).Hide();
        ComponentSingleton<T>::DestroyInst();
    }

    // Builds the layout without showing it.
    virtual FrameTask LoadUI() {
        mIsLoaded = true;
        co_return;
    }
    virtual void Show() {
        if (mIsVisible) return;
        mIsVisible = true;
        engine::log(engine::LogLevel::Info, this->typeName(), "shown");
    }
    virtual void Hide() { mIsVisible = false; }
    bool IsVisible() const { return mIsVisible; }
    bool IsLoaded() const { return mIsLoaded; }

    // Whether WidgetUtil::ClearAllUI spares this screen.
    virtual bool KeepOnClearAll() const { return false; }

    ~UISingleton() override { UIScreenList::Remove(*this); }

protected:
    UISingleton() { UIScreenList::Add(*this, &KeepOf); }
    UISingleton(const UISingleton& other)
        : ComponentSingleton<T>(other), mIsVisible(other.mIsVisible), mIsLoaded(other.mIsLoaded) {
        UIScreenList::Add(*this, &KeepOf);
    }

    void onDestroy() override {
        UIScreenList::Remove(*this);
        ComponentSingleton<T>::onDestroy();
    }

    // The one Info line of an action whose effect cannot be seen yet.
    void LogAction(std::string_view action) const { engine::log(engine::LogLevel::Info, this->typeName(), action); }

private:
    static bool KeepOf(const engine::Component& screen) {
        return static_cast<const UISingleton&>(screen).KeepOnClearAll();
    }

    bool mIsVisible = false;
    bool mIsLoaded = false;
};
