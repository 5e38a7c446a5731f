// The desktop host: an SDL window (portrait 540×960, resizable), its mouse as one finger and its keyboard, the real
// clock, and the application's focus and quit notifications. Nothing is drawn here but the background: the renderer
// draws into this window once it exists. Headless runs never create a host.
#pragma once

#include "engine/platform/Input.h"

#include <memory>
#include <string>

namespace engine {

class Engine;

class SdlHost final : public InputSource
{
public:
    // Null with a one-line reason when no window can be opened (no display, no video driver).
    static std::unique_ptr<SdlHost> Open(const std::string& title, int width, int height, std::string& error);
    ~SdlHost() override;

    // Seconds since the previous call (the first call answers 0).
    double NextFrameDelta();
    // Shows the frame and waits out the rest of the frame time at the engine's target frame rate.
    void Present();
    void Poll(InputSystem& input) override;

private:
    SdlHost() = default;
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace engine
