#include "engine/platform/SdlHost.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string_view>

// Read by the leak checker of sanitizer builds (and unused elsewhere): the display libraries SDL loads while it
// looks for a display keep some allocations of their own for the life of the process.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n"
           "leak:libX11.so\n"
           "leak:libwayland-client.so\n"
           "leak:libEGL.so\n";
}

namespace engine {

struct SdlHost::Impl
{
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    Uint64 last = 0;
    Uint64 frameStart = 0;
    bool buttonDown = false;
};

namespace {
// The game's key names: letters and digits as themselves, and a few named keys.
std::string KeyName(SDL_Keycode key)
{
    switch (key) {
    case SDLK_SPACE:
        return "space";
    case SDLK_TAB:
        return "tab";
    case SDLK_ESCAPE:
        return "escape";
    case SDLK_AC_BACK:
        return "escape";
    case SDLK_RETURN:
        return "return";
    default:
        break;
    }
    std::string name = SDL_GetKeyName(key);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return name;
}
} // namespace

std::unique_ptr<SdlHost> SdlHost::Open(const std::string& title, int width, int height, std::string& error)
{
    // Without a display and without a driver asked for by name, SDL falls back to drivers that show nothing (and
    // load GPU libraries whose own allocations outlive the process): say so before any of them is loaded.
    auto isSet = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != '\0';
    };
    const bool isDriverNamed = isSet("SDL_VIDEODRIVER");
    if (!isDriverNamed && !isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY")) {
        error = "cannot open a window (no display: DISPLAY and WAYLAND_DISPLAY are not set); run with --headless";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot open a window (") + SDL_GetError() + "); run with --headless";
        return nullptr;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!isDriverNamed && driver != nullptr &&
        (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy")) {
        error = "cannot open a window (the display could not be reached); run with --headless";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    std::unique_ptr<SdlHost> host(new SdlHost());
    host->_impl = std::make_unique<Impl>();
    Impl& s = *host->_impl;
    s.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (!s.window) {
        error = std::string("cannot open a window (") + SDL_GetError() + "); run with --headless";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // The software renderer until the GL renderer exists: it loads no GPU driver.
    s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE);
    Screen::SetSize(width, height);
    return host;
}

SdlHost::~SdlHost()
{
    if (!_impl) return;
    if (_impl->renderer) SDL_DestroyRenderer(_impl->renderer);
    if (_impl->window) SDL_DestroyWindow(_impl->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

double SdlHost::NextFrameDelta()
{
    Impl& s = *_impl;
    const Uint64 now = SDL_GetPerformanceCounter();
    s.frameStart = now;
    const double delta = s.last == 0 ? 0.0 : double(now - s.last) / double(SDL_GetPerformanceFrequency());
    s.last = now;
    return delta;
}

void SdlHost::Present()
{
    Impl& s = *_impl;
    if (s.renderer) {
        SDL_SetRenderDrawColor(s.renderer, 0x8c, 0xc8, 0xf0, 0xff);
        SDL_RenderClear(s.renderer);
        SDL_RenderPresent(s.renderer);
    }
    const int fps = Time::TargetFrameRate() > 0 ? Time::TargetFrameRate() : 60;
    const double spent = double(SDL_GetPerformanceCounter() - s.frameStart) / double(SDL_GetPerformanceFrequency());
    const double rest = 1.0 / fps - spent;
    if (rest > 0.0) SDL_Delay(Uint32(rest * 1000.0));
}

void SdlHost::Poll(InputSystem& input)
{
    Impl& s = *_impl;
    int height = Screen::Height();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            Engine::Current().RequestQuit();
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                Screen::SetSize(e.window.data1, e.window.data2);
                height = Screen::Height();
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                Engine::Current().SetPaused(true);
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                Engine::Current().SetPaused(false);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) {
                s.buttonDown = true;
                input.QueuePointer({PointerPhase::Down, 0, {float(e.button.x), float(height - 1 - e.button.y)}});
            }
            break;
        case SDL_MOUSEMOTION:
            if (s.buttonDown)
                input.QueuePointer({PointerPhase::Move, 0, {float(e.motion.x), float(height - 1 - e.motion.y)}});
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && s.buttonDown) {
                s.buttonDown = false;
                input.QueuePointer({PointerPhase::Up, 0, {float(e.button.x), float(height - 1 - e.button.y)}});
            }
            break;
        case SDL_KEYDOWN:
            if (!e.key.repeat) input.QueueKey(KeyName(e.key.keysym.sym), true);
            break;
        case SDL_KEYUP:
            input.QueueKey(KeyName(e.key.keysym.sym), false);
            break;
        default:
            break;
        }
    }
}

} // namespace engine
