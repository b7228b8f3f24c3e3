/*
 * Maps file names to paths on disk, reads whole files and writes text by way of a temporary file.
 * Reads pass through fullPathForFilename, which tries the name itself and then each search path.
 * Failures are logged and reported as an empty result or false, not thrown. writeStringToFile
 * takes a full path and does no lookup, so callers build it themselves, for instance from
 * getWritablePath.
 */
#include "stage/core/FileUtils.h"

#include "stage/core/DataFolder.h"
#include "stage/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace stage {

namespace {
// With an error_code, a missing or unreachable path gives false instead of an exception.
bool isRegularFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

// An empty name stays empty, because a lone slash would mean the root of the file system.
std::string withSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}
} // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

void FileUtils::setResourceDirectory(const std::string& resDir) {
    std::error_code ec;
    // The weak form accepts a folder that does not exist yet. If it fails, the path is used as
    // given.
    fs::path p = fs::weakly_canonical(resDir, ec);
    resDir_ = ec ? resDir : p.string();
    // Trailing slashes go because resolveVirtual adds its own; a bare "/" is kept.
    while (resDir_.size() > 1 && resDir_.back() == '/')
        resDir_.pop_back();
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::string entry = withSlash(path);
    // An entry already present keeps its position, even when front is asked for.
    for (const auto& existing : searchPaths_)
        if (existing == entry) return;
    if (front)
        searchPaths_.insert(searchPaths_.begin(), entry);
    else
        searchPaths_.push_back(entry);
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_.clear();
    for (const auto& p : paths)
        addSearchPath(p);
}

// Swaps the leading "res" for the resource folder: with resDir_ "/game/data", "res/a.png" becomes
// "/game/data/a.png". Other names give an empty string, which isRegularFile rejects.
std::string FileUtils::resolveVirtual(const std::string& path) const {
    // The virtual root holds only "res"; anything else does not exist.
    if (path.rfind("res/", 0) == 0) return resDir_ + path.substr(3);
    return {};
}

// The first match wins. Absolute names are checked as they stand, without the search paths.
std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return {};
    if (name[0] == '/') return isRegularFile(name) ? name : std::string();
    // A name never climbs out of the resource folder.
    if (name.find("..") != std::string::npos) return {};
    std::string candidate = resolveVirtual(name);
    if (isRegularFile(candidate)) return candidate;
    for (const auto& search : searchPaths_) {
        // An absolute search path is used directly. A relative one has to begin with "res/" to
        // resolve, so "res/img/" and "a.png" give "res/img/a.png".
        if (!search.empty() && search[0] == '/') {
            candidate = search + name;
        } else {
            candidate = resolveVirtual(search + name);
        }
        if (isRegularFile(candidate)) return candidate;
    }
    return {};
}

bool FileUtils::isFileExist(const std::string& name) const {
    return !fullPathForFilename(name).empty();
}

namespace {
// The whole file in one read, into a string or a byte vector.
template <typename Buffer> Buffer readWholeFile(const std::string& name, const std::string& path) {
    // An empty buffer can mean a missing, unreadable or empty file, and only the log tells them
    // apart.
    Buffer out;
    if (path.empty()) {
        STAGE_LOG_WARN("missing file: %s", name.c_str());
        return out;
    }
    // Opened at the end, so tellg gives the size and the buffer is allocated once.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    if (size < 0) {
        STAGE_LOG_WARN("unreadable file: %s", path.c_str());
        return out;
    }
    out.resize(static_cast<size_t>(size));
    in.seekg(0);
    if (size > 0 && !in.read(reinterpret_cast<char*>(out.data()), size)) {
        STAGE_LOG_WARN("unreadable file: %s", path.c_str());
        out.clear();
    }
    return out;
}
} // namespace

std::string FileUtils::getStringFromFile(const std::string& name) const {
    return readWholeFile<std::string>(name, fullPathForFilename(name));
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& name) const {
    return readWholeFile<std::vector<uint8_t>>(name, fullPathForFilename(name));
}

void FileUtils::setWritablePath(const std::string& dir) {
    writablePath_ = withSlash(dir);
}

std::string FileUtils::getWritablePath() const {
    std::string error;
    // The default folder is looked up on first use and remembered. A failed lookup stores nothing,
    // so the next call tries again.
    if (writablePath_.empty()) {
        const std::string folder = resolveDataFolder("", error);
        if (folder.empty()) {
            STAGE_LOG_WARN("%s", error.c_str());
            return "";
        }
        writablePath_ = withSlash(folder);
        return writablePath_;
    }
    std::error_code ec;
    // The folder is recreated if it has gone. An error is ignored here and shows up when a file is
    // written.
    fs::create_directories(writablePath_, ec);
    return writablePath_;
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& fullPath) const {
    // Written beside the target, so the rename stays in one folder and the old file remains whole
    // until the new one is complete.
    const std::string temp = fullPath + ".tmp";
    {
        // The inner block closes the stream before the file is renamed.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            STAGE_LOG_WARN("cannot write file: %s", fullPath.c_str());
            return false;
        }
        out << text;
        // Pushes buffered text out now, so a full disk is noticed before the old file is replaced.
        out.flush();
        if (!out) {
            STAGE_LOG_WARN("cannot write file: %s", fullPath.c_str());
            return false;
        }
    }
    if (std::rename(temp.c_str(), fullPath.c_str()) != 0) {
        STAGE_LOG_WARN("cannot replace file: %s", fullPath.c_str());
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

} // namespace stage
