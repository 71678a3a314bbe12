// Clips what lies under an object to that object's rectangle: drawn, and pressed, only within it,
// as a scroll view clips its rows.
#pragma once

#include "engine/core/component.h"

namespace eng {

class RectMask : public Component {};

}  // namespace eng
