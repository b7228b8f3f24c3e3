#pragma once

#include "stage/armature/ArmatureData.h"
#include "stage/base/RefPtr.h"
#include "stage/core/Node.h"
#include "stage/core/Sprite.h"

#include <functional>
#include <string>
#include <vector>

namespace stage {

// What the movement callback hears: an animation started, a one-shot reached its end, or a loop
// wrapped round.
enum class MovementEventType { Start = 0, Complete = 1, LoopComplete = 2 };

// An armature in the scene graph: the node's origin is the armature's root, and the node draws each
// bone's current display (a sprite frame centred on the bone) back to front. Its content size is
// the size of what it shows now; its world bounds are where that lies.
class Armature : public Node {
  public:
    // The armature of that name from ArmatureDataManager. Null, with one log line, when no loaded
    // file holds it or a display names a sprite frame that is not loaded.
    static Armature* create(const std::string& name);
    static Armature* createWithData(ArmatureData* data);
    ~Armature() override;

    const char* typeName() const override { return "Armature"; }
    ArmatureData* data() const { return data_.get(); }

    // Plays an animation from its first frame. `duration` (frames) stretches it when > 0; `loop`
    // 0 plays once, 1 loops, -1 keeps the file's setting. A name or index the armature lacks logs
    // one line and changes nothing.
    bool play(const std::string& name, int duration = -1, int loop = -1);
    bool playWithIndex(int index, int duration = -1, int loop = -1);
    void stop() { playing_ = -1; }
    // -1 when nothing plays.
    int currentIndex() const { return playing_; }
    const std::string& currentName() const;
    bool isComplete() const { return complete_; }
    void setSpeedScale(float scale) { speed_ = scale; }

    using MovementCallback = std::function<void(Armature*, MovementEventType, const std::string&)>;
    // One callback; an empty one clears it.
    void setMovementEventCallFunc(MovementCallback callback) { movement_ = std::move(callback); }

    // A hidden bone draws nothing whatever the animations key (a box that holds no cat, say).
    void setBoneHidden(const std::string& bone, bool hidden);

    // Display shown by a bone now (-1 none) and its transform in the node's space.
    int boneDisplay(const std::string& bone) const;
    AffineTransform boneTransform(const std::string& bone) const;

    void update(float dt) override;
    void draw(Renderer* renderer, const AffineTransform& transform) override;
    Rect getWorldBounds() const override;

  protected:
    Armature() = default;
    bool initWithData(ArmatureData* data);

  private:
    void pose();
    void notify(MovementEventType type);

    RefPtr<ArmatureData> data_;
    std::vector<std::vector<RefPtr<Sprite>>> displays_; // per bone, per display
    std::vector<ArmatureBonePose> pose_;
    std::vector<char> hidden_; // per bone
    std::vector<AffineTransform> world_;
    Rect bounds_;
    MovementCallback movement_;
    int playing_ = -1;
    float frame_ = 0;
    float duration_ = 1;
    bool loop_ = false;
    bool complete_ = false;
    float speed_ = 1;
    float speedOfPlay_ = 1; // from a stretched duration
};

} // namespace stage
