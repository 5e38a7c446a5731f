/*
 * Assembles the templates for column elements and projectiles on a root object that the caller
 * supplies. Each fill function adds the components its setup asks for and returns the main one by
 * its base type, so the caller can go on configuring it.
 */
#include "game/shooting/ShootingBuilders.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/shooting/AutoShootingQueueElement.h"
#include "game/shooting/EnemyDamagingProjectile.h"
#include "game/shooting/PlayerDamagingProjectile.h"
#include "game/shooting/QueueControllerBase.h"

namespace Talvex::Shooting {

std::string QueueElementTemplateName(int level)
{
    return QueueControllerBase::ElementTagOfLevel(level);
}

QueueElementBase& FillQueueElement(engine::GameObject& root, const QueueElementSetup& setup)
{
    // Created first because Configure needs its transform.
    engine::GameObject& model = root.GetScene().CreateGameObject("Model", &root.GetTransform());
    QueueElementBase& element = setup.kind == QueueElementKind::Automatic
                                    ? static_cast<QueueElementBase&>(root.AddComponent<AutoShootingQueueElement>())
                                    : static_cast<QueueElementBase&>(root.AddComponent<ManualShootingQueueElement>());
    // The tag comes from the same function that SpawnElementOfLevel uses, so copies go back under
    // the key they are taken with.
    element.Configure(QueueControllerBase::ElementTagOfLevel(setup.level), setup.bulletTag, setup.level,
                      &model.GetTransform(), setup.offsets);
    return element;
}

DamagingProjectileBehavior& FillProjectile(engine::GameObject& root, const ProjectileSetup& setup)
{
    auto& body = root.AddComponent<engine::Rigidbody>();
    // Kinematic and without gravity, so forces do not move the projectile; the trigger sphere
    // reports overlaps without pushing anything.
    body.SetIsKinematic(true);
    body.SetUseGravity(false);
    auto& sphere = root.AddComponent<engine::SphereCollider>();
    sphere.SetRadius(setup.radius);
    sphere.SetIsTrigger(true);
    // Any kind other than Enemy gets the player's projectile.
    if (setup.kind == ProjectileKind::Enemy) return root.AddComponent<EnemyDamagingProjectile>();
    return root.AddComponent<PlayerDamagingProjectile>();
}

} // namespace Talvex::Shooting
