#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Weak handles, so a canvas freed without OnDisable cannot leave a dangling entry.
std::vector<Ref<Canvas>>& Registry()
{
    static std::vector<Ref<Canvas>> canvases;
    return canvases;
}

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
    if (!(ref.x > 0.0f) || !(ref.y > 0.0f)) return 1.0f;
    const float logWidth = std::log2(float(Screen::Width()) / ref.x);
    const float logHeight = std::log2(float(Screen::Height()) / ref.y);
    const float match = Mathf::Clamp01(root.matchWidthOrHeight);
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

void Canvas::UpdateLayout()
{
    if (RectTransform* rt = GetComponent<RectTransform>()) {
        rt->RefreshChain();
        rt->RefreshSubtree();
    }
}

void Canvas::ForceUpdateCanvases()
{
    for (Canvas* c : ActiveCanvases())
        if (c->IsRootCanvas()) c->UpdateLayout();
}

std::vector<Canvas*> Canvas::ActiveCanvases()
{
    std::vector<Canvas*> out;
    for (const Ref<Canvas>& r : Registry())
        if (Canvas* c = r.Get(); c && c->IsActiveAndEnabled()) out.push_back(c);
    return out;
}

void Canvas::Awake()
{
    RectTransform::Ensure(GetGameObject());
}

void Canvas::OnEnable()
{
    std::erase_if(Registry(), [](const Ref<Canvas>& c) { return !c; });
    Registry().push_back(Ref<Canvas>(this));
}

void Canvas::OnDisable()
{
    const ObjectHandle self = Handle();
    std::erase_if(Registry(), [self](const Ref<Canvas>& c) { return !c || c.Handle() == self; });
}

} // namespace engine
