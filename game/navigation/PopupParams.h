// Parameters of a popup opening. Two parameter objects are equal when they name the same content type (the manager's
// duplicate checks rely on it); the untyped comparison also wants the same run-time class.
#pragma once

#include "game/navigation/ContentParams.h"
#include "game/navigation/NavigationType.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace ZephonNavigation {

class PopupParams : public ContentParams
{
public:
    PopupParams() = default;
    // showBackground is accepted for the callers' sake and not kept.
    explicit PopupParams(std::string contentType,
                         ZephonNavigation::NavigationType navigationType = ZephonNavigation::NavigationType::Queue,
                         bool forceShow = false, bool showBackground = true);

    ZephonNavigation::NavigationType NavigationType = ZephonNavigation::NavigationType::Queue;
    // Opens even when the gate or the black list would hold it back (never over another popup).
    bool ForceShow = false;
    // Set by the manager when the popup opens.
    std::int32_t SortingOrder = 0;

    bool Equals(const PopupParams& other) const { return this == &other || ContentType == other.ContentType; }
    bool Equals(const ContentParams& other) const;
    std::size_t GetHashCode() const;
    friend bool operator==(const PopupParams& a, const PopupParams& b) { return a.Equals(b); }

    std::string ToString() const override;
};

} // namespace ZephonNavigation
