/*
 * Shows one panel and replaces it on request. Open initializes the view and starts it with
 * OpenPanel; ChangePanel passes an opening step to CloseAndDo, and that step ends in Open again.
 * Close calls the view's OnClosed itself, straight after the view's Close.
 */
#include "game/navigation/PanelManager.h"

#include <stdexcept>

namespace ZephonNavigation {

PanelView* PanelManager::ActivePanelView() const
{
    return dynamic_cast<PanelView*>(ActiveView());
}

PanelView* PanelManager::Open(const std::string& contentType)
{
    return Open(std::make_shared<PanelParams>(contentType));
}

PanelView* PanelManager::Open(std::shared_ptr<PanelParams> params)
{
    if (ContentBase* active = ActiveView()) {
        Log.Warning(active->ContentType + " is ALREADY opened. Close it or use ChangePanel");
        return nullptr;
    }
    if (!params) {
        // Plain Log would be this class's own logger, which hides the base's, so the base is named
        // here.
        ContentManagerBase::Log.Warning("Content Params could NOT be found!");
        return nullptr;
    }
    Log.Debug("Opening Panel: " + params->ContentType);
    // A definition that is not a panel would be activated and never opened; refuse it before anything changes.
    if (ContentBase* definition = FindDefinition(params->ContentType);
        definition && !dynamic_cast<PanelView*>(definition)) {
        Log.Warning("Content type " + params->ContentType + " is not defined as a panel!");
        return nullptr;
    }
    // The cast relies on the check above. Initialize gets a copy of the pointer because OpenPanel
    // still needs it.
    auto* view = static_cast<PanelView*>(Initialize(params));
    if (!view) return nullptr;
    view->OpenPanel(std::move(params));
    return view;
}

void PanelManager::ChangePanel(const std::string& contentType, bool doWithCrossfade)
{
    ChangePanel(std::make_shared<PanelParams>(contentType), doWithCrossfade);
}

void PanelManager::ChangePanel(std::shared_ptr<PanelParams> params, bool doWithCrossfade)
{
    if (!params) {
        ContentManagerBase::Log.Warning("Content Params could NOT be found!");
        return;
    }
    // Asking for the panel already shown ends here, so the callbacks in params are not called
    // either.
    if (CompareActiveContentType(params->ContentType)) return;
    Log.Debug("Changing Panel To: " + params->ContentType);
    // The steps below can run after this call has returned, so they test a Ref to the manager
    // instead of using this, and their copy of params keeps the parameters alive.
    const engine::Ref<PanelManager> self(this);
    std::function<void()> open = [self, params] {
        if (self) self->Open(params);
    };
    if (!doWithCrossfade) {
        CloseAndDo(std::move(open));
        return;
    }
    CloseAndDo([self, open] {
        if (!self) return;
        // Read when the step runs, so a transition set or cleared after the ChangePanel call still
        // counts.
        if (self->crossfadeTransition)
            self->crossfadeTransition(open);
        else
            open();
    });
}

PanelView* PanelManager::GetPanelView(const std::string& contentType)
{
    const engine::Ref<ContentBase>* view = Definitions().Find(contentType);
    if (!view) throw std::invalid_argument("Content type " + contentType + " is not defined as a panel!");
    return dynamic_cast<PanelView*>(view->Get());
}

void PanelManager::Close()
{
    ContentManagerBase::Close();
    const engine::Ref<ContentBase> view(ActiveView());
    if (!view) return;
    Log.Debug("Closing Panel: " + view->ContentType);
    view->Close();
    // The Ref turns null if Close destroyed the view, so it is tested again.
    if (view) view->OnClosed();
}

void PanelManager::ContentClosed(bool isSuccess)
{
    if (PanelView* view = ActivePanelView()) {
        // Taken before the base step, while the closing panel can still be reached as the active
        // view.
        _previousPanelView = view;
        Log.Debug("Panel Closed: " + view->ContentType);
    }
    ContentManagerBase::ContentClosed(isSuccess);
}

} // namespace ZephonNavigation
