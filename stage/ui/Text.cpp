/*
 * Renders a string into a texture and shows it with a single sprite. The setters store a value and
 * call refresh, which renders the text, places the sprite and sets the content size; draw then
 * uses the held sprite again. dirty_ is true until the first refresh, so a setter given the
 * default value still renders, and so does the first draw.
 */
#include "stage/ui/Text.h"

#include "stage/core/Sprite.h"
#include "stage/render/Texture.h"
#include "stage/ui/WidgetDraw.h"

#include <algorithm>

namespace stage::ui {

Text* Text::create() {
    Text* t = makeWidget<Text>();
    if (t) t->setAnchorPoint(Vec2(0.5f, 0.5f));
    return t;
}

Text* Text::create(const std::string& text, const std::string& fontFile, int fontSize) {
    Text* t = create();
    if (!t) return nullptr;
    // The fields are written directly so that the text is rendered once, not once per setter.
    t->text_ = text;
    t->font_ = fontFile;
    t->fontSize_ = fontSize;
    t->refresh();
    return t;
}

Text::~Text() {
    releaseSprite(sprite_);
}

void Text::setString(const std::string& text) {
    if (text == text_ && !dirty_) return;
    text_ = text;
    refresh();
}

void Text::setFontName(const std::string& fontFile) {
    if (fontFile == font_ && !dirty_) return;
    font_ = fontFile;
    refresh();
}

void Text::setFontSize(int size) {
    if (size == fontSize_ && !dirty_) return;
    fontSize_ = size;
    refresh();
}

void Text::setTextColor(const Color4B& color) {
    if (color == textColor_ && !dirty_) return;
    textColor_ = color;
    refresh();
}

void Text::setTextHorizontalAlignment(TextAlign align) {
    if (align == align_ && !dirty_) return;
    align_ = align;
    refresh();
}

void Text::setTextAreaSize(const Size& size) {
    if (size == area_ && !dirty_) return;
    area_ = size;
    refresh();
}

void Text::refresh() {
    dirty_ = false;
    TextStyle style;
    style.fontFile = font_;
    // Only the rendering uses at least 1; getFontSize still returns the value that was set.
    style.pointSize = fontSize_ > 0 ? fontSize_ : 1;
    style.color = textColor_;
    style.align = align_;
    // No text is wider than this; a wider area wraps nothing and must not overflow the int.
    style.wrapWidth = area_.width > 0 ? static_cast<int>(std::min(area_.width, 65536.0f)) : 0;
    Texture* texture = TextRenderer::getInstance()->renderToTexture(text_, style);
    // Without a picture the old sprite must go, or it would keep showing the previous text. The
    // size drops to zero only when it came from the text; a set area leaves it unchanged.
    if (!texture) {
        releaseSprite(sprite_);
        if (area_ == Size()) Widget::setContentSize(Size());
        return;
    }
    if (!sprite_) sprite_ = makePictureSprite();
    sprite_->setTexture(texture);
    // Read after setTexture, so that it is the size of the new picture.
    const Size picture = sprite_->getContentSize();
    if (area_ == Size()) {
        sprite_->setAnchorPoint(Vec2());
        sprite_->setPosition(Vec2());
        Widget::setContentSize(picture);
    } else {
        // Lines start at the top of the area.
        sprite_->setAnchorPoint(Vec2(0, 1));
        // In an area 100 high, a picture 30 high covers y = 70 to 100.
        sprite_->setPosition(Vec2(0, area_.height));
        Widget::setContentSize(area_);
    }
}

void Text::draw(Renderer* renderer, const AffineTransform& transform) {
    if (dirty_) refresh();
    drawHeld(sprite_, renderer, transform, widgetDrawColor(this), getDisplayedOpacity());
}

Widget* Text::createCloneInstance() const {
    return Text::create();
}

void Text::copySpecialProperties(const Widget* model) {
    Widget::copySpecialProperties(model);
    const auto* t = dynamic_cast<const Text*>(model);
    if (!t) return;
    text_ = t->text_;
    font_ = t->font_;
    fontSize_ = t->fontSize_;
    textColor_ = t->textColor_;
    align_ = t->align_;
    area_ = t->area_;
    // One render after all fields are copied; it also sets the size and sprite position from the
    // copied area.
    refresh();
}

} // namespace stage::ui
