// Ogg Vorbis encoder: libvorbisenc's VBR mode, pages gathered into one string.
#include "tools/vorbis.h"

#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>

#include <stdexcept>

namespace media {
namespace {

// Quality 0.4 (about 100 kbit/s for music at 44.1 kHz, much less for short effects): the toys'
// sounds are soft and short, and artefacts stay below what a phone speaker shows.
constexpr float kQuality = 0.4f;
constexpr int kSerial = 0x746f7973;
// Upper limit per submission, not a required size: 2500 samples go in as 1024, 1024 and 452,
// followed by the empty call that ends the stream.
constexpr int kChunk = 1024;

// Copies at once, because the page only points into memory owned by the stream, which later calls
// on that stream may reuse.
void append(std::string& out, const ogg_page& page) {
    out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
}

}  // namespace

std::string encodeOggVorbis(const std::vector<int16_t>& samples, int sampleRate) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, sampleRate, kQuality) != 0) {
        // Only info has been initialised at this point, so it is all there is to release before
        // throwing.
        vorbis_info_clear(&info);
        throw std::runtime_error("Failed to set up the Vorbis encoder");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, kSerial);

    std::string out;
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    // Vorbis requires these three packets first and in this order: identification, comment, then
    // codebooks.
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    // The audio starts on a fresh page, as decoders expect.
    while (ogg_stream_flush(&stream, &page) != 0) append(out, page);

    size_t at = 0;
    bool ended = false;
    while (!ended) {
        // The subtraction cannot wrap, since at grows by n and so never passes the size.
        size_t n = std::min<size_t>(kChunk, samples.size() - at);
        if (n == 0) {
            // Zero tells the encoder that input is over, so the loop below can drain the remaining
            // blocks and mark the last packet.
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            // Scales to the range -1 to just under 1: -32768 becomes -1.0 and 16384 becomes 0.5.
            for (size_t i = 0; i < n; ++i) buffer[0][i] = static_cast<float>(samples[at + i]) / 32768.0f;
            vorbis_analysis_wrote(&dsp, static_cast<int>(n));
            at += n;
        }
        // One chunk may complete no block or several, hence a loop.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    append(out, page);
                    if (ogg_page_eos(&page)) ended = true;
                }
            }
        }
        if (n == 0) ended = true;
    }
    while (ogg_stream_flush(&stream, &page) != 0) append(out, page);

    // Teardown runs in reverse order of setup; info goes last because dsp refers to it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

}  // namespace media
