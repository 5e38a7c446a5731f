/*
 * Carries the options of one overlay opening and writes them out as text.
 */
#include "game/navigation/OverlayParams.h"

namespace ZephonNavigation {

// The enum is written with its namespace because the member NavigationType hides the plain name
// inside the class.
OverlayParams::OverlayParams(std::string contentType, bool ignoreCloseButton, bool showBackgroundImage,
                             bool animationEnabled, ZephonNavigation::NavigationType navigationType)
    : ContentParams(std::move(contentType)), NavigationType(navigationType), AnimationEnabled(animationEnabled),
      IgnoreCloseButton(ignoreCloseButton), ShowBackgroundImage(showBackgroundImage)
{}

std::string OverlayParams::ToString() const
{
    // Any value other than Stack prints as Queue; the default options give NavigationType: Stack,
    // AnimationEnabled: true.
    return "{ContentType: " + ContentType +
           ", NavigationType: " + (NavigationType == ZephonNavigation::NavigationType::Stack ? "Stack" : "Queue") +
           ", AnimationEnabled: " + (AnimationEnabled ? "true" : "false") +
           ", IgnoreCloseButton: " + (IgnoreCloseButton ? "true" : "false") +
           ", ShowBackgroundImage: " + (ShowBackgroundImage ? "true" : "false") + "}";
}

} // namespace ZephonNavigation
