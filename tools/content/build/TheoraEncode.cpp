/*
 * Encodes a clip drawn by a callback into Theora, and its sound into Vorbis, and joins the two
 * into one Ogg file in memory. EncodeTheoraClip gathers the picture's pages in three heaps (first
 * page, other headers, data), has splitFirstPage cut the finished sound file in two, and puts the
 * pieces together at the end. An empty result is how it reports failure.
 */
#include "content/build/TheoraEncode.h"

#include "content/build/VorbisEncode.h"

#include <ogg/ogg.h>
#include <theora/theoraenc.h>
#include <algorithm>

#include <vector>

namespace content {

namespace {

// An ogg_page only points into libogg's own buffers, so its bytes are copied out before a later
// libogg call can overwrite them.
void putPage(engine::codec::Bytes& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// The pages of an encoded Ogg file: its first (the stream's first header alone) and the rest.
struct SplitPages {
    engine::codec::Bytes first;
    engine::codec::Bytes rest;
};

SplitPages splitFirstPage(const engine::codec::Bytes& file) {
    SplitPages out;
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    // The whole file goes in at once, so the loop below can run until no complete page is left.
    // The buffer belongs to sync, which learns from ogg_sync_wrote how much of it was filled.
    char* buffer = ogg_sync_buffer(&sync, static_cast<long>(file.size()));
    std::copy(file.begin(), file.end(), buffer);
    ogg_sync_wrote(&sync, static_cast<long>(file.size()));
    ogg_page page;
    bool first = true;
    while (ogg_sync_pageout(&sync, &page) == 1) {
        putPage(first ? out.first : out.rest, page);
        first = false;
    }
    ogg_sync_clear(&sync);
    return out;
}

}  // namespace

engine::codec::Bytes EncodeTheoraClip(const ClipSpec& spec) {
    engine::codec::Bytes out;
    // Odd sizes are turned away because the 4:2:0 chroma planes are half as wide and half as high.
    if (spec.width < 2 || spec.height < 2 || spec.width % 2 || spec.height % 2 || spec.fps < 1 || spec.frames < 1 ||
        !spec.picture)
        return out;
    th_info info;
    th_info_init(&info);
    // Theora codes whole 16-pixel blocks, so the frame is rounded up and the true size kept beside
    // it: a width of 100 gives 115 & ~15 = 112.
    info.frame_width = static_cast<ogg_uint32_t>((spec.width + 15) & ~15);
    info.frame_height = static_cast<ogg_uint32_t>((spec.height + 15) & ~15);
    info.pic_width = static_cast<ogg_uint32_t>(spec.width);
    info.pic_height = static_cast<ogg_uint32_t>(spec.height);
    info.pic_x = 0;
    info.pic_y = 0;
    info.fps_numerator = static_cast<ogg_uint32_t>(spec.fps);
    info.fps_denominator = 1;
    info.aspect_numerator = 1;
    info.aspect_denominator = 1;
    info.colorspace = TH_CS_UNSPECIFIED;
    info.pixel_fmt = TH_PF_420;
    // With no target bitrate the encoder goes by the quality alone.
    info.target_bitrate = 0;
    info.quality = 40;
    info.keyframe_granule_shift = 5;
    th_enc_ctx* enc = th_encode_alloc(&info);
    th_info_clear(&info);
    if (!enc) return out;

    ogg_stream_state stream;
    // The serial is a constant, since a random one would change the bytes from run to run.
    ogg_stream_init(&stream, 0x7468);
    th_comment comment;
    th_comment_init(&comment);
    ogg_packet packet;
    ogg_page page;
    // The first header alone on the first page, as every Ogg stream starts; the other headers follow the sound's
    // first page.
    engine::codec::Bytes firstPage, headers, data;
    bool firstHeader = true;
    while (th_encode_flushheader(enc, &comment, &packet) > 0) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_flush(&stream, &page) != 0) putPage(firstHeader ? firstPage : headers, page);
        firstHeader = false;
    }
    th_comment_clear(&comment);

    const int fw = spec.width, fh = spec.height;
    const auto planeW = static_cast<int>((static_cast<unsigned>(fw) + 15) & ~15u);
    const auto planeH = static_cast<int>((static_cast<unsigned>(fh) + 15) & ~15u);
    // 16 in Y and 128 in Cb and Cr make black; the margin between the picture and the rounded-up
    // frame keeps these values throughout.
    std::vector<std::uint8_t> y(static_cast<std::size_t>(planeW * planeH), 16);
    std::vector<std::uint8_t> cb(static_cast<std::size_t>(planeW * planeH / 4), 128);
    std::vector<std::uint8_t> cr(static_cast<std::size_t>(planeW * planeH / 4), 128);
    std::vector<std::uint8_t> py(static_cast<std::size_t>(fw * fh)), pcb(static_cast<std::size_t>(fw * fh / 4)),
        pcr(static_cast<std::size_t>(fw * fh / 4));
    bool ok = true;
    for (int i = 0; i < spec.frames && ok; ++i) {
        // The same buffers are handed over for each picture, so whatever the callback leaves
        // unpainted still shows the previous one.
        YuvFrame frame{fw, fh, py, pcb, pcr};
        spec.picture(i, frame);
        for (int r = 0; r < fh; ++r) std::copy_n(py.begin() + r * fw, fw, y.begin() + r * planeW);
        for (int r = 0; r < fh / 2; ++r) {
            std::copy_n(pcb.begin() + r * (fw / 2), fw / 2, cb.begin() + r * (planeW / 2));
            std::copy_n(pcr.begin() + r * (fw / 2), fw / 2, cr.begin() + r * (planeW / 2));
        }
        th_ycbcr_buffer buffer;
        buffer[0] = {planeW, planeH, planeW, y.data()};
        buffer[1] = {planeW / 2, planeH / 2, planeW / 2, cb.data()};
        buffer[2] = {planeW / 2, planeH / 2, planeW / 2, cr.data()};
        ok = th_encode_ycbcr_in(enc, buffer) == 0;
        // The flag given with the last picture marks the end of the stream. ogg_stream_pageout
        // holds back a page that is not yet full, which is why a flush follows the loop.
        while (ok && th_encode_packetout(enc, i + 1 == spec.frames ? 1 : 0, &packet) > 0) {
            ogg_stream_packetin(&stream, &packet);
            while (ogg_stream_pageout(&stream, &page) != 0) putPage(data, page);
        }
    }
    while (ogg_stream_flush(&stream, &page) != 0) putPage(data, page);
    // Released before ok is looked at, so a failed encode frees them too.
    ogg_stream_clear(&stream);
    th_encode_free(enc);
    if (!ok) return out;

    // The sound's stream has its own serial; its pages are whole and keep their order, so they can be spliced in.
    SplitPages sound;
    if (!spec.sound.empty()) {
        const engine::codec::Bytes vorbis = EncodeVorbis(1, spec.soundRate, spec.sound, 0.1f);
        // A refused sound fails the whole clip rather than leaving it silent.
        if (vorbis.empty()) return out;
        sound = splitFirstPage(vorbis);
    }
    // Ogg wants the first page of each stream ahead of the other pages, so the sound's first page
    // goes in before the picture's remaining headers.
    out = firstPage;
    out.insert(out.end(), sound.first.begin(), sound.first.end());
    out.insert(out.end(), headers.begin(), headers.end());
    out.insert(out.end(), data.begin(), data.end());
    out.insert(out.end(), sound.rest.begin(), sound.rest.end());
    return out;
}

}  // namespace content
