#pragma once

#include "engine/testkit/TestEngine.h"
#include "support/app/SampleContent.h"
#include "support/res/ResourcePeer.h"
#include "ui/frame/UI_MsgBox.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class Main;
namespace peers {
class GatedSocketFactory;
class ServerPeer;
}  // namespace peers
namespace engine::net {
class CurlTransport;
}

namespace support::app {

// A client start-up against the sample content: the resource peer on loopback serving the sample server tree, a
// TestEngine whose HTTP is the real transport and whose data folder holds the shipped files, and the scene object
// "Main" with its component. Tests step it frame by frame; the game-server peer is not needed before login.
//
// The store and the server endpoints are reset when the rig is made and put back when it goes, so rigs can follow
// each other in one test program.
class StartupRig {
public:
    // The peer answers in real time, so the wall timeout is what bounds a run; the frame cap only stops a loop.
    // The bound only catches a hung road: the sanitizer build runs the long roads five times slower than release.
    static constexpr int kMaxFrames = 50000000;
    static constexpr std::chrono::milliseconds kWallTimeout{180000};

    // A render backend, when given, draws the frames (a capture backend to look at the screens) with the client's font.
    // With systemSockets the connections go to real loopback peers instead of the fake network.
    explicit StartupRig(const SampleOptions& options = {}, std::shared_ptr<engine::render::Backend> backend = nullptr,
                        bool systemSockets = false);
    // The start-up of a road played against the two game servers on loopback: the options' hosts name them, the
    // connections are real sockets, and the engine settles once both servers have answered what they were sent.
    StartupRig(peers::ServerPeer& game, peers::ServerPeer& second,
               std::shared_ptr<engine::render::Backend> backend = nullptr, SampleOptions options = {});
    ~StartupRig();
    StartupRig(const StartupRig&) = delete;
    StartupRig& operator=(const StartupRig&) = delete;

    engine::testkit::TestEngine& Engine() { return *engine_; }
    peers::ResourcePeer& Peer() { return peer_; }
    const SampleContent& Content() const { return content_; }

    // Adds the scene object "Main" with its component (once); the engine runs its start in the next frame.
    Main& AddMain();
    // Steps until pred holds (checked before each frame); fails the test after maxFrames frames or the wall
    // timeout. In debug builds it answers the data-server chooser with "Release" whenever it asks.
    bool StepUntil(const std::function<bool()>& pred, int maxFrames = kMaxFrames);
    // From now on each frame first waits until the two game servers have answered what they were sent and every
    // download from the resource peer has arrived (but those it holds on purpose), so that the road takes the same
    // frames however fast the frames or however busy the machine. The transfers and the game servers' sockets then
    // move between frames only: an answer that came while a frame ran is read in the next, as every other answer.
    void SettleWith(const peers::ServerPeer& game, const peers::ServerPeer& second);
    // AddMain, then frames until the login screen is shown.
    bool StartToLogin();

    // ---- what the screens show ----
    static bool LoginShown();
    // The message box is shown with that common text id.
    static bool BoxShows(std::int32_t strID);
    // The message box is shown with this text (boxes opened by text, such as the maintenance message).
    static bool BoxShowsText(const std::u16string& text);
    // A click on that button of the box shown; false when no box is shown.
    static bool PressBox(UI_MsgBox::EButton button = UI_MsgBox::EButton::Ok);
    // The debug data-server chooser is up.
    static bool ChooserShown();
    // Presses the chooser's button of that server name; false when it is not up or has no such button.
    static bool PickDataServer(const std::u16string& name);

private:
    peers::ResourcePeer peer_;
    SampleContent content_;
    std::unique_ptr<engine::testkit::TestEngine> engine_;
    engine::net::CurlTransport* curl_ = nullptr;
    std::shared_ptr<peers::GatedSocketFactory> sockets_;  // with the system's sockets
    Main* main_ = nullptr;
    std::string savedGameServerIp_;
    std::string savedLurServerIp_;
    std::string savedMaintainUrl_;
};

}  // namespace support::app
