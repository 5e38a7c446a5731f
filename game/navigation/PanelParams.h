// Parameters of a panel opening; concrete panels derive their own (and override CreateShallowCopy to copy them).
#pragma once

#include "game/navigation/ContentParams.h"

#include <memory>
#include <string>

namespace ZephonNavigation {

class PanelParams : public ContentParams
{
public:
    PanelParams() = default;
    explicit PanelParams(std::string contentType);

    // A member-wise copy sharing callbacks and referenced objects with this one. A derived parameter type overrides
    // it (`return std::make_shared<Derived>(*this);`) so that the copy keeps its type.
    virtual std::shared_ptr<PanelParams> CreateShallowCopy() const;
    std::string ToString() const override;
};

} // namespace ZephonNavigation
