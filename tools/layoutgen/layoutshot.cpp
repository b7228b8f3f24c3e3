// Renders one layout headless and saves a PNG, for checking screens by eye:
//   layoutshot RES_DIR LAYOUT OUT.png [--dress] [--play NAME SECONDS]
// --dress adds what the title screens put into their panels (skeletons of the logo and home
// screens, the loading caption), so a shot shows the screen as the player sees it.
#include "stage/core/Director.h"
#include "stage/core/FileUtils.h"
#include "stage/core/Scene.h"
#include "stage/render/Image.h"
#include "stage/render/Renderer.h"
#include "stage/skeleton/SkeletonAnimation.h"
#include "stage/ui/LayoutReader.h"
#include "stage/ui/Timeline.h"

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace stage;

namespace {

// A missing panel, or a skeleton that create() does not return, is skipped without a message, so
// the shot simply lacks that part. The animation loops on track 0, so it keeps moving however long
// the run is.
void addSkeleton(Node* root, const char* panel, const std::string& base, const char* animation) {
    Node* parent = root->findChildByName(panel);
    if (!parent) return;
    if (auto* sk = SkeletonAnimation::create(base + ".json", base + ".atlas")) {
        sk->setAnimation(0, animation, true);
        parent->addChild(sk);
    }
}

// Matches plain substrings anywhere in the layout path, folders included. The two tests are
// independent, so a path holding both "home" and "logo" gets both sets.
void dress(Node* root, const std::string& layout) {
    if (layout.find("home") != std::string::npos) {
        addSkeleton(root, "Panel_person", "res/home/fengmian", "stand");
        addSkeleton(root, "Panel_star", "res/home/start", "xunhuan");
        addSkeleton(root, "Panel_biaoti", "res/home/logo", "animation");
    }
    if (layout.find("logo") != std::string::npos) {
        addSkeleton(root, "Panel_person", "res/logo/loading", "animation");
        if (Node* panel = root->findChildByName("Panel_loading")) {
            if (Node* caption = ui::LayoutReader::createNode("res/logo/Ani_logo.csb")) {
                panel->addChild(caption);
                if (auto* timeline = ui::LayoutReader::createTimeline("res/logo/Ani_logo.csb")) {
                    caption->runAction(timeline);
                    timeline->play("ani_loading", true);
                }
            }
        }
    }
}

} // namespace

// Returns 2 for too few arguments and 1 when the window, the layout or the final PNG fails.
int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: layoutshot RES_DIR LAYOUT OUT.png [--dress] [--play NAME SECONDS]\n");
        return 2;
    }
    const std::string layout = argv[2];
    bool dressed = false;
    std::string play;
    double seconds = 0;
    for (int i = 4; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--dress") dressed = true;
        // Needs both values after the flag, otherwise it is ignored. Skipping two arguments keeps
        // NAME and SECONDS from being read as flags themselves.
        if (a == "--play" && i + 2 < argc) play = argv[i + 1], seconds = std::atof(argv[i + 2]), i += 2;
    }
    FileUtils::getInstance()->setResourceDirectory(argv[1]);
    FileUtils::getInstance()->addSearchPath("res");
    if (!Renderer::getInstance()->open("layoutshot", 640, 960, true)) return 1;
    Renderer::getInstance()->setDesignSize(640, 960);
    Director::getInstance()->setDesignResolutionSize(640, 960);
    Director::getInstance()->setClearColor(Color4B(40, 40, 40, 255));
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    Node* root = ui::LayoutReader::createNode(layout);
    if (!root) return 1;
    scene->addChild(root);
    if (dressed) dress(root, layout);
    if (!play.empty()) {
        if (auto* timeline = ui::LayoutReader::createTimeline(layout)) {
            root->runAction(timeline);
            timeline->play(play, true);
        }
    }
    // One frame is run even without --play. At 60 steps a second, 0.5 seconds gives 1 + 30 = 31
    // frames.
    const int frames = 1 + static_cast<int>(seconds * 60);
    // Fixed steps of 1/60 second make the pose depend on the frame count, not on machine speed.
    // The flag is true only on the last pass, whose picture is read back below.
    for (int i = 0; i < frames; ++i)
        Director::getInstance()->mainLoop(1.0f / 60, i + 1 == frames);
    Image frame;
    // savePng runs only if the read succeeded. The result is kept so that the director and
    // renderer are shut down on failure too.
    const bool ok = Renderer::getInstance()->readFrame(frame) && frame.savePng(argv[3]);
    Director::getInstance()->reset();
    Renderer::getInstance()->close();
    return ok ? 0 : 1;
}
