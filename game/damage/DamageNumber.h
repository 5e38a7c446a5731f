// The floating damage number a damageable view throws: it shows the damage as the label of its object's model, rises
// and removes itself (also when its animation is killed, so a disposed level leaves none behind). Real time.
// RegisterDamageNumber makes the template the views name in their data.
#pragma once

#include "engine/core/Component.h"
#include "game/damage/IDamageNumber.h"

#include <string>

namespace engine {
class PrefabRegistry;
}

namespace Talvex::Level {

// Scene data of the damage number's look and motion.
struct DamageNumberStyle
{
    std::string LabelColor = "FFFFFFFF";
    float Rise = 1.5f;     // world units
    float Duration = 0.6f; // seconds of real time

    template <class V> void Fields(V& v)
    {
        v("LabelColor", LabelColor);
        v("Rise", Rise);
        v("Duration", Duration);
    }
};

class DamageNumber final : public engine::Behaviour, public IDamageNumber
{
public:
    float rise = 1.5f;
    float duration = 0.6f;

    // "3" for a whole damage, "1.5" otherwise.
    void ShowDamage(float damage) override;
    const std::string& Shown() const { return _shown; }

private:
    std::string _shown;
};

// The template `name`: a labelled model with a DamageNumber of the style.
void RegisterDamageNumber(engine::PrefabRegistry& prefabs, const std::string& name, const DamageNumberStyle& style);

} // namespace Talvex::Level
