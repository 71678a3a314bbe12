// File encodings of the generated media: 16-bit mono PCM WAV and RGBA PNG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace media {

/// A complete WAV file: RIFF header, "fmt " chunk (PCM, 1 channel, 16 bits) and "data" chunk.
std::string encodeWav(const std::vector<int16_t>& samples, int sampleRate);

/// A PNG file of 8-bit RGBA rows, top row first.
std::string encodePng(const std::vector<uint8_t>& rgba, int width, int height);

}  // namespace media
