// Moves the camera on its object to the view it follows, every frame after the per-frame steps: a blend starts from
// the pose the camera has when it is asked for and eases (smooth step) into the view's live pose over blendTime
// seconds of game time; afterwards the camera sits on the view. Without a view (or once it is destroyed) the camera
// stays where it is.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/CameraView.h"

namespace engine {

class Camera;

class CameraBlend : public Behaviour
{
public:
    float blendTime = 0.6f;

    // Follows view from now on, blending from the current pose (a blend time of 0 or less cuts).
    void BlendTo(CameraView& view);
    // Follows view from now on and takes its pose at once.
    void CutTo(CameraView& view);

    CameraView* Target() const { return _target.Get(); }
    bool IsBlending() const { return _blending; }

private:
    void LateUpdate() override;
    void Apply(float progress);

    Ref<CameraView> _target;
    Vector3 _fromPosition;
    Quaternion _fromRotation;
    float _fromFieldOfView = 60.0f;
    float _elapsed = 0.0f;
    bool _blending = false;
};

} // namespace engine
