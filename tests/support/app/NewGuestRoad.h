#pragma once

#include "support/app/StartupRig.h"

#include <memory>
#include <string_view>

namespace engine::render {
class CaptureBackend;
}
namespace peers {
class ServerPeer;
}

namespace support::app {

// A client from start-up to the home page frame, logged in on the two peers as a new guest named `name`, the way a
// person goes: the developer's account page in debug builds, the user rules in release builds, then the naming.
// Past the tutorial the home then shows the day's bulletin, which is closed as a person closes it. Every step that
// does not come is a test failure; the rig is returned either way.
std::unique_ptr<StartupRig> LogInNewGuestByTheScreens(peers::ServerPeer& game, peers::ServerPeer& second,
                                                      std::shared_ptr<engine::render::CaptureBackend> capture,
                                                      std::u16string_view name);

// From the login's title to the guest's login confirmed, on a rig that shows the title.
void LogInGuestByTheScreens(StartupRig& rig);

// The same road as far as the naming: the character's name typed and confirmed, nothing stepped after it.
std::unique_ptr<StartupRig> NameNewGuestByTheScreens(peers::ServerPeer& game, peers::ServerPeer& second,
                                                     std::shared_ptr<engine::render::CaptureBackend> capture,
                                                     std::u16string_view name);

// The day's bulletin that comes over the home of a player past the tutorial, closed with its close button; nothing
// when none is due.
void CloseTheDaysBulletin(StartupRig& rig);

// A story on screen, loaded and not already ending, is skipped with its skip button as a person would; nothing
// otherwise. For a StepUntil condition, once a frame.
void SkipTheStoryOnScreen(StartupRig& rig);

// The home page stands with its frame's bars, their entry animations done.
bool HomeFrameUp();

}  // namespace support::app
