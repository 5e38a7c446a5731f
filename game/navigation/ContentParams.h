// The parameters of one opening of a piece of content. One object is shared by the caller, the manager and the view
// (std::shared_ptr), so a callback or a field set by one of them is seen by the others; layers derive their own.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace ZephonNavigation {

class ContentParams
{
public:
    ContentParams() = default;
    explicit ContentParams(std::string contentType);
    virtual ~ContentParams() = default;

    std::string ContentType;
    // Called by the view after it has closed, with its success flag.
    std::function<void(bool isSuccess)> CloseCallback;
    // Called by the view when its opening is over.
    std::function<void()> OpenCallback;

    // The text form of the registration logs.
    virtual std::string ToString() const;
};

} // namespace ZephonNavigation
