// What the three navigation layers share: the definitions (per variation, content type -> view), activation of one
// view at a time, closing, CloseAndDo and the notifications. Views come from AddDefinition or from view templates
// built by LoadDefinitions; definitions must be complete before the manager starts (the type table is built then).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/navigation/ContentBase.h"
#include "game/navigation/ContentParams.h"
#include "game/persistence/SerializableDictionary.h"
#include "game/utilities/TypeName.h"
#include "game/utilities/ZepLog.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace engine {
class Transform;
}

namespace ZephonNavigation {

// Configured data: per variation, the PrefabRegistry template that builds the view of each content type.
// JSON: {"variations":{"m_keys":["Default"],"m_values":[{"m_keys":["InGamePanel"],"m_values":["UI/InGamePanel"]}]}}
struct ContentDefinitionsConfig
{
    ZephonUtils::SerializableDictionary<std::string, ZephonUtils::SerializableDictionary<std::string, std::string>>
        variations;

    template <class V> void Fields(V& v) { v("variations", variations); }
};

class ContentManagerBase : public engine::Behaviour
{
public:
    using DefinitionMap = ZephonUtils::SerializableDictionary<std::string, engine::Ref<ContentBase>>;
    using VariationMap = ZephonUtils::SerializableDictionary<std::string, DefinitionMap>;
    static constexpr char DefaultVariation[] = "Default";
    // The variation in use; a constant setting.
    static constexpr char SelectedVariation[] = "Default";

    // Variation name -> definitions. Holds "Default" from construction on.
    VariationMap Variations;
    // Where LoadDefinitions puts the views it builds; the manager's own transform when unset.
    engine::Ref<engine::Transform> contentRoot;

    // Each with the content type.
    engine::Event<const std::string&> Opening;
    engine::Event<const std::string&> Opened;
    engine::Event<const std::string&> Closing;
    engine::Event<const std::string&> Closed;
    engine::Event<const std::string&> ActiveViewChanged;

    ZephonLog::ZepLog Log{"ContentManagerBase", ZephonLog::DebugLevels::Info};

    ContentBase* ActiveView() const { return _activeView.Get(); }
    const std::shared_ptr<ContentParams>& ActiveParams() const { return _activeParams; }

    // The definitions of the selected variation. The reference is valid until Variations changes.
    const DefinitionMap& Definitions();
    // The view registered for class T (found through the type table built at start); std::out_of_range when no
    // view of class T was registered at start.
    template <class T> T* GetDefinition();
    void AddDefinition(const std::string& contentType, ContentBase& content,
                       const std::string& variation = DefaultVariation);
    // Builds each configured view template under contentRoot, inactive (it wakes when first opened), and adds it as
    // a definition. A template that is missing or has no view on its root is skipped with a warning. Returns the
    // number of views added. Call it from a builder or between frames, not from inside an Awake.
    int LoadDefinitions(const ContentDefinitionsConfig& config);

    // Activates the definition for params' content type; null (and nothing changes) when params or the definition
    // is missing. Does not check for an already active view.
    virtual ContentBase* Initialize(std::shared_ptr<ContentParams> params);
    // Raises Closing for the active view; the layers close the view itself.
    virtual void Close();
    virtual void UpdateContent(const std::string& contentType);
    // Re-initialises the active view with new parameters of the same content type.
    virtual void UpdateContent(std::shared_ptr<ContentParams> params);
    virtual void ContentOpened();
    virtual void ContentClosed(bool isSuccess);

    // Closes the active content and runs onClosed one fixed interval (real time) after it has fully closed; with
    // nothing active, runs it at once. A later call replaces a pending action.
    void CloseAndDo(std::function<void()> onClosed);
    bool CompareActiveContentType(const std::string& contentType) const;

protected:
    ContentManagerBase();
    // The start step: the type table from the definitions. Throws on a second definition of the same view class.
    void Start() override;

    // The live view registered under the content type in the selected variation, or null.
    ContentBase* FindDefinition(const std::string& contentType);

private:
    // Initialize's checks and activation without the view subscriptions; UpdateContent shares it.
    ContentBase* Activate(const std::shared_ptr<ContentParams>& params);
    void RunAfterCloseAction();

    std::unordered_map<std::type_index, std::string> _typeDictionary;
    std::shared_ptr<ContentParams> _activeParams;
    engine::Ref<ContentBase> _activeView;
    std::function<void()> _doAfterCloseAction;
    engine::Subscription _viewOpened;
    engine::Subscription _viewClosed;
    engine::Subscription _closeAndDo;
};

template <class T> T* ContentManagerBase::GetDefinition()
{
    const auto it = _typeDictionary.find(std::type_index(typeid(T)));
    if (it == _typeDictionary.end())
        throw std::out_of_range("ContentManagerBase: no definition of class " + ZephonUtils::DemangledName(typeid(T)));
    return dynamic_cast<T*>(FindDefinition(it->second));
}

} // namespace ZephonNavigation
