// Parallel rendering of the catalogue into files, and the manifest.
#include "tools/generate.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <functional>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <thread>

#include "tools/catalog.h"
#include "tools/encode.h"
#include "tools/vorbis.h"

namespace media {
namespace {

// The Track belongs to this call, so workers rendering different sounds at once do not mix into
// each other's samples.
std::string render(const SoundEntry& s) {
    Track t(s.seconds, s.loop);
    s.make(t);
    return encodeOggVorbis(toPcm16(t), kSampleRate);
}

// The recipe draws in catalogued units whatever the scale; the encoder needs the real pixel size.
// generateAll lists width * scale and height * scale without looking at the picture, so the two
// must agree.
std::string render(const SpriteEntry& s, int scale) {
    Canvas c(s.width, s.height, scale);
    s.draw(c);
    return encodePng(c.rgba8(), c.pixelWidth(), c.pixelHeight());
}

// Returns a reference into `list`, so the list must outlive the result. With duplicate names the
// first entry wins.
template <typename Entry>
const Entry& find(const std::vector<Entry>& list, const std::string& name) {
    auto it = std::find_if(list.begin(), list.end(), [&](const Entry& s) { return s.name == name; });
    if (it == list.end()) throw std::invalid_argument("No media named '" + name + "'");
    return *it;
}

void writeFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so the check below catches a late write error as
    // well as a failed open.
    out.close();
    if (!out) throw std::runtime_error("Failed to write '" + file.string() + "'");
}

}  // namespace

std::string renderSound(const std::string& name) { return render(find(soundCatalog(), name)); }
std::string renderSprite(const std::string& name, int scale) { return render(find(spriteCatalog(), name), scale); }

std::vector<Generated> generateAll(const std::filesystem::path& folder, unsigned threads) {
    const auto& sounds = soundCatalog();
    const auto& sprites = spriteCatalog();
    std::vector<Generated> files;
    // `files` and `made` are filled in the same order, sounds first and then sprites, because a
    // worker pairs them by index. An entry added to one alone would put the wrong bytes in every
    // later file.
    for (const auto& s : sounds)
        files.push_back({soundFile(s), "sound", static_cast<float>(samplesFor(s.seconds)) / kSampleRate, s.loop});
    // Each picture, then its denser copies; `made[i]` draws file i.
    std::vector<std::function<std::string()>> made;
    for (const auto& s : sounds) made.emplace_back([&s] { return render(s); });
    for (const auto& s : sprites) {
        files.push_back({spriteFile(s), "sprite", 0, false, s.width, s.height});
        made.emplace_back([&s] { return render(s, 1); });
        // For a 100 x 50 sprite with denser = {2}, this adds a 200 x 100 entry of scale 2 after
        // the plain one. `scale` is captured by value since it ends with each turn of the loop,
        // while `s` refers to the catalogue's own entry.
        for (int scale : s.denser) {
            files.push_back({spriteFile(s, scale), "sprite", 0, false, s.width * scale, s.height * scale, scale});
            made.emplace_back([&s, scale] { return render(s, scale); });
        }
    }

    std::error_code ec;
    // Made before any worker starts, because writeFile does not create folders. A folder that
    // already exists is not an error.
    for (const char* sub : {"audio", "Sprites"}) {
        std::filesystem::create_directories(folder / sub, ec);
        if (ec) throw std::runtime_error("Failed to create '" + (folder / sub).string() + "': " + ec.message());
    }

    // Work items are taken in catalogue order by whichever worker is free; each writes its own
    // file, so the output does not depend on the schedule.
    std::atomic<size_t> next{0};
    std::mutex failMutex;
    std::exception_ptr failure;
    auto work = [&] {
        // The atomic increment hands each index to one worker. With 5 files and 3 workers, 0 to 4
        // are work and 5, 6 and 7 each end a worker's loop.
        for (size_t i = next++; i < files.size(); i = next++) {
            try {
                writeFile(folder / files[i].path, made[i]());
            } catch (...) {
                // An exception leaving a thread's function would end the process, so it is kept
                // for the caller. The first one caught wins, and the remaining files are still
                // attempted.
                std::lock_guard lock(failMutex);
                if (!failure) failure = std::current_exception();
            }
        }
    };
    // hardware_concurrency() may return 0 when the count is unknown, hence the minimum of one.
    if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
    threads = std::min<unsigned>(threads, static_cast<unsigned>(files.size()));
    {
        // The calling thread is a worker too, so the pool holds one fewer. Leaving this block
        // joins the pool, which is why `failure` can be read below without the lock.
        std::vector<std::jthread> pool;
        for (unsigned k = 1; k < threads; ++k) pool.emplace_back(work);
        work();
    }
    if (failure) std::rethrow_exception(failure);

    // Reached only when every media file was written.
    writeFile(folder / "media_manifest.json", manifestJson(files));
    writeFile(folder / "audio" / "index.json", soundIndexJson());
    return files;
}

std::string soundIndexJson() {
    // Starts as an explicit object so that an empty catalogue gives {} and not null; the ordered
    // type keeps catalogue order.
    nlohmann::ordered_json clips = nlohmann::ordered_json::object();
    for (const auto& s : soundCatalog()) clips[s.name] = std::filesystem::path(soundFile(s)).filename().string();
    nlohmann::ordered_json doc;
    doc["clips"] = std::move(clips);
    return doc.dump(2) + "\n";
}

std::string manifestJson(const std::vector<Generated>& files) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Generated& g : files) {
        nlohmann::ordered_json e;
        e["path"] = g.path;
        e["kind"] = g.kind;
        if (g.kind == "sound") {
            // Whole milliseconds keep the text stable and readable.
            e["seconds"] = std::round(g.seconds * 1000.0) / 1000.0;
            e["loop"] = g.loop;
        } else {
            e["width"] = g.width;
            e["height"] = g.height;
            e["scale"] = g.scale;
        }
        list.push_back(std::move(e));
    }
    nlohmann::ordered_json doc;
    doc["files"] = std::move(list);
    return doc.dump(2) + "\n";
}

}  // namespace media
