#pragma once

#include "Custom/PaintCoverage.h"
#include "GUI/Game/Monster/MonsterBase.h"

#include <optional>
#include <string>

class GraphicsBoard;
class OverlayGraphicsBoard;
namespace stage {
class Image;
class Sprite;
} // namespace stage

// A painted problem: what shows is a paint board over the (invisible) picture, and the tools ask
// how much of the picture is painted. Dust (type 5) starts covered and is wiped off.
class MonsterShader : public MonsterBase {
  public:
    explicit MonsterShader(Monster* record);

    bool init() override;
    bool DrawBoard(const stage::Vec2& point) override;
    void SetBrushOrEraser(bool brush) override;
    void ChangeGraphicsBoard(int variant, bool flag) override;
    void initMonsterStatus() override;
    bool getCurrMonsterGraphicsNotZeroPixel() override;
    bool getCurrMonsterClearNotZeroPixel() override;
    bool getCurrMonsterClearPixel() override;
    bool getCurrMonsterPixel() override;
    bool hasGraphicsBoard() const override { return board_ || overlay_; }

    // (Re)makes the board from the reference picture and the record's brush and mode.
    void InitGraphics();
    void InitGraphics(const std::string& picture, const std::string& brushImage, int mode);
    // A new colour layer for the picture, unless it is the current one already.
    void ChangeGraphicsBoard(const char* picture, bool flag);
    // Pixel (x, y), top row first, as 0xRRGGBBAA; 0 outside the image.
    static unsigned getColorWithImage(const stage::Image& image, int x, int y);

    GraphicsBoard* getGraphicsBoard() const { return board_; }
    OverlayGraphicsBoard* getOverlayGraphicsBoard() const { return overlay_; }
    // Share of the reference picture's opaque pixels that are painted; none without any.
    std::optional<float> coverage();

    const char* typeName() const override { return "MonsterShader"; }

  private:
    bool check(paint::CoverageCheck which);
    stage::Sprite* makeBrush(float scale) const;
    void useEraser();

    GraphicsBoard* board_ = nullptr;          // child; null for a layered board
    OverlayGraphicsBoard* overlay_ = nullptr; // child; only for mode 5
};
