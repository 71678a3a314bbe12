// The 3D row layout's placement.
#include "toolkit/layout3d.h"

#include "engine/core/scene_object.h"

// Computes each child's place from its index, the child count and the fields alone, so repeated
// calls give the same row.
void Layout3D::rank() {
    auto& t = transform();
    const int n = t.childCount();
    for (int i = 0; i < n; ++i) {
        float d = 0;
        switch (alignment) {
            case Alignment::left:
                d = space * static_cast<float>(i);
                break;
            case Alignment::middle:
                // Three children with space 2 get -2, 0 and 2; a single child gets 0.
                d = space * static_cast<float>(i) - space * static_cast<float>(n - 1) * 0.5f;
                break;
            case Alignment::right:
                d = -space * static_cast<float>(i);
                break;
        }
        eng::Vec3 p = offset;
        p[static_cast<int>(direction)] += d;
        t.children()[static_cast<size_t>(i)]->transform().setLocalPosition(p);
    }
}
