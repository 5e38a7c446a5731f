// The game's sounds for what the subsystems announce: a merge, a purchased upgrade, a run won or lost, a button, a shot
// (pitched up by its bullet level), a gate passed (good or bad), a bullet hitting the wall. Sounds play through the
// sound controller, so its switch applies; the hits and kills of animals and bushes are played by their own
// components.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Talvex::Content {

class GameSounds final : public engine::Behaviour
{
public:
    // The sound bank names used here.
    static constexpr const char* Merge = "Merge";
    static constexpr const char* Purchase = "Purchase";
    static constexpr const char* Win = "Win";
    static constexpr const char* Lose = "Lose";
    static constexpr const char* ButtonTick = "Button";
    static constexpr const char* Shot = "Shot";
    static constexpr const char* GateGood = "GateGood";
    static constexpr const char* GateBad = "GateBad";
    static constexpr const char* BlockHit = "BlockHit";

private:
    void Awake() override;

    engine::Subscription _merged;
    engine::Subscription _upgraded;
    engine::Subscription _gameEnded;
    engine::Subscription _buttonClicked;
    engine::Subscription _shot;
    engine::Subscription _gatePassed;
    engine::Subscription _blockHit;
};

} // namespace Talvex::Content
