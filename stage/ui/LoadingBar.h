#pragma once

#include "stage/ui/Widget.h"

namespace stage {
class Sprite;
namespace ui {

// A picture shown from one side up to a percentage of its width.
class LoadingBar : public Widget {
  public:
    enum class Direction { LEFT, RIGHT };

    static LoadingBar* create();
    static LoadingBar* create(const std::string& file, float percent = 0);
    ~LoadingBar() override;
    const char* typeName() const override { return "LoadingBar"; }

    bool loadTexture(const std::string& file);
    // Clamped to 0..100.
    void setPercent(float percent);
    float getPercent() const { return percent_; }
    // LEFT fills from the left edge.
    void setDirection(Direction direction);
    Direction getDirection() const { return direction_; }

    void draw(Renderer* renderer, const AffineTransform& transform) override;

  protected:
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;

  private:
    std::string file_;
    float percent_ = 100;
    Direction direction_ = Direction::LEFT;
    Sprite* sprite_ = nullptr;
};

} // namespace ui
} // namespace stage
