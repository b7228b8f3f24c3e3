/*
 * Gathers the small pictures used in a node tree onto one shared texture. packPictures collects
 * the sprites, lists each distinct picture once as a Cell, lays the cells out in shelves, copies
 * their pixels and finally gives the sprites new frames. cellOf links a sprite to its cell by
 * index, with -1 for a sprite that isn't packed. Sprites are changed only in the last loop, so
 * every earlier return leaves the tree as it was.
 */
#include "stage/ui/SpritePacking.h"

#include "stage/base/RefPtr.h"
#include "stage/core/Sprite.h"
#include "stage/render/Image.h"
#include "stage/render/SpriteFrame.h"
#include "stage/render/Texture.h"
#include "stage/ui/ImageView.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <vector>

namespace stage::ui {

namespace {

// Limit for a shelf; the page may turn out narrower, and its height grows with the shelves.
constexpr int PAGE_WIDTH = 1024;

// One picture in the packed texture: its rectangle in its own texture and the top left of its
// cell (one texel of border on every side) in the packed one.
struct Cell {
    Texture* texture = nullptr;
    int x = 0, y = 0, w = 0, h = 0;
    int pageX = 0, pageY = 0;
    // Stays false when the pixels couldn't be read; the sprites of that cell then keep their own
    // texture.
    bool copied = false;
};

void collect(Node* node, std::vector<Sprite*>& out) {
    if (auto* sprite = dynamic_cast<Sprite*>(node)) out.push_back(sprite);
    // An image view's picture is reached through its renderer; a view without one adds nothing
    // itself, but its children are still visited.
    if (auto* view = dynamic_cast<ImageView*>(node))
        if (view->getRenderer()) out.push_back(view->getRenderer());
    for (Node* child : node->getChildren())
        collect(child, out);
}

// Cells hold integers, so a rectangle with fractions would lose them in the casts.
bool whole(float f) {
    return f == std::floor(f);
}

// The picture's rectangle when it can be packed.
bool packable(const SpriteFrame* frame, Cell& cell) {
    Texture* texture = frame ? frame->getTexture() : nullptr;
    if (!texture || texture->isTarget() || texture->path().empty() || texture->isOpaque() ||
        !texture->isLinearFilter() || frame->isRotated())
        return false;
    const Rect& r = frame->getRect();
    if (!whole(r.origin.x) || !whole(r.origin.y) || !whole(r.size.width) || !whole(r.size.height))
        return false;
    // The cell is filled before the last test, so its values count only when true is returned.
    cell.texture = texture;
    cell.x = static_cast<int>(r.origin.x);
    cell.y = static_cast<int>(r.origin.y);
    cell.w = static_cast<int>(r.size.width);
    cell.h = static_cast<int>(r.size.height);
    return cell.w > 0 && cell.h > 0 && cell.w <= PACKED_SIDE && cell.h <= PACKED_SIDE && cell.x >= 0 &&
           cell.y >= 0 && cell.x + cell.w <= texture->width() && cell.y + cell.h <= texture->height();
}

// Copies the picture with one texel around it; outside its texture the edge repeats, as the
// texture's own clamping did.
bool copyCell(Cell& cell, Image& page) {
    const Image* src = cell.texture->pixels();
    // The rectangle is in the texture's pixels and would point at the wrong ones in an image of
    // another size.
    if (!src || src->width() != cell.texture->width() || src->height() != cell.texture->height())
        return false;
    const int tw = src->width(), th = src->height();
    // Runs from -1 to h inclusive, so a 10 x 10 picture fills 12 x 12 texels. For a picture at the
    // top of its texture, dy = -1 gives row -1, clamped to 0, which repeats the top row. A picture
    // inside a larger texture gets its real neighbours as border.
    for (int dy = -1; dy <= cell.h; ++dy) {
        const int sy = std::clamp(cell.y + dy, 0, th - 1);
        uint8_t* row = page.data() + (static_cast<size_t>(cell.pageY + 1 + dy) * page.width()) * 4;
        const uint8_t* srcRow = src->data() + static_cast<size_t>(sy) * tw * 4;
        for (int dx = -1; dx <= cell.w; ++dx) {
            const int sx = std::clamp(cell.x + dx, 0, tw - 1);
            std::memcpy(row + static_cast<size_t>(cell.pageX + 1 + dx) * 4,
                        srcRow + static_cast<size_t>(sx) * 4, 4);
        }
    }
    return true;
}

} // namespace

int packPictures(Node* root) {
    if (!root) return 0;
    std::vector<Sprite*> sprites;
    collect(root, sprites);
    std::vector<Cell> cells;
    std::vector<int> cellOf(sprites.size(), -1);
    for (size_t i = 0; i < sprites.size(); ++i) {
        Cell cell;
        if (!packable(sprites[i]->getSpriteFrame(), cell)) continue;
        const auto same = std::find_if(cells.begin(), cells.end(), [&cell](const Cell& c) {
            return c.texture == cell.texture && c.x == cell.x && c.y == cell.y && c.w == cell.w &&
                   c.h == cell.h;
        });
        // When nothing matches, this is cells.size(), the index the new cell is about to get. It
        // must be taken before push_back, which may invalidate the iterator.
        cellOf[i] = static_cast<int>(same - cells.begin());
        if (same == cells.end()) cells.push_back(cell);
    }
    if (cells.size() < 2) return 0;

    // Shelves, tallest pictures first.
    std::vector<size_t> order(cells.size());
    // Indices are sorted rather than the cells, so the positions stored in cellOf stay valid.
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&cells](size_t a, size_t b) { return cells[a].h > cells[b].h; });
    int x = 0, y = 0, shelf = 0, width = 0;
    for (size_t k : order) {
        Cell& c = cells[k];
        // Pictures 256 wide take 258 with their border: three reach 774, and a fourth would end at
        // 1032, so it opens a new shelf below.
        if (x > 0 && x + c.w + 2 > PAGE_WIDTH) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        c.pageX = x;
        c.pageY = y;
        x += c.w + 2;
        width = std::max(width, x);
        // The first picture on a shelf is its tallest because of the sorting, and sets the step
        // down to the next.
        shelf = std::max(shelf, c.h + 2);
    }
    Image page(width, y + shelf);
    if (page.empty()) return 0;
    int copied = 0;
    for (Cell& c : cells) {
        c.copied = copyCell(c, page);
        copied += c.copied ? 1 : 0;
    }
    if (copied < 2) return 0;
    // Pixels kept: pixel tests of a packed sprite read them as they read its own texture's.
    RefPtr<Texture> packed = Texture::createWithImage(page, true);
    if (!packed) return 0;
    int count = 0;
    for (size_t i = 0; i < sprites.size(); ++i) {
        if (cellOf[i] < 0 || !cells[static_cast<size_t>(cellOf[i])].copied) continue;
        const Cell& c = cells[static_cast<size_t>(cellOf[i])];
        const SpriteFrame* old = sprites[i]->getSpriteFrame();
        // The rectangle starts one texel inside the cell, past the border: a cell at (258, 0)
        // gives (259, 1). Offset and original size are carried over, so a trimmed picture keeps
        // its place in the sprite.
        SpriteFrame* frame =
            SpriteFrame::create(packed.get(),
                                Rect(static_cast<float>(c.pageX + 1), static_cast<float>(c.pageY + 1),
                                     static_cast<float>(c.w), static_cast<float>(c.h)),
                                false, old->getOffset(), old->getOriginalSize());
        if (!frame) continue;
        sprites[i]->setSpriteFrame(frame);
        ++count;
    }
    // Counts sprites, not pictures: three sprites sharing two pictures give 3.
    return count;
}

} // namespace stage::ui
