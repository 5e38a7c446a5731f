/*
 * Opens and closes panels within the call: opening keeps the parameters and activates the view,
 * closing reports OnClosed right after Close.
 */
#include "game/navigation/PanelView.h"

namespace ZephonNavigation {

void PanelView::Open(std::shared_ptr<PanelParams> params)
{
    Initialize(std::move(params));
    InternalActivateContent();
}

void PanelView::OpenPanel(std::shared_ptr<PanelParams> params)
{
    // Copied rather than moved because the next line still needs params; stored first so that an
    // Open override can already read Parameters().
    _panelParams = params;
    Open(std::move(params));
}

void PanelView::ClosePanel()
{
    Close();
    OnClosed();
}

std::shared_ptr<PanelParams> PanelView::GetParameters() const
{
    return _panelParams ? _panelParams->CreateShallowCopy() : nullptr;
}

} // namespace ZephonNavigation
