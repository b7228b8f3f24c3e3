#pragma once

#include "stage/ui/Widget.h"

namespace stage {
class Sprite;
class Texture;
namespace ui {

// One picture; its content size follows the picture.
class ImageView : public Widget {
  public:
    static ImageView* create();
    static ImageView* create(const std::string& file);
    ~ImageView() override;
    bool init() override;
    const char* typeName() const override { return "ImageView"; }

    // A file under res/, or a frame name of a loaded sprite sheet. Missing: one log line, and the
    // old picture stays. Returns whether the picture was found.
    bool loadTexture(const std::string& file);
    void loadTexture(Texture* texture);
    const std::string& getFile() const { return file_; }
    Sprite* getRenderer() const { return sprite_; }
    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);

    void setContentSize(const Size& size) override;
    void draw(Renderer* renderer, const AffineTransform& transform) override;

  protected:
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;

  private:
    std::string file_;
    Sprite* sprite_ = nullptr;
};

} // namespace ui
} // namespace stage
