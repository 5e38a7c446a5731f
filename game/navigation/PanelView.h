// Base of the full-screen panel views. Opening only activates the view and raises Opening; a concrete panel that
// wants its opening reported calls OnOpened itself. Panels close at once, without animation.
#pragma once

#include "game/navigation/ContentBase.h"
#include "game/navigation/PanelParams.h"
#include "game/utilities/ZepLog.h"

#include <memory>

namespace ZephonNavigation {

class PanelView : public ContentBase
{
public:
    ZephonLog::ZepLog Log{"PanelView", ZephonLog::DebugLevels::Info};

    using ContentBase::Open;
    // Initialize and activate. Concrete panels override it, call it first, then fill their widgets from their own
    // parameter type (std::dynamic_pointer_cast of params).
    virtual void Open(std::shared_ptr<PanelParams> params);

    // Keeps params, then the virtual Open(params).
    void OpenPanel(std::shared_ptr<PanelParams> params);
    // The virtual Close(), then the virtual OnClosed().
    void ClosePanel();
    // A shallow copy of the current opening's parameters; null before the first opening.
    std::shared_ptr<PanelParams> GetParameters() const;

protected:
    const std::shared_ptr<PanelParams>& Parameters() const { return _panelParams; }

private:
    std::shared_ptr<PanelParams> _panelParams;
};

} // namespace ZephonNavigation
