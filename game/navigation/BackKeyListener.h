// Hands each press of the device back key ("escape") to Nav::HandleEscapeButton. Put one in the scene.
#pragma once

#include "engine/core/Component.h"

namespace ZephonNavigation {

class BackKeyListener final : public engine::Behaviour
{
private:
    void Update() override;
};

} // namespace ZephonNavigation
