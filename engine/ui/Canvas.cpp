/*
 * Answers questions about a canvas by walking up the object hierarchy: its root, its sorting
 * layer, its scale, its camera and its visibility. Scale, render mode and camera come from the
 * root canvas, so settings on a nested one do not affect them. Enabling and disabling keep the
 * engine's CanvasRegistry up to date and mark the rect for layout. The layout records its inputs,
 * and a later comparison with them shows whether it must run again.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasRegistry.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// The search starts at the parent, so a canvas never finds itself. Enabled state is not checked: a
// disabled canvas still counts as a parent.
const Canvas* ParentCanvas(const Canvas& canvas)
{
    for (GameObject* o = canvas.GetGameObject().Parent(); o; o = o->Parent())
        if (const Canvas* c = o->GetComponent<Canvas>()) return c;
    return nullptr;
}
} // namespace

float Canvas::ScaleFactor() const
{
    const Canvas& root = RootCanvas();
    if (root.renderMode == RenderMode::WorldSpace) return 1.0f;
    if (root.scaleMode == CanvasScaleMode::ConstantPixelSize)
        return root.constantScaleFactor > 0.0f ? root.constantScaleFactor : 1.0f;
    const Vector2 ref = root.referenceResolution;
    // Written as negated comparisons so that NaN is rejected along with zero and negative sizes.
    if (!(ref.x > 0.0f) || !(ref.y > 0.0f)) return 1.0f;
    const float logWidth = std::log2(float(Screen::Width()) / ref.x);
    const float logHeight = std::log2(float(Screen::Height()) / ref.y);
    const float match = Mathf::Clamp01(root.matchWidthOrHeight);
    // Blending logarithms makes doubling and halving cancel out. With width at 2 times the
    // reference, height at 0.5 times and match 0.5, the logs 1 and -1 average to 0, giving scale 1
    // where a plain average would give 1.25.
    return std::exp2(Mathf::LerpUnclamped(logWidth, logHeight, match));
}

bool Canvas::IsRootCanvas() const
{
    return ParentCanvas(*this) == nullptr;
}

const Canvas& Canvas::RootCanvas() const
{
    const Canvas* c = this;
    while (const Canvas* p = ParentCanvas(*c))
        c = p;
    return *c;
}

Canvas& Canvas::RootCanvas()
{
    return const_cast<Canvas&>(static_cast<const Canvas*>(this)->RootCanvas());
}

// Climbs until a canvas overrides sorting or has no parent, so the nearest override wins.
const Canvas& Canvas::SortingCanvas() const
{
    const Canvas* c = this;
    while (!c->overrideSorting) {
        const Canvas* p = ParentCanvas(*c);
        if (!p) break;
        c = p;
    }
    return *c;
}

Camera* Canvas::EventCamera() const
{
    if (EffectiveRenderMode() != RenderMode::WorldSpace) return nullptr;
    const Canvas& root = RootCanvas();
    // An assigned camera that is disabled is passed over in favour of the main one.
    if (Camera* cam = root.worldCamera.Get(); cam && cam->IsActiveAndEnabled()) return cam;
    return Camera::Main();
}

bool Canvas::IsVisible() const
{
    if (!IsActiveAndEnabled()) return false;
    for (const Canvas* p = ParentCanvas(*this); p; p = ParentCanvas(*p))
        if (!p->Enabled()) return false;
    return true;
}

Canvas::LayoutInputs Canvas::CurrentLayoutInputs() const
{
    LayoutInputs in;
    in.root = IsRootCanvas();
    in.mode = renderMode;
    in.scaleMode = scaleMode;
    in.referenceResolution = referenceResolution;
    in.match = matchWidthOrHeight;
    in.constantScale = constantScaleFactor;
    in.screenWidth = Screen::Width();
    in.screenHeight = Screen::Height();
    // For other canvases pose stays 0, so moving them does not count as a layout change.
    if (in.root && renderMode == RenderMode::ScreenSpaceOverlay) in.pose = GetTransform().PoseVersion();
    return in;
}

bool Canvas::LayoutInputsChanged() const
{
    return !(CurrentLayoutInputs() == _laidOut);
}

void Canvas::RecordLayoutInputs() const
{
    _laidOut = CurrentLayoutInputs();
}

void Canvas::UpdateLayout()
{
    if (const RectTransform* rt = GetComponent<RectTransform>()) {
        rt->RefreshChanged();
    }
}

void Canvas::ForceUpdateCanvases()
{
    if (Engine::HasCurrent()) Engine::Current().GetSystem<CanvasRegistry>().UpdateLayouts();
}

std::vector<Canvas*> Canvas::ActiveCanvases()
{
    std::vector<Canvas*> out;
    if (Engine::HasCurrent()) Engine::Current().GetSystem<CanvasRegistry>().ActiveCanvases(out);
    return out;
}

// A canvas that comes or goes changes how the rects below it are laid out (a nested canvas may become a root one).
void Canvas::Awake()
{
    RectTransform::Ensure(GetGameObject()).MarkLayoutDirty();
}

void Canvas::OnEnable()
{
    // Uses the engine that owns the scene, which need not be the current one.
    GetGameObject().GetScene().GetEngine().GetSystem<CanvasRegistry>().Add(*this);
    if (const RectTransform* rt = GetComponent<RectTransform>()) rt->MarkLayoutDirty();
}

void Canvas::OnDisable()
{
    GetGameObject().GetScene().GetEngine().GetSystem<CanvasRegistry>().Remove(*this);
    if (const RectTransform* rt = GetComponent<RectTransform>()) rt->MarkLayoutDirty();
}

} // namespace engine
