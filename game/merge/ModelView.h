// Carries the model description of its object for the renderer (and for tests that check what a template shows).
#pragma once

#include "engine/core/Component.h"
#include "game/merge/ModelDescription.h"

namespace Talvex::Merge {

class ModelView : public engine::Behaviour
{
public:
    ModelDescription model;
};

} // namespace Talvex::Merge
