#pragma once

#include "stage/base/Color.h"
#include "stage/render/TextRenderer.h"
#include "stage/ui/Widget.h"

namespace stage {
class Sprite;
namespace ui {

// A line or block of text in the game font (or a given font file). Without an area its content
// size is the rendered text's size; with one, the text wraps at the area's width and is aligned
// inside it. The picture is re-rendered only when text, font, size, colour or area change.
class Text : public Widget {
  public:
    static Text* create();
    static Text* create(const std::string& text, const std::string& fontFile, int fontSize);
    ~Text() override;
    const char* typeName() const override { return "Text"; }

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontName(const std::string& fontFile);
    const std::string& getFontName() const { return font_; }
    void setFontSize(int size);
    int getFontSize() const { return fontSize_; }
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return textColor_; }
    void setTextHorizontalAlignment(TextAlign align);
    // (0, 0): no area.
    void setTextAreaSize(const Size& size);

    void draw(Renderer* renderer, const AffineTransform& transform) override;

  protected:
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;

  private:
    void refresh();
    std::string text_;
    std::string font_;
    int fontSize_ = 24;
    Color4B textColor_ = Color4B::WHITE;
    TextAlign align_ = TextAlign::Center;
    Size area_;
    bool dirty_ = true;
    Sprite* sprite_ = nullptr;
};

} // namespace ui
} // namespace stage
