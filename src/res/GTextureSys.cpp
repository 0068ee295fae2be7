/*
 * Runs coroutines that fetch pictures and show them on widgets: a head picture is one texture, a
 * character picture a colour and an alpha texture joined by a material. Both routines look in the
 * RMSPreLoadMgr store first and go to RMS::LoadEx only on a miss, and after a load they check that
 * the widget still lives and still wants their name. The setters by id build the name through
 * GResNames and start a routine. Head tasks are not recorded, while SetCharPic by id keeps its
 * task in a map by widget, so that the next call can stop it.
 */
#include "res/GTextureSys.h"

#include "data/TCommItemData.h"
#include "engine/core/Ref.h"
#include "engine/render/Shader.h"
#include "engine/runtime/Engine.h"
#include "engine/tasks/FramePool.h"
#include "engine/text/Utf.h"
#include "res/GResNames.h"
#include "res/RMS.h"
#include "res/RMSPreLoadMgr.h"

#include <memory>
#include <unordered_map>
#include <utility>

using engine::AssetRef;
using engine::Ref;
using engine::TextureWidget;
using engine::render::Material;
using engine::render::Shader;
using engine::render::Texture2D;

namespace {

// The game's field beside each widget: its running character-picture task, and which start owns it.
struct CharPicTask {
    FrameTaskManager::FrameTaskExPtr task;
    std::uint64_t serial = 0;
};

// Slot 3 with generation 7 gives 0x0000000300000007, so the key changes as soon as either part
// does. The parts share no bits as long as the generation fits in 32.
std::uint64_t widgetKey(const TextureWidget* widget) {
    return (static_cast<std::uint64_t>(widget->slotIndex()) << 32) | widget->generation();
}

std::unordered_map<std::uint64_t, CharPicTask>& charPicTasks() {
    static std::unordered_map<std::uint64_t, CharPicTask> tasks = [] {
        // Registered once, with the map's first use. The hook calls charPicTasks again, which is
        // fine because it runs after the map has been set up.
        engine::addResetHook([] { charPicTasks().clear(); });
        return std::unordered_map<std::uint64_t, CharPicTask>();
    }();
    return tasks;
}
// Raised before use, so the first recorded start gets 1 and 0 stays free for routines that are not
// recorded. A reset leaves it alone, so a serial is not handed out twice.
std::uint64_t gCharPicSerial = 0;

std::string toName(const std::string& name) { return name; }
std::string toName(const std::u16string& name) { return engine::text::toUtf8(name); }

// Runs a nested task in place and lets its waits through.
#define GTS_RUN_INLINE(task) \
    for (FrameTask nested_ = (task); nested_.MoveNext();) co_yield nested_.TakeYielded()

// The arguments are held by value because the routine runs on after its caller has returned, and
// the widget may be destroyed during a wait.
FrameTask HeadRoutine(Ref<TextureWidget> w, std::string resName) {
    if (resName.empty() || !w) co_return;
    // The name alone proves nothing, as it is set before the load starts; only a visible widget
    // with a texture counts as done.
    if (w->wantedName == resName && w->alpha() != 0.0f && w->mainTexture) co_return;
    // Only a large picture is hidden while the new one loads; small placeholders stay.
    const bool hideFirst = w->pixelCount() > 1000;
    // Claims the widget before the first wait, so that an earlier routine still loading finds its
    // name replaced.
    w->wantedName = resName;
    if (hideFirst) w->setAlpha(0.0f);

    // From the frame pools, as the task itself: a list refilling its rows starts one of these for every row.
    auto holder = std::allocate_shared<ResObj>(engine::FramePoolAllocator<ResObj>{});
    if (AssetRef<> stored = RMSPreLoadMgr::GetResObj(resName))
        holder->loadedObj = stored;
    else
        GTS_RUN_INLINE(RMS::Inst()->LoadEx(resName, holder, nullptr, nullptr));

    // When another picture was asked for meanwhile, nothing is touched, not even the alpha: the
    // newer request sets that itself.
    if (w && w->wantedName == resName) {
        if (hideFirst) w->mainTexture = nullptr;
        w->mainTexture = holder->loadedObj.as<Texture2D>();
        w->setAlpha(1.0f);
    }
    holder->DelObj();
}

// Clears the widget's task field when the routine ends or is dropped, unless a newer start owns it.
struct CharPicEnd {
    Ref<TextureWidget> w;
    std::uint64_t serial;
    ~CharPicEnd() {
        if (!w) return;
        auto& tasks = charPicTasks();
        const auto it = tasks.find(widgetKey(w.get()));
        // Serial 0, from the overload by name, clears the entry whichever start made it.
        if (it != tasks.end() && (serial == 0 || it->second.serial == serial)) tasks.erase(it);
    }
};

FrameTask CharPicRoutine(Ref<TextureWidget> w, std::string resName, std::uint64_t serial) {
    CharPicEnd end{w, serial};
    if (resName.empty() || !w) co_return;
    // Tests the material where the head routine tests mainTexture, since a finished character
    // picture has a null mainTexture.
    if (w->wantedName == resName && w->alpha() != 0.0f && w->material) co_return;
    const bool hideFirst = static_cast<bool>(w->mainTexture);
    w->wantedName = resName;
    if (hideFirst) w->setAlpha(0.0f);

    // The ids must be set before the setTexture calls below use them.
    GTextureSys::InitShaderIDs();
    auto holder = std::make_shared<ResObj>();
    std::shared_ptr<Material> material =
        w->material ? w->material : std::make_shared<Material>(Shader::find(GTextureSys::SHADER_RGBCOMBINE));
    const std::string rgbName = resName + std::string(GTextureSys::CARD_RGB);
    const std::string alphaName = resName + std::string(GTextureSys::CARD_ALPHA);

    if (AssetRef<> storedRgb = RMSPreLoadMgr::GetResObj(rgbName)) {
        material->setTexture(GTextureSys::SHADER_RGBTEX_ID, storedRgb.as<Texture2D>());
        material->setTexture(GTextureSys::SHADER_ALPHATEX_ID, RMSPreLoadMgr::GetResObj(alphaName).as<Texture2D>());
    } else {
        RMS* rms = RMS::Inst();
        // Both halves must be in the index, or both come from the default. If only
        // "CBPNG10021_rgb" exists, "cbpng10003_rgb" and "cbpng10003_alpha" are loaded, so halves
        // of two pictures are not mixed.
        const std::string base = rms->ChkResExists(rgbName) && rms->ChkResExists(alphaName)
                                     ? resName
                                     : std::string(GTextureSys::DEFAULT_CHARPIC);
        GTS_RUN_INLINE(RMS::Inst()->LoadEx(base + std::string(GTextureSys::CARD_RGB), holder, nullptr, nullptr));
        // The material may be the widget's own, so writing to it now would spoil the picture asked
        // for since.
        if (!w || w->wantedName != resName) co_return;
        // Stored under the asked name, also for the default picture, so later requests find it at once.
        if (holder->loadedObj) {
            RMSPreLoadMgr::AddResObj(rgbName, holder->loadedObj);
            if (auto texture = holder->loadedObj.as<Texture2D>())
                material->setTexture(GTextureSys::SHADER_RGBTEX_ID, texture);
        }
        // Emptied before it is used again, so that the test after the second load sees the alpha
        // picture and not the colour one.
        holder->DelObj();
        GTS_RUN_INLINE(RMS::Inst()->LoadEx(base + std::string(GTextureSys::CARD_ALPHA), holder, nullptr, nullptr));
        if (!w || w->wantedName != resName) co_return;
        if (holder->loadedObj) {
            RMSPreLoadMgr::AddResObj(alphaName, holder->loadedObj);
            if (auto texture = holder->loadedObj.as<Texture2D>())
                material->setTexture(GTextureSys::SHADER_ALPHATEX_ID, texture);
        }
        holder->DelObj();
    }

    if (w && w->wantedName == resName) {
        // The material alone supplies the picture from here on. The null also tells the next run
        // of this routine not to hide the widget while it loads.
        w->mainTexture = nullptr;
        if (!w->material) w->material = material;
        w->setAlpha(1.0f);
    }
}

}  // namespace

void GTextureSys::InitShaderIDs() {
    if (SHADER_RGBTEX_ID < 0) SHADER_RGBTEX_ID = Shader::propertyId(SHADER_RGBTEX);
    if (SHADER_ALPHATEX_ID < 0) SHADER_ALPHATEX_ID = Shader::propertyId(SHADER_ALPHATEX);
}

FrameTask GTextureSys::SetTexture(TextureWidget* widget, std::string resName) {
    return HeadRoutine(Ref<TextureWidget>(widget), std::move(resName));
}

bool GTextureSys::SetStoredTexture(TextureWidget* widget, const std::string& resName) {
    if (!widget || resName.empty()) return false;
    AssetRef<> stored = RMSPreLoadMgr::GetResObj(resName);
    // Leaves before wantedName is touched, so a caller such as SetStoredItemHead can still start
    // the routine on an unchanged widget.
    if (!stored) return false;
    // A routine still loading an earlier picture for the widget sees the new name and leaves the widget alone.
    widget->wantedName = resName;
    widget->mainTexture = stored.as<Texture2D>();
    widget->setAlpha(1.0f);
    return true;
}

// Not recorded in the task map, so SetCharPic by id cannot stop this routine; a changed wantedName
// still keeps it from showing its picture.
FrameTask GTextureSys::SetCharPic(TextureWidget* widget, std::string resName) {
    return CharPicRoutine(Ref<TextureWidget>(widget), std::move(resName), 0);
}

void GTextureSys::StartHead(TextureWidget* widget, std::string resName) {
    // Empty names end here, such as those of items 35000 to 37499, so the setters need not test
    // for them.
    if (!widget || resName.empty()) return;
    FrameTaskManager::StartFrameTaskEx(SetTexture(widget, std::move(resName)), false);
}

void GTextureSys::SetCharHeadTexEX(TextureWidget* widget, std::uint16_t charID) {
    // GetCharHeadPicName would answer "CS00000" for 0, but here id 0 leaves the widget as it is.
    if (!widget || charID == 0) return;
    StartHead(widget, toName(GResNames::GetCharHeadPicName(charID)));
}

void GTextureSys::SetItemHeadTexEX(TextureWidget* widget, std::uint16_t itemID) {
    if (!widget) return;
    StartHead(widget, toName(GResNames::GetItemHeadPicName(itemID)));
}

void GTextureSys::SetStoredItemHead(TextureWidget* widget, std::uint16_t itemID) {
    if (!widget) return;
    const std::string name = GResNames::GetItemHeadPicName(itemID);
    if (name.empty()) return;
    // The head routine's own test, made first so that a cell already showing the picture costs
    // neither a store look-up nor a task.
    if (widget->wantedName == name && widget->alpha() != 0.0f && widget->mainTexture) return;
    if (!SetStoredTexture(widget, name)) StartHead(widget, name);
}

void GTextureSys::SetWeaponHeadTexEX(TextureWidget* widget, std::uint16_t weaponID) {
    if (!widget) return;
    StartHead(widget, toName(GResNames::GetWeaponHeadPicName(weaponID)));
}

void GTextureSys::SetArmorHeadTexEX(TextureWidget* widget, std::uint16_t armorID) {
    if (!widget) return;
    StartHead(widget, toName(GResNames::GetArmorHeadPicName(armorID)));
}

void GTextureSys::SetHeadTEx(TextureWidget* widget, std::uint16_t praID, std::uint8_t rewardKind) {
    if (!widget || praID == 0) return;
    std::string name;
    switch (static_cast<ECommItmKind>(rewardKind)) {
        case ECommItmKind::Character: name = toName(GResNames::GetCharHeadPicName(praID)); break;
        case ECommItmKind::Item: name = toName(GResNames::GetItemHeadPicName(praID)); break;
        case ECommItmKind::Weapon: name = toName(GResNames::GetWeaponHeadPicName(praID)); break;
        case ECommItmKind::Armor: name = toName(GResNames::GetArmorHeadPicName(praID)); break;
        default: return;
    }
    StartHead(widget, std::move(name));
}

void GTextureSys::SetCharPic(TextureWidget* widget, std::uint16_t charID) {
    if (!widget || charID == 0) return;
    std::string name = toName(GResNames::GetAvgCharPicName(charID));
    if (name.empty()) return;
    auto& tasks = charPicTasks();
    const std::uint64_t key = widgetKey(widget);
    if (auto it = tasks.find(key); it != tasks.end()) {
        // The task is moved out and its entry erased before Stop, because a stopped routine that
        // is dropped runs CharPicEnd, which erases from the same map and would leave this iterator
        // dangling.
        FrameTaskManager::FrameTaskExPtr running = std::move(it->second.task);
        tasks.erase(it);
        if (running) running->Stop();
        // The stopped task may have been opening a bundle; other loads must not wait for it for ever.
        RMS::Inst()->IsAbLoading = false;
    }
    const std::uint64_t serial = ++gCharPicSerial;
    auto task =
        FrameTaskManager::StartFrameTaskEx(CharPicRoutine(Ref<TextureWidget>(widget), std::move(name), serial), false);
    // A routine that ends inside the start call, as for a stored picture, has already run its
    // CharPicEnd, and an entry added now would have nothing left to clear it.
    if (task && task->IsRunning()) tasks[key] = CharPicTask{std::move(task), serial};
}

FrameTaskManager::FrameTaskExPtr GTextureSys::mSetTextureFrameTask(const TextureWidget* widget) {
    if (!widget) return nullptr;
    const auto& tasks = charPicTasks();
    const auto it = tasks.find(widgetKey(widget));
    return it == tasks.end() ? nullptr : it->second.task;
}
