// The toggle button's grey look.
#include "toolkit/btn_gray.h"

#include "engine/core/scene_object.h"

void BtnGray::setGray(bool bo) {
    isGray = bo;
    if (mask) {
        mask->setActive(bo);
        return;
    }
    sp->setColor(bo ? gray : eng::Color::white());
}
