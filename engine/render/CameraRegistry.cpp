/*
 * Keeps the enabled cameras in the order they were added, as references that turn null when a
 * camera is destroyed. Add and Remove drop such entries; the const readers skip them.
 */
#include "engine/render/CameraRegistry.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace engine {

// Does not look for duplicates, so each Add needs a Remove before the next.
void CameraRegistry::Add(Camera& camera)
{
    std::erase_if(_cameras, [](const Ref<Camera>& c) { return !c; });
    _cameras.push_back(Ref<Camera>(camera));
}

void CameraRegistry::Remove(const Camera& camera)
{
    const ObjectHandle self = camera.Handle();
    std::erase_if(_cameras, [self](const Ref<Camera>& c) { return !c || c.Handle() == self; });
}

Camera* CameraRegistry::Main() const
{
    for (const Ref<Camera>& c : _cameras) {
        Camera* cam = c.Get();
        // Checks the state again, since being listed alone does not prove the camera is active.
        if (cam && cam->IsActiveAndEnabled() && cam->GetGameObject().CompareTag(Camera::kMainCameraTag)) return cam;
    }
    return nullptr;
}

void CameraRegistry::AllCameras(std::vector<Camera*>& out) const
{
    out.clear();
    for (const Ref<Camera>& c : _cameras)
        if (Camera* cam = c.Get(); cam && cam->IsActiveAndEnabled()) out.push_back(cam);
}

} // namespace engine
