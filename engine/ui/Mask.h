// Clips the subtree below its object to the object's rect: pointers outside the rect reach nothing below (the
// renderer clips drawing the same way). The object's own graphic is drawn only with showMaskGraphic.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class Mask : public Behaviour
{
public:
    bool showMaskGraphic = true;
};

} // namespace engine
