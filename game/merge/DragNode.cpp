/*
 * Simulates a finger drag by working out the whole pointer path first and then feeding it to the
 * input system over several frames. DragNode checks board, camera and both nodes before it creates
 * anything, so a refused drag leaves no trace but a log line. The samples then go to a driver
 * object that queues them one by one and destroys itself. The JSON functions wrap this for scripts
 * and share ReadId, so validation and execution accept the same ids.
 */
#include "game/merge/DragNode.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/json/JsonDocument.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/routines/Routine.h"
#include "game/merge/GridController.h"
#include "game/merge/MouseController.h"
#include "game/merge/PlaceableNode.h"

#include <limits>
#include <optional>
#include <vector>

namespace Talvex::Merge {

namespace {

// The first move leaves the press by just over the drag threshold, so the drag begins while the finger is still on
// the source node.
constexpr float kFirstStepPixels = 12.0f;
constexpr int kCarrySteps = 6;

// Feeds one pointer sample a frame into the input system, then removes itself.
class DragNodeDriver final : public engine::Behaviour
{
public:
    void Run(std::vector<engine::PointerSample> samples) { StartCoroutine(Drive(std::move(samples))); }

private:
    // Takes the samples by value: the routine runs on for frames after DragNode has returned and
    // needs its own copy.
    engine::Routine Drive(std::vector<engine::PointerSample> samples)
    {
        for (const engine::PointerSample& sample : samples) {
            engine::InputSystem::Current().QueuePointer(sample);
            // One sample a frame lets the game see press, moves and release in separate frames.
            co_await engine::NextFrame{};
        }
        GetGameObject().GetScene().Destroy(GetGameObject());
    }
};

void Refuse(int from, int to, const std::string& why)
{
    engine::Log::Info("DragNode: " + std::to_string(from) + " -> " + std::to_string(to) + " did nothing: " + why);
}

// Empty for a point behind the camera or outside the screen; the edges count as inside. The
// negated depth test also rejects NaN.
std::optional<engine::Vector2> OnScreen(const engine::Camera& camera, engine::Vector3 world)
{
    const engine::Vector3 p = camera.WorldToScreenPoint(world);
    if (!(p.z > 0.0f) || p.x < 0.0f || p.y < 0.0f || p.x > float(engine::Screen::Width()) ||
        p.y > float(engine::Screen::Height()))
        return std::nullopt;
    return engine::Vector2{p.x, p.y};
}

bool ReadId(const engine::JsonNode& arg, const char* name, int& out)
{
    const engine::JsonNode node = arg.Find(name);
    std::int64_t value = 0;
    // The range is tested on the 64-bit value before the cast, so 3000000000 is refused instead of
    // wrapping to a negative id. On failure out stays unchanged.
    if (!node || !node.ToInt64(value) || value < 0 || value > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(value);
    return true;
}

} // namespace

bool DragNode(int from, int to)
{
    const GridController* grid = GridController::Instance();
    if (!grid) {
        Refuse(from, to, "no board");
        return false;
    }
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) {
        Refuse(from, to, "no main camera");
        return false;
    }
    const PlaceableNode* source = grid->GetNodeByID(from);
    const PlaceableNode* target = grid->GetNodeByID(to);
    if (!source || !target) {
        Refuse(from, to, "no node of that id on the board");
        return false;
    }
    const std::optional<engine::Vector2> press = OnScreen(*camera, source->GetTransform().Position());
    const std::optional<engine::Vector2> drop = OnScreen(*camera, target->GetTransform().Position());
    if (!press || !drop) {
        Refuse(from, to, "a node is off screen");
        return false;
    }
    // The board reads a drop at the finger plus the drag offset: the finger lifts that far below the target.
    engine::Vector2 offset{};
    // Without a mouse controller the offset stays zero and the finger lifts right on the target.
    if (const MouseController* mouse = MouseController::Instance())
        offset = {mouse->DragOffset().x, mouse->DragOffset().y};
    // For a target at (500, 800) and an offset of (0, 100) the finger lifts at (500, 700), and the
    // board adds the 100 back.
    const engine::Vector2 release = *drop - offset;

    std::vector<engine::PointerSample> samples;
    samples.push_back({engine::PointerPhase::Down, 0, *press});
    engine::Vector2 direction = release - *press;
    const float length = direction.Magnitude();
    // Press and release can coincide, which leaves no direction to normalise; straight up is used
    // then, to avoid dividing by zero.
    direction = length > 1e-3f ? direction * (1.0f / length) : engine::Vector2{0.0f, 1.0f};
    // If the release is nearer than this step, the first move overshoots and the carry steps lead
    // back.
    const engine::Vector2 first = *press + direction * kFirstStepPixels;
    samples.push_back({engine::PointerPhase::Move, 0, first});
    // Step i covers i/6 of the way, so the sixth lands on the release point and the finger is
    // already there a frame before it lifts. With press, first move and release that makes nine
    // samples.
    for (int i = 1; i <= kCarrySteps; ++i)
        samples.push_back(
            {engine::PointerPhase::Move, 0, engine::Vector2::Lerp(first, release, float(i) / kCarrySteps)});
    samples.push_back({engine::PointerPhase::Up, 0, release});

    engine::Scene& scene = engine::Engine::Current().GetScene();
    scene.CreateGameObject("DragNodeDriver").AddComponent<DragNodeDriver>().Run(std::move(samples));
    // True means the drag was queued; whether the board accepts the drop is decided frames later.
    return true;
}

std::string ValidateDragNodeArg(const engine::JsonNode& arg)
{
    if (!arg || arg.Type() != engine::JsonType::Object) return "must be {\"from\": id, \"to\": id}";
    // Only receives the parsed values; the validator cares whether they can be read.
    int id = 0;
    if (!ReadId(arg, "from", id)) return "\"from\" must be a node id (an integer of 0 or more)";
    if (!ReadId(arg, "to", id)) return "\"to\" must be a node id (an integer of 0 or more)";
    return {};
}

bool RunDragNode(const engine::JsonNode& arg)
{
    int from = 0;
    int to = 0;
    // An unreadable argument returns false here without a log line, as the validator is what gives
    // the reason.
    if (!ReadId(arg, "from", from) || !ReadId(arg, "to", to)) return false;
    return DragNode(from, to);
}

} // namespace Talvex::Merge
