#pragma once

#include "stage/base/Geometry.h"

#include <string>
#include <vector>

namespace stage {

class Skeleton;
struct BoundingBoxAttachment;

// A closed polygon in skeleton space.
struct Polygon {
    std::vector<Vec2> points;
    // Even-odd rule; false for fewer than three points.
    bool containsPoint(Vec2 p) const;
    Rect boundingBox() const;
};

// World polygons of the bounding-box attachments a skeleton shows, for hit tests.
class SkeletonBounds {
  public:
    // Takes the polygons of the skeleton's current pose (call after an update).
    void update(const Skeleton& skeleton);

    // The first attachment (in slot order) whose polygon holds the point, or null.
    const BoundingBoxAttachment* containsPoint(Vec2 p) const;
    // The polygon of the attachment named `name`, or null when it is not showing.
    const Polygon* findPolygon(const std::string& attachmentName) const;
    const std::vector<Polygon>& polygons() const { return polygons_; }
    const std::vector<const BoundingBoxAttachment*>& attachments() const { return attachments_; }
    // Bounds of all polygons; Rect::ZERO when there are none.
    Rect getAabb() const;

  private:
    std::vector<Polygon> polygons_;
    std::vector<const BoundingBoxAttachment*> attachments_;
};

} // namespace stage
