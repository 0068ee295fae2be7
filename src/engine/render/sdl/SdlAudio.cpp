/*
 * Keeps SDL's audio queue topped up with mixed float samples: open() acquires the audio subsystem
 * and a device, each update() measures what is still queued and mixes only the shortfall, and the
 * destructor gives both back.
 */
#include "engine/render/sdl/SdlAudio.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace engine::render {

namespace {
// How far ahead of the device the mix runs: enough to cover a slow frame, little enough to follow a stop at once.
constexpr double kAheadSeconds = 0.1;
}  // namespace

std::shared_ptr<SdlAudio> SdlAudio::open(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = nullptr;  // queued from the main thread
    SDL_AudioSpec have{};
    // Only the frequency may differ from the request, so the samples stay stereo floats and the
    // queue can be counted in floats; the real rate has to be read from `have`.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        if (error) *error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::shared_ptr<SdlAudio> out(new SdlAudio());
    out->device_ = device;
    out->rate_ = have.freq;
    out->channels_ = have.channels;
    // SDL opens a device paused, so queued sound would not play without this.
    SDL_PauseAudioDevice(device, 0);
    return out;
}

SdlAudio::~SdlAudio() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

std::size_t SdlAudio::queuedFrames() const {
    return SDL_GetQueuedAudioSize(device_) / (sizeof(float) * static_cast<std::size_t>(channels_));
}

void SdlAudio::update(audio::AudioSystem& system) {
    const std::size_t queued = queuedFrames();
    const auto ahead = static_cast<std::size_t>(kAheadSeconds * rate_);
    // At 44100 Hz the target is 4410 frames; with 3000 still queued, 1410 are mixed, which is 2820
    // floats in stereo.
    if (queued >= ahead) return;
    const std::size_t frames = ahead - queued;
    buffer_.resize(frames * static_cast<std::size_t>(channels_));
    system.mix(buffer_, channels_, rate_);
    SDL_QueueAudio(device_, buffer_.data(), static_cast<std::uint32_t>(buffer_.size() * sizeof(float)));
}

}  // namespace engine::render
