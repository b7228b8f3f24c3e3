/*
 * Answers the host's questions about the user's machine: where pictures go, which language is set,
 * which helper programs exist, and how mail and events reach the disk. Helpers are looked up by
 * findProgram and spawned with an argument vector, either waited for with a time limit or left to
 * run while a thread reaps them. Pictures and messages get their names by exclusive creation, so
 * two saves in one second end up in different files. Failures come back as an empty string or
 * false. The functions keep no state between calls beyond the files themselves.
 */
#include "desktop/DesktopServices.h"

#include "stage/core/Clock.h"
#include "stage/core/Log.h"

#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Handed to both spawn calls, so helpers inherit this process's environment, HOME included.
extern char** environ;

namespace fs = std::filesystem;

namespace desktop {

namespace {

// With HOME unset or empty the result is "/tmp", so a path built from it becomes "/tmp/Pictures"
// rather than "/Pictures" at the root.
std::string homeFolder() {
    const char* home = std::getenv("HOME");
    return home && *home ? home : "/tmp";
}

// The pointers borrow the strings' own buffers, so `program` and `args` must stay alive and
// unchanged until the spawn call returns. The program path also serves as argv[0].
std::vector<char*> argvOf(const std::string& program, const std::vector<std::string>& args) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    return argv;
}

// How long a helper program may take to answer before it is given up (and killed).
constexpr int HELPER_TIMEOUT_MS = 2000;

// Creates `path` as a new file of our own: never an existing file, never through a symlink.
// Returns the open descriptor, or -1 (errno EEXIST when the name is taken).
int createNewFile(const std::string& path) {
    // O_EXCL makes the existence check and the creation one step, leaving no gap for another
    // process. O_CLOEXEC keeps the descriptor out of helpers that another thread may spawn
    // meanwhile.
    return open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
}

// Runs the program and gives its standard output (first line), or "" when it fails or does not
// finish within HELPER_TIMEOUT_MS.
std::string outputOf(const std::string& program, const std::vector<std::string>& args) {
    int pipeFds[2];
    // Both ends close on exec; the child keeps just the copy that adddup2 places on its standard
    // output, because dup2 clears that flag.
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    std::vector<char*> argv = argvOf(program, args);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its write end: read reports end of file only once no writer is left,
    // so the loop below would otherwise run into the deadline even after the helper had exited.
    close(pipeFds[1]);
    std::string out;
    bool late = false;
    if (spawned == 0) {
        // One fixed deadline covers the whole answer, so a helper that trickles output cannot
        // stretch it: data arriving after 1500 ms leaves 500 ms for the next poll.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(HELPER_TIMEOUT_MS);
        char buffer[512];
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd ready{pipeFds[0], POLLIN, 0};
            // With no time left, 0 stands in for poll's own timeout result. A negative timeout
            // must not reach poll, which would then wait without limit.
            const int polled = left.count() > 0 ? poll(&ready, 1, static_cast<int>(left.count())) : 0;
            if (polled < 0 && errno == EINTR) continue;
            if (polled <= 0) {
                late = polled == 0;
                break;
            }
            const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            out.append(buffer, static_cast<size_t>(n));
            // The first line is all that is wanted, so reading stops past 4096 bytes; `out` can
            // hold at most 4096 + 512.
            if (out.size() > 4096) break;
        }
    }
    // Closed before the wait, so a helper still writing gets a broken pipe instead of blocking on
    // a full one while waitpid waits for it.
    close(pipeFds[0]);
    if (spawned != 0) return {};
    if (late) {
        STAGE_LOG_WARN("%s did not answer within %d ms (not waited for)", program.c_str(), HELPER_TIMEOUT_MS);
        // Comes before waitpid, which would otherwise block for as long as the late helper runs.
        kill(pid, SIGKILL);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Partial output of a killed or failed helper is dropped. WEXITSTATUS has a meaning only when
    // WIFEXITED holds, hence the order.
    if (late || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    const size_t end = out.find('\n');
    return end == std::string::npos ? out : out.substr(0, end);
}

std::string jsonEscaped(const std::string& text) {
    std::string out;
    for (const char ch : text) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass the `< 0x20`
        // test; as unsigned they are copied unchanged.
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\u%04x", c);
            out += esc;
        } else {
            out += ch;
        }
    }
    return out;
}

// Local time with zero-padded fields, so 7:05:09 ends the stamp as "070509". One-second resolution
// is why callers add a counter to the name.
std::string stamp(int64_t epoch) {
    const stage::Clock::LocalDate d = stage::Clock::localDate(epoch);
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", d.year, d.month, d.mday, d.hour, d.minute,
                  d.second);
    return text;
}

} // namespace

// The first line with the key decides, even when its value is malformed or relative; later lines
// are not tried. With home "/home/u", the value "$HOME/Art" in quotes gives "/home/u/Art".
std::string picturesFromUserDirs(const std::string& text, const std::string& home) {
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        const size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        static const std::string KEY = "XDG_PICTURES_DIR=";
        if (line.compare(start, KEY.size(), KEY) != 0) continue;
        std::string value = line.substr(start + KEY.size());
        // The size test comes first: front and back need a non-empty string, and a lone quote
        // would pass as both opening and closing.
        if (value.size() < 2 || value.front() != '"' || value.back() != '"') return {};
        value = value.substr(1, value.size() - 2);
        if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
        // Only absolute folders count; anything else is not a path this file may name.
        return !value.empty() && value[0] == '/' ? value : std::string();
    }
    return {};
}

std::string userPicturesFolder() {
    const std::string home = homeFolder();
    const std::string tool = findProgram("xdg-user-dir");
    if (!tool.empty()) {
        std::string answer = outputOf(tool, {"PICTURES"});
        // xdg-user-dir prints the home folder itself when no pictures folder is set.
        if (!answer.empty() && answer[0] == '/' && fs::path(answer) != fs::path(home)) return answer;
    }
    // Reached when the tool is missing, but also when it fails, times out or answers with the home
    // folder.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::string dirsFile =
        (config && *config ? std::string(config) : home + "/.config") + "/user-dirs.dirs";
    std::ifstream file(dirsFile);
    if (file) {
        std::stringstream text;
        text << file.rdbuf();
        const std::string named = picturesFromUserDirs(text.str(), home);
        if (!named.empty()) return named;
    }
    return home + "/Pictures";
}

// A set variable ends the search whatever it holds: LC_ALL "C" with LANG "zh_CN.UTF-8" gives "en".
std::string languageFromLocale(const char* lcAll, const char* lcMessages, const char* lang) {
    for (const char* value : {lcAll, lcMessages, lang}) {
        if (!value || !*value) continue;
        return std::string(value).rfind("zh", 0) == 0 ? "zh" : "en";
    }
    return "en";
}

std::string userLanguage() {
    return languageFromLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

std::string newPicturePath(const std::string& folder, int64_t epoch) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder)) {
        STAGE_LOG_WARN("pictures folder %s cannot be made: %s", folder.c_str(), ec.message().c_str());
        return {};
    }
    const std::string base = folder + "/Tressmoor-" + stamp(epoch);
    // Tries the plain name, then "-1" up to "-999", for pictures saved in the same second.
    for (int n = 0; n < 1000; ++n) {
        const std::string path = base + (n ? "-" + std::to_string(n) : std::string()) + ".png";
        // The name is taken by creating the (empty) file, so nothing planted there is followed.
        const int fd = createNewFile(path);
        if (fd >= 0) {
            close(fd);
            return path;
        }
        // Just a taken name is worth another try; a missing permission or a full disk would fail
        // for the next number too.
        if (errno != EEXIST) break;
    }
    STAGE_LOG_WARN("pictures folder %s: no free picture name", folder.c_str());
    return {};
}

// Compares whole path components after symlinks and ".." are resolved, so "/a/Pics2/x.png" is not
// inside "/a/Pics", though the text starts alike. The folder itself does not count as inside. The
// file need not exist yet.
bool isInsideFolder(const std::string& path, const std::string& folder) {
    if (path.empty() || folder.empty()) return false;
    std::error_code ec;
    const fs::path file = fs::weakly_canonical(fs::absolute(path), ec);
    if (ec) return false;
    const fs::path root = fs::weakly_canonical(fs::absolute(folder), ec);
    if (ec) return false;
    auto f = file.begin();
    for (auto r = root.begin(); r != root.end(); ++r, ++f) {
        if (r->empty()) continue; // a trailing separator
        if (f == file.end() || *f != *r) return false;
    }
    return f != file.end();
}

std::string findProgram(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path) return {};
    std::istringstream in(path);
    for (std::string dir; std::getline(in, dir, ':');) {
        if (dir.empty() || dir[0] != '/') continue; // relative PATH entries are not trusted
        const std::string candidate = dir + "/" + program;
        // access also succeeds for directories that may be searched, so the regular-file test is
        // needed as well.
        if (access(candidate.c_str(), X_OK) == 0 && fs::is_regular_file(candidate)) return candidate;
    }
    return {};
}

bool startProgram(const std::string& program, const std::vector<std::string>& args) {
    std::vector<char*> argv = argvOf(program, args);
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
    // Waits for this pid alone, so it cannot take the exit status of a helper that outputOf waits
    // for. The pid is captured by value because the thread outlives this call; the exit status is
    // discarded.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

std::string base64(const std::vector<uint8_t>& bytes) {
    static const char* ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        // Packs three bytes into 24 bits, read back as four 6-bit indices; missing bytes count as
        // zero and their characters become '='. The bytes of "Ma" give 0x4D6100, indices 19, 22
        // and 4, so "TWE=".
        const uint32_t n = static_cast<uint32_t>(bytes[i]) << 16 |
                           (i + 1 < bytes.size() ? static_cast<uint32_t>(bytes[i + 1]) << 8 : 0) |
                           (i + 2 < bytes.size() ? bytes[i + 2] : 0);
        out += ALPHABET[n >> 18 & 63];
        out += ALPHABET[n >> 12 & 63];
        out += i + 1 < bytes.size() ? ALPHABET[n >> 6 & 63] : '=';
        out += i + 2 < bytes.size() ? ALPHABET[n & 63] : '=';
    }
    return out;
}

std::string buildEmail(const std::string& fileName, const std::vector<uint8_t>& png, int64_t epoch) {
    char date[64];
    const time_t t = static_cast<time_t>(epoch);
    struct tm utc;
    gmtime_r(&t, &utc);
    std::strftime(date, sizeof date, "%a, %d %b %Y %H:%M:%S +0000", &utc);
    // The name goes into a quoted header parameter: keep it to plain, safe characters.
    std::string name;
    for (const char c : fileName)
        name += (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.') ? c : '_';
    // Base64 text contains no '-', so a boundary line cannot turn up within the picture's data.
    const std::string boundary = "tressmoor-" + std::to_string(epoch) + "-boundary";
    std::string m;
    m += "MIME-Version: 1.0\r\n";
    m += std::string("Date: ") + date + "\r\n";
    m += "From: Tressmoor <tressmoor@localhost>\r\n";
    m += "Subject: My Tressmoor picture\r\n";
    // Some mail programs take this header as the mark of a draft and open the message for editing.
    m += "X-Unsent: 1\r\n";
    m += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
    m += "--" + boundary + "\r\n";
    m += "Content-Type: text/plain; charset=utf-8\r\n\r\n";
    m += "A picture from my salon in Tressmoor.\r\n\r\n";
    m += "--" + boundary + "\r\n";
    m += "Content-Type: image/png; name=\"" + name + "\"\r\n";
    m += "Content-Transfer-Encoding: base64\r\n";
    m += "Content-Disposition: attachment; filename=\"" + name + "\"\r\n\r\n";
    const std::string encoded = base64(png);
    // MIME limits encoded lines to 76 characters: 100 characters become lines of 76 and 24.
    for (size_t i = 0; i < encoded.size(); i += 76)
        m += encoded.substr(i, 76) + "\r\n";
    m += "--" + boundary + "--\r\n";
    return m;
}

// The picture is read before anything is created, so an unreadable one leaves no message in the
// outbox.
std::string writeEmail(const std::string& outbox, const std::string& picturePath, int64_t epoch) {
    std::ifstream in(picturePath, std::ios::binary);
    if (!in) {
        STAGE_LOG_WARN("e-mail: picture %s cannot be read (nothing sent)", picturePath.c_str());
        return {};
    }
    const std::vector<uint8_t> png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::error_code ec;
    // `ec` is not looked at here: if the folder is missing, createNewFile fails below and that is
    // reported.
    fs::create_directories(outbox, ec);
    const std::string base = outbox + "/Tressmoor-" + stamp(epoch);
    std::string path;
    int fd = -1;
    for (int n = 0; n < 1000 && fd < 0; ++n) {
        path = base + (n ? "-" + std::to_string(n) : std::string()) + ".eml";
        fd = createNewFile(path);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        STAGE_LOG_WARN("e-mail: outbox %s cannot be written (nothing sent)", outbox.c_str());
        return {};
    }
    const std::string message = buildEmail(fs::path(picturePath).filename().string(), png, epoch);
    bool written = true;
    // write may take fewer bytes than offered, so each pass goes on from `done`.
    for (size_t done = 0; done < message.size();) {
        const ssize_t n = write(fd, message.data() + done, message.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            written = false;
            break;
        }
        done += static_cast<size_t>(n);
    }
    // Some file systems report a failed write only at close.
    if (close(fd) != 0) written = false;
    if (!written) {
        STAGE_LOG_WARN("e-mail: writing %s failed", path.c_str());
        return {};
    }
    return path;
}

bool appendEvent(const std::string& file, const std::string& name, int64_t epoch) {
    // A full log makes room: it becomes the one old copy, and a new log starts.
    std::error_code ec;
    // For a missing file file_size returns the largest value and sets `ec`; the `!ec` test,
    // evaluated after it, prevents a pointless rename.
    if (fs::file_size(file, ec) >= EVENT_LOG_LIMIT && !ec) fs::rename(file, file + ".1", ec);
    std::ofstream out(file, std::ios::app | std::ios::binary);
    if (!out) {
        STAGE_LOG_WARN("analytics: %s cannot be opened (event %s lost)", file.c_str(), name.c_str());
        return false;
    }
    out << "{\"time\":" << epoch << ",\"event\":\"" << jsonEscaped(name) << "\"}\n";
    // Pushes the line out before the stream is tested; otherwise a write error could stay hidden
    // in the buffer and the result be true.
    out.flush();
    return static_cast<bool>(out);
}

} // namespace desktop
