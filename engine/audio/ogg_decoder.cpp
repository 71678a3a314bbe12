// Ogg Vorbis decoding through stb_vorbis, whose implementation lives in this file.
#include <cstdlib>

#include "engine/audio/audio_clip.h"

// stb sits on a system include path, so its own warnings stay quiet.
#include <stb_vorbis.h>

namespace eng {

std::shared_ptr<AudioClip> decodeOggVorbis(const std::string& bytes, std::string name) {
    if (bytes.size() < 4 || bytes.compare(0, 4, "OggS") != 0) return nullptr;
    int channels = 0, rate = 0;
    short* samples = nullptr;
    int frames = stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                          static_cast<int>(bytes.size()), &channels, &rate, &samples);
    if (frames < 0 || channels < 1 || rate <= 0) {
        std::free(samples);
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->channels = channels;
    clip->sampleRate = rate;
    clip->samples.assign(samples, samples + static_cast<size_t>(frames) * static_cast<size_t>(channels));
    std::free(samples);
    return clip;
}

}  // namespace eng
