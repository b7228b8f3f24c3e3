/*
 * Draws a touchable picture that changes with the button's state, with an optional title in its
 * middle. init() makes three sprites, and the load methods fill them and record the file names.
 * Sprites and title are held as members and not added as children here, so draw() picks one sprite
 * and draws it and the title itself. refresh() has to follow a change of picture or size, since it
 * fits the pictures and the title to the content size.
 */
#include "stage/ui/Button.h"

#include "stage/core/Sprite.h"
#include "stage/ui/Text.h"
#include "stage/ui/WidgetDraw.h"

namespace stage::ui {

Button* Button::create() {
    return makeWidget<Button>();
}

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    Button* b = create();
    if (b) b->loadTextures(normal, pressed, disabled);
    return b;
}

Button::~Button() {
    releaseSprite(normal_);
    releaseSprite(pressed_);
    releaseSprite(disabled_);
    if (title_) title_->release();
}

bool Button::init() {
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setTouchEnabled(true);
    normal_ = makePictureSprite();
    pressed_ = makePictureSprite();
    disabled_ = makePictureSprite();
    // Anchored at the origin, a scaled picture covers the rectangle from (0, 0) to the content
    // size.
    for (Sprite* s : {normal_, pressed_, disabled_})
        s->setAnchorPoint(Vec2());
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled) {
    loadTextureNormal(normal);
    loadTexturePressed(pressed);
    loadTextureDisabled(disabled);
}

// Of the three pictures only this one sets the button's size. An empty name or a failed load
// leaves name and size as they were.
void Button::loadTextureNormal(const std::string& file) {
    if (file.empty() || !loadPicture(normal_, file)) return;
    normalFile_ = file;
    normal_->setScale(1);
    // The base version is called because refresh() follows anyway; the override would run it
    // twice.
    Widget::setContentSize(normal_->getContentSize());
    refresh();
}

void Button::loadTexturePressed(const std::string& file) {
    if (file.empty() || !loadPicture(pressed_, file)) return;
    pressedFile_ = file;
    refresh();
}

void Button::loadTextureDisabled(const std::string& file) {
    if (file.empty() || !loadPicture(disabled_, file)) return;
    disabledFile_ = file;
    refresh();
}

Sprite* Button::getShownRenderer() const {
    // The sprites exist even without a picture, so the file names tell whether one was loaded.
    // Disabled is tested first and wins over pressed.
    if ((!enabled_ || !bright_) && !disabledFile_.empty()) return disabled_;
    if (highlighted_ && enabled_ && !pressedFile_.empty()) return pressed_;
    return normal_;
}

void Button::setTitleText(const std::string& text) {
    if (!title_) {
        title_ = Text::create(text, "", 24);
        if (!title_) return;
        // This reference is given back in the destructor. The title's place depends only on the
        // button's size, so a later change of text needs no refresh().
        title_->retain();
        refresh();
        return;
    }
    title_->setString(text);
}

std::string Button::getTitleText() const {
    return title_ ? title_->getString() : std::string();
}

void Button::setTitleFontSize(int size) {
    if (!title_) setTitleText("");
    if (title_) title_->setFontSize(size);
}

void Button::setTitleColor(const Color3B& color) {
    if (!title_) setTitleText("");
    if (title_) title_->setTextColor(Color4B(color, 255));
}

void Button::setEnabled(bool enabled) {
    Widget::setEnabled(enabled);
}

void Button::setBright(bool bright) {
    Widget::setBright(bright);
}

void Button::setContentSize(const Size& size) {
    Widget::setContentSize(size);
    refresh();
}

void Button::onPressStateChanged() {}

void Button::refresh() {
    // A size other than a picture's stretches that picture over the button.
    const Size& size = getContentSize();
    // A 100 x 50 picture on a 200 x 50 button gets scale (2, 1). A picture with a zero side is
    // passed over, which avoids a division by zero.
    for (Sprite* s : {normal_, pressed_, disabled_}) {
        if (!s) continue;
        const Size picture = s->getContentSize();
        if (picture.width > 0 && picture.height > 0)
            s->setScale(size.width / picture.width, size.height / picture.height);
    }
    if (title_) title_->setPosition(Vec2(size.width / 2, size.height / 2));
}

void Button::draw(Renderer* renderer, const AffineTransform& transform) {
    const uint8_t opacity = getDisplayedOpacity();
    Sprite* shown = getShownRenderer();
    // The disabled picture is the dimmed look itself; without one, a disabled or dark button
    // draws its normal picture greyed.
    Color3B color =
        shown == disabled_ && !disabledFile_.empty() ? getDisplayedColor() : widgetDrawColor(this);
    // Halving turns 255 into 127. A pressed picture can't get here, as it needs an enabled button.
    if (!enabled_ && bright_ && shown == normal_) color = Color3B(color.r / 2, color.g / 2, color.b / 2);
    drawHeld(shown, renderer, transform, color, opacity);
    if (title_) {
        title_->setOpacity(opacity);
        title_->setColor(color);
        title_->draw(renderer, transform.concat(title_->getNodeToParentTransform()));
    }
}

Widget* Button::createCloneInstance() const {
    return Button::create();
}

// Takes the model's sprite frames instead of loading the files again. The names are copied too,
// because getShownRenderer() chooses by them.
void Button::copySpecialProperties(const Widget* model) {
    Widget::copySpecialProperties(model);
    const auto* b = dynamic_cast<const Button*>(model);
    if (!b) return;
    normalFile_ = b->normalFile_;
    pressedFile_ = b->pressedFile_;
    disabledFile_ = b->disabledFile_;
    const Sprite* from[3] = {b->normal_, b->pressed_, b->disabled_};
    Sprite* to[3] = {normal_, pressed_, disabled_};
    for (int i = 0; i < 3; ++i)
        if (from[i]->getSpriteFrame()) to[i]->setSpriteFrame(from[i]->getSpriteFrame());
    if (b->title_) {
        setTitleText(b->title_->getString());
        title_->setFontSize(b->title_->getFontSize());
        title_->setTextColor(b->title_->getTextColor());
    }
    // Comes after the frames, so that refresh() scales the new pictures to the model's size.
    Widget::setContentSize(b->getContentSize());
    refresh();
}

} // namespace stage::ui
