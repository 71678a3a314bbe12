// WAV and PNG encoders (PNG through stb_image_write, whose implementation lives in this file).
#include "tools/encode.h"

#include <stdexcept>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

namespace media {
namespace {
// Builds WAV and PNG files in memory as byte strings, leaving storage to the caller. The WAV side
// appends header fields and samples through two helpers that write the low byte first on any
// machine; the PNG side passes its pixels to stb and gathers the output through a callback.
void put16(std::string& out, uint32_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>((v >> 8) & 0xff));
}
void put32(std::string& out, uint32_t v) {
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}
}  // namespace

std::string encodeWav(const std::vector<int16_t>& samples, int sampleRate) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size leaves out its own tag and length field, 8 of the 44 header bytes: 100 samples
    // give 236 here and 200 in the data chunk.
    put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, static_cast<uint32_t>(sampleRate));
    put32(out, static_cast<uint32_t>(sampleRate) * 2);  // bytes per second
    put16(out, 2);                                      // bytes per frame
    put16(out, 16);
    out += "data";
    put32(out, dataBytes);
    for (int16_t s : samples) put16(out, static_cast<uint16_t>(s));
    return out;
}

std::string encodePng(const std::vector<uint8_t>& rgba, int width, int height) {
    std::string out;
    // Appends, since stb may deliver output in pieces. It captures nothing so that it converts to
    // a plain function pointer; the string arrives through context.
    auto sink = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
    };
    if (!stbi_write_png_to_func(sink, &out, width, height, 4, rgba.data(), width * 4))
        throw std::runtime_error("PNG encoding failed");
    return out;
}

}  // namespace media
