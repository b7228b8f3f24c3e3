/*
 * Lets a finger paint or wipe a picture and measures how much of it is covered. init() hides the
 * picture but keeps it for its geometry, and InitGraphics() lays a board over it: a single one, or
 * a layered one for the overlay mode, never both. DrawBoard() turns finger moves into strokes from
 * the last pen point, and brush_ says whether they paint or erase. The getCurrMonster checks
 * compare the board with reference_, so that path has to follow the picture being painted.
 */
#include "GUI/Game/Monster/MonsterShader.h"

#include "Custom/GraphicsBoard.h"
#include "Custom/OverlayGraphicsBoard.h"
#include "Entity/EntityMgr.h"
#include "Entity/ItemSubMenu.h"
#include "Entity/Monster.h"
#include "Entity/Player.h"
#include "stage/core/Log.h"
#include "stage/core/Sprite.h"
#include "stage/render/Image.h"
#include "stage/render/Texture.h"
#include "stage/render/TextureCache.h"
#include "stage/ui/ImageView.h"

using stage::Vec2;

namespace {
const stage::Color4B OPAQUE_WHITE(255, 255, 255, 255);
// A stroke needs the finger this far (design units) from where the last one ended.
constexpr float MIN_STROKE = 5.0f;
constexpr float ERASER_SCALE = 2.4f;
constexpr int LAYERED_MODE = static_cast<int>(EGraphicsBoardMode::Overlay);
} // namespace

MonsterShader::MonsterShader(Monster* record) : MonsterBase(record) {
    penDown_ = true;
    // Dust starts in erasing mode, the other types in painting mode. A null record is let through
    // here because init() refuses it.
    brush_ = !record || record->Type != EMonster_Huichen;
}

bool MonsterShader::init() {
    if (!MonsterBase::init()) return false;
    // Set before InitGraphics(), which makes the board from this path.
    reference_ = record_->DefaultPic;
    // The picture stays as the frame of reference; what shows is the board.
    if (picture_) picture_->setOpacity(0);
    InitGraphics();
    return true;
}

void MonsterShader::InitGraphics() {
    InitGraphics(reference_, record_->BrushImg, record_->GraphicsBoardMode);
}

void MonsterShader::InitGraphics(const std::string& picture, const std::string& brushImage, int mode) {
    if (!picture_) {
        stage::assertionFailed("Classes/GUI/Game/Monster/MonsterWidget", __func__, __LINE__, "picture");
        return;
    }
    // Making the board again throws away what was painted. The pointers are cleared because they
    // do not own the boards, which may be gone once they leave the parent.
    if (board_) board_->removeFromParent();
    if (overlay_) overlay_->removeFromParent();
    board_ = nullptr;
    overlay_ = nullptr;

    stage::Node* made = nullptr;
    if (mode == LAYERED_MODE) {
        overlay_ = OverlayGraphicsBoard::Create(picture, brushImage, OPAQUE_WHITE);
        // The anchor has to match too: with another one, the same position and rotation would put
        // the board beside the picture.
        if (overlay_) overlay_->setAnchorPoint(picture_->getAnchorPoint());
        made = overlay_;
    } else {
        board_ =
            GraphicsBoard::Create(picture, brushImage, static_cast<EGraphicsBoardMode>(mode), OPAQUE_WHITE);
        if (board_) board_->setAnchorPoint(picture_->getAnchorPoint());
        made = board_;
    }
    if (!made) return;
    addChild(made, picture_->getLocalZOrder());
    made->setPosition(picture_->getPosition());
    made->setScale(picture_->getScaleX(), picture_->getScaleY());
    // The board stands where the picture stands, so that painting lands under the finger.
    made->setRotation(picture_->getRotation());

    // Dust starts on the face and the tool wipes it: the board begins covered and erasing, as
    // its brush flag says.
    if (board_ && record_->Type == EMonster_Huichen) {
        board_->ClearHuiChengRenderTexture();
        // Called directly because SetBrushOrEraser(false) would return early: brush_ is already
        // false.
        if (!brush_) useEraser();
    }
}

stage::Sprite* MonsterShader::makeBrush(float scale) const {
    stage::Sprite* sprite = stage::Sprite::create(record_->BrushImg);
    // The sprite can fail to load; both callers then leave the board with the brush or eraser it
    // had.
    if (!sprite) return nullptr;
    sprite->setAnchorPoint(Vec2(0.5f, 0.5f));
    sprite->setScale(scale);
    return sprite;
}

void MonsterShader::useEraser() {
    if (record_->BrushImg == "NA") return;
    stage::Sprite* eraser = makeBrush(ERASER_SCALE);
    if (!eraser) return;
    if (board_) board_->SetEraser(eraser, false);
    if (overlay_) overlay_->SetEraser(eraser, false);
}

void MonsterShader::SetBrushOrEraser(bool brush) {
    // Asking for the current mode again costs nothing: no new sprite is loaded.
    if (brush == brush_) return;
    if (record_->BrushImg == "NA") return;
    if (brush) {
        stage::Sprite* sprite = makeBrush(1.0f);
        if (!sprite) return;
        if (board_) board_->SetBrush(sprite, OPAQUE_WHITE);
        if (overlay_) overlay_->SetBrush(sprite, OPAQUE_WHITE);
    } else {
        useEraser();
    }
    brush_ = brush;
}

bool MonsterShader::DrawBoard(const Vec2& point) {
    if (record_->GraphicsBoardMode == -1 || !penDown_) return false;
    // lastPen_ stays put on a short move, so slow moves add up: from 0, a move to 3 paints
    // nothing, and a move to 6 then paints from 0 to 6.
    if (point.distance(lastPen_) < MIN_STROKE) return false;
    bool painted = false;
    if (picture_ && (board_ || overlay_)) {
        const stage::Rect area(picture_->getPosition(), picture_->getContentSize());
        if (area.containsPoint(picture_->convertToNodeSpace(point))) {
            // The boards take points in their parent's space, the problem's.
            const Vec2 from = convertToNodeSpace(lastPen_), to = convertToNodeSpace(point);
            // A single board uses BrushMove() for wiping as well; the sprite given by SetBrush()
            // or SetEraser() makes the difference. A layered board has a separate call for each.
            if (board_)
                board_->BrushMove(from, to);
            else if (brush_)
                overlay_->BrushMove(from, to);
            else
                overlay_->EraserMove(from, to);
            painted = true;
        }
    }
    // Moves along outside the picture as well, so a finger coming back in starts its stroke nearby
    // and not where it left.
    lastPen_ = point;
    return painted;
}

void MonsterShader::ChangeGraphicsBoard(int variant, bool) {
    if (!overlay_) return;
    Player* player = EntityMgr::getInstance()->getPlayer();
    const ItemSubMenu* entry =
        player && player->itemSubMenuList ? player->itemSubMenuList->getItemSubMenuByID(variant) : nullptr;
    if (!entry) {
        stage::assertionFailed("Classes/GUI/Game/Monster/MonsterShader", __func__, __LINE__, "entry");
        return;
    }
    // A new colour is there to be painted, so strokes go to BrushMove() again even if the eraser
    // was in use.
    brush_ = true;
    // Changed together with the layer, so that coverage() measures against the new picture.
    reference_ = entry->Image;
    ChangeGraphicsBoard(reference_.c_str(), false);
}

void MonsterShader::ChangeGraphicsBoard(const char* picture, bool) {
    if (!overlay_ || !picture) return;
    // Picking the colour already in use keeps its layer and the paint on it.
    if (overlay_->IsCurrentNative(picture)) return;
    if (record_->BrushImg.empty()) return;
    overlay_->ChangeGraphicsBoard(picture, record_->BrushImg, OPAQUE_WHITE);
}

void MonsterShader::initMonsterStatus() {
    if (board_) {
        // Back to the starting state: dust is covered again, other boards are cleared.
        if (record_->Type == EMonster_Huichen)
            board_->ClearHuiChengRenderTexture();
        else
            board_->ClearRenderTexture();
    }
    STAGE_LOG_DEBUG("EMonster_Huichen %d", record_->Type);
}

unsigned MonsterShader::getColorWithImage(const stage::Image& image, int x, int y) {
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return 0;
    // Four bytes a pixel, row by row: in an image 10 wide, pixel (3, 2) starts at byte (2 * 10 +
    // 3) * 4 = 92. The cast makes the sum in size_t, so a large image does not overflow int.
    const uint8_t* p = image.data() + (static_cast<size_t>(y) * image.width() + x) * 4;
    return (unsigned{p[0]} << 24) | (unsigned{p[1]} << 16) | (unsigned{p[2]} << 8) | p[3];
}

std::optional<float> MonsterShader::coverage() {
    // For a layered board only the latest layer is measured, not the ones before it.
    GraphicsBoard* board = board_ ? board_ : (overlay_ ? overlay_->getLatestGraphicsBoard() : nullptr);
    if (!board || !picture_) return std::nullopt;
    stage::Texture* texture = stage::TextureCache::getInstance()->addImage(reference_, true);
    const stage::Image* reference = texture ? texture->pixels() : nullptr;
    // No value means that nothing could be measured, which is different from a share of 0.
    if (!reference) return std::nullopt;
    const stage::Size size = picture_->getContentSize();
    const int w = static_cast<int>(size.width), h = static_cast<int>(size.height);
    // The board keeps the count for its own picture; measured against another picture, or over
    // part of it only, the pixels are counted afresh.
    const stage::Image& own = board->getPicture();
    // With a board picture of 100 by 80, a picture size of 100 by 80 can use the kept count. At 90
    // by 80 only part would be measured, so the pixels are counted again, which costs a pass over
    // them on each call.
    if (board->getPicturePath() == reference_ && w >= own.width() && h >= own.height() &&
        reference->width() == own.width() && reference->height() == own.height())
        return paint::coverageRatio(board->coverage());
    return paint::coverageRatio(paint::countCoverage(board->render_texture(), *reference, w, h));
}

bool MonsterShader::check(paint::CoverageCheck which) {
    const std::optional<float> r = coverage();
    // The log shows a missing value as 0, but the check below gets it as missing and can tell the
    // two apart.
    STAGE_LOG_DEBUG("rate = %f", r ? static_cast<double>(*r) : 0.0);
    return paint::passesCoverageCheck(which, r);
}

bool MonsterShader::getCurrMonsterGraphicsNotZeroPixel() {
    return check(paint::CoverageCheck::PaintedAlmostAll);
}
bool MonsterShader::getCurrMonsterClearNotZeroPixel() {
    return check(paint::CoverageCheck::WipedAlmostAll);
}
bool MonsterShader::getCurrMonsterClearPixel() {
    return check(paint::CoverageCheck::WipedHalf);
}
bool MonsterShader::getCurrMonsterPixel() {
    return check(paint::CoverageCheck::PaintingBegun);
}
