// Carries the model description of its object for the renderer (and for tests that check what a template shows).
#pragma once

#include "engine/core/Component.h"
#include "engine/render/ModelDescription.h"

namespace engine {

class ModelView : public Behaviour
{
public:
    ModelDescription model;
};

} // namespace engine
