/*
 * Gives components their type ids, forwards look-ups to the owning object and turns caught
 * exceptions into log lines. SetEnabled records the flag first and involves the scene only for a
 * live, awake behaviour. Both trigger entry points run the private callback inside Guarded, with
 * the behaviour as context.
 */
#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace engine {

std::uint32_t detail::NextComponentTypeId()
{
    // 0 stays "not added to an object yet".
    static std::uint32_t next = 1;
    // Ids 1 to 4095 are handed out; the next request aborts in every build, because id 4096 would
    // index past the end of each CastTable.
    if (next >= kMaxComponentTypes) {
        std::fprintf(stderr, "Component: more than %u component types\n", unsigned(kMaxComponentTypes - 1));
        std::abort();
    }
    return next++;
}

Transform& Component::GetTransform() const
{
    return _gameObject->GetTransform();
}

const std::string& Component::Name() const
{
    return _gameObject->Name();
}

void Behaviour::SetEnabled(bool enabled)
{
    if (_enabled == enabled) return;
    _enabled = enabled;
    GameObject& object = GetGameObject();
    if (!_awoken || !object.ActiveInHierarchy() || _destroyed) return;
    // A behaviour that never became active and enabled gets no disable call, so the scene's enable
    // and disable calls stay paired.
    if (enabled)
        object.GetScene().EnableBehaviour(*this);
    else if (_activeAndEnabled)
        object.GetScene().DisableBehaviour(*this);
}

void detail::BehaviourAccess::TriggerEnter(Behaviour& b, Collider& other)
{
    Guarded(&b, "OnTriggerEnter", [&] { b.OnTriggerEnter(other); });
}

void detail::BehaviourAccess::TriggerExit(Behaviour& b, Collider& other)
{
    Guarded(&b, "OnTriggerExit", [&] { b.OnTriggerExit(other); });
}

void detail::ReportCallbackException(const Component* context, const char* callback, const char* what)
{
    std::string line = "Exception in ";
    line += callback;
    if (context) {
        line += " of '";
        line += context->Name();
        line += "'";
    }
    line += ": ";
    line += what;
    Log::Exception(line);
}

void detail::ReportHandlerException(const char* what)
{
    std::string line = "Exception in an event handler: ";
    line += what;
    Log::Exception(line);
}

} // namespace engine
