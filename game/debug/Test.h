// The test component `Test`: when it first starts it plays the legacy swipe tutorial (no text, normal pace).
#pragma once

#include "engine/core/Component.h"

namespace Talvex::Debug {

class Test : public engine::Behaviour
{
private:
    void Start() override;
};

} // namespace Talvex::Debug
