#include "stage/core/UserDefault.h"

#include "stage/core/FileUtils.h"
#include "stage/core/Log.h"

#include <sqlite3.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <map>
#include <set>
#include <system_error>

namespace fs = std::filesystem;

namespace stage {

namespace {

// How long a statement waits for another connection's lock before giving up.
constexpr int BUSY_TIMEOUT_MS = 1000;

const char* const SCHEMA = "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY, type TEXT, text TEXT)";

// The layout of the file, kept in PRAGMA user_version (a file without one is of version 1). A
// file of a later version is read but never written.
constexpr int STORE_VERSION = 1;

// An SQLite URI naming `path`: absolute, every byte outside the unreserved set and '/'
// percent-escaped, so that no part of a folder name can be read as a query or an in-memory name.
std::string fileUri(const std::string& path, const char* query = nullptr) {
    std::error_code ec;
    fs::path full = fs::absolute(path, ec);
    const std::string text = ec ? path : full.string();
    static const char* const HEX = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += HEX[c >> 4];
            uri += HEX[c & 15];
        }
    }
    if (query) uri += std::string("?") + query;
    return uri;
}

// Several lines of a check's verdict, on one log line.
std::string oneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

std::string formatFloat(double value, bool single) {
    char buffer[64];
    auto result = single ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value))
                         : std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// The reading rule of the store: a read looks only at the stored text, whatever type wrote it.
// "true" and "false" are 1 and 0; other text must be a whole decimal number; anything else gives
// the caller's default.
template <typename T> bool parseNumber(const std::string& text, T& out) {
    if (text == "true" || text == "false") {
        out = text == "true" ? 1 : 0;
        return true;
    }
    if (text.empty()) return false;
    const char* first = text.data();
    const char* last = first + text.size();
    auto result = std::from_chars(first, last, out);
    return result.ec == std::errc() && result.ptr == last;
}

enum class OpenFault { None, Broken, Locked, Foreign, Newer, Other };

OpenFault classify(int code) {
    switch (code & 0xff) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
        return OpenFault::None;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return OpenFault::Broken;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return OpenFault::Locked;
    default:
        return OpenFault::Other;
    }
}

class Statement {
  public:
    Statement(sqlite3* db, const char* sql) { code_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return stmt_ != nullptr; }
    int code() const { return code_; }
    void bind(int index, const std::string& text) {
        sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    void reset() { sqlite3_reset(stmt_); }
    int step() { return code_ = stmt_ ? sqlite3_step(stmt_) : code_; }
    std::string column(int index) const {
        const unsigned char* text = sqlite3_column_text(stmt_, index);
        if (!text) return {};
        return std::string(reinterpret_cast<const char*>(text),
                           static_cast<size_t>(sqlite3_column_bytes(stmt_, index)));
    }
    bool columnIsNull(int index) const { return sqlite3_column_type(stmt_, index) == SQLITE_NULL; }

  private:
    sqlite3_stmt* stmt_ = nullptr;
    int code_ = SQLITE_OK;
};

bool exec(sqlite3* db, const char* sql, int* code = nullptr) {
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (code) *code = rc;
    return rc == SQLITE_OK;
}

std::string& configuredPath() {
    static std::string path;
    return path;
}

std::unique_ptr<UserDefault>& instance() {
    static std::unique_ptr<UserDefault> store;
    return store;
}

UserDefault::CommitHooks& hooks() {
    static UserDefault::CommitHooks installed;
    return installed;
}

} // namespace

struct UserDefault::Impl {
    struct Value {
        std::string type;
        std::string text;
    };

    std::string path;
    bool readable = false;               // the file passed its check, its rows can be read
    sqlite3* db = nullptr;               // null: the store lives in memory for this session
    std::map<std::string, Value> values; // every entry, as the file holds it plus unflushed sets
    std::set<std::string> dirty;         // keys set or deleted since the last successful flush
    std::map<std::string, int> writes;   // committed writes per key since the store was opened
    int batchDepth = 0;                  // open batches: flush() waits for the outermost to end
    bool flushWanted = false;            // a flush() came inside a batch
    bool failureSaid = false;            // a failed write was logged; said again only after a success

    void open();
    OpenFault tryOpen(std::string& why);
    bool loadEntries();
    bool openReadOnly();
    void closeDb();
    void moveAside();
    bool writeDirty(int& code);

    const Value* find(const char* key) const {
        if (!key) return nullptr;
        auto it = values.find(key);
        return it == values.end() ? nullptr : &it->second;
    }
    void set(const char* key, const char* type, std::string text) {
        STAGE_ASSERT(key != nullptr);
        if (!key) return;
        values[key] = Value{type, std::move(text)};
        dirty.insert(key);
    }
};

void UserDefault::Impl::closeDb() {
    if (db) sqlite3_close_v2(db);
    db = nullptr;
}

OpenFault UserDefault::Impl::tryOpen(std::string& why) {
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);

    int rc = sqlite3_open_v2(fileUri(path).c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI, nullptr);
    if (rc != SQLITE_OK) {
        why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        closeDb();
        return classify(rc) == OpenFault::None ? OpenFault::Other : classify(rc);
    }
    sqlite3_extended_result_codes(db, 0);
    sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
    // Until the file has passed its check, closing must not fold a log into it or delete the log:
    // a damaged file is moved aside with its companions as they were.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    readable = false;

    {
        Statement check(db, "PRAGMA quick_check");
        int step = check.ok() ? check.step() : check.code();
        if (step != SQLITE_ROW) {
            why = sqlite3_errmsg(db);
            OpenFault fault = classify(step);
            return fault == OpenFault::None ? OpenFault::Broken : fault;
        }
        std::string verdict = check.column(0);
        if (verdict != "ok") {
            why = oneLine(verdict);
            return OpenFault::Broken;
        }
    }
    readable = true;
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    // An entries table that is not ours stays exactly as it is, journal mode included.
    {
        Statement exists(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'entries'");
        rc = exists.step();
        if (rc == SQLITE_ROW && !Statement(db, "SELECT key, type, text FROM entries").ok()) {
            why = "no readable entries table: " + std::string(sqlite3_errmsg(db));
            return OpenFault::Foreign;
        }
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
            why = sqlite3_errmsg(db);
            return classify(rc);
        }
    }
    {
        Statement version(db, "PRAGMA user_version");
        const int stored = version.step() == SQLITE_ROW ? std::atoi(version.column(0).c_str()) : 0;
        if (stored > STORE_VERSION) {
            why = "written by a newer version of the game (store version " + std::to_string(stored) + ")";
            sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            return OpenFault::Newer;
        }
    }

    // A write-ahead log keeps the file readable while another connection writes; FULL syncs the
    // log on every commit, so a flushed set survives a power cut as well as a killed process.
    exec(db, "PRAGMA journal_mode=WAL", &rc);
    if (rc != SQLITE_OK && classify(rc) != OpenFault::Locked) {
        why = sqlite3_errmsg(db);
        return classify(rc);
    }
    exec(db, "PRAGMA synchronous=FULL");

    // Taking the write lock once proves the file is ours to write this session.
    if (!exec(db, "BEGIN IMMEDIATE", &rc)) {
        why = sqlite3_errmsg(db);
        return classify(rc);
    }
    const std::string stamp = "PRAGMA user_version = " + std::to_string(STORE_VERSION);
    if (!exec(db, SCHEMA, &rc) || !exec(db, stamp.c_str(), &rc) || !exec(db, "COMMIT", &rc)) {
        why = sqlite3_errmsg(db);
        exec(db, "ROLLBACK");
        return classify(rc);
    }
    return OpenFault::None;
}

bool UserDefault::Impl::loadEntries() {
    Statement select(db, "SELECT key, type, text FROM entries");
    if (!select.ok()) return false;
    int rc;
    while ((rc = select.step()) == SQLITE_ROW) {
        if (select.columnIsNull(0)) continue;
        values[select.column(0)] = Value{select.column(1), select.column(2)};
    }
    if (rc != SQLITE_DONE)
        STAGE_LOG_WARN("key-value store %s: reading stopped early (%s)", path.c_str(), sqlite3_errmsg(db));
    return true;
}

// A file this process cannot write (a read-only folder, a newer version): read it without creating
// or changing anything. A write-ahead-log file needs its -shm to be opened read-only; without one
// (the folder forbids creating it) the file is opened as immutable.
bool UserDefault::Impl::openReadOnly() {
    closeDb();
    for (const char* query : {"mode=ro", "immutable=1"}) {
        if (sqlite3_open_v2(fileUri(path, query).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                            nullptr) == SQLITE_OK) {
            sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
            Statement probe(db, "SELECT count(*) FROM entries");
            if (probe.ok() && probe.step() == SQLITE_ROW && loadEntries()) {
                closeDb();
                return true;
            }
        }
        closeDb();
    }
    return false;
}

void UserDefault::Impl::moveAside() {
    std::string base = path + ".broken-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string target = base;
    std::error_code ec;
    for (int n = 1; fs::exists(target, ec); ++n)
        target = base + "." + std::to_string(n);
    fs::rename(path, target, ec);
    if (ec) return;
    // The companions keep their suffixes, so the moved copy still opens with its log.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::error_code ignored;
        if (fs::exists(path + suffix, ignored)) fs::rename(path + suffix, target + suffix, ignored);
    }
}

void UserDefault::Impl::open() {
    std::string why;
    OpenFault fault = tryOpen(why);
    if (fault == OpenFault::Broken) {
        closeDb();
        moveAside();
        std::error_code ec;
        if (fs::exists(path, ec)) {
            STAGE_LOG_WARN(
                "key-value store %s is damaged (%s) and could not be moved aside; keeping it in memory",
                path.c_str(), why.c_str());
            return;
        }
        STAGE_LOG_WARN("key-value store %s is damaged (%s); moved aside as .broken-<time>, starting fresh",
                       path.c_str(), why.c_str());
        fault = tryOpen(why);
    }
    if (fault == OpenFault::None && loadEntries()) return;
    // Busy, locked, read-only, unreachable, newer or someone else's: read what can be read, never
    // touch the file.
    if (fault == OpenFault::None) why = sqlite3_errmsg(db);
    bool loaded = false;
    if (db && readable && fault != OpenFault::Foreign) loaded = loadEntries();
    closeDb();
    std::error_code ec;
    if (!loaded && fault != OpenFault::Foreign && fault != OpenFault::Locked && fs::exists(path, ec))
        loaded = openReadOnly();
    if (loaded)
        STAGE_LOG_WARN("key-value store %s cannot be written (%s); progress is read but cannot be saved this "
                       "session",
                       path.c_str(), why.c_str());
    else
        STAGE_LOG_WARN("key-value store %s cannot be written (%s); keeping values in memory this session",
                       path.c_str(), why.c_str());
}

bool UserDefault::Impl::writeDirty(int& code) {
    if (!exec(db, "BEGIN IMMEDIATE", &code)) return false;
    Statement remove(db, "DELETE FROM entries WHERE key = ?1");
    Statement insert(db, "INSERT INTO entries (key, type, text) VALUES (?1, ?2, ?3)");
    if (!remove.ok() || !insert.ok()) {
        code = remove.ok() ? insert.code() : remove.code();
        exec(db, "ROLLBACK");
        return false;
    }
    for (const std::string& key : dirty) {
        remove.reset();
        remove.bind(1, key);
        if (remove.step() != SQLITE_DONE) {
            code = remove.code();
            exec(db, "ROLLBACK");
            return false;
        }
        auto it = values.find(key);
        if (it != values.end()) {
            insert.reset();
            insert.bind(1, key);
            insert.bind(2, it->second.type);
            insert.bind(3, it->second.text);
            if (insert.step() != SQLITE_DONE) {
                code = insert.code();
                exec(db, "ROLLBACK");
                return false;
            }
        }
    }
    if (hooks().beforeCommit && !hooks().beforeCommit()) {
        code = SQLITE_FULL;
        exec(db, "ROLLBACK");
        return false;
    }
    if (!exec(db, "COMMIT", &code)) {
        exec(db, "ROLLBACK");
        return false;
    }
    if (hooks().afterCommit) hooks().afterCommit();
    return true;
}

UserDefault::UserDefault() : impl_(std::make_unique<Impl>()) {}

UserDefault::~UserDefault() {
    flush();
    impl_->closeDb();
}

UserDefault* UserDefault::getInstance() {
    auto& store = instance();
    if (!store) {
        store.reset(new UserDefault());
        std::string path = configuredPath();
        if (path.empty()) path = FileUtils::getInstance()->getWritablePath() + "UserDefault.sqlite";
        store->impl_->path = path;
        store->impl_->open();
    }
    return store.get();
}

void UserDefault::setStorePath(const std::string& fullPath) {
    if (instance() && instance()->impl_->path != fullPath) destroyInstance();
    configuredPath() = fullPath;
}

void UserDefault::setCommitHooks(CommitHooks installed) {
    hooks() = std::move(installed);
}

void UserDefault::destroyInstance() {
    instance().reset();
}

int UserDefault::getIntegerForKey(const char* key, int defaultValue) {
    const Impl::Value* value = impl_->find(key);
    double number;
    if (!value || !parseNumber(value->text, number) || std::isnan(number)) return defaultValue;
    if (number >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (number <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(number); // truncates toward zero
}

float UserDefault::getFloatForKey(const char* key, float defaultValue) {
    const Impl::Value* value = impl_->find(key);
    float number;
    if (!value || !parseNumber(value->text, number)) return defaultValue;
    return number;
}

double UserDefault::getDoubleForKey(const char* key, double defaultValue) {
    const Impl::Value* value = impl_->find(key);
    double number;
    if (!value || !parseNumber(value->text, number)) return defaultValue;
    return number;
}

bool UserDefault::getBoolForKey(const char* key, bool defaultValue) {
    const Impl::Value* value = impl_->find(key);
    double number;
    if (!value || !parseNumber(value->text, number) || std::isnan(number)) return defaultValue;
    return number != 0;
}

std::string UserDefault::getStringForKey(const char* key, const std::string& defaultValue) {
    const Impl::Value* value = impl_->find(key);
    return value ? value->text : defaultValue;
}

void UserDefault::setIntegerForKey(const char* key, int value) {
    impl_->set(key, "int", std::to_string(value));
}
void UserDefault::setFloatForKey(const char* key, float value) {
    impl_->set(key, "float", formatFloat(value, true));
}
void UserDefault::setDoubleForKey(const char* key, double value) {
    impl_->set(key, "double", formatFloat(value, false));
}
void UserDefault::setBoolForKey(const char* key, bool value) {
    impl_->set(key, "bool", value ? "true" : "false");
}
void UserDefault::setStringForKey(const char* key, const std::string& value) {
    impl_->set(key, "string", value);
}

bool UserDefault::hasKey(const char* key) {
    return impl_->find(key) != nullptr;
}

void UserDefault::deleteValueForKey(const char* key) {
    if (!key || impl_->values.erase(key) == 0) return;
    impl_->dirty.insert(key);
}

void UserDefault::beginBatch() {
    ++impl_->batchDepth;
}

void UserDefault::endBatch() {
    if (impl_->batchDepth == 0) return;
    if (--impl_->batchDepth > 0 || !impl_->flushWanted) return;
    impl_->flushWanted = false;
    flush();
}

void UserDefault::flush() {
    if (impl_->batchDepth > 0) {
        impl_->flushWanted = true;
        return;
    }
    if (impl_->dirty.empty() || !impl_->db) return;
    int code = SQLITE_OK;
    if (impl_->writeDirty(code)) {
        for (const std::string& key : impl_->dirty)
            ++impl_->writes[key];
        impl_->dirty.clear();
        if (impl_->failureSaid) STAGE_LOG_INFO("key-value store %s: saving again", impl_->path.c_str());
        impl_->failureSaid = false;
        return;
    }
    // The sets stay pending; every later flush (the next change, the exit) tries again. One line
    // says so until a write succeeds.
    if (impl_->failureSaid) return;
    impl_->failureSaid = true;
    STAGE_LOG_WARN(
        "key-value store %s: flush failed (%s); %zu values kept in memory, saved at the next change",
        impl_->path.c_str(), sqlite3_errstr(code), impl_->dirty.size());
}

std::vector<UserDefault::Entry> UserDefault::entries() {
    std::vector<Entry> list;
    list.reserve(impl_->values.size());
    for (const auto& [key, value] : impl_->values)
        list.push_back(Entry{key, value.type, value.text});
    return list;
}

int UserDefault::writeCount(const std::string& key) const {
    auto it = impl_->writes.find(key);
    return it == impl_->writes.end() ? 0 : it->second;
}

const std::string& UserDefault::path() const {
    return impl_->path;
}

} // namespace stage
