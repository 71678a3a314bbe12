// The render quality presets 0..6 from the project data "data/quality".
#include "engine/render/quality.h"

#include "content/shell/shell_content.h"
#include "engine/core/engine.h"
#include "engine/core/error.h"
#include "storage/loader.h"

namespace shell_content {

// A list of up to seven presets, index = level; each member is optional and keeps the built-in
// value when left out.
void installQuality(eng::Engine& engine) {
    constexpr const char* kPath = "data/quality";
    if (!engine.resources().text(kPath)) return;
    eng::Engine::guard("quality presets", [&] {
        auto data = Loader::Json<storage::Json>(kPath);
        if (!data.is_array()) throw eng::Error("Failed to load quality presets 'data/quality': not a list");
        int count = std::min(static_cast<int>(data.size()), eng::QualitySettings::kLevelCount);
        for (int i = 0; i < count; ++i) {
            const auto& d = data[static_cast<size_t>(i)];
            auto& q = eng::QualitySettings::level(i);
            q.name = d.value("name", q.name);
            q.antiAliasing = d.value("antiAliasing", q.antiAliasing);
            q.shadows = d.value("shadows", q.shadows);
            q.renderScale = d.value("renderScale", q.renderScale);
            q.textureMipLimit = d.value("textureMipLimit", q.textureMipLimit);
            q.softParticles = d.value("softParticles", q.softParticles);
            q.particleBudget = d.value("particleBudget", q.particleBudget);
            q.vSyncCount = d.value("vSyncCount", q.vSyncCount);
            q.maxDensity = d.value("maxDensity", q.maxDensity);
        }
    });
}

}  // namespace shell_content
