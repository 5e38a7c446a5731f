/*
 * Drives the camera object's pose from a followed view. BlendTo records the starting pose,
 * LateUpdate turns elapsed time into progress from 0 to 1, and Apply writes the pose, which CutTo
 * also does directly.
 */
#include "engine/render/CameraBlend.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {

void CameraBlend::BlendTo(CameraView& view)
{
    if (blendTime <= 0.0f) {
        CutTo(view);
        return;
    }
    _target = &view;
    _fromPosition = GetTransform().Position();
    _fromRotation = GetTransform().Rotation();
    const Camera* camera = GetGameObject().GetComponent<Camera>();
    // Without a camera there is no field of view to blend, and Apply skips it too.
    _fromFieldOfView = camera ? camera->fieldOfView : view.fieldOfView;
    _elapsed = 0.0f;
    _blending = true;
}

void CameraBlend::CutTo(CameraView& view)
{
    _target = &view;
    _blending = false;
    // At once, so screen positions are the view's before the next frame's input.
    Apply(1.0f);
}

void CameraBlend::LateUpdate()
{
    if (!_target) return;
    // Once no blend is running, progress stays 1 and the view's pose is copied each frame.
    float progress = 1.0f;
    if (_blending) {
        _elapsed += Time::DeltaTime();
        progress = Mathf::Clamp01(_elapsed / blendTime);
        if (progress >= 1.0f) _blending = false;
    }
    Apply(progress);
}

void CameraBlend::Apply(float progress)
{
    const CameraView* view = _target.Get();
    if (!view) return;
    const Transform& to = view->GetTransform();
    // A quarter of the way gives 0.0625 * 2.5 = 0.156, a slow start.
    const float eased = progress * progress * (3.0f - 2.0f * progress);
    Camera* camera = GetGameObject().GetComponent<Camera>();
    // Copies the pose exactly, free of interpolation rounding.
    if (progress >= 1.0f) {
        GetTransform().SetPositionAndRotation(to.Position(), to.Rotation());
        if (camera) camera->fieldOfView = view->fieldOfView;
        return;
    }
    GetTransform().SetPositionAndRotation(Vector3::Lerp(_fromPosition, to.Position(), eased),
                                          Quaternion::Slerp(_fromRotation, to.Rotation(), eased));
    if (camera) camera->fieldOfView = Mathf::Lerp(_fromFieldOfView, view->fieldOfView, eased);
}

} // namespace engine
