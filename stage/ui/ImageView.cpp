/*
 * Shows one picture, stretched to the widget's content size. init() makes the sprite that the
 * other methods fill, flip and draw, so it has to run before them. Both loadTexture() versions end
 * in setContentSize(), which works out the sprite's scale.
 */
#include "stage/ui/ImageView.h"

#include "stage/core/Sprite.h"
#include "stage/ui/WidgetDraw.h"

namespace stage::ui {

ImageView* ImageView::create() {
    return makeWidget<ImageView>();
}

ImageView* ImageView::create(const std::string& file) {
    ImageView* v = create();
    if (v) v->loadTexture(file);
    return v;
}

ImageView::~ImageView() {
    releaseSprite(sprite_);
}

bool ImageView::init() {
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    sprite_ = makePictureSprite();
    sprite_->setAnchorPoint(Vec2());
    return true;
}

bool ImageView::loadTexture(const std::string& file) {
    // A failed load returns before anything is changed here, so file name and size still belong to
    // the old picture.
    if (!loadPicture(sprite_, file)) return false;
    file_ = file;
    // setContentSize() leaves the scale alone for a picture with a zero side, so the old stretch
    // is cleared here.
    sprite_->setScale(1);
    setContentSize(sprite_->getContentSize());
    return true;
}

void ImageView::loadTexture(Texture* texture) {
    if (!texture) return;
    // This picture has no file name, so getFile() must not go on returning the old one.
    file_.clear();
    sprite_->setTexture(texture);
    sprite_->setScale(1);
    setContentSize(sprite_->getContentSize());
}

void ImageView::setFlippedX(bool flipped) {
    sprite_->setFlippedX(flipped);
}
void ImageView::setFlippedY(bool flipped) {
    sprite_->setFlippedY(flipped);
}

void ImageView::setContentSize(const Size& size) {
    Widget::setContentSize(size);
    // A size other than the picture's stretches it.
    const Size picture = sprite_ ? sprite_->getContentSize() : Size();
    // A 50 x 20 picture in a 100 x 20 view gets scale (2, 1).
    if (picture.width > 0 && picture.height > 0)
        sprite_->setScale(size.width / picture.width, size.height / picture.height);
}

void ImageView::draw(Renderer* renderer, const AffineTransform& transform) {
    drawHeld(sprite_, renderer, transform, widgetDrawColor(this), getDisplayedOpacity());
}

Widget* ImageView::createCloneInstance() const {
    return ImageView::create();
}

void ImageView::copySpecialProperties(const Widget* model) {
    Widget::copySpecialProperties(model);
    const auto* v = dynamic_cast<const ImageView*>(model);
    if (!v) return;
    file_ = v->file_;
    if (v->sprite_->getSpriteFrame()) sprite_->setSpriteFrame(v->sprite_->getSpriteFrame());
    sprite_->setFlippedX(v->sprite_->isFlippedX());
    sprite_->setFlippedY(v->sprite_->isFlippedY());
    // Last, so that the scale is worked out from the copied frame.
    setContentSize(v->getContentSize());
}

} // namespace stage::ui
