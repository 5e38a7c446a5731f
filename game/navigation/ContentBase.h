// Base of every view the navigation managers show. A view sits inactive in the scene until its manager picks it;
// Open activates it, OnOpened reports the end of its opening, Close deactivates it and OnClosed reports the end.
// The manager listens to Opened and Closed; the parameters of the current opening stay shared with the caller.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/navigation/ContentParams.h"

#include <functional>
#include <memory>
#include <string>

namespace ZephonNavigation {

class ContentBase : public engine::Behaviour
{
public:
    // Overwritten from the parameters at every opening.
    std::string ContentType;
    std::function<void(bool isSuccess)> CloseCallback;
    std::function<void()> OpenCallback;
    // Set by a concrete view; passed to Closed and CloseCallback.
    bool IsSuccess = false;

    engine::Event<> Opening;
    engine::Event<> Opened;
    engine::Event<> Closing;
    engine::Event<bool> Closed;

    // The parameters of the current (or last) opening.
    const std::shared_ptr<ContentParams>& Params() const { return _params; }

    // Initialize, then activate.
    virtual void Open(std::shared_ptr<ContentParams> params);
    virtual void UpdateContent(std::shared_ptr<ContentParams> params);
    // Raises Closing, then deactivates the view's object.
    virtual void Close();
    // Raises Opened, then calls OpenCallback. The view calls it when its opening is over.
    virtual void OnOpened();
    // Raises Closed(IsSuccess), then calls CloseCallback(IsSuccess).
    virtual void OnClosed();

    void Initialize(std::shared_ptr<ContentParams> params);
    // Activates the view's object, then raises Opening.
    void InternalActivateContent();
    bool UpdateView(std::shared_ptr<ContentParams> params);
    void OnOpening();

protected:
    ContentBase() = default;

private:
    std::shared_ptr<ContentParams> _params;
};

} // namespace ZephonNavigation
