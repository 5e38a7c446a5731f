/*
 * Keeps the column's own elements in the column and sends pool copies out to be fired. The copy is
 * spawned and given its state while the source is still first; only then does PushQueueForward
 * move the column on.
 */
#include "game/shooting/ManualQueueController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/shooting/ObjectPool.h"

namespace Talvex::Shooting {

QueueElementBase* ManualQueueController::TakeFirstElement()
{
    QueueElementBase* source = GetFirstElement();
    if (!source) return nullptr;
    ObjectPool* pool = ObjectPool::Instance();
    const engine::Transform& sourceTransform = source->GetTransform();
    // Spawning sets only position and rotation, so level, range, visibility and scale are set
    // afterwards in InitializeInstantiatedElement.
    engine::GameObject* copyObject = pool ? pool->SpawnFromPool(source->GetElementTag(), sourceTransform.Position(),
                                                                sourceTransform.Rotation(), Activation::Active)
                                          : nullptr;
    QueueElementBase* copy = copyObject ? copyObject->GetComponent<QueueElementBase>() : nullptr;
    // Done even when no copy came back: the column still advances, and the caller gets null for
    // that shot.
    source->SetModelActive(false);
    if (copy) {
        InitializeInstantiatedElement(*source, *copy);
    } else {
        engine::Log::Error("ManualQueueController: no pool copy under '" + source->GetElementTag() + "'");
    }
    PushQueueForward();
    return copy;
}

void ManualQueueController::InitializeInstantiatedElement(const QueueElementBase& originalElement,
                                                          QueueElementBase& instantiatedObject)
{
    instantiatedObject.SetLevel(originalElement.GetLevel());
    instantiatedObject.SetRange(originalElement.GetRange());
    // A copy taken from the ring may be one that was shown hidden when it was last in a column.
    instantiatedObject.SetModelActive(true);
    // A reused copy keeps the scale of its last use, and the weapon shrinks fired copies.
    instantiatedObject.GetTransform().SetLocalScale(engine::Vector3::One());
}

} // namespace Talvex::Shooting
