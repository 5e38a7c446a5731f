/*
 * Keeps one active view with its parameters and turns the view's events into layer events that
 * carry the content type. Activation looks up the definition, announces it and then records it;
 * Initialize adds subscriptions to the view's Opened and Closed, which lead to ContentOpened and
 * ContentClosed. ContentClosed clears the active state before raising Closed, and CloseAndDo hangs
 * its deferred action on that event. Definitions should be in place before Start, which builds the
 * class table from them.
 */
#include "game/navigation/ContentManagerBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/utilities/CoroutineController.h"
#include "game/utilities/TypeName.h"

namespace ZephonNavigation {

ContentManagerBase::ContentManagerBase()
{
    Variations.Set(DefaultVariation, DefinitionMap{});
}

const ContentManagerBase::DefinitionMap& ContentManagerBase::Definitions()
{
    std::string name = SelectedVariation;
    if (name.empty()) {
        Log.Warning("Selected variation string is null or empty. Fallback to Default.");
        name = DefaultVariation;
    } else if (const DefinitionMap* map = Variations.Find(name)) {
        return *map;
    } else {
        Log.Warning("Variation " + name + " definitions does not exist. Fallback to Default.");
    }
    // Scene data that dropped "Default" gets an empty one back rather than a failed look-up on every call.
    if (!Variations.ContainsKey(DefaultVariation)) Variations.Set(DefaultVariation, DefinitionMap{});
    return *Variations.Find(DefaultVariation);
}

void ContentManagerBase::AddDefinition(const std::string& contentType, ContentBase& content,
                                       const std::string& variation)
{
    if (!Variations.ContainsKey(variation)) {
        Log.Warning("Variation " + variation + " does not exist. Adding new.");
        Variations.Set(variation, DefinitionMap{});
    }
    // The table hands out values by copy only, so the map is rebuilt and stored back.
    DefinitionMap definitions = Variations[variation];
    if (definitions.ContainsKey(contentType)) {
        Log.Warning(contentType + " alreadys EXISTS in definitions!");
        return;
    }
    definitions.Set(contentType, engine::Ref<ContentBase>(content));
    Variations.Set(variation, std::move(definitions));
}

int ContentManagerBase::LoadDefinitions(const ContentDefinitionsConfig& config)
{
    engine::Scene& scene = GetGameObject().GetScene();
    engine::Transform* root = contentRoot ? contentRoot.Get() : &GetTransform();
    int added = 0;
    // Views are deactivated before this scope closes, so they wake only when first opened.
    engine::Scene::BuildScope scope(scene);
    for (const auto& [variation, templates] : config.variations) {
        for (const auto& [contentType, templateName] : templates) {
            // Looked up again for each template because AddDefinition replaces the stored map.
            // Checking before Instantiate avoids building an object that would then be refused.
            const DefinitionMap* existing = Variations.Find(variation);
            if (existing && existing->ContainsKey(contentType)) {
                Log.Warning(contentType + " alreadys EXISTS in definitions!");
                continue;
            }
            engine::GameObject* object = scene.Instantiate(templateName, root);
            if (!object) {
                Log.Warning("View template " + templateName + " of " + contentType + " could NOT be built!");
                continue;
            }
            object->SetActive(false);
            ContentBase* view = object->GetComponent<ContentBase>();
            if (!view) {
                Log.Warning("View template " + templateName + " of " + contentType + " has no view on its root!");
                scene.Destroy(*object);
                continue;
            }
            AddDefinition(contentType, *view, variation);
            ++added;
        }
    }
    return added;
}

void ContentManagerBase::Start()
{
    for (const auto& [contentType, view] : Definitions()) {
        if (!view) continue;
        // Dereferencing gives the concrete class, since ContentBase is polymorphic; GetDefinition
        // must therefore be asked for that exact class, not a base. Two content types served by
        // one class, say "Shop" and "Offer", make the second emplace fail and throw.
        const std::type_index type(typeid(*view.Get()));
        if (!_typeDictionary.emplace(type, contentType).second)
            throw std::invalid_argument("ContentManagerBase: an item with the same key has already been added: " +
                                        ZephonUtils::DemangledName(typeid(*view.Get())));
    }
}

ContentBase* ContentManagerBase::FindDefinition(const std::string& contentType)
{
    const engine::Ref<ContentBase>* view = Definitions().Find(contentType);
    return view ? view->Get() : nullptr;
}

ContentBase* ContentManagerBase::Activate(const std::shared_ptr<ContentParams>& params)
{
    if (!params) {
        Log.Warning("Content Params could NOT be found!");
        return nullptr;
    }
    ContentBase* view = FindDefinition(params->ContentType);
    if (!view) {
        Log.Warning("Content Definition could NOT be found!");
        return nullptr;
    }
    // A copy, so both events carry the same type even if a listener alters the shared parameters.
    const std::string contentType = params->ContentType;
    // Raised while the previous view, if there is one, is still recorded; a listener that needs
    // the new type must use the argument. ActiveViewChanged follows the switch.
    Opening.Invoke(contentType);
    _activeParams = params;
    _activeView = view;
    ActiveViewChanged.Invoke(contentType);
    return _activeView.Get();
}

ContentBase* ContentManagerBase::Initialize(std::shared_ptr<ContentParams> params)
{
    ContentBase* view = Activate(params);
    if (!view) return nullptr;
    const engine::Ref<ContentManagerBase> self(this);
    // Assigning replaces the subscription to an earlier view. The view is not opened here, so both
    // subscriptions are in place before the caller opens it.
    _viewOpened = view->Opened.Subscribe([self] {
        if (self) self->ContentOpened();
    });
    _viewClosed = view->Closed.Subscribe([self](bool isSuccess) {
        if (self) self->ContentClosed(isSuccess);
    });
    return view;
}

void ContentManagerBase::Close()
{
    // Only announces the closing: the active view stays recorded until the view raises Closed.
    if (ContentBase* view = ActiveView(); view && Closing.SubscriberCount() > 0) Closing.Invoke(view->ContentType);
}

void ContentManagerBase::UpdateContent(const std::string& contentType)
{
    UpdateContent(std::make_shared<ContentParams>(contentType));
}

void ContentManagerBase::UpdateContent(std::shared_ptr<ContentParams> params)
{
    ContentBase* active = ActiveView();
    if (!active || !params || active->ContentType != params->ContentType) return;
    // Going through Activate raises Opening and ActiveViewChanged again, while the existing
    // subscriptions to the view stay, so its later Closed still reaches ContentClosed.
    if (ContentBase* view = Activate(params)) view->UpdateContent(params);
}

void ContentManagerBase::ContentOpened()
{
    if (!ActiveView()) {
        Log.Warning("ActiveView is NULL!");
        return;
    }
    // One Opened is reported per Initialize; later ones from the same view are ignored until it is
    // subscribed again.
    _viewOpened.Reset();
    // Copied because a listener may close the content and so drop _activeParams.
    const std::string contentType = _activeParams->ContentType;
    Opened.Invoke(contentType);
    Log.Info("Content Opened: " + contentType);
}

void ContentManagerBase::ContentClosed(bool isSuccess)
{
    if (!ActiveView()) {
        Log.Warning("ActiveView is NULL!");
        return;
    }
    const std::string contentType = _activeParams->ContentType;
    // The old state goes before Closed is raised: a listener can then open the next content at
    // once without this method wiping the new state afterwards.
    _viewClosed.Reset();
    _activeView.Reset();
    _activeParams.reset();
    Closed.Invoke(contentType);
}

void ContentManagerBase::CloseAndDo(std::function<void()> onClosed)
{
    if (!ActiveView()) {
        if (onClosed) onClosed();
        return;
    }
    // A null onClosed still closes the view but leaves an earlier pending action waiting.
    if (onClosed) _doAfterCloseAction = std::move(onClosed);
    const engine::Ref<ContentManagerBase> self(this);
    // One subscription however often CloseAndDo is called while the same closing runs: the action runs once.
    _closeAndDo = Closed.Subscribe([self](const std::string&) {
        if (!self) return;
        self->_closeAndDo.Reset();
        ZephonCoroutine::CoroutineController::DoAfterFixedUpdate(
            [self] {
                if (self) self->RunAfterCloseAction();
            },
            {}, ZephonCoroutine::WaitClock::RealTime);
    });
    // Comes after subscribing, since the view may close fully within this call.
    Close();
}

void ContentManagerBase::RunAfterCloseAction()
{
    // Cleared before it runs: an action that itself calls CloseAndDo leaves its new pending action in place.
    std::function<void()> action = std::move(_doAfterCloseAction);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    _doAfterCloseAction = nullptr;
    if (action) action();
}

bool ContentManagerBase::CompareActiveContentType(const std::string& contentType) const
{
    const ContentBase* view = ActiveView();
    // The view takes its type from the parameters in ContentBase::Initialize, so the comparison is
    // meaningful from the view's Open on, not from the manager's Initialize alone.
    return view && view->ContentType == contentType;
}

} // namespace ZephonNavigation
