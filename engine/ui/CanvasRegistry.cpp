/*
 * Keeps weak references to enabled canvases in the order they were added, dropping dead entries
 * whenever one is added or removed.
 */
#include "engine/ui/CanvasRegistry.h"

#include "engine/ui/Canvas.h"

namespace engine {

void CanvasRegistry::Add(Canvas& canvas)
{
    std::erase_if(_canvases, [](const Ref<Canvas>& c) { return !c; });
    _canvases.push_back(Ref<Canvas>(canvas));
}

void CanvasRegistry::Remove(const Canvas& canvas)
{
    const ObjectHandle self = canvas.Handle();
    std::erase_if(_canvases, [self](const Ref<Canvas>& c) { return !c || c.Handle() == self; });
}

void CanvasRegistry::ActiveCanvases(std::vector<Canvas*>& out) const
{
    out.clear();
    for (const Ref<Canvas>& r : _canvases)
        if (Canvas* c = r.Get(); c && c->IsActiveAndEnabled()) out.push_back(c);
}

void CanvasRegistry::UpdateLayouts()
{
    // Works on a copied list, so canvases enabled or disabled during layout do not disturb the
    // loop.
    ActiveCanvases(_scratch);
    for (Canvas* c : _scratch)
        if (c->IsRootCanvas()) c->UpdateLayout();
}

} // namespace engine
