#pragma once

#include "Custom/PaintCoverage.h"
#include "Custom/PaintKernels.h"
#include "Custom/PaintLayer.h"
#include "stage/base/RefPtr.h"
#include "stage/core/Node.h"
#include "stage/render/Image.h"

#include <string>
#include <vector>

namespace stage {
class Sprite;
class Texture;
} // namespace stage

// A picture whose visible part is controlled by a paint layer the brush stamps into. Picture,
// paint layer and the composed pixels the player sees share one board-local pixel space, top row
// first; the board's content size is the picture's size, its anchor starts at the centre (as the
// picture it stands in for), and points given to it are in its parent's space.
class GraphicsBoard : public stage::Node {
  public:
    // Null when either image is missing or the mode names no board program. The last flag has no
    // effect.
    static GraphicsBoard* Create(const std::string& picture, const std::string& brush,
                                 EGraphicsBoardMode mode, const stage::Color4B& colour, bool unused = false);

    // Picks the mode's compositing kernel; an unknown mode keeps the current one.
    void SetShader(const EGraphicsBoardMode& mode);
    // A given sprite replaces the brush. Stamps paint in the colour's red, green and blue with
    // the colour's alpha as opacity.
    void SetBrush(stage::Sprite* brush, const stage::Color4B& colour);
    // Stamps remove paint in proportion to the brush's alpha; `fill` first makes the layer
    // opaque black.
    void SetEraser(stage::Sprite* brush, bool fill);
    void BrushMove(const stage::Vec2& from, const stage::Vec2& to);
    void BrushClick(const stage::Vec2& point);
    void ClearRenderTexture();         // transparent
    void ClearHuiChengRenderTexture(); // opaque white: the dust is back

    const paint::PaintLayer& render_texture() const { return layer_; }
    // The sprite that shows the board (the composed pixels, at the picture's size).
    stage::Sprite* native_sprite() const { return sprite_; }
    EGraphicsBoardMode getMode() const { return mode_; }
    bool isErasing() const { return erasing_; }
    stage::Sprite* getBrush() const { return brush_.get(); }
    const stage::Image& getPicture() const { return picture_; }
    // The file the picture was made from, as given to Create.
    const std::string& getPicturePath() const { return picturePath_; }
    // The brush as it stamps: its texels tinted and premultiplied, at its scale.
    const paint::BrushStamp& brushStamp() const { return stamp_; }
    // The coverage of the whole picture by the paint layer, kept up to date by every change of
    // the layer: what paint::countCoverage(render_texture(), getPicture(), width, height) counts.
    paint::CoverageCount coverage() const { return {opaque_, painted_}; }

    // What the player sees, brought up to date: picture and paint composed by the mode.
    const stage::Image& composedPixels();
    // A point of the parent's space in layer pixels (x right, y down from the top row).
    stage::Vec2 toLayerPixels(const stage::Vec2& parentPoint) const;
    // How many stamps the last stroke or click made.
    int lastStampCount() const { return lastStamps_; }

    void visit(stage::Renderer* renderer, const stage::AffineTransform& parentTransform) override;
    const char* typeName() const override { return "GraphicsBoard"; }

  private:
    GraphicsBoard() = default;
    bool initWithFiles(const std::string& picture, const std::string& brush, EGraphicsBoardMode mode,
                       const stage::Color4B& colour);
    void useBrush(stage::Sprite* brush);
    void rebuildStamp();
    void stamp(const std::vector<stage::Vec2>& parentPoints);
    void fill(paint::Rgba premultiplied);
    void touch(const paint::PixelBox& box);
    static void unite(paint::PixelBox& into, const paint::PixelBox& box);
    void refresh();

    std::string picturePath_;
    stage::Image picture_;
    stage::Image composed_;
    paint::PaintLayer layer_;
    paint::BrushStamp stamp_;
    stage::RefPtr<stage::Sprite> brush_;
    stage::RefPtr<stage::Texture> texture_;
    stage::Sprite* sprite_ = nullptr; // child
    stage::Color4B colour_;
    bool erasing_ = false;
    EGraphicsBoardMode mode_ = EGraphicsBoardMode::None;
    paint::ComposeKernel kernel_ = nullptr;
    paint::ComposeRow composeRow_ = nullptr;
    paint::PixelBox dirty_;     // layer pixels changed since the last compose
    paint::PixelBox uploadBox_; // composed pixels changed since the last upload
    int lastStamps_ = 0;
    int opaque_ = 0;  // picture pixels with alpha not 0
    int painted_ = 0; // of those, the ones the layer has paint over
};
