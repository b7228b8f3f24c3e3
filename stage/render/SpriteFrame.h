#pragma once

#include "stage/base/Geometry.h"
#include "stage/base/Ref.h"
#include "stage/base/RefPtr.h"
#include "stage/render/Texture.h"

namespace stage {

// A picture inside a texture. rect is in texture pixels from the texture's top left, with the
// picture's own (unrotated) width and height; a rotated frame is stored turned 90 degrees
// clockwise, so it covers rect.size.height x rect.size.width pixels of the texture. offset is the
// trimmed picture's centre relative to the original picture's centre (pixels, y up);
// originalSize is the picture's size before trimming.
class SpriteFrame : public Ref {
  public:
    static SpriteFrame* create(Texture* texture, const Rect& rect, bool rotated, Vec2 offset,
                               Size originalSize);
    // The whole texture as one frame.
    static SpriteFrame* createWithTexture(Texture* texture);

    Texture* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    Vec2 getOffset() const { return offset_; }
    Size getOriginalSize() const { return originalSize_; }

  private:
    SpriteFrame() = default;
    bool init(Texture* texture, const Rect& rect, bool rotated, Vec2 offset, Size originalSize);

    RefPtr<Texture> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

} // namespace stage
