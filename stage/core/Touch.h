/*
 * Tracks one finger's start, previous and current points; getDelta spans only the latest moveTo.
 */
#pragma once

#include "stage/base/Geometry.h"
#include "stage/base/Ref.h"

namespace stage {

// One finger, in design units.
class Touch : public Ref {
  public:
    Touch(int id, Vec2 start) : id_(id), start_(start), previous_(start), location_(start) {}
    int getID() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }
    void moveTo(Vec2 p) {
        // Saved before location_ is overwritten, or the delta would be zero: (10, 10) to (13, 14)
        // gives (3, 4).
        previous_ = location_;
        location_ = p;
    }

  private:
    int id_;
    Vec2 start_, previous_, location_;
};

} // namespace stage
