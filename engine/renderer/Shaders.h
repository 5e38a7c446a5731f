// The renderer's GL programs: the world's instanced flat-shaded models with fog, the sky gradient, and the quads of
// the UI (images, rounded rectangles, discs, glyphs). Compiled for the current context (a GLES 3.0 or a GL 3.3 core
// one: only the #version line differs). Internal to the renderer; needs a current GL context.
#pragma once

#include <string>

namespace engine {

struct ShaderPrograms
{
    unsigned int world = 0;
    unsigned int sky = 0;
    unsigned int quad = 0;
};

// All three, or false with the compiler's or linker's message in error (nothing is left allocated then).
bool LinkShaderPrograms(ShaderPrograms& programs, std::string& error);

} // namespace engine
