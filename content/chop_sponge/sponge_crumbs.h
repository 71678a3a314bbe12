// Throws the sponge's crumbs, in the sponge's colour, when its cut clip says the blade bites.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"

namespace chop_sponge_content {

// Receives the cut clip's animation event (named by kCrumbsEvent) on the sponge's root.
class SpongeCrumbs : public eng::Component {
public:
    eng::Ref<eng::ParticleSystem> crumbs;

    SpongeCrumbs();

    // Plays the crumbs (and the puff below them) in the sponge's current colour.
    void throwCrumbs();
};

}  // namespace chop_sponge_content
