#pragma once

#include "stage/core/Sprite.h"

namespace stage {

// A picture stretched to its content size in nine slices: the corners keep their size, the edges
// stretch along one axis and the centre along both. The cap insets name the centre slice in
// picture pixels from the picture's top left; a zero-size inset stretches the whole picture.
// When the content is smaller than the two caps of an axis, those caps shrink to fit.
class Scale9Sprite : public Sprite {
  public:
    static Scale9Sprite* create();
    // Null (with one log line) when the file is missing.
    static Scale9Sprite* create(const std::string& file, const Rect& capInsets = Rect::ZERO);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name,
                                                   const Rect& capInsets = Rect::ZERO);

    void setCapInsets(const Rect& insets) { capInsets_ = insets; }
    const Rect& getCapInsets() const { return capInsets_; }
    void setPreferredSize(const Size& size) { setContentSize(size); }

    void draw(Renderer* renderer, const AffineTransform& transform) override;
    const char* typeName() const override { return "Scale9Sprite"; }

    // The three column (or row) edges of one axis after the first at 0: picture pixels `cap0`
    // before the centre, `centre` wide, of `picture` in all, laid out over `target`.
    static void sliceEdges(float picture, float cap0, float centre, float target, float out[4]);

  private:
    Rect capInsets_;
};

} // namespace stage
