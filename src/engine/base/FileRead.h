#pragma once
// Reads a whole file that the player may point anywhere: only a regular file is read (a
// folder, a FIFO or a device such as /dev/zero is refused without blocking), and never more
// than a cap, so a huge or endless file cannot exhaust memory. Any thread.
#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

enum class FileReadResult {
    Ok,
    Missing,     // nothing at the path (or a folder on the way is missing)
    NotAFile,    // a folder, a FIFO, a device, a socket
    TooLarge,    // larger than the cap
    Unreadable,  // permissions, I/O errors
};

// Fills `bytes` with the file's content when it is a regular file of at most maxBytes;
// otherwise leaves it empty and says why in `reason` (a short phrase such as "it is a folder",
// to follow the path in an error line).
FileReadResult ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes, std::string& bytes,
                             std::string& reason);

// "1 MiB", "64 MiB", "512 bytes": a cap as people read it.
std::string ByteSizeText(std::size_t bytes);

}  // namespace engine
