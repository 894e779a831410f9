#pragma once
// Writes a picture as a PNG file through libpng, which the font renderer loads anyway, so
// saving a screenshot adds no library to the program's start. Any thread.
#include <cstdint>
#include <span>
#include <string>

namespace engine {

// `argb` holds width*height pixels, row by row from the top, as ARGB8888 words. The file is
// written beside its final name and moved into place, so an existing picture is replaced
// whole or not at all. False with `error` set when it cannot be written.
bool WritePng(const std::string& path, int width, int height, std::span<const std::uint32_t> argb,
              std::string& error);

}  // namespace engine
