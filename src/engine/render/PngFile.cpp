/*
 * Checks the pixel count, describes the caller's buffer to libpng without copying it, and writes
 * to a temporary name that is renamed only after both the write and the close succeed.
 */
#include "engine/render/PngFile.h"

#include <png.h>

#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace engine {

bool WritePng(const std::string& path, int width, int height, std::span<const std::uint32_t> argb,
              std::string& error) {
    if (width <= 0 || height <= 0 || argb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        error = "the pixels do not match the picture's size";
        return false;
    }
    png_image image;
    // Zeroing also sets the opaque pointer to null, which libpng's simplified API requires before
    // a write.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    // An ARGB8888 word lies in memory as B, G, R, A on the little-endian machines SDL's
    // format names; on a big-endian one it is A, R, G, B.
    image.format = std::endian::native == std::endian::big ? PNG_FORMAT_ARGB : PNG_FORMAT_BGRA;

    const std::string partial = path + ".partial";
    std::FILE* file = std::fopen(partial.c_str(), "wb");
    if (!file) {
        error = std::strerror(errno);
        return false;
    }
    const bool written = png_image_write_to_stdio(&image, file, 0, argb.data(), 0, nullptr) != 0;
    if (!written) error = image.message[0] ? image.message : "libpng failed";
    // Buffered bytes may reach the disk only here, so a full disk can show up as a failed close.
    const bool closed = std::fclose(file) == 0;
    if (written && !closed) error = std::strerror(errno);
    std::error_code ec;
    if (written && closed) {
        std::filesystem::rename(partial, path, ec);
        if (!ec) return true;
        error = ec.message();
    }
    // Every failure after the open ends here; `error` already holds its reason, whatever the
    // removal reports.
    std::filesystem::remove(partial, ec);
    return false;
}

}  // namespace engine
