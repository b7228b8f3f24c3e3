#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace stage {

// Finds the game's files. Names the game uses are relative to a virtual root that holds one
// folder, "res" (the checkout's or the installed res/, or the --res folder in its place), and are
// tried behind each search path in order: with the search path "res" added, "logo.csb" and
// "res/logo.csb" name the same file. Absolute paths are taken as they are.
class FileUtils {
  public:
    static FileUtils* getInstance();

    void setResourceDirectory(const std::string& resDir);
    const std::string& getResourceDirectory() const { return resDir_; }

    void addSearchPath(const std::string& path, bool front = false);
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // The real path of a file, or "" when no search path holds it (the caller logs the fallback).
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    // Whole-file reads; a missing file gives an empty result and one log line.
    std::string getStringFromFile(const std::string& name) const;
    std::vector<uint8_t> getDataFromFile(const std::string& name) const;

    // The player's data folder, ending in '/', created on first use.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& dir);
    // Writes through a temporary file and a rename, so a crash leaves the old or the new file.
    bool writeStringToFile(const std::string& text, const std::string& fullPath) const;

  private:
    std::string resolveVirtual(const std::string& path) const;

    std::string resDir_;
    std::vector<std::string> searchPaths_;
    mutable std::string writablePath_;
};

} // namespace stage
