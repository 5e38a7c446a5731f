// A praise word ("Great", "Perfect" ...) that pops in, stays 1 s and shrinks away. A new word stops the previous
// one's animations, whose completion callback then never runs.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Text;
}

namespace Talvex::Screens {

class Compliment : public engine::Behaviour
{
public:
    static constexpr float PopSeconds = 0.5f;
    static constexpr float HoldSeconds = 1.0f;

    // Scene data.
    engine::Ref<engine::Text> successWord;
    std::vector<std::string> successWords{"Great",    "Excellent", "Perfect", "Amazing",
                                          "VeryGood", "Waouh!!",   "Success", "Awesome"};

    // Either callback may be empty.
    void ShootRandomWord(std::function<void()> onStartAction, std::function<void()> onCompleteAction);

private:
    void Start() override;

    engine::Tween _successWordTween;
};

} // namespace Talvex::Screens
