#pragma once

#include "stage/base/Geometry.h"
#include "stage/base/Ref.h"

#include <string>

namespace stage {

// The game's view of the window: its frame size in device pixels and the design resolution.
// Creating one opens the renderer (a window, or the offscreen driver when headless).
class GLView : public Ref {
  public:
    enum class ResolutionPolicy { ExactFit, ShowAll, NoBorder };

    // `rect` is the window; the frame the game sees is the portrait part of it (WindowFrame.h).
    static GLView* createWithRect(const std::string& title, const Rect& rect, float frameZoom = 1.0f);
    // How views open in this process: headless (offscreen driver), or without any renderer
    // (plain unit tests of layout and logic).
    static void setHeadless(bool headless);
    static bool isHeadless();
    static void setRenderingEnabled(bool enabled);
    static bool isRenderingEnabled();

    const Size& getFrameSize() const { return frameSize_; }
    void setFrameSize(const Size& size) { frameSize_ = size; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return designSize_; }
    const std::string& getTitle() const { return title_; }
    float getFrameZoom() const { return zoom_; }
    bool isOpen() const { return open_; }

    ~GLView() override;

  private:
    GLView() = default;
    std::string title_;
    Size frameSize_;
    Size designSize_;
    float zoom_ = 1;
    bool open_ = false;
};

} // namespace stage
