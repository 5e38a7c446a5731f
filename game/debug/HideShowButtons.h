// Two test components for screenshots and recordings: HideImage switches the on-screen controls image off when it
// first starts; HideShowButtons hides and shows the on-screen buttons with the Tab key (the first press hides).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Talvex::Debug {

class HideImage : public engine::Behaviour
{
public:
    // Scene data.
    engine::Ref<engine::GameObject> controlsImage;

private:
    void Start() override;
};

class HideShowButtons : public engine::Behaviour
{
public:
    // Scene data.
    engine::Ref<engine::GameObject> buttons;
    // What the next press sets the buttons to.
    bool areVisible = false;

private:
    void Update() override;
};

} // namespace Talvex::Debug
