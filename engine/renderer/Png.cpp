/*
 * Writes and reads RGBA pictures as PNG through stb, whose code is compiled privately into this
 * unit. Both functions return false and fill error on failure.
 */
#include "engine/renderer/Renderer.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

#include <cstring>

namespace engine {

bool WritePng(const std::string& file, int width, int height, const std::vector<std::uint8_t>& rgba, std::string& error)
{
    // Four bytes per pixel are needed, so 2 by 2 takes 16; a longer buffer passes and its tail is
    // ignored.
    if (width <= 0 || height <= 0 || rgba.size() < std::size_t(width) * std::size_t(height) * 4) {
        error = "no picture to write to " + file;
        return false;
    }
    if (stbi_write_png(file.c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
        error = "cannot write " + file;
        return false;
    }
    return true;
}

bool ReadPng(const std::string& file, int& width, int& height, std::vector<std::uint8_t>& rgba, std::string& error)
{
    int channels = 0;
    // Asking for four channels makes stb convert whatever the file holds; channels receives the
    // file's own count.
    unsigned char* data = stbi_load(file.c_str(), &width, &height, &channels, 4);
    if (!data) {
        error = "cannot read " + file + " as PNG";
        return false;
    }
    // Copied out before stb's buffer is freed.
    rgba.assign(data, data + std::size_t(width) * std::size_t(height) * 4);
    stbi_image_free(data);
    return true;
}

} // namespace engine
