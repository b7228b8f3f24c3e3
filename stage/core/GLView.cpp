/*
 * Opens the renderer for a game window and passes the design size on to the Director. Two
 * process-wide switches pick a window, the offscreen driver or no renderer at all. createWithRect
 * reads them once, so they must be set before a view is created.
 */
#include "stage/core/GLView.h"

#include "stage/core/Director.h"
#include "stage/core/Log.h"
#include "stage/render/Renderer.h"
#include "stage/render/WindowFrame.h"

#include <cmath>

namespace stage {

namespace {
bool headlessViews = false;
bool renderingEnabled = true;
} // namespace

void GLView::setHeadless(bool headless) {
    headlessViews = headless;
}
bool GLView::isHeadless() {
    return headlessViews;
}
void GLView::setRenderingEnabled(bool enabled) {
    renderingEnabled = enabled;
}
bool GLView::isRenderingEnabled() {
    return renderingEnabled;
}

GLView* GLView::createWithRect(const std::string& title, const Rect& rect, float frameZoom) {
    auto* view = new GLView();
    view->title_ = title;
    view->zoom_ = frameZoom;
    // The renderer opens at the full rect times the zoom, while the game sees only the portrait
    // part, unzoomed.
    view->frameSize_ = portraitFrame(rect.size);
    if (renderingEnabled) {
        const int w = static_cast<int>(std::lround(rect.size.width * frameZoom));
        const int h = static_cast<int>(std::lround(rect.size.height * frameZoom));
        view->open_ = Renderer::getInstance()->open(title, w, h, headlessViews);
        if (view->open_)
            Renderer::getInstance()->setDesignSize(view->frameSize_.width, view->frameSize_.height);
        else
            STAGE_LOG_ERROR("cannot open the %s renderer; running without pictures",
                            headlessViews ? "headless" : "window");
    }
    view->autorelease();
    return view;
}

GLView::~GLView() {
    // A view whose renderer failed to open, or was switched off, is still a usable object with
    // open_ false, and it must not close a renderer it does not hold.
    if (open_) Renderer::getInstance()->close();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy) {
    // The design size always has the frame's aspect ratio here, so every policy fits exactly.
    designSize_ = Size(width, height);
    Director::getInstance()->setDesignResolutionSize(width, height);
}

} // namespace stage
