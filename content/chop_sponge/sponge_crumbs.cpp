// The sponge's crumbs.
#include "content/chop_sponge/sponge_crumbs.h"

#include "content/chop_sponge/chop_sponge_content.h"

namespace chop_sponge_content {

SpongeCrumbs::SpongeCrumbs() {
    defineHandler(kCrumbsEvent, [this] { throwCrumbs(); });
}

void SpongeCrumbs::throwCrumbs() {
    if (!crumbs) return;
    if (auto body = object().getComponentInChildren<eng::SkinnedMeshRenderer>(true)) {
        eng::Color c = body->material().color();
        // A touch lighter than the block: crumbs catch the light.
        crumbs->startColor = eng::Color(c.r + (1 - c.r) * 0.2f, c.g + (1 - c.g) * 0.2f, c.b + (1 - c.b) * 0.2f, 1);
    }
    crumbs->play();
    for (auto& ps : crumbs->object().getComponentsInChildren<eng::ParticleSystem>(true))
        if (ps.get() != crumbs.get()) ps->play();
}

}  // namespace chop_sponge_content
