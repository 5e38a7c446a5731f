// The built-in player: plays the game as a person would, only through the pointer path. It is an input source of the
// engine's input system: each frame it looks at what is on screen and queues finger samples. On the board it merges
// equal bullets, fills and strengthens the assembly, buys a slot when the price allows, buys bullets while it can
// afford them and taps Start; during the run it keeps one finger down and drags sideways towards the better gate of
// each coming row (judged from the gate's stat and number) and towards animals; it closes the upgrade popup and taps
// Continue on the game-over panel. While a tutorial's hand shows, it does what the hand shows first: at level 1 it
// presses where the swerve hand starts and drags the way it moves; on the board it taps where the hand taps and
// drags between the nodes the hand drags between. The finger goes down while the runner still waits to set off, with
// a short drag out and back, so that the swerve's first measure (taken from where the last touch ended) is spent
// standing; it then moves only while the runner moves forward, and the runner's target stays within GateLimit of the
// middle, so the finger stays on screen. Every ended run gives a summary line on stdout and an `autoplay_level` event
// {level, success, coins, z, seconds}; after the wanted number of runs it asks the engine to quit. It decides only
// from the scene and the fixed frame clock, so the same seed gives the same play.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/platform/Input.h"
#include "game/autoplay/PlayPolicy.h"

#include <cstdint>
#include <vector>

namespace Talvex::Level {
class BaseGateBehavior;
}
namespace Talvex::Wildlife {
class BaseAnimalController;
}
namespace Talvex::Runner {
class PlayerController;
}

namespace Talvex::Autoplay {

class AutoPlayer final : public engine::InputSource
{
public:
    // Seconds of unscaled time without a run starting or ending after which the play is given up as stuck.
    static constexpr double StuckSeconds = 300.0;
    // How far ahead of the runner a gate row or an animal is looked at, in track units.
    static constexpr float GateLookAhead = 20.0f;
    static constexpr float AnimalLookAhead = 18.0f;
    // The finger's sideways pixels per unit the runner is off its target in a frame, and at most per frame.
    static constexpr float PixelsPerUnit = 4.0f;
    static constexpr float MaxPixelsPerFrame = 24.0f;
    // The farthest the runner is steered from the middle of the track.
    static constexpr float TargetLimit = 2.5f;
    // During a run the gates, animals and the runner are looked up in the scene once in this many frames.
    static constexpr int RescanFrames = 30;

    // Plays `runs` runs, then requests the quit; 0 plays on until the program ends.
    explicit AutoPlayer(std::int64_t runs);

    void Poll(engine::InputSystem& input) override;

    std::int64_t RunsEnded() const { return _runsEnded; }
    // True when the play stopped because nothing moved on for StuckSeconds.
    bool IsStuck() const { return _stuck; }

private:
    struct RunRecord
    {
        std::int32_t level = 0;
        bool success = false;
        double z = 0.0;
        double seconds = 0.0;
    };

    void OnGameStarted();
    void OnGameEnded(bool success);
    void DecideOffRun(engine::InputSystem& input, double now);
    bool BoardStep(double now);
    // Does what the active tutorial's hand shows on the board; false when it shows nothing to do.
    bool FollowHand(double now);
    void SteerRun(engine::InputSystem& input, double now);
    float ChooseTarget(engine::Vector3 runner);
    void ReportRun(std::int32_t coins);
    void Rescan();
    void Lift(engine::InputSystem& input);

    std::int64_t _runs;
    std::int64_t _runsEnded = 0;
    bool _stuck = false;
    bool _quitRequested = false;
    double _lastProgress = 0.0;
    double _nextDecision = 0.0;

    bool _inRun = false;
    bool _fingerDown = false;
    // Samples of the grip that follows the press: out past the drag threshold and back.
    int _gripStep = 0;
    // The grip's sideways pixels: towards the swerve hand's first point while it shows.
    float _gripOut = 0.0f;
    float _lastZ = 0.0f;
    double _pressAt = 0.0;
    double _runStartGameTime = 0.0;
    engine::Vector2 _finger;
    float _target = 0.0f;
    RunRecord _current;
    bool _hasEndedRun = false;
    RunRecord _ended;

    BoardSight _board;
    int _framesToRescan = 0;
    engine::Ref<Runner::PlayerController> _player;
    std::vector<Level::BaseGateBehavior*> _foundGates;
    std::vector<Wildlife::BaseAnimalController*> _foundAnimals;
    std::vector<engine::Ref<Level::BaseGateBehavior>> _gates;
    std::vector<engine::Ref<Wildlife::BaseAnimalController>> _animals;
    std::vector<GateSight> _row;

    engine::Subscription _gameStarted;
    engine::Subscription _gameEnded;
    engine::Subscription _levelStarted;
};

} // namespace Talvex::Autoplay
