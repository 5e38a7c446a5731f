/*
 * Converts between world, viewport and screen space and keeps the camera listed while it is
 * enabled. The screen methods go through PixelRect to viewport coordinates (0 to 1 across the
 * camera's rect) and leave the perspective to the viewport methods. Those share TanHalfExtents, so
 * projecting and unprojecting use the same field of view and aspect.
 */
#include "engine/render/Camera.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/CameraRegistry.h"
#include "engine/render/Screen.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Null without a current engine or without a registry in it; both callers check.
const CameraRegistry* CurrentRegistry()
{
    return Engine::HasCurrent() ? Engine::Current().FindSystem<CameraRegistry>() : nullptr;
}

// A depth of exactly zero would divide by zero; keep its sign so points stay on their side of the camera.
float SafeDepth(float z)
{
    constexpr float kMin = 1e-6f;
    if (std::fabs(z) >= kMin) return z;
    return z < 0.0f ? -kMin : kMin;
}
} // namespace

Camera* Camera::Main()
{
    const CameraRegistry* registry = CurrentRegistry();
    return registry ? registry->Main() : nullptr;
}

std::vector<Camera*> Camera::AllCameras()
{
    std::vector<Camera*> out;
    if (const CameraRegistry* registry = CurrentRegistry()) registry->AllCameras(out);
    return out;
}

void Camera::OnEnable()
{
    // Registers with the engine that owns the scene, whereas Main and AllCameras read the current
    // engine.
    GetGameObject().GetScene().GetEngine().GetSystem<CameraRegistry>().Add(*this);
}

void Camera::OnDisable()
{
    GetGameObject().GetScene().GetEngine().GetSystem<CameraRegistry>().Remove(*this);
}

Rect Camera::PixelRect() const
{
    const float sw = float(Screen::Width()), sh = float(Screen::Height());
    const float x0 = Mathf::Clamp01(rect.x), y0 = Mathf::Clamp01(rect.y);
    // Clamps the edges, not the size: x -0.25 with width 1 covers 0 to 0.75, which is 405 of 540
    // pixels. The max below turns a negative width or height into an empty rect.
    const float x1 = Mathf::Clamp01(rect.x + rect.width), y1 = Mathf::Clamp01(rect.y + rect.height);
    return Rect::MinMax(x0 * sw, y0 * sh, std::max(x0, x1) * sw, std::max(y0, y1) * sh);
}

float Camera::Aspect() const
{
    const Rect r = PixelRect();
    // An empty rect answers 1, which keeps the divisions by the half extents away from zero.
    return r.height > 0.0f && r.width > 0.0f ? r.width / r.height : 1.0f;
}

Vector2 Camera::TanHalfExtents() const
{
    // The same clamp as in ProjectionMatrix; if the two differ, picked points drift from the drawn
    // ones. At 90 degrees and aspect 2 the result is {2, 1}.
    const float fov = Mathf::Clamp(fieldOfView, 1e-3f, 179.0f);
    const float ty = std::tan(fov * Mathf::Deg2Rad * 0.5f);
    return {ty * Aspect(), ty};
}

Matrix4x4 Camera::ViewMatrix() const
{
    const Transform& t = GetTransform();
    return Matrix4x4::View(t.Position(), t.Rotation());
}

Matrix4x4 Camera::ProjectionMatrix() const
{
    return Matrix4x4::Perspective(Mathf::Clamp(fieldOfView, 1e-3f, 179.0f), Aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const
{
    const Transform& t = GetTransform();
    const Vector3 local = Quaternion::Inverse(t.Rotation()) * (world - t.Position());
    const float depth = SafeDepth(local.z);
    const Vector2 tan = TanHalfExtents();
    const float nx = local.x / (depth * tan.x), ny = local.y / (depth * tan.y);
    // Returns the true depth, not the adjusted one. It is negative behind the camera, where x and
    // y come out mirrored, so check z before using them.
    return {(nx + 1.0f) * 0.5f, (ny + 1.0f) * 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const
{
    const Transform& t = GetTransform();
    const Vector2 tan = TanHalfExtents();
    const float depth = viewport.z;
    // Inverse of WorldToViewportPoint; at depth 0 every viewport point gives the camera's
    // position.
    const Vector3 local{(viewport.x * 2.0f - 1.0f) * tan.x * depth, (viewport.y * 2.0f - 1.0f) * tan.y * depth, depth};
    return t.Position() + t.Rotation() * local;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const
{
    const Vector3 v = WorldToViewportPoint(world);
    const Rect px = PixelRect();
    return {px.x + v.x * px.width, px.y + v.y * px.height, v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const
{
    const Rect px = PixelRect();
    // An empty rect has no position to scale, so the centre is used.
    const float vx = px.width > 0.0f ? (screen.x - px.x) / px.width : 0.5f;
    const float vy = px.height > 0.0f ? (screen.y - px.y) / px.height : 0.5f;
    return ViewportToWorldPoint({vx, vy, screen.z});
}

Ray Camera::ViewportPointToRay(Vector2 viewport) const
{
    // Direction from depth 1, so a near plane at zero still gives a direction.
    const Vector3 eye = GetTransform().Position();
    const Vector3 atOne = ViewportToWorldPoint({viewport.x, viewport.y, 1.0f});
    const Vector3 dir = (atOne - eye).Normalized();
    const float near = std::max(nearClipPlane, 0.0f);
    // The near distance runs along the forward axis, so a slanted ray must go further to reach the
    // plane: near 0.3 with a dot product of 0.5 starts 0.6 from the eye.
    return Ray(eye + dir * (near / std::max(Vector3::Dot(dir, GetTransform().Forward()), 1e-6f)), dir);
}

Ray Camera::ScreenPointToRay(Vector2 screen) const
{
    const Rect px = PixelRect();
    const float vx = px.width > 0.0f ? (screen.x - px.x) / px.width : 0.5f;
    const float vy = px.height > 0.0f ? (screen.y - px.y) / px.height : 0.5f;
    return ViewportPointToRay({vx, vy});
}

} // namespace engine
