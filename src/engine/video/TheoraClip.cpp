/*
 * Takes an Ogg file apart with libogg, decodes its pictures with libtheora and converts them to
 * RGBA. Opening does all the container work: it checks the pages, copies out each stream's
 * packets, finds the Theora stream by trying its headers, and decodes the first usable Vorbis
 * stream whole. From then on only stored picture packets are needed, one for each step forward.
 * Conversion reads planes that belong to the decoder, so it shows the frame decoded last, and
 * going back means making a new decoder from the kept headers.
 */
#include "engine/video/TheoraClip.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/VorbisDecoder.h"

#include <ogg/ogg.h>
#include <theora/theoradec.h>

#include <algorithm>
#include <map>
#include <vector>

namespace engine::video {

namespace TheoraClip_cpp {

// One logical stream of the file: its pages as they stood, and its packets.
struct Stream {
    ogg_stream_state state{};
    // Raw page bytes, headers included, so that the sound decoder can be given them as a complete
    // Ogg file.
    codec::Bytes pages;
    std::vector<codec::Bytes> packets;
    // `granules` and `bos` run parallel to `packets`: the same index means the same packet.
    std::vector<std::int64_t> granules;
    std::vector<bool> bos;
};

// The packet only points into `bytes`, which must stay alive and unchanged while libtheora reads
// it.
ogg_packet packetOf(codec::Bytes& bytes, bool bos, std::int64_t granule, std::int64_t number) {
    ogg_packet p{};
    p.packet = bytes.data();
    p.bytes = static_cast<long>(bytes.size());
    p.b_o_s = bos ? 1 : 0;
    p.e_o_s = 0;
    p.granulepos = granule;
    p.packetno = number;
    return p;
}

std::uint8_t clampByte(int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); }

}  // namespace TheoraClip_cpp

struct TheoraClip::Decoder {
    th_info info{};
    th_dec_ctx* ctx = nullptr;
    // Plane pointers into memory owned by `ctx`; they are stale once it decodes again or is freed.
    th_ycbcr_buffer out{};
    // Headers, kept to make the decoder again on a rewind.
    th_setup_info* setup = nullptr;
    ~Decoder() {
        if (ctx) th_decode_free(ctx);
        if (setup) th_setup_free(setup);
        th_info_clear(&info);
    }
};

// Defined here because the unique_ptr needs the complete Decoder type to delete it.
TheoraClip::~TheoraClip() = default;

std::unique_ptr<TheoraClip> TheoraClip::open(codec::ByteView bytes, std::string& error) {
    if (bytes.size() < 4 || bytes[0] != 'O' || bytes[1] != 'g' || bytes[2] != 'g' || bytes[3] != 'S') {
        error = "not an Ogg file";
        return nullptr;
    }
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    char* buffer = ogg_sync_buffer(&sync, static_cast<long>(bytes.size()));
    std::copy(bytes.begin(), bytes.end(), buffer);
    ogg_sync_wrote(&sync, static_cast<long>(bytes.size()));
    std::map<int, TheoraClip_cpp::Stream> streams;
    std::vector<int> order;
    ogg_page page;
    // A skipped byte (a page whose check sum fails) or a page cut off at the end make the file damaged.
    std::size_t used = 0;
    bool damaged = false;
    // pageout gives 1 for a page, 0 when no complete page is left and a negative value when it had
    // to skip bytes.
    for (int r; (r = ogg_sync_pageout(&sync, &page)) != 0;) {
        if (r < 0) {
            damaged = true;
            continue;
        }
        // Only whole pages are counted. If a 10,000-byte file breaks off inside a page that began
        // at 9,400, `used` stops at 9,400 and the comparison below finds the cut.
        used += static_cast<std::size_t>(page.header_len + page.body_len);
        const int serial = ogg_page_serialno(&page);
        auto [it, fresh] = streams.try_emplace(serial);
        TheoraClip_cpp::Stream& s = it->second;
        if (fresh) {
            ogg_stream_init(&s.state, serial);
            order.push_back(serial);
        }
        // Page and packet pointers refer to libogg's own buffers, which later calls reuse, so both
        // are copied here.
        s.pages.insert(s.pages.end(), page.header, page.header + page.header_len);
        s.pages.insert(s.pages.end(), page.body, page.body + page.body_len);
        if (ogg_stream_pagein(&s.state, &page) != 0) continue;
        ogg_packet p;
        // A hole (-1) is a lost page: what follows still decodes.
        for (int r; (r = ogg_stream_packetout(&s.state, &p)) != 0;) {
            if (r < 0) continue;
            s.packets.emplace_back(p.packet, p.packet + p.bytes);
            s.granules.push_back(p.granulepos);
            s.bos.push_back(p.b_o_s != 0);
        }
    }
    ogg_sync_clear(&sync);
    if (damaged || used != bytes.size()) {
        // libogg's stream states have no destructor, so they are cleared by hand on this exit and
        // again after the streams are sorted out.
        for (auto& [serial, s] : streams) ogg_stream_clear(&s.state);
        error = damaged ? "a damaged page" : "the file is cut short";
        return nullptr;
    }

    std::unique_ptr<TheoraClip> clip(new TheoraClip());
    clip->dec_ = std::make_unique<Decoder>();
    Decoder& d = *clip->dec_;
    th_info_init(&d.info);
    bool foundVideo = false;
    // Streams are tried in the order they first appear. The first with valid Theora headers
    // becomes the picture, and one that fails is offered to the sound decoder.
    for (int serial : order) {
        TheoraClip_cpp::Stream& s = streams[serial];
        if (!foundVideo && !s.packets.empty()) {
            th_comment comment;
            th_comment_init(&comment);
            th_setup_info* setup = nullptr;
            std::size_t i = 0;
            int r = 1;
            for (; i < s.packets.size(); ++i) {
                ogg_packet p =
                    TheoraClip_cpp::packetOf(s.packets[i], s.bos[i], s.granules[i], static_cast<std::int64_t>(i));
                // Positive for each header accepted. With headers at 0, 1 and 2, the call for
                // packet 3 gives 0 and the loop stops with `i` at 3, the first picture.
                r = th_decode_headerin(&d.info, &comment, &setup, &p);
                if (r <= 0) break;
            }
            th_comment_clear(&comment);
            // r is 0 at the first picture packet after three headers; below 0 the stream is not Theora.
            if (r == 0 && setup) {
                foundVideo = true;
                d.setup = setup;
                clip->packets_.assign(s.packets.begin() + static_cast<std::ptrdiff_t>(i), s.packets.end());
                clip->granules_.assign(s.granules.begin() + static_cast<std::ptrdiff_t>(i), s.granules.end());
                continue;
            }
            // A failed try may leave parts of its headers behind, so the info starts afresh for
            // the next stream.
            if (setup) th_setup_free(setup);
            th_info_clear(&d.info);
            th_info_init(&d.info);
        }
        if (!clip->sound_ && !s.pages.empty()) {
            // A stream's own pages make a file of their own, which the sound decoder reads.
            if (auto sound = audio::openVorbisDecoder(s.pages)) {
                std::vector<float> samples;
                std::vector<float> piece(4096 * static_cast<std::size_t>(sound->channels()));
                // read() counts in samples per channel: 4096 from a stereo stream fill 8192
                // floats.
                for (std::size_t n; (n = sound->read(piece.data(), 4096)) > 0;)
                    samples.insert(samples.end(), piece.begin(),
                                   piece.begin() + static_cast<std::ptrdiff_t>(n * sound->channels()));
                if (!samples.empty())
                    clip->sound_ = AssetRef<audio::AudioClip>::make(
                        "VideoSound", audio::AudioClip::fromSamples("VideoSound", sound->channels(), sound->frequency(),
                                                                    std::move(samples)));
            }
        }
    }
    for (auto& [serial, s] : streams) ogg_stream_clear(&s.state);
    if (!foundVideo) {
        error = "no Theora stream";
        return nullptr;
    }
    // The frame rate is a divisor below, and toRgba() halves the colour coordinates both ways,
    // which is right only for 4:2:0. A side of exactly 4096 is still accepted.
    if (d.info.pic_width == 0 || d.info.pic_height == 0 || d.info.pic_width > 4096 || d.info.pic_height > 4096 ||
        d.info.fps_numerator == 0 || d.info.fps_denominator == 0 || d.info.pixel_fmt != TH_PF_420) {
        error = "unsupported picture settings";
        return nullptr;
    }
    clip->width_ = static_cast<int>(d.info.pic_width);
    clip->height_ = static_cast<int>(d.info.pic_height);
    clip->fps_ = static_cast<double>(d.info.fps_numerator) / static_cast<double>(d.info.fps_denominator);
    // Also makes the decoder for the first time; a null `ctx` afterwards means that libtheora
    // refused.
    clip->rewind();
    if (!d.ctx) {
        error = "the decoder refused the headers";
        return nullptr;
    }
    return clip;
}

void TheoraClip::rewind() {
    if (dec_->ctx) th_decode_free(dec_->ctx);
    dec_->ctx = th_decode_alloc(&dec_->info, dec_->setup);
    // Also guards toRgba(): `out` still points into the freed decoder, and a negative frame makes
    // it return before reading.
    frame_ = -1;
    nextPacket_ = 0;
}

// At the end `error` is left untouched. After a damaged packet the position jumps to the end, so
// further calls fail until rewind().
bool TheoraClip::next(std::string& error) {
    if (!dec_->ctx || nextPacket_ >= packets_.size()) return false;
    const std::size_t i = nextPacket_++;
    // The three headers came before the pictures, so the first picture is packet 3.
    ogg_packet p = TheoraClip_cpp::packetOf(packets_[i], false, granules_[i], static_cast<std::int64_t>(i + 3));
    ogg_int64_t granule = 0;
    const int r = th_decode_packetin(dec_->ctx, &p, &granule);
    if (r < 0) {
        error = "damaged picture packet " + std::to_string(i);
        nextPacket_ = packets_.size();
        return false;
    }
    // A duplicate frame (an empty packet) shows the last picture again.
    if (th_decode_ycbcr_out(dec_->ctx, dec_->out) != 0) {
        error = "no picture after packet " + std::to_string(i);
        nextPacket_ = packets_.size();
        return false;
    }
    ++frame_;
    return true;
}

// Writes nothing when no frame is decoded or `out` is too small.
void TheoraClip::toRgba(std::span<std::uint8_t> out) const {
    const th_ycbcr_buffer& b = dec_->out;
    if (frame_ < 0 || !b[0].data || out.size() < static_cast<std::size_t>(width_) * height_ * 4) return;
    const int ox = static_cast<int>(dec_->info.pic_x);
    const int oy = static_cast<int>(dec_->info.pic_y);
    // BT.601 studio range in 16.16 fixed point; the picture's top row becomes the texture's last.
    for (int row = 0; row < height_; ++row) {
        // The visible picture may sit inside a larger coded frame, hence the offsets. With oy 8,
        // row 5 reads luma row 13 and colour row 6, which it shares with row 4.
        const unsigned char* yr = b[0].data + static_cast<std::ptrdiff_t>(row + oy) * b[0].stride + ox;
        const unsigned char* cbr = b[1].data + static_cast<std::ptrdiff_t>((row + oy) / 2) * b[1].stride + ox / 2;
        const unsigned char* crr = b[2].data + static_cast<std::ptrdiff_t>((row + oy) / 2) * b[2].stride + ox / 2;
        std::uint8_t* dst = out.data() + static_cast<std::size_t>(height_ - 1 - row) * width_ * 4;
        for (int x = 0; x < width_; ++x) {
            // Luma 16 gives 0, and 235 gives 219 * 76309 = 16,711,671, which rounds to 255 once
            // 32768 (a half) is added and 16 bits are dropped. Luma 255 would come to 278, so the
            // results are clamped.
            const int c = (yr[x] - 16) * 76309;
            const int u = cbr[x / 2] - 128;
            const int v = crr[x / 2] - 128;
            dst[0] = TheoraClip_cpp::clampByte((c + 104597 * v + 32768) >> 16);
            dst[1] = TheoraClip_cpp::clampByte((c - 25675 * u - 53279 * v + 32768) >> 16);
            dst[2] = TheoraClip_cpp::clampByte((c + 132201 * u + 32768) >> 16);
            dst[3] = 255;
            dst += 4;
        }
    }
}

}  // namespace engine::video
