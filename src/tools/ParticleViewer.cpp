/*
 * Lists effect templates as buttons and plays the pressed one. start() scans the folder once, and
 * onOverlay() draws from that list and hands the chosen name to EffectManager.
 */
#include "tools/ParticleViewer.h"

#include "engine/devgui/Gui.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/scene/World.h"
#include "engine/text/Utf.h"
#include "present/EffectManager.h"
#include "tools/DevScene.h"

namespace particle_viewer {
// The engine's object templates are layout files.
constexpr std::string_view kTemplateEnding = ".layout.json";
}  // namespace particle_viewer

std::string ParticleViewer::EffectFolder() { return engine::io::paths().data() + "/Resources/ParticleEffect"; }

std::string ParticleViewer::EffectName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // The full ending is tried first, as cutting at the last dot would leave "EF00012.layout".
    // Other files lose only their last extension, and a name whose only dot comes first stays
    // whole.
    if (name.ends_with(particle_viewer::kTemplateEnding)) {
        name.resize(name.size() - particle_viewer::kTemplateEnding.size());
    } else if (const std::size_t dot = name.find_last_of('.'); dot != std::string::npos && dot > 0) {
        name.resize(dot);
    }
    return name;
}

void ParticleViewer::start() {
    mFileEntries = engine::io::listFiles(EffectFolder(), particle_viewer::kTemplateEnding, true);
    mLabels.clear();
    // Labels and file entries share one index, which onOverlay relies on.
    for (const std::string& path : mFileEntries) mLabels.push_back(engine::text::toUtf16(EffectName(path)));
    // DevScene's Boot creates this object before adding the viewer, so it can be found here.
    mEffPosObj = engine::scene::find("Camera/effPos");
}

void ParticleViewer::onOverlay() {
    engine::devgui::Gui& g = engine::devgui::gui();
    // One past the last index stands for no press.
    std::size_t pressed = mLabels.size();
    g.beginArea({10, DevScene::kPanelTop, 350, 500});
    mScroll = g.scrollView(mScroll, [&] {
        for (std::size_t i = 0; i < mLabels.size(); ++i) {
            if (g.button(mLabels[i], 0, 40.0f)) pressed = i;
        }
    });
    g.endArea();
    if (pressed < mLabels.size()) {
        EffectManager::PlayEftEx(EffectName(mFileEntries[pressed]), mEffPosObj.get(), 0.0f, 0.0f, nullptr, false, true);
    }
}
