// Sound clips: PCM samples decoded from Ogg Vorbis or WAV files, found by resource path
// ("audio/Pop" -> audio/Pop.ogg, or the file the folder's index.json names for "Pop").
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
// Decodes a whole Ogg Vorbis file to 16-bit samples; null when the data is not one.
std::shared_ptr<AudioClip> decodeOggVorbis(const std::string& bytes, std::string name);
// Registers the loader of clips under the resource root. A folder's index.json
// ({"clips": {"pop": "pop-ui.ogg"}}) names the file of a clip, so that names differing only in
// letter case can live in separate files; clips it does not list are "<path>.ogg" or "<path>.wav".
void installAudioClipLoader(Resources& resources);

}  // namespace eng
