#pragma once

#include "stage/base/RefPtr.h"
#include "stage/core/Action.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace stage {
namespace ui {

struct TimelineData;
struct TimelineAnimation;

// The named animations of one layout file, played on a tree of that file. Run it on the tree's
// root (root->runAction(timeline)); it never finishes by itself, so it keeps its place until the
// node's actions are stopped. Frame counting and callbacks: docs/formats.md, Layouts.
class Timeline : public Action {
  public:
    static Timeline* create(std::shared_ptr<const TimelineData> data);

    bool hasAnimation(const std::string& name) const;
    // Starts the named animation at frame 0; `loop` overrides the file's loop flag. An unknown
    // name logs one line and leaves the timeline as it was.
    void play(const std::string& name, bool loop);
    void play(const std::string& name);
    // Shows one frame of the current animation (or of the first) and stops.
    void gotoFrameAndPause(int frame);
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    // True from play until a once animation reaches its last frame.
    bool isPlaying() const { return playing_; }
    bool isPlaying(const std::string& name) const { return playing_ && name == current_; }
    const std::string& getCurrentAnimationName() const { return current_; }
    float getCurrentFrame() const { return frame_; }
    // Called when a played animation reaches its last frame (each loop, for a looping one).
    void setLastFrameCallFunc(std::function<void()> callback) { lastFrame_ = std::move(callback); }
    // Called with the name of the animation that reached its end.
    void setAnimationEndCallFunc(std::function<void(const std::string&)> callback) {
        end_ = std::move(callback);
    }
    void clearLastFrameCallFunc() { lastFrame_ = nullptr; }

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float t) override;
    bool isDone() const override { return false; }
    Timeline* clone() const override;

  private:
    explicit Timeline(std::shared_ptr<const TimelineData> data) : data_(std::move(data)) {}
    void apply(float frame);
    void resolveTargets();
    void reachedEnd();

    std::shared_ptr<const TimelineData> data_;
    std::string current_;
    float frame_ = 0;
    bool loop_ = false;
    bool playing_ = false;
    bool paused_ = false;
    std::function<void()> lastFrame_;
    std::function<void(const std::string&)> end_;
    const TimelineAnimation* anim_ = nullptr;
    // Per track of anim_: its node (retained unless it is the root) and the image key shown.
    const TimelineAnimation* resolvedAnim_ = nullptr;
    Node* resolvedRoot_ = nullptr;
    std::vector<RefPtr<Node>> targets_;
    std::vector<Node*> targetNodes_;
    std::vector<int> shownImage_;
};

} // namespace ui
} // namespace stage
