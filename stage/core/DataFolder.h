#pragma once

#include <string>

namespace stage {

// Works out the folder that keeps the player's progress (the store, its lock, the host's files):
// `requested` when it is not empty, else $XDG_DATA_HOME/tressmoor when that variable holds an
// absolute path (a relative one is ignored, as the XDG rules say), else
// $HOME/.local/share/tressmoor. The answer is absolute and the folder exists; "" with `error` set
// when it cannot be made.
std::string resolveDataFolder(const std::string& requested, std::string& error);

// An exclusive lock on "tressmoor.lock" in the data folder, held while the object lives. The
// kernel drops it when the process ends in any way, so a killed game never blocks the next start.
class DataFolderLock {
  public:
    enum class State {
        Held,       // this process owns the folder
        Busy,       // another running game holds it
        Unavailable // the lock file cannot be made (a read-only folder): nothing here can be saved
    };

    explicit DataFolderLock(const std::string& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    State state() const { return state_; }

  private:
    int fd_ = -1;
    State state_ = State::Unavailable;
};

} // namespace stage
