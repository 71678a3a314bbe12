// Ogg Vorbis encoding of the generated sounds, through libvorbisenc.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace media {

/// A complete Ogg Vorbis file of mono 16-bit samples, variable bit rate. The same samples always
/// give the same bytes (the stream's serial number is fixed), so builds stay reproducible.
std::string encodeOggVorbis(const std::vector<int16_t>& samples, int sampleRate);

}  // namespace media
