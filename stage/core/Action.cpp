/*
 * Maps elapsed time to a progress value t and writes a node's properties from it.
 * ActionInterval::step() turns frame deltas into t and calls update(); the composites and eases
 * then drive their children through update() alone, except RepeatForever, which steps its child.
 * startWithTarget() has to come first, since it records start values and resets progress; stop()
 * clears target_, which the composites' loops and the property updates test before they touch the
 * node. Factories return autoreleased objects, and wrappers retain their children until they are
 * destroyed.
 */
#include "stage/core/Action.h"

#include "stage/core/Node.h"

#include <algorithm>
#include <cmath>

namespace stage {

namespace {
constexpr float PI = 3.14159265358979323846f;
// Frame deltas are floats: 18 frames of 1/60 s must finish a 0.3 s action.
constexpr float TIME_EPSILON = 1e-5f;

// A template so that each factory gets its concrete type back. The caller owns no reference and
// must retain the action to keep it.
template <typename T> T* autoreleased(T* action) {
    action->autorelease();
    return action;
}

float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
} // namespace

// ---------------------------------------------------------------- base

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
}

void Action::stop() {
    target_ = nullptr;
}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

// The delta plays no part. Sequence and the other parents call update(1) directly, so done_ stays
// false for a child and the parent keeps its own record.
void ActionInstant::step(float) {
    update(1);
    done_ = true;
}

void ActionInterval::initWithDuration(float d) {
    duration_ = std::max(0.0f, d);
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
}

// t stays 1 unless time is clearly left, so a zero duration never divides. With duration 0.3 and
// 0.15 elapsed, t is 0.5; at 0.299995 the rest is below the tolerance and t is 1.
void ActionInterval::step(float dt) {
    elapsed_ += dt;
    float t = 1;
    if (duration_ > 0 && elapsed_ + TIME_EPSILON < duration_)
        t = std::clamp(elapsed_ / duration_, 0.0f, 1.0f);
    // isDone() compares elapsed_ with duration_, so a finish just inside the tolerance must lift
    // elapsed_ to the full duration. Overshoot is kept, because RepeatForever reads it.
    if (t >= 1) elapsed_ = std::max(elapsed_, duration_);
    update(t);
}

// ---------------------------------------------------------------- instant actions

CallFunc* CallFunc::create(std::function<void()> fn) {
    auto* a = new CallFunc();
    a->fn_ = std::move(fn);
    return autoreleased(a);
}

void CallFunc::update(float) {
    if (fn_) fn_();
}

CallFunc* CallFunc::clone() const {
    return create(fn_);
}

Show* Show::create() {
    return autoreleased(new Show());
}
void Show::update(float) {
    if (target_) target_->setVisible(true);
}

Hide* Hide::create() {
    return autoreleased(new Hide());
}
void Hide::update(float) {
    if (target_) target_->setVisible(false);
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* a = new RemoveSelf();
    a->cleanup_ = cleanup;
    return autoreleased(a);
}
// Removal may stop the sequence running this action; its target_ is then null and the children
// after this one do not run.
void RemoveSelf::update(float) {
    if (target_) target_->removeFromParentAndCleanup(cleanup_);
}

Place* Place::create(const Vec2& position) {
    auto* a = new Place();
    a->position_ = position;
    return autoreleased(a);
}
void Place::update(float) {
    if (target_) target_->setPosition(position_);
}

// ---------------------------------------------------------------- Sequence

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* s = new Sequence();
    float total = 0;
    // Null entries are skipped. ends_ collects running totals: a 0.5 s delay, a CallFunc and a 1 s
    // move give 0.5, 0.5 and 1.5, and the last total becomes the duration.
    for (FiniteTimeAction* a : actions) {
        if (!a) continue;
        a->retain();
        s->actions_.push_back(a);
        total += a->getDuration();
        s->ends_.push_back(total);
    }
    s->initWithDuration(total);
    return autoreleased(s);
}

Sequence::~Sequence() {
    for (FiniteTimeAction* a : actions_)
        a->release();
}

// No child starts here. Each one starts in update() when its turn comes, so a MoveTo after a
// MoveBy reads the position the MoveBy left.
void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

// Only the running child needs stopping: those before it were stopped as they finished, and those
// after it have not been started.
void Sequence::stop() {
    if (current_ < actions_.size() && currentStarted_) actions_[current_]->stop();
    ActionInterval::stop();
}

void Sequence::update(float t) {
    const float time = t * duration_;
    // Keep ourselves alive: a child (RemoveSelf, a callback) may stop this very sequence.
    retain();
    while (current_ < actions_.size() && target_) {
        FiniteTimeAction* child = actions_[current_];
        if (!currentStarted_) {
            child->startWithTarget(target_);
            currentStarted_ = true;
        }
        const float start = current_ == 0 ? 0 : ends_[current_ - 1];
        const float d = child->getDuration();
        if (t >= 1 || time + TIME_EPSILON >= ends_[current_]) {
            // A child gets update(1) before it is stopped, so a long frame that jumps right over
            // it still leaves its final state on the node.
            child->update(1);
            child->stop();
            ++current_;
            currentStarted_ = false;
            continue;
        }
        child->update(d > 0 ? std::clamp((time - start) / d, 0.0f, 1.0f) : 1.0f);
        break;
    }
    release();
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* a : actions_)
        copies.push_back(static_cast<FiniteTimeAction*>(a->clone()));
    return create(copies);
}

// ---------------------------------------------------------------- Spawn

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* s = new Spawn();
    float longest = 0;
    for (FiniteTimeAction* a : actions) {
        if (!a) continue;
        a->retain();
        s->actions_.push_back(a);
        longest = std::max(longest, a->getDuration());
    }
    s->initWithDuration(longest);
    return autoreleased(s);
}

Spawn::~Spawn() {
    for (FiniteTimeAction* a : actions_)
        a->release();
}

// The children start together and record the node's state before any of them has updated it.
// finished_ gets its size here, so update() and stop() rely on this call.
void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    for (FiniteTimeAction* a : actions_)
        a->startWithTarget(target);
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i)
        if (!finished_[i]) actions_[i]->stop();
    ActionInterval::stop();
}

// Progress is worked out from each child's own length. In a 2 s spawn at t = 0.25, time is 0.5, so
// a 0.5 s child completes while a 2 s child gets 0.25. A child without duration completes on the
// first call.
void Spawn::update(float t) {
    const float time = t * duration_;
    retain();
    for (size_t i = 0; i < actions_.size() && target_; ++i) {
        if (finished_[i]) continue;
        const float d = actions_[i]->getDuration();
        const float local = (t >= 1 || d <= 0) ? 1.0f : std::min(1.0f, time / d);
        actions_[i]->update(local);
        if (local >= 1) {
            finished_[i] = true;
            actions_[i]->stop();
        }
    }
    release();
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* a : actions_)
        copies.push_back(static_cast<FiniteTimeAction*>(a->clone()));
    return create(copies);
}

// ---------------------------------------------------------------- Repeat

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    // A null action yields null, so a Repeat that reaches the caller has its inner_ set, and the
    // methods use it untested.
    if (!action) return nullptr;
    auto* r = new Repeat();
    action->retain();
    r->inner_ = action;
    r->times_ = std::max(1u, times);
    r->initWithDuration(action->getDuration() * static_cast<float>(r->times_));
    return autoreleased(r);
}

Repeat::~Repeat() {
    if (inner_) inner_->release();
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    done_ = false;
    inner_->startWithTarget(target);
}

void Repeat::stop() {
    if (!done_) inner_->stop();
    ActionInterval::stop();
}

// Scales t to rounds: with times_ 3 and t = 0.5, total is 1.5, so the first round completes,
// inner_ restarts and then gets 0.5. The restart makes relative actions add up, as a MoveBy reads
// a new start position each round.
void Repeat::update(float t) {
    if (done_) return;
    const float total = t * static_cast<float>(times_);
    retain();
    while (!done_ && target_ && (t >= 1 || total + TIME_EPSILON >= static_cast<float>(completed_ + 1))) {
        inner_->update(1);
        inner_->stop();
        ++completed_;
        if (completed_ >= times_)
            done_ = true;
        else
            inner_->startWithTarget(target_);
    }
    if (!done_ && target_) inner_->update(std::clamp(total - static_cast<float>(completed_), 0.0f, 1.0f));
    release();
}

Repeat* Repeat::clone() const {
    return create(static_cast<FiniteTimeAction*>(inner_->clone()), times_);
}

// ---------------------------------------------------------------- RepeatForever

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) return nullptr;
    auto* r = new RepeatForever();
    action->retain();
    r->inner_ = action;
    return autoreleased(r);
}

RepeatForever::~RepeatForever() {
    if (inner_) inner_->release();
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
    ActionInterval::stop();
}

// Runs on the elapsed time of inner_, not on its own. With a 0.5 s action, 0.48 s elapsed and dt
// 0.05, the carry is 0.03 and the new round starts 0.03 s in.
void RepeatForever::step(float dt) {
    retain();
    inner_->step(dt);
    if (inner_->isDone() && target_) {
        // Carry the overshoot into the next round so a loop keeps its period.
        const float carry = inner_->getDuration() > 0 ? inner_->getElapsed() - inner_->getDuration() : 0;
        // Stopping first lets an action undo its temporary state, as Blink does with visibility,
        // before the next start records it.
        inner_->stop();
        inner_->startWithTarget(target_);
        // At most one restart happens per call; a carry longer than a round stays in the elapsed
        // time of inner_ for the next step.
        if (carry > 0) inner_->step(carry);
    }
    release();
}

RepeatForever* RepeatForever::clone() const {
    return create(static_cast<ActionInterval*>(inner_->clone()));
}

// ---------------------------------------------------------------- DelayTime and properties

DelayTime* DelayTime::create(float d) {
    auto* a = new DelayTime();
    a->initWithDuration(d);
    return autoreleased(a);
}

MoveTo* MoveTo::create(float d, const Vec2& to) {
    auto* a = new MoveTo();
    a->initWithDuration(d);
    a->to_ = to;
    return autoreleased(a);
}
void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getPosition();
}
void MoveTo::update(float t) {
    if (target_) target_->setPosition(from_ + (to_ - from_) * t);
}

MoveBy* MoveBy::create(float d, const Vec2& delta) {
    auto* a = new MoveBy();
    a->initWithDuration(d);
    a->delta_ = delta;
    return autoreleased(a);
}
void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getPosition();
}
// Each position is worked out from from_, not from the last frame, so rounding errors do not add
// up, but position changes made by others during the action are overwritten.
void MoveBy::update(float t) {
    if (target_) target_->setPosition(from_ + delta_ * t);
}

JumpBy* JumpBy::create(float d, const Vec2& delta, float height, unsigned jumps) {
    auto* a = new JumpBy();
    a->initWithDuration(d);
    a->delta_ = delta;
    a->height_ = height;
    a->jumps_ = jumps < 1 ? 1 : jumps;
    return autoreleased(a);
}
void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getPosition();
}
// With jumps_ 2, t = 0.25 gives hop 0.5 and a lift of height_ * 4 * 0.25 = height_, the top of the
// first arc; t = 0.5 gives hop 0, a landing.
void JumpBy::update(float t) {
    if (!target_) return;
    // Each hop is a parabola over its share of the time: 0 at both ends, `height` in the middle.
    const float hop = t >= 1 ? 0 : std::fmod(t * static_cast<float>(jumps_), 1.0f);
    const float lift = height_ * 4 * hop * (1 - hop);
    target_->setPosition(from_ + Vec2(delta_.x * t, delta_.y * t + lift));
}

JumpTo* JumpTo::create(float d, const Vec2& to, float height, unsigned jumps) {
    auto* a = new JumpTo();
    a->initWithDuration(d);
    a->to_ = to;
    a->height_ = height;
    a->jumps_ = jumps < 1 ? 1 : jumps;
    return autoreleased(a);
}
// The base call must come first, as it fills from_, from which delta_ is derived for
// JumpBy::update().
void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    delta_ = to_ - from_;
}

ScaleTo* ScaleTo::create(float d, float s) {
    return create(d, s, s);
}
ScaleTo* ScaleTo::create(float d, float sx, float sy) {
    auto* a = new ScaleTo();
    a->initWithDuration(d);
    a->toX_ = sx;
    a->toY_ = sy;
    return autoreleased(a);
}
void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    fromX_ = target->getScaleX();
    fromY_ = target->getScaleY();
}
void ScaleTo::update(float t) {
    if (target_) target_->setScale(lerp(fromX_, toX_, t), lerp(fromY_, toY_, t));
}

ScaleBy* ScaleBy::create(float d, float s) {
    return create(d, s, s);
}
ScaleBy* ScaleBy::create(float d, float sx, float sy) {
    auto* a = new ScaleBy();
    a->initWithDuration(d);
    a->byX_ = sx;
    a->byY_ = sy;
    return autoreleased(a);
}
void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    fromX_ = target->getScaleX();
    fromY_ = target->getScaleY();
}
void ScaleBy::update(float t) {
    if (target_) target_->setScale(lerp(fromX_, fromX_ * byX_, t), lerp(fromY_, fromY_ * byY_, t));
}

RotateTo* RotateTo::create(float d, float degrees) {
    auto* a = new RotateTo();
    a->initWithDuration(d);
    a->to_ = degrees;
    return autoreleased(a);
}
// From 350 to 10 degrees the difference is -340, which becomes 20, so the node turns on to 370
// instead of turning back 340 degrees.
void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = std::fmod(target->getRotation(), 360.0f);
    diff_ = to_ - from_;
    if (diff_ > 180) diff_ -= 360;
    if (diff_ < -180) diff_ += 360;
}
void RotateTo::update(float t) {
    if (target_) target_->setRotation(from_ + diff_ * t);
}

RotateBy* RotateBy::create(float d, float degrees) {
    auto* a = new RotateBy();
    a->initWithDuration(d);
    a->by_ = degrees;
    return autoreleased(a);
}
void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getRotation();
}
void RotateBy::update(float t) {
    if (target_) target_->setRotation(from_ + by_ * t);
}

FadeTo* FadeTo::create(float d, uint8_t opacity) {
    auto* a = new FadeTo();
    a->initWithDuration(d);
    a->to_ = opacity;
    return autoreleased(a);
}
void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getOpacity();
}
void FadeTo::update(float t) {
    if (target_) target_->setOpacity(static_cast<uint8_t>(std::lround(lerp(from_, to_, t))));
}

FadeIn* FadeIn::create(float d) {
    auto* a = new FadeIn();
    a->initWithDuration(d);
    a->to_ = 255;
    return autoreleased(a);
}

FadeOut* FadeOut::create(float d) {
    auto* a = new FadeOut();
    a->initWithDuration(d);
    a->to_ = 0;
    return autoreleased(a);
}

TintTo* TintTo::create(float d, uint8_t r, uint8_t g, uint8_t b) {
    auto* a = new TintTo();
    a->initWithDuration(d);
    a->to_ = Color3B(r, g, b);
    return autoreleased(a);
}
void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}
void TintTo::update(float t) {
    if (!target_) return;
    auto mix = [t](uint8_t a, uint8_t b) { return static_cast<uint8_t>(std::lround(lerp(a, b, t))); };
    target_->setColor(Color3B(mix(from_.r, to_.r), mix(from_.g, to_.g), mix(from_.b, to_.b)));
}

Blink* Blink::create(float d, unsigned times) {
    auto* a = new Blink();
    a->initWithDuration(d);
    a->times_ = std::max(1u, times);
    return autoreleased(a);
}
void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    originalVisible_ = target->isVisible();
}
// The visibility must be restored before the base call, which clears target_; a second stop() then
// changes nothing.
void Blink::stop() {
    if (target_) target_->setVisible(originalVisible_);
    ActionInterval::stop();
}
// Each slice is hidden in its first half and visible in its second. With times_ 2 the slice is
// 0.5: t = 0.1 hides, t = 0.3 shows, t = 0.6 hides again. At t = 1 nothing is set, as stop()
// restores the visibility.
void Blink::update(float t) {
    if (!target_ || t >= 1) return;
    const float slice = 1.0f / static_cast<float>(times_);
    target_->setVisible(std::fmod(t, slice) > slice / 2);
}

// ---------------------------------------------------------------- easing

namespace easing {
// The power alone gives about 0.001 at t = 0, so the start is pinned to 0.
float exponentialIn(float t) {
    return t <= 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
}
float exponentialOut(float t) {
    return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
}
// The halves meet at 0.5, where doubled t is 1. At t = 0.25 the first half gives 0.5 * 2^-5, about
// 0.016.
float exponentialInOut(float t) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    t *= 2;
    if (t < 1) return 0.5f * std::pow(2.0f, 10 * (t - 1));
    return 0.5f * (2 - std::pow(2.0f, -10 * (t - 1)));
}
// Dips below 0 before rising: t = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088. At t = 1 the
// terms with s cancel and leave 1.
float backIn(float t) {
    const float s = 1.70158f;
    return t * t * ((s + 1) * t - s);
}
float backOut(float t) {
    const float s = 1.70158f;
    t -= 1;
    return t * t * ((s + 1) * t + s) + 1;
}
float sineIn(float t) {
    return 1 - std::cos(t * PI / 2);
}
float sineOut(float t) {
    return std::sin(t * PI / 2);
}
float sineInOut(float t) {
    return -0.5f * (std::cos(PI * t) - 1);
}
// Four parabolas that meet at 1. The first rises from 0; the others dip to 0.75, 0.9375 and
// 0.984375 in the middle of their spans.
float bounceOut(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
// A decaying sine around 1. Shifting by a quarter period makes the sine -1 at t = 0, so the curve
// starts from 0; with period 0.3 it is about 1.35 at t = 0.15. The last swing does not end exactly
// on 1, so the end is pinned.
float elasticOut(float t, float period) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    const float s = period / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * PI * 2 / period) + 1;
}
} // namespace easing

ActionEase::~ActionEase() {
    if (inner_) inner_->release();
}

bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action) return false;
    action->retain();
    inner_ = action;
    initWithDuration(action->getDuration());
    return true;
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

// The result of ease() goes on unclamped, which lets the back and elastic curves carry a move past
// its goal.
void ActionEase::update(float t) {
    inner_->update(ease(t));
}

// Defines create(), ease() and clone() for a curve without parameters. On a null action the object
// is deleted directly, which works because it has not been autoreleased yet.
#define STAGE_DEFINE_EASE(NAME, FORMULA)                                                                     \
    NAME* NAME::create(ActionInterval* action) {                                                             \
        auto* e = new NAME();                                                                                \
        if (!e->initWithAction(action)) {                                                                    \
            delete e;                                                                                        \
            return nullptr;                                                                                  \
        }                                                                                                    \
        return autoreleased(e);                                                                              \
    }                                                                                                        \
    float NAME::ease(float t) const {                                                                        \
        return FORMULA(t);                                                                                   \
    }                                                                                                        \
    NAME* NAME::clone() const {                                                                              \
        return create(static_cast<ActionInterval*>(inner_->clone()));                                        \
    }

STAGE_DEFINE_EASE(EaseExponentialIn, easing::exponentialIn)
STAGE_DEFINE_EASE(EaseExponentialOut, easing::exponentialOut)
STAGE_DEFINE_EASE(EaseExponentialInOut, easing::exponentialInOut)
STAGE_DEFINE_EASE(EaseBackIn, easing::backIn)
STAGE_DEFINE_EASE(EaseBackOut, easing::backOut)
STAGE_DEFINE_EASE(EaseSineIn, easing::sineIn)
STAGE_DEFINE_EASE(EaseSineOut, easing::sineOut)
STAGE_DEFINE_EASE(EaseSineInOut, easing::sineInOut)
STAGE_DEFINE_EASE(EaseBounceOut, easing::bounceOut)
STAGE_DEFINE_EASE(EaseElasticOut, easing::elasticOut)
#undef STAGE_DEFINE_EASE

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    auto* e = new EaseIn();
    if (!e->initWithAction(action)) {
        delete e;
        return nullptr;
    }
    e->rate_ = rate;
    return autoreleased(e);
}
float EaseIn::ease(float t) const {
    return std::pow(t, rate_);
}
EaseIn* EaseIn::clone() const {
    return create(static_cast<ActionInterval*>(inner_->clone()), rate_);
}

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    auto* e = new EaseOut();
    if (!e->initWithAction(action)) {
        delete e;
        return nullptr;
    }
    e->rate_ = rate;
    return autoreleased(e);
}
// The inverse of EaseIn's curve: with rate_ 2, t = 0.25 gives 0.5, where EaseIn turns 0.5 into
// 0.25.
float EaseOut::ease(float t) const {
    return std::pow(t, 1 / rate_);
}
EaseOut* EaseOut::clone() const {
    return create(static_cast<ActionInterval*>(inner_->clone()), rate_);
}

} // namespace stage
