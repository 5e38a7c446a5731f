// A pose a camera can take: the view object's world position and rotation and a field of view. A CameraBlend on a
// camera follows one view at a time; the view itself renders nothing.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class CameraView : public Behaviour
{
public:
    float fieldOfView = 60.0f; // vertical, degrees
};

} // namespace engine
