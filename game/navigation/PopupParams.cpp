/*
 * Compares and hashes popup parameters by content type alone, so equal objects get equal hashes
 * whatever their navigation type, force flag or sorting order.
 */
#include "game/navigation/PopupParams.h"

#include <functional>
#include <typeinfo>

namespace ZephonNavigation {

PopupParams::PopupParams(std::string contentType, ZephonNavigation::NavigationType navigationType, bool forceShow, bool)
    : ContentParams(std::move(contentType)), NavigationType(navigationType), ForceShow(forceShow)
{}

bool PopupParams::Equals(const ContentParams& other) const
{
    if (this == &other) return true;
    // The run-time classes must match exactly, which also makes the static_cast below valid; a
    // derived object never equals a plain PopupParams here.
    if (typeid(*this) != typeid(other)) return false;
    return Equals(static_cast<const PopupParams&>(other));
}

std::size_t PopupParams::GetHashCode() const
{
    return std::hash<std::string>{}(ContentType);
}

std::string PopupParams::ToString() const
{
    return "{ContentType: " + ContentType +
           ", NavigationType: " + (NavigationType == ZephonNavigation::NavigationType::Stack ? "Stack" : "Queue") +
           ", ForceShow: " + (ForceShow ? "true" : "false") + ", SortingOrder: " + std::to_string(SortingOrder) + "}";
}

} // namespace ZephonNavigation
