// Parameters of an overlay opening: where it waits and whether it pops in and out. IgnoreCloseButton and
// ShowBackgroundImage travel with the parameters for the overlay views; the framework does not read them.
#pragma once

#include "game/navigation/ContentParams.h"
#include "game/navigation/NavigationType.h"

#include <string>

namespace ZephonNavigation {

class OverlayParams : public ContentParams
{
public:
    OverlayParams() = default;
    explicit OverlayParams(std::string contentType, bool ignoreCloseButton = false, bool showBackgroundImage = true,
                           bool animationEnabled = true,
                           ZephonNavigation::NavigationType navigationType = ZephonNavigation::NavigationType::Stack);

    ZephonNavigation::NavigationType NavigationType = ZephonNavigation::NavigationType::Stack;
    bool AnimationEnabled = true;
    bool IgnoreCloseButton = false;
    bool ShowBackgroundImage = true;

    std::string ToString() const override;
};

} // namespace ZephonNavigation
