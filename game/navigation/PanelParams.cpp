/*
 * Builds panel parameters from a content type, copies them member by member into a new shared
 * object and renders them as text.
 */
#include "game/navigation/PanelParams.h"

namespace ZephonNavigation {

PanelParams::PanelParams(std::string contentType) : ContentParams(std::move(contentType)) {}

std::shared_ptr<PanelParams> PanelParams::CreateShallowCopy() const
{
    return std::make_shared<PanelParams>(*this);
}

std::string PanelParams::ToString() const
{
    return "{ContentType: " + ContentType + ", Panel}";
}

} // namespace ZephonNavigation
