#pragma once

#include "engine/assets/AssetRef.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Texture2D.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::video {

struct VideoEvent {
    enum class Kind : std::uint8_t { Ready, End, Error };
    Kind kind = Kind::Ready;
    int code = 0;
    int extra = 0;
};

// One video opened by a backend. The player polls it once per routine phase, from the frame after it was
// opened, and delivers the events it reports.
class VideoStream {
public:
    virtual ~VideoStream() = default;

    // Appends the events that became due since the last poll, in the order they happened.
    virtual void poll(std::vector<VideoEvent>& out) = 0;
    virtual void play() = 0;
    virtual void stop() = 0;
    virtual void setVolume(float volume) = 0;
    // What a decoding stream shows (from Ready on, renewed as it plays) and the sound that plays with it; null
    // when the stream decodes nothing.
    virtual std::shared_ptr<render::Texture2D> picture() const { return nullptr; }
    virtual AssetRef<audio::AudioClip> sound() const { return {}; }
};

// Opens videos for the players: decoding and drawing in a real backend, a script in the headless one.
class VideoBackend {
public:
    virtual ~VideoBackend() = default;

    // `source` is an http(s) address, or a path relative to the data folder.
    virtual std::unique_ptr<VideoStream> open(const std::string& source) = 0;
};

// The engine's own backend:
// - a local file gives Ready when it exists and Error (1, 0) when it does not (or when its path leaves the data
//   folder); an http(s) address gives Ready once its fetch completes with a 2xx status and Error (2, status)
//   otherwise (status 0 when no response arrived);
// - an Ogg Theora file (told by its bytes, whatever its name) is decoded: its picture, the size of the video, is
//   renewed frame by frame on the real time since play, its Vorbis sound plays with it, and End comes after its
//   last frame; a damaged or cut-short one gives Error (3, 0) instead of Ready, and a picture packet that does not
//   decode gives Error (3, frame) while it plays;
// - any other file decodes nothing: End comes once the real time since play reaches the duration of the sidecar
//   `<file>.json` ({"duration": seconds}, local files only), or at the first poll after play without one.
class HeadlessVideoBackend final : public VideoBackend {
public:
    std::unique_ptr<VideoStream> open(const std::string& source) override;
};

// The running engine's backend: the headless one from the engine's start, replaceable (a window backend, a test's
// own) with setBackend; dropped with the engine.
void startBackend();
void stopBackend();
void setBackend(std::shared_ptr<VideoBackend> backend);
VideoBackend& backend();

}  // namespace engine::video
