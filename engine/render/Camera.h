// A perspective camera on its object's transform: looks along the transform's +z with +y up (left-handed), draws
// into a normalised viewport rect of the screen. Screen coordinates are pixels with the origin at the bottom left;
// a screen point's z is the depth along the camera's forward axis in world units.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Ray.h"
#include "engine/render/Rect.h"

#include <vector>

namespace engine {

class Camera : public Behaviour
{
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    float fieldOfView = 60.0f; // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Rect rect{0, 0, 1, 1}; // normalised viewport; clamped to the screen when used
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};

    // First enabled camera tagged "MainCamera", in the order the cameras were enabled; null when there is none.
    // Both read the current engine's CameraRegistry.
    static Camera* Main();
    // Every enabled camera, in the order they were enabled.
    static std::vector<Camera*> AllCameras();

    Rect PixelRect() const;
    float Aspect() const;

    // GL conventions: the view matrix maps the camera's +z to -z, the projection maps depth to [-1, 1].
    Matrix4x4 ViewMatrix() const;
    Matrix4x4 ProjectionMatrix() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    // From the near plane through the screen point, unit direction.
    Ray ScreenPointToRay(Vector2 screen) const;
    Ray ScreenPointToRay(Vector3 screen) const { return ScreenPointToRay(Vector2{screen.x, screen.y}); }
    Ray ViewportPointToRay(Vector2 viewport) const;

private:
    void OnEnable() override;
    void OnDisable() override;

    // Half extents of the view frustum at depth 1.
    Vector2 TanHalfExtents() const;
};

} // namespace engine
