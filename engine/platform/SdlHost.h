// The desktop host: an SDL window (portrait 540×960, resizable), its mouse as one finger and its keyboard, the real
// clock, and the application's focus and quit notifications. The window carries a GL context (desktop 3.3 core, else
// OpenGL ES 3.0) that the renderer draws into; the game's 540x960 layout is scaled to fit the window and letterboxed,
// and the mouse is mapped into that layout. Headless runs never create a host.
#pragma once

#include "engine/platform/Input.h"

#include <memory>
#include <string>

namespace engine {

class Engine;

class SdlHost final : public InputSource
{
public:
    // Null with a one-line reason when no window or GL context can be opened (no display, no video driver). With
    // offscreen the window is drawn without a display (SDL's offscreen driver), with the same pixels.
    static std::unique_ptr<SdlHost> Open(const std::string& title, int width, int height, std::string& error,
                                         bool offscreen = false);
    ~SdlHost() override;

    // Seconds since the previous call (the first call answers 0).
    double NextFrameDelta();
    // Shows the frame and waits out the rest of the frame time at the engine's target frame rate.
    void Present();
    void Poll(InputSystem& input) override;

    // Where the layout lands in the drawable, in pixels (origin bottom left), and the drawable's size.
    struct Viewport
    {
        int x = 0, y = 0, width = 0, height = 0;
        int drawableWidth = 0, drawableHeight = 0;
    };
    Viewport LayoutViewport() const;

private:
    SdlHost() = default;
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace engine
