/*
 * Draws text from a texture divided into equal cells, which stand for consecutive characters from
 * a start character on. setProperty takes the texture and cell size, setString works out the
 * content size, and draw builds a quad for each character that has a cell and submits them in one
 * call. Characters without a cell are skipped both in measuring and in drawing, so the two agree.
 * The object owns one reference to texture_, released when it is replaced or the object is
 * destroyed.
 */
#include "stage/ui/TextAtlas.h"

#include "stage/render/Renderer.h"
#include "stage/render/Texture.h"
#include "stage/render/TextureCache.h"
#include "stage/ui/WidgetDraw.h"

#include <vector>

namespace stage::ui {

namespace {

// Cell index of a character, or -1 when the atlas has no cell for it.
int cellOf(char ch, char start, int cells) {
    // With start '0' and 10 cells, '7' gives 7, while ':' gives 10 and '.' gives -2, both without
    // a cell. The casts keep bytes above 127 from turning negative where char is signed.
    const int index = static_cast<unsigned char>(ch) - static_cast<unsigned char>(start);
    return index >= 0 && index < cells ? index : -1;
}

} // namespace

TextAtlas* TextAtlas::create() {
    TextAtlas* t = makeWidget<TextAtlas>();
    if (t) t->setAnchorPoint(Vec2(0.5f, 0.5f));
    return t;
}

TextAtlas* TextAtlas::create(const std::string& text, const std::string& atlasFile, int itemWidth,
                             int itemHeight, const std::string& startChar) {
    TextAtlas* t = create();
    if (t) t->setProperty(text, atlasFile, itemWidth, itemHeight, startChar);
    return t;
}

TextAtlas::~TextAtlas() {
    if (texture_) texture_->release();
}

void TextAtlas::setProperty(const std::string& text, const std::string& atlasFile, int itemWidth,
                            int itemHeight, const std::string& startChar) {
    atlasFile_ = atlasFile;
    // A negative size becomes 0, which makes cellCount return 0, so nothing is measured or drawn.
    itemWidth_ = itemWidth > 0 ? itemWidth : 0;
    itemHeight_ = itemHeight > 0 ? itemHeight : 0;
    startChar_ = startChar.empty() ? '0' : startChar[0];
    Texture* texture = atlasFile.empty() ? nullptr : TextureCache::getInstance()->addImage(atlasFile);
    // The new texture is retained before the old one is released, as both may be the same object
    // and the release could drop its last reference.
    if (texture) texture->retain();
    if (texture_) texture_->release();
    texture_ = texture;
    // Comes last because the content size depends on the texture, cell size and start character
    // set above.
    setString(text);
}

int TextAtlas::cellCount() const {
    if (!texture_ || itemWidth_ <= 0 || itemHeight_ <= 0) return 0;
    // Only whole cells count: a 105 x 20 texture with 10 x 20 cells has 10, and the last 5 columns
    // of pixels are unused.
    return (texture_->width() / itemWidth_) * (texture_->height() / itemHeight_);
}

void TextAtlas::setString(const std::string& text) {
    text_ = text;
    const int cells = cellCount();
    int shown = 0;
    for (char ch : text_)
        if (cellOf(ch, startChar_, cells) >= 0) ++shown;
    setContentSize(
        Size(static_cast<float>(shown * itemWidth_), shown ? static_cast<float>(itemHeight_) : 0.f));
}

void TextAtlas::draw(Renderer* renderer, const AffineTransform& transform) {
    const int cells = cellCount();
    // A count above zero also means there is a texture and that the divisors below aren't zero.
    if (!renderer || cells == 0) return;
    const uint8_t alpha = getDisplayedOpacity();
    if (alpha == 0) return;
    const Color4B color(widgetDrawColor(this), alpha);
    const int columns = texture_->width() / itemWidth_;
    const float tw = static_cast<float>(texture_->width()), th = static_cast<float>(texture_->height());
    const float w = static_cast<float>(itemWidth_), h = static_cast<float>(itemHeight_);
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    float x = 0;
    for (char ch : text_) {
        const int cell = cellOf(ch, startChar_, cells);
        if (cell < 0) continue;
        // With 10 columns, cell 13 lies in column 3 of row 1; in a texture 100 wide with cells 10
        // wide, u runs from 0.3 to 0.4.
        const float u0 = static_cast<float>(cell % columns) * w / tw, u1 = u0 + w / tw;
        const float v0 = static_cast<float>(cell / columns) * h / th, v1 = v0 + h / th;
        const Vec2 corners[4] = {{x, 0}, {x + w, 0}, {x + w, h}, {x, h}};
        // Rows count from the top of the texture while y grows upwards, so the lower corners take
        // the larger v.
        const Vec2 uv[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
        const int base = static_cast<int>(vertices.size());
        for (int i = 0; i < 4; ++i) {
            const Vec2 p = transform.apply(corners[i]);
            vertices.push_back({p.x, p.y, uv[i].x, uv[i].y, color});
        }
        // Two triangles share the diagonal from corner 0 to corner 2. base shifts them to this
        // character's vertices, 4 for the second one drawn.
        for (int i : {0, 1, 2, 0, 2, 3})
            indices.push_back(base + i);
        // Reached only for drawn characters, so a skipped one leaves no gap.
        x += w;
    }
    if (!indices.empty())
        renderer->drawTriangles(texture_, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                                static_cast<int>(indices.size()));
}

Widget* TextAtlas::createCloneInstance() const {
    return TextAtlas::create();
}

void TextAtlas::copySpecialProperties(const Widget* model) {
    Widget::copySpecialProperties(model);
    const auto* t = dynamic_cast<const TextAtlas*>(model);
    if (!t) return;
    // The copy shares the model's texture through a reference of its own, again retained before
    // the old one is released.
    if (t->texture_) t->texture_->retain();
    if (texture_) texture_->release();
    texture_ = t->texture_;
    atlasFile_ = t->atlasFile_;
    itemWidth_ = t->itemWidth_;
    itemHeight_ = t->itemHeight_;
    startChar_ = t->startChar_;
    // Recomputes the content size, so it needs the fields copied above.
    setString(t->text_);
}

} // namespace stage::ui
