// The UI list and UI state pages: the top-level objects under the 2D UI camera, one of them with a descendant found
// by path, and that descendant's components. They only read.
#include "engine/devgui/Gui.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/text/Format.h"
#include "engine/text/Utf.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "tools/DebugGUI.h"
#include "ui/kit/WidgetUtil.h"

#include <string_view>

namespace DebugGUI_Inspector_cpp {

constexpr float kRowWidth = 435;
// A component's row leaves room for its "..." inside the page's scroll view (450 less padding and scroll bar).
constexpr float kEntryWidth = 375;
constexpr float kCaptionWidth = 120;
constexpr float kValueWidth = 95;

// A destroyed object or component counts as none from the pass after its destroy.
template <class T>
T* Alive(const engine::Ref<T>& ref) {
    T* p = ref.get();
    return p && !p->isMarkedForDestroy() ? p : nullptr;
}

void Line(std::u16string_view caption, const engine::text::FormatArg& value) {
    engine::devgui::gui().label(engine::text::format(u"{0}{1}", caption, value), kRowWidth);
}

void Vec3Row(std::u16string_view caption, const engine::Vec3& v) {
    engine::devgui::Gui& g = engine::devgui::gui();
    g.beginHorizontal();
    g.label(caption, kCaptionWidth);
    g.label(engine::text::format(u"X : {0}", v.x), kValueWidth);
    g.label(engine::text::format(u"Y : {0}", v.y), kValueWidth);
    g.label(engine::text::format(u"Z : {0}", v.z), kValueWidth);
    g.endHorizontal();
}

template <class T>
bool Exactly(const engine::Component& c) {
    return &c.componentType() == &T::staticType();
}

// The rows of one expanded component by its exact kind; a derived kind shows only its enabled flag.
void ComponentRows(const engine::Component& c) {
    Line(u"IsEnable : ", c.enabled());
    if (Exactly<engine::Sprite>(c)) {
        Line(u"SpriteName : ", std::string_view(static_cast<const engine::Sprite&>(c).spriteName()));
    } else if (Exactly<engine::TextureWidget>(c)) {
        const engine::render::Texture2D* t = static_cast<const engine::TextureWidget&>(c).mainTexture.get();
        Line(u"MainTexture : ", std::string_view(t ? t->name() : std::string()));
    } else if (Exactly<engine::Label>(c)) {
        Line(u"LabelText : ", static_cast<const engine::Label&>(c).text());
    } else if (Exactly<engine::BoxCollider>(c)) {
        const auto& box = static_cast<const engine::BoxCollider&>(c);
        Vec3Row(u"Center ", box.center);
        Vec3Row(u"Size ", box.size);
    }
}

std::u16string_view Trimmed(std::u16string_view s) {
    const auto blank = [](char16_t ch) { return ch == u' ' || ch == u'\t' || ch == u'\n' || ch == u'\r'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace DebugGUI_Inspector_cpp

void DebugGUI::ShowAllUI() {
    engine::devgui::Gui& g = engine::devgui::gui();
    if (g.button(u"Debug UI", 0, BTN_HEIGHT)) {
        SetUIMode(DebugGUIMode::DebugGUI);
        mShowUI = nullptr;
        return;
    }
    const engine::Camera* camera = WidgetUtil::CameraFor2DUI();
    if (!camera) return;
    for (engine::SceneObject* child : camera->object().children()) {
        mScratch = engine::text::toUtf16(child->name());
        if (g.button(mScratch, 0, BTN_HEIGHT)) {
            mShowUI = child;
            SetUIMode(DebugGUIMode::UIState);
        }
    }
}

void DebugGUI::ShowUIState() {
    engine::devgui::Gui& g = engine::devgui::gui();
    g.beginHorizontal();
    const bool back = g.button(u"UI List", 0, BTN_HEIGHT);
    g.endHorizontal();
    if (back) {
        mFindChild = nullptr;
        mFindStr.clear();
        SetUIMode(DebugGUIMode::UIList);
        mShowUI = nullptr;
        mObjComponent = nullptr;
        mObjPlacement = nullptr;
        // The list comes back taller than its own page size.
        mWindowRect.width = 320;
        mWindowRect.height = 850;
        return;
    }
    engine::SceneObject* ui = DebugGUI_Inspector_cpp::Alive(mShowUI);
    if (!ui) return;
    g.skin.label.normalBackground = g.skin.box.normalBackground;
    g.skin.label.fontSize = 24;
    mUIStateScroll = g.scrollView(mUIStateScroll, [&] {
        DebugGUI_Inspector_cpp::Line(u"UI Name : ", std::string_view(ui->name()));
        DebugGUI_Inspector_cpp::Line(u"UI ActiveSelf : ", ui->activeSelf());
        DebugGUI_Inspector_cpp::Vec3Row(u"UI Position ", ui->transform().localPosition());
        DebugGUI_Inspector_cpp::Vec3Row(u"UI Scale ", ui->transform().localScale());
        mFindStr = g.textField(mFindStr, 40);
        if (g.button(u"FindChild", 150, BTN_HEIGHT)) {
            mFindChild = nullptr;
            mObjComponent = nullptr;
            mObjPlacement = nullptr;
            mFindStr = std::u16string(DebugGUI_Inspector_cpp::Trimmed(mFindStr));
            // The path is read under the shown object itself: a look-up from the scene roots would need the UI
            // root's own path in front, which no one types.
            if (!mFindStr.empty()) {
                if (engine::Transform* t = ui->transform().find(engine::text::toUtf8(mFindStr))) {
                    mFindChild = &t->object();
                }
            }
        }
        if (engine::SceneObject* found = DebugGUI_Inspector_cpp::Alive(mFindChild)) {
            DebugGUI_Inspector_cpp::Line(u"UI Name : ", std::string_view(found->name()));
            DebugGUI_Inspector_cpp::Line(u"UI ActiveSelf : ", found->activeSelf());
            ShowComponent(*found);
        }
    });
}

// The placement comes first, as entry 0, then the components in their order.
void DebugGUI::ShowComponent(engine::SceneObject& object) {
    engine::devgui::Gui& g = engine::devgui::gui();
    const auto entry = [&](int i, std::string_view type) {
        g.beginHorizontal();
        g.label(engine::text::format(u"Component{0} : {1}", i, type), DebugGUI_Inspector_cpp::kEntryWidth);
        const bool open = g.button(u"...", 30, 30);
        g.endHorizontal();
        return open;
    };
    if (entry(0, "Transform")) {
        mObjComponent = nullptr;
        mObjPlacement = &object;
    }
    if (DebugGUI_Inspector_cpp::Alive(mObjPlacement) == &object) {
        const engine::Transform& t = object.transform();
        DebugGUI_Inspector_cpp::Vec3Row(u"UI Position ", t.localPosition());
        DebugGUI_Inspector_cpp::Vec3Row(u"UI Rotation ", t.localEulerAngles());
        DebugGUI_Inspector_cpp::Vec3Row(u"UI Scale ", t.localScale());
    }
    int i = 1;
    for (engine::Component* c : object.components()) {
        if (entry(i++, c->typeName())) {
            mObjPlacement = nullptr;
            mObjComponent = c;
        }
        if (DebugGUI_Inspector_cpp::Alive(mObjComponent) == c) DebugGUI_Inspector_cpp::ComponentRows(*c);
    }
}
