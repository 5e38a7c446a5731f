// Lets the elements of an automatic column fire by themselves: switching attacking on or off sets the column's
// attack mode, and starting attacks with the column's first element.
#pragma once

#include "game/shooting/QueueAttackController.h"

namespace Talvex::Shooting {

class AutomaticAttackController : public QueueAttackController
{
public:
    void StartAttack() override { Attack(); }
    void Attack() override;
    void SetAttackingActive(bool isActive) override;
};

} // namespace Talvex::Shooting
