// The full-screen fade used for level loading and panel changes. Fades run on real time, so a frozen game still
// finishes them; a new transition first finishes a running one at once (its callback runs).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

#include <functional>

namespace engine {
class Image;
}

namespace Talvex::Game {

class CrossfadeBehaviour : public engine::Behaviour
{
public:
    using Callback = std::function<void()>;

    float CrossfadeIn = 0.4f;  // covered -> clear
    float CrossfadeOut = 0.3f; // clear -> covered

    static CrossfadeBehaviour* Instance();

    void BeginTransition(Callback transitionActiveCallback = {});
    void EndTransition(Callback transitionCompleteCallback = {});
    void FullTransition(Callback transitionCompleteCallback = {});

    // A full-screen image on its own top canvas, carrying the fade.
    static CrossfadeBehaviour& Create(engine::Scene& scene, engine::Color color, int sortingOrder = 1000);

private:
    void Awake() override;
    engine::Image* FadeImage();
    void FinishRunningFade();
    void SetAlpha(float alpha);

    engine::Ref<engine::Image> _image;
    bool _colorsTaken = false;
    engine::Color _openColor;
    engine::Color _closeColor;
    engine::Tween _fade;
};

} // namespace Talvex::Game
