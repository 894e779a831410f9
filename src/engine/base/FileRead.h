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

// The first half of ReadWholeFile, for a caller that reads the file piece by piece: opens it
// for reading (close-on-exec) when it is a regular file of at most maxBytes, giving the
// descriptor, which the caller closes, and the size it has now. Otherwise `descriptor` is -1
// and `reason` says why, as ReadWholeFile's.
FileReadResult OpenRegularFile(const std::filesystem::path& path, std::size_t maxBytes, int& descriptor,
                               std::size_t& size, std::string& reason);

// "1 MiB", "64 MiB", "512 bytes": a cap as people read it.
std::string ByteSizeText(std::size_t bytes);

}  // namespace engine
