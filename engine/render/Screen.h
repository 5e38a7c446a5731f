// Size of the surface the game draws on, in pixels. The app sets it (window size, or the headless default of a
// 540x960 portrait phone); cameras take their aspect from it and screen-space canvases their size.
#pragma once

namespace engine {

class Screen
{
public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    static int Width() { return s_width; }
    static int Height() { return s_height; }
    // Sizes below one pixel are raised to one so that aspect ratios and scale factors stay finite.
    static void SetSize(int width, int height)
    {
        s_width = width < 1 ? 1 : width;
        s_height = height < 1 ? 1 : height;
    }
    static void ResetSize() { SetSize(kDefaultWidth, kDefaultHeight); }

private:
    static inline int s_width = kDefaultWidth;
    static inline int s_height = kDefaultHeight;
};

} // namespace engine
