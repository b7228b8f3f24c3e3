#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace stage {

// The persistent key-value store: typed values under string keys in SQLite, one row
// (key, type, text) each. A read of another type converts as a string store would; a missing key
// gives the caller's default. Every set is durable once flush() returns.
class UserDefault {
  public:
    struct Entry {
        std::string key;
        std::string type; // "int", "float", "double", "bool", "string"
        std::string text;
    };

    static UserDefault* getInstance();
    // Chooses the file before first use (default: <writable path>/UserDefault.sqlite).
    static void setStorePath(const std::string& fullPath);
    // Closes the store (tests reopen it to prove what survived).
    static void destroyInstance();

    // Test hooks around every commit: `beforeCommit` returning false fails it as a full disk
    // would; `afterCommit` runs once it is durable (a kill test ends the process there).
    struct CommitHooks {
        std::function<bool()> beforeCommit;
        std::function<void()> afterCommit;
    };
    static void setCommitHooks(CommitHooks hooks);

    int getIntegerForKey(const char* key, int defaultValue = 0);
    float getFloatForKey(const char* key, float defaultValue = 0);
    double getDoubleForKey(const char* key, double defaultValue = 0);
    bool getBoolForKey(const char* key, bool defaultValue = false);
    std::string getStringForKey(const char* key, const std::string& defaultValue = "");

    void setIntegerForKey(const char* key, int value);
    void setFloatForKey(const char* key, float value);
    void setDoubleForKey(const char* key, double value);
    void setBoolForKey(const char* key, bool value);
    void setStringForKey(const char* key, const std::string& value);

    bool hasKey(const char* key);
    void deleteValueForKey(const char* key);
    // Writes every pending set in one transaction. Inside a batch it only marks the store for
    // writing; the outermost endBatch() then writes everything the event changed together.
    void flush();
    void beginBatch();
    void endBatch();

    // Every entry, sorted by key (the automation dump).
    std::vector<Entry> entries();
    // How many times `key` has been written to the file since the store was opened (each
    // committed transaction that carried it counts once).
    int writeCount(const std::string& key) const;
    const std::string& path() const;

    ~UserDefault();

  private:
    UserDefault();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace stage
