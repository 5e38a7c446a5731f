// The panel layer: exactly one panel at a time. Open refuses while a panel is shown; ChangePanel closes the shown
// panel and opens the next one a fixed interval (real time) later, optionally behind the game's cross-fade cover.
#pragma once

#include "game/navigation/ContentManagerBase.h"
#include "game/navigation/PanelParams.h"
#include "game/navigation/PanelView.h"

#include <functional>
#include <memory>
#include <string>

namespace ZephonNavigation {

class PanelManager : public ContentManagerBase
{
public:
    ZephonLog::ZepLog Log{"PanelManager", ZephonLog::DebugLevels::Info};

    // The cover's full transition: cover the screen, call onCovered while it is covered, then uncover. Set by the
    // game (its cross-fade); a change with cross-fade and no transition set opens the panel without a cover.
    std::function<void(std::function<void()> onCovered)> crossfadeTransition;

    PanelView* ActivePanelView() const;
    // The panel that closed last.
    PanelView* PreviousPanelView() const { return _previousPanelView.Get(); }

    PanelView* Open(const std::string& contentType);
    // Null when a panel is shown (warning) or the content type has no panel view.
    virtual PanelView* Open(std::shared_ptr<PanelParams> params);
    void ChangePanel(const std::string& contentType, bool doWithCrossfade);
    // Nothing when the shown panel has params' content type (its parameters are not replaced either).
    void ChangePanel(std::shared_ptr<PanelParams> params, bool doWithCrossfade);
    // Null when the registered view is not a panel; std::invalid_argument for an unregistered content type.
    PanelView* GetPanelView(const std::string& contentType);

    // Closes the shown panel at once (its Closed notification arrives inside this call).
    void Close() override;
    void ContentClosed(bool isSuccess) override;

private:
    engine::Ref<PanelView> _previousPanelView;
};

} // namespace ZephonNavigation
