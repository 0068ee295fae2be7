// The client program: starts the engine with the start-up driver on the scene object "Main" and runs frames
// until it is asked to quit.

#include "start/Main.h"
#include "app/Secrets.h"
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "engine/audio/AudioSystem.h"
#include "engine/codec/Json.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/net/Http.h"
#include "engine/render/Raster.h"
#include "engine/render/WindowFit.h"
#include "engine/render/sdl/SdlAudio.h"
#include "engine/render/sdl/SdlWindow.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/UiPlayer.h"
#include "engine/widgets/UiReach.h"
#include "res/RMSGlobal.h"
#include "ui/battle/UI_Battle.h"
#include "ui/battle/UI_BattleAuto.h"
#include "ui/battle/UI_BattleFinish.h"
#include "ui/battle/UI_ExploreSetting.h"
#include "ui/frame/EPage.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MainTop.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/home/UI_Home.h"
#include "ui/social/UI_FriendList.h"
#include "ui/system/UI_CharacterCreate.h"
#include "ui/system/UI_Login.h"

#include <fmt/format.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace {

volatile std::sig_atomic_t g_signalled = 0;
bool g_reachedLogin = false;
bool g_reachedHome = false;
// An unattended player found a widget it needed never became pressable.
bool g_stoppedBefore = false;
// The first-stage player came home again after the stage.
bool g_playedFirstStage = false;

extern "C" void onSignal(int) { g_signalled = 1; }

}  // namespace

// Outside the anonymous namespace: the registration befriends functions of the class's own namespace.
namespace client {

// Turns an interrupt or termination signal into the engine's own quit, so the frame finishes and
// everything shuts down in order.
class QuitOnSignal : public engine::Component {
    ENGINE_COMPONENT(QuitOnSignal, engine::Component)
public:
    void update() override {
        if (g_signalled) engine::ctx().requestQuit();
    }
};

// For scripted checks: quits once the login screen is on the glass, its layout loaded and its title faded in, so
// that a screenshot of the last frame shows it.
class QuitOnLogin : public engine::Component {
    ENGINE_COMPONENT(QuitOnLogin, engine::Component)
public:
    void update() override {
        if (g_reachedLogin || !UI_Login::ExistAndVisible()) return;
        const UI_Login* login = UI_Login::Inst();
        if (!login->IsLoaded() || !login->IsShowLogoOK) return;
        g_reachedLogin = true;
        engine::log(engine::LogLevel::Info, "Main", "login screen open: quitting");
        engine::ctx().requestQuit();
    }
};

// For scripted checks: quits as soon as the home page frame is up with both bars.
class QuitOnHome : public engine::Component {
    ENGINE_COMPONENT(QuitOnHome, engine::Component)
public:
    void update() override {
        if (g_reachedHome || !UI_MainBottom::ExistAndVisible() || !UI_MainTop::ExistAndVisible()) return;
        // The page change has run once the home page's screen was asked for and the frame is idle again.
        if (!UI_Home::ExistAndVisible()) return;
        if (UI_MainBottom::NowLvAPage().Page != EPage::HOME || !UI_MainBottom::Inst()->isEventAnimeDone()) return;
        g_reachedHome = true;
        engine::log(engine::LogLevel::Info, "Main", "home page open: quitting");
        engine::ctx().requestQuit();
    }
};

// For unattended runs: plays a new player's way in as a guest, as a person would, only through the input: it
// taps the title once it has come in, reads the user rules to their end by dragging them, agrees, takes the guest
// login and confirms it, then types the character's name into its field and confirms it. It reads what the
// screens show to decide what to touch, and never calls into a screen. A widget it wants that does not become
// pressable in time is logged by name and ends the run as "stopped before".
class GuestPlayer : public engine::Component {
    ENGINE_COMPONENT(GuestPlayer, engine::Component)
public:
    static constexpr double kTimeoutSeconds = 30.0;
    static constexpr std::u16string_view kName = u"Guest";

    void update() override {
        player_.onFrame();
        if (g_stoppedBefore) return;
        // At home the way in is over: what comes next (boxes included) is for whoever plays on.
        if (UI_Home::ExistAndVisible()) return;
        if (!player_.stuck().empty()) {
            g_stoppedBefore = true;
            engine::logf(engine::LogLevel::Error, "Main", "guest player: stopped: {} (waited {} s)", player_.stuck(),
                         kTimeoutSeconds);
            engine::ctx().requestQuit();
            return;
        }
        if (player_.busy()) return;
        if (UI_MsgBox::ExistAndVisible()) {
            answerBox();
        } else if (UI_Login::ExistAndVisible() && UI_Login::Inst()->IsLoaded()) {
            login(*UI_Login::Inst());
        } else if (UI_CharacterCreate::ExistAndVisible() && UI_CharacterCreate::Inst()->IsLoaded()) {
            nameCharacter(*UI_CharacterCreate::Inst());
        }
    }

private:
    static bool shown(engine::SceneObject* root, std::string_view path) {
        const engine::SceneObject* o = engine::widgets::findPath(path, root);
        return o && o->activeInHierarchy();
    }

    void answerBox() {
        UI_MsgBox* box = UI_MsgBox::Inst();
        if (!box->IsLoaded() || box->Shown().strID != 60179) {
            player_.waitFor(fmt::format("the message box {} to close", box->Shown().strID));
            return;
        }
        if (player_.tap("UI_MsgBox/TweenParent/B_Right", &box->object()))
            engine::log(engine::LogLevel::Info, "Main", "guest player: login as a guest");
    }

    void login(UI_Login& login) {
        engine::SceneObject* at = &login.object();
        if (shown(at, "UI_Login/Title") && !login.IsClickLogo()) {
            if (!login.IsShowLogoOK) {
                player_.waitFor("the title to come in");
            } else if (player_.tap("UI_Login/Title", at)) {
                engine::log(engine::LogLevel::Info, "Main", "guest player: title tapped");
            }
        } else if (shown(at, "UI_Login/LoginPage/Grp_1")) {
            // The rules: dragged up until the end shows and "Agree" with it.
            if (shown(at, "UI_Login/LoginPage/Grp_1/B1")) {
                if (player_.tap("UI_Login/LoginPage/Grp_1/B1", at))
                    engine::log(engine::LogLevel::Info, "Main", "guest player: user rules agreed");
            } else {
                player_.drag("UI_Login/LoginPage/Grp_1/DragArea", {0.0f, 400.0f}, 8, at);
            }
        } else if (shown(at, "UI_Login/LoginPage/Grp_2") && !login.IsClick()) {
            player_.tap("UI_Login/LoginPage/Grp_2/B1", at);
        } else if (shown(at, "UI_Login/AccountPage/Grp_2") && !login.IsClick()) {
            // A debug build's typed-account page: back to its menu, where the guest is.
            player_.tap("UI_Login/AccountPage/Grp_2/CancelButton", at);
        } else if (shown(at, "UI_Login/AccountPage/Grp_1") && !login.IsClick()) {
            player_.tap("UI_Login/AccountPage/Grp_1/B1", at);
        } else {
            player_.waitFor("the login screen to go on");
        }
    }

    void nameCharacter(UI_CharacterCreate& create) {
        engine::SceneObject* at = &create.object();
        const engine::InputField* field = create.NameInput();
        if (named_ || !field) {
            player_.waitFor("the character to be created");
        } else if (!field->isSelected() && !typed_) {
            player_.tap("UI_CharacterCreate/InputUserName/InputUserName", at);
        } else if (!typed_) {
            player_.type(kName);
            typed_ = true;
        } else if (field->value() != kName) {
            player_.waitFor("the name field to take the typed name");
        } else if (player_.tap("UI_CharacterCreate/B_Right", at)) {
            named_ = true;
            engine::log(engine::LogLevel::Info, "Main", "guest player: character named");
        }
    }

    engine::widgets::UiPlayer player_{engine::inputQueue(), kTimeoutSeconds};
    bool typed_ = false;
    bool named_ = false;
};

// For unattended runs: plays the first story stage as a new player would, once the guest is home. The team setting
// of stage 1 is opened as the friend list opens it (a stand-in until the exploration screens exist); from there on
// only the input: the AI button, automatic battle switched on and kept, the start and its reach question. What
// follows belongs to the stage flow: the run goes on until the home page frame is up again. With a captures
// folder it writes the team setting, the battle, the finish and stage-clear pages and the home page as PNGs.
class FirstStagePlayer : public engine::Component {
    ENGINE_COMPONENT(FirstStagePlayer, engine::Component)
public:
    static constexpr double kTimeoutSeconds = 30.0;
    inline static std::string mCapturesDir;

    void update() override {
        player_.onFrame();
        if (g_stoppedBefore || g_playedFirstStage) return;
        if (!player_.stuck().empty()) {
            g_stoppedBefore = true;
            engine::logf(engine::LogLevel::Error, "Main", "first-stage player: stopped: {} (waited {} s)",
                         player_.stuck(), kTimeoutSeconds);
            engine::ctx().requestQuit();
            return;
        }
        if (player_.busy()) return;
        switch (phase_) {
            case Phase::Home: openTeamSetting(); break;
            case Phase::TeamSetting: teamSetting(); break;
            case Phase::Dialog: dialog(); break;
            case Phase::Start: start(); break;
            case Phase::Stage: stage(); break;
        }
    }

private:
    enum class Phase { Home, TeamSetting, Dialog, Start, Stage };

    static bool homeUp() {
        return UI_Home::ExistAndVisible() && UI_MainBottom::ExistAndVisible() &&
               UI_MainBottom::NowLvAPage().Page == EPage::HOME && UI_MainBottom::Inst()->isEventAnimeDone();
    }
    static bool shown(engine::SceneObject* root, std::string_view path) {
        const engine::SceneObject* o = engine::widgets::findPath(path, root);
        return o && o->activeInHierarchy();
    }
    void capture(const char* name) {
        if (mCapturesDir.empty()) return;
        const engine::render::Image* frame = engine::ctx().renderBackend().lastFrame();
        const std::string path = mCapturesDir + "/" + name + ".png";
        if (frame && engine::render::writePng(*frame, path))
            engine::logf(engine::LogLevel::Info, "Main", "first-stage player: {} written", path);
    }

    void openTeamSetting() {
        if (!homeUp()) {
            player_.waitFor("the home page");
            return;
        }
        engine::log(engine::LogLevel::Info, "Main", "first-stage player: team setting of stage 1");
        UI_FriendList::OpenExploreSetting(1, 0, 0, false);
        phase_ = Phase::TeamSetting;
    }
    void teamSetting() {
        UI_ExploreSetting* screen = UI_ExploreSetting::ExistAndVisible() ? UI_ExploreSetting::Inst() : nullptr;
        if (!screen || !screen->IsLoaded() || !screen->mIsSettedUI ||
            UI_MainBottom::Inst()->isEventAnimeDone() == false) {
            player_.waitFor("the team setting");
            return;
        }
        if (++settle_ < 30) return;
        capture("team_setting");
        if (player_.tap("UI_ExploreSetting/B_Auto", &screen->object())) phase_ = Phase::Dialog;
    }
    void dialog() {
        UI_BattleAuto* box = UI_BattleAuto::ExistAndVisible() ? UI_BattleAuto::Inst() : nullptr;
        if (!box || !box->IsLoaded()) {
            player_.waitFor("the auto-battle dialog");
            return;
        }
        engine::SceneObject* at = &box->object();
        if (!shown(at, "UI_BattleAuto/B_C2/S1")) {
            player_.tap("UI_BattleAuto/B_C2", at);
        } else if (player_.tap("UI_BattleAuto/B_Ok", at)) {
            engine::log(engine::LogLevel::Info, "Main", "first-stage player: automatic battle on");
            phase_ = Phase::Start;
        }
    }
    void start() {
        if (UI_BattleAuto::ExistAndVisible()) {
            player_.waitFor("the auto-battle dialog to close");
            return;
        }
        if (UI_MsgBox::ExistAndVisible()) {
            UI_MsgBox* box = UI_MsgBox::Inst();
            if (box->IsLoaded() && box->Shown().strID == 50102 &&
                player_.tap("UI_MsgBox/TweenParent/B_Right", &box->object())) {
                engine::log(engine::LogLevel::Info, "Main", "first-stage player: started with a member out of reach");
                phase_ = Phase::Stage;
            }
            return;
        }
        UI_ExploreSetting* screen = UI_ExploreSetting::Inst();
        if (started_) {
            // Either the reach question comes, or the start went out without one.
            if (GData::mIsNowStage || !UI_ExploreSetting::ExistAndVisible()) phase_ = Phase::Stage;
            player_.waitFor("the stage start to be answered");
            return;
        }
        if (player_.tap("UI_ExploreSetting/B_StartStage", &screen->object())) {
            engine::log(engine::LogLevel::Info, "Main", "first-stage player: start pressed");
            started_ = true;
        }
    }
    void stage() {
        // The finish screen's pages go on by taps on its touch area, about one a second as a reader would.
        if (UI_BattleFinish::ExistAndVisible()) {
            UI_BattleFinish* finish = UI_BattleFinish::Inst();
            if (!finish->IsLoaded()) {
                player_.waitFor("the finish screen");
                return;
            }
            if (++finishFrames_ % kFramesPerFinishTap != 0) return;
            const bool stageClear = finish->mFinishPageKind == 1;
            if (stageClear && !stageClearShot_) {
                stageClearShot_ = true;
                capture("stage_clear");
            } else if (!stageClear && !finishShot_) {
                finishShot_ = true;
                capture("finish");
            }
            player_.tap("UI_BattleFinish/Content/TouchArea/TouchObject", &finish->object());
            return;
        }
        if (UI_Battle::ExistAndVisible()) {
            if (!battleShot_ && UI_Battle::isLoadComplete && ++battleFrames_ > kFramesBeforeBattleShot) {
                battleShot_ = true;
                capture("battle");
            }
            // Every turn is a wait of its own, so a long battle on automatic play is not taken for a stuck one.
            player_.waitFor(fmt::format("the battle to end (turn {})", BattleSys::turnNum()));
            return;
        }
        if (GData::mIsNowStage || UI_ExploreSetting::ExistAndVisible() || !homeUp()) {
            player_.waitFor("the stage to be played through to the home page");
            return;
        }
        capture("home");
        g_playedFirstStage = true;
        engine::log(engine::LogLevel::Info, "Main", "first-stage player: home again: quitting");
        engine::ctx().requestQuit();
    }

    engine::widgets::UiPlayer player_{engine::inputQueue(), kTimeoutSeconds};
    Phase phase_ = Phase::Home;
    int settle_ = 0;
    bool started_ = false;
    bool battleShot_ = false;
    bool finishShot_ = false;
    bool stageClearShot_ = false;
    int battleFrames_ = 0;
    int finishFrames_ = 0;
    static constexpr int kFramesBeforeBattleShot = 90;
    static constexpr int kFramesPerFinishTap = 45;
};

// For scripted runs of debug builds: answers the pre-start's data-server chooser with the list's first entry,
// pressing its button as a person would.
class ChooseFirstDataServer : public engine::Component {
    ENGINE_COMPONENT(ChooseFirstDataServer, engine::Component)
public:
    void update() override {
        player_.onFrame();
        if (player_.busy() || !UI_MsgBox::ExistAndVisible()) return;
        UI_MsgBox* box = UI_MsgBox::Inst();
        if (!box->IsLoaded() || !box->Shown().msgStr.starts_with(u"選擇DataServer")) return;
        const char* button =
            box->Shown().buttonCount == 1 ? "UI_MsgBox/TweenParent/B_Right" : "UI_MsgBox/TweenParent/B_Left";
        if (player_.tap(button, &box->object()))
            engine::log(engine::LogLevel::Info, "Main", "data-server chooser: first entry");
    }

private:
    engine::widgets::UiPlayer player_{engine::inputQueue()};
};

}  // namespace client

namespace {

struct Options {
    int frames = 0;
    std::optional<std::string> persistent;
    std::optional<std::string> temporary;
    std::optional<std::string> data;
    std::string projectSettings = "content/engine.json";
    std::string config;
    std::string dataServerList;
    bool exitOnLogin = false;
    bool exitOnHome = false;
    bool guest = false;
    bool playFirstStage = false;
    std::string captures;
    bool chooseFirstDataServer = false;
    bool headless = false;
    bool window = false;
    bool mute = false;
    bool showDamage = false;
    std::string screenshot;
    engine::render::WindowRequest windowRequest;
};

void printHelp(std::FILE* out) {
    std::fputs(
        "usage: client [options]\n"
        "  --frames N                  stop after N frames (default: run until interrupted)\n"
        "  --persistent DIR            folder of saves, settings and downloads (default:\n"
        "                              $XDG_DATA_HOME/card-client)\n"
        "  --temporary DIR             folder of the temporary cache (default: $TMPDIR/card-client)\n"
        "  --data DIR                  folder of the shipped data (default: content)\n"
        "  --project FILE              engine project settings (default: content/engine.json)\n"
        "  --config FILE               the client's configuration (default: client.json in the data folder,\n"
        "                              when it is there)\n"
        "  --data-server-list URL      address of the data-server list, an http(s) address ending in \"/\"\n"
        "                              (default: the one in the shipped DataServerIP.txt)\n"
        "  --exit-on-login             quit as soon as the login screen has opened; the exit code is 3 when\n"
        "                              the client stopped before reaching it\n"
        "  --exit-on-home              log in as a new guest (as --guest) and quit as soon as the home page\n"
        "                              frame is up; the exit code is 3 when the client stopped before it\n"
        "  --guest                     play a new player's way in by itself, through the pointer and the\n"
        "                              keyboard: tap the title, read the rules, log in as a guest and type\n"
        "                              the character's name; the exit code is 3 when a widget it needs does\n"
        "                              not become pressable\n"
        "  --play-first-stage          log in as a new guest (as --guest), play story stage 1 on automatic\n"
        "                              battle from its team setting and quit once the home page is up again;\n"
        "                              the exit code is 3 when it stopped before\n"
        "  --captures DIR              with --play-first-stage: write team_setting, battle, finish, stage_clear\n"
        "                              and home PNGs\n"
        "  --choose-first-data-server  debug builds: answer the data-server chooser with the list's first\n"
        "                              entry\n"
        "  --window                    show the frames in a window (the default when a display is there)\n"
        "  --headless                  open no window\n"
        "  --window-scale F            the window at F times the 720x1280 canvas (default: as tall as about\n"
        "                              85% of the display's usable height)\n"
        "  --window-size WxH           the window at W by H pixels; the canvas is letterboxed in it\n"
        "  --screenshot FILE           write the frame shown when the run ends as a PNG\n"
        "  --show-damage               tint what each frame draws again (the rest is kept from the frame\n"
        "                              before), in the window and the screenshot\n"
        "  --mute                      no sound (with a window, sound plays through the default audio device)\n"
        "  --help                      this text\n"
        "Ctrl-C or closing the window ends the client cleanly; losing the display ends it with exit code 5.\n",
        out);
}

}  // namespace

namespace client {

// The configuration's "http": {"trust_file": PATH} names the certificates HTTPS peers are checked against (a local
// run's own billing server); without it the system's store is used. A named file that is missing stops the run.
bool applyTrustFile(const std::string& configPath, engine::net::HttpTransport& http) {
    if (configPath.empty()) return true;
    const std::optional<std::string> text = engine::io::readText(configPath);
    const auto json = text ? engine::codec::parseJson(*text) : std::nullopt;
    if (!json || !json->is_object()) return true;  // the key loader has already said what is wrong with it
    const auto section = json->find("http");
    if (section == json->end() || !section->is_object()) return true;
    const auto file = section->find("trust_file");
    if (file == section->end()) return true;
    if (!file->is_string() || !engine::io::exists(file->get<std::string>())) {
        engine::log(engine::LogLevel::Error, "Main", "http.trust_file is not a readable file");
        return false;
    }
    auto* curl = dynamic_cast<engine::net::CurlTransport*>(&http);
    if (curl != nullptr) curl->setTrustFile(file->get<std::string>());
    engine::logf(engine::LogLevel::Info, "Main", "HTTPS peers checked against {}", file->get<std::string>());
    return true;
}

}  // namespace client

namespace {

bool isHttpAddress(std::string_view url) {
    return (url.starts_with("http://") || url.starts_with("https://")) && url.find_first_of(" \t\r\n") == url.npos;
}

bool parseFrames(const char* text, int& frames) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 0 || value > 1'000'000'000) return false;
    frames = static_cast<int>(value);
    return true;
}

bool parseArgs(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--help" || arg == "-h") {
            printHelp(stdout);
            std::exit(0);
        } else if (arg == "--mute") {
            options.mute = true;
        } else if (arg == "--show-damage") {
            options.showDamage = true;
        } else if (arg == "--exit-on-login") {
            options.exitOnLogin = true;
        } else if (arg == "--exit-on-home") {
            options.exitOnHome = true;
            options.guest = true;
        } else if (arg == "--play-first-stage") {
            options.playFirstStage = true;
            options.guest = true;
        } else if (arg == "--guest") {
            options.guest = true;
        } else if (arg == "--choose-first-data-server") {
            options.chooseFirstDataServer = true;
        } else if (arg == "--headless" || arg == "--window") {
            if ((arg == "--headless" && options.window) || (arg == "--window" && options.headless)) {
                std::fprintf(stderr, "client: --headless and --window exclude each other\n");
                return false;
            }
            (arg == "--headless" ? options.headless : options.window) = true;
        } else if (arg == "--frames" || arg == "--persistent" || arg == "--temporary" || arg == "--data" ||
                   arg == "--project" || arg == "--config" || arg == "--data-server-list" || arg == "--screenshot" ||
                   arg == "--window-scale" || arg == "--window-size" || arg == "--captures") {
            const char* v = value();
            if (!v) {
                std::fprintf(stderr, "client: %s needs a value\n", argv[i]);
                return false;
            }
            if (arg == "--frames" && !parseFrames(v, options.frames)) {
                std::fprintf(stderr, "client: --frames takes a count, not %s\n", v);
                return false;
            }
            if (arg == "--data-server-list" && !isHttpAddress(v)) {
                std::fprintf(stderr, "client: --data-server-list takes an http(s) address, not %s\n", v);
                return false;
            }
            if (arg == "--window-scale") {
                const std::optional<float> scale = engine::render::parseWindowScale(v);
                if (!scale) {
                    std::fprintf(stderr, "client: --window-scale takes a factor above 0 and up to 8, not %s\n", v);
                    return false;
                }
                options.windowRequest.scale = *scale;
            }
            if (arg == "--window-size") {
                const std::optional<engine::render::WindowSize> size = engine::render::parseWindowSize(v);
                if (!size) {
                    std::fprintf(stderr, "client: --window-size takes WIDTHxHEIGHT in pixels, not %s\n", v);
                    return false;
                }
                options.windowRequest.size = *size;
            }
            if (arg == "--persistent") options.persistent = v;
            if (arg == "--temporary") options.temporary = v;
            if (arg == "--data") options.data = v;
            if (arg == "--project") options.projectSettings = v;
            if (arg == "--config") options.config = v;
            if (arg == "--data-server-list") options.dataServerList = v;
            if (arg == "--screenshot") options.screenshot = v;
            if (arg == "--captures") options.captures = v;
        } else {
            std::fprintf(stderr, "client: unknown option %s\n", argv[i]);
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseArgs(argc, argv, options)) {
        printHelp(stderr);
        return 2;
    }
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);

    engine::EngineConfig config;
    config.projectSettingsFile = options.projectSettings;
    if (options.persistent || options.temporary || options.data) {
        engine::io::Paths defaults = engine::io::defaultPaths();
        config.paths =
            engine::io::Paths(options.persistent.value_or(defaults.persistent()),
                              options.temporary.value_or(defaults.temporary()), options.data.value_or(defaults.data()));
    }
    if (!options.dataServerList.empty()) RMSGlobal::DATA_SERVER_LIST_OVERRIDE = options.dataServerList;

    // A window when asked for, or when a display is there and no headless run was asked for; a capture in memory
    // when only the last frame is wanted.
    std::shared_ptr<engine::render::Backend> backend;
    if (options.window || (!options.headless && engine::render::SdlWindow::displayAvailable())) {
        std::string error;
        backend = engine::render::SdlWindow::open("Card Client", config.screenWidth, config.screenHeight, &error,
                                                  options.windowRequest);
        if (!backend) {
            if (options.window) {
                std::fprintf(stderr, "client: cannot open a window: %s\n", error.c_str());
                return 2;
            }
            std::fprintf(stderr, "client: no window (%s); running headless\n", error.c_str());
        }
    }
    if (!backend && (!options.screenshot.empty() || !options.captures.empty()))
        backend = std::make_shared<engine::render::CaptureBackend>();
    if (auto* capture = dynamic_cast<engine::render::CaptureBackend*>(backend.get()))
        capture->setShowDamage(options.showDamage);
    config.renderBackend = backend;

    int frames = 0;
    bool shotWritten = true;
    {
        const bool windowed = std::dynamic_pointer_cast<engine::render::SdlWindow>(config.renderBackend) != nullptr;
        engine::Engine engine(std::move(config));
        // Sound goes with the window: a headless run stays silent. A machine without an audio device runs on
        // without sound.
        engine::audio::system().setMuted(options.mute);
        if (windowed && !options.mute) {
            std::string soundError;
            if (auto sound = engine::render::SdlAudio::open(&soundError)) {
                engine::audio::system().setBackend(std::move(sound));
            } else {
                engine::logf(engine::LogLevel::Warning, "Main", "no sound: {}", soundError);
            }
        }
        // Before anything that scrambles, signs or decrypts; a file named on purpose that cannot be read stops the
        // run rather than talking to servers with the wrong keys.
        if (!Secrets::LoadConfigFile(options.config, engine::io::paths().data()) && !options.config.empty()) {
            std::fprintf(stderr, "client: the configuration %s cannot be used\n", options.config.c_str());
            return 2;
        }
        if (!client::applyTrustFile(Secrets::ConfigFilePath(options.config, engine::io::paths().data()),
                                    engine.http())) {
            std::fprintf(stderr, "client: the trust file of %s cannot be used\n", options.config.c_str());
            return 2;
        }
        auto* root = engine::scene::createObject("Main");
        root->addComponent<client::QuitOnSignal>();
        if (options.exitOnLogin) root->addComponent<client::QuitOnLogin>();
        if (options.exitOnHome) root->addComponent<client::QuitOnHome>();
        if (options.guest) root->addComponent<client::GuestPlayer>();
        if (options.playFirstStage) {
            client::FirstStagePlayer::mCapturesDir = options.captures;
            if (!options.captures.empty()) engine::io::createDirectories(options.captures);
            root->addComponent<client::FirstStagePlayer>();
        }
        if (options.chooseFirstDataServer) root->addComponent<client::ChooseFirstDataServer>();
        root->addComponent<Main>();
        engine::log(engine::LogLevel::Info, "Main", "engine started");
        frames = engine.runRealtime(options.frames);
        engine::logf(engine::LogLevel::Info, "Main", "stopped after {} frames", frames);
        if (!options.screenshot.empty()) {
            const engine::render::Image* shot = engine.renderBackend().lastFrame();
            shotWritten = shot && engine::render::writePng(*shot, options.screenshot);
            if (shotWritten)
                engine::logf(engine::LogLevel::Info, "Main", "screenshot written to {}", options.screenshot);
        }
    }
    backend.reset();
    if (!shotWritten) {
        std::fprintf(stderr, "client: no screenshot written to %s\n", options.screenshot.c_str());
        return 4;
    }
    if (g_stoppedBefore) {
        std::fprintf(stderr, "client: stopped after %d frames: the guest player could not go on (see the log)\n",
                     frames);
        return 3;
    }
    if (options.exitOnLogin && !g_reachedLogin) {
        std::fprintf(stderr, "client: stopped after %d frames without reaching the login screen\n", frames);
        return 3;
    }
    if (options.playFirstStage && !g_playedFirstStage) {
        std::fprintf(stderr, "client: stopped after %d frames before the first stage was played home\n", frames);
        return 3;
    }
    if (options.exitOnHome && !g_reachedHome) {
        std::fprintf(stderr, "client: stopped after %d frames without reaching the home page\n", frames);
        return 3;
    }
    return 0;
}
