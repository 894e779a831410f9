// A store that exists but cannot be written: a read-only folder or file system, a read-only
// file, a full disk. Permission bits mean nothing to root (and CI runs as root), so the folder
// is made truly unwritable: a child process gets a mount namespace of its own (inside a user
// namespace when not root) and sees the folder through a read-only mount, or on a tiny file
// system that is full. The store must show every value it holds and say once that changes
// are not saved; the file must be left as it was.
#include "engine/prefs/PreferenceStore.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "PrefsTestSupport.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using prefs_test::TempFolder;

enum class Trouble { ReadOnlyFolder, ReadOnlyFile, FullDisk };

bool WriteText(const char* path, const std::string& text) {
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return ok;
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// In the child: a private view of the mounts, then the trouble on folder. Empty on success,
// else why the trouble could not be made (the test is then skipped).
std::string MakeTrouble(Trouble trouble, const fs::path& folder) {
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (::unshare(CLONE_NEWNS | (uid == 0 ? 0 : CLONE_NEWUSER)) != 0) return "unshare: " + std::string(strerror(errno));
    if (uid != 0 && !(WriteText("/proc/self/setgroups", "deny") &&
                      WriteText("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") &&
                      WriteText("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")))
        return "cannot map the user into a user namespace";
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return "cannot make the mounts private";

    if (trouble == Trouble::FullDisk) {
        // The folder's files move to a small file system mounted over it, which is then filled.
        std::vector<std::pair<fs::path, std::string>> files;
        std::size_t size = 64 * 1024;
        for (const auto& entry : fs::directory_iterator(folder)) {
            files.emplace_back(entry.path(), ReadAll(entry.path()));
            size += files.back().second.size();
        }
        const std::string options = "size=" + std::to_string(size);
        if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0) return "cannot mount a tmpfs";
        for (const auto& [path, bytes] : files) {
            std::ofstream out(path, std::ios::binary);
            if (!(out << bytes && out.flush())) return "cannot copy " + path.string() + " to the tmpfs";
        }
        std::ofstream fill(folder / "fill", std::ios::binary);
        const std::string block(4096, 'x');
        while (fill.write(block.data(), block.size()) && fill.flush()) {
        }
        return {};
    }
    const fs::path target = trouble == Trouble::ReadOnlyFolder ? folder : folder / "preferences.db";
    if (::mount(target.c_str(), target.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
        ::mount(nullptr, target.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
        return "cannot mount " + target.string() + " read-only";
    return {};
}

struct TroubledOpen {
    std::string skipped;  // why the trouble could not be made
    bool persistent = true;
    std::int32_t k = -1, echo = -1;
    std::int32_t kAfterSet = -1;
    std::vector<std::string> errors;
};

// Opens the store in folder with the trouble made, sets "k" higher, and reports.
TroubledOpen OpenInTrouble(Trouble trouble, const fs::path& folder) {
    int pipeEnds[2];
    EXPECT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        std::ostringstream report;
        if (std::string why = MakeTrouble(trouble, folder); !why.empty()) {
            report << "skip\n" << why << "\n";
        } else {
            LogCapture log;
            PreferenceStore store = PreferenceStore::Open(folder / "preferences.db");
            report << "ran\n" << store.IsPersistent() << "\n" << store.GetInt("k", -1) << "\n" << store.GetInt("echo", -1) << "\n";
            store.SetInt("k", store.GetInt("k") + 1000);
            report << store.GetInt("k", -1) << "\n";
            for (const std::string& e : log.Texts(LogLevel::Error)) report << e << "\n";
        }
        const std::string text = report.str();
        const bool ok = ::write(pipeEnds[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
        ::_exit(ok ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    std::string text;
    char buf[4096];
    for (ssize_t n; (n = ::read(pipeEnds[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child ended with status " << status;

    TroubledOpen out;
    std::istringstream in(text);
    std::string line;
    std::getline(in, line);
    if (line == "skip") {
        std::getline(in, out.skipped);
        return out;
    }
    in >> out.persistent >> out.k >> out.echo >> out.kAfterSet;
    std::getline(in, line);
    while (std::getline(in, line)) out.errors.push_back(line);
    return out;
}

// The child of SetUntilKilled in the recovery tests, in short: sets "k" then "echo" to rising
// values until it is killed, so the journal holds commits that the file itself lacks.
std::int32_t LeaveAJournal(const fs::path& file) {
    const pid_t child = ::fork();
    if (child == 0) {
        PreferenceStore store = PreferenceStore::Open(file);
        for (std::int32_t i = 1; i <= 300; ++i) {
            store.SetInt("k", i);
            store.SetInt("echo", i);
        }
        ::kill(::getpid(), SIGKILL);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status)) << status;
    return 300;
}

TEST(PreferenceStoreUnwritable, ShowsEverythingItHoldsAndSaysOnceThatNothingIsSaved) {
    const struct {
        const char* name;
        Trouble trouble;
        bool journal;    // a game was killed: the latest values are in the journal only
        bool indexLost;  // and the journal's shared-memory index is gone
    } rows[] = {
        {"read-only folder", Trouble::ReadOnlyFolder, false, false},
        {"read-only folder, journal left by a killed game", Trouble::ReadOnlyFolder, true, false},
        {"read-only folder, journal without its index", Trouble::ReadOnlyFolder, true, true},
        {"read-only file", Trouble::ReadOnlyFile, false, false},
        {"read-only file, journal left by a killed game", Trouble::ReadOnlyFile, true, false},
        {"full disk", Trouble::FullDisk, false, false},
        {"full disk, journal without its index", Trouble::FullDisk, true, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder folder;
        const fs::path file = folder / "preferences.db";
        std::int32_t stored = 0;
        if (row.journal) {
            stored = LeaveAJournal(file);
            ASSERT_GT(fs::file_size(folder / "preferences.db-wal"), 0u);
            if (row.indexLost) fs::remove(folder / "preferences.db-shm");
        } else {
            PreferenceStore store = PreferenceStore::Open(file);
            store.SetInt("k", 4321);
            store.SetInt("echo", 4321);
            stored = 4321;
        }

        const TroubledOpen opened = OpenInTrouble(row.trouble, folder.path());
        if (!opened.skipped.empty()) GTEST_SKIP() << "cannot make the folder unwritable here: " << opened.skipped;
        EXPECT_FALSE(opened.persistent);
        EXPECT_EQ(opened.k, stored) << (opened.errors.empty() ? "" : opened.errors[0]);
        EXPECT_EQ(opened.echo, stored);
        EXPECT_EQ(opened.kAfterSet, stored + 1000);  // the game goes on, in memory
        ASSERT_EQ(opened.errors.size(), 1u);
        EXPECT_NE(opened.errors[0].find(file.string()), std::string::npos) << opened.errors[0];
        EXPECT_NE(opened.errors[0].find("not be saved"), std::string::npos) << opened.errors[0];

        // Nothing was written or moved: the file holds what it held.
        LogCapture log;
        PreferenceStore reopened = PreferenceStore::Open(file);
        EXPECT_TRUE(reopened.IsPersistent());
        EXPECT_EQ(reopened.GetInt("k", -1), stored);
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    }
}

}  // namespace
}  // namespace engine
