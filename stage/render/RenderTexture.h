#pragma once

#include "stage/base/RefPtr.h"
#include "stage/core/Node.h"
#include "stage/render/Image.h"

#include <string>

namespace stage {

class Sprite;
class Texture;

// An off-screen picture that nodes are drawn into: begin, visit nodes, end. Its sprite shows it.
class RenderTexture : public Node {
  public:
    static RenderTexture* create(int width, int height);

    void begin();
    void beginWithClear(float r, float g, float b, float a);
    void end();
    void clear(float r, float g, float b, float a);

    Sprite* getSprite() const { return sprite_; }
    Texture* getTexture() const { return texture_.get(); }
    // The pixels, top row first (straight alpha).
    bool newImage(Image& out);
    bool saveToFile(const std::string& fullPath);
    // As Image::savePngAsNewFile: the file must not exist yet, or be empty.
    bool saveToNewFile(const std::string& fullPath);

    void visit(Renderer* renderer, const AffineTransform& parentTransform) override;
    const char* typeName() const override { return "RenderTexture"; }
    ~RenderTexture() override;

  private:
    bool initWithSize(int width, int height);
    RefPtr<Texture> texture_;
    Sprite* sprite_ = nullptr;
    bool drawing_ = false;
};

} // namespace stage
