/*
 * Lets drawing be redirected into an offscreen texture, which a sprite then shows at the node's
 * place in the scene. Calls between a begin and its end go to that texture, and one flag keeps the
 * renderer's begin and end paired. Reading back and saving go through an Image.
 */
#include "stage/render/RenderTexture.h"

#include "stage/core/Log.h"
#include "stage/core/Sprite.h"
#include "stage/render/Renderer.h"
#include "stage/render/Texture.h"

#include <cmath>

namespace stage {

namespace {
uint8_t byte(float v) {
    // Out-of-range values are clamped, and NaN becomes 0 because fmax returns its other argument.
    return static_cast<uint8_t>(std::lround(std::fmin(1.0f, std::fmax(0.0f, v)) * 255));
}
} // namespace

RenderTexture* RenderTexture::create(int width, int height) {
    auto* rt = new RenderTexture();
    if (rt->initWithSize(width, height)) {
        rt->autorelease();
        return rt;
    }
    delete rt;
    return nullptr;
}

bool RenderTexture::initWithSize(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    Texture* target = Texture::createTarget(width, height);
    if (!target) {
        STAGE_LOG_WARN("cannot make a %dx%d render texture", width, height);
        return false;
    }
    texture_ = target;
    sprite_ = Sprite::createWithTexture(target);
    if (!sprite_) return false;
    // Held by hand since the sprite is not added as a child; the destructor releases it.
    sprite_->retain();
    setContentSize(Size(static_cast<float>(width), static_cast<float>(height)));
    sprite_->setAnchorPoint(Vec2(0, 0));
    return true;
}

RenderTexture::~RenderTexture() {
    // Closes an open pass while the texture still exists, so the renderer is not left bound to it.
    if (drawing_) end();
    if (sprite_) sprite_->release();
}

void RenderTexture::begin() {
    if (drawing_) return;
    drawing_ = true;
    Renderer::getInstance()->beginTarget(texture_.get(), Color4B(0, 0, 0, 0), false);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    if (drawing_) return;
    drawing_ = true;
    Renderer::getInstance()->beginTarget(texture_.get(), Color4B(byte(r), byte(g), byte(b), byte(a)), true);
}

void RenderTexture::end() {
    if (!drawing_) return;
    drawing_ = false;
    Renderer::getInstance()->endTarget();
}

void RenderTexture::clear(float r, float g, float b, float a) {
    const bool wasDrawing = drawing_;
    // An open pass must end first, as beginWithClear returns at once while drawing. It is then
    // reopened without clearing, so the caller can go on drawing.
    if (wasDrawing) end();
    beginWithClear(r, g, b, a);
    end();
    if (wasDrawing) begin();
}

bool RenderTexture::newImage(Image& out) {
    return Renderer::getInstance()->readTarget(texture_.get(), out);
}

bool RenderTexture::saveToFile(const std::string& fullPath) {
    Image image;
    return newImage(image) && image.savePng(fullPath);
}

bool RenderTexture::saveToNewFile(const std::string& fullPath) {
    Image image;
    if (!newImage(image)) {
        STAGE_LOG_WARN("cannot read back the render texture for %s", fullPath.c_str());
        return false;
    }
    return image.savePngAsNewFile(fullPath);
}

void RenderTexture::visit(Renderer* renderer, const AffineTransform& parentTransform) {
    if (!visible_) return;
    Node::visit(renderer, parentTransform);
    const AffineTransform world = parentTransform.concat(getNodeToParentTransform());
    // The sprite is outside the child list, so it is visited explicitly with this node's world
    // transform, after the children and therefore over them.
    sprite_->visit(renderer, world);
}

} // namespace stage
