// Real Ogg Vorbis files for the desktop sound tests, encoded with libvorbisenc.
#pragma once

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace testing_support {

// A 440 Hz tone of `seconds`, at `rate` samples a second, on each of `channels`.
inline std::string oggVorbisTone(double seconds, int rate, int channels) {
    // These objects are set up in the order they lean on one another: the analysis state is built
    // from the info, and the block from the analysis state.
    vorbis_info info;
    vorbis_info_init(&info);
    vorbis_encode_init_vbr(&info, channels, rate, 0.1f);
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    std::string file;
    ogg_page page;
    // A page only points into memory that the Ogg stream owns and reuses, so its header and body
    // are copied out before the next call on the stream.
    auto keep = [&file, &page] {
        file.append(reinterpret_cast<const char*>(page.header), page.header_len);
        file.append(reinterpret_cast<const char*>(page.body), page.body_len);
    };
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&dsp, &comment, &header, &comments, &codebooks);
    // A Vorbis stream must begin with these three packets in this order.
    for (ogg_packet* packet : {&header, &comments, &codebooks})
        ogg_stream_packetin(&stream, packet);
    // Flushing, unlike pageout, closes a page that isn't full, so the audio starts on a fresh page
    // as the format demands.
    while (ogg_stream_flush(&stream, &page) != 0)
        keep();

    auto encodeWritten = [&] {
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                // Gives a page only when enough has gathered; what remains at the end is flushed
                // after the last packet.
                while (ogg_stream_pageout(&stream, &page) != 0)
                    keep();
            }
        }
    };
    // Half a second at 44100 is 22050 frames: 21 chunks of 1024 and a last one of 546.
    const long frames = std::lround(seconds * rate);
    for (long done = 0; done < frames;) {
        const long count = std::min(1024L, frames - done);
        float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
        // The phase counts from the start of the tone, not of the chunk, so the sine runs on
        // without a click between chunks.
        for (int c = 0; c < channels; ++c)
            for (long i = 0; i < count; ++i)
                buffer[c][i] =
                    0.3f * static_cast<float>(std::sin(2.0 * std::numbers::pi * 440.0 *
                                                       static_cast<double>(done + i) / rate));
        vorbis_analysis_wrote(&dsp, static_cast<int>(count));
        done += count;
        encodeWritten();
    }
    vorbis_analysis_wrote(&dsp, 0);  // the end of the stream
    encodeWritten();
    while (ogg_stream_flush(&stream, &page) != 0)
        keep();

    // Taken down in the reverse order, since the block and the analysis state still refer to what
    // was made before them.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return file;
}

}  // namespace testing_support
