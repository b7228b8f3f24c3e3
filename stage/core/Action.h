/*
 * Declares the actions that animate a node: instant ones that act in one step, interval ones that
 * spread over a duration, and wrappers that combine or reshape other actions. A run goes through
 * startWithTarget(), then step() until isDone(), then stop(); step() leads to update(t), where the
 * effect on the node is made. Wrappers hold their children by reference count and pass these calls
 * down. Progress lives inside the action, so one object serves one run at a time, and clone()
 * gives an unstarted copy for another.
 */
#pragma once

#include "stage/base/Color.h"
#include "stage/base/Geometry.h"
#include "stage/base/Ref.h"

#include <functional>
#include <vector>

namespace stage {

class Node;

// An action changes its target over time. The action manager steps it once per frame with the
// frame's delta; an interval action at elapsed time e shows update(min(1, e / duration)).
class Action : public Ref {
  public:
    static constexpr int INVALID_TAG = -1;

    // Overrides call the base version first, then record what they need from the target.
    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual void step(float dt) = 0;
    // t in [0, 1]
    virtual void update(float t) = 0;
    virtual bool isDone() const = 0;
    // Overrides return their concrete type. Copies are rebuilt from the settings, so progress,
    // target and tag are not carried over.
    virtual Action* clone() const = 0;

    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

  protected:
    // Neither target is retained here, so the node has to outlive the run or the action has to be
    // stopped first.
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = INVALID_TAG;
};

class FiniteTimeAction : public Action {
  public:
    float getDuration() const { return duration_; }
    // Sequence, Spawn, Repeat and ActionEase set their own length from the child's duration at
    // creation, so a change made to the child after that does not alter it.
    void setDuration(float d) { duration_ = d; }

  protected:
    float duration_ = 0;
};

// Acts wholly in update(), whatever t is. Its duration stays 0 by default, so a Sequence completes
// it as soon as its turn comes.
class ActionInstant : public FiniteTimeAction {
  public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }

  protected:
    bool done_ = false;
};

class ActionInterval : public FiniteTimeAction {
  public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    // A zero-length interval counts as done even before its first step, as 0 >= 0.
    bool isDone() const override { return elapsed_ >= duration_; }
    float getElapsed() const { return elapsed_; }

  protected:
    void initWithDuration(float d);
    float elapsed_ = 0;
};

// ---------------------------------------------------------------- instant actions

class CallFunc : public ActionInstant {
  public:
    static CallFunc* create(std::function<void()> fn);
    void update(float t) override;
    CallFunc* clone() const override;

  private:
    std::function<void()> fn_;
};

class Show : public ActionInstant {
  public:
    static Show* create();
    void update(float t) override;
    Show* clone() const override { return create(); }
};

class Hide : public ActionInstant {
  public:
    static Hide* create();
    void update(float t) override;
    Hide* clone() const override { return create(); }
};

class RemoveSelf : public ActionInstant {
  public:
    static RemoveSelf* create(bool cleanup = true);
    void update(float t) override;
    RemoveSelf* clone() const override { return create(cleanup_); }

  private:
    bool cleanup_ = true;
};

class Place : public ActionInstant {
  public:
    static Place* create(const Vec2& position);
    void update(float t) override;
    Place* clone() const override { return create(position_); }

  private:
    Vec2 position_;
};

// ---------------------------------------------------------------- composition

class Sequence : public ActionInterval {
  public:
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    // Takes the actions as separate arguments; each must derive from FiniteTimeAction for the
    // pointers to convert.
    template <typename... A> static Sequence* create(FiniteTimeAction* first, A*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    ~Sequence() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Sequence* clone() const override;

  private:
    std::vector<FiniteTimeAction*> actions_;
    // Index for index with actions_: the time at which each child ends, counted from the start of
    // the sequence.
    std::vector<float> ends_;
    size_t current_ = 0;
    // False between one child's end and the next one's start, so stop() does not touch a child
    // that has not begun.
    bool currentStarted_ = false;
};

class Spawn : public ActionInterval {
  public:
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <typename... A> static Spawn* create(FiniteTimeAction* first, A*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    ~Spawn() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Spawn* clone() const override;

  private:
    std::vector<FiniteTimeAction*> actions_;
    // One flag per child, reset at each start. A set flag means that the child is complete and
    // gets no more calls in this run.
    std::vector<bool> finished_;
};

class Repeat : public ActionInterval {
  public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    // Follows completed rounds rather than elapsed time, since update() decides when the last
    // round has ended.
    bool isDone() const override { return done_; }
    Repeat* clone() const override;

  private:
    FiniteTimeAction* inner_ = nullptr;
    unsigned times_ = 1;
    unsigned completed_ = 0;
    bool done_ = false;
};

// Keeps its own duration at 0 and takes its timing from the inner action. It advances through
// step() alone, so it has to be run directly: the parents here drive their children by update().
class RepeatForever : public ActionInterval {
  public:
    static RepeatForever* create(ActionInterval* action);
    ~RepeatForever() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float) override {}
    // A loop ends only when stop() is called on it.
    bool isDone() const override { return false; }
    RepeatForever* clone() const override;
    ActionInterval* getInnerAction() const { return inner_; }

  private:
    ActionInterval* inner_ = nullptr;
};

// Changes nothing on the node; its length alone holds back what follows in a Sequence.
class DelayTime : public ActionInterval {
  public:
    static DelayTime* create(float d);
    void update(float) override {}
    DelayTime* clone() const override { return create(duration_); }
};

// ---------------------------------------------------------------- node properties

class MoveTo : public ActionInterval {
  public:
    static MoveTo* create(float d, const Vec2& to);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveTo* clone() const override { return create(duration_, to_); }

  protected:
    // from_ is read at start while to_ is a fixed position, so the distance depends on where the
    // node is then.
    Vec2 from_, to_;
};

// Moves by an offset, so each run, such as a round of a Repeat, goes on from where the last one
// ended.
class MoveBy : public ActionInterval {
  public:
    static MoveBy* create(float d, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override { return create(duration_, delta_); }

  protected:
    Vec2 from_, delta_;
};

// Hops `jumps` times along the way, each hop an arc `height` above the straight line from the
// start to the end.
class JumpBy : public ActionInterval {
  public:
    static JumpBy* create(float d, const Vec2& delta, float height, unsigned jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    JumpBy* clone() const override { return create(duration_, delta_, height_, jumps_); }

  protected:
    Vec2 from_, delta_;
    float height_ = 0;
    unsigned jumps_ = 1;
};

// As JumpBy, to a point: the way is fixed when the action starts.
class JumpTo : public JumpBy {
  public:
    static JumpTo* create(float d, const Vec2& to, float height, unsigned jumps);
    void startWithTarget(Node* target) override;
    JumpTo* clone() const override { return create(duration_, to_, height_, jumps_); }

  private:
    // Kept beside delta_, which is rebuilt at each start; clone() needs the goal, not the distance
    // of one run.
    Vec2 to_;
};

class ScaleTo : public ActionInterval {
  public:
    static ScaleTo* create(float d, float s);
    static ScaleTo* create(float d, float sx, float sy);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override { return create(duration_, toX_, toY_); }

  protected:
    float fromX_ = 1, fromY_ = 1, toX_ = 1, toY_ = 1;
};

// The goal is the starting scale times the factors, so repeated runs multiply: factor 2 run three
// times gives 8 times the scale.
class ScaleBy : public ActionInterval {
  public:
    static ScaleBy* create(float d, float s);
    static ScaleBy* create(float d, float sx, float sy);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleBy* clone() const override { return create(duration_, byX_, byY_); }

  protected:
    float fromX_ = 1, fromY_ = 1, byX_ = 1, byY_ = 1;
};

class RotateTo : public ActionInterval {
  public:
    // Turns the short way round, as a hand would.
    static RotateTo* create(float d, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override { return create(duration_, to_); }

  protected:
    // diff_ is the signed turn that update() scales by t; it is worked out anew at each start.
    float from_ = 0, to_ = 0, diff_ = 0;
};

// Turns by the full signed amount, with no reduction to a shorter way: 720 makes two turns.
class RotateBy : public ActionInterval {
  public:
    static RotateBy* create(float d, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override { return create(duration_, by_); }

  protected:
    float from_ = 0, by_ = 0;
};

class FadeTo : public ActionInterval {
  public:
    static FadeTo* create(float d, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override { return create(duration_, to_); }

  protected:
    uint8_t from_ = 255, to_ = 255;
};

// Fixes only the goal, 255. The fade begins at the opacity the node has at start, so a node
// already at 255 does not change.
class FadeIn : public FadeTo {
  public:
    static FadeIn* create(float d);
    FadeIn* clone() const override { return create(duration_); }
};

class FadeOut : public FadeTo {
  public:
    static FadeOut* create(float d);
    FadeOut* clone() const override { return create(duration_); }
};

class TintTo : public ActionInterval {
  public:
    static TintTo* create(float d, uint8_t r, uint8_t g, uint8_t b);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintTo* clone() const override { return create(duration_, to_.r, to_.g, to_.b); }

  protected:
    Color3B from_, to_;
};

class Blink : public ActionInterval {
  public:
    static Blink* create(float d, unsigned times);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Blink* clone() const override { return create(duration_, times_); }

  private:
    unsigned times_ = 1;
    // The visibility found at start, which stop() puts back whatever phase the blink is in.
    bool originalVisible_ = true;
};

// ---------------------------------------------------------------- easing

class ActionEase : public ActionInterval {
  public:
    ~ActionEase() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    // Maps linear progress to shaped progress. Results may leave the range 0 to 1 for curves that
    // overshoot.
    virtual float ease(float t) const = 0;
    ActionInterval* getInnerAction() const { return inner_; }

  protected:
    // Returns false for null and leaves inner_ null; the factories delete the object in that case.
    bool initWithAction(ActionInterval* action);
    ActionInterval* inner_ = nullptr;
};

// Declares an ease that differs from its siblings only in its curve. A matching macro in the
// source file supplies the definitions.
#define STAGE_DECLARE_EASE(NAME)                                                                             \
    class NAME : public ActionEase {                                                                         \
      public:                                                                                                \
        static NAME* create(ActionInterval* action);                                                         \
        float ease(float t) const override;                                                                  \
        NAME* clone() const override;                                                                        \
    };

STAGE_DECLARE_EASE(EaseExponentialIn)
STAGE_DECLARE_EASE(EaseExponentialOut)
STAGE_DECLARE_EASE(EaseExponentialInOut)
STAGE_DECLARE_EASE(EaseBackIn)
STAGE_DECLARE_EASE(EaseBackOut)
STAGE_DECLARE_EASE(EaseSineIn)
STAGE_DECLARE_EASE(EaseSineOut)
STAGE_DECLARE_EASE(EaseSineInOut)
STAGE_DECLARE_EASE(EaseBounceOut)
STAGE_DECLARE_EASE(EaseElasticOut)
#undef STAGE_DECLARE_EASE

// Rate-based ease: t^rate.
class EaseIn : public ActionEase {
  public:
    static EaseIn* create(ActionInterval* action, float rate);
    float ease(float t) const override;
    EaseIn* clone() const override;

  private:
    float rate_ = 2;
};

// Raises t to 1 / rate, so a rate above 1 starts fast and slows down, and a rate of 1 is linear.
// The rate must not be 0.
class EaseOut : public ActionEase {
  public:
    static EaseOut* create(ActionInterval* action, float rate);
    float ease(float t) const override;
    EaseOut* clone() const override;

  private:
    float rate_ = 2;
};

// The standard easing curves as plain functions of t in [0, 1].
namespace easing {
float exponentialIn(float t);
float exponentialOut(float t);
float exponentialInOut(float t);
float backIn(float t);
float backOut(float t);
float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
float bounceOut(float t);
// period is the length of one swing in units of t, so a shorter one gives more swings. It must not
// be 0, as the formula divides by it.
float elasticOut(float t, float period = 0.3f);
} // namespace easing

} // namespace stage
