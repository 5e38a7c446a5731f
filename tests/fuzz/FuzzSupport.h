// What the fuzz entry points share: a scratch folder for the loaders that read files, and the bound on messages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace fuzz {

// A file path, a field path of up to 64 levels and a quoted value fit with room to spare.
inline constexpr std::size_t MaxMessageBytes = 8192;

// A folder of this process, removed at exit (in memory where the system offers it).
const std::filesystem::path& Scratch();
void WriteBytes(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size);

} // namespace fuzz
