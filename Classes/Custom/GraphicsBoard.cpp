/*
 * Combines a fixed picture with a paint layer of the same size and shows the result through one
 * child sprite. Strokes and fills change the layer and widen dirty_; nothing is composed until
 * visit() or composedPixels() calls refresh(), which runs the mode's row function over that box
 * and hands it on to uploadBox_. visit() then sends that part to the texture. The brush sprite is
 * turned into stamp_ whenever the brush or tool is set, so strokes read stamp_ and not the sprite.
 * painted_ follows every layer change, which spares coverage() a recount.
 */
#include "Custom/GraphicsBoard.h"

#include "Custom/SpriteTexels.h"
#include "stage/core/Log.h"
#include "stage/core/Sprite.h"
#include "stage/render/Texture.h"
#include "stage/render/TextureCache.h"

#include <algorithm>
#include <cmath>

using stage::Vec2;

GraphicsBoard* GraphicsBoard::Create(const std::string& picture, const std::string& brush,
                                     EGraphicsBoardMode mode, const stage::Color4B& colour, bool) {
    auto* board = new GraphicsBoard();
    if (!board->initWithFiles(picture, brush, mode, colour)) {
        delete board;
        return nullptr;
    }
    // Reached only after a successful init; a failed board is deleted directly above and must not
    // be registered for autorelease as well.
    board->autorelease();
    return board;
}

bool GraphicsBoard::initWithFiles(const std::string& picture, const std::string& brush,
                                  EGraphicsBoardMode mode, const stage::Color4B& colour) {
    if (!Node::init()) return false;
    // SetShader ignores an unknown mode, so without this check the board would keep a null
    // composeRow_ and refresh() would compose nothing.
    if (!paint::findBoardProgram(mode)) {
        STAGE_LOG_WARN("paint board %s: no board program for mode %d", picture.c_str(),
                       static_cast<int>(mode));
        return false;
    }
    stage::Texture* source = stage::TextureCache::getInstance()->addImage(picture, true);
    const stage::Image* pixels = source ? source->pixels() : nullptr;
    if (!pixels || pixels->empty()) {
        if (source) STAGE_LOG_WARN("paint board picture without pixels: %s", picture.c_str());
        return false;
    }
    stage::Sprite* brushSprite = stage::Sprite::create(brush);
    if (!brushSprite) return false;

    picturePath_ = picture;
    picture_ = *pixels;
    // With an empty layer the count yields just the picture's opaque pixels. fill() and coverage()
    // reuse this total, so it has to match picture_.
    opaque_ = paint::countCoverage(paint::PaintLayer(), picture_, picture_.width(), picture_.height()).opaque;
    composed_ = stage::Image(picture_.width(), picture_.height());
    layer_ = paint::PaintLayer(picture_.width(), picture_.height());
    texture_ = stage::Texture::createWithImage(composed_, true);
    if (!texture_) return false;
    sprite_ = stage::Sprite::createWithTexture(texture_.get());
    if (!sprite_) return false;
    sprite_->setAnchorPoint(Vec2(0, 0));
    sprite_->setPosition(Vec2(0, 0));
    addChild(sprite_);
    setContentSize(stage::Size(static_cast<float>(picture_.width()), static_cast<float>(picture_.height())));
    setAnchorPoint(Vec2(0.5f, 0.5f));

    brushSprite->setAnchorPoint(Vec2(0.5f, 0.5f));
    brushSprite->setPosition(Vec2(0, 0));
    SetBrush(brushSprite, colour);
    SetShader(mode);
    touch({0, 0, layer_.width, layer_.height});
    return true;
}

// The paint survives a change of mode; the whole board is marked because every pixel may now
// combine differently.
void GraphicsBoard::SetShader(const EGraphicsBoardMode& mode) {
    const paint::BoardProgram* program = paint::findBoardProgram(mode);
    if (!program) {
        STAGE_LOG_WARN("paint board: no board program for mode %d", static_cast<int>(mode));
        return;
    }
    mode_ = mode;
    kernel_ = paint::findBoardKernel(program->name);
    composeRow_ = program->row;
    touch({0, 0, layer_.width, layer_.height});
}

// Null keeps the present brush, so a caller can change the colour or switch to erasing without
// supplying a sprite.
void GraphicsBoard::useBrush(stage::Sprite* brush) {
    if (brush) brush_ = brush;
}

void GraphicsBoard::SetBrush(stage::Sprite* brush, const stage::Color4B& colour) {
    useBrush(brush);
    colour_ = colour;
    erasing_ = false;
    if (brush_) {
        // The colour goes onto the sprite because rebuildStamp() reads it back from there; it has
        // to be set before that call.
        brush_->setColor(stage::Color3B(colour.r, colour.g, colour.b));
        brush_->setOpacity(colour.a);
    }
    rebuildStamp();
}

void GraphicsBoard::SetEraser(stage::Sprite* brush, bool fillFirst) {
    useBrush(brush);
    erasing_ = true;
    // Alpha 255 everywhere makes every opaque picture pixel count as painted, so erasing starts
    // from full coverage.
    if (fillFirst) fill({0, 0, 0, 255});
    rebuildStamp();
}

// The brush's picture at its content size, top row first, times its colour and opacity,
// premultiplied. An eraser only uses the alpha.
void GraphicsBoard::rebuildStamp() {
    // Reset first, so that each early return below leaves a default stamp and not the previous
    // brush's.
    stamp_ = paint::BrushStamp();
    if (!brush_) return;
    const paint::SpriteTexels texels(brush_.get());
    if (!texels.valid()) {
        STAGE_LOG_WARN("paint board brush without pixels");
        return;
    }
    const stage::Size size = brush_->getContentSize();
    const int w = static_cast<int>(std::lround(size.width)), h = static_cast<int>(std::lround(size.height));
    if (w <= 0 || h <= 0) return;
    const stage::Color3B c = brush_->getColor();
    const unsigned opacity = brush_->getOpacity();
    std::vector<paint::Rgba> tinted(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Samples at texel centres and flips y, since the rows here run downwards: with h = 4,
            // row 0 reads y = 3.5 and row 3 reads y = 0.5.
            const paint::Rgba t =
                texels.texelAt(Vec2(static_cast<float>(x) + 0.5f, static_cast<float>(h - y) - 0.5f));
            // Still straight alpha here; makeBrushStamp multiplies the colours by alpha. Opacity
            // scales alpha alone: texel alpha 255 at opacity 128 gives 128.
            tinted[static_cast<size_t>(y) * w + x] = {paint::mul255(t.r, c.r), paint::mul255(t.g, c.g),
                                                      paint::mul255(t.b, c.b), paint::mul255(t.a, opacity)};
        }
    }
    stamp_ = paint::makeBrushStamp(w, h, tinted, brush_->getScaleX(), brush_->getScaleY());
}

// Undoes the board's own transform, then flips y: on a layer 100 high, local y = 100 becomes row 0
// and local y = 30 becomes 70.
Vec2 GraphicsBoard::toLayerPixels(const Vec2& parentPoint) const {
    const Vec2 local = getNodeToParentTransform().inverse().apply(parentPoint);
    return {local.x, static_cast<float>(layer_.height) - local.y};
}

void GraphicsBoard::stamp(const std::vector<Vec2>& parentPoints) {
    // The same mapping as toLayerPixels, with the inverse computed once for the whole stroke.
    const stage::AffineTransform toLocal = getNodeToParentTransform().inverse();
    const float height = static_cast<float>(layer_.height);
    std::vector<Vec2> centres;
    centres.reserve(parentPoints.size());
    for (const Vec2& p : parentPoints) {
        const Vec2 local = toLocal.apply(p);
        centres.push_back({local.x, height - local.y});
    }
    const paint::StampBlend blend = erasing_ ? paint::StampBlend::Erase : paint::StampBlend::Paint;
    // stampStroke adds the change in painted pixels to painted_ and returns the box it touched, so
    // neither coverage nor composing has to go over the whole layer.
    touch(paint::stampStroke(layer_, stamp_, centres, blend, picture_.data(), &painted_));
    // Counts the centres asked for, including those that fall outside the layer and change
    // nothing.
    lastStamps_ = static_cast<int>(centres.size());
}

// Stamps are spaced by length in the parent's space, with the end point left out: from (0, 0) to
// (3.7, 0) gives three, at x = 0, 1.23 and 2.47. A move shorter than 1 makes none.
void GraphicsBoard::BrushMove(const Vec2& from, const Vec2& to) {
    stamp(paint::strokeStamps(from, to));
}

void GraphicsBoard::BrushClick(const Vec2& point) {
    stamp({point});
}

void GraphicsBoard::fill(paint::Rgba premultiplied) {
    paint::fillLayer(layer_, premultiplied);
    // One alpha covers the whole layer, so the opaque picture pixels are either all painted or all
    // bare, and no recount is needed.
    painted_ = premultiplied.a != 0 ? opaque_ : 0;
    touch({0, 0, layer_.width, layer_.height});
}

void GraphicsBoard::ClearRenderTexture() {
    fill({0, 0, 0, 0});
}

void GraphicsBoard::ClearHuiChengRenderTexture() {
    fill({255, 255, 255, 255});
}

// Grows a box to the smallest one holding both, gap included: columns [2, 5) and [8, 10) give [2,
// 10). Empty boxes are handled first because their coordinates must not enter the minimum and
// maximum.
void GraphicsBoard::unite(paint::PixelBox& into, const paint::PixelBox& box) {
    if (box.empty()) return;
    if (into.empty()) {
        into = box;
        return;
    }
    into.x0 = std::min(into.x0, box.x0);
    into.y0 = std::min(into.y0, box.y0);
    into.x1 = std::max(into.x1, box.x1);
    into.y1 = std::max(into.y1, box.y1);
}

void GraphicsBoard::touch(const paint::PixelBox& box) {
    unite(dirty_, box);
}

void GraphicsBoard::refresh() {
    if (dirty_.empty() || !composeRow_) return;
    const size_t w = static_cast<size_t>(picture_.width());
    const uint8_t* source = picture_.data();
    uint8_t* out = composed_.data();
    for (int y = dirty_.y0; y < dirty_.y1; ++y) {
        // One byte offset serves all three buffers because they have the same size: width 100, y =
        // 2, x0 = 5 gives 205 * 4 = 820.
        const size_t i = (static_cast<size_t>(y) * w + static_cast<size_t>(dirty_.x0)) * 4;
        composeRow_(source + i, layer_.rgba.data() + i, out + i, dirty_.x1 - dirty_.x0);
    }
    // Merged, not assigned: composedPixels() can refresh several times before the next upload, and
    // the earlier boxes are still owed to the texture.
    unite(uploadBox_, dirty_);
    dirty_ = {};
}

const stage::Image& GraphicsBoard::composedPixels() {
    refresh();
    return composed_;
}

void GraphicsBoard::visit(stage::Renderer* renderer, const stage::AffineTransform& parentTransform) {
    // Composed and uploaded at most once a frame, however many stamps came in between.
    refresh();
    if (!uploadBox_.empty() && texture_) {
        // Only what changed since the last upload goes to the texture.
        texture_->updatePixels(composed_, uploadBox_.x0, uploadBox_.y0, uploadBox_.x1 - uploadBox_.x0,
                               uploadBox_.y1 - uploadBox_.y0);
        uploadBox_ = {};
    }
    // Children come after the upload, so the sprite shows this frame's strokes.
    Node::visit(renderer, parentTransform);
}
