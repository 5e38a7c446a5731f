// What the content builders use to make the shooting's templates: a column element of one bullet level (its pool
// tag follows from the level) with an empty "Model" child for its look, and a projectile with its trigger volume.
// The look of both (ModelView parts, level label) is the builder's to add.
#pragma once

#include "game/runner/Offsets.h"

#include <string>

namespace engine {
class GameObject;
}

namespace Talvex::Shooting {

class DamagingProjectileBehavior;
class QueueElementBase;

enum class QueueElementKind : unsigned char
{
    Manual,    // fired by the runner's weapon
    Automatic, // fires by itself
};

struct QueueElementSetup
{
    int level = 1;
    std::string bulletTag = "PlayerBullet";
    Runner::Offsets offsets;
    QueueElementKind kind = QueueElementKind::Manual;
};

enum class ProjectileKind : unsigned char
{
    Player, // "PlayerBullet"
    Enemy,  // "EnemyBullet"
};

struct ProjectileSetup
{
    ProjectileKind kind = ProjectileKind::Player;
    float radius = 0.15f;
};

// Name of the template that the pools list under "QueueBulletLevel_" + level.
std::string QueueElementTemplateName(int level);

// root gets the element (pool tag "QueueBulletLevel_" + level) and a "Model" child that it shows and hides.
QueueElementBase& FillQueueElement(engine::GameObject& root, const QueueElementSetup& setup);
// root gets a trigger sphere, a kinematic body without gravity and the projectile of the kind.
DamagingProjectileBehavior& FillProjectile(engine::GameObject& root, const ProjectileSetup& setup);

} // namespace Talvex::Shooting
