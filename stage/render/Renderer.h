#pragma once

#include "stage/base/Color.h"
#include "stage/base/Geometry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Window;

namespace stage {

class Texture;
class Image;
struct RecordedDraw;

// One vertex in design units (origin bottom left, y up), texture coordinates 0..1 from the
// texture's top left, straight-alpha colour that multiplies the texel.
struct Vertex {
    float x, y;
    float u, v;
    Color4B color;
};

// Draws through SDL_Renderer. Consecutive draws with the same texture, blend function and clip
// are batched into one geometry call. Coordinates are design units; the renderer maps the design
// rectangle onto the window (letterboxed, never distorted) or onto the bound render target.
// The frame's batches wait until the frame ends (or something needs them drawn); then the parts
// that a later opaque picture hides and the empty margins of pictures are left out, which leaves
// every pixel as it would be, within a level of rounding.
class Renderer {
  public:
    static Renderer* getInstance();

    // Opens the window (or the offscreen driver when headless). frameSize is the window's size in
    // pixels; on a screen too small for it the window opens scaled down, while the frame size the
    // game sees stays as asked. The design size starts equal to the frame size.
    bool open(const std::string& title, int frameWidth, int frameHeight, bool headless);
    void close();
    bool isOpen() const;
    bool isHeadless() const;
    // Name of the SDL render driver in use ("opengl", "opengles2", "software"), "" when none.
    std::string driverName() const;

    void setDesignSize(float width, float height);
    Size getDesignSize() const;
    Size getFrameSize() const; // as asked at open
    // Window pixel (top-left origin) to design point, through the letterbox.
    Vec2 windowToDesign(int x, int y) const;

    void beginFrame(Color4B clear);
    // Presents in a window. Headless, the frame stays in the back buffer, so readFrame after
    // endFrame reads exactly what was drawn.
    void endFrame();

    // Indexed triangles; texture may be null (solid colour).
    void drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount, BlendFunc blend = BlendFunc::ALPHA_NON_PREMULTIPLIED);
    // Four corners drawn as the triangles 0-1-2 and 0-2-3: drawTriangles without its index checks.
    void drawQuad(Texture* texture, const Vertex (&corners)[4],
                  BlendFunc blend = BlendFunc::ALPHA_NON_PREMULTIPLIED);
    // Axis-aligned clipping in design units; nested clips intersect.
    void pushClip(const Rect& designRect);
    void popClip();
    // Hands everything drawn so far to SDL.
    void flush();
    // Before a texture's pixels change: draws of it that are still waiting are made first, so
    // they show the pixels they were drawn with.
    void textureChanging(Texture* texture);

    // Render targets (RenderTexture): draws between begin and end land in the target, whose
    // pixel (0,0) is the target's top left and whose design space is its own size, y up.
    // Targets nest.
    void beginTarget(Texture* target, Color4B clear, bool clearFirst);
    void endTarget();
    // The pixels of the current frame (after endFrame of the last frame) or of a target, top row
    // first, straight RGBA.
    bool readFrame(Image& out);
    bool readTarget(Texture* target, Image& out);

    SDL_Renderer* sdlRenderer() const;
    SDL_Window* sdlWindow() const;
    void setFullscreen(bool on);
    bool isFullscreen() const;

    // Draw calls issued (geometry calls) in the last frame, for benchmarks and batching tests.
    int lastDrawCalls() const;
    // Pixels shaded in the last frame: the clipped screen area of every triangle drawn and every
    // fill, in the frame and in targets. The frame's own plain clear, which the GL driver does
    // without shading, is not counted; a target's clear is.
    double lastShadedPixels() const;
    // Sees every call handed to SDL (stage/render/DrawRecord.h) until set to null; benchmarks
    // record a frame with it.
    void setDrawObserver(std::function<void(const RecordedDraw&)> observer);

    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

  private:
    Renderer();
    ~Renderer();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace stage
