#include "engine/audio/audio_clip.h"

#include <cstring>

#include "engine/core/file_util.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace eng {

std::shared_ptr<AudioClip> AudioClip::silent(std::string name, float seconds) {
    auto c = std::make_shared<AudioClip>();
    c->name = std::move(name);
    c->lengthOverride = seconds;
    return c;
}

namespace {
uint32_t le32(const char* p) {
    return static_cast<uint32_t>(static_cast<unsigned char>(p[0])) | static_cast<uint32_t>(static_cast<unsigned char>(p[1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(p[2])) << 16 | static_cast<uint32_t>(static_cast<unsigned char>(p[3])) << 24;
}
uint16_t le16(const char* p) {
    return static_cast<uint16_t>(static_cast<unsigned char>(p[0]) | static_cast<unsigned char>(p[1]) << 8);
}
}  // namespace

std::shared_ptr<AudioClip> decodeWav(const std::string& bytes, std::string name) {
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return nullptr;
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    int bits = 0, format = 0;
    size_t pos = 12;
    bool haveFormat = false;
    while (pos + 8 <= bytes.size()) {
        const char* chunk = bytes.data() + pos;
        uint32_t size = le32(chunk + 4);
        size_t body = pos + 8;
        if (body + size > bytes.size()) size = static_cast<uint32_t>(bytes.size() - body);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
            format = le16(bytes.data() + body);
            clip->channels = le16(bytes.data() + body + 2);
            clip->sampleRate = static_cast<int>(le32(bytes.data() + body + 4));
            bits = le16(bytes.data() + body + 14);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0 && haveFormat) {
            if (format != 1 || (bits != 16 && bits != 8) || clip->channels < 1 || clip->sampleRate <= 0) return nullptr;
            const char* d = bytes.data() + body;
            if (bits == 16) {
                clip->samples.resize(size / 2);
                for (size_t i = 0; i < clip->samples.size(); ++i) clip->samples[i] = static_cast<int16_t>(le16(d + 2 * i));
            } else {
                clip->samples.resize(size);
                for (size_t i = 0; i < size; ++i)
                    clip->samples[i] = static_cast<int16_t>((static_cast<unsigned char>(d[i]) - 128) << 8);
            }
            return clip;
        }
        pos = body + size + (size & 1);
    }
    return nullptr;
}

void installAudioClipLoader(Resources& resources) {
    resources.setLoader<AudioClip>([&resources](const std::string& path) -> std::shared_ptr<AudioClip> {
        auto file = resources.findFile(path, {".wav"});
        if (!file) return nullptr;
        auto slash = path.rfind('/');
        auto clip = decodeWav(readFile(*file), slash == std::string::npos ? path : path.substr(slash + 1));
        if (!clip) {
            Log::warning("Failed to load sound '" + file->string() + "': not a PCM WAV file");
            return nullptr;
        }
        clip->file = *file;
        return clip;
    });
}

}  // namespace eng
