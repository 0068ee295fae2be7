/*
 * Decodes an Ogg Vorbis stream held in memory. Opening copies the bytes and gives libvorbisfile
 * callbacks that read, seek and tell within that copy through one shared cursor. Reading then
 * pulls planar float samples from the library and interleaves them into the caller's buffer. A
 * successful open must come first, because the channel count it stores sets the layout of the
 * output. End of data, a decoding error or a format change sets a lasting flag, after which reads
 * return 0 frames.
 */
#include "engine/audio/VorbisDecoder.h"

#include "engine/core/Log.h"

// The header's own stdio callbacks would be unused statics in every unit that includes it.
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>

namespace engine::audio {

namespace {

class VorbisStream final : public StreamDecoder {
public:
    VorbisStream() = default;
    // The library keeps `this` as the data source for its callbacks and file_ holds memory it
    // allocated, so a copy would read through the wrong object and free the same state twice.
    VorbisStream(const VorbisStream&) = delete;
    VorbisStream& operator=(const VorbisStream&) = delete;
    ~VorbisStream() override {
        if (open_) ov_clear(&file_);
    }

    // The decoder reads its own copy of the bytes, so the clip may go meanwhile.
    bool open(codec::ByteView bytes) {
        bytes_.assign(bytes.begin(), bytes.end());
        // The third callback, close, is null: the bytes belong to bytes_, so the library has
        // nothing to release.
        const ov_callbacks callbacks{&readBytes, &seekBytes, nullptr, &tellBytes};
        // A failed open frees what it took itself.
        if (ov_open_callbacks(this, &file_, nullptr, 0, callbacks) != 0) return false;
        // Set before the format check, so that a stream refused below is still cleared by the
        // destructor.
        open_ = true;
        const vorbis_info* info = ov_info(&file_, -1);
        if (!info || info->channels <= 0 || info->rate <= 0 || info->rate > INT_MAX) return false;
        channels_ = info->channels;
        rate_ = static_cast<int>(info->rate);
        return true;
    }

    int channels() const override { return channels_; }
    int frequency() const override { return rate_; }

    std::size_t read(float* out, std::size_t frames) override {
        const auto channels = static_cast<std::size_t>(channels_);
        std::size_t written = 0;
        while (written < frames && !ended_) {
            float** pcm = nullptr;
            int link = 0;
            // The cap keeps the count within int. The library may also hand back fewer frames than
            // asked for, hence the loop.
            const int want = static_cast<int>(std::min<std::size_t>(frames - written, 4096));
            const long got = ov_read_float(&file_, &pcm, want, &link);
            // A hole is a gap in the pages (a lost or damaged page); the stream goes on after it.
            if (got == OV_HOLE) continue;
            if (got <= 0) {
                if (got < 0) logf(LogLevel::Warning, "Audio", "Ogg Vorbis stream damaged (error {})", got);
                ended_ = true;
                break;
            }
            // The new link's format is checked before its frames are copied; on a mismatch they
            // are dropped and only the frames written so far are returned.
            if (link != link_) {
                link_ = link;
                const vorbis_info* info = ov_info(&file_, link);
                if (!info || info->channels != channels_ || info->rate != rate_) {
                    logf(LogLevel::Warning, "Audio", "Ogg Vorbis stream changes its format at link {}; it ends there",
                         link);
                    ended_ = true;
                    break;
                }
            }
            const auto n = static_cast<std::size_t>(got);
            // pcm holds one array per channel, out holds whole frames: in stereo, channel 1 of
            // frame 5 lands at out[5 * 2 + 1], index 11.
            for (std::size_t i = 0; i < n; ++i)
                for (std::size_t c = 0; c < channels; ++c) out[(written + i) * channels + c] = pcm[c][i];
            written += n;
        }
        return written;
    }

private:
    static std::size_t readBytes(void* to, std::size_t size, std::size_t count, void* source) {
        auto& s = *static_cast<VorbisStream*>(source);
        if (size == 0) return 0;
        // Follows fread: only whole items count. With 10 bytes left and items of 4, at most 2
        // items are copied and the cursor moves by 8.
        const std::size_t n = std::min(count, (s.bytes_.size() - s.at_) / size);
        if (n > 0) std::memcpy(to, s.bytes_.data() + s.at_, n * size);
        s.at_ += n * size;
        return n;
    }

    static int seekBytes(void* source, ogg_int64_t offset, int whence) {
        auto& s = *static_cast<VorbisStream*>(source);
        const auto size = static_cast<ogg_int64_t>(s.bytes_.size());
        ogg_int64_t base = 0;
        if (whence == SEEK_CUR)
            base = static_cast<ogg_int64_t>(s.at_);
        else if (whence == SEEK_END)
            base = size;
        else if (whence != SEEK_SET)
            return -1;
        // Compares against both ends before adding, so a huge offset cannot overflow. From
        // position 100 of 1000, SEEK_CUR accepts -100 to 900; landing exactly on the end is
        // allowed.
        if (offset < -base || offset > size - base) return -1;
        s.at_ = static_cast<std::size_t>(base + offset);
        return 0;
    }

    static long tellBytes(void* source) { return static_cast<long>(static_cast<VorbisStream*>(source)->at_); }

    std::vector<unsigned char> bytes_;
    std::size_t at_ = 0;
    OggVorbis_File file_{};
    bool open_ = false;
    int rate_ = 0;
    int channels_ = 0;
    int link_ = 0;
    bool ended_ = false;
};

}  // namespace

std::unique_ptr<StreamDecoder> openVorbisDecoder(codec::ByteView bytes) { return openDecoder<VorbisStream>(bytes); }

}  // namespace engine::audio
