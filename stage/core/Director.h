#pragma once

#include "stage/base/Color.h"
#include "stage/base/Geometry.h"

#include <functional>
#include <string>
#include <vector>

namespace stage {

class ActionManager;
class EventDispatcher;
class GLView;
class Node;
class Scene;
class Scheduler;

// Owns the scene stack, the design resolution and the frame loop. A scene change asked for
// during a frame takes effect after that frame's updates, before it draws.
class Director {
  public:
    static Director* getInstance();

    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    Scene* getRunningScene() const { return running_; }
    size_t getSceneCount() const { return stack_.size(); }
    bool isSceneChangePending() const { return next_ != nullptr; }

    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return view_; }
    // Design units. Before a design resolution is set, the window size is the frame size.
    void setDesignResolutionSize(float width, float height);
    Size getWinSize() const;
    Size getVisibleSize() const { return getWinSize(); }
    Vec2 getVisibleOrigin() const { return Vec2(); }
    // Device pixels of the frame the game sees.
    Size getFrameSize() const;

    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayStats() const { return displayStats_; }
    // The background hook stops the frame loop; the foreground hook starts it again.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    void setClearColor(Color4B color) { clearColor_ = color; }

    // One frame: scene switch, actions, timers, frame hooks, drawing (when `draw`), then the
    // autorelease pool drains.
    void mainLoop(float dt, bool draw = true);
    unsigned getTotalFrames() const { return frames_; }
    // Draws the running scene now, without advancing time (screenshots).
    void renderFrame() { drawScene(); }

    // Drawn over every scene and first to get touches (the host's cards).
    void setNotificationNode(Node* node);
    Node* getNotificationNode() const { return notificationNode_; }
    // Work that runs once per frame after the timers (audio bookkeeping, host queues).
    void addFrameHook(const std::string& name, std::function<void(float)> hook);
    void removeFrameHook(const std::string& name);

    // Ask the host loop to end.
    void end() { quitRequested_ = true; }
    bool isQuitRequested() const { return quitRequested_; }

    // Drops every scene, action, timer and listener (tests start from nothing).
    void reset();

    Scheduler* getScheduler() const { return scheduler_; }
    ActionManager* getActionManager() const { return actionManager_; }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_; }

  private:
    Director();
    void setNextScene();
    void drawScene();

    Scheduler* scheduler_;
    ActionManager* actionManager_;
    EventDispatcher* eventDispatcher_;
    GLView* view_ = nullptr;
    std::vector<Scene*> stack_;
    Scene* running_ = nullptr;
    Scene* next_ = nullptr;
    bool sendCleanup_ = false;
    Node* notificationNode_ = nullptr;
    std::vector<std::pair<std::string, std::function<void(float)>>> frameHooks_;
    Size designSize_;
    bool designSet_ = false;
    double animationInterval_ = 1.0 / 60;
    bool displayStats_ = false;
    bool animating_ = true;
    bool quitRequested_ = false;
    unsigned frames_ = 0;
    Color4B clearColor_{0, 0, 0, 255};
};

} // namespace stage
