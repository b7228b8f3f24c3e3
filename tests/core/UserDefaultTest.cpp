/*
 * Runs the key-value store against real SQLite files, one fresh folder per test. The store is a
 * single instance that opens its file on the first getInstance, so destroying it and asking again
 * stands for a restart of the program. Plain sqlite3 connections play a second process: they hold
 * locks, change the schema or read what has been committed, while the store's getters show what it
 * holds in memory. Log guards count the messages the store gives when a file is damaged, locked,
 * foreign or newer, and files it moved aside are known by ".broken-" in their names.
 */
#include "stage/core/UserDefault.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves this declaration to the program; it is handed to posix_spawn so that the writer
// inherits the environment.
extern char** environ;

namespace fs = std::filesystem;
using stage::UserDefault;

namespace {

class StoreTest : public ::testing::Test {
  protected:
    // Only the path is set here. The file is opened by the first getInstance, which lets a test
    // put a damaged, locked or foreign file there beforehand.
    void SetUp() override {
        dir_ = testsupport::makeTempDir();
        path_ = dir_ + "/UserDefault.sqlite";
        UserDefault::setStorePath(path_);
    }
    // The store is closed before its folder goes, because closing writes pending values. The
    // error_code form of remove_all reports a failure without throwing.
    void TearDown() override {
        UserDefault::destroyInstance();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // Stands for a restart: pending values are written and the file is read again. Pointers from
    // before the call are dead, so callers must go on with the returned one.
    UserDefault* reopen() {
        UserDefault::destroyInstance();
        return UserDefault::getInstance();
    }
    // Names of the files that were moved aside. Sorting puts the database before its companions,
    // since its name is a prefix of theirs, and directory order alone promises nothing.
    std::vector<std::string> brokenFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            std::string name = entry.path().filename().string();
            if (name.find(".broken-") != std::string::npos) names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    static std::string readFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Replaces the whole file. The temporary stream closes at the end of the statement, so the
    // bytes are in the file when this returns.
    static void writeFile(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }

    std::string dir_;
    std::string path_;
};

TEST_F(StoreTest, ValuesOfEveryTypeSurviveReopen) {
    UserDefault* store = UserDefault::getInstance();
    EXPECT_EQ(store->path(), path_);
    store->setIntegerForKey("TotalGoldSum", 1250);
    store->setIntegerForKey("lowest", INT_MIN);
    store->setFloatForKey("volume", 0.3f);
    // The sum is 0.30000000000000004, not 0.3, so this passes only if the stored text keeps 17
    // significant digits.
    store->setDoubleForKey("precise", 0.1 + 0.2);
    store->setBoolForKey("MakeupLock", true);
    store->setBoolForKey("DressLock", false);
    // The 13 bytes are "Mei " (4), one three-byte character (3), the inner zero (1), "tail" (4)
    // and the literal's closing zero (1). Text cut at the first zero would come back with 7.
    store->setStringForKey("name", std::string("Mei \xE7\xBE\x8E\0tail", 13));
    store->setStringForKey("empty", "");
    store->setIntegerForKey("gone", 1);
    store->flush();
    // The key is already in the file and no flush follows, so the deletion too has to be carried
    // out by the close.
    store->deleteValueForKey("gone");
    store->setIntegerForKey("unflushed", 9); // a clean close writes what is pending

    store = reopen();
    EXPECT_EQ(store->getIntegerForKey("TotalGoldSum", -1), 1250);
    EXPECT_EQ(store->getIntegerForKey("lowest"), INT_MIN);
    EXPECT_EQ(store->getFloatForKey("volume"), 0.3f);
    EXPECT_EQ(store->getDoubleForKey("precise"), 0.1 + 0.2);
    EXPECT_TRUE(store->getBoolForKey("MakeupLock"));
    // The default is the opposite of the stored value, so a lost key could not pass for a stored
    // false.
    EXPECT_FALSE(store->getBoolForKey("DressLock", true));
    EXPECT_EQ(store->getStringForKey("name"), std::string("Mei \xE7\xBE\x8E\0tail", 13));
    // A stored empty string is a value: the key exists, and the read below gives "" rather than
    // the default.
    EXPECT_TRUE(store->hasKey("empty"));
    EXPECT_EQ(store->getStringForKey("empty", "x"), "");
    EXPECT_FALSE(store->hasKey("gone"));
    EXPECT_EQ(store->getIntegerForKey("unflushed"), 9);

    std::vector<std::string> keys;
    for (const auto& entry : store->entries())
        keys.push_back(entry.key);
    // Entries come in byte order, which puts capitals before small letters: "TotalGoldSum" stands
    // before "empty".
    EXPECT_EQ(keys, (std::vector<std::string>{"DressLock", "MakeupLock", "TotalGoldSum", "empty", "lowest",
                                              "name", "precise", "unflushed", "volume"}));
    EXPECT_EQ(store->entries()[0].type, "bool");
    EXPECT_TRUE(brokenFiles().empty());
}

TEST_F(StoreTest, MissingKeysGiveTheCallersDefault) {
    UserDefault* store = UserDefault::getInstance();
    EXPECT_EQ(store->getIntegerForKey("TotalGoldSum", -1), -1);
    EXPECT_EQ(store->getFloatForKey("f", 2.5f), 2.5f);
    EXPECT_EQ(store->getDoubleForKey("d", -1.25), -1.25);
    EXPECT_TRUE(store->getBoolForKey("b", true));
    EXPECT_EQ(store->getStringForKey("s", "fallback"), "fallback");
    // Reading with a default does not create the key.
    EXPECT_FALSE(store->hasKey("s"));
}

TEST_F(StoreTest, ReadsConvertTheStoredText) {
    // One stored value and what each getter makes of it, whatever setter wrote it.
    struct Case {
        std::string label;
        std::function<void(UserDefault*)> set;
        std::optional<int> asInt; // nullopt: the read gives the caller's default
        std::optional<float> asFloat;
        std::optional<bool> asBool;
        std::string asString;
    };
    // The rules behind the table: the text must be a number, or true or false, from end to end, so
    // "12abc" and " 5" give the default. Reading an int cuts towards zero (3.7 gives 3, -3.7 gives
    // -3) and clamps (1e10 gives INT_MAX). A bool is true for any number but zero, so "0.5" is
    // true although it reads as int 0.
    const std::vector<Case> cases = {
        {"int 3", [](UserDefault* s) { s->setIntegerForKey("k", 3); }, 3, 3.0f, true, "3"},
        {"int 0", [](UserDefault* s) { s->setIntegerForKey("k", 0); }, 0, 0.0f, false, "0"},
        {"int -42", [](UserDefault* s) { s->setIntegerForKey("k", -42); }, -42, -42.0f, true, "-42"},
        {"float 3.7", [](UserDefault* s) { s->setFloatForKey("k", 3.7f); }, 3, 3.7f, true, "3.7"},
        {"float -3.7", [](UserDefault* s) { s->setFloatForKey("k", -3.7f); }, -3, -3.7f, true, "-3.7"},
        {"double 1e10", [](UserDefault* s) { s->setDoubleForKey("k", 1e10); }, INT_MAX, 1e10f, true, "1e+10"},
        {"bool true", [](UserDefault* s) { s->setBoolForKey("k", true); }, 1, 1.0f, true, "true"},
        {"bool false", [](UserDefault* s) { s->setBoolForKey("k", false); }, 0, 0.0f, false, "false"},
        {"string 12", [](UserDefault* s) { s->setStringForKey("k", "12"); }, 12, 12.0f, true, "12"},
        {"string 0.5", [](UserDefault* s) { s->setStringForKey("k", "0.5"); }, 0, 0.5f, true, "0.5"},
        {"string true", [](UserDefault* s) { s->setStringForKey("k", "true"); }, 1, 1.0f, true, "true"},
        {"string abc", [](UserDefault* s) { s->setStringForKey("k", "abc"); }, std::nullopt, std::nullopt,
         std::nullopt, "abc"},
        {"string 12abc", [](UserDefault* s) { s->setStringForKey("k", "12abc"); }, std::nullopt, std::nullopt,
         std::nullopt, "12abc"},
        {"string space 5", [](UserDefault* s) { s->setStringForKey("k", " 5"); }, std::nullopt, std::nullopt,
         std::nullopt, " 5"},
        {"empty string", [](UserDefault* s) { s->setStringForKey("k", ""); }, std::nullopt, std::nullopt,
         std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        UserDefault* store = UserDefault::getInstance();
        c.set(store);
        store->flush();
        // Once as written and once as read back from the file.
        for (int pass = 0; pass < 2; ++pass) {
            // No case stores -7 or -7.5, so a default cannot be mistaken for a converted value.
            EXPECT_EQ(store->getIntegerForKey("k", -7), c.asInt.value_or(-7));
            EXPECT_EQ(store->getFloatForKey("k", -7.5f), c.asFloat.value_or(-7.5f));
            // Read with both defaults: a value that converts gives the same answer twice, one that
            // does not gives false and then true.
            EXPECT_EQ(store->getBoolForKey("k", false), c.asBool.value_or(false));
            EXPECT_EQ(store->getBoolForKey("k", true), c.asBool.value_or(true));
            EXPECT_EQ(store->getStringForKey("k", "default"), c.asString);
            store = reopen();
        }
        // Removed so that the next case cannot read this one's value.
        store->deleteValueForKey("k");
        store->flush();
    }
}

// The writer is a separate program started with posix_spawn: killing it proves that what flush
// wrote is on disk, not in a buffer of the test process.
TEST_F(StoreTest, FlushedValueSurvivesKill) {
    const std::string writer = testsupport::binDir() + "/store_writer";
    ASSERT_TRUE(fs::exists(writer)) << writer;
    // The value differs in each round (1007, 2007, up to 20007), so a lost write would show as the
    // number of the round before.
    for (int round = 1; round <= 20; ++round) {
        SCOPED_TRACE(round);
        int out[2];
        ASSERT_EQ(pipe(out), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The actions run in the order they are added: the pipe's write end has to become stdout
        // before the original descriptors are closed.
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addclose(&actions, out[1]);
        std::string value = std::to_string(round * 1000 + 7);
        // These strings own the bytes that argv points into, so the vector must stay unchanged
        // until the spawn is done.
        std::vector<std::string> argvText = {writer, path_, "TotalGoldSum", value};
        std::vector<char*> argv;
        for (std::string& a : argvText)
            argv.push_back(a.data());
        // posix_spawn finds the end of the arguments by this null.
        argv.push_back(nullptr);
        pid_t pid = 0;
        int spawned = posix_spawn(&pid, writer.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // With the parent's copy of the write end closed, fgets sees the end of the stream if the
        // writer dies silently; otherwise it would wait for ever.
        close(out[1]);
        ASSERT_EQ(spawned, 0);

        FILE* stream = fdopen(out[0], "r");
        char line[128] = {};
        // Blocks until the writer has reported its flush, so the kill comes after the flush.
        bool said = std::fgets(line, sizeof line, stream) != nullptr;
        kill(pid, SIGKILL);
        int status = 0;
        // The child is reaped and the stream closed before the assertion below, which leaves the
        // test on failure.
        waitpid(pid, &status, 0);
        std::fclose(stream);
        ASSERT_TRUE(said);
        EXPECT_EQ(std::string(line), "flushed " + value + "\n");
        // The writer must have died from the signal. Had it ended by itself, a clean close could
        // have saved the value and the round would prove nothing about flush.
        EXPECT_TRUE(WIFSIGNALED(status));

        EXPECT_EQ(reopen()->getIntegerForKey("TotalGoldSum", -1), round * 1000 + 7);
        // Closed so that the next writer does not share the file with this process.
        UserDefault::destroyInstance();
    }
    EXPECT_TRUE(brokenFiles().empty());
}

TEST_F(StoreTest, DamagedFileIsMovedAsideAndAFreshStoreWorks) {
    // A real store with enough rows to span many pages, cut short.
    UserDefault* store = UserDefault::getInstance();
    for (int i = 0; i < 300; ++i)
        store->setStringForKey(("strItem" + std::to_string(i)).c_str(), std::string(200, 'x'));
    store->flush();
    // Closed before the file is read: with a write-ahead log, SQLite moves the logged pages into
    // the main file when the last connection closes.
    UserDefault::destroyInstance();
    std::string real = readFile(path_);
    // The values alone are 300 times 200 bytes, about 60,000, so half of the file is still many
    // pages.
    ASSERT_GT(real.size(), 16384u);

    // A fixed seed gives the same noise in every run.
    std::mt19937 rng(7);
    std::string noise(8192, '\0');
    for (char& c : noise)
        c = static_cast<char>(rng());

    struct Case {
        std::string label;
        std::string bytes;
        // Puts a "-wal" file beside the damaged one, to check that companions are moved along with
        // it.
        bool withLog;
    };
    // Three kinds of damage: no SQLite header at all, a valid header with pages missing, and the
    // 100-byte header with nothing behind it.
    const std::vector<Case> cases = {
        {"random bytes", noise, true},
        {"truncated store", real.substr(0, real.size() / 2), false},
        {"header only", real.substr(0, 100), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case needs an empty folder, or the broken files of the case before would be found
        // again below.
        for (const auto& entry : fs::directory_iterator(dir_))
            fs::remove(entry.path());
        writeFile(path_, c.bytes);
        if (c.withLog) writeFile(path_ + "-wal", "not a log");

        {
            testsupport::ExpectLog guard("is damaged");
            store = UserDefault::getInstance();
            EXPECT_EQ(guard.count(), 1);
        }
        // The store that takes the damaged one's place is empty and, as the next lines show, keeps
        // what is saved in it.
        EXPECT_TRUE(store->entries().empty());
        store->setIntegerForKey("TotalGoldSum", 77);
        store->flush();
        EXPECT_EQ(reopen()->getIntegerForKey("TotalGoldSum"), 77);
        UserDefault::destroyInstance();

        // The file itself, then its companions (SQLite may have added a -shm beside the -wal).
        std::vector<std::string> broken = brokenFiles();
        ASSERT_FALSE(broken.empty());
        // The damaged file is moved, not rewritten: its bytes are still the ones put there.
        EXPECT_EQ(readFile(dir_ + "/" + broken[0]), c.bytes);
        if (c.withLog) {
            // The companion keeps the new name of its database as a prefix, so SQLite would still
            // match the two.
            ASSERT_TRUE(fs::exists(dir_ + "/" + broken[0] + "-wal"));
            EXPECT_EQ(readFile(dir_ + "/" + broken[0] + "-wal"), "not a log");
        }
    }
}

// Another connection holds the write lock for the whole session: the store keeps working from
// memory and leaves the file and its data alone.
TEST_F(StoreTest, LockedFileIsNeverMovedAside) {
    for (const char* mode : {"WAL", "DELETE"}) {
        SCOPED_TRACE(mode);
        for (const auto& entry : fs::directory_iterator(dir_))
            fs::remove(entry.path());
        // The committed value of 500 is what has to be there when the lock is gone.
        UserDefault::getInstance()->setIntegerForKey("TotalGoldSum", 500);
        UserDefault::destroyInstance();

        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
        // The update stays uncommitted, so the text '1' must not show up in any read of the store.
        std::string hold = std::string("PRAGMA journal_mode=") + mode +
                           "; BEGIN EXCLUSIVE; UPDATE entries SET text = '1' WHERE key = 'TotalGoldSum';";
        ASSERT_EQ(sqlite3_exec(other, hold.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(other);

        {
            testsupport::ExpectLog guard("cannot be written");
            UserDefault* store = UserDefault::getInstance();
            EXPECT_EQ(guard.count(), 1);
            // With a write-ahead log the committed state stays readable; a rollback journal's
            // exclusive lock hides it, and the defaults stand in.
            EXPECT_EQ(store->getIntegerForKey("TotalGoldSum", -1), std::string(mode) == "WAL" ? 500 : -1);
            // The set is kept in memory only: the getter gives 600 although the flush cannot write
            // it.
            store->setIntegerForKey("TotalGoldSum", 600);
            store->flush();
            EXPECT_EQ(store->getIntegerForKey("TotalGoldSum"), 600);
            // Closed while the lock is still held, and inside the guard, so that the close runs
            // against the locked file as well.
            UserDefault::destroyInstance();
        }
        EXPECT_TRUE(brokenFiles().empty());

        // Drops the other connection's '1'.
        ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(other);
        // 500 shows that neither the other connection's 1 nor the 600 from the locked session
        // reached the file.
        EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("TotalGoldSum"), 500);
        UserDefault::destroyInstance();
    }
}

} // namespace

namespace {

// A lock taken after open only delays the write: the sets stay pending and the next flush saves
// them.
TEST_F(StoreTest, FlushBlockedByALockRetriesLater) {
    UserDefault* store = UserDefault::getInstance();
    store->setIntegerForKey("TotalGoldSum", 1);
    store->flush();

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
    // The store has its file open by now, so only the write is blocked.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    store->setIntegerForKey("TotalGoldSum", 2);
    {
        testsupport::ExpectLog guard("flush failed");
        store->flush();
        EXPECT_EQ(guard.count(), 1);
    }
    // Nothing was changed in this transaction; the commit just gives up the lock.
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);

    // No set comes between the two flushes, so what is written here is the 2 kept from the failed
    // one.
    store->flush();
    // A connection of its own reads the file; the store's getter would answer from memory and
    // prove nothing.
    sqlite3* check = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &check), SQLITE_OK);
    sqlite3_stmt* select = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(check, "SELECT text FROM entries WHERE key = 'TotalGoldSum'", -1, &select,
                                 nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(select), SQLITE_ROW);
    // Compared before the finalize, which ends the life of the text SQLite returned.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)), "2");
    sqlite3_finalize(select);
    sqlite3_close(check);
}

// What another process would read from the file now: the committed text of a key, or nothing.
std::optional<std::string> committedText(const std::string& path, const char* key) {
    sqlite3* db = nullptr;
    std::optional<std::string> text;
    if (sqlite3_open(path.c_str(), &db) == SQLITE_OK) {
        sqlite3_stmt* select = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT text FROM entries WHERE key = ?", -1, &select, nullptr) ==
            SQLITE_OK) {
            sqlite3_bind_text(select, 1, key, -1, SQLITE_STATIC);
            if (sqlite3_step(select) == SQLITE_ROW)
                text = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        }
        sqlite3_finalize(select);
    }
    sqlite3_close(db);
    return text;
}

// One event's keys reach the file together: nothing while a batch is open, everything when the
// outermost batch ends.
TEST_F(StoreTest, ABatchCommitsItsKeysTogetherWhenTheOutermostEnds) {
    // Batches nest. The depth goes 1, 2, back to 1 at the first endBatch and to 0 at the second;
    // the flushes in between leave the file alone, so it still holds 1 and no ROLE_LEVEL_EX.
    UserDefault* store = UserDefault::getInstance();
    store->setIntegerForKey("TotalGoldSum", 1);
    store->flush();
    store->beginBatch();
    store->setIntegerForKey("TotalGoldSum", 2);
    store->flush();
    store->beginBatch();
    store->setIntegerForKey("ROLE_LEVEL_EX", 30);
    store->flush();
    store->endBatch();
    EXPECT_EQ(committedText(path_, "TotalGoldSum"), "1");
    EXPECT_EQ(committedText(path_, "ROLE_LEVEL_EX"), std::nullopt);
    EXPECT_EQ(store->getIntegerForKey("TotalGoldSum"), 2); // the record itself sees the new value
    // Ends the outermost batch, which writes both keys without a further flush.
    store->endBatch();
    EXPECT_EQ(committedText(path_, "TotalGoldSum"), "2");
    EXPECT_EQ(committedText(path_, "ROLE_LEVEL_EX"), "30");
    store->endBatch(); // an extra end is harmless
    // After the extra end an ordinary set and flush must work at once. A depth that had gone below
    // zero could upset this.
    store->setIntegerForKey("TotalGoldSum", 3);
    store->flush();
    EXPECT_EQ(committedText(path_, "TotalGoldSum"), "3");
}

} // namespace

namespace {

TEST_F(StoreTest, ForeignTableIsLeftAlone) {
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
    // A table with the store's name but other columns: a sound database that belongs to something
    // else.
    ASSERT_EQ(sqlite3_exec(other, "CREATE TABLE entries (a, b); INSERT INTO entries VALUES (1, 2)", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(other);
    const std::string before = readFile(path_);
    {
        testsupport::ExpectLog guard("cannot be written (no readable entries table");
        UserDefault* store = UserDefault::getInstance();
        EXPECT_EQ(guard.count(), 1);
        // The store goes on in memory: the value can be read back although it is not saved.
        store->setIntegerForKey("TotalGoldSum", 3);
        store->flush();
        EXPECT_EQ(store->getIntegerForKey("TotalGoldSum"), 3);
        UserDefault::destroyInstance();
    }
    // EXPECT_TRUE on the comparison keeps a failure from printing two binary files.
    EXPECT_TRUE(readFile(path_) == before) << "the foreign file was changed";
    EXPECT_TRUE(brokenFiles().empty());
}

} // namespace

namespace {

// Reads the version number SQLite keeps in the file header. It gives 0 for a database that was
// never stamped and -1 if the number cannot be read.
int userVersion(const std::string& path) {
    sqlite3* db = nullptr;
    int version = -1;
    if (sqlite3_open(path.c_str(), &db) == SQLITE_OK) {
        sqlite3_stmt* pragma = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &pragma, nullptr) == SQLITE_OK &&
            sqlite3_step(pragma) == SQLITE_ROW)
            version = sqlite3_column_int(pragma, 0);
        sqlite3_finalize(pragma);
    }
    sqlite3_close(db);
    return version;
}

// A store without a version is of today's; the first open stamps it. A store of a later version is
// read, said once, and neither written nor moved aside, even when every save would fail on it.
TEST_F(StoreTest, AStoreOfANewerVersionIsReadAndNeverWritten) {
    UserDefault::getInstance()->setIntegerForKey("TotalGoldSum", 533);
    UserDefault::getInstance()->flush();
    UserDefault::destroyInstance();
    // The store was created and closed normally, and its first open has stamped it with 1.
    EXPECT_EQ(userVersion(path_), 1);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
    // Makes the store look like a later program's: one more column and version 2. Leaving
    // write-ahead mode puts the whole state into the one file that is compared below.
    ASSERT_EQ(
        sqlite3_exec(other,
                     "PRAGMA journal_mode=DELETE; ALTER TABLE entries ADD COLUMN since INTEGER NOT NULL "
                     "DEFAULT 0; PRAGMA user_version = 2",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(other);
    // Taken after the changes above, so any difference later comes from the store itself.
    const std::string before = readFile(path_);
    {
        testsupport::ExpectLog guard("newer version");
        UserDefault* store = UserDefault::getInstance();
        EXPECT_EQ(guard.count(), 1);
        EXPECT_EQ(store->getIntegerForKey("TotalGoldSum"), 533);
        // Twenty saves must add no message. The last value is 600 + 19 = 619, held in memory only.
        for (int i = 0; i < 20; ++i) {
            store->setIntegerForKey("TotalGoldSum", 600 + i);
            store->flush();
        }
        EXPECT_EQ(store->getIntegerForKey("TotalGoldSum"), 619);
        UserDefault::destroyInstance();
        // Still 1 after the close, which also has a pending value it may not write.
        EXPECT_EQ(guard.count(), 1);
    }
    EXPECT_TRUE(readFile(path_) == before) << "the newer store was changed";
    EXPECT_TRUE(brokenFiles().empty());
    // The version must not be stamped back to 1.
    EXPECT_EQ(userVersion(path_), 2);
}

// A disk that fills up mid-session: what was written stays, the failure is said once however many
// saves follow, and the values kept in memory are written as soon as a write succeeds again.
TEST_F(StoreTest, AFailingDiskLosesNothingAndSaysSoOnce) {
    UserDefault* store = UserDefault::getInstance();
    store->setIntegerForKey("TotalGoldSum", 500);
    store->flush();
    // The hook holds a reference to this flag and reads it at each commit, so changing the flag
    // fills or frees the disk.
    bool full = true;
    UserDefault::setCommitHooks({[&full] { return !full; }, nullptr});
    {
        testsupport::ExpectLog guard("flush failed");
        // After 25 rounds memory holds 525 and 25, while the file still has the 500 from before
        // the outage.
        for (int i = 1; i <= 25; ++i) {
            store->setIntegerForKey("TotalGoldSum", 500 + i);
            store->setIntegerForKey("ROLE_LEVEL_EX", i);
            store->flush();
        }
        EXPECT_EQ(guard.count(), 1);
        EXPECT_EQ(committedText(path_, "TotalGoldSum"), "500");
        EXPECT_EQ(store->getIntegerForKey("TotalGoldSum"), 525);

        full = false;
        // Only this key is set after the outage, yet the flush writes all three: a failed flush
        // keeps its keys pending.
        store->setIntegerForKey("HAIR_NUMBER", 3);
        store->flush();
        EXPECT_EQ(committedText(path_, "TotalGoldSum"), "525");
        EXPECT_EQ(committedText(path_, "ROLE_LEVEL_EX"), "25");
        EXPECT_EQ(committedText(path_, "HAIR_NUMBER"), "3");

        // A second outage is said again.
        full = true;
        // The successful flush has ended the silence about failures, so this one is logged again
        // and the count becomes 2.
        store->setIntegerForKey("TotalGoldSum", 1);
        store->flush();
        EXPECT_EQ(guard.count(), 2);
        full = false;
    }
    // The hook refers to a local variable, so it has to be removed before the test returns.
    UserDefault::setCommitHooks({});
    // Still pending at exit: closing the store writes it.
    EXPECT_EQ(reopen()->getIntegerForKey("TotalGoldSum"), 1);
}

// Folder names are only ever file names: a '?', '#' or '%' in them never turns into URI
// parameters such as an in-memory store.
TEST_F(StoreTest, APathThatLooksLikeAUriIsStillAFile) {
    const fs::path before = fs::current_path();
    // A path can begin with "file:" only if it is relative, hence the change into the test's
    // folder. The working directory belongs to the whole process and is put back at the end.
    fs::current_path(dir_);
    // Read as a URI, the first name would ask for an in-memory database; in the second, '#' would
    // cut the path short and %41 would turn into 'A'.
    for (const char* folder : {"file:x?mode=memory", "file:a#b%41%3F c"}) {
        SCOPED_TRACE(folder);
        const std::string dir = folder;
        fs::create_directories(dir);
        const std::string path = dir + "/UserDefault.sqlite";
        UserDefault::setStorePath(path);
        UserDefault::getInstance()->setIntegerForKey("TotalGoldSum", 533);
        UserDefault::getInstance()->flush();
        UserDefault::destroyInstance();
        ASSERT_TRUE(fs::exists(path));
        // (SQLite itself would read the relative name as a URI.)
        EXPECT_EQ(committedText(fs::absolute(path).string(), "TotalGoldSum"), "533");
        EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("TotalGoldSum"), 533);
        UserDefault::destroyInstance();
    }
    fs::current_path(before);
}

} // namespace

namespace {

// A store whose check finds several faults gets them on one log line, and is moved aside.
TEST_F(StoreTest, ACheckOfManyLinesIsLoggedOnOne) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
    std::string fill =
        "CREATE TABLE entries (key TEXT PRIMARY KEY, type TEXT, text TEXT); CREATE TABLE other (a);";
    // 3000 rows of 40 letters are over 120,000 bytes, enough for a table of many leaf pages.
    for (int i = 0; i < 3000; ++i)
        fill += "INSERT INTO other VALUES ('" + std::string(40, 'y') + "');";
    // One transaction, so the inserts make one commit instead of 3000.
    ASSERT_EQ(sqlite3_exec(db, ("BEGIN;" + fill + "COMMIT;").c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_stmt* root = nullptr;
    ASSERT_EQ(
        sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE name = 'other'", -1, &root, nullptr),
        SQLITE_OK);
    ASSERT_EQ(sqlite3_step(root), SQLITE_ROW);
    const int rootPage = sqlite3_column_int(root, 0);
    sqlite3_finalize(root);
    sqlite3_close(db);

    // Spoil the free-space bookkeeping of three leaves of that table: three faults, one verdict.
    std::string bytes = readFile(path_);
    // Reads a byte as unsigned: a plain char could be negative and spoil the shifts below.
    auto at = [&bytes](size_t offset) { return static_cast<unsigned char>(bytes[offset]); };
    // SQLite stores numbers with the high byte first; bytes 0x10 and 0x00 at offset 16 give a page
    // size of 4096.
    const size_t pageSize = at(16) << 8 | at(17);
    // Pages are numbered from 1: with 4096-byte pages, root page 3 would start at 8192.
    const size_t interior = (rootPage - 1) * pageSize;
    // 0x05 marks an interior table page, whose cells point to children. A table of one page would
    // have a leaf here and no children to spoil.
    ASSERT_EQ(at(interior), 0x05) << "the table fits one page";
    for (size_t cell = 0; cell < 3; ++cell) {
        // The list of cell positions starts after the 12-byte page header, two bytes per cell:
        // cell 1 is read from bytes 14 and 15. A position counts from the start of the page.
        const size_t pointer = interior + (at(interior + 12 + 2 * cell) << 8 | at(interior + 13 + 2 * cell));
        // A cell begins with its child's page number in four bytes; taking 1 off gives the index
        // from zero.
        const size_t child = (static_cast<size_t>(at(pointer)) << 24 | at(pointer + 1) << 16 |
                              at(pointer + 2) << 8 | at(pointer + 3)) -
                             1;
        // The first free block is now said to be at 3 and the cell content at 7, both inside the
        // page's own header, which cannot be. The page type and the cells stay as they were.
        bytes[child * pageSize + 1] = 0;
        bytes[child * pageSize + 2] = 3;
        bytes[child * pageSize + 5] = 0;
        bytes[child * pageSize + 6] = 7;
    }
    writeFile(path_, bytes);

    // Matches the start of SQLite's report within the store's own message; the count of 1 shows
    // that the three faults made one log entry.
    testsupport::ExpectLog guard("is damaged (*** in database main *** Page");
    UserDefault::getInstance();
    EXPECT_EQ(guard.count(), 1);
    EXPECT_EQ(brokenFiles().size(), 1u);
}

} // namespace
