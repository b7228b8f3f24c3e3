#pragma once

#include <functional>
#include <string>
#include <vector>

namespace stage {

class Node;
class Runner;

// Plays a script of automation commands, one a line ('#' starts a comment):
// wait S, tap PATH | tap X Y, drag PATH X Y [X Y ...] S | drag X1 Y1 X2 Y2 [X Y ...] S,
// down X Y, move X Y, up X Y, back, shot FILE, dump FILE, expect KEY OP VALUE.
class ScriptRunner {
  public:
    explicit ScriptRunner(Runner& runner);

    // 0 when every line ran; 1 at the first failing line (reported on stderr with its number).
    int runFile(const std::string& path);
    int runText(const std::string& text, const std::string& name);

    // The game adds its parts of the dump ("scene", "forms", "player", "sdk"): each gives JSON.
    static void setDumpSection(const std::string& name, std::function<std::string()> writer);
    static void clearDumpSections();
    // The whole dump as one JSON object.
    static std::string dumpJson();
    // The front-most visible node matching PATH (names joined by '/', each a descendant of the
    // one before), or null.
    static Node* findVisibleNode(const std::string& path);

  private:
    bool runLine(const std::vector<std::string>& words, std::string& error);
    Runner& runner_;
};

} // namespace stage
