#pragma once

#include "stage/base/RefPtr.h"
#include "stage/core/Node.h"
#include "stage/render/SpriteFrame.h"

#include <string>

namespace stage {

class Texture;

// A picture: a whole texture, a rectangle of one, or a frame of a sprite sheet. Its content size
// is the picture's untrimmed size; the anchor starts at the centre.
class Sprite : public Node {
  public:
    static Sprite* create();
    // Null (with one log line) when the file is missing.
    static Sprite* create(const std::string& file);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, const Rect& rectInPixels);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    bool setTexture(const std::string& file);
    void setTexture(Texture* texture);
    Texture* getTexture() const { return frame_ ? frame_->getTexture() : nullptr; }
    // Rectangle in texture pixels, from the texture's top left.
    void setTextureRect(const Rect& rectInPixels);
    void setSpriteFrame(SpriteFrame* frame);
    bool setSpriteFrame(const std::string& name);
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }

    void setFlippedX(bool flipped) { flipX_ = flipped; }
    void setFlippedY(bool flipped) { flipY_ = flipped; }
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    void draw(Renderer* renderer, const AffineTransform& transform) override;
    const char* typeName() const override { return "Sprite"; }

    // The quad in node space and its texture coordinates, picture corners in the order
    // bottom-left, bottom-right, top-right, top-left.
    struct Quad {
        Vec2 pos[4];
        Vec2 uv[4];
    };
    bool quad(Quad& out) const;

  protected:
    RefPtr<SpriteFrame> frame_;
    bool flipX_ = false;
    bool flipY_ = false;
    BlendFunc blend_ = BlendFunc::ALPHA_NON_PREMULTIPLIED;

  private:
    // The quad is worked out again only when the frame, a flip or the texture's size changes.
    const Quad* cachedQuad() const;
    void computeQuad(Texture* texture, Quad& out) const;
    mutable Quad quad_;
    mutable bool quadValid_ = false;
    mutable bool quadFlipX_ = false;
    mutable bool quadFlipY_ = false;
    mutable int quadTextureWidth_ = 0;
    mutable int quadTextureHeight_ = 0;
};

} // namespace stage
