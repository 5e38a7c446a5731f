// Scrolls the belt's texture: the main texture offset of the belt's material moves by -_conveyorBeltSpeed per second
// in y (one texture unit per second at the default speed); x is left as it is.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/ModelView.h"

namespace Talvex::Wildlife {

class ConveyerBeltView : public engine::Behaviour
{
public:
    // Scene data: the belt's mesh.
    engine::Ref<engine::ModelView> _conveyorBeltMeshRenderer;
    float _conveyorBeltSpeed = 1.0f;

    // The material's main texture offset, as the renderer reads it.
    engine::Vector2 MainTextureOffset() const { return _mainTextureOffset; }
    void SetMainTextureOffset(engine::Vector2 offset) { _mainTextureOffset = offset; }

private:
    void Update() override;

    engine::Vector2 _mainTextureOffset;
};

} // namespace Talvex::Wildlife
