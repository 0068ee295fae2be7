/*
 * Runs the libvorbis encoder over a whole clip held in memory: header packets first, then the
 * samples as blocks, each packet passing through one Ogg stream whose finished pages are appended
 * to the result.
 */
#include "content/build/VorbisEncode.h"

#include <vorbis/vorbisenc.h>

namespace content {

engine::codec::Bytes EncodeVorbis(int channels, int rate, std::span<const float> samples, float quality) {
    engine::codec::Bytes out;
    // A page only points into the stream's own memory, so its bytes are copied before the next
    // stream call.
    auto put = [&](const ogg_page& page) {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    };
    vorbis_info info;
    vorbis_info_init(&info);
    // Testing the channel count first also keeps the division below from dividing by zero.
    if (channels < 1 || vorbis_encode_init_vbr(&info, channels, rate, quality) != 0) {
        vorbis_info_clear(&info);
        return out;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    // Flushing closes the header pages, as audio must begin on a fresh page.
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) put(page);

    // An incomplete last frame is dropped: 5 stereo samples make 2 frames.
    const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
    float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(frames));
    for (std::size_t f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
            buffer[c][f] = samples[f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)];
    vorbis_analysis_wrote(&dsp, static_cast<int>(frames));
    // Zero frames mark the end of input; without this the last blocks would not come out.
    vorbis_analysis_wrote(&dsp, 0);
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        ogg_packet packet;
        while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
            ogg_stream_packetin(&stream, &packet);
            while (ogg_stream_pageout(&stream, &page) != 0) put(page);
        }
    }
    while (ogg_stream_flush(&stream, &page) != 0) put(page);
    // The info goes last because the dsp state refers to it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

}  // namespace content
