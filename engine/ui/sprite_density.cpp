#include "engine/ui/sprite_density.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/resources.h"
#include "engine/ui/ui_system.h"

namespace eng {

namespace {
// How much closer by ratio another density must be before the shown one gives way.
constexpr float kSwapMargin = 1.1f;

float ratioDistance(float density, float wanted) { return std::fabs(std::log(density / wanted)); }
}  // namespace

float closestDensity(const std::vector<float>& available, float wanted, float current) {
    if (available.empty()) return 1;
    if (!(wanted > 0)) wanted = 1;
    float best = available.front();
    for (float d : available) {
        const float gap = ratioDistance(d, wanted), bestGap = ratioDistance(best, wanted);
        // Equally close: the denser one, since a picture drawn smaller loses less than one
        // drawn larger.
        if (gap < bestGap - 1e-6f || (gap <= bestGap + 1e-6f && d > best)) best = d;
    }
    const bool currentOffered = std::find(available.begin(), available.end(), current) != available.end();
    if (currentOffered && ratioDistance(current, wanted) <= ratioDistance(best, wanted) + std::log(kSwapMargin))
        return current;
    return best;
}

std::map<float, std::filesystem::path> spriteFiles(const std::filesystem::path& file) {
    std::map<float, std::filesystem::path> files;
    const auto base = pictureFileSize(file);
    if (!base) return files;
    files[1] = file;
    const std::string stem = file.stem().string();
    for (int scale : kDenserSpriteScales) {
        auto denser = file;
        denser.replace_filename(stem + "@" + std::to_string(scale) + "x" + file.extension().string());
        const auto size = pictureFileSize(denser);
        if (size && *size == *base * static_cast<float>(scale)) files[static_cast<float>(scale)] = denser;
    }
    return files;
}

void findSpriteFiles(Sprite& sprite) {
    const auto one = sprite.files.find(1.0f);
    const std::filesystem::path base = one != sprite.files.end() ? one->second : sprite.texturePath;
    // A sprite made in code, or one given a file of its own density, has nothing to choose from.
    if (base.empty() || (one == sprite.files.end() && sprite.pixelsPerUnit != 1.0f)) return;
    auto files = spriteFiles(base);
    if (!files.empty()) sprite.files = std::move(files);
}

int findSpriteFiles(Resources& resources) {
    int gained = 0;
    for (const auto& sprite : resources.loaded<Sprite>()) {
        const size_t before = sprite->files.size();
        findSpriteFiles(*sprite);
        gained += sprite->files.size() > before ? 1 : 0;
    }
    return gained;
}

bool useSpriteDensity(Sprite& sprite, float density) {
    const auto it = sprite.files.find(density);
    if (it == sprite.files.end() || (sprite.texturePath == it->second && sprite.pixelsPerUnit == density))
        return false;
    const auto size = pictureFileSize(it->second);
    if (!size) return false;
    const float was = sprite.pixelsPerUnit > 0 ? sprite.pixelsPerUnit : 1.0f;
    sprite.border *= density / was;
    sprite.size = *size;
    sprite.pixelsPerUnit = density;
    sprite.texturePath = it->second;
    return true;
}

float drawnDensity(const UiDrawCommand& command) {
    if (command.kind != UiDrawCommand::Kind::Image || !command.sprite) return 0;
    const Sprite& s = *command.sprite;
    // A sliced image shows its borders at canvas units, its middle stretched.
    if (command.imageType == Image::Type::Sliced && s.border != Vec4(0))
        return std::max(command.unitScale.x, command.unitScale.y);
    const Vec2 units = s.unitSize();
    if (units.x <= 0 || units.y <= 0) return 0;
    const float w = glm::length(command.corners[2] - command.corners[1]) / units.x;
    const float h = glm::length(command.corners[1] - command.corners[0]) / units.y;
    // A picture kept to its shape is drawn at the smaller stretch, a stretched one at the larger.
    return command.preserveAspect ? std::min(w, h) : std::max(w, h);
}

int chooseSpriteDensities(const std::vector<UiDrawCommand>& drawList) {
    std::unordered_map<Sprite*, float> wanted;
    for (const UiDrawCommand& c : drawList) {
        if (!c.sprite || c.sprite->files.size() < 2) continue;
        float& w = wanted[c.sprite.get()];
        w = std::max(w, drawnDensity(c));
    }
    int changed = 0;
    for (auto& [sprite, density] : wanted) {
        if (!(density > 0)) continue;
        std::vector<float> available;
        for (const auto& entry : sprite->files) available.push_back(entry.first);
        if (useSpriteDensity(*sprite, closestDensity(available, density, sprite->pixelsPerUnit))) ++changed;
    }
    return changed;
}

}  // namespace eng
