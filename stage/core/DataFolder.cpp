/*
 * Chooses and creates the folder for saved data, then guards it with a file lock.
 * resolveDataFolder reports failure through an empty string and error, while DataFolderLock
 * reports through its state. The folder must exist before the lock is built, since opening the
 * lock file does not create folders.
 */
#include "stage/core/DataFolder.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace stage {

namespace {
constexpr const char* LOCK_FILE = "tressmoor.lock";

bool isAbsolute(const char* path) {
    return path && path[0] == '/';
}
} // namespace

std::string resolveDataFolder(const std::string& requested, std::string& error) {
    fs::path folder;
    if (!requested.empty()) {
        folder = requested;
    } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); isAbsolute(xdg)) {
        folder = fs::path(xdg) / "tressmoor";
    } else {
        const char* home = std::getenv("HOME");
        folder = fs::path(isAbsolute(home) ? home : "/tmp") / ".local" / "share" / "tressmoor";
    }
    std::error_code ec;
    folder = fs::absolute(folder, ec).lexically_normal();
    if (ec) {
        error = "cannot use the data folder " + folder.string() + ": " + ec.message();
        return "";
    }
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec)) {
        error = "cannot create the data folder " + folder.string() + ": " +
                (ec ? ec.message() : std::string("it is not a folder"));
        return "";
    }
    std::string text = folder.string();
    // Normalizing keeps a trailing slash, so "/a/b/" is cut to "/a/b"; the root "/" stays whole.
    if (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

DataFolderLock::DataFolderLock(const std::string& folder) {
    const std::string path = folder + "/" + LOCK_FILE;
    // O_CLOEXEC matters because the lock belongs to the open file: a program started from here
    // would otherwise inherit the descriptor and could keep the lock after this process ends.
    fd_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    // A read-only folder may still hold the lock file of an earlier run.
    if (fd_ < 0) fd_ = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd_ < 0) return;
    if (flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        state_ = State::Held;
        return;
    }
    // errno is read before close, which may overwrite it.
    state_ = errno == EWOULDBLOCK ? State::Busy : State::Unavailable;
    close(fd_);
    fd_ = -1;
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) close(fd_);
}

} // namespace stage
