#pragma once

#include "stage/base/Color.h"
#include "stage/ui/Widget.h"

namespace stage {
class Sprite;
namespace ui {

// A panel: an optional background colour or picture over its content size, and optional
// rectangular clipping of its children.
class Layout : public Widget {
  public:
    static Layout* create();
    ~Layout() override;
    const char* typeName() const override { return "Panel"; }

    void setBackGroundColor(const Color3B& color);
    void setBackGroundColorOpacity(uint8_t opacity);
    // No background at all (the default).
    void clearBackGroundColor();
    bool hasBackGroundColor() const { return hasColor_; }
    const Color3B& getBackGroundColor() const { return bgColor_; }
    void setBackGroundImage(const std::string& file);
    void setClippingEnabled(bool enabled) { clipping_ = enabled; }
    bool isClippingEnabled() const { return clipping_; }

    void visit(Renderer* renderer, const AffineTransform& parentTransform) override;
    void draw(Renderer* renderer, const AffineTransform& transform) override;
    void setContentSize(const Size& size) override;

  protected:
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;

    bool hasColor_ = false;
    Color3B bgColor_ = Color3B::WHITE;
    uint8_t bgOpacity_ = 255;
    bool clipping_ = false;
    std::string bgImage_;
    Sprite* bgSprite_ = nullptr;
};

} // namespace ui
} // namespace stage
