/*
 * Runs a client start-up against loopback servers and lets a test steer it from the first frame to
 * the login screen. Construction starts the resource peer, builds the engine on a real HTTP
 * transport, clears static state left by earlier tests and writes the shipped files; a test then
 * adds the main component and steps frames. Stepping goes through one helper that also answers the
 * debug server chooser. The screen queries are static and read the message box as it stands, so
 * they need no rig. The destructor puts the server endpoints back.
 */
#include "support/app/StartupRig.h"

#include "battle/BattleSys.h"
#include "ui/home/UI_Home.h"

#include "app/GDefine.h"
#include "data/GData.h"
#include "engine/net/Http.h"
#include "engine/render/Raster.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "start/Main.h"
#include "support/net/GatedSockets.h"
#include "support/net/PeerSettle.h"
#include "support/net/ServerPeer.h"
#include "ui/system/UI_Downloading.h"
#include "ui/system/UI_Login.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <utility>

namespace support::app {

namespace {

// ChooserShown compares this with the start of the box's message, so it has to match the client's
// text exactly.
const std::u16string kChooserText = u"選擇DataServer";

// Overwrites both hosts with host:port, so hosts the caller set are lost. The ports are read here,
// once, so both peers must already have theirs.
SampleOptions OnPeers(SampleOptions options, const peers::ServerPeer& game, const peers::ServerPeer& second) {
    options.gameServerHost = fmt::format("{}:{}", peers::ServerPeer::kHost, game.port());
    options.secondServerHost = fmt::format("{}:{}", peers::ServerPeer::kHost, second.port());
    return options;
}

}  // namespace

StartupRig::StartupRig(const SampleOptions& options, std::shared_ptr<engine::render::Backend> backend,
                       bool systemSockets)
    : content_(MakeSampleContent(options)),
      savedGameServerIp_(GDefine::GAME_SERVER_IP),
      savedLurServerIp_(GDefine::LUR_SERVER_IP),
      savedMaintainUrl_(GDefine::MAINTAIN_URL) {
    // A failure is recorded without leaving the constructor, so the test body still runs after it.
    if (!peer_.Start()) ADD_FAILURE() << "resource peer: no port";
    peer_.PutAll(content_.serverFiles);
    // A road looks at a few of the many frames it steps: only those are drawn.
    if (auto* capture = dynamic_cast<engine::render::CaptureBackend*>(backend.get())) capture->setDrawnWhenRead(true);
    auto curl = std::make_shared<engine::net::CurlTransport>(engine::net::CurlTransport::FrameCounter{});
    // Taken before the shared pointer is moved into the config below. It owns nothing, so it must
    // not be used once the engine is gone.
    curl_ = curl.get();
    if (systemSockets) sockets_ = std::make_shared<peers::GatedSocketFactory>();
    engine_ = std::make_unique<engine::testkit::TestEngine>([&backend, this, &curl](engine::EngineConfig& config) {
        if (backend) {
            config.renderBackend = backend;
            config.loadFont = true;
        }
        if (sockets_) config.sockets = sockets_;
        config.http = std::move(curl);
        config.workerPolicy = engine::WorkerPolicy::Inline;
    });
    GData::ResetStore();
    // A program starts with no battle under way, whatever an earlier test left loading.
    BattleSys::mBattleTaken = false;
    // A program starts with the home's remembered room unset; a room left remembered by an earlier test would open
    // the home there, without the main menu that brings the day's bulletin.
    UI_Home::ResetState();
    UI_Downloading::mLoadProgress = 0.0f;
    std::string error;
    // Needs the peer's address and the engine's data folder, so it comes after both exist, and
    // before a frame can read the files.
    if (!WriteShippedFiles(content_, peer_.BaseUrl(), engine_->dataDir(), error))
        ADD_FAILURE() << "shipped files: " << error;
}

StartupRig::StartupRig(peers::ServerPeer& game, peers::ServerPeer& second,
                       std::shared_ptr<engine::render::Backend> backend, SampleOptions options)
    : StartupRig(OnPeers(std::move(options), game, second), std::move(backend), true) {
    // The delegated constructor has finished here, so the engine, the transport and the sockets
    // that SettleWith uses are set.
    SettleWith(game, second);
}

void StartupRig::SettleWith(const peers::ServerPeer& game, const peers::ServerPeer& second) {
    curl_->setPerformOnPoll(false);
    // The callback is built on the addresses of both peers and on this rig, so they have to live
    // as long as the engine may call it.
    engine_->setSettle([servers = peers::ClientSettledWith({&game, &second}), this] {
        // Transfers read what has come in; the peer's held answers stay held.
        if (curl_->runningCount() > static_cast<std::size_t>(peer_.Stalled())) {
            // With one answer held and three transfers running, 3 > 1 moves the transfers once; if
            // two still run, 2 > 1 reports not settled, and at one the check goes on to the
            // servers.
            curl_->performNow();
            if (curl_->runningCount() > static_cast<std::size_t>(peer_.Stalled())) return false;
        }
        if (!servers()) return false;
        // Reached only when the downloads and both servers have settled.
        if (sockets_) sockets_->gate();
        return true;
    });
}

StartupRig::~StartupRig() {
    // The engine goes first, so nothing it runs can touch the store or the endpoints after they
    // are put back. The resource peer is a member and outlives this body.
    engine_.reset();
    GData::ResetStore();
    GDefine::GAME_SERVER_IP = savedGameServerIp_;
    GDefine::LUR_SERVER_IP = savedLurServerIp_;
    GDefine::MAINTAIN_URL = savedMaintainUrl_;
}

Main& StartupRig::AddMain() {
    if (!main_) main_ = engine::scene::createObject("Main")->addComponent<Main>();
    return *main_;
}

bool StartupRig::StepUntil(const std::function<bool()>& pred, int maxFrames) {
    return engine_->stepUntil(
        [&] {
            // Asked before the chooser is answered, so a test waiting for ChooserShown stops with
            // the box still open.
            if (pred()) return true;
            if (GDefine::_Debug && ChooserShown()) PickDataServer(u"Release");
            return false;
        },
        maxFrames, kWallTimeout);
}

bool StartupRig::StartToLogin() {
    AddMain();
    return StepUntil(&LoginShown);
}

bool StartupRig::LoginShown() { return UI_Login::ExistAndVisible(); }

// Visibility is tested before Inst here and in the other box queries, so they just report false
// when no box is up.
bool StartupRig::BoxShows(std::int32_t strID) {
    return UI_MsgBox::ExistAndVisible() && UI_MsgBox::Inst()->Shown().strID == strID;
}

bool StartupRig::BoxShowsText(const std::u16string& text) {
    return UI_MsgBox::ExistAndVisible() && UI_MsgBox::Inst()->Shown().msgStr == text;
}

bool StartupRig::PressBox(UI_MsgBox::EButton button) {
    return UI_MsgBox::ExistAndVisible() && UI_MsgBox::Inst()->PressButton(button);
}

bool StartupRig::ChooserShown() {
    return UI_MsgBox::ExistAndVisible() && UI_MsgBox::Inst()->Shown().msgStr.starts_with(kChooserText);
}

bool StartupRig::PickDataServer(const std::u16string& name) {
    if (!ChooserShown()) return false;
    const UI_MsgBox::TShown& shown = UI_MsgBox::Inst()->Shown();
    // With one button the server's name is in the message, not on the button: for Release the text
    // must end in a line break and "Release", and Ok is pressed.
    if (shown.buttonCount == 1) return shown.msgStr.ends_with(u"\n" + name) && PressBox(UI_MsgBox::EButton::Ok);
    if (shown.btnLStr == name) return PressBox(UI_MsgBox::EButton::Left);
    if (shown.btnRStr == name) return PressBox(UI_MsgBox::EButton::Right);
    // The third label counts only when the box has that button, so text in the field of a
    // two-button box cannot match.
    if (shown.buttonCount >= 3 && shown.btnTStr == name) return PressBox(UI_MsgBox::EButton::Third);
    return false;
}

}  // namespace support::app
