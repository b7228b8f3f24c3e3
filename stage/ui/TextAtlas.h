#pragma once

#include "stage/ui/Widget.h"

namespace stage {
class Texture;
namespace ui {

// Digits (or any run of characters) drawn from a picture of equal cells laid out left to right:
// cell i shows the character startChar + i. Characters outside the atlas are skipped.
class TextAtlas : public Widget {
  public:
    static TextAtlas* create();
    static TextAtlas* create(const std::string& text, const std::string& atlasFile, int itemWidth,
                             int itemHeight, const std::string& startChar);
    ~TextAtlas() override;
    const char* typeName() const override { return "TextAtlas"; }

    void setProperty(const std::string& text, const std::string& atlasFile, int itemWidth, int itemHeight,
                     const std::string& startChar);
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }

    void draw(Renderer* renderer, const AffineTransform& transform) override;

  protected:
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;

  private:
    int cellCount() const;
    std::string text_, atlasFile_;
    int itemWidth_ = 0, itemHeight_ = 0;
    char startChar_ = '0';
    Texture* texture_ = nullptr;
};

} // namespace ui
} // namespace stage
