#pragma once

#include "app/FrameTask.h"
#include "app/FrameTaskManager.h"
#include "data/TSkill.h"
#include "engine/assets/AssetRef.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
namespace assets {
class Prefab;
}
class SceneObject;
class Transform;
}  // namespace engine
class EffectItem;
class WorldObject2D;

// Plays every particle effect: copies of templates found by name ("EF{0:D5}" of an id, "EF" + a name), placed in
// the battle world or on screen objects, timed by their EffectItem; and the tap and drag effects that follow the
// finger on every screen.
class EffectManager {
public:
    using DurationCallback = std::function<void(float)>;

    // The tap effect, the drag effect, and the object they live under.
    static constexpr std::string_view TOUCH_EFFECT_NAME = "TouchEffect/EF00017";
    static constexpr std::string_view DRAG_EFFECT_NAME = "TouchEffect/EF00018";
    static constexpr std::string_view TOUCH_EFFECT_ROOT = "Effect";
    static constexpr int TOUCH_EFFECT_NUM = 4;
    static constexpr int TOUCH_SORTING_ORDER = 32700;
    static constexpr float DRAG_HIDE_SECS = 0.3f;

    // ---- battle-world effects under a parent node; the battle templates come from the model preloader, and a
    // template it lacks is loaded first and the effect placed the same way some frames later ----
    // By id, layer AtkEff; iSortOrder has no effect.
    static void PlayEft(std::int32_t effID, engine::SceneObject* iParent, const engine::Vec3& iOffset, bool iFlip,
                        int iSortOrder);
    static void PlayEft(std::int32_t effID, engine::Transform* iParent, const engine::Vec3& iOffset,
                        const engine::Vec3& iRot, const engine::Vec3& iOffset2, bool iFlip, float iPosY,
                        ERenderLayer rLayer);
    // By name, layer AtkEff; iSortOrder has no effect.
    static void PlayEft(std::string_view iEffName, engine::SceneObject* iParent, const engine::Vec3& iOffset,
                        bool iFlip, int iSortOrder);
    static void PlayEft(std::string_view iEffName, engine::Transform* iParent, const engine::Vec3& iOffset,
                        const engine::Vec3& iRot, const engine::Vec3& iOffset2, bool iFlip, float iPosY,
                        ERenderLayer rLayer);
    // In the world root's space, attached to a world object. Mirrored (iFlip): the first offset's x is negated and
    // the rotation turned to abs(y) + 180; the second offset is never mirrored. iPosY is not used.
    static void PlayEft(std::string_view iEffName, engine::Transform* iParent, engine::Transform* iWorld,
                        WorldObject2D* iRealParent, const engine::Vec3& iOffset, const engine::Vec3& iRot,
                        const engine::Vec3& iOffset2, bool iFlip, float iPosY, ERenderLayer rLayer);
    // A looping effect attached to a world object, returned for its caller to end; none when the template is not
    // preloaded (nothing is loaded then).
    static EffectItem* PlayEft(std::string_view iEffName, engine::Transform* iParent, engine::Transform* iWorld,
                               WorldObject2D* iRealParent, ERenderLayer rLayer);
    // A skill timeline's effect: life min(lifeTime, the template's) / speed, hit data when skillId is set, managed
    // by its model, moved or thrown in an arc.
    static void PlayEft(const TEffectPlayInfo& iInfo);

    // ---- screen effects on a scene object; the templates come from the preload cache ----
    // The callback gets the effect's life in seconds (2 without a particle system, 0 when the load failed).
    static void PlayEftEx(std::string_view eftName, engine::SceneObject* gObj, float offSetX, float offSetY,
                          DurationCallback callBack, bool effLoop, bool addPanel);
    static void PlayEft(std::int32_t effID, engine::SceneObject* gObj, float offSetX, float offSetY,
                        DurationCallback callBack, bool addPanel);
    static void PlayEft(std::string_view effID, engine::SceneObject* gObj, float offSetX, float offSetY,
                        DurationCallback callBack);
    static void PlayEft(std::int32_t effID, engine::SceneObject* gObj, bool effLoop);
    // Destroys the first descendant named "EF{0:D5}(Clone)" of the id.
    static void EndEft(std::int32_t effID, engine::SceneObject* gObj);
    static bool IsEftPlaying(std::int32_t effID, engine::SceneObject* gObj);

    // absolute + relative, the relative x negated when flip.
    static engine::Vec3 GetFlipPosition(const engine::Vec3& absolute, const engine::Vec3& relative, bool flip);
    // (x, abs(y) + 180, z) when flip.
    static engine::Vec3 GetFlipRotation(const engine::Vec3& rotation, bool flip);

    // A running effect object of a template: a copy named template name + "(Clone)" with an initialised
    // EffectItem, under parent (a root when null). Null when the template is no layout.
    static EffectItem* CreateEffect(const engine::AssetRef<>& tmpl, engine::SceneObject* parent);

    // ---- kept copies: an effect that nobody holds (an offset or play-info effect) goes back here when its time is
    // up, and CreateEffect hands it out again as a new copy of its template would be, so that the effects of a
    // battle's frames are not built and destroyed again and again. Only templates made of particle systems, their
    // renderers and box colliders are kept: the state of those is all put back. ----
    // Takes the item back; false when it cannot be (no kept template, changed shape, full, being destroyed).
    static bool Keep(EffectItem& item);
    // Destroys the kept copies and forgets the templates (the end of a battle).
    static void ClearKept();
    // Kept copies of the template that are waiting, for tests.
    static std::size_t KeptCount(const engine::AssetRef<>& tmpl);

    // ---- tap and drag effects ----
    // Creates the four tap effects and the drag effect under "Effect" of the UI camera, and wires them to the
    // touch handling; once at start-up.
    static void LoadTouchEffect();
    static void PlayTouchEft(const engine::Vec3& p);
    static void PlayDragEft(const engine::Vec3& p);
    // Hides the drag effect after 0.3 s.
    static void StopDragEft();
    static FrameTask FadeDragEft(float seconds);

    // The tap effect slots and the drag effect, for the touch handling's tests.
    static engine::SceneObject* TouchEft(int slot);
    static engine::SceneObject* DragEft() { return mDragEft.get(); }
    static int CurTouchEftIdx() { return mCurTouchEftIdx; }

private:
    // What an offset effect is placed with.
    struct OffsetPlay {
        engine::Ref<engine::Transform> parent{};
        engine::Ref<engine::Transform> world{};
        engine::Ref<WorldObject2D> realParent{};
        engine::Vec3 offset{};
        engine::Vec3 rot{};
        engine::Vec3 offset2{};
        bool flip = false;
        ERenderLayer layer = ERenderLayer::AtkEff;
    };
    static void PlayOffset(std::string name, const OffsetPlay& play);
    static void PlaceOffset(const engine::AssetRef<>& tmpl, const OffsetPlay& play);
    static void PlacePlayInfo(const engine::AssetRef<>& tmpl, const TEffectPlayInfo& info);
    static void PlaceScreen(const engine::AssetRef<>& tmpl, const engine::Ref<engine::SceneObject>& gObj, float offSetX,
                            float offSetY, const DurationCallback& callBack, bool effLoop);
    static engine::SceneObject* MakeTouchCopy(std::string_view name, engine::SceneObject* parent);
    struct KeptCopies {
        engine::AssetRef<> tmpl;
        const engine::assets::Prefab* prefab = nullptr;
        bool reusable = false;
        std::vector<engine::Ref<EffectItem>> items;
    };
    static KeptCopies* FindKept(const engine::assets::Prefab* prefab);
    // Lets the copy come back when its time is up, if its template may be kept.
    static void MarkReusable(EffectItem& item, const engine::AssetRef<>& tmpl);
    static EffectItem* TakeKept(const engine::assets::Prefab& prefab, engine::SceneObject* parent);
    // Copies kept per template at most: more than the effects a battle has in the air at once.
    static constexpr std::size_t kMaxKeptPerTemplate = 32;
    inline static std::vector<KeptCopies> mKept;

    inline static FrameTaskManager::FrameTaskExPtr mOnDragEnd;
    inline static std::array<engine::Ref<engine::SceneObject>, TOUCH_EFFECT_NUM> mTouchEftAy;
    inline static engine::Ref<engine::SceneObject> mDragEft;
    inline static std::int32_t mCurTouchEftIdx = 0;
};
