/*
 * Turns one named content file into a ready scene and then hands that scene to the director.
 * open() must succeed first: it finds and reads the file, picks a kind from the extension or JSON
 * keys, sets the design size, and lets the matching opener build and centre a node. The openers
 * return null with a short reason, which open() completes with the file name. The chosen kind, the
 * playing animation and the scene are kept as members, and applicationDidFinishLaunching() refuses
 * to start without a scene.
 */
#include "stage/app/Viewer.h"

#include "stage/app/Runner.h"
#include "stage/base/Json.h"
#include "stage/base/Ref.h"
#include "stage/core/Director.h"
#include "stage/core/DrawNode.h"
#include "stage/core/FileUtils.h"
#include "stage/core/Scene.h"
#include "stage/particles/ParticleSystem.h"
#include "stage/skeleton/SkeletonAnimation.h"
#include "stage/skeleton/SkeletonData.h"
#include "stage/ui/LayoutReader.h"
#include "stage/ui/Timeline.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace stage {

namespace {

constexpr float DESIGN_WIDTH = 640;
// At a design width of 640 this gives 20 squares across.
constexpr float CHECKER = 32; // side of one board square, design units
constexpr float FIT = 0.9f;   // share of the window a file larger than it is shrunk to
// Cream under pictures; a neutral grey under particles, whose pale tints vanish on cream.
const Color4F CREAM(1.0f, 0xF6 / 255.0f, 0xEC / 255.0f, 1);
const Color4F CREAM_DARK(0xF1 / 255.0f, 0xE4 / 255.0f, 0xD6 / 255.0f, 1);
const Color4F GREY(0x9C / 255.0f, 0x9C / 255.0f, 0x9C / 255.0f, 1);
const Color4F GREY_DARK(0x84 / 255.0f, 0x84 / 255.0f, 0x84 / 255.0f, 1);

// Lower-cases the extension, dot included, so "Start.CSB" yields ".csb" and a name without an
// extension yields "". The lambda takes unsigned char because std::tolower is undefined for
// negative char values.
std::string lowerExtension(const std::string& path) {
    std::string ext = fs::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

// The file as named on the command line: a game name ("res/home/start.json", through the
// resource folder) or a path of the user's own.
std::string resolve(const std::string& name) {
    // The resource folder is asked first, so a game file wins over a file of the same relative
    // name in the working directory.
    const std::string full = FileUtils::getInstance()->fullPathForFilename(name);
    if (!full.empty()) return full;
    // The error_code overloads keep a bad path from throwing. A directory is not a regular file,
    // so it ends as "", which open() reports as a missing file.
    std::error_code ec;
    if (fs::is_regular_file(name, ec)) return fs::absolute(name, ec).string();
    return "";
}

// Binary mode keeps the bytes as they are on disk, which matters because open() reads every kind
// this way before it knows which one it has.
bool readWhole(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Builds the list for the "it has: ..." messages: "idle" and "walk" give "idle, walk", and an
// empty list gives "none".
std::string joinNames(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names)
        out += (out.empty() ? "" : ", ") + n;
    return out.empty() ? "none" : out;
}

// Fills the whole board with the light colour, then lays dark squares on every second cell.
// Starting each row at row % 2 shifts odd rows by one cell: row 0 darkens columns 0, 2, 4 and row
// 1 darkens 1, 3, 5. The std::min calls clip the last row and column to the board, so a height of
// 1000 ends its row 31 at 1000 instead of 1024.
DrawNode* checkerBoard(const Size& size, const Color4F& light, const Color4F& dark) {
    DrawNode* board = DrawNode::create();
    board->drawSolidRect(Vec2(0, 0), Vec2(size.width, size.height), light);
    for (int row = 0; row * CHECKER < size.height; ++row)
        for (int col = row % 2; col * CHECKER < size.width; col += 2)
            board->drawSolidRect(
                Vec2(col * CHECKER, row * CHECKER),
                Vec2(std::min(size.width, (col + 1) * CHECKER), std::min(size.height, (row + 1) * CHECKER)),
                dark);
    return board;
}

// Scales `node` down so that `box` (in its own space) fits the window, and moves the box's
// centre to the window's centre.
void centre(Node* node, const Rect& box, const Size& window) {
    // Content that fits keeps its own size and is not enlarged. A 1280 x 800 box in a 640 x 960
    // window gives min(0.45, 1.08) = 0.45, so the tighter side decides.
    float scale = 1;
    if (box.size.width > window.width || box.size.height > window.height)
        scale = std::min(FIT * window.width / box.size.width, FIT * window.height / box.size.height);
    node->setScale(scale);
    // setPosition() places the anchor point, unless the node ignores it and is placed by its
    // origin. Measuring the box centre from that same point is what makes the sum below right for
    // both sorts of node.
    const Vec2 anchor = node->isIgnoreAnchorPointForPosition() ? Vec2() : node->getAnchorPointInPoints();
    node->setPosition(window.width / 2 - (box.getMidX() - anchor.x) * scale,
                      window.height / 2 - (box.getMidY() - anchor.y) * scale);
}

} // namespace

Viewer::Viewer(const Options& options) : options_(options) {}

Viewer::~Viewer() = default;

// Each failure leaves scene_ unset and fills error with one line. The kind is settled before
// anything is built, so a file of an unknown kind costs no more than reading it.
bool Viewer::open(std::string& error) {
    const std::string& name = options_.view;
    const std::string path = resolve(name);
    std::string text;
    if (path.empty()) {
        error = "cannot view " + name + ": no such file";
        return false;
    }
    if (!readWhole(path, text)) {
        error = "cannot view " + name + ": the file cannot be read";
        return false;
    }

    const std::string ext = lowerExtension(path);
    if (ext == ".csb") {
        kind_ = Kind::Layout;
    } else if (ext == ".plist") {
        kind_ = Kind::Particles;
    } else if (ext == ".json") {
        rapidjson::Document doc;
        std::string parseError;
        // HasMember() may be called on an object alone, so arrays and plain values are turned away
        // here. Below, "layout" is tested first and wins if a file also has the skeleton keys.
        if (!parseJson(doc, text, parseError) || !doc.IsObject()) {
            error = "cannot view " + name + ": not a JSON object";
            return false;
        }
        if (doc.HasMember("layout")) {
            kind_ = Kind::Layout;
        } else if (doc.HasMember("skeleton") && doc.HasMember("bones")) {
            kind_ = Kind::Skeleton;
        } else {
            error = "cannot view " + name +
                    ": neither a layout (\"layout\") nor a skeleton (\"skeleton\", \"bones\")";
            return false;
        }
    } else {
        error = "cannot view " + name +
                ": not a layout (.csb, .json), skeleton (.json) or particle file (.plist)";
        return false;
    }

    // A design as wide as the game's, as tall as the window's shape allows.
    Director* director = Director::getInstance();
    const Size frame = director->getFrameSize();
    // A 750 x 1500 frame gives 640 * 1500 / 750 = 1280. A frame without width would divide by
    // zero, so it gets 960.
    const float height = frame.width > 0 ? DESIGN_WIDTH * frame.height / frame.width : 960;
    // This must come before the openers, which centre their node by the window size in design
    // units.
    director->setDesignResolutionSize(DESIGN_WIDTH, height);

    Node* content = nullptr;
    switch (kind_) {
    case Kind::Layout:
        content = openLayout(path, text, error);
        break;
    case Kind::Skeleton:
        content = openSkeleton(path, error);
        break;
    case Kind::Particles:
        content = openParticles(path, error);
        break;
    }
    if (!content) {
        // The opener's bare reason gets its prefix here, as in "cannot view hero.json: no atlas
        // beside it (hero.atlas)".
        error = "cannot view " + name + ": " + error;
        // No frame will run to let go of what was read before the fault.
        AutoreleasePool::drain();
        return false;
    }
    scene_ = Scene::create();
    const bool grey = kind_ == Kind::Particles;
    // The board is added before the content so that it is drawn behind it.
    scene_->addChild(
        checkerBoard(director->getWinSize(), grey ? GREY : CREAM, grey ? GREY_DARK : CREAM_DARK));
    scene_->addChild(content);
    return true;
}

Node* Viewer::openSkeleton(const std::string& path, std::string& error) {
    // The atlas must share the skeleton's folder and base name: "hero.json" needs "hero.atlas".
    const std::string atlas = fs::path(path).replace_extension(".atlas").string();
    std::error_code ec;
    if (!fs::is_regular_file(atlas, ec)) {
        error = "no atlas beside it (" + fs::path(atlas).filename().string() + ")";
        return nullptr;
    }
    SkeletonAnimation* skeleton = SkeletonAnimation::create(path, atlas);
    if (!skeleton) {
        error = "not a skeleton the game can read";
        return nullptr;
    }
    std::vector<std::string> names;
    for (const AnimationData& a : skeleton->skeleton().data()->animations())
        names.push_back(a.name);
    if (!options_.play.empty() && std::find(names.begin(), names.end(), options_.play) == names.end()) {
        error = "no animation " + options_.play + " (it has: " + joinNames(names) + ")";
        return nullptr;
    }
    // An empty request falls back to the first animation. If the file has none, playing_ stays
    // empty and the skeleton is shown without one.
    playing_ = options_.play.empty() && !names.empty() ? names.front() : options_.play;
    if (!playing_.empty()) skeleton->setAnimation(0, playing_, true);
    // A step of zero seconds applies the animation without advancing it, so the bounds below are
    // measured on the posed skeleton.
    skeleton->update(0);
    centre(skeleton, skeleton->getAttachmentBounds(), Director::getInstance()->getWinSize());
    return skeleton;
}

Node* Viewer::openParticles(const std::string& path, std::string& error) {
    // Asking for an animation is an error here rather than being ignored, and playing_ keeps its
    // empty value.
    if (!options_.play.empty()) {
        error = "a particle file has no animations to play (--play " + options_.play + ")";
        return nullptr;
    }
    ParticleSystem* system = ParticleSystem::create(path);
    if (!system) {
        error = "not a particle file the game can read";
        return nullptr;
    }
    const Size window = Director::getInstance()->getWinSize();
    system->setPosition(window.width / 2, window.height / 2);
    // A burst is over in a moment; start it again once its last particle has gone.
    system->schedule(
        [system](float) {
            // Both tests are needed: an emitter that has stopped may still have living particles,
            // and an active one may have none yet.
            if (!system->isActive() && system->getParticleCount() == 0) system->resetSystem();
        },
        "viewer.replay");
    return system;
}

// Takes the path for the reader and the text already read by open(), which is parsed again just to
// list animation names.
Node* Viewer::openLayout(const std::string& path, const std::string& text, std::string& error) {
    Node* root = ui::LayoutReader::createNode(path);
    ui::Timeline* timeline = root ? ui::LayoutReader::createTimeline(path) : nullptr;
    if (!root || !timeline) {
        error = "not a layout the game can read";
        return nullptr;
    }
    // The timeline answers for names, but only the document lists them in order.
    std::vector<std::string> names;
    // Text that is not JSON leaves the list empty. Then nothing plays by default, but a requested
    // name still works, since the timeline decides whether it exists.
    rapidjson::Document doc;
    std::string parseError;
    if (parseJson(doc, text, parseError) && doc.IsObject() && doc.HasMember("animations") &&
        doc["animations"].IsArray()) {
        for (const auto& a : doc["animations"].GetArray())
            if (a.IsObject() && a.HasMember("name") && a["name"].IsString())
                names.push_back(a["name"].GetString());
    }
    if (!options_.play.empty() && !timeline->hasAnimation(options_.play)) {
        error = "no animation " + options_.play + " (it has: " + joinNames(names) + ")";
        return nullptr;
    }
    playing_ = options_.play.empty() && !names.empty() ? names.front() : options_.play;
    root->runAction(timeline);
    if (!playing_.empty()) timeline->play(playing_, true);
    const Size size = root->getContentSize();
    // The layout is centred by its declared content size, so children reaching outside it do not
    // shift it.
    centre(root, Rect(Vec2(0, 0), size), Director::getInstance()->getWinSize());
    return root;
}

bool Viewer::applicationDidFinishLaunching() {
    // Without a successful open() there is no scene to run, and launching fails.
    if (!scene_) return false;
    Director::getInstance()->runWithScene(scene_.get());
    return true;
}

int Viewer::shoot(Runner& runner) {
    // The wait lets frames run first, so the picture shows the content half a second into its
    // play.
    runner.waitSeconds(0.5);
    const std::string& shot = runner.options().shot;
    if (!runner.screenshot(shot)) {
        std::fprintf(stderr, "tressmoor: cannot save the picture %s\n", shot.c_str());
        return 1;
    }
    return 0;
}

} // namespace stage
