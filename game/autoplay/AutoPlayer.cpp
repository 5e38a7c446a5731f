/*
 * Plays the game unattended by queueing pointer events and tapping buttons, and reports each
 * finished run. Run signals switch it between two modes: during a run Poll steers one held finger,
 * and between runs it takes one action at a time, with a pause after each. A run's record is
 * opened at the start, closed at the end and reported once Continue can be tapped, because the
 * coins come from the game-over panel. Waiting is timed in unscaled seconds, a run's length in
 * game time.
 */
#include "game/autoplay/AutoPlayer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/EventLog.h"
#include "engine/render/Screen.h"
#include "game/autoplay/ButtonTap.h"
#include "game/autoplay/HandFollower.h"
#include "game/level/BaseGateBehavior.h"
#include "game/merge/BulletLibrary.h"
#include "game/merge/DragNode.h"
#include "game/merge/GridController.h"
#include "game/merge/MouseController.h"
#include "game/merge/PlaceableItem.h"
#include "game/merge/PlaceableNode.h"
#include "game/persistence/PlayerData.h"
#include "game/player/PlayerController.h"
#include "game/screens/GameOverPanel.h"
#include "game/signals/LevelEvents.h"
#include "game/signals/RunEvents.h"
#include "game/wildlife/BaseAnimalController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Talvex::Autoplay {

namespace {

// Pauses after each action, in unscaled seconds: a tap's effect shows at once, a drag and its merge take longer.
constexpr double kAfterTap = 0.3;
constexpr double kAfterDrag = 0.7;
// The finger goes down this long after the run's start, where nothing but the touch catcher is.
constexpr double kPressDelay = 0.25;
constexpr float kPressHeight = 0.3f;
// Pixels kept free at the left and right screen edges while steering.
constexpr float kEdgeMargin = 8.0f;
// Closer than this to its target the runner is left alone.
constexpr float kDeadBand = 0.15f;
// How far the finger moves sideways and back right after it is pressed.
constexpr float kGripPixels = 12.0f;
// Gates whose z differ by less than this stand in one row.
constexpr float kRowDepth = 1.0f;

template <class T> void Collect(std::vector<T*>& out)
{
    // Clearing keeps the capacity, so repeated scans reuse the same memory.
    out.clear();
    for (const auto& root : engine::Engine::Current().GetScene().Roots())
        root->GetComponentsInChildren(out);
}

} // namespace

// Both handlers capture this, so the object must stay at one address while the subscriptions live.
AutoPlayer::AutoPlayer(std::int64_t runs) : _runs(runs)
{
    _gameStarted = Signals::RunEvents::GameStarted.Subscribe([this] { OnGameStarted(); });
    _gameEnded = Signals::RunEvents::GameEnded.Subscribe([this](bool success) { OnGameEnded(success); });
}

void AutoPlayer::OnGameStarted()
{
    const double now = engine::Time::UnscaledTime();
    _inRun = true;
    _fingerDown = false;
    _pressAt = now + kPressDelay;
    _target = 0.0f;
    // Only the start and the end of a run count as progress here, so StuckSeconds also limits how
    // long a single run may take.
    _lastProgress = now;
    _runStartGameTime = engine::Time::GameTime();
    _current = {};
    _current.level = Persistence::PlayerData::Instance().PlayerLevel();
    // Forces a scan on the run's first steering frame, before gates and animals found in an
    // earlier level could be used.
    _framesToRescan = 0;
}

void AutoPlayer::OnGameEnded(bool success)
{
    // An end without a started run has no record to close.
    if (!_inRun) return;
    _inRun = false;
    _current.success = success;
    _current.seconds = engine::Time::GameTime() - _runStartGameTime;
    if (const auto* player = engine::Engine::Current().GetScene().FindObjectOfType<Runner::PlayerController>())
        _current.z = player->GetTransform().Position().z;
    // Copied so that the finished record survives until it is reported, while _current is free for
    // the next run.
    _ended = _current;
    _hasEndedRun = true;
    _lastProgress = engine::Time::UnscaledTime();
}

void AutoPlayer::Poll(engine::InputSystem& input)
{
    const double now = engine::Time::UnscaledTime();
    // Checked first, so no more input is sent once quitting has been decided.
    if (_quitRequested) {
        // Waiting for the next level after the last run: a level that never starts still ends the program.
        if (now - _lastProgress > StuckSeconds) engine::Engine::Current().RequestQuit();
        return;
    }
    if (now - _lastProgress > StuckSeconds) {
        _stuck = true;
        _quitRequested = true;
        std::printf("autoplay: stuck at level %d: no run started or ended for %.0f s\n",
                    Persistence::PlayerData::Instance().PlayerLevel(), StuckSeconds);
        engine::EventLog::Write("autoplay_stuck",
                                {{"level", std::int64_t(Persistence::PlayerData::Instance().PlayerLevel())}});
        engine::Engine::Current().RequestQuit();
        return;
    }
    if (_inRun) {
        SteerRun(input, now);
        return;
    }
    // The run ended with the finger still held; it is released before any button is tapped.
    if (_fingerDown) Lift(input);
    if (now >= _nextDecision) DecideOffRun(input, now);
}

// Releases at the last steered position, with the same pointer id that was pressed.
void AutoPlayer::Lift(engine::InputSystem& input)
{
    input.QueuePointer({engine::PointerPhase::Up, 0, _finger});
    _fingerDown = false;
}

void AutoPlayer::DecideOffRun(engine::InputSystem&, double now)
{
    // The game-over panel: its coins complete the run's record, then Continue.
    if (_hasEndedRun) {
        engine::Vector2 at;
        if (FindButton("Continue", at) == ButtonState::Tappable) {
            const auto* panel = engine::Engine::Current().GetScene().FindObjectOfType<Screens::GameOverPanel>();
            // Read before the tap, while the panel is still there; without a panel the run is
            // reported with zero coins.
            ReportRun(panel ? panel->EarnedCoin() : 0);
            TapButton("Continue");
            _nextDecision = now + kAfterTap;
            // A run count of zero or less means play on without end. With 3, the third report
            // makes the count reach the limit.
            if (_runs > 0 && _runsEnded >= _runs) {
                // Continue credits the coins and loads the next level once its coin flight ends: quit when the
                // next level has started, so nothing the last run earned is left unsaved.
                _quitRequested = true;
                _levelStarted =
                    Signals::LevelEvents::Started.Subscribe([] { engine::Engine::Current().RequestQuit(); });
            }
            return;
        }
    }
    if (TapButton("Close") == ButtonState::Tappable) {
        _nextDecision = now + kAfterTap;
        return;
    }
    if (FollowHand(now)) return;
    if (BoardStep(now)) return;
    // Nothing could be done this time, so the next attempt waits too, instead of searching the
    // scene every frame.
    _nextDecision = now + kAfterTap;
}

// ---- A tutorial's hand, before anything else on the board: tap where it taps, drag where it drags. ----
bool AutoPlayer::FollowHand(double now)
{
    // An item already being dragged must land first. BoardStep makes the same check, so the whole
    // decision is put off.
    if (const Merge::MouseController* mouse = Merge::MouseController::Instance(); mouse && mouse->GetDraggingItem())
        return false;
    const HandSight hand = LookAtHand();
    if (hand.gesture == HandGesture::Tap) {
        TapAt(hand.at);
        _nextDecision = now + kAfterTap;
        return true;
    }
    // If the drag is refused, the method returns false and the board logic gets its turn.
    if (hand.gesture == HandGesture::Drag && Merge::DragNode(hand.fromNode, hand.toNode)) {
        _nextDecision = now + kAfterDrag;
        return true;
    }
    return false;
}

bool AutoPlayer::BoardStep(double now)
{
    engine::Vector2 at;
    // The Start button, tappable or not, is the sign that the board is on screen.
    if (FindButton("Start", at) == ButtonState::Missing) return false;
    const Merge::GridController* grid = Merge::GridController::Instance();
    if (!grid || !grid->IsInitialized()) return false;
    if (const Merge::MouseController* mouse = Merge::MouseController::Instance(); mouse && mouse->GetDraggingItem())
        return false;

    const std::int32_t count = grid->AssemblySlotCount() + grid->ExtraSlotCount();
    _board.assemblySlots = grid->AssemblySlotCount();
    _board.unlockedSlots = grid->AssemblySlotAmount();
    const Merge::BulletLibrary* library = Merge::BulletLibrary::Instance();
    _board.maxLevel = library ? library->MaxLevel() : 0;
    // Zero marks an empty slot, and slots whose node or item is absent keep it. Refilling from
    // scratch also drops the levels of the previous step.
    _board.levels.assign(std::size_t(count), 0);
    for (std::int32_t id = 0; id < count; ++id) {
        Merge::PlaceableItem* item = nullptr;
        const Merge::PlaceableNode* node = grid->GetNodeByID(id);
        if (!node || !node->TryGetPlaceableItem(item) || !item) continue;
        if (item->IsMergePending()) return false; // wait until the merge has landed
        _board.levels[std::size_t(id)] = item->PartLevel();
    }
    // Moves on the board come before the buttons, and a refused drag falls through to them.
    if (const BoardMove move = NextBoardMove(_board); move.IsDrag() && Merge::DragNode(move.from, move.to)) {
        _nextDecision = now + kAfterDrag;
        return true;
    }
    // The order matters: Start comes last, so a run begins only when neither of the other two can
    // be tapped.
    for (const char* name : {"Slot", "AddBullet", "Start"}) {
        if (TapButton(name) == ButtonState::Tappable) {
            _nextDecision = now + kAfterTap;
            return true;
        }
    }
    return false;
}

// The raw pointers are used only within this call. What is kept between scans are Refs, which are
// tested for null at each use because objects can disappear in the meantime.
void AutoPlayer::Rescan()
{
    _player = engine::Engine::Current().GetScene().FindObjectOfType<Runner::PlayerController>();
    Collect(_foundGates);
    _gates.assign(_foundGates.begin(), _foundGates.end());
    Collect(_foundAnimals);
    _animals.assign(_foundAnimals.begin(), _foundAnimals.end());
}

// Works as a sequence over frames: wait for the press time, press, move out, move back, then
// steer. Each frame queues at most one pointer event, and the early returns keep the steps apart.
void AutoPlayer::SteerRun(engine::InputSystem& input, double now)
{
    // With RescanFrames at N, the scene is searched once every N steering frames and the results
    // are reused in between.
    if (--_framesToRescan <= 0) {
        Rescan();
        _framesToRescan = RescanFrames;
    }
    const Runner::PlayerController* player = _player.Get();
    if (!player) return;
    if (!_fingerDown) {
        if (now < _pressAt) return;
        _finger = {float(engine::Screen::Width()) * 0.5f, float(engine::Screen::Height()) * kPressHeight};
        _gripOut = kGripPixels;
        // ---- The swerve tutorial's hand: press where it starts, and the grip goes the way it first moves. ----
        if (const HandSight hand = LookAtHand(); hand.gesture == HandGesture::Swerve) {
            _finger = hand.at;
            // The sign follows the hand's direction: a hand moving left makes the first move go
            // left.
            _gripOut = hand.towards.x < hand.at.x ? -kGripPixels : kGripPixels;
        }
        input.QueuePointer({engine::PointerPhase::Down, 0, _finger});
        _fingerDown = true;
        _gripStep = 0;
        _lastZ = player->GetTransform().Position().z;
        return;
    }
    if (_gripStep < 2) {
        // Out on the first step and back on the second: pressed at x 360 with a grip of 12, the
        // finger goes to 372 and then 360. _finger itself is unchanged, so steering starts from
        // the press point.
        const float out = _gripStep == 0 ? _gripOut : 0.0f;
        input.QueuePointer({engine::PointerPhase::Move, 0, {_finger.x + out, _finger.y}});
        ++_gripStep;
        return;
    }
    // The finger stays down here; Poll lifts it once the end of the run has been signalled.
    if (player->IsRunOver()) return;
    const engine::Vector3 at = player->GetTransform().Position();
    // Standing (before setting off) or carried back by a knock-back, the runner does not swerve.
    const bool advancing = at.z > _lastZ + 1e-4f;
    // Updated even when the runner falls back. Otherwise, after a knock-back, it would not count
    // as advancing until it had passed its old furthest point.
    _lastZ = at.z;
    if (!advancing) return;
    _target = std::clamp(ChooseTarget(at), -TargetLimit, TargetLimit);
    const float error = _target - at.x;
    if (std::fabs(error) < kDeadBand) return;
    // The error is measured anew from the runner's real position each frame, so the steps shrink
    // as it gets close. With 100 pixels per unit and a cap of 40, an error of 0.2 moves the finger
    // 20 pixels and an error of 2 moves it 40.
    const float step = std::clamp(error * PixelsPerUnit, -MaxPixelsPerFrame, MaxPixelsPerFrame);
    const float x = std::clamp(_finger.x + step, kEdgeMargin, float(engine::Screen::Width()) - kEdgeMargin);
    // Already held at the screen margin, so there is no movement to send.
    if (x == _finger.x) return;
    _finger.x = x;
    input.QueuePointer({engine::PointerPhase::Move, 0, _finger});
}

// Gates come first, then animals, and with neither in range the previous target is kept.
float AutoPlayer::ChooseTarget(engine::Vector3 runner)
{
    // The nearest row of gates ahead.
    float rowZ = runner.z + GateLookAhead;
    bool anyGate = false;
    for (const engine::Ref<Level::BaseGateBehavior>& ref : _gates) {
        const Level::BaseGateBehavior* gate = ref.Get();
        if (!gate || !gate->GetGameObject().ActiveInHierarchy()) continue;
        const float z = gate->GetTransform().Position().z;
        // The half unit leaves out gates the runner has reached; shrinking rowZ leaves the closest
        // one at the end.
        if (z > runner.z + 0.5f && z < rowZ) {
            rowZ = z;
            anyGate = true;
        }
    }
    if (anyGate) {
        // A second pass is needed because the row's z is known only after all gates have been
        // seen. With the row at 20, a gate at 20.6 belongs to it and one at 21 does not.
        _row.clear();
        for (const engine::Ref<Level::BaseGateBehavior>& ref : _gates) {
            const Level::BaseGateBehavior* gate = ref.Get();
            if (!gate || !gate->GetGameObject().ActiveInHierarchy()) continue;
            const engine::Vector3 p = gate->GetTransform().Position();
            if (std::fabs(p.z - rowZ) < kRowDepth)
                _row.push_back({gate->EffectingStatType(), gate->EffectAmount(), gate->IsGateLocked(), p.x});
        }
        // A negative index means no gate of the row was chosen, and the search goes on to the
        // animals.
        if (const int best = BetterGate(_row); best >= 0) return _row[std::size_t(best)].x;
    }
    // Else the nearest living animal ahead.
    float nearest = AnimalLookAhead;
    // Starting from the last target makes the runner hold its lane when nothing is ahead.
    float target = _target;
    for (const engine::Ref<Wildlife::BaseAnimalController>& ref : _animals) {
        const Wildlife::BaseAnimalController* animal = ref.Get();
        if (!animal || animal->IsDead() || !animal->GetGameObject().ActiveInHierarchy()) continue;
        const engine::Vector3 p = animal->GetTransform().Position();
        if (p.z > runner.z + 1.0f && p.z - runner.z < nearest) {
            nearest = p.z - runner.z;
            target = p.x;
        }
    }
    return target;
}

void AutoPlayer::ReportRun(std::int32_t coins)
{
    // Cleared at once, so a Continue button that is still visible on a later decision cannot
    // report the same run twice.
    _hasEndedRun = false;
    ++_runsEnded;
    std::printf("autoplay: level %d %s coins=%d z=%.2f seconds=%.2f\n", _ended.level,
                _ended.success ? "success" : "failure", coins, _ended.z, _ended.seconds);
    // Flushed per run, so the line is out even if the program ends abruptly later.
    std::fflush(stdout);
    engine::EventLog::Write("autoplay_level", {{"level", std::int64_t(_ended.level)},
                                               {"success", _ended.success},
                                               {"coins", std::int64_t(coins)},
                                               {"z", _ended.z},
                                               {"seconds", _ended.seconds}});
}

} // namespace Talvex::Autoplay
