/*
 * Collects the UI graphics under a screen point and sorts them topmost first. The static entry
 * brings layouts up to date and runs the registry's raycaster, which turns canvases into passes,
 * walks each with a CanvasPass and sorts the candidates found. Candidates name their pass by index
 * and each pass key names a slice of the shared path buffer, so the buffers only make sense
 * together. Each call refills them, so one raycaster cannot serve nested or concurrent calls.
 */
#include "engine/ui/UiRaycaster.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

namespace {

using Candidate = UiRaycaster::Candidate;
using PassKey = UiRaycaster::PassKey;

// Sibling indices from the scene root down to the object, appended to out: later paths are later in drawing order.
void AppendHierarchyPath(const GameObject& object, std::vector<int>& out)
{
    // Only the part added here is reversed, as out already holds other canvases' paths. The walk
    // goes upwards: the third child of the second root pushes 2, 1 and ends as 1, 2.
    const std::size_t begin = out.size();
    for (const GameObject* o = &object; o; o = o->Parent())
        out.push_back(o->GetTransform().GetSiblingIndex());
    std::reverse(out.begin() + std::ptrdiff_t(begin), out.end());
}

// One depth-first walk of a canvas's subtree with a single ray. Objects are numbered as they are
// visited, so children get higher depths than their parent and later siblings higher than earlier
// ones. The counter is never reset, so each pass needs a fresh instance.
class CanvasPass
{
public:
    CanvasPass(Canvas& canvas, Vector2 screen, Vector3 origin, Vector3 direction, Vector3 eye, bool overlay,
               std::size_t pass, std::vector<Candidate>& out)
        : _canvas(canvas), _screen(screen), _origin(origin), _direction(direction), _eye(eye), _overlay(overlay),
          _pass(pass), _out(out)
    {}

    void Run()
    {
        GameObject& start = _canvas.GetGameObject();
        const GameObject* parent = start.Parent();
        // The walk starts below any groups on the ancestors, so their combined setting is fetched
        // here; a nested canvas with its own sorting still obeys them.
        Visit(start, true, parent ? CanvasGroup::AllowsRaycasts(*parent) : true);
    }

private:
    bool Hit(const RectTransform& rt, Vector3& world, float& distance) const
    {
        Vector2 local;
        float t = 0.0f;
        if (!rt.IntersectLine(_origin, _direction, local, t)) return false;
        // An overlay element may lie on either side of the ray's starting plane, so a negative t
        // counts there; with a camera it means behind the ray's origin.
        if (!_overlay && t < 0.0f) return false;
        if (!rt.LaidOutRect().Contains(local)) return false;
        world = _origin + _direction * t;
        // Measured from the camera's position and not from the ray's origin, so it can differ from
        // t. Overlay hits all get zero.
        distance = _overlay ? 0.0f : (world - _eye).Magnitude();
        return true;
    }

    void Visit(GameObject& object, bool isStart, bool blocks)
    {
        if (!object.ActiveInHierarchy()) return;
        if (!isStart) {
            // A nested canvas that is off hides its subtree; one that overrides sorting is a pass of its own.
            if (const Canvas* nested = object.GetComponent<Canvas>();
                nested && (!nested->Enabled() || nested->overrideSorting))
                return;
        }
        // An enabled group combines with what it inherits, or replaces it when it ignores parent
        // groups. A group deeper down can therefore turn raycasts back on inside a blocked
        // subtree.
        if (const CanvasGroup* group = object.GetComponent<CanvasGroup>(); group && group->Enabled())
            blocks = group->ignoreParentGroups ? group->blocksRaycasts : (blocks && group->blocksRaycasts);

        const RectTransform* rt = object.GetComponent<RectTransform>();
        Vector3 world;
        float distance = 0.0f;
        // The result is kept for this object, since its mask and several graphics may all ask for
        // the same intersection test.
        int hit = -1; // not tested yet
        const auto hitHere = [&] {
            if (hit < 0) hit = rt && Hit(*rt, world, distance) ? 1 : 0;
            return hit == 1;
        };
        // Missing an enabled mask ends the visit for the object and its whole subtree. A mask
        // without a RectTransform clips nothing.
        if (const Mask* mask = object.GetComponent<Mask>(); mask && mask->Enabled() && rt && !hitHere()) return;

        // Counted even for objects that cannot be hit, so depth follows the hierarchy and not the
        // raycast settings.
        const int depth = _depth++;
        if (blocks && rt) {
            for (const auto& component : object.Components()) {
                auto* graphic = ComponentCast<Graphic>(*component);
                if (!graphic || !graphic->raycastTarget || !graphic->IsActiveAndEnabled() || !hitHere()) continue;
                Candidate c;
                c.result.gameObject = Ref<GameObject>(object);
                c.result.graphic = Ref<Graphic>(graphic);
                c.result.canvas = Ref<Canvas>(_canvas);
                c.result.sortingOrder = _canvas.sortingOrder;
                c.result.depth = depth;
                c.result.distance = distance;
                c.result.screenPosition = _screen;
                c.result.worldPosition = world;
                c.overlay = _overlay;
                c.pass = _pass;
                _out.push_back(std::move(c));
            }
        }
        // Children are visited even when blocks is false, because a group below may ignore its
        // parents.
        for (std::size_t i = 0; i < object.ChildCount(); ++i)
            Visit(object.Child(i), false, blocks);
    }

    Canvas& _canvas;
    Vector2 _screen;
    Vector3 _origin, _direction, _eye;
    bool _overlay;
    std::size_t _pass;
    std::vector<Candidate>& _out;
    int _depth = 0;
};

// Must stay a strict ordering, as std::sort requires: each key is compared only when all earlier
// ones are equal.
bool TopmostFirst(const Candidate& a, const Candidate& b, const std::vector<PassKey>& keys,
                  const std::vector<int>& paths)
{
    if (a.overlay != b.overlay) return a.overlay;
    if (a.result.sortingOrder != b.result.sortingOrder) return a.result.sortingOrder > b.result.sortingOrder;
    if (a.pass != b.pass) {
        const PassKey& ka = keys[a.pass];
        const PassKey& kb = keys[b.pass];
        // Uses the nearest hit of the whole pass, not the candidate's own distance, so a canvas's
        // hits stay together: with hits at 5 and 9 in one canvas and 7 in another, both of the
        // first come before the 7.
        if (!a.overlay && ka.distance != kb.distance) return ka.distance < kb.distance;
        // A path that is a prefix of another compares as earlier, so a nested canvas at {0,2,1} is
        // above its ancestor at {0,2}.
        const auto pa = paths.begin() + std::ptrdiff_t(ka.pathBegin), pae = paths.begin() + std::ptrdiff_t(ka.pathEnd);
        const auto pb = paths.begin() + std::ptrdiff_t(kb.pathBegin), pbe = paths.begin() + std::ptrdiff_t(kb.pathEnd);
        if (std::lexicographical_compare(pb, pbe, pa, pae)) return true; // a's path is later
        if (std::lexicographical_compare(pa, pae, pb, pbe)) return false;
        return a.pass > b.pass;
    }
    if (a.result.depth != b.result.depth) return a.result.depth > b.result.depth;
    return a.order < b.order;
}

} // namespace

std::vector<RaycastResult> UiRaycaster::RaycastAll(Vector2 screen)
{
    std::vector<RaycastResult> out;
    RaycastAll(screen, out);
    return out;
}

void UiRaycaster::RaycastAll(Vector2 screen, std::vector<RaycastResult>& out)
{
    out.clear();
    if (!Engine::HasCurrent()) return;
    CanvasRegistry& registry = Engine::Current().GetSystem<CanvasRegistry>();
    // Has to run before the walk, because hits are tested against the laid-out rects.
    registry.UpdateLayouts();
    UiRaycaster& raycaster = registry.Raycaster();
    registry.ActiveCanvases(raycaster._canvases);
    raycaster.Raycast(screen, raycaster._canvases, out);
}

void UiRaycaster::Raycast(Vector2 screen, const std::vector<Canvas*>& canvases, std::vector<RaycastResult>& out)
{
    out.clear();
    _passes.clear();
    // A nested canvas without its own sorting is walked inside its ancestor's pass; listing it
    // here too would report its graphics twice.
    for (Canvas* c : canvases)
        if ((c->IsRootCanvas() || c->overrideSorting) && c->IsVisible()) _passes.push_back(c);
    // Runs parallel to _passes, and assigning anew resets distances left from the previous call.
    _keys.assign(_passes.size(), PassKey{});
    _paths.clear();
    _candidates.clear();
    for (std::size_t i = 0; i < _passes.size(); ++i) {
        Canvas& canvas = *_passes[i];
        _keys[i].pathBegin = _paths.size();
        AppendHierarchyPath(canvas.GetGameObject(), _paths);
        _keys[i].pathEnd = _paths.size();
        const std::size_t first = _candidates.size();
        if (canvas.EffectiveRenderMode() == RenderMode::ScreenSpaceOverlay) {
            // Overlay canvases need no camera: the screen point itself is the ray's x and y.
            CanvasPass(canvas, screen, {screen.x, screen.y, 0.0f}, Vector3::Forward(), {}, true, i, _candidates).Run();
            continue;
        }
        const Camera* cam = canvas.EventCamera();
        // The pass stays in the list without hits, so its key is never looked up.
        if (!cam || !cam->PixelRect().Contains(screen)) continue;
        const Ray ray = cam->ScreenPointToRay(screen);
        CanvasPass(canvas, screen, ray.origin, ray.direction, cam->GetTransform().Position(), false, i, _candidates)
            .Run();
        float nearest = 0.0f;
        // Starts from the pass's first hit, because the initial zero would win every comparison.
        for (std::size_t k = first; k < _candidates.size(); ++k)
            nearest = k == first ? _candidates[k].result.distance : std::min(nearest, _candidates[k].result.distance);
        _keys[i].distance = nearest;
    }
    for (std::size_t k = 0; k < _candidates.size(); ++k)
        _candidates[k].order = k;
    // A total order (the order found breaks ties), so the unstable sort needs no buffer.
    std::sort(_candidates.begin(), _candidates.end(),
              [this](const Candidate& a, const Candidate& b) { return TopmostFirst(a, b, _keys, _paths); });
    // Moving leaves emptied candidates behind, which the next call clears.
    for (Candidate& c : _candidates)
        out.push_back(std::move(c.result));
}

} // namespace engine
