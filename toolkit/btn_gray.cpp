// The toggle button's grey look.
#include "toolkit/btn_gray.h"

#include "engine/core/scene_object.h"

void BtnGray::SetGray(bool bo) {
    IsGray = bo;
    if (Mask) {
        Mask->setActive(bo);
        return;
    }
    sp->setColor(bo ? gray : eng::Color::white());
}
