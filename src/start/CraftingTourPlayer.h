#pragma once

// For unattended runs: the crafting page as a person takes it, only through the input queue. Once the guest is home
// it enters the laboratory and opens crafting from the menu's fifth button; turns to the item tab, taps the first
// recipe it can make, raises the quantity to three with the panel's plus button and confirms. After the loading
// effect and the server's answer it waits for the three made items in the bag, the materials spent and the reward
// pop-up's entry. With a captures folder it writes what it saw as PNGs (craft_…). A widget it needs that does not
// become pressable in time, or a screen that does not show what the step needs, ends the run as "stopped before".

#include "data/GData.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/UiPlayer.h"
#include "engine/widgets/UiReach.h"
#include "rules/GFunction.h"
#include "start/TourScreens.h"
#include "start/TourSteps.h"
#include "start/UnattendedPlayers.h"
#include "ui/bag/UI_Maker.h"
#include "ui/frame/EPage.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/home/UI_Home.h"
#include "ui/shop/UI_LuckyBag.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>

namespace client {

class CraftingTourPlayer : public engine::Component, private tour::Steps {
    ENGINE_COMPONENT(CraftingTourPlayer, engine::Component)
public:
    CraftingTourPlayer() : Steps("crafting-tour player", mCapturesDir) {}
    static constexpr double kTimeoutSeconds = 30.0;
    inline static std::string mCapturesDir;
    inline static bool mPlayed = false;
    // How many of the chosen item the tour makes at once.
    static constexpr std::uint16_t kUnits = 3;

    void update() override {
        if (!mayStep(player_, kTimeoutSeconds)) return;
        play();
    }

private:
    enum : int {
        kEnterLaboratory = 0,
        kOpenCrafting,
        kItemTab,
        kChooseRow,
        kRaiseQuantity,
        kConfirm,
        kMade,
    };

    static engine::SceneObject* part(UI_Maker& s, std::string_view path) {
        return engine::widgets::findPath(fmt::format("UI_Maker/{}", path), &s.object());
    }
    // The crafting page, loaded, with the bar's slide over.
    UI_Maker* crafting() {
        UI_Maker* s = UI_Maker::ExistAndVisible() ? UI_Maker::Inst() : nullptr;
        if (s && s->IsLoaded() && UI_MainBottom::ExistAndVisible() &&
            UI_MainBottom::NowLvAPage().Page == EPage::Maker && UI_MainBottom::Inst()->isEventAnimeDone())
            return s;
        player_.waitFor("the crafting page");
        return nullptr;
    }
    static bool panelShown(UI_Maker& s) { return tour::shown(part(s, "InfoS/MakerInfo")); }
    // The first row on the glass whose recipe can be made as many times as the tour makes (no mask over it, and
    // materials enough for all of them: other content may leave a recipe makeable only once).
    static engine::SceneObject* makeableRow(UI_Maker& s) {
        for (const UI_Maker::TRow& row : s.Rows()) {
            engine::SceneObject* obj = row.obj.get();
            if (!obj || !tour::shown(row.content.get()) || tour::shown(row.mask.get())) continue;
            const std::string& name = obj->name();
            std::size_t at = 0;
            if (std::from_chars(name.data(), name.data() + name.size(), at).ec != std::errc() ||
                at >= s.ShownList().size())
                continue;
            const TMakerData& recipe = s.ShownList()[at];
            bool enough = s.Check_CanMake(recipe, kUnits, false);
            for (std::size_t i = 0; i < recipe.MaterialId.size() && recipe.MaterialId[i] != 0; ++i)
                enough = enough && held(recipe.MaterialId[i]) >= kUnits * recipe.MaterialCount[i];
            if (enough) return obj;
        }
        return nullptr;
    }
    static std::int32_t held(std::uint16_t id) {
        return id == 0 ? 0 : static_cast<std::int32_t>(GFunction::SearchItemInBagByItemID(id).ItemCount);
    }

    void play() {
        switch (step_) {
            case kEnterLaboratory:
                if (tour::home() && !UnattendedPlay::BulletinDue() && settled(30) &&
                    tour::tapHome(player_, "MainMenu/Button1"))
                    next("laboratory");
                break;
            case kOpenCrafting:
                if (!tour::facility(UI_Home::EHomeScene::Laboratory)) {
                    player_.waitFor("the laboratory's menu");
                    return;
                }
                if (settled(20) && tour::tapHome(player_, "ClipPanel1/SlidePanel/Button0_4")) next("crafting page");
                break;
            case kItemTab:
                if (UI_Maker* s = crafting(); s && settled(30)) {
                    capture("craft_list_weapons");
                    if (tour::tapObject(player_, part(*s, "TopPageS/3"))) next("the item tab");
                }
                break;
            case kChooseRow:
                if (UI_Maker* s = crafting(); s && settled(20)) {
                    if (s->mBagKind != E_BagKind::OtherItemBag) {
                        stop("the item tab did not turn the list");
                        return;
                    }
                    capture("craft_list_items");
                    engine::SceneObject* row = makeableRow(*s);
                    if (!row) {
                        stop(fmt::format("none of the {} item recipes shown can be made", s->ShownList().size()));
                        return;
                    }
                    const auto at = static_cast<std::size_t>(std::stoi(row->name()));
                    recipe_ = s->ShownList()[at];
                    for (std::size_t i = 0; i < before_.size(); ++i) before_[i] = held(recipe_.MaterialId[i]);
                    made_ = held(recipe_.MakerId);
                    if (tour::tapObject(player_, row)) next(fmt::format("recipe {} at row {}", recipe_.MakerId, at));
                }
                break;
            case kRaiseQuantity:
                if (UI_Maker* s = crafting(); s && settled(10)) {
                    if (!panelShown(*s)) {
                        player_.waitFor("the confirmation panel");
                        return;
                    }
                    if (s->itemQuantity_Count == kUnits) {
                        next(fmt::format("quantity {}", kUnits));
                        return;
                    }
                    if (++presses_ > kUnits) {
                        stop(fmt::format("the quantity stands at {} after {} presses", s->itemQuantity_Count,
                                         presses_ - 1));
                        return;
                    }
                    if (tour::tapObject(player_, part(*s, "InfoS/MakerInfo/AddButton"))) settle_ = 0;
                }
                break;
            case kConfirm:
                if (UI_Maker* s = crafting(); s && settled(10)) {
                    capture("craft_quantity");
                    if (tour::tapObject(player_, part(*s, "InfoS/MakerInfo/B_Ok"))) next("crafting confirmed");
                }
                break;
            case kMade: {
                UI_Maker* s = crafting();
                if (!s || s->IsSending() || panelShown(*s) || held(recipe_.MakerId) != made_ + kUnits ||
                    UI_LuckyBag::mBags.empty()) {
                    player_.waitFor("the items made");
                    return;
                }
                if (!settled(30)) return;
                capture("craft_made");
                const TCommItemData& entry = UI_LuckyBag::mBags.back().content.front();
                engine::logf(engine::LogLevel::Info, "Main",
                             "crafting-tour player: made {} of {}: held {} (was {}); material {} {} to {}; pop-up {} "
                             "({}, {})",
                             kUnits, recipe_.MakerId, held(recipe_.MakerId), made_, recipe_.MaterialId[0], before_[0],
                             held(recipe_.MaterialId[0]), entry.itemKind, entry.Param(0), entry.Param(1));
                mPlayed = true;
                engine::log(engine::LogLevel::Info, "Main", "crafting-tour player: tour played: quitting");
                step_ = kDone;
                engine::ctx().requestQuit();
                break;
            }
            default: break;
        }
    }

    engine::widgets::UiPlayer player_{engine::inputQueue(), kTimeoutSeconds};
    TMakerData recipe_{};
    std::array<std::int32_t, UI_Maker::kMaterials> before_{};
    std::int32_t made_ = 0;
    int presses_ = 0;
};

}  // namespace client
