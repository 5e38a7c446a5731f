// The enabled cameras of one engine, in the order they were enabled. Cameras add and remove themselves as they are
// enabled and disabled; Camera::Main() and Camera::AllCameras() read the current engine's registry.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

#include <vector>

namespace engine {

class Camera;

class CameraRegistry final : public EngineSystem
{
public:
    explicit CameraRegistry(Engine&) {}

    void Add(Camera& camera);
    void Remove(const Camera& camera);
    // First enabled camera tagged "MainCamera"; null when there is none.
    Camera* Main() const;
    void AllCameras(std::vector<Camera*>& out) const;

    void OnShutdown() override { _cameras.clear(); }

private:
    // Weak handles, so a camera freed without OnDisable cannot leave a dangling entry.
    std::vector<Ref<Camera>> _cameras;
};

} // namespace engine
