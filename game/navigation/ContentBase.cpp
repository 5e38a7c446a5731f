/*
 * Stores an opening's parameters, switches the view's object on or off and raises the matching
 * events. Parameters go in before activation, so listeners to Opening already see the new type and
 * callbacks. Deactivating does not raise Closed; that waits for a separate OnClosed call.
 */
#include "game/navigation/ContentBase.h"

#include "engine/core/GameObject.h"

namespace ZephonNavigation {

void ContentBase::Open(std::shared_ptr<ContentParams> params)
{
    Initialize(std::move(params));
    InternalActivateContent();
}

void ContentBase::UpdateContent(std::shared_ptr<ContentParams> params)
{
    Initialize(std::move(params));
}

void ContentBase::Close()
{
    Closing.Invoke();
    GetGameObject().SetActive(false);
}

void ContentBase::OnOpened()
{
    Opened.Invoke();
    // A copy: the callback may replace itself, e.g. by opening the view again.
    if (std::function<void()> callback = OpenCallback) callback();
}

void ContentBase::OnClosed()
{
    // Read once so that the event and the callback get the same result even if a listener changes
    // IsSuccess.
    const bool isSuccess = IsSuccess;
    Closed.Invoke(isSuccess);
    if (std::function<void(bool)> callback = CloseCallback) callback(isSuccess);
}

void ContentBase::Initialize(std::shared_ptr<ContentParams> params)
{
    _params = std::move(params);
    // Null parameters leave the previous type and callbacks in force.
    if (!_params) return;
    OpenCallback = _params->OpenCallback;
    CloseCallback = _params->CloseCallback;
    ContentType = _params->ContentType;
}

void ContentBase::InternalActivateContent()
{
    GetGameObject().SetActive(true);
    Opening.Invoke();
}

bool ContentBase::UpdateView(std::shared_ptr<ContentParams> params)
{
    UpdateContent(std::move(params));
    return true;
}

void ContentBase::OnOpening()
{
    Opening.Invoke();
}

} // namespace ZephonNavigation
