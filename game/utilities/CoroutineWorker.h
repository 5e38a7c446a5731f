// The long-lived object that runs every keyed routine (created on first use as "_CoroutineWorker"), so routines
// survive their callers. ActiveCoroutines lists the keys that started and have not yet finished.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <string>
#include <vector>

namespace ZephonCoroutine {

class CoroutineWorker final : public engine::Behaviour
{
public:
    static CoroutineWorker* Instance();

    std::vector<std::string> ActiveCoroutines;

private:
    void Awake() override;

    engine::Subscription _started;
    engine::Subscription _finished;
};

} // namespace ZephonCoroutine
