/*
 * Holds the content type that names a screen and prints it in braces, for example {ContentType:
 * UpgradePopup}.
 */
#include "game/navigation/ContentParams.h"

namespace ZephonNavigation {

ContentParams::ContentParams(std::string contentType) : ContentType(std::move(contentType)) {}

std::string ContentParams::ToString() const
{
    return "{ContentType: " + ContentType + "}";
}

} // namespace ZephonNavigation
