#pragma once

#include "stage/armature/Armature.h"

#include <string>

// What a box of find the cat holds.
enum BOXSTATE { BOX_CAT = 0, BOX_EMPTY = 1 };

// One box of find the cat, drawn by the "FindCatAni" armature.
class Box : public stage::Armature {
  public:
    // Null when the armature is not loaded.
    static Box* create(const std::string& armatureName, BOXSTATE state);

    virtual BOXSTATE getState() const { return state_; }
    virtual void setState(BOXSTATE state);
    // The place the box stands on or is moving to.
    virtual int getTarget() const { return target_; }
    virtual void setTarget(int place) { target_ = place; }
    virtual bool getSelected() const { return selected_; }
    virtual void setSelected(bool selected) { selected_ = selected; }

    // Shows the contents at the start of a round.
    void playInitAnimation();
    // Opens (the picked box), or opens after a wrong pick; a delay above 0 waits first.
    void playOpenAnimation(float delay);
    void playOpenWrongAnimation(float delay);
    // The box's content size centred on its position (in its parent's space).
    stage::Rect collisionRect() const;

    const char* typeName() const override { return "Box"; }

  private:
    Box() = default;
    void playAfter(int index, float delay);

    BOXSTATE state_ = BOX_EMPTY;
    int target_ = 0;
    bool selected_ = false;
};
