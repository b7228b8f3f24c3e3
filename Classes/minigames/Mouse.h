#pragma once

#include "stage/armature/Armature.h"

#include <string>

// Mouse kinds (see hitmouse::KINDS): 0 plain, 1 sidestepping, 2 quick.
using MOUSE = int;
// 0 running, 1 knocked out.
enum MOUSESTATE { MOUSE_RUNNING = 0, MOUSE_KNOCKED_OUT = 1 };

// One mouse of hit the mouse, drawn by the "HitMouseAni" armature.
class Mouse : public stage::Armature {
  public:
    // Null when the armature is not loaded.
    static Mouse* create(const std::string& armatureName, MOUSE kind);

    virtual MOUSE getMouse() const { return kind_; }
    virtual void setMouse(MOUSE kind) { kind_ = kind; }
    virtual MOUSESTATE getState() const { return state_; }
    virtual void setState(MOUSESTATE state) { state_ = state; }

    // The kind's run with the armature's own duration and loop; clears the movement callback.
    void playRunAnimation();
    void playKnockOutAnimation();
    stage::Rect collisionRect() const;

    const char* typeName() const override { return "Mouse"; }

  private:
    Mouse() = default;
    MOUSE kind_ = 0;
    MOUSESTATE state_ = MOUSE_RUNNING;
};
