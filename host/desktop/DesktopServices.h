#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The desktop's answers to the host services that touch the user's machine: the pictures
// folder, e-mail, and the analytics log. Outside programs run without a shell, from an argument
// vector.
namespace desktop {

// The user's pictures folder: what `xdg-user-dir PICTURES` prints, else the XDG_PICTURES_DIR
// line of user-dirs.dirs, else ~/Pictures. No trailing '/'.
std::string userPicturesFolder();
// The value of XDG_PICTURES_DIR in the text of a user-dirs.dirs file ("$HOME" expanded), or "".
std::string picturesFromUserDirs(const std::string& text, const std::string& home);

// The user's language as the locale says: the first of LC_ALL, LC_MESSAGES and LANG that is
// set and not empty; "zh" when it starts with "zh", else "en" (also when none is set).
std::string languageFromLocale(const char* lcAll, const char* lcMessages, const char* lang);
std::string userLanguage();

// A new picture path in `folder` (created with its parents): the file is created empty, so the
// name is ours and no symlink planted there is followed. "" when it cannot be made.
std::string newPicturePath(const std::string& folder, int64_t epoch);
// True when `path` names a file inside `folder` once both are made absolute and normal.
bool isInsideFolder(const std::string& path, const std::string& folder);

// The full path of `program` found on PATH, or "".
std::string findProgram(const std::string& program);
// Starts the program (a full path) with `args`, reaping it in the background. False when it
// could not start.
bool startProgram(const std::string& program, const std::vector<std::string>& args);

// A MIME message carrying the PNG file as a base64 attachment.
std::string buildEmail(const std::string& fileName, const std::vector<uint8_t>& png, int64_t epoch);
std::string base64(const std::vector<uint8_t>& bytes);
// Writes the message for the picture into `outbox` (created); the message path, or "".
std::string writeEmail(const std::string& outbox, const std::string& picturePath, int64_t epoch);

// One JSON line {"time":epoch,"event":name} appended to the file. A file that has reached
// EVENT_LOG_LIMIT bytes is first renamed to "<file>.1" (replacing the older copy).
constexpr uintmax_t EVENT_LOG_LIMIT = 1 << 20;
bool appendEvent(const std::string& file, const std::string& name, int64_t epoch);

} // namespace desktop
