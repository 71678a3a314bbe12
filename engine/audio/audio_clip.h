// Sound clips: PCM samples loaded from WAV files by resource path ("audio/Pop" -> audio/Pop.wav).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Resources;

struct AudioClip {
    std::string name;
    std::filesystem::path file;
    int sampleRate = 44100;
    int channels = 1;
    std::vector<int16_t> samples;  // interleaved
    // Seconds.
    float length() const {
        return samples.empty() ? lengthOverride : static_cast<float>(samples.size()) / (channels * sampleRate);
    }
    // For clips made in code without samples (tests).
    float lengthOverride = 0;

    // A clip without samples that lasts `seconds`.
    static std::shared_ptr<AudioClip> silent(std::string name, float seconds);
};

// Parses 8/16-bit PCM WAV data; null when the data is not such a file.
std::shared_ptr<AudioClip> decodeWav(const std::string& bytes, std::string name);
// Registers the loader that finds "<path>.wav" (or ".ogg" when supported) under the resource root.
void installAudioClipLoader(Resources& resources);

}  // namespace eng
