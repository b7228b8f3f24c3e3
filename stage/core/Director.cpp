/*
 * Turns scene requests into one pending switch that the frame loop carries out. The stack, next_
 * and running_ each hold their own reference to a scene, so a scene can leave the stack while it
 * is still running. mainLoop applies a pending switch before the updates and again after them,
 * then draws, so a replaceScene call from an action or timer does not tear down the running scene
 * in the middle of that update.
 */
#include "stage/core/Director.h"

#include "stage/base/Ref.h"
#include "stage/core/ActionManager.h"
#include "stage/core/EventDispatcher.h"
#include "stage/core/GLView.h"
#include "stage/core/Log.h"
#include "stage/core/Scene.h"
#include "stage/core/Scheduler.h"
#include "stage/render/Renderer.h"

#include <algorithm>

namespace stage {

Director* Director::getInstance() {
    // Lives for the whole process: nodes destroyed at exit still reach it.
    static Director* instance = new Director();
    return instance;
}

Director::Director()
    : scheduler_(new Scheduler()), actionManager_(new ActionManager()),
      eventDispatcher_(new EventDispatcher()) {}

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        STAGE_ASSERT(scene != nullptr);
        return;
    }
    if (running_ || !stack_.empty()) {
        replaceScene(scene);
        return;
    }
    pushScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        STAGE_ASSERT(scene != nullptr);
        return;
    }
    if (stack_.empty()) {
        pushScene(scene);
        return;
    }
    // Retained once for the stack slot and once more for next_. The first retain comes before the
    // old top is released, so replacing a scene with itself cannot free it.
    scene->retain();
    stack_.back()->release();
    stack_.back() = scene;
    // A second request before the switch drops the first one's reference, and only the latest
    // scene is entered.
    if (next_) next_->release();
    scene->retain();
    next_ = scene;
    sendCleanup_ = true;
}

void Director::pushScene(Scene* scene) {
    if (!scene) {
        STAGE_ASSERT(scene != nullptr);
        return;
    }
    scene->retain();
    stack_.push_back(scene);
    if (next_) next_->release();
    scene->retain();
    next_ = scene;
    // The covered scene stays on the stack and may be entered again by popScene, so it exits
    // without cleanup.
    sendCleanup_ = false;
}

void Director::popScene() {
    if (stack_.empty()) return;
    stack_.back()->release();
    stack_.pop_back();
    // Popping the last scene only raises the quit flag. running_ keeps its own reference, so
    // frames can still be drawn until the host loop stops.
    if (stack_.empty()) {
        end();
        return;
    }
    if (next_) next_->release();
    next_ = stack_.back();
    next_->retain();
    sendCleanup_ = true;
}

void Director::setNextScene() {
    // next_ is emptied before the callbacks, so a change asked for inside onExit or onEnter is
    // stored as a new request and waits for the next check.
    Scene* next = next_;
    next_ = nullptr;
    if (running_) {
        running_->onExitTransitionDidStart();
        running_->onExit();
        if (sendCleanup_) running_->cleanup();
        running_->release();
    }
    running_ = next; // keeps the reference taken when it was asked for
    if (running_) {
        running_->onEnter();
        running_->onEnterTransitionDidFinish();
    }
}

void Director::setOpenGLView(GLView* view) {
    if (view == view_) return;
    if (view) view->retain();
    if (view_) view_->release();
    view_ = view;
}

void Director::setDesignResolutionSize(float width, float height) {
    designSize_ = Size(width, height);
    designSet_ = true;
    if (Renderer::getInstance()->isOpen()) Renderer::getInstance()->setDesignSize(width, height);
}

Size Director::getWinSize() const {
    if (designSet_) return designSize_;
    return getFrameSize();
}

Size Director::getFrameSize() const {
    // Without a view, 640 by 960 stands for the frame, so size queries still give usable numbers.
    return view_ ? view_->getFrameSize() : Size(640, 960);
}

void Director::setNotificationNode(Node* node) {
    if (node == notificationNode_) return;
    // Unlike a scene, the node is swapped at once: the old one exits and is cleaned up here, then
    // the new one enters.
    if (node) node->retain();
    if (notificationNode_) {
        notificationNode_->onExit();
        notificationNode_->cleanup();
        notificationNode_->release();
    }
    notificationNode_ = node;
    if (notificationNode_) {
        notificationNode_->onEnter();
        notificationNode_->onEnterTransitionDidFinish();
    }
}

void Director::addFrameHook(const std::string& name, std::function<void(float)> hook) {
    // A hook with the same name is replaced, and the new one moves to the end of the running
    // order.
    removeFrameHook(name);
    frameHooks_.emplace_back(name, std::move(hook));
}

void Director::removeFrameHook(const std::string& name) {
    frameHooks_.erase(std::remove_if(frameHooks_.begin(), frameHooks_.end(),
                                     [&](const auto& h) { return h.first == name; }),
                      frameHooks_.end());
}

void Director::mainLoop(float dt, bool draw) {
    if (animating_) {
        if (next_) setNextScene();
        actionManager_->update(dt);
        scheduler_->update(dt);
        // Iterates over a copy, since a hook may add or remove hooks. One removed during the loop
        // still runs this frame, and one added starts on the next.
        auto hooks = frameHooks_;
        for (auto& hook : hooks)
            hook.second(dt);
        if (next_) setNextScene();
        if (draw) drawScene();
        ++frames_;
    }
    // Drains even while animation is stopped, so autoreleased objects do not pile up.
    AutoreleasePool::drain();
}

void Director::drawScene() {
    Renderer* renderer = Renderer::getInstance();
    if (!renderer->isOpen()) return;
    renderer->beginFrame(clearColor_);
    if (running_) running_->visit(renderer, AffineTransform::IDENTITY);
    if (notificationNode_) notificationNode_->visit(renderer, AffineTransform::IDENTITY);
    renderer->endFrame();
}

void Director::reset() {
    // Nodes exit and are released first, while actions, timers and listeners are still in place
    // for their callbacks. The view, clear colour, animation interval and stats flag keep their
    // values.
    setNotificationNode(nullptr);
    if (next_) {
        next_->release();
        next_ = nullptr;
    }
    if (running_) {
        running_->onExit();
        running_->cleanup();
        running_->release();
        running_ = nullptr;
    }
    for (Scene* s : stack_)
        s->release();
    stack_.clear();
    AutoreleasePool::drain();
    actionManager_->removeAllActions();
    scheduler_->unscheduleAll();
    eventDispatcher_->removeAllEventListeners();
    frameHooks_.clear();
    designSet_ = false;
    animating_ = true;
    quitRequested_ = false;
    frames_ = 0;
}

} // namespace stage
