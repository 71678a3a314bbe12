/*
 * Turns sound files into 16-bit sample clips and registers that work as the resource loader for
 * clips. A requested path is first looked up in its folder's index, then tried with the known
 * extensions. The bytes found go to the Ogg decoder and, if that declines, to the WAV decoder
 * here, so contents rather than extension pick the format. Failure at any step yields null, with a
 * warning when a file was found but not decoded.
 */
#include "engine/audio/audio_clip.h"

#include <cstring>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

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
// Each byte passes through unsigned char first: where char is signed, 0xFF would otherwise extend
// to 0xFFFFFFFF and overwrite the higher bytes.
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
        // A chunk that claims more than the file holds is cut to what is there. With 50 bytes, a
        // body at 44 and a claimed size of 100, the size becomes 6, or three 16-bit samples.
        if (body + size > bytes.size()) size = static_cast<uint32_t>(bytes.size() - body);
        // The fields read below reach to body + 16, which is why a shorter format chunk is passed
        // over like an unknown one.
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
            format = le16(bytes.data() + body);
            clip->channels = le16(bytes.data() + body + 2);
            clip->sampleRate = static_cast<int>(le32(bytes.data() + body + 4));
            bits = le16(bytes.data() + body + 14);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0 && haveFormat) {
            // Checked before any sample is read; the channel count and rate must also be positive
            // because length() divides by their product.
            if (format != 1 || (bits != 16 && bits != 8) || clip->channels < 1 || clip->sampleRate <= 0) return nullptr;
            const char* d = bytes.data() + body;
            if (bits == 16) {
                clip->samples.resize(size / 2);
                for (size_t i = 0; i < clip->samples.size(); ++i) clip->samples[i] = static_cast<int16_t>(le16(d + 2 * i));
            } else {
                clip->samples.resize(size);
                // 8-bit WAV samples are unsigned around 128, so they are centred and scaled up:
                // 128 gives 0, 0 gives -32768 and 255 gives 32512.
                for (size_t i = 0; i < size; ++i)
                    clip->samples[i] = static_cast<int16_t>((static_cast<unsigned char>(d[i]) - 128) << 8);
            }
            return clip;
        }
        // Chunks start on even offsets: a body of 5 bytes is followed by one pad byte that its
        // size does not count, so the step is 6.
        pos = body + size + (size & 1);
    }
    return nullptr;
}

namespace {

// The clip files a folder's index names, read once per folder.
class ClipIndex {
public:
    std::optional<std::filesystem::path> fileOf(const Resources& resources, const std::string& path) {
        auto slash = path.rfind('/');
        std::string folder = slash == std::string::npos ? "" : path.substr(0, slash);
        std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
        auto& files = folders_.try_emplace(folder, read(resources, folder)).first->second;
        auto it = files.find(name);
        // An unlisted name is no error; the loader then falls back to trying extensions.
        if (it == files.end()) return std::nullopt;
        // The index value already carries its extension, hence the single empty suffix.
        return resources.findFile((folder.empty() ? "" : folder + "/") + it->second, {""});
    }

private:
    static std::map<std::string, std::string> read(const Resources& resources, const std::string& folder) {
        std::map<std::string, std::string> out;
        auto file = resources.findFile((folder.empty() ? "" : folder + "/") + "index", {".json"});
        if (!file) return out;
        // With exceptions turned off, malformed JSON comes back as a discarded value, which the
        // next check treats like a wrong shape.
        auto doc = nlohmann::json::parse(readFile(*file), nullptr, false);
        if (doc.is_discarded() || !doc.contains("clips") || !doc["clips"].is_object()) {
            Log::warning("Failed to read the sound index '" + file->string() + "': not a JSON object with \"clips\"");
            return out;
        }
        for (auto& [name, value] : doc["clips"].items())
            // Plain file names only: an index cannot point outside its folder.
            if (value.is_string() && value.get<std::string>().find('/') == std::string::npos)
                out[name] = value.get<std::string>();
        return out;
    }

    std::map<std::string, std::map<std::string, std::string>> folders_;
};

}  // namespace

void installAudioClipLoader(Resources& resources) {
    // Shared with the lambda, which keeps the index alive after this function returns. The
    // resources are captured by reference and must outlive the loader.
    auto index = std::make_shared<ClipIndex>();
    resources.setLoader<AudioClip>([&resources, index](const std::string& path) -> std::shared_ptr<AudioClip> {
        auto file = index->fileOf(resources, path);
        if (!file) file = resources.findFile(path, {".ogg", ".wav"});
        if (!file) return nullptr;
        auto slash = path.rfind('/');
        std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
        std::string bytes = readFile(*file);
        // The name is copied, not moved, because the second decoder may still need it.
        auto clip = decodeOggVorbis(bytes, name);
        if (!clip) clip = decodeWav(bytes, name);
        if (!clip) {
            Log::warning("Failed to load sound '" + file->string() + "': not an Ogg Vorbis or PCM WAV file");
            return nullptr;
        }
        clip->file = *file;
        return clip;
    });
}

}  // namespace eng
