/*
 * Decodes MPEG audio with libmpg123 behind the StreamDecoder interface. open() feeds in the whole
 * stream, limits the output to 32-bit floats and reads far enough to learn the rate and channel
 * count. read() then decodes one MPEG frame at a time into pending_ and hands it out in whatever
 * amounts the mixer asks for. open() must succeed before read() is called, since read() divides by
 * a frame size taken from the channel count.
 */
#include "engine/audio/Mpg123Decoder.h"

#include "engine/core/Log.h"

#include <mpg123.h>

#include <cstring>

namespace engine::audio {

namespace {

class Mpg123Stream final : public StreamDecoder {
public:
    ~Mpg123Stream() override {
        // Also cleans up after a failed open(): its early returns leave the handle set, and
        // openDecoder() then destroys the object.
        if (handle_) mpg123_delete(handle_);
    }

    // The whole stream is handed over at once: the library keeps its own copy, so the clip may go meanwhile.
    bool open(codec::ByteView bytes) {
        int error = MPG123_OK;
        handle_ = mpg123_new(nullptr, &error);
        if (!handle_) return false;
        mpg123_param(handle_, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
        // Clears the library's default formats so that the loop can allow float output alone, at
        // every rate it supports. read() depends on this, as it copies the decoded bytes straight
        // into floats.
        mpg123_format_none(handle_);
        const long* rates = nullptr;
        std::size_t count = 0;
        mpg123_rates(&rates, &count);
        for (std::size_t i = 0; i < count; ++i) {
            mpg123_format(handle_, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
        }
        if (mpg123_open_feed(handle_) != MPG123_OK) return false;
        if (mpg123_feed(handle_, bytes.data(), bytes.size()) != MPG123_OK) return false;
        long rate = 0;
        int channels = 0;
        int encoding = 0;
        // Reading the first frame's header settles the format; NEED_MORE here means no frame was found at all.
        off_t frame = 0;
        unsigned char* audio = nullptr;
        std::size_t got = 0;
        // Normally reports a new format and delivers no audio yet.
        const int first = mpg123_decode_frame(handle_, &frame, &audio, &got);
        if (first != MPG123_NEW_FORMAT && first != MPG123_OK) return false;
        if (mpg123_getformat(handle_, &rate, &channels, &encoding) != MPG123_OK || rate <= 0 || channels <= 0 ||
            encoding != MPG123_ENC_FLOAT_32) {
            return false;
        }
        rate_ = static_cast<int>(rate);
        channels_ = channels;
        // If the first call did deliver audio, it has to be kept here, or the stream would lose
        // its opening frame.
        if (first == MPG123_OK && audio && got > 0) pending_.assign(audio, audio + got);
        return true;
    }

    int channels() const override { return channels_; }
    int frequency() const override { return rate_; }

    // Returns fewer frames than asked just when the stream has ended; once that is used up,
    // further calls return 0.
    std::size_t read(float* out, std::size_t frames) override {
        const std::size_t frameBytes = sizeof(float) * static_cast<std::size_t>(channels_);
        std::size_t written = 0;
        while (written < frames) {
            if (pendingAt_ >= pending_.size()) {
                pending_.clear();
                pendingAt_ = 0;
                if (ended_) break;
                off_t frame = 0;
                unsigned char* audio = nullptr;
                std::size_t got = 0;
                const int r = mpg123_decode_frame(handle_, &frame, &audio, &got);
                if (r == MPG123_OK || r == MPG123_NEW_FORMAT) {
                    // Copied because the buffer belongs to the library and is reused by the next
                    // decode call.
                    if (audio && got > 0) pending_.assign(audio, audio + got);
                    continue;
                }
                // The end of the fed bytes is the end of the stream; a damaged frame ends it as well.
                if (r != MPG123_NEED_MORE && r != MPG123_DONE) {
                    logf(LogLevel::Warning, "Audio", "MPEG stream damaged: {}", mpg123_plain_strerror(r));
                }
                // Remembered so that later calls do not decode again. Frames already written in
                // this call are still returned.
                ended_ = true;
                break;
            }
            const std::size_t available = (pending_.size() - pendingAt_) / frameBytes;
            const std::size_t take = std::min(available, frames - written);
            // Fewer bytes are left than one frame needs, for example 4 where stereo takes 8. They
            // are dropped, as the loop would otherwise never advance.
            if (take == 0) {
                pendingAt_ = pending_.size();
                continue;
            }
            std::memcpy(out + written * static_cast<std::size_t>(channels_), pending_.data() + pendingAt_,
                        take * frameBytes);
            // Counted in bytes. From a stereo piece of 1152 frames (9216 bytes), a read of 1000
            // frames leaves this at 8000 and 152 frames for the next call.
            pendingAt_ += take * frameBytes;
            written += take;
        }
        return written;
    }

private:
    mpg123_handle* handle_ = nullptr;
    int rate_ = 0;
    int channels_ = 0;
    std::vector<unsigned char> pending_;
    std::size_t pendingAt_ = 0;
    bool ended_ = false;
};

}  // namespace

std::unique_ptr<StreamDecoder> openMpegDecoder(codec::ByteView bytes) { return openDecoder<Mpg123Stream>(bytes); }

}  // namespace engine::audio
