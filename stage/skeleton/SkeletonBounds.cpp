/*
 * Turns the bounding boxes a posed skeleton shows into polygons and answers point and bounds
 * queries on them. SkeletonBounds::update takes a snapshot, and the queries read it until the next
 * update, so they don't follow bones that move later. Polygons and attachments are parallel arrays
 * in slot order: an index found in one is used in the other. The attachment pointers are not
 * owned, so the skeleton's data has to outlive them.
 */
#include "stage/skeleton/SkeletonBounds.h"

#include "stage/skeleton/Skeleton.h"

#include <algorithm>

namespace stage {

bool Polygon::containsPoint(Vec2 p) const {
    if (points.size() < 3) return false;
    bool inside = false;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Vec2 a = points[i], b = points[j];
        // Does the edge cross the horizontal ray to the right of p?
        if ((a.y > p.y) != (b.y > p.y)) {
            // The test above guarantees a.y and b.y differ, so the division has no zero divisor.
            // With a = (0, 0), b = (4, 4) and p = (1, 2), crossX is 2, right of p, and inside
            // flips.
            const float crossX = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (p.x < crossX) inside = !inside;
        }
    }
    return inside;
}

Rect Polygon::boundingBox() const {
    if (points.empty()) return Rect::ZERO;
    float minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
    for (const Vec2& q : points) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

void SkeletonBounds::update(const Skeleton& skeleton) {
    polygons_.clear();
    attachments_.clear();
    for (const Slot& slot : skeleton.slots()) {
        if (!slot.attachment || slot.attachment->type != AttachmentType::BoundingBox) continue;
        const auto& box = static_cast<const BoundingBoxAttachment&>(*slot.attachment);
        Polygon polygon;
        // Vertices are x, y pairs; the i + 1 bound drops a trailing odd value.
        for (size_t i = 0; i + 1 < box.vertices.size(); i += 2)
            polygon.points.push_back(slot.bone->localToWorld({box.vertices[i], box.vertices[i + 1]}));
        polygons_.push_back(std::move(polygon));
        attachments_.push_back(&box);
    }
}

const BoundingBoxAttachment* SkeletonBounds::containsPoint(Vec2 p) const {
    for (size_t i = 0; i < polygons_.size(); ++i)
        if (polygons_[i].containsPoint(p)) return attachments_[i];
    return nullptr;
}

const Polygon* SkeletonBounds::findPolygon(const std::string& attachmentName) const {
    for (size_t i = 0; i < attachments_.size(); ++i)
        if (attachments_[i]->name == attachmentName) return &polygons_[i];
    return nullptr;
}

Rect SkeletonBounds::getAabb() const {
    bool any = false;
    Rect r;
    for (const Polygon& p : polygons_) {
        const Rect b = p.boundingBox();
        // The first box is taken as it is, so the default rectangle cannot stretch the union.
        r = any ? r.unionWithRect(b) : b;
        any = true;
    }
    return any ? r : Rect::ZERO;
}

} // namespace stage
