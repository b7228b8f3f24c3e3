/*
 * Runs the real app inside the test process and steps it by hand: nothing moves until a test asks
 * for frames, and each frame moves the simulated clock and then the main loop. Touches enter by
 * two routes: press, release and tap hand a Touch straight to the event dispatcher, while the
 * finger calls go through the input layer. Everything acts on process-wide singletons, so the
 * constructor and destructor both reset them, and one session has to end before the next one
 * starts.
 */
#include "support/GameSession.h"

#include "Entity/EntityMgr.h"
#include "shell/AppDelegate.h"
#include "shell/SceneManager.h"
#include "stage/app/Input.h"
#include "stage/app/ScriptRunner.h"
#include "stage/audio/AudioEngine.h"
#include "stage/core/Clock.h"
#include "stage/core/Director.h"
#include "stage/core/EventDispatcher.h"
#include "stage/core/FileUtils.h"
#include "stage/core/GLView.h"
#include "stage/core/Scene.h"
#include "stage/core/Touch.h"
#include "stage/core/UserDefault.h"
#include "stage/render/Image.h"
#include "stage/render/Renderer.h"

#include "support/TestSupport.h"
#include <cstdlib>

#include <gtest/gtest.h>

using namespace stage;

namespace testsupport {

namespace {
// The touch between press and release, null at other times. It is one per process, not per
// session, and the reference gained from new is held here until release, the next press or the
// destructor gives it back.
Touch* activeTouch = nullptr;
}

GameSession::GameSession(long epoch, Size window) : GameSession(epoch, makeTempDir(), window) {}

// The order matters: singletons of an earlier session go first, then folders, store path and clock
// are set, and only then does the app launch, so that its start-up code reads this session's data
// and time.
GameSession::GameSession(long epoch, const std::string& dataDir, Size window) : dir_(dataDir) {
    Director::getInstance()->reset();
    SceneManager::destroyInstance();
    UserDefault::destroyInstance();
    // Every session is a fresh launch: the player record is read again from the store, and what
    // it counts for the running process only (visits towards the rating prompt) starts again.
    EntityMgr::getInstance()->clearPlayer();
    FileUtils::getInstance()->setResourceDirectory(resDir());
    FileUtils::getInstance()->setWritablePath(dir_);
    GLView::setRenderingEnabled(false);
    UserDefault::setStorePath(dir_ + "/UserDefault.sqlite");
    Clock::useSimulated(epoch);
    Director::getInstance()->setOpenGLView(GLView::createWithRect("Tressmoor", Rect(Vec2(), window)));
    AppDelegate app;
    // EXPECT, because gtest's ASSERT macros return from the function and cannot be used in a
    // constructor. A failed launch is reported and the set-up carries on.
    EXPECT_TRUE(app.applicationDidFinishLaunching());
    frames(1);
}

// The finger is lifted while the director still has its state. A press left open only loses its
// reference; no ended event is sent for it. The data folder stays on disk, which is what lets a
// later session restart over it.
GameSession::~GameSession() {
    if (fingerDown_) input::touchUp(finger_);
    if (activeTouch) {
        activeTouch->release();
        activeTouch = nullptr;
    }
    Director::getInstance()->reset();
    SceneManager::destroyInstance();
    UserDefault::destroyInstance();
    if (rendering_) {
        Renderer::getInstance()->close();
        GLView::setRenderingEnabled(false);
    }
}

void GameSession::enableRendering() {
    Renderer* renderer = Renderer::getInstance();
    rendering_ = renderer->open("session", 640, 960, true);
    EXPECT_TRUE(rendering_);
    Size design = Director::getInstance()->getWinSize();
    renderer->setDesignSize(static_cast<int>(design.width), static_cast<int>(design.height));
}

std::string GameSession::shot(const std::string& name) {
    if (!rendering_) return "";
    Director::getInstance()->mainLoop(1.0f / 60, true);
    // Replaced before the read, so after a failed read shotPixel cannot sample the previous
    // picture.
    lastShot_ = std::make_shared<Image>();
    Image& picture = *lastShot_;
    if (!Renderer::getInstance()->readFrame(picture)) return "";
    const std::string path = dir_ + "/" + name;
    if (!picture.savePng(path)) return "";
    if (const char* extra = std::getenv("TRESSMOOR_SHOT_DIR"))
        picture.savePng(std::string(extra) + "/" + name);
    return path;
}

// Scales the design point to the picture and flips y, since design points count up from the bottom
// and picture rows down from the top. At scale 1 with 960 rows, (100, 200) reads column 100, row
// 960 - 1 - 200 = 759. A point outside, or no shot, gives 0, which a fully transparent black pixel
// would give too.
uint32_t GameSession::shotPixel(Vec2 design) const {
    if (!lastShot_ || lastShot_->width() == 0) return 0;
    Size win = Director::getInstance()->getWinSize();
    const float sx = lastShot_->width() / win.width, sy = lastShot_->height() / win.height;
    const int x = static_cast<int>(design.x * sx),
              y = lastShot_->height() - 1 - static_cast<int>(design.y * sy);
    if (x < 0 || y < 0 || x >= lastShot_->width() || y >= lastShot_->height()) return 0;
    return lastShot_->pixel(x, y);
}

void GameSession::frames(int n) {
    for (int i = 0; i < n; ++i) {
        Clock::advanceFrames(1);
        Director::getInstance()->mainLoop(1.0f / 60, false);
    }
}

// Rounds to the nearest whole frame: 0.99 s is 59.4 frames and runs 59.
void GameSession::seconds(float s) {
    frames(static_cast<int>(s * 60 + 0.5f));
}

void GameSession::press(Vec2 point) {
    if (activeTouch) activeTouch->release();
    activeTouch = new Touch(0, point);
    Director::getInstance()->getEventDispatcher()->dispatchTouchBegan(activeTouch);
}

void GameSession::release(Vec2 point) {
    if (!activeTouch) return;
    activeTouch->moveTo(point);
    Director::getInstance()->getEventDispatcher()->dispatchTouchEnded(activeTouch);
    activeTouch->release();
    activeTouch = nullptr;
}

void GameSession::tap(Vec2 point) {
    press(point);
    frames(1);
    release(point);
    frames(1);
}

Node* GameSession::find(const std::string& name) {
    Scene* scene = Director::getInstance()->getRunningScene();
    return scene ? scene->findChildByName(name) : nullptr;
}

Vec2 GameSession::centreOf(const std::string& name) {
    // As a script taps: the front-most visible node of that name (or path).
    Node* node = ScriptRunner::findVisibleNode(name);
    if (!node) node = find(name);
    // The failure does not stop the test: the caller gets the origin and goes on, so tapNode then
    // taps at (0, 0).
    EXPECT_NE(node, nullptr) << "no node " << name;
    if (!node) return Vec2();
    const Size& size = node->getContentSize();
    return node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
}

void GameSession::fingerDown(Vec2 point) {
    finger_ = point;
    fingerDown_ = true;
    input::touchDown(point);
    frames(1);
}

void GameSession::fingerMoveTo(Vec2 to, int steps) {
    // Copied because finger_ changes inside the loop. From x 100 to 200 in 4 steps the finger
    // reports 125, 150, 175 and 200; the last fraction is exactly 1, so it ends on the target.
    const Vec2 from = finger_;
    for (int i = 1; i <= steps; ++i) {
        finger_ = from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps));
        input::touchMove(finger_);
        frames(1);
    }
}

void GameSession::fingerHold(int n) {
    for (int i = 0; i < n; ++i) {
        input::touchMove(finger_);
        frames(1);
    }
}

void GameSession::fingerUp() {
    if (!fingerDown_) return;
    input::touchUp(finger_);
    fingerDown_ = false;
    frames(1);
}

void GameSession::backKey() {
    Director::getInstance()->getEventDispatcher()->dispatchKey(KeyCode::Back, true);
    Director::getInstance()->getEventDispatcher()->dispatchKey(KeyCode::Back, false);
    frames(1);
}

// The running scene is fetched only after two frames have given the status change time to take
// effect; emptying it earlier could hit the scene being left.
void GameSession::enterEmptyScene(int status) {
    SceneManager::getInstance()->onStatusChanged(status);
    frames(2);
    if (Scene* running = Director::getInstance()->getRunningScene()) running->removeAllChildren();
    frames(1);
}

int GameSession::scene() const {
    return SceneManager::getInstance()->getCurrentStatus();
}

} // namespace testsupport
