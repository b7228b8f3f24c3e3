/*
 * Plays a script, one command to a line, against the running game and describes the game's state
 * as JSON. runText cuts the text into words, and runLine carries out each command through
 * stage::input and the frames of Runner; the first failure ends the script with code 1. dumpJson
 * joins the registered sections, the store, the clock and the visible nodes. expect parses that
 * same dump, so what a script can check is what dump writes.
 */
#include "stage/app/ScriptRunner.h"

#include "stage/app/Input.h"
#include "stage/app/Runner.h"
#include "stage/base/Json.h"
#include "stage/core/Clock.h"
#include "stage/core/Director.h"
#include "stage/core/Scene.h"
#include "stage/core/UserDefault.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace stage {

namespace {

// Built on first use, so a section may be registered at any time, even while other statics are
// being set up. The map sorts by name, which keeps the order of the extra sections the same from
// run to run.
std::map<std::string, std::function<std::string()>>& sections() {
    static std::map<std::string, std::function<std::string()>> s;
    return s;
}

// The whole text must be one finite number: strtod also reads "inf" and "nan", which the last test
// refuses. For a text that is not empty, out is overwritten even when the answer is false.
bool toNumber(const std::string& text, double& out) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return errno == 0 && end && *end == '\0' && std::isfinite(out);
}

// The longest wait a script may ask for: a day of simulated time.
constexpr double MAX_WAIT_SECONDS = 24 * 60 * 60;
// How much of a script's own text an error message repeats.
constexpr size_t MAX_ECHO = 80;

// A script's word as an error shows it: printable ASCII only, at most MAX_ECHO characters.
std::string shown(const std::string& text) {
    // Works on bytes, so a character of three bytes in UTF-8 shows as three question marks.
    std::string out;
    for (size_t i = 0; i < text.size() && out.size() < MAX_ECHO; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        out += c >= 0x20 && c < 0x7f ? static_cast<char>(c) : '?';
    }
    if (text.size() > MAX_ECHO) out += "...";
    return out;
}

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

// Writes the node and, nested inside it, its visible children. A hidden child is left out with
// everything below it; the node passed in is not tested, which is left to the caller.
void writeNode(Writer& w, Node* node) {
    w.StartObject();
    w.Key("name");
    w.String(node->getName().c_str());
    w.Key("type");
    w.String(node->typeName());
    w.Key("tag");
    w.Int(node->getTag());
    const Rect r = node->getWorldBounds();
    w.Key("rect");
    w.StartArray();
    // Two decimals keep float noise out of the dump: 12.3456 becomes 12.35.
    w.Double(std::round(r.origin.x * 100) / 100);
    w.Double(std::round(r.origin.y * 100) / 100);
    w.Double(std::round(r.size.width * 100) / 100);
    w.Double(std::round(r.size.height * 100) / 100);
    w.EndArray();
    w.Key("children");
    w.StartArray();
    for (Node* child : node->getChildren())
        if (child->isVisible()) writeNode(w, child);
    w.EndArray();
    w.EndObject();
}

// The store's entries carry their values as text with a type name. They become JSON booleans and
// numbers here so that expect can compare them by value; an entry of another type that does not
// read as a number stays a string.
void writeStore(Writer& w) {
    w.StartObject();
    for (const auto& e : UserDefault::getInstance()->entries()) {
        w.Key(e.key.c_str());
        double number = 0;
        if (e.type == "bool")
            w.Bool(e.text == "true" || e.text == "1");
        else if (e.type == "int")
            w.Int64(std::strtoll(e.text.c_str(), nullptr, 10));
        else if (e.type != "string" && toNumber(e.text, number))
            w.Double(number);
        else
            w.String(e.text.c_str());
    }
    w.EndObject();
}

// Numbers the visible nodes of the running scene (and the host's overlay) in draw order.
void collect(Node* node, std::vector<Node*>& out) {
    // A hidden node hides its whole subtree, even children that are marked visible themselves.
    if (!node->isVisible()) return;
    const auto& children = node->getChildren();
    size_t i = 0;
    // Children with a negative z order are drawn behind their parent. For z orders -1, 0 and 2 the
    // result is child -1, the node, child 0, child 2. The loop stops at the first z order that is
    // not negative, so it relies on getChildren() being sorted.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        collect(children[i], out);
    out.push_back(node);
    for (; i < children.size(); ++i)
        collect(children[i], out);
}

bool isDescendant(const Node* node, const Node* ancestor) {
    // Starts at the parent, so a node is not its own descendant and the path a/a needs two nodes.
    for (const Node* p = node->getParent(); p; p = p->getParent())
        if (p == ancestor) return true;
    return false;
}

// The form in which expect compares and prints a value: strings come without quotes, while
// numbers, lists and objects come as compact JSON such as [1,2].
std::string textOf(const rapidjson::Value& v) {
    if (v.IsString()) return v.GetString();
    if (v.IsBool()) return v.GetBool() ? "true" : "false";
    if (v.IsNull()) return "null";
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    v.Accept(w);
    return buffer.GetString();
}

} // namespace

ScriptRunner::ScriptRunner(Runner& runner) : runner_(runner) {}

// A second writer under the same name replaces the first. The writer must return one complete JSON
// value, or an empty string for nothing. It is called at every dump, so what it captures must live
// until it is replaced or cleared.
void ScriptRunner::setDumpSection(const std::string& name, std::function<std::string()> writer) {
    sections()[name] = std::move(writer);
}

void ScriptRunner::clearDumpSections() {
    sections().clear();
}

std::string ScriptRunner::dumpJson() {
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    w.StartObject();
    auto& s = sections();
    // These four keys are written in every dump, so a script can name them before the game has
    // registered anything: forms is then an empty list, scene is 0 and the other two are empty
    // objects.
    for (const char* fixed : {"scene", "forms", "player", "sdk"}) {
        w.Key(fixed);
        auto it = s.find(fixed);
        const std::string json = it != s.end() ? it->second() : std::string();
        if (json.empty()) {
            if (std::string(fixed) == "forms")
                w.StartArray(), w.EndArray();
            else if (std::string(fixed) == "scene")
                w.Int(0);
            else
                w.StartObject(), w.EndObject();
        } else {
            // The text is copied in unchecked, so one section with broken JSON spoils the whole
            // dump, which expect then reports.
            w.RawValue(json.c_str(), json.size(), rapidjson::kObjectType);
        }
    }
    // The other sections follow in order of name. The four above are skipped or they would appear
    // twice, and an empty answer leaves the key out altogether.
    for (const auto& [name, writer] : s) {
        if (name == "scene" || name == "forms" || name == "player" || name == "sdk") continue;
        const std::string json = writer();
        if (json.empty()) continue;
        w.Key(name.c_str());
        w.RawValue(json.c_str(), json.size(), rapidjson::kObjectType);
    }
    w.Key("store");
    writeStore(w);
    w.Key("time");
    w.Int64(Clock::now());
    w.Key("nodes");
    w.StartArray();
    Director* director = Director::getInstance();
    if (Scene* scene = director->getRunningScene()) writeNode(w, scene);
    if (Node* overlay = director->getNotificationNode())
        if (overlay->isVisible()) writeNode(w, overlay);
    w.EndArray();
    w.EndObject();
    return buffer.GetString();
}

// The names need not be direct children: "shop/buy" finds a visible buy at any depth below shop.
// Empty parts are dropped, so "/shop//buy" is the same path. Returns null when the path holds no
// name or nothing matches.
Node* ScriptRunner::findVisibleNode(const std::string& path) {
    std::vector<std::string> names;
    std::stringstream in(path);
    for (std::string part; std::getline(in, part, '/');)
        if (!part.empty()) names.push_back(part);
    if (names.empty()) return nullptr;
    std::vector<Node*> drawOrder;
    Director* director = Director::getInstance();
    if (Scene* scene = director->getRunningScene()) collect(scene, drawOrder);
    // Collected after the scene, so of two nodes that both match, the overlay's one counts as in
    // front.
    if (Node* overlay = director->getNotificationNode()) collect(overlay, drawOrder);
    // Match the path from its first name down; keep the front-most node of the last name.
    std::vector<Node*> matches;
    for (Node* n : drawOrder)
        if (n->getName() == names[0]) matches.push_back(n);
    // Each round keeps the nodes with the next name that lie below a match of the round before.
    // They are scanned in draw order, so back() stays the front-most, and the break adds a node
    // once even when several matches contain it.
    for (size_t i = 1; i < names.size(); ++i) {
        std::vector<Node*> next;
        for (Node* n : drawOrder) {
            if (n->getName() != names[i]) continue;
            for (Node* m : matches)
                if (isDescendant(n, m)) {
                    next.push_back(n);
                    break;
                }
        }
        matches.swap(next);
    }
    return matches.empty() ? nullptr : matches.back();
}

int ScriptRunner::runFile(const std::string& path) {
    std::error_code ec;
    // On Linux a folder can be opened as a stream that then yields nothing, so without this test
    // it would pass as an empty script.
    if (std::filesystem::is_directory(path, ec)) {
        std::fprintf(stderr, "%s: is a folder, not a script\n", path.c_str());
        return 1;
    }
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read the script\n", path.c_str());
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    return runText(text.str(), path);
}

// Returns 1 at the first line that fails, otherwise 0. Blank lines and comments are counted too,
// so the number in the message is the one an editor shows.
int ScriptRunner::runText(const std::string& text, const std::string& name) {
    std::stringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        const size_t hash = line.find('#');
        // A # starts a comment even inside a word, and words are split at white space with no
        // quoting, so a file or node name in a script can hold neither.
        if (hash != std::string::npos) line.resize(hash);
        std::stringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;)
            w.push_back(word);
        if (w.empty()) continue;
        std::string error;
        if (!runLine(w, error)) {
            std::fprintf(stderr, "%s:%d: %s\n", name.c_str(), number, error.c_str());
            return 1;
        }
        // A game that quits ends the script with 0, and the lines after that are not run.
        if (Director::getInstance()->isQuitRequested()) break;
    }
    return 0;
}

// w holds at least the command itself, as runText skips empty lines. Each input command steps one
// frame or more before it returns, so the next line meets a game that has already reacted.
bool ScriptRunner::runLine(const std::vector<std::string>& w, std::string& error) {
    const std::string& command = w[0];
    std::vector<double> numbers;
    // Replaces numbers with the words from first to the end of the line, and explains the first
    // one that is not a number.
    auto numbersFrom = [&](size_t first) {
        numbers.clear();
        for (size_t i = first; i < w.size(); ++i) {
            double v = 0;
            if (!toNumber(w[i], v)) {
                error = "'" + shown(w[i]) + "' is not a number";
                return false;
            }
            numbers.push_back(v);
        }
        return true;
    };
    // The middle of the node's bounds at the moment of the call; a node that moves afterwards is
    // not followed.
    auto nodeCentre = [&](const std::string& path, Vec2& out) {
        Node* node = findVisibleNode(path);
        if (!node) {
            error = "no visible node " + shown(path);
            return false;
        }
        const Rect r = node->getWorldBounds();
        out = Vec2(r.getMidX(), r.getMidY());
        return true;
    };

    if (command == "wait") {
        // The order of the tests keeps numbers[0] from being read before the line is known to hold
        // one number. The usage text is only for a wrong count or a negative time, as numbersFrom
        // has already explained a bad word.
        if (w.size() != 2 || !numbersFrom(1) || numbers[0] < 0) {
            if (error.empty()) error = "usage: wait SECONDS";
            return false;
        }
        // At 60 frames a second the limit still means 5184000 frames.
        if (numbers[0] > MAX_WAIT_SECONDS) {
            error = "wait is at most 86400 seconds (a day of game time)";
            return false;
        }
        runner_.waitSeconds(numbers[0]);
        return true;
    }
    if (command == "tap") {
        Vec2 at;
        // A single word is taken as a node path, even when it looks like a number.
        if (w.size() == 2) {
            if (!nodeCentre(w[1], at)) return false;
        } else if (w.size() == 3 && numbersFrom(1)) {
            at = Vec2(static_cast<float>(numbers[0]), static_cast<float>(numbers[1]));
        } else {
            if (error.empty()) error = "usage: tap PATH | tap X Y";
            return false;
        }
        // The frame between the two calls lets the game run with the finger down; the one after
        // the up lets it act before the next command.
        input::touchDown(at);
        runner_.stepFrame();
        input::touchUp(at);
        runner_.stepFrame();
        return true;
    }
    if (command == "drag") {
        std::vector<Vec2> points;
        double seconds = 0;
        size_t first = 1;
        if (w.size() >= 2) {
            double probe = 0;
            // A first word that is not a number names a node, whose centre becomes the start, and
            // the numbers then begin at the next word.
            if (!toNumber(w[1], probe)) {
                Vec2 start;
                if (!nodeCentre(w[1], start)) return false;
                points.push_back(start);
                first = 2;
            }
        }
        if (!numbersFrom(first)) return false;
        // Points come in pairs and the duration is last, so the count is odd: "10 20 110 20 0.5"
        // has five numbers. Three are enough only after a node path; without one they make a
        // single point, which the check below refuses.
        if (numbers.size() < 3 || numbers.size() % 2 == 0) {
            error = "usage: drag PATH X Y [X Y ...] S | drag X1 Y1 X2 Y2 [X Y ...] S";
            return false;
        }
        seconds = numbers.back();
        // The condition i + 1 < size stops before the duration: with five numbers, i takes 0 and
        // 2.
        for (size_t i = 0; i + 1 < numbers.size(); i += 2)
            points.emplace_back(static_cast<float>(numbers[i]), static_cast<float>(numbers[i + 1]));
        if (points.size() < 2 || seconds < 0 || seconds > MAX_WAIT_SECONDS) {
            error = "drag needs a start, at least one more point and a duration of at most a day";
            return false;
        }
        // Even speed along the whole path: one move event a frame.
        std::vector<float> lengths{0};
        // lengths[i] is the way from the start to points[i]: legs of 100 and 50 give 0, 100, 150.
        for (size_t i = 1; i < points.size(); ++i)
            lengths.push_back(lengths.back() + points[i].distance(points[i - 1]));
        // At least one frame, so a duration of 0 still moves to the end and the division by frames
        // below holds.
        const long frames = std::max(1L, std::lround(seconds * Clock::FRAMES_PER_SECOND));
        input::touchDown(points.front());
        runner_.stepFrame();
        for (long f = 1; f <= frames; ++f) {
            // With lengths 0, 100, 150 and 30 frames, f = 24 gives along = 120. That is past 100,
            // so seg becomes 2 and t = (120 - 100) / 50 = 0.4 of the second leg.
            const float along = lengths.back() * static_cast<float>(f) / static_cast<float>(frames);
            size_t seg = 1;
            while (seg + 1 < points.size() && lengths[seg] < along)
                ++seg;
            const float segLength = lengths[seg] - lengths[seg - 1];
            // Two equal points in a row make a leg of length 0; it counts as finished instead of
            // dividing by zero.
            const float t = segLength > 0 ? (along - lengths[seg - 1]) / segLength : 1.0f;
            input::touchMove(points[seg - 1] + (points[seg] - points[seg - 1]) * t);
            runner_.stepFrame();
        }
        input::touchUp(points.back());
        runner_.stepFrame();
        return true;
    }
    if (command == "down" || command == "move" || command == "up") {
        if (w.size() != 3 || !numbersFrom(1)) {
            if (error.empty()) error = "usage: " + command + " X Y";
            return false;
        }
        const Vec2 at(static_cast<float>(numbers[0]), static_cast<float>(numbers[1]));
        // A down while a touch is open cancels that touch first, and a move or an up with no touch
        // open does nothing. The frame is stepped in each case.
        if (command == "down") input::touchDown(at);
        if (command == "move") input::touchMove(at);
        if (command == "up") input::touchUp(at);
        runner_.stepFrame();
        return true;
    }
    if (command == "back") {
        if (w.size() != 1) {
            error = "usage: back";
            return false;
        }
        input::back();
        runner_.stepFrame();
        return true;
    }
    if (command == "shot") {
        if (w.size() != 2) {
            error = "usage: shot FILE";
            return false;
        }
        if (!runner_.screenshot(w[1])) {
            error = "cannot save screenshot " + w[1];
            return false;
        }
        return true;
    }
    if (command == "dump") {
        if (w.size() != 2) {
            error = "usage: dump FILE";
            return false;
        }
        std::ofstream out(w[1], std::ios::trunc);
        out << dumpJson() << "\n";
        // One test after writing also covers a file that could not be opened, since a stream that
        // failed to open stays failed.
        if (!out) {
            error = "cannot write " + w[1];
            return false;
        }
        return true;
    }
    if (command == "expect") {
        // The value is a single word, so a text with spaces cannot be compared.
        if (w.size() != 4) {
            error = "usage: expect KEY OP VALUE";
            return false;
        }
        const std::string& key = w[1];
        const std::string& op = w[2];
        const std::string& expected = w[3];
        rapidjson::Document dump;
        // Built anew for each expect, so it shows the game as it is at this line.
        const std::string json = dumpJson();
        dump.Parse(json.c_str(), json.size());
        if (dump.HasParseError()) {
            error = "the dump is not valid JSON";
            return false;
        }
        // has and lacks work on the list of forms alone, comparing ids as numbers; with another
        // key they end as an unknown comparison.
        if (key == "forms" && (op == "has" || op == "lacks")) {
            double id = 0;
            if (!toNumber(expected, id)) {
                error = "'" + expected + "' is not a window id";
                return false;
            }
            bool found = false;
            if (dump.HasMember("forms") && dump["forms"].IsArray())
                for (const auto& v : dump["forms"].GetArray())
                    if (v.IsNumber() && v.GetDouble() == id) found = true;
            // One test serves both words: has fails when the id was not found, lacks when it was.
            if (found != (op == "has")) {
                error = "expected forms " + op + " " + expected + ", open forms: " + textOf(dump["forms"]);
                return false;
            }
            return true;
        }
        // v goes one level down for each part between dots: store.coins enters store, then coins.
        const rapidjson::Value* v = &dump;
        std::stringstream path(key);
        for (std::string part; std::getline(path, part, '.');) {
            // A list is entered by index (player.itemUse.3), an object by name.
            double index = -1;
            // The range is tested before the cast, as casting a double that does not fit is
            // undefined. An index such as 1.5 does not survive the trip through SizeType and is
            // reported as missing.
            if (v->IsArray() && toNumber(part, index) && index >= 0 && index < v->Size() &&
                index == static_cast<double>(static_cast<rapidjson::SizeType>(index))) {
                v = &(*v)[static_cast<rapidjson::SizeType>(index)];
                continue;
            }
            if (!v->IsObject() || !v->HasMember(part.c_str())) {
                error = "the dump has no " + key;
                return false;
            }
            v = &(*v)[part.c_str()];
        }
        const std::string actual = textOf(*v);
        double a = 0, b = 0;
        int cmp;
        // Compared as numbers only when both sides are: 9 is less than 10, though as text "9"
        // sorts after "10". Otherwise the texts are compared byte by byte, so true, false and null
        // are written as plain words.
        if (v->IsNumber() && toNumber(expected, b)) {
            a = v->GetDouble();
            cmp = a < b ? -1 : (a > b ? 1 : 0);
        } else {
            cmp = actual.compare(expected);
            // compare() promises only the sign of its result, so it is brought to -1, 0 or 1 like
            // the numbers above.
            cmp = cmp < 0 ? -1 : (cmp > 0 ? 1 : 0);
        }
        bool ok;
        if (op == "==")
            ok = cmp == 0;
        else if (op == "!=")
            ok = cmp != 0;
        else if (op == "<")
            ok = cmp < 0;
        else if (op == "<=")
            ok = cmp <= 0;
        else if (op == ">")
            ok = cmp > 0;
        else if (op == ">=")
            ok = cmp >= 0;
        else {
            error = "unknown comparison '" + op + "'";
            return false;
        }
        if (!ok) {
            error = "expected " + key + " " + op + " " + expected + ", but it is " + actual;
            return false;
        }
        return true;
    }
    error = "unknown command '" + shown(command) + "'";
    return false;
}

} // namespace stage
