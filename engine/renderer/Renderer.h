// Draws the current engine's scene into the current GL context, through OpenGL ES 3.0 calls only (a desktop 3.3 core
// context runs the same calls; the shaders differ in their first line). It runs in FramePhase::Render; the host that
// owns the context shows the frame. One frame, in order: the sky gradient, the opaque pass (every ModelView's parts,
// instanced by shape), blob shadows, the transparent pass, world-space UI (world canvases and model labels), then the
// screen-space canvases by sorting order, the crossfade's canvas last. Headless runs create no renderer.
#pragma once

#include "engine/core/Engine.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Renderer final : public EngineSystem
{
public:
    explicit Renderer(Engine& engine);
    ~Renderer() override;

    // False when there was no current GL context or a shader did not build; Error() says which. A renderer that is
    // not ready draws nothing.
    bool Ready() const;
    const std::string& Error() const;

    // Where the game's 540x960 layout lands in the drawable (letterboxed), and the drawable's size, in pixels.
    void SetViewport(int x, int y, int width, int height, int drawableWidth, int drawableHeight);
    // Writes the next drawn frame to a PNG file (the letterboxed picture only).
    void RequestScreenshot(std::string file);
    // Keeps a copy of every drawn frame, so that the last one can be written after the run.
    void SetKeepLastFrame(bool keep);
    bool WriteLastFrame(const std::string& file, std::string& error) const;

    void DrawFrame();
    // Waits until the GL has drawn everything asked of it (for timings).
    void Finish() const;
    // The picture of the last DrawFrame, rows top first, RGBA.
    void ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) const;

    void RunPhase(FramePhase phase) override;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

// Rows top first, RGBA; false with the reason in error.
bool WritePng(const std::string& file, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error);
bool ReadPng(const std::string& file, int& width, int& height, std::vector<std::uint8_t>& rgba, std::string& error);

} // namespace engine
