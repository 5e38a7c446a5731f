/*
 * Opens an SDL window with a GL context, feeds SDL's events to the input system and paces the
 * frames. Open builds all the state in one Impl, which the other methods then share. The letterbox
 * viewport in it is computed in Open and again in Poll after a size change; Poll also maps the
 * mouse through it. NextFrameDelta stamps the frame start that Present measures from, so call it
 * at the start of a frame and Present at the end.
 */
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
    SDL_GLContext context = nullptr;
    SdlHost::Viewport viewport;
    // Performance counter at the previous NextFrameDelta; 0 means there was no call yet.
    Uint64 last = 0;
    Uint64 frameStart = 0;
    // True from a left press to its release; Poll drops mouse motion while it is false.
    bool buttonDown = false;
    bool offscreen = false;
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
    // The back key, which is how Android's back button arrives, acts as escape.
    case SDLK_AC_BACK:
        return "escape";
    case SDLK_RETURN:
        return "return";
    default:
        break;
    }
    // SDL names letters in upper case, so "A" becomes "a" below. Names of several words keep their
    // spaces ("Left Shift" gives "left shift"), and a key SDL has no name for gives an empty
    // string.
    std::string name = SDL_GetKeyName(key);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return name;
}
// Scales the layout to fit the drawable, keeping its aspect, centred.
SdlHost::Viewport Letterbox(int drawableWidth, int drawableHeight)
{
    SdlHost::Viewport v;
    // At least one pixel, so a drawable reported as zero still gives a usable viewport.
    v.drawableWidth = std::max(1, drawableWidth);
    v.drawableHeight = std::max(1, drawableHeight);
    // The smaller ratio wins, so both sides fit. A 540x960 layout in a 1080x1080 drawable has
    // ratios 2 and 1.125: the scale is 1.125, the width 607.5 rounds to 608, and x becomes (1080 -
    // 608) / 2 = 236 with y at 0.
    const double scale =
        std::min(double(v.drawableWidth) / Screen::Width(), double(v.drawableHeight) / Screen::Height());
    // Never below 1, because Poll divides by the viewport's width and height.
    v.width = std::max(1, int(Screen::Width() * scale + 0.5));
    v.height = std::max(1, int(Screen::Height() * scale + 0.5));
    v.x = (v.drawableWidth - v.width) / 2;
    v.y = (v.drawableHeight - v.height) / 2;
    return v;
}

// SDL keeps these attributes globally until they are set again, so each attempt sets the profile
// and both version numbers. Returns null on failure and leaves the reason in SDL_GetError.
SDL_GLContext CreateContext(SDL_Window* window, bool es)
{
    if (es) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    }
    return SDL_GL_CreateContext(window);
}
} // namespace

std::unique_ptr<SdlHost> SdlHost::Open(const std::string& title, int width, int height, std::string& error,
                                       bool offscreen)
{
    if (offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // Without a display and without a driver asked for by name, SDL falls back to drivers that show nothing (and
    // load GPU libraries whose own allocations outlive the process): say so before any of them is loaded.
    auto isSet = [](const char* name) {
        // A variable that is set but empty counts as not set.
        const char* value = std::getenv(name);
        return value != nullptr && *value != '\0';
    };
    const bool isDriverNamed = offscreen || isSet("SDL_VIDEODRIVER");
    if (!isDriverNamed && !isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY")) {
        error = "cannot open a window (no display: DISPLAY and WAYLAND_DISPLAY are not set); run with --headless";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot open a window (") + SDL_GetError() + "); run with --headless";
        return nullptr;
    }
    // The variables can be set while the display itself is unreachable, and SDL may then settle on
    // a driver that shows nothing. That is an error unless such a driver was asked for.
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
    // These must come before SDL_CreateWindow, since they take part in choosing the window's pixel
    // format.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    s.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (!s.window) {
        error = std::string("cannot open a window (") + SDL_GetError() + "); run with --headless";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // A desktop core context where there is one (faster on the software rasteriser), else OpenGL ES 3.0.
    s.context = CreateContext(s.window, false);
    if (!s.context) s.context = CreateContext(s.window, true);
    if (!s.context) {
        error = std::string("cannot create a GL context (") + SDL_GetError() + "); run with --headless";
        SDL_DestroyWindow(s.window);
        // Cleared because the host's destructor still runs on this return and would destroy the
        // window again.
        s.window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_GL_MakeCurrent(s.window, s.context);
    s.offscreen = offscreen;
    // Vsync in a real window; an offscreen surface has nothing to wait for.
    SDL_GL_SetSwapInterval(offscreen ? 0 : 1);
    // The layout keeps the reference size; the window shows it scaled.
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
    int dw = width, dh = height;
    SDL_GL_GetDrawableSize(s.window, &dw, &dh);
    // Needs the Screen size set above, because Letterbox reads it.
    s.viewport = Letterbox(dw, dh);
    return host;
}

SdlHost::~SdlHost()
{
    if (!_impl) return;
    // The context goes before the window it was created for.
    if (_impl->context) SDL_GL_DeleteContext(_impl->context);
    if (_impl->window) SDL_DestroyWindow(_impl->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

double SdlHost::NextFrameDelta()
{
    Impl& s = *_impl;
    const Uint64 now = SDL_GetPerformanceCounter();
    s.frameStart = now;
    // The difference is not capped, so a long stall comes back in full as one large delta.
    const double delta = s.last == 0 ? 0.0 : double(now - s.last) / double(SDL_GetPerformanceFrequency());
    s.last = now;
    return delta;
}

void SdlHost::Present()
{
    Impl& s = *_impl;
    SDL_GL_SwapWindow(s.window);
    if (s.offscreen) return; // nobody watches: no frame pacing
    // A target of zero or less means no set rate; 60 is used then.
    const int fps = Time::TargetFrameRate() > 0 ? Time::TargetFrameRate() : 60;
    // Taken after the swap, so time spent waiting for vsync counts as used and is not waited for
    // twice.
    const double spent = double(SDL_GetPerformanceCounter() - s.frameStart) / double(SDL_GetPerformanceFrequency());
    const double rest = 1.0 / fps - spent;
    // The cast drops the fraction: at 60 fps with 10 ms spent, 6.67 ms remain and the delay asked
    // for is 6 ms.
    if (rest > 0.0) SDL_Delay(Uint32(rest * 1000.0));
}

SdlHost::Viewport SdlHost::LayoutViewport() const
{
    return _impl->viewport;
}

// Drains SDL's whole event queue, so everything that arrived since the last call is queued in
// order.
void SdlHost::Poll(InputSystem& input)
{
    Impl& s = *_impl;
    // Window coordinates (top-left origin, window units) to layout pixels (bottom-left origin).
    auto toLayout = [&s](int wx, int wy) {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(s.window, &ww, &wh);
        const Viewport& v = s.viewport;
        const double px = double(wx) * v.drawableWidth / std::max(1, ww);
        // Flips y: in a window 960 units high, the bottom row 959 maps to 0 and the top row 0 to
        // 959.
        const double py = double(wh - 1 - wy) * v.drawableHeight / std::max(1, wh);
        // Takes off the bar, then undoes the scale. With the 608 pixel wide viewport at x 236,
        // pixel 236 gives layout x 0 and pixel 0 gives about -209.6. Points on the bars are not
        // clamped, so they land outside the layout.
        return Vector2{float((px - v.x) * Screen::Width() / v.width), float((py - v.y) * Screen::Height() / v.height)};
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            Engine::Current().RequestQuit();
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                int dw = e.window.data1, dh = e.window.data2;
                SDL_GL_GetDrawableSize(s.window, &dw, &dh);
                // Later events in this same loop already use the new viewport.
                s.viewport = Letterbox(dw, dh);
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                Engine::Current().SetPaused(true);
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                Engine::Current().SetPaused(false);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) {
                s.buttonDown = true;
                input.QueuePointer({PointerPhase::Down, 0, toLayout(e.button.x, e.button.y)});
            }
            break;
        case SDL_MOUSEMOTION:
            if (s.buttonDown) input.QueuePointer({PointerPhase::Move, 0, toLayout(e.motion.x, e.motion.y)});
            break;
        case SDL_MOUSEBUTTONUP:
            // An Up is queued only after a Down, so a release whose press was not seen here is
            // ignored.
            if (e.button.button == SDL_BUTTON_LEFT && s.buttonDown) {
                s.buttonDown = false;
                input.QueuePointer({PointerPhase::Up, 0, toLayout(e.button.x, e.button.y)});
            }
            break;
        case SDL_KEYDOWN:
            // Auto-repeat is dropped: holding a key queues a single press until it is released.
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
