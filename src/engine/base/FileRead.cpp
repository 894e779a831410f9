/*
 * Opens a path, checks through the open descriptor that it is a regular file within the cap, and
 * reads it into a string. ReadWholeFile goes through OpenRegularFile, takes ownership of the raw
 * descriptor it hands back, then reads until the end of the file or one byte past the cap. The cap
 * is thus applied twice: to the reported size, then to the bytes that really arrive.
 */
#include "engine/base/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <system_error>

namespace engine {

namespace {

std::string ErrnoText(int error) { return std::generic_category().message(error); }
std::string TooLargeText(std::size_t maxBytes) { return "it is larger than " + ByteSizeText(maxBytes); }

// Closes the descriptor on every way out.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Gives up ownership: with fd_ at -1 the destructor closes nothing, so the descriptor outlives
    // this object.
    int Release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

}  // namespace

// Uses a unit only when it divides evenly, so a cap is never rounded: 1048576 gives "1 MiB",
// 1572864 gives "1536 KiB" and 1500 stays "1500 bytes".
std::string ByteSizeText(std::size_t bytes) {
    constexpr std::size_t kMiB = std::size_t{1} << 20, kKiB = std::size_t{1} << 10;
    if (bytes >= kMiB && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
    if (bytes >= kKiB && bytes % kKiB == 0) return std::to_string(bytes / kKiB) + " KiB";
    return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

FileReadResult OpenRegularFile(const std::filesystem::path& path, std::size_t maxBytes, int& descriptor,
                               std::size_t& size, std::string& reason) {
    descriptor = -1;
    size = 0;
    // Non-blocking, so opening a FIFO nobody writes to returns at once; it is refused below.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) {
        // Copied at once, since building the message may change errno and the result below depends
        // on it.
        const int error = errno;
        reason = ErrnoText(error);
        return error == ENOENT || error == ENOTDIR ? FileReadResult::Missing : FileReadResult::Unreadable;
    }
    struct stat info {};
    // Asks the open descriptor, not the path, so the checks hold for the very file that gets read
    // even if the path is replaced meanwhile.
    if (::fstat(fd.get(), &info) != 0) {
        reason = ErrnoText(errno);
        return FileReadResult::Unreadable;
    }
    if (S_ISDIR(info.st_mode)) {
        reason = "it is a folder";
        return FileReadResult::NotAFile;
    }
    if (!S_ISREG(info.st_mode)) {
        reason = "it is not a regular file";
        return FileReadResult::NotAFile;
    }
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        reason = TooLargeText(maxBytes);
        return FileReadResult::TooLarge;
    }
    size = static_cast<std::size_t>(info.st_size);
    descriptor = fd.Release();
    return FileReadResult::Ok;
}

FileReadResult ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes, std::string& bytes,
                             std::string& reason) {
    bytes.clear();
    int raw = -1;
    std::size_t size = 0;
    if (const FileReadResult opened = OpenRegularFile(path, maxBytes, raw, size, reason);
        opened != FileReadResult::Ok)
        return opened;
    const Descriptor fd(raw);
    const std::string tooLarge = TooLargeText(maxBytes);
    // The size is a hint only (the file may grow while it is read): read up to one byte past
    // the cap to tell a file at the cap from a larger one.
    bytes.resize(size + 1);
    std::size_t filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            // A full buffer of maxBytes + 1 already proves the file too large. With a cap of 100
            // and a reported size of 30, the buffer grows 31, 62, 101.
            if (bytes.size() > maxBytes) break;
            bytes.resize(std::min(maxBytes + 1, bytes.size() * 2));
        }
        const ssize_t n = ::read(fd.get(), bytes.data() + filled, bytes.size() - filled);
        if (n < 0) {
            if (errno == EINTR) continue;
            reason = ErrnoText(errno);
            bytes.clear();
            return FileReadResult::Unreadable;
        }
        // End of file. For an unchanged 10-byte file the spare byte leaves room for this last
        // read, so the buffer need not grow.
        if (n == 0) break;
        filled += static_cast<std::size_t>(n);
    }
    if (filled > maxBytes) {
        reason = tooLarge;
        bytes.clear();
        return FileReadResult::TooLarge;
    }
    bytes.resize(filled);
    return FileReadResult::Ok;
}

}  // namespace engine
