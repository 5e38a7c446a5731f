// The scene component that names the three navigation managers (scene data). Nav's access points find the managers
// by themselves and do not read these references.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace ZephonNavigation {

class PanelManager;
class PopupManager;
class OverlayManager;

class VelNavigation : public engine::Behaviour
{
public:
    engine::Ref<PanelManager> panelManager;
    engine::Ref<PopupManager> popupManager;
    engine::Ref<OverlayManager> overlayManager;
};

} // namespace ZephonNavigation
