// The root of a UI tree. A screen-space canvas covers the screen and places its own Transform so that world space
// below it is screen pixels (origin bottom left); its units are scaled from a reference resolution. A world-space
// canvas is an ordinary rect in the scene, seen through a camera. A canvas below another canvas is part of it unless
// it overrides sorting, which makes it a separate layer with its own sorting order.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"

#include <cstdint>
#include <vector>

namespace engine {

enum class RenderMode : std::uint8_t
{
    ScreenSpaceOverlay,
    WorldSpace
};

enum class CanvasScaleMode : std::uint8_t
{
    ConstantPixelSize,   // one canvas unit is constantScaleFactor pixels
    ScaleWithScreenSize, // units scale so the reference resolution fills the screen, matching width or height
};

class Canvas : public Behaviour
{
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // Higher orders are drawn later and hit first. Only root canvases and canvases that override sorting use theirs.
    int sortingOrder = 0;
    bool overrideSorting = false;
    // World space: the camera that sees the canvas; when null the main camera is used.
    Ref<Camera> worldCamera;

    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080.0f, 1920.0f};
    // 0 matches the width, 1 the height; between them the scale is blended logarithmically.
    float matchWidthOrHeight = 0.0f;
    float constantScaleFactor = 1.0f;

    // Pixels per canvas unit (the root canvas's value for a nested canvas); 1 for world space.
    float ScaleFactor() const;
    // True when no object above carries a Canvas.
    bool IsRootCanvas() const;
    const Canvas& RootCanvas() const;
    Canvas& RootCanvas();
    RenderMode EffectiveRenderMode() const { return RootCanvas().renderMode; }
    // The canvas whose sorting order this one's content is drawn with (itself when root or overriding).
    const Canvas& SortingCanvas() const;
    int EffectiveSortingOrder() const { return SortingCanvas().sortingOrder; }
    // Null for screen space; the world camera, else the main camera, for world space.
    Camera* EventCamera() const;
    // This canvas and every enabled canvas above it are enabled (a disabled canvas hides everything below).
    bool IsVisible() const;

    // Lays out what changed below this canvas since its last layout (nothing, when nothing changed).
    void UpdateLayout();
    // Lays out every enabled root canvas of the current engine.
    static void ForceUpdateCanvases();
    // The current engine's enabled canvases in the order they were enabled (see CanvasRegistry).
    static std::vector<Canvas*> ActiveCanvases();

    // Whether the screen or this canvas's own settings changed since its rect was last laid out.
    bool LayoutInputsChanged() const;
    // Called by the layout when it lays out this canvas's rect.
    void RecordLayoutInputs() const;

private:
    struct LayoutInputs
    {
        bool root = false;
        RenderMode mode = RenderMode::ScreenSpaceOverlay;
        CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
        Vector2 referenceResolution;
        float match = 0.0f;
        float constantScale = 0.0f;
        int screenWidth = 0;
        int screenHeight = 0;
        std::uint32_t pose = 0; // of a root screen-space canvas, which the layout places itself
        bool operator==(const LayoutInputs&) const = default;
    };
    LayoutInputs CurrentLayoutInputs() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    mutable LayoutInputs _laidOut;
};

} // namespace engine
