// A speed belt on the track: while the runner stays on it past the frame it stepped on, its forward speed is the
// base speed plus _speedToAdd; stepping off restores the base speed. The belt's texture scrolls.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routines/Routine.h"

namespace engine {
class ModelView;
}

namespace Talvex::Runner {
class PlayerMovementController;
}

namespace Talvex::Level {

class SpeedChanger : public engine::Behaviour
{
public:
    // Scene data.
    float _speedToAdd = 1.0f;
    float _conveyorBeltSpeed = 0.9f;
    engine::Ref<engine::ModelView> _conveyorBeltMeshRenderer;

    // The belt texture's scroll in y (a renderer with textures reads it; primitives do not show it).
    float TextureOffsetY() const { return _textureOffsetY; }

private:
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    static engine::Routine ApplyAtEndOfFrame(engine::Ref<SpeedChanger> self);

    engine::Ref<Runner::PlayerMovementController> _playerMovementController;
    bool _canEffectSpeed = false;
    float _textureOffsetY = 0.0f;
};

} // namespace Talvex::Level
